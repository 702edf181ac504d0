// A whole posting of a finished invoice: every routine inside one transaction (nothing stays when one step
// fails), and eight workstations posting at once.
#include "orders/arkiv.h"
#include "orders/bokorderfakt.h"
#include "orders/folje.h"
#include "orders/lager.h"
#include "test_postmiljo.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace {

// The total of 250 kr is the 200 kr of goods in fakturavagn plus 50 kr VAT. Change the amounts
// together, or the bookings no longer sum to zero.
Postningshuvud fakturahuvud(int64_t nummer) {
    Postningshuvud h;
    h.utskriftsnummer = nummer;
    h.Ordernummer = u"10234"_s;
    h.Kundnummer = u"K100"_s;
    h.Kundnamn = u"Målarfirman AB"_s;
    h.Kreditdagar = 30;
    h.Totaltfalt = Money::kronor(250);
    h.Momsfalt = Money::kronor(50);
    return h;
}

// The quantities differ, 1 and 2, so a movement drawn from the wrong product shows in the stock.
// Each row has its own account, 3010 and 3011.
Vagn fakturavagn() {
    Kundvagnsrad a = vagnrad(u"P1"_s, 1);
    a.konto = u"3010"_s;
    a.summa = Money::kronor(120);
    Kundvagnsrad b = vagnrad(u"P2"_s, 2);
    b.konto = u"3011"_s;
    b.summa = Money::kronor(80);
    return {a, b};
}

// The posting of an invoice as the finishing step runs it.
void postafaktura(const Session& s, int64_t nummer) {
    const Postningshuvud h = fakturahuvud(nummer);
    const Vagn vagn = fakturavagn();
    // Opened before the first write so that it covers all three routines. If one throws, commit is
    // not reached and t undoes the earlier steps as it goes out of scope.
    Transaktion t(s);
    bokorderfakt(s, h, vagn);
    lagerposta(s, Lagerdokument::Faktura, vagn, nummer);
    arkiv(s, h, vagn);
    t.commit();
}

// 8 × 25 makes 200 invoices, which draw 200 P1 and 400 P2; the 1000 of each in stock is enough.
constexpr int arbetsplatser = 8;
constexpr int fakturorPerArbetsplats = 25;

} // namespace

class PostningDb : public PostDb {};

TEST_F(PostningDb, AFailureAnywhereLeavesNothingOfThePosting) {
    produkt(u"P1"_s, 10);
    produkt(u"P2"_s, 10);
    // Run after each failed posting: stock back at 10 and no rows in the log, the bookings or the
    // archive.
    const auto orort = [&] {
        EXPECT_EQ(lager(u"P1"_s), 10);
        EXPECT_EQ(lager(u"P2"_s), 10);
        EXPECT_EQ(antal(u"lagerlogg"_s), 0);
        EXPECT_EQ(antal(u"Bokorder"_s), 0);
        EXPECT_EQ(antal(u"Orderarkiv"_s), 0);
    };
    // The last line of the archive is refused by the server.
    stoppaInsattningar(u"Orderarkiv"_s, u"Produktnummer"_s, u"P2"_s);
    // The bookings and the stock movements are already written when the archive fails, so this
    // proves that earlier steps are undone too.
    EXPECT_THROW(postafaktura(s(), 5001), DbFel);
    orort();
    // A header text that does not fit is refused before the archive writes.
    {
        // EXPECT_THROW catches the exception inside this block, so the rollback comes from t being
        // destroyed at the closing brace. The check must therefore stand after the block.
        Transaktion t(s());
        const Vagn vagn = fakturavagn();
        Postningshuvud h = fakturahuvud(5001);
        lagerposta(s(), Lagerdokument::Faktura, vagn, 5001);
        h.Kundnummer = QString(25, u'1');
        EXPECT_THROW(arkiv(s(), h, vagn), DbFel);
    }
    orort();
}

TEST_F(PostningDb, ACommittedPostingHoldsEveryPart) {
    produkt(u"P1"_s, 10);
    produkt(u"P2"_s, 10);
    postafaktura(s(), 5001);
    EXPECT_EQ(lager(u"P1"_s), 9);
    EXPECT_EQ(lager(u"P2"_s), 8);
    EXPECT_EQ(antal(u"lagerlogg"_s, u"ID = '5001'"_s), 2);
    EXPECT_EQ(antal(u"Orderarkiv"_s, u"Rakningsnummer = '5001'"_s), 2);
    // Four bookings for each invoice, against two log rows and two archive rows, one for each cart
    // row.
    EXPECT_EQ(antal(u"Bokorder"_s), 4);
}

TEST_F(PostningDb, EightWorkstationsPostingAtOnceLoseNoStockMovement) {
    produkt(u"P1"_s, 1000);
    produkt(u"P2"_s, 1000);
    // The posters are other runs of this test program, each its own workstation with its own connection.
    QList<QProcess*> processer;
    for (int i = 0; i < arbetsplatser; ++i) {
        auto* p = new QProcess;
        // setProcessEnvironment replaces the whole environment, so the child starts from a copy of
        // this one and keeps what it needs to run.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"BRISKO_POSTTEST_KATALOG"_s, s().programkatalog);
        env.insert(u"BRISKO_POSTTEST_KALLA"_s, s().odbckalla);
        env.insert(u"BRISKO_POSTTEST_DATABAS"_s, s().databasnamn);
        env.insert(u"BRISKO_POSTTEST_ARBETSPLATS"_s, QString::number(i + 1));
        p->setProcessEnvironment(env);
        // Puts error output into what readAll returns, so a failing child's messages reach the
        // expectation below.
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The filter keeps the child to the workstation test; without it the child would run this
        // test too and start further processes.
        p->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=PostningArbetsplats.*"_s});
        processer.append(p);
    }
    // Waiting begins only when all are started; waiting in the loop above would run them one after
    // another and test no concurrency.
    for (QProcess* p : processer) {
        EXPECT_TRUE(p->waitForFinished(180000));
        // A skipped test also exits with 0, so the counts below are what prove that the children
        // posted.
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        delete p;
    }
    const int fakturor = arbetsplatser * fakturorPerArbetsplats;
    // P1 ends at 1000 - 200 = 800 and P2 at 1000 - 400 = 600. A higher figure means that one
    // workstation overwrote another's movement.
    EXPECT_EQ(lager(u"P1"_s), 1000 - fakturor);
    EXPECT_EQ(lager(u"P2"_s), 1000 - 2 * fakturor);
    EXPECT_EQ(antal(u"lagerlogg"_s), 2 * fakturor);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 2 * fakturor);
    EXPECT_EQ(antal(u"Bokorder"_s), 4 * fakturor);
    const Resultat r = serverlasning(s(), u"SELECT SUM(Belopp) AS s FROM Bokorder"_s);
    // Debit and credit cancel out over all 200 invoices.
    EXPECT_TRUE(r.belopp(0, u"s"_s).arNoll());
}

// One workstation of the test above; does nothing when run on its own.
TEST(PostningArbetsplats, PostarFakturor) {
    const QString katalog = qEnvironmentVariable("BRISKO_POSTTEST_KATALOG");
    if (katalog.isEmpty()) GTEST_SKIP() << "körs av EightWorkstationsPostingAtOnceLoseNoStockMovement";
    Session s;
    s.programkatalog = katalog;
    s.odbckalla = qEnvironmentVariable("BRISKO_POSTTEST_KALLA");
    s.databasnamn = qEnvironmentVariable("BRISKO_POSTTEST_DATABAS");
    // The rows must be posted under the client whose stock and tables the parent test reads.
    s.klientid = u"TEST"_s;
    s.arbetsdatum = u"2010-06-18"_s;
    // The same stock settings as PostDb::SetUp, which this plain test does not run.
    s.ftglagerup = u"Fakt"_s;
    s.ftglagerred = 1;
    const int arbetsplats = qEnvironmentVariableIntValue("BRISKO_POSTTEST_ARBETSPLATS");
    // Each workstation has its own number series: the first posts 1000 to 1024, the eighth 8000 to
    // 8024. They stay apart while each posts at most 1000 invoices.
    for (int i = 0; i < fakturorPerArbetsplats; ++i)
        postafaktura(s, arbetsplats * 1000 + i);
    stangAnslutningar();
}
