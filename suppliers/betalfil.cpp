#include "suppliers/betalfil.h"

#include "core/kodsida.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

const char* const kodsida = "WINDOWS-1252";
const QByteArray radslut = QByteArrayLiteral("\r\n");

__extension__ using Stort = __int128;

QByteArray blanka(int n) {
    return QByteArray(n, ' ');
}
QByteArray vanster(const QByteArray& b, int bredd) {
    return b + blanka(bredd - int(b.size()));
}
QByteArray hoger(const QByteArray& b, int bredd, char fyll = ' ') {
    return QByteArray(bredd - int(b.size()), fyll) + b;
}
QByteArray nollfyllt(Stort tal, int bredd) {
    QByteArray siffror;
    do {
        siffror.prepend(char('0' + int(tal % 10)));
        tal /= 10;
    } while (tal > 0);
    return hoger(siffror, bredd, '0');
}
Stort magnitud(Stort t) {
    return t < 0 ? -t : t;
}
Stort storsta(int siffror) {
    Stort m = 1;
    for (int i = 0; i < siffror; ++i)
        m *= 10;
    return m - 1;
}

// Öre, the amount rounded to whole öre first.
int64_t ore(Money m) {
    return m.avrundad(2).ra() / (Money::skala / 100);
}

// Collects every fault of a file while its fields are made, so that the user sees them all at once.
class Granskning {
public:
    QStringList fel;

    // A text as the file's code page writes it; a character the code page lacks or a control character
    // (a line break would split the record) is a fault, as is a text longer than its field.
    QByteArray text(const QString& t, int bredd, const QString& vad) {
        for (QChar c : t) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0)) {
                fel << u"%1 \"%2\" innehåller en radbrytning eller ett annat styrtecken."_s.arg(vad,
                                                                                                synlig(t));
                return {};
            }
        }
        const QByteArray b = tillKodsida(t, kodsida);
        if (franKodsida(b, kodsida) != t) {
            fel << u"%1 \"%2\" innehåller tecken som inte kan skrivas i betalfilen."_s.arg(vad, t);
            return {};
        }
        if (const QString f = rymsInte(vad, t, bredd, u"betalfilen"_s); !f.isEmpty()) {
            fel << f;
            return {};
        }
        return b;
    }

    // A giro number after tabortblankochbind: digits only. A bank giro number is read as a number and
    // zero-filled; a postal giro number is right-aligned as it stands.
    QByteArray bankgiro(const QString& renad, const QString& vad, const QString& lagrad) {
        QString tal = renad;
        while (tal.startsWith(u'0'))
            tal.remove(0, 1);
        if (!barasiffror(renad) || tal.isEmpty() || tal.size() > 10) {
            fel << u"%1 \"%2\" ska vara ett bankgironummer med högst 10 siffror (bindestreck och blanksteg "
                   u"räknas inte)."_s.arg(vad, lagrad);
            return {};
        }
        return hoger(tal.toLatin1(), 10, '0');
    }
    QByteArray postgiro(const QString& renad, const QString& vad, const QString& lagrad) {
        if (!barasiffror(renad) || renad.size() > 10) {
            fel << u"%1 \"%2\" ska vara ett postgironummer med högst 10 siffror (bindestreck och blanksteg "
                   u"räknas inte)."_s.arg(vad, lagrad);
            return {};
        }
        return hoger(renad.toLatin1(), 10);
    }

    // yymmdd of a date "yyyy-mm-dd".
    QByteArray datum(const QString& d, const QString& vad) {
        if (d.size() != 10 || !QDate::fromString(d, u"yyyy-MM-dd"_s).isValid()) {
            fel << u"%1 \"%2\" är inget datum (åååå-mm-dd)."_s.arg(vad, d);
            return QByteArray(6, '0');
        }
        return (d.mid(2, 2) + d.mid(5, 2) + d.mid(8, 2)).toLatin1();
    }

    // The magnitude in öre, zero-filled; an amount of more digits is a fault, never cut.
    QByteArray belopp(Stort orebelopp, int bredd, const QString& vad) {
        if (magnitud(orebelopp) > storsta(bredd)) {
            fel << u"%1 ryms inte i betalfilen (högst %2 siffror i öre)."_s.arg(vad).arg(bredd);
            ++beloppsfel;
            return QByteArray(bredd, '0');
        }
        return nollfyllt(magnitud(orebelopp), bredd);
    }
    // The total, unless a row's amount did not fit already (the total then says nothing new).
    QByteArray summa(Stort orebelopp) {
        if (beloppsfel > 0) return QByteArray(12, '0');
        return belopp(orebelopp, 12, u"Summan av betalningarna"_s);
    }

private:
    int beloppsfel = 0;
    static bool barasiffror(const QString& t) {
        if (t.isEmpty()) return false;
        for (QChar c : t)
            if (c < u'0' || c > u'9') return false;
        return true;
    }
    static QString synlig(QString t) {
        for (QChar& c : t)
            if (c.unicode() < 0x20) c = u' ';
        return t;
    }
};

QByteArray filen(const QList<QByteArray>& poster) {
    QByteArray f;
    for (const QByteArray& p : poster)
        f += p + radslut;
    return f;
}

QString forRad(const Levresrad& r, const char16_t* falt) {
    return radnamn(r) + u": "_s + QString::fromUtf16(falt);
}

} // namespace

QString tabortblankochbind(QString& giro) {
    if (const qsizetype i = giro.indexOf(u'-'); i >= 0) giro.remove(i, 1);
    giro.remove(u' ');
    return giro;
}

QString radnamn(const Levresrad& r) {
    return (r.levresnummer + u' ' + r.levnamn).trimmed();
}

Betalfildata bankgirofil(const Bankgiroavsandare& a, const QList<Levresrad>& rader) {
    Granskning g;
    // A copy: the company's number stays as it is stored.
    QString ftg = a.bankgiro;
    const QByteArray avsandare =
        g.bankgiro(tabortblankochbind(ftg), u"Företagets bankgironummer"_s, a.bankgiro);
    const QByteArray idag = g.datum(a.arbetsdatum, u"Arbetsdatumet"_s);

    QList<QByteArray> poster;
    poster << QByteArrayLiteral("11") + avsandare + idag + QByteArrayLiteral("LEVERANT") +
                  // Ö in the DOS code pages the bank's programs read the heading in.
                  QByteArray(1, char(0x99)) + QByteArrayLiteral("RSBETALNINGAR") +
                  (a.genast ? QByteArrayLiteral("GENAST") : blanka(6)) + blanka(34);
    poster << QByteArrayLiteral("13Faktura") + blanka(11) + QByteArrayLiteral("Verif") + blanka(2) +
                  blanka(7) + QByteArrayLiteral("Netto") + blanka(41);

    Stort summa = 0;
    qint64 antal = 0;
    for (const Levresrad& r : rader) {
        if (!arMarkerad(r.status)) continue;
        const int64_t o = ore(r.belopp);
        QString giro = r.bankgiro;
        QByteArray p = o < 0 ? QByteArrayLiteral("17") : QByteArrayLiteral("14");
        p += g.bankgiro(tabortblankochbind(giro), forRad(r, u"bankgironumret"), r.bankgiro);
        p += hoger(g.text(r.fakturanummer, 25, forRad(r, u"fakturanumret")), 25);
        p += g.belopp(o, 12, forRad(r, u"beloppet"));
        if (!a.genast)
            p += g.datum(r.forfallodatum, forRad(r, u"förfallodatumet"));
        else if (o < 0)
            p += idag.left(2) + QByteArrayLiteral("1230"); // a credit at once waits for the year's end
        else
            p += blanka(6);
        p += blanka(5);
        p += hoger(g.text(r.levresnummer, 20, forRad(r, u"levresnumret")), 20);
        poster << p;
        summa += o;
        ++antal;
    }
    if (antal > 99999999) g.fel << u"Fler än 99 999 999 fakturor ryms inte i en betalfil."_s;
    const QByteArray total = g.summa(summa);
    poster << QByteArrayLiteral("29") + avsandare + nollfyllt(antal, 8) + total + (summa < 0 ? "-" : " ") +
                  blanka(47);
    if (!g.fel.isEmpty()) return {{}, g.fel};
    return {filen(poster), {}};
}

Betalfildata postgirofil(const Postgiroavsandare& a, const QList<Levresrad>& rader) {
    Granskning g;
    QString ftg = a.postgiro;
    const QByteArray avsandare =
        g.postgiro(tabortblankochbind(ftg), u"Företagets postgironummer"_s, a.postgiro);
    const QByteArray idag = g.datum(a.arbetsdatum, u"Arbetsdatumet"_s);
    const qsizetype fore = g.fel.size();
    const QByteArray girolink = g.text(a.girolinknr, 5, u"Girolinknumret"_s);
    if (g.fel.size() == fore && girolink.size() != 5)
        g.fel << u"Girolinknumret \"%1\" ska vara 5 tecken."_s.arg(a.girolinknr);
    // Cut or padded first, then upper case letter by letter, so that the name keeps its 16 characters.
    QString namn = a.firmanamn.left(16).leftJustified(16, u' ');
    for (QChar& c : namn)
        c = c.toUpper();
    const QByteArray firma = g.text(namn, 16, u"Företagsnamnet"_s);

    QList<QByteArray> poster;
    poster << vanster(QByteArrayLiteral("0") + girolink + idag + QByteArrayLiteral("1"), 100);
    poster << vanster(QByteArrayLiteral("2") + girolink + avsandare + blanka(2) + firma, 100);

    Stort summa = 0;
    for (const Levresrad& r : rader) {
        if (!arMarkerad(r.status)) continue;
        const int64_t o = ore(r.belopp);
        QString giro = r.postgiro;
        QByteArray p = o < 0 ? QByteArrayLiteral("63") : QByteArrayLiteral("53");
        p += blanka(5);
        p += g.postgiro(tabortblankochbind(giro), forRad(r, u"postgironumret"), r.postgiro);
        p += vanster(g.text(r.fakturanummer, 27, forRad(r, u"fakturanumret")), 27);
        p += g.belopp(o, 11, forRad(r, u"beloppet"));
        p += idag + (o < 0 ? idag : blanka(6));
        poster << vanster(p, 100);
        summa += o;
    }
    const QByteArray total = g.summa(summa);
    poster << vanster(
        QByteArrayLiteral("7") + girolink + avsandare + blanka(2) + total + (summa < 0 ? "-" : "+"), 100);
    if (!g.fel.isEmpty()) return {{}, g.fel};
    return {filen(poster), {}};
}
