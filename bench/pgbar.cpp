/*
 * Sets up PostgreSQL databases for the benches and runs plain SQL on either backend through one
 * interface. An administrative connection recreates the database, and the session is then pointed
 * at it through a saved data source, so later calls reach the server with nothing but that
 * session. Rows are gathered per INSERT text and sent in large statements; those still held go out
 * only when klar() is called. For timing, Barsats picks libpq or SQLite once, at construction, and
 * passes each run to that side. The libpq side borrows the connection Qt has open, so that
 * connection must outlive the statements prepared on it.
 */
#include "pgbar.h"

#include "core/installation.h"
#include "core/money.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <libpq-fe.h>
#include <vector>

namespace {

QString pgAdress() {
    return qEnvironmentVariable("BRISKO_TEST_PG");
}
QString pgHost() {
    const QString a = pgAdress();
    return a.left(a.lastIndexOf(QLatin1Char(':')));
}
int pgPort() {
    const QString a = pgAdress();
    return a.mid(a.lastIndexOf(QLatin1Char(':')) + 1).toInt();
}

// A statement on the server's own database "postgres", where databases are made and dropped.
void pgAdmin(const QString& sql) {
    const QString namn = QStringLiteral("benchadmin");
    // The connection stays registered under its name, so later calls reuse the open login instead
    // of adding it again.
    QSqlDatabase db = QSqlDatabase::contains(namn) ? QSqlDatabase::database(namn)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), namn);
    if (!db.isOpen()) {
        db.setHostName(pgHost());
        db.setPort(pgPort());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open()) Bardatabas::stopp(qPrintable(db.lastError().text()));
        // No notice that a database to drop was not there.
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
    }
    QSqlQuery q(db);
    if (!q.exec(sql)) Bardatabas::stopp(qPrintable(q.lastError().text()));
}

// The program's "?" placeholders as the server's $1, $2, ... (those inside quoted texts and names stay).
QByteArray dollarplatser(const QString& sql) {
    QString ut;
    ut.reserve(sql.size() + 16);
    int n = 0;
    // A null citat means outside quotes; otherwise it holds the character that ends the quoted
    // part. A doubled quote closes and reopens at once, so the state is right again after it. For
    // example, "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2".
    QChar citat;
    for (const QChar c : sql) {
        if (!citat.isNull()) {
            if (c == citat) citat = QChar();
        } else if (c == u'\'' || c == u'"') {
            citat = c;
        } else if (c == u'?') {
            ut += u'$' + QString::number(++n);
            continue;
        }
        ut += c;
    }
    return ut.toUtf8();
}

} // namespace

bool medPostgres() {
    return qEnvironmentVariableIsSet("BRISKO_TEST_PG");
}

QList<Backend> benchbackends() {
    if (medPostgres()) return {Backend::SQLite, Backend::PostgreSQL};
    return {Backend::SQLite};
}

QString backendnamn(Backend b) {
    return b == Backend::PostgreSQL ? QStringLiteral("/postgres") : QString();
}

void postgresSession(Session& s, const QTemporaryDir& katalog, const QString& namn) {
    const QString db = QStringLiteral("brisko_bench_%1").arg(namn);
    // FORCE ends sessions still connected to the database, which would otherwise make the drop
    // fail. The name is put in unquoted, so namn must be usable as part of a plain identifier.
    pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
    // template0 accepts an encoding other than that of the server's default template.
    pgAdmin(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(db));
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = pgHost();
    k.port = pgPort();
    k.anvandare = QStringLiteral("postgres");
    Installation(katalog.path()).sparaDatakalla(QStringLiteral("BenchPg"), k);
    s.odbckalla = QStringLiteral("BenchPg");
    s.databasnamn = db;
}

Session benchsessionPa(Backend b, QTemporaryDir& katalog, const QString& namn) {
    Session s;
    benchsession(s, katalog);
    // Runs after benchsession() because it replaces the data source and database name in s.
    if (b == Backend::PostgreSQL) postgresSession(s, katalog, namn);
    return s;
}

void analysera(const Session& s) {
    if (serverbackend(s) == Backend::PostgreSQL) serverskrivning(s, QStringLiteral("ANALYZE"));
}

// ---------------------------------------------------------------- the bare statement through libpq

PGconn* Pgfraga::handtag(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    // Qt names the handle's type by the struct behind libpq's typedef.
    if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
        Bardatabas::stopp("ingen PostgreSQL-anslutning");
    // The variant holds the pointer itself, so constData() is the address of a PGconn*. The
    // connection still belongs to the Qt driver and must not be finished here.
    return *static_cast<PGconn* const*>(h.constData());
}

Pgfraga::Pgfraga(const QSqlDatabase& db, const QString& sql) : h_(handtag(db)) {
    static int raknare = 0;
    // The counter is shared by all instances, so two statements on one connection never get the
    // same name.
    namn_ = "benchbar_" + QByteArray::number(++raknare);
    const QByteArray text = dollarplatser(sql);
    // No parameter types are given, so the server infers each from where its $n stands.
    PGresult* r = PQprepare(h_, namn_.constData(), text.constData(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) Bardatabas::stopp(PQerrorMessage(h_));
    PQclear(r);
}

namespace {

// Runs a prepared statement with the values as the program binds them (bindbar): amounts with their four
// decimals, truth as 1 or 0, an empty text as an empty text; null as null. The caller clears the answer.
PGresult* korPg(PGconn* h, const QByteArray& namn, const QVariantList& varden) {
    // texter owns the bytes that pekare points into, so it must live until the statement has been
    // executed.
    std::vector<QByteArray> texter;
    texter.reserve(size_t(varden.size()));
    std::vector<const char*> pekare;
    pekare.reserve(size_t(varden.size()));
    for (const QVariant& v : varden) {
        // A null text goes on to the last branch and is sent as an empty string; a null of another
        // type becomes a null pointer, which libpq sends as SQL NULL.
        if (v.isNull() && v.typeId() != QMetaType::QString) {
            texter.emplace_back();
            pekare.push_back(nullptr);
            continue;
        }
        if (v.metaType() == QMetaType::fromType<Money>())
            texter.push_back(v.value<Money>().sqlText().toUtf8());
        else if (v.typeId() == QMetaType::Bool)
            texter.push_back(v.toBool() ? "1" : "0");
        else if (v.typeId() == QMetaType::Double)
            texter.push_back(QByteArray::number(v.toDouble(), 'g', 17));
        else
            texter.push_back(v.toString().toUtf8());
        pekare.push_back(texter.back().constData());
    }
    // Without lengths and formats, libpq reads each value as zero-terminated text; the final 0
    // asks for the answer as text too.
    PGresult* r = PQexecPrepared(h, namn.constData(), int(pekare.size()), pekare.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Bardatabas::stopp(PQerrorMessage(h));
    return r;
}

} // namespace

int Pgfraga::kor(const QVariantList& varden) {
    PGresult* r = korPg(h_, namn_, varden);
    const int rader = PQntuples(r), kolumner = PQnfields(r);
    // Every value's length and first byte, so that no read can be left out.
    size_t summa = 0;
    // For an SQL NULL libpq gives length 0 and an empty string, so reading the first byte is valid
    // there too.
    for (int i = 0; i < rader; ++i)
        for (int k = 0; k < kolumner; ++k)
            summa += size_t(PQgetlength(r, i, k)) + uchar(*PQgetvalue(r, i, k));
    benchmark::DoNotOptimize(summa);
    PQclear(r);
    return rader;
}

int Pgfraga::varje(const QVariantList& varden, const std::function<void(const Barrad&)>& rad) {
    PGresult* r = korPg(h_, namn_, varden);
    const int rader = PQntuples(r), kolumner = PQnfields(r);
    std::vector<const char*> texter(static_cast<size_t>(kolumner));
    std::vector<int> langder(static_cast<size_t>(kolumner));
    for (int i = 0; i < rader; ++i) {
        for (int k = 0; k < kolumner; ++k) {
            // These pointers lead into r and the two arrays are refilled for each row, so rad must
            // copy whatever it wants to keep after it returns.
            texter[size_t(k)] = PQgetvalue(r, i, k);
            langder[size_t(k)] = PQgetlength(r, i, k);
        }
        rad(Barrad(texter.data(), langder.data()));
    }
    PQclear(r);
    return rader;
}

// ---------------------------------------------------------------- either backend

Barsats::Barsats(const Session& s, const QString& sql) {
    const QSqlDatabase db = serveranslutning(s);
    if (serverbackend(s) == Backend::PostgreSQL) {
        pg_ = std::make_unique<Pgfraga>(db, sql);
    } else {
        // The statement is built on *sqlite_, so the database object has to come first; the
        // members' order also destroys fraga_ before it.
        sqlite_ = std::make_unique<Bardatabas>(Bardatabas::handtag(db));
        fraga_ = std::make_unique<Barfraga>(*sqlite_, sql);
    }
}

Barsats::~Barsats() = default;

int Barsats::kor(const QVariantList& varden) {
    return pg_ ? pg_->kor(varden) : fraga_->kor(varden);
}

int Barsats::varje(const QVariantList& varden, const std::function<void(const Barrad&)>& rad) {
    return pg_ ? pg_->varje(varden, rad) : fraga_->varje(varden, rad);
}

// ---------------------------------------------------------------- the set-up's rows

void Fyllning::rad(const QString& sql, const Parametrar& varden) {
    // Blocks are matched on the exact SQL text, so a difference in spacing alone starts another
    // block.
    auto b = std::find_if(block_.begin(), block_.end(), [&sql](const Block& x) { return x.sql == sql; });
    if (b == block_.end()) {
        block_.push_back({sql, {}, 0});
        b = block_.end() - 1;
    }
    b->varden += varden;
    ++b->rader;
    // Some thousands of values to a statement: well inside what either database takes.
    if (b->varden.size() >= 6000) skriv(*b);
}

void Fyllning::klar() {
    for (Block& b : block_)
        skriv(b);
}

void Fyllning::skriv(Block& b) {
    // A block stays in the list after being written, so klar() can meet an empty one.
    if (b.rader == 0) return;
    // The first "VALUES" splits the statement, and everything after it is repeated per row, so it
    // must be a single tuple with nothing following. Three rows of "INSERT INTO T (a, b) VALUES
    // (?, ?)" give "VALUES (?, ?), (?, ?), (?, ?)" with six values, bound in the order the rows
    // were added.
    const qsizetype values = b.sql.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
    if (values < 0) Bardatabas::stopp("Fyllning: ingen VALUES");
    const QString huvud = b.sql.left(values + 6);
    const QString tupel = b.sql.mid(values + 6).trimmed();
    QString sql = huvud;
    sql.reserve(huvud.size() + b.rader * (tupel.size() + 2));
    for (int i = 0; i < b.rader; ++i) {
        sql += i ? QStringLiteral(", ") : QStringLiteral(" ");
        sql += tupel;
    }
    serverskrivning(s_, sql, b.varden);
    b.varden.clear();
    b.rader = 0;
}
