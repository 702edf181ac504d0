#pragma once
// The local files of the folder data in the program folder: the company's file "data/<databasnamn>.mdb"
// with the older company tables, and "data/foretag.mdb", shared by every company that works from the
// folder. Both are SQLite files. An installation may supply them; the tables the program itself writes
// (the import routines, the back orders, the sold serial numbers) are made by the program where they are
// missing, so those roads work on a new installation too. The documents only read them: a read opens the
// file read-only and closes it again. A finished sale appends rows to them. Values are always bound;
// table and column names are the program's own constants.
#include "core/session.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The company file's path; empty when the database name is not a plain file name, so no setting can point
// outside the folder data. An empty database name is the embedded database's standard name.
QString foretagsfilvag(const Session& s);
// The path of "foretag.mdb" in the folder data.
QString foretagmdbvag(const Session& s);

// One connection of its own to a local file, closed and removed when it goes out of scope (after the
// queries made on it, which are declared later and so destroyed first). vantetid: how long a step waits for
// another program's lock before it fails as busy, in milliseconds. Opening a file that is not there
// creates it: check first that it exists.
class Filanslutning {
public:
    Filanslutning(const QString& fil, bool skrivbar, int vantetid);
    ~Filanslutning();
    Filanslutning(const Filanslutning&) = delete;
    Filanslutning& operator=(const Filanslutning&) = delete;
    QSqlDatabase& db() { return db_; }

private:
    QString namn_;
    QSqlDatabase db_;
};

// A table the program makes in a local file: its name, its columns as "name TYPE" (names quoted where they
// need it), and its indexes as name and the columns, quoted.
struct Filtabell {
    QString namn;
    QStringList kolumner;
    QList<QPair<QString, QString>> index;
};

// Makes the local file at fil when it is missing (the folder data too), readable by the owner alone, and
// in it each of the tables that it lacks with its indexes. A table that is there is left as it is, whatever
// its columns. Empty when the file holds the tables, else what failed, naming the file.
QString skapaLokalfil(const QString& fil, const QList<Filtabell>& tabeller);

// What a read or a write of a local file came to.
enum class Filstatus {
    ok,
    saknas,   // the file or the table is missing: the installation has not supplied it
    upptagen, // another program held the file locked beyond the retries
    fel,      // the file refused the step; the driver's text is in feltext
};

struct Filrader {
    bool ok = false; // the file, the table and the columns could be read
    Filstatus status = Filstatus::saknas;
    QString feltext;
    QStringList kolumner; // as the statement names them
    QList<QVariantList> rader;
    // A cell by column name (letter case ignored); an invalid value when there is no such column.
    QVariant varde(int rad, const QString& kolumn) const;
};

// Reads the rows of a table of the file whose key column holds one of the values (letter case and trailing
// blanks ignored), the columns named. When the table has a ClientID column, only the rows of the logged-in
// company. Table and column names are the program's own constants.
Filrader lasforetagsfil(const Session& s, const QString& tabell, const QStringList& kolumner,
                        const QString& nyckel, const QStringList& varden);

// Reads with a statement of the program's own over the company file, for a read that joins tables. The
// tables the statement reads are named, so a file without one of them gives status saknas; the values are
// bound. The rows of every company: the statement itself restricts them where a table has ClientID.
Filrader lasforetagsfilfraga(const Session& s, const QStringList& tabeller, const QString& sql,
                             const QVariantList& p = {});

// One row to append: the columns and their values in the order they are set.
using Filrad = QList<QPair<QString, QVariant>>;

struct Filskrivning {
    Filstatus status = Filstatus::saknas;
    int skrivna = 0;
    QString feltext;
};

// Appends the rows to the table of the local file at fil in one transaction: every row or none. The file is
// opened shared and writable; while another program holds it locked, the write is tried again a few times
// over about two seconds before it gives up with status upptagen. A column that the table lacks is left out
// of the row. A text handed to a number column is stored as the number it reads as ("1 234,50", "-1"), as
// the column's type converts it; other values are stored as they are. A missing file or table writes
// nothing (status saknas); no rows opens nothing (status ok).
Filskrivning appenderafil(const QString& fil, const QString& tabell, const QList<Filrad>& rader);
