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
    const Aktuellaposter fore = s;
    try {
        if (hamtaprodukt(s, prodnr, QStringLiteral("Prodnummer"), QString()) != QLatin1String("JA"))
            return false;
    } catch (const DbFel&) {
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

// A money column as Resultat::belopp reads it. A double that is exactly the nearest one to a four-decimal
// amount (every value of a money column) is taken without going through its decimal text.
Money belopp(const Resultat& r, int rad, int kolumn) {
    if (kolumn < 0) return {};
    const QVariant v = r.varde(rad, kolumn);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        const double skalad = d * double(Money::skala);
        if (std::fabs(skalad) < 1e15) {
            const int64_t n = std::llround(skalad);
            if (double(n) / double(Money::skala) == d) return Money::franRa(n);
        }
    }
    try {
        return Money::franVariant(hamtafalt(v, u"T"));
    } catch (const DbFel&) {
        return {};
    }
}

int kolumn(const Resultat& r, const QString& namn) {
    return r.harKolumn(namn) ? r.kolumnindex(namn) : -1;
}

QString text(const Resultat& r, int rad, int kolumn) {
    return kolumn < 0 ? QString() : faltText(r.varde(rad, kolumn));
}

} // namespace

Prisproduktlasare::Prisproduktlasare(const Resultat& r) : r_(r) {
    prodnummer_ = kolumn(r, QStringLiteral("Prodnummer"));
    utpris_[0] = -1;
    for (int i = 1; i <= 7; ++i)
        utpris_[i] = kolumn(r, QStringLiteral("Utpris%1").arg(i));
    inpris_ = kolumn(r, QStringLiteral("Inpris"));
    grupp_ = kolumn(r, QStringLiteral("Produktgrupp"));
    fran_ = kolumn(r, QStringLiteral("Rabattfran"));
    till_ = kolumn(r, QStringLiteral("Rabatttill"));
    rabattpris_ = kolumn(r, QStringLiteral("Rabattpris"));
}

QString Prisproduktlasare::prodnummer(int rad) const {
    return text(r_, rad, prodnummer_);
}

Prisprodukt Prisproduktlasare::operator()(int rad) const {
    Prisprodukt p;
    for (int i = 1; i <= 7; ++i)
        p.utpris[i] = belopp(r_, rad, utpris_[i]);
    p.inpris = belopp(r_, rad, inpris_);
    p.grupp = text(r_, rad, grupp_);
    p.rabattfran = text(r_, rad, fran_);
    p.rabatttill = text(r_, rad, till_);
    // A campaign list that cannot be read gives no campaign.
    try {
        p.rabattpris = rabattpris_ < 0 ? 0 : int(std::llround(faltTal(r_.varde(rad, rabattpris_))));
    } catch (const DbFel&) {
        p.rabattpris = -1;
    }
    return p;
}

Prisprodukt prisprodukt(const Resultat& r, int rad) {
    return Prisproduktlasare(r)(rad);
}

namespace {

// Prices the product the lookup has just made current.
Kundprisresultat prisaAktuell(Session& s, const QString& prodnr, const Rabattrader& rader) {
    const Prisvillkor v = prisvillkor(s, s.prislistanr);
    std::optional<double> kurs = 1.0;
    if (utlandskvaluta(v.valuta)) kurs = kundvalutakurs(s, v.valuta);
    const Kundprisresultat r = beraknakundpris(prodnr, prisprodukt(s), v, rader, kurs);
    if (!r.prissatt) {
        dialog::meddelande(valutakursfel(v.valuta), QStringLiteral("Varning!"), dialog::Ikon::Varning);
        return r;
    }
    s.aktprodutpris1 = r.utpris1;
    return r;
}

} // namespace

Kundprisresultat beraknakundpris(Session& s, const QString& prodnr, const Rabattrader& rader) {
    if (s.prislistanr == 0) s.prislistanr = 1;
    if (!hamtaExakt(s, prodnr)) return {};
    return prisaAktuell(s, prodnr, rader);
}

Kundprissattning::Kundprissattning(const Session& s)
    : Kundprissattning(s, prisvillkor(s, s.aktkundgrundnominering),
                       laddarabattmall(s, s.aktkundrabattmall, s.aktkundnummer)) {}

Kundprissattning::Kundprissattning(const Session& s, const Prisvillkor& villkor, Rabattrader rader)
    : villkor_(villkor), rader_(std::move(rader)), index_(rader_), utlandsk_(utlandskvaluta(villkor.valuta)) {
    if (villkor_.prislistanr == 0) villkor_.prislistanr = 1;
    if (utlandsk_) kurs_ = kundvalutakurs(s, villkor_.valuta);
}

QString Kundprissattning::fel() const {
    return valutaOk() ? QString() : valutakursfel(villkor_.valuta);
}

Kundprisresultat Kundprissattning::pris(const QString& prodnr, const Prisprodukt& p) const {
    return beraknakundprisUrval(prodnr, p, villkor_, index_.rader(prodnr, p.grupp),
                                utlandsk_ ? kurs_ : std::optional<double>(1.0));
}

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
    if (!halva(nrB, b, namnB)) return {};
    if (!halva(nrA, a, namnA)) return {};
    const std::optional<Blandpriser> bp = blandapriser(a, b);
    if (!bp) return {};
    s.aktprodnummer = kod;
    s.aktprodnamn = namnA + QLatin1Char('+') + namnB;
    s.aktprodprisfaktor = bp->prisfaktor;
    s.aktprodutpris1 = bp->utpris1;
    s.blandpris = bp->pris;
    return QStringLiteral("JA");
}
