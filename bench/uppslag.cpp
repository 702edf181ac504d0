// Lookups: products by number, name and bar code with 50,000 products of the company among three companies,
// customers by number and name with 5,000 customers of the company. Each lookup is timed beside its bare
// query (the same SELECT with the same values on the same connection, through SQLite alone or, on a
// PostgreSQL server, through libpq alone). On the embedded database always; with BRISKO_TEST_PG also on a
// fresh database of that server (the measurements named .../postgres).
//
// Plans (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL 15 with the same tables and indexes):
//   Prodnummer = ?      SQLite: SEARCH Produktreg USING INDEX produktreg_ix1 (clientid=? AND Prodnummer=?)
//                       PostgreSQL: Limit -> Index Scan using produktreg_ix1
//   Prodnamn >= ?, ORDER BY Prodnamn, Prodnummer
//                       SQLite: SEARCH Produktreg USING INDEX produktreg_ix2 (clientid=? AND Prodnamn>?),
//                               USE TEMP B-TREE FOR RIGHT PART OF ORDER BY (the products of one name)
//                       PostgreSQL: Limit -> Incremental Sort (presorted Prodnamn) -> Index Scan produktreg_ix2
//   Eankod = ?, ORDER BY +Prodnummer (SQLite), Prodnummer (PostgreSQL)
//                       SQLite: SEARCH Produktreg USING INDEX produktreg_ix3 (clientid=? AND Eankod=?),
//                               USE TEMP B-TREE FOR ORDER BY (the products of one bar code)
//                       PostgreSQL: produktreg_ix3, its few rows sorted (as fast as the number lookup)
//   Kundnummer >= ?     SQLite: SEARCH Kundreg USING INDEX kundreg_ix1 (clientid=? AND Kundnummer>?)
//                       PostgreSQL: Limit -> Index Scan using kundreg_ix1
//   Kundnamn >= ?, ORDER BY Kundnamn, Kundnummer
//                       SQLite: SEARCH Kundreg USING INDEX kundreg_ix2 (clientid=? AND Kundnamn>?),
//                               USE TEMP B-TREE FOR RIGHT PART OF ORDER BY (the customers of one name)
//                       PostgreSQL: Limit -> Incremental Sort (presorted Kundnamn) -> Index Scan kundreg_ix2
// Run: ./build/bench/bench_uppslag   or   BRISKO_TEST_PG=127.0.0.1:5432 ./build/bench/bench_uppslag
#include "benchmiljo.h"
#include "core/databas.h"
#include "core/kund.h"
#include "core/produkt.h"
#include "pgbar.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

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
    Fyllning f(s);
    for (const QString& klient : foretag) {
        for (int i = 0; i < produkterPerForetag; ++i)
            f.rad(QStringLiteral(
                      "INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Eankod, Utpris1, Inpris, "
                      "Antal, Prisfaktor, Enhet) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {klient, prodnummer(i), prodnamn(i), eankod(i), 100.0 + i % 97, 50.25, 10, 1.0,
                   QStringLiteral("st")});
        for (int i = 0; i < kunderPerForetag; ++i)
            f.rad(QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Ort, Kreditdagar, "
                                 "Kreditgrans) VALUES (?, ?, ?, ?, ?, ?)"),
                  {klient, kundnummer(i), kundnamn(i), QStringLiteral("Växjö"), 30, 5000});
    }
    f.klar();
    t.commit();
    analysera(s);
}

const QString produktfraga =
    QStringLiteral("SELECT * FROM Produktreg WHERE clientid = ? AND %1 ORDER BY %2 LIMIT 1");
const QString kundfraga =
    QStringLiteral("SELECT * FROM Kundreg WHERE clientid = ? AND %1 ORDER BY %2 LIMIT 1");

// A lookup of a random one of antal beside its bare query with another random one of the same kind: with the
// row the routine has just read, the bare query would find that row's pages already in the database's
// cache and the routine alone would pay for reading them.
template <typename Uppslag, typename Bar>
void mat(benchmark::State& state, int antal, Uppslag uppslag, Bar bar) {
    std::mt19937 slump(42), slumpBar(4711);
    std::uniform_int_distribution<int> val(0, antal - 1);
    sidaVidSida(
        state,
        [&] {
            const QString svar = uppslag(val(slump));
            if (svar != QLatin1String("JA")) state.SkipWithError("inte funnen");
            benchmark::DoNotOptimize(svar);
        },
        [&] {
            if (bar(val(slumpBar)) != 1) state.SkipWithError("bar fråga utan svar");
        });
}

// The lookups of one backend, each beside its bare query on the routine's own connection.
struct Uppslag {
    Session s;
    Barsats barNummer, barNamn, barEan, barNasta, barKund, barKundnamn, barKundnasta;

    explicit Uppslag(Session session)
        : s(std::move(session)),
          barNummer(s, produktfraga.arg(QStringLiteral("Prodnummer = ?"), QStringLiteral("Prodnummer"))),
          barNamn(s, produktfraga.arg(QStringLiteral("Prodnamn >= ?"),
                                            QStringLiteral("Prodnamn, Prodnummer NULLS FIRST"))),
          barEan(s, produktfraga.arg(QStringLiteral("Eankod = ?"),
                                     serverbackend(s) == Backend::SQLite ? QStringLiteral("+Prodnummer")
                                                                         : QStringLiteral("Prodnummer"))),
          barNasta(s, produktfraga.arg(QStringLiteral("Prodnummer > ?"), QStringLiteral("Prodnummer"))),
          barKund(s, kundfraga.arg(QStringLiteral("Kundnummer >= ?"), QStringLiteral("Kundnummer"))),
          barKundnamn(s,
                      kundfraga.arg(QStringLiteral("Kundnamn >= ?"),
                                    QStringLiteral("Kundnamn, Kundnummer NULLS FIRST"))),
          barKundnasta(s, kundfraga.arg(QStringLiteral("Kundnamn >= ? AND (Kundnamn > ? OR Kundnummer > ?)"),
                                        QStringLiteral("Kundnamn, Kundnummer NULLS FIRST"))) {}

    void registrera(const QString& backend) {
        const QString klient = s.klientid;
        auto namnet = [&backend](const char* matning) {
            return (QLatin1String(matning) + backend).toStdString();
        };
        benchmark::RegisterBenchmark(
            namnet("hamtaprodukt/Prodnummer").c_str(), [this, klient](benchmark::State& st) {
                mat(
                    st, produkterPerForetag,
                    [this](int i) {
                        return hamtaprodukt(s, prodnummer(i), QStringLiteral("Prodnummer"), QString());
                    },
                    [&](int i) {
                        return barNummer.kor({klient, prodnummer(i)});
                    });
            });
        benchmark::RegisterBenchmark(namnet("hamtaprodukt/Prodnamn").c_str(), [this,
                                                                               klient](benchmark::State& st) {
            mat(
                st, produkterPerForetag,
                [this](int i) { return hamtaprodukt(s, prodnamn(i), QStringLiteral("Prodnamn"), QString()); },
                [&](int i) {
                    return barNamn.kor({klient, prodnamn(i)});
                });
        });
        benchmark::RegisterBenchmark(
            namnet("hamtaprodukt/EANKod").c_str(), [this, klient](benchmark::State& st) {
                mat(
                    st, produkterPerForetag,
                    [this](int i) { return hamtaprodukt(s, eankod(i), QStringLiteral("EANKod"), QString()); },
                    [&](int i) {
                        return barEan.kor({klient, eankod(i)});
                    });
            });
        benchmark::RegisterBenchmark(
            namnet("hamtaprodukt/Prodnummer_Framat").c_str(), [this, klient](benchmark::State& st) {
                mat(
                    st, produkterPerForetag - 1,
                    [this](int i) {
                        return hamtaprodukt(s, prodnummer(i), QStringLiteral("Prodnummer"),
                                            QStringLiteral("Framåt"));
                    },
                    [&](int i) {
                        return barNasta.kor({klient, prodnummer(i)});
                    });
            });
        benchmark::RegisterBenchmark(
            namnet("hamtakund/Kundnummer").c_str(), [this, klient](benchmark::State& st) {
                mat(
                    st, kunderPerForetag,
                    [this](int i) {
                        return hamtakund(s, kundnummer(i), QStringLiteral("Kundnummer"), QString());
                    },
                    [&](int i) {
                        return barKund.kor({klient, kundnummer(i)});
                    });
            });
        benchmark::RegisterBenchmark(namnet("hamtakund/Kundnamn").c_str(), [this,
                                                                            klient](benchmark::State& st) {
            mat(
                st, kunderPerForetag,
                [this](int i) { return hamtakund(s, kundnamn(i), QStringLiteral("Kundnamn"), QString()); },
                [&](int i) {
                    return barKundnamn.kor({klient, kundnamn(i)});
                });
        });
        // Browsing forward through customers who share a name (four customers per name): the number lookup
        // and the step, each beside its bare query.
        benchmark::RegisterBenchmark(
            namnet("hamtakund/Kundnamn_Framat").c_str(), [this, klient](benchmark::State& st) {
                mat(
                    st, kunderPerForetag,
                    [this](int i) {
                        hamtakund(s, kundnummer(i), QStringLiteral("Kundnummer"), QString());
                        const QString svar =
                            hamtakund(s, s.aktkundnamn, QStringLiteral("Kundnamn"), QStringLiteral("Framåt"));
                        return svar == QLatin1String("Finns ej") ? QStringLiteral("JA") : svar;
                    },
                    [&](int i) {
                        barKund.kor({klient, kundnummer(i)});
                        barKundnasta.kor({klient, kundnamn(i), kundnamn(i), kundnummer(i)});
                        return 1;
                    });
            });
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    std::vector<std::unique_ptr<Uppslag>> matningar;
    for (const Backend b : benchbackends()) {
        Session s = benchsessionPa(b, katalog, QStringLiteral("uppslag"));
        fyll(s);
        matningar.push_back(std::make_unique<Uppslag>(std::move(s)));
        matningar.back()->registrera(backendnamn(b));
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections close after the bare statements on them are finalized, when the thread's
    // connections go.
    return 0;
}
