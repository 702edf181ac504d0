#pragma once
// The statements of the data layer. Each connection keeps the statements it has prepared, keyed by their
// SQL text, and runs them again with new values instead of preparing them at every call: on SQLite
// straight through its own interface (the rows come out without Qt's row cache in between), on PostgreSQL
// as server-side prepared statements. Only core/databas.cpp uses this header.
#include "core/databas.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

struct Sqlitesats {
    sqlite3_stmt* stmt = nullptr;
    int omforberedd = 0; // SQLite's count of re-preparations when the columns were read
    std::shared_ptr<const Kolumner> kolumner;
    bool upptagen = false; // a read steps through it now
    uint64_t anvand = 0;   // when it was last taken, for dropping the least used
};

struct Pgsats {
    std::unique_ptr<QSqlQuery> q;
    std::shared_ptr<const Kolumner> kolumner;
    bool upptagen = false;
    bool inaktuell = false; // prepared on a server session that is gone: prepared anew once let go
    uint64_t anvand = 0;
};

// A Radskrivning's statement: its own, not kept in the register, finalized when the run ends.
struct Radskrivningssats {
    sqlite3* h = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::unique_ptr<QSqlQuery> q; // PostgreSQL
    ~Radskrivningssats();
};

// The kept statements of one thread's connections.
struct Satsregister {
    std::unordered_map<sqlite3*, std::unordered_map<QString, Sqlitesats>> sqlite;
    std::unordered_map<QString, std::unordered_map<QString, Pgsats>> pg; // by connection name
    uint64_t klocka = 0;
    ~Satsregister() { slapp(); }
    // Finalizes every kept statement: before the connections close.
    void slapp();
    // The table definitions of a PostgreSQL connection changed, or the server session that held its
    // prepared statements is gone: its statements are prepared anew (those a read holds once it lets go).
    void glomPg(const QString& anslutning);
};
Satsregister& satsregister();

void sqlitefunktion(const QSqlDatabase& db, const char* namn, int antal, Sqlfunktion f);

// A value as the backend stores it: Money as a number, a bool as 0 or 1, a date as its text.
QVariant bindbar(const QVariant& v, Backend b);

// One run of a statement: the values bound, the first step taken; the rows are read one by one.
struct Satskorning {
    // Gives nullptr and the database's failure in fel when the statement cannot be prepared or run.
    static std::unique_ptr<Satskorning> oppna(const QSqlDatabase& db, const QString& sql, const Parametrar& p,
                                              std::optional<DbFel>& fel);
    ~Satskorning();

    // The next row; false after the last, or when the step failed (fel says why).
    bool nasta();
    bool arNull(int kolumn) const;
    QVariant varde(int kolumn) const;
    // Straight from SQLite without a QVariant: false when the value is not of that kind (or on PostgreSQL).
    bool text(int kolumn, QString& ut) const;
    bool tal(int kolumn, double& ut, bool* heltal = nullptr) const;
    // A SQLite text (a null as an empty one) as the database holds it, in UTF-8, valid until the next row:
    // false when the value is of another kind (or on PostgreSQL).
    bool utf8(int kolumn, QByteArrayView& ut) const;
    // Rows the statement changed.
    int andrade() const;
    // The remaining rows into a result.
    void fyll(Resultat& r);

    std::shared_ptr<const Kolumner> kolumner;
    std::optional<DbFel> fel;

private:
    Satskorning() = default;
    sqlite3* h_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    Sqlitesats* sats_ = nullptr; // null: a statement of its own, finalized afterwards
    int forsta_ = -1;            // the result of the first step, until nasta() hands it out
    QSqlQuery* q_ = nullptr;
    Pgsats* pg_ = nullptr;
    std::unique_ptr<QSqlQuery> egen_;
};
