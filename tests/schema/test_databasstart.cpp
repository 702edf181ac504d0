// What a start costs the server: on a database that is up to date one connection, and a handful of
// statements that read its catalog once; and a start that must change an earlier version's tables, which
// waits only a few seconds for another workstation's transaction and then says what holds them.
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <cstdio>
#include <future>
#include <libpq-fe.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Every message the program's connection sends the server from now until the end of the scope, as libpq
// writes them down, one a line: "F	41	Query	 "SELECT ..."".
class Protokoll {
public:
    explicit Protokoll(const QSqlDatabase& db) {
        const QVariant h = db.driver()->handle();
        pg_ = *static_cast<PGconn* const*>(h.constData());
        fil_ = std::tmpfile();
        PQtrace(pg_, fil_);
        PQsetTraceFlags(pg_, PQTRACE_SUPPRESS_TIMESTAMPS);
    }
    ~Protokoll() {
        if (pg_) PQuntrace(pg_);
        if (fil_) std::fclose(fil_);
    }
    // The statements sent: each a Query message of its own (the driver prepares and runs a statement with
    // values as two).
    QStringList satser() {
        PQuntrace(pg_);
        pg_ = nullptr;
        std::rewind(fil_);
        QStringList ut;
        char rad[8192];
        while (std::fgets(rad, sizeof rad, fil_)) {
            const QString r = QString::fromUtf8(rad);
            if (r.startsWith(u"F\t"_s) && r.section(u'\t', 2, 2) == u"Query"_s)
                ut.append(r.section(u'\t', 3));
        }
        return ut;
    }

private:
    PGconn* pg_ = nullptr;
    FILE* fil_ = nullptr;
};

// A connection of its own to the session's database, as another workstation's.
QSqlDatabase annanArbetsplats(const Session& s, const QString& namn) {
    const QSqlDatabase egen = serveranslutning(s);
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, namn);
    db.setHostName(egen.hostName());
    db.setPort(egen.port());
    db.setUserName(egen.userName());
    db.setDatabaseName(egen.databaseName());
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    return db;
}

bool harVersion(const Session& s, const QString& tabell) {
    return !serverlasning(
                s,
                u"SELECT 1 AS n FROM information_schema.columns WHERE table_schema = current_schema() "
                "AND table_name = ? AND column_name = 'version'"_s,
                {tabell.toLower()})
                .tom();
}

// How long a start waits for another workstation's lock, as its message says.
constexpr int vantetid = 3;

} // namespace

class DatabasstartDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (miljo->backend() != Backend::PostgreSQL) GTEST_SKIP() << "gäller en databasserver";
        // The database as a start of this version leaves it, and the recipe database beside it.
        ASSERT_EQ(forberedDatabas(s()), QString());
    }
    // The stored documents' tables as an earlier version made them, without the version column.
    void tidigareVersion() {
        for (const QString& t : {u"Ordrar"_s, u"Foljesedlar"_s})
            serverskrivning(s(), u"ALTER TABLE %1 DROP COLUMN Version"_s.arg(t));
    }
};

// The next start on the database opens no connection but the company database's, and sends a handful of
// statements: the catalog read once, the recipe database looked for in the server's list.
TEST_F(DatabasstartDb, StartenPaEnAktuellDatabasOppnarEnAnslutningOchLaserKatalogenEnGang) {
    stangAnslutningar();
    QStringList satser;
    {
        Protokoll p(serveranslutning(s()));
        EXPECT_EQ(forberedDatabas(s()), QString());
        satser = p.satser();
    }
    EXPECT_LE(satser.size(), 6) << satser.join(u'\n').toStdString();
    const Resultat r = serverlasning(
        s(),
        u"SELECT datname, count(*) AS n FROM pg_stat_activity WHERE datname IN (?, ?) GROUP BY datname"_s,
        {s().databasnamn, s().receptdatabasnamn});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"datname"_s), s().databasnamn);
    EXPECT_EQ(r.heltal(0, u"n"_s), 1);
}

// Another workstation holds Ordrar in an open transaction (a sale) while a start must add the version column
// of an earlier version: the start gives up after a few seconds and says what holds the table, the database
// as it was, and a workstation reading the table meanwhile waits no longer than the start does.
TEST_F(DatabasstartDb, StartenVantarNagraSekunderPaEnAnnanArbetsplatsOchSagerVadSomHallerTabellen) {
    tidigareVersion();
    std::promise<void> klar;
    std::shared_future<void> startenKlar = klar.get_future().share();
    std::promise<void> haller;
    std::thread forsaljning([&, startenKlar] {
        {
            QSqlDatabase db = annanArbetsplats(s(), u"forsaljningen"_s);
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(u"BEGIN"_s));
            EXPECT_TRUE(q.exec(u"SELECT * FROM Ordrar LIMIT 1"_s));
            haller.set_value();
            // Held until the start has given up, or long enough to outlast any start that waits.
            startenKlar.wait_for(std::chrono::seconds(3 * vantetid));
            q.exec(u"ROLLBACK"_s);
        }
        QSqlDatabase::removeDatabase(u"forsaljningen"_s);
    });
    haller.get_future().wait();
    double lasning = -1;
    std::thread lasare([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        {
            QSqlDatabase db = annanArbetsplats(s(), u"lasaren"_s);
            QElapsedTimer t;
            t.start();
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(u"SELECT count(*) FROM Ordrar"_s));
            lasning = t.elapsed() / 1000.0;
        }
        QSqlDatabase::removeDatabase(u"lasaren"_s);
    });

    QElapsedTimer t;
    t.start();
    QString fel;
    try {
        forberedDatabas(s());
    } catch (const DbFel& f) {
        fel = f.text();
    }
    const double start = t.elapsed() / 1000.0;
    klar.set_value();
    lasare.join();
    forsaljning.join();

    EXPECT_LT(start, vantetid + 2.0);
    EXPECT_GE(lasning, 0.0);
    EXPECT_LT(lasning, vantetid + 1.0);
    const QRegularExpression vantat(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(
            u"Databasen \"%1\" behöver kolumnen Version i tabellerna Ordrar och Foljesedlar för den här "
            "versionen av programmet, men tabellen Ordrar hålls öppen av en annan arbetsplats (en "
            "transaktion öppen sedan TID från 127.0.0.1), och programmet väntar inte längre än %2 sekunder "
            "på den. Starta programmet igen när de andra arbetsplatserna har avslutat det de håller på med. "
            "Till dess går det inte att logga in mot databasen; inget har ändrats i den."_s
                .arg(s().databasnamn)
                .arg(vantetid))
            .replace(u"TID"_s, u"\\d\\d:\\d\\d:\\d\\d"_s)));
    EXPECT_TRUE(vantat.match(fel).hasMatch()) << fel.toStdString();
    EXPECT_FALSE(harVersion(s(), u"Ordrar"_s));
    EXPECT_FALSE(harVersion(s(), u"Foljesedlar"_s));

    // With the sale ended the next start adds the column.
    EXPECT_EQ(forberedDatabas(s()), QString());
    EXPECT_TRUE(harVersion(s(), u"Ordrar"_s));
    EXPECT_TRUE(harVersion(s(), u"Foljesedlar"_s));
}
