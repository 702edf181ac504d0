/*
 * Maps the key kind to a server column and copies the suppliers matching a prefix on it into the
 * local table levreg, creating that table first when the session's local database lacks it.
 */
#include "suppliers/levsok.h"

#include "core/databas.h"
#include "schema/tabeller.h"

using namespace Qt::StringLiterals;

int sokleverantorer(const Session& s, const QString& text, const QString& nyckeltyp) {
    QString kolumn;
    if (nyckeltyp == "Levnamn"_L1)
        kolumn = u"Levnamn"_s;
    else if (nyckeltyp == "Giro"_L1)
        kolumn = u"Postgiro"_s;
    else if (nyckeltyp == "BGiro"_L1)
        kolumn = u"Bankgiro"_s;
    else
        throw DbFel(u"Okänd söknyckel för leverantörslistan: \"%1\""_s.arg(nyckeltyp));
    if (!lokaldatabas(s).tables().contains(u"levreg"_s, Qt::CaseInsensitive))
        skapaarbetstabell(s, u"levreg"_s);
    // The column name becomes part of the SQL text, so it has to be one of the fixed names chosen
    // above; the company and the search value are bound as parameters.
    return arbetstabellkopia(
        s, u"levreg"_s,
        u"SELECT Levnamn, Adress1, Adress2, Postnummer, Ort, Telefon, Telefax, Postgiro, Bankgiro, "
        u"Bankkonto AS Bank FROM Levreg WHERE clientid = ? AND %1 ORDER BY Levnamn NULLS FIRST LIMIT %2"_s
            .arg(borjarMedVillkor(serverbackend(s), kolumn))
            .arg(levsokgrans),
        {s.klientid, borjarMedVarde(text)});
}
