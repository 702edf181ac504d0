#pragma once
// A statement prepared once on a connection and run again and again with new values: the imports and the
// synchronisation write thousands of rows with the same few statements. On the embedded database it runs
// straight through SQLite's own interface on the connection's handle, so it shares the connection's
// transaction; on a server through Qt's driver. Values bind as the data layer binds them (amounts exact,
// an empty text as an empty text, null as null).
#include "core/databas.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// For a long run of writes into tables that grow as it goes: on a server, every statement of the open
// transaction is planned for its own values and the table as it is then, instead of keeping a plan made once
// while the table was still small (a scan of the whole table, row after row). Nothing on the embedded
// database. Throws DbFel.
void planeraVarjeKorning(const QSqlDatabase& db);

// Before a long run that finds rows of a server's table by key: the server's statistics of the table are
// refreshed when it has none yet or when more than a tenth of its rows changed since (as the server's own
// upkeep would do a little later). Planned on statistics of a table it takes for a few rows, a search of
// many keys reads every row of the company for each batch. tabell is one of the system's own table names.
// Nothing on the embedded database. Throws DbFel.
void uppdateraStatistik(const QSqlDatabase& db, const QString& tabell);

class Forberedd {
public:
    // Throws DbFel when the statement cannot be prepared.
    Forberedd(const QSqlDatabase& db, const QString& sql);
    ~Forberedd();
    Forberedd(const Forberedd&) = delete;
    Forberedd& operator=(const Forberedd&) = delete;
    // Runs the statement with the values; gives the rows it changed. Throws DbFel.
    int kor(const Parametrar& p);
    // Runs a statement that gives rows back (RETURNING); gives the first column of each as text. Throws
    // DbFel.
    QStringList korMedSvar(const Parametrar& p);

private:
    void bind(const Parametrar& p);
    sqlite3* h_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::unique_ptr<QSqlQuery> q_;
};
