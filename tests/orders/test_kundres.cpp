// The open item of an invoice in the customer ledger: due date, amount in kronor and texts that fit.
#include "orders/kundres.h"
#include "test_postmiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Builds one invoice header, saves it with sparakundres and reads the Kundres row back through
// SQL, so the checks see what was stored. Tests change only the header fields they care about and
// leave the rest at the defaults set in faktura. The date calculation is tested without a
// database.
class KundresDb : public PostDb {
protected:
    Postningshuvud faktura(const QString& valuta, Money totalt) {
        Postningshuvud h;
        h.utskriftsnummer = 5001;
        h.Kundnummer = u"10"_s;
        h.Kundnamn = u"Färghuset AB"_s;
        h.Kreditdagar = 30;
        h.Totaltfalt = totalt;
        h.aktkundvaluta = valuta;
        return h;
    }
    // Expects exactly one row in the table, so a test that saves repeatedly must empty it in
    // between.
    Money belopp() {
        const Resultat r = serverlasning(s(), u"SELECT Fakturabelopp FROM Kundres"_s);
        EXPECT_EQ(r.antal(), 1);
        return r.belopp(0, u"Fakturabelopp"_s);
    }
};

TEST(Kundres, ForfallodatumRaknasFranArbetsdatum) {
    // June has 30 days: 12 are left after the 18th, and the other 18 lead to 18 July.
    EXPECT_EQ(forfallodatum(u"2010-06-18"_s, 30), u"2010-07-18"_s);
    EXPECT_EQ(forfallodatum(u"2010-12-20"_s, 15), u"2011-01-04"_s);
    EXPECT_EQ(forfallodatum(u"2010-06-18"_s, 0), u"2010-06-18"_s);
}

TEST_F(KundresDb, BeloppetIKronor) {
    // Only EUR gets a rate here: 100 * 10.5 = 1050. The SEK, empty and "E" cases expect the amount
    // unchanged, sign included.
    miljo->kor(u"INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES ('EUR', 10.5)"_s);
    struct Fall {
        QString valuta;
        Money totalt, kronor;
    };
    for (const Fall& f : {Fall{u"EUR"_s, Money::kronor(100), Money::kronor(1050)},
                          Fall{u"SEK"_s, Money::kronor(100), Money::kronor(100)},
                          Fall{{}, Money::kronor(-250), Money::kronor(-250)}, // a credit note
                          Fall{u"E"_s, Money::kronor(100), Money::kronor(100)}}) {
        SCOPED_TRACE(f.valuta.toStdString());
        miljo->kor(u"DELETE FROM Kundres"_s);
        sparakundres(s(), faktura(f.valuta, f.totalt));
        EXPECT_EQ(belopp(), f.kronor);
    }
}

TEST_F(KundresDb, LangaTexterKortasMenPostenSparas) {
    // The phone number is set on the session, not on the header.
    s().aktkundtelefon = u"090-12 34 56"_s;
    Postningshuvud h = faktura(u"SEK"_s, Money::kronor(813));
    h.Kundnamn = QString(50, u'A');
    h.Ort = u"Umeå"_s;
    sparakundres(s(), h);
    const Resultat r = serverlasning(s(), u"SELECT * FROM Kundres WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Kundnamn"_s), QString(35, u'A'));
    EXPECT_EQ(r.text(0, u"Fakturadatum"_s), u"2010-06-18"_s);
    EXPECT_EQ(r.text(0, u"Forfallodatum"_s), u"2010-07-18"_s);
    EXPECT_EQ(r.text(0, u"Telefon"_s), u"090-12 34 56"_s);
    EXPECT_EQ(r.heltal(0, u"Kreditdagar"_s), 30);
    // A customer number that does not fit would tie the item to no customer: refused, nothing stored.
    h.Kundnummer = QString(13, u'1');
    // The count stays at 1 because the row from the first save remains.
    EXPECT_THROW(sparakundres(s(), h), DbFel);
    EXPECT_EQ(antal(u"Kundres"_s), 1);
}
