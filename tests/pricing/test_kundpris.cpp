/*
 * Checks customer pricing end to end against a test database: session state, discount rows and
 * currency rates go in, and a price plus an updated session come out. The fixture inserts three
 * products, and each database test adds the discount rows and rates it needs, except where the
 * rows belong to the case itself, then sets a current customer and calls the pricing functions.
 * Those functions read the customer from the session and write the priced product back to it, so
 * the order of calls within a test matters. The last test leaves the database out and checks the
 * blend arithmetic alone.
 */
#include "core/dialoger.h"
#include "pricing/kundpris.h"
#include "pricing/rabattmall.h"
#include "testutskrift.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <gtest/gtest.h>

namespace {

// Parses the expected amount from text, so that a value such as 9.5238 is compared as a decimal
// amount and never passes through a double.
Money kr(const char* t) {
    return Money::franText(QString::fromLatin1(t));
}

class KundprisDb : public DbTest {
protected:
    // The base set-up must run first because the session is used right after it, and the tables
    // must exist before the products are inserted. Clearing the shown dialogs lets a test count
    // messages from zero.
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        dialogtest::rensaVisade();
        s().ftggrundlista = 1;
        produkt(QStringLiteral("BAS"), QStringLiteral("Bas"), QStringLiteral("AB1"), "100", "90", 1);
        produkt(QStringLiteral("TON"), QStringLiteral("Ton"), QStringLiteral("C"), "50", "45", 3);
        produkt(QStringLiteral("ABC-1"), QStringLiteral("Streck"), QStringLiteral("A"), "10", "10", 1);
    }
    // Prices are bound as text, while the purchase price is fixed at 20. Rabattpris 0 and the
    // absent campaign dates keep these products out of any campaign.
    void produkt(const QString& nr, const QString& namn, const QString& grupp, const char* pris1,
                 const char* pris3, double pf) {
        miljo->kor(
            QStringLiteral(
                "INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, Utpris1, Utpris3, "
                "Inpris, Prisfaktor, Rabattpris) VALUES (?, ?, ?, ?, ?, ?, 20, ?, 0)"),
            {s().klientid, nr, namn, grupp, QString::fromLatin1(pris1), QString::fromLatin1(pris3), pf});
    }
    // A row applies to a product group when grupp is filled and to a single product when prodnr is
    // filled; the tests here fill one and leave the other empty. The mall argument takes either a
    // shared template's name or a customer number, since both kinds of row live in the same table.
    void mallrad(const QString& mall, const QString& grupp, const QString& prodnr, int lista, double rabatt) {
        miljo->kor(
            QStringLiteral(
                "INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktgrupp, Produktnummer, Prislista, "
                "Rabatt) VALUES (?, ?, ?, ?, ?, ?)"),
            {s().klientid, mall, grupp, prodnr, lista, rabatt});
    }
    // The rate is the number of kronor per unit of currency, so prices are divided by it: 100 at
    // rate 10.5 becomes 9.5238.
    void valuta(const QString& id, const QVariant& kurs) {
        miljo->kor(QStringLiteral("INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES (?, ?)"), {id, kurs});
    }
    // The customer as the order window makes it current.
    void kund(const QString& nr, const QString& mall, int lista, const QString& valuta = QString()) {
        // The list number goes into two session fields, and pricing may rewrite prislistanr, so
        // call this again to restore a known customer before a new case.
        s().aktkundnummer = nr;
        s().aktkundrabattmall = mall;
        s().aktkundgrundnominering = int16_t(lista);
        s().aktkundvaluta = valuta;
        s().prislistanr = lista;
    }
};

// BAS has group AB1, which begins with AB, so 20 % off list 1 gives 80 and beats list 3 at 90. TON
// takes the customer's own row: 10 % off 45 on list 3 is 40.5. ABC-1 has group A, which is shorter
// than the code AB, so no row matches and 10 stands.
TEST_F(KundprisDb, OrderradPrisasMedKundensMallar) {
    mallrad(QStringLiteral("GEM"), QStringLiteral("AB"), QString(), 1, 20);
    mallrad(QStringLiteral("K1"), QString(), QStringLiteral("TON"), 3, 10);
    kund(QStringLiteral("K1"), QStringLiteral("GEM"), 3);
    const Rabattrader rader = laddarabattmall(s(), s().aktkundrabattmall, s().aktkundnummer);
    struct Fall {
        const char* prodnr;
        const char* pris;
    } fall[] = {{"BAS", "80"}, {"TON", "40.5"}, {"ABC-1", "10"}};
    for (const Fall& f : fall) {
        const Kundprisresultat r = beraknakundpris(s(), QString::fromLatin1(f.prodnr), rader);
        EXPECT_TRUE(r.prissatt) << f.prodnr;
        EXPECT_EQ(r.pris, kr(f.pris)) << f.prodnr;
        EXPECT_EQ(s().aktprodnummer, QString::fromLatin1(f.prodnr)); // the product priced is the current one
    }
}

TEST_F(KundprisDb, OkandProduktKostarNollOchLamnarAktuellProdukt) {
    kund(QStringLiteral("K1"), QString(), 0);
    // Pricing a known product first gives the session a current product, which the loop below then
    // expects to find untouched.
    ASSERT_EQ(beraknakundpris(s(), QStringLiteral("BAS"), {}).pris, Money::kronor(100));
    EXPECT_EQ(s().prislistanr, 1); // 0 is read as list 1, in the session too
    // An unknown number counts as priced, at zero, so prissatt alone does not tell a caller that
    // the product exists. "ABC-" is the start of a stored number and shows that the lookup needs
    // the whole number.
    for (const char* nr : {"FINNSEJ", "", "ABC-"}) {
        const Kundprisresultat r = beraknakundpris(s(), QString::fromLatin1(nr), {});
        EXPECT_TRUE(r.prissatt) << nr;
        EXPECT_EQ(r.pris, Money{}) << nr;
        EXPECT_EQ(s().aktprodnummer, QStringLiteral("BAS")) << nr;
        EXPECT_EQ(s().aktprodutpris1, Money::kronor(100)) << nr;
    }
}

TEST_F(KundprisDb, UtlandskValutaRaknasOmOchKursNollVagras) {
    valuta(QStringLiteral("EUR"), 10.5);
    valuta(QStringLiteral("NOK"), 0);
    kund(QStringLiteral("K1"), QString(), 1, QStringLiteral("EUR"));
    Kundprisresultat r = beraknakundpris(s(), QStringLiteral("BAS"), {});
    EXPECT_TRUE(r.prissatt);
    EXPECT_EQ(r.pris, kr("9.5238"));
    // The session's list-1 price is converted along with the customer's price.
    EXPECT_EQ(s().aktprodutpris1, kr("9.5238"));

    // A currency without a row is priced at rate 1.
    s().aktkundvaluta = QStringLiteral("DKK");
    EXPECT_EQ(beraknakundpris(s(), QStringLiteral("BAS"), {}).pris, Money::kronor(100));
    EXPECT_TRUE(dialogtest::visade().isEmpty());

    // A rate of 0 refuses the row with a message instead of pricing it at 0.
    s().aktkundvaluta = QStringLiteral("NOK");
    r = beraknakundpris(s(), QStringLiteral("TON"), {});
    EXPECT_FALSE(r.prissatt);
    // An assertion that stops the test is needed here, since first() on an empty list is not
    // allowed.
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade().first().text, valutakursfel(QStringLiteral("NOK")));
    EXPECT_EQ(s().aktprodutpris1, Money::kronor(50)); // unconverted

    // The object for pricing many products reports the same bad rate through valutaOk() and fel(),
    // which must be checked before its prices are used.
    Kundprissattning k(s());
    EXPECT_FALSE(k.valutaOk());
    EXPECT_EQ(k.fel(), valutakursfel(QStringLiteral("NOK")));
}

// Prices the same products by both routes, once in kronor and once at rate 4, and requires equal
// results. The rows cover a group discount, a product discount and, for TON, no matching row.
TEST_F(KundprisDb, ManganProdukterPrisasSomVarOchEnFor) {
    mallrad(QStringLiteral("GEM"), QStringLiteral("A"), QString(), 1, 5);
    mallrad(QStringLiteral("K1"), QString(), QStringLiteral("BAS"), 3, 50);
    for (const char* valutaid : {"", "EUR"}) {
        valuta(QStringLiteral("EUR"), 4);
        kund(QStringLiteral("K1"), QStringLiteral("GEM"), 3, QString::fromLatin1(valutaid));
        // Built after kund(), because it takes the customer, the currency and the discount rows
        // from the session.
        const Kundprissattning k(s());
        EXPECT_TRUE(k.valutaOk());
        EXPECT_EQ(k.rader().size(), 2u);
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT %1 FROM Produktreg WHERE clientid = ?").arg(prisproduktkolumner),
            {s().klientid});
        ASSERT_EQ(r.antal(), 3);
        const Rabattrader rader = laddarabattmall(s(), s().aktkundrabattmall, s().aktkundnummer);
        for (int i = 0; i < r.antal(); ++i) {
            const QString nr = r.text(i, QStringLiteral("Prodnummer"));
            EXPECT_EQ(k.pris(nr, prisprodukt(r, i)).pris, beraknakundpris(s(), nr, rader).pris)
                << valutaid << nr.toStdString();
        }
        // The rate is inserted anew on each pass, so it is removed here to avoid a second EUR row.
        miljo->kor(QStringLiteral("DELETE FROM valutareg"));
    }
}

// The blend price is weighted by price factor: (1 * 100 + 3 * 50) / (1 + 3) = 62.5, with 4 as the
// blend's own factor.
TEST_F(KundprisDb, BlandadProduktKostarSomSinaHalvor) {
    kund(QStringLiteral("K1"), QString(), 1);
    ASSERT_EQ(blandprodukt(s(), QStringLiteral("BAS+TON"), {}), QStringLiteral("JA"));
    EXPECT_EQ(s().blandpris, kr("62.5"));
    EXPECT_DOUBLE_EQ(s().aktprodprisfaktor, 4);
    EXPECT_EQ(s().aktprodnamn, QStringLiteral("Bas+Ton"));
    EXPECT_EQ(s().aktprodnummer, QStringLiteral("BAS+TON"));
    EXPECT_EQ(s().aktprodutpris1, kr("62.5"));
    EXPECT_EQ(s().aktprodgrupp, QStringLiteral("AB1")); // the rest of the record is half A
    // Two of them cost what the halves cost as rows of their own.
    EXPECT_EQ(s().blandpris * (2 * s().aktprodprisfaktor), Money::kronor(2 * (1 * 100 + 3 * 50)));

    // If either half is unknown the answer is an empty string instead of JA.
    EXPECT_EQ(blandprodukt(s(), QStringLiteral("BAS+FINNSEJ"), {}), QString());
    EXPECT_EQ(blandprodukt(s(), QStringLiteral("FINNSEJ+TON"), {}), QString());

    // A customer paying in euro: the price in euro, the list-1 price in kronor.
    valuta(QStringLiteral("EUR"), 10);
    s().aktkundvaluta = QStringLiteral("EUR");
    ASSERT_EQ(blandprodukt(s(), QStringLiteral("BAS+TON"), {}), QStringLiteral("JA"));
    EXPECT_EQ(s().blandpris, kr("6.25"));
    // Unlike a single product, a blend keeps its list-1 price in kronor in the session while
    // blandpris is converted.
    EXPECT_EQ(s().aktprodutpris1, kr("62.5"));
}

// Four decimals, a large amount and a negative one must survive the reading unchanged, and a price
// column without a value must read as zero.
TEST_F(KundprisDb, PrisvardenLasesExaktUrEnLasning) {
    miljo->kor(
        QStringLiteral(
            "INSERT INTO Produktreg (clientid, Prodnummer, Utpris1, Utpris2, Utpris7, Inpris, Produktgrupp, "
            "Rabattfran, Rabatttill, Rabattpris) VALUES (?, 'EXAKT', ?, ?, ?, ?, 'G1', '2010-01-01', "
            "'2010-12-31', 4)"),
        {s().klientid, QStringLiteral("1234567.8901"), QStringLiteral("0.0001"), QStringLiteral("-12.35"),
         QStringLiteral("1.0005")});
    const Resultat r =
        serverlasning(s(),
                      QStringLiteral("SELECT %1 FROM Produktreg WHERE clientid = ? AND Prodnummer = 'EXAKT'")
                          .arg(prisproduktkolumner),
                      {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    const Prisproduktlasare las(r);
    const Prisprodukt p = las(0);
    EXPECT_EQ(las.prodnummer(0), QStringLiteral("EXAKT"));
    EXPECT_EQ(p.utpris[1], kr("1234567.8901"));
    EXPECT_EQ(p.utpris[2], kr("0.0001"));
    EXPECT_EQ(p.utpris[3], Money{}); // null
    EXPECT_EQ(p.utpris[7], kr("-12.35"));
    EXPECT_EQ(p.inpris, kr("1.0005"));
    EXPECT_EQ(p.grupp, QStringLiteral("G1"));
    EXPECT_EQ(p.rabattfran, QStringLiteral("2010-01-01"));
    EXPECT_EQ(p.rabatttill, QStringLiteral("2010-12-31"));
    EXPECT_EQ(p.rabattpris, 4);
}

// The factors 1 and -1 add up to 0, which would be the divisor, so no price is returned. The
// second case weights both amounts: (100 + 3 * 50) / 4 = 62.5 and (120 + 3 * 60) / 4 = 75.
TEST(Blandpriser, PrisfaktorerSomTarUtVarandraGerIngetPris) {
    EXPECT_FALSE(
        blandapriser({Money::kronor(10), Money::kronor(10), 1}, {Money::kronor(20), Money::kronor(20), -1})
            .has_value());
    const auto bp =
        blandapriser({Money::kronor(100), Money::kronor(120), 1}, {Money::kronor(50), Money::kronor(60), 3});
    ASSERT_TRUE(bp.has_value());
    EXPECT_EQ(bp->pris, kr("62.5"));
    EXPECT_EQ(bp->utpris1, Money::kronor(75));
}

} // namespace
