#include "core/satser.h"

#include "core/radskrivning.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>
#include <QVarLengthArray>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>

namespace {

// Enough for every statement a window and its routines run over and over; a routine that builds its SQL
// from many variants only pushes the least used ones out.
constexpr size_t maxSatser = 128;

// A statement on a table the database does not have (one dropped in the table maintenance, or a database
// whose tables could not be made) is told in the program's words, naming the table and the database, for
// the clerk who meets it; the server's own text says nothing to a clerk.
QString saknadTabell(const QString& tabell, const QString& databas) {
    return QStringLiteral("Tabellen \"%1\" finns inte i databasen \"%2\". En administratör skapar den i "
                          "tabellunderhållet.")
        .arg(tabell, databas);
}

DbFel sqlitefel(sqlite3* h, const char* steg) {
    const QString text = QString::fromUtf8(sqlite3_errmsg(h));
    static const QLatin1String saknas("no such table: ");
    // The work database in memory has no file: its tables are the program's own business.
    const char* fil = sqlite3_db_filename(h, "main");
    const DbFel fel =
        DbFel::franSqlite(text + QLatin1Char(' ') + QLatin1String(steg), sqlite3_extended_errcode(h));
    if (text.startsWith(saknas) && fil && *fil)
        return fel.medEgnaOrd(
            saknadTabell(text.mid(saknas.size()), QFileInfo(QString::fromUtf8(fil)).completeBaseName()));
    return fel;
}

// The failure of a PostgreSQL statement, with its SQLSTATE; a table the database lacks (42P01) in the
// program's words.
DbFel pgfel(const QSqlDatabase& db, const QSqlError& e) {
    const DbFel fel = DbFel::fran(e, db);
    if (fel.sqlstate() != QLatin1String("42P01")) return fel;
    // The server names the table in double quotes, in whatever language it speaks.
    const QString text = e.databaseText();
    const qsizetype borjan = text.indexOf(QLatin1Char('"'));
    const qsizetype slut = borjan < 0 ? -1 : text.indexOf(QLatin1Char('"'), borjan + 1);
    return fel.medEgnaOrd(
        saknadTabell(slut > borjan ? text.mid(borjan + 1, slut - borjan - 1) : QString(), db.databaseName()));
}

std::shared_ptr<const Kolumner> sqlitekolumner(sqlite3_stmt* stmt) {
    QStringList namn;
    const int n = sqlite3_column_count(stmt);
    namn.reserve(n);
    // Written as Qt's driver names them: the name of the result column without quotes.
    for (int i = 0; i < n; ++i)
        namn.append(QString::fromUtf8(sqlite3_column_name(stmt, i)).remove(QLatin1Char('"')));
    return std::make_shared<const Kolumner>(std::move(namn));
}

// The column names of a read through Qt's driver. On PostgreSQL they are read from the server's result:
// Qt's record() also asks the server, a statement of its own, for the name of each table a column comes from
// the first time a connection meets it.
std::shared_ptr<const Kolumner> qtkolumner(const QSqlQuery& q) {
    QStringList namn;
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (qstrcmp(h.typeName(), "pg_result*") == 0) { // PGresult is struct pg_result
        if (const PGresult* res = *static_cast<PGresult* const*>(h.constData())) {
            const int n = PQnfields(res);
            namn.reserve(n);
            for (int i = 0; i < n; ++i)
                namn.append(QString::fromUtf8(PQfname(res, i)));
            return std::make_shared<const Kolumner>(std::move(namn));
        }
    }
    const QSqlRecord rec = q.record();
    namn.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        namn.append(rec.fieldName(i));
    return std::make_shared<const Kolumner>(std::move(namn));
}

bool arNullvarde(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    if (v.typeId() == QMetaType::QString) return static_cast<const QString*>(v.constData())->isNull();
    if (v.typeId() == QMetaType::QByteArray) return static_cast<const QByteArray*>(v.constData())->isNull();
    return false;
}

int bindText(sqlite3_stmt* stmt, int i, const QString& t) {
    const QByteArray u = t.toUtf8();
    return sqlite3_bind_text(stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// As Qt's driver binds a value.
int bindSqlite(sqlite3_stmt* stmt, int i, const QVariant& v) {
    if (arNullvarde(v)) return sqlite3_bind_null(stmt, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, i, v.toLongLong());
    case QMetaType::QDateTime:
        return bindText(stmt, i, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(stmt, i, v.toTime().toString(u"hh:mm:ss.zzz"));
    case QMetaType::QString:
        return bindText(stmt, i, *static_cast<const QString*>(v.constData()));
    default:
        return bindText(stmt, i, v.toString());
    }
}

// The same values as Qt's driver gives.
QVariant sqlitevarde(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    }
}

void anropa(sqlite3_context* ctx, int antal, sqlite3_value** argv) {
    QVarLengthArray<QVariant, 4> varden;
    for (int i = 0; i < antal; ++i)
        varden.append(sqlitevarde(argv[i]));
    QVariant svar;
    try {
        svar = reinterpret_cast<Sqlfunktion>(sqlite3_user_data(ctx))(varden.data(), antal);
    } catch (const DbFel&) {
        svar = QVariant();
    }
    if (arNullvarde(svar))
        sqlite3_result_null(ctx);
    else if (svar.typeId() == QMetaType::Int || svar.typeId() == QMetaType::LongLong)
        sqlite3_result_int64(ctx, svar.toLongLong());
    else if (svar.typeId() == QMetaType::Double)
        sqlite3_result_double(ctx, svar.toDouble());
    else {
        const QByteArray u = svar.toString().toUtf8();
        sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
}

sqlite3* sqlitehandtag(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

// Drops the least used statement that no read holds.
template <class Satser, class Slapp> void begransa(Satser& satser, Slapp slapp) {
    if (satser.size() < maxSatser) return;
    auto aldst = satser.end();
    for (auto it = satser.begin(); it != satser.end(); ++it)
        if (!it->second.upptagen && (aldst == satser.end() || it->second.anvand < aldst->second.anvand))
            aldst = it;
    if (aldst == satser.end()) return;
    slapp(aldst->second);
    satser.erase(aldst);
}

bool arDefinition(const QString& sql) {
    const QStringView t = QStringView(sql).trimmed();
    for (const char* ord : {"CREATE", "ALTER", "DROP"})
        if (t.startsWith(QLatin1String(ord), Qt::CaseInsensitive)) return true;
    return false;
}

// The server's own result behind a PostgreSQL read, with the row the query stands on: texts and numbers
// are read from it as the driver would convert them, without a QVariant in between. Null when the driver
// gives none (then the driver's value is read).
struct Pgplats {
    const PGresult* res = nullptr;
    int rad = -1;
};

Pgplats pgplats(const QSqlQuery* q) {
    if (!q || !q->isActive() || q->isForwardOnly() || !q->result()) return {};
    const QVariant h = q->result()->handle();
    if (qstrcmp(h.typeName(), "pg_result*") != 0) return {}; // PGresult is struct pg_result
    const PGresult* res = *static_cast<PGresult* const*>(h.constData());
    const int rad = q->at();
    if (!res || rad < 0 || rad >= PQntuples(res)) return {};
    return {res, rad};
}

// The column types whose text the driver gives as it stands (Qt's driver: QString::fromUtf8).
bool arTexttyp(Oid typ) {
    switch (typ) {
    case 25:   // text
    case 1042: // bpchar
    case 1043: // varchar
        return true;
    default:
        return false;
    }
}

// The number types the driver gives as a double (numeric: at its default low precision).
bool arFlyttalstyp(Oid typ) {
    return typ == 700 || typ == 701 || typ == 1700; // float4, float8, numeric
}
bool arHeltalstyp(Oid typ) {
    return typ == 20 || typ == 21 || typ == 23; // int8, int2, int4
}

} // namespace

void sqlitefunktion(const QSqlDatabase& db, const char* namn, int antal, Sqlfunktion f) {
    sqlite3* h = sqlitehandtag(db);
    if (!h)
        throw DbFel(QStringLiteral("Funktionen %1 kräver den inbyggda databasen").arg(QLatin1String(namn)));
    if (sqlite3_create_function_v2(h, namn, antal, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   reinterpret_cast<void*>(f), anropa, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw sqlitefel(h, "Unable to create function");
}

void Satsregister::slapp() {
    for (auto& [h, satser] : sqlite)
        for (auto& [sql, sats] : satser)
            sqlite3_finalize(sats.stmt);
    sqlite.clear();
    pg.clear();
}

void Satsregister::glomPg(const QString& anslutning) {
    auto it = pg.find(anslutning);
    if (it == pg.end()) return;
    for (auto s = it->second.begin(); s != it->second.end();) {
        if (!s->second.upptagen) {
            s = it->second.erase(s);
        } else {
            s->second.inaktuell = true;
            ++s;
        }
    }
}

std::unique_ptr<Satskorning> Satskorning::oppna(const QSqlDatabase& db, const QString& sql,
                                                const Parametrar& p, std::optional<DbFel>& fel) {
    std::unique_ptr<Satskorning> l(new Satskorning);
    Satsregister& reg = satsregister();
    if (sqlite3* h = sqlitehandtag(db)) {
        l->h_ = h;
        auto& satser = reg.sqlite[h];
        // Table definitions run once: they are not kept.
        auto it = arDefinition(sql) ? satser.end() : satser.find(sql);
        if (it != satser.end() && !it->second.upptagen) {
            l->sats_ = &it->second;
        } else {
            // Prepared on first use; a statement a read still holds is prepared once more for this read.
            const QByteArray u = sql.toUtf8();
            const char* rest = nullptr;
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(h, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                   &rest) != SQLITE_OK) {
                fel = sqlitefel(h, "Unable to execute statement");
                sqlite3_finalize(stmt);
                return nullptr;
            }
            if (rest && !QByteArray(rest).trimmed().isEmpty()) {
                sqlite3_finalize(stmt);
                fel = DbFel::franSqlite(QStringLiteral(" Unable to execute multiple statements at a time"),
                                        SQLITE_ERROR);
                return nullptr;
            }
            if (!stmt) { // only a comment or blanks
                fel = DbFel::franSqlite(QStringLiteral(" Unable to execute statement"), SQLITE_ERROR);
                return nullptr;
            }
            if (it == satser.end() && !arDefinition(sql)) {
                begransa(satser, [](Sqlitesats& s) { sqlite3_finalize(s.stmt); });
                Sqlitesats& ny = satser[sql];
                ny.stmt = stmt;
                ny.kolumner = sqlitekolumner(stmt);
                l->sats_ = &ny;
            } else {
                l->stmt_ = stmt;
                l->kolumner = sqlitekolumner(stmt);
            }
        }
        if (l->sats_) {
            l->sats_->upptagen = true;
            l->sats_->anvand = ++reg.klocka;
            l->stmt_ = l->sats_->stmt;
            l->kolumner = l->sats_->kolumner;
        }
        sqlite3_stmt* stmt = l->stmt_;
        if (sqlite3_bind_parameter_count(stmt) != p.size()) {
            fel = DbFel::franSqlite(QStringLiteral("Parameter count mismatch"), SQLITE_RANGE);
            return nullptr;
        }
        for (int i = 0; i < p.size(); ++i) {
            if (bindSqlite(stmt, i + 1, bindbar(p[i], Backend::SQLite)) != SQLITE_OK) {
                fel = sqlitefel(h, "Unable to bind parameters");
                return nullptr;
            }
        }
        // The first step runs the statement, as Qt's exec() does: a failing write fails here.
        l->forsta_ = sqlite3_step(stmt);
        if (l->forsta_ != SQLITE_ROW && l->forsta_ != SQLITE_DONE) {
            sqlite3_reset(stmt);
            fel = sqlitefel(h, "Unable to fetch row");
            return nullptr;
        }
        // The schema changed since the columns were read (SQLite prepared the statement again).
        if (l->sats_) {
            const int omforberedd = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
            if (omforberedd != l->sats_->omforberedd) {
                l->sats_->omforberedd = omforberedd;
                l->sats_->kolumner = sqlitekolumner(stmt);
                l->kolumner = l->sats_->kolumner;
            }
        }
        return l;
    }

    // PostgreSQL through Qt's driver. Statements without values run as they are (a server cannot prepare
    // table definitions); a definition makes the connection's prepared statements stale.
    const Backend b = Backend::PostgreSQL;
    if (p.isEmpty()) {
        l->egen_ = std::make_unique<QSqlQuery>(db);
        l->q_ = l->egen_.get();
        if (arDefinition(sql)) reg.glomPg(db.connectionName());
        if (!l->q_->exec(sql)) {
            fel = pgfel(db, l->q_->lastError());
            return nullptr;
        }
        l->kolumner = qtkolumner(*l->q_);
        return l;
    }
    auto& satser = reg.pg[db.connectionName()];
    auto it = satser.find(sql);
    if (it != satser.end() && it->second.inaktuell && !it->second.upptagen) {
        satser.erase(it);
        it = satser.end();
    }
    if (it == satser.end() || it->second.upptagen) {
        // Not forward-only: Qt's driver then takes the whole result at once, so that another statement can
        // run on the connection while a read is still going through it.
        auto q = std::make_unique<QSqlQuery>(db);
        if (!q->prepare(sql)) {
            fel = pgfel(db, q->lastError());
            return nullptr;
        }
        if (it == satser.end()) {
            begransa(satser, [](Pgsats&) {});
            Pgsats& ny = satser[sql];
            ny.q = std::move(q);
            l->pg_ = &ny;
        } else {
            l->egen_ = std::move(q);
        }
    } else {
        l->pg_ = &it->second;
    }
    if (l->pg_) {
        l->pg_->upptagen = true;
        l->pg_->anvand = ++reg.klocka;
        l->q_ = l->pg_->q.get();
    } else {
        l->q_ = l->egen_.get();
    }
    for (int i = 0; i < p.size(); ++i)
        l->q_->bindValue(i, bindbar(p[i], b));
    if (!l->q_->exec()) {
        fel = pgfel(db, l->q_->lastError());
        // Another workstation changed the table the statement reads: it is prepared anew next time.
        if (l->pg_ && fel->text().contains(QLatin1String("cached plan"))) {
            l->egen_ = std::move(l->pg_->q);
            l->pg_ = nullptr;
            satser.erase(sql);
        }
        return nullptr;
    }
    if (l->pg_ && l->pg_->kolumner)
        l->kolumner = l->pg_->kolumner;
    else {
        l->kolumner = qtkolumner(*l->q_);
        if (l->pg_) l->pg_->kolumner = l->kolumner;
    }
    return l;
}

Satskorning::~Satskorning() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (sats_)
            sats_->upptagen = false;
        else
            sqlite3_finalize(stmt_);
    }
    if (q_) q_->finish();
    if (pg_) pg_->upptagen = false;
}

bool Satskorning::nasta() {
    if (stmt_) {
        int rc = forsta_;
        if (rc >= 0)
            forsta_ = -1;
        else
            rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            sqlite3_reset(stmt_);
            fel = sqlitefel(h_, "Unable to fetch row");
        }
        // Done: the statement lets go of its locks and the values it was given.
        forsta_ = SQLITE_DONE;
        return false;
    }
    if (q_->next()) return true;
    if (q_->lastError().isValid()) fel = DbFel::fran(q_->lastError(), Backend::PostgreSQL);
    return false;
}

bool Satskorning::arNull(int k) const {
    if (k < 0) return true;
    if (stmt_) return sqlite3_column_type(stmt_, k) == SQLITE_NULL;
    return q_->isNull(k);
}

QVariant Satskorning::varde(int k) const {
    if (k < 0) return QVariant(QMetaType::fromType<QString>());
    if (!stmt_) return q_->value(k);
    return sqlitevarde(sqlite3_column_value(stmt_, k));
}

bool Satskorning::text(int k, QString& ut) const {
    if (k < 0) return false;
    if (!stmt_) {
        const Pgplats p = pgplats(q_);
        if (!p.res || k >= PQnfields(p.res) || !arTexttyp(PQftype(p.res, k))) return false;
        if (PQgetisnull(p.res, p.rad, k))
            ut = QString();
        else
            ut = QString::fromUtf8(PQgetvalue(p.res, p.rad, k), PQgetlength(p.res, p.rad, k));
        return true;
    }
    switch (sqlite3_column_type(stmt_, k)) {
    case SQLITE_TEXT:
        ut = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, k)),
                               sqlite3_column_bytes(stmt_, k));
        return true;
    case SQLITE_NULL:
        ut = QString();
        return true;
    default:
        return false;
    }
}

bool Satskorning::utf8(int k, QByteArrayView& ut) const {
    if (!stmt_ || k < 0) return false;
    switch (sqlite3_column_type(stmt_, k)) {
    case SQLITE_TEXT:
        // The text first, then its length: asking for the length first could leave a converted copy.
        ut = QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, k)),
                            sqlite3_column_bytes(stmt_, k));
        return true;
    case SQLITE_NULL:
        ut = QByteArrayView("", 0);
        return true;
    default:
        return false;
    }
}

bool Satskorning::tal(int k, double& ut, bool* heltal) const {
    if (k < 0) return false;
    if (heltal) *heltal = false;
    if (!stmt_) {
        const Pgplats p = pgplats(q_);
        if (!p.res || k >= PQnfields(p.res)) return false;
        const Oid typ = PQftype(p.res, k);
        const bool helt = arHeltalstyp(typ);
        if (!helt && !arFlyttalstyp(typ)) return false;
        if (PQgetisnull(p.res, p.rad, k)) {
            ut = 0;
            return true;
        }
        // The server writes a number with a decimal point whatever the program's locale; what is not read
        // whole as a finite number (infinities, NaN) is left to the driver.
        const char* t = PQgetvalue(p.res, p.rad, k);
        const char* slut = t + PQgetlength(p.res, p.rad, k);
        double d = 0;
        const auto [rest, fel] = std::from_chars(t, slut, d);
        if (fel != std::errc() || rest != slut || !std::isfinite(d)) return false;
        ut = d;
        if (heltal) *heltal = helt;
        return true;
    }
    switch (sqlite3_column_type(stmt_, k)) {
    case SQLITE_FLOAT:
        ut = sqlite3_column_double(stmt_, k);
        return true;
    case SQLITE_INTEGER:
        ut = double(sqlite3_column_int64(stmt_, k));
        if (heltal) *heltal = true;
        return true;
    case SQLITE_NULL:
        ut = 0;
        return true;
    default:
        return false;
    }
}

int Satskorning::andrade() const {
    if (stmt_) return sqlite3_changes(h_);
    return q_->numRowsAffected();
}

void Satskorning::fyll(Resultat& r) {
    r.kolumner_ = kolumner;
    r.bredd_ = kolumner->antal();
    while (nasta()) {
        for (int k = 0; k < r.bredd_; ++k)
            r.celler_.append(varde(k));
        ++r.antal_;
    }
    if (fel) {
        r = Resultat::misslyckad(*fel);
        return;
    }
    r.ok_ = true;
}

// ---------------------------------------------------------------- writing row by row

Radskrivningssats::~Radskrivningssats() {
    sqlite3_finalize(stmt);
}

Radskrivning::Radskrivning(const QSqlDatabase& db, const QString& sql) : w_(new Radskrivningssats) {
    if (sqlite3* h = sqlitehandtag(db)) {
        w_->h = h;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v3(h, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &w_->stmt,
                               nullptr) != SQLITE_OK ||
            !w_->stmt)
            throw sqlitefel(h, "Unable to execute statement");
        return;
    }
    w_->q = std::make_unique<QSqlQuery>(db);
    if (!w_->q->prepare(sql)) throw pgfel(db, w_->q->lastError());
}

Radskrivning::~Radskrivning() = default;

void Radskrivning::text(int i, const QString& t) {
    if (w_->stmt) {
        bindText(w_->stmt, i + 1, t);
        return;
    }
    w_->q->bindValue(i, t.isNull() ? QStringLiteral("") : t);
}

void Radskrivning::text(int i, QByteArrayView utf8) {
    if (w_->stmt) {
        sqlite3_bind_text(w_->stmt, i + 1, utf8.data() ? utf8.data() : "", int(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    text(i, QString::fromUtf8(utf8));
}

void Radskrivning::belopp(int i, Money m) {
    if (w_->stmt)
        sqlite3_bind_double(w_->stmt, i + 1, m.toDouble());
    else
        w_->q->bindValue(i, m.sqlText());
}

void Radskrivning::heltal(int i, qint64 n) {
    if (w_->stmt)
        sqlite3_bind_int64(w_->stmt, i + 1, n);
    else
        w_->q->bindValue(i, n);
}

void Radskrivning::tal(int i, double d) {
    if (w_->stmt)
        sqlite3_bind_double(w_->stmt, i + 1, d);
    else
        w_->q->bindValue(i, d);
}

void Radskrivning::null(int i) {
    if (w_->stmt)
        sqlite3_bind_null(w_->stmt, i + 1);
    else
        w_->q->bindValue(i, QVariant());
}

void Radskrivning::varde(int i, const QVariant& v) {
    if (w_->stmt)
        bindSqlite(w_->stmt, i + 1, bindbar(v, Backend::SQLite));
    else
        w_->q->bindValue(i, bindbar(v, Backend::PostgreSQL));
}

int Radskrivning::kor() {
    if (w_->stmt) {
        int rc;
        while ((rc = sqlite3_step(w_->stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            const DbFel fel = sqlitefel(w_->h, "Unable to fetch row");
            sqlite3_reset(w_->stmt);
            throw fel;
        }
        sqlite3_reset(w_->stmt);
        return sqlite3_changes(w_->h);
    }
    if (!w_->q->exec()) throw DbFel::fran(w_->q->lastError(), Backend::PostgreSQL);
    return w_->q->numRowsAffected();
}
