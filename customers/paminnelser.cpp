/*
 * Picks the marked ledger rows that are still unpaid, prints one reminder letter per customer and
 * raises the reminder counts on the server. paminnelserader checks the marks in the work table
 * against the open invoices in Kundres, because the work table is only a copy. skrivpaminnelser
 * groups the resulting items by customer and drives one Brev per group. Printing leaves the counts
 * alone: uppdaterapaminnelser is a separate step, and running it first would not change letters
 * whose rows are already read.
 */
#include "customers/paminnelser.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/klientversion.h"
#include "core/talformat.h"
#include "printing/skrivare.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString avslutning =
    u"Har betalning skett under de närmaste dagarna, ber vi Er lämna denna påminnelse utan avseende"_s;

// Item lines stand 4 mm apart; the footer's comment lines begin at 240 mm. A letter whose items reach
// that far goes on on a new page instead of printing over the footer.
constexpr int sistaPostrad = 234;
// The closing block (sum, then four wording lines) needs 26 mm below the last item.
constexpr int sistaSummarad = 212;

// Millimetres to twips: 1440 / 25.4 is about 56.7, rounded to 57. The fixed column positions
// follow the same factor, such as 1140 for 20 mm and 2850 for 50 mm.
int tw(int mm) {
    return mm * 57;
}

// One letter as one print job. The constructor prints the head from the customer's first item,
// post adds each item and avsluta closes the letter, in that order. pos_ is the next free line in
// millimetres and is converted by tw when printing.
class Brev {
public:
    Brev(const Session& s, const Kundresrad& forsta, const QString& datumtext, const QString& tid)
        : s_(s), p_(s) {
        p_.sattJobbnamn(u"Påminnelse "_s + forsta.kundnummer);
        p_.skrivtypsnittrubrik();
        p_.skrivtext(u"Påminnelse"_s, 160, 1);
        if (!virkmo()) p_.skrivbrevhuvud();
        p_.skrivtypsnittnormal();
        p_.skrivtext(u"Datum "_s + datumtext, 150, 18);
        p_.skrivtext(tid, 185, 18);
        p_.skrivtext(u"Kundnr. "_s + forsta.kundnummer, 150, 22);
        const int x = specialversion::qx(s) ? 20 : 110;
        p_.skrivtext(forsta.kundnamn, x, 38);
        p_.skrivtext(forsta.adress1, x, 42);
        p_.skrivtext(forsta.adress2, x, 46);
        p_.skrivtext(forsta.postnummer, x, 52);
        p_.skrivtext(forsta.ort, x + 16, 52);
        kolumnrubriker(88);
        pos_ = 94;
        p_.skrivtypsnittnormal();
        // The head and column headings are placed in millimetres, so the switch to twips has to
        // come after them.
        p_.sattSkala(Skala::Twips);
    }

    void post(const Kundresrad& r) {
        // The first page holds 36 items, at 94, 98 and on to 234 mm; the 37th would stand at 238
        // and opens a new page, where items start at 26 mm.
        if (pos_ > sistaPostrad) nysida();
        const QString belopp = formatera(r.fakturabelopp, u"Standard");
        p_.skrivtext(r.fakturanummer, 1140, tw(pos_));
        p_.skrivtext(r.forfallodatum, 2850, tw(pos_));
        hoger(belopp, 5700);
        hoger(QString::number(r.dagar.value_or(0)), 7410);
        p_.skrivtext(QString::number(r.antalpaminnelser), 8835, tw(pos_));
        // The sum adds the amounts as printed, read back from their formatted text, so that the
        // total agrees with the lines above it.
        summa_ += Money::franText(belopp);
        hogsta_ = std::max(hogsta_, r.antalpaminnelser);
        pos_ += 4;
    }

    bool avsluta() {
        // From 212 mm the sum lands at 214 and the wording at 222, 226, 230 and 234, just clear of
        // the footer's comment lines.
        if (pos_ > sistaSummarad) nysida();
        pos_ += 2;
        p_.skrivtext(u"Summa förfallet "_s, 2850, tw(pos_));
        hoger(formatera(summa_, u"Standard"), 5700);
        pos_ += 8;
        // The item with the most earlier reminders sets the wording for the whole letter.
        for (const QString& rad : paminnelsetext(paminnelseniva(hogsta_))) {
            p_.skrivtext(rad, 1140, tw(pos_));
            pos_ += 4;
        }
        if (!virkmo()) p_.skrivsidfot();
        return p_.avsluta();
    }

private:
    bool virkmo() const { return specialversion::virkmo(s_); }

    void kolumnrubriker(int y) {
        p_.skrivtypsnittfet();
        p_.skrivtext(u"Fakturanr"_s, 20, y);
        p_.skrivtext(u"Förfallodatum"_s, 50, y);
        p_.skrivtext(u"Belopp"_s, 90, y);
        p_.skrivtext(u"Dagar förfallen"_s, 115, y);
        p_.skrivtext(u"Tidigare Påminnelser"_s, 145, y);
    }

    void nysida() {
        if (!virkmo()) p_.skrivsidfot();
        p_.nysida();
        kolumnrubriker(20);
        p_.skrivtypsnittnormal();
        p_.sattSkala(Skala::Twips);
        pos_ = 26;
    }

    // kant is the right edge in twips: a text 600 wide against 5700 starts at 5100.
    void hoger(const QString& text, int kant) {
        p_.skrivtext(text, int(std::lround(kant - p_.textbredd(text))), tw(pos_));
    }

    const Session& s_;
    Skrivare p_;
    int pos_ = 94;
    Money summa_;
    int hogsta_ = 0;
};

} // namespace

// No earlier reminder gives level 1, one gives 2, and two or more give 3.
int paminnelseniva(int hogstaAntal) {
    return std::clamp(hogstaAntal + 1, 1, 3);
}

// avsluta reserves room for exactly four lines; a longer wording needs sistaSummarad lowered.
QStringList paminnelsetext(int niva) {
    switch (niva) {
    case 1:
        return {u"Enligt våra noteringar har ovanstående belopp förfallit till betalning"_s,
                u"Vid utebliven likvid debiteras ränta från förfallodagen"_s, avslutning, QString()};
    case 2:
        return {
            u"Trots vår tidigare betalningspåminnelse är enligt våra noteringar ovanstående belopp inte betalt"_s,
            u"Vi får därför uppmana Er att omgående inbetala beloppet till vårt bankgironr enligt nedan."_s,
            avslutning, QString()};
    default:
        return {
            u"Trots tidigare betalningspåminnelser har vi inte erhållet likvid eller förslag till uppgörelse"_s,
            u"Har likvid inte kommit oss tillhanda senast inom 10 dagar blir vi tvungna att lämna ärendet till"_s,
            u"inkasso, vilket innebär extra kostnader för Er"_s, avslutning};
    }
}

QList<Kundresrad> paminnelserader(const Session& s, const QList<Kundresrad>& rader) {
    QSet<QString> markerade;
    for (const Kundresrad& k : rader)
        if (k.status == u"X"_s && k.betdatum.isEmpty()) markerade.insert(k.fakturanummer);
    // Of the company's open invoices only the marked ones are kept: a ledger of many open invoices is read
    // through, not held.
    QSet<QString> oppna;
    // Without marked unpaid rows the server is not asked at all.
    if (!markerade.isEmpty()) {
        try {
            Radlasning l(s, u"SELECT Fakturanummer FROM Kundres WHERE clientid = ?"_s, {s.klientid});
            while (l.nasta()) {
                const QString nr = l.text(0);
                if (markerade.contains(nr)) oppna.insert(nr);
            }
        } catch (const DbFel& e) {
            throw DbFel(u"De obetalda fakturorna kunde inte läsas: "_s + meddelandetext(e));
        }
    }
    QList<Kundresrad> poster;
    for (const Kundresrad& k : rader)
        if (k.status == u"X"_s && k.betdatum.isEmpty() && oppna.contains(k.fakturanummer)) poster.append(k);
    return poster;
}

// The callback keeps marked rows only; the other overload then drops the paid ones and those no
// longer open.
QList<Kundresrad> paminnelserader(const Session& s, Reskontraordning o) {
    QList<Kundresrad> markerade;
    kundresrader(s, o, [&markerade](const Kundresrad& r) {
        if (r.status == u"X"_s) markerade.append(r);
    });
    return paminnelserader(s, markerade);
}

bool skrivpaminnelser(const Session& s, const QList<Kundresrad>& poster, const QString& datumtext,
                      const QString& tid) {
    // A customer's items are gathered wherever they stand in the listing, so that a run sends each customer
    // one letter whatever order the rows came in; the letters follow the customers' first items.
    QList<QList<const Kundresrad*>> brevposter;
    // Maps the comparison key to an index in brevposter. The lists there hold pointers into
    // poster, which must stay unchanged until the letters are printed.
    QHash<QString, qsizetype> brevFor;
    for (const Kundresrad& r : poster) {
        const QString nyckel = jamforelsenyckel(r.kundnummer);
        auto it = brevFor.constFind(nyckel);
        if (it == brevFor.constEnd()) {
            it = brevFor.insert(nyckel, brevposter.size());
            brevposter.append(QList<const Kundresrad*>());
        }
        brevposter[*it].append(&r);
    }
    for (const QList<const Kundresrad*>& kund : brevposter) {
        Brev brev(s, *kund.first(), datumtext, tid);
        for (const Kundresrad* r : kund)
            brev.post(*r);
        // Letters printed before a refusal are already out, so false does not mean that nothing
        // was printed.
        if (!brev.avsluta()) return false;
    }
    return true;
}

void uppdaterapaminnelser(const Session& s, const QStringList& fakturanummer) {
    QStringList nummer = fakturanummer;
    // An invoice listed twice would otherwise be raised by two. In the update, a missing count is
    // taken as 0 and becomes 1.
    nummer.removeDuplicates();
    Transaktion t(s);
    for (const QString& nr : nummer)
        serverskrivning(s,
                        u"UPDATE Kundres SET Antalpaminnelser = COALESCE(Antalpaminnelser, 0) + 1 "
                        u"WHERE Fakturanummer = ? AND clientid = ?"_s,
                        {nr, s.klientid});
    t.commit();
}
