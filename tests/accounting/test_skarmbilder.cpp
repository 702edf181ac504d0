// Pictures of the bookkeeping windows, to look at under a real X server:
//
//     BRISKO_SKARMBILDER=/tmp/bilder QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1600x1000x24"
//         ./build/tests/test_accounting --gtest_filter='Skarmbilder*'
//
// The chart of accounts in its three views, the journal window with a voucher being typed and in
// supplier-invoice mode, the booking-order window with its voucher in the preview, and the SIE export.
// Without BRISKO_SKARMBILDER the test is skipped.
#include "accounting/fonster/bokforingsfonster.h"
#include "accounting/fonster/bokordfakt.h"
#include "accounting/fonster/dagbokreg.h"
#include "accounting/fonster/kontoplan.h"
#include "accounting/fonster/sieexprot.h"
#include "bokforingsmiljo.h"
#include "core/bokorder.h"
#include "core/fonster/startmeny.h"
#include "fonsterprov.h"
#include "printing/fonster/skriv.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fills a small set of books and walks one test through the windows over it, saving a picture
// after each step that changes what is seen. SetUp creates the accounts and a supplier before a
// window is opened, and the test adds the booking orders itself just before the window that needs
// them. GTEST_SKIP returns from SetUp at once, so without a folder neither the rest of SetUp nor
// the test body runs, though the base SetUp already has.
class SkarmbilderDb : public BokforingDb {
protected:
    void SetUp() override {
        BokforingDb::SetUp();
        katalog_ = qEnvironmentVariable("BRISKO_SKARMBILDER");
        if (katalog_.isEmpty()) GTEST_SKIP() << "BRISKO_SKARMBILDER names no folder";
        QDir().mkpath(katalog_);
        registreraStartfonster();
        registreraBokforingsfonster();
        s().ftgregnr = u"556677-8899"_s;
        standardkonton();
        // The two opening balances cancel out, 12500 on 1930 and -12500 on 2081, and both are in
        // place before laddakontoplan runs.
        miljo->kor(u"UPDATE Kontoplan SET Ingaendebalans = 12500 WHERE Kontonummer = '1930'"_s);
        konto(u"2081"_s, u"Aktiekapital"_s, -12500);
        laddakontoplan(s());
        // The name begins with A, the letter the test later enters in supplier-invoice mode.
        rad(u"Levreg"_s, {u"Levnamn"_s, u"Kreditdagar"_s, u"Postgiro"_s, u"Bankgiro"_s, u"Vartkundnr"_s},
            {u"Alcro-Beckers Färg AB"_s, 30, u"11223-4"_s, u"222-3333"_s, u"K-77"_s});
    }
    // The name is read as Latin-1, so keep it to plain ASCII: a UTF-8 å or ö would come out as two
    // wrong characters.
    void bild(QWidget* w, const char* namn) { sparaSkarmbild(w, katalog_, QString::fromLatin1(namn)); }
    QString katalog_;
};

// Each ASSERT_NE ends the test at a window that did not open as the expected type, so the pictures
// after it are not taken.
TEST_F(SkarmbilderDb, Bokforingsfonstren) {
    auto* k = qobject_cast<Kontoplan*>(oppnaFonster(u"Kontoplan"_s, s()));
    ASSERT_NE(k, nullptr);
    bild(k, "kontoplan");
    k->ingoption->click();
    bild(k, "kontoplan-ingaende");
    k->budgetoption->click();
    // skrivICell is given the grid but no cell, so the current index must be set first.
    k->TDBGrid1->setCurrentIndex(k->Data1->index(0, Kontoplan::KolJanuari));
    skrivICell(k->TDBGrid1, u"F12000"_s);
    bild(k, "kontoplan-budget");

    auto* d = qobject_cast<Dagbokreg*>(oppnaFonster(u"Dagbokreg"_s, s()));
    ASSERT_NE(d, nullptr);
    bild(d, "dagbokreg");
    d->Text->setText(u"Inköp färg"_s);
    d->TDBGrid1->setFocus();
    d->TDBGrid1->setCurrentIndex(d->Data1->index(0, Dagbokreg::KolKonto));
    // The index is set only once, so the grid itself must move on after each entry: 2440 with
    // -1250, 2641 with 0, then 4010 with no amount typed.
    for (const QString& t : {u"2440"_s, u"-1250"_s, u"2641"_s, u"0"_s, u"4010"_s})
        skrivICell(d->TDBGrid1, t);
    bild(d, "dagbokreg-verifikation");
    d->byta->click();
    d->Text->setText(u"A"_s);
    // setText sends no key press, so the handler is called directly.
    d->Text_Enter();
    bild(d, "dagbokreg-leverantorsfaktura");

    const QString kd = u"Skickadefakturor"_s;
    // The three orders share date, customer and 10234 and balance to zero: 1250 - 1000 - 250 = 0.
    skapabokorder(s(), kd, u"2024-03-01"_s, u"1510"_s, u"Berg AB"_s, Money::kronor(1250), {}, u"10234"_s);
    skapabokorder(s(), kd, u"2024-03-01"_s, u"3010"_s, u"Berg AB"_s, Money::kronor(-1000), {}, u"10234"_s);
    skapabokorder(s(), kd, u"2024-03-01"_s, u"2641"_s, u"Berg AB"_s, Money::kronor(-250), {}, u"10234"_s);
    auto* b = qobject_cast<Bokordfakt*>(oppnaFonster(u"Bokordfakt"_s, s()));
    ASSERT_NE(b, nullptr);
    bild(b, "bokordfakt");
    b->Bokutskrift->click();
    // The click is what brings up the preview, so it is looked up with oppetFonster rather than
    // opened here.
    auto* pv = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s()));
    ASSERT_NE(pv, nullptr);
    bild(pv, "bokordfakt-forhandsvisning");
    auto* sie = qobject_cast<SIEexprot*>(oppnaFonster(u"SIEexprot"_s, s()));
    ASSERT_NE(sie, nullptr);
    bild(sie, "sieexprot");
}

} // namespace
