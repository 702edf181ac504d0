// The product window's price lists: margins, prices and contributions as the user types them, the
// purchase price from a gross price, the price adjustment, and the price formats after a lookup.
#include "core/fonster/fonster.h"
#include "core/money.h"
#include "klick.h"
#include "products/fonster/prod10.h"
#include "products/fonster/registrering.h"
#include "produktmiljo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <tuple>

namespace {

class Prod10PriserDb : public ProduktDb {
protected:
    void SetUp() override {
        ProduktDb::SetUp();
        produkt(QStringLiteral("P1"), QStringLiteral("Täckfärg"));
    }
    void TearDown() override {
        f.reset();
        ProduktDb::TearDown();
    }
    Prod10& fonster() {
        f = std::make_unique<Prod10>(s());
        visaAktivt(f.get());
        return *f;
    }
    // Types a purchase price; the next box typed into takes the focus from it.
    void inpris(const QString& text) { skriv(f->Inpris, text); }
    std::unique_ptr<Prod10> f;
};

struct Radfall {
    const char* inpris;
    int rad;       // 1 to 7
    bool marginal; // typed into the margin box, else into the price box
    const char* skrivet;
    const char* pris;
    const char* marginalvisad; // nullptr: the margin box keeps what it showed
    const char* bidrag;
};

TEST_F(Prod10PriserDb, EnRadRaknasNarRutanLamnas) {
    const Radfall fall[] = {
        {"80", 1, true, "20", "100,00", "20,00", "20,00"},
        {"80", 7, true, "20", "100,00", "20,00", "20,00"},
        {"65,50", 3, true, "35", "100,77", "35,00", "35,27"},
        {"10", 2, true, "150", "-20,00", "150,00", "-30,00"},
        {"10", 4, true, "-25", "8,00", "-25,00", "-2,00"},
        {"0", 5, true, "25", "0,00", "25", "0,00"},
        {"65,50", 6, false, "0", "0,00", nullptr, "-65,50"},
        {"10", 1, false, "15", "15,00", "33,33", "5,00"},
        {"9,95", 1, false, "10", "10,00", ",50", "0,05"},
        {"9,95", 2, false, "10", "10,00", ",50", "0,05"},
        {"9,95", 3, false, "10", "10,00", "0,50", "0,05"},
        {"9,95", 7, false, "10", "10,00", "0,50", "0,05"},
        {"50", 1, false, "100", "100,000", "50,00", "50,00"},
        {"50", 1, false, "99", "99,00", "49,49", "49,00"},
        {"10", 1, false, "12,3456", "12,346", "19,00", "2,35"},
        {"10", 1, false, "12,5", "12,50", "20,00", "2,50"},
        {"50", 2, false, "100", "100,00", "50,00", "50,00"},
        {"100", 4, false, "125", "125,00", "20,00", "25,00"},
        {"10", 5, false, "125*", "100,00", "90,00", "90,00"},
    };
    fonster();
    for (const Radfall& c : fall) {
        SCOPED_TRACE(std::string(c.inpris) + " rad " + std::to_string(c.rad) + " " + c.skrivet);
        inpris(QString::fromLatin1(c.inpris));
        const size_t i = size_t(c.rad - 1);
        QLineEdit* ruta = c.marginal ? f->Teckningsgrad[i] : f->Utpris[i];
        const QString fore = f->Teckningsgrad[i]->text();
        skriv(ruta, QString::fromLatin1(c.skrivet));
        enter(ruta);
        EXPECT_EQ(f->Utpris[i]->text(), QString::fromLatin1(c.pris));
        EXPECT_EQ(f->Teckningsgrad[i]->text(), c.marginalvisad ? QString::fromLatin1(c.marginalvisad) : fore);
        EXPECT_EQ(f->Teckningsbidrag[i]->text(), QString::fromLatin1(c.bidrag));
    }
}

// Typing into a price box that holds a price, the caret put in it with the keys: the cleaning of the typed
// text (a point becomes a comma, a letter goes, a trailing "*" takes the VAT off) never moves the caret
// from where the user types.
TEST_F(Prod10PriserDb, RensningenFlyttarInteMarkorenMedanManSkriver) {
    const struct {
        const char* fore;
        int vanster; // Left presses after End
        const char* skrivet;
        const char* efter;
    } fall[] = {
        {"100", 3, "12", "12100"}, {"100", 2, ".5", "1,500"}, {"100", 3, "x2", "2100"},
        {"100", 0, "5", "1005"},   {"125", 0, "*", "100"},
    };
    fonster();
    QLineEdit* pris = barn<QLineEdit>(*f, QStringLiteral("Utpris1"));
    for (const auto& c : fall) {
        SCOPED_TRACE(std::string(c.fore) + " " + std::to_string(c.vanster) + " " + c.skrivet);
        skriv(pris, QString::fromLatin1(c.fore));
        QTest::keyClick(pris, Qt::Key_End);
        for (int i = 0; i < c.vanster; ++i)
            QTest::keyClick(pris, Qt::Key_Left);
        QTest::keyClicks(pris, QString::fromLatin1(c.skrivet));
        EXPECT_EQ(pris->text(), QString::fromLatin1(c.efter));
    }
}

// A new shop's product window: a click into the first list price, at either edge, and a price typed after
// it. The box holds exactly the price typed, whether the window was already active or the click made it
// so (the window then puts the focus in the product number, but the box clicked keeps it), and leaving the
// box shows that price and Godkänn stores it.
class Prod10KlickDb : public ProduktDb, public ::testing::WithParamInterface<std::tuple<bool, Kant>> {
protected:
    void TearDown() override {
        delete f;
        ProduktDb::TearDown();
    }
    QPointer<QWidget> f;
};

TEST_P(Prod10KlickDb, KlickIPrisrutanOchSkrivetPrisGerDetPriset) {
    const auto [aktivt, kant] = GetParam();
    registreraProduktfonster();
    f = oppnaFonster(QStringLiteral("Prod10"), s());
    ASSERT_NE(f, nullptr);
    if (aktivt) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    QLineEdit* pris = barn<QLineEdit>(*f, QStringLiteral("Utpris1"));
    klickaVidKant(pris, kant);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(pris->text(), QStringLiteral("0,00"));
    ASSERT_EQ(QApplication::focusWidget(), pris);
    QTest::keyClicks(pris, QStringLiteral("895"));
    EXPECT_EQ(pris->text(), QStringLiteral("895"));
    QTest::keyClick(pris, Qt::Key_Tab);
    EXPECT_EQ(pris->text(), QStringLiteral("895,000"));

    skriv(barn<QLineEdit>(*f, QStringLiteral("prodnr")), QStringLiteral("N1"));
    skriv(barn<QLineEdit>(*f, QStringLiteral("prodnamn")), QStringLiteral("Lack"));
    barn<QPushButton>(*f, QStringLiteral("Godkänna"))->click();
    EXPECT_EQ(Money::franVariant(
                  lagrat(QStringLiteral("Produktreg"), QStringLiteral("N1"), QStringLiteral("Utpris1"))),
              Money::kronor(895));
}

INSTANTIATE_TEST_SUITE_P(Fall, Prod10KlickDb,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Kant::Vanster, Kant::Hoger)));

TEST_F(Prod10PriserDb, MarginalrutanSomBaraPasserasAndrarInteRadensPris) {
    rad(QStringLiteral("Produktreg"),
        {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Inpris"),
         QStringLiteral("Utpris1"), QStringLiteral("Utpris2"), QStringLiteral("Prisfaktor")},
        {QStringLiteral("P2"), QStringLiteral("Lack"), QStringLiteral("700"), QStringLiteral("850"),
         QStringLiteral("999"), 1});
    fonster();
    skriv(f->prodnr, QStringLiteral("P2"));
    enter(f->prodnr);
    skriv(f->Utpris[0], QStringLiteral("899"));
    f->Teckningsgrad[0]->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(f->Teckningsgrad[0]->text(), QStringLiteral("22,14"));
    // Tab on through the margin box: the price typed stays, it is not worked back from the rounded margin.
    lamna(f->Teckningsgrad[0]);
    EXPECT_EQ(f->Utpris[0]->text(), QStringLiteral("899,000"));
    // The same for a row whose margin came from the lookup.
    f->Teckningsgrad[1]->setFocus(Qt::TabFocusReason);
    lamna(f->Teckningsgrad[1]);
    EXPECT_EQ(f->Utpris[1]->text(), QStringLiteral("999,00"));
    f->Godkanna->click();
    EXPECT_EQ(Money::franVariant(
                  lagrat(QStringLiteral("Produktreg"), QStringLiteral("P2"), QStringLiteral("Utpris1"))),
              Money::kronor(899));
    EXPECT_EQ(Money::franVariant(
                  lagrat(QStringLiteral("Produktreg"), QStringLiteral("P2"), QStringLiteral("Utpris2"))),
              Money::kronor(999));

    // A margin the user changes still prices its row when the box is left.
    skriv(f->Teckningsgrad[0], QStringLiteral("30"));
    lamna(f->Teckningsgrad[0]);
    EXPECT_EQ(f->Utpris[0]->text(), QStringLiteral("1000,00"));
}

TEST_F(Prod10PriserDb, EnterGarTillSammaRutaPaNastaRadOchFranSjuTillEtt) {
    fonster();
    skriv(f->Teckningsgrad[2], QStringLiteral("10"));
    enter(f->Teckningsgrad[2]);
    EXPECT_TRUE(f->Teckningsgrad[3]->hasFocus());
    f->Teckningsgrad[6]->setFocus();
    enter(f->Teckningsgrad[6]);
    EXPECT_TRUE(f->Teckningsgrad[0]->hasFocus());
    f->Utpris[6]->setFocus();
    enter(f->Utpris[6]);
    EXPECT_TRUE(f->Utpris[0]->hasFocus());
}

TEST_F(Prod10PriserDb, RadSomInteKanRaknasBehallerSinaVarden) {
    fonster();
    inpris(QStringLiteral("50"));
    skriv(f->Utpris[0], QStringLiteral("100"));
    enter(f->Utpris[0]);
    ASSERT_EQ(f->Teckningsgrad[0]->text(), QStringLiteral("50,00"));

    // A margin of exactly 100 gives no price: the margin of the price in the row comes back.
    skriv(f->Teckningsgrad[0], QStringLiteral("100"));
    enter(f->Teckningsgrad[0]);
    EXPECT_EQ(f->Utpris[0]->text(), QStringLiteral("100,000"));
    EXPECT_EQ(f->Teckningsgrad[0]->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f->Teckningsbidrag[0]->text(), QStringLiteral("50,00"));

    // An emptied margin box is filled with the margin of the price.
    skriv(f->Teckningsgrad[0], QString());
    enter(f->Teckningsgrad[0]);
    EXPECT_EQ(f->Teckningsgrad[0]->text(), QStringLiteral("50,00"));

    // An emptied price box stays empty; margin and contribution stay.
    skriv(f->Utpris[0], QString());
    enter(f->Utpris[0]);
    EXPECT_EQ(f->Utpris[0]->text(), QString());
    EXPECT_EQ(f->Teckningsgrad[0]->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f->Teckningsbidrag[0]->text(), QStringLiteral("50,00"));

    // Without a purchase price a margin changes nothing and a price is only reformatted.
    skriv(f->Inpris, QString());
    skriv(f->Teckningsgrad[1], QStringLiteral("20"));
    enter(f->Teckningsgrad[1]);
    EXPECT_EQ(f->Utpris[1]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->Teckningsgrad[1]->text(), QStringLiteral("20"));
    skriv(f->Utpris[2], QStringLiteral("12"));
    enter(f->Utpris[2]);
    EXPECT_EQ(f->Utpris[2]->text(), QStringLiteral("12,00"));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Prod10PriserDb, RutornaRensasMedanAnvandarenSkriver) {
    fonster();
    skriv(f->Utpris[0], QStringLiteral("12.5"));
    EXPECT_EQ(f->Utpris[0]->text(), QStringLiteral("12,5"));
    skriv(f->Teckningsgrad[1], QStringLiteral("x"));
    EXPECT_EQ(f->Teckningsgrad[1]->text(), QStringLiteral("0"));
    skriv(f->vikt, QStringLiteral("12k"));
    EXPECT_EQ(f->vikt->text(), QStringLiteral("12"));
    skriv(f->Prisfaktor, QStringLiteral("12.5"));
    EXPECT_EQ(f->Prisfaktor->text(), QStringLiteral("12,5"));
    // A box the user empties stays empty.
    skriv(f->Brytlista, QString());
    EXPECT_EQ(f->Brytlista->text(), QString());
    skriv(f->FROM, QStringLiteral(" "));
    EXPECT_EQ(f->FROM->text(), QStringLiteral("2010-"));
    skriv(f->FROM, QString());
    EXPECT_EQ(f->FROM->text(), QString());
}

TEST_F(Prod10PriserDb, GrundprisMedRabattGerInpris) {
    fonster();
    skriv(f->Grundpris, QStringLiteral("2000"));
    lamna(f->Grundpris);
    skriv(f->Grundrab, QStringLiteral("12,5"));
    lamna(f->Grundrab);
    EXPECT_EQ(f->Inpris->text(), QStringLiteral("1750,00"));

    // An empty gross price takes the purchase price first; with discount 0 the price stays.
    f->Grundrab->setText(QStringLiteral("0"));
    skriv(f->Grundpris, QString());
    lamna(f->Grundpris);
    EXPECT_EQ(f->Grundpris->text(), QStringLiteral("1750,00"));
    EXPECT_EQ(f->Inpris->text(), QStringLiteral("1750,00"));

    // An emptied discount becomes 0.
    skriv(f->Grundrab, QString());
    lamna(f->Grundrab);
    EXPECT_EQ(f->Grundrab->text(), QStringLiteral("0"));

    // No gross price to work from: the purchase price stays and the window goes on.
    f->Grundpris->setText(QStringLiteral("-"));
    skriv(f->Grundrab, QStringLiteral("5"));
    lamna(f->Grundrab);
    EXPECT_EQ(f->Inpris->text(), QStringLiteral("1750,00"));

    // A gross price of one character takes the purchase price when the purchase price is left.
    f->Grundpris->setText(QStringLiteral("0"));
    skriv(f->Inpris, QStringLiteral("12"));
    lamna(f->Inpris);
    EXPECT_EQ(f->Inpris->text(), QStringLiteral("12,00"));
    EXPECT_EQ(f->Grundpris->text(), QStringLiteral("12,00"));
}

TEST_F(Prod10PriserDb, JusteringPrisarAllaRaderOchStamplarAnteckningen) {
    fonster();
    inpris(QStringLiteral("65,50"));
    for (size_t i = 0; i < 7; ++i)
        f->Teckningsgrad[i]->setText(QStringLiteral("35"));
    f->Teckningsgrad[4]->setText(QStringLiteral("100"));
    f->Teckningsgrad[5]->clear();
    f->Utpris[5]->setText(QStringLiteral("70"));
    f->justering->click();
    EXPECT_EQ(f->Utpris[0]->text(), QStringLiteral("100,77"));
    EXPECT_EQ(f->Teckningsbidrag[0]->text(), QStringLiteral("35,27"));
    EXPECT_EQ(f->Teckningsgrad[0]->text(), QStringLiteral("35"));
    EXPECT_EQ(f->Utpris[6]->text(), QStringLiteral("100,77"));
    // A margin of 100 or none keeps the row's price; its contribution still follows it.
    EXPECT_EQ(f->Utpris[4]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->Teckningsbidrag[4]->text(), QStringLiteral("-65,50"));
    EXPECT_EQ(f->Utpris[5]->text(), QStringLiteral("70"));
    EXPECT_EQ(f->Teckningsbidrag[5]->text(), QStringLiteral("4,50"));
    EXPECT_EQ(f->comment1->text(), QStringLiteral("2010-06-18 prisjusterad"));

    // Editing delayed prices stamps the date they apply from.
    f->fordoption->click();
    skriv(f->Fordatum, QStringLiteral("2010-07-01"));
    f->justering->click();
    EXPECT_EQ(f->comment1->text(), QStringLiteral("2010-07-01 prisjusterad"));
}

TEST_F(Prod10PriserDb, UppslagVisarPrisernasFormatOchMarginaler) {
    rad(QStringLiteral("Produktreg"),
        {QStringLiteral("Prodnummer"), QStringLiteral("Inpris"), QStringLiteral("Utpris1"),
         QStringLiteral("Utpris2"), QStringLiteral("Utpris3"), QStringLiteral("Utpris4"),
         QStringLiteral("Grundpris"), QStringLiteral("Grundprisrab"), QStringLiteral("Prisfaktor")},
        {QStringLiteral("P2"), QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("125"),
         QStringLiteral("100.5"), QStringLiteral("80"), QStringLiteral("0.5"), 10, 0.125});
    rad(QStringLiteral("Produktreg"),
        {QStringLiteral("Prodnummer"), QStringLiteral("Inpris"), QStringLiteral("Utpris1"),
         QStringLiteral("Grundpris"), QStringLiteral("Grundprisrab"), QStringLiteral("Prisfaktor")},
        {QStringLiteral("P3"), QStringLiteral("10"), QStringLiteral("12.345"), QStringLiteral("2000"), 12.5,
         1});
    fonster();
    skriv(f->prodnr, QStringLiteral("P2"));
    enter(f->prodnr);
    EXPECT_EQ(f->Utpris[0]->text(), QStringLiteral("125,000"));
    EXPECT_EQ(f->Teckningsgrad[0]->text(), QStringLiteral("20,00"));
    EXPECT_EQ(f->Teckningsbidrag[0]->text(), QStringLiteral("25,00"));
    EXPECT_EQ(f->Utpris[1]->text(), QStringLiteral("125,00"));
    EXPECT_EQ(f->Teckningsgrad[2]->text(), QStringLiteral(",50"));
    EXPECT_EQ(f->Utpris[3]->text(), QStringLiteral("80,00"));
    EXPECT_EQ(f->Teckningsgrad[3]->text(), QStringLiteral("-25,00"));
    EXPECT_EQ(f->Teckningsbidrag[3]->text(), QStringLiteral("-20,00"));
    // A gross price below 1 counts as none.
    EXPECT_EQ(f->Grundpris->text(), QStringLiteral("100"));
    EXPECT_EQ(f->Grundrab->text(), QStringLiteral("0"));
    EXPECT_EQ(f->Prisfaktor->text(), QStringLiteral("0,125"));

    skriv(f->prodnr, QStringLiteral("P3"));
    enter(f->prodnr);
    EXPECT_EQ(f->Utpris[0]->text(), QStringLiteral("12,345"));
    EXPECT_EQ(f->Grundpris->text(), QStringLiteral("2000"));
    EXPECT_EQ(f->Grundrab->text(), QStringLiteral("12,5"));
    EXPECT_EQ(f->Prisfaktor->text(), QStringLiteral("1,0"));
}

} // namespace
