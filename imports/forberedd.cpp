/*
 * Runs one prepared SQL statement many times, through SQLite's C interface when the driver hands
 * out an SQLite handle and through QSqlQuery otherwise. The constructor makes that choice, and
 * from then on a non-null stmt_ marks the SQLite way. Both run methods begin with bind, which puts
 * in the new values, and on SQLite they leave the statement reset for the next run. The two free
 * functions ready a PostgreSQL connection for long runs and return at once for other drivers.
 */
#include "imports/forberedd.h"

#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

void planeraVarjeKorning(const QSqlDatabase& db) {
    if (db.driverName() != QLatin1String("QPSQL")) return;
    QSqlQuery q(db);
    // SET LOCAL lasts only until the transaction ends, so this must be called after the
    // transaction has begun and again in each new one; outside a transaction it has no effect.
    if (!q.exec(QStringLiteral("SET LOCAL plan_cache_mode = force_custom_plan")))
        throw DbFel::fran(q.lastError(), db);
}

void uppdateraStatistik(const QSqlDatabase& db, const QString& tabell) {
    if (db.driverName() != QLatin1String("QPSQL")) return;
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("SELECT c.reltuples, COALESCE(s.n_mod_since_analyze, 0) FROM pg_class c "
                       "LEFT JOIN pg_stat_user_tables s ON s.relid = c.oid WHERE c.oid = to_regclass(?)"));
    q.addBindValue(tabell.toLower());
    if (!q.exec()) throw DbFel::fran(q.lastError(), db);
    if (!q.next()) return;
    const double rader = q.value(0).toDouble(), andrade = q.value(1).toDouble();
    // A negative row count means that the table has no statistics yet. Otherwise the limit is 50
    // rows plus a tenth: at 10000 rows, 1050 changes are let through and 1051 lead to ANALYZE.
    if (rader >= 0 && andrade <= 50 + 0.1 * rader) return;
    // A workstation that does not own the table is refused with a warning only; the run goes on.
    if (!q.exec(QStringLiteral("ANALYZE ") + tabell)) throw DbFel::fran(q.lastError(), db);
}

Forberedd::Forberedd(const QSqlDatabase& db, const QString& sql) {
    const QVariant h = db.driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") == 0) {
        h_ = *static_cast<sqlite3* const*>(h.data());
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(h_, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
            throw DbFel::franSqlite(QString::fromUtf8(sqlite3_errmsg(h_)), sqlite3_extended_errcode(h_));
        return;
    }
    q_ = std::make_unique<QSqlQuery>(db);
    q_->setForwardOnly(true);
    if (!q_->prepare(sql)) throw DbFel::fran(q_->lastError(), Backend::PostgreSQL);
}

Forberedd::~Forberedd() {
    // SQLite will not fully close a connection with statements left on it, so the object must be
    // gone before its connection is closed.
    if (stmt_) sqlite3_finalize(stmt_);
}

void Forberedd::bind(const Parametrar& p) {
    if (stmt_) {
        // SQLite refuses new values on a statement that has been stepped and not reset. The reset
        // keeps the old values, so p must give one for every placeholder or the previous run's
        // value is used again.
        sqlite3_reset(stmt_);
        for (int i = 0; i < int(p.size()); ++i) {
            const QVariant& v = p[i];
            const int plats = i + 1;
            // Money is tested first because it is no built-in type: the switch below would send it
            // to the default branch and read it as a whole number.
            if (v.metaType() == QMetaType::fromType<Money>()) {
                sqlite3_bind_double(stmt_, plats, v.value<Money>().toDouble());
            } else if (!v.isValid() || v.isNull()) {
                if (v.typeId() == QMetaType::QString)
                    sqlite3_bind_text(stmt_, plats, "", 0, SQLITE_STATIC);
                else
                    sqlite3_bind_null(stmt_, plats);
            } else {
                switch (v.typeId()) {
                case QMetaType::QString: {
                    // Handed over in the database's own encoding: Qt's conversion is faster than SQLite's.
                    const QByteArray t = v.toString().toUtf8();
                    // The bytes in t are gone at the end of this block, so SQLite must take its
                    // own copy; the empty literal above lives on and needs none.
                    sqlite3_bind_text(stmt_, plats, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::Double:
                case QMetaType::Float:
                    sqlite3_bind_double(stmt_, plats, v.toDouble());
                    break;
                case QMetaType::Bool:
                    sqlite3_bind_int(stmt_, plats, v.toBool() ? 1 : 0);
                    break;
                default:
                    sqlite3_bind_int64(stmt_, plats, v.toLongLong());
                    break;
                }
            }
        }
        return;
    }
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QVariant& v = p[i];
        if (v.metaType() == QMetaType::fromType<Money>())
            q_->bindValue(int(i), QVariant(v.value<Money>().sqlText()));
        else if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q_->bindValue(int(i), QVariant(QStringLiteral("")));
        else if (v.typeId() == QMetaType::Bool)
            q_->bindValue(int(i), v.toBool() ? 1 : 0);
        else
            q_->bindValue(int(i), v);
    }
}

int Forberedd::kor(const Parametrar& p) {
    bind(p);
    if (stmt_) {
        const int r = sqlite3_step(stmt_);
        if (r != SQLITE_DONE && r != SQLITE_ROW) {
            // The error is built before the reset because the connection keeps only its latest
            // message.
            const DbFel fel =
                DbFel::franSqlite(QString::fromUtf8(sqlite3_errmsg(h_)), sqlite3_extended_errcode(h_));
            sqlite3_reset(stmt_);
            throw fel;
        }
        const int andrade = sqlite3_changes(h_);
        sqlite3_reset(stmt_);
        return andrade;
    }
    if (!q_->exec()) throw DbFel::fran(q_->lastError(), Backend::PostgreSQL);
    return q_->numRowsAffected();
}

QStringList Forberedd::korMedSvar(const Parametrar& p) {
    bind(p);
    QStringList ut;
    if (stmt_) {
        int r = 0;
        while ((r = sqlite3_step(stmt_)) == SQLITE_ROW) {
            // The text must be fetched before its length, which SQLite counts in bytes of the
            // UTF-16 form: "A12" is 6 bytes, so 3 characters. The pointer holds only until the
            // next step, and fromUtf16 copies what it points to.
            const auto* t = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, 0));
            ut << QString::fromUtf16(t, sqlite3_column_bytes16(stmt_, 0) / 2);
        }
        if (r != SQLITE_DONE) {
            const DbFel fel =
                DbFel::franSqlite(QString::fromUtf8(sqlite3_errmsg(h_)), sqlite3_extended_errcode(h_));
            sqlite3_reset(stmt_);
            throw fel;
        }
        sqlite3_reset(stmt_);
        return ut;
    }
    if (!q_->exec()) throw DbFel::fran(q_->lastError(), Backend::PostgreSQL);
    while (q_->next())
        ut << q_->value(0).toString();
    return ut;
}
