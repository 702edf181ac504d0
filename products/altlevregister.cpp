/*
 * Moves one product's alternative suppliers from the server to the local work table Altlev for
 * editing, and back again by replacing the product's stored rows.
 */
#include "products/altlevregister.h"

#include "core/databas.h"
#include "core/timglas.h"

int hamtaaltlev(const Session& s, const QString& prodnr) {
    Timglas timglas;
    try {
        return arbetstabellkopia(s, QStringLiteral("Altlev"),
                                 QStringLiteral("SELECT Levnamn, Bestnummer, Text, Altinpris FROM Altlev "
                                                "WHERE clientid = ? AND prodnr = ?"),
                                 {s.klientid, prodnr});
    } catch (const DbFel&) {
        // Rows left from an earlier product would otherwise be listed under this one, so the work
        // table is emptied. If that fails too, the caller still just gets 0.
        try {
            lokalskrivning(s, QStringLiteral("DELETE FROM Altlev"));
        } catch (const DbFel&) {
        }
        return 0;
    }
}

void sparaaltlev(const Session& s, const QString& prodnr) {
    Timglas timglas;
    // Read before the server transaction starts, so a failed local read throws while the stored
    // rows are untouched. The rowid order stores the rows in the order they have in the work
    // table.
    const Resultat rader = lokallasning(
        s, QStringLiteral("SELECT Levnamn, Bestnummer, Text, Altinpris FROM Altlev ORDER BY rowid"));
    if (!rader.ok()) throw rader.dbfel();
    Transaktion t(s);
    serverskrivning(s, QStringLiteral("DELETE FROM Altlev WHERE clientid = ? AND prodnr = ?"),
                    {s.klientid, prodnr});
    for (int i = 0; i < rader.antal(); ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Altlev (clientid, prodnr, Levnamn, Bestnummer, Altinpris, Text) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {s.klientid, prodnr, rader.text(i, QStringLiteral("Levnamn")),
             rader.text(i, QStringLiteral("Bestnummer")), rader.tal(i, QStringLiteral("Altinpris")),
             rader.text(i, QStringLiteral("Text"))});
    t.commit();
}
