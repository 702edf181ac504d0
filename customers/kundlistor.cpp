/*
 * Draws lists of customers on a canvas at positions counted in twips, with the page breaks worked
 * out here from the number or height of the entries. The list functions open the document, walk
 * the customers in the order given, start a new page when one is full, and close the document. No
 * state is kept between calls; the customers and their order are the caller's choice.
 */
#include "customers/kundlistor.h"

#include "core/talformat.h"
#include "customers/kundkort.h"

namespace {

QString understreck(int antal) {
    return QString(antal, QLatin1Char('_'));
}

// x is where the right-hand heading texts begin: 8400 on the first page of the complete list, 9000
// on those that follow.
void komplettrubrik(const Session& s, Rityta& c, int x) {
    c.visatypsnittrubrik();
    c.visatext(s.ftglogonamn, 1200, 600);
    c.visatext(QStringLiteral("Kundlista"), x, 600);
    c.visatext(QStringLiteral("Komplett"), 1200, 1200);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, x, 1200);
}

// Without telefon the headings stop after the customer number.
void kolumnrubriker(Rityta& c, const char* nummer, bool telefon) {
    c.visatext(QStringLiteral("Kundnamn"), 1200, 1800);
    c.visatext(QString::fromUtf8(nummer), 5400, 1800);
    if (!telefon) return;
    c.visatext(QStringLiteral("Telefon"), 6600, 1800);
    c.visatext(QStringLiteral("Telefax"), 9300, 1800);
}

void listrubrik(const Session& s, Rityta& c) {
    c.visatypsnittrubrik();
    c.visatext(s.ftglogonamn, 1200, 1200);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, 9000, 1200);
}

} // namespace

void ritakomplettlista(const Session& s, Rityta& c, const QList<Kundrad>& kunder) {
    c.startdokument();
    komplettrubrik(s, c, 8400);
    int topp = 1800;
    for (qsizetype i = 0; i < kunder.size(); ++i) {
        const Kundrad& k = kunder[i];
        // The first delivery line alone decides whether the block gets its three delivery lines
        // and the greater height.
        const bool levadress = !k.Levadress1.isEmpty();
        c.visatypsnittfet();
        c.visatext(k.Kundnamn, 1200, topp);
        c.visatypsnittnormal();
        c.visatext(QStringLiteral("Kreditdagar: ") + taltext(k.Kreditdagar), 6600, topp);
        c.visatext(k.Adress1, 1200, topp + 240);
        c.visatext(k.Kundnummer, 5280, topp + 240);
        c.visatext(QStringLiteral("Rabatt     : ") + taltext(k.Rabatt), 6600, topp + 240);
        c.visatext(k.Adress2, 1200, topp + 480);
        c.visatext(QStringLiteral("Rabattmall : ") + k.Rabattmall, 6600, topp + 480);
        c.visatext(k.Postnummer, 1200, topp + 720);
        c.visatext(k.Ort, 2400, topp + 720);
        c.visatext(QStringLiteral("Grundnomin : ") + taltext(k.Grundnominering), 6600, topp + 720);
        c.visatext(k.Land, 1200, topp + 960);
        c.visatext(QStringLiteral("VAT nummer : ") + k.Regnr, 6600, topp + 960);
        c.visatext(QStringLiteral("Telefon: ") + k.Telefon, 1200, topp + 1200);
        c.visatext(QStringLiteral("Kundtyp    : ") + k.Kundtyp, 6600, topp + 1200);
        c.visatext(QStringLiteral("Telefax: ") + k.Telefax, 1200, topp + 1440);
        c.visatext(QStringLiteral("Kundgrupp    : ") + k.Kundgrupp, 6600, topp + 1440);
        c.visatext(QStringLiteral("Kontakt: ") + k.Kontaktperson, 1200, topp + 1680);
        c.visatext(QStringLiteral("Omsättning(Ink.moms)  "), 6600, topp + 1680);
        c.visatext(formatera(k.omsattning, u"Standard"), 9000, topp + 1680);
        if (levadress) {
            c.visatext(QStringLiteral("Levadress1    : ") + k.Levadress1, 1200, topp + 1920);
            c.visatext(QStringLiteral("Levadress2    : ") + k.Levadress2, 1200, topp + 2160);
            c.visatext(QStringLiteral("Levadress3    : ") + k.Levadress3, 1200, topp + 2400);
        }
        c.visatext(understreck(85), 1200, topp + (levadress ? 2640 : 1800));
        // The step goes with the place of the rule above it: 1800 + 540 = 2340 for a short block,
        // 2640 + 420 = 3060 for a long one.
        topp += levadress ? 3060 : 2340;
        // Short blocks start at 1800, 4140, 6480, 8820 and 11160; the next would start at 13500,
        // past 13200, so five fit. Long ones reach 14040 after four. The second condition keeps an
        // empty page from following the last customer.
        if (topp > 13200 && i + 1 < kunder.size()) {
            c.nysida();
            komplettrubrik(s, c, 9000);
            topp = 1800;
        }
    }
    c.slutdokument();
}

void ritaenkellista(const Session& s, Rityta& c, const QList<Kundrad>& kunder) {
    c.startdokument();
    // The company heading is drawn on the first page only; later pages get just the column
    // headings.
    listrubrik(s, c);
    c.visatypsnittlitenfet();
    kolumnrubriker(c, "Kundnummer", false);
    for (qsizetype i = 0; i < kunder.size(); ++i) {
        // The place on the page, 0 to 11. The last entry starts at 2100 + 11 * 1080 = 13980.
        const int k = int(i % 12);
        if (i > 0 && k == 0) {
            c.nysida();
            c.visatypsnittlitenfet();
            kolumnrubriker(c, "Kundnummer", true);
        }
        const Kundrad& r = kunder[i];
        const int topp = 2100 + 1080 * k;
        c.visatypsnittnormal();
        c.visatext(r.Kundnamn, 1200, topp);
        c.visatypsnittliten();
        c.visatext(r.Kundnummer, 5400, topp);
        c.visatext(QStringLiteral("Tel:") + r.Telefon, 6600, topp);
        c.visatext(r.Adress1, 1200, topp + 240);
        c.visatext(QStringLiteral("Fax:") + r.Telefax, 6600, topp + 240);
        c.visatext(r.Adress2, 1200, topp + 480);
        c.visatext(r.Kontaktperson, 6600, topp + 480);
        c.visatext(r.Postnummer, 1200, topp + 720);
        c.visatext(r.Ort, 1800, topp + 720);
        c.visatext(understreck(110), 1200, topp + 840);
    }
    c.slutdokument();
}

void ritatelefonlista(const Session& s, Rityta& c, const QList<Kundrad>& kunder) {
    c.startdokument();
    listrubrik(s, c);
    for (qsizetype i = 0; i < kunder.size(); ++i) {
        const int k = int(i % 52);
        // The column headings belong to the first line of a page, so an empty list shows the
        // company heading alone.
        if (k == 0) {
            if (i > 0) c.nysida();
            c.visatypsnittfet();
            kolumnrubriker(c, "Kundnr", true);
            c.visatypsnittnormal();
        }
        const Kundrad& r = kunder[i];
        const int y = 2100 + 240 * k;
        c.visatext(r.Kundnamn, 1200, y);
        c.visatext(r.Kundnummer, 5400, y);
        c.visatext(r.Telefon, 6600, y);
        c.visatext(r.Telefax, 9300, y);
    }
    c.slutdokument();
}

bool ritaetiketter(Rityta& c, const QList<Kundrad>& kunder, int ibredd, int langd, int sidhojd) {
    // Tested before the document is begun, so a refusal leaves the canvas untouched.
    if (langd < 1) return false;
    const int n = std::clamp(ibredd, 1, 3);
    // The distance between label columns; with one label across the column is 0 throughout and the
    // step does not matter.
    const int steg = n == 2 ? 5400 : n == 3 ? 3240 : 0;
    c.startdokument();
    c.visatypsnittnormal();
    int r = 1;
    for (qsizetype i = 0; i < kunder.size(); ++i) {
        const int kolumn = int(i % n);
        if (i > 0 && kolumn == 0) {
            // The row is full and another customer follows.
            r += langd;
            // r is the row's position in label units, starting at 1. With sidhojd 16838 a row
            // stays on the page while r is at most 245 (16838 - 13965 = 2873); 246 leaves 2816 and
            // breaks. As this is tested only when a further customer starts a row, no blank page
            // comes last.
            if (sidhojd - 57 * r < 2850) {
                c.nysida();
                c.visatypsnittnormal();
                r = 1;
            }
        }
        const Kundrad& k = kunder[i];
        const int x = 1200 + kolumn * steg;
        const int y = 60 * r;
        c.visatext(k.Kundnamn, x, y);
        c.visatext(k.Adress1, x, y + 240);
        c.visatext(k.Adress2, x, y + 480);
        c.visatext(k.Postnummer, x, y + 720);
        c.visatext(k.Ort, x + 840, y + 720);
    }
    c.slutdokument();
    return true;
}
