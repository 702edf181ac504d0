#include "schema/tabeller.h"

#include "schema/katalog.h"

#include <QSqlDatabase>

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
    Transaktion tr(s, databas);
    const Schemakatalog finns = lasSchemakatalog(s, databas);
    for (const Tabelldef* t : tabeller)
        if (!finns.har(t->namn)) skapa(s, *t, databas);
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

QStringList skapaSaknadeKolumner(const Session& s, const QString& tabell, const QString& databas) {
    const Tabelldef& t = kand(tabell);
    QStringList nya;
    andraSchemat(s, databasFor(t, databas), [&](const Schemakatalog& k) {
        nya.clear();
        if (k.har(t.namn))
            for (const Kolumn& c : t.kolumner)
                if (!k.har(t.namn, c.namn)) nya.append(c.namn);
        return saknadeKolumner(k, t) + saknadeIndex(k, t);
    });
    return nya;
}

void skapaSaknadeReceptindex(const Session& s, const QString& databas) {
    andraSchemat(s, databas.isEmpty() ? receptdatabas : databas, [](const Schemakatalog& k) {
        QList<Schemaandring> a;
        for (const Tabelldef* t : defs(Tabelldatabas::Recept))
            a += saknadeIndex(k, *t);
        return a;
    });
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
