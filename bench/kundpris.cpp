// Customer prices: 50,000 products priced for one customer whose two templates hold 200 rows (group rows of
// several code lengths, product rows, a campaign on some products), as a customer price list does; and one
// order row (the template load and the product read). Each beside its bare query: the same SELECTs on the
// routine's own connection, through SQLite alone or, on a PostgreSQL server, through libpq alone. On the
// embedded database always; with BRISKO_TEST_PG also on a fresh database of that server (the measurements
// named .../postgres).
//
// Plans (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL 15 with the same tables and indexes):
//   the products, clientid = ? ORDER BY Prodnummer NULLS FIRST
//       SQLite: SEARCH Produktreg USING INDEX produktreg_ix1 (clientid=?), no sort
//       PostgreSQL: Index Scan using produktreg_ix1
//   the template rows, clientid = ? AND (Rabattmallnr = ? OR Rabattmallnr = ?)
//       SQLite: SEARCH Rabattmall USING INDEX rabattmall_ix1 (clientid=? AND Rabattmallnr=?) (the OR as IN),
//               USE TEMP B-TREE FOR ORDER BY (200 rows)
//       PostgreSQL: Seq Scan on rabattmall (200 rows: cheaper than the index)
// Run: ./build/bench/bench_kundpris   or   BRISKO_TEST_PG=127.0.0.1:5432 ./build/bench/bench_kundpris
#include "pricing/kundpris.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "pgbar.h"
#include "pricing/rabattmall.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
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
    Fyllning f(s);
    for (int i = 0; i < antalProdukter; ++i) {
        const bool kampanj = i % 10 == 0;
        f.rad(QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, Utpris1, "
                             "Utpris2, Utpris3, Inpris, Rabattfran, Rabatttill, Rabattpris, Prisfaktor) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
              {s.klientid, prodnummer(i), QStringLiteral("Färg %1").arg(i), produktgrupp(i), 100.0 + i % 97,
               95.0 + i % 89, 90.0 + i % 83, 50.25, kampanj ? QStringLiteral("2010-06-01") : QString(),
               kampanj ? QStringLiteral("2010-06-30") : QString(), kampanj ? 3 : 0});
    }
    for (int i = 0; i < antalGrupprader; ++i)
        f.rad(QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktgrupp, Prislista, "
                             "Rabatt) VALUES (?, 'GEM', ?, ?, ?)"),
              {s.klientid, mallgrupp(i), 1 + i % 3, 2.5 + i % 20});
    for (int i = 0; i < antalProduktrader; ++i)
        f.rad(QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktnummer, Prislista, "
                             "Rabatt, Fastpris) VALUES (?, '10001', ?, ?, 5, ?)"),
              {s.klientid, prodnummer(i * 997), i % 2 ? 0 : 2, 77.5});
    f.klar();
    t.commit();
    analysera(s);
}

const QString produkter = QStringLiteral("SELECT %1 FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer NULLS FIRST")
                              .arg(prisproduktkolumner);
const QString mallrader =
    QStringLiteral("SELECT Rabattmallnr, Mallbeskrivning, Produktgrupp, Produktnummer, Prislista, Rabatt, "
                   "Fastpris, Fron, Tom FROM Rabattmall WHERE clientid = ? AND (Rabattmallnr = ? OR "
                   "Rabattmallnr = ?) ORDER BY COALESCE(Produktgrupp, '') DESC, COALESCE(Produktnummer, '')");

// The customer prices of one backend, each beside its bare queries on the routine's own connection.
struct Kundpriser {
    Session s;
    Barsats barProdukter, barMall, barProdukt;

    explicit Kundpriser(Session session)
        : s(std::move(session)), barProdukter(s, produkter), barMall(s, mallrader),
          barProdukt(s,
                     QStringLiteral("SELECT * FROM Produktreg WHERE clientid = ? AND Prodnummer = ? ORDER BY "
                                    "Prodnummer LIMIT 1")) {}

    void registrera(const QString& backend) {
        auto namnet = [&backend](const char* matning) {
            return (QLatin1String(matning) + backend).toStdString();
        };
        // A customer price list: the templates, every product read straight into its price values and
        // priced. The bare query is the read of the products.
        benchmark::RegisterBenchmark(
            namnet("Kundprislista/50000_produkter_200_mallrader").c_str(),
            [this](benchmark::State& st) {
                sidaVidSida(
                    st,
                    [&] {
                        const Kundprissattning k(s);
                        Money summa;
                        int antal = 0;
                        prisaprodukter(s, k,
                                       [&](const QString&, const Prisprodukt&, const Kundprisresultat& r) {
                                           summa += r.pris;
                                           ++antal;
                                       });
                        if (antal != antalProdukter) st.SkipWithError("fel antal produkter");
                        benchmark::DoNotOptimize(summa);
                    },
                    [&] { barProdukter.kor({s.klientid}); });
            })
            ->Unit(benchmark::kMillisecond);

        // The same read into the rows of a result (what a routine gets from serverlasning), without
        // pricing.
        benchmark::RegisterBenchmark(
            namnet("Produktlasning/Resultat_50000_produkter").c_str(),
            [this](benchmark::State& st) {
                sidaVidSida(
                    st, [&] { benchmark::DoNotOptimize(serverlasning(s, produkter, {s.klientid}).antal()); },
                    [&] { barProdukter.kor({s.klientid}); });
            })
            ->Unit(benchmark::kMillisecond);

        // One order row as the order window prices it: the templates loaded again, the product read and
        // priced. The bare queries are the template read and the product read.
        benchmark::RegisterBenchmark(namnet("Orderrad/mallar_och_produkt").c_str(), [this](benchmark::State&
                                                                                               st) {
            int i = 0;
            QString nr;
            sidaVidSida(
                st,
                [&] {
                    nr = prodnummer((i++ * 7919) % antalProdukter);
                    const Rabattrader rader = laddarabattmall(s, s.aktkundrabattmall, s.aktkundnummer);
                    const Kundprisresultat r = beraknakundpris(s, nr, rader);
                    benchmark::DoNotOptimize(r);
                },
                [&] {
                    barMall.kor({s.klientid, s.aktkundrabattmall, s.aktkundnummer});
                    barProdukt.kor({s.klientid, nr});
                });
        })->Unit(benchmark::kMicrosecond);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    std::vector<std::unique_ptr<Kundpriser>> matningar;
    for (const Backend b : benchbackends()) {
        Session s = benchsessionPa(b, katalog, QStringLiteral("kundpris"));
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
        matningar.push_back(std::make_unique<Kundpriser>(std::move(s)));
        matningar.back()->registrera(backendnamn(b));
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
