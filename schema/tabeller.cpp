#include "schema/tabeller.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

const Kolumn* Tabelldef::kolumn(const QString& n) const {
    for (const Kolumn& k : kolumner)
        if (k.namn.compare(n, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

QStringList Tabelldef::kolumnnamn() const {
    QStringList n;
    n.reserve(kolumner.size());
    for (const Kolumn& k : kolumner)
        n.append(k.namn);
    return n;
}

namespace {

const Tabelldef* hitta(const QList<Tabelldef>& lista, const QString& namn) {
    for (const Tabelldef& t : lista)
        if (t.namn.compare(namn, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QStringList namnen(Tabelldatabas db) {
    QStringList n;
    for (const Tabelldef& t : tabelldefinitioner())
        if (t.databas == db) n.append(t.namn);
    return n;
}

// PostgreSQL folds unquoted names to lower case, and every statement of the system names its tables and
// columns unquoted, so names are left bare there. SQLite compares names without regard to case either
// way; quoting lets the work tables use names such as "from".
QString namn(Backend b, const QString& n) {
    return b == Backend::PostgreSQL ? n : u'"' + n + u'"';
}

QString lokaltyp(const Kolumn& k) {
    switch (k.typ) {
    case Kolumntyp::Varchar:
    case Kolumntyp::NVarchar:
    case Kolumntyp::Char:
    case Kolumntyp::DateTime:
        return texttyp(Backend::SQLite);
    case Kolumntyp::Int:
    case Kolumntyp::SmallInt:
        return u"INTEGER"_s;
    default:
        return u"REAL"_s;
    }
}

// The database a table lives in, as the name serveranslutning takes (empty: the company database).
QString databasFor(const Tabelldef& t, const QString& databas) {
    if (!databas.isEmpty()) return databas;
    switch (t.databas) {
    case Tabelldatabas::Recept:
        return receptdatabas;
    case Tabelldatabas::Foretag:
        return foretagsdatabas;
    default:
        return {};
    }
}

const Tabelldef& kand(const QString& tabell) {
    const Tabelldef* t = tabelldef(tabell);
    if (!t) throw DbFel(u"Tabellen %1 är okänd för programmet"_s.arg(tabell));
    return *t;
}

bool finnsI(const QSqlDatabase& db, const QString& tabell) {
    return db.tables().contains(tabell, Qt::CaseInsensitive);
}

void skapa(const Session& s, const Tabelldef& t, const QString& databas) {
    const QSqlDatabase db = serveranslutning(s, databas);
    const Backend b = db.driverName() == "QPSQL"_L1 ? Backend::PostgreSQL : Backend::SQLite;
    Transaktion tr(db);
    for (const QString& sql : skapasatser(b, t))
        serverskrivning(s, sql, {}, databas);
    tr.commit();
}

// Creates the tables of the list that the database lacks, all in one transaction.
void skapaSaknade(const Session& s, const QList<const Tabelldef*>& tabeller, const QString& databas) {
    const QSqlDatabase db = serveranslutning(s, databas);
    const QStringList finns = db.tables();
    Transaktion tr(db);
    for (const Tabelldef* t : tabeller)
        if (!finns.contains(t->namn, Qt::CaseInsensitive)) skapa(s, *t, databas);
    tr.commit();
}

QList<const Tabelldef*> defs(Tabelldatabas db) {
    QList<const Tabelldef*> d;
    for (const Tabelldef& t : tabelldefinitioner())
        if (t.databas == db) d.append(&t);
    return d;
}

bool radera(const Session& s, const QString& tabell, const QString& databas) {
    try {
        serverskrivning(s, u"DROP TABLE "_s + tabell, {}, databas);
        return true;
    } catch (const DbFel&) {
        return false;
    }
}

} // namespace

const Tabelldef* tabelldef(const QString& tabell) {
    return hitta(tabelldefinitioner(), tabell);
}
const Tabelldef* arbetstabelldef(const QString& tabell) {
    return hitta(arbetstabelldefinitioner(), tabell);
}

QStringList servertabeller() {
    return namnen(Tabelldatabas::Server);
}
QStringList recepttabeller() {
    return namnen(Tabelldatabas::Recept);
}

QStringList arbetstabeller() {
    QStringList n;
    for (const Tabelldef& t : arbetstabelldefinitioner())
        n.append(t.namn);
    return n;
}

QString kolumntyp(Backend b, const Kolumn& k) {
    const bool pg = b == Backend::PostgreSQL;
    switch (k.typ) {
    case Kolumntyp::Varchar:
    case Kolumntyp::NVarchar:
    case Kolumntyp::Char:
        return texttyp(b);
    case Kolumntyp::Int:
        return u"INTEGER"_s;
    case Kolumntyp::SmallInt:
        return u"SMALLINT"_s;
    case Kolumntyp::Float:
        return pg ? u"DOUBLE PRECISION"_s : u"FLOAT"_s;
    case Kolumntyp::Money:
        return u"NUMERIC(19,4)"_s;
    case Kolumntyp::Numeric18:
        return u"NUMERIC(18,0)"_s;
    case Kolumntyp::DateTime:
        return pg ? u"TIMESTAMP"_s : u"DATETIME"_s;
    }
    return {};
}

QStringList skapasatser(Backend b, const Tabelldef& t) {
    const bool lokal = t.databas == Tabelldatabas::Lokal;
    if (lokal) b = Backend::SQLite;
    const QString tabell = namn(b, t.namn);
    QStringList kolumner;
    for (const Kolumn& k : t.kolumner)
        kolumner.append(namn(b, k.namn) + u' ' + (lokal ? lokaltyp(k) : kolumntyp(b, k)) + u" NULL"_s);
    QStringList satser{u"CREATE TABLE %1 (%2)"_s.arg(tabell, kolumner.join(u", "_s))};
    if (lokal) return satser;

    // PostgreSQL's indexes keep empty values last going up unless told otherwise; the embedded database
    // keeps them first, and every ordered read asks for that order on both, so the server's indexes are
    // made in it and a read walks its index forward (or backward for the order going down) without a sort.
    const QString nullordning = b == Backend::PostgreSQL ? u" NULLS FIRST"_s : QString();
    for (qsizetype i = 0; i < t.index.size(); ++i) {
        QStringList k;
        for (const QString& n : t.index[i])
            k.append(namn(b, n) + nullordning);
        satser.append(u"CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)"_s.arg(
            namn(b, u"%1_ix%2"_s.arg(t.namn.toLower()).arg(i + 1)), tabell, k.join(u", "_s)));
    }

    // The embedded database keeps any number in any column: round money to four decimals and whole-number
    // columns to whole numbers, halves away from zero, as the server's column types do on every write. The
    // program rounds before it writes, so the rows it writes are written once; the triggers only step in
    // for a value that comes unrounded (a write from elsewhere).
    if (b == Backend::SQLite) {
        QStringList satt, andrade, oavrundad;
        for (const Kolumn& k : t.kolumner) {
            if (k.typ != Kolumntyp::Money && k.typ != Kolumntyp::Numeric18) continue;
            const QString n = namn(b, k.namn);
            const QString dec = k.typ == Kolumntyp::Money ? u"4"_s : u"0"_s;
            satt.append(u"%1 = CASE typeof(%1) WHEN 'real' THEN round(%1, %2) ELSE %1 END"_s.arg(n, dec));
            andrade.append(n);
            oavrundad.append(u"(typeof(NEW.%1) = 'real' AND NEW.%1 <> round(NEW.%1, %2))"_s.arg(n, dec));
        }
        if (!satt.isEmpty()) {
            const QString uppdatering =
                u"UPDATE %1 SET %2 WHERE rowid = NEW.rowid;"_s.arg(tabell, satt.join(u", "_s));
            const QString nar = oavrundad.join(u" OR "_s);
            satser.append(u"CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN %3 BEGIN %4 END"_s.arg(
                namn(b, t.namn + u"_avrunda_ny"_s), tabell, nar, uppdatering));
            satser.append(u"CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN %5 END"_s.arg(
                namn(b, t.namn + u"_avrunda_andrad"_s), andrade.join(u", "_s), tabell, nar, uppdatering));
        }
    }
    return satser;
}

void skapatabell(const Session& s, const QString& tabell, const QString& databas) {
    const Tabelldef& t = kand(tabell);
    skapa(s, t, databasFor(t, databas));
}

bool raderatabell(const Session& s, const QString& tabell, const QString& databas) {
    // Only the system's own tables can be dropped: the name never comes into the statement from outside.
    const Tabelldef* t = tabelldef(tabell);
    return t && radera(s, t->namn, databasFor(*t, databas));
}

bool tabellfinns(const Session& s, const QString& tabell, const QString& databas) {
    const Tabelldef* t = tabelldef(tabell);
    try {
        return finnsI(serveranslutning(s, t ? databasFor(*t, databas) : databas), tabell);
    } catch (const DbFel&) {
        return false;
    }
}

namespace {
// The name of the trigger a CREATE TRIGGER statement of skapasatser makes.
QString triggernamn(const QString& sql) {
    const qsizetype borjan = sql.indexOf(u"TRIGGER "_s) + 8;
    return sql.mid(borjan, sql.indexOf(u' ', borjan) - borjan);
}

// The name of the index a CREATE INDEX statement of skapasatser makes, as PostgreSQL keeps it.
QString indexnamn(const QString& sql) {
    const qsizetype borjan = sql.indexOf(u"EXISTS "_s) + 7;
    return sql.mid(borjan, sql.indexOf(u' ', borjan) - borjan).remove(u'"').toLower();
}

// The key of an index, from its opening parenthesis, as PostgreSQL writes it back (lower case, bare names):
// "(clientid nulls first, prodnummer nulls first)".
QString indexnyckel(const QString& sql) {
    return sql.mid(sql.indexOf(u'(')).remove(u'"').toLower();
}

// Tables made by an earlier version get the indexes added since, and on the embedded database their
// rounding triggers as this version writes them. On PostgreSQL an index of the same name whose key an earlier
// version made otherwise (empty values last) is made again as this version writes it.
void skapaSaknadeIndex(const Session& s, const QList<const Tabelldef*>& tabeller,
                       const QString& databas = {}) {
    const QSqlDatabase db = serveranslutning(s, databas);
    const QStringList finns = db.tables();
    const Backend b = db.driverName() == "QPSQL"_L1 ? Backend::PostgreSQL : Backend::SQLite;
    QHash<QString, QString> triggrar, index;
    if (b == Backend::SQLite) {
        const Resultat r =
            serverlasning(s, u"SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"_s, {}, databas);
        for (int i = 0; i < r.antal(); ++i)
            triggrar.insert(r.text(i, u"name").toLower(), r.text(i, u"sql"));
    } else {
        const Resultat r = serverlasning(
            s, u"SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema()"_s, {},
            databas);
        for (int i = 0; i < r.antal(); ++i)
            index.insert(r.text(i, u"indexname").toLower(), r.text(i, u"indexdef"));
    }
    Transaktion tr(db);
    for (const Tabelldef* t : tabeller) {
        if (!finns.contains(t->namn, Qt::CaseInsensitive)) continue;
        for (const QString& sql : skapasatser(b, *t)) {
            if (sql.startsWith(u"CREATE INDEX"_s)) {
                const auto i = index.constFind(indexnamn(sql));
                if (i != index.constEnd() && indexnyckel(*i) != indexnyckel(sql))
                    serverskrivning(s, u"DROP INDEX "_s + indexnamn(sql), {}, databas);
                serverskrivning(s, sql, {}, databas);
            }
            if (!sql.startsWith(u"CREATE TRIGGER"_s)) continue;
            const QString trigger = triggernamn(sql);
            if (triggrar.value(QString(trigger).remove(u'"').toLower()) == sql) continue;
            serverskrivning(s, u"DROP TRIGGER IF EXISTS "_s + trigger, {}, databas);
            serverskrivning(s, sql, {}, databas);
        }
    }
    tr.commit();
}
} // namespace

QStringList skapaSaknadeKolumner(const Session& s, const QString& tabell, const QString& databas) {
    const Tabelldef& t = kand(tabell);
    const QString db = databasFor(t, databas);
    const QSqlDatabase anslutning = serveranslutning(s, db);
    if (!finnsI(anslutning, t.namn)) return {};
    const Backend b = anslutning.driverName() == "QPSQL"_L1 ? Backend::PostgreSQL : Backend::SQLite;
    // Read inside the transaction: on the embedded database another program that adds the columns at the
    // same moment has then finished.
    Transaktion tr(anslutning);
    const QSqlRecord finns = anslutning.record(b == Backend::PostgreSQL ? t.namn.toLower() : t.namn);
    QStringList nya;
    for (const Kolumn& k : t.kolumner) {
        if (finns.indexOf(k.namn) >= 0) continue;
        serverskrivning(
            s,
            u"ALTER TABLE %1 ADD COLUMN %2 %3 NULL"_s.arg(namn(b, t.namn), namn(b, k.namn), kolumntyp(b, k)),
            {}, db);
        nya.append(k.namn);
    }
    skapaSaknadeIndex(s, {&t}, db);
    tr.commit();
    return nya;
}

void skapaSaknadeReceptindex(const Session& s, const QString& databas) {
    skapaSaknadeIndex(s, defs(Tabelldatabas::Recept), databas.isEmpty() ? receptdatabas : databas);
}

void skapaallatabeller(const Session& s) {
    skapaSaknade(s, defs(Tabelldatabas::Server), {});
}

void skapaallarecepttabeller(const Session& s, const QString& databas) {
    skapaSaknade(s, defs(Tabelldatabas::Recept), databas.isEmpty() ? receptdatabas : databas);
}

void skapaaldreforetagreg(const Session& s) {
    skapa(s, aldreForetagreg(), foretagsdatabas);
}
bool raderaaldreforetagreg(const Session& s) {
    return radera(s, aldreForetagreg().namn, foretagsdatabas);
}

void skapaarbetstabell(const Session& s, const QString& tabell) {
    const Tabelldef* t = arbetstabelldef(tabell);
    if (!t) throw DbFel(u"Arbetstabellen %1 är okänd för programmet"_s.arg(tabell));
    lokalskrivning(s, u"DROP TABLE IF EXISTS "_s + namn(Backend::SQLite, t->namn));
    for (const QString& sql : skapasatser(Backend::SQLite, *t))
        lokalskrivning(s, sql);
}

void skapaallaarbetstabeller(const Session& s) {
    const QStringList finns = lokaldatabas(s).tables();
    for (const Tabelldef& t : arbetstabelldefinitioner())
        if (!finns.contains(t.namn, Qt::CaseInsensitive))
            for (const QString& sql : skapasatser(Backend::SQLite, t))
                lokalskrivning(s, sql);
}

namespace {

// A database that holds none of the tables of its kind is new: it was just made for the system. One that
// holds some was set up before, and a table dropped on purpose in the table maintenance stays dropped; the
// table maintenance is where a missing one is made again.
bool arNy(const QSqlDatabase& db, Tabelldatabas vilken) {
    const QStringList finns = db.tables();
    for (const QString& t : namnen(vilken))
        if (finns.contains(t, Qt::CaseInsensitive)) return false;
    return true;
}

// A new database gets every table of its kind in one transaction: a set-up that fails leaves no table
// behind, and the next start does it all again. Two workstations starting a new server at the same moment
// take turns (the embedded database's write lock, a lock of the transaction on the server), and the second
// finds the tables made. False when the database was not new.
bool skapaOmNy(const Session& s, Tabelldatabas vilken, const QString& databas) {
    const QSqlDatabase db = serveranslutning(s, databas);
    Transaktion tr(db);
    if (db.driverName() == "QPSQL"_L1)
        serverskrivning(s, u"SELECT pg_advisory_xact_lock(1651663211)"_s, {}, databas);
    if (!arNy(db, vilken)) return false; // nothing written: the rollback ends the transaction
    skapaSaknade(s, defs(vilken), databas);
    tr.commit();
    return true;
}

// A name in a statement that the database makes or grants: always in double quotes, a quote inside
// doubled, so no name can end it.
QString citerat(const QString& namn) {
    return u'"' + QString(namn).replace(u'"', u"\"\""_s) + u'"';
}

// The database login of a server connection, as the server names it.
QString anvandaren(const Session& s, const QString& databas = {}) {
    return serverlasning(s, u"SELECT current_user AS u"_s, {}, databas).text(0, u"u"_s);
}

// A new server database of that kind gets its tables; the failure in the program's words. The server's
// reason is only added when it is not that the database login may not make tables there.
void skapaPaServern(const Session& s, Tabelldatabas vilken, const QString& databas, const QString& vad) {
    try {
        skapaOmNy(s, vilken, databas);
    } catch (const DbFel& f) {
        qWarning("%s: %s", qPrintable(vad), qPrintable(f.text()));
        const Resultat far = serverlasning(
            s, u"SELECT 1 AS n WHERE has_schema_privilege(current_schema(), 'CREATE')"_s, {}, databas);
        const QString namn = serveranslutning(s, databas).databaseName();
        if (far.ok() && far.tom())
            throw DbFel(
                u"%1 \"%2\" har ännu inga av programmets tabeller, och databasanvändaren \"%3\" får "
                "inte skapa dem. Ge användaren rätt att skapa tabeller i databasen och starta programmet "
                "igen; inget har ändrats i databasen."_s.arg(vad, namn, anvandaren(s, databas)));
        throw DbFel(u"%1 \"%2\" har ännu inga av programmets tabeller, och de kunde inte skapas; inget har "
                    "ändrats i databasen. Orsak: %3"_s.arg(vad, namn, f.text()));
    }
}

// The recipe database on a server, made when the database login may make databases, and given its tables
// when it holds none. The message for the user when it is missing and cannot be made here.
QString forberedReceptserver(const Session& s, const QString& recept) {
    const auto finns = [&] {
        return !serverlasningEllerFel(s, u"SELECT 1 AS n FROM pg_database WHERE datname = ?"_s, {recept})
                    .tom();
    };
    if (!finns()) {
        const bool far =
            !serverlasningEllerFel(s, u"SELECT 1 AS n FROM pg_roles WHERE rolname = current_user "
                                      "AND (rolcreatedb OR rolsuper)"_s)
                 .tom();
        if (far) {
            try {
                // A database is never made inside a transaction, so this stands alone; one that another
                // workstation made at the same moment is made all the same.
                serverskrivning(s, u"CREATE DATABASE "_s + citerat(recept));
            } catch (const DbFel& f) {
                if (!finns()) qWarning("Receptdatabasen kunde inte skapas: %s", qPrintable(f.text()));
            }
        }
        if (!finns()) {
            const QString anvandare = anvandaren(s);
            const QString varfor = far ? u"kunde inte skapas"_s
                                       : u"databasanvändaren \"%1\" får inte skapa den"_s.arg(anvandare);
            return u"Receptdatabasen \"%1\" finns inte på databasservern, och %2. Be serverns administratör "
                   "skapa den åt användaren:\n\nCREATE DATABASE %3 OWNER %4;\n\nStarta sedan programmet "
                   "igen, så skapas receptdatabasens tabeller. Till dess går recept och satser inte att "
                   "använda."_s.arg(recept, varfor, citerat(recept), citerat(anvandare));
        }
    }
    try {
        skapaPaServern(s, Tabelldatabas::Recept, recept, u"Receptdatabasen"_s);
    } catch (const DbFel& f) {
        return f.text() + u" Till dess går recept och satser inte att använda."_s;
    }
    return {};
}

// The stored documents' version mark came after their tables: an earlier version's tables get it before any
// window saves or finishes one.
void versionskolumner(const Session& s) {
    for (const QString& t : {u"Ordrar"_s, u"Foljesedlar"_s}) {
        try {
            skapaSaknadeKolumner(s, t);
        } catch (const DbFel& f) {
            qWarning("Kolumnen Version kunde inte läggas till i %s: %s", qPrintable(t), qPrintable(f.text()));
        }
    }
}

} // namespace

QString forberedDatabas(Session& s) {
    skapaallaarbetstabeller(s);
    const QString recept = s.receptdatabasnamn.isEmpty() ? receptdatabas : s.receptdatabasnamn;
    if (serverbackend(s) == Backend::SQLite) {
        skapaOmNy(s, Tabelldatabas::Server, {});
        versionskolumner(s);
        skapaSaknadeIndex(s, defs(Tabelldatabas::Server));
        skapaOmNy(s, Tabelldatabas::Recept, recept);
        return {};
    }
    skapaPaServern(s, Tabelldatabas::Server, {}, u"Databasen"_s);
    versionskolumner(s);
    // The indexes a later version added reach a server made before. An index only makes reads faster: a
    // workstation whose user may not make one (or that meets another making it at the same moment) works
    // on without it.
    try {
        skapaSaknadeIndex(s, defs(Tabelldatabas::Server));
    } catch (const DbFel& f) {
        qWarning("Index kunde inte skapas: %s", qPrintable(f.text()));
    }
    return forberedReceptserver(s, recept);
}
