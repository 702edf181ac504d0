/*
 * Prints an order as a receipt at places fixed in the code. The rows and the delivery address are
 * read when the object is built; skriv then prints the first page's header, the column headings
 * and the rows, and closes the job. The headers place text in millimetres and kolumnrubriker
 * switches the printer to twips for the rows, so a header must be followed by the headings before
 * a row is printed. A page break goes through the same steps with a different header.
 */
#include "documents/servicekvitto.h"

#include "core/klientversion.h"
#include "documents/dokumentrader.h"
#include "documents/dokumentutskrift.h"

#include <QDate>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

class Servicekvitto {
public:
    Servicekvitto(Session& s, Skrivare& p, const Dokumenthuvud& h)
        : s_(s), p_(p), h_(h), l_(p, ingen_), rader_(lasdokumentrader(s, h.efterOrdning)),
          levadress_(lasdokumentlevadress(s, h.Ordernummer)) {}

    Dokumentutfall skriv() {
        forstasidhuvud();
        int y = kolumnrubriker(96);
        for (qsizetype i = 0; i < rader_.size(); ++i) {
            rad(rader_[i], y);
            y += 4;
            // The first page's rows start at 96 + 6 = 102 and step by 4, so the thirtieth stands
            // at 218 and the next y, 222, breaks the page. The test on i keeps a break after the
            // last row from opening a page without rows.
            if (y > 220 && i + 1 < rader_.size()) y = sidbyte();
        }
        if (brevhuvud()) {
            p_.skrivsidfot();
            // Set again after the page foot, because the tw calls that follow count on the twips
            // scale.
            p_.sattSkala(Skala::Twips);
        } else {
            // The page footer carries the comment lines already.
            kommentar(s_.ftgkomment1, 248);
            kommentar(s_.ftgkomment2, 252);
        }
        l_.tw(h_.kopiatext, 140, 248);
        l_.tw(u"Handläggare "_s + h_.Varref, 140, 252);
        l_.tw(u"Sida "_s + QString::number(p_.sidnummer()), 20, 252);
        Dokumentutfall u;
        u.skriven = p_.avsluta();
        return u;
    }

private:
    // Decides letterhead and page foot together, so a page has both or neither: they are printed
    // for the fax option or when ftgfortryckbankgiro is 0.
    bool brevhuvud() const { return h_.tillfaxoption || s_.ftgfortryckbankgiro == 0; }
    bool tjolmo() const { return specialversion::tjolmo(s_); }

    // A label and its value, each at its place in millimetres.
    void falt(const QString& etikett, int x, int y, const QString& varde, int vx) {
        l_.mm(etikett, x, y);
        l_.mm(varde, vx, y);
    }

    // What the first page and the later ones share: customer, telephone and references.
    void kund(int telefonY) {
        skrivfastkund(l_, s_, h_);
        falt(u"Telefon"_s, 110, telefonY, u": "_s + h_.kundtelefon, 135);
    }

    void referenser() {
        skrivfastreferenser(l_, h_);
        falt(u"Leveransätt"_s, 20, 64, u":  "_s + h_.Leveranssatt, 44);
        falt(u"Leveransvilkor"_s, 20, 68, u":  "_s + h_.Leveransvilkor, 44);
    }

    void forstasidhuvud() {
        p_.skrivtypsnittrubrik();
        l_.mm(u"ServiceKvitto"_s, 140, 1);
        p_.skrivtypsnittnormal();
        if (brevhuvud()) p_.skrivbrevhuvud();
        kund(60);
        skrivfastlevadress(l_, levadress_);
        falt(u"Telefax"_s, 110, 64, u": "_s + h_.kundtelefax, 135);
        referenser();
        // The comparison is on the text, so exactly "0" gives the cash wording, while "30" gives
        // "30 dagar netto".
        l_.mm(h_.Kreditdagar == u"0"_s ? u": Kontant netto "_s
                                       : u":  "_s + h_.Kreditdagar + u" dagar netto"_s,
              44, 72);
        falt(u"Ordernummer"_s, 20, 80, u":  "_s + h_.Ordernummer, 40);
    }

    void foljandesidhuvud() {
        p_.skrivtypsnittrubrik();
        // Only a sum below zero gives the credit title; a sum of zero is headed "Faktura".
        l_.mm(h_.Ordersummafalt < Money{} ? u"Kreditfaktura"_s : u"Faktura"_s, 160, 1);
        p_.skrivtypsnittnormal();
        l_.mm(u"Nummer: "_s + nummer7(h_.utskriftsnummer), 160, 8);
        if (brevhuvud()) p_.skrivbrevhuvud();
        kund(64);
        referenser();
        falt(u"Betalningsvilkor"_s, 20, 72, u":  "_s + h_.Kreditdagar + u" dagar netto"_s, 44);
        falt(u"Förfallodatum"_s, 20, 76, u":  "_s + forfallodatum(), 44);
        falt(u"Ordernummer"_s, 20, 80, u":  "_s + h_.Ordernummer, 40);
    }

    // The work date plus the credit days.
    QString forfallodatum() const {
        // Credit days are cut to whole days. A work date that is not in the form yyyy-MM-dd makes
        // an invalid QDate, and the due date is then printed as empty text.
        const QDate d = QDate::fromString(s_.arbetsdatum, u"yyyy-MM-dd"_s);
        return d.addDays(qint64(std::trunc(textTal(h_.Kreditdagar)))).toString(u"yyyy-MM-dd"_s);
    }

    // The headings in bold at y; leaves the printer in twips and gives the first row line.
    int kolumnrubriker(int y) {
        p_.skrivtypsnittfet();
        l_.mm(u"Produktnr."_s, 20, y);
        l_.mm(u"Produktnamn"_s, 50, y);
        if (!tjolmo()) l_.mm(u"Ant/fp."_s, 101, y);
        l_.mm(u"Enh"_s, 113, y);
        l_.mm(u"Ant.Lev."_s, 125, y);
        l_.mm(u"Ápris"_s, 152, y);
        l_.mm(u"Summa"_s, 175, y);
        p_.skrivtypsnittnormal();
        p_.sattSkala(Skala::Twips);
        return y + 6;
    }

    // Each value under the heading that names it; prices as the order shows them, with VAT when the prices
    // include it.
    void rad(const Dokumentrad& r, int y) {
        l_.tw(r.Produktnummer, 20, y);
        l_.tw(r.Produktnamn, 50, y);
        if (!tjolmo()) l_.tw(r.Antiforpackning, 107, y);
        l_.tw(r.Enhet, 115, y);
        if (r.Antal != 0) l_.twHoger(enkeltal(r.levererat()), 133, y);
        l_.belopp(enkeltal(r.kvarRest()), 142, y);
        // One flag picks both the price and the row sum, so the two stay on the same VAT basis
        // within a row.
        const bool medMoms = textTal(h_.Momstyp) == 4;
        l_.belopp(standard(medMoms ? r.aprismm : r.apris), 162, y);
        l_.belopp(standard(medMoms ? r.SummaMM : r.Summa), 188, y);
    }

    int sidbyte() {
        if (brevhuvud()) {
            p_.skrivsidfot();
            p_.sattSkala(Skala::Twips);
        }
        // Written before nysida, so that the number belongs to the page being left and the text
        // lands on that page.
        l_.tw(u"Sida "_s + QString::number(p_.sidnummer()), 90, 252);
        p_.nysida();
        foljandesidhuvud();
        // With headings at 88 the rows start at 94 and 32 of them fit before y passes 220; with
        // headings at 92 they start at 98 and 31 fit.
        return kolumnrubriker(specialversion::pellvik(s_) ? 92 : 88);
    }

    // A comment line centred about 90 mm, one millimetre per character.
    void kommentar(const QString& t, int y) {
        // Half the text's length is taken off the centre, then turned into twips at 57 to the
        // millimetre: 20 characters give 90 - 10 = 80 mm, which is 4560.
        const long x = long((90.0 - t.size() / 2.0) * 57.0);
        if (x != 0) l_.twFran(t, x, y);
    }

    // Layoutskrift takes a layout even though the places here are given in code. Being static,
    // this one exists before l_ is built in the constructor.
    static inline const Positionslayout ingen_{0};
    Session& s_;
    Skrivare& p_;
    const Dokumenthuvud& h_;
    Layoutskrift l_;
    QList<Dokumentrad> rader_;
    Levadressrader levadress_;
};

} // namespace

Dokumentutfall skrivservicekvitto(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    p.sattJobbnamn(jobbnamn(QStringLiteral("Servicekvitto"), h));
    Servicekvitto k(s, p, h);
    return k.skriv();
}
