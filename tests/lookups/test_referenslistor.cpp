// Reference lists loaded into the session, the account lookups on the chart, account classes and the
// days of a month.
#include "core/referenslistor.h"
#include "uppslagsmiljo.h"

using namespace Qt::StringLiterals;

// Tests the lists that are loaded from the database into the session, the account lookups, and two
// plain calculations, account class and days in a month. The database tests insert rows, call a
// ladda function and check the session's list, which each load replaces. Loads are limited to the
// session's company, and the chart also to the fiscal year in rakenskapsid, which must be set
// first. The last two tests use TEST and not the fixture, as they need neither session nor tables.
class ReferenslistorDb : public UppslagDb {};

TEST_F(ReferenslistorDb, ProduktgrupperHelaRegistretAvenEfterEnTomKod) {
    laddaprodgrupper(s());
    EXPECT_TRUE(s().prodgrupplista.isEmpty());
    EXPECT_EQ(s().antalprodgrupper, 0);

    rad(u"prodgrupper"_s, {u"Grupp"_s, u"Gruppnamn"_s, u"Gruppnummer"_s, u"fron"_s, u"tom"_s},
        {u"A"_s, u"Lacker"_s, u"1"_s, u"A"_s, u"C"_s});
    // Stored between "A" and "T": a load that stopped at the first empty code would miss "T".
    rad(u"prodgrupper"_s, {u"Grupp"_s, u"Gruppnamn"_s}, {u""_s, u"Utan kod"_s});
    rad(u"prodgrupper"_s, {u"Grupp"_s, u"Gruppnamn"_s}, {u"T"_s, u"Tapeter"_s});
    rad(u"prodgrupper"_s, {u"Grupp"_s, u"Gruppnamn"_s}, {u"X"_s, u"Annat företags"_s}, u"ANNAN"_s);
    laddaprodgrupper(s());
    ASSERT_EQ(s().prodgrupplista.size(), 3);
    EXPECT_EQ(s().antalprodgrupper, 3);
    QStringList grupper;
    for (const Prodgrupp& g : s().prodgrupplista)
        grupper.append(g.grupp);
    // Sorted before comparing, so the test does not depend on the order in which the database
    // returns the rows.
    grupper.sort();
    EXPECT_EQ(grupper, (QStringList{u""_s, u"A"_s, u"T"_s}));
    for (const Prodgrupp& g : s().prodgrupplista) {
        if (g.grupp != u"A"_s) continue;
        EXPECT_EQ(g.gruppnamn, u"Lacker"_s);
        EXPECT_EQ(g.gruppnummer, u"1"_s);
        EXPECT_EQ(g.fron, u"A"_s);
        EXPECT_EQ(g.tom, u"C"_s);
    }
}

TEST_F(ReferenslistorDb, TextregisterLaddasOmHelaUtanTakOchUtanRester) {
    // Table and column names cannot be bound parameters, so they go into the SQL text. The texts
    // are numbered from 1: "Text 1", "Text 2" and so on.
    auto lagg = [this](const QString& tabell, const QString& kolumn, int antal) {
        for (int i = 1; i <= antal; ++i)
            miljo->kor(u"INSERT INTO %1 (ClientID, %2) VALUES (?, ?)"_s.arg(tabell, kolumn),
                       {s().klientid, u"Text %1"_s.arg(i)});
    };
    lagg(u"levvilkor"_s, u"levvilktext"_s, 31);
    lagg(u"levsatt"_s, u"levsatttext"_s, 3);
    miljo->kor(u"INSERT INTO varref (ClientID, varref, refkod) VALUES (?, ?, ?)"_s,
               {s().klientid, u"Anna Berg"_s, u"AB"_s});
    miljo->kor(u"INSERT INTO varref (ClientID, varref, refkod) VALUES (?, ?, ?)"_s,
               {u"ANNAN"_s, u"Per Ek"_s, u"PE"_s});

    laddaleveransvillkor(s());
    EXPECT_EQ(s().leveransvillkorlista.size(),
              31); // the 31st term would be lost when the register is saved back
    laddaleveranssatt(s());
    EXPECT_EQ(s().leveranssattlista.size(), 3);
    laddavarref(s());
    ASSERT_EQ(s().varreflista.size(), 1);
    EXPECT_EQ(s().varreflista[0].varref, u"Anna Berg"_s);
    EXPECT_EQ(s().varreflista[0].refkod, u"AB"_s);

    // The list already holds three texts. A load that appended would give five; replacing it gives
    // the two that are left.
    miljo->kor(u"DELETE FROM levsatt WHERE ClientID = ? AND levsatttext = ?"_s, {s().klientid, u"Text 2"_s});
    laddaleveranssatt(s());
    QStringList satt = s().leveranssattlista;
    satt.sort();
    EXPECT_EQ(satt, (QStringList{u"Text 1"_s, u"Text 3"_s}));

    // A register that cannot be read gives an empty list and no message.
    miljo->kor(u"DROP TABLE levsatt"_s);
    laddaleveranssatt(s());
    EXPECT_TRUE(s().leveranssattlista.isEmpty());
}

TEST_F(ReferenslistorDb, KontoplanenForAktuelltRakenskapsar) {
    s().rakenskapsid = u"2010"_s;
    // Every account gets 12.5 in Marsbudget and no other month, so March must read 12.5 and
    // January zero.
    auto konto = [this](const QString& ar, const QString& nr, const QString& namn, int momstyp, double ib) {
        miljo->kor(
            u"INSERT INTO Kontoplan (ClientID, RakenskapID, Kontonummer, Kontonamn, Momstyp, Ingaendebalans, "
            "Marsbudget) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            {s().klientid, ar, nr, namn, momstyp, ib, 12.5});
    };
    konto(u"2010"_s, u"1930"_s, u"Företagskonto"_s, 0, 1500.25);
    konto(u"2010"_s, u"3010"_s, u"Försäljning"_s, 1, 0);
    konto(u"2010"_s, u""_s, u"Utan nummer"_s, 0, 0);
    konto(u"2010"_s, u"3010"_s, u"Försäljning 25 %"_s, 2, 0);
    konto(u"2009"_s, u"2610"_s, u"Utgående moms"_s, 0, 0);

    laddakontoplan(s());
    // Five rows are stored and one belongs to 2009. The account without a number and both rows for
    // 3010 are kept.
    ASSERT_EQ(s().kontoplanlista.size(), 4);
    for (const Kontoplanrad& k : s().kontoplanlista) {
        if (k.kontonummer != u"1930"_s) continue;
        // The class is not among the inserted columns; it follows from the account number.
        EXPECT_EQ(k.kontoklass, u"Kassa och bank"_s);
        EXPECT_EQ(k.ingaendebalans, Money::franRa(15002500));
        EXPECT_EQ(k.marsbudget, Money::franRa(125000));
        EXPECT_EQ(k.janbudget, Money());
    }
    EXPECT_EQ(hamtakontonamn(s(), u"1930"_s), u"Företagskonto"_s);
    EXPECT_EQ(hamtakontonamn(s(), u" 1930"_s), u"Finns ej"_s);        // compared exactly
    EXPECT_EQ(hamtakontonamn(s(), u"3010"_s), u"Försäljning 25 %"_s); // the last of two answers
    EXPECT_EQ(hamtakontonamn(s(), u"2610"_s), u"Finns ej"_s);         // another fiscal year
    EXPECT_EQ(hamtakontonamn(s(), u""_s), u"Finns ej"_s);
    // The VAT type also comes from the last 3010 row, 2 and not 1.
    EXPECT_EQ(hamtamomstyp(s(), u"3010"_s), 2);
    EXPECT_EQ(hamtamomstyp(s(), u"1930"_s), 0);
    // 0 is a real type, as 1930 shows, so an unknown account has to answer nullopt.
    EXPECT_EQ(hamtamomstyp(s(), u"9999"_s), std::nullopt);

    // The chart's failure reaches the window that loads it.
    miljo->kor(u"DROP TABLE Kontoplan"_s);
    EXPECT_THROW(laddakontoplan(s()), DbFel);
    // The four accounts from the load above must be gone after the failure, so that an old chart
    // is not taken for the current one.
    EXPECT_TRUE(s().kontoplanlista.isEmpty());
}

TEST(Referenslistor, Kontoklasser) {
    struct Fall {
        QString konto, klass;
    };
    // 1099 and 1100, like 6999 and 7000, sit on either side of a class limit, while 7950 and 10000
    // belong to no class. Blanks inside the number are skipped, so " 19 30" counts as 1930, and
    // "2440abc" counts by its leading digits. An empty account lands in the first class.
    const QList<Fall> fall{
        {u"1930"_s, u"Kassa och bank"_s},
        {u"2610"_s, u"Moms och särskilda punktskatter"_s},
        {u"3010"_s, u"Rörelsens inkomster/intäkter"_s},
        {u"7950"_s, u""_s},
        {u"1099"_s, u"Immateriella anläggningstillgångar"_s},
        {u"1100"_s, u"Byggnader och mark"_s},
        {u"8000"_s, u"Finansiella poster"_s},
        {u"6999"_s, u"Övriga rörelseutgifter"_s},
        {u"7000"_s, u"Personal kostnader"_s},
        {u"9999"_s, u"Observationskonto"_s},
        {u"10000"_s, u""_s},
        {u" 19 30"_s, u"Kassa och bank"_s},
        {u"2440abc"_s, u"Kortfristiga skulder"_s},
        {u""_s, u"Immateriella anläggningstillgångar"_s},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(hamtakontoklass(f.konto), f.klass) << f.konto.toStdString();
}

TEST(Referenslistor, DagarIManaden) {
    struct Fall {
        QString datum, dagar;
    };
    // 2000 is divisible by 400 and is a leap year; 2100 is divisible by 100 only and is not. A
    // month 13 is not refused but gets 31 days.
    const QList<Fall> fall{
        {u"2000-02-10"_s, u"29"_s}, {u"2024-02-01"_s, u"29"_s}, {u"2100-02-01"_s, u"28"_s},
        {u"2011-02-28"_s, u"28"_s}, {u"2011-04-01"_s, u"30"_s}, {u"2011-11-01"_s, u"30"_s},
        {u"2011-01-01"_s, u"31"_s}, {u"2011-12-01"_s, u"31"_s}, {u"2011-13-01"_s, u"31"_s},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(hamtadagarimanad(f.datum), f.dagar) << f.datum.toStdString();
    // The month must always be a number, but the year matters only in February: "abcd" throws
    // there and is ignored in March.
    EXPECT_THROW(hamtadagarimanad(u"2011-xx-01"_s), DbFel);
    EXPECT_THROW(hamtadagarimanad(u"abcd-02-01"_s), DbFel);
    EXPECT_EQ(hamtadagarimanad(u"abcd-03-01"_s), u"31"_s);
}
