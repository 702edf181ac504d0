// Pricing times: 50,000 products priced for one customer whose two templates hold 200 rows (group rows of
// several code lengths, product rows, a campaign on some products), as a customer price list does; and one
// order row (the template load and the product read) on the embedded database.
// Run: ./build/bench/bench_kundpris
#include "pricing/kundpris.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "pricing/rabattmall.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int antalProdukter = 50000;
constexpr int antalGrupprader = 150;
constexpr int antalProduktrader = 50;

QString prodnummer(int i) {
    return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
}
// Group codes of two to four characters: "F07", "F0712" and the like.
QString produktgrupp(int i) {
    return QStringLiteral("F%1%2").arg(i % 40, 2, 10, QLatin1Char('0')).arg(i % 7);
}
QString mallgrupp(int i) {
    const QString g = produktgrupp(i * 13);
    return g.left(2 + i % 3);
}

void fyll(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    for (int i = 0; i < antalProdukter; ++i) {
        const bool kampanj = i % 10 == 0;
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, Utpris1, "
                           "Utpris2, Utpris3, Inpris, Rabattfran, Rabatttill, Rabattpris, Prisfaktor) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {s.klientid, prodnummer(i), QStringLiteral("Färg %1").arg(i), produktgrupp(i), 100.0 + i % 97,
             95.0 + i % 89, 90.0 + i % 83, 50.25, kampanj ? QStringLiteral("2010-06-01") : QString(),
             kampanj ? QStringLiteral("2010-06-30") : QString(), kampanj ? 3 : 0});
    }
    for (int i = 0; i < antalGrupprader; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktgrupp, Prislista, "
                           "Rabatt) VALUES (?, 'GEM', ?, ?, ?)"),
            {s.klientid, mallgrupp(i), 1 + i % 3, 2.5 + i % 20});
    for (int i = 0; i < antalProduktrader; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktnummer, Prislista, "
                           "Rabatt, Fastpris) VALUES (?, '10001', ?, ?, 5, ?)"),
            {s.klientid, prodnummer(i * 997), i % 2 ? 0 : 2, 77.5});
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    s.ftggrundlista = 1;
    fyll(s);
    // The customer as a price list makes it current.
    s.aktkundnummer = QStringLiteral("10001");
    s.aktkundrabattmall = QStringLiteral("GEM");
    s.aktkundgrundnominering = 2;
    s.prislistanr = 2;
    if (laddarabattmall(s, s.aktkundrabattmall, s.aktkundnummer).size() !=
        antalGrupprader + antalProduktrader) {
        std::fprintf(stderr, "mallraderna laddades inte\n");
        return 1;
    }

    // The rule alone: the products already read, the templates read once.
    const Resultat alla =
        serverlasning(s,
                      QStringLiteral("SELECT %1 FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer")
                          .arg(prisproduktkolumner),
                      {s.klientid});
    std::vector<std::pair<QString, Prisprodukt>> produkter;
    const Prisproduktlasare las(alla);
    for (int i = 0; i < alla.antal(); ++i)
        produkter.emplace_back(las.prodnummer(i), las(i));
    benchmark::RegisterBenchmark("Kundprissattning/50000_produkter_200_mallrader", [&](benchmark::State& st) {
        const Kundprissattning k(s);
        for (auto _ : st) {
            Money summa;
            for (const auto& [nr, p] : produkter)
                summa += k.pris(nr, p).pris;
            benchmark::DoNotOptimize(summa);
        }
        st.SetItemsProcessed(st.iterations() * int64_t(produkter.size()));
    })->Unit(benchmark::kMillisecond);

    // A customer price list from the database: the templates, one read of every product, the prices.
    benchmark::RegisterBenchmark("Kundprislista/SQLite_50000_produkter", [&](benchmark::State& st) {
        for (auto _ : st) {
            const Kundprissattning k(s);
            const Resultat r = serverlasning(
                s,
                QStringLiteral("SELECT %1 FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer")
                    .arg(prisproduktkolumner),
                {s.klientid});
            const Prisproduktlasare las(r);
            Money summa;
            for (int i = 0; i < r.antal(); ++i)
                summa += k.pris(las.prodnummer(i), las(i)).pris;
            benchmark::DoNotOptimize(summa);
        }
        st.SetItemsProcessed(st.iterations() * antalProdukter);
    })->Unit(benchmark::kMillisecond);

    // The read alone, to tell the database's share from the pricing's.
    benchmark::RegisterBenchmark("Produktlasning/SQLite_50000_produkter", [&](benchmark::State& st) {
        for (auto _ : st) {
            const Resultat r = serverlasning(
                s,
                QStringLiteral("SELECT %1 FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer")
                    .arg(prisproduktkolumner),
                {s.klientid});
            benchmark::DoNotOptimize(r.antal());
        }
    })->Unit(benchmark::kMillisecond);

    // One order row as the order window prices it: the templates loaded again, the product read and priced.
    benchmark::RegisterBenchmark("Orderrad/SQLite", [&](benchmark::State& st) {
        int i = 0;
        for (auto _ : st) {
            const Rabattrader rader = laddarabattmall(s, s.aktkundrabattmall, s.aktkundnummer);
            const Kundprisresultat r = beraknakundpris(s, prodnummer((i++ * 7919) % antalProdukter), rader);
            benchmark::DoNotOptimize(r);
        }
    })->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
