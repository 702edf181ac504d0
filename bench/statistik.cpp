// Two sales statistics on a busy firm's archive of invoiced lines (50,000 and 500,000 lines over two
// years, 5,000 customers, 50,000 products on 20 accounts), each beside its bare statements on the same
// connection through SQLite alone, to show that the time grows with the lines selected, not with the
// archive:
//   - statistic 2, one customer's sales per product over a year: the customer looked up and the archive's
//     grouped sums of that customer (bare: the same two SELECTs);
//   - statistic 12, the lines booked on one account over a month (bare: the same SELECT).
// The embedded program has no preview here, so the statistics read and stop before drawing.
//
// Plans (EXPLAIN QUERY PLAN on SQLite):
//   statistic 2: SEARCH Orderarkiv USING INDEX orderarkiv_ix3 (clientid=? AND Kundnummer=? AND Regdatum>?
//       AND Regdatum<?), USE TEMP B-TREE FOR GROUP BY
//   statistic 12 (o CROSS JOIN p): SEARCH o USING INDEX orderarkiv_ix2 (clientid=? AND Regdatum>? AND Regdatum<?),
//       SEARCH p USING INDEX produktreg_ix1 (clientid=? AND Prodnummer=?), USE TEMP B-TREE FOR ORDER BY
//   (before: every line of the company by orderarkiv_ix1, or the period's lines once per product of the
//   account)
// Run: ./build/bench/bench_statistik
#include "benchmiljo.h"
#include "core/databas.h"
#include "schema/tabeller.h"
#include "statistics/statistik.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kunder = 5000;
constexpr int produkter = 50000;

QString prodnummer(int i) {
    return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
}

void fyllRegister(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    for (int i = 0; i < produkter; ++i)
        serverskrivning(s,
                        QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Konto, Utpris1) "
                                       "VALUES (?, ?, ?, ?, 100)"),
                        {s.klientid, prodnummer(i), QStringLiteral("Färg %1").arg(i),
                         QString::number(3000 + 10 * (i % 20))});
    for (int i = 0; i < kunder; ++i)
        serverskrivning(s,
                        QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn) VALUES (?, ?, ?)"),
                        {s.klientid, QString::number(10000 + i), QStringLiteral("Kund %1").arg(i)});
    t.commit();
}

int arkiverade = 0;
void fyllArkiv(Session& s, int rader) {
    Transaktion t(s);
    for (int r = arkiverade; r < rader; ++r)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Orderarkiv (clientid, Rakningsnummer, Rakningstyp, Regdatum, Kundnummer, "
                           "Produktnummer, Produktnamn, Antal, apris, Prisfaktor, Inpris, pgrupp) VALUES (?, ?, "
                           "'Faktura', ?, ?, ?, 'Färg', ?, ?, 1, 50, 'F1')"),
            {s.klientid, QString::number(100000 + r / 5),
             QStringLiteral("%1-%2-%3")
                 .arg(2009 + (r / 7) % 2)
                 .arg(1 + (r / 3) % 12, 2, 10, QLatin1Char('0'))
                 .arg(1 + r % 28, 2, 10, QLatin1Char('0')),
             QString::number(10000 + (r * 7) % kunder), prodnummer((r * 13) % produkter), 1 + r % 4,
             QStringLiteral("%1.50").arg(80 + r % 40)});
    t.commit();
    arkiverade = rader;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    fyllRegister(s);
    Bardatabas bar(Bardatabas::handtag(serveranslutning(s)));

    benchmark::RegisterBenchmark("Statistik2/en_kund_ett_ar", [&](benchmark::State& st) {
        fyllArkiv(s, int(st.range(0)));
        Barfraga barKund(bar, QStringLiteral("SELECT * FROM Kundreg WHERE clientid = ? AND Kundnummer >= ? ORDER "
                                             "BY Kundnummer LIMIT 1"));
        Barfraga barSummor(
            bar, QStringLiteral("SELECT Produktnummer, SUM(Antal * Prisfaktor * apris) AS SummaBelopp, "
                                "SUM(Antal * Prisfaktor * Inpris) AS Summainkop, SUM(Antal) AS Summaantal FROM "
                                "Orderarkiv WHERE clientid = ? AND Regdatum >= ? AND Regdatum <= ? AND "
                                "Kundnummer = ? GROUP BY Produktnummer ORDER BY Produktnummer"));
        Statistikval v;
        v.from = QStringLiteral("2010-01-01");
        v.tom = QStringLiteral("2010-12-31");
        int i = 0;
        sidaVidSida(
            st,
            [&] {
                v.kundnr = QString::number(10000 + (i++ * 37) % kunder);
                benchmark::DoNotOptimize(kundstatprod(s, v));
            },
            [&] {
                barKund.kor({s.klientid, v.kundnr});
                barSummor.kor({s.klientid, v.from, v.tom, v.kundnr});
            });
    })->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("Statistik12/ett_konto_en_manad", [&](benchmark::State& st) {
        fyllArkiv(s, int(st.range(0)));
        Barfraga barRader(
            bar, QStringLiteral(
                     "SELECT o.Produktnummer AS Produktnummer, o.Regdatum AS Regdatum, o.Produktnamn AS "
                     "Produktnamn, o.Rakningsnummer AS Rakningsnummer, p.Konto AS Konto, o.Antal * o.apris * "
                     "o.Prisfaktor AS summa FROM Orderarkiv o CROSS JOIN Produktreg p ON p.Prodnummer = "
                     "o.Produktnummer AND p.clientid = o.clientid WHERE o.clientid = ? AND o.Regdatum >= ? AND "
                     "o.Regdatum <= ? AND p.Konto = ? ORDER BY +o.Rakningsnummer, +o.Rakningstyp, o.rowid"));
        Statistikval v;
        v.from = QStringLiteral("2010-03-01");
        v.tom = QStringLiteral("2010-03-31");
        int i = 0;
        sidaVidSida(
            st,
            [&] {
                v.kontonr = QString::number(3000 + 10 * (i++ % 20));
                benchmark::DoNotOptimize(Kontostat(s, v));
            },
            [&] { barRader.kor({s.klientid, v.from, v.tom, v.kontonr}); });
    })->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
