// Start to the login window: the program started as a user starts it (its own process, a program folder
// that holds an installation set up before: master password, the embedded database with its tables) until
// the login window Foretag is painted, beside a minimal Qt program that shows one dialog, started the same
// way (the same environment, offscreen, the same watch that ends the process at the first paint of the
// window: startvakt.h). Time from the start of the process until it has ended, rounds alternating. Two
// yardsticks: an empty dialog, which never loads a font, and one with a label, a line and a button, which
// like every window with text pays for Qt's font set-up (fontconfig reading its configuration).
//
// The first start in the folder (untimed) makes the database; each measured start is a start of a set-up
// installation, as every start after the first.
//
// With BRISKO_TEST_PG=host:port of a throw-away server of its own (its superuser postgres; the run makes its
// databases "Brisko" and "recept" anew) the start on a PostgreSQL database too, up to date (made by the
// first, untimed start, with the recipe database beside it): the database step, from the login window's first
// paint until the database is opened and prepared, as the program's watch times it, beside the bare step in
// this process: Qt's driver connecting once and reading the catalog once (the tables, their columns, the
// indexes). BRISKO_BENCH_FORE names the start program of an earlier build (its bench_start_program, built
// with this watch): its start is measured in the same rounds, database step and whole start, and the ratios
// to it.
// Run: ./build/bench/bench_start
#include "core/inloggning.h"
#include "core/installation.h"
#include "core/installningsfiler.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Starts the program with these arguments and waits for it; gives its exit status (-1: it did not end in
// 120 s and was stopped, or it could not be started).
int starta(const char* program, const std::vector<QByteArray>& arg) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const QByteArray& a : arg)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    const auto slut = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() > slut) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(200);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A start program's start with the watch timing its database step: the whole start and the step, in
// seconds; false when it did not reach the login window with its database prepared.
bool startaTillDatabasen(const char* program, const std::vector<QByteArray>& arg, const QString& stegfil,
                         double& start, double& steg) {
    QFile::remove(stegfil);
    const auto t0 = std::chrono::steady_clock::now();
    const int status = starta(program, arg);
    start = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    QFile f(stegfil);
    if (status != 0 || !f.open(QIODevice::ReadOnly)) return false;
    steg = f.readAll().toDouble() / 1e6;
    return true;
}

// The bare database step: Qt's driver connects to the database and reads the tables of its schema, their
// columns and its indexes once, every row. Its time in seconds (the connection closed after it), negative
// when it failed.
double barDatabassteg(const Datakalla& k, const QString& databas) {
    bool ok = false;
    double tid = 0;
    {
        const auto t0 = std::chrono::steady_clock::now();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("barstart"));
        db.setHostName(k.host);
        db.setPort(k.port);
        db.setUserName(k.anvandare);
        db.setDatabaseName(databas);
        ok = db.open();
        for (const char* sql :
             {"SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
              "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')",
              "SELECT c.relname, a.attname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
              "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
              "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')",
              "SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema()"}) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            ok = ok && q.exec(QString::fromLatin1(sql));
            const int kolumner = ok ? q.record().count() : 0;
            while (ok && q.next())
                for (int i = 0; i < kolumner; ++i)
                    benchmark::DoNotOptimize(q.value(i));
        }
        tid = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("barstart"));
    return ok ? tid : -1;
}

// The server's superuser on its own database "postgres", where databases are made and dropped.
bool somAdministrator(const Datakalla& k, const QStringList& satser) {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("startadmin"));
        db.setHostName(k.host);
        db.setPort(k.port);
        db.setUserName(k.anvandare);
        db.setDatabaseName(QStringLiteral("postgres"));
        ok = db.open();
        for (const QString& sql : satser)
            ok = ok && QSqlQuery(db).exec(sql);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("startadmin"));
    return ok;
}

// The start on an up-to-date PostgreSQL database, in a program folder of its own whose data source names the
// server. A start opens the default company database "Brisko" (the one a workstation file names is opened
// at the login), so the server's databases "Brisko" and "recept" are made anew for the run; false when the
// first start did not get there.
bool registreraPostgresstart(const char* program, const QString& losen, QTemporaryDir& katalog,
                             const QString& stegfil) {
    const QString adress = qEnvironmentVariable("BRISKO_TEST_PG");
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = adress.left(adress.lastIndexOf(u':'));
    k.port = adress.mid(adress.lastIndexOf(u':') + 1).toInt();
    k.anvandare = QStringLiteral("postgres");
    const QString databas = QStringLiteral("Brisko");
    if (!somAdministrator(k,
                          {QStringLiteral("DROP DATABASE IF EXISTS \"Brisko\" WITH (FORCE)"),
                           QStringLiteral("DROP DATABASE IF EXISTS recept WITH (FORCE)"),
                           QStringLiteral("CREATE DATABASE \"Brisko\" TEMPLATE template0 ENCODING 'UTF8'")}))
        return false;
    Installation(katalog.path()).sparaDatakalla(QStringLiteral("BenchPg"), k);
    const QString fel = sattHuvudlosen(katalog.path(), losen, losen);
    if (!fel.isEmpty() || !skrivlocalcfg(katalog.path(), QStringLiteral("BenchPg"), QString())) return false;
    const std::vector<QByteArray> arg{QByteArrayLiteral("--katalog"), katalog.path().toLocal8Bit()};
    const QByteArray fore = qgetenv("BRISKO_BENCH_FORE");
    double start = 0, steg = 0;
    // The first start makes every table and the recipe database; the earlier build's first start makes what
    // it makes of its own, so that no measured start of either makes anything.
    setenv("BRISKO_BENCH_STEGFIL", stegfil.toLocal8Bit().constData(), 1);
    const bool ok = startaTillDatabasen(program, arg, stegfil, start, steg) &&
                    (fore.isEmpty() || startaTillDatabasen(fore.constData(), arg, stegfil, start, steg));
    unsetenv("BRISKO_BENCH_STEGFIL");
    if (!ok) return false;
    benchmark::RegisterBenchmark(
        "Start/databassteget/postgres",
        [program, arg, stegfil, fore, k, databas](benchmark::State& st) {
            setenv("BRISKO_BENCH_STEGFIL", stegfil.toLocal8Bit().constData(), 1);
            double tStart = 0, tSteg = 0, tBar = 0, tForeStart = 0, tForeSteg = 0;
            for (auto _ : st) {
                double start = 0, steg = 0;
                bool ok = startaTillDatabasen(program, arg, stegfil, start, steg);
                tStart += start;
                tSteg += steg;
                if (!fore.isEmpty()) {
                    ok = startaTillDatabasen(fore.constData(), arg, stegfil, start, steg) && ok;
                    tForeStart += start;
                    tForeSteg += steg;
                }
                const double bar = barDatabassteg(k, databas);
                ok = bar >= 0 && ok;
                tBar += bar;
                if (!ok) st.SkipWithError("en start nådde inte sin databas");
            }
            unsetenv("BRISKO_BENCH_STEGFIL");
            const auto medel = [](double t) {
                return benchmark::Counter(t, benchmark::Counter::kAvgIterations);
            };
            st.counters["Brisko"] = medel(tSteg);
            st.counters["bar"] = medel(tBar);
            st.counters["kvot"] = tBar > 0 ? tSteg / tBar : 0;
            st.counters["start"] = medel(tStart);
            if (!fore.isEmpty()) {
                st.counters["fore"] = medel(tForeSteg);
                st.counters["mot_fore"] = tForeSteg > 0 ? tSteg / tForeSteg : 0;
                st.counters["start_fore"] = medel(tForeStart);
                st.counters["start_mot_fore"] = tForeStart > 0 ? tStart / tForeStart : 0;
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(3.0);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("BRISKO_BENCH_FONSTER", "Foretag", 1);
    // Qt's note about a missing runtime folder, once per start, is kept out of the output.
    QTemporaryDir korkatalog;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(korkatalog.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setenv("XDG_RUNTIME_DIR", korkatalog.path().toLocal8Bit().constData(), 1);
    }
    QTemporaryDir katalog;
    // BRISKO_BENCH_BEHALL=1 keeps the program folder (to start the program in it under a profiler).
    if (qEnvironmentVariableIsSet("BRISKO_BENCH_BEHALL")) {
        katalog.setAutoRemove(false);
        std::fprintf(stderr, "programmets mapp: %s\n", qPrintable(katalog.path()));
    }
    // A master password of this run only, so that the start goes straight to the login window.
    std::random_device slump;
    const QString losen = QString::number(slump()) + QString::number(slump());
    const QString fel = sattHuvudlosen(katalog.path(), losen, losen);
    if (!fel.isEmpty()) {
        std::fprintf(stderr, "huvudlösenordet: %s\n", qPrintable(fel));
        return 1;
    }
    const std::vector<QByteArray> arg{QByteArrayLiteral("--katalog"), katalog.path().toLocal8Bit()};
    // BRISKO_BENCH_PROGRAM measures another build of the program (an older one, for the "before").
    const QByteArray annat = qgetenv("BRISKO_BENCH_PROGRAM");
    const char* program = annat.isEmpty() ? BRISKO_START_PROGRAM : annat.constData();
    const char* dialog = BRISKO_START_DIALOG;
    if (starta(program, arg) != 0) {
        std::fprintf(stderr, "programmet nådde inte inloggningsfönstret\n");
        return 1;
    }

    // Bare: the empty dialog, or (text) the dialog with a label, a line and a button.
    for (const bool medText : {false, true}) {
        const std::vector<QByteArray> dialogarg =
            medText ? std::vector<QByteArray>{QByteArrayLiteral("--text")} : std::vector<QByteArray>{};
        if (starta(dialog, dialogarg) != 0) {
            std::fprintf(stderr, "dialogen visades inte\n");
            return 1;
        }
        benchmark::RegisterBenchmark(medText ? "Start/till_inloggningsfonstret/mot_dialog_med_text"
                                             : "Start/till_inloggningsfonstret/mot_tom_dialog",
                                     [&, dialogarg](benchmark::State& st) {
                                         using Klocka = std::chrono::steady_clock;
                                         double tProgram = 0, tDialog = 0;
                                         for (auto _ : st) {
                                             const auto t0 = Klocka::now();
                                             const int a = starta(program, arg);
                                             const auto t1 = Klocka::now();
                                             const int b = starta(dialog, dialogarg);
                                             const auto t2 = Klocka::now();
                                             if (a != 0 || b != 0) st.SkipWithError("en start nådde inte sitt fönster");
                                             tProgram += std::chrono::duration<double>(t1 - t0).count();
                                             tDialog += std::chrono::duration<double>(t2 - t1).count();
                                         }
                                         st.counters["Brisko"] =
                                             benchmark::Counter(tProgram, benchmark::Counter::kAvgIterations);
                                         st.counters["bar"] =
                                             benchmark::Counter(tDialog, benchmark::Counter::kAvgIterations);
                                         st.counters["kvot"] = tDialog > 0 ? tProgram / tDialog : 0;
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime() // the starts run in other processes: this one's CPU time says nothing
            ->MinTime(3.0);
    }

    QTemporaryDir pgkatalog;
    if (!qEnvironmentVariableIsEmpty("BRISKO_TEST_PG") &&
        !registreraPostgresstart(program, losen, pgkatalog, QDir(korkatalog.path()).filePath("steg")))
        std::fprintf(stderr, "programmet nådde inte sin databas på PostgreSQL\n");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
