#include "core/databas.h"

#include "core/beloppsumma.h"
#include "core/databaskatalog.h"
#include "core/falt.h"
#include "core/programkatalog.h"
#include "core/satser.h"
#include "core/svci.h"

#include <QDate>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

Backend backendAv(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL") ? Backend::PostgreSQL : Backend::SQLite;
}

// A server connection that libpq has found closed: the server ended the session, or the network went.
bool anslutningStangd(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0) return false;
    PGconn* pg = *static_cast<PGconn* const*>(h.constData());
    return pg && PQstatus(pg) == CONNECTION_BAD;
}

} // namespace

DbFel::DbFel(const QString& text, int kod) : std::runtime_error(text.toStdString()), text_(text), kod_(kod) {}

Felslag slagForSqlstate(const QString& sqlstate) {
    if (sqlstate == QLatin1String("40P01") || sqlstate == QLatin1String("40001")) return Felslag::Avbruten;
    if (sqlstate == QLatin1String("55P03")) return Felslag::Upptagen;
    if (sqlstate == QLatin1String("42501")) return Felslag::Behorighet;
    if (sqlstate.startsWith(QLatin1String("08")) || sqlstate == QLatin1String("57P01") ||
        sqlstate == QLatin1String("57P02") || sqlstate == QLatin1String("57P03"))
        return Felslag::Frankopplad;
    if (sqlstate == QLatin1String("42P01") || sqlstate == QLatin1String("42703")) return Felslag::Saknas;
    return Felslag::Annat;
}

Felslag slagForSqlite(int resultatkod, const QString& text) {
    // The extended codes (SQLITE_BUSY_SNAPSHOT and the like) carry the primary code in their low byte.
    switch (resultatkod & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Felslag::Upptagen;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Felslag::Behorighet;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return Felslag::Frankopplad;
    case SQLITE_ERROR:
        if (text.startsWith(QLatin1String("no such table")) ||
            text.startsWith(QLatin1String("no such column")) ||
            (text.startsWith(QLatin1String("table ")) &&
             text.contains(QLatin1String(" has no column named "))))
            return Felslag::Saknas;
        return Felslag::Annat;
    default:
        return Felslag::Annat;
    }
}

DbFel DbFel::avDatabasen(const QString& text, Felslag slag) {
    DbFel e = slag == Felslag::Upptagen ? upptagen() : DbFel(text);
    e.slag_ = slag;
    e.servertext_ = text;
    e.franDatabasen_ = true;
    e.egnaOrd_ = slag == Felslag::Upptagen;
    return e;
}

DbFel DbFel::franPostgres(const QString& text, const QString& sqlstate) {
    DbFel e = avDatabasen(text, slagForSqlstate(sqlstate));
    e.sqlstate_ = sqlstate;
    return e;
}

DbFel DbFel::franSqlite(const QString& text, int resultatkod) {
    DbFel e = avDatabasen(text, slagForSqlite(resultatkod, text));
    e.resultatkod_ = resultatkod;
    return e;
}

DbFel DbFel::upptagen() {
    DbFel e(databasenUpptagen());
    e.slag_ = Felslag::Upptagen;
    return e;
}

DbFel DbFel::fran(const QSqlError& e, Backend b) {
    if (b == Backend::PostgreSQL) {
        DbFel f = franPostgres(e.text(), e.nativeErrorCode());
        // A connection that could not be made or was found closed carries no SQLSTATE.
        if (e.nativeErrorCode().isEmpty() && e.type() == QSqlError::ConnectionError)
            f.slag_ = Felslag::Frankopplad;
        return f;
    }
    bool tal = false;
    const int kod = e.nativeErrorCode().toInt(&tal);
    return franSqlite(e.text(), tal ? kod : 0);
}

DbFel DbFel::fran(const QSqlError& e, const QSqlDatabase& db) {
    const Backend b = backendAv(db);
    DbFel f = fran(e, b);
    if (b == Backend::PostgreSQL && f.slag_ != Felslag::Frankopplad && anslutningStangd(db))
        f.slag_ = Felslag::Frankopplad;
    return f;
}

DbFel DbFel::medText(const QString& text) const {
    DbFel e = *this;
    if (slag_ != Felslag::Upptagen) {
        static_cast<std::runtime_error&>(e) = std::runtime_error(text.toStdString());
        e.text_ = text;
    }
    return e;
}

DbFel DbFel::medEgnaOrd(const QString& text) const {
    DbFel e = medText(text);
    e.egnaOrd_ = true;
    return e;
}

bool omkorbar(const DbFel& e) {
    return e.slag() == Felslag::Avbruten;
}

QString databasenUpptagen() {
    return QStringLiteral(
        "Databasen används just nu av en annan arbetsplats, och programmet kom inte åt den. "
        "Inget har sparats. Försök igen om en stund.");
}

void loggaFel(const DbFel& e) {
    if (e.franDatabasen()) {
        // A text told anew in the program's words no longer holds the database's.
        const QByteArray text = (e.egnaOrd() ? e.servertext() : e.text()).toLocal8Bit();
        if (e.sqlstate().isEmpty())
            qWarning("Databasfel (SQLite-kod %d): %s", e.resultatkod(), text.constData());
        else
            qWarning("Databasfel (SQLSTATE %s): %s", qPrintable(e.sqlstate()), text.constData());
    }
}

QString meddelandetext(const DbFel& e) {
    loggaFel(e);
    if (e.egnaOrd()) return e.text();
    switch (e.slag()) {
    case Felslag::Avbruten:
    case Felslag::Upptagen:
        return databasenUpptagen();
    case Felslag::Behorighet:
        return QStringLiteral(
            "Databasanvändaren saknar behörighet till det programmet behövde göra i databasen, eller så är "
            "databasen skrivskyddad. Be den som sköter databasen ge användaren de rättigheter programmet "
            "behöver.");
    case Felslag::Frankopplad:
        return QStringLiteral("Kontakten med databasen bröts. Kontrollera nätverket och att databasservern "
                              "är igång, och försök sedan igen.");
    case Felslag::Saknas:
        return QStringLiteral(
            "Databasen saknar en tabell eller kolumn som programmet behöver. Starta om programmet, så lägger "
            "det till de kolumner som fattas; saknas en tabell skapar en administratör den i "
            "tabellunderhållet.");
    case Felslag::Annat:
        break;
    }
    return QStringLiteral("Databasen kunde inte göra det programmet bad om. Försök igen om en stund; händer "
                          "det igen, be den som sköter databasen se efter vad databasen svarade i "
                          "programmets logg.");
}

QString meddelandetext(const DbFel& e, const QString& inledning) {
    return e.egnaOrd() ? meddelandetext(e) : inledning + meddelandetext(e);
}

std::atomic<int>& inbyggdVantetid() {
    static std::atomic<int> ms{15000};
    return ms;
}

// ---------------------------------------------------------------- SQLite: comparison as on the server

namespace {

// A hash of a column name that letter case does not change.
size_t vikthash(QAnyStringView namn) {
    size_t h = 1469598103934665603ull;
    auto lagg = [&h](char32_t c) {
        if (c < 128) {
            if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        } else {
            c = QChar::toLower(c);
        }
        h = (h ^ c) * 1099511628211ull;
    };
    namn.visit([&](auto v) {
        using V = decltype(v);
        if constexpr (std::is_same_v<V, QStringView>) {
            for (QChar c : v)
                lagg(c.unicode());
        } else if constexpr (std::is_same_v<V, QLatin1StringView>) {
            for (char c : v)
                lagg(char32_t(uchar(c)));
        } else {
            for (QChar c : QString::fromUtf8(v.data(), v.size()))
                lagg(c.unicode());
        }
    });
    return h;
}

void forberedSqlite(QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") == 0) {
        sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
        if (handle) registreraSvci(handle);
        registreraBeloppsumma(db);
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
}

void forberedPostgres(QSqlDatabase& db) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_min_messages TO warning"));
    // The collation of every text column; made once per database. Another workstation may make it at the
    // same moment, so a failure here is only a failure if the collation is still missing afterwards.
    q.exec(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = 'sv_ci'"));
    if (!q.next()) {
        q.exec(QStringLiteral("CREATE COLLATION IF NOT EXISTS public.sv_ci "
                              "(provider = icu, locale = 'sv-u-ks-level2', deterministic = false)"));
    }
}

// ---------------------------------------------------------------- connections per thread

struct Tradanslutningar {
    QHash<QString, QString> namn; // key -> connection name
    QHash<QString, int> djup;     // connection name -> transaction depth
    QHash<QString, bool> domd;    // an inner scope ended without commit
    Satsregister satser;          // finalized before the connections close
    // The connection of the last call: most calls in a row go to the same database.
    QString senastKatalog, senastKalla, senastDatabas;
    QSqlDatabase senast;
    ~Tradanslutningar() { stang(); }
    void stang() {
        satser.slapp();
        senast = QSqlDatabase();
        senastKatalog.clear();
        const auto alla = namn.values();
        namn.clear();
        djup.clear();
        domd.clear();
        for (const QString& n : alla) {
            { QSqlDatabase::database(n, false).close(); }
            QSqlDatabase::removeDatabase(n);
        }
    }
};

Tradanslutningar& trad() {
    thread_local Tradanslutningar t;
    return t;
}

std::atomic<int> anslutningsraknare{0};

QString nyttNamn(const QString& prefix) {
    return QStringLiteral("%1-%2").arg(prefix).arg(++anslutningsraknare);
}

// A statement prepared in a server session that is gone was asked for after the driver connected again:
// the server ran nothing.
bool saknadSats(const QString& fel) {
    return fel.contains(QLatin1String("prepared statement")) && fel.contains(QLatin1String("does not exist"));
}

// The server session of a PostgreSQL connection is gone (the server restarted, or the connection was
// cut), in libpq's and the server's words.
bool tappadAnslutning(const QString& fel) {
    for (const char* t :
         {"terminating connection", "server closed the connection", "no connection to the server",
          "connection to server was lost", "could not receive data from server",
          "could not send data to server", "connection not open", "SSL connection has been closed"})
        if (fel.contains(QLatin1String(t), Qt::CaseInsensitive)) return true;
    return saknadSats(fel);
}

bool arLasning(const QString& sql) {
    const QStringView t = QStringView(sql).trimmed();
    return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
           !t.contains(QLatin1String("FOR UPDATE"), Qt::CaseInsensitive);
}

// After a lost session, outside any transaction: the connection's kept statements are forgotten, and the
// connection is opened again unless the driver already did. False, and the reason in fel, when the server
// cannot be reached.
bool ateranslut(QSqlDatabase& db, std::optional<DbFel>& fel) {
    trad().satser.glomPg(db.connectionName());
    {
        QSqlQuery prov(db);
        if (prov.exec(QStringLiteral("SELECT 1"))) return true;
    }
    db.close();
    if (!db.open()) {
        fel = DbFel::fran(db.lastError(), db)
                  .medText(QStringLiteral("Databasen kan inte nås: %1").arg(db.lastError().text()));
        return false;
    }
    forberedPostgres(db);
    return true;
}

// Runs a statement; nullptr and the database's failure in fel when it fails.
std::unique_ptr<Satskorning> korFraga(const QSqlDatabase& db, const QString& sql, const Parametrar& p,
                                      std::optional<DbFel>& fel) {
    std::unique_ptr<Satskorning> l = Satskorning::oppna(db, sql, p, fel);
    if (l || backendAv(db) != Backend::PostgreSQL || !tappadAnslutning(fel->text())) return l;
    const QString namn = db.connectionName();
    // Inside a transaction the connection is left as it is: the transaction went with the session, and a
    // new session would run the rest of it without one. Its scope ends in a rollback, and the next
    // statement after it connects again.
    if (trad().djup.value(namn) > 0) {
        trad().satser.glomPg(namn);
        return nullptr;
    }
    QSqlDatabase anslutning = db;
    if (!ateranslut(anslutning, fel)) return nullptr;
    // A read changed nothing, nor did a statement the server no longer had: they run once more. Another
    // write is not repeated, since the server may have done it before the connection went.
    if (!arLasning(sql) && !saknadSats(fel->text())) return nullptr;
    std::optional<DbFel> fel2;
    l = Satskorning::oppna(anslutning, sql, p, fel2);
    if (!l) fel = fel2;
    return l;
}

QString standardnamn(const QString& databas) {
    return databasnamnEllerStandard(databas);
}

} // namespace

Satsregister& satsregister() {
    return trad().satser;
}

QVariant bindbar(const QVariant& v, Backend b) {
    if (v.metaType() == QMetaType::fromType<Money>()) {
        const Money m = v.value<Money>();
        return b == Backend::PostgreSQL ? QVariant(m.sqlText()) : QVariant(m.toDouble());
    }
    if (v.typeId() == QMetaType::Bool) return QVariant(v.toBool() ? 1 : 0);
    // An empty text is stored as an empty text, never as null; null is bound as QVariant().
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return QVariant(QStringLiteral(""));
    if (v.typeId() == QMetaType::QDate) return QVariant(v.toDate().toString(Qt::ISODate));
    return v;
}

QSqlDatabase serveranslutning(const Session& s, const QString& databas) {
    const QString& angiven = databas.isEmpty() ? s.databasnamn : databas;
    Tradanslutningar& t = trad();
    if (t.senast.isValid() && t.senast.isOpen() && angiven == t.senastDatabas &&
        s.programkatalog == t.senastKatalog && s.odbckalla == t.senastKalla)
        return t.senast;
    auto minns = [&](const QSqlDatabase& db) {
        t.senast = db;
        t.senastKatalog = s.programkatalog;
        t.senastKalla = s.odbckalla;
        t.senastDatabas = angiven;
        return db;
    };
    const QString dbnamn = standardnamn(angiven);
    const QString nyckel =
        s.programkatalog + QLatin1Char('|') + s.odbckalla.trimmed() + QLatin1Char('|') + dbnamn;
    if (auto it = t.namn.constFind(nyckel); it != t.namn.constEnd()) {
        QSqlDatabase db = QSqlDatabase::database(*it, false);
        if (db.isOpen()) return minns(db);
        // The transaction open on the connection went with its session: a new session would run the rest of
        // it on its own and store part of it. Its scope ends in a rollback; the next step after it connects
        // again.
        if (t.djup.value(*it) > 0)
            throw DbFel::franPostgres(QStringLiteral("the connection was lost inside a transaction"),
                                      QStringLiteral("08003"));
        if (db.open()) return minns(db);
        throw DbFel::fran(db.lastError(), db)
            .medText(QStringLiteral("Databasen kan inte nås: %1").arg(db.lastError().text()));
    }
    std::optional<Datakalla> kalla;
    try {
        kalla = Installation(s.programkatalog).datakalla(s.odbckalla);
    } catch (const Installationsfel& e) {
        throw DbFel(e.text());
    }
    const QString namn = nyttNamn(QStringLiteral("server"));
    QSqlDatabase db;
    if (kalla && kalla->typ == Backend::PostgreSQL) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), namn);
        db.setHostName(kalla->host);
        db.setPort(kalla->port);
        db.setUserName(kalla->anvandare);
        db.setPassword(kalla->losen);
        db.setDatabaseName(dbnamn);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        // The name becomes a file name: it must not lead out of the program folder.
        if (!giltigtDatabasnamn(dbnamn)) throw DbFel(ogiltigtDatabasnamn(dbnamn));
        const QString fil = inbyggdDatabasfil(s.programkatalog, dbnamn);
        // Business data and password hashes: readable by the owner alone. SQLite gives its -wal and -shm
        // files the mode of the database file.
        skapaPrivatFil(fil);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), namn);
        db.setDatabaseName(fil);
        // Several copies of the program may share the file: wait for the other writer instead of failing.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(inbyggdVantetid().load()));
    }
    if (!db.open()) {
        const QSqlError oppning = db.lastError();
        const QString fel = oppning.text();
        const Backend b = backendAv(db);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(namn);
        // A database the server lacks is one the administrator has not made yet (a new shop, or a recipe
        // database the database login may not make): said in the program's words.
        if (kalla && kalla->typ == Backend::PostgreSQL &&
            fel.contains(QStringLiteral("database \"%1\" does not exist").arg(dbnamn)))
            throw DbFel(
                QStringLiteral("Databasen \"%1\" finns inte på databasservern %2. Serverns administratör "
                               "skapar den; programmet gör dess tabeller när det startar.")
                    .arg(dbnamn, kalla->host));
        throw DbFel::fran(oppning, b).medText(QStringLiteral("Databasen kan inte nås: %1").arg(fel));
    }
    if (backendAv(db) == Backend::PostgreSQL)
        forberedPostgres(db);
    else {
        forberedSqlite(db);
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    t.namn.insert(nyckel, namn);
    return minns(db);
}

Backend serverbackend(const Session& s) {
    return backendAv(serveranslutning(s));
}

QSqlDatabase lokaldatabas(const Session& s) {
    const QString namn = s.lokalanslutning();
    if (QSqlDatabase::contains(namn)) {
        QSqlDatabase db = QSqlDatabase::database(namn, false);
        if (!db.isOpen()) db.open();
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), namn);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        throw DbFel(
            QStringLiteral("Den lokala arbetsdatabasen kan inte öppnas: %1").arg(db.lastError().text()));
    forberedSqlite(db);
    return db;
}

void lokalfunktion(const Session& s, const char* namn, int antal, Sqlfunktion f) {
    sqlitefunktion(lokaldatabas(s), namn, antal, f);
}

void stangAnslutningar() {
    trad().stang();
}

// ---------------------------------------------------------------- the three steps

Kolumner::Kolumner(QStringList namn) : namn_(std::move(namn)) {
    size_t storlek = 8;
    while (storlek < size_t(namn_.size()) * 2)
        storlek *= 2;
    tabell_.assign(storlek, -1);
    for (int i = 0; i < namn_.size(); ++i) {
        size_t plats = vikthash(namn_[i]) & (storlek - 1);
        while (tabell_[plats] >= 0) {
            // Of two columns of one name (a join), a name finds the last, as it always has.
            if (QString::compare(namn_[tabell_[plats]], namn_[i], Qt::CaseInsensitive) == 0) break;
            plats = (plats + 1) & (storlek - 1);
        }
        tabell_[plats] = i;
    }
}

int Kolumner::index(QAnyStringView namn) const {
    const size_t mask = tabell_.size() - 1;
    for (size_t plats = vikthash(namn) & mask; tabell_[plats] >= 0; plats = (plats + 1) & mask)
        if (QAnyStringView::compare(namn_[tabell_[plats]], namn, Qt::CaseInsensitive) == 0)
            return tabell_[plats];
    return -1;
}

const QStringList& Resultat::kolumner() const {
    static const QStringList inga;
    return kolumner_ ? kolumner_->namn() : inga;
}

bool Resultat::harKolumn(QAnyStringView kolumn) const {
    return kolumner_ && kolumner_->index(kolumn) >= 0;
}

int Resultat::index(QAnyStringView kolumn) const {
    const int i = kolumner_ ? kolumner_->index(kolumn) : -1;
    if (i < 0) throw DbFel(QStringLiteral("Kolumnen %1 finns inte i svaret").arg(kolumn.toString()));
    return i;
}

QVariant Resultat::varde(int rad, QAnyStringView kolumn) const {
    return varde(rad, index(kolumn));
}
QString Resultat::text(int rad, QAnyStringView kolumn) const {
    return faltText(varde(rad, kolumn));
}
double Resultat::tal(int rad, QAnyStringView kolumn) const {
    return faltTal(varde(rad, kolumn));
}
Money Resultat::belopp(int rad, QAnyStringView kolumn) const {
    return Money::franVariant(hamtafalt(varde(rad, kolumn), u"T"));
}
int Resultat::heltal(int rad, QAnyStringView kolumn) const {
    return int(std::llround(tal(rad, kolumn)));
}

namespace {

Resultat las(const QSqlDatabase& db, const QString& sql, const Parametrar& p) {
    std::optional<DbFel> fel;
    const std::unique_ptr<Satskorning> l = korFraga(db, sql, p, fel);
    if (!l) return Resultat::misslyckad(*fel);
    Resultat r;
    l->fyll(r);
    return r;
}

} // namespace

Resultat serverlasning(const Session& s, const QString& sql, const Parametrar& p, const QString& databas) {
    try {
        return las(serveranslutning(s, databas), sql, p);
    } catch (const DbFel& e) {
        return Resultat::misslyckad(e);
    }
}

Resultat serverlasningEllerFel(const Session& s, const QString& sql, const Parametrar& p) {
    Resultat r = serverlasning(s, sql, p);
    if (!r.ok()) throw r.dbfel();
    return r;
}

Resultat lokallasning(const Session& s, const QString& sql, const Parametrar& p) {
    return las(lokaldatabas(s), sql, p);
}

namespace {
int skriv(const QSqlDatabase& db, const QString& sql, const Parametrar& p) {
    std::optional<DbFel> fel;
    const std::unique_ptr<Satskorning> l = korFraga(db, sql, p, fel);
    if (!l) throw *fel;
    // Rows a statement gives back (RETURNING) are run through: its change is only whole at the end.
    while (l->nasta()) {
    }
    if (l->fel) throw *l->fel;
    return l->andrade();
}
} // namespace

int serverskrivning(const Session& s, const QString& sql, const Parametrar& p, const QString& databas) {
    return skriv(serveranslutning(s, databas), sql, p);
}

int lokalskrivning(const Session& s, const QString& sql, const Parametrar& p) {
    return skriv(lokaldatabas(s), sql, p);
}

// ---------------------------------------------------------------- reading row by row

Radlasning::Radlasning(const Session& s, const QString& sql, const Parametrar& p, const QString& databas) {
    std::optional<DbFel> fel;
    l_ = korFraga(serveranslutning(s, databas), sql, p, fel);
    if (!l_) throw *fel;
}

Radlasning::Radlasning(const QSqlDatabase& db, const QString& sql, const Parametrar& p) {
    std::optional<DbFel> fel;
    l_ = korFraga(db, sql, p, fel);
    if (!l_) throw *fel;
}

Radlasning::~Radlasning() = default;

int Radlasning::kolumn(QAnyStringView namn) const {
    return l_->kolumner->index(namn);
}
const QStringList& Radlasning::kolumner() const {
    return l_->kolumner->namn();
}
bool Radlasning::nasta() {
    if (l_->nasta()) return true;
    if (l_->fel) throw *l_->fel;
    return false;
}
bool Radlasning::arNull(int k) const {
    return l_->arNull(k);
}
QVariant Radlasning::varde(int k) const {
    return l_->varde(k);
}
// Texts, numbers and nulls of SQLite are read without a QVariant in between; the rest as Resultat reads them.
QString Radlasning::text(int k) const {
    QString t;
    return l_->text(k, t) ? t : faltText(l_->varde(k));
}
double Radlasning::tal(int k) const {
    double d = 0;
    return l_->tal(k, d) ? d : faltTal(l_->varde(k));
}
std::optional<QByteArrayView> Radlasning::utf8(int k) const {
    QByteArrayView u;
    if (l_->utf8(k, u)) return u;
    return std::nullopt;
}
Money Radlasning::belopp(int k) const {
    double d = 0;
    bool heltal = false;
    if (l_->tal(k, d, &heltal)) return heltal ? Money::kronor(int64_t(d)) : Money::franDouble(d);
    return Money::franVariant(hamtafalt(l_->varde(k), u"T"));
}

Resultat serverskrivningMedSvar(const Session& s, const QString& sql, const Parametrar& p,
                                const QString& databas) {
    Resultat r = serverlasning(s, sql, p, databas);
    if (!r.ok()) throw r.dbfel();
    return r;
}

int arbetstabellkopia(const Session& s, const QString& arbetstabell, const QString& sql, const Parametrar& p,
                      const QString& databas) {
    QSqlDatabase lokal = lokaldatabas(s);
    const QSqlRecord mal = lokal.record(arbetstabell);
    if (mal.isEmpty()) throw DbFel(QStringLiteral("Arbetstabellen %1 finns inte").arg(arbetstabell));
    const Resultat r = serverlasning(s, sql, p, databas);
    Transaktion t(lokal);
    skriv(lokal, QStringLiteral("DELETE FROM %1").arg(arbetstabell), {});
    QStringList namn;
    QList<int> kallor;
    QList<bool> arText;
    for (int i = 0; i < mal.count(); ++i) {
        const QSqlField f = mal.field(i);
        if (!r.harKolumn(f.name())) continue;
        // Quoted: some work tables have columns named like SQL words ("from").
        namn.append(QLatin1Char('"') + f.name() + QLatin1Char('"'));
        kallor.append(r.kolumnindex(f.name()));
        arText.append(f.metaType().id() == QMetaType::QString);
    }
    if (r.ok() && !namn.isEmpty()) {
        QSqlQuery ins(lokal);
        ins.prepare(insattningssats(arbetstabell, namn));
        for (int rad = 0; rad < r.antal(); ++rad) {
            for (int k = 0; k < kallor.size(); ++k) {
                const QVariant v = r.varde(rad, kallor[k]);
                ins.bindValue(
                    k, bindbar(arText[k] ? QVariant(faltText(v)) : hamtafalt(v, u"T"), Backend::SQLite));
            }
            if (!ins.exec()) throw DbFel::fran(ins.lastError(), Backend::SQLite);
        }
    }
    t.commit();
    return r.ok() ? r.antal() : 0;
}

// ---------------------------------------------------------------- dialect helpers

QString insattningssats(const QString& tabell, const QStringList& kolumner) {
    QStringList platser;
    platser.fill(QStringLiteral("?"), kolumner.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabell, kolumner.join(QLatin1Char(',')), platser.join(QLatin1Char(',')));
}

QString texttyp(Backend b) {
    return b == Backend::PostgreSQL ? QStringLiteral("bpchar COLLATE public.sv_ci")
                                    : QStringLiteral("TEXT COLLATE SVCI");
}

QString borjarMedVillkor(Backend b, const QString& kolumn) {
    if (b == Backend::PostgreSQL)
        return QStringLiteral("lower(%1) COLLATE \"C\" LIKE lower(?) ESCAPE '\\'").arg(kolumn);
    return QStringLiteral("lower(%1) LIKE lower(?) ESCAPE '\\'").arg(kolumn);
}

QString borjarMedVarde(const QString& text) {
    // Trailing blanks do not count, as in every comparison of texts: PostgreSQL's text columns drop them
    // from the stored side, so a typed "Lack  " must find "Lack  " there as it does on SQLite.
    QString v = text;
    while (v.endsWith(QLatin1Char(' ')))
        v.chop(1);
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('%'), QLatin1String("\\%"));
    v.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return v + QLatin1Char('%');
}

// ---------------------------------------------------------------- transactions

Transaktion::Transaktion(QSqlDatabase db) : db_(std::move(db)) {
    int& djup = trad().djup[db_.connectionName()];
    if (djup == 0) {
        trad().domd[db_.connectionName()] = false;
        const Backend b = backendAv(db_);
        std::optional<DbFel> fel;
        auto borja = [&] {
            fel.reset();
            if (b == Backend::SQLite) {
                // A transaction that reads first and writes later cannot wait for another program's write
                // lock: SQLite refuses it at once as locked. Taking the write lock at the start makes it wait
                // its turn within the busy timeout instead.
                QSqlQuery q(db_);
                if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) fel = DbFel::fran(q.lastError(), db_);
            } else if (!db_.transaction()) {
                fel = DbFel::fran(db_.lastError(), db_);
            }
        };
        borja();
        // A server session that went since the last statement is opened again before the transaction.
        if (fel && b == Backend::PostgreSQL && tappadAnslutning(fel->text())) {
            if (ateranslut(db_, fel)) borja();
        }
        if (fel) throw fel->medText(QStringLiteral("Transaktionen kunde inte börja: %1").arg(fel->text()));
    }
    ++djup;
}

bool oppenTransaktion() {
    const Tradanslutningar& t = trad();
    for (auto it = t.djup.cbegin(); it != t.djup.cend(); ++it)
        if (it.value() > 0 && it.key().startsWith(QLatin1String("server-"))) return true;
    return false;
}

Transaktion::Transaktion(const Session& s, const QString& databas)
    : Transaktion(serveranslutning(s, databas)) {}

void Transaktion::commit() {
    if (klar_) return;
    const QString n = db_.connectionName();
    int& djup = trad().djup[n];
    klar_ = true;
    --djup;
    if (djup > 0) return;
    if (trad().domd.value(n)) {
        db_.rollback();
        throw DbFel(QStringLiteral("Ändringen sparades inte: en del av den misslyckades"));
    }
    if (!db_.commit()) {
        const DbFel fel = DbFel::fran(db_.lastError(), db_);
        db_.rollback();
        throw fel.medText(QStringLiteral("Ändringen kunde inte sparas: %1").arg(fel.text()));
    }
}

Transaktion::~Transaktion() {
    if (klar_) return;
    const QString n = db_.connectionName();
    int& djup = trad().djup[n];
    --djup;
    if (djup > 0) {
        trad().domd[n] = true;
        return;
    }
    db_.rollback();
}
