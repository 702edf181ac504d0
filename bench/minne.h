#pragma once
// How much heap a routine takes at most while it runs, beside its bare statements. A bench that links
// bench/minne.cpp counts every byte the process takes from malloc (and so from new, Qt's texts and
// variants, and SQLite's own caches and rows, which all come from malloc) while a measurement is on, by
// its own malloc, free, calloc and realloc in front of the C library's. A block is counted at the size the
// allocator gives it (malloc_usable_size), so the figure is the heap really held, and a block freed that
// was taken before the measurement counts as given back. The peak is the highest the heap stood above
// where it stood when the measurement began; what stays after the run (a cache, the work table's pages)
// is in the peak too. Not counted: the stacks, memory mapped without malloc, and the allocator's own free
// lists (what the process would show as RSS).
//
// SQLite's share of the same peak is read from SQLite itself (sqlite3_memory_highwater).
//
//     const Minnestopp r = minnestopp([&] { rutin(); });
//     const Minnestopp b = minnestopp([&] { bar(); });
//     minnesraknare(st, r, b);   // toppBrisko, toppBar (MB), and minneskvot: ≤ 1 is within 2× bare + 10 MB
#include <benchmark/benchmark.h>
#include <cstdint>
#include <sqlite3.h>

struct Minnestopp {
    int64_t heap = 0;   // bytes: the most the heap stood above its level at the start
    int64_t sqlite = 0; // of which SQLite's own allocations at their peak
    int64_t kvar = 0;   // bytes still held above the start when it returned (a document kept, a cache)
};

// The measurement's switch and figures (bench/minne.cpp).
void minnesmatningStart();
// Ends the measurement: the peak above the start; kvar, when given, gets what is still held above it.
int64_t minnesmatningSlut(int64_t* kvar = nullptr);
// True when the counting malloc is the one the process uses (the bench was linked with bench/minne.cpp).
bool minnesmatningVerkar();

template <class F>
Minnestopp minnestopp(F&& f) {
    const sqlite3_int64 sqliteFore = sqlite3_memory_used();
    sqlite3_memory_highwater(1);
    minnesmatningStart();
    f();
    Minnestopp m;
    m.heap = minnesmatningSlut(&m.kvar);
    m.sqlite = int64_t(sqlite3_memory_highwater(0) - sqliteFore);
    return m;
}

// The goal for the rows a listing or report reads: at most twice the bare read's peak and 10 MB.
inline double minnesgrans(const Minnestopp& bar) {
    return 2.0 * double(bar.heap) + 10.0 * 1024 * 1024;
}

// Sets the counters toppBrisko and toppBar (MB), their SQLite shares sqlBrisko and sqlBar (MB), and
// minneskvot: the routine's peak over the goal (≤ 1 meets it).
inline void minnesraknare(benchmark::State& st, const Minnestopp& rutin, const Minnestopp& bar) {
    constexpr double mb = 1024.0 * 1024.0;
    st.counters["toppBrisko"] = double(rutin.heap) / mb;
    st.counters["toppBar"] = double(bar.heap) / mb;
    st.counters["sqlBrisko"] = double(rutin.sqlite) / mb;
    st.counters["sqlBar"] = double(bar.sqlite) / mb;
    st.counters["minneskvot"] = double(rutin.heap) / minnesgrans(bar);
    if (!minnesmatningVerkar()) st.SkipWithError("mallocräkningen är inte länkad");
}

// Measures the routine's and the bare statements' peaks once per round (after one run of each that
// warms the caches) and sets the counters as minnesraknare does, from the last round.
template <class Rutin, class Bar>
void minneSidaVidSida(benchmark::State& st, Rutin rutin, Bar bar) {
    rutin();
    bar();
    Minnestopp r, b;
    for (auto _ : st) {
        r = minnestopp(rutin);
        b = minnestopp(bar);
    }
    minnesraknare(st, r, b);
}
