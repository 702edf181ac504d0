// The accounting reports on the embedded database: a fiscal year of 10,000 and of 100,000 journal lines
// (2,500 and 25,000 vouchers of four lines) on a chart of 203 accounts, each report beside its bare
// statements (the same SQL on the same connection through SQLite alone). Each report is measured twice:
//   - its rows (the builder: kontosummor, balansrader, resultatrakning, momsrapport, dagboksrader,
//     huvudbokskonton) against the statements it runs;
//   - its rows drawn on a plain canvas (every page recorded as the preview keeps it) against a bare side
//     that reads the same statements through SQLite and draws the same texts on a canvas of its own, on
//     the same rows and pages: the amounts as plain texts at their column's edge (not placed by their
//     width), the sums kept in whole hundredths, the journal's checks and messages left out. Before the
//     timing both draw once and their texts are compared, text for text. The canvases are made before the
//     timing and their pages freed after it, as the preview keeps them.
//
// Plans (EXPLAIN QUERY PLAN on SQLite):
//   the grouped sums, ClientId = ? AND RakenskapID = ? AND Datum between ? GROUP BY Kontonummer
//       SEARCH Dagbok USING INDEX on (ClientId, RakenskapID, Verifnummer) (ClientId=? AND RakenskapID=?),
//       USE TEMP B-TREE FOR GROUP BY
//   the chart, ClientID = ? AND RakenskapID = ? ORDER BY Kontonummer
//       SEARCH Kontoplan USING INDEX on (ClientID, RakenskapID, Kontonummer)
//   the journal, Verifnummer between ? ORDER BY Verifnummer, Kontonummer
//       SEARCH Dagbok USING INDEX on (ClientId, RakenskapID, Verifnummer), USE TEMP B-TREE FOR RIGHT PART
//       OF ORDER BY
// (BRISKO_BENCH_PLAN=1 prints them and stops.)
// Run: ./build/bench/bench_rapporter [--benchmark_repetitions=3]
#include "accounting/rapporter.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "core/nummerserie.h"
#include "core/referenslistor.h"
#include "ritytamiljo.h"
#include "schema/tabeller.h"

#include "printing/rityta.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <optional>

namespace {

constexpr int konton = 200;
// The accounts of the VAT report that the chart also holds, so that the journal names every account.
const QStringList momskonton{QStringLiteral("2610"), QStringLiteral("2641"), QStringLiteral("2650")};

QString kontonummer(int i) {
    // Balance-sheet accounts 1000-2980, result accounts 3000-7950, a VAT account among them.
    return QString::number(i < 100 ? 1000 + i * 20 : 3000 + (i - 100) * 50);
}

void fyllKontoplan(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    const QString sats = QStringLiteral("INSERT INTO Kontoplan (ClientID, RakenskapID, Kontonummer, Kontonamn, "
                                        "Ingaendebalans, Momstyp, Janbudget) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < konton; ++i)
        serverskrivning(s, sats,
                        {s.klientid, QStringLiteral("2010"), kontonummer(i), QStringLiteral("Konto %1").arg(i),
                         i < 100 ? QStringLiteral("%1.00").arg(i * 10 - 500) : QStringLiteral("0"),
                         i >= 100 && i < 120 ? 1 : 0, QStringLiteral("100")});
    for (const QString& k : momskonton)
        serverskrivning(s, sats,
                        {s.klientid, QStringLiteral("2010"), k, QStringLiteral("Moms %1").arg(k),
                         QStringLiteral("0"), 0, QStringLiteral("0")});
    t.commit();
}

int verifikationer = 0;
void fyllDagbok(Session& s, int antal) {
    if (antal <= verifikationer) return;
    Transaktion t(s);
    serverskrivning(s, QStringLiteral("DELETE FROM nummerserier WHERE clientid = ?"), {s.klientid});
    serverskrivning(s,
                    QStringLiteral("INSERT INTO nummerserier (clientid, Serienamn, Next1, Senast2) "
                                   "VALUES (?, ?, ?, ?)"),
                    {s.klientid, QStringLiteral("Nästa verifnummer 2010"), antal + 1,
                     QStringLiteral("2010-01-01 2010-12-31")});
    const QString sats = QStringLiteral("INSERT INTO Dagbok (ClientId, RakenskapID, Verifnummer, Datum, "
                                        "Kontonummer, Belopp, Text, KS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int v = verifikationer + 1; v <= antal; ++v) {
        const QString datum = QStringLiteral("2010-%1-%2")
                                  .arg(1 + v % 12, 2, 10, QLatin1Char('0'))
                                  .arg(1 + v % 28, 2, 10, QLatin1Char('0'));
        const QString text = QStringLiteral("Verifikation %1").arg(v % 50);
        const QString ks = v % 3 ? QString() : QStringLiteral("12");
        const int a = (v * 7) % konton, b = (v * 13) % konton;
        const auto rad = [&](const QString& konto, const QString& belopp) {
            serverskrivning(s, sats, {s.klientid, QStringLiteral("2010"), v, datum, konto, belopp, text, ks});
        };
        rad(kontonummer(a), QStringLiteral("100.00"));
        rad(kontonummer(b), QStringLiteral("-80.00"));
        rad(QStringLiteral("2610"), QStringLiteral("-20.00"));
        rad(v % 500 ? QStringLiteral("2641") : QStringLiteral("2650"), QStringLiteral("0.00"));
    }
    t.commit();
    verifikationer = antal;
}

const char* const grupperad = "SELECT Kontonummer, SUM(Belopp) AS summa FROM Dagbok WHERE ClientId = ? AND "
                              "RakenskapID = ? AND Datum >= ? AND Datum <= ? GROUP BY Kontonummer";

// A report's bare statements, prepared, with their values.
using Barsatser = std::vector<std::pair<Barfraga*, const QVariantList*>>;

// A report as measured: its rows, its rows drawn, its bare statements with their values, and the bare
// side of its pages.
struct Rapportmatning {
    QString namn;
    std::function<void()> rader;
    std::function<void(Rityta&)> ritad; // empty: measured without drawing only
    QList<std::pair<QString, QVariantList>> satser;
    // The statements read and the report's texts drawn from their rows.
    std::function<void(Rityta&, const Barsatser&)> barsidor;
};

// A row on a bare page: the reports count rows of 58 twips.
struct Barsida {
    Rityta& c;
    int rad = 0;
    void text(const QString& t, int x) { c.visatext(t, x, rad * 58); }
};

// The journal's bare pages: its statement read through SQLite, and per row the texts the journal prints
// (the voucher's rule, number, date and text when the voucher changes; the account with its cost centre,
// the account's name from the loaded chart, the amount), on the journal's rows and pages. The amounts stand
// at their column's edge, not placed by their width.
void barDagbok(const Session& s, Rityta& c, const Barsatser& satser) {
    QHash<QString, QString> kontonamn;
    kontonamn.reserve(s.kontoplanlista.size());
    for (const Kontoplanrad& k : s.kontoplanlista)
        if (!k.kontonummer.isEmpty()) kontonamn.insert(k.kontonummer, k.kontonamn);
    const QString streck(90, u'_');
    Barsida p{c};
    const auto huvud = [&] {
        c.visatypsnittrubrik();
        c.visatext(QStringLiteral("Dagbok"), 8700, 116);
        c.visatypsnittnormal();
        c.visatext(s.arbetsdatum, 8700, 580);
        c.visabrevhuvud();
        p.rad = 30;
        c.visatypsnittfet();
        p.text(QStringLiteral("Verifnr"), 928);
        p.text(QStringLiteral("Kontonr"), 2030);
        p.text(QStringLiteral("Kontonamn"), 3190);
        p.text(QStringLiteral("Debet"), 8410);
        p.text(QStringLiteral("Kredit"), 9860);
        p.rad = 36;
        c.visatypsnittnormal();
    };
    c.startdokument();
    huvud();
    bool forsta = true;
    qint64 aktuell = 0;
    const auto& [fraga, varden] = satser.front();
    fraga->varje(*varden, [&](const Barrad& r) {
        c.visatypsnittnormal();
        const auto nummer = qint64(r.tal(0));
        if (forsta || nummer != aktuell) {
            p.text(streck, 1160);
            p.rad += 4;
            p.text(QString::number(nummer), 1160);
            p.text(r.text(1), 2030);
            c.visatypsnittfet();
            p.text(r.text(3), 3190);
            c.visatypsnittnormal();
            p.rad += 4;
            aktuell = nummer;
            forsta = false;
        }
        const QString konto = r.text(2);
        const double ks = r.langd(4) > 0 ? r.tal(4) : 0;
        p.text(ks > 0 ? konto + u'-' + QString::number(ks, 'g', 15) : konto, 2030);
        const auto namn = kontonamn.constFind(konto);
        if (namn != kontonamn.cend()) p.text(*namn, 3190);
        const qint64 belopp = hundradelar(r.tal(5));
        p.text(barbelopp(belopp), belopp >= 0 ? 8990 : 10440);
        p.rad += 4;
        if (p.rad > 250) {
            c.nysida();
            huvud();
        }
    });
    c.slutdokument();
}

// An account of the trial balance or the balance sheet, read by their bare statements.
struct Barkonto {
    QString namn, klass;
    qint64 ib = 0, summa = 0; // hundredths
};

// The chart's accounts (satser[0], in number order) with their opening balance and the journal's sums per
// account (satser[1]) merged in text order, those with neither left out; each account's name and class
// from the loaded chart.
std::map<QString, Barkonto> barBalanskonton(const Session& s, const Barsatser& satser, bool baraBalans) {
    QHash<QString, const Kontoplanrad*> plan;
    for (const Kontoplanrad& k : s.kontoplanlista)
        plan.insert(k.kontonummer, &k);
    std::map<QString, Barkonto> konton;
    satser[0].first->varje(*satser[0].second, [&](const Barrad& r) {
        const QString konto = r.text(0);
        const Kontoplanrad* k = plan.value(konto);
        konton[konto] = {k ? k->kontonamn : QStringLiteral("Finns ej"), k ? k->kontoklass : QString(),
                         hundradelar(r.tal(1)), 0};
    });
    satser[1].first->varje(*satser[1].second, [&](const Barrad& r) {
        const QString konto = r.text(0);
        if (baraBalans && !(konto < QStringLiteral("3000"))) return;
        const auto [k, ny] = konton.try_emplace(konto);
        if (ny) {
            const Kontoplanrad* p = plan.value(konto);
            k->second.klass = p ? p->kontoklass : QString();
        }
        k->second.summa = hundradelar(r.tal(1));
    });
    std::erase_if(konton, [](const auto& k) { return k.second.ib == 0 && k.second.summa == 0; });
    return konton;
}

// The head of the balance reports' first page.
void barRamhuvud(const Session& s, Rityta& c, const QString& titel, const QString& tom) {
    c.visatypsnittrubrik();
    c.visatext(titel, 8468, 116);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, 8700, 464);
    c.visatext(QStringLiteral("Tom. ") + tom, 8468, 1160);
    c.visabrevhuvud();
}

// The balance reports' column headings, the balance and the opening balance at their x.
void barBalansrubriker(Barsida& p, int saldo, int ingaende) {
    p.c.visatypsnittfet();
    p.rad = 40;
    p.text(QStringLiteral("Kontonr"), 1740);
    p.text(QStringLiteral("Kontonamn"), 2900);
    p.text(QStringLiteral("Saldo"), saldo);
    p.text(QStringLiteral("Ing.Bal."), ingaende);
    p.rad = 46;
}

// The trial balance's bare pages: its two statements, and per account the class when it changes, the
// number, name, balance and opening balance, on the report's rows and pages; the amounts at their column's
// edge.
void barSaldobalans(const Session& s, Rityta& c, const QString& tom, const Barsatser& satser) {
    Barsida p{c};
    const auto rubriker = [&] { barBalansrubriker(p, 8584, 9860); };
    const std::map<QString, Barkonto> konton = barBalanskonton(s, satser, false);
    c.startdokument();
    barRamhuvud(s, c, QStringLiteral("Saldobalans"), tom);
    rubriker();
    bool forsta = true;
    QString klass;
    for (const auto& [konto, k] : konton) {
        c.visatypsnittnormal();
        if (forsta || k.klass != klass) {
            forsta = false;
            p.rad += 4;
            c.visatypsnittfet();
            p.text(k.klass, 1160);
            c.visatypsnittnormal();
            p.rad += 4;
            klass = k.klass;
        }
        p.text(konto, 1740);
        p.text(k.namn, 2900);
        p.text(barbelopp(k.ib + k.summa), 9164);
        if (k.ib != 0) p.text(barbelopp(k.ib), 10730);
        p.rad += 4;
        if (p.rad > 240) {
            c.nysida();
            c.visabrevhuvud();
            rubriker();
        }
    }
    c.slutdokument();
}

// The balance sheet's bare pages (without the change column): as the trial balance, with each class's
// sum, the assets' and the liabilities' sums and the calculated result.
void barBalansrakning(const Session& s, Rityta& c, const QString& tom, const Barsatser& satser) {
    Barsida p{c};
    const auto rubriker = [&] {
        barBalansrubriker(p, 8004, 9280);
        c.visatypsnittnormal();
    };
    const std::map<QString, Barkonto> konton = barBalanskonton(s, satser, true);
    c.startdokument();
    barRamhuvud(s, c, QStringLiteral("Balansräkning"), tom);
    rubriker();
    qint64 klassumma = 0, sektionsumma = 0, resultat = 0;
    QString klass;
    bool harKlass = false, skulder = false, harSkuld = false;
    for (const auto& [konto, k] : konton) {
        c.visatypsnittnormal();
        if (k.klass != klass) {
            c.visatypsnittfet();
            if (harKlass) {
                p.text(QStringLiteral("Summa ") + klass, 2900);
                p.text(barbelopp(klassumma), 8584);
                klassumma = 0;
                if (!skulder && konto > QStringLiteral("1999")) {
                    p.rad += 4;
                    p.text(QStringLiteral("Summa tillgånger"), 4640);
                    p.text(barbelopp(sektionsumma), 8584);
                    sektionsumma = 0;
                    skulder = true;
                    p.rad += 4;
                }
                p.rad += 8;
            }
            p.text(k.klass, 1160);
            c.visatypsnittnormal();
            p.rad += 4;
            harKlass = true;
        }
        klass = k.klass;
        if (konto > QStringLiteral("1999")) harSkuld = true;
        p.text(konto, 1740);
        p.text(k.namn, 2900);
        resultat += k.summa;
        klassumma += k.ib + k.summa;
        sektionsumma += k.ib + k.summa;
        p.text(barbelopp(k.ib + k.summa), 8584);
        if (k.ib != 0) p.text(barbelopp(k.ib), 10150);
        p.rad += 4;
        if (p.rad > 240) {
            c.nysida();
            c.visabrevhuvud();
            rubriker();
        }
    }
    c.visatypsnittfet();
    p.text(QStringLiteral("Summa ") + klass, 2900);
    p.text(barbelopp(klassumma), 8584);
    p.rad += 4;
    p.text(harSkuld ? QStringLiteral("Summa Skulder") : QStringLiteral("Summa tillgånger"), 4640);
    p.text(barbelopp(sektionsumma), 8584);
    p.rad += 12;
    p.text(QStringLiteral("Kalkylerad resultat"), 4640);
    p.text(barbelopp(resultat), 8584);
    c.slutdokument();
}

// A share in percent as the income statement prints it: one decimal, no leading zero ("-,5%", "12,3%").
QString barprocent(double andel) {
    const double v = std::round(andel * 10) / 10;
    QString t = QString::number(std::abs(v), 'f', 1).replace(u'.', u',');
    if (t.startsWith(QStringLiteral("0,"))) t.remove(0, 1);
    return (v < 0 ? QStringLiteral("-") : QString()) + t + u'%';
}

// The income statement's bare pages with one column, the balance at a date: the chart's result accounts
// (satser[0]) and the journal's sums (satser[2]) merged in text order, those without a sum left out;
// per account the class when it changes, the number, name and sum, each class's sum, the gross margin with
// its share of the sales, the operating costs and the calculated result. The amounts at their column's
// edge.
void barResultatrakning(const Session& s, Rityta& c, const QString& datum, const Barsatser& satser) {
    QHash<QString, const Kontoplanrad*> plan;
    for (const Kontoplanrad& k : s.kontoplanlista)
        plan.insert(k.kontonummer, &k);
    std::map<QString, qint64> konton;
    satser[0].first->varje(*satser[0].second, [&](const Barrad& r) { konton[r.text(0)] = 0; });
    satser[1].first->varje(*satser[1].second, [](const Barrad&) {});
    satser[2].first->varje(*satser[2].second, [&](const Barrad& r) {
        const QString konto = r.text(0);
        if (konto > QStringLiteral("2999")) konton[konto] = hundradelar(r.tal(1));
    });
    Barsida p{c};
    const auto rubriker = [&] {
        c.visatypsnittfet();
        p.rad = 40;
        p.text(QStringLiteral("Kontonr"), 1392);
        p.text(QStringLiteral("Kontonamn"), 2320);
        p.text(QStringLiteral("Saldo"), 6960);
        p.rad = 44;
        p.text(datum, 6728);
        p.rad = 50;
    };
    const int kant = 7540;
    c.startdokument();
    c.visatypsnittrubrik();
    c.visatext(QStringLiteral("Resultaträkning"), 8468, 116);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, 8990, 464);
    c.visatext(QStringLiteral("Tom. ") + datum, 8468, 1160);
    c.visabrevhuvud();
    rubriker();
    c.visatypsnittnormal();
    int sektion = 0; // gross margin, operating costs, financial costs
    qint64 klassumma = 0, sektionsumma = 0, total = 0;
    QString klass;
    for (const auto& [konto, v] : konton) {
        if (v == 0) continue;
        const Kontoplanrad* k = plan.value(konto);
        const QString kontoklass = k ? k->kontoklass : QString();
        if (kontoklass != klass) {
            c.visatypsnittfet();
            if (!klass.isEmpty()) {
                p.text(QStringLiteral("Summa ") + klass, 2320);
                p.text(barbelopp(klassumma), kant);
                const qint64 sista = klassumma;
                klassumma = 0;
                if (sektion == 0 && konto > QStringLiteral("4999")) {
                    const qint64 forsaljning = -(sektionsumma - sista);
                    const double andel = forsaljning ? -double(sektionsumma) / double(forsaljning) * 100 : 0;
                    p.rad += 8;
                    p.text(QStringLiteral("Summa Bruttovinst"), 3480);
                    p.text(barbelopp(-sektionsumma), kant);
                    p.rad += 4;
                    p.text(barprocent(andel), kant);
                    p.rad -= 4;
                    sektionsumma = 0;
                    sektion = 1;
                    p.rad += 4;
                } else if (sektion == 1 && konto > QStringLiteral("7999")) {
                    p.rad += 8;
                    p.text(QStringLiteral("Summa Rörelsekostnader"), 3480);
                    p.text(barbelopp(sektionsumma), kant);
                    sektionsumma = 0;
                    sektion = 2;
                    p.rad += 4;
                }
                p.rad += 8;
            }
            p.text(kontoklass, 1160);
            c.visatypsnittnormal();
            p.rad += 4;
            klass = kontoklass;
        }
        c.visatypsnittnormal();
        p.text(konto, 1740);
        if (k) p.text(k->kontonamn, 2320);
        p.text(barbelopp(v), kant);
        klassumma += v;
        sektionsumma += v;
        total += v;
        p.rad += 4;
        if (p.rad > 240) {
            c.nysida();
            c.visabrevhuvud();
            rubriker();
            c.visatypsnittnormal();
        }
    }
    static const QString sektioner[] = {QStringLiteral("Bruttovinst"), QStringLiteral("Rörelsekostnader"),
                                        QStringLiteral("Finansiellakostnader")};
    c.visatypsnittfet();
    p.text(QStringLiteral("Summa ") + klass, 2320);
    p.text(barbelopp(klassumma), kant);
    p.rad += 4;
    p.text(QStringLiteral("Summa ") + sektioner[sektion], 3480);
    p.text(barbelopp(sektionsumma), kant);
    p.rad += 12;
    p.text(QStringLiteral("Kalkylerad resultat"), 4640);
    p.text(barbelopp(-total), kant);
    c.slutdokument();
}

// Whole hundredths rounded to whole kronor, a half up, still in hundredths.
qint64 barkronor(qint64 h) {
    const qint64 v = h + 50;
    return (v / 100 - (v % 100 < 0 ? 1 : 0)) * 100;
}

// The VAT report's bare pages: the VAT accounts' sums (satser[0]) summed into output, EU and input VAT,
// the net and its rows in whole kronor, then the turnover accounts' sums per text (satser[1]) drawn as
// they come with their sum, the booked turnover at the first VAT rate and the turnover the output VAT
// implies. The amounts at their column's edge.
void barMomsrapport(const Session& s, Rityta& c, const QString& fran, const QString& till, const Barsatser& satser) {
    QHash<QString, int> momstyp;
    for (const Kontoplanrad& k : s.kontoplanlista)
        momstyp.insert(k.kontonummer, k.momstyp);
    qint64 U = 0, I = 0, E = 0;
    satser[0].first->varje(*satser[0].second, [&](const Barrad& r) {
        const QString konto = r.text(0);
        const bool avraknad = r.tal(1) != 0;
        const qint64 b = hundradelar(r.tal(2));
        if (konto <= QStringLiteral("2619")) {
            if (!avraknad) U += b;
            if (konto == QStringLiteral("2615") && !avraknad) E += b;
        } else if (konto >= QStringLiteral("2640") && !avraknad) {
            I += b;
        }
    });
    const int kant = 9860;
    const auto rad = [&](const QString& text, int y, std::optional<qint64> belopp) {
        c.visatext(text, 2320, y);
        if (belopp) c.visatext(barbelopp(*belopp), kant, y);
    };
    const double moms1 = s.momssatser[1];
    c.startdokument();
    c.visabrevhuvud();
    c.visatypsnittrubrik();
    c.visatext(QStringLiteral("Momsrapport"), 6728, 116);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, 6728, 580);
    const QString period = QStringLiteral("Period ") + fran + QStringLiteral(" - ") + till;
    c.visatext(period, 6728, 1044);
    c.visatext(QStringLiteral("Ingående och utgående moms beräknas på summan av respektiva konton under perioden "),
               2320, 1508);
    c.visatext(QStringLiteral("- undantagen verifikationer där momsredovisningskonton ingår"), 2320, 1740);
    rad(QStringLiteral("UTGÅENDE SKATT [32]") + QString::number(std::lround(moms1 * 100)) + u'%', 2320,
        barkronor(-(U - E)));
    rad(QStringLiteral("UTGÅENDE SKATT EU [35]"), 2784, barkronor(E));
    c.visatext(QStringLiteral("(Konto 2615)"), 6380, 2784);
    rad(QStringLiteral("SUMMA UTGÅENDE SKATT"), 3248, barkronor(-U));
    rad(QStringLiteral("AVDRAGSGILL INGÅENDE SKATT [37]"), 3712, barkronor(I));
    rad(QStringLiteral("SKATT AT FÅ ELLER"), 4176, std::nullopt);
    const qint64 netto = -U - I;
    rad(QStringLiteral("ATT BETALA FÖR PERIODEN [39]"), 4408, barkronor(netto));
    c.visatext(netto > 0 ? QStringLiteral("(Att betala)") : QStringLiteral("(Att återfå)"), 5220, 4408);
    rad(QString(107, u'-'), 4872, std::nullopt);
    Barsida p{c};
    p.rad = 92;
    qint64 summa = 0, hogmoms = 0;
    const int n = satser[1].first->varje(*satser[1].second, [&](const Barrad& r) {
        const QString konto = r.text(0);
        const qint64 saldo = hundradelar(r.tal(2));
        if (momstyp.value(konto) == 1) hogmoms += saldo;
        p.text(konto, 2320);
        p.text(r.text(1), 4060);
        p.text(barbelopp(saldo), kant);
        summa += saldo;
        p.rad += 4;
        if (p.rad > 220) {
            c.nysida();
            c.visabrevhuvud();
            c.visatypsnittrubrik();
            c.visatext(QStringLiteral("Momsrapport"), 8468, 116);
            c.visatypsnittnormal();
            c.visatext(s.arbetsdatum, 8468, 464);
            c.visatext(period, 8468, 1160);
            c.visatypsnittfet();
            p.rad = 40;
        }
    });
    if (n > 0) {
        p.text(QStringLiteral("Summa"), 6380);
        p.text(barbelopp(summa), kant);
        p.rad += 8;
    }
    p.text(QStringLiteral("Bokförd Omsättning Hög Moms [11]"), 2320);
    p.text(barbelopp(hogmoms), kant);
    p.rad += 8;
    p.text(QStringLiteral("Beräknad Skatteplikting Omsättning"), 2320);
    const qint64 beraknad = hundradelar(double(U) / 100 * 100 / (moms1 * 100));
    if (moms1 > 0) p.text(barbelopp(beraknad), kant);
    p.rad += 8;
    p.text(QStringLiteral("Differens Bokförd - Beräknad Omsätting"), 2320);
    if (moms1 > 0) p.text(barbelopp(hogmoms - beraknad), kant);
    c.slutdokument();
}

// An account number read as a number from its leading digits, as the general ledger's range reads it.
qint64 ledande(const QString& text) {
    qint64 n = 0;
    for (const QChar t : text) {
        if (!t.isDigit()) break;
        n = n * 10 + t.digitValue();
    }
    return n;
}

// The general ledger's bare pages for a period and the accounts 1000-9999: the sums before the period and
// the chart read into tables of the opening balance and name per account, then the period's lines read in
// account order, each account's heading, lines with their running balance and its three closing rows drawn
// as they come. The amounts stand at their column's edge, not placed by their width.
void barHuvudbok(const Session& s, Rityta& c, const QString& fran, const QString& till, const Barsatser& satser) {
    QHash<QString, qint64> ingaende;
    QHash<QString, QString> kontonamn;
    satser[2].first->varje(*satser[2].second, [&](const Barrad& r) {
        const QString konto = r.text(0);
        kontonamn.insert(konto, r.text(1));
        ingaende[konto] += hundradelar(r.tal(2));
    });
    satser[0].first->varje(*satser[0].second,
                           [&](const Barrad& r) { ingaende[r.text(0)] += hundradelar(r.tal(1)); });
    Barsida p{c};
    const auto huvud = [&] {
        c.visatypsnittrubrik();
        c.visatext(QStringLiteral("Huvudbok - Transaktioner"), 6728, 116);
        c.visatypsnittnormal();
        c.visatext(s.arbetsdatum, 6728, 464);
        c.visatext(QStringLiteral("Period ") + fran + QStringLiteral(" - ") + till, 6728, 1044);
        c.visabrevhuvud();
        p.rad = 40;
        c.visatypsnittfet();
        p.text(QStringLiteral("Text"), 1740);
        p.text(QStringLiteral("Verifikation"), 4640);
        p.text(QStringLiteral("Datum"), 5800);
        p.text(QStringLiteral("Belopp"), 8120);
        p.text(QStringLiteral("Saldo"), 10150);
        p.rad = 44;
    };
    QString konto;
    bool iKonto = false, medKonto = false;
    qint64 ib = 0, perioden = 0;
    const auto kontorubrik = [&] {
        c.visatypsnittfet();
        p.text(konto.trimmed() + QStringLiteral("  ") + kontonamn.value(konto), 1160);
        p.rad += 5;
        c.visatypsnittnormal();
    };
    const auto avsluta = [&] {
        c.visatypsnittnormal();
        p.text(QStringLiteral("Ingående balans: "), 6960);
        p.text(barbelopp(ib), 10730);
        p.rad += 4;
        p.text(QStringLiteral("Perioden: "), 6960);
        p.text(barbelopp(perioden), 10730);
        p.rad += 4;
        p.text(QStringLiteral("Utgående balans: "), 6960);
        p.text(barbelopp(ib + perioden), 10730);
        p.rad += 6;
    };
    c.startdokument();
    huvud();
    satser[1].first->varje(*satser[1].second, [&](const Barrad& r) {
        const QString nr = r.text(0);
        if (!iKonto || nr != konto) {
            if (medKonto) avsluta();
            iKonto = true;
            konto = nr;
            const qint64 n = ledande(konto);
            medKonto = n >= 1000 && n <= 9999;
            if (!medKonto) return;
            ib = ingaende.value(konto);
            perioden = 0;
            kontorubrik();
        }
        if (!medKonto) return;
        p.text(r.text(4), 1740);
        p.text(QString::number(qint64(r.tal(2))), 5220);
        p.text(r.text(1), 5800);
        const qint64 belopp = hundradelar(r.tal(3));
        p.text(barbelopp(belopp), 8700);
        perioden += belopp;
        p.text(barbelopp(ib + perioden), 10730);
        p.rad += 4;
        if (p.rad > 240) {
            c.nysida();
            huvud();
            kontorubrik();
        }
    });
    if (medKonto) avsluta();
    c.slutdokument();
}

} // namespace

int main(int argc, char** argv) {
    // The canvas measures right-aligned amounts in a font: a GUI application, without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    s.rakenskapsid = QStringLiteral("2010");
    s.arsborjan = QStringLiteral("2010-01-01");
    s.arsslut = QStringLiteral("2010-12-31");
    s.momssatser[1] = 0.25;
    fyllKontoplan(s);
    fyllDagbok(s, 2500);
    laddakontoplan(s);
    lasserienamn(s);
    Bardatabas bar(Bardatabas::handtag(serveranslutning(s)));

    const QString fran = s.arsborjan, tom = QStringLiteral("2010-12-31");
    const QVariantList ar{s.klientid, s.rakenskapsid, fran, tom};
    const QString plan = QStringLiteral("SELECT Kontonummer, Ingaendebalans FROM Kontoplan WHERE ClientID = ? AND "
                                        "RakenskapID = ?");
    const QString period =
        QStringLiteral("FROM Dagbok WHERE ClientID = ? AND RakenskapID = ? AND Datum >= ? AND Datum <= ?");
    Resultatval resultatval;
    resultatval.kolumner[0] = {Kolumnslag::Saldo, tom};

    QList<Rapportmatning> rapporter;
    rapporter.append({QStringLiteral("kontosummor"),
                      [&] { benchmark::DoNotOptimize(kontosummor(s, fran, tom, {}, s.rakenskapsid)); },
                      {},
                      {{QString::fromLatin1(grupperad), ar}},
                      {}});
    rapporter.append(
        {QStringLiteral("saldobalans"),
         [&] { benchmark::DoNotOptimize(balansrader(s, tom, false)); },
         [&](Rityta& c) { ritasaldobalans(s, c, tom, *balansrader(s, tom, false)); },
         {{plan + QStringLiteral(" ORDER BY Kontonummer NULLS FIRST"), {s.klientid, s.rakenskapsid}},
          {QString::fromLatin1(grupperad), ar}},
         [&](Rityta& c, const Barsatser& satser) { barSaldobalans(s, c, tom, satser); }});
    rapporter.append(
        {QStringLiteral("balansrakning"),
         [&] { benchmark::DoNotOptimize(balansrader(s, tom, true)); },
         [&](Rityta& c) { ritabalansrakning(s, c, tom, false, *balansrader(s, tom, true)); },
         {{plan + QStringLiteral(" AND Kontonummer < ? ORDER BY Kontonummer NULLS FIRST"),
           {s.klientid, s.rakenskapsid, QStringLiteral("3000")}},
          {QString::fromLatin1(grupperad), ar}},
         [&](Rityta& c, const Barsatser& satser) { barBalansrakning(s, c, tom, satser); }});
    rapporter.append(
        {QStringLiteral("resultatrakning"),
         [&] { benchmark::DoNotOptimize(resultatrakning(s, resultatval)); },
         [&](Rityta& c) { ritaresultatrakning(s, c, resultatval, *resultatrakning(s, resultatval)); },
         {{QStringLiteral("SELECT Kontonummer FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? AND "
                          "Kontonummer > ? ORDER BY Kontonummer"),
           {s.klientid, s.rakenskapsid, QStringLiteral("2999")}},
          {QStringLiteral("SELECT Next1, Senast1, Senast2 FROM nummerserier WHERE clientid = ? AND Serienamn = ? "
                          "LIMIT 1"),
           {s.klientid, QStringLiteral("Nästa verifnummer 2010")}},
          {QString::fromLatin1(grupperad), ar}},
         [&](Rityta& c, const Barsatser& satser) { barResultatrakning(s, c, tom, satser); }});
    rapporter.append(
        {QStringLiteral("momsrapport"),
         [&] { benchmark::DoNotOptimize(momsrapport(s, fran, tom, true)); },
         [&](Rityta& c) { ritamomsrapport(s, c, fran, tom, momsrapport(s, fran, tom, true)); },
         {{QStringLiteral("SELECT Kontonummer, CASE WHEN Verifnummer IN (SELECT Verifnummer ") + period +
               QStringLiteral(" AND (Kontonummer = ? OR Kontonummer = ?)) THEN 1 ELSE 0 END AS avraknad, "
                              "SUM(Belopp) AS summa ") +
               period + QStringLiteral(" AND Kontonummer >= ? AND Kontonummer <= ? GROUP BY Kontonummer, avraknad"),
           ar + QVariantList{QStringLiteral("2650"), QStringLiteral("1650")} + ar +
               QVariantList{QStringLiteral("2610"), QStringLiteral("2649")}},
          {QStringLiteral("SELECT Kontonummer, Text, SUM(Belopp) AS saldo ") + period +
               QStringLiteral(" AND Kontonummer > ? AND Kontonummer < ? GROUP BY Kontonummer, Text ORDER BY "
                              "Kontonummer, Text NULLS FIRST"),
           ar + QVariantList{QStringLiteral("2999"), QStringLiteral("4000")}}},
         [&](Rityta& c, const Barsatser& satser) { barMomsrapport(s, c, fran, tom, satser); }});
    rapporter.append(
        {QStringLiteral("dagbok"),
         [&] { benchmark::DoNotOptimize(dagboksrader(s, 1, 1e9)); },
         [&](Rityta& c) { ritadagbok(s, c, dagboksrader(s, 1, 1e9)); },
         {{QStringLiteral("SELECT Verifnummer, Datum, Kontonummer, Text, KS, Belopp FROM Dagbok WHERE ClientID = ? AND "
                          "RakenskapID = ? AND Verifnummer >= ? AND Verifnummer <= ? ORDER BY Verifnummer, ") +
               dagbokRadordning,
           {s.klientid, s.rakenskapsid, 1.0, 1e9}}},
         [&](Rityta& c, const Barsatser& satser) { barDagbok(s, c, satser); }});
    const auto huvudbok = [&] {
        return *huvudbokskonton(s, QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30"),
                                QStringLiteral("1000"), QStringLiteral("9999"), false);
    };
    rapporter.append(
        {QStringLiteral("huvudbok_ett_kvartal"),
         [&] { benchmark::DoNotOptimize(huvudbok()); },
         [&](Rityta& c) {
             ritahuvudbok(s, c, QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30"), true, huvudbok());
         },
         {{QStringLiteral("SELECT Kontonummer, SUM(Belopp) AS saldo FROM Dagbok WHERE ClientID = ? AND RakenskapID "
                          "= ? AND Datum < ? GROUP BY Kontonummer"),
           {s.klientid, s.rakenskapsid, QStringLiteral("2010-04-01")}},
          {QStringLiteral("SELECT Kontonummer, Datum, Verifnummer, Belopp, Text FROM Dagbok WHERE ClientID = ? AND "
                          "RakenskapID = ? AND Datum >= ? AND Datum <= ? ORDER BY Kontonummer NULLS FIRST, Verifnummer "
                          "NULLS FIRST, Datum, Belopp DESC NULLS LAST, Text NULLS FIRST"),
           {s.klientid, s.rakenskapsid, QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30")}},
          {QStringLiteral("SELECT Kontonummer, Kontonamn, Ingaendebalans FROM Kontoplan WHERE ClientID = ? AND "
                          "RakenskapID = ? ORDER BY Kontonummer NULLS FIRST"),
           {s.klientid, s.rakenskapsid}}},
         [&](Rityta& c, const Barsatser& satser) {
             barHuvudbok(s, c, QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30"), satser);
         }});

    if (qEnvironmentVariableIsSet("BRISKO_BENCH_PLAN")) {
        for (const Rapportmatning& r : rapporter)
            for (const auto& [sql, varden] : r.satser) {
                std::printf("%s\n  %s\n", qPrintable(r.namn), qPrintable(sql));
                const QByteArray u = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
                sqlite3_stmt* p = nullptr;
                if (sqlite3_prepare_v2(bar.h, u.constData(), int(u.size()), &p, nullptr) != SQLITE_OK)
                    Bardatabas::stopp(sqlite3_errmsg(bar.h));
                while (sqlite3_step(p) == SQLITE_ROW)
                    std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(p, 3)));
                sqlite3_finalize(p);
            }
        return 0;
    }

    std::vector<std::unique_ptr<Barfraga>> fragor;
    for (const int antal : {2500, 25000}) {
        for (const Rapportmatning& r : rapporter) {
            Barsatser satser;
            for (const auto& [sql, varden] : r.satser) {
                fragor.push_back(std::make_unique<Barfraga>(bar, sql));
                satser.emplace_back(fragor.back().get(), &varden);
            }
            const auto barsatser = [satser] {
                for (const auto& [fraga, varden] : satser)
                    fraga->kor(*varden);
            };
            const QString rader = QString::number(antal * 4);
            // At 100,000 lines a round is long enough that the library would time one alone, in which the
            // routine always goes first: four rounds let each side go first twice.
            auto* matning = benchmark::RegisterBenchmark(
                (QStringLiteral("rapporter/") + r.namn + QStringLiteral("/rader/") + rader).toStdString().c_str(),
                [&, antal, barsatser](benchmark::State& st) {
                    fyllDagbok(s, antal);
                    sidaVidSidaVaxlande(st, [] {}, r.rader, barsatser);
                })
                ->Unit(benchmark::kMillisecond);
            if (antal > 2500) matning->Iterations(4);
            if (!r.ritad) continue;
            matning = benchmark::RegisterBenchmark(
                (QStringLiteral("rapporter/") + r.namn + QStringLiteral("/sidor/") + rader).toStdString().c_str(),
                [&, antal, satser](benchmark::State& st) {
                    fyllDagbok(s, antal);
                    sidorVidSida(st, s, r.ritad, [&](Rityta& c) { r.barsidor(c, satser); });
                })
                ->Unit(benchmark::kMillisecond);
            if (antal > 2500) matning->Iterations(4);
        }
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stangAnslutningar();
    return 0;
}
