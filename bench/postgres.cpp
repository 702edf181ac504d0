// The stock synchronisation and the price-file import on a PostgreSQL server beside the same work on the
// embedded database: both must grow linearly on the server too and stay within a few times the embedded
// database's time. On the embedded database each run is timed beside its bare side (the same statements
// through SQLite's own interface on the same connections, prepared outside the timing, every column read);
// a bare side through libpq belongs beside them where the server runs. Needs BRISKO_TEST_PG=host:port of a
// throw-away server on which the user postgres may create databases (as test.sh starts one); without it
// only the embedded side runs. Run: BRISKO_TEST_PG=127.0.0.1:5432 ./build/bench/bench_postgres
//
// The rows go a batch at a time (500 rows a statement on SQLite, 2,000 on the server, where each column of
// a batch is one array): a few statements per thousand rows instead of one or two per row.
//
// Plans (EXPLAIN QUERY PLAN on SQLite; EXPLAIN on PostgreSQL 15 with 20,000 products, custom plans):
//   source read        SELECT * FROM Produktreg WHERE clientid = ? AND lower(Produktgrupp) LIKE lower(?)
//                      ESCAPE '\' ORDER BY Prodnummer NULLS FIRST (every group beginning with the one given:
//                      '%' for all)
//                      SQLite: SEARCH Produktreg USING INDEX produktreg_ix1 (clientid=?)
//                      PostgreSQL: Sort (prodnummer NULLS FIRST, which the index's order is not) <- the
//                              company's rows, Filter: produktgrupp
//   target empty?      SELECT 1 FROM Produktreg WHERE clientid = ? LIMIT 1
//                      SQLite: SEARCH Produktreg USING COVERING INDEX produktreg_ix3 (clientid=?)
//                      PostgreSQL: Limit -> Seq Scan (stops at the first row of the company)
//   batched update     SQLite: WITH v(k, c0, ...) AS (VALUES (?, ...), ...) UPDATE Produktreg SET ... FROM v
//                              WHERE Produktreg.clientid = ? AND Produktreg.Prodnummer = v.k RETURNING ...
//                              MATERIALIZE v, SCAN v,
//                              SEARCH Produktreg USING INDEX produktreg_ix1 (clientid=? AND Prodnummer=?)
//                      PostgreSQL: UPDATE ... FROM unnest(CAST(? AS bpchar[]), ...) AS v(k, c0, ...) ...
//                              Nested Loop -> Function Scan on v,
//                              Index Scan using produktreg_ix1 (clientid = 'BENCH' AND prodnummer = v.k)
//   batched insert     SQLite: INSERT INTO Produktreg (...) VALUES (?, ...), (?, ...), ...
//                      PostgreSQL: INSERT INTO Produktreg (...) SELECT * FROM unnest(CAST(? AS bpchar[]),
//                      ...)
//                              Insert -> Function Scan on unnest
//   import lookup      SELECT Prodnummer, Inpris, ... FROM Produktreg WHERE clientid = ? AND Prodnummer IN
//                      (500 numbers)
//                      SQLite: SEARCH Produktreg USING INDEX produktreg_ix1 (clientid=? AND Prodnummer=?)
//                      PostgreSQL: Index Scan using produktreg_ix1 (clientid = 'BENCH' AND prodnummer =
//                              ANY ('{...}')); on a table never analyzed the server takes it for a few rows
//                              and reads every product of the company for each batch (Bitmap Heap Scan on
//                              produktreg_ix3, Filter: prodnummer = ANY): the import refreshes the statistics
//                              first.
#include "barimport.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "core/installation.h"
#include "imports/prisimport.h"
#include "imports/satsskrivning.h"
#include "imports/synkronisering.h"
#include "pgbar.h"
#include "schema/tabeller.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <bit>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// A session of company BENCH on database namn: a fresh PostgreSQL database, or an embedded one.
Session session(QTemporaryDir& katalog, bool postgres, const QString& namn) {
    Session s;
    benchsession(s, katalog);
    s.databasnamn = namn;
    if (postgres) postgresSession(s, katalog, namn);
    return s;
}

// The backend (0 embedded, 1 PostgreSQL) and row count of a run; false, with the run skipped, when no
// server was named.
bool korning(benchmark::State& st, bool& pg, int& antal) {
    pg = st.range(0) == 1;
    antal = int(st.range(1));
    if (pg && !medPostgres()) {
        st.SkipWithError("BRISKO_TEST_PG saknas");
        return false;
    }
    return true;
}

double sekunder(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The routine's time per round, and beside it the bare side's where there is one: counters Brisko, bar and
// kvot (Brisko / bar). bar is 0 where no bare side runs.
void rakna(benchmark::State& st, int antal, double tRutin, double tBar) {
    st.counters["Brisko"] = benchmark::Counter(tRutin, benchmark::Counter::kAvgIterations);
    st.counters["bar"] = benchmark::Counter(tBar, benchmark::Counter::kAvgIterations);
    st.counters["kvot"] = tBar > 0 ? tRutin / tBar : 0;
    st.counters["rader_per_s"] =
        benchmark::Counter(double(antal), benchmark::Counter::kIsIterationInvariantRate);
}

const QStringList produktkolumner{
    QStringLiteral("Prodnummer"),   QStringLiteral("Prodnamn"),     QStringLiteral("Inpris"),
    QStringLiteral("Prisfaktor"),   QStringLiteral("Enhet"),        QStringLiteral("Vikt"),
    QStringLiteral("Konto"),        QStringLiteral("Eankod"),       QStringLiteral("Bestallningsnummer"),
    QStringLiteral("Lageradress"),  QStringLiteral("Leverantor"),   QStringLiteral("Antiforpack"),
    QStringLiteral("Produktgrupp"), QStringLiteral("Komment1"),     QStringLiteral("Utpris1"),
    QStringLiteral("Utpris2"),      QStringLiteral("Utpris3"),      QStringLiteral("Utpris4"),
    QStringLiteral("Utpris5"),      QStringLiteral("Utpris6"),      QStringLiteral("Utpris7"),
    QStringLiteral("Grundpris"),    QStringLiteral("Grundprisrab"), QStringLiteral("Rabattfran"),
    QStringLiteral("Rabatttill"),   QStringLiteral("Rabattpris"),   QStringLiteral("Brytpunkt"),
    QStringLiteral("Brytlista"),    QStringLiteral("Prislista"),    QStringLiteral("Bladderaktiv"),
    QStringLiteral("Bildid"),       QStringLiteral("Ejrabatt")};

// The synchronisation's statements on the embedded database through SQLite's own interface, on the
// routine's connections: the check for rows of the company in the target, the source read (every column
// read), and the products as the routine's multi-row INSERTs (into an empty target) or its batched
// UPDATE ... RETURNING (every product already there), in one transaction.
class BarSynk {
public:
    BarSynk(const Session& kalla, const Session& mal, bool uppdatera)
        : k_(Bardatabas::handtag(serveranslutning(kalla))), m_(Bardatabas::handtag(serveranslutning(mal))),
          klient_(mal.klientid.toUtf8()), uppdatera_(uppdatera) {
        const QStringList infogas = QStringList{QStringLiteral("clientid")} + produktkolumner +
                                    QStringList{QStringLiteral("Antal"), QStringLiteral("Bestallningspunkt")};
        Satsskrivning sk(serveranslutning(mal), QStringLiteral("Produktreg"), QStringLiteral("Prodnummer"),
                         produktkolumner, false, infogas, mal.klientid);
        storlek_ = sk.satsstorlek();
        bredd_ = int(infogas.size());
        if (uppdatera)
            satser_ = std::make_unique<Satser>(
                m_, [&](int n) { return sk.uppdateringssats(n); }, storlek_);
        else
            satser_ = std::make_unique<Satser>(
                m_, [&](int n) { return sk.infogningssats(n); }, storlek_);
        auto forbered = [](sqlite3* h, const char* sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
                Bardatabas::stopp(sqlite3_errmsg(h));
            return st;
        };
        tomt_ = forbered(m_, "SELECT 1 FROM Produktreg WHERE clientid = ? LIMIT 1");
        kalla_ = forbered(k_, "SELECT * FROM Produktreg WHERE clientid = ? AND lower(Produktgrupp) LIKE lower(?) "
                              "ESCAPE '\\' ORDER BY Prodnummer NULLS FIRST");
        for (const QString& namn : produktkolumner)
            for (int c = 0; c < sqlite3_column_count(kalla_); ++c)
                if (namn.compare(QString::fromUtf8(sqlite3_column_name(kalla_, c)), Qt::CaseInsensitive) == 0)
                    plats_.push_back(c);
    }
    ~BarSynk() {
        sqlite3_finalize(tomt_);
        sqlite3_finalize(kalla_);
    }
    void kor() {
        sqlite3_exec(m_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(tomt_, 1, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
        stega(m_, tomt_);
        sqlite3_bind_text(kalla_, 1, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
        sqlite3_bind_text(kalla_, 2, "%", 1, SQLITE_STATIC);
        std::vector<sqlite3_value*> hallna;
        auto skriv = [&](bool allt) {
            int rader = int(hallna.size() / plats_.size());
            int forsta = 0;
            while (rader - forsta >= (allt ? 1 : storlek_)) {
                const int n = benchradantal(storlek_, rader - forsta);
                sqlite3_stmt* st = (*satser_)[n];
                if (uppdatera_) {
                    // The key, then the columns, of each row; the company last.
                    const int bredd = int(plats_.size()) + 1;
                    for (int r = 0; r < n; ++r) {
                        const size_t rad = size_t(forsta + r) * plats_.size();
                        sqlite3_bind_value(st, r * bredd + 1, hallna[rad]);
                        for (size_t c = 0; c < plats_.size(); ++c)
                            sqlite3_bind_value(st, r * bredd + 2 + int(c), hallna[rad + c]);
                    }
                    sqlite3_bind_text(st, n * bredd + 1, klient_.constData(), int(klient_.size()),
                                      SQLITE_STATIC);
                    stega(m_, st);
                    forsta += n;
                    continue;
                }
                for (int r = 0; r < n; ++r) {
                    const int bas = r * bredd_;
                    sqlite3_bind_text(st, bas + 1, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
                    for (size_t c = 0; c < plats_.size(); ++c)
                        sqlite3_bind_value(st, bas + 2 + int(c), hallna[(forsta + r) * plats_.size() + c]);
                    sqlite3_bind_double(st, bas + bredd_ - 1, 0);
                    sqlite3_bind_double(st, bas + bredd_, 0);
                }
                stega(m_, st);
                forsta += n;
            }
            for (sqlite3_value* v : hallna)
                sqlite3_value_free(v);
            hallna.clear();
        };
        const int kolumner = sqlite3_column_count(kalla_);
        int rc;
        while ((rc = sqlite3_step(kalla_)) == SQLITE_ROW) {
            for (int c = 0; c < kolumner; ++c)
                benchmark::DoNotOptimize(sqlite3_column_type(kalla_, c));
            for (const int c : plats_)
                hallna.push_back(sqlite3_value_dup(sqlite3_column_value(kalla_, c)));
            if (hallna.size() >= size_t(storlek_) * plats_.size()) skriv(false);
        }
        if (rc != SQLITE_DONE) Bardatabas::stopp(sqlite3_errmsg(k_));
        sqlite3_reset(kalla_);
        skriv(true);
        sqlite3_exec(m_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3 *k_, *m_;
    QByteArray klient_;
    bool uppdatera_;
    int storlek_ = 0, bredd_ = 0;
    std::unique_ptr<Satser> satser_;
    sqlite3_stmt *tomt_ = nullptr, *kalla_ = nullptr;
    std::vector<int> plats_;
};

// Every product of the company copied into an empty target, or (fylld) into a target that already holds
// every one of them under other names and with a stock of its own.
void BM_Synkronisering(benchmark::State& st) {
    bool pg = false;
    int antal = 0;
    if (!korning(st, pg, antal)) return;
    const bool fylld = st.range(2) == 1;
    QTemporaryDir katalog;
    const Session kalla = session(katalog, pg, QStringLiteral("kalla"));
    const Session mal = session(katalog, pg, QStringLiteral("mal"));
    lagraProdukter(kalla, antal, 1);
    auto aterstall = [&] {
        if (fylld) {
            lagraProdukter(mal, antal, 1, QStringLiteral("Gammal"));
            return;
        }
        raderatabell(mal, QStringLiteral("Produktreg"));
        skapatabell(mal, QStringLiteral("Produktreg"));
    };
    double tRutin = 0, tBar = 0;
    for (auto _ : st) {
        st.PauseTiming();
        aterstall();
        st.ResumeTiming();
        tRutin += sekunder([&] {
            const Synkutfall u = synkaProdukter(kalla, mal, QString());
            if (!u.fel.isEmpty() || u.kopierade != antal) st.SkipWithError(qPrintable(u.fel));
        });
        // A bare side through libpq goes here for the server.
        if (pg) continue;
        st.PauseTiming();
        aterstall();
        BarSynk bar(kalla, mal, fylld);
        st.ResumeTiming();
        tBar += sekunder([&] { bar.kor(); });
    }
    rakna(st, antal, tRutin, tBar);
    stangAnslutningar();
}

// Lines 0 .. antal-1 into a register holding every other one of them: half re-price, half are new.
void BM_Prisimport(benchmark::State& st) {
    bool pg = false;
    int antal = 0;
    if (!korning(st, pg, antal)) return;
    QTemporaryDir katalog;
    Session s = session(katalog, pg, QStringLiteral("import"));
    const Importrutin r = benchimportrutin();
    const Benchprisfil fil = benchprisfil(s, r, antal);
    double tRutin = 0, tBar = 0;
    for (auto _ : st) {
        st.PauseTiming();
        lagraProdukter(s, antal / 2, 2);
        st.ResumeTiming();
        tRutin += sekunder([&] {
            const Importutfall u = importeraRader(s, r, startrutor(r, {}), fil.rader);
            if (u.andrade != antal / 2 || u.nya != antal - antal / 2) st.SkipWithError("fel antal");
        });
        // A bare side through libpq goes here for the server.
        if (pg) continue;
        st.PauseTiming();
        lagraProdukter(s, antal / 2, 2);
        BarImport bar(s, fil);
        st.ResumeTiming();
        tBar += sekunder([&] { bar.kor(); });
    }
    rakna(st, antal, tRutin, tBar);
    stangAnslutningar();
}

} // namespace

// Arguments: backend (0 embedded, 1 PostgreSQL), rows, and for the synchronisation an empty target (0) or
// one that holds every product already (1).
BENCHMARK(BM_Synkronisering)
    ->ArgsProduct({{0, 1}, {10000, 20000, 40000}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Synkronisering)
    ->ArgsProduct({{0, 1}, {10000, 20000}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Prisimport)->ArgsProduct({{0, 1}, {10000, 20000}})->Unit(benchmark::kMillisecond)->Iterations(3);
// A busy firm's whole register once: 50,000 products synchronised, a 100,000-line price file imported.
BENCHMARK(BM_Synkronisering)
    ->Name("Stor/Synkronisering")
    ->ArgsProduct({{0, 1}, {50000}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Prisimport)
    ->Name("Stor/Prisimport")
    ->ArgsProduct({{0, 1}, {100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
