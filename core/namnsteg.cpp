#include "core/namnsteg.h"

Namnsteg namnsteg(const QString& namn, const QString& nummer, const QString& nyckel, const QString& riktning,
                  bool franAktuell, const QString& aktuelltNummer) {
    // A number that is empty comes first going up and last going down, as on the embedded database. The
    // name, never empty here, says the same order, the one the server's name index is kept in, so the step
    // walks that index either way.
    const QString upp = QStringLiteral("%1 NULLS FIRST, %2 NULLS FIRST").arg(namn, nummer);
    const QString ned = QStringLiteral("%1 DESC NULLS LAST, %2 DESC NULLS LAST").arg(namn, nummer);
    if (riktning == QStringLiteral("Framåt")) {
        if (franAktuell)
            return {QStringLiteral("%1 >= ? AND (%1 > ? OR %2 > ?)").arg(namn, nummer),
                    upp,
                    {nyckel, nyckel, aktuelltNummer}};
        return {QStringLiteral("%1 > ?").arg(namn), upp, {nyckel}};
    }
    if (riktning == QStringLiteral("Bakåt")) {
        if (franAktuell)
            return {QStringLiteral("%1 <= ? AND (%1 < ? OR %2 < ?)").arg(namn, nummer),
                    ned,
                    {nyckel, nyckel, aktuelltNummer}};
        return {QStringLiteral("%1 < ?").arg(namn), ned, {nyckel}};
    }
    return {QStringLiteral("%1 >= ?").arg(namn), upp, {nyckel}};
}
