/*
 * Reads payment box texts as amounts, divides a total between two payment ways and decides which
 * print types are offered. Amounts go through boxbelopp, while the tests for zero use ledandetal
 * on the text itself. The utskriftsval functions each build a fresh Utskriftsval, whose visas
 * array is indexed by Utskriftstyp. No state is kept between calls.
 */
#include "orders/betalning.h"

#include "core/klientversion.h"
#include "orders/ordertal.h"

Money boxbelopp(const QString& text) {
    Money m;
    return Money::tolka(text, m) ? m : ledandebelopp(text);
}

std::optional<Money> lasbetalningsbox(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return Money{};
    // One sign and then one decimal separator may stand before the first digit, so "-,50" passes
    // while "kr 100" gives nothing. The size checks keep a lone "-" from being read past its end.
    qsizetype i = (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
    if (i < t.size() && (t[i] == u',' || t[i] == u'.')) ++i;
    if (i >= t.size() || !t[i].isDigit()) return std::nullopt;
    return boxbelopp(t);
}

QString beloppVidKryss(const QString& totaltext, Money total, const QString& annatBelopp) {
    if (ledandetal(annatBelopp) != 0) return taltext(total - boxbelopp(annatBelopp));
    return totaltext;
}

Betalningsdelning delabetalning(Money total, const QString& text) {
    Betalningsdelning d;
    const QString t = text.isEmpty() ? QStringLiteral("0") : text;
    d.eget = boxbelopp(t);
    // With total 100, a typed 150 becomes 100 and annat 0; with total -100, a typed -150 becomes
    // -100.
    if ((total >= Money{} && d.eget > total) || (total < Money{} && d.eget < total)) {
        d.eget = total;
        d.begransad = true;
    }
    d.annat = total - d.eget;
    // Taken from the typed text, not from eget: with total 0 and 50 typed, eget is cut to 0 but
    // egetNoll stays false.
    d.egetNoll = ledandetal(t) == 0;
    return d;
}

Money vaxelbelopp(const QString& betin, const QString& kontantbelopp) {
    return boxbelopp(betin) - boxbelopp(kontantbelopp);
}

bool harHandpenning(const QString& hp) {
    return ledandetal(hp) != 0;
}

namespace {
constexpr size_t i(Utskriftstyp t) {
    return size_t(t);
}
} // namespace

Utskriftsval utskriftsvalKontant(const QString& specialversion) {
    Utskriftsval u;
    u.visas.fill(false);
    u.visas[i(Utskriftstyp::Rakning)] = true;
    u.visas[i(Utskriftstyp::Offert)] = specialversion::gloson(specialversion);
    u.vald = Utskriftstyp::Rakning;
    u.betalning = true;
    return u;
}

Utskriftsval utskriftsvalKredit(const QString& standarddokument, const QString& stationstyp,
                                bool handpenningRensad) {
    Utskriftsval u;
    for (Utskriftstyp t : {Utskriftstyp::Rakning, Utskriftstyp::Faktura, Utskriftstyp::Foljesedel,
                           Utskriftstyp::Plocklista, Utskriftstyp::Orderbekraftelse, Utskriftstyp::Offert})
        u.visas[i(t)] = true;
    u.visas[i(Utskriftstyp::Handpenning)] = false;
    const bool ingen = standarddokument == QStringLiteral("Ingen");
    // After a cleared deposit, with another default document, Ingen is given no value and so keeps
    // the visibility it has.
    if (ingen)
        u.visas[i(Utskriftstyp::Ingen)] = true;
    else if (!handpenningRensad)
        u.visas[i(Utskriftstyp::Ingen)] = false;
    if (ingen) {
        u.vald = Utskriftstyp::Ingen;
    } else if (standarddokument == QStringLiteral("Delivery")) {
        u.vald = Utskriftstyp::Foljesedel;
    } else if (standarddokument == QStringLiteral("Pack")) {
        u.vald = Utskriftstyp::Plocklista;
    } else if (!handpenningRensad && stationstyp == QStringLiteral("Butik")) {
        u.vald = Utskriftstyp::Rakning;
        u.betalning = true;
    } else {
        u.vald = Utskriftstyp::Faktura;
    }
    return u;
}

Utskriftsval utskriftsvalHandpenning() {
    Utskriftsval u;
    u.visas.fill(false);
    u.visas[i(Utskriftstyp::Handpenning)] = true;
    u.vald = Utskriftstyp::Handpenning;
    u.betalning = true;
    return u;
}
