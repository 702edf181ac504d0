/*
 * Gathers the dangerous goods of the cart and prints them as a signed-for declaration.
 * farliggodsposter joins the cart's rows with the stored substance data and merges like goods.
 * Deklaration fetches those lines when it is constructed, so that skriv only lays them out, adding
 * up the total weight as it goes. Each page starts with sidhuvud, which works in millimetres and
 * hands the printer over in twips for the lines.
 */
#include "documents/farliggods.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "documents/foljesedel.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A number that cannot be read counts as 0, so the goods still get their line and package count
// but add no weight.
double tal(const Resultat& r, int i, const QString& kolumn) {
    try {
        return r.tal(i, kolumn);
    } catch (const DbFel&) {
        return 0;
    }
}

} // namespace

QList<Farliggodspost> farliggodsposter(const Session& s, const QList<Dokumentrad>& rader) {
    QStringList nummer;
    for (const Dokumentrad& r : rader)
        if (!r.Produktnummer.isEmpty()) nummer << r.Produktnummer;
    nummer.removeDuplicates();
    QList<Farliggodspost> poster;
    // Stops here so that no query is built with an empty IN list.
    if (nummer.isEmpty()) return poster;
    // The client id is bound first because its placeholder stands before the list of numbers.
    Parametrar p{s.klientid};
    for (const QString& n : nummer)
        p << n;
    const Resultat r =
        serverlasning(s,
                      u"SELECT prodnr, amnesnr, amnesnamn, farlighetskod, emballagetyp, vikt FROM farliggods "
                      "WHERE clientid = ? AND prodnr IN (%1)"_s.arg(platshallare(nummer.size())),
                      p);
    // The product's data: the first row read for it.
    QHash<QString, int> forsta;
    // Maps each product to the index of its first row; later rows for the same product are
    // ignored.
    for (int i = 0; i < r.antal(); ++i) {
        const QString k = jamforelsenyckel(r.text(i, u"prodnr"_s));
        if (!forsta.contains(k)) forsta.insert(k, i);
    }
    // Walks the cart and not the result, so the lines come in cart order and a product on several
    // rows counts once for each row.
    for (const Dokumentrad& rad : rader) {
        if (rad.Produktnummer.isEmpty()) continue;
        const auto it = forsta.constFind(jamforelsenyckel(rad.Produktnummer));
        if (it == forsta.constEnd()) continue;
        const int i = *it;
        Farliggodspost ny{r.text(i, u"amnesnr"_s),
                          r.text(i, u"amnesnamn"_s),
                          r.text(i, u"farlighetskod"_s),
                          r.text(i, u"emballagetyp"_s),
                          0,
                          0};
        if (ny.amnesnr.isEmpty()) continue;
        const double vikt = rad.Antal * tal(r, i, u"vikt"_s);
        // The same substance in the same packaging is one line, whichever product it came with.
        auto lika = [&ny](const Farliggodspost& p) {
            return p.amnesnr == ny.amnesnr && p.amnesnamn == ny.amnesnamn &&
                   p.farlighetskod == ny.farlighetskod && p.emballagetyp == ny.emballagetyp;
        };
        auto post = std::find_if(poster.begin(), poster.end(), lika);
        if (post == poster.end()) {
            poster.append(ny);
            // Appending may move the list's contents, so the old iterator is no longer valid and
            // is taken anew from the end.
            post = poster.end() - 1;
        }
        // Rows of 2 and 3 packages with unit weights 10 and 4 merge into one line with antal 5 and
        // vikt 20 + 12 = 32.
        post->vikt += vikt;
        post->antal += rad.Antal;
    }
    return poster;
}

namespace {

class Deklaration : public Foljesida {
public:
    Deklaration(Session& s, Skrivare& p, const Dokumenthuvud& h) : Foljesida(s, p, h) {
        poster_ = farliggodsposter(s, lasdokumentrader(s, h.efterOrdning));
    }

    bool skriv() {
        // The y of the headings on the first page is kept, since the place of the total depends on
        // it when there are no lines.
        const int rubrik = sidhuvud();
        int y = rubrik + 10;
        double summa = 0;
        qsizetype i = 0;
        for (const Farliggodspost& post : poster_) {
            // A line that would pass the page's limit goes on a new page, never over the declaration.
            if (i++ > 0) {
                // Only lines after the first step down. With headings at 100 and a limit of 120,
                // lines print at 110, 114 and 118, and the fourth, due at 122, opens a new page.
                y += 4;
                if (y > l_.tal(70)) {
                    // The foot belongs to the page being left, so it must print before nysida.
                    // sidhuvud then sets the scale back to twips for the line that follows.
                    skrivfoljefot();
                    p_.nysida();
                    y = sidhuvud() + 10;
                }
            }
            l_.tw(post.amnesnr, l_.X(31), y);
            l_.tw(post.amnesnamn, l_.X(33), y);
            l_.tw(post.farlighetskod, l_.X(35), y);
            l_.tw(enkeltal(post.antal) + u' ' + post.emballagetyp, l_.X(37) + 20, y);
            l_.twHoger(formatera(post.vikt, u"####.00"), l_.X(39) + 55, y);
            summa += post.vikt;
        }
        // With headings at 100, an empty declaration has its total at 112, while a single line at
        // 110 puts it at 116.
        y = poster_.isEmpty() ? rubrik + 12 : y + 6;
        l_.tw(u"Summa"_s, l_.X(37) + 20, y);
        l_.twHoger(formatera(summa, u"####.00"), l_.X(39) + 55, y);
        // The declaration and signature stand at fixed layout places whatever y has reached, which
        // is why the lines above must stop at the page limit.
        l_.tw(u"Intygas att ovan angivna varor får transporteras på väg enligt bestämmelser i ADR"_s,
              l_.X(45), l_.Y(45));
        l_.tw(u"Och att kraven på bl.a. emballage och märkning är uppfyllda samt att sammemballering"_s,
              l_.X(45), l_.Y(45) + 4);
        l_.tw(u"inte är förbjuden"_s, l_.X(45), l_.Y(45) + 8);
        l_.tw(u"Lageransvarig "_s + QString(33, u'_'), l_.X(47), l_.Y(47) + 16);
        // The foot switches to millimetres, so it comes after the last text placed in twips.
        // Nothing more prints before the job ends.
        skrivfoljefot();
        return p_.avsluta();
    }

private:
    // The page header and the column headings, in millimetres; leaves the printer in twips and gives the
    // y of the headings.
    int sidhuvud() {
        p_.skrivtypsnittrubrik();
        l_.mm(u"Godsdeklaration"_s, l_.X(4), l_.Y(1));
        p_.skrivtypsnittnormal();
        l_.mm(u"Enligt ADR-S"_s, l_.X(4), l_.Y(1) + 8);
        l_.mm(u"Datum "_s, 4);
        l_.mm(s_.arbetsdatum, 5);
        l_.mm(klockslag(), l_.X(5) + 20, l_.Y(5));
        l_.mm(u"Kundnr. "_s, 6);
        l_.mm(h_.Kundnummer, 7);
        skrivfoljehuvud();
        skrivkundblock(false, false, h_.Ordernummer);
        const int y = helmm(l_.tal(25));
        // Bold is for the column headings only; the normal font is set again below so that the
        // lines print regular.
        p_.skrivtypsnittfet();
        l_.mm(u"Ämnesnr."_s, l_.X(31), y);
        l_.mm(u"Ämnesnamn"_s, l_.X(33), y);
        l_.mm(u"Farlighetskod"_s, l_.X(35), y);
        l_.mm(u"Emballage"_s, l_.X(37) + 20, y);
        l_.mm(u"Vikt"_s, l_.X(39) + 45, y);
        p_.skrivtypsnittnormal();
        // Must follow the last millimetre text of the header, because skriv places its lines in
        // twips.
        p_.sattSkala(Skala::Twips);
        return y;
    }

    QList<Farliggodspost> poster_;
};

} // namespace

bool skrivfarliggodsdeklaration(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    // The job gets its name before the first page is printed.
    p.sattJobbnamn(jobbnamn(QStringLiteral("Farligt gods"), h));
    Deklaration d(s, p, h);
    return d.skriv();
}

void farliggodsk(Session& s, const Dokumenthuvud& h) {
    {
        // The inner block ends the printer object and the hourglass before the message opens, so
        // the user does not answer it under a wait cursor.
        Timglas timglas;
        Skrivare p(s);
        skrivfarliggodsdeklaration(s, p, h);
    }
    dialog::meddelande(farliggodsUtskriven, u"Upplysning!"_s, dialog::Ikon::Kritisk);
}
