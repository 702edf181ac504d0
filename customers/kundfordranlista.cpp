/*
 * Prints the receivables list row by row. lage turns the chosen listing into switches for
 * headings, columns and grouping, and Lista keeps the printer, the position down the page and the
 * running subtotal. The calls must come in the order huvud, rad for each invoice, slut: huvud sets
 * the scale and starting position that rad counts on, and slut closes the last group before the
 * total. The two entry points differ only in where the rows come from, a list or the work table.
 */
#include "customers/kundfordranlista.h"

#include "core/talformat.h"
#include "printing/skrivare.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

struct Lage {
    QString rubrikrad;         // under the title; empty: none
    QString rubrik150;         // the heading over the due dates
    // Both dates print at the same place and the days only 171 twips to the right of it, so lage
    // sets at most one of these three.
    bool betdatum = false;     // the payment date at 9804 twips
    bool fakturadatum = false; // the invoice date at 9804 twips
    bool dagar = false;        // the days past due at 9975 twips
    bool grupper = false;      // subtotals per customer
};

Lage lage(Reskontraurval u, const QString& urvaltext) {
    switch (u) {
    case Reskontraurval::Totalkundfordran:
    case Reskontraurval::Fromfaktnr:
        return {{}, u"Förf.Datum"_s, false, false, true, false};
    case Reskontraurval::Perkund:
        return {u"Per kund"_s, u"Förf.Datum"_s, false, false, true, true};
    case Reskontraurval::Perkundbetald:
        return {u"Betalade per kund"_s, u"Förf.Datum"_s, true, false, false, false};
    case Reskontraurval::Perdatum:
        return {u"Per datum "_s + urvaltext, u"Fakt.Datum"_s, false, true, false, true};
    case Reskontraurval::Forfallodatum:
        return {u"Förfallen till "_s + urvaltext, u"Förf.Datum"_s, false, false, true, true};
    }
    return {};
}

class Lista {
public:
    Lista(const Session& s, const Lage& l) : p_(s), l_(l) {}

    void huvud(const Session& s) {
        p_.sattJobbnamn(u"Kundfordran"_s);
        p_.skrivtypsnittrubrik();
        p_.skrivtext(u"Kundfordran"_s, 150, 1);
        if (!l_.rubrikrad.isEmpty()) {
            p_.skrivtypsnittfet();
            p_.skrivtext(l_.rubrikrad, 150, 10);
        }
        p_.skrivbrevhuvud();
        p_.skrivtypsnittnormal();
        p_.skrivtext(u"Utsk.datum "_s + s.arbetsdatum, 150, 20);
        kolumnrubriker(39);
        pos_ = 45;
    }

    // Groups break when the name differs from the row before, so a customer gets one subtotal only
    // if the rows arrive together. The first named row also closes an empty group, which prints
    // nothing but moves the position from 45 to 53.
    void rad(const Kundresrad& r) {
        if (l_.grupper && r.kundnamn != gruppnamn_) {
            stangGrupp();
            gruppnamn_ = r.kundnamn;
        }
        ++gruppantal_;
        const QString belopp = formatera(r.fakturabelopp, u"Standard");
        p_.skrivtext(r.fakturanummer, 1140, y());
        p_.skrivtext(r.kundnamn, 2565, y());
        hoger(belopp, 7695);
        p_.skrivtext(r.forfallodatum, 8550, y());
        if (l_.betdatum) p_.skrivtext(r.betdatum, 9804, y());
        if (l_.fakturadatum) p_.skrivtext(r.fakturadatum, 9804, y());
        if (l_.dagar && r.dagar && *r.dagar > 0) p_.skrivtext(QString::number(*r.dagar), 9975, y());
        // The subtotal adds the amount read back from its printed text, so it agrees with the
        // figures above it.
        delsumma_ += Money::franText(belopp);
        pos_ += 4;
        // Without groups the first page takes 52 rows (45 + 52 * 4 = 253) and a later page,
        // starting at 25, takes 57.
        if (pos_ > 250) {
            p_.skrivtypsnittfet();
            p_.skrivtext(u"Sida "_s + QString::number(p_.sidnummer()), 90, 275);
            p_.nysida();
            kolumnrubriker(20);
            pos_ = 25;
        }
    }

    bool slut(const QString& totalt) {
        if (l_.grupper) stangGrupp();
        p_.skrivtext(u"Summa "_s, 4560, (pos_ + 10) * 57);
        p_.skrivtext(totalt, int(std::lround(7695 - p_.textbredd(totalt))), (pos_ + 10) * 57);
        return p_.avsluta();
    }

private:
    // A position step is 57 twips, about a millimetre, which matches the heading columns: 20
    // becomes 1140 and 150 becomes 8550.
    int y() const { return pos_ * 57; }

    void kolumnrubriker(int rady) {
        p_.skrivtypsnittfet();
        p_.skrivtext(u"Faktnr"_s, 20, rady);
        p_.skrivtext(u"Kund"_s, 45, rady);
        p_.skrivtext(u"Belopp"_s, 120, rady);
        p_.skrivtext(l_.rubrik150, 150, rady);
        if (l_.betdatum) p_.skrivtext(u"Bet.Datum"_s, 172, rady);
        p_.skrivtypsnittnormal();
        p_.sattSkala(Skala::Twips);
    }

    // A group of one invoice gets no subtotal, as it would repeat the row, but still leaves the
    // gap.
    void stangGrupp() {
        if (gruppantal_ > 1) {
            p_.skrivtext(u"Summa"_s, 5700, y());
            hoger(formatera(delsumma_, u"Standard"), 7695);
        }
        pos_ += 8;
        delsumma_ = Money();
        gruppantal_ = 0;
    }

    void hoger(const QString& text, int kant) {
        p_.skrivtext(text, int(std::lround(kant - p_.textbredd(text))), y());
    }

    Skrivare p_;
    Lage l_;
    int pos_ = 45;
    QString gruppnamn_;
    int gruppantal_ = 0;
    Money delsumma_;
};

} // namespace

bool skrivkundfordran(const Session& s, Reskontraurval urval, const QString& urvaltext, const QString& totalt,
                      const QList<Kundresrad>& rader) {
    Lista l(s, lage(urval, urvaltext));
    l.huvud(s);
    for (const Kundresrad& r : rader)
        l.rad(r);
    return l.slut(totalt);
}

bool skrivkundfordran(const Session& s, Reskontraurval urval, const QString& urvaltext, const QString& totalt,
                      Reskontraordning ordning) {
    Lista l(s, lage(urval, urvaltext));
    l.huvud(s);
    kundresrader(s, ordning, [&l](const Kundresrad& r) { l.rad(r); });
    return l.slut(totalt);
}
