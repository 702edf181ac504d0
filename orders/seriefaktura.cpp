/*
 * Composes cart rows from two stored sources, the customer's interest lines and the invoice plan.
 * seriefaktura first runs laddarantor, then sets the order type and the last invoiced period, and
 * only then picks the plan lines of the chosen period. Each plan product is looked up into the
 * session and priced from there, so lookup, pricing and reading of the session's product values
 * must stay in that order. The document remembers which interest lines it holds, which lets
 * laddarantor run repeatedly without doubling them.
 */
#include "orders/seriefaktura.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/produkt.h"
#include "orders/lagrade.h"
#include "pricing/kundpris.h"
#include "pricing/rabattmall.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The flag and text columns of the twelve periods, named once: a period only ever picks one of them.
struct Periodkolumner {
    QString flagga, text;
};
const std::array<Periodkolumner, 12>& periodkolumner() {
    // Built on the first call and kept. Index 0 holds P1 and P1text, so period 3 is found at index
    // 2.
    static const std::array<Periodkolumner, 12> k = [] {
        std::array<Periodkolumner, 12> a;
        for (int i = 0; i < 12; ++i)
            a[size_t(i)] = {u"P"_s + QString::number(i + 1), u"P"_s + QString::number(i + 1) + u"text"_s};
        return a;
    }();
    return k;
}

} // namespace

int laddarantor(Session& s, Orderdokument& d) {
    // Read before the mark is set, as it decides whether the separating empty row is added. That
    // row comes on the first call even when the customer has no interest lines.
    const bool forsta = !d.rantor;
    d.rantor = true;
    const Resultat r = serverlasningEllerFel(
        s, u"SELECT * FROM Drojsranta WHERE Kundnummer = ? AND clientid = ? ORDER BY Ordning NULLS FIRST"_s,
        {d.Kundnummer, s.klientid});
    // The loop reads rader and r with the same index, so rantarader must give one entry per result
    // row in the same order.
    const QList<Rantarad> rader = rantarader(r);
    const double m = s.momssatser[1];
    int nya = 0;
    for (int i = 0; i < r.antal(); ++i) {
        const Rantarad& rr = rader[i];
        // Lines are also recorded as they are appended, so two rows of one reading that compare
        // equal give a single cart row.
        if (d.laddadeRantor.contains(rr)) continue;
        const Money p = r.belopp(i, u"apris");
        const double antal = r.tal(i, u"Antal");
        const double f = lagradPrisfaktor(r, i);
        // Price 10, quantity 3 and factor 2 give 60.
        const Money summa = p * (antal * f);
        laggtillvagnrad(s, d,
                        {{u"Produktnummer"_s, r.text(i, u"Produktnummer")},
                         {u"Produktnamn"_s, r.text(i, u"Produktnamn")},
                         {u"Antal"_s, antal},
                         {u"Enhetspris"_s, p.toDouble()},
                         {u"Prisfaktor"_s, f},
                         {u"apris"_s, p.toDouble()},
                         {u"aprismm"_s, (p + p * m).toDouble()},
                         {u"Rabatt"_s, 0},
                         {u"Summa"_s, summa.toDouble()},
                         {u"SummaMM"_s, summa.toDouble()},
                         {u"Antiförpackning"_s, r.text(i, u"Antiforpackning")},
                         {u"Inpris"_s, 1},
                         {u"Caenhetspris"_s, p.toDouble()},
                         {u"Enhet"_s, u"st"_s},
                         {u"Anteckning"_s, r.text(i, u"Anteckning")},
                         {u"pgrupp"_s, r.text(i, u"pgrupp")},
                         {u"Konto"_s, r.text(i, u"Kontonummer")}});
        d.laddadeRantor.append(rr);
        ++nya;
    }
    // One empty row sets the interest lines off from the rows after them.
    if (forsta) laggtillvagnrad(s, d, {});
    return nya;
}

std::optional<int> serieperiod(const QString& nsernr) {
    for (int i = 1; i <= 12; ++i)
        if (nsernr == QString::number(i)) return i;
    return std::nullopt;
}

int seriefaktura(Session& s, Orderdokument& d) {
    laddarantor(s, d);
    d.Ordertyp = u"Serie"_s;
    // What the posting checks before it records the period: the period invoiced last as the window showed
    // it when it looked the customer up (a period invoiced elsewhere since is not invoiced again), else as
    // of now.
    if (!d.seriesenast) d.seriesenast = lasSeriesenast(s, d.Kundnummer);
    const std::optional<int> period = serieperiod(d.nsernr);
    // Without a valid period the result is 0, but the interest lines, the order type and
    // seriesenast are already in the document.
    if (!period) return 0;
    const Periodkolumner& kol = periodkolumner()[size_t(*period - 1)];
    const Resultat r = serverlasningEllerFel(
        s, u"SELECT * FROM faktplan WHERE Kundnr = ? AND clientid = ? ORDER BY ordning NULLS FIRST"_s,
        {d.Kundnummer, s.klientid});
    // Read once before the loop, since every plan line is priced for the same customer.
    const Rabattrader mallar = laddarabattmall(s, s.aktkundrabattmall, s.aktkundnummer);
    const double m = s.momssatser[1];
    QStringList saknade;
    int tagna = 0;
    for (int i = 0; i < r.antal(); ++i) {
        if (r.tal(i, kol.flagga) != -1) continue;
        const QString prodnr = r.text(i, u"Prodnummer");
        const double antal = r.tal(i, u"Antal");
        double g = r.tal(i, u"Ganger");
        // A stored quantity without a multiplier counts once: Antal 5 and Ganger 0 give five times
        // the price instead of 0. An empty or zero quantity keeps the 0.
        if (!r.varde(i, u"Antal").isNull() && antal != 0 && g == 0) g = 1;
        QList<std::pair<QString, QVariant>> k{{u"Produktnummer"_s, prodnr}};
        // A hit makes the product current in the session, where prisaktuellprodukt and the
        // s.aktprod values below pick it up.
        if (hamtaprodukt(s, prodnr, u"Prodnummer"_s, QString()) != u"JA") {
            // No other product's name, account, unit or price stands in for it.
            saknade.append(prodnr);
            // The name comes from the plan itself, followed by the period's text. Account, group
            // and unit are left unset, and the row still counts as appended.
            k += {{u"Produktnamn"_s, r.text(i, u"Produktnamn") + u' ' + r.text(i, kol.text)},
                  {u"Antal"_s, antal},
                  {u"Prisfaktor"_s, g},
                  {u"Enhetspris"_s, 0},
                  {u"apris"_s, 0},
                  {u"aprismm"_s, 0},
                  {u"Summa"_s, 0},
                  {u"SummaMM"_s, 0}};
            laggtillvagnrad(s, d, std::move(k));
            ++tagna;
            continue;
        }
        const Kundprisresultat pris = prisaktuellprodukt(s, mallar);
        // A customer whose currency has no usable rate has been told so: none of the plan can be priced.
        if (!pris.prissatt) break;
        const Money p = pris.pris;
        const Money l = pris.utpris1;
        // Price 100, quantity 2 and multiplier 3 give 600, and 750 with VAT at 0.25.
        const Money summa = p * (antal * g);
        // Price 80 against list price 100 gives a Rabatt of 20. A list price of 0 gives an empty
        // value instead of a division by zero.
        k += {{u"Produktnamn"_s, s.aktprodnamn + u' ' + r.text(i, kol.text)},
              {u"Antal"_s, antal},
              {u"Konto"_s, s.aktprodkonto},
              {u"pgrupp"_s, s.aktprodgrupp},
              {u"Enhetspris"_s, p.toDouble()},
              {u"Prisfaktor"_s, g},
              {u"apris"_s, p.toDouble()},
              {u"aprismm"_s, (p + p * m).toDouble()},
              {u"Rabatt"_s, l.arNoll() ? QVariant() : QVariant((1 - p.toDouble() / l.toDouble()) * 100)},
              {u"Summa"_s, summa.toDouble()},
              {u"SummaMM"_s, (summa * (m + 1)).toDouble()},
              {u"Inpris"_s, 1},
              {u"Caenhetspris"_s, l.toDouble()},
              {u"Enhet"_s, s.aktprodenhet}};
        laggtillvagnrad(s, d, std::move(k));
        ++tagna;
    }
    // One message after the loop names all missing products together; a number that stands on
    // several plan lines is repeated.
    if (!saknade.isEmpty())
        dialog::meddelande(
            u"Produkten %1 i faktureringsplanen finns inte i produktregistret. Raden har lagts "
            "till utan pris."_s.arg(saknade.join(u", "_s)),
            u"Varning!"_s, dialog::Ikon::Varning);
    return tagna;
}
