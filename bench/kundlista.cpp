// The complete customer list on the embedded database: 5,000 customers of the company (among two companies)
// with 50,000 ledger rows, open and paid, selected with their turnover and drawn page by page, as the
// printouts window does before it hands the pages to the preview or the printer. Each beside its bare query:
// the selection's SELECT (the customers joined to the grouped sums of both ledgers) through SQLite alone.
//
// Plans (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL 15 with the same tables and indexes):
//   the grouped sums, clientid = ? AND Fakturadatum >= ? AND Fakturadatum <= ? GROUP BY Kundnummer
//       SQLite: SEARCH Kundres USING INDEX kundres_ix2 (clientid=?) UNION ALL the same on kundresark_ix2,
//               USE TEMP B-TREE FOR GROUP BY, joined by an AUTOMATIC COVERING INDEX (Kundnummer=?)
//       PostgreSQL: Parallel Append of Seq Scan on kundres and Index Scan using kundresark_ix2,
//       HashAggregate,
//               Merge Left Join with an Index Only Scan using kundreg_ix1
//   one customer's sum (kundfordran), clientid = ? AND Kundnummer = ? AND Fakturadatum between
//       SQLite: SEARCH Kundres USING INDEX kundres_ix2 (clientid=? AND Kundnummer=? AND Fakturadatum>? AND
//               Fakturadatum<?)
//       PostgreSQL: Aggregate -> Index Scan using kundres_ix2 (all four conditions in the index)
//   the customers, clientid = ? AND Kundnummer between ? ORDER BY Kundnummer
//       SQLite: SEARCH k USING INDEX kundreg_ix1 (clientid=? AND Kundnummer>? AND Kundnummer<?)
// Run: ./build/bench/bench_kundlista
#include "benchmiljo.h"
#include "core/databas.h"
#include "customers/kundlistor.h"
#include "customers/kundurval.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kunder = 5000;
constexpr int reskontrarader = 50000;
const QStringList foretag{QStringLiteral("BENCH"), QStringLiteral("ANDRA")};

QString kundnummer(int i) {
    return QString::number(10000 + i);
}
// Names in another order than the numbers.
QString kundnamn(int i) {
    return QStringLiteral("Kund %1").arg((i * 613) % kunder, 5, 10, QLatin1Char('0'));
}

void fyll(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    for (const QString& klient : foretag) {
        for (int i = 0; i < kunder; ++i)
            serverskrivning(
                s,
                QStringLiteral(
                    "INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Adress1, Postnummer, Ort, "
                    "Telefon, Kreditdagar, Rabatt, Kundtyp, Levadress1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?)"),
                {klient, kundnummer(i), kundnamn(i), QStringLiteral("Storgatan %1").arg(i % 90),
                 QStringLiteral("352 30"), QStringLiteral("Växjö"), QStringLiteral("0470-%1").arg(i), 30, 2.5,
                 i % 10 == 0 ? QStringLiteral("Ej aktiv") : QStringLiteral("Butik"),
                 i % 3 == 0 ? QStringLiteral("Lager %1").arg(i) : QString()});
        // Half the rows open, half paid; dates spread over two years, so part falls outside the fiscal year.
        for (int r = 0; r < reskontrarader; ++r)
            serverskrivning(
                s,
                QStringLiteral(
                    "INSERT INTO %1 (clientid, Fakturanummer, Kundnummer, Fakturadatum, Fakturabelopp) "
                    "VALUES (?, ?, ?, ?, ?)")
                    .arg(r % 2 ? QStringLiteral("Kundres") : QStringLiteral("kundresark")),
                {klient, QString::number(r), kundnummer(r % kunder),
                 QStringLiteral("%1-%2-15").arg(2009 + r % 2).arg(1 + r % 12, 2, 10, QLatin1Char('0')),
                 QStringLiteral("%1.%2").arg(100 + r % 5000).arg(r % 100, 2, 10, QLatin1Char('0'))});
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    s.arsborjan = QStringLiteral("2010-01-01");
    s.ftglogonamn = QStringLiteral("Färghuset AB");
    fyll(s);

    Kundurval alla;
    alla.from.clear();
    alla.medEjAktiva = true;
    Bardatabas bar(benchfil(s));
    const Kundurvalsfraga fragaAlla = kundurvalsfraga(s, alla, true);
    const Kundurvalsfraga fragaStandard = kundurvalsfraga(s, Kundurval{}, true);
    Barfraga barAlla(bar, fragaAlla.sql);
    Barfraga barStandard(bar, fragaStandard.sql);

    benchmark::RegisterBenchmark("komplettlista/urval_med_omsattning", [&](benchmark::State& st) {
        sidaVidSida(
            st,
            [&] {
                const QList<Kundrad> k = valjkunder(s, alla, true);
                if (k.size() != kunder) st.SkipWithError("fel antal kunder");
                benchmark::DoNotOptimize(k);
            },
            [&] { barAlla.kor(fragaAlla.varden); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("komplettlista/urval_och_sidor", [&](benchmark::State& st) {
        sidaVidSida(
            st,
            [&] {
                Rityta c(s);
                ritakomplettlista(s, c, valjkunder(s, alla, true));
                benchmark::DoNotOptimize(c.antalsidor());
            },
            [&] { barAlla.kor(fragaAlla.varden); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("komplettlista/standardurval_och_sidor", [&](benchmark::State& st) {
        sidaVidSida(
            st,
            [&] {
                Rityta c(s);
                ritakomplettlista(s, c, valjkunder(s, Kundurval{}, true));
                benchmark::DoNotOptimize(c.antalsidor());
            },
            [&] { barStandard.kor(fragaStandard.varden); });
    })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stangAnslutningar();
    return 0;
}
