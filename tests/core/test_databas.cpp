/*
 * Runs the data access layer against a real database, embedded SQLite or a PostgreSQL server
 * according to the test environment's backend, and checks both what is stored and how failures are
 * told. Tests on the fixture share the customer table kundreg, filled through lagg and miljo->kor,
 * then read it with serverlasning or Radlasning and change it with serverskrivning, alone or
 * inside a Transaktion. A failed serverlasning gives a Resultat whose ok() is false, while failed
 * writes and commits throw DbFel, whose Felslag several tests pin down. Concurrency is tried with
 * several sessions at once and with a second process of this same test program, steered by an
 * environment variable. Tests that need one particular backend skip themselves on the other.
 */
#include "annanhaller.h"
#include "arbetsplatser.h"
#include "core/databas.h"
#include "core/programkatalog.h"
#include "testmiljo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <barrier>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

// The test server's superuser, on a connection of its own.
void somAdministrator(const QString& sql) {
    // The connection is registered under this name on the first call and fetched by name
    // afterwards. Calling addDatabase again with the same name would replace the connection in
    // use.
    const QString namn = QStringLiteral("databasadmin");
    QSqlDatabase db = QSqlDatabase::contains(namn) ? QSqlDatabase::database(namn)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), namn);
    if (!db.isOpen()) {
        // The value is split at its last colon: db:5433 gives the host db and the port 5433.
        const QString adress = qEnvironmentVariable("BRISKO_TEST_PG");
        db.setHostName(adress.left(adress.lastIndexOf(QLatin1Char(':'))));
        db.setPort(adress.mid(adress.lastIndexOf(QLatin1Char(':')) + 1).toInt());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
        // A fatal assertion leaves this function only. The calling test is marked as failed but
        // runs on, and the function must return void for the macro to compile.
        ASSERT_TRUE(db.open());
    }
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
}

// The fixture creates kundreg before each test. The table has no key, so two rows may share a
// number, and ClientID is what tells one company's rows from another's.
class DataatkomstDb : public DbTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since miljo is used directly after it.
        DbTest::SetUp();
        const QString t = texttyp(miljo->backend());
        // The text type of the backend fills all three %1 places. %2 is an exact decimal with four
        // places on PostgreSQL and a floating-point REAL on SQLite, so the tests of amounts meet
        // both ways of storing them.
        miljo->kor(QStringLiteral(
                       "CREATE TABLE kundreg (ClientID %1, Kundnummer %1, Kundnamn %1, Saldo %2, Antal int)")
                       .arg(t, miljo->backend() == Backend::PostgreSQL ? QStringLiteral("NUMERIC(19,4)")
                                                                       : QStringLiteral("REAL")));
    }
    // Saldo and Antal are left out of the insert and so stay null until a test sets them, which
    // the tests of null values rely on.
    void lagg(const QString& klient, const QString& nr, const QString& namn) {
        miljo->kor(QStringLiteral("INSERT INTO kundreg (ClientID, Kundnummer, Kundnamn) VALUES (?, ?, ?)"),
                   {klient, nr, namn});
    }
};

TEST_F(DataatkomstDb, TextMedSqlteckenKommerTillbakaOforandrad) {
    // The text holds what would break a statement put together by pasting: a single quote, a
    // semicolon, a comment marker and double quotes. The end is a backslash followed by the letter
    // n, two characters and not a line break. It goes in as a parameter and is searched for as
    // one, so both directions are tried.
    const QString text = QStringLiteral("O'Brien; DROP TABLE kundreg -- \"Lack, blank\" Ö\\n");
    lagg(s().klientid, QStringLiteral("1"), text);
    const Resultat r =
        serverlasning(s(), QStringLiteral("SELECT Kundnamn FROM kundreg WHERE ClientID = ? AND Kundnamn = ?"),
                      {s().klientid, text});
    ASSERT_TRUE(r.ok()) << r.fel().toStdString();
    ASSERT_EQ(r.antal(), 1);
    // The column is asked for in lower case although the query spells it Kundnamn: finding a
    // column by name does not depend on case.
    EXPECT_EQ(r.text(0, QStringLiteral("kundnamn")), text);
}

TEST_F(DataatkomstDb, TexterJamforsUtanSkiftlageOchAvslutandeBlanka) {
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Åkesson"));
    lagg(s().klientid, QStringLiteral("2"), QStringLiteral("Nästa verifnummer 2010 "));
    // Each case is a text to search for and the number of the one row it must find. Case differs
    // both in plain letters and in Å and Ä, and extra blanks stand at the end of the searched
    // text, the stored text or both.
    struct Fall {
        const char* sokt;
        const char* nummer;
    } fall[] = {{"åkesson", "1"},
                {"ÅKESSON", "1"},
                {"Åkesson  ", "1"},
                {"nästa VERIFNUMMER 2010", "2"},
                {"Nästa verifnummer 2010 ", "2"}};
    for (const Fall& f : fall) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT Kundnummer FROM kundreg WHERE ClientID = ? AND Kundnamn = ?"),
            {s().klientid, QString::fromUtf8(f.sokt)});
        // Reading row 0 is meaningful only if there is one, so a wrong count ends the test here
        // instead of going on to the next line.
        ASSERT_EQ(r.antal(), 1) << f.sokt;
        EXPECT_EQ(r.text(0, QStringLiteral("Kundnummer")), QString::fromUtf8(f.nummer)) << f.sokt;
    }
    // The stored text keeps its blank.
    const Resultat r = serverlasning(s(), QStringLiteral("SELECT Kundnamn FROM kundreg WHERE Kundnummer = ?"),
                                     {QStringLiteral("2")});
    EXPECT_EQ(r.text(0, QStringLiteral("Kundnamn")), QStringLiteral("Nästa verifnummer 2010 "));
    // Åkesson is not Akesson.
    EXPECT_EQ(serverlasning(s(), QStringLiteral("SELECT 1 FROM kundreg WHERE Kundnamn = ?"),
                            {QStringLiteral("Akesson")})
                  .antal(),
              0);
}

TEST_F(DataatkomstDb, BorjarMedHittarNamnMedSvenskaTecken) {
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Färg & Lack"));
    lagg(s().klientid, QStringLiteral("2"), QStringLiteral("Fönsterkitt"));
    lagg(s().klientid, QStringLiteral("3"), QStringLiteral("Zink"));
    // These two names tell a literal prefix from a pattern. Were % and _ in the typed text taken
    // as wildcards, "100%_" would also match "1000 ren": % would take the second 0 and _ the
    // blank.
    lagg(s().klientid, QStringLiteral("4"), QStringLiteral("100%_ren"));
    lagg(s().klientid, QStringLiteral("5"), QStringLiteral("1000 ren"));
    // The condition from borjarMedVillkor has one placeholder, and the value bound to it must come
    // from borjarMedVarde. The two are made for each other, so a raw search text does not belong
    // there.
    const QString villkor = borjarMedVillkor(miljo->backend(), QStringLiteral("Kundnamn"));
    auto antal = [&](const QString& prefix) {
        return serverlasning(
                   s(), QStringLiteral("SELECT Kundnummer FROM kundreg WHERE ClientID = ? AND ") + villkor,
                   {s().klientid, borjarMedVarde(prefix)})
            .antal();
    };
    EXPECT_EQ(antal(QStringLiteral("f")), 2);
    // Ä and Ö count as letters of their own: FÄ finds Färg & Lack but not Fönsterkitt, and fö on
    // the next line finds only the latter.
    EXPECT_EQ(antal(QStringLiteral("FÄ")), 1);
    EXPECT_EQ(antal(QStringLiteral("fö")), 1);
    EXPECT_EQ(antal(QStringLiteral("100%_")), 1);
    // With no special characters in the prefix both names beginning with 100 are found.
    EXPECT_EQ(antal(QStringLiteral("100")), 2);
}

TEST_F(DataatkomstDb, AvslutandeBlankaRaknasIntePaNagonSida) {
    // The three names share the start Lack: one followed by blanks only, one by a letter, and one
    // by a blank and another word. Together they separate blanks at the end, which do not count,
    // from a blank inside a name, which does.
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Lack  "));
    lagg(s().klientid, QStringLiteral("2"), QStringLiteral("Lackfärg"));
    lagg(s().klientid, QStringLiteral("3"), QStringLiteral("Lack blank"));
    const QString villkor = borjarMedVillkor(miljo->backend(), QStringLiteral("Kundnamn"));
    // The numbers found are joined in order into one text, such as 1,2,3, so that a single
    // comparison shows which rows matched and not just how many. The same function serves equality
    // and prefix search, since both conditions take one parameter.
    auto hittade = [&](const QString& sokt, const QString& jamforelse) {
        const Resultat r = serverlasning(
            s(),
            QStringLiteral("SELECT Kundnummer FROM kundreg WHERE ClientID = ? AND %1 ORDER BY Kundnummer")
                .arg(jamforelse),
            {s().klientid, sokt});
        QStringList n;
        for (int i = 0; i < r.antal(); ++i)
            n << r.text(i, QStringLiteral("Kundnummer"));
        return n.join(QLatin1Char(','));
    };
    const QString lika = QStringLiteral("Kundnamn = ?");
    // The exact name, with or without its blanks, on both sides.
    EXPECT_EQ(hittade(QStringLiteral("Lack  "), lika), QStringLiteral("1"));
    // Equality finds the stored "Lack  " from a text without blanks, yet neither Lackfärg nor Lack
    // blank, which merely begin with it.
    EXPECT_EQ(hittade(QStringLiteral("Lack"), lika), QStringLiteral("1"));
    EXPECT_EQ(hittade(QStringLiteral("lack "), lika), QStringLiteral("1"));
    // The name typed into a search that lists the names beginning with it.
    EXPECT_EQ(hittade(borjarMedVarde(QStringLiteral("Lack  ")), villkor), QStringLiteral("1,2,3"));
    // The blank before b is inside the text and must match, which rules out Lackfärg and the name
    // with nothing after its blanks.
    EXPECT_EQ(hittade(borjarMedVarde(QStringLiteral("Lack b")), villkor), QStringLiteral("3"));
    // Here the two blanks at the end are dropped while the one in the middle stays, so the search
    // is for names beginning with "lack bl".
    EXPECT_EQ(hittade(borjarMedVarde(QStringLiteral("lack bl  ")), villkor), QStringLiteral("3"));
}

TEST_F(DataatkomstDb, ForetagHallsIsar) {
    // Both companies use customer number 10. Only the ClientID condition separates the rows, and
    // the read for B must give Bertil alone.
    lagg(QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("Anna"));
    lagg(QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("Bertil"));
    const Resultat r = serverlasning(
        s(), QStringLiteral("SELECT Kundnamn FROM kundreg WHERE ClientID = ? AND Kundnummer = ?"),
        {QStringLiteral("B"), QStringLiteral("10")});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("Kundnamn")), QStringLiteral("Bertil"));
}

TEST_F(DataatkomstDb, BeloppSparasExakt) {
    // The amount uses all four decimals that NUMERIC(19,4) can hold. It has eleven significant
    // digits, few enough for a double to keep it apart from its neighbours at four decimals, so
    // the same expectation can hold for a REAL column. The comparison is made between Money values
    // and not between doubles.
    const Money m = Money::franText(u"1234567.1235");
    miljo->kor(QStringLiteral("INSERT INTO kundreg (ClientID, Kundnummer, Saldo) VALUES (?, ?, ?)"),
               {s().klientid, QStringLiteral("1"), QVariant::fromValue(m)});
    miljo->kor(QStringLiteral("INSERT INTO kundreg (ClientID, Kundnummer, Saldo) VALUES (?, ?, ?)"),
               {s().klientid, QStringLiteral("2"), QVariant::fromValue(Money::franText(u"0.1"))});
    Resultat r = serverlasning(s(), QStringLiteral("SELECT Saldo FROM kundreg WHERE Kundnummer = ?"),
                               {QStringLiteral("1")});
    EXPECT_EQ(r.belopp(0, QStringLiteral("Saldo")), m);
    // The database does this addition, and the column is read by its alias. Over the two rows it
    // must give 1234567.2235 exactly, also where the sum passes through floating point.
    r = serverlasning(s(), QStringLiteral("SELECT SUM(Saldo) AS s FROM kundreg"));
    EXPECT_EQ(r.belopp(0, QStringLiteral("s")), m + Money::franText(u"0.1"));
}

TEST_F(DataatkomstDb, NullLasesSomTomTextOchNoll) {
    // The name is a null QString, and lagg sets neither Saldo nor Antal, so each of the three
    // columns read below is without a value. The typed readers give an empty text and zeros for
    // them instead of failing.
    lagg(s().klientid, QStringLiteral("1"), QString());
    const Resultat r = serverlasning(s(), QStringLiteral("SELECT Kundnamn, Saldo, Antal FROM kundreg"));
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("Kundnamn")), QString());
    EXPECT_EQ(r.tal(0, QStringLiteral("Saldo")), 0.0);
    EXPECT_EQ(r.heltal(0, QStringLiteral("Antal")), 0);
}

TEST_F(DataatkomstDb, TransaktionSparasHelEllerInte) {
    {
        // The scope decides the outcome: a Transaktion destroyed without commit undoes what was
        // written while it lived. lagg writes through miljo->kor and still takes part, since both
        // rows are gone afterwards.
        Transaktion t(s());
        lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Ett"));
        lagg(s().klientid, QStringLiteral("2"), QStringLiteral("Två"));
        // No commit: both rows go.
    }
    EXPECT_EQ(serverlasning(s(), QStringLiteral("SELECT 1 FROM kundreg")).antal(), 0);
    {
        Transaktion t(s());
        lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Ett"));
        {
            // A nested scope joins the transaction already open. It must be committed as well
            // before the outer commit can succeed, and the last block of this test shows what
            // happens when it is not.
            Transaktion inre(s());
            lagg(s().klientid, QStringLiteral("2"), QStringLiteral("Två"));
            inre.commit();
        }
        t.commit();
    }
    EXPECT_EQ(serverlasning(s(), QStringLiteral("SELECT 1 FROM kundreg")).antal(), 2);
    // A failing statement in the middle of a save leaves what was stored before.
    EXPECT_THROW(
        {
            Transaktion t(s());
            miljo->kor(QStringLiteral("DELETE FROM kundreg WHERE ClientID = ?"), {s().klientid});
            miljo->kor(QStringLiteral("INSERT INTO kundreg (Finnsinte) VALUES (?)"), {1});
            t.commit();
        },
        DbFel);
    // The delete had already removed both rows inside the transaction when the insert failed on an
    // unknown column. Finding two rows again shows that the delete was undone along with it.
    EXPECT_EQ(serverlasning(s(), QStringLiteral("SELECT 1 FROM kundreg")).antal(), 2);
    // An inner scope that fails dooms the outer one.
    EXPECT_THROW(
        {
            Transaktion t(s());
            lagg(s().klientid, QStringLiteral("3"), QStringLiteral("Tre"));
            { Transaktion inre(s()); }
            t.commit();
        },
        DbFel);
    // The outer commit throws instead of storing row 3, so code that ignores an inner failure
    // cannot save half of its work. The count is unchanged from before.
    EXPECT_EQ(serverlasning(s(), QStringLiteral("SELECT 1 FROM kundreg")).antal(), 2);
}

// Saves of one workstation in transactions that read before they write, as an approval does. Gives the
// first refusal, empty when every save went through.
QString sparaRader(const Session& s, const QString& marke, int antal) {
    // Each round is a transaction of its own. When one is refused, its scope is left by the
    // exception and undone, while the rounds committed before it stay stored.
    try {
        for (int n = 0; n < antal; ++n) {
            Transaktion t(s);
            const Resultat r = serverlasning(
                s, QStringLiteral("SELECT COUNT(*) AS antal FROM kundreg WHERE ClientID = ?"), {s.klientid});
            // A failed read does not throw by itself. It is turned into a DbFel here so that reads
            // and writes end in the same handler and give the same kind of answer.
            if (!r.ok()) throw DbFel(r.fel());
            // The pause between the read and the write makes it likely that another workstation is
            // in the middle of its own transaction at that moment. Without it the rounds might
            // pass one after another and the test would show little.
            QThread::usleep(300);
            // The number is built from the mark and the round, so mark B in round 0 gives B-0. The
            // test with two programs waits for exactly that row.
            serverskrivning(
                s, QStringLiteral("INSERT INTO kundreg (ClientID, Kundnummer, Antal) VALUES (?, ?, ?)"),
                {s.klientid, QStringLiteral("%1-%2").arg(marke).arg(n), r.heltal(0, u"antal")});
            t.commit();
        }
    } catch (const DbFel& e) {
        return e.text();
    }
    return {};
}

// Workstations on one database, each with its own connection: none is refused, each waits its turn.
TEST_F(DataatkomstDb, SamtidigaSkrivandeTransaktionerVantarPaVarandra) {
    constexpr int arbetsplatser = 4;
    constexpr int varv = 40;
    // There is one slot for each workstation, and each writes only its own, so the slots need no
    // lock. They are examined on the test's own thread afterwards, where a refusal can be reported
    // with its number.
    std::vector<QString> fel(arbetsplatser);
    samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int i, Startlinje& start) {
        // The workstations wait for each other here before the first save, so that none has
        // finished before the others begin.
        start.arrive_and_wait();
        fel[std::size_t(i)] = sparaRader(egen, QString::number(i), varv);
    });
    for (int i = 0; i < arbetsplatser; ++i)
        EXPECT_EQ(fel[std::size_t(i)], QString()) << "arbetsplats " << i;
    // Four workstations with 40 rounds each must leave 160 rows. A save lost without an error
    // would show here even though every slot is empty.
    EXPECT_EQ(serverlasning(s(), QStringLiteral("SELECT 1 FROM kundreg")).antal(), arbetsplatser * varv);
}

// The other program of the test below; it is started by that test alone.
TEST(Dataatkomst, AndraProgrammetSparar) {
    // The variable is set by the test that starts this one as a separate process. In an ordinary
    // run it is unset and the test skips itself, so nothing is saved by accident.
    const QString katalog = qEnvironmentVariable("BRISKO_ANDRA_PROGRAMMET");
    if (katalog.isEmpty()) GTEST_SKIP() << "startas av TvaProgramSpararSamtidigtIEnInbyggdDatabas";
    // The session is built by hand, since this process must open the database of the process that
    // started it and not one of its own. The other side waits for a row written here and counts
    // the rows of both.
    Session s;
    s.programkatalog = katalog;
    s.klientid = QStringLiteral("TEST");
    s.odbckalla = QStringLiteral("Brisko");
    s.databasnamn = QStringLiteral("test");
    // This expectation is how a refusal reaches the starting process: a failed test gives a
    // nonzero exit code, and the refusal's text is in the output.
    EXPECT_EQ(sparaRader(s, QStringLiteral("B"), 150), QString());
    stangAnslutningar();
}

// Two programs saving at one moment in one embedded database: neither is refused as locked.
TEST(Dataatkomst, TvaProgramSpararSamtidigtIEnInbyggdDatabas) {
    TestMiljo m;
    // Two processes sharing one database file is a matter for the embedded database alone, so the
    // server run is skipped.
    if (m.backend() != Backend::SQLite) GTEST_SKIP();
    m.kor(QStringLiteral("CREATE TABLE kundreg (ClientID %1, Kundnummer %1, Antal int)")
              .arg(texttyp(m.backend())));
    QProcess andra;
    // The child gets the whole environment of this process with one addition, the catalogue whose
    // database it shall write in.
    QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
    miljo.insert(QStringLiteral("BRISKO_ANDRA_PROGRAMMET"), m.katalog());
    andra.setProcessEnvironment(miljo);
    // Both output streams are gathered in one, so that the message of a failed exit code below
    // shows everything the child wrote.
    andra.setProcessChannelMode(QProcess::MergedChannels);
    // The child is this same test program, limited by the filter to the one test that does the
    // saving.
    andra.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Dataatkomst.AndraProgrammetSparar")});
    ASSERT_TRUE(andra.waitForStarted());
    // This program starts saving once the other one has begun.
    QElapsedTimer klocka;
    klocka.start();
    // The wait ends when the child's first row is visible, when the child is no longer running, or
    // after 30 seconds. The last two keep a child that never gets going from hanging the test.
    // Without the wait this process could finish its 150 saves before the child had started, and
    // the two would never meet.
    while (serverlasning(m.s, QStringLiteral("SELECT 1 FROM kundreg WHERE Kundnummer = 'B-0'")).tom() &&
           andra.state() == QProcess::Running && klocka.elapsed() < 30000)
        QThread::msleep(2);
    EXPECT_EQ(sparaRader(m.s, QStringLiteral("A"), 150), QString());
    ASSERT_TRUE(andra.waitForFinished(60000));
    EXPECT_EQ(andra.exitCode(), 0) << andra.readAll().toStdString();
    // 150 rows from each program make 300. The sum also catches a child that ended with exit code
    // 0 without having saved anything, as a skipped test does.
    EXPECT_EQ(serverlasning(m.s, QStringLiteral("SELECT 1 FROM kundreg")).antal(), 300);
}

TEST_F(DataatkomstDb, ArbetstabellkopiaFyllerLokalTabell) {
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Ett"));
    lagg(s().klientid, QStringLiteral("2"), QString());
    // This row belongs to another company and must not come along in the copy, whose query is
    // limited by ClientID.
    lagg(QStringLiteral("ANNAT"), QStringLiteral("3"), QStringLiteral("Tre"));
    // The local table differs from the query on purpose. It has the column ovrigt, which the query
    // does not deliver, and a column named from, a reserved word that works as a name only when
    // quoted.
    lokalskrivning(s(), QStringLiteral("CREATE TABLE kundlista (kundnummer TEXT, kundnamn TEXT, saldo REAL, "
                                       "ovrigt TEXT, \"from\" TEXT)"));
    // This row stands for an earlier filling. The copy replaces the contents, so only the two
    // fetched rows remain afterwards.
    lokalskrivning(s(), QStringLiteral("INSERT INTO kundlista (kundnummer) VALUES ('gammal')"));
    const int n = arbetstabellkopia(s(), QStringLiteral("kundlista"),
                                    QStringLiteral("SELECT Kundnummer, Kundnamn, Saldo, Kundnamn AS \"from\" "
                                                   "FROM kundreg WHERE ClientID = ? ORDER BY Kundnummer"),
                                    {s().klientid});
    // The return value is the number of rows copied, not counting the one that was replaced.
    EXPECT_EQ(n, 2);
    const Resultat r = lokallasning(s(), QStringLiteral("SELECT * FROM kundlista ORDER BY kundnummer"));
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, QStringLiteral("kundnamn")), QStringLiteral("Ett"));
    EXPECT_EQ(r.text(0, QStringLiteral("from")), QStringLiteral("Ett"));
    // Comparing with QString() cannot tell null from an empty text, since Qt holds them equal. The
    // isNull check that follows settles it: the missing name arrives in the local table as an
    // empty text, and the missing Saldo as zero.
    EXPECT_EQ(r.varde(1, QStringLiteral("kundnamn")).toString(), QString());
    EXPECT_FALSE(r.varde(1, QStringLiteral("kundnamn")).isNull());
    EXPECT_EQ(r.varde(1, QStringLiteral("saldo")).toDouble(), 0.0);
}

TEST_F(DataatkomstDb, TvaSessionerHarVarsinArbetsdatabas) {
    TestMiljo annan;
    lokalskrivning(s(), QStringLiteral("CREATE TABLE kundvagn (rad TEXT)"));
    lokalskrivning(s(), QStringLiteral("INSERT INTO kundvagn VALUES ('x')"));
    // The table made by the first session is unknown in the second one's local database, so the
    // read fails. Had the two shared a database, it would have returned the row.
    EXPECT_FALSE(lokallasning(annan.s, QStringLiteral("SELECT * FROM kundvagn")).ok());
}

// Statements are kept prepared per connection: a changed table is still read as it now stands.
TEST_F(DataatkomstDb, BehallnaSatserSerAndradTabell) {
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Ett"));
    const QString sql = QStringLiteral("SELECT * FROM kundreg WHERE ClientID = ?");
    // The statement is run more than once before the table changes, so that the later read meets a
    // kept statement and not a newly prepared one.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(serverlasning(s(), sql, {s().klientid}).ok());
    EXPECT_FALSE(serverlasning(s(), sql, {s().klientid}).harKolumn(u"Extra"));
    // SELECT * gets its columns when it is prepared. With a new column the kept statement no
    // longer fits, and PostgreSQL refuses to run a cached plan whose result type has changed. The
    // read must still succeed and show Extra.
    miljo->kor(QStringLiteral("ALTER TABLE kundreg ADD COLUMN Extra %1").arg(texttyp(miljo->backend())));
    miljo->kor(QStringLiteral("UPDATE kundreg SET Extra = ?"), {QStringLiteral("ny")});
    const Resultat r = serverlasning(s(), sql, {s().klientid});
    ASSERT_TRUE(r.ok()) << r.fel().toStdString();
    EXPECT_EQ(r.text(0, u"extra"), QStringLiteral("ny"));
    EXPECT_EQ(r.text(0, QLatin1String("KUNDNAMN")), QStringLiteral("Ett"));
    // Of two columns of one name, the name finds the last.
    const Resultat tva = serverlasning(
        s(), QStringLiteral("SELECT Kundnamn, Extra AS kundnamn FROM kundreg WHERE ClientID = ?"),
        {s().klientid});
    EXPECT_EQ(tva.text(0, u"Kundnamn"), QStringLiteral("ny"));
    // A statement that fails is reported every time, and a sound one still runs after it.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(serverlasning(s(), QStringLiteral("SELECT Finnsinte FROM kundreg WHERE ClientID = ?"),
                                   {s().klientid})
                         .ok());
    EXPECT_EQ(serverlasning(s(), sql, {s().klientid}).antal(), 1);
}

// The server ends the workstation's session (as a restart of the server does) while the program runs: the
// statements it kept are prepared again, a read is repeated once, and work goes on without a restart of the
// program. A write that met the lost session is not repeated, and one inside a transaction is not carried
// over to a new session.
TEST_F(DataatkomstDb, TappadServeranslutningAnslutsIgen) {
    if (miljo->backend() != Backend::PostgreSQL) GTEST_SKIP() << "bara en server kan tappa anslutningen";
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Ett"));
    const QString sql = QStringLiteral("SELECT Kundnamn FROM kundreg WHERE ClientID = ? AND Kundnummer = ?");
    // The process number is asked for on the connection that is to be ended, since only that
    // session can tell its own. The ending is ordered from the administrator's separate
    // connection, which survives it.
    auto slutSession = [&] {
        const Resultat pid = serverlasning(s(), QStringLiteral("SELECT pg_backend_pid() AS pid"));
        ASSERT_TRUE(pid.ok()) << pid.fel().toStdString();
        somAdministrator(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.heltal(0, u"pid")));
    };
    // The statement is run several times while all is well, so that it is kept when the session
    // ends.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(serverlasning(s(), sql, {s().klientid, QStringLiteral("1")}).text(0, u"Kundnamn"), "Ett");

    slutSession();
    // The first of these reads meets the lost session and must succeed all the same. The others
    // show that the new session keeps working.
    for (int i = 0; i < 5; ++i) {
        const Resultat r = serverlasning(s(), sql, {s().klientid, QStringLiteral("1")});
        ASSERT_TRUE(r.ok()) << "läsning " << i << ": " << r.fel().toStdString();
        EXPECT_EQ(r.text(0, u"Kundnamn"), QStringLiteral("Ett"));
    }

    // A write that meets the lost session fails once; the next one goes through.
    const QString andra =
        QStringLiteral("UPDATE kundreg SET Kundnamn = ? WHERE ClientID = ? AND Kundnummer = ?");
    // This run of the update succeeds and leaves its statement kept, so the failing write below
    // meets the lost session with a statement prepared in it.
    miljo->kor(andra, {QStringLiteral("Två"), s().klientid, QStringLiteral("1")});
    slutSession();
    EXPECT_THROW(serverskrivning(s(), andra, {QStringLiteral("Tre"), s().klientid, QStringLiteral("1")}),
                 DbFel);
    // The same write goes through at once in a new session, with nothing to reset in between.
    miljo->kor(andra, {QStringLiteral("Fyra"), s().klientid, QStringLiteral("1")});
    EXPECT_EQ(serverlasning(s(), sql, {s().klientid, QStringLiteral("1")}).text(0, u"Kundnamn"), "Fyra");

    // Inside a transaction: the rest of it fails, nothing of it is stored, and the next transaction works.
    {
        Transaktion t(s());
        // This change is made but not committed. The server discards it when the session ends,
        // which is why the rest of the transaction must not continue elsewhere.
        serverskrivning(s(), andra, {QStringLiteral("Fem"), s().klientid, QStringLiteral("1")});
        slutSession();
        EXPECT_THROW(
            serverskrivning(s(), QStringLiteral("INSERT INTO kundreg (ClientID, Kundnummer) VALUES (?, ?)"),
                            {s().klientid, QStringLiteral("2")}),
            DbFel);
        // The commit has to throw as well. If it returned normally, the caller would believe that
        // the change to Fem had been stored.
        EXPECT_THROW(t.commit(), DbFel);
    }
    {
        Transaktion t(s());
        serverskrivning(s(), andra, {QStringLiteral("Sex"), s().klientid, QStringLiteral("1")});
        t.commit();
    }
    const Resultat alla =
        serverlasning(s(), QStringLiteral("SELECT Kundnamn FROM kundreg WHERE ClientID = ?"), {s().klientid});
    // One row with the name Sex proves three things: the insert of customer 2 was not stored on
    // its own, the change to Fem is gone, and the new transaction was saved.
    ASSERT_EQ(alla.antal(), 1);
    EXPECT_EQ(alla.text(0, u"Kundnamn"), QStringLiteral("Sex"));
}

// The kind of a failure is read from the database's own code, and for the embedded database's general
// SQLITE_ERROR from its fixed English message: never from a text the server writes in its own language.
TEST(Dataatkomst, FelslagLasesAvDatabasensKod) {
    struct Pg {
        const char* sqlstate;
        Felslag slag;
    };
    for (const Pg& f :
         {Pg{"42501", Felslag::Behorighet}, Pg{"08006", Felslag::Frankopplad},
          Pg{"08001", Felslag::Frankopplad}, Pg{"57P01", Felslag::Frankopplad},
          Pg{"57P02", Felslag::Frankopplad}, Pg{"57P03", Felslag::Frankopplad}, Pg{"42P01", Felslag::Saknas},
          Pg{"42703", Felslag::Saknas}, Pg{"55P03", Felslag::Upptagen}, Pg{"40P01", Felslag::Avbruten},
          Pg{"40001", Felslag::Avbruten}, Pg{"23505", Felslag::Annat}, Pg{"42601", Felslag::Annat},
          Pg{"", Felslag::Annat}}) {
        SCOPED_TRACE(f.sqlstate);
        // The message says only that something went wrong, in Swedish, and is the same in every
        // case. The kind can therefore come from the SQLSTATE alone.
        const DbFel e =
            DbFel::franPostgres(QStringLiteral("FEL:  något på serverns språk"), QLatin1String(f.sqlstate));
        EXPECT_EQ(e.slag(), f.slag);
        EXPECT_EQ(slagForSqlstate(QLatin1String(f.sqlstate)), f.slag);
        // Only a transaction that the server broke off, here 40P01 and 40001, may be run again. A
        // lost connection or a lock that was not released in time is not.
        EXPECT_EQ(omkorbar(e), f.slag == Felslag::Avbruten);
    }
    struct Sqlite {
        int kod;
        const char* text;
        Felslag slag;
    };
    // The kind must be the same for an extended result code as for its primary code, which is the
    // lowest eight bits: 1032 is 4 * 256 + 8, 522 is 2 * 256 + 10 and 517 is 2 * 256 + 5. Code 1
    // covers both missing tables and syntax errors, so there the message decides.
    for (const Sqlite& f : {Sqlite{8, "attempt to write a readonly database", Felslag::Behorighet},
                            Sqlite{1032, "attempt to write a readonly database", Felslag::Behorighet},
                            Sqlite{3, "access permission denied", Felslag::Behorighet},
                            Sqlite{23, "authorization denied", Felslag::Behorighet},
                            Sqlite{10, "disk I/O error", Felslag::Frankopplad},
                            Sqlite{522, "disk I/O error", Felslag::Frankopplad},
                            Sqlite{14, "unable to open database file", Felslag::Frankopplad},
                            Sqlite{1, "no such table: Ordrar", Felslag::Saknas},
                            Sqlite{1, "no such column: Ordning", Felslag::Saknas},
                            Sqlite{1, "table lagerlogg has no column named Antal", Felslag::Saknas},
                            Sqlite{1, "near \"SELEC\": syntax error", Felslag::Annat},
                            Sqlite{5, "database is locked", Felslag::Upptagen},
                            Sqlite{517, "database is locked", Felslag::Upptagen},
                            Sqlite{6, "database table is locked", Felslag::Upptagen},
                            Sqlite{19, "UNIQUE constraint failed: kundreg.Kundnummer", Felslag::Annat}}) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(DbFel::franSqlite(QString::fromUtf8(f.text), f.kod).slag(), f.slag);
    }
}

// What the clerk reads: for a failure the database reported, the kind's text in the program's words with
// nothing of the database's, after the road's opening; a failure the program found itself, or told anew in
// its own words, as it stands and without the opening, since it says itself what was not done.
TEST(Dataatkomst, MeddelandetArProgrammetsOrd) {
    const QString inledning = QStringLiteral("Inleveransen kunde inte göras.\n\n");
    struct Fall {
        DbFel fel;
        QString vantat; // the start of the text after the opening; empty: shown as it stands
    };
    const QString drivare =
        QStringLiteral("ERROR:  permission denied for table lagerlogg (42501) QPSQL: Unable to create query");
    // The cases cover both outcomes. An error with medText still counts as reported by the
    // database, so the driver's words in its new text stay hidden. One with medEgnaOrd counts as
    // the program's own, so its text is shown.
    const Fall fall[] = {
        {DbFel::franPostgres(drivare, QStringLiteral("42501")),
         QStringLiteral("Databasanvändaren saknar behörighet")},
        {DbFel::franSqlite(QStringLiteral("attempt to write a readonly database Unable to fetch row"), 8),
         QStringLiteral("Databasanvändaren saknar behörighet")},
        {DbFel::franPostgres(
             QStringLiteral("FATAL:  terminating connection (57P01) QPSQL: Unable to create query"),
             QStringLiteral("57P01"))
             .medText(QStringLiteral("Ändringen kunde inte sparas: FATAL: terminating connection")),
         QStringLiteral("Kontakten med databasen bröts")},
        {DbFel::franPostgres(
             QStringLiteral(
                 "ERROR:  column \"antal\" does not exist (42703) QPSQL: Unable to prepare statement"),
             QStringLiteral("42703")),
         QStringLiteral("Databasen saknar en tabell eller kolumn som programmet behöver")},
        {DbFel::franPostgres(QStringLiteral("ERROR:  deadlock detected (40P01) QPSQL"),
                             QStringLiteral("40P01")),
         databasenUpptagen()},
        {DbFel::franSqlite(QStringLiteral("UNIQUE constraint failed: kundreg.Kundnummer Unable to fetch row"),
                           2067),
         QStringLiteral("Databasen kunde inte göra det programmet bad om.")},
        {DbFel::franSqlite(QStringLiteral("database is locked Unable to fetch row"), 5), QString()},
        {DbFel(QStringLiteral("Beställning 7 har tagits emot och ändrats på en annan arbetsplats.")),
         QString()},
        {DbFel::franSqlite(QStringLiteral("no such table: foretagreg Unable to execute statement"), 1)
             .medEgnaOrd(QStringLiteral("Tabellen \"foretagreg\" finns inte i databasen \"test\".")),
         QString()},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.fel.text().toStdString());
        const QString visat = meddelandetext(f.fel, inledning);
        // With no expected start the message must be the error's own text, unchanged and without
        // the opening, so the checks of the opening and the wording do not apply.
        if (f.vantat.isEmpty()) {
            EXPECT_EQ(visat, f.fel.text());
            continue;
        }
        EXPECT_TRUE(visat.startsWith(inledning + f.vantat)) << visat.toStdString();
        // Leaving out the opening must change nothing else: the text is the same as the one above
        // with the opening cut off.
        EXPECT_EQ(meddelandetext(f.fel), visat.mid(inledning.size()));
        for (const char* ord :
             {"ERROR", "FATAL", "QPSQL", "Unable to", "42501", "42703", "57P01", "40P01", "UNIQUE"})
            EXPECT_FALSE(visat.contains(QLatin1String(ord))) << ord;
    }
}

// A server session that ends inside a transaction: the step that meets it and the commit after it fail as a
// lost connection, the commit on a connection the driver found closed, which gives no SQLSTATE.
TEST_F(DataatkomstDb, EnAvslutadSessionArFrankopplad) {
    if (miljo->backend() != Backend::PostgreSQL) GTEST_SKIP() << "bara en server kan tappa anslutningen";
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Ett"));
    const QString sql =
        QStringLiteral("UPDATE kundreg SET Kundnamn = ? WHERE ClientID = ? AND Kundnummer = ?");
    // The transaction lives to the end of the test, past the failed commit. The last read
    // therefore also shows that the connection is usable again while the object still exists.
    Transaktion t(s());
    serverskrivning(s(), sql, {QStringLiteral("Två"), s().klientid, QStringLiteral("1")});
    const Resultat pid = serverlasning(s(), QStringLiteral("SELECT pg_backend_pid() AS pid"));
    ASSERT_TRUE(pid.ok()) << pid.fel().toStdString();
    somAdministrator(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.heltal(0, u"pid")));
    try {
        // The line after this one is reached only if the write did not throw. A wrong kind of
        // error is caught by the expectation in the handler.
        serverskrivning(s(), sql, {QStringLiteral("Tre"), s().klientid, QStringLiteral("1")});
        ADD_FAILURE() << "skrivningen gick igenom utan session";
    } catch (const DbFel& e) {
        EXPECT_EQ(e.slag(), Felslag::Frankopplad)
            << e.sqlstate().toStdString() << " " << e.text().toStdString();
    }
    // A step run on after the failure is not carried over to a new session, which would store it alone.
    try {
        serverskrivning(s(), sql, {QStringLiteral("Fyra"), s().klientid, QStringLiteral("1")});
        ADD_FAILURE() << "skrivningen gick igenom i en ny session utan transaktionen";
    } catch (const DbFel& e) {
        EXPECT_EQ(e.slag(), Felslag::Frankopplad) << e.text().toStdString();
    }
    try {
        t.commit();
        ADD_FAILURE() << "transaktionen sparades utan session";
    } catch (const DbFel& e) {
        EXPECT_EQ(e.slag(), Felslag::Frankopplad) << e.text().toStdString();
    }
    // Ett is the value from before the transaction. Två was written but never committed, and
    // neither Tre nor Fyra may have slipped through in a new session.
    EXPECT_EQ(serverlasning(
                  s(), QStringLiteral("SELECT Kundnamn FROM kundreg WHERE ClientID = ? AND Kundnummer = ?"),
                  {s().klientid, QStringLiteral("1")})
                  .text(0, u"Kundnamn"),
              QStringLiteral("Ett"));
}

// Another workstation holds the row (on the server) or the whole file (on the embedded database) longer
// than this one waits: every way this one's step meets it, the step fails as Upptagen, in the program's
// words instead of the driver's "database is locked", and nothing of it is kept.
TEST_F(DataatkomstDb, EnDatabasSomForblirUpptagenNamnsIProgrammetsOrd) {
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Ett"));
    const QString andra =
        QStringLiteral("UPDATE kundreg SET Antal = ? WHERE ClientID = ? AND Kundnummer = '1'");
    // The holder is kept in an optional so that its hold can be ended by reset before the final
    // read, without a scope around the whole test.
    std::optional<AnnanHallerDatabasen> annan;
    annan.emplace(s(), andra, Parametrar{1, s().klientid});
    // Each way of writing tries a value of its own, 2, 3 or 4, while the holder writes 1. If one
    // of them were stored in spite of the failure, the value read at the end would tell which.
    const struct {
        const char* namn;
        std::function<void()> steg;
    } fall[] = {
        {"en skrivning",
         [&] {
             serverskrivning(s(), andra, {2, s().klientid});
         }},
        {"en skrivning med svar",
         [&] {
             serverskrivningMedSvar(
                 s(), QStringLiteral("UPDATE kundreg SET Antal = 3 WHERE ClientID = ? RETURNING Antal"),
                 {s().klientid});
         }},
        {"en transaktion",
         [&] {
             // The failing write leaves this scope by its exception, so the commit is not reached
             // and the transaction is undone on the way out.
             Transaktion t(s());
             serverskrivning(s(), andra, {4, s().klientid});
             t.commit();
         }},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        try {
            f.steg();
            ADD_FAILURE() << "steget gick igenom fast raden var låst";
        } catch (const DbFel& e) {
            EXPECT_EQ(e.slag(), Felslag::Upptagen);
            EXPECT_EQ(e.text(), databasenUpptagen());
        }
    }
    // The hold ends here. The holder's own change is then in place and gives the 1 that is read,
    // so none of the three steps has overwritten it.
    annan.reset();
    EXPECT_EQ(serverlasning(s(), QStringLiteral("SELECT Antal FROM kundreg WHERE Kundnummer = '1'"))
                  .heltal(0, u"Antal"),
              1);
}

// Two workstations change two rows crosswise and the server breaks one of them off: the failure that reaches
// the program carries the server's SQLSTATE, which is what marks it to be run again.
TEST_F(DataatkomstDb, EnBaklasningKannsIgenPaServernsKod) {
    if (miljo->backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "den inbyggda databasen låser hela filen vid första skrivningen: ingen baklåsning";
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Ett"));
    lagg(s().klientid, QStringLiteral("2"), QStringLiteral("Två"));
    std::vector<std::optional<DbFel>> fel(2);
    // The two take the same rows in opposite order. Workstation 0 changes customer 1 and then 2,
    // since i + 1 is 1 and 2 - i is 2; workstation 1 changes 2 and then 1.
    samtidigaArbetsplatser(s(), 2, [&](Session& egen, int i, Startlinje& start) {
        const QString sql =
            QStringLiteral("UPDATE kundreg SET Antal = ? WHERE ClientID = ? AND Kundnummer = ?");
        try {
            Transaktion t(egen);
            serverskrivning(egen, sql, {i, egen.klientid, QString::number(i + 1)});
            // Both must hold their first row before either asks for its second. Without this
            // meeting point one could finish before the other began, and no deadlock would arise.
            start.arrive_and_wait();
            serverskrivning(egen, sql, {i, egen.klientid, QString::number(2 - i)});
            t.commit();
        } catch (const DbFel& e) {
            fel[std::size_t(i)] = e;
        }
    });
    // Exactly one of the two must have failed. The server ends one transaction, which frees its
    // row and lets the other go through.
    ASSERT_NE(bool(fel[0]), bool(fel[1])) << "the server breaks one of the two off";
    const DbFel& e = fel[0] ? *fel[0] : *fel[1];
    EXPECT_EQ(e.sqlstate(), QStringLiteral("40P01"));
    EXPECT_EQ(e.slag(), Felslag::Avbruten);
    EXPECT_TRUE(omkorbar(e));
}

TEST_F(DataatkomstDb, RadlasningLaserSomResultat) {
    lagg(s().klientid, QStringLiteral("1"), QStringLiteral("Åkesson"));
    lagg(s().klientid, QStringLiteral("2"), QString());
    // Customer 1 gets values in all columns while customer 2 has neither name, Saldo nor Antal, so
    // the two ways of reading are compared both for values and for nulls.
    miljo->kor(QStringLiteral("UPDATE kundreg SET Saldo = ?, Antal = 7 WHERE Kundnummer = '1'"),
               {QVariant::fromValue(Money::franText(u"12.3456"))});
    const QString sql = QStringLiteral(
        "SELECT Kundnummer, Kundnamn, Saldo, Antal FROM kundreg WHERE ClientID = ? ORDER BY Kundnummer");
    const Resultat r = serverlasning(s(), sql, {s().klientid});
    ASSERT_EQ(r.antal(), 2);
    Radlasning l(s(), sql, {s().klientid});
    // Column positions are looked up once, before the loop, and used for each row. The lookup
    // ignores case and gives -1 for a name the query does not have.
    const int nr = l.kolumn(u"kundnummer"), namn = l.kolumn(u"KUNDNAMN"), saldo = l.kolumn(u"Saldo"),
              antal = l.kolumn(QLatin1String("Antal"));
    EXPECT_EQ(l.kolumn(u"Finnsinte"), -1);
    EXPECT_EQ(l.kolumner(), r.kolumner());
    int rad = 0;
    while (l.nasta()) {
        // The row-by-row read is compared with the complete result in step. If it gave more rows
        // than the result has, the test would stop here and not read past its end.
        ASSERT_LT(rad, r.antal());
        EXPECT_EQ(l.text(nr), r.text(rad, u"Kundnummer"));
        EXPECT_EQ(l.text(namn), r.text(rad, u"Kundnamn"));
        EXPECT_EQ(l.arNull(namn), r.varde(rad, u"Kundnamn").isNull());
        EXPECT_EQ(l.belopp(saldo), r.belopp(rad, u"Saldo"));
        EXPECT_EQ(l.tal(antal), r.tal(rad, u"Antal"));
        // A column the read does not have reads as null.
        EXPECT_TRUE(l.arNull(-1));
        EXPECT_EQ(l.text(-1), QString());
        // The same statement run while this read is open gets a statement of its own.
        EXPECT_EQ(serverlasning(s(), sql, {s().klientid}).antal(), 2);
        ++rad;
    }
    EXPECT_EQ(rad, 2);
    // Asking again after the last row still answers false and does not start the read over.
    EXPECT_FALSE(l.nasta());
    EXPECT_EQ(rad, 2);
    // A failed query throws already when the Radlasning is created, unlike serverlasning, which
    // returns a result whose ok() is false.
    EXPECT_THROW(Radlasning(s(), QStringLiteral("SELECT Finnsinte FROM kundreg")), DbFel);
}

TEST(Dataatkomst, OnabarDatakallaLamnarMalOforandrat) {
    TestMiljo m;
    Datakalla k;
    k.typ = Backend::PostgreSQL;
    k.host = QStringLiteral("127.0.0.1");
    k.port = 1; // nothing listens there
    // The data source is stored under the name Borta, and the session is then pointed at that
    // name, so the next access tries to reach it.
    Installation(m.s.programkatalog).sparaDatakalla(QStringLiteral("Borta"), k);
    m.s.odbckalla = QStringLiteral("Borta");
    QString mal = QStringLiteral("förut");
    // A read from an unreachable source has no rows, so a caller that loops over them leaves its
    // variable as it was. Whether the read worked must be asked of ok(), since an empty table
    // would give the same loop.
    const Resultat r = serverlasning(m.s, QStringLiteral("SELECT Kundnamn FROM kundreg"));
    for (int i = 0; i < r.antal(); ++i)
        mal = r.text(i, QStringLiteral("Kundnamn"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(mal, QStringLiteral("förut"));
    // A write has no result in which to carry the failure and throws.
    EXPECT_THROW(serverskrivning(m.s, QStringLiteral("DELETE FROM kundreg")), DbFel);
}

TEST(Dataatkomst, OdefinieradDatakallaGerInbyggdDatabasIDatabaskatalogen) {
    TestMiljo m;
    if (m.backend() != Backend::SQLite) GTEST_SKIP();
    // No data source has been defined under this name. The embedded database is then used, in a
    // file named after databasnamn.
    m.s.odbckalla = QStringLiteral("Finnsinte");
    m.s.databasnamn = QStringLiteral("Foretag1");
    // The write opens the database, and the file must exist afterwards in the folder databas under
    // the program catalogue.
    serverskrivning(m.s, QStringLiteral("CREATE TABLE t (a int)"));
    EXPECT_TRUE(QFile::exists(m.katalog() + QStringLiteral("/databas/Foretag1.db")));
}

TEST(Dataatkomst, DatabasnamnUtanforProgramkatalogenNekas) {
    TestMiljo m;
    if (m.backend() != Backend::SQLite) GTEST_SKIP();
    m.s.odbckalla = QStringLiteral("Finnsinte");
    QTemporaryDir utanfor;
    // The names try different ways out: a step up to the parent folder, an absolute path into
    // another existing folder, a backslash, which is a path separator on Windows, and the parent
    // folder itself.
    for (const QString& namn : {QStringLiteral("../utanfor"), utanfor.path() + QStringLiteral("/x"),
                                QStringLiteral("a\\b"), QStringLiteral("..")}) {
        m.s.databasnamn = namn;
        try {
            serverskrivning(m.s, QStringLiteral("CREATE TABLE t (a int)"));
            ADD_FAILURE() << "öppnades: " << namn.toStdString();
        } catch (const DbFel& e) {
            // The start of the text shows that the name itself was refused. An ordinary failure to
            // open the file would also be a DbFel, but with other words.
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Databasnamnet"))) << e.text().toStdString();
        }
    }
    // The refusal must come before anything is created, so no file may be left behind at the
    // places the names point to.
    EXPECT_FALSE(QFile::exists(m.katalog() + QStringLiteral("/../utanfor.db")));
    EXPECT_FALSE(QFile::exists(utanfor.path() + QStringLiteral("/x.db")));
    // The rule must not be too strict either: blanks, Swedish letters and two dots inside a longer
    // name such as a..b are accepted.
    for (const char* namn : {"Foretag1", "", "Färg AB", "a..b"})
        EXPECT_TRUE(giltigtDatabasnamn(QString::fromUtf8(namn))) << namn;
}

} // namespace
