#include "core/foretagsfil.h"

#include "core/databas.h"
#include "core/programkatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>

using namespace Qt::StringLiterals;

namespace {

QString citerad(const QString& namn) {
    return u'"' + QString(namn).replace(u'"', u"\"\""_s) + u'"';
}

} // namespace

QString foretagsfilvag(const Session& s) {
    const QString namn = databasnamnEllerStandard(s.databasnamn);
    if (!giltigtDatabasnamn(namn)) return {};
    return QDir(s.programkatalog).filePath(u"data/"_s + namn + u".mdb"_s);
}

QString foretagmdbvag(const Session& s) {
    return QDir(s.programkatalog).filePath(u"data/foretag.mdb"_s);
}

Filanslutning::Filanslutning(const QString& fil, bool skrivbar, int vantetid) {
    static std::atomic<int> raknare{0};
    namn_ = u"foretagsfil%1"_s.arg(++raknare);
    db_ = QSqlDatabase::addDatabase(u"QSQLITE"_s, namn_);
    db_.setDatabaseName(fil);
    // Other workstations may have the file open at the same time.
    db_.setConnectOptions((skrivbar ? QString() : u"QSQLITE_OPEN_READONLY;"_s) +
                          u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(vantetid));
    db_.open();
}

Filanslutning::~Filanslutning() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(namn_);
}

namespace {

// The tables of the list that the file lacks. A file that cannot be read now (another program holds it, it
// is no database) lacks nothing here: the read or write that follows meets the same fault and reports it in
// its own words, after its own retries.
QList<Filtabell> saknadeTabeller(const QString& fil, const QList<Filtabell>& tabeller) {
    if (!QFileInfo(fil).isFile() || QFileInfo(fil).size() == 0) return tabeller;
    Filanslutning f(fil, false, 300);
    if (!f.db().isOpen()) return {};
    QSqlQuery q(f.db());
    if (!q.exec(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s)) return {};
    QStringList finns;
    while (q.next())
        finns.append(q.value(0).toString());
    q.finish();
    QList<Filtabell> saknas;
    for (const Filtabell& t : tabeller)
        if (!finns.contains(t.namn, Qt::CaseInsensitive)) saknas.append(t);
    return saknas;
}

} // namespace

QString skapaLokalfil(const QString& fil, const QList<Filtabell>& tabeller) {
    if (fil.isEmpty()) return u"Filen har inget giltigt namn."_s;
    const QString namn = QDir::toNativeSeparators(fil);
    if (!skapaProgramkatalog(QFileInfo(fil).path())) return u"Mappen för %1 kan inte skapas."_s.arg(namn);
    // A file that holds the tables is not written to at all: an installation's own file keeps its tables,
    // columns and rights as they are.
    const bool ny = !QFileInfo::exists(fil);
    if (!ny && saknadeTabeller(fil, tabeller).isEmpty()) return {};
    // Made empty with the owner's rights alone before SQLite opens it; an empty file is an empty database.
    if (ny) skapaPrivatFil(fil);
    if (!QFileInfo(fil).isFile()) return u"Filen %1 kan inte skapas."_s.arg(namn);
    Filanslutning f(fil, true, 2000);
    QSqlDatabase& db = f.db();
    if (!db.isOpen()) return u"Filen %1 kan inte öppnas: %2"_s.arg(namn, db.lastError().text());
    QSqlQuery q(db);
    auto fel = [&] {
        const QString t = u"Tabellerna i %1 kan inte skapas: %2"_s.arg(namn, q.lastError().text());
        q.finish();
        QSqlQuery(db).exec(u"ROLLBACK"_s);
        return t;
    };
    // Two workstations making the file at once: the second waits for the first and finds the tables.
    if (!q.exec(u"BEGIN IMMEDIATE"_s)) return fel();
    // The indexes go only with a table made here: a table the installation supplied may lack their columns.
    for (const Filtabell& t : saknadeTabeller(fil, tabeller)) {
        if (!q.exec(u"CREATE TABLE IF NOT EXISTS %1 (%2)"_s.arg(citerad(t.namn), t.kolumner.join(u", "))))
            return fel();
        for (const auto& [index, kolumner] : t.index)
            if (!q.exec(u"CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)"_s.arg(citerad(index), citerad(t.namn),
                                                                          kolumner)))
                return fel();
    }
    if (!q.exec(u"COMMIT"_s)) return fel();
    return {};
}

QVariant Filrader::varde(int rad, const QString& kolumn) const {
    for (qsizetype k = 0; k < kolumner.size(); ++k)
        if (kolumner[k].compare(kolumn, Qt::CaseInsensitive) == 0) return rader[rad].value(k);
    return {};
}

namespace {

// Another connection held the file (SQLITE_BUSY, SQLITE_LOCKED and their extended codes).
bool arUpptagen(const QSqlError& e) {
    return DbFel::fran(e, Backend::SQLite).slag() == Felslag::Upptagen;
}

Filstatus felstatus(const QSqlError& e) {
    return arUpptagen(e) ? Filstatus::upptagen : Filstatus::fel;
}

struct Filkolumn {
    QString namn;     // as the table spells it
    bool tal = false; // a column of numeric type
};

// The table's columns; an empty list when the table is missing. False when the file could not be read.
bool tabellkolumner(QSqlDatabase& db, const QString& tabell, QList<Filkolumn>& ut, QSqlError& fel) {
    ut.clear();
    QSqlQuery info(db);
    if (!info.exec(u"PRAGMA table_info(%1)"_s.arg(citerad(tabell)))) {
        fel = info.lastError();
        return false;
    }
    while (info.next()) {
        // The column types as SQLite reads them: text and untyped columns keep a text as it is.
        const QString typ = info.value(2).toString().toUpper();
        const bool text = typ.isEmpty() || typ.contains(u"CHAR"_s) || typ.contains(u"CLOB"_s) ||
                          typ.contains(u"TEXT"_s) || typ.contains(u"BLOB"_s);
        ut.append({info.value(1).toString(), !text});
    }
    return true;
}

const Filkolumn* kolumnen(const QList<Filkolumn>& kolumner, const QString& namn) {
    for (const Filkolumn& k : kolumner)
        if (k.namn.compare(namn, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// A text that is a plain number with a decimal comma or point and blanks between the thousands, as a
// number; any other value as it is.
QVariant somtal(const QVariant& v) {
    if (v.typeId() != QMetaType::QString) return v;
    QString t = v.toString();
    t.remove(u' ').remove(QChar(0x00a0));
    static const QRegularExpression tal(u"^-?[0-9]+([.,][0-9]+)?$"_s);
    if (!tal.match(t).hasMatch()) return v;
    t.replace(u',', u'.');
    if (!t.contains(u'.')) {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok) return n;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? QVariant(d) : v;
}

// One attempt at the whole write, inside BEGIN IMMEDIATE ... COMMIT; rolled back unless it ends ok.
Filstatus skrivraderna(QSqlDatabase& db, const QString& tabell, const QList<Filrad>& rader, QSqlError& fel) {
    QSqlQuery q(db);
    // IMMEDIATE takes the write lock at once, so a busy file is found before any row is written.
    if (!q.exec(u"BEGIN IMMEDIATE"_s)) {
        fel = q.lastError();
        return felstatus(fel);
    }
    auto avbryt = [&](const QSqlError& e, Filstatus status) {
        fel = e;
        q.finish();
        QSqlQuery(db).exec(u"ROLLBACK"_s);
        return status;
    };
    QList<Filkolumn> kolumner;
    QSqlError infofel;
    if (!tabellkolumner(db, tabell, kolumner, infofel)) return avbryt(infofel, felstatus(infofel));
    if (kolumner.isEmpty()) return avbryt({}, Filstatus::saknas);
    for (const Filrad& rad : rader) {
        QStringList namn, platser;
        QVariantList varden;
        for (const auto& [kolumn, varde] : rad) {
            const Filkolumn* k = kolumnen(kolumner, kolumn);
            if (!k || namn.contains(citerad(k->namn))) continue;
            namn << citerad(k->namn);
            platser << u"?"_s;
            varden << (k->tal ? somtal(varde) : varde);
        }
        const QString sql = namn.isEmpty() ? u"INSERT INTO %1 DEFAULT VALUES"_s.arg(citerad(tabell))
                                           : u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                                                 citerad(tabell), namn.join(u", "), platser.join(u", "));
        q.prepare(sql);
        for (const QVariant& v : varden)
            q.addBindValue(v);
        if (!q.exec()) return avbryt(q.lastError(), felstatus(q.lastError()));
    }
    q.finish();
    if (!q.exec(u"COMMIT"_s)) return avbryt(q.lastError(), felstatus(q.lastError()));
    return Filstatus::ok;
}

} // namespace

Filrader lasforetagsfil(const Session& s, const QString& tabell, const QStringList& kolumner,
                        const QString& nyckel, const QStringList& varden) {
    Filrader ut;
    ut.kolumner = kolumner;
    const QString fil = foretagsfilvag(s);
    if (fil.isEmpty() || !QFileInfo(fil).isFile()) return ut;
    Filanslutning f(fil, false, 5000);
    QSqlDatabase& db = f.db();
    if (!db.isOpen()) {
        ut.status = felstatus(db.lastError());
        ut.feltext = db.lastError().text();
        return ut;
    }
    QList<Filkolumn> info;
    QSqlError fel;
    if (!tabellkolumner(db, tabell, info, fel)) {
        ut.status = felstatus(fel);
        ut.feltext = fel.text();
        return ut;
    }
    if (info.isEmpty()) return ut;
    const bool harKlient = kolumnen(info, u"clientid"_s) != nullptr;
    QStringList valda, platser;
    for (const QString& k : kolumner)
        valda << citerad(k);
    QVariantList p;
    for (const QString& v : varden) {
        platser << u"?"_s;
        QString t = v;
        while (t.endsWith(u' '))
            t.chop(1);
        p << t;
    }
    QString sql = u"SELECT %1 FROM %2 WHERE rtrim(%3) COLLATE NOCASE IN (%4)"_s.arg(
        valda.join(u", "), citerad(tabell), citerad(nyckel),
        platser.isEmpty() ? u"NULL"_s : platser.join(u", "));
    if (harKlient) {
        sql += u" AND clientid = ?"_s;
        p << s.klientid;
    }
    sql += u" ORDER BY rowid"_s;
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : p)
        q.addBindValue(v);
    if (!q.exec()) {
        ut.status = felstatus(q.lastError());
        ut.feltext = q.lastError().text();
        return ut;
    }
    ut.ok = true;
    ut.status = Filstatus::ok;
    while (q.next()) {
        QVariantList rad;
        for (int k = 0; k < kolumner.size(); ++k)
            rad << q.value(k);
        ut.rader.append(rad);
    }
    return ut;
}

Filrader lasforetagsfilfraga(const Session& s, const QStringList& tabeller, const QString& sql,
                             const QVariantList& p) {
    Filrader ut;
    const QString fil = foretagsfilvag(s);
    if (fil.isEmpty() || !QFileInfo(fil).isFile()) return ut;
    Filanslutning f(fil, false, 5000);
    QSqlDatabase& db = f.db();
    if (!db.isOpen()) {
        ut.status = felstatus(db.lastError());
        ut.feltext = db.lastError().text();
        return ut;
    }
    for (const QString& tabell : tabeller) {
        QList<Filkolumn> info;
        QSqlError fel;
        if (!tabellkolumner(db, tabell, info, fel)) {
            ut.status = felstatus(fel);
            ut.feltext = fel.text();
            return ut;
        }
        if (info.isEmpty()) return ut;
    }
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : p)
        q.addBindValue(v);
    if (!q.exec()) {
        ut.status = felstatus(q.lastError());
        ut.feltext = q.lastError().text();
        return ut;
    }
    const QSqlRecord rec = q.record();
    for (int k = 0; k < rec.count(); ++k)
        ut.kolumner << rec.fieldName(k);
    ut.ok = true;
    ut.status = Filstatus::ok;
    while (q.next()) {
        QVariantList rad;
        for (int k = 0; k < rec.count(); ++k)
            rad << q.value(k);
        ut.rader.append(rad);
    }
    return ut;
}

Filskrivning appenderafil(const QString& fil, const QString& tabell, const QList<Filrad>& rader) {
    Filskrivning ut;
    if (rader.isEmpty()) {
        ut.status = Filstatus::ok;
        return ut;
    }
    // Opening a file that is not there would create it without its tables: the caller makes the file first
    // (skapaLokalfil), so nothing is written without it.
    if (fil.isEmpty() || !QFileInfo(fil).isFile()) return ut;
    // Each attempt waits up to the busy time for the lock; between attempts the wait grows, about two
    // seconds in all before the file counts as busy.
    constexpr int antalForsok = 4;
    constexpr int vantetid = 300;
    Filanslutning f(fil, true, vantetid);
    QSqlDatabase& db = f.db();
    if (!db.isOpen()) {
        ut.status = felstatus(db.lastError());
        ut.feltext = db.lastError().text();
        return ut;
    }
    for (int forsok = 1;; ++forsok) {
        QSqlError fel;
        ut.status = skrivraderna(db, tabell, rader, fel);
        if (ut.status == Filstatus::upptagen && forsok < antalForsok) {
            QThread::msleep(100UL << forsok);
            continue;
        }
        if (ut.status == Filstatus::ok) ut.skrivna = int(rader.size());
        if (ut.status == Filstatus::upptagen || ut.status == Filstatus::fel) ut.feltext = fel.text();
        return ut;
    }
}
