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

class OrderbetalningDb : public OrderfonsterDb {
protected:
    void SetUp() override {
        OrderfonsterDb::SetUp();
        serie(u"Nästa ordernummer"_s, 1001);
        kund(u"10"_s, u"Färghuset AB"_s);
        rad(u"varref"_s, {u"varref"_s, u"refkod"_s}, {u"Anna Ek"_s, u"ae"_s});
    }
    // Cart rows as a loader leaves them, then the totals.
    void vagnrad(double antal, double summa, double summamm, double inpris = 0, double prisfaktor = 1) {
        lokalskrivning(
            s(), u"INSERT INTO kundvagn (Antal, Summa, SummaMM, Inpris, Prisfaktor) VALUES (?, ?, ?, ?, ?)"_s,
            {antal, summa, summamm, inpris, prisfaktor});
        w->Data1->select();
        w->summeravagnen();
    }
    bool synlig(int kolumn) const { return !w->orderrader->isColumnHidden(kolumn); }
    // A column's width in twips, as whole pixels of 15 twips give it.
    int bredd(int kolumn) const { return w->orderrader->columnWidth(kolumn) * 15; }
    static int twips(int t) { return t / 15 * 15; }
    // The column shows its caption and the text whole.
    bool ryms(int kolumn, const QString& text) const {
        const QTableView* g = w->orderrader;
        const QString rubrik = g->model()->headerData(kolumn, Qt::Horizontal).toString();
        const int behov = std::max(g->horizontalHeader()->fontMetrics().horizontalAdvance(rubrik),
                                   g->fontMetrics().horizontalAdvance(text));
        return g->columnWidth(kolumn) > behov;
    }
};

TEST_F(OrderbetalningDb, MomstypenByterPriskolumnerOchSummor) {
    Orderreg& o = oppna();
    vagnrad(1, 1000, 1250);
    EXPECT_TRUE(synlig(KolApris));
    EXPECT_TRUE(synlig(KolSumma));
    EXPECT_FALSE(synlig(KolAprisMM));
    EXPECT_EQ(o.Momslabel->text(), u"Moms "_s);
    o.Momstyp->setEditText(u"4"_s);
    EXPECT_FALSE(synlig(KolApris));
    EXPECT_FALSE(synlig(KolSumma));
    // At least as wide as the layout has them, and wide enough for their captions and large amounts.
    EXPECT_GE(bredd(KolAprisMM), twips(850));
    EXPECT_GE(bredd(KolSummaMM), twips(950));
    EXPECT_GE(bredd(KolCaMM), twips(800));
    for (int k : {KolAprisMM, KolSummaMM, KolCaMM})
        EXPECT_TRUE(ryms(k, u"1 234 567,00"_s)) << k;
    EXPECT_EQ(o.Momslabel->text(), u"Därav moms "_s);
    EXPECT_EQ(o.Momsfalt->text(), u"250,00"_s);
    EXPECT_EQ(o.Totaltfalt->text(), u"1 250,00"_s);
    o.Momstyp->setEditText(u"0"_s);
    EXPECT_TRUE(synlig(KolApris));
    EXPECT_FALSE(synlig(KolAprisMM));
    EXPECT_EQ(o.Momslabel->text(), u"Ingen moms "_s);
    EXPECT_EQ(o.Momsfalt->text(), u"0,00"_s);
    EXPECT_EQ(o.Totaltfalt->text(), u"1 000,00"_s);
    // Type 2: the price columns and the VAT stay; the order sum and discount are refreshed.
    o.exrabatt->setText(u"10"_s);
    o.Momstyp->setEditText(u"2"_s);
    EXPECT_TRUE(synlig(KolApris));
    EXPECT_EQ(o.Extrarabattfalt->text(), u"100,00"_s);
    EXPECT_EQ(o.Momslabel->text(), u"Ingen moms "_s);
    // An emptied box becomes "0" when it is left.
    o.Momstyp->setFocus();
    o.Momstyp->setEditText(QString());
    o.exrabatt->setFocus();
    EXPECT_EQ(o.Momstyp->currentText(), u"0"_s);
}

TEST_F(OrderbetalningDb, KolumnerEfterOrderformat) {
    s().ftgorderformat = u"Färg"_s;
    oppna();
    EXPECT_GE(bredd(KolPF), twips(400));
    EXPECT_TRUE(ryms(KolProduktnummer, u"P1001"_s));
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

TEST_F(OrderbetalningDb, ExtraRabattSomProcentOchSomBelopp) {
    Orderreg& o = oppna();
    vagnrad(1, 1000, 1250);
    skriv(o.exrabatt, u"10"_s);
    EXPECT_EQ(o.Extrarabattfalt->text(), u"100,00"_s);
    EXPECT_EQ(o.Momsfalt->text(), u"225,00"_s);
    EXPECT_EQ(o.Totaltfalt->text(), u"1 125,00"_s);
    EXPECT_EQ(o.Ordersummafalt->text(), u"1 000,00"_s);
    // Leaving the box shows the per cent with one decimal.
    skriv(o.exrabatt, u"5"_s, false);
    o.Kundnamn->setFocus();
    EXPECT_EQ(o.exrabatt->text(), u"5,0"_s);
    EXPECT_EQ(o.Extrarabattfalt->text(), u"50,00"_s);
    skriv(o.exrabatt, u"abc"_s, false);
    o.Kundnamn->setFocus();
    EXPECT_EQ(o.exrabatt->text(), u",0"_s);
    EXPECT_EQ(o.Extrarabattfalt->text(), u"0,00"_s);
    // An amount including VAT typed into the discount field becomes the per cent.
    skriv(o.Extrarabattfalt, u"125"_s, false);
    o.Kundnamn->setFocus();
    EXPECT_EQ(o.exrabatt->text(), u"10"_s);
    EXPECT_EQ(o.Extrarabattfalt->text(), u"100,00"_s);
    // Passing through the field without typing changes nothing.
    o.Extrarabattfalt->setFocus();
    o.Kundnamn->setFocus();
    EXPECT_EQ(o.exrabatt->text(), u"10"_s);
    // With prices including VAT the amount is related to the total.
    o.Momstyp->setEditText(u"4"_s);
    skriv(o.Extrarabattfalt, u"125"_s, false);
    o.Kundnamn->setFocus();
    EXPECT_EQ(o.exrabatt->text(), u"10"_s);
    EXPECT_EQ(o.Extrarabattfalt->text(), u"125,00"_s);
}

TEST_F(OrderbetalningDb, ExtraRabattBeloppMedForetagetsMomssats) {
    s().momssatser[1] = 0.12;
    s().momssatser[4] = 0.1071;
    Orderreg& o = oppna();
    vagnrad(1, 1000, 1120);
    skriv(o.Extrarabattfalt, u"112"_s, false);
    o.Kundnamn->setFocus();
    EXPECT_EQ(o.exrabatt->text(), u"10"_s);
}

TEST_F(OrderbetalningDb, KontantforsaljningOchBetalning) {
    s().stationstyp = u"Butik"_s;
    s().standardmomskod = u"4"_s;
    Orderreg& o = oppna();
    EXPECT_TRUE(o.Kontantoption->isChecked());
    EXPECT_TRUE(o.Rakningoption->isChecked());
    EXPECT_FALSE(o.Fakturaoption->isVisibleTo(&o));
    EXPECT_FALSE(o.Offertoption->isVisibleTo(&o));
    EXPECT_TRUE(o.Betalningssatt->isVisibleTo(&o));
    EXPECT_FALSE(o.Spara->isVisibleTo(&o));
    EXPECT_FALSE(o.Seriefakt->isVisibleTo(&o));
    EXPECT_FALSE(o.tillfaxoption->isVisibleTo(&o));
    EXPECT_FALSE(o.samman->isEnabled());
    EXPECT_EQ(o.Momstyp->currentText(), u"4"_s);
    vagnrad(1, 1000, 1250);
    EXPECT_EQ(o.Totaltfalt->text(), u"1 250,00"_s);

    klicka(o.kontantbet);
    EXPECT_TRUE(o.kontantbelopp->isEnabled());
    EXPECT_EQ(o.kontantbelopp->text(), u"1 250,00"_s);
    skriv(o.kontantbelopp, u"1000"_s);
    EXPECT_TRUE(o.kortoption->isChecked());
    EXPECT_TRUE(o.kortbelopp->isEnabled());
    EXPECT_EQ(o.kortbelopp->text(), u"250"_s);
    skriv(o.betin, u"1100"_s);
    EXPECT_EQ(o.vaxel->text(), u"100,00"_s);
    // Tab out of the box gives the change as Enter does.
    skriv(o.betin, u"1200"_s, false);
    QTest::keyClick(o.betin, Qt::Key_Tab);
    EXPECT_EQ(o.vaxel->text(), u"200,00"_s);
    // A cash amount above the total pays the whole total: the card part goes.
    skriv(o.kontantbelopp, u"1300"_s);
    EXPECT_EQ(o.kontantbelopp->text(), u"1250"_s);
    EXPECT_FALSE(o.kortoption->isChecked());
    EXPECT_EQ(o.kortbelopp->text(), QString());
    // Cash 0 moves the whole total to the card.
    skriv(o.kontantbelopp, u"0"_s);
    EXPECT_TRUE(o.kortoption->isChecked());
    EXPECT_EQ(o.kortbelopp->text(), u"1250"_s);
    EXPECT_FALSE(o.kontantbet->isChecked());
    EXPECT_EQ(o.kontantbelopp->text(), u"0"_s);
    EXPECT_FALSE(o.kontantbelopp->isEnabled());
    // A new extra discount starts the payment over.
    skriv(o.exrabatt, u"0"_s);
    EXPECT_FALSE(o.kortoption->isChecked());
    EXPECT_EQ(o.kortbelopp->text(), QString());
}

TEST_F(OrderbetalningDb, KreditforsaljningOchHandpenning) {
    s().standardmomskod = u"4"_s;
    s().standarddokument = u"Invoice"_s;
    s().behorighetsniva = 3;
    Orderreg& o = oppna();
    EXPECT_TRUE(o.Kreditoption->isChecked());
    EXPECT_TRUE(o.Fakturaoption->isChecked());
    EXPECT_FALSE(o.Betalningssatt->isVisibleTo(&o));
    EXPECT_TRUE(o.HP->isVisibleTo(&o));
    EXPECT_TRUE(o.Spara->isVisibleTo(&o));
    EXPECT_FALSE(o.IngenOption->isVisibleTo(&o));
    EXPECT_FALSE(o.Vinst->isVisibleTo(&o));
    vagnrad(1, 1000, 1250);
    skriv(o.HP, u"500"_s);
    EXPECT_TRUE(o.Handpenningoption->isChecked());
    EXPECT_TRUE(o.Handpenningoption->isVisibleTo(&o));
    EXPECT_FALSE(o.Fakturaoption->isVisibleTo(&o));
    EXPECT_EQ(o.Kreditdagar->currentText(), u"0"_s);
    EXPECT_TRUE(o.Betalningssatt->isVisibleTo(&o));
    EXPECT_EQ(o.Totaltfalt->text(), u"500,00"_s);
    EXPECT_EQ(o.Momsfalt->text(), u"100,00"_s);
    // Cleared again: the credit sale's print types come back with the default.
    skriv(o.HP, QString());
    EXPECT_TRUE(o.Fakturaoption->isChecked());
    EXPECT_FALSE(o.Handpenningoption->isVisibleTo(&o));
    EXPECT_EQ(o.Totaltfalt->text(), u"1 250,00"_s);
}

TEST_F(OrderbetalningDb, HandpenningUnderMomstypEttGerFyra) {
    Orderreg& o = oppna();
    vagnrad(1, 1000, 1250);
    o.HP->setVisible(true);
    skriv(o.HP, u"500"_s);
    EXPECT_EQ(o.Momstyp->currentText(), u"4"_s);
    EXPECT_EQ(o.Totaltfalt->text(), u"500,00"_s);
}

TEST_F(OrderbetalningDb, UtskriftstyperOchFax) {
    s().skrivaretelefax = 0;
    Orderreg& o = oppna();
    klicka(o.Foljesedeloption);
    EXPECT_TRUE(o.tillfaxoption->isVisibleTo(&o));
    EXPECT_FALSE(o.tillfaxoption->isEnabled());
    s().skrivaretelefax = 2;
    klicka(o.Orderbekraftelseoption);
    EXPECT_TRUE(o.tillfaxoption->isEnabled());
    o.tillfaxoption->setChecked(true);
    klicka(o.Offertoption);
    EXPECT_TRUE(o.tillfaxoption->isChecked());
    klicka(o.Fakturaoption);
    EXPECT_FALSE(o.tillfaxoption->isVisibleTo(&o));
    EXPECT_FALSE(o.tillfaxoption->isChecked());
    klicka(o.Rakningoption);
    EXPECT_TRUE(o.Betalningssatt->isVisibleTo(&o));
    klicka(o.Plocklistaoption);
    EXPECT_FALSE(o.Betalningssatt->isVisibleTo(&o));
}

TEST_F(OrderbetalningDb, StandarddokumentIngen) {
    s().standarddokument = u"Ingen"_s;
    Orderreg& o = oppna();
    EXPECT_TRUE(o.IngenOption->isChecked());
    EXPECT_TRUE(o.IngenOption->isVisibleTo(&o));
}

TEST_F(OrderbetalningDb, KnappenNyttIKontantlageBorjarOmKontantforsaljningen) {
    s().stationstyp = u"Butik"_s;
    Orderreg& o = oppna();
    // The load ends with a New order of its own: the station's VAT type stands until the cash set-up runs
    // again.
    EXPECT_EQ(o.Momstyp->currentText(), u"1"_s);
    klicka(o.nolla);
    EXPECT_EQ(o.Momstyp->currentText(), u"4"_s); // the cash set-up ran again
    EXPECT_TRUE(o.Rakningoption->isChecked());
}

TEST_F(OrderbetalningDb, VinstenVisas) {
    Orderreg& o = oppna();
    vagnrad(2, 120, 150, 8, 5);
    o.exrabatt->setText(u"10"_s);
    klicka(o.Vinst);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, u"Förtjänsten på ordern : 40,00"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Upplysning!"_s);
}

TEST_F(OrderbetalningDb, KassaladanFranMenynEfterSaljarkod) {
    s().skrivarerakning = 3;
    Inspelning inspelning;
    Orderreg& o = oppna();
    EXPECT_FALSE(o.oppnalada->isEnabled());
    skriv(o.Varref, u"ae"_s);
    ASSERT_TRUE(o.oppnalada->isEnabled());
    o.oppnalada->trigger();
    o.oppnalada->trigger();
    EXPECT_EQ(antal(u"Kassabok"_s, u"Rakningsnummer = ? AND Varref = ?"_s, {u"Öppning"_s, u"Anna Ek"_s}), 2);
    EXPECT_EQ(inspelning.dokument.size(), 2);
    // New order asks for the seller's code again.
    klicka(o.nolla);
    EXPECT_FALSE(o.oppnalada->isEnabled());
}

TEST_F(OrderbetalningDb, StationensAdressVisas) {
    Orderreg& o = oppna();
    EXPECT_FALSE(o.ipnummer.isEmpty());
    EXPECT_EQ(o.IPnr->text(), o.ipnummer);
    EXPECT_EQ(o.GetIpAddrTable().last(), o.ipnummer);
}
