// The recipe window driven as a user drives it: recipes looked up, saved and deleted, a batch scaled,
// printed and committed with its stock, and a stored batch reprinted and deleted.
#include "core/fonster/fonster.h"
#include "core/fonster/login.h"
#include "core/fonster/startmeny.h"
#include "core/talformat.h"
#include "printing/utskriftsenhet.h"
#include "receptmiljo.h"
#include "recipes/fonster/recept.h"
#include "recipes/fonster/registrering.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the tests below: three products, a batch series standing at 7 and the recipe R1. R1
// weighs 60 + 30 + 10 = 100 kg, so each line's weight is also its percentage, and the expected
// batch figures can be worked out by hand.
class ReceptDb : public ReceptmiljoDb {
protected:
    void SetUp() override {
        ReceptmiljoDb::SetUp();
        // Stock 100 at price factor 2.5, so a batch line in kg is divided by 2.5 before it is
        // drawn from stock. PIG and TIN have factor 1 and show the plain case.
        produkt(u"BAS"_s, u"Basfärg"_s, 100, 2.5);
        // Stock and reorder point are both 50, which puts PIG exactly on the limit where the stock
        // alarm must already show.
        produkt(u"PIG"_s, u"Pigment"_s, 50, 1, 50);
        produkt(u"TIN"_s, u"Tinner"_s, 20, 1);
        batchserie(7);
        receptrad(u"R1"_s, 1, u"BAS"_s, 60);
        receptrad(u"R1"_s, 2, u"PIG"_s, 30);
        // The only line marked uppdaterasEj: it takes its share of the batch weight, but its
        // product's stock must stay at 20 whatever is printed or deleted.
        receptrad(u"R1"_s, 3, u"TIN"_s, 10, u"Aktiv"_s, u"Blå"_s, {}, uppdaterasEj);
    }
    // Types a value and confirms it with Enter; tests of unconfirmed input type the keys
    // themselves instead. Inside the fixture and its tests this name hides the global window type,
    // which is why they write ::skriv for the preview.
    static void skriv(QLineEdit* e, const QString& text) {
        e->clear();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Loads a recipe by typing its code and pressing Enter. Tests that choose from the list emit
    // activated instead, so both ways in are covered.
    static void laddaKod(recept& f, const QString& kod) {
        f.Receptkod->lineEdit()->clear();
        QTest::keyClicks(f.Receptkod->lineEdit(), kod);
        QTest::keyClick(f.Receptkod->lineEdit(), Qt::Key_Return);
    }
    static QStringList poster(QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l.append(c->itemText(i));
        return l;
    }
    // R1 scaled to 25 kg and its batch sheet in the preview.
    ::skriv* satsark(recept& f) {
        // The order matters: the recipe must be loaded before a weight can scale its lines, and
        // Enter in the weight box scales them before Utskrift draws the sheet. Nothing is
        // committed yet; that takes a click on the preview's own print button.
        laddaKod(f, u"R1"_s);
        skriv(f.satsvikt, u"25"_s);
        QTest::mouseClick(f.Utskrift, Qt::LeftButton);
        return forhandsvisning();
    }
    // Counts archive rows, not batches: one batch is stored as one row for each recipe line, so a
    // single batch of R1 gives 3.
    int satser() { return receptdb(u"SELECT satsnr FROM satsark"_s).antal(); }
};

} // namespace

TEST_F(ReceptDb, OppnasGenomLoginMedSjattaLosenordet) {
    // Both windows must be registered before they are opened, since oppnaFonster and oppetFonster
    // find them by name.
    registreraStartfonster();
    registreraReceptfonster();
    s().ftglosen6 = u"hemligt"_s;
    // Names the window that waits behind the password. The login window opens it once txtPassword
    // matches ftglosen6.
    s().skyddadform = u"Recept"_s;
    auto* l = qobject_cast<Login*>(oppnaFonster(u"Login"_s, s()));
    ASSERT_NE(l, nullptr);
    QTest::keyClicks(l->txtPassword, u"hemligt"_s);
    QTest::mouseClick(l->cmdOK, Qt::LeftButton);
    auto* f = qobject_cast<recept*>(oppetFonster(u"recept"_s, s()));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), u"recept"_s);
    EXPECT_EQ(f->windowTitle(), u"Recepthantering"_s);
    EXPECT_EQ(f->titel->text(), s().programtitel + u" - Recepthantering"_s);
    EXPECT_TRUE(f->satsoption->isChecked());
    EXPECT_EQ(f->nextbatch->text(), u"7"_s);
    // Looks the controls up by object name, with mixed case and Swedish letters as they stand.
    // These names differ from some of the C++ members, such as räknaom for raknaom, so renaming
    // one does not rename the other.
    for (const char* namn :
         {"Receptkod", "Receptnamn", "fargkod", "Skyddsinfo", "räknaom", "TDBGrid1", "förp1", "förp2", "Tol1",
          "tol2", "ant1", "Ant2", "Utskriftstatus", "pnr", "UTsk"})
        EXPECT_NE(f->findChild<QWidget*>(QString::fromUtf8(namn)), nullptr) << namn;
    f->close();
    delete l;
}

TEST_F(ReceptDb, LagenVisarSinaListorOchKontroller) {
    // R2 is inactive and R3 active, each with a colour code, while R1 has none. Together they show
    // what each mode leaves out of its lists.
    receptrad(u"R2"_s, 1, u"BAS"_s, 5, u"Inaktiv"_s, u"Grön"_s, u"RAL 6000"_s);
    receptrad(u"R3"_s, 1, u"BAS"_s, 5, u"Aktiv"_s, u"Röd"_s, u"S 1050-Y90R"_s);
    recept f(s());
    EXPECT_EQ(poster(f.Receptkod), (QStringList{u"R1"_s, u"R3"_s}));
    EXPECT_EQ(f.Receptkod->currentText(), u"Välj receptkod"_s);
    // Only R3 is listed: R1 has no colour code and R2 is inactive.
    EXPECT_EQ(poster(f.fargkod), QStringList{u"S 1050-Y90R - R3"_s});
    // isHidden is asked rather than isVisible because the window is not shown here: a child of an
    // unshown window is not visible even when its mode would show it.
    EXPECT_TRUE(f.spararecept->isHidden());
    EXPECT_FALSE(f.satsvikt->isHidden());

    f.Receptoption->click();
    EXPECT_EQ(poster(f.Receptkod), (QStringList{u"R1/  Aktiv"_s, u"R2/  Inaktiv"_s, u"R3/  Aktiv"_s}));
    EXPECT_FALSE(f.spararecept->isHidden());
    EXPECT_TRUE(f.satsvikt->isHidden());
    EXPECT_FALSE(f.Skyddsinfo->isHidden());

    // A dormant recipe cannot be made into a batch.
    f.satsoption->click();
    // R2 is typed by hand because batch mode does not list it; the typed way in must refuse it as
    // well.
    laddaKod(f, u"R2"_s);
    EXPECT_TRUE(f.arbetstabell().isEmpty());
    // The colour code loads its recipe, the code box then shows the code alone.
    emit f.fargkod->activated(0);
    EXPECT_EQ(f.Receptkod->currentText(), u"R3"_s);
    EXPECT_EQ(f.arbetstabell().size(), 1);

    f.satshistorikoption->click();
    // Changing mode empties the lines, so a recipe loaded for a batch cannot be taken for a stored
    // batch.
    EXPECT_TRUE(f.arbetstabell().isEmpty());
    EXPECT_EQ(f.Receptkod->currentText(), u"Välj sats"_s);
    EXPECT_TRUE(f.fargkod->isHidden());
    EXPECT_FALSE(f.Raderasats->isHidden());
}

TEST_F(ReceptDb, LaddningVisarLarmOchAnmarkning) {
    serverskrivning(s(), u"INSERT INTO Anmarkning (receptnr, AnmText) VALUES (?, ?)"_s,
                    {u"R1"_s, u"Rör om"_s}, s().receptdatabasnamn);
    recept f(s());
    f.Receptoption->click();
    // Qt emits activated only when a user picks an item, not when code changes the index, so the
    // test emits it. Index 0 is "R1/  Aktiv", and the box then holds the code alone.
    emit f.Receptkod->activated(0);
    ASSERT_EQ(f.arbetstabell().size(), 3);
    EXPECT_EQ(f.Receptkod->currentText(), u"R1"_s);
    EXPECT_EQ(s().aktreceptnr, u"R1"_s);
    EXPECT_EQ(f.Receptnamn->text(), u"Blå"_s);
    EXPECT_EQ(f.version->text(), u"2010-01-02"_s);
    EXPECT_EQ(f.arbetstabell()[1].larm, lagerlarm); // stock 50 at its reorder point 50
    EXPECT_TRUE(f.arbetstabell()[0].larm.isEmpty());
    EXPECT_EQ(f.arbetstabell()[0].prodnamn, u"Basfärg"_s);
    EXPECT_EQ(f.receptvikt->text(), u"100,000"_s);
    // Exactly one dialog, the recipe's note. The stock alarm on PIG is shown on its line and opens
    // no dialog of its own.
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"OBS!"_s);
    EXPECT_EQ(dialogtest::visade()[0].text, u"Rör om"_s);
}

// A recipe of 100 kg scaled to a 25 kg batch: each line its share; a package its tolerance.
TEST_F(ReceptDb, SatsSkalasTillOnskadVikt) {
    // The package is stored before the window loads R1, since loading the recipe is what fills the
    // package list.
    serverskrivning(s(), u"INSERT INTO produktemb (receptnr, Vikt, tolerans, emb) VALUES (?, ?, ?, ?)"_s,
                    {u"R1"_s, 5.0, 0.0, u"Burk"_s}, s().receptdatabasnamn);
    recept f(s());
    laddaKod(f, u"R1"_s);
    EXPECT_EQ(poster(f.Forpackning1), QStringList{u"1 - 5Kg Burk"_s});
    skriv(f.satsvikt, u"25"_s);
    ASSERT_EQ(f.arbetstabell().size(), 3);
    // The factor is 25 / 100 = 0.25, so 60, 30 and 10 kg become 15, 7.5 and 2.5 kg, which add up
    // to the 25 asked for.
    EXPECT_DOUBLE_EQ(f.arbetstabell()[0].satsvikt, 15);
    EXPECT_DOUBLE_EQ(f.arbetstabell()[1].satsvikt, 7.5);
    EXPECT_DOUBLE_EQ(f.arbetstabell()[2].satsvikt, 2.5);
    EXPECT_EQ(f.satsviktsumma->text(), u"25,000"_s);
    EXPECT_DOUBLE_EQ(f.arbetstabell()[0].vikt, 60); // the recipe itself stays

    emit f.Forpackning1->activated(0);
    EXPECT_EQ(f.forp1->text(), u"5"_s);
    EXPECT_EQ(f.packtext1->text(), u"Burk"_s);
    // 25 kg in packages of 5 kg makes 5 of them, summing to 25 kg. With a tolerance of 0, Tol1
    // shows that same weight.
    EXPECT_EQ(f.ant1->text(), u"5"_s);
    EXPECT_EQ(f.sum1->text(), u"25,000"_s);
    EXPECT_EQ(f.Tol1->text(), u"25"_s);

    // An extra amount is taken off the lines.
    skriv(f.overskott, u"5"_s);
    // 25 - 5 leaves 20 kg to share out, so BAS gets 60 % of 20 = 12.
    EXPECT_DOUBLE_EQ(f.arbetstabell()[0].satsvikt, 12);
    EXPECT_EQ(f.satsviktsumma->text(), u"20,000"_s);
}

TEST_F(ReceptDb, SpecialviktBestammerSatsen) {
    recept f(s());
    laddaKod(f, u"R1"_s);
    // Row 1 is PIG and column 6 its special weight. PIG is 30 % of the recipe, so 15 kg of it
    // calls for a batch of 15 / 0.3 = 50 kg, and BAS follows with 30.
    const QModelIndex i = f.TDBGrid1->model()->index(1, 6);
    f.TDBGrid1->model()->setData(i, 15.0);
    vanta();
    EXPECT_EQ(f.satsvikt->text(), u"50,000"_s);
    EXPECT_DOUBLE_EQ(f.arbetstabell()[1].satsvikt, 15);
    EXPECT_DOUBLE_EQ(f.arbetstabell()[0].satsvikt, 30);
    // The special weight is used up once it has set the batch weight. Left in place, it would
    // still stand there at the next scaling.
    EXPECT_DOUBLE_EQ(f.arbetstabell()[1].specvikt, 0);
}

// Printing the sheet commits one batch under the number the sheet shows, and draws its stock.
TEST_F(ReceptDb, UtskriftenSparasSatsenUnderSittNummer) {
    recept f(s());
    ::skriv* p = satsark(f);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(texter(p->vsPrinter->dokument()).contains(u"Batch nr:7"_s));
    EXPECT_EQ(p->operation->text(), ::skriv::satsutskrift);
    // Drawing the preview reads the next number without taking it. The number is taken at
    // printing, so an abandoned preview leaves no gap in the series.
    EXPECT_EQ(nastaBatch(), 7); // only looked at

    // Another workstation takes number 7 meanwhile: this sheet is printed and stored as 8.
    EXPECT_EQ(tasatsnummer(s()), 7);
    // The recorder has to exist before the click, as it collects the documents printed while it
    // lives. The sheet that comes out must be drawn anew with 8, since the preview still says 7.
    Inspelning insp;
    QTest::mouseClick(p->utskrift, Qt::LeftButton);
    vanta();
    ASSERT_EQ(insp.dokument.size(), 1);
    EXPECT_TRUE(texter(insp.dokument[0]).contains(u"Batch nr:8"_s));
    EXPECT_FALSE(texter(insp.dokument[0]).contains(u"Batch nr:7"_s));

    const Resultat r = receptdb(u"SELECT * FROM satsark ORDER BY ordning"_s);
    ASSERT_EQ(r.antal(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.text(i, u"satsnr"_s), u"8"_s);
        // ordning counts from 1 while the result rows count from 0.
        EXPECT_EQ(r.heltal(i, u"ordning"_s), i + 1);
        EXPECT_EQ(r.text(i, u"Receptnr"_s), u"R1"_s);
        EXPECT_EQ(r.text(i, u"Datum"_s), s().arbetsdatum);
    }
    EXPECT_DOUBLE_EQ(r.tal(0, u"Vikt"_s), 15);
    EXPECT_EQ(nastaBatch(), 9);
    // BAS: 15 kg at price factor 2.5 is 6 stock units.
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 94);
    EXPECT_DOUBLE_EQ(lager(u"PIG"_s), 42.5);
    EXPECT_DOUBLE_EQ(lager(u"TIN"_s), 20); // "Uppdateras EJ"
    const Resultat logg =
        serverlasning(s(), u"SELECT prodnr, ID, Antal, Datum FROM lagerlogg ORDER BY prodnr"_s);
    // Two log rows for three lines: TIN is not drawn from stock and so is not logged. Sorted by
    // prodnr, BAS comes first with -15 / 2.5 = -6, then PIG with -7.5.
    ASSERT_EQ(logg.antal(), 2);
    EXPECT_EQ(logg.text(0, u"prodnr"_s), u"BAS"_s);
    EXPECT_EQ(logg.text(0, u"ID"_s), u"Satsnr 8"_s);
    EXPECT_DOUBLE_EQ(logg.tal(0, u"Antal"_s), -6);
    EXPECT_DOUBLE_EQ(logg.tal(1, u"Antal"_s), -7.5);
    // A committed batch empties the window and moves nextbatch on, so the same lines cannot be
    // printed twice by mistake.
    EXPECT_TRUE(f.arbetstabell().isEmpty());
    EXPECT_TRUE(f.Utskriftstatus->text().isEmpty());
    EXPECT_EQ(f.nextbatch->text(), u"9"_s);
}

// A weight typed into the box and not confirmed with Enter is the batch Utskrift prints: the lines are scaled
// to it as Enter scales them, and the sheet, the archive and the stock all hold that batch.
TEST_F(ReceptDb, UtskriftSkalarTillViktenIRutan) {
    const struct {
        const char* bekraftad; // typed with Enter first, nothing when none
        const char* vikt;      // then typed without Enter
        double bas, pig, tin;  // the lines, kg
    } fall[] = {
        {"25", "50", 30, 15, 5},
        {nullptr, "40", 24, 12, 4},
    };
    for (const auto& [bekraftad, vikt, bas, pig, tin] : fall) {
        SCOPED_TRACE(vikt);
        // Each case starts with an empty log, an empty archive and every product at 100, or the
        // rows and stock of the case before would be counted in. The number series is not reset,
        // as no number is checked here.
        miljo->kor(u"DELETE FROM lagerlogg"_s);
        serverskrivning(s(), u"DELETE FROM satsark"_s, {}, s().receptdatabasnamn);
        miljo->kor(u"UPDATE Produktreg SET Antal = 100"_s);
        recept f(s());
        laddaKod(f, u"R1"_s);
        // In the first case the lines already stand at 15, 7.5 and 2.5 when 50 is typed. A print
        // that kept the confirmed lines would show 25 kg and fail.
        if (bekraftad) skriv(f.satsvikt, QString::fromUtf8(bekraftad));
        f.satsvikt->clear();
        QTest::keyClicks(f.satsvikt, QString::fromUtf8(vikt));
        QTest::mouseClick(f.Utskrift, Qt::LeftButton);
        ::skriv* p = forhandsvisning();
        ASSERT_NE(p, nullptr);
        const QStringList ark = texter(p->vsPrinter->dokument());
        // The sheet's total and its lines use different patterns: without the 0 before the point
        // for the total, with it for the lines.
        EXPECT_TRUE(ark.contains(formatera(bas + pig + tin, u"#######.000"))) << ark.join(u'|').toStdString();
        for (double v : {bas, pig, tin})
            EXPECT_TRUE(ark.contains(formatera(v, u"######0.000"))) << v;
        // The weight shown and the lines agree in the window too.
        EXPECT_EQ(f.satsviktsumma->text(), visaSumma(bas + pig + tin));

        Inspelning insp;
        QTest::mouseClick(p->utskrift, Qt::LeftButton);
        vanta();
        ASSERT_EQ(insp.dokument.size(), 1);
        const Resultat r = receptdb(u"SELECT Prodnr, Vikt FROM satsark ORDER BY ordning"_s);
        ASSERT_EQ(r.antal(), 3);
        EXPECT_DOUBLE_EQ(r.tal(0, u"Vikt"_s), bas);
        EXPECT_DOUBLE_EQ(r.tal(1, u"Vikt"_s), pig);
        EXPECT_DOUBLE_EQ(r.tal(2, u"Vikt"_s), tin);
        // With 50 kg BAS is 30, which draws 30 / 2.5 = 12 and leaves 88; with 40 kg it is 24,
        // which draws 9.6 and leaves 90.4.
        EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 100 - bas / 2.5);
        EXPECT_DOUBLE_EQ(lager(u"PIG"_s), 100 - pig);
        EXPECT_DOUBLE_EQ(lager(u"TIN"_s), 100); // "Uppdateras EJ"
    }
}

// Utskrift with no weight to scale the batch to prints nothing and says why; so does the history's Utskrift
// before a batch is loaded.
TEST_F(ReceptDb, UtskriftUtanSatsviktSagerVarfor) {
    // The three ways a weight can be missing: an empty box, text that is no number, and a number
    // that is not above 0. Zero and negative weights share one reason.
    const struct {
        const char* vikt;
        const char* varfor;
    } fall[] = {
        {"", "ingen satsvikt är angiven"},
        {"abc", "\"abc\" är ingen vikt"},
        {"0", "satsvikten måste vara större än 0"},
        {"-5", "satsvikten måste vara större än 0"},
    };
    recept f(s());
    laddaKod(f, u"R1"_s);
    for (const auto& [vikt, varfor] : fall) {
        SCOPED_TRACE(vikt);
        f.satsvikt->setText(QString::fromUtf8(vikt));
        // Cleared in each turn so that the list holds only the dialog of this click.
        dialogtest::rensaVisade();
        QTest::mouseClick(f.Utskrift, Qt::LeftButton);
        EXPECT_EQ(
            dialogtest::visadeTexter(),
            QStringList{u"Satsen skrivs inte ut: %1. Skriv önskad satsvikt i kg, större än 0, eller välj "
                        "förpackningar."_s.arg(QString::fromUtf8(varfor))});
        EXPECT_EQ(forhandsvisning(), nullptr);
        // The refusal leaves the recipe loaded, so the user can type a weight and print again.
        EXPECT_EQ(f.arbetstabell().size(), 3);
    }
    f.satshistorikoption->click();
    dialogtest::rensaVisade();
    QTest::mouseClick(f.Utskrift, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Ladda först den sats som ska skrivas ut."_s});
    EXPECT_EQ(forhandsvisning(), nullptr);
    // None of the refused prints may use up a number.
    EXPECT_EQ(nastaBatch(), 7);
}

TEST_F(ReceptDb, AvbrutenForhandsgranskningSparasInteOchTarInget) {
    recept f(s());
    ::skriv* p = satsark(f);
    // Cancelling in the preview comes before any number is taken, so there is nothing to undo, and
    // the lines stay for another try.
    QTest::mouseClick(p->Avbryta, Qt::LeftButton);
    vanta();
    EXPECT_EQ(satser(), 0);
    EXPECT_EQ(nastaBatch(), 7);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 100);
    EXPECT_EQ(f.arbetstabell().size(), 3);
}

// The batch sheet printed to a PDF file whose dialog is cancelled: no batch, no stock, the number back,
// the sheet still in the preview. Printed again to a file, the batch is committed under that number.
TEST_F(ReceptDb, AvbrutenUtskriftSparasInteOchGerTillbakaNumret) {
    QTemporaryDir dir;
    recept f(s());
    ::skriv* p = satsark(f);
    // Shown for real because the test asks isVisible later: the preview must stay open after a
    // cancelled print and close after a finished one.
    p->show();
    // No Inspelning lives here, so printing goes through the file dialog, which has no answer
    // prepared and counts as cancelled.
    QTest::mouseClick(p->utskrift, Qt::LeftButton); // no file chosen
    vanta();
    EXPECT_EQ(satser(), 0);
    EXPECT_EQ(nastaBatch(), 7);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 100);
    EXPECT_TRUE(p->isVisible());
    // The mark that makes this sheet a batch must survive the cancelled print, or the second print
    // would give a file without storing the batch.
    EXPECT_EQ(p->operation->text(), ::skriv::satsutskrift);
    EXPECT_TRUE(f.Utskriftstatus->text().isEmpty());
    EXPECT_EQ(f.arbetstabell().size(), 3);

    dialogtest::svaraFil(dir.filePath(u"sats.pdf"_s));
    QTest::mouseClick(p->utskrift, Qt::LeftButton);
    vanta();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"sats.pdf"_s)));
    EXPECT_EQ(satser(), 3);
    // The second print gets 7 again, which shows that the first handed its number back.
    EXPECT_EQ(receptdb(u"SELECT satsnr FROM satsark"_s).text(0, u"satsnr"_s), u"7"_s);
    EXPECT_EQ(nastaBatch(), 8);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 94);
    EXPECT_FALSE(p->isVisible());
}

TEST_F(ReceptDb, EttAnnatDokumentIForhandsgranskningenSparasInteSomSats) {
    recept f(s());
    ::skriv* p = satsark(f);
    // An invoice takes the batch sheet's place in the preview and is printed.
    p->vsPrinter->startdokument();
    p->vsPrinter->visatext(u"Faktura"_s, 1000, 1000);
    p->vsPrinter->slutdokument();
    // The new document replaces the batch sheet in the same preview window. It must print as
    // usual, yet nothing of the batch still loaded in the recipe window may be committed.
    Inspelning insp;
    QTest::mouseClick(p->utskrift, Qt::LeftButton);
    vanta();
    EXPECT_EQ(insp.dokument.size(), 1);
    EXPECT_EQ(satser(), 0);
    EXPECT_EQ(nastaBatch(), 7);
}

TEST_F(ReceptDb, StangtFonsterSparasInteSenare) {
    ::skriv* p = nullptr;
    {
        // The inner block destroys the recipe window while the preview lives on, so p stays usable
        // after it. Closing must clear the batch mark, or a later print would commit for a window
        // that is gone.
        recept f(s());
        p = satsark(f);
    }
    EXPECT_TRUE(p->operation->text().isEmpty());
    Inspelning insp;
    QTest::mouseClick(p->utskrift, Qt::LeftButton);
    vanta();
    EXPECT_EQ(satser(), 0);
    EXPECT_EQ(nastaBatch(), 7);
}

TEST_F(ReceptDb, SaknadNummerserieSkriverIngetUt) {
    // Without a series the preview can still be drawn, but no number can be taken at printing. The
    // sheet is then held back as well, since a printed batch without a number could not be traced
    // in the archive.
    miljo->kor(u"DELETE FROM nummerserier"_s);
    recept f(s());
    ::skriv* p = satsark(f);
    Inspelning insp;
    QTest::mouseClick(p->utskrift, Qt::LeftButton);
    vanta();
    EXPECT_TRUE(insp.dokument.isEmpty());
    EXPECT_EQ(satser(), 0);
    ASSERT_FALSE(dialogtest::visade().isEmpty());
    EXPECT_TRUE(dialogtest::visade().last().text.startsWith(u"Satsen fick inget nummer"_s));
}

// A stored batch: reprinted with its own number, deleted with its stock given back.
TEST_F(ReceptDb, SatshistorikSkriverOchRaderar) {
    recept f(s());
    ::skriv* p = satsark(f);
    {
        // The recorder is confined to this block, so recording ends before the history part
        // begins.
        Inspelning insp;
        QTest::mouseClick(p->utskrift, Qt::LeftButton);
        vanta();
    }
    ASSERT_EQ(satser(), 3);
    f.satshistorikoption->click();
    ASSERT_EQ(f.Receptkod->count(), 1);
    // An entry is made of batch number, underscore, date and recipe name; once chosen, the box
    // shows the number alone.
    EXPECT_EQ(f.Receptkod->itemText(0), u"7_2010-06-18 Blå"_s);
    emit f.Receptkod->activated(0);
    EXPECT_EQ(f.Receptkod->currentText(), u"7"_s);
    EXPECT_EQ(f.version->text(), u"2010-06-18"_s);
    ASSERT_EQ(f.arbetstabell().size(), 3);
    EXPECT_DOUBLE_EQ(f.arbetstabell()[0].satsvikt, 15);

    QTest::mouseClick(f.Utskrift, Qt::LeftButton);
    EXPECT_TRUE(texter(p->vsPrinter->dokument()).contains(u"Batch nr:7"_s));
    // An empty mark means that printing this sheet again commits nothing: a reprint must not store
    // the batch or draw its stock a second time.
    EXPECT_TRUE(p->operation->text().isEmpty());
    QTest::mouseClick(p->Avbryta, Qt::LeftButton);

    dialogtest::svaraNej();
    QTest::mouseClick(f.Raderasats, Qt::LeftButton);
    // Answering No leaves all three rows of the batch in place.
    EXPECT_EQ(satser(), 3);
    dialogtest::svaraJa();
    QTest::mouseClick(f.Raderasats, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().last().text, u"Vill du verkligen ta bort satsen ?"_s);
    EXPECT_EQ(satser(), 0);
    // The 6 units drawn for BAS come back, 94 + 6 = 100, while TIN stays at 20 because nothing was
    // drawn from it.
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 100);
    EXPECT_DOUBLE_EQ(lager(u"TIN"_s), 20);
    const Resultat logg =
        serverlasning(s(), u"SELECT Antal FROM lagerlogg WHERE prodnr = ? ORDER BY Antal"_s, {u"BAS"_s});
    // Deleting adds a log row rather than removing the old one. Sorted by Antal, the draw of -6
    // comes first and the return of 6 second.
    ASSERT_EQ(logg.antal(), 2);
    EXPECT_DOUBLE_EQ(logg.tal(1, u"Antal"_s), 6);
    EXPECT_TRUE(f.arbetstabell().isEmpty());
}

TEST_F(ReceptDb, SparaSkriverOverEfterFragaOchBehallerSkyddskoden) {
    serverskrivning(s(), u"INSERT INTO Skyddsinfo (SIKod, SIText) VALUES (?, ?)"_s,
                    {u"S1"_s, u"Brandfarligt"_s}, s().receptdatabasnamn);
    recept f(s());
    f.Receptoption->click();
    // Typed code of a stored recipe: the save asks first.
    laddaKod(f, u"R1"_s);
    // Forty characters, more than the save keeps: the stored name is cut to 30, as checked below.
    f.Receptnamn->setText(QString(40, u'N'));
    f.Skyddsinfo->setEditText(u"S1"_s);
    dialogtest::svaraNej();
    QTest::mouseClick(f.spararecept, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().last().text, u"Vill du verkligen skriva över befintlig recept ?"_s);
    EXPECT_EQ(receptdb(u"SELECT Receptnamn FROM recept WHERE receptnr = 'R1'"_s).text(0, u"Receptnamn"_s),
              u"Blå"_s);

    // Coming back from another window keeps the chosen code.
    f.aktiveras();
    // aktiveras must not lose what the user has chosen but not saved; otherwise the save below
    // would store the recipe without its S1.
    EXPECT_EQ(f.Skyddsinfo->currentText(), u"S1"_s);
    dialogtest::svaraJa();
    QTest::mouseClick(f.spararecept, Qt::LeftButton);
    const Resultat r = receptdb(u"SELECT * FROM recept WHERE receptnr = ? ORDER BY ordning"_s, {u"R1"_s});
    ASSERT_EQ(r.antal(), 3);
    EXPECT_EQ(r.text(2, u"Receptnamn"_s), QString(30, u'N'));
    EXPECT_EQ(r.text(0, u"SIKod"_s).trimmed(), u"S1"_s);
    // Saving stamps the working date as the new version, in place of the 2010-01-02 the recipe was
    // loaded with.
    EXPECT_EQ(r.text(0, u"Version"_s), s().arbetsdatum);
    EXPECT_EQ(r.text(2, u"lagertyp"_s), uppdaterasEj);
    EXPECT_TRUE(f.arbetstabell().isEmpty());
    EXPECT_TRUE(f.Receptoption->isChecked());
}

// "r1" typed over the stored R1: the save would replace R1, so it asks first, and No leaves R1 as it was.
TEST_F(ReceptDb, SparaFragarAvenNarKodenBaraSkiljerIStorBokstav) {
    recept f(s());
    f.Receptoption->click();
    laddaKod(f, u"R1"_s);
    // Typed without Enter, so nothing is loaded anew: the lines are still those of R1 while the
    // box says "r1".
    f.Receptkod->lineEdit()->clear();
    QTest::keyClicks(f.Receptkod->lineEdit(), u"r1"_s);
    f.Receptnamn->setText(u"Ersatt"_s);
    dialogtest::rensaVisade();
    dialogtest::svaraNej();
    QTest::mouseClick(f.spararecept, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Vill du verkligen skriva över befintlig recept ?"_s});
    const Resultat r = receptdb(u"SELECT receptnr, Receptnamn FROM recept ORDER BY ordning"_s);
    ASSERT_EQ(r.antal(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.text(i, u"receptnr"_s).trimmed(), u"R1"_s);
        EXPECT_EQ(r.text(i, u"Receptnamn"_s).trimmed(), u"Blå"_s);
    }
    // A code no recipe has is saved without a question.
    f.Receptkod->lineEdit()->clear();
    QTest::keyClicks(f.Receptkod->lineEdit(), u"R9"_s);
    dialogtest::rensaVisade();
    QTest::mouseClick(f.spararecept, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visade().isEmpty()) << qPrintable(dialogtest::visadeTexter().join(u'|'));
    // The No above left the lines in the window, so all three are now stored under R9.
    EXPECT_EQ(receptdb(u"SELECT * FROM recept WHERE receptnr = ?"_s, {u"R9"_s}).antal(), 3);
}

TEST_F(ReceptDb, NyttReceptSkrivsInIRutnatet) {
    // Seventeen characters, one more than the 16 up to which an unknown number is answered with a
    // message. A product this long must still be found and be stored uncut.
    produkt(u"LÅNGTPRODUKTNR123"_s, u"Långt"_s, 1, 1);
    recept f(s());
    f.Receptoption->click();
    f.Receptkod->setEditText(u"NY1"_s);
    f.Receptnamn->setText(u"Nytt"_s);
    auto* m = f.TDBGrid1->model();
    ASSERT_EQ(m->rowCount(), 1); // the empty line to type into
    // Column 1 holds the product number. It is typed in small letters, å included, and the line
    // takes over the spelling in the product register.
    m->setData(m->index(0, 1), u"långtproduktnr123"_s);
    EXPECT_EQ(f.arbetstabell()[0].prodnr, u"LÅNGTPRODUKTNR123"_s);
    EXPECT_EQ(f.arbetstabell()[0].prodnamn, u"Långt"_s);
    // Column 4 is the recipe weight. With row 0 begun, the grid offers a new empty row 1 for the
    // next product.
    m->setData(m->index(0, 4), 3.0);
    m->setData(m->index(1, 1), u"bas"_s);
    m->setData(m->index(1, 4), 1.0);
    EXPECT_EQ(f.receptvikt->text(), u"4,000"_s);
    // To 100 kg: 75 and 25.
    QTest::mouseClick(f.raknaom, Qt::LeftButton);
    // The lines weigh 3 + 1 = 4 kg, so the factor is 100 / 4 = 25, giving 75 and 25. The
    // proportions are kept.
    EXPECT_DOUBLE_EQ(f.arbetstabell()[0].vikt, 75);
    EXPECT_DOUBLE_EQ(f.arbetstabell()[1].vikt, 25);
    EXPECT_EQ(f.receptvikt->text(), u"100,000"_s);

    // An unknown product of at most 16 characters is answered.
    m->setData(m->index(2, 1), u"FINNSEJ"_s);
    EXPECT_EQ(dialogtest::visade().last().text, u"Produkten finns inte registrerad !!!"_s);

    QTest::mouseClick(f.spararecept, Qt::LeftButton);
    const Resultat r =
        receptdb(u"SELECT Prodnr, Vikt FROM recept WHERE receptnr = ? ORDER BY ordning"_s, {u"NY1"_s});
    // The message about the unknown product does not stop the save.
    ASSERT_EQ(r.antal(), 3);
    EXPECT_EQ(r.text(0, u"Prodnr"_s), u"LÅNGTPRODUKTNR123"_s); // the whole number
    EXPECT_DOUBLE_EQ(r.tal(0, u"Vikt"_s), 75);
    EXPECT_TRUE(poster(f.Receptkod).contains(u"NY1/  Aktiv"_s));
}

TEST_F(ReceptDb, TomtReceptOchTomKodSparasInte) {
    recept f(s());
    f.Receptoption->click();
    f.Receptkod->setEditText(QString());
    QTest::mouseClick(f.spararecept, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().last().text, u"Ingen recept kod ?"_s);
    emit f.Receptkod->activated(0);
    // The code is put back so that the save gets past the check for an empty code and reaches the
    // one for missing lines.
    f.Receptkod->setEditText(u"R1"_s);
    // Every line taken away: the stored recipe stays.
    while (!f.arbetstabell().isEmpty()) {
        // Row 0 is made current each time because Ctrl+Delete takes away the current line. The
        // loop ends only if every key press removes one.
        f.TDBGrid1->setCurrentIndex(f.TDBGrid1->model()->index(0, 1));
        QTest::keyClick(f.TDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    }
    QTest::mouseClick(f.spararecept, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().last().text, u"Receptet har inga rader och sparades inte."_s);
    // An overwriting save replaces the stored rows, so saving an empty table would in effect
    // delete R1.
    EXPECT_EQ(receptdb(u"SELECT * FROM recept WHERE receptnr = 'R1'"_s).antal(), 3);
}

TEST_F(ReceptDb, RaderaTarBortReceptetMenInteDessForpackningar) {
    serverskrivning(s(), u"INSERT INTO produktemb (receptnr, Vikt, tolerans, emb) VALUES (?, ?, ?, ?)"_s,
                    {u"R1"_s, 5.0, 0.0, u"Burk"_s}, s().receptdatabasnamn);
    recept f(s());
    f.Receptoption->click();
    emit f.Receptkod->activated(0);
    dialogtest::svaraNej();
    QTest::mouseClick(f.radera, Qt::LeftButton);
    EXPECT_EQ(receptdb(u"SELECT * FROM recept"_s).antal(), 3);
    dialogtest::svaraJa();
    QTest::mouseClick(f.radera, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().last().text, u"Vill du verkligen ta bort recepten ?"_s);
    EXPECT_EQ(receptdb(u"SELECT * FROM recept"_s).antal(), 0);
    // The package row outlives the recipe it belongs to.
    EXPECT_EQ(receptdb(u"SELECT * FROM produktemb"_s).antal(), 1);
    EXPECT_TRUE(f.Receptkod->currentText().isEmpty());
}

TEST_F(ReceptDb, ReceptlistorOchIngarIRecept) {
    recept f(s());
    f.Receptutskrift->trigger();
    ::skriv* p = forhandsvisning();
    ASSERT_NE(p, nullptr);
    QStringList t = texter(p->vsPrinter->dokument());
    EXPECT_TRUE(t.contains(u"Inneliggande recept"_s));
    EXPECT_TRUE(t.contains(u"R1"_s));
    EXPECT_TRUE(t.contains(u"2010-01-02"_s));

    f.ingar->trigger();
    EXPECT_FALSE(f.ingarpanel->isHidden());
    f.pnr->setText(u"PIG"_s);
    QTest::mouseClick(f.UTsk, Qt::LeftButton);
    // The second list replaces the first in the same preview, so the texts must be fetched again.
    t = texter(p->vsPrinter->dokument());
    EXPECT_TRUE(t.contains(u"Ingår i Recept"_s));
    EXPECT_TRUE(t.contains(u"Produktnr :PIG"_s));
    EXPECT_EQ(t.count(u"R1"_s), 1);
    QTest::mouseClick(f.Avslut, Qt::LeftButton);
    EXPECT_TRUE(f.ingarpanel->isHidden());
}
