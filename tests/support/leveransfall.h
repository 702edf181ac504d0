#pragma once
// What a row delivers now and whether it keeps its Rest as a back order, case by case: one table that the
// rule of the sales and prints (core/leverans.h) and the statistics' copy of it in SQL are both held to.
#include <QList>
#include <QString>
#include <optional>

struct Leveransfall {
    const char* namn;
    QString produktnummer;
    double antal;
    std::optional<double> rest; // none: a Rest column left NULL, which a cart reads as 0
    double levererat;
    bool restorder;
};

inline const QList<Leveransfall>& leveransfall() {
    using namespace Qt::StringLiterals;
    static const QList<Leveransfall> fall{
        {"produkt med rest", u"P1"_s, 4, 1, 3, true},
        {"produkt utan rest", u"P1"_s, 4, 0, 4, false},
        {"rest NULL", u"P1"_s, 4, std::nullopt, 4, false},
        {"hela antalet i rest", u"P1"_s, 4, 4, 0, true},
        {"produkt med blanksteg efter", u"P1 "_s, 4, 1, 3, true},
        {"blankt produktnummer", u" "_s, 4, 1, 3, false},
        {"flera blanksteg", u"   "_s, 4, 1, 3, false},
        {"textrad", QString(), 4, 1, 3, false},
        {"rest under noll", u"P1"_s, 4, -1, 4, false},
        {"rest över antalet", u"P1"_s, 4, 5, 4, false},
        {"bråkdel", u"P1"_s, 2.5, 0.5, 2, true},
        {"kreditrad med rest", u"P1"_s, -3, -1, -2, true},
        {"kreditrad med hela antalet i rest", u"P1"_s, -3, -3, 0, true},
        {"kreditrad med rest av annat tecken", u"P1"_s, -3, 1, -3, false},
        {"kreditrad med rest större än antalet", u"P1"_s, -3, -4, -3, false},
        {"kreditrad utan produkt", QString(), -3, -1, -2, false},
        {"antal noll med rest", u"P1"_s, 0, 1, 0, false},
    };
    return fall;
}
