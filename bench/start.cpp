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
// Run: ./build/bench/bench_start
#include "core/inloggning.h"

#include <QByteArray>
#include <QFile>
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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
