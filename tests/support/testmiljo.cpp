/*
 * Gives a database test a program folder, a session and a database to itself, and clears them away
 * afterwards. DbTest builds a TestMiljo before a test and destroys it after. On PostgreSQL the
 * constructor creates a database through pgadmin() and saves a data source for it in the folder,
 * so the session's source name leads there; on SQLite it only fills in names. The destructor
 * closes the connections before it drops what the constructor made.
 */
#include "testmiljo.h"

#include "core/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {

std::atomic<int> raknare{0};

struct PgAdress {
    QString host;
    int port = 0;
};

PgAdress pgadress() {
    const QString env = qEnvironmentVariable("BRISKO_TEST_PG");
    // Splits at the last colon, so a host that itself has colons stays whole: "localhost:5433"
    // gives "localhost" and 5433.
    const qsizetype kolon = env.lastIndexOf(QLatin1Char(':'));
    return {env.left(kolon), env.mid(kolon + 1).toInt()};
}

} // namespace

void pgadmin(const QString& sql) {
    const QString namn = QStringLiteral("pgadmin");
    {
        // The connection stays registered under its name and later calls reuse it; Qt allows its
        // use only in the thread that opened it.
        QSqlDatabase db = QSqlDatabase::contains(namn)
                              ? QSqlDatabase::database(namn)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), namn);
        if (!db.isOpen()) {
            const PgAdress a = pgadress();
            db.setHostName(a.host);
            db.setPort(a.port);
            db.setUserName(QStringLiteral("postgres"));
            db.setDatabaseName(QStringLiteral("postgres"));
            if (!db.open()) throw DbFel(db.lastError().text());
            // Otherwise DROP DATABASE IF EXISTS sends a notice whenever the database is missing.
            QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
        }
        QSqlQuery q(db);
        if (!q.exec(sql)) throw DbFel(q.lastError().text());
    }
}

Datakalla testserverkalla(const QString& anvandare) {
    const PgAdress a = pgadress();
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = a.host;
    k.port = a.port;
    k.anvandare = anvandare;
    return k;
}

Session somRoll(const Session& s, const QString& roll) {
    Installation(s.programkatalog).sparaDatakalla(QStringLiteral("Butiken"), testserverkalla(roll));
    Session ny = s;
    ny.odbckalla = QStringLiteral("Butiken");
    return ny;
}

QString fixturfil(const QString& namn) {
    return QDir(QStringLiteral(BRISKO_FIXTURER)).filePath(namn);
}

Backend testbackend() {
    // An unset variable, or a value other than "postgres", means SQLite.
    return qEnvironmentVariable("BRISKO_TEST_BACKEND") == QLatin1String("postgres") ? Backend::PostgreSQL
                                                                                    : Backend::SQLite;
}

TestMiljo::TestMiljo() : backend_(testbackend()) {
    s.programkatalog = dir_.path();
    s.klientid = QStringLiteral("TEST");
    s.arbetsdatum = QStringLiteral("2010-06-18");
    s.momssatser[1] = 0.25;
    s.momssatser[4] = 0.2;
    if (backend_ == Backend::PostgreSQL) {
        // Process id plus counter keeps parallel programs and successive tests apart: the first in
        // process 4711 gets brisko_t4711_1.
        pgdatabas_ = QStringLiteral("brisko_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++raknare);
        // PostgreSQL accepts an encoding that differs from the template's only with template0.
        pgadmin(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(pgdatabas_));
        Installation(s.programkatalog)
            .sparaDatakalla(QStringLiteral("BriskoTest"), testserverkalla(QStringLiteral("postgres")));
        s.odbckalla = QStringLiteral("BriskoTest");
        s.databasnamn = pgdatabas_;
        // A recipe database of the test's own, which the start-up makes on the server as it makes "recept":
        // parallel runs never share recipes, and it goes with the test.
        s.receptdatabasnamn = pgdatabas_ + QStringLiteral("_recept");
    } else {
        s.odbckalla = QStringLiteral("Brisko");
        s.databasnamn = QStringLiteral("test");
    }
}

TestMiljo::~TestMiljo() {
    stangAnslutningar();
    QSqlDatabase::removeDatabase(s.lokalanslutning());
    // The name is empty on SQLite, where there is nothing to drop.
    if (!pgdatabas_.isEmpty()) {
        // An exception leaving a destructor would end the whole test program.
        try {
            pgadmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgdatabas_));
            pgadmin(QStringLiteral("DROP DATABASE IF EXISTS %1_recept WITH (FORCE)").arg(pgdatabas_));
        } catch (const DbFel&) {
        }
    }
}

void TestMiljo::kor(const QString& sql, const Parametrar& p) {
    serverskrivning(s, sql, p);
}

void DbTest::SetUp() {
    dialogtest::aterstall();
    miljo = std::make_unique<TestMiljo>();
}

void DbTest::TearDown() {
    miljo.reset();
    dialogtest::aterstall();
}

void DbTest::rad(const QString& tabell, const QStringList& kolumner, Parametrar varden,
                 const QString& klient) {
    QStringList platser;
    // One turn more than there are columns, for clientid: two columns give "?, ?, ?", matching the
    // client prepended to the values.
    for (qsizetype i = 0; i <= kolumner.size(); ++i)
        platser.append(QStringLiteral("?"));
    varden.prepend(klient.isEmpty() ? s().klientid : klient);
    miljo->kor(QStringLiteral("INSERT INTO %1 (clientid, %2) VALUES (%3)")
                   .arg(tabell, kolumner.join(QStringLiteral(", ")), platser.join(QStringLiteral(", "))),
               varden);
}
