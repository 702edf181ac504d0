// The stock of the whole road: a purchase order received into stock in the purchase window, and a recipe
// batch printed and stored.
#include "../recipes/receptmiljo.h"
#include "core/fonster/fonster.h"
#include "core/fonster/ordermen.h"
#include "fonsterprov.h"
#include "helavagen.h"
#include "purchasing/bestallningsdokument.h"
#include "recipes/fonster/recept.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace helavagen {

namespace {

// Selects and deletes the old text first, so what is typed replaces it, and ends with Enter so the
// window takes the value. A null box fails the test but returns from this helper only; the caller
// runs on.
void skrivRuta(QLineEdit* e, const QString& text) {
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    tangenter(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

void bestallningscell(QWidget& w, int rad, int kolumn, const QString& text) {
    skrivIRutnatet(barn<QTableView>(w, u"TDBGrid1"_s), rad, kolumn, text);
}

} // namespace

// Returns a value, so the ASSERT macros, which return void, can't be used: each missing window is
// met by an EXPECT and an empty string, which the caller tests for.
QString inleverans(Session& s, const QString& levnamn, const QString& prodnr, int antal) {
    auto* meny = qobject_cast<Ordermen*>(oppnaFonster(u"Ordermen"_s, s));
    EXPECT_NE(meny, nullptr);
    if (!meny) return {};
    meny->prisregm->click();
    QWidget* w = oppetFonster(u"Beställning"_s, s);
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    visaAktivt(w);
    auto* bestnr = barn<QLineEdit>(*w, u"bestnr"_s);
    // Read before saving, because the box shows another number afterwards. This copy both fetches
    // the order again and is the result.
    const QString nummer = bestnr->text();
    skrivRuta(barn<QLineEdit>(*w, u"levnamn"_s), levnamn);
    EXPECT_EQ(barn<QLineEdit>(*w, u"levnamn"_s)->text(), levnamn);
    bestallningscell(*w, 0, BkProdnummer, prodnr);
    bestallningscell(*w, 0, BkAntal, QString::number(antal));
    QTest::mouseClick(barn<QPushButton>(*w, u"Spara"_s), Qt::LeftButton);
    // Proves that the window has left the saved order, so the fetch below has to bring it back.
    EXPECT_NE(bestnr->text(), nummer);
    // Fetched again by its number when the goods arrive, and received as ordered.
    skrivRuta(bestnr, nummer);
    EXPECT_EQ(bestnr->text(), nummer);
    QTest::mouseClick(barn<QPushButton>(*w, u"Uppdatera"_s), Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty()) << dialogtest::visadeTexter().join(u'\n').toStdString();
    dialogtest::rensaVisade();
    return nummer;
}

// The weight is shared out by the recipe's rows: with 60 of P1 and 40 of P2, a batch of 10 draws 6
// and 4 from stock, which the calling test checks.
void receptsats(Session& s, const QString& receptkod, const QString& vikt) {
    auto* f = qobject_cast<recept*>(oppnaFonster(u"recept"_s, s));
    ASSERT_NE(f, nullptr);
    visaAktivt(f);
    f->Receptkod->lineEdit()->clear();
    QTest::keyClicks(f->Receptkod->lineEdit(), receptkod);
    QTest::keyClick(f->Receptkod->lineEdit(), Qt::Key_Return);
    // The user goes to the weight box before typing in it, so the code box has been left.
    f->satsvikt->setFocus();
    f->satsvikt->clear();
    QTest::keyClicks(f->satsvikt, vikt);
    QTest::keyClick(f->satsvikt, Qt::Key_Return);
    QTest::mouseClick(f->Utskrift, Qt::LeftButton);
    auto* pv = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s));
    ASSERT_NE(pv, nullptr) << dialogtest::visadeTexter().join(u'\n').toStdString();
    // The same window name serves other printouts, so the mode is checked before anything is
    // printed.
    EXPECT_EQ(pv->operation->text(), skriv::satsutskrift);
    QTest::mouseClick(pv->utskrift, Qt::LeftButton);
    // Gives work queued by the click a chance to run before the messages are read.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty()) << dialogtest::visadeTexter().join(u'\n').toStdString();
    dialogtest::rensaVisade();
    // Closed here so that a later step looking for a preview doesn't meet this one.
    delete oppetFonster(u"skriv"_s, s);
}

} // namespace helavagen
