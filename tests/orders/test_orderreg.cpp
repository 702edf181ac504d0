// The order window driven as the counter staff drive it: a customer number typed into the header, product
// numbers and quantities typed into the grid, Enter, and the window's buttons.
#include "core/fonster/aktivering.h"
#include "core/fonster/fonster.h"
#include "orders/fardigstallning.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/fonster/orderfonster.h"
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
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Drives the order window through its own widgets and checks what comes out: header boxes, totals,
// session values, cart rows and server tables. The fixture stores number series, sellers, delivery
// terms, customers and products before any window exists, since a new order reads its defaults
// from them. A test then opens the window with oppna or medKund, types with skriv and cell,
// presses buttons with klicka, and reads the result back through vagn, antal and nastaI. Messages
// collect in dialogtest, so a test that checks a later message clears the earlier ones first.
// Session settings that shape the opening must be set before oppna.
class OrderregDb : public OrderfonsterDb {
protected:
    // The base class goes first because it creates the tables these rows are stored in. Tests rely
    // on the exact figures: order number 1001, invoice number 5001, P1 at 200 with purchase price
    // 120, P2 at 25 with 10, and P3 at 80 with 40.
    void SetUp() override {
        OrderfonsterDb::SetUp();
        serie(u"Nästa ordernummer"_s, 1001);
        serie(u"Nästa fakturanummer"_s, 5001);
        rad(u"varref"_s, {u"varref"_s, u"refkod"_s}, {u"Anna Ek"_s, u"ae"_s});
        rad(u"levvilkor"_s, {u"levvilktext"_s}, {u"Fritt vårt lager"_s});
        rad(u"levsatt"_s, {u"levsatttext"_s}, {u"Bil"_s});
        // Customer 10 has 30 credit days and delivery by "Post", both unlike a new order's "0" and
        // "Bil", so a test can tell the customer's values from the defaults.
        kund(u"10"_s, u"Färghuset AB"_s, {u"Adress1"_s, u"Ort"_s, u"Kreditdagar"_s, u"Leveranssatt"_s},
             {u"Storgatan 1"_s, u"Umeå"_s, 30, u"Post"_s});
        kund(u"20"_s, u"Måleri Berg"_s, {u"Kundgrupp"_s}, {u"M"_s});
        produkt(u"P1"_s, u"Täckfärg vit 3L"_s, 200, 120, 1, {u"Enhet"_s, u"Konto"_s, u"Produktgrupp"_s},
                {u"st"_s, u"3010"_s, u"F1"_s});
        produkt(u"P2"_s, u"Pensel 50 mm"_s, 25, 10);
        produkt(u"P3"_s, u"Spackel"_s, 80, 40);
        // The purchase price 0 matters: it makes the window open the row's name and then its
        // quantity for editing, where a priced product moves straight to the next row.
        produkt(u"TEXT"_s, u"Textrad"_s, 0, 0);
    }
    // The product list and the "skriv" window are looked up through the session, so they are
    // deleted while it still stands, before the base class deletes the order window and runs the
    // database teardown.
    void TearDown() override {
        for (const char* namn : {"prodlista", "skriv"})
            delete oppetFonster(QLatin1String(namn), s());
        OrderfonsterDb::TearDown();
    }
    // The window with customer 10 in the header and the seller code accepted.
    Orderreg& medKund(const QString& nr = u"10"_s) {
        oppna();
        // Enter runs the lookup before skriv returns, so any message it gives is already recorded
        // when a test goes on. The seller box is not touched: the tests enter rows without a
        // seller code.
        skriv(barn<QLineEdit>(*w, u"Kundnummer"_s), nr);
        return *w;
    }
};

// Showing a number and taking it are separate steps. The window reads Next1 for both series but
// leaves the stored values alone, so an abandoned order leaves no gap.
TEST_F(OrderregDb, NyOrderVisarNastaNummerUtanAttTaDet) {
    Orderreg& o = oppna();
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s);
    EXPECT_EQ(barn<QLabel>(o, u"nastafaktnr"_s)->text(), u"5001"_s);
    EXPECT_TRUE(o.dokument().nyorder);
    // Opening and two presses make three new orders. Had each taken a number, the series would
    // stand at 1004 instead of 1001.
    klicka(barn<QPushButton>(o, u"nolla"_s));
    klicka(barn<QPushButton>(o, u"nolla"_s));
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s);
    EXPECT_EQ(nastaI(u"Nästa ordernummer"_s), 1001);
    EXPECT_EQ(nastaI(u"Nästa fakturanummer"_s), 5001);
}

TEST_F(OrderregDb, NyOrderTommerHuvudVagnOchStallerStandardvarden) {
    // Set before the window opens, as the default seller code is filled in when a new order
    // starts.
    s().standardref = u"ae"_s;
    Orderreg& o = medKund();
    cell(0, KolProduktnummer, u"P1"_s);
    // Without a row in the cart here, the empty cart after the button would prove nothing.
    ASSERT_EQ(vagn().size(), 1u);
    barn<QLineEdit>(o, u"HP"_s)->setText(u"5"_s);
    klicka(barn<QPushButton>(o, u"nolla"_s));
    EXPECT_TRUE(vagn().empty());
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), QString());
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnamn"_s)->text(), QString());
    EXPECT_EQ(barn<QComboBox>(o, u"Kreditdagar"_s)->currentText(), u"0"_s);
    EXPECT_EQ(barn<QComboBox>(o, u"Momstyp"_s)->currentText(), u"1"_s);
    EXPECT_EQ(barn<QComboBox>(o, u"Ordertyp"_s)->currentText(), u"Standard"_s);
    EXPECT_EQ(barn<QComboBox>(o, u"Leveransvilkor"_s)->currentText(), u"Fritt vårt lager"_s);
    EXPECT_EQ(barn<QComboBox>(o, u"Leveranssätt"_s)->currentText(), u"Bil"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"levdatum"_s)->text(), s().arbetsdatum);
    EXPECT_EQ(barn<QLineEdit>(o, u"Vårref"_s)->text(), u"ae"_s);
    // The default code is filled in masked and does not count as accepted: the seller's name has
    // not replaced it, and the drawer action below stays disabled. Entering the code with Enter is
    // what unlocks both, as SaljarkodenIVarref shows.
    EXPECT_EQ(barn<QLineEdit>(o, u"Vårref"_s)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(barn<QLineEdit>(o, u"exrabatt"_s)->text(), u"0"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"HP"_s)->text(), QString());
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"0,00"_s);
    EXPECT_FALSE(barn<QAction>(o, u"oppnalada"_s)->isEnabled());
    // The customer looked up before is gone whole.
    EXPECT_EQ(s().aktkundnummer, QString());
    // The session's customer fields outlive the header boxes, so emptying the boxes alone is not
    // enough; a leftover price list or credit term would carry over to the next sale.
    EXPECT_EQ(s().aktkundnamn, QString());
    EXPECT_EQ(s().aktkundkreditdagar, 0);
    EXPECT_EQ(s().prislistanr, 0);
}

TEST_F(OrderregDb, KontantforsaljningEfterEurokundHarIngenValuta) {
    kund(u"30"_s, u"Peinture SA"_s, {u"Valuta"_s}, {u"EUR"_s});
    Orderreg& o = medKund(u"30"_s);
    // Makes sure the currency really was set by the lookup; otherwise its absence further down
    // would say nothing about the reset.
    ASSERT_EQ(s().aktkundvaluta, u"EUR"_s);
    klicka(barn<QPushButton>(o, u"nolla"_s));
    klicka(barn<QRadioButton>(o, u"Kontantoption"_s));
    // The cash sale is in kronor: nothing of the euro customer's currency is left to convert it with.
    EXPECT_EQ(s().aktkundvaluta, QString());
    EXPECT_EQ(s().aktkundnummer, QString());
}

// The station's VAT code is used even when it is "0", so that value must not be taken for a
// missing setting. A missing invoice series leaves its label empty and does not stop the order
// number from being shown.
TEST_F(OrderregDb, StationensMomskodOchSaknadSerie) {
    s().standardmomskod = u"0"_s;
    miljo->kor(u"DELETE FROM nummerserier WHERE Serienamn = ?"_s, {u"Nästa fakturanummer"_s});
    Orderreg& o = oppna();
    EXPECT_EQ(barn<QComboBox>(o, u"Momstyp"_s)->currentText(), u"0"_s);
    EXPECT_EQ(barn<QLabel>(o, u"nastafaktnr"_s)->text(), QString());
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s);
}

TEST_F(OrderregDb, KundnummerFyllerHuvudet) {
    Orderreg& o = oppna();
    // A new order already shows "Bil", and a way of delivery that is shown is kept. The box is
    // emptied so that the customer's own "Post" can be filled in.
    barn<QComboBox>(o, u"Leveranssätt"_s)->setEditText(QString());
    skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"1"_s); // the first number from "1" on
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), u"10"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnamn"_s)->text(), u"Färghuset AB"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Adress1"_s)->text(), u"Storgatan 1"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Ort"_s)->text(), u"Umeå"_s);
    EXPECT_EQ(barn<QComboBox>(o, u"Kreditdagar"_s)->currentText(), u"30"_s);
    EXPECT_EQ(barn<QComboBox>(o, u"Leveranssätt"_s)->currentText(), u"Post"_s);
    EXPECT_EQ(barn<QLabel>(o, u"v"_s)->text(), QString());
    // Customer 10 is stored without a currency, and the label then shows kronor.
    EXPECT_EQ(barn<QLabel>(o, u"valut"_s)->text(), u"(SEK)"_s);
    EXPECT_EQ(barn<QLabel>(o, u"bläddertext"_s)->text(), u"Kundnummer"_s);
    EXPECT_TRUE(barn<QGroupBox>(o, u"Bläddra"_s)->isVisibleTo(&o));
    // With the customer found, the focus skips the filled address boxes and lands on the next one
    // to be typed.
    EXPECT_EQ(QApplication::focusWidget(), barn<QLineEdit>(o, u"Erref"_s));
    // A way of delivery already shown stays.
    barn<QComboBox>(o, u"Leveranssätt"_s)->setEditText(u"Bud"_s);
    klicka(barn<QPushButton>(o, u"Framåt"_s));
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), u"20"_s);
    EXPECT_EQ(barn<QComboBox>(o, u"Leveranssätt"_s)->currentText(), u"Bud"_s);
    // At the start of the register the header keeps its customer.
    klicka(barn<QPushButton>(o, u"Bakåt"_s));
    // The first press goes from 20 back to 10; the second finds nothing before 10. That is no
    // error for the user: the header stays and no message is shown.
    klicka(barn<QPushButton>(o, u"Bakåt"_s));
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), u"10"_s);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

TEST_F(OrderregDb, OkantKundnummerTommerHuvudetOchSagerDet) {
    Orderreg& o = medKund();
    // The search takes the first number from the typed one on, so a miss needs a number that sorts
    // after both 10 and 20. Customer 10 is in the header beforehand, which gives the failed lookup
    // something to clear.
    skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"99"_s);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Kunden finns inte registrerad !!!"_s});
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnamn"_s)->text(), QString());
    EXPECT_EQ(barn<QLineEdit>(o, u"Adress1"_s)->text(), QString());
    EXPECT_EQ(barn<QComboBox>(o, u"Kreditdagar"_s)->currentText(), u"0"_s);
    EXPECT_EQ(s().aktkundnummer, QString());
    EXPECT_EQ(s().aktkundnamn, QString());
    // Without a customer a credit sale refuses the grid.
    dialogtest::rensaVisade();
    // The check hangs on the grid receiving the focus, not on a cell being typed, so setFocus
    // alone brings the message and sends the focus back to the name box.
    barn<QTableView>(o, u"orderrader"_s)->setFocus();
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Kundinfo saknas !!!"_s});
    EXPECT_EQ(QApplication::focusWidget(), barn<QLineEdit>(o, u"Kundnamn"_s));
}

TEST_F(OrderregDb, KundnamnSlarUppPaNamnet) {
    Orderreg& o = oppna();
    // Part of a name is enough: "Måleri" finds "Måleri Berg", and the number box is filled from
    // the customer found. The browse label changes to Kundnamn, the field that the arrow buttons
    // then step through.
    skriv(barn<QLineEdit>(o, u"Kundnamn"_s), u"Måleri"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), u"20"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnamn"_s)->text(), u"Måleri Berg"_s);
    EXPECT_EQ(barn<QLabel>(o, u"bläddertext"_s)->text(), u"Kundnamn"_s);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    // A name no customer has empties the header and gives the name box the focus back.
    skriv(barn<QLineEdit>(o, u"Kundnamn"_s), u"Öland"_s);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Kunden finns inte registrerad !!!"_s});
    EXPECT_EQ(barn<QLineEdit>(o, u"Adress1"_s)->text(), QString());
    EXPECT_EQ(s().aktkundnummer, QString());
    EXPECT_EQ(QApplication::focusWidget(), barn<QLineEdit>(o, u"Kundnamn"_s));
}

TEST_F(OrderregDb, VarningarOchLeveransadressVidKundensUppslag) {
    // One customer carries two warnings and a delivery address of its own, so a single lookup
    // shows that neither warning suppresses the other and that the address is still taken over.
    // The inactive customer's message comes before the credit warning.
    kund(u"30"_s, u"Gamla Färg"_s, {u"Kundtyp"_s, u"Kreditstatus"_s, u"Levadress1"_s},
         {u"Ej aktiv"_s, u"Varning"_s, u"Lagret, Hamnen"_s});
    Orderreg& o = medKund(u"30"_s);
    EXPECT_EQ(dialogtest::visadeTexter(), (QStringList{u"Ej aktiv kund - Kontakta ekonomiavdelningen!"_s,
                                                       u"Kontakta ekonomiavdelningen!"_s}));
    // The address is held in the window's document and not written to the Levadress table, because
    // the order has no number of its own yet to store it under.
    EXPECT_EQ(o.dokument().orderlevadress.orderlevadress1, u"Lagret, Hamnen"_s);
    // The order's number is only peeked: the address stays with the order in progress.
    EXPECT_EQ(antal(u"Levadress"_s), 0);
}

TEST_F(OrderregDb, KreditstoppTommerOrdernNarGridetFarFokus) {
    // "Stopp" is stricter than "Varning": the lookup gives its message, and the grid then refuses
    // the focus as well.
    kund(u"40"_s, u"Stoppad AB"_s, {u"Kreditstatus"_s}, {u"Stopp"_s});
    Orderreg& o = medKund(u"40"_s);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Kreditstopp - Kontakta ekonomiavdelningen!"_s});
    // Clears the message from the lookup, so that the list below holds just what the focus on the
    // grid brings.
    dialogtest::rensaVisade();
    barn<QTableView>(o, u"orderrader"_s)->setFocus();
    // The order is cleared; then the credit sale finds no customer name.
    EXPECT_EQ(dialogtest::visadeTexter(),
              (QStringList{u"Kreditstopp - Kontakta ekonomiavdelningen!"_s, u"Kundinfo saknas !!!"_s}));
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnamn"_s)->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), barn<QLineEdit>(o, u"Kundnamn"_s));
    // The document now has no customer: the next sale is not refused again for the one before.
    dialogtest::rensaVisade();
    // A cash sale needs no customer, so a message at this point could come only from a credit stop
    // left over from customer 40.
    klicka(barn<QRadioButton>(o, u"Kontantoption"_s));
    barn<QTableView>(o, u"orderrader"_s)->setFocus();
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

TEST_F(OrderregDb, KontantforsaljningUtanKundTarEmotRader) {
    // A "Butik" station opens in cash mode, where "Kontor" opens in credit mode. Cash mode lets
    // rows in without any customer in the header.
    s().stationstyp = u"Butik"_s;
    s().standardmomskod = u"4"_s;
    Orderreg& o = oppna();
    EXPECT_TRUE(barn<QRadioButton>(o, u"Kontantoption"_s)->isChecked());
    EXPECT_EQ(barn<QComboBox>(o, u"Momstyp"_s)->currentText(), u"4"_s);
    cell(0, KolProduktnummer, u"P2"_s);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    ASSERT_EQ(vagn().size(), 1u);
    // P2 costs 25 without VAT, which gives 25 × 1.25 = 31.25 with it. The half goes down to 31.2
    // here, not up to 31.3.
    EXPECT_EQ(vagn()[0].summamm, Money::franDouble(31.2)); // 31.25 to tenths
}

TEST_F(OrderregDb, SaljarkodenIVarref) {
    Orderreg& o = oppna();
    // The code is stored as "ae" and upper and lower case count as different, unlike product
    // numbers in the grid. A refused code is removed from the box and the drawer stays locked.
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"AE"_s);
    EXPECT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, u"Koden finns ej!"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Saknas i registret"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Vårref"_s)->text(), QString());
    EXPECT_FALSE(barn<QAction>(o, u"oppnalada"_s)->isEnabled());
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"ae"_s);
    // An accepted code is replaced by the seller's name, and the box changes from masked to plain
    // text since a name is no secret.
    EXPECT_EQ(barn<QLineEdit>(o, u"Vårref"_s)->text(), u"Anna Ek"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Vårref"_s)->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(barn<QAction>(o, u"oppnalada"_s)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(),
              barn<QLineEdit>(o, u"Kundnummer"_s)); // credit sale: the customer is next
}

TEST_F(OrderregDb, ProduktnummerIGridetFyllerRadenOchSummorna) {
    Orderreg& o = medKund();
    // Typed in lower case on purpose: the search ignores case, and the cart gets the number as the
    // register spells it.
    cell(0, KolProduktnummer, u"p1"_s);
    const auto r = vagn();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].produktnummer, u"P1"_s);
    EXPECT_EQ(r[0].produktnamn, u"Täckfärg vit 3L"_s);
    EXPECT_EQ(r[0].antal, 1);
    EXPECT_EQ(r[0].apris, Money::kronor(200));
    // The price with VAT follows from the list price: 200 × 1.25 = 250. With the default quantity
    // 1 the row's sums equal its prices.
    EXPECT_EQ(r[0].aprismm, Money::kronor(250));
    EXPECT_EQ(r[0].inpris, Money::kronor(120));
    EXPECT_EQ(r[0].summa, Money::kronor(200));
    EXPECT_EQ(r[0].summamm, Money::kronor(250));
    EXPECT_EQ(r[0].enhet, u"st"_s);
    EXPECT_EQ(r[0].konto, u"3010"_s);
    EXPECT_EQ(r[0].pgrupp, u"F1"_s);
    EXPECT_EQ(r[0].rest, 0);
    EXPECT_EQ(visad(0, KolSumma), u"200,00"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Ordersummafält"_s)->text(), u"200,00"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Momsfält"_s)->text(), u"50,00"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"250,00"_s);
    EXPECT_EQ(barn<QLabel>(o, u"bläddertext"_s)->text(), u"Prodnummer"_s);
    // The cursor stands on the next row's product number.
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().row(), 1);
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().column(), int(KolProduktnummer));

    // A quantity typed and Enter: the row is recomputed and the cursor moves on.
    cell(0, KolAntal, u"3"_s);
    // The sum is 3 × 200 = 600, and with VAT the total is 600 × 1.25 = 750.
    EXPECT_EQ(vagn()[0].summa, Money::kronor(600));
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"750,00"_s);
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().row(), 1);
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().column(), int(KolProduktnummer));
    cell(1, KolProduktnummer, u"P2"_s);
    EXPECT_EQ(vagn().size(), 2u);
    // 600 from the first row and 25 from the new one, so a new row adds to the totals without
    // disturbing the quantity changed earlier.
    EXPECT_EQ(barn<QLabel>(o, u"Ordersummafält"_s)->text(), u"625,00"_s);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

// On a 1280×800 screen the whole window stands on the screen with its frame, and the rows' headings and
// amounts show whole, a large amount included.
TEST_F(OrderregDb, RymsPaEnSkarmPa1280x800MedRubrikerOchBeloppHela) {
    // Set before the window opens, so that the smallest size is measured with a long company name.
    s().ftgfirmanamn = u"Färghuset i Norrköping AB"_s;
    Orderreg& o = medKund();
    // The window's layout will not go below its minimum size, so this must fit within the room
    // rumPaLitenSkarm gives; otherwise the resize below would leave the window larger than the
    // screen.
    const QSize minst = o.minimumSizeHint();
    const QSize rum = rumPaLitenSkarm();
    EXPECT_LE(minst.width(), rum.width());
    EXPECT_LE(minst.height(), rum.height());
    // In that room the grid shows ten rows whole and the row for a new one.
    o.resize(rum);
    // Lets the resize reach the layout before the height of the grid's viewport is read.
    QApplication::processEvents();
    QTableView* g = barn<QTableView>(o, u"orderrader"_s);
    EXPECT_GE(g->viewport()->height(), 11 * g->verticalHeader()->defaultSectionSize());
    // Chosen for wide amounts: 12 × 99 999.50 is 1 199 994 without VAT and 1 499 992.50 with 25 %.
    // The columns must show such figures uncut.
    produkt(u"DYR"_s, u"Fasadfärg 10 l"_s, 99999.5, 50000);
    cell(0, KolProduktnummer, u"DYR"_s);
    cell(0, KolAntal, u"12"_s);
    EXPECT_EQ(kappadeKolumner(barn<QTableView>(o, u"orderrader"_s)), QStringList());
}

TEST_F(OrderregDb, TabEfterProduktnummerSlarUppSomEnter) {
    Orderreg& o = medKund();
    QTableView* g = barn<QTableView>(o, u"orderrader"_s);
    g->setFocus();
    g->setCurrentIndex(barn<Kundvagnsmodell>(o, u"Data1"_s)->index(0, KolProduktnummer));
    // The cell is opened by hand because the cell helper ends with Enter, and this test is about
    // leaving with Tab. The open editor takes the focus, which is how it is found on the next
    // line.
    g->edit(g->currentIndex());
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, u"p1"_s);
    QTest::keyClick(e, Qt::Key_Tab);
    // A cell editor is removed with a deferred delete, which waits for the event loop. Sending
    // those events here finishes the edit before the cart is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_EQ(vagn()[0].produktnamn, u"Täckfärg vit 3L"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"250,00"_s);
}

TEST_F(OrderregDb, StangningMedOsparadeRaderFragarForst) {
    Orderreg& o = medKund();
    cell(0, KolProduktnummer, u"P1"_s);
    dialogtest::rensaVisade();
    o.close(); // answered Cancel
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Ordern är inte sparad. Vill du stänga ändå ?"_s});
    EXPECT_TRUE(o.isVisible());
    // A refused close must leave the cart as it was, not just keep the window on the screen.
    EXPECT_EQ(vagn().size(), 1u);
    // From here on the question is answered Yes, and the same call to close goes through.
    dialogtest::svaraJa();
    o.close();
    EXPECT_FALSE(o.isVisible());
}

TEST_F(OrderregDb, OkandProduktLamnarRadenSomDenSkrevs) {
    Orderreg& o = medKund();
    cell(0, KolProduktnummer, u"P1"_s);
    // The text is kept so that the user can correct it. The row takes a place in the cart but adds
    // nothing to the order sum, which stays at the 200 of the first row.
    cell(1, KolProduktnummer, u"XYZ12"_s);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Produkten finns inte registrerad !!!"_s});
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Varning!"_s);
    ASSERT_EQ(vagn().size(), 2u);
    EXPECT_EQ(vagn()[1].produktnummer, u"XYZ12"_s); // never the previous product's number
    EXPECT_EQ(vagn()[1].produktnamn, QString());
    EXPECT_EQ(vagn()[1].prisfaktor, 1); // the new row's defaults
    EXPECT_EQ(barn<QLabel>(o, u"Ordersummafält"_s)->text(), u"200,00"_s);

    // A number longer than any product number: no search, no message, the text stays.
    dialogtest::rensaVisade();
    // Seventeen characters. A text this long is accepted as written and is not sent to the product
    // search, so the message for an unknown product does not come.
    cell(2, KolProduktnummer, u"ABCDEFGHIJKLMNOPQ"_s);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(vagn()[2].produktnummer, u"ABCDEFGHIJKLMNOPQ"_s);
    // Enter on the empty last line: nothing.
    barn<QTableView>(o, u"orderrader"_s)
        ->setCurrentIndex(barn<Kundvagnsmodell>(o, u"Data1"_s)->index(3, KolProduktnummer));
    QTest::keyClick(barn<QTableView>(o, u"orderrader"_s), Qt::Key_Return);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(vagn().size(), 3u);
}

TEST_F(OrderregDb, ProduktUtanInprisOppnarNamnetOchSedanAntalet) {
    Orderreg& o = medKund();
    // TEXT has no purchase price, which starts a guided path through the row: name, quantity,
    // price. Each Enter below moves one step along it.
    cell(0, KolProduktnummer, u"TEXT"_s);
    ASSERT_EQ(vagn().size(), 1u);
    // The name cell stands open for editing.
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().column(), int(KolProduktnamn));
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), u"Textrad"_s);
    // The user writes the row's text; Enter leads to the quantity with "1" selected.
    e->selectAll();
    QTest::keyClicks(e, u"Frakt"_s);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(vagn()[0].produktnamn, u"Frakt"_s);
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().column(), int(KolAntal));
    auto* antal = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(antal, nullptr);
    // The selection is what lets the user type over the default: the "2" typed next replaces the
    // "1" and gives 2 rather than 12.
    EXPECT_EQ(antal->selectedText(), u"1"_s);
    // A quantity on a row without purchase price sends the cursor to the price, which then stays.
    QTest::keyClicks(antal, u"2"_s);
    QTest::keyClick(antal, Qt::Key_Return);
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().column(), int(KolApris));
    // The flag records that the cursor was sent to the price. The next accepted price uses it up:
    // the cursor stays on that cell instead of moving on, and the flag is false again at the end.
    EXPECT_TRUE(o.prishopp);
    cell(0, KolApris, u"50"_s);
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().row(), 0);
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().column(), int(KolApris));
    EXPECT_EQ(vagn()[0].summa, Money::kronor(100));
    // The product has purchase price 0, so the row gets one from the typed price: 35, which is 70
    // % of 50.
    EXPECT_EQ(vagn()[0].inpris, Money::kronor(35));
    EXPECT_FALSE(o.prishopp);
}

TEST_F(OrderregDb, EanKodOchProduktnamnIGridet) {
    // The same digits are the EAN code of P9 and the product number of another product, so the row
    // shows which of the two searches won.
    produkt(u"P9"_s, u"Lasyr ek"_s, 90, 45, 1, {u"Eankod"_s}, {u"7310000000017"_s});
    produkt(u"7310000000017"_s, u"Nummer som EAN"_s, 10, 5);
    medKund();
    cell(0, KolProduktnummer, u"7310000000017"_s);
    EXPECT_EQ(vagn()[0].produktnummer, u"P9"_s);
    EXPECT_EQ(barn<QLabel>(*w, u"bläddertext"_s)->text(), u"EANKod"_s);
    // Turning the setting on while the window is open takes effect at the next lookup, which now
    // ignores EAN codes and finds the product by its number.
    s().ftginteean = 1;
    cell(1, KolProduktnummer, u"7310000000017"_s);
    EXPECT_EQ(vagn()[1].produktnamn, u"Nummer som EAN"_s);
    // A name typed in the name column finds the first product from it on.
    cell(2, KolProduktnamn, u"Pen"_s);
    EXPECT_EQ(vagn()[2].produktnummer, u"P2"_s);
    EXPECT_EQ(barn<QLabel>(*w, u"bläddertext"_s)->text(), u"Prodnamn"_s);
}

TEST_F(OrderregDb, BladdringBytarProduktenPaRadenSomJustSkrevs) {
    Orderreg& o = medKund();
    cell(0, KolProduktnummer, u"P2"_s);
    // The cursor already stands on the next, empty row. Browsing still works on the row whose
    // product was just typed: P2 becomes P3 in place, and the cart keeps its single row.
    klicka(barn<QPushButton>(o, u"Framåt"_s));
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_EQ(vagn()[0].produktnummer, u"P3"_s);
    EXPECT_EQ(vagn()[0].apris, Money::kronor(80));
    // The direction must be used up by the step it was set for; left in place, it could turn a
    // later typed number into another step.
    EXPECT_EQ(o.bladdring.riktning, QString());
    klicka(barn<QPushButton>(o, u"Bakåt"_s));
    EXPECT_EQ(vagn()[0].produktnummer, u"P2"_s);
    EXPECT_EQ(barn<QTableView>(o, u"orderrader"_s)->currentIndex().row(), 0);
    // A click on the browse label turns product numbers into names.
    QTest::mouseClick(barn<QLabel>(o, u"bläddertext"_s), Qt::LeftButton);
    EXPECT_EQ(barn<QLabel>(o, u"bläddertext"_s)->text(), u"Prodnamn"_s);
}

TEST_F(OrderregDb, KundbladdringKvarHindrarInteProduktnummer) {
    Orderreg& o = medKund();
    klicka(barn<QPushButton>(o, u"Framåt"_s)); // browsing customers leaves a direction behind
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), u"20"_s);
    cell(0, KolProduktnummer, u"P2"_s);
    ASSERT_EQ(vagn().size(), 1u);
    // The number typed must be looked up as it stands. Applied here, the leftover forward
    // direction would have stepped past P2 to P3.
    EXPECT_EQ(vagn()[0].produktnummer, u"P2"_s);
}

TEST_F(OrderregDb, KundgruppMOchGruppRabattAvRadensProdukt) {
    produkt(u"VERKTYG"_s, u"Verktyg"_s, 0, 0);
    // Customer 20 is the one stored with group "M"; the discounts below depend on that group and
    // on the row's product.
    Orderreg& o = medKund(u"20"_s);
    // Customer group "M": a product without list price shows the discount 20.
    cell(0, KolProduktnummer, u"VERKTYG"_s);
    EXPECT_EQ(vagn()[0].rabatt, 20);
    // A price typed on the VERKTYG row gets the group's discount, though another product was looked up since.
    cell(1, KolProduktnummer, u"P2"_s);
    cell(0, KolApris, u"100"_s);
    // The typed 100 is kept as the price before discount, and the group's 20 % gives 100 − 20 = 80
    // as the price charged. The discount goes by the product on the row being edited.
    EXPECT_EQ(vagn()[0].apris, Money::kronor(80));
    EXPECT_EQ(vagn()[0].caenhetspris, Money::kronor(100));
    EXPECT_EQ(vagn()[0].rabatt, 20);
    // And a price typed on the P2 row gets none, though VERKTYG was looked up last.
    cell(2, KolProduktnummer, u"VERKTYG"_s);
    cell(1, KolApris, u"30"_s);
    EXPECT_EQ(vagn()[1].apris, Money::kronor(30));
    (void)o;
}

TEST_F(OrderregDb, SrRadenDrarAvHalvaOrdersumman) {
    // The purchase price 1 keeps this row off the path for products without one, which would open
    // the name cell for editing as it does for TEXT.
    produkt(u"SR"_s, u"Specialrabatt"_s, 0, 1);
    Orderreg& o = medKund();
    cell(0, KolProduktnummer, u"P1"_s);
    cell(1, KolProduktnummer, u"P1"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Ordersummafält"_s)->text(), u"400,00"_s);
    cell(2, KolProduktnummer, u"SR"_s);
    // Half of the rows above: 200 + 200 = 400, so the SR row gets the price −200 and the order sum
    // falls to 200.
    EXPECT_EQ(vagn()[2].apris, Money::kronor(-200));
    EXPECT_EQ(barn<QLabel>(o, u"Ordersummafält"_s)->text(), u"200,00"_s);
}

TEST_F(OrderregDb, KombineradProduktUnderVirkmo) {
    // The plus sign is read as a combination under this special version setting.
    s().ftgspecialversion = u"Virkmo"_s;
    Orderreg& o = medKund();
    cell(0, KolProduktnummer, u"P2+P3"_s);
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_EQ(vagn()[0].produktnummer, u"P2+P3"_s);
    EXPECT_EQ(vagn()[0].produktnamn, u"Pensel 50 mm+Spackel"_s);
    // Two products, each stored with factor 1, give the combined row factor 2. The names are
    // joined with the same plus sign as the numbers.
    EXPECT_EQ(vagn()[0].prisfaktor, 2);
    // One unknown part is enough to refuse the whole combination. The typed text stays in the row,
    // as it does for a single unknown number.
    cell(1, KolProduktnummer, u"P2+NEJ"_s);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Produkten finns inte registrerad !!!"_s});
    EXPECT_EQ(vagn()[1].produktnummer, u"P2+NEJ"_s);
    (void)o;
}

TEST_F(OrderregDb, CellerRensasSomDeSkrivs) {
    medKund();
    cell(0, KolProduktnummer, u"P2"_s);
    // The decimal comma is understood: 1.5 × 25 = 37.50.
    cell(0, KolAntal, u"1,5"_s);
    EXPECT_EQ(vagn()[0].antal, 1.5);
    EXPECT_EQ(vagn()[0].summa, Money::franDouble(37.5));
    // Text in the price column counts as zero, and the row sum follows it down to zero. The column
    // tested next behaves differently and keeps its old value.
    cell(0, KolApris, u"abc"_s);
    EXPECT_EQ(vagn()[0].apris, Money{});
    EXPECT_EQ(vagn()[0].summa, Money{});
    // A number column that takes no text keeps its value.
    cell(0, KolCaPrisExmoms, u"tio"_s);
    EXPECT_EQ(vagn()[0].caenhetspris, Money::kronor(25));
    // Typing "Momsfri" into the note recomputes the totals at once; the row's sums stay.
    cell(0, KolApris, u"100"_s);
    // The row is now 1.5 × 100 = 150, and 25 % of that is 37.50 in VAT.
    EXPECT_EQ(barn<QLabel>(*w, u"Momsfält"_s)->text(), u"37,50"_s);
    // Rows are made free of VAT through the text in their note, so the totals must follow a change
    // in that column as they follow a price or quantity.
    cell(0, KolAnteckning, u"Momsfri"_s);
    EXPECT_EQ(barn<QLabel>(*w, u"Momsfält"_s)->text(), u"0,00"_s);
    EXPECT_EQ(vagn()[0].summa, Money::kronor(150));
}

TEST_F(OrderregDb, InfogaStallerNyaRaderOvanforDenAktuella) {
    Orderreg& o = medKund();
    for (int i = 1; i <= 6; ++i)
        lokalskrivning(s(), u"INSERT INTO kundvagn (Ordning, Produktnummer) VALUES (?, ?)"_s,
                       {i, u"R%1"_s.arg(i)});
    // The rows were written straight to the table, past the model, so it must read the cart again
    // before the grid can point at them.
    barn<Kundvagnsmodell>(o, u"Data1"_s)->select();
    barn<QTableView>(o, u"orderrader"_s)
        ->setCurrentIndex(barn<Kundvagnsmodell>(o, u"Data1"_s)->index(4, KolProduktnummer)); // Ordning 5
    // The new key is the current row's key less a thousandth of a running counter: 5 − 0.001 =
    // 4.999, and next time 5 − 0.002 = 4.998. The new row therefore sorts directly above row 5
    // without renumbering the others.
    klicka(barn<QPushButton>(o, u"Infoga"_s));
    barn<QTableView>(o, u"orderrader"_s)
        ->setCurrentIndex(barn<Kundvagnsmodell>(o, u"Data1"_s)->index(4, KolProduktnummer));
    klicka(barn<QPushButton>(o, u"Infoga"_s));
    const auto r = vagn();
    ASSERT_EQ(r.size(), 8u);
    // The key may be missing, as it is for typed rows, so both are checked before they are read.
    ASSERT_TRUE(r[6].ordning && r[7].ordning);
    EXPECT_DOUBLE_EQ(*r[6].ordning, 4.999);
    EXPECT_DOUBLE_EQ(*r[7].ordning, 4.998);
    EXPECT_EQ(r[6].produktnummer, QString());
    // In the order of Ordning the later insertion stands higher.
    const auto ordnade = lasrader(s(), true);
    EXPECT_DOUBLE_EQ(*ordnade[4].ordning, 4.998);
    EXPECT_DOUBLE_EQ(*ordnade[5].ordning, 4.999);
    EXPECT_EQ(ordnade[6].produktnummer, u"R5"_s);
    // A typed row has no key: the insertion above it gets 0 less the counter.
    cell(8, KolProduktnummer, u"P2"_s);
    barn<QTableView>(o, u"orderrader"_s)
        ->setCurrentIndex(barn<Kundvagnsmodell>(o, u"Data1"_s)->index(8, KolProduktnummer));
    klicka(barn<QPushButton>(o, u"Infoga"_s));
    // The counter is at its third insertion and a missing key counts as 0, which gives 0 − 0.003.
    EXPECT_DOUBLE_EQ(*vagn().back().ordning, -0.003);
}

TEST_F(OrderregDb, MisslyckadInfogningVisasForAnvandaren) {
    Orderreg& o = medKund();
    dialogtest::rensaVisade();
    // Without the table the insertion is bound to fail, which is a simple way to reach the error
    // path.
    lokalskrivning(s(), u"DROP TABLE kundvagn"_s);
    klicka(barn<QPushButton>(o, u"Infoga"_s));
    const QStringList visat = dialogtest::visadeTexter();
    ASSERT_EQ(visat.size(), 1);
    // Just the window's own beginning is checked, since the rest of the message may vary.
    EXPECT_TRUE(visat[0].startsWith(u"Raden kunde inte infogas: "_s)) << visat[0].toStdString();
}

TEST_F(OrderregDb, RaderadRadRaknarOmSummorna) {
    Orderreg& o = medKund();
    cell(0, KolProduktnummer, u"P1"_s);
    cell(1, KolProduktnummer, u"P2"_s);
    barn<QTableView>(o, u"orderrader"_s)
        ->setCurrentIndex(barn<Kundvagnsmodell>(o, u"Data1"_s)->index(0, KolProduktnummer));
    // Ctrl+Delete removes the whole current row. P1 goes and P2 remains, so the sum is 25.
    QTest::keyClick(barn<QTableView>(o, u"orderrader"_s), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_EQ(barn<QLabel>(o, u"Ordersummafält"_s)->text(), u"25,00"_s);
}

// Inserting and deleting a row change that row of the grid alone; the grid then shows what a re-read of the
// cart shows, in stored order and in the order of Ordning.
TEST_F(OrderregDb, InfogadOchRaderadRadAndrarBaraSinRadIRutnatet) {
    Orderreg& o = medKund();
    auto* modell = barn<Kundvagnsmodell>(o, u"Data1"_s);
    auto* grid = barn<QTableView>(o, u"orderrader"_s);
    // Both orders are tried because a new row lands in different places: last in stored order, but
    // above the current row in the order of Ordning.
    for (bool efterOrdning : {false, true}) {
        lokalskrivning(s(), u"DELETE FROM kundvagn"_s);
        for (int i = 1; i <= 5; ++i)
            lokalskrivning(s(), u"INSERT INTO kundvagn (Ordning, Produktnummer) VALUES (?, ?)"_s,
                           {i == 3 ? QVariant() : QVariant(i), u"R%1"_s.arg(i)});
        modell->sattOrdning(efterOrdning);
        modell->select();
        // Counts full reloads. Insertion and deletion must report single rows; a reset would make
        // the contents right too, but rebuild the whole grid.
        int omlasningar = 0;
        const auto koppling =
            QObject::connect(modell, &QAbstractItemModel::modelReset, [&] { ++omlasningar; });
        auto sammaSomOmlast = [&] {
            // A fresh model reads the cart from the table and serves as the answer to compare
            // with. It uses the same order setting, as the rows would otherwise differ for that
            // reason alone.
            Kundvagnsmodell ny(s(), nullptr);
            ny.sattOrdning(efterOrdning);
            ny.select();
            // Stops the comparison here if the counts differ, so that no index outside either
            // model is read. It leaves the lambda, not the test.
            ASSERT_EQ(ny.rowCount(), modell->rowCount());
            for (int r = 0; r < ny.rowCount(); ++r)
                for (int k = 0; k < ny.columnCount(); ++k)
                    EXPECT_EQ(modell->index(r, k).data(), ny.index(r, k).data()) << r << " " << k;
        };
        grid->setCurrentIndex(modell->index(3, KolProduktnummer));
        klicka(barn<QPushButton>(o, u"Infoga"_s));
        sammaSomOmlast();
        grid->setCurrentIndex(modell->index(0, KolProduktnummer));
        klicka(barn<QPushButton>(o, u"Infoga"_s));
        sammaSomOmlast();
        // Deletes from the middle, the top and further down, comparing after each step. Five rows,
        // two inserted and three deleted leave the four expected below.
        for (int rad : {2, 0, 3}) {
            grid->setCurrentIndex(modell->index(rad, KolProduktnummer));
            QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
            sammaSomOmlast();
        }
        EXPECT_EQ(vagn().size(), 4u);
        EXPECT_EQ(omlasningar, 0);
        // The slot refers to the counter of this pass, which is gone when the pass ends. The next
        // pass reloads the model, so the connection has to be cut first.
        QObject::disconnect(koppling);
    }
}

// A row inserted or deleted in a long cart measures no other row: the row headers' width is what it was
// (it does not depend on the rows), and no row header's text is measured again for it.
TEST_F(OrderregDb, InfogaOchRaderaILangVagnMaterIngenAnnanRad) {
    // Counts the row headers the grid measures.
    class Raknandestil : public QProxyStyle {
    public:
        QSize sizeFromContents(ContentsType typ, const QStyleOption* o, const QSize& s,
                               const QWidget* w) const override {
            if (typ == CT_HeaderSection) ++matta;
            return QProxyStyle::sizeFromContents(typ, o, s, w);
        }
        // Mutable because the style's measuring function is const, yet has to count its calls.
        mutable int matta = 0;
    };
    Orderreg& o = medKund();
    auto* modell = barn<Kundvagnsmodell>(o, u"Data1"_s);
    auto* grid = barn<QTableView>(o, u"orderrader"_s);
    {
        // One transaction around the 400 insertions spares a commit for each of them.
        Transaktion t(lokaldatabas(s()));
        for (int i = 1; i <= 400; ++i)
            lokalskrivning(s(), u"INSERT INTO kundvagn (Ordning, Produktnummer) VALUES (?, ?)"_s,
                           {i, u"R%1"_s.arg(i)});
        t.commit();
    }
    modell->select();
    QApplication::processEvents();
    QHeaderView* radhuvud = grid->verticalHeader();
    const QSize fore = radhuvud->sizeHint();
    auto* stil = new Raknandestil;
    // A widget does not take ownership of the style set on it, so the window is made its parent
    // and deletes it.
    stil->setParent(&o);
    // A new style measures the row headers once.
    radhuvud->setStyle(stil);
    EXPECT_EQ(radhuvud->sizeHint(), fore);
    // Shows that the counter does see this header's measuring; without that, the zero at the end
    // would mean nothing.
    EXPECT_GT(stil->matta, 0);
    stil->matta = 0;

    grid->setCurrentIndex(modell->index(200, KolProduktnummer));
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // Lets pending layout and painting run, so that measuring put off until then is counted as
    // well. The same is done after the insertion.
    QApplication::processEvents();
    grid->setCurrentIndex(modell->index(100, KolProduktnummer));
    klicka(barn<QPushButton>(o, u"Infoga"_s));
    QApplication::processEvents();

    EXPECT_EQ(vagn().size(), 400u);
    // One deleted and one inserted leave 400 rows in the cart; the model shows one more, the empty
    // line for a new row.
    EXPECT_EQ(modell->rowCount(), 401);
    EXPECT_EQ(stil->matta, 0);
    EXPECT_EQ(radhuvud->sizeHint(), fore);
    // The same width as row headers measured from scratch.
    QHeaderView ny(Qt::Vertical);
    ny.setModel(modell);
    ny.setDefaultSectionSize(20);
    EXPECT_EQ(ny.sizeHint().width(), fore.width());
}

TEST_F(OrderregDb, ProduktlistanPaF2OchValetPrissattsVidAktivering) {
    Orderreg& o = medKund();
    barn<QTableView>(o, u"orderrader"_s)->setFocus();
    barn<QTableView>(o, u"orderrader"_s)
        ->setCurrentIndex(barn<Kundvagnsmodell>(o, u"Data1"_s)->index(0, KolAntal));
    QTest::keyClick(barn<QTableView>(o, u"orderrader"_s), Qt::Key_F2);
    // Names the order window as the caller, so that a pick in the product list goes back to it. A
    // new order clears the value again, as the end of the test checks.
    EXPECT_EQ(s().prodlistaanrop, u"orderreg"_s);
    // The list's pick writes the number into the current row; the window prices it when it is active again.
    o.tagEmotProdukt(u"P3"_s);
    EXPECT_EQ(vagn()[0].produktnummer, u"P3"_s);
    // The pick alone writes the number and nothing else; the name and price come in the second
    // step, when the window is activated.
    EXPECT_EQ(vagn()[0].summa, Money{});
    // Called directly, so that the step does not depend on the window system giving the focus
    // back.
    o.Form_Activate();
    EXPECT_EQ(vagn()[0].produktnamn, u"Spackel"_s);
    EXPECT_EQ(vagn()[0].summa, Money::kronor(80));
    // New order ends the hand-over.
    klicka(barn<QPushButton>(o, u"nolla"_s));
    EXPECT_EQ(s().prodlistaanrop, QString());
}

TEST_F(OrderregDb, KundkortetsNummerSlasUppVidAktivering) {
    Orderreg& o = oppna();
    // Sets the number without looking it up, so the name is still missing until the activation
    // below fetches the customer.
    o.sattKundnummer(u"20"_s);
    EXPECT_EQ(o.kundnummer(), u"20"_s);
    o.Form_Activate();
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnamn"_s)->text(), u"Måleri Berg"_s);
}

TEST_F(OrderregDb, LagratDokumentViaNummretGarTillLaddarna) {
    // Starts the window in cash mode, so that fetching a stored order has to switch the sale type.
    s().stationstyp = u"Butik"_s;
    QStringList laddade;
    // The hook does a loader's work on the open window: it puts rows in the cart, fills in the
    // customer number, sums the cart and returns true for a document found. The list records which
    // hook was called and with what number.
    orderregkrokar().orderhamta = [&](Orderreg& o, const QString& nr) {
        laddade << u"order "_s + nr;
        lokalskrivning(s(), u"INSERT INTO kundvagn (Ordning, Produktnummer, Summa) VALUES (1, 'P1', 200)"_s);
        barn<QLineEdit>(o, u"Kundnummer"_s)->setText(u"10"_s);
        o.summeravagnen();
        return true;
    };
    orderregkrokar().foljehamta = [&](Orderreg&, const QString& nr) {
        laddade << u"följesedel "_s + nr;
        return true;
    };
    orderregkrokar().historikhamta = [&](Orderreg&, const QString& nr) {
        laddade << u"historik "_s + nr;
        return true;
    };
    Orderreg& o = oppna();
    cell(0, KolProduktnummer, u"P2"_s);
    ASSERT_EQ(vagn().size(), 1u);
    // In cash mode a stored order switches to credit, which starts a new order, and keeps its number.
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"77"_s);
    EXPECT_TRUE(barn<QRadioButton>(o, u"Kreditoption"_s)->isChecked());
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"77"_s);
    EXPECT_FALSE(o.dokument().nyorder);
    // The P2 row typed before is gone: the switch to credit cleared the cart before the loader
    // added its own row. The typed number 77 had to survive that clearing.
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_EQ(vagn()[0].produktnummer, u"P1"_s);
    // The hook sets just the customer number, so the name shows that the window looks the customer
    // up itself after loading.
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnamn"_s)->text(), u"Färghuset AB"_s);
    // In credit mode the loaded rows come after those in the cart.
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"78"_s);
    EXPECT_EQ(vagn().size(), 2u);
    // A delivery note leaves the sale type and the new-order flag.
    barn<QRadioButton>(o, u"FoljOption"_s)->click();
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"12"_s);
    // The request for a history document holds for the next number typed, even though the order
    // option is chosen in between. That is why the last entry below is "historik 5" and not "order
    // 5".
    o.hamtaVidAktivering(Orderhamtning::Historik);
    barn<QRadioButton>(o, u"OrdOption"_s)->click();
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"5"_s);
    EXPECT_EQ(laddade, (QStringList{u"order 77"_s, u"order 78"_s, u"följesedel 12"_s, u"historik 5"_s}));
    // A document fetched from the history can be looked at, but neither printed nor saved again.
    EXPECT_FALSE(barn<QPushButton>(o, u"Utskrift"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(o, u"Spara"_s)->isEnabled());
}

// A stored order fetched by its number is the window's own: Spara replaces it under its number, with the
// rows the window shows, and neither a second copy nor a new number comes of it.
TEST_F(OrderregDb, LagradOrderErsattsUnderSittEgetNummer) {
    rad(u"Ordrar"_s, {u"Ordernummer"_s, u"Kundnummer"_s, u"Produktnummer"_s, u"Antal"_s, u"Ordning"_s},
        {u"77"_s, u"10"_s, u"GAMMAL"_s, 1, 1});
    // The fixture leaves the hooks empty, so the program's own fetching and saving must be
    // connected before the number is typed.
    kopplafardigstallning();
    Orderreg& o = oppna();
    dialogtest::rensaVisade();
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"77"_s);
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty());
    EXPECT_FALSE(o.dokument().nyorder);
    ASSERT_EQ(vagn().size(), 1u);
    cell(0, KolAntal, u"4"_s);
    klicka(barn<QPushButton>(o, u"Spara"_s));
    const Resultat r = serverlasning(
        s(), u"SELECT Ordernummer, Produktnummer, Antal FROM Ordrar WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Ordernummer"_s), u"77"_s);
    EXPECT_EQ(r.text(0, u"Produktnummer"_s), u"GAMMAL"_s);
    EXPECT_EQ(r.tal(0, u"Antal"_s), 4);
    // Saving a fetched order must not draw on the number series, so the next new order still gets
    // 1001.
    EXPECT_EQ(nastaI(u"Nästa ordernummer"_s), 1001);
}

TEST_F(OrderregDb, RaderaordernFragarForst) {
    rad(u"Ordrar"_s, {u"Ordernummer"_s, u"Produktnummer"_s}, {u"900"_s, u"P1"_s});
    // Two rows under one number: the deletion has to take the whole order, so the count goes from
    // 2 to 0 and never stops at 1.
    rad(u"Ordrar"_s, {u"Ordernummer"_s, u"Produktnummer"_s}, {u"900"_s, u"P2"_s});
    // Radera takes out the order the window fetched: the program's own loader fetches it.
    registreraOrderfonster();
    Orderreg& o = oppna();
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"900"_s);
    dialogtest::rensaVisade();
    klicka(barn<QPushButton>(o, u"raderaordern"_s));
    EXPECT_EQ(dialogtest::visade()[0].text, u"Vill du verkligen ta bort ordern ?"_s);
    // With the question not answered Yes, nothing may change: both rows remain and the window
    // keeps showing the order.
    EXPECT_EQ(antal(u"Ordrar"_s), 2);
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"900"_s);
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"raderaordern"_s));
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s); // New order
}

TEST_F(OrderregDb, BehorighetOchStationstyp) {
    // Set before opening, since the level decides which buttons the window locks.
    s().behorighetsniva = 4;
    Orderreg& o = oppna();
    EXPECT_TRUE(barn<QRadioButton>(o, u"Kreditoption"_s)->isChecked());
    EXPECT_FALSE(barn<QPushButton>(o, u"Spara"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(o, u"raderaordern"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(o, u"Utskrift"_s)->isEnabled());
    // A new order normally makes the buttons ready for use again, so the lock has to be applied on
    // each new order and not just at opening.
    klicka(barn<QPushButton>(o, u"nolla"_s));
    EXPECT_FALSE(barn<QPushButton>(o, u"Utskrift"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(o, u"Vinst"_s)->isVisibleTo(&o));
    // Either sale type starts a new order under the same lock.
    klicka(barn<QRadioButton>(o, u"Kontantoption"_s));
    // The checks after this are about the new order that the switch starts, so the switch must
    // really have taken place.
    ASSERT_TRUE(barn<QRadioButton>(o, u"Kontantoption"_s)->isChecked());
    EXPECT_FALSE(barn<QPushButton>(o, u"Utskrift"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(o, u"raderaordern"_s)->isEnabled());
    klicka(barn<QRadioButton>(o, u"Kreditoption"_s));
    EXPECT_FALSE(barn<QPushButton>(o, u"Utskrift"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(o, u"Spara"_s)->isEnabled());
}

TEST_F(OrderregDb, AvslutaStangerFonstretEllerProgrammet) {
    int slut = 0;
    // A copy, not a reference: it has to keep the old function when the next line replaces it. The
    // replacement counts the calls instead of ending the test program.
    const auto tidigare = programslut();
    programslut() = [&] { ++slut; };
    s().behorighetsniva = 3;
    Orderreg& o = oppna();
    klicka(barn<QPushButton>(o, u"Avsluta"_s));
    EXPECT_EQ(slut, 1);
    // At level 3 the button asks for the program to end and does not close the window itself. At
    // level 1, below, it closes the window and leaves the program running.
    EXPECT_TRUE(o.isVisible());
    s().behorighetsniva = 1;
    klicka(barn<QPushButton>(o, u"Avsluta"_s));
    EXPECT_EQ(slut, 1);
    EXPECT_FALSE(o.isVisible());
    // The function is shared by the whole test program and the replacement refers to a local
    // counter, so the old one must be put back before the test ends.
    programslut() = tidigare;
}

TEST_F(OrderregDb, StandardskrivarenValjsNarFonstretLamnas) {
    s().skrivarestandard = 2;
    Orderreg& o = oppna();
    // Another printer is chosen while the window is in use; leaving the window must bring back the
    // standard printer, number 2, for the rest of the program.
    s().aktivskrivare = 5;
    o.Form_Deactivate();
    EXPECT_EQ(s().aktivskrivare, 2);
}

TEST_F(OrderregDb, LeveransvillkorFranListan) {
    // Thirty rows on top of the one from SetUp make 31, one more than the 30 the box takes in. The
    // first one stored remains the default choice.
    for (int i = 2; i <= 31; ++i)
        rad(u"levvilkor"_s, {u"levvilktext"_s}, {u"Villkor %1"_s.arg(i)});
    Orderreg& o = oppna();
    EXPECT_EQ(barn<QComboBox>(o, u"Leveransvilkor"_s)->count(), 30);
    EXPECT_EQ(barn<QComboBox>(o, u"Leveransvilkor"_s)->currentText(), u"Fritt vårt lager"_s);
}

// Two copies of the program on one workstation: each has its own cart.
TEST_F(OrderDb, VarjeProgramHarSinEgenKundvagn) {
    // The copy shares the company and settings, but creating the work tables gives it a local
    // database of its own. Both sessions then write to a table called kundvagn without seeing each
    // other's rows.
    Session annan = s();
    skapaallaarbetstabeller(annan);
    ASSERT_TRUE(nyrad(s(), KolProduktnummer, u"P1"_s));
    ASSERT_TRUE(nyrad(annan, KolProduktnummer, u"P2"_s));
    ASSERT_EQ(lasrader(s()).size(), 1u);
    EXPECT_EQ(lasrader(s())[0].produktnummer, u"P1"_s);
    EXPECT_EQ(lasrader(annan)[0].produktnummer, u"P2"_s);
    tomkundvagn(annan);
    // Emptying one cart must leave the other's row in place.
    EXPECT_EQ(antalrader(s()), 1);
    // Qt keeps connections by name for the whole process. This one was made inside the test, so it
    // is removed here.
    QSqlDatabase::removeDatabase(annan.lokalanslutning());
}
