// The accounting reports' rows on the embedded database: a fiscal year of 100,000 journal lines (25,000
// vouchers of four lines) on a chart of 200 accounts, beside the bare grouped query of the same sums (the
// SQL of kontosummor through SQLite alone). The trial balance, the balance sheet and the income statement
// take every account sum from that one grouped query plus the chart; the VAT report from its three queries.
//
// Plans (EXPLAIN QUERY PLAN on SQLite):
//   the grouped sums, ClientId = ? AND RakenskapID = ? AND Datum between ? GROUP BY Kontonummer
//       SEARCH Dagbok USING INDEX on (ClientId, RakenskapID, Verifnummer) (ClientId=? AND RakenskapID=?),
//       USE TEMP B-TREE FOR GROUP BY
//   the chart, ClientID = ? AND RakenskapID = ? ORDER BY Kontonummer
//       SEARCH Kontoplan USING INDEX on (ClientID, RakenskapID, Kontonummer)
// Run: ./build/bench/bench_rapporter
#include "accounting/rapporter.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "core/nummerserie.h"
#include "core/referenslistor.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int konton = 200;
constexpr int verifikationer = 25000;

QString kontonummer(int i) {
    // Balance-sheet accounts 1000-2990, result accounts 3000-7970, a VAT account among them.
    return QString::number(i < 100 ? 1000 + i * 20 : 3000 + (i - 100) * 50);
}

void fyll(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    serverskrivning(s,
                    QStringLiteral("INSERT INTO nummerserier (clientid, Serienamn, Next1, Senast2) "
                                   "VALUES (?, ?, ?, ?)"),
                    {s.klientid, QStringLiteral("Nästa verifnummer 2010"), verifikationer + 1,
                     QStringLiteral("2010-01-01 2010-12-31")});
    for (int i = 0; i < konton; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Kontoplan (ClientID, RakenskapID, Kontonummer, Kontonamn, "
                           "Ingaendebalans, Momstyp, Janbudget) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {s.klientid, QStringLiteral("2010"), kontonummer(i), QStringLiteral("Konto %1").arg(i),
             i < 100 ? QStringLiteral("%1.00").arg(i * 10 - 500) : QStringLiteral("0"),
             i >= 100 && i < 120 ? 1 : 0, QStringLiteral("100")});
    const QString sats = QStringLiteral("INSERT INTO Dagbok (ClientId, RakenskapID, Verifnummer, Datum, "
                                        "Kontonummer, Belopp, Text, KS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int v = 1; v <= verifikationer; ++v) {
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
}

const char* const grupperad = "SELECT Kontonummer, SUM(Belopp) AS summa FROM Dagbok WHERE ClientId = ? AND "
                              "RakenskapID = ? AND Datum >= ? AND Datum <= ? GROUP BY Kontonummer";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    s.rakenskapsid = QStringLiteral("2010");
    s.arsborjan = QStringLiteral("2010-01-01");
    s.arsslut = QStringLiteral("2010-12-31");
    s.momssatser[1] = 0.25;
    fyll(s);
    laddakontoplan(s);
    lasserienamn(s);

    Bardatabas bar(benchfil(s));
    Barfraga summor(bar, QString::fromLatin1(grupperad));
    const QVariantList ar{s.klientid, s.rakenskapsid, s.arsborjan, QStringLiteral("2010-12-31")};

    benchmark::RegisterBenchmark("rapporter/kontosummor", [&](benchmark::State& st) {
        sidaVidSida(
            st,
            [&] {
                benchmark::DoNotOptimize(
                    kontosummor(s, s.arsborjan, QStringLiteral("2010-12-31"), {}, s.rakenskapsid));
            },
            [&] { summor.kor(ar); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rapporter/saldobalans", [&](benchmark::State& st) {
        sidaVidSida(
            st,
            [&] {
                const auto r = balansrader(s, QStringLiteral("2010-12-31"), false);
                if (!r || r->size() != konton) std::abort(); // every account has a sum or an opening balance
                benchmark::DoNotOptimize(r);
            },
            [&] { summor.kor(ar); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rapporter/balansrakning", [&](benchmark::State& st) {
        sidaVidSida(
            st, [&] { benchmark::DoNotOptimize(balansrader(s, QStringLiteral("2010-12-31"), true)); },
            [&] { summor.kor(ar); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rapporter/resultatrakning", [&](benchmark::State& st) {
        Resultatval val;
        val.kolumner[0] = {Kolumnslag::Saldo, QStringLiteral("2010-12-31")};
        sidaVidSida(
            st, [&] { benchmark::DoNotOptimize(resultatrakning(s, val)); }, [&] { summor.kor(ar); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rapporter/momsrapport", [&](benchmark::State& st) {
        sidaVidSida(
            st,
            [&] {
                benchmark::DoNotOptimize(
                    momsrapport(s, QStringLiteral("2010-01-01"), QStringLiteral("2010-12-31"), true));
            },
            [&] { summor.kor(ar); });
    })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
