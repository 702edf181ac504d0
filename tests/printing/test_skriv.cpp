// The preview window: turning the pages of a drawn document, printing it, closing it, and the hand-overs
// of its pending operation.
#include "core/skrivarlista.h"
#include "printing/fonster/skriv.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"
#include "testmiljo.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Opens the preview window on a session of its own for each test. rita fills its canvas directly,
// and the tests then work the buttons and the page control.
class SkrivTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogtest::aterstall();
        registreraForhandsgranskning();
        f = skriv::visa(s);
        // Stops the test when there is no window, since the tests use f without checking it.
        ASSERT_TRUE(f);
    }
    void TearDown() override {
        // The window is deleted while its session still exists. Deleting is harmless even if none
        // was opened, as f starts as nullptr.
        delete f;
        dialogtest::aterstall();
    }
    // A report of that many pages, one line on each.
    void rita(int sidor) {
        Rityta& c = *f->vsPrinter;
        c.startdokument();
        for (int i = 1; i <= sidor; ++i) {
            // startdokument already stands on page 1, so a break is needed only before the later
            // pages.
            if (i > 1) c.nysida();
            c.visatext(u"Sida %1"_s.arg(i), 1140, 1140);
        }
        c.slutdokument();
    }
    Session s;
    skriv* f = nullptr;
};

} // namespace

TEST_F(SkrivTest, FonstretOchDessKontroller) {
    EXPECT_EQ(f->objectName(), u"skriv"_s);
    EXPECT_EQ(f->windowTitle(), u"Utskrift"_s);
    EXPECT_EQ(f->Avbryta->text(), u"Avsluta"_s);
    EXPECT_EQ(f->utskrift->text(), u"Utskrift"_s);
    EXPECT_EQ(f->Label1->text(), u"Sidbläddring"_s);
    EXPECT_EQ(f->scrpage->value(), 1);
    EXPECT_EQ(f->Label2->text(), u"1"_s);
    EXPECT_EQ(skriv::visa(s), f); // one preview window per session, kept loaded
    for (const char* namn :
         {"vsPrinter", "vsViewPort1", "scrpage", "Label2", "operation", "Avbryta", "utskrift"})
        EXPECT_TRUE(f->findChild<QWidget*>(QString::fromLatin1(namn))) << namn;
}

TEST_F(SkrivTest, SpinnernBladdrarGenomSidorna) {
    rita(3);
    EXPECT_EQ(f->scrpage->maximum(), 3);
    f->scrpage->setValue(3);
    EXPECT_EQ(f->vsPrinter->visadsida(), 3);
    EXPECT_EQ(f->Label2->text(), u"3"_s);
    // The upper arrow goes back a page, from 3 to 2. The click is aimed 3 pixels below the top
    // edge to hit it.
    QTest::mouseClick(f->scrpage, Qt::LeftButton, {}, QPoint(f->scrpage->width() / 2, 3)); // the up arrow
    EXPECT_EQ(f->vsPrinter->visadsida(), 2);
    EXPECT_EQ(f->Label2->text(), u"2"_s);
    // A new report starts at its first page.
    rita(1);
    EXPECT_EQ(f->scrpage->value(), 1);
    EXPECT_EQ(f->vsPrinter->visadsida(), 1);
}

TEST_F(SkrivTest, UtskriftSkriverUtAllaSidorOchDoljer) {
    rita(2);
    // An empty operation means that no batch waits for the result, so no signal is expected.
    f->operation->setText(u""_s);
    QSignalSpy sats(f, &skriv::satsutskriftPagar);
    QSignalSpy avslutat(f, &skriv::avslutat);
    // The recording starts after the window was opened but before the click, which is when the
    // print job is made.
    Inspelning insp;
    QTest::mouseClick(f->utskrift, Qt::LeftButton);
    ASSERT_EQ(insp.dokument.size(), 1);
    EXPECT_EQ(insp.dokument[0].antalsidor(), 2);
    EXPECT_EQ(insp.dokument[0].texter(2).value(0).text, u"Sida 2"_s);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(sats.count(), 0);
    EXPECT_EQ(avslutat.count(), 0);
}

TEST_F(SkrivTest, SatsutskriftLamnasOverNarDenSkrivits) {
    rita(1);
    f->operation->setText(skriv::satsutskrift);
    QSignalSpy sats(f, &skriv::satsutskriftPagar);
    Inspelning insp;
    QTest::mouseClick(f->utskrift, Qt::LeftButton);
    // The signal comes once and the operation is cleared, so a later print isn't taken for the
    // same batch.
    EXPECT_EQ(sats.count(), 1);
    EXPECT_TRUE(f->operation->text().isEmpty());
    EXPECT_EQ(insp.dokument.size(), 1);
}

// A print queue that refuses the job: the preview stays with its document and its pending batch, and
// tells the batch that it was not printed instead of handing it over.
TEST_F(SkrivTest, MisslyckadUtskriftLamnarIngetOverOchForhandsvisningenStannar) {
    // Counts the attempts, so the test can tell a refused job from one that was never sent.
    struct Vagrar : Utskriftsenhet {
        int forsok = 0;
        bool skrivut(const Dokument&) override {
            ++forsok;
            return false;
        }
    };
    auto ko = std::make_shared<Vagrar>();
    // Any queue name is accepted and leads to the same object, so the test can read the count
    // after the click.
    registreraSystemskrivare(
        {[] { return u"Kö"_s; }, [](const QString&) { return true; }, [ko](const QString&) { return ko; }});
    rita(1);
    // The window must be visible beforehand, or the check that it stays open would prove nothing.
    f->show();
    f->operation->setText(skriv::satsutskrift);
    QSignalSpy pagar(f, &skriv::satsutskriftPagar);
    QSignalSpy misslyckad(f, &skriv::satsutskriftMisslyckades);
    QTest::mouseClick(f->utskrift, Qt::LeftButton);
    EXPECT_EQ(ko->forsok, 1);
    EXPECT_EQ(pagar.count(), 0);
    EXPECT_EQ(misslyckad.count(), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->operation->text(), skriv::satsutskrift);
    EXPECT_EQ(f->vsPrinter->antalsidor(), 1);
    // A plain document that fails stays shown as well.
    f->operation->clear();
    QTest::mouseClick(f->utskrift, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    // Still 1 after the second failure: with the operation cleared there is no batch to notify.
    EXPECT_EQ(misslyckad.count(), 1);
    // The registration is global and would otherwise make the prints of later tests fail.
    registreraSystemskrivare({});
}

TEST_F(SkrivTest, AvslutaSkriverIngetOchGlommerOperationen) {
    rita(1);
    f->show();
    f->operation->setText(skriv::satsutskrift);
    QSignalSpy sats(f, &skriv::satsutskriftPagar);
    QSignalSpy avslutat(f, &skriv::avslutat);
    Inspelning insp;
    QTest::mouseClick(f->Avbryta, Qt::LeftButton);
    EXPECT_TRUE(insp.dokument.isEmpty());
    EXPECT_TRUE(f->operation->text().isEmpty());
    EXPECT_FALSE(f->isVisible());
    // Closing reports avslutat, which a successful print does not, and the waiting batch is not
    // started.
    EXPECT_EQ(avslutat.count(), 1);
    EXPECT_EQ(sats.count(), 0);
}

TEST_F(SkrivTest, PappersutskriftTillForhandsvisningen) {
    // The preview is given as the output unit, so the chosen printer plays no part. It shows the
    // document in the window belonging to this session, which is f.
    Skrivare p(s, std::make_shared<Forhandsvisning>(s));
    p.skrivtext(u"Följesedel"_s, 160, 1);
    p.nysida();
    p.skrivtext(u"Sida 2"_s, 160, 1);
    // Hidden first, so that its being visible afterwards must come from avsluta.
    f->hide();
    ASSERT_TRUE(p.avsluta());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->vsPrinter->antalsidor(), 2);
    EXPECT_EQ(f->scrpage->maximum(), 2);
    EXPECT_EQ(f->vsPrinter->dokument().texter(1).value(0).text, u"Följesedel"_s);
}

TEST_F(SkrivTest, TvaSidorTillPdfFranFonstret) {
    registreraSkrivarlista([] { return QStringList{pdfskrivarnamn}; });
    QTemporaryDir dir;
    valjskrivare(s, 1);
    rita(2);
    // Page 2 is on view when printing starts, yet both pages must reach the file.
    f->scrpage->setValue(2);
    // The answer must be ready before the click, because the file is asked for while the click is
    // handled.
    dialogtest::svaraFil(dir.filePath(u"rapport.pdf"_s));
    QTest::mouseClick(f->utskrift, Qt::LeftButton);
    QProcess p;
    p.start(u"pdftotext"_s, {dir.filePath(u"rapport.pdf"_s), u"-"_s});
    p.waitForFinished(30000);
    const QStringList sidor = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    ASSERT_GE(sidor.size(), 2);
    EXPECT_TRUE(sidor[0].contains(u"Sida 1"_s));
    EXPECT_TRUE(sidor[1].contains(u"Sida 2"_s));
    registreraSkrivarlista({});
}
