// The recipe window opens on a recipe database that is ready, and only there: the first opening of a run
// brings an earlier version's archive to this version, and when that cannot be done now (another
// workstation holds the archive, the database login may not alter it) the window stays shut, the clerk is
// told why in the program's words within a few seconds, and the next opening tries again.
#include "receptmiljo.h"
#include "recipes/fonster/registrering.h"
#include "schema/katalog.h"

#include <QElapsedTimer>
#include <barrier>
#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Another workstation holds the batch archive in an open transaction until it is let go, at most 15
// seconds: on the server by a lock on the table, on the embedded database by the file's write lock.
class AnnanHallerArkivet {
public:
    explicit AnnanHallerArkivet(const Session& s)
        : annan_([this, s] {
              {
                  const QString db = s.receptdatabasnamn;
                  Transaktion t(s, db);
                  serverskrivning(s,
                                  serverbackend(s) == Backend::PostgreSQL
                                      ? u"LOCK satsark IN ACCESS EXCLUSIVE MODE"_s
                                      : u"DELETE FROM satsark WHERE 1 = 0"_s,
                                  {}, db);
                  haller_.arrive_and_wait();
                  slapp_.get_future().wait_for(std::chrono::seconds(15));
                  t.commit();
              }
              stangAnslutningar();
          }) {
        haller_.arrive_and_wait();
    }
    ~AnnanHallerArkivet() { slapp(); }
    void slapp() {
        if (!annan_.joinable()) return;
        slapp_.set_value();
        annan_.join();
    }
    AnnanHallerArkivet(const AnnanHallerArkivet&) = delete;
    AnnanHallerArkivet& operator=(const AnnanHallerArkivet&) = delete;

private:
    std::barrier<> haller_{2};
    std::promise<void> slapp_;
    std::thread annan_;
};

} // namespace

class ReceptfonstretDb : public ReceptmiljoDb {
protected:
    void SetUp() override {
        ReceptmiljoDb::SetUp();
        registreraReceptfonster();
        aldreSatsarkiv();
    }
    void TearDown() override {
        ReceptmiljoDb::TearDown();
        // The role owned tables of the test's database alone, which went with it.
        if (!rollen.isEmpty()) pgadmin(u"DROP ROLE IF EXISTS %1"_s.arg(rollen));
    }
    bool harForetagskolumn() {
        return lasSchemakatalog(s(), s().receptdatabasnamn).har(u"satsark"_s, u"ClientID"_s);
    }
    // The single message shown, in the program's words alone.
    static QString meddelandet() {
        const QStringList visade = dialogtest::visadeTexter();
        EXPECT_EQ(visade.size(), 1) << visade.join(u" | "_s).toStdString();
        const QString text = visade.value(0);
        for (const QString& ord : {u"ERROR:"_s, u"QPSQL"_s, u"QSQLITE"_s, u"Unable to"_s, u"SQLSTATE"_s})
            EXPECT_FALSE(text.contains(ord)) << text.toStdString();
        return text;
    }
    // The window opened the way the menus open it; it opens, brought to this version's archive.
    void oppnasNu() {
        dialogtest::rensaVisade();
        QWidget* f = oppnaFonster(u"recept"_s, s());
        ASSERT_NE(f, nullptr) << dialogtest::visadeTexter().join(u" | "_s).toStdString();
        EXPECT_TRUE(harForetagskolumn());
        delete f;
    }
    QString rollen; // a login role of the test, dropped after it
};

// Another workstation holds the archive longer than the opening waits: the opening gives up within a few
// seconds, the window stays shut, and the message says the recipe database is in use, not that something was
// not saved. Once the other workstation lets go, the next opening makes the archive ready and opens.
TEST_F(ReceptfonstretDb, OppnasInteMedanEnAnnanArbetsplatsHallerSatsarkivet) {
    const int vantetid = inbyggdVantetid();
    {
        AnnanHallerArkivet annan(s());
        // The embedded database waits for another program's write lock as every step does; shorter here.
        inbyggdVantetid() = 300;
        stangAnslutningar();
        dialogtest::rensaVisade();
        QElapsedTimer klocka;
        klocka.start();
        EXPECT_EQ(oppnaFonster(u"recept"_s, s()), nullptr);
        EXPECT_LT(klocka.elapsed(), 8000);
        EXPECT_EQ(oppetFonster(u"recept"_s, s()), nullptr);
        const QString text = meddelandet();
        EXPECT_TRUE(text.contains(u"används just nu av en annan arbetsplats"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Försök igen om en stund"_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"sparats"_s)) << text.toStdString();
        inbyggdVantetid() = vantetid;
        stangAnslutningar();
    }
    EXPECT_FALSE(harForetagskolumn());
    oppnasNu();
}

// A server an earlier version set up, where another role owns the archive and the program's login may only
// read and write its rows: the window stays shut, and the message names the table, its owner and the
// statement that gives it to the login. Once the administrator has run it, the next opening opens.
TEST_F(ReceptfonstretDb, OppnasInteNarInloggningenInteFarAndraSatsarkivet) {
    if (miljo->backend() != Backend::PostgreSQL) GTEST_SKIP();
    const QString roll = u"brisko_kassa%1"_s.arg(QCoreApplication::applicationPid());
    pgadmin(u"DROP ROLE IF EXISTS %1"_s.arg(roll));
    pgadmin(u"CREATE ROLE %1 LOGIN NOCREATEDB"_s.arg(roll));
    rollen = roll;
    const Session administrator = s();
    miljo->kor(u"DO $$ DECLARE t text; BEGIN FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = "
               "current_schema() AND tablename <> 'satsark' LOOP EXECUTE format('ALTER TABLE %I OWNER TO "
               "%I', t, '%1'); END LOOP; END $$"_s.arg(roll));
    miljo->kor(u"GRANT SELECT, INSERT, UPDATE, DELETE ON satsark TO %1"_s.arg(roll));
    // The shop's database is the login's own, as the server is set up.
    miljo->kor(u"ALTER DATABASE %1 OWNER TO %2"_s.arg(s().databasnamn, roll));
    s() = somRoll(s(), roll);

    dialogtest::rensaVisade();
    EXPECT_EQ(oppnaFonster(u"recept"_s, s()), nullptr);
    const QString text = meddelandet();
    for (const QString& del : {u"äger inte tabellen satsark"_s, u"\"postgres\" gör det"_s,
                               u"ALTER TABLE satsark OWNER TO \"%1\";"_s.arg(roll)})
        EXPECT_TRUE(text.contains(del)) << del.toStdString() << ": " << text.toStdString();
    EXPECT_FALSE(harForetagskolumn());

    serverskrivning(administrator, u"ALTER TABLE satsark OWNER TO %1"_s.arg(roll));
    oppnasNu();
}

// A recipe database the server does not have (the administrator has not made it yet): the window stays shut,
// and the message says the server answers but the recipe database cannot be reached there.
TEST_F(ReceptfonstretDb, OppnasInteNarReceptdatabasenSaknasPaServern) {
    if (miljo->backend() != Backend::PostgreSQL) GTEST_SKIP();
    s().receptdatabasnamn = u"brisko_saknas%1"_s.arg(QCoreApplication::applicationPid());
    dialogtest::rensaVisade();
    EXPECT_EQ(oppnaFonster(u"recept"_s, s()), nullptr);
    const QString text = meddelandet();
    EXPECT_TRUE(text.contains(u"kan inte nås på databasservern, fast servern svarar"_s))
        << text.toStdString();
}
