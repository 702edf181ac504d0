// The stock synchronisation and the price-file import on a PostgreSQL server beside the same work on the
// embedded database, at two sizes: both must grow linearly on the server too, where a statement prepared
// once would otherwise keep the plan it got while its table was still small. Needs BRISKO_TEST_PG=host:port
// of a throw-away server on which the user postgres may create databases (as test.sh starts one); without
// it only the embedded side runs. Run: BRISKO_TEST_PG=127.0.0.1:5432 ./build/bench/bench_postgres
#include "benchmiljo.h"
#include "pgbar.h"
#include "core/databas.h"
#include "core/installation.h"
#include "imports/prisimport.h"
#include "imports/synkronisering.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
void produkter(const Session& s, int antal, int steg) {
    raderatabell(s, QStringLiteral("Produktreg"));
    skapatabell(s, QStringLiteral("Produktreg"));
    Transaktion t(s);
    for (int i = 0; i < antal * steg; i += steg)
        serverskrivning(s,
                        QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, "
                                       "Inpris, Utpris1, Antal, Prisfaktor, Enhet) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {s.klientid, nummer(i), QStringLiteral("Färg %1").arg(i), QStringLiteral("LV"), 50.25,
                         100.0, 10, 1.0, QStringLiteral("st")});
    t.commit();
}

// Every product of the company copied into an empty target.
void BM_Synkronisering(benchmark::State& st) {
    bool pg = false;
    int antal = 0;
    if (!korning(st, pg, antal)) return;
    QTemporaryDir katalog;
    const Session kalla = session(katalog, pg, QStringLiteral("kalla"));
    const Session mal = session(katalog, pg, QStringLiteral("mal"));
    produkter(kalla, antal, 1);
    for (auto _ : st) {
        st.PauseTiming();
        raderatabell(mal, QStringLiteral("Produktreg"));
        skapatabell(mal, QStringLiteral("Produktreg"));
        st.ResumeTiming();
        const Synkutfall u = synkaProdukter(kalla, mal, QString());
        if (!u.fel.isEmpty() || u.kopierade != antal) st.SkipWithError(qPrintable(u.fel));
    }
    st.counters["rader_per_s"] = benchmark::Counter(double(antal), benchmark::Counter::kIsIterationInvariantRate);
    stangAnslutningar();
}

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
    for (int i = 0; i < antal; ++i)
        fil << nummer(i) + QStringLiteral("Färg nummer %1").arg(i).leftJustified(30, QLatin1Char(' ')) +
                   QStringLiteral("st LV  ") +
                   QString::number(10000 + i % 5000).rightJustified(7, QLatin1Char('0')) + QLatin1Char('\r');
    for (auto _ : st) {
        st.PauseTiming();
        produkter(s, antal / 2, 2);
        st.ResumeTiming();
        const Importutfall u = importeraRader(s, r, startrutor(r, {}), fil);
        if (u.andrade != antal / 2 || u.nya != antal - antal / 2) st.SkipWithError("fel antal");
    }
    st.counters["rader_per_s"] = benchmark::Counter(double(antal), benchmark::Counter::kIsIterationInvariantRate);
    stangAnslutningar();
}

} // namespace

// Arguments: backend (0 embedded, 1 PostgreSQL), rows.
BENCHMARK(BM_Synkronisering)->ArgsProduct({{0, 1}, {10000, 20000}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Prisimport)->ArgsProduct({{0, 1}, {10000, 20000}})->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
