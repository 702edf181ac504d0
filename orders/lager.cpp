/*
 * Works out how many units of each cart row a document moves in the stock, and books them.
 * flyttarLager decides from the company's setting whether the document moves stock, radleverans
 * reckons each row, lagerposta books the movements and efterLeverans gives a copy of the cart with
 * the new totals. lagerposta needs the cart from before efterLeverans: with the totals already
 * updated, the movements come out as 0.
 */
#include "orders/lager.h"

#include "core/databas.h"
#include "core/lagerflytt.h"
#include "core/leverans.h"
#include "core/produkt.h"
#include "core/taltext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// The argument counts units leaving, so the sign is turned: 3 sold changes the stock by -3, and -3
// credited by 3.
void lagerupdat(const Session& s, const QString& produktnr, double antal) {
    if (antal == 0) return;
    flyttalager(s, produktnr, -antal);
}

void sparalagerlogg(const Session& s, const QString& prodnr, const QString& /*Datum*/, const QString& ID,
                    double antal) {
    // The row always carries the work date, as the stock-log viewer lists movements by it.
    serverskrivning(s, u"INSERT INTO lagerlogg (clientid, prodnr, Datum, ID, Antal) VALUES (?, ?, ?, ?, ?)"_s,
                    {s.klientid, prodnr, s.arbetsdatum, ID, -antal});
}

// Invoice and delivery note each answer to a setting value of their own, so one setting never lets
// both draw the same goods.
bool flyttarLager(const QString& lagerlage, Lagerdokument dokument) {
    switch (dokument) {
    case Lagerdokument::Rakning:
        return lagerlage != u"Ej";
    case Lagerdokument::Faktura:
        return lagerlage == u"Fakt";
    case Lagerdokument::Foljesedel:
        return lagerlage == u"Följ";
    }
    return false;
}

Radleverans radleverans(const Kundvagnsrad& rad, bool flyttar) {
    // Reckoned in units of the row's own sign, so a credit row's units come back as a sale's leave.
    const double tecken = rad.antal < 0 ? -1 : 1;
    const double nu = tecken * levererat(rad);
    const double ute = tecken * rad.utlevererat;
    const double rest =
        tecken * (lamnarRestorder(rad.antal, rad.rest, rad.produktnummer) ? kvarvarandeRest(rad.antal, rad.rest)
                                                                          : 0);
    // Units already out beyond this delivery count towards the back order, at most up to its size.
    // With nu 6, ute 10 and rest 4, restens is 4 and flytt 0; with ute 0, restens is 0 and flytt
    // 6. The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    const double restens = std::clamp(ute - nu, 0.0, std::max(rest, 0.0));
    Radleverans r;
    r.restens = tecken * restens;
    r.flytt = flyttar ? tecken * (nu + restens - ute) : 0;
    r.utlevererat = rad.utlevererat + r.flytt;
    return r;
}

// An empty text means that nothing has left or come back on the row, so there is nothing to ask.
QString utlamnadRadFraga(const Kundvagnsrad& rad, int radnummer) {
    if (rad.utlevererat == 0) return {};
    QString vilken = u"rad %1"_s.arg(radnummer);
    if (harProduktnummer(rad.produktnummer)) vilken += u" (%1)"_s.arg(rad.produktnummer.trimmed());
    const bool tillbaka = rad.utlevererat < 0;
    return u"Av %1 har %2 redan %3 lagret med en följesedel. Tar du bort raden räknas varorna fortfarande "
           "som %4, och ingen försäljning %5 dem. Vill du ta bort raden?"_s.arg(
               vilken, taltext(tillbaka ? -rad.utlevererat : rad.utlevererat),
               tillbaka ? u"kommit tillbaka till"_s : u"lämnat"_s, tillbaka ? u"tillbakalämnade"_s : u"utlämnade"_s,
               tillbaka ? u"krediterar"_s : u"debiterar"_s);
}

Vagn efterLeverans(const Session& s, Lagerdokument dokument, const Vagn& vagn) {
    const bool flyttar = flyttarLager(s.ftglagerup, dokument);
    Vagn ut = vagn;
    for (Kundvagnsrad& rad : ut)
        rad.utlevererat = radleverans(rad, flyttar).utlevererat;
    return ut;
}

void lagerposta(const Session& s, Lagerdokument dokument, const Vagn& vagn, int64_t utskriftsnummer) {
    if (!flyttarLager(s.ftglagerup, dokument)) return;

    const QString id = QString::number(utskriftsnummer);
    const bool faktura = dokument == Lagerdokument::Faktura;
    // Log rows and stock movements are committed together, so the log cannot show a movement that
    // was not booked.
    Transaktion t(s);
    QList<Lagerflytt> flyttar;
    for (const Kundvagnsrad& rad : vagn) {
        const double antal = radleverans(rad, true).flytt;
        if (antal == 0) continue;
        const QStringList delar = delarAvSammansatt(s, rad.produktnummer);
        if (delar.isEmpty()) {
            flyttar.append({rad.produktnummer, -antal});
            if (faktura && s.ftglagerred == 1) sparalagerlogg(s, rad.produktnummer, s.arbetsdatum, id, antal);
            continue;
        }
        // Each part moves by the row's own count: 3 units of a product with two parts give -3 on
        // both. Parts are logged on an invoice whatever ftglagerred says.
        for (const QString& del : delar) {
            flyttar.append({del, -antal});
            if (faktura) sparalagerlogg(s, del, s.arbetsdatum, id, antal);
        }
    }
    lagerflytt(s, flyttar);
    t.commit();
}
