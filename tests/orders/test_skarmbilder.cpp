// Pictures of the windows a new shop meets on its first day, to look at under a real X server:
//
//     BRISKO_SKARMBILDER=/tmp/bilder QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1600x1000x24"
//         ./build/tests/test_orders --gtest_filter='Skarmbilder*'
//
// The login window, Grundinformation, the order window with ten rows, and the first invoice of a new
// company as a PDF file. Without BRISKO_SKARMBILDER the test is skipped.
#include "core/fonster/foretag.h"
#include "core/fonster/grundinformation.h"
#include "documents/faktura.h"
#include "fonsterprov.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"
#include "test_ordermiljo.h"

#include <QDir>
#include <QLabel>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

class SkarmbilderDb : public OrderfonsterDb {
protected:
    void SetUp() override {
        OrderfonsterDb::SetUp();
        katalog_ = qEnvironmentVariable("BRISKO_SKARMBILDER");
        if (katalog_.isEmpty()) GTEST_SKIP() << "BRISKO_SKARMBILDER names no folder";
        QDir().mkpath(katalog_);
        // A new company: what its first session has before anything is set up beyond the name.
        static_cast<Foretagsinstallningar&>(s()) = Foretagsinstallningar{};
        s().ftgfirmanamn = u"Färghuset i Norrköping AB"_s;
        s().ftgadress1 = u"Storgatan 12"_s;
        s().ftgadress3 = u"602 34 Norrköping"_s;
        s().ftgtelefon = u"011-12 34 56"_s;
        s().ftgbankgiro = u"123-4567"_s;
        s().ftgregnr = u"556677-8899"_s;
        s().ftgmoms1 = 25;
        s().momssatser = beraknamomssatser(25, 12, 6);
        serie(u"Nästa ordernummer"_s, 1001);
        serie(u"Nästa fakturanummer"_s, 5001);
        kund(u"1001"_s, u"Målerifirman Bergström & Son AB"_s,
             {u"Adress1"_s, u"Postnummer"_s, u"Ort"_s, u"Kreditdagar"_s},
             {u"Industrigatan 123"_s, u"123 45"_s, u"Västerås"_s, 30});
        const char* namn[] = {"Fasadfärg vit bas A 10 l",
                              "Täckfärg vit 3 l",
                              "Pensel 50 mm",
                              "Spackel fin 1 l",
                              "Tejp 48 mm x 50 m",
                              "Lasyr ek 1 l",
                              "Penselrengöring 1 l",
                              "Täckpapp 20 m2",
                              "Roller 18 cm",
                              "Grundfärg 10 l"};
        for (int i = 0; i < 10; ++i)
            produkt(u"P%1"_s.arg(1001 + i), QString::fromUtf8(namn[i]), 1123.7 + 37 * i, 500, 0, {u"Enhet"_s},
                    {u"st"_s});
    }
    void spara(QWidget* w, const QString& namn) { sparaSkarmbild(w, katalog_, namn); }
    QString katalog_;
};

TEST_F(SkarmbilderDb, ForstaDagen) {
    {
        Foretag f(s());
        spara(&f, u"login"_s);
    }
    {
        grundinformation g(s());
        spara(&g, u"grundinformation"_s);
    }
    // Under a bare X server no window manager activates the window; the picture needs none.
    w = new Orderreg(s());
    Orderreg& o = *w;
    spara(w, u"orderfonster-tomt"_s);
    skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"1001"_s);
    for (int i = 0; i < 10; ++i) {
        QTableView* g = barn<QTableView>(o, u"orderrader"_s);
        g->setFocus();
        g->setCurrentIndex(barn<Kundvagnsmodell>(o, u"Data1"_s)->index(i, KolProduktnummer));
        g->edit(g->currentIndex());
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, u"P%1"_s.arg(1001 + i));
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (auto* a = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            QTest::keyClicks(a, u"%1"_s.arg(i + 1));
            QTest::keyClick(a, Qt::Key_Return);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    spara(&o, u"orderfonster"_s);

    // The first invoice of the company, as it prints on paper.
    Dokumenthuvud h;
    h.utskriftsnummer = 5001;
    h.kopiatext = u"Original"_s;
    h.Ordernummer = u"1001"_s;
    h.Kundnummer = u"1001"_s;
    h.Kundnamn = u"Målerifirman Bergström & Son AB"_s;
    h.adress1 = u"Industrigatan 123"_s;
    h.postnummer = u"123 45"_s;
    h.Ort = u"Västerås"_s;
    h.Erref = u"Karl-Erik Andersson"_s;
    h.Ertordernr = u"ORD-123456"_s;
    h.markning = u"Projekt Solgläntan hus 12"_s;
    h.levdatum = s().arbetsdatum;
    h.Varref = u"Eva"_s;
    h.Kreditdagar = u"30"_s;
    h.Momstyp = u"1"_s;
    h.Momslabel = u"Moms "_s;
    const auto belopp = [](const QLabel* l) {
        return Money::franText(QString(l->text()).remove(u' ').remove(QChar(0xA0)));
    };
    h.Ordersummafalt = belopp(barn<QLabel>(o, u"Ordersummafält"_s));
    h.Momsfalt = belopp(barn<QLabel>(o, u"Momsfält"_s));
    h.Totaltfalt = belopp(barn<QLabel>(o, u"Totaltfält"_s));
    Skrivare p(s(), std::make_shared<Pdffil>(QDir(katalog_).filePath(u"forsta-fakturan.pdf"_s)));
    EXPECT_TRUE(skrivfaktura(s(), p, h).skriven);
}

} // namespace
