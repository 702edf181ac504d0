/*
 * Changes stock quantities in Produktreg with at most one UPDATE per move. The moves run in sorted
 * product order through a list of indexes, while each result is put at its move's own place, so a
 * caller can match results to moves by position.
 */
#include "core/lagerflytt.h"

#include "core/databas.h"
#include "core/postlas.h"

#include <algorithm>
#include <numeric>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

Lagerflyttat flytta(const Session& s, const Lagerflytt& f) {
    switch (f.slag) {
    case Lagerflytt::Slag::Andring:
        if (f.antal == 0) return {};
        return {
            serverskrivning(
                s,
                u"UPDATE Produktreg SET Antal = COALESCE(Antal, 0) + ? WHERE clientid = ? AND Prodnummer = ?"_s,
                {f.antal, s.klientid, f.prodnr}),
            f.antal};
    case Lagerflytt::Slag::Inventering:
        // No shortcut for 0 here, unlike the other kinds: a count of 0 must empty the stock.
        return {serverskrivning(s, u"UPDATE Produktreg SET Antal = ? WHERE clientid = ? AND Prodnummer = ?"_s,
                                {f.antal, s.klientid, f.prodnr}),
                f.antal};
    case Lagerflytt::Slag::Vikt: {
        if (f.antal == 0) return {};
        // RETURNING hands back the price factor the update itself used, so the units reported
        // agree with those added: 50 kilograms at a factor of 2.5 are 20 units.
        const Resultat r = serverskrivningMedSvar(
            s,
            u"UPDATE Produktreg SET Antal = COALESCE(Antal, 0) + ? / Prisfaktor "
            "WHERE clientid = ? AND Prodnummer = ? AND Prisfaktor <> 0 RETURNING Prisfaktor"_s,
            {f.antal, s.klientid, f.prodnr});
        if (r.tom()) return {};
        return {r.antal(), f.antal / r.tal(0, u"Prisfaktor"_s)};
    }
    }
    return {};
}

} // namespace

QList<Lagerflyttat> lagerflytt(const Session& s, const QList<Lagerflytt>& flyttar) {
    QList<Lagerflyttat> ut(flyttar.size());
    QList<QString> nycklar;
    nycklar.reserve(flyttar.size());
    for (const Lagerflytt& f : flyttar)
        nycklar.append(lasordning(f.prodnr));
    // Indexes are sorted instead of the moves: for products B, A, A the order becomes 1, 2, 0.
    QList<qsizetype> ordning(flyttar.size());
    std::iota(ordning.begin(), ordning.end(), qsizetype(0));
    std::stable_sort(ordning.begin(), ordning.end(),
                     [&nycklar](qsizetype a, qsizetype b) { return nycklar[a] < nycklar[b]; });
    // A single statement is whole by itself.
    std::optional<Transaktion> t;
    if (flyttar.size() > 1) t.emplace(s);
    for (const qsizetype i : ordning)
        ut[i] = flytta(s, flyttar[i]);
    if (t) t->commit();
    return ut;
}
