/*
 * Prints one purchase order from the header record and a list of lines. stdbestutskrift names the
 * print job and hands over to a class that writes the page header, the column headings and then
 * line after line, carrying a height y down the page. When y passes the limit in the layout, the
 * page gets its number and the header and headings are written again. The closing sentence, the
 * foot and the last page number come after the final line. The positions and most label texts come
 * from the layout object that the class builds for the invoice type.
 */
#include "purchasing/bestallningsutskrift.h"

#include "core/databas.h"
#include "documents/dokumentutskrift.h"
#include "printing/skrivare.h"
#include "printing/utskrposition.h"

#include <QHash>
#include <cmath>

using namespace Qt::StringLiterals;

QString bestantaltext(double antal) {
    const double fyra = std::round(antal * 10000) / 10000;
    const double tva = std::floor(std::round(fyra * 10000) / 100) / 100;
    if (tva == 0) return {};
    return enkeltal(tva);
}

namespace {

class Bestallningstryck {
public:
    Bestallningstryck(Session& s, Skrivare& p, const Bestallningsdokument& d)
        : s_(s), p_(p), d_(d), l_(p, utskrpositioner(s, fakturatyp)) {}

    bool skriv(const std::vector<Bestallningsrad>& rader) {
        sidhuvud(true);
        int y = kolumnrubriker();
        const QHash<QString, QString> forpackning = antiforpackningar(rader);
        for (const Bestallningsrad& r : rader) {
            const bool lang = r.bestnr.size() > 16 && s_.ftgtextrad == -1;
            l_.tw(r.bestnr, lang ? l_.X(34) : l_.X(32), y);
            l_.tw(r.Prodnamn, l_.X(34), y);
            l_.tw(r.Enhet, l_.X(37), y);
            // The key must be upper-cased just as antiforpackningar does when it fills the table,
            // otherwise the lookup misses and nothing is printed.
            l_.tw(forpackning.value(r.Prodnummer.toUpper()), l_.X(36), y);
            const QString antal = bestantaltext(r.Antal);
            if (!antal.isEmpty()) l_.twHoger(antal, l_.X(40), y);
            y += helmm(l_.tal(73));
            // Tested after the line is written, with y already at the next line's height. An order
            // whose last line passes the limit therefore still gets a new page, which carries the
            // closing sentence.
            if (y > helmm(l_.tal(70))) {
                // Pages before the last get a foot only when this setting is 0; the last page gets
                // one regardless.
                if (s_.ftgfortryckbankgiro == 0) sidfot();
                l_.tw(u"Sida "_s + QString::number(p_.sidnummer()), l_.X(86), l_.Y(86));
                p_.nysida();
                sidhuvud(false);
                y = kolumnrubriker();
            }
        }
        l_.tw(u"Vi härmed beställer ovanstående varor"_s, 20, y + 4);
        sidfot();
        l_.tw(u"Original"_s, l_.X(48), l_.Y(48));
        l_.tw(l_.etikett(49), l_.X(49), l_.Y(49));
        l_.tw(l_.etikett(86) + u' ' + QString::number(p_.sidnummer()), l_.X(86), l_.Y(86));
        return p_.avsluta();
    }

private:
    void sidhuvud(bool forsta) {
        p_.skrivtypsnittrubrik();
        l_.mm(u"Beställning"_s, 1);
        p_.skrivtypsnittnormal();
        l_.mm(l_.etikett(2) + u": "_s, 2);
        l_.mm(d_.bestnr, 3);
        l_.mm(l_.etikett(4), 4);
        l_.mm(s_.arbetsdatum, 5);
        l_.mm(l_.etikett(6), 6);
        skrivlayouthuvud(s_, l_);
        if (forsta) {
            // The heading needs an address of at least two characters, while the two address rows
            // are written whatever they hold. Later pages leave the block out and repeat the order
            // number instead.
            if (s_.ftgbesoksadress1.size() > 1) l_.mm(u"Leveransaddress"_s, 20, 36);
            l_.mm(s_.ftgbesoksadress1, 20, 40);
            l_.mm(s_.ftgbesoksadress2, 20, 44);
        }
        l_.mm(d_.levnamn, 8);
        l_.mm(d_.adress1, 9);
        l_.mm(d_.adress2, 10);
        l_.mm(d_.postnummer, 11);
        l_.mm(d_.Ort, 12);
        l_.mm(u"Telefaxnr."_s, 13);
        l_.mm(u":"_s + d_.telefaxr, 14);
        l_.mm(u"Vår kundnr "_s, 17);
        l_.mm(u":"_s + d_.varkundnr, 18);
        l_.mm(l_.etikett(19), 19);
        l_.mm(u":"_s + d_.markning, 20);
        l_.mm(u"Vår referens"_s, 21);
        l_.mm(u":"_s + d_.varref, 22);
        if (forsta) {
            l_.mm(u":"_s + d_.ant, 23);
        } else {
            l_.mm(u"Best.nr."_s, 29);
            l_.mm(u":"_s + d_.bestnr, 30);
        }
    }

    // The column headings at the height row 74 gives; the first line 6 mm below them, in twips from here.
    int kolumnrubriker() {
        const int y = helmm(l_.tal(74));
        p_.skrivtypsnittfet();
        for (int k : {31, 33, 39, 37})
            l_.mm(l_.etikett(k), l_.X(k), y);
        p_.skrivtypsnittnormal();
        p_.sattSkala(Skala::Twips);
        return y + 6;
    }

    void sidfot() {
        skrivlayoutfot(s_, l_);
        // Set again so that the page number and "Original", written after the foot with tw, are
        // placed in twips whatever scale the foot routine left behind.
        p_.sattSkala(Skala::Twips);
    }

    // Each line's quantity per package, read once for the whole order; a product the register lacks prints
    // nothing there.
    QHash<QString, QString> antiforpackningar(const std::vector<Bestallningsrad>& rader) {
        QHash<QString, QString> ut;
        for (const Bestallningsrad& r : rader) {
            const QString nyckel = r.Prodnummer.toUpper();
            // Lines for ab1 and AB1 share one key and cost one read. A failed or empty read is
            // stored as an empty text too, so it isn't tried again for the next such line.
            if (ut.contains(nyckel)) continue;
            const Resultat p = serverlasning(
                s_, u"SELECT Antiforpack FROM Produktreg WHERE clientid = ? AND Prodnummer = ? LIMIT 1"_s,
                {s_.klientid, r.Prodnummer});
            ut.insert(nyckel, p.ok() && !p.tom() ? p.text(0, u"Antiforpack") : QString());
        }
        return ut;
    }

    // Session, printer and order are held by reference and must outlive the object;
    // stdbestutskrift keeps to this by using a temporary within one expression.
    Session& s_;
    Skrivare& p_;
    const Bestallningsdokument& d_;
    Layoutskrift l_;
};

} // namespace

bool stdbestutskrift(Session& s, Skrivare& p, const Bestallningsdokument& d,
                     const std::vector<Bestallningsrad>& rader) {
    p.sattJobbnamn(d.bestnr.trimmed().isEmpty() ? u"Beställning"_s : u"Beställning "_s + d.bestnr.trimmed());
    return Bestallningstryck(s, p, d).skriv(rader);
}
