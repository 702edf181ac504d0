/*
 * Draws the recipe window's printouts on a canvas, each between startdokument and slutdokument.
 * ritaSatsark draws on the canvas it is given, laying the ruling first and then the lines and the
 * foot, which differs between the recipe sheet and the batch sheet. The two lists read their rows
 * first and ask for a preview canvas only when there is something to show. Sheet positions are
 * millimetres passed through ritmm, but ingarIRecept gives the canvas its own units directly. A
 * font call applies to the text after it, so its place among the drawing calls matters.
 */
#include "recipes/receptutskrift.h"

#include "core/databas.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "printing/dokument.h"
#include "printing/forhandsgranskning.h"
#include "recipes/ritmm.h"
#include "recipes/satsberakning.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using ritmm::mm;
using ritmm::text;

void linje(Rityta& c, double x1, double y1, double x2, double y2) {
    ritmm::figur(c, 1, x1, y1, x2, y2);
}

// A figure whose text ends at 76 mm.
void hogerstall(Rityta& c, const QString& text, double y) {
    // 4332 is 76 mm at 57 twips, and the text starts its own width to the left of that: a width of
    // 600 starts it at 3732. The width is measured in the canvas's current font, so the font must
    // be set before the call.
    const int bredd = int(std::lround(mmTillTwips(textbreddMm(text, c.typsnitt()))));
    c.visatext(text, 4332 - bredd, mm(y));
}

// Rows are 8 mm high, and the texts are placed 2 mm below a line: the row between 48 and 56 has
// its text at 50. A change of the row height here must be followed in ritaSatsark and
// satsbladetsFot.
void linjering(Rityta& c, bool satsblad) {
    for (int y = 32; y <= 224; y += 8)
        linje(c, 20, y, 187, y);
    // This line and the next lie 1 mm below those at 224 and 208, which makes double rules around
    // the weight rows.
    linje(c, 20, 225, 187, 225);
    linje(c, 20, 209, 187, 209);
    for (int y = 232; y <= 280; y += 8)
        linje(c, 20, y, 187, y);
    linje(c, 20, 32, 20, 280);
    // The two narrow columns end at 208 with the recipe lines, while the one at 80 goes on through
    // the weight rows to 224.
    linje(c, 36, 40, 36, 208);
    linje(c, 52, 40, 52, 208);
    linje(c, 80, 32, 80, 224);
    if (satsblad) {
        linje(c, 62, 224, 62, 264);
        linje(c, 142, 224, 142, 264);
        linje(c, 165, 240, 165, 264);
    }
    linje(c, 153, 32, 153, 40);
}

void forpackningsrad(Rityta& c, double y, const QString& namn, const QString& ant, const QString& forp,
                     const QString& tol, const QString& packtext) {
    text(c, namn, 21, y);
    text(c, ant, 50, y);
    text(c, u"x"_s, 60, y);
    text(c, forp, 66, y);
    text(c, u"±"_s + tol + u"g "_s, 74, y);
    text(c, packtext, 90, y);
}

void satsbladetsFot(Rityta& c, const Satsarkdata& d) {
    // A package counts as used when its text is not empty. The check, filling and package fields
    // of an unused one are left out, so a batch with one package shows no B fields.
    const bool a = !d.packtext1.isEmpty(), b = !d.packtext2.isEmpty();
    text(c, u"Totalvikt:"_s, 21, 218);
    text(c, u"Övrigt:"_s, 84, 210);
    text(c, u"Överskott från föregående tillverkning:"_s, 84, 218);
    text(c, u" kg"_s, 158, 218);
    // The figure for the label "Satsvikt:", which ritaSatsark has drawn at the same height. A text
    // that cannot be read as a number prints no figure.
    if (const auto v = lasVarde(d.satsvikt)) hogerstall(c, formatera(*v, u"#######.000"), 210);
    text(c, u"Datum:"_s, 21, 226);
    if (a) {
        text(c, u"Viktkontroll A:"_s, 63, 226);
        text(c, u"kg  Sign:"_s, 110, 226);
        text(c, u"kg  Sign:"_s, 160, 226);
    }
    text(c, u"Godkänd:"_s, 21, 234);
    if (b) {
        text(c, u"Viktkontroll B:"_s, 63, 234);
        text(c, u"kg  Sign:"_s, 110, 234);
        text(c, u"kg  Sign:"_s, 160, 234);
    }
    text(c, u"Ej godkänd:"_s, 21, 242);
    if (a) {
        text(c, u"Tappat emb.A:"_s, 63, 242);
        text(c, u"st  Sign:"_s, 110, 242);
    }
    text(c, u"Delprov:"_s, 145, 242);
    text(c, u"Godkänd:"_s, 168, 242);
    text(c, u"Etik.kntr.:"_s, 21, 250);
    if (b) {
        text(c, u"Tappat emb.B:"_s, 63, 250);
        text(c, u"st  Sign:"_s, 110, 250);
    }
    text(c, u"Nr.kntr.:"_s, 21, 258);
    if (a) {
        text(c, u"Rest:"_s, 63, 258);
        text(c, u"kg  Sign:"_s, 110, 258);
        forpackningsrad(c, 266, u"Emb. A"_s, d.ant1, d.forp1, d.tol1, d.packtext1);
    }
    if (b) forpackningsrad(c, 274, u"Emb. B"_s, d.ant2, d.forp2, d.tol2, d.packtext2);
}

} // namespace

void ritaSatsark(const Session& s, Rityta& c, const Satsarkdata& d) {
    c.sattJobbnamn(d.receptblad ? u"Recept "_s + d.receptnamn : u"Batch "_s + QString::number(d.satsnummer));
    c.startdokument();
    c.visatypsnittrubrik();
    if (!d.receptblad) text(c, u"Batch nr:"_s + QString::number(d.satsnummer), 150, 1);
    text(c, u"VIRKMO AB"_s, 20, 1);
    text(c, u"Recept"_s, 20, 16);
    c.visatypsnittnormal();
    // A recipe sheet shows the work date, the same value spararecept stores as the version; a
    // batch sheet shows the version it was given.
    text(c, u"Version:"_s + (d.receptblad ? s.arbetsdatum : d.version), 155, 34);
    c.visatypsnittrubrik();
    text(c, d.receptnamn, 80, 16);
    c.visatypsnittnormal();
    text(c, s.arbetsdatum, 150, 8);

    c.visatypsnittfet();
    linjering(c, !d.receptblad);
    text(c, u"Datum"_s, 26, 34);
    text(c, u"Kärl"_s, 82, 34);
    text(c, u"Vikt"_s, 55, 42);
    text(c, u"Vara"_s, 82, 42);
    text(c, u"Uppv."_s, 25, 42);
    text(c, u"Sats"_s, 38, 42);

    for (int k = 0; k < d.rader.size(); ++k) {
        const Receptrad& r = d.rader[k];
        // The first line stands at 50 and the 18th at 186, just above the row at 194 that holds
        // the surplus and the free text.
        const double y = 50 + 8 * k;
        c.visatypsnittnormal();
        const QString vikt = formatera(d.receptblad ? r.vikt : r.satsvikt, u"######0.000");
        // The test reads back the formatted text, so it sees the rounded weight: 0.0004 has become
        // 0.000 and leaves the cell empty, while 0.002 is printed.
        if (lasVarde(vikt).value_or(0) > 0.001) hogerstall(c, vikt, y);
        text(c, d.receptblad ? r.prodnr : r.prodnamn, 82, y);
        text(c, r.extratext, 130, y);
    }

    // Prints only a surplus above zero; an empty or unreadable one leaves the place blank.
    if (const auto o = lasAntal(d.overskott); o && *o > 0) hogerstall(c, formatera(*o, u"######0.000"), 194);
    text(c, u"Satsvikt:"_s, 21, 210);
    text(c, d.fritext, 84, 194);
    if (d.receptblad) {
        if (const auto v = lasVarde(d.receptvikt)) hogerstall(c, formatera(*v, u"#######.000"), 210);
        text(c, u"Granskat av :"_s, 58, 266);
        text(c, u"Receptkod :"_s + d.receptkod, 58, 274);
    } else {
        satsbladetsFot(c, d);
    }
    c.slutdokument();
}

bool receptutskrift(Session& s) {
    const Resultat r = serverlasning(
        s,
        u"SELECT DISTINCT receptnr, Receptnamn, Version FROM recept ORDER BY receptnr NULLS FIRST, "
        "Receptnamn NULLS FIRST, Version NULLS FIRST"_s,
        {}, s.receptdatabasnamn);
    if (r.tom()) return false;
    Rityta* c = forhandsgranskning(s);
    // False therefore also means that no preview canvas was to be had, not only that there are no
    // recipes.
    if (!c) return false;
    c->sattJobbnamn(u"Inneliggande recept"_s);
    c->startdokument();
    c->visatypsnittrubrik();
    text(*c, u"Inneliggande recept"_s, 110, 16);
    c->visatypsnittnormal();
    int y = 34;
    for (int i = 0; i < r.antal(); ++i) {
        text(*c, r.text(i, u"receptnr"_s), 30, y);
        text(*c, r.text(i, u"Receptnamn"_s), 50, y);
        text(*c, r.text(i, u"Version"_s), 140, y);
        y += 4;
        // The first page takes 47 rows, from 34 to 218, and the following ones 51, from 20 to 220,
        // as they carry no heading.
        if (y > 220) {
            c->nysida();
            y = 20;
        }
    }
    c->slutdokument();
    return true;
}

bool ingarIRecept(Session& s, const QString& prodnr) {
    Timglas timglas;
    // Without DISTINCT, a recipe that uses the product on two lines is listed twice.
    const Resultat r = serverlasning(s, u"SELECT receptnr, Receptnamn FROM recept WHERE Prodnr = ?"_s,
                                     {prodnr}, s.receptdatabasnamn);
    if (r.tom()) return false;
    Rityta* c = forhandsgranskning(s);
    if (!c) return false;
    c->sattJobbnamn(u"Ingår i recept "_s + prodnr);
    c->startdokument();
    c->visatypsnittrubrik();
    c->visatext(s.ftglogonamn, 1200, 240);
    c->visatext(u"Ingår i Recept"_s, 1200, 600);
    c->visatypsnittnormal();
    c->visatext(s.arbetsdatum, 7200, 240);
    c->visatext(u"Produktnr :"_s + prodnr, 7200, 600);
    int i = 0;
    while (true) {
        c->visatypsnittfet();
        c->visatext(u"ReceptID"_s, 1200, 1800);
        c->visatext(u"Receptnamn"_s, 5400, 1800);
        c->visatypsnittnormal();
        // n counts steps of 60 units, so a page runs from 2100 to 14340 with 240 between rows,
        // which makes 52 rows. i goes on from page to page.
        for (int n = 35; n <= 239 && i < r.antal(); n += 4, ++i) {
            c->visatext(r.text(i, u"receptnr"_s), 1200, n * 60);
            c->visatext(r.text(i, u"Receptnamn"_s), 5400, n * 60);
        }
        // The 52 is the number of rows the loop above puts on a page and must change with its
        // limits. With 60 rows the second page holds 8 and the list ends here; with 52 or 104 the
        // last page is full and the next branch is taken.
        if (i >= r.antal() && (i == 0 || i % 52 != 0)) break;
        if (i >= r.antal()) {
            // A full last page is followed by one with only the column headings, as the list always did.
            c->nysida();
            c->visatypsnittfet();
            c->visatext(u"ReceptID"_s, 1200, 1800);
            c->visatext(u"Receptnamn"_s, 5400, 1800);
            break;
        }
        c->nysida();
    }
    c->slutdokument();
    return true;
}
