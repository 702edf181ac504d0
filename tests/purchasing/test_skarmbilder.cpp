// Pictures of the purchase window and its printout, to look at under a real X server:
//
//     BRISKO_SKARMBILDER=/tmp/bilder QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1600x1000x24"
//         ./build/tests/test_purchasing --gtest_filter='Skarmbilder*'
//
// The window with a supplier and two lines, and the printed order as a PDF file. Without
// BRISKO_SKARMBILDER the test is skipped.
#include "fonsterprov.h"
#include "inkopsmiljo.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"
#include "printing/utskrposition.h"
#include "purchasing/bestallningsutskrift.h"
#include "purchasing/fonster/bestallning.h"
#include "purchasing/fonster/bestallningsmodell.h"

#include <QDir>
#include <QLineEdit>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SkarmbilderDb : public InkopDb {
protected:
    void SetUp() override {
        InkopDb::SetUp();
        katalog_ = qEnvironmentVariable("BRISKO_SKARMBILDER");
        if (katalog_.isEmpty()) GTEST_SKIP() << "BRISKO_SKARMBILDER names no folder";
        QDir().mkpath(katalog_);
        serie(1005);
        s().ftgspecialversion = u"Virkmo"_s;
        s().ftgfirmanamn = u"Färghuset AB"_s;
        s().ftgadress1 = u"Storgatan 1"_s;
        s().ftgadress2 = u"123 45 Målarby"_s;
        s().ftgtelefon = u"010-123 45"_s;
        s().ftgbankgiro = u"123-4567"_s;
        s().ftgregnr = u"556677-8899"_s;
        s().ftgbesoksadress1 = u"Lagervägen 3"_s;
        s().ftgbesoksadress2 = u"123 46 Målarby"_s;
        leverantor(u"Färgkompaniet AB"_s,
                   {u"Adress1"_s, u"Postnummer"_s, u"Ort"_s, u"Telefon"_s, u"Telefax"_s, u"Stdlevdagar"_s,
                    u"Komment1"_s, u"Vartkundnr"_s},
                   {u"Box 1"_s, u"111 22"_s, u"Stockholm"_s, u"08-555 123 00"_s, u"08-555 123 01"_s, 14,
                    u"Ring före leverans"_s, u"K-10042"_s});
        produkt(u"ABC123"_s, u"Lack blank 1 liter"_s, 1234.5, 1, 3,
                {u"Bestallningsnummer"_s, u"Enhet"_s, u"Antiforpack"_s}, {u"L-77"_s, u"st"_s, u"6"_s});
        produkt(u"P2"_s, u"Pensel 50 mm"_s, 20, 2, 1, {u"Enhet"_s}, {u"st"_s});
    }
    QString katalog_;
};

TEST_F(SkarmbilderDb, Bestallning) {
    Bestallning w(s());
    visaAktivt(&w);
    auto* l = w.findChild<QLineEdit*>(u"levnamn"_s);
    l->setFocus();
    tangenter(l, u"färg"_s);
    QTest::keyClick(l, Qt::Key_Return);
    auto* g = w.findChild<QTableView*>(u"TDBGrid1"_s);
    auto* m = w.findChild<Bestallningsmodell*>(u"Data1"_s);
    for (const auto& [rad, nr] : {std::pair{0, u"ABC123"_s}, std::pair{1, u"P2"_s}}) {
        g->setFocus();
        g->setCurrentIndex(m->index(rad, BkProdnummer));
        g->edit(g->currentIndex());
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, nr);
        QTest::keyClick(e, Qt::Key_Return);
    }
    sparaSkarmbild(&w, katalog_, u"Bestallning"_s);
    // The window opens wide enough for every column.
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());

    // The printout of the same order on the built-in invoice layout.
    standardfaktura(s());
    Inspelning insp;
    Skrivare p(s());
    ASSERT_TRUE(stdbestutskrift(s(), p, w.dokument(), lasbestallningsrader(s())));
    ASSERT_EQ(insp.dokument.size(), 1);
    QPdfWriter pdf(QDir(katalog_).filePath(u"Bestallning.pdf"_s));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_TRUE(skrivPaEnhet(pdf, insp.dokument[0]));
}

} // namespace
