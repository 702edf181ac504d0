/*
 * Lays out three listings of discount templates. The template on screen is read from the local
 * work table and printed through Skrivare in millimetres; the two company lists are read from the
 * server and drawn on a Rityta in twips. For those two, reading, drawing and showing are separate
 * steps, so the drawing works on whatever surface it is given. Every drawing loop keeps its own
 * line position and breaks the page itself before a row that would stand too low.
 */
#include "pricing/rabattmallutskrift.h"

#include "core/databas.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "printing/dokument.h"
#include "printing/forhandsgranskning.h"
#include "printing/rityta.h"
#include "printing/skrivare.h"

#include <cmath>

namespace {

// A number as the system writes one without a pattern: decimal comma, no trailing zeros.
QString taltext(double v) {
    // Fifteen significant digits hide the tail of binary fractions: 12.50 becomes "12,5", and 0.1
    // + 0.2 becomes "0,3".
    QString t = QString::number(v, 'g', 15);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Lines of the preview canvas: line n stands n millimetres down, 57 twips each.
int rad(int n) {
    return n * 57;
}

// Prints the top of a page and leaves the small typeface set, which the rows are then printed in.
// It is therefore called again for every new page, not only for the first.
void prismallhuvud(const Session& s, const QString& nummer, const QString& beskrivning, Skrivare& p) {
    p.skrivtypsnittrubrik();
    p.skrivtext(s.ftglogonamn, 20, 10);
    p.skrivtext(QStringLiteral("Prismall"), 150, 10);
    p.skrivtext(nummer + QStringLiteral("     ") + beskrivning, 20, 30);
    p.skrivtypsnittnormal();
    p.skrivtext(s.arbetsdatum, 150, 20);
    p.skrivtypsnittlitenfet();
    const struct {
        int x;
        const char* text;
    } kolumner[] = {{20, "Prodgr."},       {35, "Lista"},       {45, "Rabatt"},
                    {55, "Produktnummer"}, {80, "Produktnamn"}, {135, "Utpris"},
                    {155, "Tg"},           {174, "From"},       {189, "Tom"}};
    for (const auto& k : kolumner)
        p.skrivtext(QString::fromUtf8(k.text), k.x, 55);
    p.skrivtypsnittliten();
}

// Positions are in twips at 57 to the millimetre, so 1140 is 20 mm and 6840 is 120 mm. The normal
// typeface stays set afterwards and is the one the column titles and rows are drawn with.
void listhuvud(const Session& s, Rityta& c, const QString& titel) {
    c.visatypsnittrubrik();
    c.visatext(s.ftglogonamn, 1140, 570);
    c.visatext(titel, 6840, 570);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, 6840, 1140);
}

} // namespace

void skrivprismall(const Session& s, const QString& nummer, const QString& beskrivning) {
    Skrivare p(s);
    skrivprismall(s, nummer, beskrivning, p);
}

void skrivprismall(const Session& s, const QString& nummer, const QString& beskrivning, Skrivare& p) {
    Timglas timglas;
    p.sattJobbnamn(QStringLiteral("Rabattmall ") + nummer);
    const Resultat r = lokallasning(
        s, QStringLiteral("SELECT produktgrupp, prislista, rabatt, produktnummer, produktnamn, fastpris, "
                          "teckningsgrad, \"from\", tom FROM Rabattmall ORDER BY rowid"));
    prismallhuvud(s, nummer, beskrivning, p);
    // Rows stand 4 mm apart from 60 mm down to 256, which makes 50 to a page. The break is tested
    // before a row is printed, so exactly 50 rows do not bring an empty second page.
    int y = 60;
    for (int i = 0; i < r.antal(); ++i) {
        // A full page goes to the printer before the next row starts the next one.
        if (y >= 260) {
            p.avsluta();
            prismallhuvud(s, nummer, beskrivning, p);
            y = 60;
        }
        // False for a cell that is null or cannot be read. Each use below tests this before
        // looking at v, which the columns share, so a value left from the previous column is not
        // printed in the wrong place.
        auto tal = [&](const char* kolumn, double& ut) {
            try {
                ut = r.tal(i, QLatin1String(kolumn));
                return !r.varde(i, QLatin1String(kolumn)).isNull();
            } catch (const DbFel&) {
                return false;
            }
        };
        p.skrivtext(r.text(i, QStringLiteral("produktgrupp")), 20, y);
        double v = 0;
        if (tal("prislista", v) && v > 0) p.skrivtext(taltext(v), 35, y);
        if (tal("rabatt", v) && v > 0) p.skrivtext(taltext(v), 45, y);
        p.skrivtext(r.text(i, QStringLiteral("produktnummer")), 55, y);
        p.skrivtext(r.text(i, QStringLiteral("produktnamn")), 80, y);
        // Prices below 2 leave the column empty: 1.99 is floored to 1, which is not above 1.
        if (tal("fastpris", v) && std::floor(v) > 1) {
            const QString text = formatera(Money::franDouble(v), u"Standard");
            // Right-aligned to end at 145 mm, placed on a whole millimetre.
            const int x = 145 - int(std::lround(mmTillTwips(p.textbredd(text)) / 55.0));
            p.skrivtext(text, x, y);
        }
        if (tal("teckningsgrad", v) && v != 0) p.skrivtext(formatera(v, u"###.00"), 155, y);
        p.skrivtext(r.text(i, QStringLiteral("from")), 170, y);
        p.skrivtext(r.text(i, QStringLiteral("tom")), 185, y);
        y += 4;
    }
    p.avsluta();
}

// DISTINCT works on the pair of number and description, so a template whose rows carry two
// different descriptions gives two lines.
QList<Mallpar> lasmallkunder(const Session& s) {
    const Resultat r = serverlasning(
        s,
        QStringLiteral("SELECT DISTINCT Rabattmallnr, Mallbeskrivning FROM Rabattmall "
                       "WHERE clientid = ? ORDER BY Mallbeskrivning NULLS FIRST, Rabattmallnr NULLS FIRST"),
        {s.klientid});
    QList<Mallpar> ut;
    for (int i = 0; i < r.antal(); ++i)
        ut.append({r.text(i, QStringLiteral("Rabattmallnr")), r.text(i, QStringLiteral("Mallbeskrivning"))});
    return ut;
}

void ritamallkunder(const Session& s, Rityta& c, const QList<Mallpar>& mallar) {
    c.sattJobbnamn(QStringLiteral("Rabattmall Kunder"));
    c.startdokument();
    listhuvud(s, c, QStringLiteral("Rabattmall Kunder"));
    auto kolumnrubriker = [&](int n) {
        c.visatext(QStringLiteral("Rabattmallnr"), 1140, rad(n));
        c.visatext(QStringLiteral("Beskriving"), 3135, rad(n));
    };
    kolumnrubriker(55);
    int n = 60;
    for (const Mallpar& m : mallar) {
        if (n > 240) {
            c.nysida();
            kolumnrubriker(15);
            n = 22;
        }
        c.visatext(m.nummer, 1140, rad(n));
        c.visatext(m.beskrivning, 3135, rad(n));
        n += 4;
    }
    c.slutdokument();
}

void visamallkunder(Session& s) {
    Timglas timglas;
    const QList<Mallpar> mallar = lasmallkunder(s);
    // Returns before the preview is asked for, so an empty list opens nothing. visafastprisutdrag
    // has no such test and draws its headings even without rows.
    if (mallar.isEmpty()) return;
    if (Rityta* r = forhandsgranskning(s)) ritamallkunder(s, *r, mallar);
}

QList<Fastprisrad> lasfastpriser(const Session& s) {
    // Every product row: the group rows are those without a product number.
    const Resultat r = serverlasning(
        s,
        QStringLiteral(
            "SELECT Rabattmallnr, Produktnummer, Produktnamn, Fastpris FROM Rabattmall WHERE clientid = ? "
            "AND Produktnummer IS NOT NULL AND Produktnummer <> '' ORDER BY Produktnummer, Rabattmallnr "
            "NULLS FIRST"),
        {s.klientid});
    QList<Fastprisrad> ut;
    for (int i = 0; i < r.antal(); ++i) {
        Fastprisrad f{r.text(i, QStringLiteral("Rabattmallnr")), r.text(i, QStringLiteral("Produktnummer")),
                      r.text(i, QStringLiteral("Produktnamn")), std::nullopt};
        const QVariant v = r.varde(i, QStringLiteral("Fastpris"));
        // A null price is kept as no value, and the drawing then leaves the price column blank
        // instead of showing 0.
        if (!v.isNull()) f.fastpris = Money::franVariant(v);
        ut.append(f);
    }
    return ut;
}

void ritafastprisutdrag(const Session& s, Rityta& c, const QList<Fastprisrad>& rader) {
    c.sattJobbnamn(QStringLiteral("Rabattmall fastapriser"));
    c.startdokument();
    listhuvud(s, c, QStringLiteral("Rabattmall fastapriser"));
    c.visatext(QStringLiteral("Rabattmall"), 1140, rad(55));
    c.visatext(QStringLiteral("Produktnummer"), 3135, rad(55));
    c.visatext(QStringLiteral("Produktnamn"), 4560, rad(55));
    c.visatext(QStringLiteral("Utpris"), 8835, rad(55));
    int n = 60;
    for (const Fastprisrad& f : rader) {
        if (n > 240) {
            c.nysida();
            n = 20;
        }
        c.visatext(f.mallnr, 1140, rad(n));
        c.visatext(f.prodnr, 3135, rad(n));
        c.visatext(f.prodnamn, 4560, rad(n));
        if (f.fastpris) {
            const QString text = formatera(*f.fastpris, u"Standard");
            // The price ends at 9405 twips, 165 mm in the scale of rad. A text 10 mm wide measures
            // 567 twips and starts at 8838. The width is taken in the surface's current typeface,
            // so that must be the one the text is drawn in.
            c.visatext(text, 9405 - int(std::lround(mmTillTwips(textbreddMm(text, c.typsnitt())))), rad(n));
        }
        n += 4;
    }
    c.slutdokument();
}

void visafastprisutdrag(Session& s) {
    Timglas timglas;
    const QList<Fastprisrad> rader = lasfastpriser(s);
    if (Rityta* r = forhandsgranskning(s)) ritafastprisutdrag(s, *r, rader);
}
