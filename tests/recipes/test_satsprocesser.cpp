// A batch's archive (recipe database) and its stock (company database) are two commits. Another run of this
// test program commits or deletes a batch and dies between them, or just after them; the recipe window,
// opened next, finds what was left and completes or undoes it. Workstations that delete one batch at once
// give its stock back once. The recipe database is a database of its own on both backends.
#include "arbetsplatser.h"
#include "receptmiljo.h"
#include "recipes/fonster/recept.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Starts one workstation: the child test named, on the databases of s, stopping at step steg.
QProcess* startaArbetsplats(const Session& s, const QString& test, int steg) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"BRISKO_SATSTEST_KATALOG"_s, s.programkatalog);
    env.insert(u"BRISKO_SATSTEST_KALLA"_s, s.odbckalla);
    env.insert(u"BRISKO_SATSTEST_DATABAS"_s, s.databasnamn);
    env.insert(u"BRISKO_SATSTEST_RECEPT"_s, s.receptdatabasnamn);
    env.insert(u"BRISKO_SATSTEST_STEG"_s, QString::number(steg));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=SatsArbetsplats."_s + test});
    return p;
}

// Batch 7: 15 kg BAS (price factor 2,5: 6 stock units) and 7,5 kg PIG (price factor 1).
Sats satsen() {
    Sats sats;
    sats.receptnr = u"R1"_s;
    sats.receptnamn = u"Blå"_s;
    Receptrad bas;
    bas.prodnr = u"BAS"_s;
    bas.satsvikt = 15;
    bas.lagertyp = u"STD"_s;
    Receptrad pig = bas;
    pig.prodnr = u"PIG"_s;
    pig.satsvikt = 7.5;
    sats.rader = {bas, pig};
    return sats;
}

} // namespace

class SatsprocesserDb : public ReceptmiljoDb {
protected:
    void SetUp() override {
        ReceptmiljoDb::SetUp();
        if (miljo->backend() == Backend::PostgreSQL) {
            // A second database of the same server, as an installation's recipe database is.
            receptmiljo = std::make_unique<TestMiljo>();
            s().receptdatabasnamn = receptmiljo->s.databasnamn;
            skapaallarecepttabeller(s(), s().receptdatabasnamn);
        }
        produkt(u"BAS"_s, u"Basfärg"_s, 100, 2.5);
        produkt(u"PIG"_s, u"Pigment"_s, 50, 1);
        batchserie(7);
    }
    void TearDown() override {
        mellanSatsensDatabaser() = {};
        ReceptmiljoDb::TearDown();
        receptmiljo.reset();
    }
    int arkiverade() { return receptdb(u"SELECT satsnr FROM satsark WHERE satsnr = '7'"_s).antal(); }
    QStringList logg() {
        const Resultat r =
            serverlasning(s(), u"SELECT ID FROM lagerlogg WHERE clientid = ? ORDER BY ID"_s, {s().klientid});
        QStringList l;
        for (int i = 0; i < r.antal(); ++i)
            l << r.text(i, u"ID"_s).trimmed();
        return l;
    }
    // The child run dies at the step; the state is then read as the next start reads it, on new connections
    // (on SQLite that also rolls back what the dead writer left in the files).
    void dor(const QString& test, int steg) {
        QProcess* p = startaArbetsplats(s(), test, steg);
        ASSERT_TRUE(p->waitForFinished(60000));
        const std::string utskrift = p->readAll().toStdString();
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << utskrift;
        EXPECT_EQ(p->exitCode(), 3) << utskrift; // 3: it died where it should
        delete p;
        stangAnslutningar();
    }
    std::unique_ptr<TestMiljo> receptmiljo;
};

TEST_F(SatsprocesserDb, DodMellanDatabasernaGorsKlarEllerAngras) {
    struct Fall {
        const char* namn;
        bool radering;
        int steg;
        int arkivEfter;  // archived lines of batch 7 once settled
        double basEfter; // BAS stock once settled
        QStringList loggEfter;
        const char* meddelande; // what the recipe window says, or nothing
    };
    const QString id = u"Satsnr 7"_s;
    const Fall fall[] = {
        {"sparas, död före arkivet",
         false,
         1,
         0,
         100,
         {},
         "Sats 7 avbröts innan den sparades: den finns inte i satsarkivet, och lagret som drogs för den har "
         "lagts tillbaka."},
        {"sparas, död efter arkivet", false, 2, 2, 94, {id, id}, nullptr},
        {"raderas, död före arkivet",
         true,
         1,
         2,
         94,
         {id, id},
         "Borttagningen av sats 7 avbröts innan den var klar: satsen finns kvar och dess lager är draget som "
         "förut."},
        {"raderas, död efter arkivet", true, 2, 0, 100, {id, id, id, id}, nullptr},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        miljo->kor(u"DELETE FROM lagerlogg"_s);
        miljo->kor(u"UPDATE Produktreg SET Antal = 100 WHERE Prodnummer = 'BAS'"_s);
        miljo->kor(u"UPDATE Produktreg SET Antal = 50 WHERE Prodnummer = 'PIG'"_s);
        serverskrivning(s(), u"DELETE FROM satsark"_s, {}, s().receptdatabasnamn);
        if (f.radering) sparasats(s(), 7, satsen(), true);

        dor(f.radering ? u"Raderar"_s : u"Sparar"_s, f.steg);
        // Dead between the commits, or after both: one database changed, or both without the final ids.
        if (f.steg == 1) {
            EXPECT_EQ(arkiverade(), f.radering ? 2 : 0);
            EXPECT_DOUBLE_EQ(lager(u"BAS"_s), f.radering ? 100 : 94);
        }
        for (const QString& l : logg()) {
            if (l != id) {
                EXPECT_TRUE(l.startsWith(u"Pågående"_s)) << l.toStdString();
            }
        }

        dialogtest::rensaVisade();
        { recept fonster(s()); }
        EXPECT_EQ(dialogtest::visadeTexter(),
                  f.meddelande ? QStringList{QString::fromUtf8(f.meddelande)} : QStringList{});
        EXPECT_EQ(arkiverade(), f.arkivEfter);
        EXPECT_DOUBLE_EQ(lager(u"BAS"_s), f.basEfter);
        EXPECT_DOUBLE_EQ(lager(u"PIG"_s), f.basEfter == 100 ? 50 : 42.5);
        EXPECT_EQ(logg(), f.loggEfter);
        // Settled once: the next opening finds nothing.
        EXPECT_TRUE(avslutaSatser(s()).isEmpty());
    }
}

// The archive's commit fails (not a kill): the stock drawn for the batch goes back at once, and the
// message of the failure says that no stock was drawn; a deletion that fails leaves the batch and its stock.
TEST_F(SatsprocesserDb, MisslyckatArkivLamnarLagretOrort) {
    mellanSatsensDatabaser() = [](int steg) {
        if (steg == 1) throw DbFel(u"arkivet sparades inte"_s);
    };
    try {
        sparasats(s(), 7, satsen(), true);
        ADD_FAILURE() << "sparades";
    } catch (const Satsfel& e) {
        EXPECT_FALSE(e.lagerKvar());
    }
    EXPECT_EQ(arkiverade(), 0);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 100);
    EXPECT_TRUE(logg().isEmpty());

    mellanSatsensDatabaser() = {};
    sparasats(s(), 7, satsen(), true);
    mellanSatsensDatabaser() = [](int steg) {
        if (steg == 1) throw DbFel(u"arkivet sparades inte"_s);
    };
    EXPECT_THROW(raderasats(s(), u"7"_s, true), Satsfel);
    EXPECT_EQ(arkiverade(), 2);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 94);
    EXPECT_EQ(logg(), (QStringList{u"Satsnr 7"_s, u"Satsnr 7"_s}));
}

// Eight workstations that loaded batch 7 delete it at once: one deletion removes it and gives its stock
// back, the others find it gone and give nothing.
TEST_F(SatsprocesserDb, AttaArbetsplatserRaderarSammaSatsLagretKommerTillbakaEnGang) {
    sparasats(s(), 7, satsen(), true);
    ASSERT_DOUBLE_EQ(lager(u"BAS"_s), 94);
    constexpr int arbetsplatser = 8;
    std::vector<int> raderade(arbetsplatser, -1);
    const std::vector<QString> fel =
        samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int i, Startlinje&) {
            raderade[size_t(i)] = raderasats(egen, u"7"_s, true) ? 1 : 0;
        });
    int n = 0;
    for (int i = 0; i < arbetsplatser; ++i) {
        EXPECT_EQ(fel[i], QString());
        n += raderade[i] == 1;
    }
    EXPECT_EQ(n, 1);
    EXPECT_EQ(arkiverade(), 0);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 100);
    EXPECT_DOUBLE_EQ(lager(u"PIG"_s), 50);
    EXPECT_EQ(logg().size(), 4);
}

// A workstation of the tests above: the databases of the parent run. Runs only when a parent test starts
// it, and stops the program as a pulled plug stops it (no destructor, no rollback of its own) at the step
// the parent names.
class SatsArbetsplats : public ::testing::Test {
protected:
    void SetUp() override {
        const QString katalog = qEnvironmentVariable("BRISKO_SATSTEST_KATALOG");
        if (katalog.isEmpty()) GTEST_SKIP() << "startas av SatsprocesserDb";
        sess.programkatalog = katalog;
        sess.odbckalla = qEnvironmentVariable("BRISKO_SATSTEST_KALLA");
        sess.databasnamn = qEnvironmentVariable("BRISKO_SATSTEST_DATABAS");
        sess.receptdatabasnamn = qEnvironmentVariable("BRISKO_SATSTEST_RECEPT");
        sess.klientid = u"TEST"_s;
        sess.arbetsdatum = u"2010-06-18"_s;
        const int dodsteg = qEnvironmentVariableIntValue("BRISKO_SATSTEST_STEG");
        mellanSatsensDatabaser() = [dodsteg](int steg) {
            if (steg == dodsteg) std::_Exit(3);
        };
    }
    void TearDown() override {
        mellanSatsensDatabaser() = {};
        stangAnslutningar();
    }
    Session sess;
};

TEST_F(SatsArbetsplats, Sparar) {
    sparasats(sess, 7, satsen(), true);
    ADD_FAILURE() << "sparandet nådde aldrig steget";
}

TEST_F(SatsArbetsplats, Raderar) {
    raderasats(sess, u"7"_s, true);
    ADD_FAILURE() << "raderingen nådde aldrig steget";
}
