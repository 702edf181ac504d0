/*
 * Keeps a chart of accounts in a local work table, filters and checks its rows, writes them to the
 * server and prints them. Rows travel as lists of Kontoplanrad: kontoskriv fills the work table
 * from the session, laskontoplantabell and skrivkontoplantabell read and replace it, and
 * sparakontoplan stores a list on the server after the balance check. manadsbudgetar gives the
 * month fields in one fixed order, and the loops over the months pair it with column lists in the
 * same order.
 */
#include "accounting/kontoplanregister.h"

#include "core/databas.h"
#include "core/rakenskapsar.h"
#include "orders/ordertal.h"
#include "printing/rityta.h"
#include "schema/tabeller.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The order must match manadsbudgetar: reading pairs the two by index, and a swapped name would
// put one month's budget in another month's field.
const QStringList budgetkolumner{u"janbudget"_s,  u"febbudget"_s,  u"marsbudget"_s, u"aprilbudget"_s,
                                 u"majbudget"_s,  u"junibudget"_s, u"julibudget"_s, u"augbudget"_s,
                                 u"septbudget"_s, u"oktbudget"_s,  u"novbudget"_s,  u"decbudget"_s};

void sakerstallArbetstabell(const Session& s) {
    if (!lokaldatabas(s).tables().contains(u"Kontoplan"_s, Qt::CaseInsensitive))
        skapaarbetstabell(s, u"Kontoplan"_s);
}

} // namespace

std::array<Money Kontoplanrad::*, 12> manadsbudgetar() {
    return {&Kontoplanrad::janbudget,   &Kontoplanrad::febbudget, &Kontoplanrad::marsbudget,
            &Kontoplanrad::aprilbudget, &Kontoplanrad::majbudget, &Kontoplanrad::junibudget,
            &Kontoplanrad::julibudget,  &Kontoplanrad::augbudget, &Kontoplanrad::septbudget,
            &Kontoplanrad::oktbudget,   &Kontoplanrad::novbudget, &Kontoplanrad::decbudget};
}

void kontoskriv(const Session& s) {
    skrivkontoplantabell(s, s.kontoplanlista);
}

QList<Kontoplanrad> laskontoplantabell(const Session& s) {
    sakerstallArbetstabell(s);
    const Resultat r = lokallasning(s, u"SELECT * FROM Kontoplan ORDER BY rowid"_s);
    if (!r.ok()) throw r.dbfel();
    QList<Kontoplanrad> rader;
    for (int i = 0; i < r.antal(); ++i) {
        Kontoplanrad k;
        k.kontonummer = r.text(i, u"kontonummer");
        k.kontonamn = r.text(i, u"kontonamn");
        k.kontoklass = r.text(i, u"kontogrupp");
        k.ingaendebalans = r.belopp(i, u"ingaendebalans");
        const auto budget = manadsbudgetar();
        for (int m = 0; m < 12; ++m)
            k.*budget[m] = r.belopp(i, budgetkolumner[m]);
        k.momstyp = r.heltal(i, u"momstyp");
        rader.append(std::move(k));
    }
    return rader;
}

void skrivkontoplantabell(const Session& s, const QList<Kontoplanrad>& rader) {
    sakerstallArbetstabell(s);
    // The delete and the inserts share one transaction, and commit comes only after the last row.
    // Inserting into the emptied table in list order is also what lets ORDER BY rowid give the
    // rows back in that order.
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, u"DELETE FROM Kontoplan"_s);
    const QString sats =
        insattningssats(u"Kontoplan"_s, QStringList{u"kontonummer"_s, u"kontonamn"_s, u"kontogrupp"_s,
                                                    u"ingaendebalans"_s, u"momstyp"_s} +
                                            budgetkolumner);
    const auto budget = manadsbudgetar();
    for (const Kontoplanrad& k : rader) {
        Parametrar p{k.kontonummer, k.kontonamn, k.kontoklass, QVariant::fromValue(k.ingaendebalans),
                     k.momstyp};
        for (auto falt : budget)
            p << QVariant::fromValue(k.*falt);
        lokalskrivning(s, sats, p);
    }
    t.commit();
}

// Text comparison lets longer numbers in as well: "29991" sorts after "2999" and before "4000", so
// Forsaljning lists it, while "2999" and "4000" themselves fall outside.
bool ivy(Kontoplanvy vy, const QString& nr) {
    switch (vy) {
    case Kontoplanvy::Alla:
        return true;
    case Kontoplanvy::Ingaende:
        return arBalanskonto(nr);
    case Kontoplanvy::Budget:
        return nr > u"2999"_s;
    case Kontoplanvy::Forsaljning:
        return nr > u"2999"_s && nr < u"4000"_s;
    }
    return false;
}

// Gives positions instead of copies, so that a caller can reach the row itself in rader; they hold
// only as long as rader keeps its order. Rows with equal numbers stay in their original order,
// since the sort is stable.
QList<int> vyrader(const QList<Kontoplanrad>& rader, Kontoplanvy vy) {
    QList<int> index;
    for (int i = 0; i < rader.size(); ++i)
        if (ivy(vy, rader[i].kontonummer)) index.append(i);
    std::stable_sort(index.begin(), index.end(),
                     [&](int a, int b) { return rader[a].kontonummer < rader[b].kontonummer; });
    return index;
}

Money summaingaende(const QList<Kontoplanrad>& rader) {
    Money summa;
    for (const Kontoplanrad& k : rader)
        summa += k.ingaendebalans;
    return summa;
}

Money typatbelopp(QStringView text) {
    // The leading-number rule of the order window, with a decimal comma read as the decimal point.
    QString t = text.toString();
    t.replace(u',', u'.');
    return ledandebelopp(t);
}

std::optional<Money> budgetfordelning(QStringView text) {
    if (!text.startsWith(u'F')) return std::nullopt;
    const Money a = typatbelopp(text.mid(1));
    // Rounded down to whole kronor: negative amounts away from zero.
    int64_t kronor = a.ra() / (12 * Money::skala);
    // Integer division cuts toward zero, so a negative amount with a remainder is taken down one
    // more: "F1000" gives 83 a month, "F-1000" gives -83 and then -84, and "F" alone gives 0.
    if (a.ra() < 0 && a.ra() % (12 * Money::skala) != 0) --kronor;
    return Money::kronor(kronor);
}

Kontoplansvar sparakontoplan(const Session& s, const QString& rakenskapsid,
                             const QList<Kontoplanrad>& rader) {
    // The sum is rounded before the test, so a remainder of 0.004 passes and one of 0.01 is
    // refused.
    if (!summaingaende(rader).avrundad(2).arNoll()) return Kontoplansvar::Obalanserad;
    const QString sats = insattningssats(
        u"Kontoplan"_s,
        {u"ClientID"_s, u"RakenskapID"_s, u"Kontonummer"_s, u"Kontonamn"_s, u"Momstyp"_s, u"Ingaendebalans"_s,
         u"Janbudget"_s, u"Febbudget"_s, u"Marsbudget"_s, u"Aprilbudget"_s, u"Majbudget"_s, u"Junibudget"_s,
         u"Julibudget"_s, u"Augbudget"_s, u"Septbudget"_s, u"Oktbudget"_s, u"Novbudget"_s, u"Decbudget"_s});
    Transaktion t(s);
    for (const Kontoplanrad& k : rader) {
        if (k.kontonummer.isEmpty()) continue;
        // Deleting first makes the insert a replacement; with the same number twice in rader the
        // later row wins. Stored accounts that rader lacks stay as they are.
        serverskrivning(s,
                        u"DELETE FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? AND Kontonummer = ?"_s,
                        {s.klientid, rakenskapsid, k.kontonummer});
        Parametrar p{s.klientid,  rakenskapsid, k.kontonummer,
                     k.kontonamn, k.momstyp,    QVariant::fromValue(k.ingaendebalans)};
        for (auto falt : manadsbudgetar())
            p << QVariant::fromValue(k.*falt);
        serverskrivning(s, sats, p);
    }
    t.commit();
    return Kontoplansvar::Sparad;
}

void ritakontoplan(const Session& s, Rityta& c, const QList<Kontoplanrad>& rader) {
    auto huvud = [&] {
        c.visatypsnittrubrik();
        c.visatext(u"Kontoplan"_s, 7980, 570);
        c.visatypsnittnormal();
    };
    c.sattJobbnamn(u"Kontoplan"_s);
    c.startdokument();
    huvud();
    c.visatext(u"Utsk.datum "_s + s.arbetsdatum, 7980, 1596);
    c.visabrevhuvud();
    int p = 39;
    QString senastklass;
    for (const Kontoplanrad& k : rader) {
        c.visatypsnittnormal();
        if (!k.kontoklass.isEmpty() && k.kontoklass != senastklass) {
            c.visatext(k.kontoklass, 1140, p * 57);
            p += 4;
            senastklass = k.kontoklass;
        }
        c.visatext(k.kontonummer, 1710, p * 57);
        c.visatext(k.kontonamn, 3135, p * 57);
        p += 4;
        // Tested only after an account line, so a class heading is not parted from its first
        // account. A page starts at row 39 or 40 and a line takes four rows, so 53 lines bring p
        // to 251 or 252.
        if (p > 250) {
            c.nysida();
            huvud();
            c.visabrevhuvud();
            p = 40;
        }
    }
    c.slutdokument();
}
