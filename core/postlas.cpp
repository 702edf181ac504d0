#include "core/postlas.h"

#include "core/databas.h"

void lasposten(const Session& s, const QString& tabell, const QString& nyckel) {
    if (serverbackend(s) == Backend::PostgreSQL) {
        // A transaction-scoped lock: released by the commit or the rollback, never left behind.
        serverskrivningMedSvar(
            s, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), hashtext(?))"),
            {tabell.toLower(), s.klientid.toLower() + QLatin1Char('|') + lasordning(nyckel)});
        return;
    }
    // A write that changes nothing still takes the database's write lock, waiting for another writer as any
    // write does; taken before the save reads anything, so no read of the save sees an older state.
    serverskrivning(s, QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(tabell));
}

QString lasordning(const QString& nyckel) {
    QString post = nyckel;
    while (post.endsWith(QLatin1Char(' ')))
        post.chop(1);
    return post.toLower();
}
