/*
 * Reads chosen columns from a table in the company's own database file. foretagsfilvag turns the
 * database name into a path, and lasforetagsfil opens that file read-only on a connection of its
 * own and copies the matching rows out. Callers tell a completed read with no match from a failed
 * one by ok, and pick values by column name through varde.
 */
#include "documents/foretagsfil.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

using namespace Qt::StringLiterals;

QString foretagsfilvag(const Session& s) {
    const QString namn = s.databasnamn.trimmed();
    // The name becomes part of a path, so separators and dot names are refused to keep the file
    // inside the data folder. lasforetagsfil takes the empty path as no file.
    if (namn.isEmpty() || namn == u"."_s || namn == u".."_s || namn.contains(u'/') || namn.contains(u'\\'))
        return {};
    return QDir(s.programkatalog).filePath(u"data/"_s + namn + u".mdb"_s);
}

QVariant Filrader::varde(int rad, const QString& kolumn) const {
    // Column names match whatever their case. An unknown column gives an invalid QVariant, but rad
    // must be an existing row.
    for (qsizetype k = 0; k < kolumner.size(); ++k)
        if (kolumner[k].compare(kolumn, Qt::CaseInsensitive) == 0) return rader[rad].value(k);
    return {};
}

namespace {

QString citerad(const QString& namn) {
    // Names cannot be bound as values, so they are quoted, with an inner quote doubled: a"b
    // becomes "a""b".
    return u'"' + QString(namn).replace(u'"', u"\"\""_s) + u'"';
}

} // namespace

Filrader lasforetagsfil(const Session& s, const QString& tabell, const QStringList& kolumner,
                        const QString& nyckel, const QStringList& varden) {
    Filrader ut;
    ut.kolumner = kolumner;
    const QString fil = foretagsfilvag(s);
    if (fil.isEmpty() || !QFileInfo(fil).isFile()) return ut;
    static std::atomic<int> raknare{0};
    // Qt knows connections by name, and reusing one would replace a connection still in use. The
    // atomic counter keeps names apart across threads.
    const QString anslutning = u"foretagsfil%1"_s.arg(++raknare);
    {
        // The file is opened as SQLite in spite of its .mdb ending.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, anslutning);
        db.setDatabaseName(fil);
        // Other workstations may have the file open; the documents only read it.
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"_s);
        if (db.open()) {
            // Only tables that have a clientid column are filtered on the client.
            bool harKlient = false;
            QSqlQuery info(db);
            if (info.exec(u"PRAGMA table_info(%1)"_s.arg(citerad(tabell))))
                while (info.next())
                    if (info.value(1).toString().compare(u"clientid"_s, Qt::CaseInsensitive) == 0)
                        harKlient = true;
            QStringList valda, platser;
            for (const QString& k : kolumner)
                valda << citerad(k);
            QVariantList p;
            for (const QString& v : varden) {
                platser << u"?"_s;
                QString t = v;
                // Trailing spaces are cut here and by rtrim in the query, so "AB1  " finds "ab1".
                // NOCASE folds only the letters A to Z, so "Å" and "å" stay different.
                while (t.endsWith(u' '))
                    t.chop(1);
                p << t;
            }
            // Without values the list is IN (NULL), which matches nothing: the read succeeds with
            // no rows.
            QString sql = u"SELECT %1 FROM %2 WHERE rtrim(%3) COLLATE NOCASE IN (%4)"_s.arg(
                valda.join(u", "), citerad(tabell), citerad(nyckel),
                platser.isEmpty() ? u"NULL"_s : platser.join(u", "));
            if (harKlient) {
                sql += u" AND clientid = ?"_s;
                // Bound last, as its placeholder comes after the list.
                p << s.klientid;
            }
            sql += u" ORDER BY rowid"_s;
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant& v : p)
                q.addBindValue(v);
            if (q.exec()) {
                ut.ok = true;
                while (q.next()) {
                    QVariantList rad;
                    for (int k = 0; k < kolumner.size(); ++k)
                        rad << q.value(k);
                    ut.rader.append(rad);
                }
            }
        }
        db.close();
    }
    // Qt requires every database and query object on the connection to be gone first, which is why
    // they live in the block above.
    QSqlDatabase::removeDatabase(anslutning);
    return ut;
}
