// The table-maintenance window driven as the administrator drives it.
#include "core/fonster/fonster.h"
#include "schema/tabeller.h"
#include "schema/fonster/tabelunder.h"
#include "testmiljo.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Drives the table-maintenance window through mouse clicks on buttons found by object name, then
// checks the result in the database, in the window's labels and in the list of dialogs that were
// shown. The first fixture builds the window for a session already logged in with the master
// password; the second leaves login and window to each test. A click that asks for confirmation
// needs its answer lined up beforehand, since the dialog is dealt with inside the click. The shown
// dialogs add up over a test until they are cleared, so the expected counts depend on the order of
// steps.
class TabelUnderDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        dialogtest::aktivera();
        s().inloggadMedHuvudlosen = true;
        s().behorighetsniva = 1;
        fonster = std::make_unique<TabelUnder>(s());
    }
    void TearDown() override {
        // The window was built on the fixture's session, so it goes before the base class takes
        // the environment down.
        fonster.reset();
        DbTest::TearDown();
    }
    void klicka(const QString& namn) {
        auto* k = fonster->findChild<QPushButton*>(namn);
        // A failed assertion here returns from this helper only: the click is skipped, but the
        // calling test runs on.
        ASSERT_NE(k, nullptr) << namn.toStdString();
        QTest::mouseClick(k, Qt::LeftButton);
    }
    // Held by pointer so that a test can replace the window after changing the session it was
    // built from.
    std::unique_ptr<TabelUnder> fonster;
};

TEST_F(TabelUnderDb, VisarFyrtiotvaRaderOchDatabasraden) {
    int skapa = 0, radera = 0;
    for (auto* k : fonster->findChildren<QPushButton*>()) {
        // The comparison adds 0 or 1, so buttons with other captions count towards neither sum.
        skapa += k->text() == "Skapa"_L1;
        radera += k->text() == "Radera"_L1;
    }
    EXPECT_EQ(skapa, 42);
    EXPECT_EQ(radera, 42);
    EXPECT_EQ(fonster->rader.size(), 42);
    EXPECT_EQ(fonster->objectName(), u"TabelUnder"_s);
    EXPECT_EQ(fonster->windowTitle(), u"Tabelunderhåll"_s);
    EXPECT_EQ(fonster->db->text(),
              u"Databasnamn = "_s + s().databasnamn + u"      ODBCSource = "_s + s().odbckalla);
    EXPECT_EQ(fonster->titel->text(), s().programtitel + u" - Tabelunderhåll"_s);
    EXPECT_EQ(fonster->med->text(), u"Bokorder"_s);
    // Every row names a table the system knows, each once; the row "Dröjsmålsränta" is Drojsranta's.
    QStringList tabeller;
    for (const auto& r : fonster->rader) {
        EXPECT_NE(tabelldef(r.tabell), nullptr) << r.tabell.toStdString();
        // Lower case makes two spellings of one table count as a duplicate; with 42 rows, 42 names
        // left after removal means that none repeats.
        tabeller.append(r.tabell.toLower());
    }
    tabeller.removeDuplicates();
    EXPECT_EQ(tabeller.size(), 42);
    // Rows are indexed from 0, so this is the 29th; comparing pointers ties the button's object
    // name to that very row.
    EXPECT_EQ(fonster->findChild<QPushButton*>(u"drojskapa"_s), fonster->rader[28].skapa);
    EXPECT_EQ(fonster->rader[28].tabell, u"Drojsranta"_s);
}

TEST_F(TabelUnderDb, EnAndraSkapaVisarDatabasensMeddelande) {
    klicka(u"kassabokskapa"_s);
    EXPECT_TRUE(tabellfinns(s(), u"Kassabok"_s));
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    // This row is the witness: had the second click dropped and recreated the table, the final
    // count would be 0 instead of 1.
    miljo->kor(u"INSERT INTO Kassabok (clientid, Belopp) VALUES (?, 5)"_s, {s().klientid});

    klicka(u"kassabokskapa"_s);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].typ, u"meddelande"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Felmeddelande"_s);
    EXPECT_TRUE(dialogtest::visade()[0].text.contains(u"kassabok"_s, Qt::CaseInsensitive))
        << dialogtest::visade()[0].text.toStdString();
    EXPECT_EQ(serverlasning(s(), u"SELECT * FROM Kassabok"_s).antal(), 1);
}

TEST_F(TabelUnderDb, RaderaFragarForstOchNamnerTabellen) {
    klicka(u"Skapaprodreg"_s);
    klicka(u"raderaproduktreg"_s); // no answer given: Cancel
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].typ, u"bekrafta"_s);
    EXPECT_EQ(dialogtest::visade()[0].text, u"Vill du verkligen ta bort tabellen Produktreg ?"_s);
    EXPECT_TRUE(tabellfinns(s(), u"Produktreg"_s));

    dialogtest::svaraJa();
    klicka(u"raderaproduktreg"_s);
    EXPECT_FALSE(tabellfinns(s(), u"Produktreg"_s));

    // Dropping it again shows nothing beyond the question.
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    klicka(u"raderaproduktreg"_s);
    // Two questions had been shown before the list was cleared, one cancelled and one accepted.
    // Comparing the whole list shows that dropping a missing table adds no error message.
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Vill du verkligen ta bort tabellen Produktreg ?"_s});
}

TEST_F(TabelUnderDb, ReservtabellenSkapasBaraAvSinEgenRad) {
    klicka(u"drojskapa"_s);
    EXPECT_TRUE(tabellfinns(s(), u"Drojsranta"_s));
    EXPECT_FALSE(tabellfinns(s(), u"importspec"_s));
    klicka(u"skapaimportspec"_s);
    EXPECT_TRUE(tabellfinns(s(), u"importspec"_s));
}

TEST_F(TabelUnderDb, AvslutaStangerFonstret) {
    // Without being shown first, the window would be invisible anyway and the last check would
    // pass even if the click did nothing.
    fonster->show();
    klicka(u"Avsluta"_s);
    EXPECT_FALSE(fonster->isVisible());
}

TEST_F(TabelUnderDb, StandardkontoplanenLaggsInForRakenskapsaret) {
    skapaallatabeller(s());
    // Must be set before the click, because the accounts are stored under the session's company
    // and this year.
    s().rakenskapsid = u"2010"_s;
    klicka(u"Skapakontoplan"_s);
    const Resultat r = serverlasning(
        s(),
        u"SELECT Kontonamn FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? AND Kontonummer = '3740'"_s,
        {s().klientid, u"2010"_s});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Kontonamn"_s), u"Öresutjämning"_s);
    // Counts without a filter, so the 82 accounts are all the table holds, with none under another
    // company or year.
    EXPECT_EQ(serverlasning(s(), u"SELECT * FROM Kontoplan"_s).antal(), 82);
}

TEST_F(TabelUnderDb, ArkivprisrattningenFragarForstOchVisarFramsteg) {
    skapaallatabeller(s());
    s().ftgspecialversion = u"Virkmo"_s;
    // The window is built anew because the one from SetUp predates the special version, on which
    // the button's enabled state depends.
    fonster = std::make_unique<TabelUnder>(s());
    ASSERT_TRUE(fonster->special1->isEnabled());
    miljo->kor(u"INSERT INTO Produktreg (clientid, Prodnummer, Inpris, Utpris1) VALUES (?, 'P1', 40, 100)"_s,
               {s().klientid});
    miljo->kor(u"INSERT INTO Orderarkiv (clientid, Regdatum, Produktnummer, Rabatt, Inpris) "
               "VALUES (?, '2005-05-05', 'P1', 10, 1)"_s,
               {s().klientid});
    // Queries the database at each call, so the same check serves before and after the correction.
    const auto inpris = [&] {
        return serverlasning(s(), u"SELECT Inpris FROM Orderarkiv"_s).belopp(0, u"Inpris"_s);
    };
    klicka(u"special1"_s); // Cancel
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].typ, u"bekrafta"_s);
    EXPECT_EQ(inpris(), Money::kronor(1));
    EXPECT_EQ(fonster->med->text(), u"Bokorder"_s);

    dialogtest::svaraJa();
    klicka(u"special1"_s);
    // The archive row's 1 is replaced by the product's purchase price of 40; neither the sales
    // price of 100 nor the row's discount of 10 enters into it.
    EXPECT_EQ(inpris(), Money::kronor(40));
    EXPECT_EQ(fonster->med->text(), u"2005-05-05 P1 1"_s);
}

TEST_F(TabelUnderDb, ArkivprisrattningenArAvstangdForAndraForetag) {
    s().ftgspecialversion = u"WWW"_s;
    fonster = std::make_unique<TabelUnder>(s());
    EXPECT_FALSE(fonster->special1->isEnabled());
}

class TabelUnder_ : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        dialogtest::aktivera();
    }
};

TEST_F(TabelUnder_, OppnasBaraEfterInloggningMedHuvudlosenordet) {
    registreraTabelunder();
    s().behorighetsniva = 1;
    // Level 1 alone does not open the window. Only the login flag changes before the second
    // attempt, so that flag decides.
    EXPECT_EQ(oppnaFonster(u"TabelUnder"_s, s()), nullptr);
    s().inloggadMedHuvudlosen = true;
    QWidget* w = oppnaFonster(u"TabelUnder"_s, s());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), u"TabelUnder"_s);
    w->close();
}

// On the embedded database the recipe rows work on the recipe database of the program folder.
TEST_F(TabelUnder_, RecepttabellernasRaderArbetarIReceptdatabasen) {
    s().inloggadMedHuvudlosen = true;
    // A local window is destroyed when the test body ends, ahead of the fixture's TearDown.
    TabelUnder f(s());
    QTest::mouseClick(f.findChild<QPushButton*>(u"Anmskapa"_s), Qt::LeftButton);
    EXPECT_TRUE(serveranslutning(s(), receptdatabas).tables().contains(u"Anmarkning"_s));
    // Checks the company database too, since a table created there by mistake would not show in
    // the recipe database's list.
    EXPECT_FALSE(serveranslutning(s()).tables().contains(u"Anmarkning"_s));
    dialogtest::svaraJa();
    QTest::mouseClick(f.findChild<QPushButton*>(u"Anmradera"_s), Qt::LeftButton);
    EXPECT_FALSE(serveranslutning(s(), receptdatabas).tables().contains(u"Anmarkning"_s));
}
