#pragma once
// Rows of one company written into a table many at a time: the synchronisation and the price import write
// tens of thousands of rows, and on a server each statement is a round trip of its own. A row that may
// already be there is updated with the others of its batch in one statement (the rows it finds are given
// back); the rows no update found, and rows known to be new, are inserted with one multi-row INSERT. The
// result is the same as an UPDATE of each row followed, when it found nothing, by an INSERT: a key that
// comes again writes the rows held so far first, so the later row sees the earlier one.
#include "core/databas.h"
#include "imports/forberedd.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

// The values as one array literal of the server (bound as one value, the SQL casting it to an array of the
// column's type): many keys in one statement whose plan does not depend on how many they are.
QString serverarray(const Parametrar& varden);

class Satsskrivning {
public:
    // tabell: a table of the company database; nyckel: its key column, which kolumner must set to the
    // row's key; kolumner: what an update sets; behallTomma: a null value of an update keeps the stored
    // column; infogas: the columns of a new row, clientid first. Nothing is prepared yet.
    Satsskrivning(const QSqlDatabase& db, const QString& tabell, const QString& nyckel,
                  const QStringList& kolumner, bool behallTomma, const QStringList& infogas,
                  const QString& klient);
    ~Satsskrivning();
    Satsskrivning(const Satsskrivning&) = delete;
    Satsskrivning& operator=(const Satsskrivning&) = delete;

    // A row: uppdatering in the order of kolumner, infogning in the order of infogas. kanFinnas false: the
    // row is known not to be in the table, so no update is tried. Throws DbFel.
    void skriv(const QString& nyckel, const Parametrar& uppdatering, const Parametrar& infogning,
               bool kanFinnas = true);
    // Writes the rows still held. Throws DbFel.
    void slutfor();

    int andrade() const { return andrade_; }
    int nya() const { return nya_; }

    // The SQL of an update or an insert of antal rows, as this writer sends it on the backend (for the
    // benchmark's bare side and its plans).
    QString uppdateringssats(int antal) const;
    QString infogningssats(int antal) const;
    // Rows per statement.
    int satsstorlek() const { return storlek_; }

private:
    struct Rad {
        QString nyckel;
        Parametrar uppdatering, infogning;
    };
    void tom();
    // The statement for an update (or insert) of antal rows, prepared the first time it is needed.
    Forberedd& sats(bool uppdatera, int antal);
    void infoga(const QList<const Rad*>& rader);
    int radantal(int kvar) const;

    QSqlDatabase db_;
    bool pg_ = false;
    QString tabell_, nyckel_, klient_;
    QStringList kolumner_, infogas_, typer_, infogastyper_;
    bool behallTomma_ = false;
    int storlek_ = 0;
    QList<Rad> uppdateras_, infogas_rader_;
    QSet<QString> hallna_; // keys of the rows held, as the import tells numbers apart
    QByteArray senaste_;   // the key of the row before, as the database compares keys
    std::map<std::pair<bool, int>, std::unique_ptr<Forberedd>> satser_;
    int andrade_ = 0, nya_ = 0;
};
