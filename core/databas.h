#pragma once
// The three data steps every routine uses: the server read, the server write and the work-table copy.
// Values always reach SQL as bound parameters ("?" placeholders). Each thread keeps one connection per
// database open and reuses it, so a Transaktion on the session covers every step inside its scope.
#include "core/installation.h"
#include "core/money.h"
#include "core/session.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QSqlError;

using Parametrar = QList<QVariant>;

// What a failing database step met, as the database's own code tells it: the server's SQLSTATE or the
// embedded database's result code, never its text, which a server writes in its own language. The embedded
// database's English message is read only where its code is the general SQLITE_ERROR: that text is fixed and
// never translated.
enum class Felslag {
    Annat,
    // The server broke the transaction off because it met another one on the same rows: a deadlock or a
    // serialization failure (SQLSTATE 40P01, 40001). Nothing of the transaction was kept, and run again
    // whole it may well succeed.
    Avbruten,
    // Another workstation held the database, or the rows, longer than the program waits: the embedded
    // database's SQLITE_BUSY or SQLITE_LOCKED, the server's lock timeout (55P03). Its text is the program's
    // own (databasenUpptagen).
    Upptagen,
    // The database login may not do what the step asked (the server's 42501), or the embedded database
    // may not be written or read by this program (SQLITE_READONLY, SQLITE_PERM, SQLITE_AUTH).
    Behorighet,
    // The connection to the database went: the server closed it or cannot be reached (class 08, 57P01,
    // 57P02, 57P03, or a connection the driver found closed without any code), or the embedded database's
    // file could not be read or opened (SQLITE_IOERR, SQLITE_CANTOPEN).
    Frankopplad,
    // A table or a column the statement names is not in the database (42P01, 42703; the embedded
    // database's "no such table" and "no such column").
    Saknas,
};

// A failing database step. kod follows the error codes of hanterafel where one fits; a plain database failure
// carries the code of a failed server call, which the classifier does not know, so it is never taken for
// "no error" and silently skipped.
inline constexpr int odbcfel = 3146;
class DbFel : public std::runtime_error {
public:
    // A failure the program itself found and tells in its own words.
    DbFel(const QString& text, int kod = odbcfel);
    // A failure the database reported with its own code: PostgreSQL's SQLSTATE ("40P01"), or SQLite's
    // result code (extended or not). A database that stayed busy gets the program's words instead of text.
    static DbFel franPostgres(const QString& text, const QString& sqlstate);
    static DbFel franSqlite(const QString& text, int resultatkod);
    // A failure of a step run through Qt's driver on that backend, read from the driver's native code.
    static DbFel fran(const QSqlError& e, Backend b);
    // The same for a step on that connection: a server connection that is closed after it failed went
    // with the step (Felslag::Frankopplad), whatever code the driver gave.
    static DbFel fran(const QSqlError& e, const QSqlDatabase& db);
    // The database stayed in use by another workstation (Felslag::Upptagen), in the program's words.
    static DbFel upptagen();
    // The same failure told with another text (a step that adds what it was doing); the program's words of
    // a busy database stand as they are.
    DbFel medText(const QString& text) const;
    // The same failure told in the program's words, which the clerk then reads as they stand (a missing
    // table named with its database).
    DbFel medEgnaOrd(const QString& text) const;
    QString text() const { return text_; }
    int kod() const { return kod_; }
    // The server's SQLSTATE; empty when the server gave none or the step ran on the embedded database.
    QString sqlstate() const { return sqlstate_; }
    // The embedded database's result code; 0 when the step ran on the server or the program found it.
    int resultatkod() const { return resultatkod_; }
    Felslag slag() const { return slag_; }
    // Whether the database reported the failure, rather than the program finding it, and what it said.
    bool franDatabasen() const { return franDatabasen_; }
    QString servertext() const { return servertext_; }
    // Whether text() is the program's own words for the clerk: the failures the program found, a busy
    // database, and a failure of the database told anew with medEgnaOrd.
    bool egnaOrd() const { return egnaOrd_; }

private:
    // A failure the database reported, of the kind its code gives.
    static DbFel avDatabasen(const QString& text, Felslag slag);
    QString text_;
    int kod_;
    QString sqlstate_;
    int resultatkod_ = 0;
    QString servertext_; // the database's own words, for the log
    Felslag slag_ = Felslag::Annat;
    bool franDatabasen_ = false;
    bool egnaOrd_ = true;
};

// The kind of a server failure by its SQLSTATE, and of an embedded database's failure by its result code and
// (for the general SQLITE_ERROR) its fixed English message.
Felslag slagForSqlstate(const QString& sqlstate);
Felslag slagForSqlite(int resultatkod, const QString& text);

// What the clerk reads of a failed database step: the program's own words as they stand, and for a failure
// the database reported, what happened and what to do by its kind, never the database's words. The
// database's code and text go to the program's log (standard error), for whoever looks after the database.
QString meddelandetext(const DbFel& e);
// Writes a failure the database reported, its code and its own text, to the program's log (standard error).
void loggaFel(const DbFel& e);
// The same after a road's opening sentence, which is given only before a failure of the database: a refusal
// in the program's own words says itself what was not done.
QString meddelandetext(const DbFel& e, const QString& inledning);

// The server broke the transaction off for another one on the same rows (Felslag::Avbruten).
bool omkorbar(const DbFel& e);

// What the clerk reads when the database stays in use by another workstation: the embedded database busy
// past its wait, the server's lock timeout, or a posting the server broke off every time it ran.
QString databasenUpptagen();

// How long a step on the embedded database waits for another program's write lock before it gives up as
// Upptagen, in milliseconds: 15 000. A test sets it shorter; it counts for connections opened afterwards.
std::atomic<int>& inbyggdVantetid();

// Whether this thread has a transaction open on a server connection: a posting inside it is run again by
// the outermost one, never on its own.
bool oppenTransaktion();

// The columns of a read, found by name without regard to letter case. Every read of one prepared statement
// shares them, so a name is resolved without building or lower-casing any text.
class Kolumner {
public:
    explicit Kolumner(QStringList namn);
    int antal() const { return int(namn_.size()); }
    const QStringList& namn() const { return namn_; }
    // -1 when the read has no such column.
    int index(QAnyStringView namn) const;

private:
    QStringList namn_;
    std::vector<int> tabell_; // open addressing on the case-folded hash; -1 is a free slot
};

// Result rows of a server read. Columns are found by name without regard to letter case.
class Resultat {
public:
    bool ok() const { return ok_; }
    QString fel() const { return fel_ ? fel_->text() : QString(); }
    // The failure of a read that is not ok(), with the database's code, to throw.
    DbFel dbfel() const { return fel_ ? *fel_ : DbFel(QString()); }
    int antal() const { return antal_; }
    bool tom() const { return antal_ == 0; }
    bool harKolumn(QAnyStringView kolumn) const;
    QVariant varde(int rad, QAnyStringView kolumn) const;
    QVariant varde(int rad, int kolumn) const { return celler_[qsizetype(rad) * bredd_ + kolumn]; }
    // Null-safe reads (hamtafalt kind "S" and "T").
    QString text(int rad, QAnyStringView kolumn) const;
    double tal(int rad, QAnyStringView kolumn) const;
    Money belopp(int rad, QAnyStringView kolumn) const;
    int heltal(int rad, QAnyStringView kolumn) const;
    const QStringList& kolumner() const;
    int kolumnindex(QAnyStringView kolumn) const { return index(kolumn); }

    static Resultat misslyckad(const QString& fel) { return misslyckad(DbFel(fel)); }
    static Resultat misslyckad(const DbFel& fel) {
        Resultat r;
        r.fel_ = fel;
        return r;
    }

private:
    friend struct Satskorning;
    int index(QAnyStringView kolumn) const;
    bool ok_ = false;
    std::optional<DbFel> fel_;
    std::shared_ptr<const Kolumner> kolumner_;
    int bredd_ = 0;
    int antal_ = 0;
    QList<QVariant> celler_; // row by row
};

// A read whose rows are taken one at a time straight from the database into the caller's own records,
// without the rows of a Resultat in between: for routines that go through many rows (price lists,
// statistics, reports). Resolve the columns once with kolumn(), then read each row by position. The
// values read the same as Resultat's (text as kind "S", tal and belopp as kind "T"); position -1 reads as
// null. Only one Radlasning of a connection may be open while other statements run on it.
//
//     Radlasning l(s, "SELECT Prodnummer, Utpris1 FROM Produktreg WHERE clientid = ?", {s.klientid});
//     const int nr = l.kolumn(u"Prodnummer"), pris = l.kolumn(u"Utpris1");
//     while (l.nasta()) lista.push_back({l.text(nr), l.belopp(pris)});
struct Satskorning;
class Radlasning {
public:
    // Throws DbFel when the statement cannot be run.
    Radlasning(const Session& s, const QString& sql, const Parametrar& p = {}, const QString& databas = {});
    // The same on the given connection (the work database: lokaldatabas(s)).
    Radlasning(const QSqlDatabase& db, const QString& sql, const Parametrar& p = {});
    ~Radlasning();
    Radlasning(const Radlasning&) = delete;
    Radlasning& operator=(const Radlasning&) = delete;

    int kolumn(QAnyStringView namn) const;
    const QStringList& kolumner() const;
    // The next row; false after the last. Throws DbFel when the read fails on the way.
    bool nasta();
    bool arNull(int kolumn) const;
    QVariant varde(int kolumn) const;
    QString text(int kolumn) const;
    double tal(int kolumn) const;
    Money belopp(int kolumn) const;
    // The text of a column as SQLite holds it, in UTF-8 (a null as an empty text), valid until the next
    // row: for a copy that writes it on unchanged. Nothing when the value is no SQLite text; read text().
    std::optional<QByteArrayView> utf8(int kolumn) const;

private:
    std::unique_ptr<Satskorning> l_;
};

Backend serverbackend(const Session& s);
// The open connection of this thread to the server database (databas empty: session.databasnamn).
// Throws DbFel when it cannot be opened.
QSqlDatabase serveranslutning(const Session& s, const QString& databas = {});
// The work database of this running program: SQLite in memory, one per Session.
QSqlDatabase lokaldatabas(const Session& s);
// Closes this thread's connections (a thread that ends, or a test before it drops its database).
void stangAnslutningar();

// Server read: never throws; a failing read gives a result that is not ok() and has no rows.
Resultat serverlasning(const Session& s, const QString& sql, const Parametrar& p = {},
                       const QString& databas = {});
// Server read for a routine that stops on a failure: throws DbFel instead of giving a result that is not
// ok().
Resultat serverlasningEllerFel(const Session& s, const QString& sql, const Parametrar& p = {});
// Server write: throws DbFel when the statement fails. Gives the number of rows it changed.
int serverskrivning(const Session& s, const QString& sql, const Parametrar& p = {},
                    const QString& databas = {});
// A statement that gives rows back (UPDATE ... RETURNING); throws DbFel when it fails.
Resultat serverskrivningMedSvar(const Session& s, const QString& sql, const Parametrar& p = {},
                                const QString& databas = {});
// Work-table copy: empties the local work table and fills it with the rows of the server read, column by
// column of the same name (text columns null-safe as texts, others as numbers). Gives the number of rows.
int arbetstabellkopia(const Session& s, const QString& arbetstabell, const QString& sql,
                      const Parametrar& p = {}, const QString& databas = {});
// Statements on the local work database.
Resultat lokallasning(const Session& s, const QString& sql, const Parametrar& p = {});
int lokalskrivning(const Session& s, const QString& sql, const Parametrar& p = {});

// A function of the program that SQL on the work database can call (triggers that keep totals up to date).
// It gets the values as a read gives them and gives back a number, a text or null (QVariant()); one that
// throws DbFel gives null. Registered again with the same name, it replaces the one before.
using Sqlfunktion = QVariant (*)(const QVariant* varden, int antal);
void lokalfunktion(const Session& s, const char* namn, int antal, Sqlfunktion f);

// "INSERT INTO tabell (k1,k2,...) VALUES (?,?,...)" for a column list the program builds from its own
// names; the values are bound in that order.
QString insattningssats(const QString& tabell, const QStringList& kolumner);

// Column type of a text column as created on this backend: letter case and trailing blanks do not count
// when it is compared, as on the system's original server.
QString texttyp(Backend b);
// A condition "column begins with the bound value", letter case ignored ("f" finds "Färg").
QString borjarMedVillkor(Backend b, const QString& kolumn);
// The value to bind to borjarMedVillkor: the typed text with LIKE's own characters made literal; its
// trailing blanks do not count.
QString borjarMedVarde(const QString& text);

// A group of writes that is saved whole or not at all. Nested scopes join the outer transaction; if an
// inner scope ends without commit(), the whole outer transaction is rolled back.
class Transaktion {
public:
    explicit Transaktion(QSqlDatabase db);
    explicit Transaktion(const Session& s, const QString& databas = {});
    ~Transaktion();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;
    void commit();

private:
    QSqlDatabase db_;
    bool klar_ = false;
};
