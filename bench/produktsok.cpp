// The product search list by product type (hamptaplista, "Prodtyp"): the first thousand products of one
// type in number order, copied into the list's work table, beside the bare statement: the same SELECT on
// the routine's own connection (through SQLite's interface or libpq), prepared once outside the timing,
// every column of every row read. 50,000 products in four types of 12,500 each, numbered out of step with
// the order they were written in; each round lists the next type. On the embedded database and, with
// BRISKO_TEST_PG=host:port, on a fresh database of a PostgreSQL server (the measurement named .../postgres).
// Before the timing both sides are checked to list the same thousand products in the same order.
//
// Plans, SELECT ... FROM Produktreg WHERE clientid = ? AND Produkttyp = ? ORDER BY Prodnummer NULLS FIRST
// LIMIT 1000:
//   SQLite (EXPLAIN QUERY PLAN): SEARCH Produktreg USING INDEX produktreg_ix1 (clientid=?), no sort.
//   PostgreSQL 15 (EXPLAIN EXECUTE with untyped values, as the program sends them):
//       Limit -> Index Scan using produktreg_ix1 on produktreg, Index Cond: (clientid = 'BENCH'),
//       Filter: (produkttyp = 'T01'), about 4,000 index entries walked for the thousand rows, no sort.
//   With the index made with empty numbers last (as a database made by the earlier version keeps it until
//   its next start) the same statement is Limit -> Sort (top-N heapsort) -> Seq Scan on produktreg, every
//   product of the type compared under the case-blind collation.
// Run: BRISKO_TEST_PG=127.0.0.1:55432 taskset -c 6,7 ./build/bench/bench_produktsok --benchmark_repetitions=3
#include "benchmiljo.h"
#include "core/databas.h"
#include "pgbar.h"
#include "products/produktsokning.h"
#include "schema/tabeller.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int produkter = 50000;
constexpr int typer = 4;

QString typ(int i) {
    return QStringLiteral("T%1").arg(i % typer, 2, 10, QLatin1Char('0'));
}

void fyll(const Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    Fyllning f(s);
    for (int i = 0; i < produkter; ++i)
        f.rad(QStringLiteral(
                  "INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, Produkttyp, "
                  "Enhet, Utpris1, Inpris) VALUES (?, ?, ?, ?, ?, 'st', ?, ?)"),
              {s.klientid, QStringLiteral("P%1").arg((i * 7919) % produkter, 6, 10, QLatin1Char('0')),
               QStringLiteral("Produkt %1").arg(i), QStringLiteral("G%1").arg(i % 50), typ(i), 10 + i % 90,
               5 + i % 40});
    f.klar();
    t.commit();
    analysera(s);
}

// The search list of one backend beside the bare read of the routine's statement on the same connection.
struct Produktsok {
    Session s;
    std::unique_ptr<Barsats> bar;

    // The work tables belong to the session object itself (its own in-memory database), so they are made
    // for the session the measurement keeps.
    explicit Produktsok(Session sess) : s(std::move(sess)) {
        skapaallaarbetstabeller(s);
        bar = std::make_unique<Barsats>(
            s,
            QStringLiteral("SELECT Prodnummer, Prodnamn, Produktgrupp, Antiforpack, Antal, Enhet, Utpris1 AS "
                           "pris1, Inpris FROM Produktreg WHERE clientid = ? AND Produkttyp = ? ORDER BY "
                           "Prodnummer NULLS FIRST LIMIT 1000"));
    }

    // Both sides list the same thousand products in the same order, for every type; stops the run if not.
    void jamfor() {
        for (int i = 0; i < typer; ++i) {
            const int n = hamptaplista(s, typ(i), QStringLiteral("Prodtyp"));
            const Resultat lista =
                lokallasning(s, QStringLiteral("SELECT prodnummer FROM produktlista ORDER BY rowid"));
            QStringList barnummer;
            bar->varje({s.klientid, typ(i)}, [&](const Barrad& r) { barnummer.append(r.text(0)); });
            QStringList listnummer;
            for (int k = 0; k < lista.antal(); ++k)
                listnummer.append(lista.text(k, u"prodnummer"));
            if (n != 1000 || listnummer != barnummer)
                Bardatabas::stopp(qPrintable(QStringLiteral("typ %1: listan %2 produkter, den bara frågan %3")
                                                 .arg(typ(i))
                                                 .arg(n)
                                                 .arg(barnummer.size())));
        }
    }

    void registrera(const QString& backend) {
        benchmark::RegisterBenchmark(
            (QStringLiteral("hamptaplista/Prodtyp_50000_produkter") + backend).toStdString().c_str(),
            [this](benchmark::State& st) {
                int i = 0;
                sidaVidSida(
                    st,
                    [&] {
                        if (hamptaplista(s, typ(i), QStringLiteral("Prodtyp")) != 1000)
                            st.SkipWithError("listan blev inte hel");
                    },
                    [&] {
                        if (bar->kor({s.klientid, typ(i)}) != 1000) st.SkipWithError("bar läsning inte hel");
                        ++i;
                    });
            })
            ->Unit(benchmark::kMillisecond);
    }
};

} // namespace

int main(int argc, char** argv) {
    // The search shows its hourglass, which needs the application of the windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir katalog;
    std::vector<std::unique_ptr<Produktsok>> matningar;
    for (const Backend b : benchbackends()) {
        Session s = benchsessionPa(b, katalog, QStringLiteral("produktsok"));
        fyll(s);
        matningar.push_back(std::make_unique<Produktsok>(std::move(s)));
        matningar.back()->jamfor();
        matningar.back()->registrera(backendnamn(b));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
