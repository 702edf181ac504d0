#pragma once
// Pages drawn beside a bare side that draws the same texts: each round gets two fresh canvases, made (and
// the previous round's pages freed) outside the timing, as the preview keeps the pages while they are
// shown. The routine draws its pages on one; the bare side reads the same rows through the database's own
// interface and puts the same texts on the other, so what remains between the two is the routine's own
// work. Before the timing both draw once and their texts are compared.
#include "benchmiljo.h"
#include "printing/rityta.h"

#include <cmath>
#include <optional>

// An amount of whole hundredths as the reports print it: thousands apart by a blank, a decimal comma and
// two decimals ("-1 234,50", "0,00"), written digit by digit on the stack.
inline QString barbelopp(qint64 hundradelar) {
    char16_t tecken[40];
    int n = 40;
    const bool negativ = hundradelar < 0;
    quint64 a = negativ ? quint64(0) - quint64(hundradelar) : quint64(hundradelar);
    tecken[--n] = char16_t(u'0' + a % 10);
    a /= 10;
    tecken[--n] = char16_t(u'0' + a % 10);
    a /= 10;
    tecken[--n] = u',';
    int siffror = 0;
    do {
        if (siffror && siffror % 3 == 0) tecken[--n] = u' ';
        tecken[--n] = char16_t(u'0' + a % 10);
        a /= 10;
        ++siffror;
    } while (a);
    if (negativ) tecken[--n] = u'-';
    return QString(reinterpret_cast<const QChar*>(tecken + n), 40 - n);
}
// A number read from the database as whole hundredths.
inline qint64 hundradelar(double v) {
    return std::llround(v * 100);
}

// The routine's texts beside the bare side's: the same pages, the same number of texts, text for text in
// the order drawn. Stops the measurement at the first difference.
inline bool sammaTexter(benchmark::State& st, const Rityta& rutin, const Rityta& bar) {
    const QList<Ritpost> a = rutin.dokument().allaTexter(), b = bar.dokument().allaTexter();
    st.counters["sidor"] = rutin.antalsidor();
    st.counters["poster"] = double(a.size());
    if (rutin.antalsidor() != bar.antalsidor() || a.size() != b.size()) {
        std::fprintf(stderr, "%d sidor och %lld poster mot den bara sidans %d och %lld\n", rutin.antalsidor(),
                     qlonglong(a.size()), bar.antalsidor(), qlonglong(b.size()));
        st.SkipWithError("den bara sidan ritar inte samma sidor");
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text) {
            std::fprintf(stderr, "post %lld \"%s\" mot den bara sidans \"%s\"\n", qlonglong(i),
                         qPrintable(a[i].text), qPrintable(b[i].text));
            st.SkipWithError("den bara sidan ritar andra texter");
            return false;
        }
    return true;
}

// rita(Rityta&) draws the routine's pages; bar(Rityta&) reads the same rows and draws the same texts. The
// two take turns at going first.
template <class Rita, class Bar>
void sidorVidSida(benchmark::State& st, const Session& s, Rita rita, Bar bar) {
    {
        Rityta a(s), b(s);
        rita(a);
        bar(b);
        if (!sammaTexter(st, a, b)) {
            for (auto _ : st) {
            }
            return;
        }
    }
    std::optional<Rityta> duk, bardok;
    sidaVidSidaVaxlande(
        st,
        [&] {
            duk.reset();
            bardok.reset();
            duk.emplace(s);
            bardok.emplace(s);
        },
        [&] {
            rita(*duk);
            benchmark::DoNotOptimize(duk->antalsidor());
        },
        [&] {
            bar(*bardok);
            benchmark::DoNotOptimize(bardok->antalsidor());
        });
}
