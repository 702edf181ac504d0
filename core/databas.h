#pragma once
// The three data steps every routine uses: the server read, the server write and the work-table copy.
// Values always reach SQL as bound parameters ("?" placeholders). Each thread keeps one connection per
// database open and reuses it, so a Transaktion on the session covers every step inside its scope.
#include "core/installation.h"
#include "core/money.h"
#include "core/session.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <stdexcept>

using Parametrar = QList<QVariant>;

// A failing database step. kod follows the error codes of hanterafel where one fits; a plain database failure
// carries the code of a failed server call, which the classifier does not know, so it is never taken for
// "no error" and silently skipped.
inline constexpr int odbcfel = 3146;
class DbFel : public std::runtime_error {
public:
    DbFel(const QString& text, int kod = odbcfel);
    QString text() const { return text_; }
    int kod() const { return kod_; }

private:
    QString text_;
    int kod_;
};

// Result rows of a server read. Columns are found by name without regard to letter case.
class Resultat {
public:
    bool ok() const { return ok_; }
    QString fel() const { return fel_; }
    int antal() const { return int(rader_.size()); }
    bool tom() const { return rader_.isEmpty(); }
    bool harKolumn(const QString& kolumn) const;
    QVariant varde(int rad, const QString& kolumn) const;
    QVariant varde(int rad, int kolumn) const { return rader_[rad][kolumn]; }
    // Null-safe reads (hamtafalt kind "S" and "T").
    QString text(int rad, const QString& kolumn) const;
    double tal(int rad, const QString& kolumn) const;
    Money belopp(int rad, const QString& kolumn) const;
    int heltal(int rad, const QString& kolumn) const;
    const QStringList& kolumner() const { return kolumner_; }
    int kolumnindex(const QString& kolumn) const { return index(kolumn); }

private:
    friend Resultat serverlasning(const Session&, const QString&, const Parametrar&, const QString&);
    friend Resultat lokallasning(const Session&, const QString&, const Parametrar&);
    int index(const QString& kolumn) const;
    bool ok_ = false;
    QString fel_;
    QStringList kolumner_;
    QHash<QString, int> index_;
    QList<QList<QVariant>> rader_;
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

// "INSERT INTO tabell (k1,k2,...) VALUES (?,?,...)" for a column list the program builds from its own
// names; the values are bound in that order.
QString insattningssats(const QString& tabell, const QStringList& kolumner);

// Column type of a text column as created on this backend: letter case and trailing blanks do not count
// when it is compared, as on the system's original server.
QString texttyp(Backend b);
// A condition "column begins with the bound value", letter case ignored ("f" finds "Färg").
QString borjarMedVillkor(Backend b, const QString& kolumn);
// The value to bind to borjarMedVillkor: the typed text with LIKE's own characters made literal.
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
