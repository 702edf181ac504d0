#pragma once
// The company's local file: "data/<databasnamn>.mdb" in the program folder, an SQLite file that the
// installation supplies with the older company tables (the program never creates its tables). The documents
// only read it: the file is opened read-only for one read and closed again, the values always bound.
#include "core/session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The file's path; empty when the database name is not a plain file name, so no setting can point outside
// the folder data.
QString foretagsfilvag(const Session& s);

struct Filrader {
    bool ok = false;      // the file, the table and the columns could be read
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
