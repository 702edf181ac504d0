// A new shop's database at its first start: a company database that holds none of the system's tables gets
// them all, embedded or on a server, and the recipe database beside it is made where the database login may
// make it, or the start says what the administrator must make. A database that was set up before keeps what
// it holds, and a table it lacks is told in the program's words, as is what a database login must be allowed
// that does not own the tables an earlier version made.
#include "core/foretagsinstallningar.h"
#include "core/grunddata.h"
#include "core/installation.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QCoreApplication>
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::atomic<int> nyserverraknare{0};

// A statement run as the test server's superuser, that must succeed.
void somAdministrator(const QString& sql) {
    try {
        pgadmin(sql);
    } catch (const DbFel& e) {
        FAIL() << sql.toStdString() << ": " << e.text().toStdString();
    }
}

// A name of its own on the test server for a database or a role of this test.
QString egetNamn(const char* slag) {
    return u"brisko_%1%2_%3"_s.arg(QLatin1String(slag))
        .arg(QCoreApplication::applicationPid())
        .arg(++nyserverraknare);
}

} // namespace

class NyServerDb : public DbTest {
protected:
    void TearDown() override {
        stangAnslutningar();
        const bool pg = miljo->backend() == Backend::PostgreSQL;
        if (pg) {
            // The recipe database a role made or owns goes before the role.
            databaser.append(s().receptdatabasnamn);
            for (const QString& d : databaser)
                somAdministrator(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(d));
        }
        // The test's own database, where a role may have been granted rights, goes before the roles too.
        DbTest::TearDown();
        if (pg)
            for (const QString& r : roller)
                somAdministrator(u"DROP ROLE IF EXISTS %1"_s.arg(r));
    }

    // A login role of this test that may not make databases.
    QString nyRoll() {
        const QString roll = egetNamn("roll");
        roller.append(roll);
        somAdministrator(u"CREATE ROLE %1 LOGIN NOCREATEDB"_s.arg(roll));
        return roll;
    }

    // The session logs in to the database db of the test server as the role, through a data source of its
    // own; the session as it was logs in as before.
    Session som(const QString& roll, const QString& db) {
        Installation(s().programkatalog).sparaDatakalla(u"Butiken"_s, testserverkalla(roll));
        Session ny = s();
        ny.odbckalla = u"Butiken"_s;
        ny.databasnamn = db;
        return ny;
    }

    // The session logs in to a new, empty company database of its own on the test server as a role that may
    // not make databases; agare: the role owns the company database (and so may make tables in it).
    void somBegransadRoll(bool agare) {
        const QString roll = nyRoll();
        const QString db = egetNamn("ftg");
        databaser.append(db);
        somAdministrator(u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'%2"_s.arg(
            db, agare ? u" OWNER "_s + roll : QString()));
        stangAnslutningar();
        s() = som(roll, db);
        rollen = roll;
    }

    QStringList databaser, roller;
    QString rollen;
};

// The first start on an empty database makes every table of the company and recipe databases, and the
// company's basic information is then saved and read back as the login reads it.
TEST_F(NyServerDb, ForstaStartenGerAllaTabellerOchGrundinfoSparas) {
    EXPECT_EQ(forberedDatabas(s()), QString());
    for (const QString& t : servertabeller())
        EXPECT_TRUE(tabellfinns(s(), t)) << t.toStdString();
    for (const QString& t : recepttabeller())
        EXPECT_TRUE(tabellfinns(s(), t, s().receptdatabasnamn)) << t.toStdString();

    s().ftgfirmanamn = u"Färghuset i Umeå AB"_s;
    s().ftglosen1 = u"Kassa-4711"_s;
    ASSERT_NO_THROW(sparaforetag(s()));
    Foretagsinlasning in;
    ASSERT_TRUE(hamptaforetag(s(), s().klientid, in));
    EXPECT_EQ(in.foretag.ftgfirmanamn, u"Färghuset i Umeå AB"_s);

    // A recipe can be stored in the recipe database made.
    serverskrivning(s(), u"INSERT INTO recept (receptnr, ordning, Receptnamn) VALUES (?, ?, ?)"_s,
                    {u"R1"_s, 1, u"Blå"_s}, s().receptdatabasnamn);
}

// A shop's database keeps what it holds: its rows, and a table dropped on purpose stays dropped at every
// start. A statement on the dropped table is refused in the program's words, naming the table and the
// database, never in the server's.
TEST_F(NyServerDb, DatabasSomRedanHarTabellerLamnasOchSaknadTabellTalasOm) {
    forberedDatabas(s());
    serverskrivning(s(), u"INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn) VALUES (?, ?, ?)"_s,
                    {s().klientid, u"10"_s, u"Måleri Berg"_s});
    ASSERT_TRUE(raderatabell(s(), u"foretagreg"_s));
    forberedDatabas(s());
    forberedDatabas(s());
    EXPECT_FALSE(tabellfinns(s(), u"foretagreg"_s));
    EXPECT_EQ(serverlasning(s(), u"SELECT Kundnamn FROM Kundreg WHERE clientid = ?"_s, {s().klientid})
                  .text(0, u"Kundnamn"_s),
              u"Måleri Berg"_s);

    const QString databas = serveranslutning(s()).driverName() == u"QPSQL"_s ? s().databasnamn : u"test"_s;
    const QString vantat =
        u"Tabellen \"%1\" finns inte i databasen \"%2\". En administratör skapar den i tabellunderhållet."_s;
    s().ftgfirmanamn = u"Färghuset"_s;
    try {
        sparaforetag(s());
        ADD_FAILURE() << "sparad i en tabell som inte finns";
    } catch (const DbFel& f) {
        EXPECT_EQ(f.text(), vantat.arg(u"foretagreg"_s, databas));
    }
    const Resultat r = serverlasning(s(), u"SELECT * FROM foretagreg WHERE clientid = ?"_s, {s().klientid});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.fel(), vantat.arg(u"foretagreg"_s, databas));
}

// A database login that may not make databases gets the company's tables in the database it owns, and the
// start says in the program's words which recipe database the administrator must make for it.
TEST_F(NyServerDb, ReceptdatabasSomInteFarGorasSagsVidStarten) {
    if (miljo->backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "den inbyggda receptdatabasen är en fil som programmet alltid får göra";
    somBegransadRoll(true);
    const QString meddelande = forberedDatabas(s());
    EXPECT_EQ(
        meddelande,
        u"Receptdatabasen \"%1\" finns inte på databasservern, och databasanvändaren \"%2\" får inte skapa "
        "den. Be serverns administratör skapa den åt användaren:\n\nCREATE DATABASE \"%1\" OWNER \"%2\";"
        "\n\nStarta sedan programmet igen, så skapas receptdatabasens tabeller. Till dess går recept och "
        "satser inte att använda."_s.arg(s().receptdatabasnamn, rollen));
    for (const QString& t : servertabeller())
        EXPECT_TRUE(tabellfinns(s(), t)) << t.toStdString();

    // The administrator makes it as told; the next start finds it, and the run's first use of it gives it
    // its tables.
    somAdministrator(u"CREATE DATABASE %1 OWNER %2"_s.arg(s().receptdatabasnamn, rollen));
    EXPECT_EQ(forberedDatabas(s()), QString());
    skapaRecepttabellerOmNy(s());
    for (const QString& t : recepttabeller())
        EXPECT_TRUE(tabellfinns(s(), t, s().receptdatabasnamn)) << t.toStdString();
}

// A database login that may not make tables in the new company database is told so in the program's words,
// and nothing of the tables is made.
TEST_F(NyServerDb, TabellerSomInteFarGorasSagsOchIngetGors) {
    if (miljo->backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "den inbyggda databasen är en fil som programmet alltid får skriva";
    somBegransadRoll(false);
    try {
        forberedDatabas(s());
        ADD_FAILURE() << "tabellerna gjordes utan rätt att göra dem";
    } catch (const DbFel& f) {
        EXPECT_EQ(
            f.text(),
            u"Databasen \"%1\" har ännu inga av programmets tabeller, och databasanvändaren \"%2\" får inte "
            "skapa dem. Ge användaren rätt att skapa tabeller i databasen och starta programmet igen; "
            "inget har ändrats i databasen."_s.arg(s().databasnamn, rollen));
    }
    EXPECT_TRUE(serveranslutning(s()).tables().isEmpty());
}

// A database the server does not have is told in the program's words, naming the database and the server:
// the company database not made yet, or the recipe database the login may not make, met by a window.
TEST_F(NyServerDb, DatabasSomSaknasPaServernSagsMedProgrammetsOrd) {
    if (miljo->backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "den inbyggda databasen är en fil som programmet gör när den saknas";
    const QString host = qEnvironmentVariable("BRISKO_TEST_PG").section(u':', 0, 0);
    const Resultat r = serverlasning(s(), u"SELECT 1 AS n"_s, {}, s().receptdatabasnamn);
    EXPECT_EQ(r.fel(),
              u"Databasen \"%1\" finns inte på databasservern %2. Serverns administratör skapar den; "
              "programmet gör dess tabeller när det startar."_s.arg(s().receptdatabasnamn, host));
}

// Workstations started on the new database at the same moment: each start goes through, and the database
// holds every table once, the recipe database too.
TEST_F(NyServerDb, ArbetsplatserSomStartarSamtidigtGarIgenomAlla) {
    constexpr int antal = 3;
    std::vector<Session> sessioner(antal, s());
    std::vector<QString> fel(antal);
    std::latch start(antal);
    std::vector<std::thread> tradar;
    for (int i = 0; i < antal; ++i)
        tradar.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                fel[i] = forberedDatabas(sessioner[i]);
            } catch (const DbFel& f) {
                fel[i] = f.text();
            }
            stangAnslutningar();
            QSqlDatabase::removeDatabase(sessioner[i].lokalanslutning());
        });
    for (std::thread& t : tradar)
        t.join();
    for (int i = 0; i < antal; ++i)
        EXPECT_EQ(fel[i], QString()) << i;
    for (const QString& t : servertabeller())
        EXPECT_TRUE(tabellfinns(s(), t)) << t.toStdString();
    for (const QString& t : recepttabeller())
        EXPECT_TRUE(tabellfinns(s(), t, s().receptdatabasnamn)) << t.toStdString();
}

// A second database login that may read and write every table but owns none (an administrator made them and
// granted it the rights), on tables an earlier version made: the start says what the login must be allowed,
// and changes nothing, at every start until the tables' owner has started once; then the login's start goes
// through, the database being up to date.
TEST_F(NyServerDb, InloggningSomInteAgerTidigareVersionensTabellerVagrasTillsAgarenHarStartat) {
    if (miljo->backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "den inbyggda databasen är en fil som programmet alltid får ändra";
    ASSERT_EQ(forberedDatabas(s()), QString());
    for (const QString& t : {u"Ordrar"_s, u"Foljesedlar"_s})
        serverskrivning(s(), u"ALTER TABLE %1 DROP COLUMN Version"_s.arg(t));
    const QString roll = nyRoll();
    serverskrivning(s(),
                    u"GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1"_s.arg(roll));
    Session kassa = som(roll, s().databasnamn);
    const auto version = [this] {
        return serverlasning(s(), u"SELECT table_name FROM information_schema.columns WHERE table_schema = "
                                  "current_schema() AND column_name = 'version' ORDER BY table_name"_s)
            .antal();
    };
    const QString vantat =
        u"Databasen \"%1\" är gjord av en tidigare version av programmet, och den här versionen behöver "
        "kolumnen Version i tabellerna Ordrar och Foljesedlar. Databasanvändaren \"%2\" äger inte "
        "tabellerna (\"postgres\" gör det) och får därför inte ändra dem. Låt tabellernas ägare eller "
        "serverns administratör starta programmet en gång, så läggs det till, eller ge användaren "
        "tabellerna:\n\nALTER TABLE ordrar OWNER TO \"%2\";\nALTER TABLE foljesedlar OWNER TO \"%2\";\n\n"
        "Till dess går det inte att logga in mot databasen; inget har ändrats i den."_s.arg(s().databasnamn,
                                                                                            roll);
    for (int start = 0; start < 2; ++start) {
        try {
            forberedDatabas(kassa);
            ADD_FAILURE() << "starten gick igenom utan kolumnen Version";
        } catch (const DbFel& f) {
            EXPECT_EQ(f.text(), vantat);
        }
        EXPECT_EQ(version(), 0);
    }

    // The owner starts once; the login then starts on the database as this version made it.
    EXPECT_EQ(forberedDatabas(s()), QString());
    EXPECT_EQ(version(), 2);
    EXPECT_EQ(forberedDatabas(kassa), QString());
    stangAnslutningar();
    QSqlDatabase::removeDatabase(kassa.lokalanslutning());
}
