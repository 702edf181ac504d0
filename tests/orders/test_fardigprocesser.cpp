// Invoices finished from the order window by other runs of this test program, each a workstation of its
// own with its own connection: eight finishing at once, and one that dies in the middle of its posting.
#include "test_fardigmiljo.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int arbetsplatser = 8;
constexpr int fakturorPerArbetsplats = 5;

// Starts one workstation: the child test named, on the company database of s.
QProcess* startaArbetsplats(const Session& s, const QString& test) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"BRISKO_FARDIGTEST_KATALOG"_s, s.programkatalog);
    env.insert(u"BRISKO_FARDIGTEST_KALLA"_s, s.odbckalla);
    env.insert(u"BRISKO_FARDIGTEST_DATABAS"_s, s.databasnamn);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=FardigArbetsplats."_s + test});
    return p;
}

} // namespace

class FardigprocesserDb : public FardigstallningDb {
protected:
    void SetUp() override {
        FardigstallningDb::SetUp();
        // Enough stock that no invoice of the run leaves a back order.
        miljo->kor(u"UPDATE Produktreg SET Antal = 1000 WHERE Prodnummer IN ('P1', 'P2')"_s);
    }
};

TEST_F(FardigprocesserDb, AttaArbetsplatserFakturerarSamtidigtUtanDubbletter) {
    QList<QProcess*> processer;
    for (int i = 0; i < arbetsplatser; ++i)
        processer.append(startaArbetsplats(s(), u"Fakturerar"_s));
    for (QProcess* p : processer) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        delete p;
    }
    const int n = arbetsplatser * fakturorPerArbetsplats;

    // One receivable per invoice, under numbers that follow each other without a gap or a twin.
    const Resultat kr = serverlasning(s(), u"SELECT Fakturanummer, Kundnummer, Fakturabelopp FROM Kundres"_s);
    ASSERT_EQ(kr.antal(), n);
    QList<int> nummer;
    QMap<QString, Money> fordran;
    for (int i = 0; i < kr.antal(); ++i) {
        nummer.append(kr.text(i, u"Fakturanummer"_s).toInt());
        fordran.insert(kr.text(i, u"Fakturanummer"_s), kr.belopp(i, u"Fakturabelopp"_s));
        EXPECT_EQ(kr.text(i, u"Kundnummer"_s), u"10"_s);
    }
    std::sort(nummer.begin(), nummer.end());
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(nummer[i], 5001 + i);
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5001 + n);
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1001 + n);

    // Each invoice's booking order balances on its own, and its debit of 1510 is the receivable. The
    // entry's text "Nr <invoice> <customer>" stands in ID on the debit line and in Text on the others.
    const Resultat bo = serverlasning(s(), u"SELECT Kontonummer, Belopp, Text, ID FROM Bokorder"_s);
    ASSERT_TRUE(bo.ok()) << qPrintable(bo.fel());
    QMap<QString, Money> saldo, debet;
    Money totalt;
    for (int i = 0; i < bo.antal(); ++i) {
        const QString text = bo.text(i, u"Text"_s).trimmed();
        const QString faktura = (text.isEmpty() ? bo.text(i, u"ID"_s) : text).section(u' ', 1, 1);
        const Money belopp = bo.belopp(i, u"Belopp"_s);
        saldo[faktura] += belopp;
        totalt += belopp;
        if (bo.text(i, u"Kontonummer"_s) == u"1510"_s) debet[faktura] += belopp;
    }
    EXPECT_EQ(saldo.keys(), fordran.keys());
    for (auto it = saldo.cbegin(); it != saldo.cend(); ++it)
        EXPECT_TRUE(it->arNoll()) << qPrintable(it.key());
    EXPECT_EQ(debet, fordran);
    EXPECT_TRUE(totalt.arNoll());

    // Every row moved the stock once: P1 two and P2 one per invoice.
    EXPECT_EQ(lager(u"P1"_s), 1000 - 2 * n);
    EXPECT_EQ(lager(u"P2"_s), 1000 - n);
    EXPECT_EQ(antal(u"lagerlogg"_s), 2 * n);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 2 * n);
}

TEST_F(FardigprocesserDb, ProgrammetDorMittIPostningenOchIngetHalvtFinnsKvar) {
    QProcess* p = startaArbetsplats(s(), u"DorIPostningen"_s);
    ASSERT_TRUE(p->waitForFinished(60000));
    const std::string utskrift = p->readAll().toStdString();
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << utskrift;
    EXPECT_EQ(p->exitCode(), 3) << utskrift; // 3: it died where it should, inside the posting
    delete p;

    // Read as the next program start reads: a new connection, which on SQLite also recovers the file the
    // dead writer left.
    stangAnslutningar();
    for (const char* t : {"Kundres", "Bokorder", "Orderarkiv", "lagerlogg", "Kassabok"})
        EXPECT_EQ(antal(QLatin1String(t)), 0) << t;
    EXPECT_EQ(lager(u"P1"_s), 1000);
    EXPECT_EQ(lager(u"P2"_s), 1000);
    // The order saved before the print is still stored; the invoice's removal of it died with the posting.
    EXPECT_EQ(antal(u"Ordrar"_s), 2);
    // The numbers were taken before the print, each in its own committed step, and nobody lived to give
    // the invoice number back: 5001 stays used, a gap in the series rather than a number given out twice.
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5002);
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1002);
}

// A workstation of the tests above: the company of the parent run, a fresh order window, the prints
// recorded. Runs only when a parent test starts it. It drives the window with the window tests' helpers
// (skriv, cell, klicka); its own SetUp replaces theirs, so it makes no database of its own.
class FardigArbetsplats : public OrderfonsterDb {
protected:
    void SetUp() override {
        const QString katalog = qEnvironmentVariable("BRISKO_FARDIGTEST_KATALOG");
        if (katalog.isEmpty()) GTEST_SKIP() << "startas av FardigprocesserDb";
        dialogtest::aterstall();
        sess.programkatalog = katalog;
        sess.odbckalla = qEnvironmentVariable("BRISKO_FARDIGTEST_KALLA");
        sess.databasnamn = qEnvironmentVariable("BRISKO_FARDIGTEST_DATABAS");
        sess.klientid = u"TEST"_s;
        sess.arbetsdatum = u"2010-06-18"_s;
        sess.momssatser[1] = 0.25;
        sess.momssatser[4] = 0.2;
        orderinstallningar(sess);
        fardiginstallningar(sess);
        sess.ftgantalfaktura = 1;
        skapaallaarbetstabeller(sess);
        kopplafardigstallning();
        w = new Orderreg(sess);
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override {
        delete w;
        w = nullptr;
        stangAnslutningar();
    }

    // Customer 10's order of two P1 and one P2.
    void skrivorder() {
        skriv(barn<QLineEdit>(*w, u"Kundnummer"_s), u"10"_s);
        skriv(barn<QLineEdit>(*w, u"Vårref"_s), u"Anna Ek"_s, false);
        cell(0, KolProduktnummer, u"P1"_s);
        cell(0, KolAntal, u"2"_s);
        cell(1, KolProduktnummer, u"P2"_s);
        cell(1, KolAntal, u"1"_s);
    }
    // The order printed as an invoice and approved.
    void fakturera() {
        klicka(barn<QRadioButton>(*w, u"Fakturaoption"_s));
        dialogtest::svaraJa();
        klicka(barn<QPushButton>(*w, u"Utskrift"_s));
    }

    Session sess;
    Inspelning inspelning;
};

TEST_F(FardigArbetsplats, Fakturerar) {
    for (int i = 0; i < fakturorPerArbetsplats; ++i) {
        dialogtest::rensaVisade();
        skrivorder();
        fakturera();
        // Only the approval was asked: no failure was reported, and the window starts a new order.
        ASSERT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns fakturan ?"_s}) << "faktura " << i + 1;
        ASSERT_EQ(barn<QLineEdit>(*w, u"Kundnummer"_s)->text(), QString()) << "faktura " << i + 1;
    }
}

TEST_F(FardigArbetsplats, DorIPostningen) {
    skrivorder();
    klicka(barn<QPushButton>(*w, u"Spara"_s));
    ASSERT_TRUE(dialogtest::visade().isEmpty()) << qPrintable(dialogtest::visadeTexter().join(u'\n'));
    // The program stops as a pulled plug stops it: no destructor, no rollback of its own.
    ipostning() = [] { std::_Exit(3); };
    fakturera();
    ipostning() = {};
    ADD_FAILURE() << "postningen nådde aldrig sitt sista steg: "
                  << qPrintable(dialogtest::visadeTexter().join(u'\n'));
}
