// The VAT report: output, EU output and input VAT of a period without the vouchers that settle VAT, the
// net to pay or to get back, and the booked turnover set against the turnover the output VAT implies.
#include "accounting/rapporter.h"
#include "accounting/rapportram.h"
#include "core/databas.h"
#include "core/referenslistor.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The accounts whose lines make a voucher a VAT settlement.
const QString momsredovisning = u"2650"_s;
const QString momsfordran = u"1650"_s;

} // namespace

// Returns the sums with their booked signs, so that output VAT, normally a credit, comes out
// negative; ritamomsrapport negates it when printing. A failed query throws before its rows are
// read.
Momsrapport momsrapport(const Session& s, const QString& fran, const QString& till, bool undanta) {
    // This fragment goes into the first query twice, in the subselect and in the outer select, and
    // its four placeholders must be bound at each place: hence p, the settlement accounts, p again
    // and then the account range.
    const QString period =
        u"FROM Dagbok WHERE ClientID = ? AND RakenskapID = ? AND Datum >= ? AND Datum <= ?"_s;
    const Parametrar p{s.klientid, s.rakenskapsid, fran, till};
    // The VAT accounts' sums, apart for the lines of settlement vouchers (a voucher with a line on a
    // settlement account); one grouped query.
    const Resultat moms = serverlasning(
        s,
        u"SELECT Kontonummer, CASE WHEN Verifnummer IN (SELECT Verifnummer "_s + period +
            u" AND (Kontonummer = ? OR Kontonummer = ?)) THEN 1 ELSE 0 END AS avraknad, SUM(Belopp) AS summa "_s +
            period + u" AND Kontonummer >= ? AND Kontonummer <= ? GROUP BY Kontonummer, avraknad"_s,
        p + Parametrar{momsredovisning, momsfordran} + p + Parametrar{u"2610"_s, u"2649"_s});
    if (!moms.ok()) throw moms.dbfel();
    Momsrapport m;
    for (int i = 0; i < moms.antal(); ++i) {
        const QString konto = moms.text(i, u"Kontonummer");
        const bool avraknad = moms.heltal(i, u"avraknad") != 0;
        const Money b = moms.belopp(i, u"summa");
        // Account numbers compare as text: up to "2619" is output VAT and from "2640" input VAT.
        // Account 2615 counts in both utgaende and eu, which is why the drawer subtracts E from U
        // on its first line.
        if (konto <= u"2619"_s) {
            if (!(undanta && avraknad)) m.utgaende += b;
            if (konto == u"2615"_s && !avraknad) m.eu += b;
        } else if (konto >= u"2640"_s && !avraknad) {
            m.ingaende += b;
        }
    }
    // Grouping by text as well as account gives an account one row for each text used on its
    // lines; hogmoms adds up those rows for the accounts of VAT type 1.
    const Resultat oms =
        serverlasning(s,
                      u"SELECT Kontonummer, Text, SUM(Belopp) AS saldo "_s + period +
                          u" AND Kontonummer > ? AND Kontonummer < ? GROUP BY Kontonummer, Text "
                          "ORDER BY Kontonummer, Text NULLS FIRST"_s,
                      p + Parametrar{u"2999"_s, u"4000"_s});
    if (!oms.ok()) throw oms.dbfel();
    for (int i = 0; i < oms.antal(); ++i) {
        const Omsattningsrad r{oms.text(i, u"Kontonummer"), oms.text(i, u"Text"), oms.belopp(i, u"saldo")};
        if (hamtamomstyp(s, r.konto) == 1) m.hogmoms += r.saldo;
        m.omsattning.append(r);
    }
    return m;
}

void ritamomsrapport(const Session& s, Rityta& c, const QString& fran, const QString& till,
                     const Momsrapport& m) {
    const int kant = 9860;
    const auto rad = [&](const QString& text, int y, std::optional<Money> belopp) {
        c.visatext(text, 2320, y);
        if (belopp) {
            const QString t = standard(*belopp);
            c.visatext(t, hogerkant(kant, 1.1, t), y);
        }
    };
    const double moms1 = s.momssatser[1];
    c.startdokument();
    c.visabrevhuvud();
    c.visatypsnittrubrik();
    c.visatext(u"Momsrapport"_s, 6728, 116);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, 6728, 580);
    const QString period = u"Period "_s + fran + u" - "_s + till;
    c.visatext(period, 6728, 1044);
    c.visatext(u"Ingående och utgående moms beräknas på summan av respektiva konton under perioden "_s, 2320,
               1508);
    c.visatext(u"- undantagen verifikationer där momsredovisningskonton ingår"_s, 2320, 1740);

    // Output VAT is negated before it is rounded. With U = -2500, E = 0 and I = 1000 the lines
    // show 2500 and 1000, and netto is 1500, to be paid. Each amount is rounded on its own, so the
    // printed lines can differ by a krona from the printed net.
    const Money U = m.utgaende, I = m.ingaende, E = m.eu;
    rad(u"UTGÅENDE SKATT [32]"_s + QString::number(std::lround(moms1 * 100)) + u'%', 2320,
        helakronor(-(U - E)));
    rad(u"UTGÅENDE SKATT EU [35]"_s, 2784, helakronor(E));
    c.visatext(u"(Konto 2615)"_s, 6380, 2784);
    rad(u"SUMMA UTGÅENDE SKATT"_s, 3248, helakronor(-U));
    rad(u"AVDRAGSGILL INGÅENDE SKATT [37]"_s, 3712, helakronor(I));
    rad(u"SKATT AT FÅ ELLER"_s, 4176, std::nullopt);
    const Money netto = -U - I;
    rad(u"ATT BETALA FÖR PERIODEN [39]"_s, 4408, helakronor(netto));
    c.visatext(netto > Money() ? u"(Att betala)"_s : u"(Att återfå)"_s, 5220, 4408);
    rad(QString(107, u'-'), 4872, std::nullopt);

    Rapportsida p(c);
    // The lines above stand at fixed heights; from here the row counter places the text. Row 92 is
    // 5336 twips down, below the dashed line at 4872.
    p.rad = 92;
    if (!m.omsattning.isEmpty()) {
        Money summa;
        for (const Omsattningsrad& r : m.omsattning) {
            p.text(r.konto, 2320);
            p.text(r.text, 4060);
            p.belopp(r.saldo, kant);
            // Rounded before adding, so that the total is the sum of two-decimal amounts and takes
            // in no finer fractions.
            summa += r.saldo.avrundad(2);
            p.rad += 4;
            // The break is tested after each row, while the total and the three lines below it are
            // placed without a test: from row 220 at the most they reach row 244.
            if (p.rad > 220) {
                c.nysida();
                c.visabrevhuvud();
                // The heading of a continuation page; its rows go on in bold.
                c.visatypsnittrubrik();
                c.visatext(u"Momsrapport"_s, 8468, 116);
                c.visatypsnittnormal();
                c.visatext(s.arbetsdatum, 8468, 464);
                c.visatext(period, 8468, 1160);
                c.visatypsnittfet();
                p.rad = 40;
            }
        }
        p.text(u"Summa"_s, 6380);
        p.belopp(summa, kant);
        p.rad += 8;
    }
    p.text(u"Bokförd Omsättning Hög Moms [11]"_s, 2320);
    p.belopp(m.hogmoms, kant);
    // Without a first VAT rate no turnover follows from the output VAT: the two lines get no amount.
    const std::optional<Money> beraknad =
        moms1 > 0 ? std::optional<Money>(Money::franDouble(U.toDouble() * 100 / (moms1 * 100)))
                  : std::nullopt;
    p.rad += 8;
    p.text(u"Beräknad Skatteplikting Omsättning"_s, 2320);
    if (beraknad) p.belopp(*beraknad, kant);
    p.rad += 8;
    p.text(u"Differens Bokförd - Beräknad Omsätting"_s, 2320);
    // Output VAT divided by the rate gives the turnover behind it: -2500 at a rate of 0.25 gives
    // -10000. Both turnovers keep their booked signs, so a booked turnover of -10400 prints a
    // difference of -400.
    if (beraknad) p.belopp(m.hogmoms - *beraknad, kant);
    c.slutdokument();
}
