#pragma once
// The tables of the system: every table of the company database, of the recipe database and the local
// work tables, column by column in the order the system defines them, and the routines that create and
// drop them. Nothing else creates or alters a table.
#include "core/databas.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <QStringList>

// The column types as the system's own server names them; kolumntyp() maps them onto each backend.
enum class Kolumntyp {
    Varchar,   // text of at most bredd characters
    NVarchar,  // the same in a wide character set
    Char,      // text of bredd characters, padded with blanks
    Int,       // 32-bit integer
    SmallInt,  // 16-bit integer
    Float,     // double precision
    Money,     // fixed point, four decimals
    Numeric18, // whole number of up to 18 digits; a fraction written into it is rounded, halves away from
               // zero
    DateTime,  // date and time
};

struct Kolumn {
    QString namn;
    Kolumntyp typ;
    int bredd = 0; // text columns: the width the system gives them
};

enum class Tabelldatabas {
    Server,  // the company database (databasnamn)
    Recept,  // the recipe database, shared by every company of the data source
    Foretag, // the older company database
    Lokal,   // the local work database of the running program
};

struct Tabelldef {
    QString namn;
    Tabelldatabas databas = Tabelldatabas::Server;
    QList<Kolumn> kolumner;
    // Indexes on the columns by which the system finds rows: the company column and the key.
    QList<QStringList> index;

    const Kolumn* kolumn(const QString& namn) const; // letter case ignored; nullptr when missing
    QStringList kolumnnamn() const;
};

// Name of the recipe database and of the older company database on the same data source.
inline const QString receptdatabas = QStringLiteral("recept");
inline const QString foretagsdatabas = QStringLiteral("Foretag");

// The archive's line order: the position of the line in its document, written by the archiving so that a
// document's lines are read back in the order they were printed.
inline const QString orderarkivRadordning = QStringLiteral("Ordning");
// The order of a voucher's lines in the journal, which keeps no position of its own: by account, debit
// before credit, then by what the lines hold, so that every reading (and the voucher text the first line
// gives) is the same on every database.
inline const QString dagbokRadordning = QStringLiteral(
    "Kontonummer NULLS FIRST, Belopp DESC NULLS LAST, Text NULLS FIRST, KS NULLS FIRST, Datum NULLS FIRST");

// Every table of the company and the recipe databases, in the order the system defines them.
const QList<Tabelldef>& tabelldefinitioner();
// The work tables of the local database.
const QList<Tabelldef>& arbetstabelldefinitioner();
// The older layout of the company table in the database Foretag.
const Tabelldef& aldreForetagreg();

// A table of the company or recipe database by name (letter case ignored); nullptr when there is none.
const Tabelldef* tabelldef(const QString& tabell);
// A work table of the local database by name (letter case ignored); nullptr when there is none.
const Tabelldef* arbetstabelldef(const QString& tabell);

QStringList servertabeller(); // the tables of the company database
QStringList recepttabeller(); // the tables of the recipe database
QStringList arbetstabeller(); // the local work tables

// The column type as created on the backend: texts compare without regard to case and trailing blanks,
// money keeps four decimals, Numeric18 holds whole numbers.
QString kolumntyp(Backend b, const Kolumn& k);
// The statements that create the table on the backend: CREATE TABLE first, then its indexes and (on the
// embedded database) the triggers that round money and whole-number columns as the server does.
QStringList skapasatser(Backend b, const Tabelldef& t);

// Creates one table of the company or the recipe database (the recipe tables in the recipe database).
// databas empty: the table's own database. Throws DbFel with the database's message when it fails, for
// example when the table exists; then nothing of the table is created.
void skapatabell(const Session& s, const QString& tabell, const QString& databas = {});
// Drops a table with all its rows. A failure (no such table, no connection) changes nothing and gives false.
bool raderatabell(const Session& s, const QString& tabell, const QString& databas = {});
bool tabellfinns(const Session& s, const QString& tabell, const QString& databas = {});
// A table made by an earlier version gets the columns added since (empty, at the end of the table) and its
// indexes, in one transaction that joins the caller's. Gives the columns added; none when the table does not
// exist. Throws DbFel when the database refuses (then nothing is added).
QStringList skapaSaknadeKolumner(const Session& s, const QString& tabell, const QString& databas = {});
// Every table of a recipe database made by an earlier version gets its indexes as this version makes them
// (databas empty: "recept"). Throws DbFel when the database refuses one (then none is changed).
void skapaSaknadeReceptindex(const Session& s, const QString& databas = {});

// Creates every table of the company database that does not exist yet.
void skapaallatabeller(const Session& s);
// Creates every table of the recipe database that does not exist yet (databas empty: "recept").
void skapaallarecepttabeller(const Session& s, const QString& databas = {});
// The older company table in the database Foretag.
void skapaaldreforetagreg(const Session& s);
bool raderaaldreforetagreg(const Session& s);

// Creates one work table of the local database (an existing one is replaced, empty).
void skapaarbetstabell(const Session& s, const QString& tabell);
// Creates every local work table that does not exist yet.
void skapaallaarbetstabeller(const Session& s);

// Start-up: a new company database, embedded or on a server, gets every table of the company database, and
// the local work database gets its work tables. A database that holds some of its tables is left with those,
// but an earlier version's tables get what this version needs of them: the stored orders' and delivery
// notes' version column, and the indexes (and on the embedded database the rounding triggers) as this
// version makes them. A database that is up to date is only read, its catalog once: nothing is changed and no
// other workstation is waited for. A change waits on a server at most a few seconds for a lock another
// workstation holds.
// The embedded recipe database gets its tables when it has none. On a server the recipe database
// (receptdatabasnamn) is looked for over the company's connection, and only made (with its tables) when it is
// missing and the database login may make databases; one that is there is reached when it is first used
// (skapaRecepttabellerOmNy). Gives the notes for the user, empty when there is none: the recipe database is
// missing and cannot be made, or has no tables and they cannot be made; an index could not be made. Throws
// DbFel, in the program's words, when the database cannot be made ready for this version (then nothing is
// changed in it): a new company database cannot get its tables, or an earlier version's tables cannot get
// their new columns, because the database login may not alter them or another workstation holds them.
QString forberedDatabas(Session& s);
// The recipe database (receptdatabasnamn) that holds none of the recipe tables gets them all, in one
// transaction: the first time a run uses it. Throws DbFel in the program's words when it cannot be reached or
// its tables cannot be made (then none is made).
void skapaRecepttabellerOmNy(const Session& s);
