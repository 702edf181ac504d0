/*
 * Computes a customer price purely from its arguments, without reading the session or the
 * database. Template rows give a running price, which the campaign, the customer's list and the
 * base list may then change; a list-1 fallback, currency conversion or rounding finishes it. Zero
 * means "no price yet" throughout. The rule depends on row order, so Rabattradindex, which picks
 * the rows that can match a product, hands them over in their original order.
 */
#include "pricing/prisregel.h"

#include "core/klientversion.h"
#include "pricing/avrundning.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int hogstaLista = 10;

struct Pristabell {
    const Prisprodukt& p;
    // The price of a list: 1-7 the list prices; 0, 8, 9 and 10 have none. False outside 0-10.
    bool pris(int lista, Money& ut) const {
        // Lists 0, 8, 9 and 10 succeed with a zero price; a list outside the range fails and
        // leaves ut unchanged.
        if (lista < 0 || lista > hogstaLista) return false;
        ut = (lista >= 1 && lista <= 7) ? p.utpris[lista] : Money{};
        return true;
    }
};

// A negative discount is a surcharge: 200 with 25 gives 150, with -10 it gives 220.
Money medRabatt(Money listpris, double rabatt) {
    return listpris - listpris * (rabatt / 100.0);
}

bool lagre(Money kandidat, Money lopande) {
    return lopande.arNoll() || kandidat < lopande;
}

bool kampanjGaller(const Prisprodukt& p, const QString& arbetsdatum) {
    // A campaign needs an end date, and that day is included. The start date is optional.
    if (p.rabatttill.size() < 10) return false;
    const auto idag = dagnummer(arbetsdatum);
    const auto till = dagnummer(p.rabatttill);
    if (!idag || !till) return false;
    if (p.rabattfran.size() >= 10) {
        const auto fran = dagnummer(p.rabattfran);
        // A start text of full length that is not a date stops the campaign; it does not count as
        // an open start.
        if (!fran || *idag < *fran) return false;
    }
    return *idag <= *till;
}

} // namespace

std::optional<int> dagnummer(const QString& datum) {
    const QString t = datum.trimmed();
    if (t.size() != 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return std::nullopt;
    int del[3] = {0, 0, 0};
    const int start[3] = {0, 5, 8}, langd[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < langd[i]; ++k) {
            const QChar c = t[start[i] + k];
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
            del[i] = del[i] * 10 + (c.unicode() - '0');
        }
    }
    if (!QDate::isValid(del[0], del[1], del[2])) return std::nullopt;
    // Each month gets 31 slots and each year 372, which keeps dates in order but does not count
    // days: 2024-02-29 gives 753019 and 2024-03-01 gives 753022. Use it for comparisons, not
    // differences.
    return del[0] * 372 + del[1] * 31 + del[2];
}

namespace {

// These overloads let one rule run over both rows and pointers to rows; the pointers must not be
// null.
const Rabattrad& rad(const Rabattrad& r) {
    return r;
}
const Rabattrad& rad(const Rabattrad* r) {
    return *r;
}

// The rule over the template rows in their order (all of them, or only those that can match the product).
template <typename Rader>
Kundprisresultat regel(const QString& prodnr, const Prisprodukt& p, const Prisvillkor& v, const Rader& rader,
                       std::optional<double> valutakurs) {
    const int kundlista = v.prislistanr == 0 ? 1 : v.prislistanr;
    const Pristabell tabell{p};
    Money lopande;
    Money listpris;
    bool tillaggsstopp = false;

    for (const auto& post : rader) {
        const Rabattrad& r = rad(post);
        // The code matches as a prefix: "AB" covers group "ABC". An empty code would match every
        // group, so it is ruled out first.
        if (!r.produktgrupp.isEmpty() && p.grupp.startsWith(r.produktgrupp, Qt::CaseSensitive) &&
            tabell.pris(r.prislista, listpris)) {
            const Money kandidat = medRabatt(listpris, r.rabatt);
            if (lagre(kandidat, lopande)) lopande = kandidat;
            // A surcharge settles the price: nothing after it may lower it again.
            if (r.rabatt < 0) {
                // With list price 100 and -10 the candidate is 110, but an earlier 90 stays since
                // it is lower. The break also skips this row's own product number.
                tillaggsstopp = true;
                break;
            }
        }
        if (!r.produktnummer.isEmpty() && r.produktnummer == prodnr) {
            // The last matching product row wins, lower or not.
            if (r.prislista > 0) {
                if (tabell.pris(r.prislista, listpris)) lopande = medRabatt(listpris, r.rabatt);
            } else if (r.prislista == 0 && r.fastpris) {
                lopande = *r.fastpris;
            }
        }
    }

    // Without this test the list comparisons would pull a surcharged 110 back to a list price of
    // 100.
    if (!tillaggsstopp) {
        if (kampanjGaller(p, v.arbetsdatum) && tabell.pris(p.rabattpris, listpris) &&
            lagre(listpris, lopande))
            lopande = listpris;
        if (kundlista == 10) lopande = p.inpris + p.inpris * 0.18;
        if (!specialversion::virkmo(v.specialversion)) {
            if (tabell.pris(kundlista, listpris) && (lopande.arNoll() || lopande > listpris))
                lopande = listpris;
            // Must follow the comparison above, where list 9 has price zero and would replace the
            // purchase price. The base list may still lower it.
            if (kundlista == 9) lopande = p.inpris;
            if (tabell.pris(v.grundlista, listpris) && (lopande.arNoll() || lopande > listpris))
                lopande = listpris;
        }
    }
    // Applies after a surcharge stop as well, and before conversion, while the amounts are still
    // in kronor.
    if (lopande.arNoll()) lopande = p.utpris[1];

    Kundprisresultat res;
    res.utpris1 = p.utpris[1];
    if (utlandskvaluta(v.valuta)) {
        if (!valutakurs || *valutakurs == 0 || !std::isfinite(*valutakurs)) {
            res.prissatt = false;
            return res;
        }
        res.pris = lopande / *valutakurs;
        res.utpris1 = p.utpris[1] / *valutakurs;
    } else {
        // Rounding applies to kronor prices alone; converted prices are left as divided, and
        // utpris1 is not rounded in either case.
        res.pris = avrundationdel(lopande, v.ejavrundning);
    }
    return res;
}

} // namespace

Kundprisresultat beraknakundpris(const QString& prodnr, const Prisprodukt& p, const Prisvillkor& v,
                                 const Rabattrader& rader, std::optional<double> valutakurs) {
    return regel(prodnr, p, v, rader, valutakurs);
}

Kundprisresultat beraknakundprisUrval(const QString& prodnr, const Prisprodukt& p, const Prisvillkor& v,
                                      const std::vector<const Rabattrad*>& rader,
                                      std::optional<double> valutakurs) {
    return regel(prodnr, p, v, rader, valutakurs);
}

// Keeps a pointer to the rows, which must neither move nor change while the index is used.
// Positions are added in rising order, so each list is already sorted.
Rabattradindex::Rabattradindex(const Rabattrader& rader) : rader_(&rader) {
    for (int i = 0; i < int(rader.size()); ++i) {
        const Rabattrad& r = rader[i];
        if (!r.produktgrupp.isEmpty()) {
            grupprader_[r.produktgrupp].push_back(i);
            langstaKod_ = std::max(langstaKod_, int(r.produktgrupp.size()));
        }
        if (!r.produktnummer.isEmpty()) produktrader_[r.produktnummer].push_back(i);
    }
}

const std::vector<int>& Rabattradindex::forGrupp(const QString& grupp) const {
    auto it = perGrupp_.find(grupp);
    if (it != perGrupp_.end()) return it->first;
    std::vector<int> index;
    // Looks up each prefix no longer than the longest code: group "ABC" with longest code 2 tries
    // "A" and "AB". A row has one code, so it is found at most once.
    for (int n = 1; n <= std::min(langstaKod_, int(grupp.size())); ++n) {
        const auto g = grupprader_.constFind(grupp.left(n));
        if (g != grupprader_.constEnd()) index.insert(index.end(), g->begin(), g->end());
    }
    // Hits arrive by prefix length. If row 0 has "AB" and row 1 has "A", they come as 1, 0 and are
    // sorted back to 0, 1.
    std::sort(index.begin(), index.end());
    std::vector<const Rabattrad*> poster;
    for (int i : index)
        poster.push_back(&(*rader_)[i]);
    // An empty result is stored too, so a group without rows is not searched again.
    return perGrupp_.insert(grupp, {std::move(index), std::move(poster)})->first;
}

const std::vector<const Rabattrad*>& Rabattradindex::rader(const QString& prodnr,
                                                           const QString& grupp) const {
    // Must run first: it creates the cache entry that the return below takes for granted.
    const std::vector<int>& g = forGrupp(grupp);
    const auto pr = produktrader_.constFind(prodnr);
    if (pr == produktrader_.constEnd()) return perGrupp_.find(grupp)->second;
    std::vector<int> index;
    // Needs both lists sorted, and takes a row that matches both ways once: 0, 3 and 2, 3 give 0,
    // 2, 3.
    std::set_union(g.begin(), g.end(), pr->begin(), pr->end(), std::back_inserter(index));
    urval_.clear();
    for (int i : index)
        urval_.push_back(&(*rader_)[i]);
    // The next call may overwrite this shared list, so use the result before asking again, and
    // from one thread at a time.
    return urval_;
}
