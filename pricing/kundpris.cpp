/*
 * Gathers a product, the customer's terms and a currency rate, hands them to the price rule and
 * passes the result back. The single-row functions work on the session: a lookup makes the product
 * current, the rule runs, and the list-1 price in the customer's currency is written back.
 * Kundprissattning instead holds the terms, template rows and rate itself, so many products can be
 * priced without touching the session. A combined product runs the single-row path once for each
 * half and then weighs the two results together.
 */
#include "pricing/kundpris.h"

#include "core/bokorder.h"
#include "core/dialoger.h"
#include "core/falt.h"
#include "core/produkt.h"
#include "pricing/avrundning.h"
#include "pricing/rabattmall.h"

#include <cmath>

namespace {

// The lookup's own comparison: letter case and trailing blanks do not count.
bool sammaNummer(const QString& a, const QString& b) {
    // Only trailing blanks are cut, so "ab1 " equals "AB1" while " AB1" does not.
    auto utanSlutblanka = [](const QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == QLatin1Char(' '))
            --n;
        return QStringView(t).left(n);
    };
    return utanSlutblanka(a).compare(utanSlutblanka(b), Qt::CaseInsensitive) == 0;
}

// Looks the product up by its exact number. A number ending in "-" makes the lookup search from it on;
// a product found that way is another product, and the previous current product is put back.
bool hamtaExakt(Session& s, const QString& prodnr) {
    if (prodnr.isEmpty()) return false;
    // Copies just the current-record part of the session, taken before the lookup can replace it.
    const Aktuellaposter fore = s;
    try {
        if (hamtaprodukt(s, prodnr, QStringLiteral("Prodnummer"), QString()) != QLatin1String("JA"))
            return false;
    } catch (const DbFel&) {
        // A failed read is treated as a product that does not exist.
        return false;
    }
    if (sammaNummer(s.aktprodnummer, prodnr)) return true;
    static_cast<Aktuellaposter&>(s) = fore;
    return false;
}

} // namespace

QString valutakursfel(const QString& valuta) {
    return QStringLiteral("Valutakursen för %1 saknas eller är 0. Priset kan inte beräknas.").arg(valuta);
}

std::optional<double> kundvalutakurs(const Session& s, const QString& valuta) {
    try {
        const double kurs = hamtavalutakurs(s, valuta);
        // The price rule divides by the rate, so 0, infinity and NaN are turned away here.
        if (kurs == 0 || !std::isfinite(kurs)) return std::nullopt;
        return kurs;
    } catch (const DbFel&) {
        return std::nullopt;
    }
}

Prisvillkor prisvillkor(const Session& s, int prislistanr) {
    Prisvillkor v;
    v.prislistanr = prislistanr;
    v.valuta = s.aktkundvaluta;
    v.grundlista = s.ftggrundlista;
    v.specialversion = s.ftgspecialversion;
    v.ejavrundning = s.ftgejavrundning;
    v.arbetsdatum = s.arbetsdatum;
    return v;
}

Prisprodukt prisprodukt(const Aktuellaposter& a) {
    Prisprodukt p;
    // Slot 0 stays unused so that the list number is itself the index.
    for (int i = 1; i <= 7; ++i)
        p.utpris[i] = a.aktprodutpris(i);
    p.inpris = a.aktprodinpris;
    p.grupp = a.aktprodgrupp;
    p.rabattfran = a.aktprodrabattfran;
    p.rabatttill = a.aktprodrabatttill;
    p.rabattpris = a.aktprodrabattpris;
    return p;
}

namespace {

// A row of a Resultat read as a Radlasning reads its row.
struct Resultatrad {
    // Held by reference, so the Resultat must outlive the row. The method names match
    // Radlasning's, which lets las serve both kinds of read.
    const Resultat& r;
    int rad;
    QString text(int k) const { return faltText(r.varde(rad, k)); }
    Money belopp(int k) const { return Money::franVariant(hamtafalt(r.varde(rad, k), u"T")); }
    double tal(int k) const { return faltTal(r.varde(rad, k)); }
};

} // namespace

template <class Las> Prisproduktlasare::Kolumner Prisproduktlasare::kolumner(Las kolumn) {
    Kolumner k;
    k.prodnummer = kolumn(u"Prodnummer");
    // Lists are counted from 1. Slot 0 is set to -1, the mark for an absent column, so that it
    // never holds an undefined value.
    k.utpris[0] = -1;
    static const char16_t* const utpris[] = {u"Utpris1", u"Utpris2", u"Utpris3", u"Utpris4",
                                             u"Utpris5", u"Utpris6", u"Utpris7"};
    for (int i = 1; i <= 7; ++i)
        k.utpris[i] = kolumn(utpris[i - 1]);
    k.inpris = kolumn(u"Inpris");
    k.grupp = kolumn(u"Produktgrupp");
    k.fran = kolumn(u"Rabattfran");
    k.till = kolumn(u"Rabatttill");
    k.rabattpris = kolumn(u"Rabattpris");
    return k;
}

// Amounts and the campaign list are guarded one by one, so one bad value does not lose the rest of
// the row. A DbFel from a text column goes on to the caller.
template <class Rad> Prisprodukt Prisproduktlasare::las(const Kolumner& k, const Rad& rad) {
    // A value that cannot be read counts as 0.
    auto belopp = [&rad](int kolumn) {
        try {
            return kolumn < 0 ? Money() : rad.belopp(kolumn);
        } catch (const DbFel&) {
            return Money();
        }
    };
    auto text = [&rad](int kolumn) { return kolumn < 0 ? QString() : rad.text(kolumn); };
    Prisprodukt p;
    for (int i = 1; i <= 7; ++i)
        p.utpris[i] = belopp(k.utpris[i]);
    p.inpris = belopp(k.inpris);
    p.grupp = text(k.grupp);
    p.rabattfran = text(k.fran);
    p.rabatttill = text(k.till);
    // A campaign list that cannot be read gives no campaign.
    try {
        p.rabattpris = k.rabattpris < 0 ? 0 : int(std::llround(rad.tal(k.rabattpris)));
    } catch (const DbFel&) {
        // -1 lies outside lists 0-10, so the rule finds no campaign price. 0 would be accepted as
        // a list whose price is zero.
        p.rabattpris = -1;
    }
    return p;
}

Prisproduktlasare::Kolumner Prisproduktlasare::kolumner(const Radlasning& l) {
    return kolumner([&l](QAnyStringView n) { return l.kolumn(n); });
}

Prisprodukt Prisproduktlasare::lasrad(const Kolumner& k, const Radlasning& l) {
    return las(k, l);
}

// Keeps a reference to the read, which must live as long as this reader.
Prisproduktlasare::Prisproduktlasare(const Resultat& r)
    : r_(r), k_(kolumner([&r](QAnyStringView n) { return r.harKolumn(n) ? r.kolumnindex(n) : -1; })) {}

QString Prisproduktlasare::prodnummer(int rad) const {
    return k_.prodnummer < 0 ? QString() : faltText(r_.varde(rad, k_.prodnummer));
}

Prisprodukt Prisproduktlasare::operator()(int rad) const {
    return las(k_, Resultatrad{r_, rad});
}

Prisprodukt prisprodukt(const Resultat& r, int rad) {
    // Finds the columns anew on each call; for a loop over many rows, keep one Prisproduktlasare.
    return Prisproduktlasare(r)(rad);
}

void prisaprodukter(
    const Session& s, const Kundprissattning& k,
    const std::function<void(const QString&, const Prisprodukt&, const Kundprisresultat&)>& f) {
    Radlasning l(
        s,
        QStringLiteral("SELECT %1 FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer NULLS FIRST")
            .arg(prisproduktkolumner),
        {s.klientid});
    const auto kol = Prisproduktlasare::kolumner([&l](QAnyStringView n) { return l.kolumn(n); });
    while (l.nasta()) {
        const QString nr = l.text(kol.prodnummer);
        const Prisprodukt p = Prisproduktlasare::las(kol, l);
        // f runs while the read is still open. Without a usable rate every call gets a result with
        // prissatt false, so check valutaOk() beforehand or prissatt in f.
        f(nr, p, k.pris(nr, p));
    }
}

namespace {

// Prices the product the lookup has just made current.
Kundprisresultat prisaAktuell(Session& s, const QString& prodnr, const Rabattrader& rader) {
    const Prisvillkor v = prisvillkor(s, s.prislistanr);
    // Kronor customers need no rate read; the rule does not use the 1.0.
    std::optional<double> kurs = 1.0;
    if (utlandskvaluta(v.valuta)) kurs = kundvalutakurs(s, v.valuta);
    const Kundprisresultat r = beraknakundpris(prodnr, prisprodukt(s), v, rader, kurs);
    if (!r.prissatt) {
        dialog::meddelande(valutakursfel(v.valuta), QStringLiteral("Varning!"), dialog::Ikon::Varning);
        return r;
    }
    // Written after the rule has read the product. For a foreign currency the price in kronor is
    // then gone from this field until it is set anew.
    s.aktprodutpris1 = r.utpris1;
    return r;
}

} // namespace

Kundprisresultat beraknakundpris(Session& s, const QString& prodnr, const Rabattrader& rader) {
    // Set before the lookup, so the session keeps list 1 even when the product is not found.
    if (s.prislistanr == 0) s.prislistanr = 1;
    if (!hamtaExakt(s, prodnr)) return {};
    return prisaAktuell(s, prodnr, rader);
}

Kundprisresultat prisaktuellprodukt(Session& s, const Rabattrader& rader) {
    if (s.prislistanr == 0) s.prislistanr = 1;
    if (s.aktprodnummer.isEmpty()) return {};
    return prisaAktuell(s, s.aktprodnummer, rader);
}

Kundprissattning::Kundprissattning(const Session& s)
    : Kundprissattning(s, prisvillkor(s, s.aktkundgrundnominering),
                       laddarabattmall(s, s.aktkundrabattmall, s.aktkundnummer)) {}

// The members must stay declared in this order: the rows are moved into rader_ first, and index_
// then points into them.
Kundprissattning::Kundprissattning(const Session& s, const Prisvillkor& villkor, Rabattrader rader)
    : villkor_(villkor), rader_(std::move(rader)), index_(rader_), utlandsk_(utlandskvaluta(villkor.valuta)) {
    if (villkor_.prislistanr == 0) villkor_.prislistanr = 1;
    // Read once; a rate changed later is not seen by this object.
    if (utlandsk_) kurs_ = kundvalutakurs(s, villkor_.valuta);
}

QString Kundprissattning::fel() const {
    return valutaOk() ? QString() : valutakursfel(villkor_.valuta);
}

Kundprisresultat Kundprissattning::pris(const QString& prodnr, const Prisprodukt& p) const {
    // A missing foreign rate goes on as nullopt, which gives prissatt false without any message to
    // the user.
    return beraknakundprisUrval(prodnr, p, villkor_, index_.rader(prodnr, p.grupp),
                                utlandsk_ ? kurs_ : std::optional<double>(1.0));
}

// The average is weighted by price factor: prices 10 and 20 with factors 1 and 3 give (10 + 60) /
// 4 = 17.5, and the combined factor is 4.
std::optional<Blandpriser> blandapriser(const Blandhalva& a, const Blandhalva& b) {
    const double summa = a.prisfaktor + b.prisfaktor;
    if (summa == 0) return std::nullopt;
    Blandpriser bp;
    bp.pris = (a.pris * a.prisfaktor + b.pris * b.prisfaktor) / summa;
    bp.utpris1 = (a.utpris1 * a.prisfaktor + b.utpris1 * b.prisfaktor) / summa;
    bp.prisfaktor = summa;
    return bp;
}

QString blandprodukt(Session& s, const QString& kod, const Rabattrader& rader) {
    // Splits at the first plus: "A+B+C" becomes "A" and "B+C". An empty half, as in "A+", fails in
    // the exact lookup.
    const qsizetype plus = kod.indexOf(QLatin1Char('+'));
    if (plus < 0) return {};
    const QString nrA = kod.left(plus);
    const QString nrB = kod.mid(plus + 1);

    // Each half's list-1 price is noted before the price rule converts it into the customer's currency.
    auto halva = [&](const QString& nr, Blandhalva& h, QString& namn) {
        if (!hamtaExakt(s, nr)) return false;
        h.utpris1 = s.aktprodutpris1;
        h.prisfaktor = s.aktprodprisfaktor;
        namn = s.aktprodnamn;
        if (s.prislistanr == 0) s.prislistanr = 1;
        const Kundprisresultat r = prisaAktuell(s, nr, rader);
        h.pris = r.pris;
        return r.prissatt;
    };
    Blandhalva b, a;
    QString namnB, namnA;
    // Half B goes first because each lookup replaces the current product. With A last, the fields
    // not overwritten below are A's.
    if (!halva(nrB, b, namnB)) return {};
    if (!halva(nrA, a, namnA)) return {};
    const std::optional<Blandpriser> bp = blandapriser(a, b);
    if (!bp) return {};
    s.aktprodnummer = kod;
    s.aktprodnamn = namnA + QLatin1Char('+') + namnB;
    s.aktprodprisfaktor = bp->prisfaktor;
    // Puts back a price in kronor, where pricing half A may have left a converted one.
    s.aktprodutpris1 = bp->utpris1;
    s.blandpris = bp->pris;
    return QStringLiteral("JA");
}
