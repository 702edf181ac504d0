#include "core/talformat.h"
#include "core/taltext.h"

#include <QVarLengthArray>
#include <algorithm>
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

// Digits in a small buffer of the stack: price lists format tens of thousands of amounts, and string
// pieces on the heap for each were most of a list's time.
using Siffror = QVarLengthArray<char16_t, 40>;

// Rounds a plain decimal text ("123.456", "-0.5") to d decimals, halves away from zero.
void avrunda(Siffror& heltal, Siffror& decimaler, int d) {
    if (decimaler.size() <= d) return;
    const bool uppat = decimaler[d] >= u'5';
    decimaler.resize(d);
    if (!uppat) return;
    qsizetype i = decimaler.size() - 1;
    for (; i >= 0; --i) {
        if (decimaler[i] != u'9') {
            ++decimaler[i];
            return;
        }
        decimaler[i] = u'0';
    }
    for (i = heltal.size() - 1; i >= 0; --i) {
        if (heltal[i] != u'9') {
            ++heltal[i];
            return;
        }
        heltal[i] = u'0';
    }
    heltal.insert(heltal.begin(), u'1');
}

} // namespace

QString formateraDecimaltext(QString t, QStringView monster) {
    const Monster m = tolkaMonster(monster);
    QStringView v(t);
    bool negativ = v.startsWith(u'-');
    if (negativ || v.startsWith(u'+')) v = v.mid(1);
    const qsizetype p = v.indexOf(u'.');
    const QStringView h = p < 0 ? v : v.left(p);
    const QStringView d = p < 0 ? QStringView() : v.mid(p + 1);
    Siffror heltal(h.utf16(), h.utf16() + h.size());
    Siffror dec(d.utf16(), d.utf16() + d.size());
    avrunda(heltal, dec, m.maxDec);
    while (dec.size() > m.minDec && dec.back() == u'0')
        dec.removeLast();
    qsizetype forsta = 0;
    while (heltal.size() - forsta > 1 && heltal[forsta] == u'0')
        ++forsta;
    heltal.erase(heltal.begin(), heltal.begin() + forsta);
    if (heltal.size() == 1 && heltal[0] == u'0') heltal.clear();
    while (heltal.size() < m.minHel)
        heltal.insert(heltal.begin(), u'0');
    bool noll = true;
    for (const Siffror* del : {&heltal, &dec})
        for (char16_t c : *del)
            if (c != u'0' && QChar(c).isDigit()) noll = false;
    if (noll) negativ = false;
    QString r;
    r.reserve(heltal.size() + heltal.size() / 3 + dec.size() + 2);
    if (negativ) r += u'-';
    for (qsizetype i = 0; i < heltal.size(); ++i) {
        // Thousands apart by a blank, counted from the right.
        if (m.gruppera && i > 0 && (heltal.size() - i) % 3 == 0) r += u' ';
        r += QChar(heltal[i]);
    }
    if (!dec.isEmpty()) {
        r += u',';
        r.append(reinterpret_cast<const QChar*>(dec.constData()), dec.size());
    }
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
    // The same text as formateraDecimaltext(varde.sqlText(), monster), worked out on the whole number of
    // ten-thousandths instead of on texts: reports print thousands of amounts.
    const Monster m = tolkaMonster(monster);
    const uint64_t a = varde.ra() < 0 ? uint64_t(0) - uint64_t(varde.ra()) : uint64_t(varde.ra());
    int decimaler = 4;
    uint64_t heltal = a / Money::skala, del = a % Money::skala;
    if (m.maxDec < 4) {
        // Halves away from zero on the first decimal dropped, as avrunda does.
        uint64_t enhet = 1;
        for (int i = m.maxDec; i < 4; ++i)
            enhet *= 10;
        uint64_t steg = 1;
        for (int i = 0; i < m.maxDec; ++i)
            steg *= 10;
        const uint64_t avrundat = a / enhet + (a / (enhet / 10) % 10 >= 5 ? 1 : 0);
        heltal = avrundat / steg;
        del = avrundat % steg;
        decimaler = m.maxDec;
    }
    char dec[4];
    for (int i = decimaler - 1; i >= 0; --i, del /= 10)
        dec[i] = char('0' + del % 10);
    while (decimaler > m.minDec && dec[decimaler - 1] == '0')
        --decimaler;
    char siffror[24];
    int n = 0;
    for (uint64_t h = heltal; h; h /= 10)
        siffror[n++] = char('0' + h % 10); // backwards
    QString r;
    r.reserve(n + m.minHel + n / 3 + decimaler + 3);
    bool noll = heltal == 0;
    for (int i = 0; i < decimaler; ++i)
        if (dec[i] != '0') noll = false;
    if (varde.ra() < 0 && !noll) r += u'-';
    const int bredd = std::max(n, m.minHel);
    for (int i = bredd - 1; i >= 0; --i) {
        r += QChar(i < n ? char16_t(siffror[i]) : u'0');
        if (m.gruppera && i > 0 && i % 3 == 0) r += u' ';
    }
    if (decimaler > 0) {
        r += u',';
        for (int i = 0; i < decimaler; ++i)
            r += QChar(char16_t(dec[i]));
    }
    return r;
}

QString taltext(double v) {
    return formatera(v, u"0.###############");
}
