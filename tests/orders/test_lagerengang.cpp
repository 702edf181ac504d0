// Every unit that leaves the shop or comes back moves in stock once, on the document that hands it over in
// the company's stock mode, and never again by a later sale, note or print of the same goods: what the
// window holds of each row says what has left already, not the option clicked in Sök.
#include "orders/fonster/kundvagnsmodell.h"
#include "test_restmiljo.h"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LagerEnGangDb : public RestleveransDb {
protected:
    // A receipt paid in cash for what the window shows, or an approved invoice, or a delivery note.
    void salj(Orderreg& o, const QString& typ) { avsluta(o, typ); }
    // The stored order (or note) of that number fetched into a new window and finished so.
    void salj(bool foljesedel, const QString& nr, const QString& typ) {
        Orderreg& o = nyttFonster();
        hamta(o, foljesedel, nr);
        salj(o, typ);
    }
    QString vag(const QString& typ) {
        return typ == kvitto ? u"kvitto"_s : typ == faktura ? u"faktura"_s : u"följesedel"_s;
    }
};

// The option clicked in Sök after a fetch chooses what the next Enter fetches; it does not make the order
// the window holds a delivery note, or the note it holds an order.
TEST_F(LagerEnGangDb, TheHeldDocumentNotTheSearchOptionSaysWhatItIs) {
    s().ftglagerup = u"Följ"_s;

    // Order 77 fetched, then the option "Följesedel": the receipt sells order 77, draws what it delivers and
    // keeps the two P1 waiting as 77's back order.
    order77(2);
    Orderreg& o = nyttFonster();
    hamta(o, false, u"77"_s);
    klicka(barn<QRadioButton>(o, u"FoljOption"_s));
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"77"_s);
    salj(o, kvitto);
    EXPECT_EQ(debiterat(), Money::kronor(281));
    EXPECT_EQ(lager(u"P1"_s), 49);
    EXPECT_EQ(lager(u"P2"_s), 49);
    EXPECT_EQ(ordern(u"77"_s), QStringList{u"P1 2 0"_s});

    // Delivery note 3001, which drew its goods when it was printed, fetched, then the option "Order": the box
    // shows a new order's number, the receipt sells the note's goods under that number, taken from the
    // series, and draws nothing again.
    nyDag();
    s().ftgfaktfolj = 1;
    order77(0);
    salj(false, u"77"_s, folje);
    EXPECT_EQ(lager(u"P1"_s), 47);
    EXPECT_EQ(lagrad(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"3001"_s),
              (QStringList{u"P1 3 0"_s, u"P2 1 0"_s}));
    Orderreg& r = nyttFonster();
    hamta(r, true, u"3001"_s);
    klicka(barn<QRadioButton>(r, u"OrdOption"_s));
    const QString nytt = barn<QLineEdit>(r, u"Ordernummer"_s)->text();
    EXPECT_EQ(nytt, QString::number(nasta(u"Nästa ordernummer"_s)));
    salj(r, kvitto);
    EXPECT_EQ(lager(u"P1"_s), 47);
    EXPECT_EQ(lager(u"P2"_s), 49);
    EXPECT_EQ(antal(u"Foljesedlar"_s), 0);
    EXPECT_EQ(kolumn(u"SELECT DISTINCT IDnummer FROM Orderarkiv"_s, u"IDnummer"_s), QStringList{nytt});
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), nytt.toDouble() + 1);
}

// Stored order 77 sent on a delivery note, then fetched again (the note itself where the company stores its
// notes) and sold or sent on a second note: whichever document draws in the stock mode draws P1 × 3 once.
TEST_F(LagerEnGangDb, WhatADeliveryNoteDrewIsNotDrawnAgain) {
    struct Fall {
        QString lage;
        int faktfolj;
        QString vag;     // the road that follows the note
        double efterNot; // P1 after the note
        double efter;    // P1 after the road
    };
    QList<Fall> fall;
    for (int faktfolj : {0, 1}) {
        fall += {
            {u"Följ"_s, faktfolj, kvitto, 47, 47},  {u"Följ"_s, faktfolj, faktura, 47, 47},
            {u"Följ"_s, faktfolj, folje, 47, 47},   {u"Fakt"_s, faktfolj, kvitto, 50, 47},
            {u"Fakt"_s, faktfolj, faktura, 50, 47}, {u"Fakt"_s, faktfolj, folje, 50, 50},
            {u"Ord"_s, faktfolj, kvitto, 50, 47},   {u"Ord"_s, faktfolj, faktura, 50, 50},
            {u"Ord"_s, faktfolj, folje, 50, 50},    {u"Ej"_s, faktfolj, kvitto, 50, 50},
            {u"Ej"_s, faktfolj, faktura, 50, 50},   {u"Ej"_s, faktfolj, folje, 50, 50},
        };
    }
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable(u"%1, ftgfaktfolj %2, sedan %3"_s.arg(f.lage).arg(f.faktfolj).arg(vag(f.vag))));
        nyDag();
        s().ftglagerup = f.lage;
        s().ftgfaktfolj = int16_t(f.faktfolj);
        order77(0);
        salj(false, u"77"_s, folje);
        EXPECT_EQ(lager(u"P1"_s), f.efterNot);
        Orderreg& p = nyttFonster();
        if (f.faktfolj == 1) {
            const QStringList noter =
                kolumn(u"SELECT DISTINCT Foljesedelnummer FROM Foljesedlar"_s, u"Foljesedelnummer"_s);
            ASSERT_EQ(noter.size(), 1);
            hamta(p, true, noter[0]);
        } else {
            hamta(p, false, u"77"_s);
        }
        ASSERT_EQ(vagn().size(), 2u);
        salj(p, f.vag);
        EXPECT_EQ(lager(u"P1"_s), f.efter);
        EXPECT_EQ(lager(u"P2"_s), f.efter == 50 ? 50 : 49);
    }
}

// A note that delivers part of a row draws that part; the back order the later sale keeps draws the rest when
// it is sold in its turn. A new order sent on a note is drawn once too.
TEST_F(LagerEnGangDb, ABackOrderAfterANoteDrawsOnlyWhatIsLeft) {
    s().ftglagerup = u"Följ"_s;
    for (const QString& saljs : {kvitto, faktura}) {
        SCOPED_TRACE(qPrintable(vag(saljs)));
        nyDag();
        order77(1);
        salj(false, u"77"_s, folje);
        EXPECT_EQ(lager(u"P1"_s), 48);
        EXPECT_EQ(ordern(u"77"_s), (QStringList{u"P1 3 1"_s, u"P2 1 0"_s}));
        salj(false, u"77"_s, saljs);
        EXPECT_EQ(lager(u"P1"_s), 48);
        EXPECT_EQ(ordern(u"77"_s), QStringList{u"P1 1 0"_s});
        // The back order goes on a note of its own, which draws it, and is then sold without drawing again.
        salj(false, u"77"_s, folje);
        EXPECT_EQ(lager(u"P1"_s), 47);
        salj(false, u"77"_s, saljs);
        EXPECT_EQ(lager(u"P1"_s), 47);
        EXPECT_EQ(antal(u"Ordrar"_s), 0);
    }

    // A new order typed, sent on a note and then sold by receipt.
    nyDag();
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}});
    salj(o, folje);
    EXPECT_EQ(lager(u"P1"_s), 47);
    const QStringList ordrar = kolumn(u"SELECT DISTINCT Ordernummer FROM Ordrar"_s, u"Ordernummer"_s);
    ASSERT_EQ(ordrar.size(), 1);
    salj(false, ordrar[0], kvitto);
    EXPECT_EQ(lager(u"P1"_s), 47);
}

// A note an earlier release stored says nothing of what it drew: in the stock mode "Följ" it drew what it
// delivered when it was printed, in the other modes nothing.
TEST_F(LagerEnGangDb, ANoteOfAnEarlierReleaseCountsAsDrawnInTheModeWhereNotesDraw) {
    for (const QString& lage : {u"Följ"_s, u"Fakt"_s}) {
        SCOPED_TRACE(qPrintable(lage));
        nyDag();
        s().ftglagerup = lage;
        s().ftgfaktfolj = 1;
        foljesedelrad(u"3001"_s, u"P1"_s, 3, 200, 1, 1);
        salj(true, u"3001"_s, kvitto);
        EXPECT_EQ(lager(u"P1"_s), lage == u"Följ"_s ? 50 : 48);
    }
}

// A recurring order stays stored for its next turn: what a note drew of this turn is not drawn again by its
// receipt or invoice, and the next turn draws anew.
TEST_F(LagerEnGangDb, ARecurringOrdersNextTurnDrawsAnew) {
    s().ftglagerup = u"Följ"_s;
    for (const QString& saljs : {kvitto, faktura}) {
        SCOPED_TRACE(qPrintable(vag(saljs)));
        nyDag();
        order77(0);
        miljo->kor(u"UPDATE Ordrar SET Ordertyp = 'Återkommande'"_s);
        salj(false, u"77"_s, folje);
        EXPECT_EQ(lager(u"P1"_s), 47);
        salj(false, u"77"_s, saljs);
        EXPECT_EQ(lager(u"P1"_s), 47);
        EXPECT_EQ(ordern(u"77"_s), (QStringList{u"P1 3 0"_s, u"P2 1 0"_s}));
        salj(false, u"77"_s, folje);
        EXPECT_EQ(lager(u"P1"_s), 44);
    }
}

// What a note drew is the product it drew: a row typed over with another product draws that one when it is
// sold, and a product typed again as it stood draws nothing again.
TEST_F(LagerEnGangDb, ARowTypedOverWithAnotherProductDrawsThatProduct) {
    s().ftglagerup = u"Följ"_s;
    order77(0);
    salj(false, u"77"_s, folje);
    EXPECT_EQ(lager(u"P1"_s), 47);
    Orderreg& p = nyttFonster();
    hamta(p, false, u"77"_s);
    cell(0, KolProduktnummer, u"P4"_s);
    cell(0, KolAntal, u"3"_s);
    cell(1, KolProduktnummer, u"p2"_s);
    salj(p, kvitto);
    EXPECT_EQ(lager(u"P1"_s), 47);
    EXPECT_EQ(lager(u"P4"_s), 47);
    EXPECT_EQ(lager(u"P2"_s), 49);
}

// A row whose goods a note handed over is not deleted without the clerk being told that they stay handed over
// and uncharged; a row that has left nothing goes without a question.
TEST_F(LagerEnGangDb, ARowANoteDrewIsDeletedOnlyWhenTheClerkIsTold) {
    s().ftglagerup = u"Följ"_s;
    order77(0);
    salj(false, u"77"_s, folje);
    Orderreg& o = nyttFonster();
    hamta(o, false, u"77"_s);
    cell(2, KolProduktnummer, u"P4"_s);
    ASSERT_EQ(vagn().size(), 3u);
    QTableView* grid = barn<QTableView>(o, u"orderrader"_s);
    auto radera = [&](int rad) {
        grid->setCurrentIndex(barn<Kundvagnsmodell>(o, u"Data1"_s)->index(rad, KolProduktnummer));
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    };
    const QString fraga = u"Av rad 1 (P1) har 3 redan lämnat lagret med en följesedel. Tar du bort raden "
                          "räknas varorna fortfarande som utlämnade, och ingen försäljning debiterar dem. Vill du "
                          "ta bort raden?"_s;
    // Nothing left to answer from the sales before.
    dialogtest::aterstall();
    dialogtest::svaraNej();
    radera(0);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{fraga});
    EXPECT_EQ(vagn().size(), 3u);
    dialogtest::rensaVisade();
    radera(2);
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty());
    EXPECT_EQ(vagn().size(), 2u);
    dialogtest::svaraJa();
    radera(0);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{fraga});
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_EQ(vagn()[0].produktnummer, u"P2"_s);
}

// A credit gives its goods back once, on the document that moves stock in the company's stock mode, and its
// back order when that is credited in its turn.
TEST_F(LagerEnGangDb, ACreditGivesItsGoodsBackOnEveryRoadThatMovesStock) {
    struct Fall {
        QString lage;
        QString forst, sedan; // the documents made of the credit; an empty sedan: none
        double rest;          // the Rest typed on the P1 row
        double efterForst, efterSedan;
    };
    const QList<Fall> fall{
        {u"Fakt"_s, kvitto, {}, 0, 53, 53},
        {u"Följ"_s, kvitto, {}, 0, 53, 53},
        {u"Fakt"_s, faktura, {}, 0, 53, 53},
        {u"Fakt"_s, kvitto, faktura, -2, 51, 53},
        {u"Följ"_s, folje, faktura, 0, 53, 53},
        {u"Följ"_s, folje, kvitto, 0, 53, 53},
        {u"Följ"_s, kvitto, folje, -2, 51, 53},
        {u"Ej"_s, kvitto, {}, 0, 50, 50},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable(u"%1: %2, sedan %3, rest %4"_s.arg(f.lage, vag(f.forst),
                                                                   f.sedan.isEmpty() ? u"-"_s : vag(f.sedan))
                                    .arg(f.rest)));
        nyDag();
        s().ftglagerup = f.lage;
        s().ftgfaktfolj = 0;
        orderrad(u"77"_s, u"P1"_s, -3, 200, 1, f.rest);
        orderrad(u"77"_s, u"P2"_s, -1, 25, 2);
        salj(false, u"77"_s, f.forst);
        EXPECT_EQ(lager(u"P1"_s), f.efterForst);
        EXPECT_EQ(lager(u"P2"_s), f.efterForst == 50 ? 50 : 51);
        if (f.sedan.isEmpty()) continue;
        salj(false, u"77"_s, f.sedan);
        EXPECT_EQ(lager(u"P1"_s), f.efterSedan);
        EXPECT_EQ(lager(u"P2"_s), 51);
    }
}

} // namespace
