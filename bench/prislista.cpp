// The customer price list of the price-list window: 50,000 products of one product group priced for a
// customer whose two discount templates hold 200 rows, as kundprislisterader reads and prices them, beside
// the bare read of the same statement (the one the routine builds) on the same connection, through SQLite's
// own interface or, on a PostgreSQL server, through libpq: prepared once, every column of every row read.
// The counters give both times per list and their ratio. On the embedded database always; with
// BRISKO_TEST_PG also on a fresh database of that server (the measurement named .../postgres).
// Run: ./build/bench/bench_prislista   or   BRISKO_TEST_PG=127.0.0.1:5432 ./build/bench/bench_prislista
//
// Plan (EXPLAIN QUERY PLAN on SQLite): SCAN Produktreg in the company's rows by the group range, then a
// sort for the order of the list; the templates are read once per list. PostgreSQL 15: Sort (Produktgrupp,
// Prodnamn under sv_ci) over a Seq Scan on produktreg (every product of the table is in the group).
#include "benchmiljo.h"
#include "core/databas.h"
#include "pgbar.h"
#include "pricing/kundpris.h"
#include "products/kundprislista.h"
#include "products/prislisteram.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int antalProdukter = 50000;

void fyll(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    Fyllning f(s);
    for (int i = 0; i < antalProdukter; ++i)
        f.rad(QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, "
                             "Utpris1, Utpris2, Inpris, Prisfaktor, Prislista, Antiforpack, Enhet, "
                             "Eankod) VALUES (?, ?, ?, 'F10', ?, ?, 50, 1, 0, '1', 'L', '7300000')"),
              {s.klientid, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
               QStringLiteral("Färg %1").arg(i), 100.0 + i % 97, 95.0 + i % 89});
    for (int i = 0; i < 150; ++i)
        f.rad(QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktgrupp, Prislista, "
                             "Rabatt) VALUES (?, 'GEM', ?, 1, ?)"),
              {s.klientid, QStringLiteral("F%1").arg(i % 40), 2.5 + i % 20});
    for (int i = 0; i < 50; ++i)
        f.rad(QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktnummer, Prislista, "
                             "Rabatt) VALUES (?, '10001', ?, 1, 5)"),
              {s.klientid, QStringLiteral("P%1").arg(i * 997, 6, 10, QLatin1Char('0'))});
    f.klar();
    serverskrivning(s,
                    QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Rabattmall, "
                                   "Grundnominering) VALUES (?, '10001', 'Måleri AB', 'GEM', 1)"),
                    {s.klientid});
    t.commit();
    analysera(s);
}

// The customer price list of one backend beside the bare read of the list's statement (the one the routine
// builds) on the routine's own connection.
struct Prislista {
    Session s;
    Prislisteval v;
    Gruppfynd g;
    std::unique_ptr<Barsats> bar;
    Listfraga fraga;

    explicit Prislista(Session session) : s(std::move(session)) {
        g.fron = g.tom = QStringLiteral("F10");
        fraga = listfraga(s, v, g, false, standardordning(v), {}, {}, {},
                          QStringLiteral("Prislista, Prodnamn, Prisfaktor, Antiforpack, Enhet, Eankod, ") +
                              prisproduktkolumner);
        bar = std::make_unique<Barsats>(s, fraga.sql);
    }

    void registrera(const QString& backend) {
        const std::string namn =
            (QLatin1String("Kundprislista/50000_produkter_200_mallrader") + backend).toStdString();
        benchmark::RegisterBenchmark(namn.c_str(), [this](benchmark::State& st) {
            sidaVidSida(
                st,
                [&] {
                    if (kundprislisterader(s, v, g, QStringLiteral("10001")).rader.size() != antalProdukter)
                        st.SkipWithError("listan blev inte hel");
                },
                [&] {
                    if (bar->kor(fraga.p) != antalProdukter) st.SkipWithError("bar läsning inte hel");
                });
        })->Unit(benchmark::kMillisecond);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    std::vector<std::unique_ptr<Prislista>> matningar;
    for (const Backend b : benchbackends()) {
        Session s = benchsessionPa(b, katalog, QStringLiteral("prislista"));
        s.ftggrundlista = 1;
        fyll(s);
        matningar.push_back(std::make_unique<Prislista>(std::move(s)));
        matningar.back()->registrera(backendnamn(b));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
