#pragma once
// The indexes of a PostgreSQL database as the server keeps them, and indexes made again as an earlier version
// made them (empty values last), to see what a workstation's start makes of them.
#include "schema/tabeller.h"

#include <QStringList>

// Every index of the database (databas as serveranslutning takes it) in name order, each "oid definition": an
// index made again has a new oid.
inline QStringList serverindex(const Session& s, const QString& databas = {}) {
    const Resultat r =
        serverlasning(s,
                      QStringLiteral("SELECT c.oid::text AS id, i.indexdef AS def FROM pg_indexes i "
                                     "JOIN pg_class c ON c.relname = i.indexname "
                                     "WHERE i.schemaname = current_schema() ORDER BY i.indexname"),
                      {}, databas);
    QStringList l;
    for (int n = 0; n < r.antal(); ++n)
        l.append(r.text(n, QStringLiteral("id")) + QLatin1Char(' ') + r.text(n, QStringLiteral("def")));
    return l;
}

// The definitions alone.
inline QStringList utanOid(QStringList l) {
    for (QString& r : l)
        r = r.section(QLatin1Char(' '), 1);
    return l;
}

// Every column of the index is kept with empty values first.
inline bool tommaForst(const QString& definition) {
    return definition.count(QStringLiteral("NULLS FIRST")) ==
           definition.section(QLatin1Char('('), 1).count(u',') + 1;
}

// The indexes of these tables as an earlier version made them: the same names and columns, empty values last.
inline void aldreIndex(const Session& s, const QStringList& tabeller, const QString& databas = {}) {
    for (const QString& tabell : tabeller) {
        const Tabelldef* t = tabelldef(tabell);
        for (qsizetype i = 0; i < t->index.size(); ++i) {
            const QString namn = QStringLiteral("%1_ix%2").arg(t->namn.toLower()).arg(i + 1);
            serverskrivning(s, QStringLiteral("DROP INDEX ") + namn, {}, databas);
            serverskrivning(s,
                            QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                .arg(namn, t->namn, t->index[i].join(QStringLiteral(", "))),
                            {}, databas);
        }
    }
}
