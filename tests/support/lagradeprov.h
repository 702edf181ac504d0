#pragma once
// What is stored under a stored order's or delivery note's number, as the tests of stored documents compare
// it.
#include "core/databas.h"
#include "core/session.h"

#include <QStringList>

// The lines stored under the number, as "product quantity" each, in their order.
inline QStringList lagratInnehall(const Session& s, bool foljesedel, const QString& nr) {
    const Resultat r = serverlasning(
        s,
        foljesedel ? QStringLiteral("SELECT Produktnummer, Antal FROM Foljesedlar WHERE clientid = ? AND "
                                    "Foljesedelnummer = ? ORDER BY Ordning")
                   : QStringLiteral("SELECT Produktnummer, Antal FROM Ordrar WHERE clientid = ? AND "
                                    "Ordernummer = ? ORDER BY Ordning"),
        {s.klientid, nr});
    QStringList ut;
    for (int i = 0; i < r.antal(); ++i)
        ut << QStringLiteral("%1 %2")
                  .arg(r.text(i, QStringLiteral("Produktnummer")))
                  .arg(r.tal(i, QStringLiteral("Antal")));
    return ut;
}
