/*
 * Filters the ledger rows to the marked ones and draws them with one Lista: huvud once, rad for
 * each row, then slut, which hands back the printer's answer. The calls share the position u_pos,
 * kept in millimetres and multiplied by 57 to give twips. huvud has to come first, since its
 * column headings leave the printer in the twips scale that the rows are placed in. In the two
 * grouped listings a change of supplier name closes the group before it.
 */
#include "suppliers/levskuldlista.h"

#include "core/talformat.h"
#include "printing/skrivare.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

struct Rubriker {
    QString rad1, rad2; // under the title; empty: none
};

// Gives the two lines under the title. Listings that fall to default get two empty texts, and
// huvud then leaves both places blank.
Rubriker rubriker(Levresurval u, const QString& urvaltext) {
    switch (u) {
    case Levresurval::Forfallodatum:
        return {u"Per datum"_s, {}};
    case Levresurval::Levskuldperdatum:
        return {u"Förfallen/kund"_s, urvaltext};
    case Levresurval::Perlev:
        return {urvaltext, {}};
    case Levresurval::Bankgiro:
        return {u"Bankgirobetalning"_s, urvaltext};
    case Levresurval::Postgiro:
        return {u"Postgirobetalning"_s, urvaltext};
    default:
        return {};
    }
}

class Lista {
public:
    Lista(const Session& s, Levresurval u) : p_(s), u_(u) {}

    void huvud(const Session& s, const QString& urvaltext) {
        p_.sattJobbnamn(u"Leverantörskuld"_s);
        p_.skrivtypsnittrubrik();
        p_.skrivtext(u"Leverantörskuld"_s, 140, 10);
        const Rubriker r = rubriker(u_, urvaltext);
        p_.skrivtypsnittfet();
        if (!r.rad1.isEmpty()) p_.skrivtext(r.rad1, 140, 17);
        if (!r.rad2.isEmpty()) p_.skrivtext(r.rad2, 140, 22);
        p_.skrivtypsnittnormal();
        p_.skrivtext(u"Utsk.datum "_s + s.arbetsdatum, 140, 28);
        // The headings go at 39 mm and switch the scale to twips, so everything placed in
        // millimetres has to be written before this call.
        kolumnrubriker(39);
        u_pos = 45;
    }

    void rad(const Levresrad& r) {
        // Groups follow changes of name, so a supplier's rows must arrive together: a name that
        // comes back later opens a second group. The first row also passes through stangGrupp,
        // which prints no sum then but moves the line from 45 to 53 mm.
        if (grupperad() && (forsta_ || r.levnamn != gruppnamn_)) {
            stangGrupp();
            gruppnamn_ = r.levnamn;
            forsta_ = false;
        }
        p_.skrivtext(r.levresnummer, 1140, y());
        p_.skrivtext(r.levnamn, 2565, y());
        hoger(belopptext(r.belopp), 7125);
        p_.skrivtext(r.forfallodatum, 8550, y());
        if (u_ == Levresurval::Bankgiro) p_.skrivtext(r.bankgiro, 9690, y());
        if (u_ == Levresurval::Postgiro) p_.skrivtext(r.postgiro, 9690, y());
        summa_ += r.belopp;
        senaste_ = r.belopp;
        u_pos += 4;
        // The break is tested after a row is written. In an ungrouped listing the first page takes
        // rows at 45, 49 and so on to 249 mm, which is 52 rows; the next position, 253, starts a
        // new page.
        if (u_pos > 250) {
            p_.skrivtypsnittfet();
            p_.skrivtext(u"Sida "_s + QString::number(p_.sidnummer()), 90, 275);
            p_.nysida();
            kolumnrubriker(20);
            u_pos = 25;
        }
    }

    bool slut(Money totalt) {
        // The last group has no following name to close it, so its sum is printed here, before the
        // total.
        if (grupperad()) stangGrupp();
        p_.skrivtext(u"Summa "_s, 4560, (u_pos + 10) * 57);
        const QString t = belopptext(totalt);
        p_.skrivtext(t, int(std::lround(7068 - p_.textbredd(t))), (u_pos + 10) * 57);
        if (u_ == Levresurval::Perlev) p_.skrivtext(u"Förfallen "_s, 4560, (u_pos + 15) * 57);
        return p_.avsluta();
    }

private:
    bool grupperad() const { return u_ == Levresurval::Perlev || u_ == Levresurval::Levskuldperdatum; }
    int y() const { return u_pos * 57; }
    static QString belopptext(Money m) { return formatera(m, u"Standard"); }

    void kolumnrubriker(int rady) {
        p_.skrivtypsnittfet();
        p_.skrivtext(u"Levresnr"_s, 20, rady);
        p_.skrivtext(u"Leverantör"_s, 45, rady);
        p_.skrivtext(u"Belopp"_s, 120, rady);
        p_.skrivtext(u"Förf.Datum"_s, 150, rady);
        p_.skrivtypsnittnormal();
        p_.sattSkala(Skala::Twips);
    }

    // A supplier's sum is printed under its rows when it has more than the one amount.
    void stangGrupp() {
        // A group with the single amount 500 has sum and last amount equal and gets no sum line;
        // 500 and 300 give 800 against 300, and 800 is printed.
        if (!summa_.arNoll() && summa_ != senaste_) hoger(belopptext(summa_), 6783);
        summa_ = Money();
        u_pos += 8;
    }

    void hoger(const QString& text, int kant) {
        p_.skrivtext(text, int(std::lround(kant - p_.textbredd(text))), y());
    }

    Skrivare p_;
    Levresurval u_;
    int u_pos = 45; // the line in millimetres from the top of the page
    QString gruppnamn_;
    bool forsta_ = true; // the first marked row always opens a group
    Money summa_, senaste_;
};

} // namespace

bool skrivlevskuld(const Session& s, Levresurval urval, const QString& urvaltext,
                   const QList<Levresrad>& rader) {
    Lista l(s, urval);
    l.huvud(s, urvaltext);
    // Lines and total are both taken from this one list, so the printed sum covers the printed
    // rows.
    QList<Levresrad> markerade;
    for (const Levresrad& r : rader)
        if (arMarkerad(r.status)) markerade.append(r);
    for (const Levresrad& r : markerade)
        l.rad(r);
    return l.slut(summaskuld(markerade));
}
