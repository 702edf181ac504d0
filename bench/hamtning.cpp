// The fetch of a stored order whose rows carry their version mark (orderhamta, as the order window fetches
// it by its number), beside the bare query: the statements the fetch sends, the order's rows and the
// customer's open interest lines, prepared once and run through SQLite's interface or libpq on the fetch's
// own connection, the two sides alternating first round by round. Each round starts from an empty cart
// (untimed). Measured alone, and while another workstation posts sales on the same database: a thread with
// its own session, connection and cart that invoices three of twelve products after the other, as a
// counter does. The order has ten rows; the customer has no open interest.
//
// The tables are small, so their plans matter little: PostgreSQL reads both by a sequential scan and sorts.
// The same source builds on an earlier release, whose fetch is measured the same way (bench/README.md).
// Run: ./build/bench/bench_hamtning   or   BRISKO_TEST_PG=127.0.0.1:5432 ./build/bench/bench_hamtning
#include "benchmiljo.h"
#include "butik.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/nummerserie.h"
#include "orders/kundvagn.h"
#include "orders/lagrade.h"
#include "pgbar.h"
#include "schema/tabeller.h"
#include "tests/support/forsaljning.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int orderrader = 10;

// Customer 10 with credit, twelve products with a large stock, the series of orders and invoices, and stored
// order 77 of ten rows, all of one save's mark.
void fyll(Session& s) {
    s.behorighetsniva = 1;
    s.ftglagerup = u"Fakt"_s;
    s.ftglagerred = 1;
    s.ftgantalfaktura = 1;
    s.ftgmoms1 = 25;
    s.momssatser[1] = 0.25;
    skapaallatabeller(s);
    Transaktion t(s);
    kundOchVaror(s);
    for (const auto& [serie, nasta] : {std::pair{serie::ordernummer, 1001}, {serie::fakturanummer, 5001}})
        serverskrivning(s, u"INSERT INTO nummerserier (clientid, Serienamn, Next1) VALUES (?, ?, ?)"_s,
                        {s.klientid, serie, nasta});
    for (int i = 0; i < orderrader; ++i)
        serverskrivning(
            s,
            u"INSERT INTO Ordrar (clientid, Ordernummer, Orderdatum, Kundnummer, Kundnamn, Produktnummer, "
            "Produktnamn, Antal, apris, Prisfaktor, Kontonummer, Varreferens, Momstyp, Kreditdagar, Ordertyp, "
            "Ordning, Version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {s.klientid, u"77"_s, u"2010-06-01"_s, u"10"_s, u"Färghuset AB"_s, butiksvara(i),
             u"Vara %1"_s.arg(i + 1), i + 1, 100, 1, u"3010"_s, u"Anna Ek"_s, 1, 30, u"Standard"_s, i + 1,
             u"6f1c2a3e-5b7d-4e8f-9a0b-1c2d3e4f5a6b"_s});
    t.commit();
    analysera(s);
}

// Another workstation posting sales until it is told to stop.
class Saljare {
public:
    explicit Saljare(const Session& foretaget)
        : trad_([this, foretaget] {
              Session s = foretaget;
              skapaallaarbetstabeller(s);
              std::mt19937 slump(4711);
              while (!sluta_) {
                  Forsaljning f;
                  for (const QString& p : utvalda(slump, 3))
                      f.rader.append({p, 1});
                  dialogtest::svaraJa();
                  fakturera(s, f, [] {});
                  ++salda_;
              }
              stangAnslutningar();
              { QSqlDatabase::database(s.lokalanslutning(), false).close(); }
              QSqlDatabase::removeDatabase(s.lokalanslutning());
          }) {}
    ~Saljare() { stoppa(); }
    // Stops after the sale under way; gives the sales posted.
    int stoppa() {
        sluta_ = true;
        if (trad_.joinable()) trad_.join();
        return salda_;
    }

private:
    std::atomic<bool> sluta_{false};
    std::atomic<int> salda_{0};
    std::thread trad_;
};

struct Hamtmatning {
    QTemporaryDir katalog;
    Session s;
    std::unique_ptr<Barsats> rader, rantor;
};

std::vector<std::unique_ptr<Hamtmatning>> matningar;

void registrera(Backend b) {
    auto m = std::make_unique<Hamtmatning>();
    m->s = benchsessionPa(b, m->katalog, u"hamtning"_s);
    fyll(m->s);
    skapaallaarbetstabeller(m->s);
    m->rader = std::make_unique<Barsats>(
        m->s, u"SELECT * FROM Ordrar WHERE Ordernummer = ? AND clientid = ? ORDER BY Ordning NULLS FIRST"_s);
    m->rantor = std::make_unique<Barsats>(
        m->s, u"SELECT * FROM Drojsranta WHERE Kundnummer = ? AND clientid = ? ORDER BY Ordning NULLS FIRST"_s);
    Hamtmatning* p = m.get();
    matningar.push_back(std::move(m));
    for (const bool bredvid : {false, true}) {
        const std::string namn = (u"orderhamta_markerad/"_s +
                                  (bredvid ? u"bredvid_forsaljningar"_s : u"ensam"_s) + backendnamn(b))
                                     .toStdString();
        benchmark::RegisterBenchmark(namn.c_str(), [p, bredvid](benchmark::State& st) {
            std::unique_ptr<Saljare> saljare;
            if (bredvid) saljare = std::make_unique<Saljare>(p->s);
            const auto t0 = std::chrono::steady_clock::now();
            sidaVidSidaVaxlande(
                st, [] {},
                [&] {
                    Orderdokument d;
                    if (!orderhamta(p->s, d, u"77"_s, {}).hittad) st.SkipWithError("ordern hittades inte");
                },
                [&] {
                    if (p->rader->kor({u"77"_s, p->s.klientid}) != orderrader)
                        st.SkipWithError("raderna saknas");
                    p->rantor->kor({u"10"_s, p->s.klientid});
                },
                [&](bool) { tomkundvagn(p->s); });
            if (saljare) {
                const double sek = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                st.counters["salda_per_s"] = saljare->stoppa() / sek;
            }
        })->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    dialogtest::aktivera();
    ordertryck().skrivfaktura = [](Session&, Skrivare&, const Dokumenthuvud&) {
        return Dokumentutfall{.skriven = true};
    };
    for (const Backend b : benchbackends())
        registrera(b);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    matningar.clear();
    stangAnslutningar();
    return 0;
}
