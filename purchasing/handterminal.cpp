/*
 * Turns the handheld terminal's file into order lines in separate steps: one function names the
 * folder, one parses bytes the caller has read, and one sums the records, looks up the products
 * and stores the lines. The parser needs no session and reports no errors; a short line gives
 * empty fields, and an unreadable quantity adds nothing to its product's sum.
 */
#include "purchasing/handterminal.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/installation.h"
#include "core/installningsfil.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// trimma: blanks and control characters (codes up to 32) off both ends.
QString trimma(QStringView t) {
    qsizetype a = 0, b = t.size();
    while (a < b && t[a].unicode() <= 32)
        ++a;
    while (b > a && t[b - 1].unicode() <= 32)
        --b;
    return t.mid(a, b - a).toString();
}

// Positions from 1, as far as the line reaches.
QString falt(const QString& rad, int fran, int langd) {
    return trimma(QStringView(rad).mid(fran - 1, langd));
}

// The parts are joined with a comma, so "12" and "5" give 12,5. If that is no number the whole
// part is tried alone, and two blank parts never count as a quantity.
std::optional<double> kvantitet(const QString& hel, const QString& decimaler) {
    const QString text = hel + u',' + decimaler;
    double v = 0;
    if (!lasTal(text, v) && !lasTal(hel, v)) return std::nullopt;
    if (hel.isEmpty() && decimaler.isEmpty()) return std::nullopt;
    return v;
}

} // namespace

Handterminalinnehall tolkahandterminalfil(const QByteArray& innehall) {
    Handterminalinnehall ut;
    // Latin-1 gives exactly one character per byte, which keeps the fixed positions right for
    // letters outside ASCII too.
    const QString text = QString::fromLatin1(innehall);
    QStringList rader = text.split(u'\n');
    // A file ending in a line feed leaves an empty last element after the split.
    if (!rader.isEmpty() && rader.last().isEmpty()) rader.removeLast();
    for (qsizetype i = 0; i < rader.size(); ++i) {
        QString rad = rader[i];
        if (rad.endsWith(u'\r')) rad.chop(1);
        if (i == 0) {
            ut.markning = falt(rad, 25, 16);
            continue;
        }
        if (falt(rad, 1, 3) != u"072"_s) continue;
        ut.rader.append({falt(rad, 17, 16), kvantitet(falt(rad, 33, 6), falt(rad, 40, 2))});
    }
    return ut;
}

QString handterminalmapp(const Session& s, QString* fel) {
    const QString& prog = s.programkatalog;
    // On a network share the setting is not read at all, so fel stays untouched.
    if (prog.startsWith(u"\\\\"_s) || prog.startsWith(u"//"_s)) return QDir(prog).filePath(u"penfil"_s);
    const QString mapp =
        Installningsfil::las(Installation(prog).filvag()).varde(u"Handterminalmapp"_s).trimmed();
    if (mapp.isEmpty()) {
        if (fel)
            *fel =
                u"Mappen för handterminalens fil är inte inställd (Handterminalmapp i installation.cfg)."_s;
        return {};
    }
    if (!QDir::isAbsolutePath(mapp)) {
        if (fel) *fel = u"Mappen för handterminalens fil, %1, är ingen fullständig sökväg."_s.arg(mapp);
        return {};
    }
    return QDir::cleanPath(mapp);
}

int lagghandterminalrader(Session& s, Bestallningsdokument& d, const Handterminalinnehall& fil) {
    d.markning = fil.markning;
    d.levnamn = u"Handterminalfil"_s;
    d.bestdatum = s.arbetsdatum;

    // One line per product number as the server compares them (letter case does not count), in ascending
    // order; the spelling of the first record stands.
    struct Summa {
        QString prodnr;
        double antal = 0;
    };
    // The upper-case key merges spellings: "ab1" with 2 and "AB1" with 3 become one line "ab1"
    // with 5. Keys sort as text, so "10" comes before "9". A product whose quantities are all
    // unreadable still gets a line, with 0.
    std::map<QString, Summa> summor;
    for (const Handterminalrad& r : fil.rader) {
        Summa& sum = summor[r.prodnr.toUpper()];
        if (sum.prodnr.isEmpty()) sum.prodnr = r.prodnr;
        if (r.antal) sum.antal += *r.antal;
    }

    int ordning = 0;
    for (const auto& [nyckel, sum] : summor) {
        Bestallningsrad b;
        b.ordning = ++ordning;
        b.Prodnummer = sum.prodnr;
        b.bestnr = sum.prodnr;
        b.Status = u"Reg"_s;
        b.beraknadinlev = s.arbetsdatum;
        // Exactly the number read: a number ending in "-" is a product of its own, never the start of a
        // range.
        const Resultat p = serverlasning(
            s,
            u"SELECT Prodnamn, Prisfaktor, Inpris FROM Produktreg WHERE clientid = ? AND Prodnummer = ? LIMIT 1"_s,
            {s.klientid, sum.prodnr});
        // A result that is not ok takes the same branch as a product not found.
        if (p.ok() && !p.tom()) {
            b.Prodnamn = p.text(0, u"Prodnamn");
            // Rounded to three decimals before it is used, so the quantity is worked out with the
            // factor the line carries: 0.33333 becomes 0.333.
            b.PF = std::round(p.tal(0, u"Prisfaktor") * 1000) / 1000;
            b.inpris = p.belopp(0, u"Inpris");
            b.Antal = sum.antal * b.PF;
            b.summa = b.inpris * (b.Antal * b.PF);
        } else {
            b.Prodnamn = u"Finns ej"_s;
            b.PF = 1;
            b.Antal = sum.antal;
        }
        // The delivered quantity starts equal to the ordered one; the goods receipt books Antlev,
        // so an unchanged line is received in full.
        b.Antlev = b.Antal;
        laggtillbestrad(s, b);
    }
    return ordning;
}
