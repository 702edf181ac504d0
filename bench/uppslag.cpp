// Lookup times on the embedded database: products by number, name and bar code with 50,000 products of
// the company among three companies, customers by number and name with 5,000 customers of the company.
// Run: ./build/bench/bench_uppslag
#include "benchmiljo.h"
#include "core/databas.h"
#include "core/kund.h"
#include "core/produkt.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int produkterPerForetag = 50000;
constexpr int kunderPerForetag = 5000;
const QStringList foretag{QStringLiteral("ANDRA"), QStringLiteral("BENCH"), QStringLiteral("TREDJE")};

QString prodnummer(int i) {
    return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
}
// Names in another order than the numbers, as in a real register.
QString prodnamn(int i) {
    return QStringLiteral("Färg %1").arg((i * 7919) % produkterPerForetag, 6, 10, QLatin1Char('0'));
}
QString eankod(int i) {
    return QStringLiteral("73%1").arg(i, 11, 10, QLatin1Char('0'));
}
QString kundnummer(int i) {
    return QString::number(10000 + i);
}
QString kundnamn(int i) {
    return QStringLiteral("Kund %1").arg((i * 613) % (kunderPerForetag / 4), 5, 10, QLatin1Char('0'));
}

void fyll(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    for (const QString& klient : foretag) {
        for (int i = 0; i < produkterPerForetag; ++i)
            serverskrivning(
                s,
                QStringLiteral(
                    "INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Eankod, Utpris1, Inpris, "
                    "Antal, Prisfaktor, Enhet) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {klient, prodnummer(i), prodnamn(i), eankod(i), 100.0 + i % 97, 50.25, 10, 1.0,
                 QStringLiteral("st")});
        for (int i = 0; i < kunderPerForetag; ++i)
            serverskrivning(
                s,
                QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Ort, Kreditdagar, "
                               "Kreditgrans) VALUES (?, ?, ?, ?, ?, ?)"),
                {klient, kundnummer(i), kundnamn(i), QStringLiteral("Växjö"), 30, 5000});
    }
    t.commit();
}

template <typename Uppslag> void mat(benchmark::State& state, int antal, Uppslag uppslag) {
    std::mt19937 slump(42);
    std::uniform_int_distribution<int> val(0, antal - 1);
    for (auto _ : state) {
        const QString svar = uppslag(val(slump));
        if (svar != QLatin1String("JA")) state.SkipWithError("inte funnen");
        benchmark::DoNotOptimize(svar);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    fyll(s);

    benchmark::RegisterBenchmark("hamtaprodukt/Prodnummer", [&s](benchmark::State& st) {
        mat(st, produkterPerForetag,
            [&s](int i) { return hamtaprodukt(s, prodnummer(i), QStringLiteral("Prodnummer"), QString()); });
    });
    benchmark::RegisterBenchmark("hamtaprodukt/Prodnamn", [&s](benchmark::State& st) {
        mat(st, produkterPerForetag,
            [&s](int i) { return hamtaprodukt(s, prodnamn(i), QStringLiteral("Prodnamn"), QString()); });
    });
    benchmark::RegisterBenchmark("hamtaprodukt/EANKod", [&s](benchmark::State& st) {
        mat(st, produkterPerForetag,
            [&s](int i) { return hamtaprodukt(s, eankod(i), QStringLiteral("EANKod"), QString()); });
    });
    benchmark::RegisterBenchmark("hamtaprodukt/Prodnummer_Framat", [&s](benchmark::State& st) {
        mat(st, produkterPerForetag - 1, [&s](int i) {
            return hamtaprodukt(s, prodnummer(i), QStringLiteral("Prodnummer"), QStringLiteral("Framåt"));
        });
    });
    benchmark::RegisterBenchmark("hamtakund/Kundnummer", [&s](benchmark::State& st) {
        mat(st, kunderPerForetag,
            [&s](int i) { return hamtakund(s, kundnummer(i), QStringLiteral("Kundnummer"), QString()); });
    });
    benchmark::RegisterBenchmark("hamtakund/Kundnamn", [&s](benchmark::State& st) {
        mat(st, kunderPerForetag,
            [&s](int i) { return hamtakund(s, kundnamn(i), QStringLiteral("Kundnamn"), QString()); });
    });
    // Browsing forward through customers who share a name (four customers per name).
    benchmark::RegisterBenchmark("hamtakund/Kundnamn_Framat", [&s](benchmark::State& st) {
        mat(st, kunderPerForetag, [&s](int i) {
            hamtakund(s, kundnummer(i), QStringLiteral("Kundnummer"), QString());
            const QString svar =
                hamtakund(s, s.aktkundnamn, QStringLiteral("Kundnamn"), QStringLiteral("Framåt"));
            return svar == QLatin1String("Finns ej") ? QStringLiteral("JA") : svar;
        });
    });

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stangAnslutningar();
    return 0;
}
