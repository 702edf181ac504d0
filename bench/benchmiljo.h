#pragma once
// The measured company: a session of company BENCH on a fresh embedded database in a temporary program
// folder, work date 2010-06-18. And the yardstick of every measurement: the bare query, the same SQL that
// the routine sends, run on the same database file straight through SQLite's own interface (prepared once,
// every column of every row read, nothing converted), timed in the same run, round by round alternating
// with the routine. Each benchmark prints both times and their ratio as counters:
//     Brisko=20.1u  bar=12.9u  kvot=1.56
#include "core/databaskatalog.h"
#include "core/session.h"
#include "core/svci.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

// BRISKO_BENCH_BEHALL=1 keeps the database after the run (for EXPLAIN in the sqlite3 shell).
inline void benchsession(Session& s, QTemporaryDir& katalog) {
    if (qEnvironmentVariableIsSet("BRISKO_BENCH_BEHALL")) {
        katalog.setAutoRemove(false);
        std::fprintf(stderr, "databasen: %s/bench.db\n", qPrintable(katalog.path()));
    }
    s.programkatalog = katalog.path();
    s.odbckalla = QStringLiteral("Brisko");
    s.databasnamn = QStringLiteral("bench");
    s.klientid = QStringLiteral("BENCH");
    s.arbetsdatum = QStringLiteral("2010-06-18");
}

// A connection of its own to the database file (or ":memory:"), with the program's comparison of texts.
class Bardatabas {
public:
    explicit Bardatabas(const QString& fil) {
        if (sqlite3_open_v2(QFile::encodeName(fil).constData(), &h,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            stopp("kan inte öppna databasen");
        registreraSvci(h);
    }
    // The handle of a connection the program holds open (the same connection as the routine's); not closed
    // here.
    explicit Bardatabas(sqlite3* handtag) : h(handtag), egen_(false) {}
    // The handle of one of the program's connections.
    static sqlite3* handtag(const QSqlDatabase& db) {
        return *static_cast<sqlite3* const*>(db.driver()->handle().constData());
    }
    ~Bardatabas() {
        if (egen_) sqlite3_close_v2(h);
    }
    Bardatabas(const Bardatabas&) = delete;
    Bardatabas& operator=(const Bardatabas&) = delete;
    void kor(const char* sql) {
        if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK) stopp(sqlite3_errmsg(h));
    }
    [[noreturn]] static void stopp(const char* text) {
        std::fprintf(stderr, "bar fråga: %s\n", text);
        std::exit(1);
    }
    sqlite3* h = nullptr;

private:
    bool egen_ = true;
};

// One row of a bare statement as the database hands it over: a column's bytes (texts in UTF-8, numbers as
// SQLite or the server writes them), read without the program's own conversions.
class Barrad {
public:
    // The current row of a stepped SQLite statement.
    explicit Barrad(sqlite3_stmt* st) : st_(st) {}
    // A row of a server's answer: each column's text (empty for null) and its length.
    Barrad(const char* const* varden, const int* langder) : varden_(varden), langder_(langder) {}

    const char* data(int k) const {
        return st_ ? reinterpret_cast<const char*>(sqlite3_column_text(st_, k)) : varden_[k];
    }
    int langd(int k) const { return st_ ? sqlite3_column_bytes(st_, k) : langder_[k]; }
    QString text(int k) const { return QString::fromUtf8(data(k), langd(k)); }
    // The column as a number; null and empty are 0.
    double tal(int k) const { return st_ ? sqlite3_column_double(st_, k) : std::strtod(varden_[k], nullptr); }

private:
    sqlite3_stmt* st_ = nullptr;
    const char* const* varden_ = nullptr;
    const int* langder_ = nullptr;
};

// One statement, prepared once.
class Barfraga {
public:
    Barfraga(Bardatabas& db, const QString& sql) : h_(db.h) {
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(h_, u.constData(), int(u.size()), &stmt_, nullptr) != SQLITE_OK)
            Bardatabas::stopp(sqlite3_errmsg(h_));
    }
    ~Barfraga() { sqlite3_finalize(stmt_); }
    Barfraga(const Barfraga&) = delete;
    Barfraga& operator=(const Barfraga&) = delete;

    // Runs it with these values and reads every column of every row; gives the number of rows.
    int kor(const QVariantList& varden = {}) {
        binda(varden);
        int rader = 0;
        const int n = sqlite3_column_count(stmt_);
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            for (int k = 0; k < n; ++k) {
                switch (sqlite3_column_type(stmt_, k)) {
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt_, k));
                    break;
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(stmt_, k));
                    break;
                default:
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt_, k));
                }
            }
            ++rader;
        }
        if (rc != SQLITE_DONE) Bardatabas::stopp(sqlite3_errmsg(h_));
        sqlite3_reset(stmt_);
        return rader;
    }

    // Runs it with these values and hands each row to rad (a callable taking const Barrad&), which reads
    // the columns it wants; gives the number of rows.
    template <class Rad>
    int varje(const QVariantList& varden, Rad&& rad) {
        binda(varden);
        int rader = 0;
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            rad(Barrad(stmt_));
            ++rader;
        }
        if (rc != SQLITE_DONE) Bardatabas::stopp(sqlite3_errmsg(h_));
        sqlite3_reset(stmt_);
        return rader;
    }

private:
    void binda(const QVariantList& varden) {
        int i = 0;
        for (const QVariant& v : varden) {
            ++i;
            if (v.typeId() == QMetaType::QString) {
                const QByteArray u = v.toString().toUtf8();
                sqlite3_bind_text(stmt_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(stmt_, i, v.toDouble());
            } else {
                sqlite3_bind_int64(stmt_, i, v.toLongLong());
            }
        }
    }

    sqlite3* h_;
    sqlite3_stmt* stmt_ = nullptr;
};

inline QString benchfil(const Session& s) {
    return inbyggdDatabasfil(s.programkatalog, s.databasnamn);
}

// Times the routine and the bare query one after the other in every round and sets the counters Brisko
// and bar (time per round) and kvot (Brisko / bar).
// stad runs untimed after both (putting the data back as it was).
template <class Rutin, class Bar, class Stad = void (*)()>
void sidaVidSida(
    benchmark::State& st, Rutin rutin, Bar bar, Stad stad = [] {}) {
    using Klocka = std::chrono::steady_clock;
    double tRutin = 0, tBar = 0;
    for (auto _ : st) {
        const auto t0 = Klocka::now();
        rutin();
        const auto t1 = Klocka::now();
        bar();
        const auto t2 = Klocka::now();
        tRutin += std::chrono::duration<double>(t1 - t0).count();
        tBar += std::chrono::duration<double>(t2 - t1).count();
        st.PauseTiming();
        stad();
        st.ResumeTiming();
    }
    st.counters["Brisko"] = benchmark::Counter(tRutin, benchmark::Counter::kAvgIterations);
    st.counters["bar"] = benchmark::Counter(tBar, benchmark::Counter::kAvgIterations);
    st.counters["kvot"] = tBar > 0 ? tRutin / tBar : 0;
}

// As sidaVidSida, but each round first chooses its selection (nasta, untimed), and the routine and the bare
// statements take turns at going first: a selection that changes from round to round finds its pages
// outside SQLite's page cache, and only the first of the two to read them pays for that. Each pays it in
// every other round. fore(rutinen), untimed, comes before each side: work that changes the data puts it
// back there, so that each side starts from the same rows.
template <class Nasta, class Rutin, class Bar, class Fore = void (*)(bool)>
void sidaVidSidaVaxlande(
    benchmark::State& st, Nasta nasta, Rutin rutin, Bar bar, Fore fore = [](bool) {}) {
    using Klocka = std::chrono::steady_clock;
    double tRutin = 0, tBar = 0;
    bool rutinForst = true;
    for (auto _ : st) {
        nasta();
        for (const bool rutinen : {rutinForst, !rutinForst}) {
            fore(rutinen);
            const auto t0 = Klocka::now();
            if (rutinen)
                rutin();
            else
                bar();
            (rutinen ? tRutin : tBar) += std::chrono::duration<double>(Klocka::now() - t0).count();
        }
        rutinForst = !rutinForst;
    }
    st.counters["Brisko"] = benchmark::Counter(tRutin, benchmark::Counter::kAvgIterations);
    st.counters["bar"] = benchmark::Counter(tBar, benchmark::Counter::kAvgIterations);
    st.counters["kvot"] = tBar > 0 ? tRutin / tBar : 0;
}
