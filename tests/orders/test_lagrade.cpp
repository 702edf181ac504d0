// Stored documents fetched back into the cart (orders, delivery notes, the archive), the customer's interest
// lines and the serial invoice, as routines on an order document.
#include "core/dialoger.h"
#include "orders/lagrade.h"
#include "orders/seriefaktura.h"
#include "orders/stadning.h"
#include "test_ordermiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList orderkolumner{u"Ordernummer"_s,   u"Orderdatum"_s, u"Kundnummer"_s, u"Kundnamn"_s,
                                u"Produktnummer"_s, u"Antal"_s,      u"apris"_s,      u"Prisfaktor"_s,
                                u"pgrupp"_s,        u"Rabatt"_s,     u"Momstyp"_s,    u"Ordning"_s};

} // namespace

class LagradeDb : public OrderDb {
protected:
    void SetUp() override {
        OrderDb::SetUp();
        serie(u"Nästa ordernummer"_s, 1001);
        dialogtest::rensaVisade();
    }
    // A stored order line: number, customer, product, quantity, price, price factor, group, discount, VAT
    // type and line position.
    void orderrad(const QString& tabell, const QString& nr, const QString& produkt, const QVariant& antal,
                  const QVariant& apris, const QVariant& pf, int ordning, const QString& pgrupp = {},
                  const QString& klient = {}) {
        rad(tabell, orderkolumner,
            {nr, u"2024-03-01"_s, u"10"_s, u"Färghuset AB"_s, produkt, antal, apris, pf, pgrupp, 0, 1,
             ordning},
            klient);
    }
    Orderdokument d;
};

TEST_F(LagradeDb, StoredOrderFillsHeaderAndAppendsRowsInTheirOrder) {
    orderrad(u"Ordrar"_s, u"77"_s, u"P1"_s, 3, 100, QVariant(), 2);
    rad(u"Ordrar"_s,
        orderkolumner + QStringList{u"Varreferens"_s, u"Erreferens"_s, u"Extrarab"_s, u"Levvilkor"_s,
                                    u"Kreditdagar"_s, u"Levdat"_s, u"Ordertyp"_s},
        {u"77"_s, u"2024-03-01"_s, u"10"_s, u"Färghuset AB"_s, u"P2"_s, 2, 50, 1, u""_s, 10, 4, 1,
         u"Anna Ek"_s, u"Per"_s, 2.5, u"Fritt"_s, 30, u"2024-03-09"_s, u"Standard"_s});
    orderrad(u"Ordrar"_s, u"77"_s, u"P9"_s, 1, 100, 1, 1, {}, u"ANNAN"_s);

    const Hamtat h = orderhamta(s(), d, u"77"_s, {});
    ASSERT_TRUE(h.hittad);
    EXPECT_EQ(d.Kundnamn, u"Färghuset AB"_s);
    EXPECT_EQ(d.Varref, u"Anna Ek"_s);
    EXPECT_EQ(d.Erref, u"Per"_s);
    EXPECT_EQ(d.Momstyp, u"4"_s);
    EXPECT_EQ(d.exrabatt, u"2,5"_s);
    EXPECT_EQ(d.Kreditdagar, u"30"_s);
    EXPECT_EQ(d.Leveransvilkor, u"Fritt"_s);
    EXPECT_EQ(d.levdatum, u"2024-03-09"_s);
    EXPECT_EQ(h.tl, u" 41  2"_s);

    const auto v = vagn();
    ASSERT_EQ(v.size(), 2u); // the other company's line is not loaded
    // Stored position 1 first. The discount is carried, not taken off again; VAT-inclusive columns at the
    // first rate.
    EXPECT_EQ(v[0].produktnummer, u"P2"_s);
    EXPECT_EQ(v[0].rabatt, 10);
    EXPECT_EQ(v[0].summa, Money::kronor(100));
    EXPECT_EQ(v[0].summamm, Money::kronor(125));
    EXPECT_EQ(v[0].aprismm, Money::franText(u"62,5"));
    EXPECT_EQ(v[0].ordning, 1);
    // A missing price factor of a line with a quantity is 1.
    EXPECT_EQ(v[1].produktnummer, u"P1"_s);
    EXPECT_EQ(v[1].prisfaktor, 1);
    EXPECT_EQ(v[1].summa, Money::kronor(300));
    EXPECT_EQ(v[1].ordning, 2);

    // Loaded again without a new order: appended, the positions going on.
    ASSERT_TRUE(orderhamta(s(), d, u"77"_s, {}).hittad);
    ASSERT_EQ(vagn().size(), 4u);
    EXPECT_EQ(vagn()[3].ordning, 4);
}

TEST_F(LagradeDb, RowPricesFollowQuantityAndPriceFactor) {
    struct Fall {
        QVariant antal, pf, apris;
        QString pgrupp;
        double prisfaktor;
        Money apriset, summa;
        bool ejprismarkt;
    };
    const Fall fall[] = {
        {3, QVariant(), 40, {}, 1, Money::kronor(40), Money::kronor(120), false},
        {0, 0, 40, {}, 0, Money{}, Money{}, false},
        {QVariant(), 0, 40, {}, 0, Money{}, Money{}, false},
        {2, 2.5, 10, {}, 2.5, Money::kronor(25), Money::kronor(50), false},
        {1, 1, 0, u"X"_s, 1, Money{}, Money{}, true},
        {1, 1, 0, u""_s, 1, Money{}, Money{}, false},
    };
    int nr = 100;
    for (const Fall& f : fall) {
        SCOPED_TRACE(nr);
        tomkundvagn(s());
        d = {};
        orderrad(u"Ordrar"_s, QString::number(nr), u"P1"_s, f.antal, f.apris, f.pf, 1, f.pgrupp);
        ASSERT_TRUE(orderhamta(s(), d, QString::number(nr++), {}).hittad);
        const auto v = vagn();
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].prisfaktor, f.prisfaktor);
        EXPECT_EQ(v[0].enhetspris, Money::franVariant(f.apris));
        EXPECT_EQ(v[0].apris, f.apriset);
        EXPECT_EQ(v[0].summa, f.summa);
        EXPECT_EQ(d.ejprismarkt, f.ejprismarkt);
    }
}

TEST_F(LagradeDb, MissingOrEmptyOrNonNumericNumberIsNotFound) {
    orderrad(u"Ordrar"_s, u"77"_s, u"P1"_s, 1, 10, 1, 1);
    orderrad(u"Ordrar"_s, u""_s, u"P1"_s, 1, 10, 1, 1);
    for (const QString& nr : {u"78"_s, u""_s, u"abc"_s, u"77x"_s}) {
        SCOPED_TRACE(nr.toStdString());
        dialogtest::rensaVisade();
        d = {};
        d.Kundnamn = u"Kvar"_s;
        d.Ordernummer = nr;
        EXPECT_FALSE(orderhamta(s(), d, nr, {}).hittad);
        EXPECT_EQ(dialogtest::visadeTexter(), QStringList{ordernFinnsInte});
        EXPECT_EQ(d.Ordernummer, u"1001"_s);
        EXPECT_EQ(d.Kundnamn, u"Kvar"_s);
        EXPECT_TRUE(vagn().empty());
    }
    dialogtest::rensaVisade();
    EXPECT_FALSE(foljehamta(s(), d, u"x"_s, false).hittad);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{foljesedelnFinnsInte});
}

TEST_F(LagradeDb, CollectiveModeKeepsReferencesAndSetsVatTypeOne) {
    rad(u"Ordrar"_s, {u"Ordernummer"_s, u"Produktnummer"_s, u"Varreferens"_s, u"Momstyp"_s},
        {u"5"_s, u"P1"_s, u"Per"_s, 4});
    d.lagrattyp = Lagrattyp::Sammanstallning;
    d.Varref = u"Anna Ek"_s;
    ASSERT_TRUE(orderhamta(s(), d, u"5"_s, {}).hittad);
    EXPECT_EQ(d.Varref, u"Anna Ek"_s);
    EXPECT_EQ(d.Momstyp, u"1"_s);
}

TEST_F(LagradeDb, InterestNumberLoadsTheInterestLinesAndRemembersThem) {
    orderrad(u"Drojsranta"_s, u"9"_s, u"Räntetext"_s, 1, 0, 1, 1);
    orderrad(u"Drojsranta"_s, u"9"_s, u"Dröjsmålsrta."_s, 1, 37.5, 1, 2);
    orderrad(u"Ordrar"_s, u"9"_s, u"P1"_s, 1, 10, 1, 1);
    Hamtningslage l;
    l.rantor = true;
    ASSERT_TRUE(orderhamta(s(), d, u"9"_s, l).hittad);
    ASSERT_EQ(vagn().size(), 2u);
    EXPECT_EQ(vagn()[1].summa, Money::franText(u"37,5"));
    EXPECT_EQ(d.laddadeRantor.size(), 2);
}

class FoljesedelDb : public LagradeDb {
protected:
    void foljesedel(const QString& nr, const QString& ordernr, const QString& erref, const QString& produkt,
                    double antal, double apris, int ordning, double pf = 1) {
        rad(u"Foljesedlar"_s,
            {u"Foljesedelnummer"_s, u"Ordernummer"_s, u"Foljesedeldatum"_s, u"Foljesedeltid"_s,
             u"Kundnummer"_s, u"Erreferens"_s, u"Markning"_s, u"Produktnummer"_s, u"Antal"_s, u"apris"_s,
             u"Prisfaktor"_s, u"Ordning"_s, u"Extrarab"_s},
            {nr, ordernr, u"2024-02-0"_s + QString::number(ordning), u"10:15"_s, u"10"_s, erref, u"Bygget"_s,
             produkt, antal, apris, pf, ordning, 5});
    }
};

TEST_F(FoljesedelDb, DeliveryNoteCarriesItsOwnNumbersIntoTheCart) {
    foljesedel(u"3001"_s, u"1200"_s, u"Per"_s, u"P1"_s, 2, 100, 1);
    d.levdatum = u"2024-05-05"_s;
    ASSERT_TRUE(foljehamta(s(), d, u"3001"_s, false).hittad);
    EXPECT_EQ(d.foljesedelnr, 1200);
    EXPECT_EQ(d.levdatum, u"2024-05-05"_s); // not the note's to change
    EXPECT_EQ(d.exrabatt, u"5"_s);
    const Resultat r = lokallasning(s(), u"SELECT Ordernummer, Orderdatum, Ordertid FROM kundvagn"_s);
    EXPECT_EQ(r.text(0, u"Ordernummer"_s), u"3001"_s);
    EXPECT_EQ(r.text(0, u"Orderdatum"_s), u"2024-02-01"_s);
    EXPECT_EQ(r.text(0, u"Ordertid"_s), u"10:15"_s);
}

// A note whose own order number is empty or no number still loads: it was made without an order.
TEST_F(FoljesedelDb, NoteWithoutOrderNumberStillLoads) {
    for (const QString& ordernr : {u""_s, u"A-12"_s}) {
        tomkundvagn(s());
        serverskrivning(s(), u"DELETE FROM Foljesedlar"_s);
        foljesedel(u"3002"_s, ordernr, u"Per"_s, u"P1"_s, 1, 10, 1);
        d.foljesedelnr = 7;
        ASSERT_TRUE(foljehamta(s(), d, u"3002"_s, false).hittad) << ordernr.toStdString();
        EXPECT_EQ(d.foljesedelnr, 0);
        EXPECT_EQ(vagn().size(), 1u);
    }
}

TEST_F(FoljesedelDb, MergedNotesAreNamedByARuleRowAndATextRow) {
    foljesedel(u"3001"_s, u"1200"_s, u""_s, u"P1"_s, 1, 10, 1);
    foljesedel(u"3002"_s, u"1201"_s, QString(30, u'R'), u"P2"_s, 1, 20, 1);
    foljesedel(u"3002"_s, u"1201"_s, QString(30, u'R'), u"P3"_s, 1, 20, 2);
    ASSERT_TRUE(foljehamta(s(), d, u"3001"_s, true).hittad);
    ASSERT_TRUE(foljehamta(s(), d, u"3002"_s, true).hittad);
    const auto v = vagn();
    ASSERT_EQ(v.size(), 7u);
    EXPECT_EQ(v[0].produktnummer, QString(65, u'_'));
    // Empty references leave their blanks.
    EXPECT_EQ(v[1].produktnummer, u"Följesedel 3001 2024-02-01  Bygget "_s);
    EXPECT_EQ(v[2].produktnummer, u"P1"_s);
    EXPECT_EQ(v[3].produktnummer, QString(65, u'_'));
    // A text row longer than the stored documents' product number is cut to it.
    EXPECT_EQ(v[4].produktnummer, (u"Följesedel 3002 2024-02-01  Bygget "_s + QString(30, u'R')).left(80));
    EXPECT_EQ(v[6].produktnummer, u"P3"_s);
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(v[i].ordning, double(i + 1));
}

class HistorikDb : public LagradeDb {
protected:
    void arkivrad(const QString& nr, const QString& typ, const QString& produkt, int ordning) {
        rad(u"Orderarkiv"_s,
            {u"Rakningsnummer"_s, u"Rakningstyp"_s, u"Regdatum"_s, u"Kundnummer"_s, u"Produktnummer"_s,
             u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Kontonummer"_s, u"momstyp"_s, u"Ordning"_s},
            {nr, typ, u"2024-01-10"_s, u"10"_s, produkt, 2, 30, 0, u"3010"_s, 1, ordning});
    }
};

TEST_F(HistorikDb, ArchivedDocumentOfTheChosenKindInPrintedOrder) {
    arkivrad(u"500"_s, u"Faktura"_s, u"B"_s, 2);
    arkivrad(u"500"_s, u"Faktura"_s, u"A"_s, 1);
    arkivrad(u"500"_s, u"Kvitto"_s, u"K"_s, 1);
    arkivrad(u"501"_s, u"Kvitto"_s, u"K"_s, 1);

    ASSERT_TRUE(historikhamta(s(), d, u"500"_s, false).hittad);
    auto v = vagn();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].produktnummer, u"A"_s);
    EXPECT_EQ(v[1].produktnummer, u"B"_s);
    EXPECT_EQ(v[0].prisfaktor, 1);
    EXPECT_EQ(v[0].summa, Money::kronor(60));
    EXPECT_EQ(v[0].kontonummer, u"3010"_s);
    EXPECT_EQ(v[0].konto, QString());

    // A receipt number is no invoice: the message, and nothing else changes.
    d.Ordernummer = u"501"_s;
    EXPECT_FALSE(historikhamta(s(), d, u"501"_s, false).hittad);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{ordernFinnsInte});
    EXPECT_EQ(d.Ordernummer, u"501"_s);
    EXPECT_TRUE(historikhamta(s(), d, u"501"_s, true).hittad);
    v = vagn();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].produktnummer, u"K"_s);
}

class RantorDb : public LagradeDb {
protected:
    void ranterad(const QString& kund, const QString& produkt, QVariant antal, double apris, QVariant pf,
                  double ordning, const QString& klient = {}) {
        rad(u"Drojsranta"_s,
            {u"Ordernummer"_s, u"Kundnummer"_s, u"Produktnummer"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s,
             u"Ordning"_s, u"Anteckning"_s, u"Kontonummer"_s},
            {u"R1"_s, kund, produkt, antal, apris, pf, ordning, u"Momsfri"_s, u"3740"_s}, klient);
    }
};

TEST_F(RantorDb, InterestLinesAreAppendedOnceWithOneEmptyRowAfterThem) {
    ranterad(u"10"_s, u"Dröjsmålsrta."_s, 1, 125, 1, 2);
    ranterad(u"10"_s, u"Faktura 5001"_s, 0, 0, QVariant(), 1);
    ranterad(u"10"_s, u"Dröjsmålsrta."_s, 2, 10, 0, 3);
    ranterad(u"10"_s, u"Annat företag"_s, 1, 99, 1, 1, u"ANNAN"_s);
    d.Kundnummer = u"10"_s;
    EXPECT_EQ(laddarantor(s(), d), 3);
    EXPECT_TRUE(d.rantor);
    auto v = vagn();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].produktnummer, u"Faktura 5001"_s);
    EXPECT_EQ(v[0].summa, Money{});
    EXPECT_EQ(v[1].summa, Money::kronor(125));
    EXPECT_EQ(v[1].summamm, Money::kronor(125));
    EXPECT_EQ(v[1].aprismm, Money::franText(u"156,25"));
    EXPECT_EQ(v[1].enhet, u"st"_s);
    EXPECT_EQ(v[1].konto, u"3740"_s);
    EXPECT_EQ(v[2].prisfaktor, 1);
    EXPECT_EQ(v[2].summa, Money::kronor(20));
    EXPECT_EQ(v[3].produktnummer, QString());
    EXPECT_EQ(v[3].ordning, 4);

    // A second click adds nothing; a line written since is added alone.
    EXPECT_EQ(laddarantor(s(), d), 0);
    EXPECT_EQ(vagn().size(), 4u);
    ranterad(u"10"_s, u"Ny ränta"_s, 1, 5, 1, 4);
    EXPECT_EQ(laddarantor(s(), d), 1);
    ASSERT_EQ(vagn().size(), 5u);
    EXPECT_EQ(vagn()[4].produktnummer, u"Ny ränta"_s);
    EXPECT_EQ(d.laddadeRantor.size(), 4);
}

TEST_F(RantorDb, CustomerWithoutInterestLinesGetsTheMarkAndTheEmptyRow) {
    d.Kundnummer = u"10"_s;
    EXPECT_EQ(laddarantor(s(), d), 0);
    EXPECT_TRUE(d.rantor);
    EXPECT_EQ(vagn().size(), 1u);
}

// An order or delivery note stored with the customer's interest lines in its cart holds copies of them: each
// late payment's text line naming the paid invoice, and the priced line after it. Loaded again, a copy is
// tied to the very pair it copied, the open text line of the same texts and the open line after it of the
// same texts and amount (the invoice deletes exactly those); a copy whose pair is no longer open, or is in
// the cart already, is left out, text line and priced line, and the user told. A line no late payment wrote
// is tied to the open line like it, and left out when the cart holds that line. Rows merely noted "Momsfri"
// stay.
TEST_F(RantorDb, AStoredDocumentTakesTheOpenInterestLinesItsRowsCarry) {
    const QStringList k{u"Ordernummer"_s, u"Orderdatum"_s, u"Kundnummer"_s, u"Produktnummer"_s,
                        u"Produktnamn"_s, u"Antal"_s,      u"apris"_s,      u"Prisfaktor"_s,
                        u"Anteckning"_s,  u"pgrupp"_s,     u"Ordning"_s};
    // Two late payments of as many days: their priced lines are alike.
    const auto oppna = [&] {
        miljo->kor(u"DELETE FROM Drojsranta"_s);
        int ordning = 0;
        for (const QString& faktura : {u"1"_s, u"2"_s}) {
            rad(u"Drojsranta"_s, k,
                {u"R1"_s, u"2024-03-01"_s, u"10"_s, u"Faktnr. "_s + faktura, u""_s, 0, 0, 0, u"Momsfri"_s,
                 u""_s, ++ordning});
            rad(u"Drojsranta"_s, k,
                {u"R1"_s, u"2024-03-01"_s, u"10"_s, u"Dröjsmålsrta."_s, u"45 dagar á 8%"_s, 1, 98, 1,
                 u"Momsfri"_s, u"DR"_s, ++ordning});
        }
        // A line no late payment wrote (a hand fix): a copy of it names it alone.
        rad(u"Drojsranta"_s, k,
            {u"R1"_s, u"2024-03-01"_s, u"10"_s, u"Avgift"_s, u""_s, 1, 25, 1, u"Momsfri"_s, u""_s,
             ++ordning});
        // Another customer's pair of the texts of a pair below is no pair of this customer.
        rad(u"Drojsranta"_s, k,
            {u"R2"_s, u"2024-03-01"_s, u"20"_s, u"Faktnr. 9"_s, u""_s, 0, 0, 0, u"Momsfri"_s, u""_s,
             ++ordning});
        rad(u"Drojsranta"_s, k,
            {u"R2"_s, u"2024-03-01"_s, u"20"_s, u"Dröjsmålsrta."_s, u"30 dagar á 8%"_s, 1, 65, 1,
             u"Momsfri"_s, u"DR"_s, ++ordning});
    };
    struct Dokumentrad {
        QString produkt, namn;
        double antal, apris;
        QString anteckning, pgrupp;
    };
    const QList<Dokumentrad> dokument{
        {u"P1"_s, u""_s, 1, 200, u""_s, u""_s},
        {u"Faktnr. 2"_s, u""_s, 0, 0, u"Momsfri"_s, u""_s},
        {u"Dröjsmålsrta."_s, u"45 dagar á 8%"_s, 1, 98, u"Momsfri"_s, u"DR"_s},
        // Not noted as interest: an ordinary row whatever its texts.
        {u"Dröjsmålsrta."_s, u"45 dagar á 8%"_s, 1, 98, u""_s, u""_s},
        // A pair that is not open.
        {u"Faktnr. 9"_s, u""_s, 0, 0, u"Momsfri"_s, u""_s},
        {u"Dröjsmålsrta."_s, u"30 dagar á 8%"_s, 1, 65, u"Momsfri"_s, u"DR"_s},
        // The texts of an open pair at another amount: interest charged since, written again by a later
        // payment; not the line this row copied.
        {u"Faktnr. 1"_s, u""_s, 0, 0, u"Momsfri"_s, u""_s},
        {u"Dröjsmålsrta."_s, u"45 dagar á 8%"_s, 1, 40, u"Momsfri"_s, u"DR"_s},
        // A goods row noted VAT-free stays, and a priced interest row without the text line before it names
        // no line of its own.
        {u"P3"_s, u""_s, 1, 10, u"Momsfri"_s, u"F"_s},
        {u"Dröjsmålsrta."_s, u"45 dagar á 8%"_s, 1, 98, u"Momsfri"_s, u"DR"_s},
        {u"Avgift"_s, u""_s, 1, 25, u"Momsfri"_s, u""_s},
    };
    struct Fall {
        bool foljesedel, rantorForst;
        QStringList rader;      // the document's rows as they reach the cart
        QList<double> laddade;  // the positions of the lines the cart holds, in Drojsranta
        QStringList utelamnade; // what the user is told is left out
        int rantorUtelamnade;   // of which priced interest rows
    };
    const QStringList utelamnade{u"Faktnr. 9"_s, u"Dröjsmålsrta. 30 dagar á 8%"_s, u"Faktnr. 1"_s,
                                 u"Dröjsmålsrta. 45 dagar á 8%"_s};
    const QStringList alla{u"P1"_s, u"Faktnr. 2"_s, u"Dröjsmålsrta."_s, u"Dröjsmålsrta."_s,
                           u"P3"_s, u"Avgift"_s};
    const QStringList utanRanta{u"P1"_s, u"Dröjsmålsrta."_s, u"P3"_s};
    const QList<Fall> fall{
        {false, false, alla, {3, 4, 5}, utelamnade, 3},
        {true, false, alla, {3, 4, 5}, utelamnade, 3},
        {false, true, utanRanta, {1, 2, 3, 4, 5}, utelamnade + QStringList{u"Faktnr. 2"_s, u"Avgift"_s}, 4},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.foljesedel ? "följesedel" : "order");
        SCOPED_TRACE(f.rantorForst ? "räntorna redan i vagnen" : "tom vagn");
        oppna();
        const QString tabell = f.foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s;
        miljo->kor(u"DELETE FROM %1"_s.arg(tabell));
        for (int i = 0; i < dokument.size(); ++i) {
            const Dokumentrad& r = dokument[i];
            rad(tabell,
                {f.foljesedel ? u"Foljesedelnummer"_s : u"Ordernummer"_s, u"Kundnummer"_s, u"Produktnummer"_s,
                 u"Produktnamn"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Anteckning"_s, u"pgrupp"_s,
                 u"Ordning"_s},
                {u"77"_s, u"10"_s, r.produkt, r.namn, r.antal, r.apris, 1, r.anteckning, r.pgrupp, i + 1});
        }
        tomkundvagn(s());
        d = {};
        d.Kundnummer = u"10"_s;
        if (f.rantorForst) laddarantor(s(), d);
        const size_t forut = vagn().size();
        dialogtest::rensaVisade();
        ASSERT_TRUE(f.foljesedel ? foljehamta(s(), d, u"77"_s, false).hittad
                                 : orderhamta(s(), d, u"77"_s, {}).hittad);

        QStringList rader;
        const auto v = vagn();
        for (size_t i = forut; i < v.size(); ++i)
            rader << v[i].produktnummer;
        EXPECT_EQ(rader, f.rader);
        QList<double> laddade;
        for (const Rantarad& l : d.laddadeRantor)
            laddade << l.Ordning;
        EXPECT_EQ(laddade, f.laddade);
        EXPECT_TRUE(d.rantor);
        ASSERT_EQ(dialogtest::visadeTexter().size(), 1);
        const QString meddelande = dialogtest::visadeTexter()[0];
        for (const QString& t : f.utelamnade)
            EXPECT_TRUE(meddelande.contains(t)) << qPrintable(meddelande);
        EXPECT_EQ(meddelande.count(u"Dröjsmålsrta."_s), f.rantorUtelamnade) << qPrintable(meddelande);
    }
}

class SeriefakturaDb : public RantorDb {
protected:
    void SetUp() override {
        RantorDb::SetUp();
        kund(u"10"_s, u"Färghuset AB"_s, {u"Serieantal"_s, u"Seriesenast"_s}, {12, 2});
        produkt(u"S1"_s, u"Hyra blandare"_s, 100, 0, 1, {u"Konto"_s, u"Enhet"_s, u"Produktgrupp"_s},
                {u"3040"_s, u"mån"_s, u"H"_s});
        produkt(u"S2"_s, u"Service"_s, 0, 0);
        s().aktkundnummer = u"10"_s;
        s().prislistanr = 1;
        d.Kundnummer = u"10"_s;
    }
    // A plan line flagged for period 3 (p3), with its text and the number of times.
    void plan(const QString& prod, double antal, double ganger, const QVariant& p3, double ordning,
              const QString& klient = {}) {
        rad(u"faktplan"_s,
            {u"Kundnr"_s, u"Prodnummer"_s, u"Produktnamn"_s, u"Antal"_s, u"Ganger"_s, u"ordning"_s, u"Pris"_s,
             u"P3"_s, u"P3text"_s, u"P4"_s},
            {u"10"_s, prod, u"Planens namn"_s, antal, ganger, ordning, 999, p3, u"mars"_s, -1}, klient);
    }
};

TEST_F(SeriefakturaDb, PeriodThreeTakesTheLinesMarkedForIt) {
    ranterad(u"10"_s, u"Dröjsmålsrta."_s, 1, 50, 1, 1);
    plan(u"S1"_s, 1, 3, -1, 2);
    plan(u"S1"_s, 2, 0, -1, 1);
    plan(u"S1"_s, 1, 1, 1, 3);
    plan(u"S1"_s, 1, 1, 0, 4);
    plan(u"S1"_s, 1, 1, QVariant(), 5);
    plan(u"S1"_s, 1, 1, -1, 6, u"ANNAN"_s);
    plan(u"S2"_s, 0, 0, -1, 7);
    d.nsernr = u"3"_s;
    EXPECT_EQ(seriefaktura(s(), d), 3);
    EXPECT_EQ(d.Ordertyp, u"Serie"_s);
    EXPECT_EQ(d.seriesenast, 2);
    const auto v = vagn();
    ASSERT_EQ(v.size(), 5u); // the interest line, the empty row, three plan lines
    EXPECT_EQ(v[0].produktnamn, QString());
    EXPECT_EQ(v[1].produktnummer, QString());
    // Ganger 0 with a quantity is one time.
    EXPECT_EQ(v[2].produktnamn, u"Hyra blandare mars"_s);
    EXPECT_EQ(v[2].prisfaktor, 1);
    EXPECT_EQ(v[2].summa, Money::kronor(200));
    EXPECT_EQ(v[2].konto, u"3040"_s);
    EXPECT_EQ(v[2].enhet, u"mån"_s);
    EXPECT_EQ(v[2].inpris, Money::kronor(1));
    EXPECT_EQ(v[2].caenhetspris, Money::kronor(100));
    EXPECT_EQ(v[2].rabatt, 0);
    EXPECT_EQ(v[3].prisfaktor, 3);
    EXPECT_EQ(v[3].apris, Money::kronor(100));
    EXPECT_EQ(v[3].summa, Money::kronor(300));
    EXPECT_EQ(v[3].summamm, Money::kronor(375));
    // A product without list price: no discount; no quantity: price factor 0.
    EXPECT_EQ(v[4].prisfaktor, 0);
    EXPECT_EQ(v[4].varde(KolRabatt), QVariant(0.0));
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(v[i].ordning, double(i + 1));
}

TEST_F(SeriefakturaDb, OnlyAPlainPeriodNumberTakesLines) {
    plan(u"S1"_s, 1, 1, -1, 1);
    for (const QString& n : {u"03"_s, u" 3"_s, u"0"_s, u"13"_s, u""_s, u"P3"_s}) {
        SCOPED_TRACE(n.toStdString());
        tomkundvagn(s());
        d = {};
        d.Kundnummer = u"10"_s;
        d.nsernr = n;
        EXPECT_EQ(seriefaktura(s(), d), 0);
        EXPECT_EQ(vagn().size(), 1u); // the empty row after the (no) interest lines
    }
    EXPECT_EQ(serieperiod(u"12"_s), 12);
}

TEST_F(SeriefakturaDb, MissingPlanProductIsToldAndTakesNothingOfTheProductBefore) {
    plan(u"S1"_s, 1, 1, -1, 1);
    plan(u"SAKNAS"_s, 2, 1, -1, 2);
    d.nsernr = u"3"_s;
    EXPECT_EQ(seriefaktura(s(), d), 2);
    ASSERT_EQ(dialogtest::visadeTexter().size(), 1);
    EXPECT_TRUE(dialogtest::visadeTexter()[0].contains(u"SAKNAS"_s));
    const auto v = vagn();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].produktnummer, u"SAKNAS"_s);
    EXPECT_EQ(v[2].produktnamn, u"Planens namn mars"_s);
    EXPECT_EQ(v[2].konto, QString());
    EXPECT_EQ(v[2].enhet, QString());
    EXPECT_EQ(v[2].summa, Money{});
}

// The period is recorded only when no other workstation has recorded one since the invoice was composed.
TEST_F(SeriefakturaDb, PeriodIsRecordedOnceAgainstWhatTheInvoiceWasComposedFrom) {
    Uppdateraserien(s(), u"10"_s, u"3"_s, 2);
    const auto senast = [&] {
        return serverlasning(s(),
                             u"SELECT Seriesenast FROM Kundreg WHERE clientid = ? AND Kundnummer = '10'"_s,
                             {s().klientid})
            .tal(0, u"Seriesenast"_s);
    };
    EXPECT_EQ(senast(), 3);
    try {
        Uppdateraserien(s(), u"10"_s, u"3"_s, 2);
        ADD_FAILURE() << "a second record of the period was accepted";
    } catch (const DbFel& e) {
        EXPECT_TRUE(e.text().contains(u"period 3"_s)) << e.text().toStdString();
    }
    EXPECT_EQ(senast(), 3);
    // A customer that is gone changes nothing and stops nothing.
    Uppdateraserien(s(), u"99"_s, u"3"_s, 2);
}
