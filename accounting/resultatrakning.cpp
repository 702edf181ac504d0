// The income statement: the result accounts in up to three columns (balance to date, month, budget,
// difference), each column summed in the fiscal year of its own date, under class subtotals and the
// sections gross profit, operating costs and financial items.
#include "accounting/rapporter.h"
#include "accounting/rapportram.h"
#include "core/databas.h"
#include "core/referenslistor.h"

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

QString manad(const QString& datum) {
    return datum.left(7);
}

// The column's value of every account, in the fiscal year that holds the column's date; nothing when no
// fiscal year holds it.
std::optional<QHash<QString, Money>> kolumnvarden(Session& s, const Resultatkolumn& k, const QString& ks) {
    // The lookup overwrites the session's report year, so the id is copied here and the start date
    // is used below before any other lookup. resultatrakning relies on the fields being left
    // behind for column 1.
    if (!getrstartochslut(s, k.datum)) return std::nullopt;
    const QString ar = s.rapportrakenskapsid;
    switch (k.slag) {
    case Kolumnslag::Saldo:
        return kontosummor(s, s.rapportarsborjan, k.datum, ks, ar);
    // The sum runs from the first of the month to the day hamtadagarimanad gives, so the day in
    // k.datum does not matter here, unlike in the Saldo column.
    case Kolumnslag::Period:
        return kontosummor(s, manad(k.datum) + u"-01"_s, manad(k.datum) + u'-' + hamtadagarimanad(k.datum),
                           ks, ar);
    case Kolumnslag::Budget: {
        QHash<QString, Money> v;
        const QHash<QString, std::array<Money, 12>> b = kontobudgetar(s, ar);
        // The budget runs from the month in which the fiscal year starts through the whole month
        // of k.datum. ks plays no part, since the chart holds its budgets per account.
        for (auto i = b.cbegin(); i != b.cend(); ++i)
            v.insert(i.key(), budgetsumma(i.value(), s.rapportarsborjan, k.datum));
        return v;
    }
    case Kolumnslag::Differens:
    case Kolumnslag::Inget:
        break;
    }
    return QHash<QString, Money>();
}

// Tells the columns that are read from the database from those that are not: Differens is derived
// from the first two and Inget stays empty, so neither can be marked in utanfor.
bool summeras(Kolumnslag k) {
    return k == Kolumnslag::Saldo || k == Kolumnslag::Period || k == Kolumnslag::Budget;
}

// "###.0" followed by "%".
QString procent(Money p) {
    const double v = p.avrundad(1).toDouble();
    QString t = QString::number(std::abs(v), 'f', 1).replace(u'.', u',');
    if (t.startsWith(u"0,"_s)) t.remove(0, 1);
    return (v < 0 ? u"-"_s : QString()) + t + u'%';
}

} // namespace

// Reads each summed column on its own and then merges the account numbers of the chart and the
// columns into one list. The session is not const because the year lookups write to it; after the
// call it holds the year of the last column looked up.
std::optional<Resultatrakning> resultatrakning(Session& s, const Resultatval& val) {
    const Resultat plan =
        serverlasning(s,
                      u"SELECT Kontonummer FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? "
                      "AND Kontonummer > ? ORDER BY Kontonummer NULLS FIRST"_s,
                      {s.klientid, s.rakenskapsid, u"2999"_s});
    if (!plan.ok()) throw plan.dbfel();
    Resultatrakning r;
    std::array<QHash<QString, Money>, 3> varden;
    for (int k = 0; k < 3; ++k) {
        if (!summeras(val.kolumner[k].slag)) continue;
        const std::optional<QHash<QString, Money>> v = kolumnvarden(s, val.kolumner[k], val.ks);
        if (v)
            varden[k] = *v;
        else
            r.utanfor[k] = true;
        // Copied while the session still holds column 1's year, since the next column's lookup
        // overwrites it. When no fiscal year holds the date, both become empty.
        if (k == 0) {
            r.arsborjan = s.rapportarsborjan;
            r.arsslut = s.rapportarsslut;
        }
    }
    // The chart's result accounts and every result account with lines that the chart lacks (printed with
    // an empty name), so that the statement adds up to what the journal holds.
    std::map<QString, bool> konton; // true: in the chart
    for (int i = 0; i < plan.antal(); ++i)
        konton[plan.text(i, u"Kontonummer")] = true;
    // try_emplace leaves an account that the chart has already entered untouched, so its true
    // stands. The map also keeps the accounts in text order, which the class and section changes
    // in the drawer depend on.
    for (const QHash<QString, Money>& v : varden)
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            if (it.key() > u"2999"_s) konton.try_emplace(it.key(), false);
    // Nothing is returned only when there is no result account at all; when accounts exist but
    // their first two columns are zero, the result has an empty rader.
    if (konton.empty()) return std::nullopt;
    for (const auto& [konto, iPlanen] : konton) {
        Resultatrad rad;
        rad.konto = konto;
        for (int k = 0; k < 3; ++k)
            rad.v[k] = varden[k].value(rad.konto);
        if (val.kolumner[2].slag == Kolumnslag::Differens) rad.v[2] = rad.v[0] - rad.v[1];
        if (rad.v[0].arNoll() && rad.v[1].arNoll()) continue;
        rad.namn = iPlanen ? hamtakontonamn(s, rad.konto) : QString();
        rad.klass = hamtakontoklass(rad.konto);
        r.rader.append(rad);
    }
    return r;
}

// Walks the rows once and carries sums for the class, the section and the whole. A change of class
// prints the class sum and, when the new account lies past the section's limit, the section sum as
// well. The rows must come in account order, as resultatrakning gives them, or classes would be
// split and sections closed too early. The last class and section are summed after the loop, since
// no later row triggers it.
void ritaresultatrakning(const Session& s, Rityta& c, const Resultatval& val, const Resultatrakning& r) {
    const std::array<int, 3> kant{7540, 9280, 11020};
    // A third column makes the whole report, headings and rows alike, use the smaller fonts.
    const bool sma = val.kolumner[2].slag != Kolumnslag::Inget;
    const auto rubrikfont = [&] { sma ? c.visatypsnittlitenfet() : c.visatypsnittfet(); };
    const auto brodfont = [&] { sma ? c.visatypsnittliten() : c.visatypsnittnormal(); };
    const auto visas = [&](int k) { return k == 0 || val.kolumner[k].slag != Kolumnslag::Inget; };
    Rapportsida p(c);
    // Rows and sums go through here, so they share the same right edges. negera turns the booked
    // sign, in which income is negative, for the lines that show a profit.
    const auto belopp = [&](const std::array<Money, 3>& v, bool negera = false) {
        for (int k = 0; k < 3; ++k)
            if (visas(k)) p.belopp(negera ? -v[k] : v[k], kant[k]);
    };
    const auto rubriker = [&](bool forsta) {
        rubrikfont();
        p.rad = 40;
        p.text(u"Kontonr"_s, 1392);
        p.text(u"Kontonamn"_s, 2320);
        const std::array<int, 3> saldox{6960, 8700, 10440}, saldodatumx{6728, 8468, 10208},
            periodx{6960, 8700, 10440}, periodtomx{6960, 8352, 10092};
        for (int k = 0; k < 3; ++k) {
            const Resultatkolumn& kol = val.kolumner[k];
            // Each column starts again at row 40, because the one before may have moved down to
            // row 44 for its date. The lambda ends at row 50, where the body begins.
            p.rad = 40;
            switch (kol.slag) {
            case Kolumnslag::Saldo:
                p.text(u"Saldo"_s, saldox[k]);
                p.rad = 44;
                p.text(kol.datum, saldodatumx[k]);
                break;
            case Kolumnslag::Period:
                if (k == 0 || !forsta)
                    p.text(u"Period tom"_s, periodtomx[k]);
                else
                    p.text(u"Period"_s, periodx[k]);
                p.rad = 44;
                p.text(manad(kol.datum), periodx[k]);
                break;
            case Kolumnslag::Budget:
                p.text(u"Budget tom"_s, 8352);
                p.rad = 44;
                p.text(manad(kol.datum), 8700);
                break;
            case Kolumnslag::Differens:
                p.text(u"Differens"_s, 10092);
                break;
            case Kolumnslag::Inget:
                break;
            }
        }
        p.rad = 50;
    };

    c.startdokument();
    c.visatypsnittrubrik();
    c.visatext(u"Resultaträkning"_s, 8468, 116);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, 8990, 464);
    c.visatext(u"Tom. "_s + val.kolumner[0].datum, 8468, 1160);
    c.visabrevhuvud();
    rubriker(true);
    brodfont();

    enum class Sektion { Bruttovinst, Rorelsekostnader, Finansiellakostnader };
    Sektion sektion = Sektion::Bruttovinst;
    const auto sektionsnamn = [&] {
        switch (sektion) {
        case Sektion::Bruttovinst:
            return u"Bruttovinst"_s;
        case Sektion::Rorelsekostnader:
            return u"Rörelsekostnader"_s;
        case Sektion::Finansiellakostnader:
            break;
        }
        return u"Finansiellakostnader"_s;
    };
    std::array<Money, 3> klassumma{}, sektionsumma{}, total{};
    QString klass;
    for (const Resultatrad& rad : r.rader) {
        if (rad.klass != klass) {
            rubrikfont();
            if (!klass.isEmpty()) {
                p.text(u"Summa "_s + klass, 2320);
                belopp(klassumma);
                // The sum of the closing class is kept before klassumma is cleared, because the
                // gross profit below needs it as the cost of goods.
                const std::array<Money, 3> sista = klassumma;
                klassumma = {};
                if (sektion == Sektion::Bruttovinst && rad.konto > u"4999"_s) {
                    // The last class of the section is the cost of goods: the rest is the sales.
                    std::array<Money, 3> forsaljning{}, kalkyl{}, andel{};
                    for (int k = 0; k < 3; ++k) {
                        // Sales of -1000 and a cost of goods of 600 make sektionsumma -400, and
                        // -(-400 - 600) gives sales of 1000. With bruttovinst 20, kalkyl is 800
                        // and andring 200, which moves sektionsumma to -200 and raises total by
                        // 200, so the gross profit prints as 200 and the margin as 20%. Without
                        // kalklager they are 400 and 40%.
                        forsaljning[k] = -(sektionsumma[k] - sista[k]);
                        if (val.kalklager) {
                            kalkyl[k] = forsaljning[k] * ((100 - val.bruttovinst) / 100);
                            const Money andring = kalkyl[k] - sista[k];
                            sektionsumma[k] += andring;
                            total[k] += andring;
                        }
                    }
                    if (val.kalklager) {
                        p.rad += 4;
                        p.text(u"Kalkylerad lagerförändring "_s, 2320);
                        // Prints the opposite of andring, which is -200 for the amounts above, and
                        // leaves out a column whose calculated cost is zero.
                        for (int k = 0; k < 3; ++k)
                            if (visas(k) && !kalkyl[k].arNoll()) p.belopp(sista[k] - kalkyl[k], kant[k]);
                    }
                    // A column without sales keeps a share of 0, which avoids a division by zero.
                    for (int k = 0; k < 3; ++k)
                        if (!forsaljning[k].arNoll())
                            andel[k] = Money::franDouble(-sektionsumma[k].toDouble() /
                                                         forsaljning[k].toDouble() * 100);
                    p.rad += 8;
                    p.text(u"Summa Bruttovinst"_s, 3480);
                    belopp(sektionsumma, true);
                    p.rad += 4;
                    for (int k = 0; k < 3; ++k)
                        if (visas(k)) p.hoger(procent(andel[k]), kant[k]);
                    p.rad -= 4;
                    sektionsumma = {};
                    sektion = Sektion::Rorelsekostnader;
                    p.rad += 4;
                } else if (sektion == Sektion::Rorelsekostnader && rad.konto > u"7999"_s) {
                    p.rad += 8;
                    p.text(u"Summa Rörelsekostnader"_s, 3480);
                    belopp(sektionsumma);
                    sektionsumma = {};
                    sektion = Sektion::Finansiellakostnader;
                    p.rad += 4;
                }
                p.rad += 8;
            }
            p.text(rad.klass, 1160);
            brodfont();
            p.rad += 4;
            klass = rad.klass;
        }
        brodfont();
        p.text(rad.konto, 1740);
        p.text(rad.namn, 2320);
        belopp(rad.v);
        for (int k = 0; k < 3; ++k) {
            if (!visas(k)) continue;
            klassumma[k] += rad.v[k];
            sektionsumma[k] += rad.v[k];
            total[k] += rad.v[k];
        }
        p.rad += 4;
        if (p.rad > 240) {
            c.nysida();
            c.visabrevhuvud();
            rubriker(false);
            brodfont();
        }
    }
    rubrikfont();
    p.text(u"Summa "_s + klass, 2320);
    belopp(klassumma);
    p.rad += 4;
    p.text(u"Summa "_s + sektionsnamn(), 3480);
    belopp(sektionsumma);
    p.rad += 12;
    p.text(u"Kalkylerad resultat"_s, 4640);
    // Negated, so that a surplus, booked as a negative sum, prints as a positive result. With
    // kalklager, total also holds the calculated stock change.
    belopp(total, true);
    c.slutdokument();
}
