#pragma once
// What a database holds of the system's tables, read from its catalog in one go, and the changes that bring
// tables an earlier version made to this version: the columns added since, the indexes and (on the embedded
// database) the rounding triggers. A start reads the catalog once and, when the database is up to date,
// changes nothing and waits for no other workstation; a change reads it again inside its own transaction.
#include "schema/tabeller.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <utility>

struct Schemakatalog {
    Backend backend = Backend::SQLite;
    // Names in lower case, as both databases compare them.
    QHash<QString, QSet<QString>> kolumner; // table: its columns
    QHash<QString, QString> agare;    // table: its owner, where the database login may not alter it (server)
    QHash<QString, QString> index;    // index: its definition as the server writes it (embedded: its SQL)
    QHash<QString, QString> triggrar; // trigger: its SQL (embedded)

    bool har(const QString& tabell) const;
    bool har(const QString& tabell, const QString& kolumn) const;
    // The database login may alter the table: it owns it, or has the rights of the role that does. Always on
    // the embedded database, a file the program writes.
    bool egen(const QString& tabell) const { return !agare.contains(tabell.toLower()); }
    // Holds none of the tables of that kind: a database just made for the system.
    bool arNy(Tabelldatabas vilken) const;
};

// The catalog of the database (databas as serveranslutning takes it): two reads on either backend. Throws
// DbFel when it cannot be read.
Schemakatalog lasSchemakatalog(const Session& s, const QString& databas = {});

// One statement of a change, and the table it changes as the program names it.
struct Schemaandring {
    QString tabell;
    QString sql;
};
// The columns of the table that the database lacks, added empty at its end; none when it lacks the table.
QList<Schemaandring> saknadeKolumner(const Schemakatalog& k, const Tabelldef& t);
// The table's indexes that the database lacks, and on the embedded database its rounding triggers as this
// version writes them; on the server an index of the same name whose key an earlier version made otherwise
// (empty values last) is made again. None when the database lacks the table.
QList<Schemaandring> saknadeIndex(const Schemakatalog& k, const Tabelldef& t);

// How long a change waits, on the server, for a lock another workstation holds on the table (a sale's open
// transaction): while it waits, every other reader of the table waits behind it.
inline constexpr int schemaVantetid = 3; // seconds

// A change the database did not make; nothing of it was kept. It carries the database's failure as it came,
// its kind and SQLSTATE with it.
class Schemafel : public DbFel {
public:
    Schemafel(const DbFel& orsak, const QString& tabell, bool vantade)
        : DbFel(orsak), tabell_(tabell), vantade_(vantade) {}
    // The table of the statement that failed; empty when the change waited for another workstation's start.
    QString tabell() const { return tabell_; }
    // It gave up waiting for a lock another workstation holds (schemaVantetid).
    bool vantade() const { return vantade_; }

private:
    QString tabell_;
    bool vantade_;
};

// Runs the changes that andringar gives for the catalog, read again inside one transaction (joining the
// caller's), so that a change another workstation made meanwhile is not made twice: on the server the
// workstations' changes take turns under one lock, on the embedded database under its write lock. Throws
// Schemafel when the database refuses a statement or the wait runs out; then nothing is changed.
void andraSchemat(const Session& s, const QString& databas,
                  const std::function<QList<Schemaandring>(const Schemakatalog&)>& andringar);

// The database login of the server connection to databas, as the server names it.
QString databasanvandaren(const Session& s, const QString& databas = {});
// Who owns the tables of databas that the database login may not alter (as its catalog k tells it), and the
// statements by which the owner or an administrator gives them to the login: "ALTER TABLE satsark OWNER TO
// \"brisko\";", a line each.
std::pair<QString, QString> tabellernasAgare(const Session& s, const Schemakatalog& k,
                                             const QStringList& tabeller, const QString& databas = {});

// The lock under which workstations make or change the tables of one database in turn.
inline constexpr int schemalas = 1651663211;
