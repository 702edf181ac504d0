/*
 * Picks the path of an embedded database file and, where it can, moves a file from the program
 * folder into the database folder. The move has a fixed order: the folder must exist, the old file
 * must be made to stand alone without its log, and only then is it renamed. If a step fails, the
 * old path is given back and the file stays in use where it is.
 */
#include "core/databaskatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>

namespace {

const QString katalognamn = QStringLiteral("databas");

bool skapaKatalog(const QString& katalog) {
    if (QFileInfo(katalog).isDir()) return true;
    if (!QDir().mkpath(katalog)) return false;
    return QFile::setPermissions(katalog, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Leaves the old file with no write-ahead log beside it, so that the file alone is the whole database. Only
// possible while no other connection has it open: SQLite refuses to leave WAL mode then.
bool gorFristaende(const QString& fil) {
    static std::atomic<int> raknare{0};
    const QString namn = QStringLiteral("databasflytt%1").arg(++raknare);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), namn);
        db.setDatabaseName(fil);
        // With no wait, a file in use elsewhere fails at once and the move is left for a later
        // call.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) && q.next() &&
                 q.value(0).toString().compare(QStringLiteral("delete"), Qt::CaseInsensitive) == 0;
        }
        db.close();
    }
    // Qt wants every handle and query on a connection gone before it is removed, hence the inner
    // block.
    QSqlDatabase::removeDatabase(namn);
    return ok && !QFile::exists(fil + QStringLiteral("-wal")) && !QFile::exists(fil + QStringLiteral("-shm"));
}

} // namespace

QString databaskatalog(const QString& programkatalog) {
    return QDir(programkatalog).filePath(katalognamn);
}

bool iDatabaskatalogen(const QString& programkatalog, const QString& vag) {
    const QString katalog = QDir::cleanPath(QFileInfo(databaskatalog(programkatalog)).absoluteFilePath());
    const QString v = QDir::cleanPath(QFileInfo(vag).absoluteFilePath());
    // The added slash keeps a sibling such as "databas2" from counting as inside "databas".
    return v == katalog || v.startsWith(katalog + QLatin1Char('/'));
}

QString inbyggdDatabasfil(const QString& programkatalog, const QString& dbnamn) {
    const QString katalog = databaskatalog(programkatalog);
    const QString fil = QDir(katalog).filePath(dbnamn + QStringLiteral(".db"));
    const QString gammal = QDir(programkatalog).filePath(dbnamn + QStringLiteral(".db"));
    if (!skapaKatalog(katalog)) return QFile::exists(gammal) ? gammal : fil;
    // A file already in the folder wins over an old one.
    if (QFile::exists(fil) || !QFile::exists(gammal)) return fil;
    if (gorFristaende(gammal) && QFile::rename(gammal, fil)) return fil;
    return gammal;
}
