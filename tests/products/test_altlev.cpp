// Alternative suppliers: loaded for the product shown, edited and saved under that product only, and
// picked for the purchase window.
#include "core/fonster/fonster.h"
#include "products/fonster/altlev.h"
#include "products/fonster/prod10.h"
#include "products/fonster/registrering.h"
#include "produktmiljo.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>

namespace {

// Opens the alternative-supplier window from the product window, types into its grid, saves, and
// reads the Altlev table back. SetUp registers the product windows and stores products A1 and B2,
// with one supplier for A1 in the session's company and one in company ANNAN. The session carries
// what the windows tell each other: anropandeform names the calling window, and the altlev fields
// take a pick to the purchase side. Results are checked in the table through lagrade, and a closed
// window must have its deferred deletion run before oppetFonster stops finding it.
class AltlevDb : public ProduktDb {
protected:
    void SetUp() override {
        ProduktDb::SetUp();
        registreraProduktfonster();
        produkt(QStringLiteral("A1"), QStringLiteral("Lack"));
        produkt(QStringLiteral("B2"), QStringLiteral("Olja"));
        lev(QStringLiteral("A1"), QStringLiteral("Färg AB"), QStringLiteral("X1"), 12.5);
        lev(QStringLiteral("A1"), QStringLiteral("Annans AB"), QStringLiteral("Z9"), 1,
            QStringLiteral("ANNAN"));
    }
    // The windows are deleted while the session and the database still exist. oppetFonster gives
    // null for a window that is not open, and deleting null does nothing.
    void TearDown() override {
        for (const char* namn : {"Altlev", "Prod10"})
            delete oppetFonster(QString::fromLatin1(namn), s());
        ProduktDb::TearDown();
    }
    void lev(const QString& prodnr, const QString& namn, const QString& best, double pris,
             const QString& klient = {}) {
        miljo->kor(QStringLiteral("INSERT INTO Altlev (clientid, prodnr, Levnamn, Bestnummer, Text, "
                                  "Altinpris) VALUES (?, ?, ?, ?, ?, ?)"),
                   {klient.isEmpty() ? s().klientid : klient, prodnr, namn, best,
                    QStringLiteral("Text ") + namn, pris});
    }
    // Reads the table and not the grid, for one company and one product. The price is formatted
    // without trailing zeros, so 12.5 gives "Färg AB|X1|12.5" and 1 gives "Annans AB|Z9|1".
    QStringList lagrade(const QString& prodnr, const QString& klient = {}) {
        const Resultat r = serverlasning(s(),
                                         QStringLiteral("SELECT Levnamn, Bestnummer, Altinpris FROM Altlev "
                                                        "WHERE clientid = ? AND prodnr = ? ORDER BY Levnamn"),
                                         {klient.isEmpty() ? s().klientid : klient, prodnr});
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut.append(QStringLiteral("%1|%2|%3")
                          .arg(r.text(i, QStringLiteral("Levnamn")), r.text(i, QStringLiteral("Bestnummer")))
                          .arg(r.tal(i, QStringLiteral("Altinpris"))));
        return ut;
    }
    Prod10* produktfonster() {
        auto* p = qobject_cast<Prod10*>(oppnaFonster(QStringLiteral("Prod10"), s()));
        visaAktivt(p);
        return p;
    }
    // The product window's button opens the window for the product shown.
    Altlev* altlev(Prod10* p) {
        p->vaBtn1->click();
        auto* a = qobject_cast<Altlev*>(oppetFonster(QStringLiteral("Altlev"), s()));
        visaAktivt(a);
        return a;
    }
    // Edits a cell as a user does: focus, current cell, editor, text, Enter. A failed assertion
    // leaves only this helper, so the test goes on with the cell unwritten.
    void skrivCell(Altlev* a, int rad, int kolumn, const QString& text) {
        const QModelIndex i = a->data1->index(rad, kolumn);
        a->TDBGrid1->setFocus();
        a->TDBGrid1->setCurrentIndex(i);
        a->TDBGrid1->edit(i);
        QLineEdit* e = nullptr;
        // The editor is the visible line edit that overlaps the rectangle of the cell; any other
        // line edit in the viewport is passed over.
        for (QLineEdit* r : a->TDBGrid1->viewport()->findChildren<QLineEdit*>())
            if (r->isVisible() && r->geometry().intersects(a->TDBGrid1->visualRect(i))) e = r;
        ASSERT_NE(e, nullptr);
        e->selectAll();
        // Typed as the keyboard would insert it (the test keyboard knows no lower-case å, ä, ö).
        e->insert(text);
        enter(e);
        // The grid commits the cell once the editor has handled the key.
        QApplication::processEvents();
    }
    QString cell(Altlev* a, int rad, int kolumn) {
        return a->data1->data(a->data1->index(rad, kolumn)).toString();
    }
    // A closed window is gone once its deletion has run.
    static void stangda() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(AltlevDb, VisarProduktensLeverantorerOchSparar) {
    Prod10* p = produktfonster();
    Altlev* a = altlev(p);
    EXPECT_EQ(s().anropandeform, QStringLiteral("Prodreg"));
    EXPECT_EQ(a->Label1->text(), QStringLiteral("A1"));
    ASSERT_EQ(a->data1->rowCount(), 2); // the stored row and the row for a new supplier
    EXPECT_EQ(cell(a, 0, Altlev::KolLevnamn), QStringLiteral("Färg AB"));

    skrivCell(a, 1, Altlev::KolLevnamn, QStringLiteral("O'Brien Färg"));
    skrivCell(a, 1, Altlev::KolBestnummer, QStringLiteral("B-7"));
    // Typed with a decimal comma; the model holds the number 12.5, and that is what the table
    // gets.
    skrivCell(a, 1, Altlev::KolAltinpris, QStringLiteral("12,50"));
    EXPECT_EQ(a->data1->data(a->data1->index(1, Altlev::KolAltinpris)).toDouble(), 12.5);
    a->Spara->click();
    stangda();
    EXPECT_EQ(oppetFonster(QStringLiteral("Altlev"), s()), nullptr);
    EXPECT_EQ(lagrade(QStringLiteral("A1")),
              (QStringList{QStringLiteral("Färg AB|X1|12.5"), QStringLiteral("O'Brien Färg|B-7|12.5")}));
    EXPECT_EQ(lagrade(QStringLiteral("A1"), QStringLiteral("ANNAN")),
              QStringList{QStringLiteral("Annans AB|Z9|1")});

    // Emptied and saved: the product's suppliers of this company are gone, the other company's stay.
    a = altlev(p);
    // Row 0 both times: when Färg AB is gone, O'Brien Färg has moved up to row 0. What remains is
    // the row for a new supplier, hence the count of 1.
    for (int i = 0; i < 2; ++i) {
        a->TDBGrid1->setFocus();
        a->TDBGrid1->setCurrentIndex(a->data1->index(0, 0));
        QTest::keyClick(a->TDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    }
    EXPECT_EQ(a->data1->rowCount(), 1);
    a->Spara->click();
    EXPECT_EQ(lagrade(QStringLiteral("A1")), QStringList{});
    EXPECT_EQ(lagrade(QStringLiteral("A1"), QStringLiteral("ANNAN")).size(), 1);
}

TEST_F(AltlevDb, LeverantorFranListanBeharRaderna) {
    Prod10* p = produktfonster();
    Altlev* a = altlev(p);
    // The new row gets an order number but no name, so that the picked name can be seen to land in
    // the same row and leave the number alone.
    skrivCell(a, 1, Altlev::KolBestnummer, QStringLiteral("N-1"));
    a->leverant->click();
    EXPECT_EQ(s().anropandeform, QStringLiteral("Altlev"));
    // The supplier list writes its pick and hides; this window is activated again.
    a->tagEmotLeverantor(QStringLiteral("Valda Leverantören"));
    // Going by the product window gives the supplier window a new activation. anropandeform is
    // still Altlev here, and the unsaved rows stay; the next test sets it to Prodreg and the rows
    // are loaded anew.
    visaAktivt(p);
    visaAktivt(a);
    ASSERT_GE(a->data1->rowCount(), 2);
    EXPECT_EQ(cell(a, 1, Altlev::KolLevnamn), QStringLiteral("Valda Leverantören"));
    EXPECT_EQ(cell(a, 1, Altlev::KolBestnummer), QStringLiteral("N-1"));
    EXPECT_EQ(cell(a, 0, Altlev::KolLevnamn), QStringLiteral("Färg AB"));
}

TEST_F(AltlevDb, RadernaSparasAldrigUnderEnAnnanProdukt) {
    Prod10* p = produktfonster();
    Altlev* a = altlev(p);
    skrivCell(a, 1, Altlev::KolLevnamn, QStringLiteral("Ny lev"));
    a->leverant->click(); // editing goes on through the supplier list

    // The product window moves on to B2 meanwhile.
    visaAktivt(p);
    p->Framat->click();
    ASSERT_EQ(p->prodnr->text(), QStringLiteral("B2"));
    visaAktivt(a);
    // The rows on screen were loaded for A1, so the window keeps A1 and saves there: the old row
    // and the new one make 2, and B2 gets none.
    EXPECT_EQ(a->Label1->text(), QStringLiteral("A1"));
    a->Spara->click();
    stangda();
    EXPECT_EQ(lagrade(QStringLiteral("A1")).size(), 2);
    EXPECT_EQ(lagrade(QStringLiteral("B2")), QStringList{});

    // Opened again for B2 with unsaved rows of B2, then the product window goes back to A1: the question
    // is answered No, the rows of A1 are shown and nothing is stored under either.
    a = altlev(p);
    EXPECT_EQ(a->Label1->text(), QStringLiteral("B2"));
    // B2 has no suppliers, so row 0 is the row for a new one.
    skrivCell(a, 0, Altlev::KolLevnamn, QStringLiteral("Bara för B2"));
    visaAktivt(p);
    p->Bakat->click();
    // Set by hand to what opening from the product window leaves, so that the activation takes up
    // the product shown there. The recorded messages are cleared next, so the count of 1 is the
    // question alone.
    s().anropandeform = QStringLiteral("Prodreg");
    dialogtest::rensaVisade();
    visaAktivt(a);
    EXPECT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(a->Label1->text(), QStringLiteral("A1"));
    EXPECT_EQ(cell(a, 0, Altlev::KolLevnamn), QStringLiteral("Färg AB"));
    EXPECT_EQ(lagrade(QStringLiteral("B2")), QStringList{});
}

TEST_F(AltlevDb, ValIInkopslageLamnarLeverantorenTillBestallningen) {
    // Purchase mode lives in the session and is set before the window opens; the product number
    // comes from there too, since no product window is open.
    s().altlevlage = QStringLiteral("Beställning");
    s().altlevprodnummer = QStringLiteral("A1");
    auto* a = qobject_cast<Altlev*>(oppnaFonster(QStringLiteral("Altlev"), s()));
    visaAktivt(a);
    EXPECT_EQ(a->Label1->text(), QStringLiteral("A1"));
    const QRect rad = a->TDBGrid1->visualRect(a->data1->index(0, Altlev::KolText));
    QTest::mouseClick(a->TDBGrid1->viewport(), Qt::LeftButton, {}, rad.center());
    // The double click is in the Text column, yet the whole supplier is picked: name, order
    // number, text and price go to the session, the mode becomes NyProd and the window hides.
    QTest::mouseDClick(a->TDBGrid1->viewport(), Qt::LeftButton, {}, rad.center());
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(s().altlevlage, QStringLiteral("NyProd"));
    EXPECT_EQ(s().altlevnamn, QStringLiteral("Färg AB"));
    EXPECT_EQ(s().altlevbestnummer, QStringLiteral("X1"));
    EXPECT_EQ(s().altlevtext, QStringLiteral("Text Färg AB"));
    EXPECT_EQ(s().altlevinpris, 12.5);

    // Opened from the product window a pick changes nothing and the window stays.
    Prod10* p = produktfonster();
    a = altlev(p);
    // The mode is NyProd by now, left by the first pick, and must still be so afterwards.
    a->TDBGrid1_Valj(0);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(s().altlevlage, QStringLiteral("NyProd"));
}

TEST_F(AltlevDb, MisslyckadSparningBeharDeSparadeRaderna) {
    // The trigger makes each insert into Altlev fail. PostgreSQL needs a function for it, while
    // SQLite can raise the error in the trigger body.
    if (miljo->backend() == Backend::PostgreSQL) {
        miljo->kor(QStringLiteral("CREATE FUNCTION neka() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                  "'nekad'; END $$ LANGUAGE plpgsql"));
        miljo->kor(QStringLiteral(
            "CREATE TRIGGER nej BEFORE INSERT ON Altlev FOR EACH ROW EXECUTE FUNCTION neka()"));
    } else {
        miljo->kor(QStringLiteral(
            "CREATE TRIGGER nej BEFORE INSERT ON Altlev BEGIN SELECT RAISE(ABORT, 'nekad'); END"));
    }
    Prod10* p = produktfonster();
    Altlev* a = altlev(p);
    skrivCell(a, 1, Altlev::KolLevnamn, QStringLiteral("Ny"));
    a->Spara->click();
    EXPECT_NE(oppetFonster(QStringLiteral("Altlev"), s()), nullptr);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(QStringLiteral("Leverantörerna kunde inte sparas")));
    // Saving replaces the product's rows, so nothing of the save may remain when the insert fails:
    // the old row is still there and the new one is not.
    EXPECT_EQ(lagrade(QStringLiteral("A1")), QStringList{QStringLiteral("Färg AB|X1|12.5")});
}

} // namespace
