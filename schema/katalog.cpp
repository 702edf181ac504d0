/*
 * Turns a database's own catalog into lookup tables, compares them with the table definitions and
 * runs the statements that close the gap. lasSchemakatalog fills a Schemakatalog; saknadeKolumner
 * and saknadeIndex only work out statements from it and touch no database. andraSchemat executes:
 * it reads a new catalog inside its transaction and hands it to the caller's function, so the
 * statements fit the state they run against. Names are stored and looked up in lower case
 * throughout, and a name that skips that step is taken for missing.
 */
#include "schema/katalog.h"

#include <QSqlDatabase>

using namespace Qt::StringLiterals;

// The keys are lower case, so the name is folded before the lookup: "Kundreg" is found as
// "kundreg". A table that has no columns still counts as present.
bool Schemakatalog::har(const QString& tabell) const {
    return kolumner.contains(tabell.toLower());
}

// False both when the column is missing and when the whole table is, so a caller that must tell
// the two apart asks for the table first, as saknadeKolumner does.
bool Schemakatalog::har(const QString& tabell, const QString& kolumn) const {
    const auto t = kolumner.constFind(tabell.toLower());
    return t != kolumner.constEnd() && t->contains(kolumn.toLower());
}

// One table of the kind is enough for false, so a database where only some of the tables were made
// does not count as new. Tables of other kinds are ignored, and a kind that no definition carries
// gives true.
bool Schemakatalog::arNy(Tabelldatabas vilken) const {
    for (const Tabelldef& t : tabelldefinitioner())
        if (t.databas == vilken && har(t.namn)) return false;
    return true;
}

namespace {

// A failed read is thrown and not returned as an empty result: an empty catalog would look like a
// database without tables, and the callers would draw their changes from that.
Resultat lasKatalogdel(const Session& s, const QString& sql, const QString& databas) {
    Resultat r = serverlasning(s, sql, {}, databas);
    if (!r.ok()) throw r.dbfel();
    return r;
}

// The name of the trigger a CREATE TRIGGER statement of skapasatser makes.
QString triggernamn(const QString& sql) {
    // "TRIGGER " is 8 characters, so in "CREATE TRIGGER x AFTER" it is found at 7 and the name
    // starts at 15, running to the next space. The name must follow directly, without IF NOT
    // EXISTS, and hold no space. Its quotes are kept, since the DROP TRIGGER statement uses it as
    // it stands.
    const qsizetype borjan = sql.indexOf(u"TRIGGER "_s) + 8;
    return sql.mid(borjan, sql.indexOf(u' ', borjan) - borjan);
}

// The name of the index a CREATE INDEX statement of skapasatser makes, as both databases keep it.
QString indexnamn(const QString& sql) {
    // "EXISTS " is 7 characters, so the statement must be written CREATE INDEX IF NOT EXISTS with
    // the name right after. Quotes go and the case is folded, which makes the result usable as a
    // key into Schemakatalog::index.
    const qsizetype borjan = sql.indexOf(u"EXISTS "_s) + 7;
    return sql.mid(borjan, sql.indexOf(u' ', borjan) - borjan).remove(u'"').toLower();
}

// The key of an index, from its opening parenthesis, as PostgreSQL writes it back (lower case, bare names):
// "(clientid nulls first, prodnummer nulls first)".
QString indexnyckel(const QString& sql) {
    // Everything from the first parenthesis to the end is kept, so text after the key takes part
    // in the comparison too. The part before it is left out because the server writes it
    // differently, with the schema name and the index method.
    return sql.mid(sql.indexOf(u'(')).remove(u'"').toLower();
}

} // namespace

Schemakatalog lasSchemakatalog(const Session& s, const QString& databas) {
    Schemakatalog k;
    // Any driver other than QPSQL is treated as the embedded database.
    k.backend =
        serveranslutning(s, databas).driverName() == "QPSQL"_L1 ? Backend::PostgreSQL : Backend::SQLite;
    // In the query below, attnum > 0 leaves out the system columns, and attisdropped those that
    // were dropped but still have a catalog row. The LEFT JOIN keeps a table with no columns left,
    // as one row with a null column name. Relkind r and p are ordinary and partitioned tables, so
    // views are not taken for tables. pg_has_role is also true when the login is a member of the
    // owning role and inherits its rights.
    if (k.backend == Backend::PostgreSQL) {
        // The tables of the schema the statements name them in, each with its columns and whether the login
        // may alter it, in one read.
        const Resultat t = lasKatalogdel(
            s,
            u"SELECT c.relname AS tabell, a.attname AS kolumn, CASE WHEN pg_has_role(c.relowner, 'USAGE') "
            u"THEN 1 ELSE 0 END AS egen, "
            "pg_get_userbyid(c.relowner) AS agare FROM pg_class c "
            "JOIN pg_namespace n ON n.oid = c.relnamespace "
            "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
            "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')"_s,
            databas);
        // There is one row for each column, so a table comes back many times and its set grows row
        // by row.
        for (int i = 0; i < t.antal(); ++i) {
            const QString tabell = t.text(i, u"tabell").toLower();
            // The index operator creates the entry, so the table is known even if no column
            // follows.
            QSet<QString>& kolumner = k.kolumner[tabell];
            // The null name of a table without columns must not enter the set as an empty column
            // name.
            if (!t.varde(i, u"kolumn").isNull()) kolumner.insert(t.text(i, u"kolumn").toLower());
            // Repeated for each column of the table; the insert just replaces the owner with the
            // same value.
            if (t.heltal(i, u"egen") == 0) k.agare.insert(tabell, t.text(i, u"agare"));
        }
        // The definitions are kept whole, and saknadeIndex later compares their keys. Triggers are
        // not read on the server, so triggrar stays empty there.
        const Resultat ix = lasKatalogdel(
            s, u"SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema()"_s, databas);
        for (int i = 0; i < ix.antal(); ++i)
            k.index.insert(ix.text(i, u"indexname").toLower(), ix.text(i, u"indexdef"));
        return k;
    }
    const Resultat t = lasKatalogdel(s,
                                     u"SELECT m.name AS tabell, p.name AS kolumn FROM sqlite_master m "
                                     "JOIN pragma_table_info(m.name) p WHERE m.type = 'table'"_s,
                                     databas);
    for (int i = 0; i < t.antal(); ++i)
        k.kolumner[t.text(i, u"tabell").toLower()].insert(t.text(i, u"kolumn").toLower());
    // SQLite keeps the text of the CREATE statement, which is what lets saknadeIndex compare a
    // trigger word for word.
    const Resultat d = lasKatalogdel(
        s, u"SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', 'trigger')"_s, databas);
    // The query lets through only two types, so whatever is not an index is a trigger. The
    // conditional picks the hash itself, not a copy, and the insert goes into the catalog.
    for (int i = 0; i < d.antal(); ++i)
        (d.text(i, u"type") == u"index"_s ? k.index : k.triggrar)
            .insert(d.text(i, u"name").toLower(), d.text(i, u"sql"));
    return k;
}

// Compares names only: a column that exists with another type or width is left as it is. The
// statements follow the order of the definition, so several missing columns end up in that order
// at the end of the table.
QList<Schemaandring> saknadeKolumner(const Schemakatalog& k, const Tabelldef& t) {
    QList<Schemaandring> ut;
    // A table that does not exist has to be created whole; ALTER TABLE on it would fail and undo
    // the rest of the transaction.
    if (!k.har(t.namn)) return ut;
    // PostgreSQL folds the bare names to lower case, as every statement of the system names them; the
    // embedded database takes them quoted, as its tables were made.
    const bool pg = k.backend == Backend::PostgreSQL;
    const auto namn = [pg](const QString& n) { return pg ? n : u'"' + n + u'"'; };
    // The new column must allow null, since the rows already stored have no value for it. On the
    // embedded database a Kundreg without losen gives ALTER TABLE "Kundreg" ADD COLUMN "losen",
    // then the column type and NULL; on the server the same without quotes.
    for (const Kolumn& c : t.kolumner)
        if (!k.har(t.namn, c.namn))
            ut.append({t.namn, u"ALTER TABLE %1 ADD COLUMN %2 %3 NULL"_s.arg(namn(t.namn), namn(c.namn),
                                                                             kolumntyp(k.backend, c))});
    return ut;
}

// Goes through the statements that would create the table from nothing and keeps those whose index
// or trigger is missing or differs. Statements that start otherwise, such as the one for the table
// itself, match neither branch and are passed over. Indexes and triggers that the definition does
// not mention are left alone.
QList<Schemaandring> saknadeIndex(const Schemakatalog& k, const Tabelldef& t) {
    QList<Schemaandring> ut;
    if (!k.har(t.namn)) return ut;
    for (const QString& sql : skapasatser(k.backend, t)) {
        // On the embedded database an index is compared by name alone; only the server branch
        // below looks at its key.
        if (sql.startsWith(u"CREATE INDEX"_s)) {
            const auto i = k.index.constFind(indexnamn(sql));
            if (i == k.index.constEnd()) {
                ut.append({t.namn, sql});
            } else if (k.backend == Backend::PostgreSQL && indexnyckel(*i) != indexnyckel(sql)) {
                // The drop must come first: CREATE INDEX IF NOT EXISTS does nothing while the name
                // is taken, and the old key would stay. A stored "(clientid, prodnummer)" against
                // a wanted "(clientid nulls first, prodnummer nulls first)" gives both statements.
                ut.append({t.namn, u"DROP INDEX "_s + indexnamn(sql)});
                ut.append({t.namn, sql});
            }
        } else if (sql.startsWith(u"CREATE TRIGGER"_s)) {
            // The quoted name is kept for the DROP statement, while a copy without quotes and in
            // lower case is the key into triggrar.
            const QString trigger = triggernamn(sql);
            // A missing trigger gives an empty text, which differs from the statement just as an
            // outdated one does, so both cases go on to the drop and create below. Any difference
            // in the text, even in spacing, makes the trigger again.
            if (k.triggrar.value(QString(trigger).remove(u'"').toLower()) == sql) continue;
            // IF EXISTS covers the trigger that was never there, where a plain DROP would fail.
            ut.append({t.namn, u"DROP TRIGGER IF EXISTS "_s + trigger});
            ut.append({t.namn, sql});
        }
    }
    return ut;
}

// All statements succeed together or the commit is never reached. On the server the order is
// fixed: limit the wait, take the shared lock, read the catalog, then change.
void andraSchemat(const Session& s, const QString& databas,
                  const std::function<QList<Schemaandring>(const Schemakatalog&)>& andringar) {
    const QSqlDatabase db = serveranslutning(s, databas);
    const bool pg = db.driverName() == "QPSQL"_L1;
    // Declared outside the try so that the handler can still name the table. It stays empty until
    // the first change starts, which tells a failure in the lock or the catalog read from one in a
    // statement.
    QString tabell;
    try {
        Transaktion tr(db);
        if (pg) {
            // Set before the advisory lock so that the wait for that lock is limited too, here to
            // '3s'. SET LOCAL ends with the transaction, so the connection's later work is not
            // affected; inside a caller's transaction it lasts until that one ends.
            serverskrivning(s, u"SET LOCAL lock_timeout = '%1s'"_s.arg(schemaVantetid), {}, databas);
            // The server releases this lock itself when the transaction ends, whether by commit or
            // rollback. Taking it before the catalog is read means that a workstation that had to
            // wait sees the tables as the previous one left them and finds nothing left to do.
            serverskrivning(s, u"SELECT pg_advisory_xact_lock(%1)"_s.arg(schemalas), {}, databas);
        }
        // The catalog is read and the function called once, before the first statement runs. Later
        // statements are not worked out again from the changed database, so the list must come in
        // an order that can be run as it stands, as with DROP INDEX before CREATE INDEX.
        for (const Schemaandring& a : andringar(lasSchemakatalog(s, databas))) {
            // Noted before the statement runs, so that a failure is reported with the right table.
            tabell = a.tabell;
            serverskrivning(s, a.sql, {}, databas);
        }
        // Reached with an empty list as well, when the new read shows that nothing is missing.
        tr.commit();
    } catch (const DbFel& f) {
        // A lock wait that ran out (lock_timeout): another workstation holds the table.
        throw Schemafel(f.text(), tabell, pg && f.slag() == Felslag::Upptagen);
    }
}
