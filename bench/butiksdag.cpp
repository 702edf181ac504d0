// A shop's mixed day on a PostgreSQL server: ten workstations selling, measured alone, beside four
// workstations receiving goods and two making recipe batches on the same twelve products, and beside the same
// six doing the same work on twelve other products (the control), round by round in turn in one run. A sale
// is an invoice of three of the products, a receipt a purchase order of four typed and received (every other
// one saved, fetched again by its number and received), a batch one kilogram of four drawn from the stock;
// each workstation picks its products and their order at random, as clerks type them. The control loads the
// cores of the machine and the server as the mixed day does but shares no stock row with the sellers: what
// the sellers lose beside it is the sharing of the cores, and what they lose beyond it beside the mixed day
// is the waiting for the same stock rows. Counters: sales per second alone (ensam), beside the others
// (blandat) and beside the control (kontroll), the ratios kvot = blandat / ensam and
// kvot_kontroll = kontroll / ensam, receipts and batches per second beside the sellers (inlev_per_s,
// satser_per_s, and kontroll_inlev_per_s, kontroll_satser_per_s in the control), and the postings the clerks
// were told had failed (fel) and the texts of the server they read (servertext).
//
// Each workstation is a thread with its own session, connection and work tables, as copies of the program on
// several machines; the recipe database is the company's own (one database on the server). A round lasts a
// few seconds; each workstation starts no posting after it, and the sales posted (their receivables) are
// counted over the time until the last seller stopped.
//
// Needs BRISKO_TEST_PG=host:port of a throw-away server on which the user postgres may create databases (as
// test.sh starts one), with room for 17 connections. Run:
//     BRISKO_TEST_PG=127.0.0.1:5432 ./build/bench/bench_butiksdag --benchmark_repetitions=5
#include "benchmiljo.h"
#include "butik.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/nummerserie.h"
#include "pgbar.h"
#include "purchasing/bestallningslagring.h"
#include "purchasing/bestallningsrader.h"
#include "purchasing/inleverans.h"
#include "recipes/sats.h"
#include "schema/tabeller.h"
#include "tests/support/forsaljning.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int saljare = 10, mottagare = 4, satsmakare = 2;
constexpr auto rundtid = std::chrono::seconds(3);

using Klocka = std::chrono::steady_clock;

// The company on a fresh server database: every table, the recipe tables beside them, one customer with
// credit, twice twelve products with a large stock, the series of invoices, orders, purchase orders and
// batches.
Session foretag(QTemporaryDir& katalog) {
    Session s;
    benchsession(s, katalog);
    postgresSession(s, katalog, u"butiksdag"_s);
    s.receptdatabasnamn = s.databasnamn;
    s.behorighetsniva = 1;
    s.ftglagerup = u"Fakt"_s;
    s.ftglagerred = 1;
    s.ftgantalfaktura = 1;
    s.ftgmoms1 = 25;
    skapaallatabeller(s);
    skapaallarecepttabeller(s, s.receptdatabasnamn);
    kundOchVaror(s, 2 * antalProdukter);
    for (const auto& [serie, nasta] : {std::pair{serie::ordernummer, 1001},
                                       {serie::fakturanummer, 5001},
                                       {bestserie, 500},
                                       {batchserie, 1}})
        serverskrivning(s, u"INSERT INTO nummerserier (clientid, Serienamn, Next1) VALUES (?, ?, ?)"_s,
                        {s.klientid, serie, nasta});
    analysera(s);
    return s;
}

struct Runda {
    int salda = 0; // invoices posted: their receivables
    std::atomic<int> mottagna{0}, satser{0}, fel{0}, servertext{0};
    std::atomic<int64_t> sistaSaljare{0}; // when the last seller stopped, in ns from the start
};

void raknaFel(Runda& r, const QString& text) {
    ++r.fel;
    if (text.contains(u"ERROR"_s) || text.contains(u"deadlock"_s) || text.contains(u"(40P01)"_s))
        ++r.servertext;
}

// The kinds of round: the sellers alone, beside the receivers and batch makers on their products, and beside
// the same receivers and batch makers on the other twelve.
enum class Slag { Ensam, Blandat, Kontroll };

// One workstation's work until the round's time is up, on the twelve products from the first.
void arbetsplats(const Session& foretaget, int roll, int nr, int forsta, Runda& r, std::barrier<>& start,
                 Klocka::time_point& t0) {
    Session s = foretaget;
    skapaallaarbetstabeller(s);
    std::mt19937 slump(unsigned(nr * 7919 + 17));
    Bestallningsdokument d;
    start.arrive_and_wait();
    const Klocka::time_point slut = t0 + rundtid;
    for (int v = 0; Klocka::now() < slut; ++v) {
        if (roll == 0) {
            Forsaljning f;
            for (const QString& p : utvalda(slump, 3, forsta))
                f.rader.append({p, 1});
            dialogtest::svaraJa();
            fakturera(s, f, [] {});
            continue;
        }
        try {
            if (roll == 1) {
                nyBestallning(s, d);
                d.levnamn = u"Färgkompaniet"_s;
                d.bestdatum = s.arbetsdatum;
                for (const QString& p : utvalda(slump, 4, forsta)) {
                    Bestallningsrad b;
                    b.Prodnummer = p;
                    b.Antal = b.Antlev = 2;
                    b.PF = 1;
                    b.inpris = Money::kronor(10);
                    b.Status = u"Reg"_s;
                    laggtillbestrad(s, b);
                }
                if (v % 2 == 1) {
                    const QString nummer = bestallningsnummer(s, d);
                    sparabestallning(s, d);
                    besthamta(s, d, nummer);
                }
                inleverera(s, d, false);
                ++r.mottagna;
            } else {
                Sats sats;
                sats.receptnr = u"R1"_s;
                sats.receptnamn = u"Grundfärg"_s;
                for (const QString& p : utvalda(slump, 4, forsta)) {
                    Receptrad rad;
                    rad.prodnr = p;
                    rad.satsvikt = 1;
                    rad.lagertyp = u"STD"_s;
                    sats.rader.append(rad);
                }
                sparasats(s, tasatsnummer(s), sats, true);
                ++r.satser;
            }
        } catch (const DbFel& e) {
            raknaFel(r, e.text());
        }
    }
    if (roll == 0) {
        const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Klocka::now() - t0).count();
        int64_t hittills = r.sistaSaljare;
        while (ns > hittills && !r.sistaSaljare.compare_exchange_weak(hittills, ns)) {
        }
    }
    stangAnslutningar();
    { QSqlDatabase::database(s.lokalanslutning(), false).close(); }
    QSqlDatabase::removeDatabase(s.lokalanslutning());
}

int fakturor(const Session& s) {
    return serverlasning(s, u"SELECT COUNT(*) AS n FROM Kundres WHERE clientid = ?"_s, {s.klientid})
        .heltal(0, u"n"_s);
}

// A round of the sellers, of the kind given.
void runda(const Session& s, Slag slag, Runda& r) {
    const int antal = saljare + (slag == Slag::Ensam ? 0 : mottagare + satsmakare);
    const int ovrigas = slag == Slag::Kontroll ? antalProdukter : 0;
    Klocka::time_point t0;
    std::barrier start(antal + 1);
    std::vector<std::thread> tradar;
    for (int i = 0; i < antal; ++i)
        tradar.emplace_back(arbetsplats, std::cref(s),
                            i < saljare               ? 0
                            : i < saljare + mottagare ? 1
                                                      : 2,
                            i, i < saljare ? 0 : ovrigas, std::ref(r), std::ref(start), std::ref(t0));
    const int fore = fakturor(s);
    t0 = Klocka::now();
    start.arrive_and_wait();
    for (std::thread& t : tradar)
        t.join();
    r.salda = fakturor(s) - fore;
    // Every sale asks for the clerk's approval; anything else the clerks were told is a failure.
    for (const QString& t : dialogtest::visadeTexter())
        if (t != u"Godkänns fakturan ?"_s) raknaFel(r, t);
    dialogtest::aterstall();
}

double perSekund(int antal, double sekunder) {
    return sekunder > 0 ? antal / sekunder : 0;
}

void BM_Butiksdag(benchmark::State& st) {
    if (!medPostgres()) {
        st.SkipWithError("BRISKO_TEST_PG saknas");
        return;
    }
    QTemporaryDir katalog;
    const Session s = foretag(katalog);
    dialogtest::aktivera();
    const Ordertryck sparat = ordertryck();
    ordertryck().skrivfaktura = [](Session&, Skrivare&, const Dokumenthuvud&) {
        return Dokumentutfall{.skriven = true};
    };
    struct Summa {
        int salda = 0, mottagna = 0, satser = 0;
        double tid = 0, tidOvriga = 0;
    } summa[3];
    int fel = 0, servertext = 0, varv = 0;
    for (auto _ : st) {
        // Which kind goes first turns from round to round. The loop's own count (st.iterations()) stands
        // still while the loop runs, so the rounds are counted here.
        for (int k = 0; k < 3; ++k) {
            const int slag = (varv + k) % 3;
            Runda r;
            runda(s, Slag(slag), r);
            Summa& t = summa[slag];
            t.salda += r.salda;
            t.tid += double(r.sistaSaljare) / 1e9;
            t.mottagna += r.mottagna;
            t.satser += r.satser;
            t.tidOvriga += std::chrono::duration<double>(rundtid).count();
            fel += r.fel;
            servertext += r.servertext;
        }
        ++varv;
    }
    ordertryck() = sparat;
    const auto takt = [&](Slag slag) {
        const Summa& t = summa[int(slag)];
        return perSekund(t.salda, t.tid);
    };
    const double ensam = takt(Slag::Ensam), blandad = takt(Slag::Blandat), kontroll = takt(Slag::Kontroll);
    const Summa &b = summa[int(Slag::Blandat)], &k = summa[int(Slag::Kontroll)];
    st.counters["ensam"] = ensam;
    st.counters["blandat"] = blandad;
    st.counters["kontroll"] = kontroll;
    st.counters["kvot"] = ensam > 0 ? blandad / ensam : 0;
    st.counters["kvot_kontroll"] = ensam > 0 ? kontroll / ensam : 0;
    st.counters["inlev_per_s"] = perSekund(b.mottagna, b.tidOvriga);
    st.counters["satser_per_s"] = perSekund(b.satser, b.tidOvriga);
    st.counters["kontroll_inlev_per_s"] = perSekund(k.mottagna, k.tidOvriga);
    st.counters["kontroll_satser_per_s"] = perSekund(k.satser, k.tidOvriga);
    st.counters["fel"] = fel;
    st.counters["servertext"] = servertext;
    stangAnslutningar();
}

} // namespace

BENCHMARK(BM_Butiksdag)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
