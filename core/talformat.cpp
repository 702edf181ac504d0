#include "core/talformat.h"
#include "core/taltext.h"

#include <cmath>

namespace {

struct Monster {
    int minHel = 1;
    int minDec = 0;
    int maxDec = 0;
    bool gruppera = false;
};

Monster tolkaMonster(QStringView m) {
    if (m.compare(u"Standard", Qt::CaseInsensitive) == 0) return {1, 2, 2, true};
    if (m.compare(u"Fixed", Qt::CaseInsensitive) == 0) return {1, 2, 2, false};
    if (m.compare(u"Currency", Qt::CaseInsensitive) == 0) return {1, 2, 2, true};
    Monster r{0, 0, 0, false};
    const qsizetype punkt = m.indexOf(u'.');
    const QStringView hel = punkt < 0 ? m : m.left(punkt);
    for (QChar c : hel) {
        if (c == u'0') ++r.minHel;
        if (c == u',') r.gruppera = true;
    }
    if (punkt >= 0) {
        for (QChar c : m.mid(punkt + 1)) {
            if (c == u'0') {
                ++r.minDec;
                ++r.maxDec;
            } else if (c == u'#')
                ++r.maxDec;
        }
    }
    return r;
}

// Rounds a plain decimal text ("123.456", "-0.5") to d decimals, halves away from zero.
void avrunda(QString& heltal, QString& decimaler, int d) {
    if (decimaler.size() <= d) return;
    const bool uppat = decimaler[d] >= u'5';
    decimaler.truncate(d);
    if (!uppat) return;
    QString alla = heltal + decimaler;
    int i = alla.size() - 1;
    while (i >= 0) {
        if (alla[i] == u'9') {
            alla[i] = u'0';
            --i;
        } else {
            alla[i] = QChar(alla[i].unicode() + 1);
            break;
        }
    }
    if (i < 0) alla.prepend(u'1');
    heltal = alla.left(alla.size() - d);
    decimaler = alla.right(d);
}

} // namespace

QString formateraDecimaltext(QString t, QStringView monster) {
    const Monster m = tolkaMonster(monster);
    bool negativ = t.startsWith(u'-');
    if (negativ || t.startsWith(u'+')) t.remove(0, 1);
    const qsizetype p = t.indexOf(u'.');
    QString heltal = p < 0 ? t : t.left(p);
    QString dec = p < 0 ? QString() : t.mid(p + 1);
    avrunda(heltal, dec, m.maxDec);
    while (dec.size() > m.minDec && dec.endsWith(u'0'))
        dec.chop(1);
    while (heltal.size() > 1 && heltal.startsWith(u'0'))
        heltal.remove(0, 1);
    if (heltal == u"0") heltal.clear();
    while (heltal.size() < m.minHel)
        heltal.prepend(u'0');
    if (m.gruppera) {
        for (qsizetype i = heltal.size() - 3; i > 0; i -= 3)
            heltal.insert(i, u' ');
    }
    bool noll = true;
    for (QChar c : heltal + dec)
        if (c.isDigit() && c != u'0') noll = false;
    if (noll) negativ = false;
    QString r = negativ ? QStringLiteral("-") : QString();
    r += heltal;
    if (!dec.isEmpty()) r += u',' + dec;
    return r;
}

QString formatera(double varde, QStringView monster) {
    if (!std::isfinite(varde)) varde = 0;
    // Fifteen significant digits: what a double holds for sure, so 2.675 rounds as the 2.675 that was typed.
    const int heltalssiffror =
        varde == 0 ? 1 : std::max(1, int(std::floor(std::log10(std::fabs(varde)))) + 1);
    const QString t = QString::number(varde, 'f', std::max(0, 15 - heltalssiffror));
    return formateraDecimaltext(t, monster);
}

QString formatera(Money varde, QStringView monster) {
    return formateraDecimaltext(varde.sqlText(), monster);
}

QString taltext(double v) {
    return formatera(v, u"0.###############");
}
