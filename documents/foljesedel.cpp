/*
 * Prints the delivery note and supplies the page parts for other documents on its layout.
 * ordersidhuvud lays out a header in millimetres, switches to twips and gives the first row line;
 * varurad and orderslut then rely on that scale. Foljesedelutskrift drives them: it prints a row,
 * steps down, starts a new page when past the limit, and lets orderslut close the last page and
 * end the job.
 */
#include "documents/foljesedel.h"

#include "core/klientversion.h"
#include "documents/dokumentrader.h"
#include "printing/utskrposition.h"

using namespace Qt::StringLiterals;

Foljesida::Foljesida(Session& s, Skrivare& p, const Dokumenthuvud& h)
    : Layoutdokument(s, p, h, foljesedeltyp) {}

void Foljesida::skrivfoljehuvud() {
    brevhuvud();
}

void Foljesida::skrivfoljefot() {
    sidfot(false);
}

void Foljesida::skrivlevadressfolje() {
    skrivlevadressblock(l_, levadress_);
}

void Foljesida::skrivkundblock(bool land, bool fetReferens, const QString& ordernummer) {
    l_.mm(h_.Kundnamn, 8);
    l_.mm(h_.adress1, 9);
    l_.mm(h_.adress2, 10);
    l_.mm(h_.postnummer, 11);
    l_.mm(h_.Ort, 12);
    // The country has no layout row of its own here and goes 4 mm under the postcode.
    if (land) l_.mm(h_.LAND, l_.X(11), l_.Y(11) + 4);
    skrivlevadressfolje();
    l_.mm(u"Telefon"_s, 13);
    l_.mm(u": "_s + h_.kundtelefon, 14);
    // Bold covers the reference label and its value only; the same flag must switch it off again,
    // or the rest of the block would print bold.
    if (fetReferens) p_.skrivtypsnittfet();
    l_.mm(u"Er ref"_s, 15);
    l_.mm(u":  "_s + h_.Erref, 16);
    if (fetReferens) p_.skrivtypsnittnormal();
    l_.mm(u"Ert Ordernummer"_s, 17);
    l_.mm(u":  "_s + h_.Ertordernr, 18);
    l_.mm(u"Märkning"_s, 19);
    l_.mm(u":  "_s + h_.markning, 20);
    l_.mm(u"Leveransätt"_s, 21);
    l_.mm(u":  "_s + h_.Leveranssatt, 22);
    l_.mm(u"Leveransvilkor"_s, 23);
    l_.mm(u":  "_s + h_.Leveransvilkor, 24);
    l_.mm(u"Ordernummer"_s, 29);
    l_.mm(u":  "_s + ordernummer, 30);
}

int Foljesida::ordersidhuvud(bool forstasida, const QString& titel, const QString& ordernummer,
                             const QList<Rubrik>& fler) {
    p_.skrivtypsnittrubrik();
    l_.mm(titel, 1);
    p_.skrivtypsnittnormal();
    l_.mm(u"Nummer: "_s, 2);
    l_.mm(nummer7(h_.utskriftsnummer), 3);
    l_.mm(u"Datum "_s, 4);
    l_.mm(s_.arbetsdatum, 5);
    if (forstasida) l_.mm(klockslag(), l_.X(5) + 20, l_.Y(5));
    l_.mm(u"Kundnr. "_s, 6);
    l_.mm(h_.Kundnummer, 7);
    if (brevhuvudOchFot()) skrivfoljehuvud();
    // A faxed document shows the customer's reference in bold.
    skrivkundblock(forstasida, h_.tillfaxoption, ordernummer);

    // Client Pellvik has its heading line fixed at 92 mm, which puts the first row at 98. For
    // others the line comes from layout value 25.
    const int y = specialversion::pellvik(s_) ? 92 : helmm(l_.tal(25));
    p_.skrivtypsnittfet();
    l_.mm(u"Produktnr."_s, l_.X(31), y);
    l_.mm(u"Produktnamn"_s, l_.X(33), y);
    l_.mm(u"Ant/fp."_s, l_.X(35), y);
    l_.mm(u"Enh"_s, l_.X(37), y);
    l_.mm(u"Antal"_s, forstasida ? l_.X(39) : 122, y);
    // The further headings must print before the font and scale change below, as their x is in
    // millimetres and they share the bold heading line.
    for (const Rubrik& r : fler)
        l_.mm(r.text, r.x, y);
    p_.skrivtypsnittnormal();
    p_.sattSkala(Skala::Twips);
    return y + 6;
}

// Expects the printer in twips, as ordersidhuvud leaves it. Nothing can be printed in this job
// afterwards.
bool Foljesida::orderslut(const QString& rad46, const QString& signatur) {
    l_.tw(u"Innehar F-skattsedel"_s, l_.X(45), l_.Y(45));
    l_.tw(rad46, l_.X(46), l_.Y(46));
    l_.tw(signatur + QString(33, u'_'), l_.X(47), l_.Y(47));
    if (brevhuvudOchFot()) {
        skrivfoljefot();
        // The foot leaves the printer in millimetres, while the copy label and handler below are
        // placed in twips.
        p_.sattSkala(Skala::Twips);
    }
    l_.tw(h_.kopiatext, l_.X(48), l_.Y(48));
    l_.tw(u"Handläggare "_s, l_.X(49), l_.Y(49));
    l_.tw(h_.Varref, l_.X(50), l_.Y(50));
    return p_.avsluta();
}

bool Foljesida::varurad(const Dokumentrad& r, int y) {
    // A number of 16 characters is still a goods row; 17 make it a text row. The false result
    // tells the caller to leave out prices and other columns.
    if (r.Produktnummer.size() > 16) {
        l_.tw(r.Produktnummer, s_.ftgtextrad == -1 ? l_.X(34) : l_.X(32), y);
        return false;
    }
    l_.tw(r.Produktnummer, l_.X(32), y);
    l_.tw(r.Produktnamn, l_.X(34), y);
    l_.tw(r.Antiforpackning, l_.X(36), y);
    l_.tw(r.Enhet, l_.X(38), y);
    // An Antal of 10 with a Rest of 4 prints 6.
    l_.twHoger(enkeltal(r.levererat()), l_.X(40), y);
    return true;
}

namespace {

class Foljesedelutskrift : public Foljesida {
public:
    Foljesedelutskrift(Session& s, Skrivare& p, const Dokumenthuvud& h)
        : Foljesida(s, p, h), rader_(lasdokumentrader(s, h.efterOrdning)) {}

    Dokumentutfall skriv() {
        // y carries the next free row line through the loop; both the first and the later headers
        // set it.
        int y = sidhuvud(true);
        for (const Dokumentrad& r : rader_) {
            rad(r, y);
            // The row distance comes from the layout and may have a fraction. The sum is rounded
            // at each row, so a distance of 4.3 from 100 gives 104 and then 108.
            y = avrundaJamnt(y + l_.tal(73));
            // The delivery note breaks its pages without foot or page number.
            if (y > l_.tal(70)) {
                // The limit is tested after a row has printed, for the row to come. When the last
                // row passes it, the closing lines therefore stand alone on a new page under its
                // header.
                p_.nysida();
                y = sidhuvud(false);
            }
        }
        Dokumentutfall u;
        u.skriven = orderslut(u"Angivna priser är exklusive Moms."_s, u"Mottagit av "_s);
        return u;
    }

private:
    int sidhuvud(bool forstasida) {
        QList<Rubrik> priser;
        // The headings follow the same two options as the prices in rad, so a change to one must
        // be made in the other.
        if (h_.caprisoption) priser.append({u"Ca.Pris"_s, l_.X(41)});
        if (h_.prisoption) priser.append({u"Ert pris"_s, l_.X(43)});
        // A note loaded from a stored delivery note names the order it was made from on its first page.
        const bool foljeorder = forstasida && h_.foljeordernummer > 0;
        return ordersidhuvud(forstasida, h_.restmarkering + u"Följesedel"_s,
                             foljeorder ? enkeltal(h_.foljeordernummer) : h_.Ordernummer, priser);
    }

    void rad(const Dokumentrad& r, int y) {
        // A long product number is a text row: only its text prints.
        if (!varurad(r, y)) return;
        QString enhet;
        // The price's unit: a price factor of 0.75 with unit "kg" gives " /kg". At a factor of
        // exactly 1 the price is " /st" if the package quantity is a number other than 0, and
        // otherwise has no unit.
        if (r.Prisfaktor != 1)
            enhet = u" /"_s + r.Enhet;
        else if (textTal(r.Antiforpackning) != 0)
            enhet = u" /st"_s;
        // A row without a price factor or an approximate price has no approximate price per unit.
        if (h_.caprisoption && r.Prisfaktor != 0 && !r.caprisSaknas)
            l_.twHoger(standard(r.Caenhetspris.toDouble() / r.Prisfaktor), l_.X(42), y, enhet);
        // The customer's price prints as it stands, while the approximate price above is divided
        // by the price factor: 30 at a factor of 0.75 prints as 40.
        if (h_.prisoption) l_.twHoger(standard(r.apris), l_.X(44), y, enhet);
        l_.tw(u"______"_s, l_.X(72), y);
    }

    QList<Dokumentrad> rader_;
};

} // namespace

Dokumentutfall skrivfoljesedel(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    // The job is named before the header of the first page prints.
    p.sattJobbnamn(jobbnamn(QStringLiteral("Följesedel"), h));
    Foljesedelutskrift f(s, p, h);
    return f.skriv();
}
