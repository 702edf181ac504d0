// A shop's month on one database in one program linked as the program is: sales finished in the order window
// (an invoice to a credit customer, one to a customer without credit, a cash sale, a delivery note and its
// collective invoice), a customer's payment, supplier invoices and a payment run, a goods receipt and a
// recipe batch; then every booking order printed, approved and typed into the journal. At the end the books
// balance: every voucher, the trial balance, the customer ledger against 1510 and the supplier ledger
// against 2440.
#include "../orders/test_fardigmiljo.h"
#include "app/fonsterregistrering.h"
#include "core/fonster/fonster.h"
#include "core/fonster/ordermen.h"
#include "core/fonster/startmeny.h"
#include "core/textregister.h"
#include "helavagen.h"
#include "printing/fonster/skriv.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class HelaVagenDb : public FardigstallningDb {
protected:
    void SetUp() override {
        FardigstallningDb::SetUp();
        registreraAllaFonster();
        if (miljo->backend() == Backend::PostgreSQL) s().receptdatabasnamn = s().databasnamn;
        skapaallarecepttabeller(s(), s().receptdatabasnamn);
        helavagen::bokforingsar(s());
        skapastandardserier(s(), standardserier(s().rakenskapsid));
        serie(u"Nästa bestnr"_s, 1); // the purchase orders' series, which the standard set lacks
        s().ftgbankkonteringsnr = u"1930"_s;
        s().ftgfaktfolj = 1; // the document summary lists delivery notes
        rad(u"varref"_s, {u"varref"_s, u"refkod"_s}, {u"Anna Ek"_s, u"ae"_s});
        rad(u"Levreg"_s, {u"Levnamn"_s, u"Kreditdagar"_s}, {u"Färgkompaniet"_s, 10});
        rad(u"Levreg"_s, {u"Levnamn"_s, u"Kreditdagar"_s}, {u"Penselmakarna"_s, 60});
        receptrad(1, u"P1"_s, 60);
        receptrad(2, u"P2"_s, 40);
    }
    void TearDown() override {
        for (const char* namn :
             {"Ordersamman", "Kundresbet", "Kundresk", "Levresreg", "Dagbokreg", "Bokordfakt", "Beställning",
              "recept", "Startmeny", "orderstat", "skriv", "Levmeny", "Redmen", "Ordermen"})
            delete oppetFonster(QString::fromUtf8(namn), s());
        FardigstallningDb::TearDown();
    }
    void receptrad(int ordning, const QString& prodnr, double vikt) {
        serverskrivning(
            s(),
            insattningssats(u"recept"_s, {u"receptnr"_s, u"ordning"_s, u"Receptnamn"_s, u"Prodnr"_s,
                                          u"Vikt"_s, u"status"_s, u"lagertyp"_s, u"Version"_s, u"SIKod"_s}),
            {u"R1"_s, ordning, u"Grundfärg"_s, prodnr, vikt, u"Aktiv"_s, u"STD"_s, u"2010-01-02"_s,
             u"Välj kod"_s},
            s().receptdatabasnamn);
    }
    // A sale typed into the order window as the counter staff type it: the customer (none for a cash
    // sale), our reference and the rows; gives the total the window shows.
    Money forsaljning(const QString& kundnr, const QList<std::pair<QString, QString>>& rader) {
        if (!kundnr.isEmpty()) skriv(barn<QLineEdit>(*w, u"Kundnummer"_s), kundnr);
        skriv(barn<QLineEdit>(*w, u"Vårref"_s), u"Anna Ek"_s, false);
        for (int i = 0; i < rader.size(); ++i) {
            cell(i, KolProduktnummer, rader[i].first);
            cell(i, KolAntal, rader[i].second);
        }
        return w->dokument().Totaltfalt;
    }
    Money summa(const QString& sql) {
        const Resultat r = serverlasning(s(), sql, {s().klientid});
        EXPECT_TRUE(r.ok()) << qPrintable(r.fel());
        return r.ok() && !r.tom() ? r.belopp(0, u"b"_s) : Money{};
    }
    QStringList visat() {
        const QStringList t = dialogtest::visadeTexter();
        dialogtest::rensaVisade();
        return t;
    }
    // A new order window opened from the order menu, shown and active.
    bool orderfonster() {
        if (!meny) meny = qobject_cast<Ordermen*>(oppnaFonster(u"Ordermen"_s, s()));
        if (!meny) return false;
        delete oppetFonster(u"Orderreg"_s, s());
        meny->Order->click();
        w = qobject_cast<Orderreg*>(oppetFonster(u"Orderreg"_s, s()));
        if (w) visaAktivt(w);
        return w != nullptr;
    }

    Ordermen* meny = nullptr;
};

TEST_F(HelaVagenDb, EnManadIButikenGarIhopIBockerna) {
    ASSERT_TRUE(orderfonster());

    // An invoice to a customer with 30 days' credit.
    const Money faktura = forsaljning(u"10"_s, {{u"P1"_s, u"3"_s}, {u"P2"_s, u"2"_s}});
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(*w, u"Fakturaoption"_s));
    EXPECT_EQ(visat(), QStringList{u"Godkänns fakturan ?"_s});
    EXPECT_EQ(
        summa(u"SELECT Fakturabelopp AS b FROM Kundres WHERE clientid = ? AND Fakturanummer = '5001'"_s),
        faktura);

    // An invoice to a customer without credit days: printed and posted as a receipt.
    forsaljning(u"20"_s, {{u"P4"_s, u"1"_s}});
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(*w, u"Fakturaoption"_s));
    EXPECT_EQ(visat(),
              (QStringList{u"Kunden har inte kredit. Utskriften blir Kvitto"_s, u"Godkänns fakturan ?"_s}));

    // A cash sale with its receipt.
    klicka(barn<QRadioButton>(*w, u"Kontantoption"_s));
    const Money kontant = forsaljning({}, {{u"P2"_s, u"4"_s}});
    klicka(barn<QRadioButton>(*w, u"Räkningoption"_s));
    klicka(barn<QCheckBox>(*w, u"kontantbet"_s));
    klicka(barn<QPushButton>(*w, u"Utskrift"_s));
    EXPECT_EQ(visat(), QStringList{});
    EXPECT_EQ(
        summa(u"SELECT SUM(Belopp) AS b FROM Kassabok WHERE clientid = ? AND Typ = 'Kontant'"_s).arNoll(),
        false);
    EXPECT_TRUE(vagn().empty());
    (void)kontant;

    // A delivery note, then invoiced with the collective invoice of the document summary.
    forsaljning(u"10"_s, {{u"P1"_s, u"2"_s}});
    skrivut(barn<QRadioButton>(*w, u"Följesedeloption"_s));
    EXPECT_EQ(visat(), QStringList{});
    EXPECT_GT(antal(u"Foljesedlar"_s), 0);
    ASSERT_NE(w->findChild<QAction*>(u"samman"_s), nullptr);
    w->findChild<QAction*>(u"samman"_s)->trigger();
    QWidget* samman = oppetFonster(u"Ordersamman"_s, s());
    ASSERT_NE(samman, nullptr);
    visaAktivt(samman);
    auto* sammgrid = barn<QTableView>(*samman, u"sammgrid"_s);
    ASSERT_EQ(sammgrid->model()->rowCount(), 1);
    QTest::mouseClick(sammgrid->viewport(), Qt::LeftButton, {},
                      sammgrid->visualRect(sammgrid->model()->index(0, 1)).center());
    klicka(barn<QPushButton>(*samman, u"tillfakt"_s));
    visaAktivt(w);
    ASSERT_TRUE(barn<QRadioButton>(*w, u"SammanOption"_s)->isChecked());
    skriv(barn<QLineEdit>(*w, u"Vårref"_s), u"Anna Ek"_s, false);
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(*w, u"Utskrift"_s));
    EXPECT_EQ(visat(), QStringList{u"Godkänns fakturan ?"_s});
    EXPECT_EQ(antal(u"Foljesedlar"_s), 0);

    // The first invoice paid.
    helavagen::kundbetalning(s(), u"5001"_s);
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '5001'"_s), 0);

    // Two supplier invoices, the one due first paid in the payment run.
    helavagen::levfaktura(s(), u"Färgkompaniet"_s, u"F-100"_s, u"2010-06-28"_s, Money::kronor(1250),
                          Money::kronor(250));
    helavagen::levfaktura(s(), u"Penselmakarna"_s, u"P-7"_s, u"2010-08-17"_s, Money::kronor(500),
                          Money::kronor(100));
    helavagen::levbetalning(s(), u"2010-06-30"_s);
    EXPECT_EQ(antal(u"Levres"_s), 1);

    // Goods received into stock, and a recipe batch drawn from it.
    const double pensel = lager(u"P2"_s);
    EXPECT_FALSE(helavagen::inleverans(s(), u"Penselmakarna"_s, u"P2"_s, 10).isEmpty());
    EXPECT_EQ(lager(u"P2"_s), pensel + 10);
    const double farg = lager(u"P1"_s);
    helavagen::receptsats(s(), u"R1"_s, u"10"_s);
    EXPECT_EQ(lager(u"P1"_s), farg - 6);
    EXPECT_EQ(lager(u"P2"_s), pensel + 10 - 4);

    // Every kind of booking order printed, approved and typed into the journal.
    for (const QString& slag : {u"Option1"_s, u"kassaoption"_s, u"betoption"_s, u"levbetoption"_s}) {
        SCOPED_TRACE(slag.toStdString());
        EXPECT_GT(helavagen::bokorderTillDagbok(s(), slag), 1);
    }
    EXPECT_EQ(antal(u"Bokorder"_s), 0);

    // The books balance.
    const Resultat v = serverlasning(s(),
                                     u"SELECT Verifnummer, SUM(Belopp) AS b FROM Dagbok WHERE ClientId = ? "
                                     "GROUP BY Verifnummer ORDER BY Verifnummer"_s,
                                     {s().klientid});
    ASSERT_TRUE(v.ok()) << qPrintable(v.fel());
    EXPECT_EQ(v.antal(), 6); // two supplier invoices and four booking-order vouchers
    for (int i = 0; i < v.antal(); ++i)
        EXPECT_EQ(v.belopp(i, u"b"_s), Money{}) << "verifikation " << qPrintable(v.text(i, u"Verifnummer"_s));
    EXPECT_EQ(summa(u"SELECT SUM(Belopp) AS b FROM Dagbok WHERE ClientId = ?"_s), Money{});
    const Money kundfordringar = summa(u"SELECT SUM(Fakturabelopp) AS b FROM Kundres WHERE clientid = ?"_s);
    EXPECT_GT(kundfordringar, Money{});
    EXPECT_EQ(summa(u"SELECT SUM(Belopp) AS b FROM Dagbok WHERE ClientId = ? AND Kontonummer = '1510'"_s),
              kundfordringar);
    const Money levskulder = summa(u"SELECT SUM(Fakturabelopp) AS b FROM Levres WHERE clientid = ?"_s);
    EXPECT_EQ(levskulder, Money::kronor(500));
    EXPECT_EQ(-summa(u"SELECT SUM(Belopp) AS b FROM Dagbok WHERE ClientId = ? AND Kontonummer = '2440'"_s),
              levskulder);
}

// The work date the clerk types in the main menu is the date the other windows then use: confirmed with
// Enter, the date the order window invoices on; typed and left for the purchase window already open (which
// takes no focus of its own when it is taken up), the date a supplier looked up gives the order.
TEST_F(HelaVagenDb, ArbetsdatumetSomSkrivsArDetSomAnvands) {
    ASSERT_TRUE(orderfonster());
    auto* start = qobject_cast<Startmeny*>(oppnaFonster(u"Startmeny"_s, s()));
    ASSERT_NE(start, nullptr);
    visaAktivt(start);
    start->idag->setFocus();
    start->idag->selectAll();
    QTest::keyClicks(start->idag, u"2010-06-11"_s);
    QTest::keyClick(start->idag, Qt::Key_Return);
    EXPECT_EQ(start->idag->text(), u"2010-06-11"_s);
    visaAktivt(w);

    forsaljning(u"10"_s, {{u"P1"_s, u"1"_s}});
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(*w, u"Fakturaoption"_s));
    EXPECT_EQ(visat(), QStringList{u"Godkänns fakturan ?"_s});
    const Resultat r =
        serverlasning(s(), u"SELECT Fakturadatum FROM Kundres WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Fakturadatum"), u"2010-06-11"_s);

    meny->prisregm->click();
    QWidget* bestallning = oppetFonster(u"Beställning"_s, s());
    ASSERT_NE(bestallning, nullptr);
    visaAktivt(bestallning);
    visaAktivt(start);
    start->idag->setFocus();
    start->idag->selectAll();
    QTest::keyClicks(start->idag, u"2010-06-14"_s);
    visaAktivt(bestallning);
    EXPECT_EQ(s().arbetsdatum, u"2010-06-14"_s);
    skriv(barn<QLineEdit>(*bestallning, u"levnamn"_s), u"F"_s);
    EXPECT_EQ(barn<QLineEdit>(*bestallning, u"levnamn"_s)->text(), u"Färgkompaniet"_s);
    EXPECT_EQ(barn<QLineEdit>(*bestallning, u"bestdatum"_s)->text(), u"2010-06-14"_s);
}

// An order invoiced with part of a row left as a back order, the back order fetched by its number and
// invoiced in its turn: the product-group statistic, opened from the order menu, counts the three units
// sold and charged once, with their sales of 600 kr.
TEST_F(HelaVagenDb, EnRestorderRaknasEnGangIStatistiken) {
    ASSERT_TRUE(orderfonster());
    forsaljning(u"10"_s, {{u"P1"_s, u"3"_s}});
    cell(0, KolRest, u"2"_s);
    cell(0, KolAntal, u"3"_s);
    const QString nr = barn<QLineEdit>(*w, u"Ordernummer"_s)->text();
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(*w, u"Fakturaoption"_s));
    EXPECT_EQ(visat(), QStringList{u"Godkänns fakturan ?"_s});

    ASSERT_TRUE(orderfonster());
    skriv(barn<QLineEdit>(*w, u"Ordernummer"_s), nr);
    ASSERT_EQ(vagn().size(), 1u);
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(*w, u"Fakturaoption"_s));
    EXPECT_EQ(visat(), QStringList{u"Godkänns fakturan ?"_s});
    EXPECT_EQ(lager(u"P1"_s), 47);

    meny->statistik->click();
    QWidget* stat = oppetFonster(u"orderstat"_s, s());
    ASSERT_NE(stat, nullptr);
    visaAktivt(stat);
    barn<QRadioButton>(*stat, u"prodgrstatprodoption"_s)->click();
    barn<QLineEdit>(*stat, u"FROM"_s)->setText(u"2010-01-01"_s);
    barn<QPushButton>(*stat, u"prodgrstatprod"_s)->click();
    auto* pv = qobject_cast<::skriv*>(oppetFonster(u"skriv"_s, s()));
    ASSERT_NE(pv, nullptr) << qPrintable(visat().join(u'|'));
    // The row of P1: its number, quantity and sales on one line.
    QStringList rad;
    std::optional<double> y;
    for (const Ritpost& p : pv->vsPrinter->dokument().texter(1))
        if (p.text == u"P1"_s) y = p.pos.y();
    ASSERT_TRUE(y);
    for (const Ritpost& p : pv->vsPrinter->dokument().texter(1))
        if (p.pos.y() == *y) rad << p.text;
    EXPECT_EQ(rad.mid(0, 3), (QStringList{u"P1"_s, u"3"_s, u"600,00"_s}));
}

} // namespace
