// The windows beside the recipe window, driven as a user drives them: the decanting order with its
// packages, synonym and print; the safety-information register; the recipe remark; and the
// dangerous-goods data of a product.
#include "core/fonster/fonster.h"
#include "printing/utskriftsenhet.h"
#include "products/fonster/prod10.h"
#include "receptmiljo.h"
#include "recipes/farliggods.h"
#include "recipes/fonster/farliggods.h"
#include "recipes/fonster/omtappning.h"
#include "recipes/fonster/recept.h"
#include "recipes/fonster/registrering.h"
#include "recipes/fonster/skyddsinformation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Sets up one recipe, R1, whose only line is BAS and whose safety code S1 has a text with a comma
// and apostrophes, so that a query built by pasting texts together would show. Two packaging
// products, one of them another company's, test the selection by company.
class OmtappningDb : public ReceptmiljoDb {
protected:
    void SetUp() override {
        ReceptmiljoDb::SetUp();
        skapatabell(s(), u"farliggods"_s);
        registreraReceptfonster();
        produkt(u"BAS"_s, u"Basfärg"_s, 10, 1);
        rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"produkttyp"_s},
            {u"E1"_s, u"Plåtburk"_s, u"EMB"_s});
        rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"produkttyp"_s},
            {u"E2"_s, u"Annans"_s, u"EMB"_s}, u"ANNAN"_s);
        receptrad(u"R1"_s, 1, u"BAS"_s, 10);
        // receptrad stores the prompt Välj kod as the safety code, so R1 is given its real code
        // here, matching the Skyddsinfo row below.
        serverskrivning(s(), u"UPDATE recept SET SIKod = ? WHERE receptnr = ?"_s, {u"S1"_s, u"R1"_s},
                        s().receptdatabasnamn);
        serverskrivning(s(), u"INSERT INTO Skyddsinfo (SIKod, SIText) VALUES (?, ?)"_s,
                        {u"S1"_s, u"Brandfarligt, 'undvik' gnistor"_s}, s().receptdatabasnamn);
    }
    // Chooses a recipe as a user does, by typing the code and pressing Return. The key is sent to
    // the combo box's line edit, where the typing takes place.
    static void valj(Omtappning& f, const QString& kod) {
        f.Receptkod->setEditText(kod);
        QTest::keyClick(f.Receptkod->lineEdit(), Qt::Key_Return);
    }
    // Sorted by weight, so row 0 is the lightest package.
    Resultat emb() { return receptdb(u"SELECT Vikt, tolerans, emb FROM produktemb ORDER BY Vikt"_s); }
};

// Receives what the desktop would open, so no browser starts.
class Webblasare : public QObject {
    Q_OBJECT
public:
    QList<QUrl> oppnade;
public slots:
    // setUrlHandler finds this by its name as a string, so it must remain a slot taking a QUrl. A
    // changed name would still compile.
    void oppna(const QUrl& u) { oppnade.append(u); }
};

} // namespace

TEST_F(OmtappningDb, ReceptfonstretsMenyerOppnarFonstren) {
    recept f(s());
    f.Omtapp->trigger();
    auto* o = oppetFonster(u"Omtappning"_s, s());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->windowTitle(), u"Omtappning"_s);
    f.Skyddsin->trigger();
    ASSERT_NE(oppetFonster(u"Skyddsinformation"_s, s()), nullptr);
    f.Receptoption->click();
    QTest::mouseClick(f.ReceptAnm, Qt::LeftButton);
    ASSERT_NE(oppetFonster(u"ReceptAnmärkningar"_s, s()), nullptr);
    // The names contain ä, hence fromUtf8. The windows are found by name and deleted here, while
    // the recipe window and the session still exist.
    for (const char* n : {"Omtappning", "Skyddsinformation", "ReceptAnmärkningar"})
        delete oppetFonster(QString::fromUtf8(n), s());
}

TEST_F(OmtappningDb, ReceptSynonymOchSkyddstext) {
    Omtappning f(s());
    EXPECT_EQ(f.enhet->count(), 1); // only the company's own packaging products
    EXPECT_EQ(f.enhet->itemText(0), u"Plåtburk"_s);
    // The prompt is only text in the edit field: the list has one entry, and that is Plåtburk.
    EXPECT_EQ(f.enhet->currentText(), u"Välj emballage"_s);
    valj(f, u"R1"_s);
    EXPECT_EQ(f.receptnamnr->text(), u"Blå"_s);
    EXPECT_EQ(f.SIText->text(), u"Brandfarligt, 'undvik' gnistor"_s);
    // No synonym is saved for R1 yet. Once BAS is stored below, loading R1 again shows the product
    // number and, from the product register, the name Basfärg.
    EXPECT_EQ(f.synonym->text(), finnsEj);
    EXPECT_EQ(f.embunderhall->title(), u"R1"_s);

    f.Receptkod->setEditText(u"R1"_s);
    f.synprodnr->setText(u"BAS"_s);
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    EXPECT_EQ(hamptasysprodnr(s(), u"R1"_s), u"BAS"_s);
    valj(f, u"R1"_s);
    EXPECT_EQ(f.synprodnr->text(), u"BAS"_s);
    EXPECT_EQ(f.synonym->text(), u"Basfärg"_s);
}

// A package saved, chosen and deleted; the delete asks nothing.
TEST_F(OmtappningDb, ForpackningSparasValjsOchRaderas) {
    Omtappning f(s());
    valj(f, u"R1"_s);
    f.show(); // the maintenance frame's buttons are laid out once the window shows
    f.Check1->click();
    EXPECT_FALSE(f.embunderhall->isHidden());
    f.fvikt->setText(u"2,5"_s);
    f.femb->setEditText(u"Hink"_s);
    f.ftol->setText(u"12"_s);
    f.fspar->click();
    // The same weight and type again: the tolerance is replaced.
    f.fvikt->setText(u"2,5"_s);
    f.femb->setEditText(u"Hink"_s);
    f.ftol->setText(u"14"_s);
    f.fspar->click();
    Resultat r = emb();
    // Two saves leaving one row show that weight and type together identify a package. The
    // tolerance is not part of that, so 14 replaces 12.
    ASSERT_EQ(r.antal(), 1);
    EXPECT_DOUBLE_EQ(r.tal(0, u"Vikt"_s), 2.5);
    EXPECT_DOUBLE_EQ(r.tal(0, u"tolerans"_s), 14);
    ASSERT_EQ(f.Forpackning->count(), 1);
    EXPECT_EQ(f.Forpackning->itemText(0), u"1 - 2,5Kg Hink"_s);

    // setCurrentIndex does not emit activated, which Qt sends only when the user chooses, so the
    // test emits it itself to make the window load the package.
    f.Forpackning->setCurrentIndex(0);
    emit f.Forpackning->activated(0);
    EXPECT_EQ(f.vikt->text(), u"2,5"_s);
    EXPECT_EQ(f.emballage->currentText(), u"Hink"_s);
    EXPECT_EQ(f.tolerans->text(), u"14"_s);
    EXPECT_EQ(f.fvikt->text(), u"2,5"_s); // the frame is open: ready for change or deletion
    EXPECT_EQ(f.ftol->text(), u"14"_s);

    // Dialogs shown earlier stay in the record, so the number before the click is compared with
    // the number after it.
    const int fore = int(dialogtest::visade().size());
    f.fradera->click();
    EXPECT_EQ(int(dialogtest::visade().size()), fore);
    EXPECT_EQ(emb().antal(), 0);
    EXPECT_EQ(f.Forpackning->count(), 0);

    // Free-text mode hides the save, not the delete.
    QTest::mouseClick(f.titel, Qt::LeftButton);
    EXPECT_EQ(f.Medd->text(), u"Fritext läge"_s);
    EXPECT_TRUE(f.fspar->isHidden());
    EXPECT_FALSE(f.fradera->isHidden());
}

TEST_F(OmtappningDb, StandardtoleransNarViktenLamnas) {
    Omtappning f(s());
    f.vikt->setText(u"0,75"_s);
    // Called directly because the window is never shown, and a field in a hidden window has no
    // keyboard focus to lose.
    f.vikt_LostFocus();
    EXPECT_EQ(f.tolerans->text(), u"4"_s);
    f.vikt->setText(u"4"_s);
    f.vikt_LostFocus();
    EXPECT_EQ(f.tolerans->text(), u"4"_s); // a tolerance other than 0 stays
}

TEST_F(OmtappningDb, UtskriftMedOchUtanSkyddstext) {
    Omtappning f(s());
    valj(f, u"R1"_s);
    f.antal->setText(u"4"_s);
    f.vikt->setText(u"5"_s);
    f.tolerans->setText(u"25"_s);
    f.specvikt->setChecked(true);
    QTest::mouseClick(f.utskrift, Qt::LeftButton);
    QStringList t = texter(forhandsvisning()->vsPrinter->dokument());
    EXPECT_TRUE(t.contains(u"OMTAPPNINGSORDER"_s));
    EXPECT_TRUE(t.contains(u"Blå"_s));
    // Neither a synonym nor a package was chosen, so the order prints the texts standing in those
    // fields, the prompt included.
    EXPECT_TRUE(t.contains(u"Omtappas från: Finns ej i   Välj emballage"_s));
    EXPECT_TRUE(t.contains(u"Antal: 4 stycken"_s));
    // The weight is printed in kilograms with three decimals, so 5 becomes 5,000, while the
    // tolerance is printed in grams as typed.
    EXPECT_TRUE(t.contains(u"Vikt: 5,000 kg   ± 25 gram "_s));
    EXPECT_TRUE(t.contains(u"Brandfarligt, 'undvik' gnistor"_s));
    // The recipe's own safety text takes the place of the fixed block, which the second printout
    // below gets instead.
    EXPECT_FALSE(t.contains(u"Skyddsblad1"_s));
    EXPECT_EQ(t.count(u"X"_s), 1);
    EXPECT_TRUE(t.contains(u"Datum: "_s + s().arbetsdatum));

    // Free text and no safety text: the fixed block.
    QTest::mouseClick(f.titel, Qt::LeftButton);
    f.Receptkod->setEditText(u"Fri produkt"_s);
    f.synprodnr->setText(u"Från fat"_s);
    f.SIText->clear();
    f.vikt->clear();
    QTest::mouseClick(f.utskrift, Qt::LeftButton);
    t = texter(forhandsvisning()->vsPrinter->dokument());
    EXPECT_TRUE(t.contains(u"Fri produkt"_s));
    EXPECT_TRUE(t.contains(u"Omtappas från: Från fat i   Välj emballage"_s));
    // An empty weight leaves its place blank and does not print as 0,000.
    EXPECT_TRUE(t.contains(u"Vikt:  kg   ± 25 gram "_s));
    EXPECT_EQ(t.count(u"Pärm F1"_s), 2);
    EXPECT_TRUE(t.contains(u"Skyddsblad2"_s));
    // This is the second print into the preview. Still one page means that it replaced the first
    // and was not added after it.
    EXPECT_EQ(forhandsvisning()->vsPrinter->antalsidor(), 1);
}

TEST_F(OmtappningDb, SkyddsinformationSparasOchRaderas) {
    Skyddsinformation f(s());
    // The one entry is S1 from the fixture; the prompt is not in the list.
    ASSERT_EQ(f.SIKod->count(), 1);
    EXPECT_EQ(f.SIKod->currentText(), u"Välj kod"_s);
    f.SIKod->setEditText(u"A1"_s);
    f.SIText->setText(u"Frätande, 'farligt'"_s);
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    EXPECT_EQ(f.SIKod->count(), 2);
    // A1 comes before S1, and the index 0 used further down, in the list as well as in koder,
    // relies on that order.
    EXPECT_EQ(f.SIKod->itemText(0), u"A1"_s);
    EXPECT_TRUE(f.SIText->text().isEmpty());
    const auto koder = hamtaSIKoder(s());
    EXPECT_EQ(koder[0].text, u"Frätande, 'farligt'"_s); // stored as typed

    f.SIKod->setCurrentIndex(0);
    emit f.SIKod->activated(0);
    EXPECT_EQ(f.SIText->text(), u"Frätande, 'farligt'"_s);
    // The answer is set before the click because the question is asked and answered within it. No
    // must leave both codes, and yes removes only A1.
    dialogtest::svaraNej();
    QTest::mouseClick(f.radera, Qt::LeftButton);
    EXPECT_EQ(hamtaSIKoder(s()).size(), 2);
    dialogtest::svaraJa();
    QTest::mouseClick(f.radera, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().last().text, u"Vill du verkligen ta bort posten ?"_s);
    ASSERT_EQ(hamtaSIKoder(s()).size(), 1);
    EXPECT_EQ(f.SIKod->count(), 1);
    EXPECT_EQ(f.SIKod->itemText(0), u"S1"_s);
}

TEST_F(OmtappningDb, ReceptanmarkningSparasSomSkriven) {
    // The remark window takes its recipe from the session, so this must be set before the window
    // is created.
    s().aktreceptnr = u"R1"_s;
    {
        // Created with new because WA_DeleteOnClose makes the window delete itself when it closes.
        // For the same reason f is not used after the click on Spara.
        auto* f = new ReceptAnmarkningar(s());
        EXPECT_EQ(f->Receptnrl->text(), u"R1"_s);
        EXPECT_TRUE(f->ReceptANM->text().isEmpty());
        f->ReceptANM->setText(u"Rör om, låt 'vila'"_s);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QTest::mouseClick(f->Spara, Qt::LeftButton);
    }
    EXPECT_EQ(hamtaanmarkning(s(), u"R1"_s), u"Rör om, låt 'vila'"_s);
    // A new window has to fetch the remark from the database, so this shows more than text left in
    // a field.
    ReceptAnmarkningar g(s());
    EXPECT_EQ(g.ReceptANM->text(), u"Rör om, låt 'vila'"_s);
}

TEST_F(OmtappningDb, FarligtGodsFranProduktfonstret) {
    // Another company's row for the same product number. It must neither show in the window nor be
    // changed by the saves, which the last query on ANNAN checks.
    rad(u"farliggods"_s, {u"prodnr"_s, u"amnesnr"_s}, {u"BAS"_s, u"ANNANS"_s}, u"ANNAN"_s);
    auto* p = new Prod10(s());
    p->prodnr->setText(u"BAS"_s);
    p->prodnamn->setText(u"Basfärg"_s);
    // Makes the window registry hand out p, so that the Prod10 opened by name is the very one
    // whose fields were filled above.
    registreraFonster(u"Prod10"_s, [p](Session&, QWidget*) { return p; });
    oppnaFonster(u"Prod10"_s, s());
    QTest::mouseClick(p->farlig, Qt::LeftButton);
    auto* f = qobject_cast<Farliggods*>(oppetFonster(u"Farliggods"_s, s()));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isModal());
    EXPECT_EQ(f->Prodnr->text(), u"BAS"_s);
    EXPECT_EQ(f->Prodnamn->text(), u"Basfärg"_s);
    EXPECT_TRUE(f->amnesnr->text().isEmpty()); // another company's row is not this one's
    EXPECT_EQ(f->Vikt->text(), u"0"_s);
    f->amnesnr->setText(u"UN1263"_s);
    f->amnesnamn->setText(u"Färg, brandfarlig"_s);
    f->emballagetyp->setEditText(u"Säck"_s);
    f->Vikt->setText(u"2,5"_s);
    f->infadress->setText(u"www.exempel.se/blad"_s);
    QTest::mouseClick(f->Spara, Qt::LeftButton);
    // The second save meets the row made by the first and must update it; the count below would
    // otherwise be 2.
    QTest::mouseClick(f->Spara, Qt::LeftButton);
    f->close();

    EXPECT_EQ(serverlasning(s(), u"SELECT * FROM farliggods WHERE clientid = ?"_s, {s().klientid}).antal(),
              1);
    QTest::mouseClick(p->farlig, Qt::LeftButton);
    // The window was closed, so the old pointer is not used again. The values checked next have
    // been read back from the database.
    f = qobject_cast<Farliggods*>(oppetFonster(u"Farliggods"_s, s()));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->amnesnamn->text(), u"Färg, brandfarlig"_s);
    EXPECT_EQ(f->emballagetyp->currentText(), u"Säck"_s);
    EXPECT_EQ(f->Vikt->text(), u"2,5"_s);
    EXPECT_EQ(hamtafarliggods(s(), u"BAS"_s)->infoadress, u"www.exempel.se/blad"_s);
    EXPECT_EQ(serverlasning(s(), u"SELECT amnesnr FROM farliggods WHERE clientid = 'ANNAN'"_s)
                  .text(0, u"amnesnr"_s),
              u"ANNANS"_s);

    // The address opens only as a web page.
    Webblasare w;
    // The file scheme is caught too, so that an address opened against the rule would be recorded
    // in w and fail the count below.
    QDesktopServices::setUrlHandler(u"http"_s, &w, "oppna");
    QDesktopServices::setUrlHandler(u"https"_s, &w, "oppna");
    QDesktopServices::setUrlHandler(u"file"_s, &w, "oppna");
    QTest::mouseClick(f->explorer, Qt::LeftButton);
    f->infadress->setText(u"file:///etc/passwd"_s);
    QTest::mouseClick(f->explorer, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visade().last().text.startsWith(u"Infoadressen öppnas bara som webbsida"_s));
    f->infadress->clear();
    QTest::mouseClick(f->explorer, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().last().text, u"Ingen infoadress är angiven."_s);
    // The handlers apply to the whole process. They are removed before the ASSERT that follows,
    // which could leave the test early and let them reach later tests.
    QDesktopServices::unsetUrlHandler(u"http"_s);
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QDesktopServices::unsetUrlHandler(u"file"_s);
    ASSERT_EQ(w.oppnade.size(), 1);
    EXPECT_EQ(w.oppnade[0].toString(), u"http://www.exempel.se/blad"_s);
    f->close();
    p->close();
}

TEST(Webbadress, BaraWebbsidorOppnas) {
    const struct {
        const char* in;
        const char* ut; // empty: refused
    } fall[] = {
        {"www.exempel.se", "http://www.exempel.se"},
        {"https://exempel.se/a?b=1", "https://exempel.se/a?b=1"},
        {"HTTP://exempel.se", "http://exempel.se"},
        {"file:///etc/passwd", ""},
        {"/usr/bin/xterm", ""},
        {"javascript:alert(1)", ""},
        {"ftp://exempel.se", ""},
        {"   ", ""},
    };
    for (const auto& c : fall) {
        QString fel;
        const auto u = webbadress(QString::fromUtf8(c.in), fel);
        // The first character of an empty ut is the terminating zero, which marks a refusal. A
        // refused address must also leave an explanation in fel.
        if (*c.ut) {
            ASSERT_TRUE(u) << c.in;
            EXPECT_EQ(u->toString(), QString::fromUtf8(c.ut)) << c.in;
        } else {
            EXPECT_FALSE(u) << c.in;
            EXPECT_FALSE(fel.isEmpty());
        }
    }
}

#include "test_omtappning.moc"
