#pragma once
// Pages drawn beside bare statements that draw nothing: each round gets a fresh canvas, made (and the
// previous round's pages freed) outside the timing, as the preview keeps the pages while they are shown.
#include "benchmiljo.h"
#include "printing/rityta.h"

#include <optional>

// rita(Rityta&) draws the routine's pages; bar runs the bare statements. The two take turns at going first.
template <class Rita, class Bar>
void sidorVidSida(benchmark::State& st, const Session& s, Rita rita, Bar bar) {
    std::optional<Rityta> duk;
    sidaVidSidaVaxlande(
        st,
        [&] {
            duk.reset();
            duk.emplace(s);
        },
        [&] {
            rita(*duk);
            benchmark::DoNotOptimize(duk->antalsidor());
        },
        bar);
}
