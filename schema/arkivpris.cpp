/*
 * Overwrites prices on archived order lines with those of the product register, letting the
 * database do the work in single UPDATE statements. Two SQL fragments are shared: one joins a line
 * to its product, the other selects the lines to repair, so the line reported as last comes from
 * the same selection as the update.
 */
#include "schema/arkivpris.h"

#include "core/databas.h"
#include "core/klientversion.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// The product of an archived line, found as the product lookup finds it: by its number, in the company.
const QString produkten =
    u"FROM Produktreg p WHERE p.clientid = ? AND p.Prodnummer = Orderarkiv.Produktnummer"_s;
// Takes three values in this order: company, first date, company again for the fragment inside
// EXISTS. Without EXISTS, a line whose product is gone would get NULL prices from the subqueries.
const QString urval =
    u"clientid = ? AND Regdatum >= ? AND Produktnummer <> '' AND EXISTS (SELECT 1 "_s + produkten + u")"_s;

} // namespace

bool farRattaArkivpriser(const Session& s) {
    return specialversion::virkmo(s) && s.behorighetsniva == 1;
}

QString Arkivprisresultat::framsteg() const {
    return sistaRegdatum + u' ' + sistaProdukt + u' ' + QString::number(antal);
}

Arkivprisresultat rattaarkivpriser(const Session& s) {
    if (!farRattaArkivpriser(s))
        throw DbFel(u"Specialrutinen får bara köras av företaget den är skriven för, med full behörighet."_s);
    Transaktion t(s);
    Arkivprisresultat r;
    const Resultat sista = serverskrivningMedSvar(s,
                                                  u"SELECT Regdatum, Produktnummer FROM Orderarkiv WHERE "_s +
                                                      urval + u" ORDER BY Regdatum DESC NULLS LAST LIMIT 1"_s,
                                                  {s.klientid, arkivprisFranDatum, s.klientid});
    // With no matching line both texts stay empty and the count becomes 0.
    if (!sista.tom()) {
        r.sistaRegdatum = sista.text(0, u"Regdatum"_s);
        r.sistaProdukt = sista.text(0, u"Produktnummer"_s);
    }
    const QString nu = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // The values follow the question marks: company for each price subquery, the time, then the
    // selection's three. A list price of 200 with Rabatt 15 gives 200 - 200 * 15 / 100 = 170.
    r.antal = serverskrivning(
        s,
        u"UPDATE Orderarkiv SET "
        "Inpris = (SELECT COALESCE(p.Inpris, 0) "_s +
            produkten +
            u" LIMIT 1), "
            "apris = (SELECT COALESCE(p.Utpris1, 0) - COALESCE(p.Utpris1, 0) * COALESCE(Orderarkiv.Rabatt, 0) / 100 "_s +
            produkten +
            u" LIMIT 1), "
            "Timestamp = ? WHERE "_s +
            urval,
        Parametrar{s.klientid, s.klientid, nu} + Parametrar{s.klientid, arkivprisFranDatum, s.klientid});
    t.commit();
    return r;
}

int uppdatpf(const Session& s, const QString& prodnr, double prisfaktor) {
    // Leaves apris and Timestamp as they were.
    return serverskrivning(
        s,
        u"UPDATE Orderarkiv SET Prisfaktor = ?, Inpris = (SELECT COALESCE(p.Inpris, 0) "_s + produkten +
            u" LIMIT 1) WHERE clientid = ? AND Produktnummer = ? AND Regdatum >= ? AND EXISTS (SELECT 1 "_s +
            produkten + u")"_s,
        {prisfaktor, s.klientid, s.klientid, prodnr, arkivprisFranDatum, s.klientid});
}
