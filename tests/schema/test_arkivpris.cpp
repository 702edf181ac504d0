// The archive price repair on the archived lines of the company.
#include "schema/arkivpris.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

using namespace Qt::StringLiterals;

// Archive lines are inserted with purchase price, price and price factor all 1 and no timestamp,
// so a line the code under test has touched stands out when las() reads it back.
class ArkivprisDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        // Both this key and level 1 are needed, or rattaarkivpriser throws; the permission test
        // below varies them.
        s().ftgspecialversion = u"Virkmo"_s;
        s().behorighetsniva = 1;
        produkt(s().klientid, u"P1"_s, 40, 100);
        produkt(s().klientid, u"P2"_s, 7.5, 12.34);
        produkt(u"ANNAT"_s, u"P3"_s, 1, 2);
    }
    void produkt(const QString& ftg, const QString& nr, double inpris, double utpris1) {
        miljo->kor(u"INSERT INTO Produktreg (clientid, Prodnummer, Inpris, Utpris1) VALUES (?, ?, ?, ?)"_s,
                   {ftg, nr, inpris, utpris1});
    }
    // The discount is a QVariant so that a line can be stored with NULL as well as with 0.
    void rad(const QString& ftg, const QString& regdatum, const QString& prod, const QVariant& rabatt,
             const QString& rakningsnummer) {
        miljo->kor(u"INSERT INTO Orderarkiv (clientid, Rakningsnummer, Regdatum, Produktnummer, Rabatt, "
                   u"Inpris, apris, "
                   "Prisfaktor) VALUES (?, ?, ?, ?, ?, 1, 1, 1)"_s,
                   {ftg, rakningsnummer, regdatum, prod, rabatt});
    }
    struct Rad {
        Money inpris, apris;
        bool tidsstampel;
        double prisfaktor;
    };
    // An empty ftg means the session's company. The invoice number must find exactly one line;
    // otherwise an empty Rad is returned, so that no row is read from an empty result.
    Rad las(const QString& rakningsnummer, const QString& ftg = {}) {
        const Resultat r = serverlasning(
            s(),
            u"SELECT Inpris, apris, Timestamp, Prisfaktor FROM Orderarkiv WHERE clientid = ? AND Rakningsnummer = ?"_s,
            {ftg.isEmpty() ? s().klientid : ftg, rakningsnummer});
        EXPECT_EQ(r.antal(), 1) << rakningsnummer.toStdString();
        if (r.antal() != 1) return {};
        return {r.belopp(0, u"Inpris"_s), r.belopp(0, u"apris"_s), !r.varde(0, u"Timestamp"_s).isNull(),
                r.tal(0, u"Prisfaktor"_s)};
    }
};

// The first day included is 2000-10-01; the line dated the day before keeps its prices. Each
// invoice number names the case it stands for.
TEST_F(ArkivprisDb, RaderFranStartdatumetFarProduktensPriser) {
    rad(s().klientid, u"2000-09-30"_s, u"P1"_s, 0, u"fore"_s);
    rad(s().klientid, u"2000-10-01"_s, u"P1"_s, 0, u"rabatt0"_s);
    rad(s().klientid, u"2001-01-01"_s, u"P1"_s, 100, u"rabatt100"_s);
    // The product number matches despite lower case and a trailing space, and the discount is
    // taken off the price: 100 less 25 % is 75.
    rad(s().klientid, u"2001-02-01"_s, u"p1 "_s, 25, u"rabatt25"_s);
    // A missing discount counts as none, so the line gets the full 12.34.
    rad(s().klientid, u"2001-03-01"_s, u"P2"_s, QVariant(), u"utanrabatt"_s);
    // Neither an unknown product nor an empty number has prices to fetch, so these two lines are
    // left alone and not counted.
    rad(s().klientid, u"2009-01-01"_s, u"P9"_s, 0, u"saknas"_s);
    rad(s().klientid, u"2009-01-01"_s, u""_s, 0, u"tom"_s);
    rad(u"ANNAT"_s, u"2005-01-01"_s, u"P1"_s, 0, u"annat"_s);
    rad(u"ANNAT"_s, u"2005-01-01"_s, u"P3"_s, 0, u"annat3"_s);

    const Arkivprisresultat r = rattaarkivpriser(s());
    // The four are the three P1 lines from the start date on and the P2 line. The progress text
    // gives date, product and count of the last line changed, not of the later 2009 lines that
    // were passed over.
    EXPECT_EQ(r.antal, 4);
    EXPECT_EQ(r.framsteg(), u"2001-03-01 P2 4"_s);

    struct Fall {
        QString nr;
        Money inpris, apris;
        bool andrad;
    };
    // Raw amounts are ten-thousandths of a krona: 75000 is 7.50 and 123400 is 12.34.
    const QList<Fall> fall{
        {u"fore"_s, Money::kronor(1), Money::kronor(1), false},
        {u"rabatt0"_s, Money::kronor(40), Money::kronor(100), true},
        {u"rabatt100"_s, Money::kronor(40), Money::kronor(0), true},
        {u"rabatt25"_s, Money::kronor(40), Money::kronor(75), true},
        {u"utanrabatt"_s, Money::franRa(75000), Money::franRa(123400), true},
        {u"saknas"_s, Money::kronor(1), Money::kronor(1), false},
        {u"tom"_s, Money::kronor(1), Money::kronor(1), false},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.nr.toStdString());
        const Rad r = las(f.nr);
        EXPECT_EQ(r.inpris, f.inpris);
        EXPECT_EQ(r.apris, f.apris);
        // The timestamp is set on the changed lines alone, so it also reveals a line rewritten
        // with the same values.
        EXPECT_EQ(r.tidsstampel, f.andrad);
        EXPECT_DOUBLE_EQ(r.prisfaktor, 1);
    }
    // Another company's lines stay as they were, even where it has a product of that number.
    for (const QString& nr : {u"annat"_s, u"annat3"_s}) {
        const Rad a = las(nr, u"ANNAT"_s);
        EXPECT_EQ(a.inpris, Money::kronor(1));
        EXPECT_FALSE(a.tidsstampel);
    }
}

// An empty archive is no error: the repair returns a count of 0 instead of throwing.
TEST_F(ArkivprisDb, IngaRaderGerIngenAndring) {
    const Arkivprisresultat r = rattaarkivpriser(s());
    EXPECT_EQ(r.antal, 0);
}

// The line would qualify by date and product, so a missing timestamp shows that the refusal came
// before any write. The key is compared with case, so virkmo is refused, and with the right key
// levels 3 and 0 are refused too.
TEST_F(ArkivprisDb, BaraForSinKlientnyckelOchFullBehorighet) {
    rad(s().klientid, u"2001-01-01"_s, u"P1"_s, 0, u"1"_s);
    struct Fall {
        QString nyckel;
        int niva;
    };
    for (const Fall& f :
         QList<Fall>{{u"virkmo"_s, 1}, {u""_s, 1}, {u"WWW"_s, 1}, {u"Virkmo"_s, 3}, {u"Virkmo"_s, 0}}) {
        SCOPED_TRACE((f.nyckel + u' ' + QString::number(f.niva)).toStdString());
        s().ftgspecialversion = f.nyckel;
        s().behorighetsniva = f.niva;
        EXPECT_FALSE(farRattaArkivpriser(s()));
        EXPECT_THROW(rattaarkivpriser(s()), DbFel);
        EXPECT_FALSE(las(u"1"_s).tidsstampel);
    }
}

// Of the four lines only p1 has the right company, product and date. It gets the factor passed in
// and the purchase price from the product register, 40, while its sales price stays 1, unlike in
// the price repair.
TEST_F(ArkivprisDb, UppdatpfSatterPrisfaktorOchInprisForEnProdukt) {
    rad(s().klientid, u"2000-09-30"_s, u"P1"_s, 0, u"fore"_s);
    rad(s().klientid, u"2001-01-01"_s, u"P1"_s, 0, u"p1"_s);
    rad(s().klientid, u"2001-01-01"_s, u"P2"_s, 0, u"p2"_s);
    rad(u"ANNAT"_s, u"2001-01-01"_s, u"P1"_s, 0, u"annat"_s);
    EXPECT_EQ(uppdatpf(s(), u"P1"_s, 2.5), 1);
    const Rad p1 = las(u"p1"_s);
    EXPECT_DOUBLE_EQ(p1.prisfaktor, 2.5);
    EXPECT_EQ(p1.inpris, Money::kronor(40));
    EXPECT_EQ(p1.apris, Money::kronor(1));
    EXPECT_DOUBLE_EQ(las(u"fore"_s).prisfaktor, 1);
    EXPECT_DOUBLE_EQ(las(u"p2"_s).prisfaktor, 1);
    EXPECT_DOUBLE_EQ(las(u"annat"_s, u"ANNAT"_s).prisfaktor, 1);
}
