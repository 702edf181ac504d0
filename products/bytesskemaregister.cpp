/*
 * Copies an exchange schedule's weeks between the server and the local work table bytesskema,
 * where saving replaces the whole schedule, and empties that table on request.
 */
#include "products/bytesskemaregister.h"

#include "core/databas.h"
#include "core/timglas.h"

std::optional<QString> hamtabytesskema(const Session& s, const QString& skemaid) {
    const Resultat r =
        serverlasning(s,
                      QStringLiteral("SELECT skemaid, Vecka, typ FROM bytesskema WHERE ClientId = ? AND "
                                     "skemaid = ? ORDER BY Vecka NULLS FIRST"),
                      {s.klientid, skemaid});
    if (r.tom()) return std::nullopt;
    // The weeks are added after the rows already there, so call nollabytesskema first when the
    // table should hold this schedule alone. One local transaction adds them together.
    Transaktion t(lokaldatabas(s));
    for (int i = 0; i < r.antal(); ++i)
        lokalskrivning(s, QStringLiteral("INSERT INTO bytesskema (vecka, typ) VALUES (?, ?)"),
                       {r.text(i, QStringLiteral("Vecka")), r.text(i, QStringLiteral("typ"))});
    t.commit();
    return r.text(r.antal() - 1, QStringLiteral("skemaid"));
}

void sparabytesskema(const Session& s, const QString& skemaid) {
    Timglas timglas;
    // The weeks are fetched before anything is deleted on the server, so a failed local read ends
    // the save with the stored schedule intact. The work table has no schedule id, so its rows all
    // go under the skemaid given.
    const Resultat rader =
        lokallasning(s, QStringLiteral("SELECT vecka, typ FROM bytesskema ORDER BY rowid"));
    if (!rader.ok()) throw rader.dbfel();
    Transaktion t(s);
    serverskrivning(s, QStringLiteral("DELETE FROM bytesskema WHERE ClientId = ? AND skemaid = ?"),
                    {s.klientid, skemaid});
    for (int i = 0; i < rader.antal(); ++i)
        serverskrivning(
            s, QStringLiteral("INSERT INTO bytesskema (ClientId, skemaid, typ, Vecka) VALUES (?, ?, ?, ?)"),
            {s.klientid, skemaid, rader.text(i, QStringLiteral("typ")),
             rader.text(i, QStringLiteral("vecka"))});
    t.commit();
}

void nollabytesskema(const Session& s) {
    lokalskrivning(s, QStringLiteral("DELETE FROM bytesskema"));
}
