// The price-file import of 100,000 lines into a company with 50,000 products (half the lines re-price
// stored products, half create new ones), beside its bare side: the routine's own statements through
// SQLite's own interface on the routine's connection (bench/barimport.h): the lookups of 500 numbers at a
// time, then in one transaction the batched UPDATE ... RETURNING of the stored products and the multi-row
// INSERTs of the new ones, in the batch sizes of the routine's writer. The bare side has the lines worked
// out beforehand; the routine reads and works them out in its time. The two take turns at going first,
// round by round, each on a register filled again (untimed) just before it.
// Run: ./build/bench/bench_prisimport [--benchmark_repetitions=3]
#include "barimport.h"
#include "benchmiljo.h"
#include "core/databas.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int rader = 100000;

void BM_Prisimport(benchmark::State& st) {
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    const Importrutin r = benchimportrutin();
    const Benchprisfil fil = benchprisfil(s, r, rader);
    std::unique_ptr<BarImport> bar;
    sidaVidSidaVaxlande(
        st, [] {},
        [&] {
            const Importutfall u = importeraRader(s, r, startrutor(r, {}), fil.rader);
            if (u.andrade != rader / 2 || u.nya != rader - rader / 2) st.SkipWithError("fel antal");
        },
        [&] { bar->kor(); },
        [&](bool rutinen) {
            bar.reset();
            lagraProdukter(s, rader / 2, 2);
            // The bare statements are prepared on the table as it now is.
            if (!rutinen) bar = std::make_unique<BarImport>(s, fil);
        });
    bar.reset();
    stangAnslutningar();
}

} // namespace

BENCHMARK(BM_Prisimport)->Unit(benchmark::kMillisecond)->Iterations(4);
