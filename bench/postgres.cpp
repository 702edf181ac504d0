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
//                      ESCAPE '\' ORDER BY Prodnummer (every group beginning with the one given: '%' for all)
//                      SQLite: SEARCH Produktreg USING INDEX produktreg_ix1 (clientid=?)
//                      PostgreSQL: Index Scan using produktreg_ix1 (clientid), Filter: produktgrupp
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
#include "benchmiljo.h"
#include "pgbar.h"
#include "core/databas.h"
#include "core/installation.h"
#include "imports/prisimport.h"
#include "imports/satsskrivning.h"
#include "imports/synkronisering.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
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

QString nummer(int i) {
    return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
}

// antal products, every step-th number from 0.
void produkter(const Session& s, int antal, int steg, const QString& namn = QStringLiteral("Färg")) {
    raderatabell(s, QStringLiteral("Produktreg"));
    skapatabell(s, QStringLiteral("Produktreg"));
    Transaktion t(s);
    for (int i = 0; i < antal * steg; i += steg)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, "
                           "Inpris, Utpris1, Antal, Prisfaktor, Enhet) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {s.klientid, nummer(i), QStringLiteral("%1 %2").arg(namn).arg(i), QStringLiteral("LV"), 50.25,
             100.0, 10, 1.0, QStringLiteral("st")});
    t.commit();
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

// The rows of a batch the routine writes with one statement: full batches, the rest in halves.
int radantal(int storlek, int kvar) {
    int n = storlek;
    while (n > kvar)
        n = n >= storlek ? int(std::bit_floor(unsigned(storlek - 1))) : n / 2;
    return n;
}

// Statements of a few sizes, prepared before the timing: key n, the SQL of n rows.
class Satser {
public:
    Satser(sqlite3* h, const std::function<QString(int)>& sql, int storlek) {
        for (int n = storlek; n >= 1; n = n == storlek ? int(std::bit_floor(unsigned(storlek - 1))) : n / 2) {
            const QByteArray u = sql(n).toUtf8();
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
                Bardatabas::stopp(sqlite3_errmsg(h));
            satser_[n] = st;
            if (n == 1) break;
        }
    }
    ~Satser() {
        for (auto& [n, st] : satser_)
            sqlite3_finalize(st);
    }
    sqlite3_stmt* operator[](int n) const { return satser_.at(n); }

private:
    std::map<int, sqlite3_stmt*> satser_;
};

// Steps a write to its end, every row it gives back read.
void stega(sqlite3* h, sqlite3_stmt* st) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
    if (rc != SQLITE_DONE) Bardatabas::stopp(sqlite3_errmsg(h));
    sqlite3_reset(st);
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
                              "ESCAPE '\\' ORDER BY Prodnummer");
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
                const int n = radantal(storlek_, rader - forsta);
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
    produkter(kalla, antal, 1);
    auto aterstall = [&] {
        if (fylld) {
            produkter(mal, antal, 1, QStringLiteral("Gammal"));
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

// The columns of a line, as the import sets them on a stored product and on a new one.
const QStringList uppdateradeKolumner{QStringLiteral("Prodnummer"),
                                      QStringLiteral("Prodnamn"),
                                      QStringLiteral("Produktgrupp"),
                                      QStringLiteral("Antiforpack"),
                                      QStringLiteral("Konto"),
                                      QStringLiteral("Leverantor"),
                                      QStringLiteral("Bestallningsnummer"),
                                      QStringLiteral("Eankod"),
                                      QStringLiteral("Enhet"),
                                      QStringLiteral("Komment1"),
                                      QStringLiteral("Prisfaktor"),
                                      QStringLiteral("Inpris"),
                                      QStringLiteral("Grundpris"),
                                      QStringLiteral("Grundprisrab"),
                                      QStringLiteral("Utpris1"),
                                      QStringLiteral("Utpris2"),
                                      QStringLiteral("Utpris3"),
                                      QStringLiteral("Utpris4"),
                                      QStringLiteral("Utpris5"),
                                      QStringLiteral("Utpris6"),
                                      QStringLiteral("Utpris7")};
const QStringList nyaKolumner =
    QStringList{QStringLiteral("clientid")} + uppdateradeKolumner +
    QStringList{
        QStringLiteral("Produkttyp"), QStringLiteral("Lageradress"), QStringLiteral("Bestallningspunkt"),
        QStringLiteral("Prislista"),  QStringLiteral("Rabattfran"),  QStringLiteral("Rabatttill"),
        QStringLiteral("Rabattpris"), QStringLiteral("Antal"),       QStringLiteral("Brytpunkt"),
        QStringLiteral("Brytlista"),  QStringLiteral("Vikt"),        QStringLiteral("Bladderaktiv"),
        QStringLiteral("Bildid"),     QStringLiteral("Ejrabatt")};

// The import's statements on the embedded database through SQLite's own interface: the lookups of the
// stored products, 500 numbers at a time (every column read), then in one transaction the re-priced
// products as the routine's batched UPDATE ... RETURNING and the new ones as its multi-row INSERTs. The
// lines are worked out beforehand.
class BarImport {
public:
    BarImport(const Session& s, const QList<Produktskrivning>& rader, const QList<bool>& nya)
        : h_(Bardatabas::handtag(serveranslutning(s))), rader_(rader), nya_(nya),
          klient_(s.klientid.toUtf8()) {
        Satsskrivning sk(serveranslutning(s), QStringLiteral("Produktreg"), QStringLiteral("Prodnummer"),
                         uppdateradeKolumner, true, nyaKolumner, s.klientid);
        storlek_ = sk.satsstorlek();
        uppdatera_ = std::make_unique<Satser>(
            h_, [&](int n) { return sk.uppdateringssats(n); }, storlek_);
        infoga_ = std::make_unique<Satser>(
            h_, [&](int n) { return sk.infogningssats(n); }, storlek_);
        for (int n : {500, int(rader.size() % 500)}) {
            if (n == 0 || lasa_.contains(n)) continue;
            QStringList platser;
            platser.fill(QStringLiteral("?"), n);
            const QByteArray sql =
                QStringLiteral(
                    "SELECT Prodnummer, Inpris, Grundprisrab, Prisfaktor, Utpris1, Utpris2, Utpris3, "
                    "Utpris4, Utpris5, Utpris6, Utpris7 FROM Produktreg WHERE clientid = ? AND "
                    "Prodnummer IN (%1)")
                    .arg(platser.join(QLatin1Char(',')))
                    .toUtf8();
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
                Bardatabas::stopp(sqlite3_errmsg(h_));
            lasa_[n] = st;
        }
        for (const Produktskrivning& w : rader)
            nummer_ << w.nummer.toUtf8();
    }
    ~BarImport() {
        for (sqlite3_stmt* st : std::as_const(lasa_))
            sqlite3_finalize(st);
    }
    void kor() {
        for (qsizetype i = 0; i < rader_.size(); i += 500) {
            const int n = int(std::min<qsizetype>(500, rader_.size() - i));
            sqlite3_stmt* st = lasa_[n];
            sqlite3_bind_text(st, 1, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
            for (int j = 0; j < n; ++j)
                sqlite3_bind_text(st, j + 2, nummer_[i + j].constData(), int(nummer_[i + j].size()),
                                  SQLITE_STATIC);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                for (int c = 0; c < 11; ++c)
                    benchmark::DoNotOptimize(c == 0 ? double(sqlite3_column_bytes(st, c))
                                                    : sqlite3_column_double(st, c));
            if (rc != SQLITE_DONE) Bardatabas::stopp(sqlite3_errmsg(h_));
            sqlite3_reset(st);
        }
        sqlite3_exec(h_, "BEGIN", nullptr, nullptr, nullptr);
        QList<int> upd, ins;
        auto skriv = [&] {
            for (qsizetype i = 0; i < upd.size();) {
                const int n = radantal(storlek_, int(upd.size() - i));
                sqlite3_stmt* st = (*uppdatera_)[n];
                int p = 1;
                for (int j = 0; j < n; ++j) {
                    sqlite3_bind_text(st, p++, nummer_[upd[i + j]].constData(), -1, SQLITE_STATIC);
                    p = bindUppdatering(st, p, rader_[upd[i + j]]);
                }
                sqlite3_bind_text(st, p, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
                stega(h_, st);
                i += n;
            }
            for (qsizetype i = 0; i < ins.size();) {
                const int n = radantal(storlek_, int(ins.size() - i));
                sqlite3_stmt* st = (*infoga_)[n];
                int p = 1;
                for (int j = 0; j < n; ++j)
                    p = bindNy(st, p, rader_[ins[i + j]]);
                stega(h_, st);
                i += n;
            }
            upd.clear();
            ins.clear();
        };
        for (int i = 0; i < rader_.size(); ++i) {
            (nya_[i] ? ins : upd) << i;
            if (upd.size() >= storlek_ || ins.size() >= storlek_) skriv();
        }
        skriv();
        sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    // Texts are bound from UTF-16 as the routine binds them.
    static void text(sqlite3_stmt* st, int p, const std::optional<QString>& t) {
        if (!t) {
            sqlite3_bind_null(st, p);
            return;
        }
        sqlite3_bind_text16(st, p, t->utf16(), int(t->size() * 2), SQLITE_TRANSIENT);
    }
    static void tal(sqlite3_stmt* st, int p, const std::optional<double>& d) {
        if (d)
            sqlite3_bind_double(st, p, *d);
        else
            sqlite3_bind_null(st, p);
    }
    static int bindUppdatering(sqlite3_stmt* st, int p, const Produktskrivning& w, bool ny = false) {
        auto t = [&](const std::optional<QString>& v) {
            text(st, p++, ny && !v ? std::optional(QString()) : v);
        };
        auto d = [&](const std::optional<double>& v) { tal(st, p++, ny && !v ? std::optional(0.0) : v); };
        t(w.nummer);
        t(w.namn);
        t(w.grupp);
        t(w.antiforp);
        t(w.konto);
        t(w.leverantor);
        t(w.bestallningsnummer);
        t(w.eankod);
        t(w.enhet);
        t(w.komment1);
        d(w.prisfaktor);
        d(w.inpris.toDouble());
        d(w.grundpris ? std::optional(w.grundpris->toDouble()) : std::nullopt);
        d(w.grundprisrab);
        for (int n = 1; n <= 7; ++n)
            d(w.utpris[n].toDouble());
        return p;
    }
    int bindNy(sqlite3_stmt* st, int p, const Produktskrivning& w) const {
        sqlite3_bind_text(st, p++, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
        p = bindUppdatering(st, p, w, true);
        for (int k = 0; k < 14; ++k) {
            // Produkttyp .. Ejrabatt: "" for the texts, 0 for the numbers.
            static constexpr bool texter[14] = {true,  true,  false, false, true,  true, false,
                                                false, false, false, false, false, true, false};
            if (texter[k])
                sqlite3_bind_text(st, p++, "", 0, SQLITE_STATIC);
            else
                sqlite3_bind_int(st, p++, 0);
        }
        return p;
    }

    sqlite3* h_;
    const QList<Produktskrivning>& rader_;
    const QList<bool>& nya_;
    QByteArray klient_;
    QList<QByteArray> nummer_;
    int storlek_ = 0;
    std::unique_ptr<Satser> uppdatera_, infoga_;
    QHash<int, sqlite3_stmt*> lasa_;
};

// Lines 0 .. antal-1 into a register holding every other one of them: half re-price, half are new.
void BM_Prisimport(benchmark::State& st) {
    bool pg = false;
    int antal = 0;
    if (!korning(st, pg, antal)) return;
    QTemporaryDir katalog;
    Session s = session(katalog, pg, QStringLiteral("import"));
    Importrutin r = nyImportrutin();
    kabrinPriser(r);
    r.bearbetning = Bearbetning::Nyupplaggningar;
    QStringList fil;
    QList<Produktskrivning> skrivningar;
    QList<bool> nya;
    for (int i = 0; i < antal; ++i) {
        fil << nummer(i) + QStringLiteral("Färg nummer %1").arg(i).leftJustified(30, QLatin1Char(' ')) +
                   QStringLiteral("st LV  ") +
                   QString::number(10000 + i % 5000).rightJustified(7, QLatin1Char('0')) + QLatin1Char('\r');
        skrivningar << behandlaRad(
                           r, startrutor(r, {}), fil.last(), nullptr, [](const QString&) { return 0.0; },
                           s.arbetsdatum)
                           .skrivning;
        nya << (i % 2 == 1);
    }
    double tRutin = 0, tBar = 0;
    for (auto _ : st) {
        st.PauseTiming();
        produkter(s, antal / 2, 2);
        st.ResumeTiming();
        tRutin += sekunder([&] {
            const Importutfall u = importeraRader(s, r, startrutor(r, {}), fil);
            if (u.andrade != antal / 2 || u.nya != antal - antal / 2) st.SkipWithError("fel antal");
        });
        // A bare side through libpq goes here for the server.
        if (pg) continue;
        st.PauseTiming();
        produkter(s, antal / 2, 2);
        BarImport bar(s, skrivningar, nya);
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
