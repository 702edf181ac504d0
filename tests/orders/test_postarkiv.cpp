// The archive of finished documents: one line per cart row with the header, kind, prices in kronor, line
// cost and line order; composite rows; texts that do not fit.
#include "core/klientversion.h"
#include "orders/arkiv.h"
#include "test_postmiljo.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Supplies a header whose text fields differ from one another, so that a value landing in the
// wrong column shows up, and reads the archive back in line order. The tests change single header
// fields before they archive, and count by document number once more than one document has been
// written.
class ArkivDb : public PostDb {
protected:
    // Thirty credit days make the document a Faktura; a test that wants a Kvitto sets Kreditdagar
    // to 0. The currency field is left unset, so unit prices are archived unconverted unless a
    // test sets it.
    Postningshuvud huvud() {
        Postningshuvud h;
        h.utskriftsnummer = 7001;
        h.Ordernummer = u"10234"_s;
        h.Kundnummer = u"K100"_s;
        h.Kundnamn = u"Målarfirman AB"_s;
        h.Adress1 = u"Storgatan 1"_s;
        h.Postnummer = u"111 22"_s;
        h.Ort = u"Stockholm"_s;
        h.Erref = u"Eva"_s;
        h.Varref = u"Olle"_s;
        h.Ertordernr = u"PO-9"_s;
        h.Markning = u"Bygge 4"_s;
        h.Leveransvilkor = u"Fritt vårt lager"_s;
        h.Leveranssatt = u"Bil"_s;
        h.Ordertyp = u"Standard"_s;
        h.Kreditdagar = 30;
        h.Momstyp = 1;
        return h;
    }
    // Sorted by Ordning, so result row i is archive line i + 1. The filter is the client alone,
    // not the document: after two calls to arkiv the lines of both come back.
    Resultat arkivet() {
        return serverlasning(s(), u"SELECT * FROM Orderarkiv WHERE clientid = ? ORDER BY Ordning"_s,
                             {s().klientid});
    }
};

TEST_F(ArkivDb, EveryRowIsArchivedWithHeaderKindAndLineOrder) {
    Kundvagnsrad a = vagnrad(u"4711"_s, 3, u"Täckfärg vit 3L"_s);
    a.enhetspris = Money::franText(u"199,60");
    a.summa = Money::franText(u"598,80");
    // The factor takes no part in the sales amount, which stays 3 x 199,60 = 598,80 as given, but
    // it does enter the line cost checked below.
    a.prisfaktor = 2;
    a.inpris = Money::kronor(15);
    a.konto = u"3010"_s;
    a.levdat = u"2010-06-20"_s;
    // One of the three ordered is still to be delivered. The cost therefore counts two units,
    // while Radsumma keeps the amount for all three.
    a.rest = 1;
    Kundvagnsrad tom; // an empty row is archived like any other
    Kundvagnsrad b = vagnrad(u"PENSEL50"_s, 1);
    // Both account fields are filled and differ, so the check on the third line shows that
    // kontonummer wins over konto. Row a has konto alone and is archived with that.
    b.kontonummer = u"3011"_s;
    b.konto = u"3010"_s;
    Postningshuvud h = huvud();
    h.exrabatt = 2.5;
    arkiv(s(), h, {a, tom, b});

    const Resultat r = arkivet();
    ASSERT_EQ(r.antal(), 3);
    // The header is repeated on each line, so the same values must stand on the full row, on the
    // empty one and on the last.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.text(i, u"Rakningsnummer"_s), u"7001"_s);
        EXPECT_EQ(r.text(i, u"IDnummer"_s), u"10234"_s);
        EXPECT_EQ(r.text(i, u"Rakningstyp"_s), u"Faktura"_s);
        EXPECT_EQ(r.text(i, u"Regdatum"_s), u"2010-06-18"_s);
        // The clock time changes between runs, so just its form is checked, two digits on each
        // side of a colon; the date is the fixed 2010-06-18.
        EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d$"_s).match(r.text(i, u"Regtid"_s)).hasMatch());
        EXPECT_EQ(r.heltal(i, u"Ordning"_s), i + 1);
        EXPECT_EQ(r.text(i, u"Telefon"_s), u"08-123 45"_s); // the company's own numbers
        EXPECT_EQ(r.text(i, u"Telefax"_s), u"08-123 46"_s);
        EXPECT_EQ(r.text(i, u"Valuta"_s), u"SEK"_s);
        EXPECT_EQ(r.text(i, u"Kundnamn"_s), u"Målarfirman AB"_s);
        EXPECT_EQ(r.text(i, u"Varreferens"_s), u"Olle"_s);
        EXPECT_EQ(r.text(i, u"Leveransatt"_s), u"Bil"_s);
        EXPECT_EQ(r.text(i, u"Levvilkor"_s), u"Fritt vårt lager"_s);
        EXPECT_EQ(r.heltal(i, u"Kreditdagar"_s), 30);
        EXPECT_EQ(r.tal(i, u"Extrarab"_s), 3); // the column keeps whole numbers
        EXPECT_TRUE(r.varde(i, u"Timestamp"_s).isNull());
    }
    EXPECT_EQ(r.text(0, u"Produktnummer"_s), u"4711"_s);
    EXPECT_EQ(r.belopp(0, u"apris"_s), Money::franText(u"199,60"));
    EXPECT_EQ(r.belopp(0, u"Caenhetspris"_s), Money::franText(u"199,60"));
    EXPECT_EQ(r.belopp(0, u"Radsumma"_s), Money::franText(u"598,80"));
    // 2 x 15 x (3 - 1): the goods delivered, whatever the sales price.
    EXPECT_EQ(r.belopp(0, u"Radkostnad"_s), Money::kronor(60));
    EXPECT_EQ(r.text(0, u"Kontonummer"_s), u"3010"_s);
    EXPECT_EQ(r.text(0, u"Levdat"_s), u"2010-06-20"_s);
    EXPECT_EQ(r.tal(0, u"Rest"_s), 1);
    EXPECT_EQ(r.text(1, u"Produktnummer"_s), u""_s);
    EXPECT_EQ(r.text(2, u"Kontonummer"_s), u"3011"_s); // the account a history load brought back

    // The first three lines are still in the table, so the new document gets its own number and is
    // counted by it.
    h.utskriftsnummer = 7002;
    h.Kreditdagar = 0;
    arkiv(s(), h, {a});
    EXPECT_EQ(antal(u"Orderarkiv"_s, u"Rakningsnummer = '7002' AND Rakningstyp = 'Kvitto'"_s), 1);
}

TEST_F(ArkivDb, UnitPriceInKronorForACustomerInAnotherCurrency) {
    // Two euro at this rate become 2 x 10.5 = 21 kronor.
    miljo->kor(u"INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES ('EUR', 10.5)"_s);
    Kundvagnsrad v = vagnrad(u"P1"_s, 3);
    v.enhetspris = Money::kronor(2);
    v.summa = Money::kronor(6);
    struct Fall {
        QString valuta;
        Money apris;
    };
    // EUR is the one case that converts. SEK, an empty code and the one-letter code leave the
    // price at 2, so a missing rate must never turn it into zero.
    const QList<Fall> fall{{u"EUR"_s, Money::kronor(21)},
                           {u"SEK"_s, Money::kronor(2)},
                           {u""_s, Money::kronor(2)},
                           {u"E"_s, Money::kronor(2)}};
    int nr = 0;
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable(f.valuta));
        Postningshuvud h = huvud();
        // The archive is not emptied between the cases; a number of its own lets each case read
        // back exactly its own line.
        h.utskriftsnummer = ++nr;
        h.aktkundvaluta = f.valuta;
        arkiv(s(), h, {v});
        const Resultat r =
            serverlasning(s(), u"SELECT * FROM Orderarkiv WHERE Rakningsnummer = ?"_s, {QString::number(nr)});
        ASSERT_EQ(r.antal(), 1);
        EXPECT_EQ(r.belopp(0, u"apris"_s), f.apris);
        // Only apris is converted. Caenhetspris and Radsumma keep the cart row's figures, and
        // Valuta says SEK whatever the customer's currency.
        EXPECT_EQ(r.belopp(0, u"Caenhetspris"_s), Money::kronor(2));
        EXPECT_EQ(r.belopp(0, u"Radsumma"_s), Money::kronor(6));
        EXPECT_EQ(r.text(0, u"Valuta"_s), u"SEK"_s);
    }
}

TEST_F(ArkivDb, CompositeRowOfVirkmoGivesOneLinePerProductCountedOnce) {
    s().ftgspecialversion = specialversion::Virkmo;
    // The prices 100 and 40 less the row's 10 per cent give the 90 and 36 checked below. The
    // factors 1 and 2 and the costs 60 and 10 also come from the products.
    produkt(u"A1"_s, 0, {}, 100, 1, 60);
    produkt(u"B2"_s, 0, {}, 40, 2, 10);
    Kundvagnsrad v = vagnrad(u"A1+B2"_s, 2, u"Blandning"_s);
    v.rabatt = 10;
    // The row's own factor of 3 must not reach the lines, which carry 1 and 2 from their products.
    v.prisfaktor = 3;
    v.inpris = Money::kronor(60);
    v.summa = Money::kronor(324); // (90 x 1 + 36 x 2) x 2
    arkiv(s(), huvud(), {v, vagnrad(u"C3"_s, 1)});

    const Resultat r = arkivet();
    ASSERT_EQ(r.antal(), 3);
    EXPECT_EQ(r.text(0, u"Produktnummer"_s), u"A1"_s);
    EXPECT_EQ(r.belopp(0, u"apris"_s), Money::kronor(90));
    EXPECT_EQ(r.tal(0, u"Prisfaktor"_s), 1);
    EXPECT_EQ(r.belopp(0, u"Inpris"_s), Money::kronor(60));
    EXPECT_EQ(r.text(1, u"Produktnummer"_s), u"B2"_s);
    EXPECT_EQ(r.belopp(1, u"apris"_s), Money::kronor(36));
    EXPECT_EQ(r.tal(1, u"Prisfaktor"_s), 2);
    EXPECT_EQ(r.belopp(1, u"Inpris"_s), Money::kronor(10));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(r.text(i, u"Produktnamn"_s), u"Blandning"_s);
    // The row's amount is shared by the products' values (90 : 72); each carries its own cost.
    EXPECT_EQ(r.belopp(0, u"Radsumma"_s), Money::kronor(180));
    EXPECT_EQ(r.belopp(1, u"Radsumma"_s), Money::kronor(144));
    // Quantity x cost x factor of each product: 2 x 60 x 1 = 120 and 2 x 10 x 2 = 40.
    EXPECT_EQ(r.belopp(0, u"Radkostnad"_s), Money::kronor(120));
    EXPECT_EQ(r.belopp(1, u"Radkostnad"_s), Money::kronor(40));
    EXPECT_EQ(r.text(2, u"Produktnummer"_s), u"C3"_s);
    EXPECT_EQ(r.heltal(2, u"Ordning"_s), 3);

    // Under another client key the number is one product.
    s().ftgspecialversion = u"QX"_s;
    Postningshuvud h = huvud();
    h.utskriftsnummer = 7002;
    arkiv(s(), h, {v});
    EXPECT_EQ(antal(u"Orderarkiv"_s, u"Rakningsnummer = '7002'"_s), 1);
}

TEST_F(ArkivDb, CompositeRowWithAMissingProductArchivesNothing) {
    s().ftgspecialversion = specialversion::Virkmo;
    produkt(u"A1"_s, 0, {}, 100);
    // The sound row stands first, so a version that wrote row by row without undoing would leave
    // C3 behind and fail the count.
    EXPECT_THROW(arkiv(s(), huvud(), {vagnrad(u"C3"_s, 1), vagnrad(u"A1+FINNS-EJ"_s, 1)}), DbFel);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 0);
}

TEST_F(ArkivDb, LongTextsAreCutAndNumbersThatDoNotFitRefuseTheWhole) {
    Postningshuvud h = huvud();
    h.Kundnamn = QString(40, u'N');
    h.Markning = QString(50, u'M');
    arkiv(s(), h, {vagnrad(u"P1"_s, 1, QString(90, u'p'))});
    Resultat r = arkivet();
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Kundnamn"_s), QString(35, u'N'));
    EXPECT_EQ(r.text(0, u"Markning"_s), QString(35, u'M'));
    EXPECT_EQ(r.text(0, u"Produktnamn"_s), QString(80, u'p'));

    h.utskriftsnummer = 7002;
    // A customer number of 21 characters is refused, where the long names above were cut. The
    // count stays at 1, which is the line of the first document.
    h.Kundnummer = QString(21, u'9');
    EXPECT_THROW(arkiv(s(), h, {vagnrad(u"P1"_s, 1), vagnrad(u"P2"_s, 1)}), DbFel);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 1);
}

TEST_F(ArkivDb, AFailingLineLeavesNoPartOfTheDocument) {
    // The second of three lines is made to fail, so there is one line before it to take back and
    // one after it that must not be written.
    stoppaInsattningar(u"Orderarkiv"_s, u"Produktnummer"_s, u"P2"_s);
    EXPECT_THROW(arkiv(s(), huvud(), {vagnrad(u"P1"_s, 1), vagnrad(u"P2"_s, 1), vagnrad(u"P3"_s, 1)}), DbFel);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 0);
}
