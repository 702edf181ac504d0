#include "core/databas.h"

#include "core/falt.h"

#include <QCollator>
#include <QDir>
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
#include <sqlite3.h>

DbFel::DbFel(const QString& text, int kod) : std::runtime_error(text.toStdString()), text_(text), kod_(kod) {}

// ---------------------------------------------------------------- SQLite: comparison as on the server

namespace {

// Texts compare as Swedish, without regard to letter case, and trailing blanks do not count.
int svciJamfor(void*, int la, const void* a, int lb, const void* b) {
    const auto* pa = static_cast<const char*>(a);
    const auto* pb = static_cast<const char*>(b);
    while (la > 0 && pa[la - 1] == ' ')
        --la;
    while (lb > 0 && pb[lb - 1] == ' ')
        --lb;
    if (la == lb && std::memcmp(pa, pb, size_t(la)) == 0) return 0;
    thread_local QCollator kollator = [] {
        QCollator k(QLocale(QLocale::Swedish, QLocale::Sweden));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    const QString sa = QString::fromUtf8(pa, la);
    const QString sb = QString::fromUtf8(pb, lb);
    const int r = kollator.compare(sa, sb);
    if (r != 0) return r < 0 ? -1 : 1;
    return 0;
}

// lower() and upper() that know å, ä and ö (SQLite's own know only ASCII).
void svCase(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool upper) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    const QByteArray r =
        (upper ? QString::fromUtf8(t, n).toUpper() : QString::fromUtf8(t, n).toLower()).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}
void svLower(sqlite3_context* c, int n, sqlite3_value** v) {
    svCase(c, n, v, false);
}
void svUpper(sqlite3_context* c, int n, sqlite3_value** v) {
    svCase(c, n, v, true);
}

void forberedSqlite(QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") == 0) {
        sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
        if (handle) {
            sqlite3_create_collation_v2(handle, "SVCI", SQLITE_UTF8, nullptr, svciJamfor, nullptr);
            sqlite3_create_function_v2(handle, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       svLower, nullptr, nullptr, nullptr);
            sqlite3_create_function_v2(handle, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       svUpper, nullptr, nullptr, nullptr);
        }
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
    ~Tradanslutningar() { stang(); }
    void stang() {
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

Backend backendAv(const QSqlDatabase& db) {
    return db.driverName() == QLatin1String("QPSQL") ? Backend::PostgreSQL : Backend::SQLite;
}

QSqlQuery korFraga(const QSqlDatabase& db, const QString& sql, const Parametrar& p, QString* fel) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Statements without values run as they are (a server cannot prepare table definitions).
    if (p.isEmpty()) {
        if (!q.exec(sql) && fel) *fel = q.lastError().text();
        return q;
    }
    if (!q.prepare(sql)) {
        if (fel) *fel = q.lastError().text();
        return q;
    }
    const Backend b = backendAv(db);
    for (const QVariant& v : p)
        q.addBindValue(bindbar(v, b));
    if (!q.exec() && fel) *fel = q.lastError().text();
    return q;
}

QString standardnamn(const QString& databas) {
    return databas.trimmed().isEmpty() ? QStringLiteral("Brisko") : databas.trimmed();
}

} // namespace

QSqlDatabase serveranslutning(const Session& s, const QString& databas) {
    const QString dbnamn = standardnamn(databas.isEmpty() ? s.databasnamn : databas);
    const QString nyckel =
        s.programkatalog + QLatin1Char('|') + s.odbckalla.trimmed() + QLatin1Char('|') + dbnamn;
    Tradanslutningar& t = trad();
    if (auto it = t.namn.constFind(nyckel); it != t.namn.constEnd()) {
        QSqlDatabase db = QSqlDatabase::database(*it, false);
        if (db.isOpen()) return db;
        if (db.open()) return db;
        throw DbFel(QStringLiteral("Databasen kan inte nås: %1").arg(db.lastError().text()));
    }
    const auto kalla = Installation(s.programkatalog).datakalla(s.odbckalla);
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
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), namn);
        db.setDatabaseName(QDir(s.programkatalog).filePath(dbnamn + QStringLiteral(".db")));
        // Several copies of the program may share the file: wait for the other writer instead of failing.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    }
    if (!db.open()) {
        const QString fel = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(namn);
        throw DbFel(QStringLiteral("Databasen kan inte nås: %1").arg(fel));
    }
    if (backendAv(db) == Backend::PostgreSQL)
        forberedPostgres(db);
    else {
        forberedSqlite(db);
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    t.namn.insert(nyckel, namn);
    return db;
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

void stangAnslutningar() {
    trad().stang();
}

// ---------------------------------------------------------------- the three steps

bool Resultat::harKolumn(const QString& kolumn) const {
    return index_.contains(kolumn.toLower());
}

int Resultat::index(const QString& kolumn) const {
    const auto it = index_.constFind(kolumn.toLower());
    if (it == index_.constEnd()) throw DbFel(QStringLiteral("Kolumnen %1 finns inte i svaret").arg(kolumn));
    return *it;
}

QVariant Resultat::varde(int rad, const QString& kolumn) const {
    return rader_[rad][index(kolumn)];
}
QString Resultat::text(int rad, const QString& kolumn) const {
    return faltText(varde(rad, kolumn));
}
double Resultat::tal(int rad, const QString& kolumn) const {
    return faltTal(varde(rad, kolumn));
}
Money Resultat::belopp(int rad, const QString& kolumn) const {
    return Money::franVariant(hamtafalt(varde(rad, kolumn), u"T"));
}
int Resultat::heltal(int rad, const QString& kolumn) const {
    return int(std::llround(tal(rad, kolumn)));
}

namespace {

void fyllResultat(QSqlQuery& q, QStringList& kolumner, QHash<QString, int>& index,
                  QList<QList<QVariant>>& rader) {
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        kolumner.append(rec.fieldName(i));
        index.insert(rec.fieldName(i).toLower(), i);
    }
    while (q.next()) {
        QList<QVariant> rad;
        rad.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            rad.append(q.value(i));
        rader.append(std::move(rad));
    }
}

} // namespace

Resultat serverlasning(const Session& s, const QString& sql, const Parametrar& p, const QString& databas) {
    Resultat r;
    try {
        QSqlDatabase db = serveranslutning(s, databas);
        QString fel;
        QSqlQuery q = korFraga(db, sql, p, &fel);
        if (!fel.isEmpty()) {
            r.fel_ = fel;
            return r;
        }
        fyllResultat(q, r.kolumner_, r.index_, r.rader_);
        r.ok_ = true;
    } catch (const DbFel& e) {
        r.fel_ = e.text();
    }
    return r;
}

Resultat lokallasning(const Session& s, const QString& sql, const Parametrar& p) {
    Resultat r;
    QString fel;
    QSqlQuery q = korFraga(lokaldatabas(s), sql, p, &fel);
    if (!fel.isEmpty()) {
        r.fel_ = fel;
        return r;
    }
    fyllResultat(q, r.kolumner_, r.index_, r.rader_);
    r.ok_ = true;
    return r;
}

namespace {
int skriv(const QSqlDatabase& db, const QString& sql, const Parametrar& p) {
    QString fel;
    QSqlQuery q = korFraga(db, sql, p, &fel);
    if (!fel.isEmpty()) throw DbFel(fel);
    return q.numRowsAffected();
}
} // namespace

int serverskrivning(const Session& s, const QString& sql, const Parametrar& p, const QString& databas) {
    return skriv(serveranslutning(s, databas), sql, p);
}

int lokalskrivning(const Session& s, const QString& sql, const Parametrar& p) {
    return skriv(lokaldatabas(s), sql, p);
}

Resultat serverskrivningMedSvar(const Session& s, const QString& sql, const Parametrar& p,
                                const QString& databas) {
    Resultat r = serverlasning(s, sql, p, databas);
    if (!r.ok()) throw DbFel(r.fel());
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
            if (!ins.exec()) throw DbFel(ins.lastError().text());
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
    QString v = text;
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
        if (!db_.transaction())
            throw DbFel(QStringLiteral("Transaktionen kunde inte börja: %1").arg(db_.lastError().text()));
    }
    ++djup;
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
        const QString fel = db_.lastError().text();
        db_.rollback();
        throw DbFel(QStringLiteral("Ändringen kunde inte sparas: %1").arg(fel));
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
