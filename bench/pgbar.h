#pragma once
// The measurements on a PostgreSQL server beside those on the embedded database. With BRISKO_TEST_PG=
// host:port of a throw-away server on which the user postgres may create databases (as test.sh starts one),
// a bench runs its routines on a fresh database of that server too, filled with the same rows. The bare
// side there is the routine's SQL through libpq on the routine's own connection: prepared once outside the
// timing, values bound as parameters, every column of every row read.
//
//     Session s;
//     benchsession(s, katalog);
//     if (pg) postgresSession(s, katalog, "uppslag");
//     Fyllning f(s);  f.rad("INSERT INTO Kundreg (clientid, Kundnummer) VALUES (?, ?)", {...});  f.klar();
//     Barsats bar(s, "SELECT * FROM Kundreg WHERE clientid = ?");   // SQLite or libpq, as the session is
#include "benchmiljo.h"
#include "core/databas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;

// A PostgreSQL server was named (BRISKO_TEST_PG).
bool medPostgres();
// The backends a bench runs on: the embedded database always, PostgreSQL when a server was named.
QList<Backend> benchbackends();
// The suffix of a measurement's name on that backend: nothing on the embedded database (the names as
// before), "/postgres" on the server.
QString backendnamn(Backend b);

// Makes s (a benchsession) a session on a fresh PostgreSQL database brisko_bench_<namn>, dropped first if
// a run before left it, through a data source of the installation in katalog. Stops the run when the
// server cannot be reached.
void postgresSession(Session& s, const QTemporaryDir& katalog, const QString& namn);

// A benchsession on the embedded database, or on a fresh PostgreSQL database brisko_bench_<namn> as
// postgresSession makes it.
Session benchsessionPa(Backend b, QTemporaryDir& katalog, const QString& namn);

// After the set-up's commit: on a server, the statistics of the filled tables, which its autovacuum would
// otherwise make at some moment during the first measurements (a plan made before them reads a table of
// tens of thousands of rows as if it were empty). Nothing on the embedded database, as before.
void analysera(const Session& s);

// One statement prepared once on a PostgreSQL connection the program holds open (the routine's own); the
// statement stays on the connection until it closes. "?" placeholders as the program writes them.
class Pgfraga {
public:
    Pgfraga(const QSqlDatabase& db, const QString& sql);
    Pgfraga(const Pgfraga&) = delete;
    Pgfraga& operator=(const Pgfraga&) = delete;
    // Runs it with these values bound as parameters and reads every column of every row; gives the number
    // of rows.
    int kor(const QVariantList& varden = {});
    // Runs it and hands each row to rad, which reads the columns it wants; gives the number of rows.
    int varje(const QVariantList& varden, const std::function<void(const Barrad&)>& rad);
    // The libpq handle of one of the program's PostgreSQL connections.
    static PGconn* handtag(const QSqlDatabase& db);

private:
    PGconn* h_;
    QByteArray namn_;
};

// The bare statement on the session's own connection, through SQLite's interface or libpq as the session's
// database is.
class Barsats {
public:
    Barsats(const Session& s, const QString& sql);
    ~Barsats();
    Barsats(const Barsats&) = delete;
    Barsats& operator=(const Barsats&) = delete;
    int kor(const QVariantList& varden = {});
    // Runs it and hands each row to rad (as Barfraga::varje); gives the number of rows.
    int varje(const QVariantList& varden, const std::function<void(const Barrad&)>& rad);

private:
    std::unique_ptr<Bardatabas> sqlite_;
    std::unique_ptr<Barfraga> fraga_;
    std::unique_ptr<Pgfraga> pg_;
};

// The set-up's rows written many rows to an INSERT ... VALUES (...) statement through the program's own
// server write: the same values as row by row, in a fraction of the round trips a server needs for them.
// Rows of several statements may come in any order; each statement's rows are kept apart until there are
// enough of them. Run it inside a Transaktion and call klar() before the commit.
class Fyllning {
public:
    explicit Fyllning(const Session& s) : s_(s) {}
    void rad(const QString& sql, const Parametrar& varden);
    // Writes the rows still held.
    void klar();

private:
    struct Block {
        QString sql;
        Parametrar varden;
        int rader = 0;
    };
    void skriv(Block& b);
    const Session& s_;
    std::vector<Block> block_;
};
