// The order window's totals, VAT type, sale types, payment, print types, profit and cash drawer, driven as
// a user drives them.
#include "core/fonster/fonster.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/fonster/orderreg.h"
#include "orders/fonster/orderregkrokar.h"
#include "printing/utskriftsenhet.h"
#include "test_ordermiljo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Drives the order window through its widgets and checks what it shows, and for the cash drawer
// what it books and prints. A test first adjusts station or company settings if it needs to, then
// opens the window with oppna(), puts cart rows straight into the database with vagnrad() and
// types, clicks or moves focus. The helpers reach the window through the inherited w, so they work
// only after oppna(). Expected texts use the window's own format, with a decimal comma and spaced
// thousands.
class OrderbetalningDb : public OrderfonsterDb {
protected:
    // The base set-up goes first, since the rows added here are written on top of the environment
    // it prepares. The seller row pairs the code "ae" with the name Anna Ek, which the cash drawer
    // test relies on.
    void SetUp() override {
        OrderfonsterDb::SetUp();
        serie(u"Nästa ordernummer"_s, 1001);
        kund(u"10"_s, u"Färghuset AB"_s);
        rad(u"varref"_s, {u"varref"_s, u"refkod"_s}, {u"Anna Ek"_s, u"ae"_s});
    }
    // Cart rows as a loader leaves them, then the totals.
    void vagnrad(double antal, double summa, double summamm, double inpris = 0, double prisfaktor = 1) {
        // Summa is the row sum without VAT and SummaMM the sum with it, so 1000 and 1250 make a
        // row at 25 % VAT. Neither is worked out here: the caller must pass a pair that agrees.
        lokalskrivning(
            s(), u"INSERT INTO kundvagn (Antal, Summa, SummaMM, Inpris, Prisfaktor) VALUES (?, ?, ?, ?, ?)"_s,
            {antal, summa, summamm, inpris, prisfaktor});
        // The insert goes past the model, so the model has to read the table again before the
        // window adds up the cart. Without this order the totals could be taken from the old rows.
        barn<Kundvagnsmodell>(*w, u"Data1"_s)->select();
        w->summeravagnen();
    }
    // Asks the view for the hidden flag only, so a column counts as visible even if it is scrolled
    // out of sight.
    bool synlig(int kolumn) const { return !barn<QTableView>(*w, u"orderrader"_s)->isColumnHidden(kolumn); }
    // A column's width in twips, as whole pixels of 15 twips give it.
    int bredd(int kolumn) const { return barn<QTableView>(*w, u"orderrader"_s)->columnWidth(kolumn) * 15; }
    // Integer division drops the part of a pixel: 850 / 15 = 56 pixels, which gives 840 twips
    // back. Comparing with 850 itself would fail a column that is as wide as whole pixels allow.
    static int twips(int t) { return t / 15 * 15; }
    // The column shows its caption and the text whole.
    bool ryms(int kolumn, const QString& text) const {
        const QTableView* g = barn<QTableView>(*w, u"orderrader"_s);
        const QString rubrik = g->model()->headerData(kolumn, Qt::Horizontal).toString();
        // Caption and cells may use different fonts, so each text is measured with its own metrics
        // and the wider one decides.
        const int behov = std::max(g->horizontalHeader()->fontMetrics().horizontalAdvance(rubrik),
                                   g->fontMetrics().horizontalAdvance(text));
        // Strictly wider, since a column exactly as wide as its text leaves no room for cell
        // margins.
        return g->columnWidth(kolumn) > behov;
    }
};

// Walks one open window through VAT types 4, 0 and 2 in turn, so each step also checks that the
// previous type's columns and labels are replaced or kept as they should be.
TEST_F(OrderbetalningDb, MomstypenByterPriskolumnerOchSummor) {
    Orderreg& o = oppna();
    vagnrad(1, 1000, 1250);
    EXPECT_TRUE(synlig(KolApris));
    EXPECT_TRUE(synlig(KolSumma));
    EXPECT_FALSE(synlig(KolAprisMM));
    EXPECT_EQ(barn<QLabel>(o, u"Momslabel"_s)->text(), u"Moms "_s);
    // Changing the edit text is enough to switch type; no Enter or focus change is needed.
    barn<QComboBox>(o, u"Momstyp"_s)->setEditText(u"4"_s);
    EXPECT_FALSE(synlig(KolApris));
    EXPECT_FALSE(synlig(KolSumma));
    // At least as wide as the layout has them, and wide enough for their captions and large amounts.
    EXPECT_GE(bredd(KolAprisMM), twips(850));
    EXPECT_GE(bredd(KolSummaMM), twips(950));
    EXPECT_GE(bredd(KolCaMM), twips(800));
    for (int k : {KolAprisMM, KolSummaMM, KolCaMM})
        EXPECT_TRUE(ryms(k, u"1 234 567,00"_s)) << k;
    EXPECT_EQ(barn<QLabel>(o, u"Momslabel"_s)->text(), u"Därav moms "_s);
    // With prices including VAT the tax is a part of the total: 1250 - 1000 = 250.
    EXPECT_EQ(barn<QLabel>(o, u"Momsfält"_s)->text(), u"250,00"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"1 250,00"_s);
    barn<QComboBox>(o, u"Momstyp"_s)->setEditText(u"0"_s);
    EXPECT_TRUE(synlig(KolApris));
    EXPECT_FALSE(synlig(KolAprisMM));
    EXPECT_EQ(barn<QLabel>(o, u"Momslabel"_s)->text(), u"Ingen moms "_s);
    EXPECT_EQ(barn<QLabel>(o, u"Momsfält"_s)->text(), u"0,00"_s);
    // Without VAT the total falls back to the net sum, 1000, although the cart row still holds
    // 1250 with VAT.
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"1 000,00"_s);
    // Type 2: the price columns and the VAT stay; the order sum and discount are refreshed.
    barn<QLineEdit>(o, u"exrabatt"_s)->setText(u"10"_s);
    barn<QComboBox>(o, u"Momstyp"_s)->setEditText(u"2"_s);
    EXPECT_TRUE(synlig(KolApris));
    // 10 % of the net 1000. Setting the box's text alone does not get checked; it is the change to
    // type 2 that must have brought the amount up to date.
    EXPECT_EQ(barn<QLineEdit>(o, u"Extrarabattfält"_s)->text(), u"100,00"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Momslabel"_s)->text(), u"Ingen moms "_s);
    // An emptied box becomes "0" when it is left.
    barn<QComboBox>(o, u"Momstyp"_s)->setFocus();
    // The box must hold the focus while it is emptied, otherwise moving the focus to another field
    // would not count as leaving it.
    barn<QComboBox>(o, u"Momstyp"_s)->setEditText(QString());
    barn<QLineEdit>(o, u"exrabatt"_s)->setFocus();
    EXPECT_EQ(barn<QComboBox>(o, u"Momstyp"_s)->currentText(), u"0"_s);
}

TEST_F(OrderbetalningDb, KolumnerEfterOrderformat) {
    // Set before the window opens, so that the columns are laid out for this format from the
    // start.
    s().ftgorderformat = u"Färg"_s;
    oppna();
    // 400 twips are 26 whole pixels, so the least accepted width is 390.
    EXPECT_GE(bredd(KolPF), twips(400));
    EXPECT_TRUE(ryms(KolProduktnummer, u"P1001"_s));
    // With an empty text only the caption counts.
    EXPECT_TRUE(ryms(KolAnteckning, QString()));
    EXPECT_TRUE(synlig(KolAntiforpackning));
    EXPECT_FALSE(synlig(KolCaPrisExmoms));
    EXPECT_TRUE(synlig(KolPerEnhet));
    EXPECT_FALSE(synlig(KolPgrupp));
    EXPECT_FALSE(synlig(KolInpris));
    EXPECT_FALSE(synlig(KolRest));
    EXPECT_FALSE(synlig(KolKonto));
    EXPECT_TRUE(synlig(KolAnteckning));
}

// The per cent box and the amount field follow each other. The steps build on one another in the
// same window: each one starts from the discount the last one left.
TEST_F(OrderbetalningDb, ExtraRabattSomProcentOchSomBelopp) {
    Orderreg& o = oppna();
    vagnrad(1, 1000, 1250);
    skriv(barn<QLineEdit>(o, u"exrabatt"_s), u"10"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Extrarabattfält"_s)->text(), u"100,00"_s);
    // The discount reduces the VAT as well: 1000 - 100 = 900, 25 % of that is 225, and the total
    // becomes 1125. The order sum below stays at 1000, before the discount.
    EXPECT_EQ(barn<QLabel>(o, u"Momsfält"_s)->text(), u"225,00"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"1 125,00"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Ordersummafält"_s)->text(), u"1 000,00"_s);
    // Leaving the box shows the per cent with one decimal.
    skriv(barn<QLineEdit>(o, u"exrabatt"_s), u"5"_s, false);
    barn<QLineEdit>(o, u"Kundnamn"_s)->setFocus();
    EXPECT_EQ(barn<QLineEdit>(o, u"exrabatt"_s)->text(), u"5,0"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Extrarabattfält"_s)->text(), u"50,00"_s);
    skriv(barn<QLineEdit>(o, u"exrabatt"_s), u"abc"_s, false);
    barn<QLineEdit>(o, u"Kundnamn"_s)->setFocus();
    // Text that is no number counts as zero, and the one-decimal format writes zero without a
    // leading digit.
    EXPECT_EQ(barn<QLineEdit>(o, u"exrabatt"_s)->text(), u",0"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Extrarabattfält"_s)->text(), u"0,00"_s);
    // An amount including VAT typed into the discount field becomes the per cent.
    skriv(barn<QLineEdit>(o, u"Extrarabattfält"_s), u"125"_s, false);
    barn<QLineEdit>(o, u"Kundnamn"_s)->setFocus();
    // 125 including VAT is 100 without it, and 100 of 1000 is 10 %. The field then shows the net
    // 100,00 instead of the 125 typed.
    EXPECT_EQ(barn<QLineEdit>(o, u"exrabatt"_s)->text(), u"10"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Extrarabattfält"_s)->text(), u"100,00"_s);
    // Passing through the field without typing changes nothing.
    barn<QLineEdit>(o, u"Extrarabattfält"_s)->setFocus();
    // The field now shows a net amount, but typed amounts are read as including VAT. Taking 100,00
    // as new input would give 80 of 1000, so the discount would slide to 8 % each time someone
    // tabbed past.
    barn<QLineEdit>(o, u"Kundnamn"_s)->setFocus();
    EXPECT_EQ(barn<QLineEdit>(o, u"exrabatt"_s)->text(), u"10"_s);
    // With prices including VAT the amount is related to the total.
    barn<QComboBox>(o, u"Momstyp"_s)->setEditText(u"4"_s);
    skriv(barn<QLineEdit>(o, u"Extrarabattfält"_s), u"125"_s, false);
    barn<QLineEdit>(o, u"Kundnamn"_s)->setFocus();
    // 125 of the total 1250 is 10 %, and here the field keeps the amount with VAT, 125,00.
    EXPECT_EQ(barn<QLineEdit>(o, u"exrabatt"_s)->text(), u"10"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Extrarabattfält"_s)->text(), u"125,00"_s);
}

// The typed amount is stripped of VAT with the company's own rate: 112 / 1.12 = 100, which is 10 %
// of 1000. A fixed 25 % would give 89.60 and so 8.96 %.
TEST_F(OrderbetalningDb, ExtraRabattBeloppMedForetagetsMomssats) {
    s().momssatser[1] = 0.12;
    // Type 4 holds the VAT as a share of the price including it: 0.12 / 1.12 is about 0.1071.
    s().momssatser[4] = 0.1071;
    Orderreg& o = oppna();
    vagnrad(1, 1000, 1120);
    skriv(barn<QLineEdit>(o, u"Extrarabattfält"_s), u"112"_s, false);
    barn<QLineEdit>(o, u"Kundnamn"_s)->setFocus();
    EXPECT_EQ(barn<QLineEdit>(o, u"exrabatt"_s)->text(), u"10"_s);
}

// A shop station opens in cash sale with the receipt chosen. The second half follows one payment
// of 1250 as it is split between cash and card, so the order of the steps matters.
TEST_F(OrderbetalningDb, KontantforsaljningOchBetalning) {
    s().stationstyp = u"Butik"_s;
    s().standardmomskod = u"4"_s;
    Orderreg& o = oppna();
    EXPECT_TRUE(barn<QRadioButton>(o, u"Kontantoption"_s)->isChecked());
    EXPECT_TRUE(barn<QRadioButton>(o, u"Räkningoption"_s)->isChecked());
    // isVisibleTo() tells whether the widget would show if the window did, so the check does not
    // depend on the window being on screen.
    EXPECT_FALSE(barn<QRadioButton>(o, u"Fakturaoption"_s)->isVisibleTo(&o));
    EXPECT_FALSE(barn<QRadioButton>(o, u"Offertoption"_s)->isVisibleTo(&o));
    EXPECT_TRUE(barn<QGroupBox>(o, u"Betalningssätt"_s)->isVisibleTo(&o));
    EXPECT_FALSE(barn<QPushButton>(o, u"Spara"_s)->isVisibleTo(&o));
    EXPECT_FALSE(barn<QPushButton>(o, u"Seriefakt"_s)->isVisibleTo(&o));
    EXPECT_FALSE(barn<QCheckBox>(o, u"tillfaxoption"_s)->isVisibleTo(&o));
    EXPECT_FALSE(barn<QAction>(o, u"samman"_s)->isEnabled());
    EXPECT_EQ(barn<QComboBox>(o, u"Momstyp"_s)->currentText(), u"4"_s);
    vagnrad(1, 1000, 1250);
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"1 250,00"_s);

    klicka(barn<QCheckBox>(o, u"kontantbet"_s));
    EXPECT_TRUE(barn<QLineEdit>(o, u"kontantbelopp"_s)->isEnabled());
    // Ticking cash proposes the whole total as the cash amount.
    EXPECT_EQ(barn<QLineEdit>(o, u"kontantbelopp"_s)->text(), u"1 250,00"_s);
    skriv(barn<QLineEdit>(o, u"kontantbelopp"_s), u"1000"_s);
    EXPECT_TRUE(barn<QCheckBox>(o, u"kortoption"_s)->isChecked());
    EXPECT_TRUE(barn<QLineEdit>(o, u"kortbelopp"_s)->isEnabled());
    // The rest goes to the card by itself: 1250 - 1000 = 250.
    EXPECT_EQ(barn<QLineEdit>(o, u"kortbelopp"_s)->text(), u"250"_s);
    skriv(barn<QLineEdit>(o, u"betin"_s), u"1100"_s);
    // Change is counted against the cash part, not the total: 1100 - 1000 = 100.
    EXPECT_EQ(barn<QLabel>(o, u"vaxel"_s)->text(), u"100,00"_s);
    // Tab out of the box gives the change as Enter does.
    skriv(barn<QLineEdit>(o, u"betin"_s), u"1200"_s, false);
    QTest::keyClick(barn<QLineEdit>(o, u"betin"_s), Qt::Key_Tab);
    EXPECT_EQ(barn<QLabel>(o, u"vaxel"_s)->text(), u"200,00"_s);
    // A cash amount above the total pays the whole total: the card part goes.
    skriv(barn<QLineEdit>(o, u"kontantbelopp"_s), u"1300"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"kontantbelopp"_s)->text(), u"1250"_s);
    EXPECT_FALSE(barn<QCheckBox>(o, u"kortoption"_s)->isChecked());
    // The card amount is emptied, not set to 0.
    EXPECT_EQ(barn<QLineEdit>(o, u"kortbelopp"_s)->text(), QString());
    // Cash 0 moves the whole total to the card.
    skriv(barn<QLineEdit>(o, u"kontantbelopp"_s), u"0"_s);
    EXPECT_TRUE(barn<QCheckBox>(o, u"kortoption"_s)->isChecked());
    EXPECT_EQ(barn<QLineEdit>(o, u"kortbelopp"_s)->text(), u"1250"_s);
    EXPECT_FALSE(barn<QCheckBox>(o, u"kontantbet"_s)->isChecked());
    EXPECT_EQ(barn<QLineEdit>(o, u"kontantbelopp"_s)->text(), u"0"_s);
    EXPECT_FALSE(barn<QLineEdit>(o, u"kontantbelopp"_s)->isEnabled());
    // A new extra discount starts the payment over.
    skriv(barn<QLineEdit>(o, u"exrabatt"_s), u"0"_s);
    EXPECT_FALSE(barn<QCheckBox>(o, u"kortoption"_s)->isChecked());
    EXPECT_EQ(barn<QLineEdit>(o, u"kortbelopp"_s)->text(), QString());
}

// A deposit turns a credit sale into one paid at once: the deposit print type replaces the
// invoice, credit days become 0 and the payment box appears. Clearing the deposit has to undo the
// print type and the total.
TEST_F(OrderbetalningDb, KreditforsaljningOchHandpenning) {
    s().standardmomskod = u"4"_s;
    s().standarddokument = u"Invoice"_s;
    s().behorighetsniva = 3;
    Orderreg& o = oppna();
    EXPECT_TRUE(barn<QRadioButton>(o, u"Kreditoption"_s)->isChecked());
    EXPECT_TRUE(barn<QRadioButton>(o, u"Fakturaoption"_s)->isChecked());
    EXPECT_FALSE(barn<QGroupBox>(o, u"Betalningssätt"_s)->isVisibleTo(&o));
    EXPECT_TRUE(barn<QLineEdit>(o, u"HP"_s)->isVisibleTo(&o));
    EXPECT_TRUE(barn<QPushButton>(o, u"Spara"_s)->isVisibleTo(&o));
    EXPECT_FALSE(barn<QRadioButton>(o, u"IngenOption"_s)->isVisibleTo(&o));
    EXPECT_FALSE(barn<QPushButton>(o, u"Vinst"_s)->isVisibleTo(&o));
    vagnrad(1, 1000, 1250);
    skriv(barn<QLineEdit>(o, u"HP"_s), u"500"_s);
    EXPECT_TRUE(barn<QRadioButton>(o, u"Handpenningoption"_s)->isChecked());
    EXPECT_TRUE(barn<QRadioButton>(o, u"Handpenningoption"_s)->isVisibleTo(&o));
    EXPECT_FALSE(barn<QRadioButton>(o, u"Fakturaoption"_s)->isVisibleTo(&o));
    EXPECT_EQ(barn<QComboBox>(o, u"Kreditdagar"_s)->currentText(), u"0"_s);
    EXPECT_TRUE(barn<QGroupBox>(o, u"Betalningssätt"_s)->isVisibleTo(&o));
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"500,00"_s);
    // The totals now concern the deposit alone. At type 4 the VAT is a fifth of the amount, as 250
    // is of 1250, so 500 holds 100.
    EXPECT_EQ(barn<QLabel>(o, u"Momsfält"_s)->text(), u"100,00"_s);
    // Cleared again: the credit sale's print types come back with the default.
    skriv(barn<QLineEdit>(o, u"HP"_s), QString());
    EXPECT_TRUE(barn<QRadioButton>(o, u"Fakturaoption"_s)->isChecked());
    EXPECT_FALSE(barn<QRadioButton>(o, u"Handpenningoption"_s)->isVisibleTo(&o));
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"1 250,00"_s);
}

// A deposit is an amount including VAT, so entering one under type 1 switches the order to type 4
// and the total becomes exactly the 500 typed.
TEST_F(OrderbetalningDb, HandpenningUnderMomstypEttGerFyra) {
    Orderreg& o = oppna();
    vagnrad(1, 1000, 1250);
    // Shown by hand, so the test does not hang on the sale type having brought the field up.
    barn<QLineEdit>(o, u"HP"_s)->setVisible(true);
    skriv(barn<QLineEdit>(o, u"HP"_s), u"500"_s);
    EXPECT_EQ(barn<QComboBox>(o, u"Momstyp"_s)->currentText(), u"4"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"500,00"_s);
}

TEST_F(OrderbetalningDb, UtskriftstyperOchFax) {
    s().skrivaretelefax = 0;
    Orderreg& o = oppna();
    klicka(barn<QRadioButton>(o, u"Följesedeloption"_s));
    EXPECT_TRUE(barn<QCheckBox>(o, u"tillfaxoption"_s)->isVisibleTo(&o));
    // With no fax printer set, the choice is shown but cannot be ticked.
    EXPECT_FALSE(barn<QCheckBox>(o, u"tillfaxoption"_s)->isEnabled());
    // Changed while the window is open: the next click on a print type must read the setting anew.
    s().skrivaretelefax = 2;
    klicka(barn<QRadioButton>(o, u"Orderbekräftelseoption"_s));
    EXPECT_TRUE(barn<QCheckBox>(o, u"tillfaxoption"_s)->isEnabled());
    barn<QCheckBox>(o, u"tillfaxoption"_s)->setChecked(true);
    klicka(barn<QRadioButton>(o, u"Offertoption"_s));
    // The tick survives a move between two print types that both offer fax.
    EXPECT_TRUE(barn<QCheckBox>(o, u"tillfaxoption"_s)->isChecked());
    klicka(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_FALSE(barn<QCheckBox>(o, u"tillfaxoption"_s)->isVisibleTo(&o));
    // The invoice hides the choice and must also clear it, or a tick the user cannot see would
    // remain.
    EXPECT_FALSE(barn<QCheckBox>(o, u"tillfaxoption"_s)->isChecked());
    klicka(barn<QRadioButton>(o, u"Räkningoption"_s));
    EXPECT_TRUE(barn<QGroupBox>(o, u"Betalningssätt"_s)->isVisibleTo(&o));
    klicka(barn<QRadioButton>(o, u"Plocklistaoption"_s));
    EXPECT_FALSE(barn<QGroupBox>(o, u"Betalningssätt"_s)->isVisibleTo(&o));
}

// With no document as the station's default, the option for it is both chosen and shown; in the
// credit sale test, where the default is an invoice, it stays hidden.
TEST_F(OrderbetalningDb, StandarddokumentIngen) {
    s().standarddokument = u"Ingen"_s;
    Orderreg& o = oppna();
    EXPECT_TRUE(barn<QRadioButton>(o, u"IngenOption"_s)->isChecked());
    EXPECT_TRUE(barn<QRadioButton>(o, u"IngenOption"_s)->isVisibleTo(&o));
}

TEST_F(OrderbetalningDb, KnappenNyttIKontantlageBorjarOmKontantforsaljningen) {
    s().stationstyp = u"Butik"_s;
    Orderreg& o = oppna();
    // The load ends with a New order of its own: the station's VAT type stands until the cash set-up runs
    // again.
    EXPECT_EQ(barn<QComboBox>(o, u"Momstyp"_s)->currentText(), u"1"_s);
    klicka(barn<QPushButton>(o, u"nolla"_s));
    EXPECT_EQ(barn<QComboBox>(o, u"Momstyp"_s)->currentText(), u"4"_s); // the cash set-up ran again
    EXPECT_TRUE(barn<QRadioButton>(o, u"Räkningoption"_s)->isChecked());
}

TEST_F(OrderbetalningDb, VinstenVisas) {
    Orderreg& o = oppna();
    // The row's cost is 2 x 8 x 5 = 80: quantity, purchase price and price factor.
    vagnrad(2, 120, 150, 8, 5);
    barn<QLineEdit>(o, u"exrabatt"_s)->setText(u"10"_s);
    klicka(barn<QPushButton>(o, u"Vinst"_s));
    ASSERT_EQ(dialogtest::visade().size(), 1);
    // 120 - 80 = 40, from the sum without VAT. The 10 % extra discount is not drawn off; with it
    // the figure would be 108 - 80 = 28.
    EXPECT_EQ(dialogtest::visade()[0].text, u"Förtjänsten på ordern : 40,00"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Upplysning!"_s);
}

// The drawer stays locked until a seller is known. Each opening is booked in Kassabok under the
// seller's name, not the code typed, and sends one document to the printer.
TEST_F(OrderbetalningDb, KassaladanFranMenynEfterSaljarkod) {
    s().skrivarerakning = 3;
    // Created before the window, so it is in place to record whatever the drawer sends.
    Inspelning inspelning;
    Orderreg& o = oppna();
    EXPECT_FALSE(barn<QAction>(o, u"oppnalada"_s)->isEnabled());
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"ae"_s);
    // Asserted, since trigger() on a disabled action does nothing and the counts below would then
    // fail without showing why.
    ASSERT_TRUE(barn<QAction>(o, u"oppnalada"_s)->isEnabled());
    barn<QAction>(o, u"oppnalada"_s)->trigger();
    barn<QAction>(o, u"oppnalada"_s)->trigger();
    // Two openings in a row give two rows and two documents: the second is neither merged with the
    // first nor dropped.
    EXPECT_EQ(antal(u"Kassabok"_s, u"Rakningsnummer = ? AND Varref = ?"_s, {u"Öppning"_s, u"Anna Ek"_s}), 2);
    EXPECT_EQ(inspelning.dokument.size(), 2);
    // New order asks for the seller's code again.
    klicka(barn<QPushButton>(o, u"nolla"_s));
    EXPECT_FALSE(barn<QAction>(o, u"oppnalada"_s)->isEnabled());
}

TEST_F(OrderbetalningDb, StationensAdressVisas) {
    Orderreg& o = oppna();
    // Checked first, since two empty texts would make the comparisons below pass without showing
    // any address.
    EXPECT_FALSE(o.dokument().ipnummer.isEmpty());
    EXPECT_EQ(barn<QLabel>(o, u"IPnr"_s)->text(), o.dokument().ipnummer);
    // When the station has several addresses, the last in the table is the one used.
    EXPECT_EQ(o.GetIpAddrTable().last(), o.dokument().ipnummer);
}
