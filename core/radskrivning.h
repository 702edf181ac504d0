#pragma once
// A write run once for each row of a long run (a copy into a work table, an import, a synchronisation):
// prepared once, each row's values set by position (from 0) and the statement run, with nothing built per
// row. Values are stored as the other steps store them: an empty or null text as an empty text, Money as a
// number. Throws DbFel when it cannot be prepared or a run fails.
//
//     Radskrivning w(lokaldatabas(s), insattningssats(u"kundres"_s, kolumner));
//     while (l.nasta()) { w.text(0, l.text(nr)); w.belopp(1, l.belopp(pris)); w.kor(); }
#include "core/databas.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <memory>

struct Radskrivningssats;
class Radskrivning {
public:
    Radskrivning(const QSqlDatabase& db, const QString& sql);
    ~Radskrivning();
    Radskrivning(const Radskrivning&) = delete;
    Radskrivning& operator=(const Radskrivning&) = delete;

    void text(int i, const QString& t);
    // A text given in UTF-8 (a Radlasning's utf8()): copied as it is, with no QString in between.
    void text(int i, QByteArrayView utf8);
    void belopp(int i, Money m);
    void heltal(int i, qint64 n);
    void tal(int i, double d);
    void null(int i);
    void varde(int i, const QVariant& v);
    // Runs it with the values set; gives the number of rows it changed. The values stay set.
    int kor();

private:
    std::unique_ptr<Radskrivningssats> w_;
};
