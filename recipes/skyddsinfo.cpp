/*
 * Replaces a safety code's text or a recipe's remark by deleting the old row and inserting the new
 * one under a single commit in the recipe database.
 */
#include "recipes/skyddsinfo.h"

#include "core/databas.h"

using namespace Qt::StringLiterals;

void sparaSkyddskod(const Session& s, const QString& kod, const QString& text) {
    const QString db = s.receptdatabasnamn;
    Transaktion t(s, db);
    // Runs inside the transaction opened above; deleting first means the code need not exist
    // already.
    raderaSkyddskod(s, kod);
    serverskrivning(s, u"INSERT INTO Skyddsinfo (SIKod, SIText) VALUES (?, ?)"_s, {kod, text}, db);
    t.commit();
}

void raderaSkyddskod(const Session& s, const QString& kod) {
    serverskrivning(s, u"DELETE FROM Skyddsinfo WHERE SIKod = ?"_s, {kod}, s.receptdatabasnamn);
}

void sparaanmarkning(const Session& s, const QString& kod, const QString& text) {
    const QString db = s.receptdatabasnamn;
    Transaktion t(s, db);
    serverskrivning(s, u"DELETE FROM Anmarkning WHERE receptnr = ?"_s, {kod}, db);
    serverskrivning(s, u"INSERT INTO Anmarkning (receptnr, AnmText) VALUES (?, ?)"_s, {kod, text}, db);
    t.commit();
}
