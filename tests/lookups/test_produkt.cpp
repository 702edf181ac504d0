// The current product: lookups by number, name and bar code, delayed prices, web data, and the save, which
// keeps the stored stock figure.
#include "core/produkt.h"
#include "uppslagsmiljo.h"

#include <QThread>

using namespace Qt::StringLiterals;

// Tests how a product is looked up into the session's aktprod fields and how the record is saved
// back to Produktreg or fordrojd. The tests store rows, call hamta, and check both its answer
// ("JA" or "Finns ej") and the session fields. Those fields outlive each call: a failed lookup
// leaves them alone and a step forwards or backwards may start from them, so the cases in a table
// depend on their order. The save tests change fields after a lookup, save, and read the row back
// through lagrad. Stock is moved by flyttalager, apart from the save, and the last two tests run
// both against the same product.
class ProduktDb : public UppslagDb {
protected:
    // Utpris1 is just filled with the length of the number, 4 for "12-5"; no test that uses this
    // helper reads the price.
    void produkt(const QString& nummer, const QString& namn, const QString& ean = {},
                 const QString& klient = {}) {
        rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Eankod"_s, u"Utpris1"_s},
            {nummer, namn, ean, double(nummer.size())}, klient);
    }
    // The type and direction are const here, so a lookup that rewrites them cannot be observed
    // through this helper. The test with a customer key calls hamtaprodukt itself for that reason.
    QString hamta(const QString& nyckel, const QString& typ, const QString& riktning = {}) {
        return hamtaprodukt(s(), nyckel, typ, riktning);
    }
    // The table name goes into the SQL text because a table cannot be a bound parameter; the
    // company and the number are bound. An empty klient means the session's own company.
    Resultat lagrad(const QString& tabell, const QString& nummer, const QString& klient = {}) {
        return serverlasning(s(), u"SELECT * FROM %1 WHERE clientid = ? AND Prodnummer = ?"_s.arg(tabell),
                             {klient.isEmpty() ? s().klientid : klient, nummer});
    }
};

TEST_F(ProduktDb, NummerNamnOchStreckkod) {
    // By number the company's products run 100, 12-5, 12A, 200, AB12, compared as text and not as
    // numbers. By name they run Lack blank, Penslar, Spackel, Tapetklister, Ytfärg. The steps
    // below follow these two orders.
    produkt(u"100"_s, u"Penslar"_s, u"7310000000017"_s);
    produkt(u"12-5"_s, u"Lack blank"_s);
    produkt(u"12A"_s, u"Spackel"_s);
    produkt(u"200"_s, u"Tapetklister"_s);
    produkt(u"ab12"_s, u"Ytfärg"_s, u"7310000000024"_s);
    produkt(u"101"_s, u"Annat företags"_s, u"7310000000031"_s, u"ANNAN"_s);
    struct Fall {
        QString nyckel, typ, riktning, svar, aktuell;
    };
    // All cases share one session, so aktuell after "Finns ej" is the product found by the last
    // case that succeeded. A name matches on its beginning ("Sp" finds Spackel), and a bar code is
    // matched the same way whatever the direction says.
    const QList<Fall> fall{
        {u"ab12"_s, u"Prodnummer"_s, u""_s, u"JA"_s, u"AB12"_s}, // held in upper case
        {u"AB12"_s, u"Prodnummer"_s, u""_s, u"JA"_s, u"AB12"_s},
        {u"10"_s, u"Prodnummer"_s, u""_s, u"Finns ej"_s, u"AB12"_s},  // exact: 100 is not 10
        {u"12-"_s, u"Prodnummer"_s, u"Framåt"_s, u"JA"_s, u"12-5"_s}, // "-": from the key on, any direction
        {u"100"_s, u"Prodnummer"_s, u"Framåt"_s, u"JA"_s, u"12-5"_s}, // the other company's 101 is passed
        {u"200"_s, u"Prodnummer"_s, u"Bakåt"_s, u"JA"_s, u"12A"_s},
        {u"ab12"_s, u"Prodnummer"_s, u"Framåt"_s, u"Finns ej"_s, u"12A"_s},
        {u"101"_s, u"Prodnummer"_s, u""_s, u"Finns ej"_s, u"12A"_s},
        {u"Sp"_s, u"Prodnamn"_s, u""_s, u"JA"_s, u"12A"_s},
        {u"Spackel"_s, u"Prodnamn"_s, u"Framåt"_s, u"JA"_s, u"200"_s},
        {u"Spackel"_s, u"Prodnamn"_s, u"Bakåt"_s, u"JA"_s, u"100"_s},
        {u"7310000000024"_s, u"EANKod"_s, u"Bakåt"_s, u"JA"_s, u"AB12"_s},
        {u"7310000000031"_s, u"EANKod"_s, u""_s, u"Finns ej"_s, u"AB12"_s},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE((f.typ + u" "_s + f.nyckel + u" "_s + f.riktning).toStdString());
        EXPECT_EQ(hamta(f.nyckel, f.typ, f.riktning), f.svar);
        EXPECT_EQ(s().aktprodnummer, f.aktuell);
    }
}

TEST_F(ProduktDb, NamnesakerKommerIProduktnummerordningOchBladdrasEnOchEn) {
    // Written out of order, and N1 changed after N2 (which moves its row last on a server): the name alone
    // would leave the choice between the two to where the database keeps them.
    produkt(u"N2"_s, u"Lack"_s);
    produkt(u"N1"_s, u"Lack"_s);
    produkt(u"N3"_s, u"Lasyr"_s);
    produkt(u"K1"_s, u"Kitt"_s);
    miljo->kor(u"UPDATE Produktreg SET Utpris1 = 7 WHERE Prodnummer = ?"_s, {u"N1"_s});
    struct Fall {
        QString nyckel, riktning, aktuell;
    };
    // Each step starts from the product the one before found.
    const QList<Fall> fall{
        {u"Lack"_s, u""_s, u"N1"_s},       {u"Lack"_s, u"Framåt"_s, u"N2"_s},
        {u"Lack"_s, u"Framåt"_s, u"N3"_s}, {u"Lasyr"_s, u"Bakåt"_s, u"N2"_s},
        {u"Lack"_s, u"Bakåt"_s, u"N1"_s},  {u"Lack"_s, u"Bakåt"_s, u"K1"_s},
        {u"Kitt"_s, u"Framåt"_s, u"N1"_s}, {u"La"_s, u""_s, u"N1"_s},
        {u"Lasyr"_s, u"Bakåt"_s, u"N2"_s}, {u"Lasy"_s, u"Bakåt"_s, u"N2"_s},
    };
    for (const Fall& f : fall) {
        // The current product is part of the trace because the same key and direction give
        // different answers depending on it.
        SCOPED_TRACE((s().aktprodnummer + u" "_s + f.nyckel + u" "_s + f.riktning).toStdString());
        EXPECT_EQ(hamta(f.nyckel, u"Prodnamn"_s, f.riktning), u"JA"_s);
        EXPECT_EQ(s().aktprodnummer, f.aktuell);
    }
}

// A bar code two products share, and a lookup with no key of its own, find the lowest product number,
// whatever order the rows were written or changed in.
TEST_F(ProduktDb, DeladStreckkodOchUppslagUtanNyckelTarLagstaProduktnumret) {
    produkt(u"E2"_s, u"Lack vit"_s, u"7310000000048"_s);
    produkt(u"E1"_s, u"Lack svart"_s, u"7310000000048"_s);
    miljo->kor(u"UPDATE Produktreg SET Utpris1 = 7 WHERE Prodnummer = ?"_s, {u"E1"_s});
    const struct {
        QString nyckel, typ;
    } fall[] = {{u"7310000000048"_s, u"EANKod"_s}, {u"7310000000048"_s, u"Annat"_s}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.typ.toStdString());
        // Cleared so that E1 must come from this lookup and cannot be left over from the round
        // before.
        s().aktprodnummer.clear();
        EXPECT_EQ(hamta(f.nyckel, f.typ), u"JA"_s);
        EXPECT_EQ(s().aktprodnummer, u"E1"_s);
    }
}

TEST_F(ProduktDb, EnKundnyckelBlirEnExaktSokningPaProduktnummer) {
    produkt(u"1001"_s, u"Grundfärg"_s);
    produkt(u"1002"_s, u"Täckfärg"_s);
    // Variables, because the lookup rewrites both. Had the direction been kept, a step forwards
    // from 1001 would have ended on 1002.
    QString typ = u"Kundnamn"_s;
    QString riktning = u"Framåt"_s;
    EXPECT_EQ(hamtaprodukt(s(), u"1001"_s, typ, riktning), u"JA"_s);
    EXPECT_EQ(s().aktprodnummer, u"1001"_s);
    EXPECT_EQ(typ, u"Prodnummer"_s);
    EXPECT_EQ(riktning, u""_s);
}

TEST_F(ProduktDb, PrisfaktorNollEllerTomLasesSomEtt) {
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Prisfaktor"_s}, {u"1"_s, u"Lack"_s, 0});
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s}, {u"2"_s, u"Olja"_s});
    for (const QString& nr : {u"1"_s, u"2"_s}) {
        // Set to 5 so that the 1 must have been written by the lookup, for a stored 0 as well as
        // for a column that was never filled.
        s().aktprodprisfaktor = 5;
        ASSERT_EQ(hamta(nr, u"Prodnummer"_s), u"JA"_s);
        EXPECT_DOUBLE_EQ(s().aktprodprisfaktor, 1) << nr.toStdString();
    }
}

TEST_F(ProduktDb, EttMisslyckatUppslagBehallerForegaendeProdukt) {
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Utpris1"_s, u"Prisfaktor"_s, u"Antal"_s},
        {u"1"_s, u"Lack"_s, 149.5, 1.23456, 12.5});
    ASSERT_EQ(hamta(u"1"_s, u"Prodnummer"_s), u"JA"_s);
    // franRa counts ten-thousandths: 149.5 is 1495000.
    EXPECT_EQ(s().aktprodutpris1, Money::franRa(1495000));
    // The stored 1.23456 is rounded to three decimals when read.
    EXPECT_DOUBLE_EQ(s().aktprodprisfaktor, 1.235);
    EXPECT_EQ(s().aktprodutpris3, Money());
    EXPECT_DOUBLE_EQ(s().aktprodantal, 12.5);
    // The answer alone tells that nothing was found. The fields still describe product 1, so a
    // caller that skips the answer would go on with the wrong product.
    EXPECT_EQ(hamta(u"2"_s, u"Prodnummer"_s), u"Finns ej"_s);
    EXPECT_EQ(s().aktprodutpris1, Money::franRa(1495000));
    EXPECT_EQ(s().aktprodnamn, u"Lack"_s);
}

// A stored number the record cannot hold fails the lookup before any field is replaced: the record stays
// the previous product whole, not its number with the other product's name and prices.
TEST_F(ProduktDb, EttVardeSomPostenInteRymmerLamnarForegaendeProdukt) {
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Utpris1"_s}, {u"1"_s, u"Lack"_s, 149.5});
    struct Fall {
        const char* kolumn;
        double varde;
    };
    // 70000 and -40000 try both directions, too large and too small.
    const QList<Fall> fall{{"Rabattpris", 70000}, {"Prislista", -40000}, {"Ejrabatt", 1e9}};
    int nr = 2;
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.kolumn);
        // Each case gets a product number of its own, 2, 3 and 4, so the rows do not collide.
        const QString nummer = QString::number(nr++);
        rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Utpris1"_s, QString::fromLatin1(f.kolumn)},
            {nummer, u"Olja"_s, 20, f.varde});
        // Read again in each round, so that the record is known to hold product 1 just before the
        // failing lookup.
        ASSERT_EQ(hamta(u"1"_s, u"Prodnummer"_s), u"JA"_s);
        try {
            hamta(nummer, u"Prodnummer"_s);
            ADD_FAILURE() << "inget fel";
        } catch (const DbFel& e) {
            EXPECT_EQ(e.kod(), 6);
            // The text has to name the column, since the lookup reads many and the code is the
            // same for all three.
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(f.kolumn))) << e.text().toStdString();
        }
        EXPECT_EQ(s().aktprodnummer, u"1"_s);
        EXPECT_EQ(s().aktprodnamn, u"Lack"_s);
        EXPECT_EQ(s().aktprodutpris1, Money::franRa(1495000));
    }
}

TEST_F(ProduktDb, WebbdataLasesBaraForWWWOchFordrojdaRaderHarDatum) {
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Longnamn"_s, u"Nyhet"_s},
        {u"1"_s, u"Lack"_s, u"Blank lack för trä"_s, 1});
    rad(u"fordrojd"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"datum"_s, u"Utpris1"_s},
        {u"1"_s, u"Lack ny"_s, u"2010-07-01"_s, 200});

    // A marker that no row holds: if it survives, the web columns were not read. The stored Nyhet
    // is 1, so the 0 below shows the same.
    s().aktprodlongnamn = u"tidigare"_s;
    ASSERT_EQ(hamta(u"1"_s, u"Prodnummer"_s), u"JA"_s);
    EXPECT_EQ(s().aktprodlongnamn, u"tidigare"_s);
    EXPECT_EQ(s().aktprodnyhet, 0);

    s().ftgspecialversion = u"WWW"_s;
    ASSERT_EQ(hamta(u"1"_s, u"Prodnummer"_s), u"JA"_s);
    EXPECT_EQ(s().aktprodlongnamn, u"Blank lack för trä"_s);
    EXPECT_EQ(s().aktprodnyhet, 1);

    // Moves the lookup from Produktreg to fordrojd, so the name, the date and the price of 200
    // come from the other row with the same number.
    s().fordrojdsok = u"Ja"_s;
    ASSERT_EQ(hamta(u"1"_s, u"Prodnummer"_s), u"JA"_s);
    EXPECT_EQ(s().aktprodnamn, u"Lack ny"_s);
    EXPECT_EQ(s().aktproddatum, u"2010-07-01"_s);
    EXPECT_EQ(s().aktprodutpris1, Money::kronor(200));
    EXPECT_EQ(s().aktprodlongnamn, u"Blank lack för trä"_s); // a delayed row has no web data
}

TEST_F(ProduktDb, VarjePrislistaLasesTillSinEgenPris) {
    QStringList kolumner{u"Prodnummer"_s};
    Parametrar varden{u"P7"_s};
    for (int lista = 1; lista <= 7; ++lista) {
        kolumner.append(u"Utpris%1"_s.arg(lista));
        // Every list gets a different price, 10.5, 20.5 and so on up to 70.5, so a list read from
        // its neighbour's column would show.
        varden.append(lista * 10 + 0.5);
    }
    rad(u"Produktreg"_s, kolumner, varden);
    ASSERT_EQ(hamta(u"P7"_s, u"Prodnummer"_s), u"JA"_s);
    for (int lista = 1; lista <= 7; ++lista)
        EXPECT_EQ(s().aktprodutpris(lista), Money::franDouble(lista * 10 + 0.5)) << "prislista " << lista;
}

TEST_F(ProduktDb, SparaSkriverPostenITabellenForLaget) {
    // Levforpack, Kfp and Longnamn are filled beforehand so that the nulls after the save can only
    // come from the save.
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Levforpack"_s, u"Kfp"_s, u"Longnamn"_s},
        {u"P1"_s, u"Gammal"_s, u"6"_s, 2, u"lång"_s});
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s}, {u"P1"_s, u"Annat företags"_s}, u"ANNAN"_s);
    ASSERT_EQ(hamta(u"P1"_s, u"Prodnummer"_s), u"JA"_s);
    s().aktprodnamn = u"Lack, blank"_s;
    // The apostrophe and the comma would break an SQL text put together from the values; they must
    // come back unchanged.
    s().aktprodgrupp = u"O'Brien, 1"_s;
    s().aktprodutpris2 = Money::franRa(1234567);
    s().aktprodprisfaktor = 1.5;
    // The ny fields are what the save writes: this one ends up in Komment1 and nyrabattfran in
    // Rabattfran.
    s().nykomment1 = u"2010-06-18"_s;
    s().nyrabattfran = u"2010-06-01"_s;
    s().aktprodbladderaktiv = 1;
    QString nummer = u"  P1 "_s;
    // The number is trimmed in the caller's own variable, so "  P1 " is "P1" afterwards and the
    // row is stored under that.
    sparaproduktreg(s(), nummer, u""_s);
    EXPECT_EQ(nummer, u"P1"_s);

    Resultat r = lagrad(u"Produktreg"_s, u"P1"_s);
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Prodnamn"_s), u"Lack, blank"_s);
    EXPECT_EQ(r.text(0, u"Produktgrupp"_s), u"O'Brien, 1"_s);
    EXPECT_EQ(r.belopp(0, u"Utpris2"_s), Money::franRa(1234567));
    EXPECT_DOUBLE_EQ(r.tal(0, u"Prisfaktor"_s), 1.5);
    EXPECT_EQ(r.text(0, u"Komment1"_s), u"2010-06-18"_s);
    EXPECT_EQ(r.text(0, u"Rabattfran"_s), u"2010-06-01"_s);
    EXPECT_DOUBLE_EQ(r.tal(0, u"Bladderaktiv"_s), 1);
    for (const QString& tom : {u"Levforpack"_s, u"Kfp"_s, u"Longnamn"_s})
        EXPECT_TRUE(r.varde(0, tom).isNull()) << tom.toStdString();
    EXPECT_EQ(s().aktprodnamn, u"Lack, blank"_s);
    // The other company has a product with the same number, which the save must not touch.
    EXPECT_EQ(lagrad(u"Produktreg"_s, u"P1"_s, u"ANNAN"_s).text(0, u"Prodnamn"_s), u"Annat företags"_s);

    // Delayed mode writes into fordrojd, with its date; web data stays out of it.
    s().ftgspecialversion = u"WWW"_s;
    s().aktproddatum = u"2010-08-01"_s;
    // The last argument picks the table: "Fördröjd" writes to fordrojd, an empty one to
    // Produktreg.
    sparaproduktreg(s(), u"P1"_s, u"Fördröjd"_s);
    r = lagrad(u"fordrojd"_s, u"P1"_s);
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"datum"_s), u"2010-08-01"_s);
    EXPECT_EQ(r.text(0, u"Prodnamn"_s), u"Lack, blank"_s);

    // A second date is a second future price; saving one date again leaves the other as it was.
    s().aktproddatum = u"2010-09-01"_s;
    s().aktprodutpris(1) = Money::kronor(90);
    sparaproduktreg(s(), u"P1"_s, u"Fördröjd"_s);
    s().aktproddatum = u"2010-08-01"_s;
    s().aktprodutpris(1) = Money::kronor(80);
    sparaproduktreg(s(), u"P1"_s, u"Fördröjd"_s);
    // Dates written year first sort as text in calendar order, which fixes which price is row 0
    // and which is row 1.
    r = serverlasning(s(), u"SELECT datum, Utpris1 FROM fordrojd WHERE clientid = ? ORDER BY datum"_s,
                      {s().klientid});
    // Three saves but two rows: 2010-08-01 was written twice and 2010-09-01 once. Product number
    // and date together decide which row is replaced.
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, u"datum"_s), u"2010-08-01"_s);
    EXPECT_EQ(r.belopp(0, u"Utpris1"_s), Money::kronor(80));
    EXPECT_EQ(r.text(1, u"datum"_s), u"2010-09-01"_s);
    EXPECT_EQ(r.belopp(1, u"Utpris1"_s), Money::kronor(90));

    // With the client key "WWW" the web data is written.
    s().aktprodlongnamn = u"Blank lack"_s;
    sparaproduktreg(s(), u"P1"_s, u""_s);
    EXPECT_EQ(lagrad(u"Produktreg"_s, u"P1"_s).text(0, u"Longnamn"_s), u"Blank lack"_s);
}

TEST_F(ProduktDb, SparaSkriverInteOverLagersaldotSomAndratsUnderTiden) {
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Antal"_s}, {u"P1"_s, u"Lack"_s, 10});
    ASSERT_EQ(hamta(u"P1"_s, u"Prodnummer"_s), u"JA"_s);
    ASSERT_DOUBLE_EQ(s().aktprodantal, 10);

    // Another workstation sells 3 while this one edits the product.
    EXPECT_EQ(flyttalager(s(), u"P1"_s, -3), 1);
    s().aktprodnamn = u"Lack blank"_s;
    // The record still says 10. Writing that figure would bring back the 3 that were sold, so the
    // save has to store the new name and leave Antal at 7.
    sparaproduktreg(s(), u"P1"_s, u""_s);
    Resultat r = lagrad(u"Produktreg"_s, u"P1"_s);
    ASSERT_EQ(r.antal(), 1);
    EXPECT_DOUBLE_EQ(r.tal(0, u"Antal"_s), 7);
    EXPECT_EQ(r.text(0, u"Prodnamn"_s), u"Lack blank"_s);

    // A new product starts with the record's figure; another company's stock is never moved.
    s().aktprodnummer = u"P2"_s;
    s().aktprodantal = 4;
    sparaproduktreg(s(), u"P2"_s, u""_s);
    EXPECT_DOUBLE_EQ(lagrad(u"Produktreg"_s, u"P2"_s).tal(0, u"Antal"_s), 4);
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Antal"_s}, {u"P2"_s, 50}, u"ANNAN"_s);
    // 4 + 2.5 = 6.5 for the session's company, while the same number under "ANNAN" keeps its 50.
    EXPECT_EQ(flyttalager(s(), u"P2"_s, 2.5), 1);
    EXPECT_DOUBLE_EQ(lagrad(u"Produktreg"_s, u"P2"_s).tal(0, u"Antal"_s), 6.5);
    EXPECT_DOUBLE_EQ(lagrad(u"Produktreg"_s, u"P2"_s, u"ANNAN"_s).tal(0, u"Antal"_s), 50);
    // An unknown product is reported as 0 rows and not as an exception, so the caller has to look
    // at the return value.
    EXPECT_EQ(flyttalager(s(), u"P9"_s, 1), 0);
}

TEST_F(ProduktDb, LagerflyttarFranFleraArbetsplatserRaknasAlla) {
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Antal"_s}, {u"P1"_s, u"Lack"_s, 1000});
    const Session& session = s();
    QList<QThread*> tradar;
    for (int i = 0; i < 4; ++i) {
        tradar.append(QThread::create([&session] {
            for (int n = 0; n < 25; ++n)
                flyttalager(session, u"P1"_s, -1);
            // Qt ties a database connection to the thread that opened it, so the closing has to
            // happen here, before the thread ends.
            stangAnslutningar();
        }));
    }
    // Meanwhile this workstation saves the product it read before the moves.
    ASSERT_EQ(hamta(u"P1"_s, u"Prodnummer"_s), u"JA"_s);
    for (QThread* t : tradar)
        t->start();
    // The record holds the figure from its lookup throughout. If one of these ten saves wrote it,
    // the moves made so far would be lost.
    for (int n = 0; n < 10; ++n)
        sparaproduktreg(s(), u"P1"_s, u""_s);
    for (QThread* t : tradar) {
        // A QThread must have finished before it is deleted, and the stock below is final only
        // when all four are done.
        t->wait();
        delete t;
    }
    // 1000 less 4 x 25 moves of one each.
    EXPECT_DOUBLE_EQ(lagrad(u"Produktreg"_s, u"P1"_s).tal(0, u"Antal"_s), 900);
}
