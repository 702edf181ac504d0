/*
 * Turns an edited cell or a looked-up product into a consistent cart row, working on plain values.
 * A Radvillkor taken from the session steers both fyllrad, which lays a product on the row, and
 * radberakning, which derives the remaining prices and sums; row entry runs them in that order on
 * the same row. Both change the row in place and report the columns they set, so that the caller
 * can store just those. The other functions give the grid its back-order message and its next
 * cursor cell.
 */
#include "orders/radberakning.h"

#include "core/taltext.h"
#include "orders/ordertal.h"
#include "pricing/avrundning.h"

#include <cmath>

Radvillkor radvillkor(const Session& s) {
    Radvillkor v;
    v.orderformat = s.ftgorderformat;
    // The two rates work as a pair: moms1 adds VAT to a price without it, moms4 takes it out of a
    // price with it. They must match, as 0.25 and 0.2 do: 100 becomes 125, and 125 - 125 * 0.2 is
    // 100 again.
    v.moms1 = s.momssatser[1];
    v.moms4 = s.momssatser[4];
    v.ejavrundning = s.ftgejavrundning;
    v.kundgrupp = s.aktkundgrupp;
    v.valuta = s.aktkundvaluta;
    return v;
}

// KolAntal, KolRest and KolPF count here although the switch in radberakning has no case for them:
// they leave apris alone and change only what is derived after the switch.
bool raknarOm(int kolumn) {
    switch (kolumn) {
    case KolAntal:
    case KolRest:
    case KolPF:
    case KolAprisMM:
    case KolApris:
    case KolRabatt:
    case KolCaPrisExmoms:
    case KolCaMM:
        return true;
    default:
        return false;
    }
}

QString restfel(int radnummer, const QString& produktnummer, double antal, double rest) {
    const bool kredit = antal < 0;
    if (restInomAntal(antal, rest)) return {};
    QString rad = QStringLiteral("Rad %1").arg(radnummer);
    if (!produktnummer.trimmed().isEmpty()) rad += QStringLiteral(" (%1)").arg(produktnummer.trimmed());
    const QString r = taltext(rest), a = taltext(antal);
    QString varfor;
    // With antal 5, rest -1 gets the first text and 6 the last. With antal -5, rest 2 gets the
    // second and -6 the last, where larger means further from 0.
    if (!kredit && rest < 0)
        varfor = QStringLiteral("resten %1 är mindre än 0").arg(r);
    else if (kredit && rest > 0)
        varfor = QStringLiteral("resten %1 har inte samma tecken som antalet %2 på kreditraden").arg(r, a);
    else
        varfor = QStringLiteral("resten %1 är större än antalet %2").arg(r, a);
    // Both texts go into one arg call, so a "%2" inside a product number is not taken for a
    // placeholder.
    return QStringLiteral("%1: %2. Resten är den del av antalet som inte levereras nu och ska ligga mellan 0 "
                          "och antalet. Raden har inte ändrats.")
        .arg(rad, varfor);
}

double grupprabatt(const QString& kundgrupp, const QString& produktnummer) {
    const bool verktyg = produktnummer == QStringLiteral("VERKTYG");
    const bool ovrigt = produktnummer == QStringLiteral("ÖVRIGT");
    if (kundgrupp == QStringLiteral("M")) return verktyg ? 20 : ovrigt ? 15 : 0;
    if (kundgrupp == QStringLiteral("S")) return verktyg || ovrigt ? 10 : 0;
    return 0;
}

double rabattMot(Money pris, Money listpris) {
    // Price 80 against list price 100 gives 20, and 120 gives -20. A list price of 0 gives 0
    // instead of a division by zero.
    if (listpris.arNoll()) return 0;
    return double(listpris.ra() - pris.ra()) * 100.0 / double(listpris.ra());
}

Radberakning radberakning(Kundvagnsrad& r, int kolumn, const Radvillkor& v) {
    Radberakning ut;
    // Taken before typatPris can fill in a purchase price, so the caller still learns that the row
    // had none.
    ut.inpris = r.inpris;
    if (!raknarOm(kolumn)) return ut;
    auto satt = [&](int k) { ut.skrivna.set(size_t(k)); };

    const double A = r.antal;
    const double R = r.rest;
    double F = r.prisfaktor;
    // The shared steps after the switch compute with the copies C and P, not with the row's
    // fields. A case that changes a price must therefore update its copy too, or the discount and
    // sums follow the old value.
    Money C = r.caenhetspris;
    Money P = r.apris;
    // Without this a quantity with factor 0 would sum to 0 in the formats that multiply by F.
    if (A != 0 && F == 0) {
        F = 1;
        r.prisfaktor = 1;
        satt(KolPF);
    }

    // A typed price on a row without purchase or list price gives it both. Typed with VAT, the discount is
    // still reckoned against the list price the row had; typed without, against the new one.
    auto typatPris = [&](bool nyttListpris) {
        if (r.inpris.arNoll()) {
            r.inpris = r.apris * 0.7;
            satt(KolInpris);
        }
        if (r.caenhetspris.arNoll()) {
            r.caenhetspris = r.apris;
            r.camm = r.aprismm;
            satt(KolCaPrisExmoms);
            satt(KolCaMM);
            if (nyttListpris) C = r.caenhetspris;
        }
        P = r.apris;
    };
    bool gruppsteg = false;
    switch (kolumn) {
    case KolAprisMM:
        r.apris = r.aprismm - r.aprismm * v.moms4;
        satt(KolApris);
        typatPris(false);
        gruppsteg = true;
        break;
    case KolApris:
        r.aprismm = r.apris + r.apris * v.moms1;
        satt(KolAprisMM);
        typatPris(true);
        gruppsteg = true;
        break;
    case KolRabatt:
        // A discount of 15 on list price 200 gives 170. With a list price of 0 the price becomes 0
        // too, and the typed discount stays because rabattMot is skipped below.
        r.apris = r.caenhetspris - r.caenhetspris * (r.rabatt / 100);
        r.aprismm = r.apris + r.apris * v.moms1;
        satt(KolApris);
        satt(KolAprisMM);
        P = r.apris;
        break;
    case KolCaPrisExmoms:
        r.camm = r.caenhetspris + r.caenhetspris * v.moms1;
        satt(KolCaMM);
        // The price itself stays; only the discount follows the new list price. With apris 80, a
        // list price raised from 100 to 160 moves the discount from 20 to 50.
        C = r.caenhetspris;
        break;
    case KolCaMM:
        r.caenhetspris = r.camm - r.camm * v.moms4;
        satt(KolCaPrisExmoms);
        C = r.caenhetspris;
        break;
    default:
        break;
    }

    // The fixed group discounts follow the row's own product.
    if (gruppsteg) {
        // Must come after typatPris, which may just have made the typed price the list price.
        // Group "M" typing 100 on a "VERKTYG" row without list price thus ends at 80.
        const double D = grupprabatt(v.kundgrupp, r.produktnummer);
        if (D > 0) {
            r.rabatt = D;
            r.apris = r.caenhetspris - r.caenhetspris * (D / 100);
            r.aprismm = r.apris + r.apris * v.moms1;
            satt(KolRabatt);
            satt(KolApris);
            satt(KolAprisMM);
            P = r.apris;
        }
    }

    if (F != 0) {
        r.perenhet = P / F;
        satt(KolPerEnhet);
    }
    const Money E = v.farg() ? (F != 0 ? P / F : Money{}) : P;
    r.enhetspris = E;
    satt(KolEnhetspris);
    if (!C.arNoll()) {
        r.rabatt = rabattMot(P, C);
        satt(KolRabatt);
    }
    const double L = levereradMangd(A, R);
    // With 10 ordered, 2 of them back-ordered, price 50 and factor 4, "Färg" gives 50 * 8 = 400
    // and the other formats 50 * (8 * 4) = 1600.
    Money S = v.farg() ? P * L : E * (L * F);
    avrundationdel(S, v.ejavrundning);
    r.summa = S;
    // Starts from the already rounded S. At 25 per cent and rounding to tenths, 10.14 becomes 10.1
    // and then 12.6; from the unrounded sum it would be 12.7.
    Money SM = S + S * v.moms1;
    avrundationdel(SM, v.ejavrundning);
    r.summamm = SM;
    satt(KolSumma);
    satt(KolSummaMM);
    return ut;
}

Orderprodukt orderprodukt(const Aktuellaposter& a) {
    Orderprodukt p;
    p.nummer = a.aktprodnummer;
    p.namn = a.aktprodnamn;
    p.inpris = a.aktprodinpris;
    p.prisfaktor = a.aktprodprisfaktor;
    p.antiforpack = a.aktprodantiforpack;
    p.konto = a.aktprodkonto;
    p.enhet = a.aktprodenhet;
    p.grupp = a.aktprodgrupp;
    p.utpris1 = a.aktprodutpris1;
    return p;
}

// Keeps a quantity other than 0 but replaces the product values and prices. Sums, Enhetspris and
// Perenhet are not set here, so radberakning has to follow; it also replaces the starting discount
// of 20 when there is a list price.
Radfyllning fyllrad(Kundvagnsrad& r, const Orderprodukt& p, Money pris, const Radvillkor& v, bool camKronor) {
    Radfyllning ut;
    auto satt = [&](int k) { ut.skrivna.set(size_t(k)); };
    r.produktnummer = p.nummer;
    satt(KolProduktnummer);
    if (v.kundgrupp == QStringLiteral("M")) {
        r.rabatt = 20;
        satt(KolRabatt);
    }
    r.produktnamn = p.namn;
    r.inpris = p.inpris;
    satt(KolProduktnamn);
    satt(KolInpris);

    const double F = p.prisfaktor;
    const double V = v.moms1;
    if (v.medPrisfaktor()) {
        r.apris = pris;
        Money mm = pris + pris * V;
        r.aprismm = avrundationdel(mm, v.ejavrundning);
    } else {
        Money a = pris * F;
        r.apris = avrundationdel(a, v.ejavrundning);
        // Computed from pris rather than from the rounded apris, so the rounding does not add up.
        Money mm = (pris + pris * V) * F;
        r.aprismm = avrundationdel(mm, v.ejavrundning);
    }
    satt(KolApris);
    satt(KolAprisMM);

    // Only the row's factor is rounded, 0.33333 to 0.333. The prices here use the full F, while
    // radberakning later reads the rounded one.
    r.prisfaktor = std::round(F * 1000) / 1000;
    r.antiforpackning = p.antiforpack;
    if (r.antal == 0) {
        r.antal = 1;
        satt(KolAntal);
    }
    r.konto = p.konto;
    satt(KolPF);
    satt(KolAntiforpackning);
    satt(KolKonto);

    Money L = p.utpris1;
    avrundationdel(L, v.ejavrundning);
    ut.utpris1 = L;
    if (v.farg()) {
        r.caenhetspris = L * F;
        r.camm = (L + L * V) * F;
        if (camKronor) avrundakronor(r.camm, v.valuta, v.ejavrundning);
    } else {
        r.caenhetspris = L;
        r.camm = L + L * V;
    }
    satt(KolCaPrisExmoms);
    satt(KolCaMM);

    r.enhet = p.enhet;
    r.rest = 0;
    r.pgrupp = p.grupp;
    satt(KolEnhet);
    satt(KolRest);
    satt(KolPgrupp);
    return ut;
}

Markor radmarkor(bool inprisNoll, int rad, int kolumn, bool prishopp, QStringView momstyp) {
    Markor m{rad, kolumn, prishopp};
    // Tested before prishopp, so a quantity on a row without purchase price jumps to the price
    // even when the flag is already set.
    if (inprisNoll && kolumn == KolAntal) {
        m.prishopp = true;
        m.kolumn = ledandetal(momstyp) == 4 ? KolAprisMM : KolApris;
    } else if (prishopp) {
        m.prishopp = false;
    } else if (kolumn == KolAntal || kolumn == KolAprisMM || kolumn == KolApris) {
        m.rad = rad + 1;
        m.kolumn = KolProduktnummer;
    }
    return m;
}
