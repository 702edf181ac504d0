// The counting malloc of bench/minne.h. The executable's own malloc, free, calloc and realloc (and the
// aligned forms) come before the C library's for every library of the process; each hands the call on
// to glibc's allocator and, while a measurement is on, adds or takes off the block's usable size. Off, it
// costs one load and a branch.
#include "minne.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>
#include <vector>

extern "C" {
void* __libc_malloc(size_t n);
void __libc_free(void* p);
void* __libc_calloc(size_t n, size_t storlek);
void* __libc_realloc(void* p, size_t n);
void* __libc_memalign(size_t justering, size_t n);
void* __libc_valloc(size_t n);
void* __libc_pvalloc(size_t n);
}

namespace {

std::atomic<bool> pa{false};
std::atomic<int64_t> nu{0};   // the heap above the start
std::atomic<int64_t> topp{0}; // the most it stood there
std::atomic<bool> sett{false}; // a counted call came through here

void lagg(int64_t n) {
    const int64_t v = nu.fetch_add(n, std::memory_order_relaxed) + n;
    int64_t t = topp.load(std::memory_order_relaxed);
    while (v > t && !topp.compare_exchange_weak(t, v, std::memory_order_relaxed)) {
    }
}

inline bool raknar() {
    return pa.load(std::memory_order_relaxed);
}

void* tagen(void* p) {
    if (p && raknar()) {
        sett.store(true, std::memory_order_relaxed);
        lagg(int64_t(malloc_usable_size(p)));
    }
    return p;
}

} // namespace

extern "C" {

void* malloc(size_t n) noexcept {
    return tagen(__libc_malloc(n));
}

void free(void* p) noexcept {
    if (p && raknar()) lagg(-int64_t(malloc_usable_size(p)));
    __libc_free(p);
}

void* calloc(size_t n, size_t storlek) noexcept {
    return tagen(__libc_calloc(n, storlek));
}

void* realloc(void* p, size_t n) noexcept {
    if (!raknar()) return __libc_realloc(p, n);
    const int64_t fore = p ? int64_t(malloc_usable_size(p)) : 0;
    void* q = __libc_realloc(p, n);
    // A failed realloc keeps the old block; realloc(p, 0) frees it.
    if (q)
        lagg(int64_t(malloc_usable_size(q)) - fore);
    else if (n == 0)
        lagg(-fore);
    return q;
}

void* memalign(size_t justering, size_t n) noexcept {
    return tagen(__libc_memalign(justering, n));
}

void* aligned_alloc(size_t justering, size_t n) noexcept {
    return tagen(__libc_memalign(justering, n));
}

int posix_memalign(void** ut, size_t justering, size_t n) noexcept {
    if (justering % sizeof(void*) != 0 || (justering & (justering - 1)) != 0) return EINVAL;
    void* p = tagen(__libc_memalign(justering, n));
    if (!p) return ENOMEM;
    *ut = p;
    return 0;
}

void* valloc(size_t n) noexcept {
    return tagen(__libc_valloc(n));
}

void* pvalloc(size_t n) noexcept {
    return tagen(__libc_pvalloc(n));
}

} // extern "C"

void minnesmatningStart() {
    nu.store(0, std::memory_order_relaxed);
    topp.store(0, std::memory_order_relaxed);
    pa.store(true, std::memory_order_seq_cst);
}

int64_t minnesmatningSlut(int64_t* kvar) {
    pa.store(false, std::memory_order_seq_cst);
    if (kvar) *kvar = nu.load(std::memory_order_relaxed);
    return topp.load(std::memory_order_relaxed);
}

bool minnesmatningVerkar() {
    static const bool verkar = [] {
        // A block of a known size taken while counting must show in the figures.
        minnesmatningStart();
        std::vector<char>* v = new std::vector<char>(1 << 20);
        benchmark::DoNotOptimize(v->data());
        const int64_t t = topp.load(std::memory_order_relaxed);
        delete v;
        minnesmatningSlut();
        return sett.load() && t >= (1 << 20);
    }();
    return verkar;
}
