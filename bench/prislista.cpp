// The customer price list of the price-list window: 50,000 products of one product group priced for a
// customer whose two discount templates hold 200 rows, as kundprislisterader reads and prices them, beside
// the bare read of the same statement through SQLite's own interface on the same connection. The counters
// give both times per list and their ratio. Run: ./build/bench/bench_prislista
//
// Plan (EXPLAIN QUERY PLAN on SQLite): SCAN Produktreg in the company's rows by the group range, then a
// sort for the order of the list; the templates are read once per list.
#include "benchmiljo.h"
#include "core/databas.h"
#include "products/kundprislista.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace {

constexpr int antalProdukter = 50000;

void fyll(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    for (int i = 0; i < antalProdukter; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, "
                           "Utpris1, Utpris2, Inpris, Prisfaktor, Prislista, Antiforpack, Enhet, "
                           "Eankod) VALUES (?, ?, ?, 'F10', ?, ?, 50, 1, 0, '1', 'L', '7300000')"),
            {s.klientid, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
             QStringLiteral("Färg %1").arg(i), 100.0 + i % 97, 95.0 + i % 89});
    for (int i = 0; i < 150; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktgrupp, Prislista, "
                           "Rabatt) VALUES (?, 'GEM', ?, 1, ?)"),
            {s.klientid, QStringLiteral("F%1").arg(i % 40), 2.5 + i % 20});
    for (int i = 0; i < 50; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktnummer, Prislista, "
                           "Rabatt) VALUES (?, '10001', ?, 1, 5)"),
            {s.klientid, QStringLiteral("P%1").arg(i * 997, 6, 10, QLatin1Char('0'))});
    serverskrivning(s,
                    QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Rabattmall, "
                                   "Grundnominering) VALUES (?, '10001', 'Måleri AB', 'GEM', 1)"),
                    {s.klientid});
    t.commit();
}

// The list's statement read through SQLite's own interface: every column of every row, as text or number.
int barLasning(const Session& s) {
    sqlite3* db = *static_cast<sqlite3* const*>(serveranslutning(s).driver()->handle().constData());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT Prislista, Prodnamn, Prisfaktor, Antiforpack, Enhet, Eankod, Prodnummer, Utpris1, "
        "Utpris2, Utpris3, Utpris4, Utpris5, Utpris6, Utpris7, Inpris, Produktgrupp, Rabattfran, "
        "Rabatttill, Rabattpris FROM Produktreg WHERE clientid = ? AND Produktgrupp >= ? AND "
        "Produktgrupp <= ? ORDER BY Produktgrupp, Prodnamn",
        -1, &st, nullptr);
    const QByteArray klient = s.klientid.toUtf8();
    sqlite3_bind_text(st, 1, klient.constData(), int(klient.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, "F10", 3, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, "F10", 3, SQLITE_STATIC);
    int rader = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int k = 0; k < 19; ++k)
            benchmark::DoNotOptimize(sqlite3_column_type(st, k) == SQLITE_TEXT
                                         ? double(sqlite3_column_bytes(st, k))
                                         : sqlite3_column_double(st, k));
        ++rader;
    }
    sqlite3_finalize(st);
    return rader;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    s.ftggrundlista = 1;
    fyll(s);
    Prislisteval v;
    Gruppfynd g;
    g.fron = g.tom = QStringLiteral("F10");
    if (kundprislisterader(s, v, g, QStringLiteral("10001")).rader.size() != antalProdukter) {
        std::fprintf(stderr, "listan blev inte hel\n");
        return 1;
    }
    benchmark::RegisterBenchmark("Kundprislista/50000_produkter_200_mallrader", [&](benchmark::State& st) {
        using klocka = std::chrono::steady_clock;
        double rutin = 0, bar = 0;
        for (auto _ : st) {
            const auto t0 = klocka::now();
            benchmark::DoNotOptimize(kundprislisterader(s, v, g, QStringLiteral("10001")).rader.size());
            const auto t1 = klocka::now();
            benchmark::DoNotOptimize(barLasning(s));
            const auto t2 = klocka::now();
            rutin += std::chrono::duration<double, std::milli>(t1 - t0).count();
            bar += std::chrono::duration<double, std::milli>(t2 - t1).count();
        }
        const double n = double(st.iterations());
        st.counters["rutin_ms"] = rutin / n;
        st.counters["bar_ms"] = bar / n;
        st.counters["kvot"] = bar > 0 ? rutin / bar : 0;
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
