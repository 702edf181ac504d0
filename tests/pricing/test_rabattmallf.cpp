/*
 * Drives the template window as a user does, with key presses and mouse clicks, and checks the
 * grid, the messages shown and the rows stored on the server. Template rows are seeded in the
 * server table, loaded into a local work table behind the grid, edited there, and written back
 * when the approve button is clicked. The session carries access level, work date and current
 * customer between the windows. A test that needs a customer opens the customer window before the
 * template window, which takes its number from there.
 */
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "customers/kundmottagare.h"
#include "pricing/fonster/rabattmallf.h"
#include "pricing/rabattmallregister.h"
#include "printing/utskriftsenhet.h"
#include "testutskrift.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The customer window as the template window sees it: the card's customer hand-over.
class Kundkortsattrapp : public QWidget, public Kundkortskund {
public:
    // Uses the same object name as the one it is registered under in SetUp. Qt::Window makes it a
    // window of its own even when it has a parent.
    explicit Kundkortsattrapp(QWidget* p) : QWidget(p, Qt::Window) { setObjectName(QStringLiteral("Kundr")); }
    QString nummer;
    QString kortetsKundnummer() const override { return nummer; }
    // Empty on purpose for the tests: the customer name they expect in the template window must
    // then come from the Kundreg row, not from the card.
    QString kortetsKundnamn() const override { return {}; }
};

class RabattmallfDb : public DbTest {
protected:
    // Both the server tables and the local work tables are needed, since the grid works on the
    // local copy. Messages recorded earlier are cleared so that tests can count their own. Level 1
    // may use the window; levels 3 to 6 are refused in a test below.
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        dialogtest::rensaVisade();
        s().behorighetsniva = 1;
        registreraFonster(QStringLiteral("Kundr"),
                          [](Session&, QWidget* p) { return new Kundkortsattrapp(p); });
        kund(QStringLiteral("100"), QStringLiteral("Anna Färg AB"));
        // P1 costs 100, which makes margins easy to follow, and P3 costs 0, the case where a
        // margin cannot be divided out.
        produkt(QStringLiteral("P1"), QStringLiteral("Täckfärg vit"), "100", 1.5);
        produkt(QStringLiteral("P3"), QStringLiteral("Lasyr"), "0", 2);
    }
    // The template window goes first, while the session and database it was built on still exist.
    // The customer window is then deleted so the next test starts without a chosen customer, and
    // the base fixture is torn down last.
    void TearDown() override {
        f.reset();
        if (QWidget* k = oppetFonster(QStringLiteral("Kundr"), s())) delete k;
        DbTest::TearDown();
    }

    void kund(const QString& nr, const QString& namn) {
        miljo->kor(QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn) VALUES (?, ?, ?)"),
                   {s().klientid, nr, namn});
    }
    void produkt(const QString& nr, const QString& namn, const char* inpris, double pf) {
        miljo->kor(QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Inpris, "
                                  "Prisfaktor) VALUES (?, ?, ?, ?, ?)"),
                   {s().klientid, nr, namn, QString::fromLatin1(inpris), pf});
    }
    // Adds a row without dates and with price factor 1. Only a product row gets a product name,
    // and a fixed price left out is stored as null.
    void mallrad(const QString& mall, const QString& beskr, const QString& grupp, const QString& prodnr,
                 int lista, double rabatt, const QVariant& fastpris = {}) {
        miljo->kor(
            QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Mallbeskrivning, Produktgrupp, "
                           "Produktnummer, Prislista, Rabatt, Fastpris, Fron, Tom, PrisFaktor, Produktnamn) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', 1, ?)"),
            {s().klientid, mall, beskr, grupp, prodnr, lista, rabatt, fastpris,
             prodnr.isEmpty() ? QString() : QStringLiteral("Namn ") + prodnr});
    }
    // Four rows inserted out of order. The grid shows them as ABC, A, P1, P2, and the tests rely
    // on those positions as rows 0 to 3. The description "Gammal" differs from the customer's
    // name, so a stored row tells whether it has been rewritten.
    void mall100() {
        mallrad(QStringLiteral("100"), QStringLiteral("Gammal"), QStringLiteral("A"), QString(), 1, 5);
        mallrad(QStringLiteral("100"), QStringLiteral("Gammal"), QString(), QStringLiteral("P2"), 0, 0, 80);
        mallrad(QStringLiteral("100"), QStringLiteral("Gammal"), QStringLiteral("ABC"), QString(), 2, 15);
        mallrad(QStringLiteral("100"), QStringLiteral("Gammal"), QString(), QStringLiteral("P1"), 0, 0, 120);
    }
    // The customer window showing that customer.
    void kundfonster(const QString& nr) {
        dynamic_cast<Kundkortsattrapp*>(oppnaFonster(QStringLiteral("Kundr"), s()))->nummer = nr;
    }
    // Shows the window and makes it the active one, as the user's opening does.
    Rabattmallf& fonster() {
        f = std::make_unique<Rabattmallf>(s());
        f->show();
        // QApplication::focusWidget() gives a widget only while one of the program's windows is
        // active, and editor() below depends on it, hence the wait.
        QApplication::setActiveWindow(f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return *f;
    }
    // The window's cell editor with the focus, opened on that cell.
    QLineEdit* editor(const QModelIndex& i) {
        f->TDBGrid1->setFocus();
        f->TDBGrid1->setCurrentIndex(i);
        // Making the cell current may already have opened its editor, so edit() is called only
        // when none has the focus. The parent check tells a cell editor, which lives in the grid's
        // viewport, from a line edit elsewhere in the window.
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!e || e->parentWidget() != f->TDBGrid1->viewport()) {
            f->TDBGrid1->edit(i);
            e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        }
        return e && e->parentWidget() == f->TDBGrid1->viewport() ? e : nullptr;
    }

    // Null and empty text both come back as an empty string, so this is the way to check that a
    // cell is empty.
    QString cell(int rad, int kolumn) {
        const QVariant v = f->Data1->data(f->Data1->index(rad, kolumn));
        return v.isNull() ? QString() : v.toString();
    }
    // An empty cell also reads as 0 here; use cell() where empty and 0 must be told apart.
    double tal(int rad, int kolumn) { return f->Data1->data(f->Data1->index(rad, kolumn)).toDouble(); }
    // Types into a cell as a user: selects it, opens its editor, replaces the text, and ends with Enter.
    void skrivICell(int rad, int kolumn, const QString& text, bool enter = true) {
        QLineEdit* e = editor(f->Data1->index(rad, kolumn));
        ASSERT_NE(e, nullptr);
        // Clears what the editor opened with, so the typed text replaces the old value instead of
        // being added to it.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        // Without Enter the editor stays open and the text is not yet confirmed, as when a user
        // goes straight from a cell to a button.
        if (enter) QTest::keyClick(e, Qt::Key_Return);
    }
    // Reads the template back from the server, not from the grid, one string per row such as
    // "Gammal|ABC||2|15|0.0000". Group rows come first because the group code sorts descending and
    // product rows have an empty one. A null fixed price also prints as 0.0000.
    QStringList lagrat(const QString& mall) {
        const Resultat r = serverlasning(
            s(),
            QStringLiteral("SELECT Mallbeskrivning, Produktgrupp, Produktnummer, Prislista, Rabatt, Fastpris "
                           "FROM Rabattmall WHERE clientid = ? AND Rabattmallnr = ? "
                           "ORDER BY Produktgrupp DESC, Produktnummer"),
            {s().klientid, mall});
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(r.text(i, QStringLiteral("Mallbeskrivning")),
                               r.text(i, QStringLiteral("Produktgrupp")),
                               r.text(i, QStringLiteral("Produktnummer")))
                          .arg(r.heltal(i, QStringLiteral("Prislista")))
                          .arg(r.tal(i, QStringLiteral("Rabatt")))
                          .arg(r.belopp(i, QStringLiteral("Fastpris")).sqlText()));
        return ut;
    }
    // The grid ends with an empty row for new entries, so rowCount() is too high; only rows with a
    // group or a product number count.
    int radermedinnehall() {
        int n = 0;
        for (int r = 0; r < f->Data1->rowCount(); ++r)
            if (!cell(r, Rabattmallf::KolProdGr).isEmpty() ||
                !cell(r, Rabattmallf::KolProduktnummer).isEmpty())
                ++n;
        return n;
    }

    // Owned by the fixture. The grid helpers dereference it, so a test must create the window
    // before using them.
    std::unique_ptr<Rabattmallf> f;
};

TEST_F(RabattmallfDb, NivaTreOchHogreFarInteAnvandaFonstret) {
    mall100();
    kundfonster(QStringLiteral("100"));
    // The template has four rows and its customer is chosen, so an empty grid must come from the
    // refusal. The messages are cleared for each level, so that one level's message cannot pass
    // for the next one's.
    for (int niva : {3, 4, 5, 6}) {
        s().behorighetsniva = niva;
        dialogtest::rensaVisade();
        f = std::make_unique<Rabattmallf>(s());
        f->aktiveras();
        EXPECT_TRUE(f->isHidden()) << niva;
        EXPECT_TRUE(dialogtest::visadeTexter().contains(QStringLiteral("Behörighet saknas !!"))) << niva;
        ASSERT_FALSE(dialogtest::visade().isEmpty());
        EXPECT_EQ(dialogtest::visade().last().titel, QStringLiteral("Meddelande"));
        EXPECT_EQ(radermedinnehall(), 0) << niva;
    }
}

TEST_F(RabattmallfDb, KundensMallLaddasGrupperForstMedInprisOchTg) {
    mall100();
    kundfonster(QStringLiteral("100"));
    Rabattmallf& w = fonster();
    EXPECT_EQ(w.Rabattmallnr->text(), QStringLiteral("100"));
    EXPECT_EQ(w.Mallbeskrivning->text(),
              QStringLiteral("Anna Färg AB")); // the customer's name, not the stored text
    ASSERT_EQ(radermedinnehall(), 4);
    EXPECT_EQ(cell(0, Rabattmallf::KolProdGr), QStringLiteral("ABC"));
    EXPECT_EQ(cell(1, Rabattmallf::KolProdGr), QStringLiteral("A"));
    EXPECT_EQ(cell(2, Rabattmallf::KolProduktnummer), QStringLiteral("P1"));
    EXPECT_EQ(cell(3, Rabattmallf::KolProduktnummer), QStringLiteral("P2"));
    // P1: purchase price from the register, margin on the purchase price.
    EXPECT_DOUBLE_EQ(tal(2, Rabattmallf::KolInpris), 100);
    // (120 - 100) / 100 gives 20 percent. Counted on the fixed price it would be 16.67.
    EXPECT_DOUBLE_EQ(tal(2, Rabattmallf::KolTG), 20);
    // P2 is no product: no purchase price, no margin.
    EXPECT_EQ(cell(3, Rabattmallf::KolInpris), QString());
    // Checked as text because tal() would read the empty cell as 0, which is what a product with
    // purchase price 0 gives.
    EXPECT_EQ(cell(3, Rabattmallf::KolTG), QString());
    // Opening the template also makes its customer the session's current one.
    EXPECT_EQ(s().aktkundnummer, QStringLiteral("100"));
}

TEST_F(RabattmallfDb, MallradensProduktHittasSomServernJamforOchInprisNollGerTgNoll) {
    // The product is found as the server compares numbers (letter case and trailing blanks do not count); a
    // product whose purchase price is 0 or empty gives 0 and a margin of 0, a number no product has neither.
    miljo->kor(QStringLiteral(
                   "INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn) VALUES (?, 'P4', 'Utan inpris')"),
               {s().klientid});
    mallrad(QStringLiteral("200"), QStringLiteral("Test"), QString(), QStringLiteral("p1 "), 0, 0, 150);
    mallrad(QStringLiteral("200"), QStringLiteral("Test"), QString(), QStringLiteral("P3"), 0, 0, 10);
    mallrad(QStringLiteral("200"), QStringLiteral("Test"), QString(), QStringLiteral("P4"), 0, 0, 10);
    mallrad(QStringLiteral("200"), QStringLiteral("Test"), QString(), QStringLiteral("P9"), 0, 0, 10);
    // Called without a window: it fills the local work table, which is read back below, and
    // returns the description.
    const Mallrutor ut = laddamallen(s(), {QStringLiteral("200"), QString()});
    EXPECT_EQ(ut.beskrivning, QStringLiteral("Test"));
    const Resultat r =
        lokallasning(s(), QStringLiteral("SELECT produktnummer, inpris, teckningsgrad FROM Rabattmall"));
    ASSERT_EQ(r.antal(), 4);
    QHash<QString, std::pair<QVariant, QVariant>> rader;
    // Keyed by trimmed upper-case number, so the row stored as "p1 " is found as P1 whichever form
    // the load keeps.
    for (int i = 0; i < r.antal(); ++i)
        rader.insert(r.text(i, QStringLiteral("produktnummer")).trimmed().toUpper(),
                     {r.varde(i, QStringLiteral("inpris")), r.varde(i, QStringLiteral("teckningsgrad"))});
    ASSERT_TRUE(rader.contains(QStringLiteral("P1")));
    EXPECT_DOUBLE_EQ(rader[QStringLiteral("P1")].first.toDouble(), 100);
    // (150 - 100) / 100 gives 50 percent.
    EXPECT_DOUBLE_EQ(rader[QStringLiteral("P1")].second.toDouble(), 50);
    for (const QString& nr : {QStringLiteral("P3"), QStringLiteral("P4")}) {
        ASSERT_TRUE(rader.contains(nr)) << nr.toStdString();
        EXPECT_FALSE(rader[nr].first.isNull()) << nr.toStdString();
        EXPECT_DOUBLE_EQ(rader[nr].first.toDouble(), 0) << nr.toStdString();
        EXPECT_FALSE(rader[nr].second.isNull()) << nr.toStdString();
        EXPECT_DOUBLE_EQ(rader[nr].second.toDouble(), 0) << nr.toStdString();
    }
    ASSERT_TRUE(rader.contains(QStringLiteral("P9")));
    EXPECT_TRUE(rader[QStringLiteral("P9")].first.isNull());
    EXPECT_TRUE(rader[QStringLiteral("P9")].second.isNull());
}

TEST_F(RabattmallfDb, MallUtanKundTarBeskrivningenFranRaderna) {
    mallrad(QStringLiteral("gem"), QStringLiteral("Gemensam"), QStringLiteral("B"), QString(), 1, 5);
    Rabattmallf& w = fonster();
    EXPECT_EQ(w.Rabattmallnr->text(), QString()); // no customer window
    w.Rabattmallnr->setText(QStringLiteral("GEM"));
    // Enter in the number box is what loads a template; setText alone does not. The stored "gem"
    // must be found although "GEM" was typed.
    QTest::keyClick(w.Rabattmallnr, Qt::Key_Return);
    EXPECT_EQ(w.Rabattmallnr->text(), QStringLiteral("gem")); // as stored
    EXPECT_EQ(w.Mallbeskrivning->text(), QStringLiteral("Gemensam"));
    EXPECT_EQ(radermedinnehall(), 1);

    // A number with no rows keeps both texts.
    w.Rabattmallnr->setText(QStringLiteral("NY"));
    QTest::keyClick(w.Rabattmallnr, Qt::Key_Return);
    EXPECT_EQ(w.Rabattmallnr->text(), QStringLiteral("NY"));
    EXPECT_EQ(w.Mallbeskrivning->text(), QStringLiteral("Gemensam"));
    EXPECT_EQ(radermedinnehall(), 0);
}

TEST_F(RabattmallfDb, AndradRadSparasOchOvrigaRaderBlirKvar) {
    mall100();
    kundfonster(QStringLiteral("100"));
    Rabattmallf& w = fonster();
    // The decimal comma is accepted and the value is stored as 7.5.
    skrivICell(1, Rabattmallf::KolRabatt, QStringLiteral("7,5"));
    QTest::mouseClick(w.godkannamallen, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visade().isEmpty()) << dialogtest::visadeTexter().join(u'\n').toStdString();
    // All four rows come back, not only the edited one, and each has its description changed from
    // "Gammal" to the text in the box, the customer's name.
    EXPECT_EQ(lagrat(QStringLiteral("100")), (QStringList{QStringLiteral("Anna Färg AB|ABC||2|15|0.0000"),
                                                          QStringLiteral("Anna Färg AB|A||1|7.5|0.0000"),
                                                          QStringLiteral("Anna Färg AB||P1|0|0|120.0000"),
                                                          QStringLiteral("Anna Färg AB||P2|0|0|80.0000")}));
    // The window is left empty, ready for another number.
    EXPECT_EQ(w.Rabattmallnr->text(), QString());
    EXPECT_EQ(w.Mallbeskrivning->text(), QString());
    EXPECT_EQ(radermedinnehall(), 0);
}

TEST_F(RabattmallfDb, NyRadMedProduktuppslagOchTg) {
    kundfonster(QStringLiteral("100"));
    Rabattmallf& w = fonster();
    ASSERT_EQ(w.Data1->rowCount(), 1); // the empty row new rows are typed into
    // Typed in lower case; the cell takes over the number as the register writes it, and the
    // lookup fills in name, purchase price, price factor and margin.
    skrivICell(0, Rabattmallf::KolProduktnummer, QStringLiteral("p1"));
    EXPECT_EQ(cell(0, Rabattmallf::KolProduktnummer), QStringLiteral("P1"));
    EXPECT_EQ(cell(0, Rabattmallf::KolProduktnamn), QStringLiteral("Täckfärg vit"));
    EXPECT_DOUBLE_EQ(tal(0, Rabattmallf::KolInpris), 100);
    EXPECT_DOUBLE_EQ(tal(0, Rabattmallf::KolPF), 1.5);
    // With the missing fixed price as 0, (0 - 100) / 100 gives -100 percent.
    EXPECT_DOUBLE_EQ(tal(0, Rabattmallf::KolTG), -100); // no fixed price yet
    EXPECT_EQ(w.Data1->rowCount(), 2);                  // typing into the last row opened the next

    // A fixed price typed in: the margin is now counted on the fixed price.
    skrivICell(0, Rabattmallf::KolFastpris, QStringLiteral("120"));
    // (120 - 100) / 120 gives 16.67 percent. The base depends on which cell was confirmed last:
    // the fixed price here, the purchase price after a product number.
    EXPECT_NEAR(tal(0, Rabattmallf::KolTG), 16.6667, 1e-4);
    // Confirming the product again counts it on the purchase price.
    skrivICell(0, Rabattmallf::KolProduktnummer, QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(tal(0, Rabattmallf::KolTG), 20);
    skrivICell(0, Rabattmallf::KolFastpris, QStringLiteral("0"));
    // A fixed price of 0 cannot be divided by, so the margin is 0 here, not the -100 that the
    // product lookup gave for a missing price.
    EXPECT_DOUBLE_EQ(tal(0, Rabattmallf::KolTG), 0);

    // A number no product has: the message, and the row as it was.
    skrivICell(1, Rabattmallf::KolProduktnummer, QStringLiteral("X9"));
    EXPECT_TRUE(dialogtest::visadeTexter().contains(QStringLiteral("Produkten finns inte registrerad !!!")));
    EXPECT_EQ(cell(1, Rabattmallf::KolProduktnamn), QString());
    EXPECT_EQ(cell(1, Rabattmallf::KolProduktnummer), QStringLiteral("X9"));

    // Approving stores both rows under the number typed, with the customer's name.
    w.Rabattmallnr->setText(QStringLiteral("100"));
    w.Mallbeskrivning->setText(QStringLiteral("Anna Färg AB"));
    QTest::mouseClick(w.godkannamallen, Qt::LeftButton);
    // The unknown number X9 is stored as well: the message informs the user but does not stop the
    // approval.
    EXPECT_EQ(lagrat(QStringLiteral("100")), (QStringList{QStringLiteral("Anna Färg AB||P1|0|0|0.0000"),
                                                          QStringLiteral("Anna Färg AB||X9|0|0|0.0000")}));
}

TEST_F(RabattmallfDb, DatumFyllsIFranArbetsdatum) {
    Rabattmallf& w = fonster();
    // Row 0 is the empty entry row. Each press of Space adds the next part of the session's work
    // date, 2010-06-18: year, month, then day. The cursor ends up after the added text, so the
    // user can type another month or day instead.
    QLineEdit* e = editor(w.Data1->index(0, Rabattmallf::KolFrom));
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_Space);
    EXPECT_EQ(e->text(), QStringLiteral("2010-"));
    EXPECT_EQ(e->cursorPosition(), 5);
    QTest::keyClick(e, Qt::Key_Space);
    EXPECT_EQ(e->text(), QStringLiteral("2010-06-"));
    QTest::keyClick(e, Qt::Key_Space);
    EXPECT_EQ(e->text(), QStringLiteral("2010-06-18"));
    // The text reaches the grid's row only when the editor is confirmed.
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(cell(0, Rabattmallf::KolFrom), QStringLiteral("2010-06-18"));
}

TEST_F(RabattmallfDb, GodkannandeUnderNyttNummerOchTomMall) {
    mall100();
    kundfonster(QStringLiteral("100"));
    Rabattmallf& w = fonster();
    // Changing the number without Enter keeps the loaded rows, so approving works as a copy: they
    // are stored under 200, while template 100 keeps its rows and its old description.
    w.Rabattmallnr->setText(QStringLiteral("200"));
    QTest::mouseClick(w.godkannamallen, Qt::LeftButton);
    EXPECT_EQ(lagrat(QStringLiteral("200")).size(), 4);
    EXPECT_EQ(lagrat(QStringLiteral("100")).size(), 4);
    EXPECT_TRUE(lagrat(QStringLiteral("100")).first().startsWith(QStringLiteral("Gammal|")));

    // An empty grid approved removes the template of the number in the box.
    w.Rabattmallnr->setText(QStringLiteral("100"));
    QTest::keyClick(w.Rabattmallnr, Qt::Key_Return);
    // Ctrl+Delete removes the current row and the rows below move up, so the top row is chosen
    // each time. The counter starts from the row count before the first deletion, which covers
    // them all.
    for (int r = w.Data1->rowCount() - 1; r >= 0; --r) {
        w.TDBGrid1->setCurrentIndex(w.Data1->index(0, Rabattmallf::KolProdGr));
        QTest::keyClick(w.TDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    }
    EXPECT_EQ(radermedinnehall(), 0);
    // Approving replaces what is stored under the number in the box, so no rows means that the
    // template disappears. Template 200 must not be touched.
    QTest::mouseClick(w.godkannamallen, Qt::LeftButton);
    EXPECT_TRUE(lagrat(QStringLiteral("100")).isEmpty());
    EXPECT_EQ(lagrat(QStringLiteral("200")).size(), 4);
}

TEST_F(RabattmallfDb, ForLangTextVagrasInnanNagotTasBort) {
    mall100();
    kundfonster(QStringLiteral("100"));
    Rabattmallf& w = fonster();
    // Compared after each refused approval, to show that the check runs before anything stored is
    // deleted.
    const QStringList fore = lagrat(QStringLiteral("100"));
    skrivICell(1, Rabattmallf::KolProdGr,
               QStringLiteral("ABCDEFGHIJK")); // 11 characters, the column holds 10
    QTest::mouseClick(w.godkannamallen, Qt::LeftButton);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    // Rows are counted from 1 in messages: grid row 1 is "rad 2".
    EXPECT_TRUE(dialogtest::visade().first().text.contains(QStringLiteral("ProdGr på rad 2")));
    EXPECT_EQ(lagrat(QStringLiteral("100")), fore);
    // Nothing typed is lost: the rows and the boxes stay for the user to correct.
    EXPECT_EQ(cell(1, Rabattmallf::KolProdGr), QStringLiteral("ABCDEFGHIJK"));
    EXPECT_EQ(w.Rabattmallnr->text(), QStringLiteral("100"));

    // Cleared so that the count below covers only the second approval.
    dialogtest::rensaVisade();
    // Puts a code that fits back in, leaving the price list as the only fault. The cell accepts
    // "tre" while typing, and it is approval that refuses it.
    skrivICell(1, Rabattmallf::KolProdGr, QStringLiteral("AB"));
    skrivICell(1, Rabattmallf::KolPrislista, QStringLiteral("tre"));
    QTest::mouseClick(w.godkannamallen, Qt::LeftButton);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(
        dialogtest::visade().first().text.contains(QStringLiteral("Prislista på rad 2 är inget tal")));
    EXPECT_EQ(lagrat(QStringLiteral("100")), fore);
}

TEST_F(RabattmallfDb, AterkomstBehallerOsparadeRaderTillsKundenByts) {
    mall100();
    kund(QStringLiteral("200"), QStringLiteral("Bertil Bygg"));
    kundfonster(QStringLiteral("100"));
    Rabattmallf& w = fonster();
    skrivICell(1, Rabattmallf::KolRabatt, QStringLiteral("9"));
    // Back from the preview or another window: the edit is still there.
    w.aktiveras();
    EXPECT_DOUBLE_EQ(tal(1, Rabattmallf::KolRabatt), 9);
    // Another customer in the customer window brings that customer's template.
    kundfonster(QStringLiteral("200"));
    w.aktiveras();
    EXPECT_EQ(w.Rabattmallnr->text(), QStringLiteral("200"));
    EXPECT_EQ(w.Mallbeskrivning->text(), QStringLiteral("Bertil Bygg"));
    EXPECT_EQ(radermedinnehall(), 0);
}

TEST_F(RabattmallfDb, UtskriftVisarRaderSomInteGodkantsAnnu) {
    mall100();
    kundfonster(QStringLiteral("100"));
    Rabattmallf& w = fonster();
    // Confirmed in the grid but not approved, so only the local copy has XYZ while the server
    // still has ABC.
    skrivICell(0, Rabattmallf::KolProdGr, QStringLiteral("XYZ"));
    // Printing must start from the first row wherever the user stands in the grid.
    w.TDBGrid1->setCurrentIndex(w.Data1->index(2, Rabattmallf::KolProdGr)); // a row in the middle is current
    // Must exist before the click, since it records the documents printed while it is in place.
    Inspelning inspelning;
    QTest::mouseClick(w.Utskrift, Qt::LeftButton);
    ASSERT_EQ(inspelning.dokument.size(), 1);
    QStringList grupper;
    for (const Ritpost& p : inspelning.dokument[0].allaTexter())
        if (p.pos.x() == 20 && p.pos.y() >= 60) grupper.append(p.text);
    EXPECT_EQ(grupper, (QStringList{QStringLiteral("XYZ"), QStringLiteral("A")}));
    EXPECT_EQ(radermedinnehall(), 4); // printing changes nothing on screen
    // Printing did not save either: the stored row still has the old group and description.
    EXPECT_EQ(lagrat(QStringLiteral("100")).first(), QStringLiteral("Gammal|ABC||2|15|0.0000"));
}

// A failing insert on the server (here a trigger of the embedded database) must leave the stored template
// whole: the delete and the inserts are one transaction.
class RabattmallfTransaktion : public RabattmallfDb {};

TEST_F(RabattmallfTransaktion, MisslyckadSparningLamnarMallenOrord) {
    // The trigger below is written in SQLite's own syntax, so other databases skip the test.
    if (miljo->backend() != Backend::SQLite) GTEST_SKIP();
    mall100();
    // Stops only rows with product number BOOM, so the other rows of the same approval insert
    // normally and must be undone together with the delete.
    miljo->kor(
        QStringLiteral("CREATE TRIGGER stopp BEFORE INSERT ON Rabattmall WHEN NEW.Produktnummer = 'BOOM' "
                       "BEGIN SELECT RAISE(ABORT, 'stopp'); END"));
    kundfonster(QStringLiteral("100"));
    Rabattmallf& w = fonster();
    const QStringList fore = lagrat(QStringLiteral("100"));
    // Left without Enter: the insert can fail only if the approval also picks up the text in the
    // editor that is still open.
    skrivICell(3, Rabattmallf::KolProduktnummer, QStringLiteral("BOOM"), false);
    QTest::mouseClick(w.godkannamallen, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visadeTexter().join(u'\n').contains(QStringLiteral("Mallen kunde inte sparas")));
    EXPECT_EQ(lagrat(QStringLiteral("100")), fore);
    // The window is not emptied as after a successful approval, so the user can correct the row
    // and try again.
    EXPECT_EQ(radermedinnehall(), 4);
}

} // namespace
