// A row's back order (Rest) in the order window: what the row charges wherever it is typed, fetched, saved
// or sold, and the back order that every sale (invoice, receipt, delivery note) leaves stored under the
// order's number. The example throughout: stored order 77 of customer 10, P1 x 3 at 200 and P2 x 1 at 25,
// two P1 waiting for stock; all the goods 781 kr with VAT, what is delivered now 281 kr.
#include "core/fonster/fonster.h"
#include "core/foretagsfil.h"
#include "orders/edifact.h"
#include "orders/fonster/ordersamman.h"
#include "orders/kxr.h"
#include "orders/lagrade.h"
#include "orders/ombud.h"
#include "orders/ordertal.h"
#include "orders/summering.h"
#include "test_restmiljo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Two P1 waiting for stock typed as the row's Rest: the row and the totals are reckoned at once for what is
// delivered now, the invoice charges that, and the back order left stored is charged when it is invoiced
// itself: the goods are paid once.
TEST_F(RestleveransDb, RestTypedReckonsTheRowAndTheTotals) {
    order77(0);
    Orderreg& o = oppna();
    hamta(o, false, u"77"_s);
    ASSERT_EQ(vagn().size(), 2u);
    EXPECT_EQ(totalt(o), u"781,00"_s);
    cell(0, KolRest, u"2"_s);
    EXPECT_EQ(vagn()[0].rest, 2);
    EXPECT_EQ(vagn()[0].summa, Money::kronor(200));
    EXPECT_EQ(vagn()[0].summamm, Money::kronor(250));
    EXPECT_EQ(totalt(o), u"281,00"_s);
    avsluta(o, faktura);
    EXPECT_EQ(debiterat(), Money::kronor(281));
    EXPECT_EQ(ordern(u"77"_s), QStringList{u"P1 2 0"_s});

    hamta(nyttFonster(), false, u"77"_s);
    EXPECT_EQ(totalt(*w), u"500,00"_s);
    avsluta(*w, faktura);
    EXPECT_EQ(debiterat(), Money::kronor(781));
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
    // The statistics count three P1 for 600 kr, as the invoices charged them.
    EXPECT_EQ(arkiverat(), (QStringList{u"P1 1 200,00"_s, u"P2 1 25,00"_s, u"P1 2 400,00"_s}));
    EXPECT_EQ(lager(u"P1"_s), 47);
    EXPECT_EQ(lager(u"P2"_s), 49);
}

// A row stored with a Rest is fetched at what it delivers now, whether the order or delivery note was stored
// so or a clerk typed the Rest, reckoned the row and saved it; and the sale charges that.
TEST_F(RestleveransDb, StoredRowWithRestIsFetchedAtWhatItDelivers) {
    enum class Kalla { Order, Foljesedel, Sparad };
    struct Fall {
        const char* namn;
        Kalla kalla;
        double levereras; // of P1
        int totalt;       // with VAT
    };
    for (const Fall f : {Fall{"order", Kalla::Order, 1, 281}, Fall{"följesedel", Kalla::Foljesedel, 1, 281},
                         Fall{"sparad i fönstret", Kalla::Sparad, 3, 781}}) {
        SCOPED_TRACE(f.namn);
        nyDag();
        const bool foljesedel = f.kalla == Kalla::Foljesedel;
        s().ftgfaktfolj = foljesedel ? 1 : 0;
        QString nr = u"77"_s;
        if (foljesedel) {
            nr = u"3001"_s;
            foljesedelrad(nr, u"P1"_s, 3, 200, 1, 2);
            foljesedelrad(nr, u"P2"_s, 1, 25, 2);
        } else if (f.kalla == Kalla::Order) {
            order77(2);
        } else {
            // Typed and saved on one workstation, fetched on another.
            Orderreg& a = nyttFonster();
            skriv(barn<QLineEdit>(a, u"Kundnummer"_s), u"10"_s);
            skriv(barn<QLineEdit>(a, u"Vårref"_s), u"Anna Ek"_s, false);
            cell(0, KolProduktnummer, u"P1"_s);
            cell(0, KolAntal, u"5"_s);
            cell(0, KolRest, u"2"_s);
            cell(1, KolProduktnummer, u"P2"_s);
            cell(1, KolAntal, u"1"_s);
            klicka(barn<QPushButton>(a, u"Spara"_s));
            nr = barn<QLineEdit>(a, u"Ordernummer"_s)->text();
            ASSERT_EQ(ordern(nr), (QStringList{u"P1 5 2"_s, u"P2 1 0"_s}));
        }
        Orderreg& o = nyttFonster();
        hamta(o, foljesedel, nr);
        ASSERT_EQ(vagn().size(), 2u);
        EXPECT_EQ(vagn()[0].summa, Money::kronor(200) * f.levereras);
        EXPECT_EQ(vagn()[0].summamm, Money::kronor(250) * f.levereras);
        EXPECT_EQ(totalt(o), pengatext(Money::kronor(f.totalt)));
        avsluta(o, faktura);
        EXPECT_EQ(debiterat(), Money::kronor(f.totalt));
        // The back order stays stored under the order's number, once.
        if (foljesedel)
            EXPECT_EQ(antal(u"Ordrar"_s), 0);
        else
            EXPECT_EQ(ordern(nr), QStringList{u"P1 2 0"_s});
    }
}

// A Rest below 0 or above the row's quantity (on a credit row: not of the quantity's sign, or larger) is
// refused at entry with a message naming the row, and the row stays as it was; so is a quantity that would
// leave the row's Rest above it.
TEST_F(RestleveransDb, RestOutsideTheQuantityIsRefusedNamingTheRow) {
    struct Fall {
        QString antal, rest;
        bool godtas;
        const char* varfor; // in the message of a refusal
    };
    const QList<Fall> fall{
        {u"3"_s, u"2"_s, true, ""},
        {u"3"_s, u"3"_s, true, ""},
        {u"3"_s, u"0"_s, true, ""},
        {u"3"_s, u"4"_s, false, "resten 4 är större än antalet 3"},
        {u"3"_s, u"-1"_s, false, "resten -1 är mindre än 0"},
        {u"-3"_s, u"-1"_s, true, ""},
        {u"-3"_s, u"1"_s, false, "resten 1 har inte samma tecken som antalet -3"},
        {u"-3"_s, u"-4"_s, false, "resten -4 är större än antalet -3"},
    };
    Orderreg& o = order(u"10"_s, {{u"P2"_s, u"1"_s}, {u"P1"_s, u"3"_s}});
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable(f.antal + u' ' + f.rest));
        cell(1, KolRest, u"0"_s);
        cell(1, KolAntal, f.antal);
        ASSERT_EQ(vagn()[1].antal, f.antal.toDouble());
        dialogtest::rensaVisade();
        cell(1, KolRest, f.rest);
        const QStringList visade = dialogtest::visadeTexter();
        if (f.godtas) {
            EXPECT_TRUE(visade.isEmpty()) << qPrintable(visade.join(u'|'));
            EXPECT_EQ(vagn()[1].rest, f.rest.toDouble());
            const double levereras = f.antal.toDouble() - f.rest.toDouble();
            EXPECT_EQ(vagn()[1].summa, Money::kronor(200) * levereras);
            continue;
        }
        ASSERT_EQ(visade.size(), 1);
        EXPECT_TRUE(visade[0].startsWith(u"Rad 2 (P1): "_s)) << qPrintable(visade[0]);
        EXPECT_TRUE(visade[0].contains(QString::fromUtf8(f.varfor))) << qPrintable(visade[0]);
        EXPECT_EQ(vagn()[1].rest, 0);
        EXPECT_EQ(vagn()[1].summa, Money::kronor(200) * f.antal.toDouble());
    }
    // A quantity below the Rest the row holds.
    cell(1, KolAntal, u"3"_s);
    cell(1, KolRest, u"2"_s);
    dialogtest::rensaVisade();
    cell(1, KolAntal, u"1"_s);
    ASSERT_EQ(dialogtest::visadeTexter().size(), 1);
    EXPECT_TRUE(dialogtest::visadeTexter()[0].startsWith(u"Rad 2 (P1): resten 2 är större än antalet 1"_s))
        << qPrintable(dialogtest::visadeTexter()[0]);
    EXPECT_EQ(vagn()[1].antal, 3);
    EXPECT_EQ(vagn()[1].summa, Money::kronor(200));
    EXPECT_EQ(totalt(o), u"281,00"_s);
    // The profit is that of the goods sold now: 225 kr less 10 and 120 kr.
    klicka(barn<QPushButton>(o, u"Vinst"_s));
    EXPECT_EQ(dialogtest::visadeTexter().last(), vinsttext + u"95,00"_s);
}

// A delivery note from order 77 with two P1 waiting (a company that invoices from its notes): the note
// delivers one P1, the order's number keeps the two as its back order in the same posting, and the note's
// invoice charges what the note delivered without a second back order. Each unit leaves the stock once,
// by the note or by the invoice as the stock mode says.
TEST_F(RestleveransDb, DeliveryNoteStoresTheBackOrderUnderTheOrdersNumber) {
    for (const QString& lage : {u"Följ"_s, u"Fakt"_s}) {
        SCOPED_TRACE(qPrintable(lage));
        nyDag();
        miljo->kor(u"UPDATE nummerserier SET Next1 = 3001 WHERE Serienamn = 'Nästa Följesedelnummer'"_s);
        s().ftgfaktfolj = 1;
        s().ftglagerup = lage;
        const bool folj = lage == u"Följ"_s;
        order77(2);

        Orderreg& o = nyttFonster();
        hamta(o, false, u"77"_s);
        ASSERT_EQ(vagn().size(), 2u);
        avsluta(o, folje);
        EXPECT_EQ(lagrad(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"3001"_s),
                  (QStringList{u"P1 3 2"_s, u"P2 1 0"_s}));
        EXPECT_EQ(ordern(u"77"_s), QStringList{u"P1 2 0"_s});
        EXPECT_EQ(lager(u"P1"_s), folj ? 49 : 50);
        EXPECT_EQ(lager(u"P2"_s), folj ? 49 : 50);

        Orderreg& n = nyttFonster();
        hamta(n, true, u"3001"_s);
        ASSERT_EQ(vagn().size(), 2u);
        EXPECT_EQ(totalt(n), u"281,00"_s);
        avsluta(n, faktura);
        EXPECT_EQ(debiterat(), Money::kronor(281));
        EXPECT_EQ(antal(u"Foljesedlar"_s), 0);
        EXPECT_EQ(ordern(u"77"_s), QStringList{u"P1 2 0"_s});
        EXPECT_EQ(lager(u"P1"_s), 49);
        EXPECT_EQ(lager(u"P2"_s), 49);

        Orderreg& r = nyttFonster();
        hamta(r, false, u"77"_s);
        avsluta(r, faktura);
        EXPECT_EQ(debiterat(), Money::kronor(781));
        EXPECT_EQ(antal(u"Ordrar"_s), 0);
        // An invoice draws nothing where the delivery notes move the stock.
        EXPECT_EQ(lager(u"P1"_s), folj ? 49 : 47);
        EXPECT_EQ(arkiverat(), (QStringList{u"P1 1 200,00"_s, u"P2 1 25,00"_s, u"P1 2 400,00"_s}));
    }
}

// A company that does not invoice from its delivery notes, as a new company starts: the note stores its order
// as it delivered it, rows and rests, under the order number the note bears, so the order's invoice later
// charges what went out and keeps the back order. A new order with a Rest, then stored order 77 fetched and
// P4 × 1 added before its note.
TEST_F(RestleveransDb, DeliveryNoteWithoutNoteInvoicingStoresItsOrderAsDelivered) {
    s().ftgfaktfolj = 0;
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}, {u"P2"_s, u"1"_s}});
    cell(0, KolRest, u"1"_s);
    avsluta(o, folje);
    EXPECT_TRUE(dialogtest::visade().isEmpty()) << qPrintable(dialogtest::visadeTexter().join(u'|'));
    EXPECT_TRUE(vagn().empty());
    ASSERT_FALSE(inspelning.dokument.isEmpty());
    EXPECT_TRUE(texter().contains(u":  1001"_s)) << qPrintable(texter().join(u'|'));
    EXPECT_EQ(ordern(u"1001"_s), (QStringList{u"P1 3 1"_s, u"P2 1 0"_s}));
    EXPECT_EQ(antal(u"Foljesedlar"_s), 0);
    EXPECT_EQ(debiterat(), Money{});

    hamta(nyttFonster(), false, u"1001"_s);
    EXPECT_EQ(totalt(*w), u"531,00"_s);
    avsluta(*w, faktura);
    EXPECT_EQ(debiterat(), Money::kronor(531));
    EXPECT_EQ(ordern(u"1001"_s), QStringList{u"P1 1 0"_s});
    hamta(nyttFonster(), false, u"1001"_s);
    avsluta(*w, faktura);
    EXPECT_EQ(debiterat(), Money::kronor(781));
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
    EXPECT_EQ(lager(u"P1"_s), 47);

    nyDag();
    orderrad(u"77"_s, u"P1"_s, 2, 200, 1);
    orderrad(u"77"_s, u"P2"_s, 1, 25, 2);
    Orderreg& n = nyttFonster();
    hamta(n, false, u"77"_s);
    cell(2, KolProduktnummer, u"P4"_s);
    cell(2, KolAntal, u"1"_s);
    avsluta(n, folje);
    EXPECT_EQ(ordern(u"77"_s), (QStringList{u"P1 2 0"_s, u"P2 1 0"_s, u"P4 1 0"_s}));
    hamta(nyttFonster(), false, u"77"_s);
    avsluta(*w, faktura);
    EXPECT_EQ(debiterat(), Money::kronor(686));
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
}

// Spara of a fetched delivery note where the company stores no notes tells the clerk so, and stores nothing.
TEST_F(RestleveransDb, SavingANoteWhereNotesAreNotStoredSaysWhy) {
    s().ftgfaktfolj = 0;
    foljesedelrad(u"3001"_s, u"P1"_s, 3, 200, 1, 2);
    Orderreg& o = oppna();
    hamta(o, true, u"3001"_s);
    ASSERT_EQ(vagn().size(), 1u);
    cell(1, KolProduktnummer, u"P4"_s);
    dialogtest::rensaVisade();
    klicka(barn<QPushButton>(o, u"Spara"_s));
    ASSERT_EQ(dialogtest::visadeTexter().size(), 1);
    EXPECT_TRUE(dialogtest::visadeTexter()[0].contains(u"följesedlar sparas inte"_s))
        << qPrintable(dialogtest::visadeTexter()[0]);
    EXPECT_EQ(lagrad(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"3001"_s), QStringList{u"P1 3 2"_s});
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
}

// A credit row's Rest is its back order too: the credit of P1 × −3 and P2 × −1, one P1 not credited now,
// credits two P1 now and puts them back in stock, and keeps the third as its back order under the order's
// number, credited in its turn. The credit given in all is the credit typed, once, and the goods come back
// into stock once, by the invoice and the receipt alike.
TEST_F(RestleveransDb, ACreditRowsRestIsKeptAndCreditedInItsTurn) {
    for (const QString& vag : {faktura, kvitto}) {
        SCOPED_TRACE(qPrintable(vag));
        nyDag();
        Orderreg& o = nyttFonster();
        skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"10"_s);
        skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
        cell(0, KolProduktnummer, u"P1"_s);
        cell(0, KolAntal, u"-3"_s);
        cell(1, KolProduktnummer, u"P2"_s);
        cell(1, KolAntal, u"-1"_s);
        cell(0, KolRest, u"-1"_s);
        EXPECT_EQ(totalt(o), u"-531,00"_s);
        avsluta(o, vag);
        EXPECT_EQ(debiterat(), Money::kronor(-531));
        EXPECT_EQ(lager(u"P1"_s), 52);
        EXPECT_EQ(lager(u"P2"_s), 51);
        const QStringList ordrar = kolumn(u"SELECT DISTINCT Ordernummer FROM Ordrar"_s, u"Ordernummer"_s);
        ASSERT_EQ(ordrar.size(), 1);
        EXPECT_EQ(ordern(ordrar[0]), QStringList{u"P1 -1 0"_s});

        hamta(nyttFonster(), false, ordrar[0]);
        EXPECT_EQ(totalt(*w), u"-250,00"_s);
        avsluta(*w, vag);
        EXPECT_EQ(debiterat(), Money::kronor(-781));
        EXPECT_EQ(antal(u"Ordrar"_s), 0);
        EXPECT_EQ(lager(u"P1"_s), 53);
        EXPECT_EQ(lager(u"P2"_s), 51);
        EXPECT_EQ(arkiverat(), (QStringList{u"P1 -2 -400,00"_s, u"P2 -1 -25,00"_s, u"P1 -1 -200,00"_s}));
    }
}

// Every receipt prints the quantity it charges and draws: P1 × 3 with one not delivered now, at a shop
// counter, prints 2 on the receipt strip and on the full-page receipt alike.
TEST_F(RestleveransDb, TheReceiptPrintsWhatItCharges) {
    s().stationstyp = u"Butik"_s;
    for (const int16_t remsa : {int16_t(1), int16_t(0)}) {
        SCOPED_TRACE(remsa ? "kvittoremsa" : "helsideskvitto");
        s().harkvittorems = remsa;
        inspelning.dokument.clear();
        Orderreg& o = nyttFonster();
        skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
        cell(0, KolProduktnummer, u"P1"_s);
        cell(0, KolAntal, u"3"_s);
        cell(0, KolRest, u"1"_s);
        ASSERT_EQ(totalt(o), u"500,00"_s);
        const double fore = lager(u"P1"_s);
        avsluta(o, kvitto);
        EXPECT_EQ(lager(u"P1"_s), fore - 2);
        ASSERT_FALSE(inspelning.dokument.isEmpty());
        const QStringList t = texter();
        EXPECT_TRUE(t.contains(u"500,00"_s)) << qPrintable(t.join(u'|'));
        EXPECT_TRUE(t.contains(u"2"_s)) << qPrintable(t.join(u'|'));
        EXPECT_FALSE(t.contains(u"3"_s)) << qPrintable(t.join(u'|'));
    }
}

// The prints and what follows them ask the one rule: a text row with a Rest keeps no back order, so no
// back-order pick list follows its invoice and a recurring order with one is stored again for its next turn;
// a stored row whose Rest is outside its quantity prints and charges its whole quantity.
TEST_F(RestleveransDb, ThePrintsAndWhatFollowsThemAskTheOneRule) {
    const auto plocklistor = [this] {
        int n = 0;
        for (const Dokument& d : inspelning.dokument)
            for (const Ritpost& p : d.allaTexter())
                if (p.text == u"Plocksedel"_s) {
                    ++n;
                    break;
                }
        return n;
    };
    const auto textrad = [this](const QString& nr, double antal, double rest, int ordning,
                                const QString& ordertyp) {
        rad(u"Ordrar"_s,
            {u"Ordernummer"_s, u"Orderdatum"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnamn"_s, u"Antal"_s,
             u"apris"_s, u"Prisfaktor"_s, u"Varreferens"_s, u"Momstyp"_s, u"Kreditdagar"_s, u"Ordertyp"_s,
             u"Ordning"_s, u"Rest"_s},
            {nr, u"2010-06-01"_s, u"10"_s, u"Färghuset AB"_s, u"Frakt"_s, antal, 40, 1, u"Anna Ek"_s, 1, 30,
             ordertyp, ordning, rest});
    };

    // A text row with a Rest on an invoice: no pick list, and nothing stored.
    orderrad(u"77"_s, u"P1"_s, 1, 200, 1);
    textrad(u"77"_s, 2, 1, 2, u"Standard"_s);
    hamta(oppna(), false, u"77"_s);
    inspelning.dokument.clear();
    avsluta(*w, faktura);
    EXPECT_EQ(plocklistor(), 0);
    EXPECT_EQ(antal(u"Ordrar"_s), 0);

    // A recurring order with a text row's Rest is stored again as invoiced.
    miljo->kor(u"DELETE FROM Ordrar"_s);
    orderrad(u"90"_s, u"P1"_s, 1, 200, 1);
    miljo->kor(u"UPDATE Ordrar SET Ordertyp = 'Återkommande'"_s);
    textrad(u"90"_s, 2, 1, 2, u"Återkommande"_s);
    Orderreg& r = nyttFonster();
    hamta(r, false, u"90"_s);
    cell(2, KolProduktnummer, u"P2"_s);
    cell(2, KolAntal, u"1"_s);
    inspelning.dokument.clear();
    avsluta(r, faktura);
    EXPECT_EQ(plocklistor(), 0);
    EXPECT_EQ(ordern(u"90"_s), (QStringList{u"P1 1 0"_s, u" 2 1"_s, u"P2 1 0"_s}));

    // A stored row whose Rest lies outside its quantity: the whole quantity printed and charged.
    miljo->kor(u"DELETE FROM Ordrar"_s);
    miljo->kor(u"DELETE FROM Kundres"_s);
    orderrad(u"78"_s, u"P1"_s, 3, 200, 1, 5);
    Orderreg& u = nyttFonster();
    hamta(u, false, u"78"_s);
    EXPECT_EQ(totalt(u), u"750,00"_s);
    inspelning.dokument.clear();
    avsluta(u, faktura);
    EXPECT_EQ(debiterat(), Money::kronor(750));
    EXPECT_EQ(plocklistor(), 0);
    const QStringList t = texter();
    EXPECT_TRUE(t.contains(u"3"_s)) << qPrintable(t.join(u'|'));
    EXPECT_FALSE(t.contains(u"-2"_s)) << qPrintable(t.join(u'|'));
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
}

// A cash receipt from order 77 with two P1 waiting: paid for what it delivers, one P1 drawn from stock, and
// the two left stored under 77 as its back order, which its own sale charges and draws later.
TEST_F(RestleveransDb, ReceiptStoresTheBackOrderAndDrawsWhatItDelivers) {
    order77(2);
    Orderreg& o = oppna();
    hamta(o, false, u"77"_s);
    ASSERT_EQ(vagn().size(), 2u);
    EXPECT_EQ(totalt(o), u"281,00"_s);
    avsluta(o, kvitto);
    EXPECT_EQ(debiterat(), Money::kronor(281));
    EXPECT_EQ(lager(u"P1"_s), 49);
    EXPECT_EQ(lager(u"P2"_s), 49);
    EXPECT_EQ(ordern(u"77"_s), QStringList{u"P1 2 0"_s});

    Orderreg& r = nyttFonster();
    hamta(r, false, u"77"_s);
    avsluta(r, kvitto);
    EXPECT_EQ(debiterat(), Money::kronor(781));
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
    EXPECT_EQ(lager(u"P1"_s), 47);
    EXPECT_EQ(arkiverat(), (QStringList{u"P1 1 200,00"_s, u"P2 1 25,00"_s, u"P1 2 400,00"_s}));
}

// The files a sale hands to outside systems (the cash register's receipt, the agent's order file, the
// EDIFACT invoice) carry the quantity each row delivers, as its amount does.
TEST_F(RestleveransDb, OutsideFilesCarryTheQuantityDelivered) {
    Kundvagnsrad p1;
    p1.produktnummer = u"P1"_s;
    p1.produktnamn = u"Täckfärg vit 3L"_s;
    p1.antal = 3;
    p1.rest = 2;
    p1.prisfaktor = 1;
    p1.apris = p1.enhetspris = Money::kronor(200);
    p1.summa = Money::kronor(200);
    p1.summamm = Money::kronor(250);
    const Vagn vagn{p1};
    Postningshuvud h;
    h.Ordernummer = u"77"_s;
    h.Kundnummer = u"10"_s;
    h.Kundnamn = u"Färghuset AB"_s;
    h.Totaltfalt = Money::kronor(250);
    h.Momsfalt = Money::kronor(50);
    h.Ordersummafalt = Money::kronor(200);

    const QString kvitto = QString::fromUtf8(kxrmeddelande(h, vagn));
    EXPECT_TRUE(kvitto.contains(u"<text>P1"_s + QString(17, u' ') + u'1')) << qPrintable(kvitto);
    EXPECT_TRUE(kvitto.contains(u"<antalart>1</antalart>"_s)) << qPrintable(kvitto);
    const QStringList ombud = ombudsrader(s(), h, vagn);
    EXPECT_TRUE(ombud.contains(u"ANTAL=0001"_s)) << qPrintable(ombud.join(u'|'));
    const QString edifact = bjurmarktext(s(), h, vagn, u"1"_s, Edifactinstallningar{});
    EXPECT_TRUE(edifact.contains(u"QTY+47:1:F"_s)) << qPrintable(edifact);
}

// A collective invoice of customer 10's stored orders 77 (two P1 waiting) and 78 (P4 x 1 at 124), made as
// the user makes it from the summary: it charges what it delivers, takes both orders out, and leaves the two
// P1 stored as 77's back order.
class RestsammanfonsterDb : public RestleveransDb {
protected:
    void SetUp() override {
        RestleveransDb::SetUp();
        registreraOrderfonster();
    }
    void TearDown() override {
        delete oppetFonster(u"Ordersamman"_s, s());
        RestleveransDb::TearDown();
    }
    static void aktivera(QWidget* f) {
        f->show();
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
    // Customer 10's stored orders merged into the order window from the summary, as the user merges them.
    Orderreg& sammanfoga() {
        w = qobject_cast<Orderreg*>(oppnaFonster(u"Orderreg"_s, s()));
        aktivera(w);
        w->findChild<QAction*>(u"samman"_s)->trigger();
        auto* f = qobject_cast<Ordersamman*>(oppetFonster(u"Ordersamman"_s, s()));
        EXPECT_NE(f, nullptr);
        if (!f) return *w;
        aktivera(f);
        EXPECT_TRUE(barn<QRadioButton>(*f, u"Stdorderoption"_s)->isChecked());
        auto* grid = barn<QTableView>(*f, u"sammgrid"_s);
        EXPECT_EQ(grid->model()->rowCount(), 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 1)).center());
        klicka(barn<QPushButton>(*f, u"tillfakt"_s));
        aktivera(w);
        return *w;
    }
    // The back-order rows of the company's local file: number, header and row of each.
    QStringList lokalaRestordrar() {
        QStringList ut;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"restlasning"_s);
            db.setDatabaseName(foretagsfilvag(s()));
            db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(u"SELECT Nummer, Ordernummer, Kundnamn, Erreferens, \"Er ordernummer\", "
                               "\"Märkning\", \"Leveranssätt\", \"Vår referens\", produktnummer, antal, "
                               "Ordertid FROM Ordrar ORDER BY rowid"_s));
            while (q.next()) {
                QStringList f;
                for (int i = 0; i < 11; ++i)
                    f << q.value(i).toString();
                ut << f.join(u'|');
            }
        }
        QSqlDatabase::removeDatabase(u"restlasning"_s);
        return ut;
    }
    // What each pick list printed of the numbers, headers and goods the cases tell apart.
    QStringList plocksedlar() {
        const QStringList kannetecken{u"0000077"_s, u"0000078"_s, u"0001001"_s,  u"M-77"_s,
                                      u"M-78"_s,    u"Samlat"_s,  u"Per Berg"_s, u"Eva Ros"_s};
        const QStringList produkter{u"P1"_s, u"P2"_s, u"P4"_s};
        QStringList ut;
        for (const Dokument& d : inspelning.dokument) {
            QStringList texter;
            for (const Ritpost& p : d.allaTexter())
                texter << p.text;
            if (!texter.contains(u"Plocksedel"_s)) continue;
            QStringList sett;
            for (const QString& k : kannetecken)
                if (std::any_of(texter.begin(), texter.end(),
                                [&](const QString& t) { return t.contains(k); }))
                    sett << k;
            for (const QString& p : produkter)
                if (texter.contains(p)) sett << p;
            ut << sett.join(u'|');
        }
        return ut;
    }
};

TEST_F(RestsammanfonsterDb, CollectiveInvoiceKeepsEachMergedOrdersBackOrder) {
    s().ftgfaktfolj = 0;
    order77(2);
    orderrad(u"78"_s, u"P4"_s, 1, 124, 1);
    Orderreg& o = sammanfoga();
    ASSERT_EQ(vagn().size(), 3u);
    // One P1, the P2 and the P4: 349 kr and VAT.
    EXPECT_EQ(totalt(o), u"436,00"_s);
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(debiterat(), Money::kronor(436));
    EXPECT_EQ(ordern(u"77"_s), QStringList{u"P1 2 0"_s});
    EXPECT_EQ(ordern(u"78"_s), QStringList{});
    EXPECT_EQ(lager(u"P1"_s), 49);
}

// The back orders of a collective invoice of orders 77 and 78 are kept in the company's local file and on
// their pick lists under the number and header each is stored under on the server, as the back order of 77
// invoiced alone is, and never under the collective window's number or header. Each pick list shows its own
// order's rows.
TEST_F(RestsammanfonsterDb, CollectiveBackOrdersAreRecordedUnderTheirOwnOrders) {
    const QString rad77 = u"77|77|Färghuset AB|Per Berg|E-77|M-77|Bil|Bo Lund|P1|2|Restorder"_s;
    const QString rad78 = u"78|78|Färghuset AB|Eva Ros|E-78|M-78|Båt|Cilla Ros|P4|1|Restorder"_s;
    const QString plock77 = u"0000077|M-77|Per Berg|P1|P2"_s;
    const QString plock78 = u"0000078|M-78|Eva Ros|P4"_s;
    const struct {
        const char* namn;
        bool samman;
        double rest78;
        QStringList lokalt, plock;
    } fall[] = {
        {"rest på en av 77:s rader", true, 0, {rad77}, {plock77}},
        {"rester från båda ordrarna", true, 1, {rad77, rad78}, {plock77, plock78}},
        {"order 77 ensam", false, 0, {rad77}, {plock77}},
    };
    s().ftgfaktfolj = 0;
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        nyDag();
        QFile::remove(foretagsfilvag(s()));
        delete w;
        w = nullptr;
        order77(2);
        orderrad(u"78"_s, u"P4"_s, 2, 124, 1, f.rest78);
        miljo->kor(u"UPDATE Ordrar SET Erreferens = 'Per Berg', Erordernummer = 'E-77', Markning = 'M-77', "
                   "Leveranssatt = 'Bil', Varreferens = 'Bo Lund' WHERE Ordernummer = '77'"_s);
        miljo->kor(u"UPDATE Ordrar SET Erreferens = 'Eva Ros', Erordernummer = 'E-78', Markning = 'M-78', "
                   "Leveranssatt = 'Båt', Varreferens = 'Cilla Ros' WHERE Ordernummer = '78'"_s);
        if (!f.samman) miljo->kor(u"DELETE FROM Ordrar WHERE Ordernummer = '78'"_s);
        Orderreg* o = nullptr;
        if (f.samman) {
            o = &sammanfoga();
            ASSERT_EQ(vagn().size(), 3u);
            // The collective window's own header, which no back order is stored under.
            skriv(barn<QLineEdit>(*o, u"Märkning"_s), u"Samlat"_s, false);
            skriv(barn<QLineEdit>(*o, u"Vårref"_s), u"Anna Ek"_s, false);
        } else {
            o = &oppna();
            hamta(*o, false, u"77"_s);
            ASSERT_EQ(vagn().size(), 2u);
        }
        inspelning.dokument.clear();
        dialogtest::svaraJa();
        klicka(barn<QRadioButton>(*o, faktura));
        klicka(barn<QPushButton>(*o, u"Utskrift"_s));
        EXPECT_EQ(ordern(u"77"_s), QStringList{u"P1 2 0"_s});
        EXPECT_EQ(ordern(u"78"_s), f.rest78 > 0 ? QStringList{u"P4 1 0"_s} : QStringList{});
        EXPECT_EQ(lokalaRestordrar(), f.lokalt);
        EXPECT_EQ(plocksedlar(), f.plock);
        delete oppetFonster(u"Ordersamman"_s, s());
    }
}

} // namespace
