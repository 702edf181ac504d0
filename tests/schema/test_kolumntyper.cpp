// What the column types promise on both backends: texts compare as the system's server compares them,
// money keeps four decimals, whole-number columns round, and each company sees only its own rows.
#include "schema/tabeller.h"
#include "testmiljo.h"

using namespace Qt::StringLiterals;

// Writes values with miljo->kor or serverskrivning, reads them back with serverlasning and
// compares what the database kept or matched. SetUp makes the tables before each test, and the
// rows are kept apart by clientid. The tests that loop over cases clear the case before, except
// where an update is meant to work on the row already there. Where a read could round on its own,
// the database is made to add or double the column, so that a digit kept too many shows in the
// result.
class KolumntyperDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
    }
};

TEST_F(KolumntyperDb, TexterJamforsUtanSkiftlageOchAvslutandeBlanksteg) {
    struct Fall {
        QString sparat, sokt;
        bool hittas;
    };
    // The first six pairs differ only in a trailing blank or in letter case, Å and Ö included, and
    // must match. The last three set the limits: a missing last letter, A for Ä and a leading
    // blank still make different texts.
    const QList<Fall> fall{
        {u"Nästa räkningsnummer "_s, u"Nästa räkningsnummer"_s, true},
        {u"Nästa räkningsnummer"_s, u"Nästa räkningsnummer "_s, true},
        {u"Nästa fakturanummer"_s, u"Nästa Fakturanummer"_s, true},
        {u"Nästa verifnummer 2010"_s, u"NÄSTA VERIFNUMMER 2010"_s, true},
        {u"ÅKESSON"_s, u"åkesson"_s, true},
        {u"Öberg"_s, u"öBERG"_s, true},
        {u"Nästa ordernummer"_s, u"Nästa ordernumme"_s, false},
        {u"Ärlig"_s, u"Arlig"_s, false},
        {u" Nästa kundnr"_s, u"Nästa kundnr"_s, false},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE((f.sparat + u" / "_s + f.sokt).toStdString());
        // Without this the second case would meet the first one's row as well, since the two
        // stored names compare equal.
        miljo->kor(u"DELETE FROM nummerserier WHERE clientid = ?"_s, {s().klientid});
        miljo->kor(u"INSERT INTO nummerserier (clientid, Serienamn, Next1) VALUES (?, ?, 7)"_s,
                   {s().klientid, f.sparat});
        const Resultat r =
            serverlasning(s(), u"SELECT Next1 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
                          {s().klientid, f.sokt});
        // Checked before the count, so that a failed statement is not taken for a search that
        // found nothing, which three of the cases expect.
        ASSERT_TRUE(r.ok()) << r.fel().toStdString();
        EXPECT_EQ(r.antal(), f.hittas ? 1 : 0);
    }
}

TEST_F(KolumntyperDb, ForetagetsNyckelJamforsSomText) {
    // The key is stored as 'Test ' and asked for as TEST below, so it must match in spite of both
    // the case and the trailing blank.
    miljo->kor(u"INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn) VALUES ('Test ', '100', 'ÅKESSON')"_s);
    const Resultat r =
        serverlasning(s(), u"SELECT Kundnamn FROM Kundreg WHERE clientid = ? AND Kundnamn = ?"_s,
                      {u"TEST"_s, u"åkesson"_s});
    ASSERT_EQ(r.antal(), 1);
    // Only the comparison ignores case; the name comes back in the capitals it was stored with.
    EXPECT_EQ(r.text(0, u"Kundnamn"_s), u"ÅKESSON"_s);
}

TEST_F(KolumntyperDb, PrefixsokningHittarNamnSomFortsatterMedSvenskaBokstaver) {
    for (const QString& namn : {u"Färg"_s, u"Fönsterkitt"_s, u"Fasadfärg"_s, u"Golvlack"_s, u"Åtgärd"_s})
        miljo->kor(u"INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn) VALUES (?, ?, ?)"_s,
                   {s().klientid, namn, namn});
    struct Fall {
        QString borjan;
        int antal;
    };
    // F must reach Färg and Fönsterkitt as well as Fasadfärg, so a search that stops at "Fz" would
    // find one name and not three. The beginning "fä" finds Färg but not Fasadfärg, where those
    // letters come later in the name.
    for (const Fall& f :
         QList<Fall>{{u"F"_s, 3}, {u"fä"_s, 1}, {u"FÖ"_s, 1}, {u"å"_s, 1}, {u"G"_s, 1}, {u"x"_s, 0}}) {
        SCOPED_TRACE(f.borjan.toStdString());
        const Backend b = serverbackend(s());
        // The condition is written for the backend and takes its value from borjarMedVarde, so the
        // two go together; the company's key is bound first because its placeholder stands first.
        const Resultat r = serverlasning(s(),
                                         u"SELECT Prodnamn FROM Produktreg WHERE clientid = ? AND "_s +
                                             borjarMedVillkor(b, u"Prodnamn"_s),
                                         {s().klientid, borjarMedVarde(f.borjan)});
        ASSERT_TRUE(r.ok()) << r.fel().toStdString();
        EXPECT_EQ(r.antal(), f.antal);
    }
}

TEST_F(KolumntyperDb, BeloppHallerFyraDecimalerOchAvrundasBortFranNoll) {
    struct Fall {
        double skrivet;
        Money last;
    };
    // franRa counts ten-thousandths: 0.12345 becomes 1235, that is 0.1235, and -0.12345 becomes
    // -0.1235, the half going away from zero. Neither 0.12345 nor 2.00005 is exact as a double,
    // yet both must round as the decimal halves they are written as.
    const QList<Fall> fall{
        {0.12345, Money::franRa(1235)},  {-0.12345, Money::franRa(-1235)},
        {2.00005, Money::franRa(20001)}, {1234567.89, Money::franRa(12345678900)},
        {0.00004, Money::franRa(0)},     {12.5, Money::franRa(125000)},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.skrivet);
        miljo->kor(u"DELETE FROM Kassabok WHERE clientid = ?"_s, {s().klientid});
        // Written twice: the sum shows what the database itself keeps, not what a read rounds to.
        for (int i = 0; i < 2; ++i)
            miljo->kor(u"INSERT INTO Kassabok (clientid, Belopp) VALUES (?, ?)"_s, {s().klientid, f.skrivet});
        const Resultat r = serverlasning(
            s(),
            u"SELECT Belopp, (SELECT SUM(Belopp) FROM Kassabok WHERE clientid = ?) AS summa FROM Kassabok "
            "WHERE clientid = ?"_s,
            {s().klientid, s().klientid});
        ASSERT_EQ(r.antal(), 2);
        EXPECT_EQ(r.belopp(0, u"Belopp"_s), f.last);
        // Two rows of 0.12345 kept as written would add up to 0.2469; rounded in each row they
        // give 0.1235 + 0.1235 = 0.2470.
        EXPECT_EQ(r.belopp(0, u"summa"_s), f.last + f.last);
    }
}

TEST_F(KolumntyperDb, BeloppAvrundasOcksaNarRadenAndras) {
    // The row starts at a whole amount, so the rounding seen at the end can only come from the
    // update.
    miljo->kor(u"INSERT INTO Produktreg (clientid, Prodnummer, Inpris) VALUES (?, 'P1', 1)"_s,
               {s().klientid});
    miljo->kor(u"UPDATE Produktreg SET Inpris = ? WHERE clientid = ?"_s, {0.12345, s().klientid});
    const Resultat r = serverlasning(
        s(), u"SELECT SUM(Inpris) + SUM(Inpris) AS dubbelt FROM Produktreg WHERE clientid = ?"_s,
        {s().klientid});
    // An unrounded 0.12345 would double to 0.2469, raw 2469.
    EXPECT_EQ(r.belopp(0, u"dubbelt"_s), Money::franRa(2470));
}

// The program rounds amounts before it writes them, so the embedded database writes such a row once; a value
// written unrounded from elsewhere is still rounded by the database itself, at the cost of a second write.
TEST_F(KolumntyperDb, AvrundatBeloppSkrivsEnGangOavrundatAvrundasAvDatabasen) {
    if (miljo->backend() != Backend::SQLite) GTEST_SKIP() << "the rounding triggers are the embedded database's";
    // total_changes() counts the rows the triggers write as well.
    auto skrivningar = [this](const QString& sql, const Parametrar& p) {
        const auto fore = serverlasning(s(), u"SELECT total_changes()"_s).varde(0, 0).toLongLong();
        serverskrivning(s(), sql, p);
        return serverlasning(s(), u"SELECT total_changes()"_s).varde(0, 0).toLongLong() - fore;
    };
    struct Fall {
        QString sql;
        QVariant varde;
        int skrivningar;
        Money last;
    };
    const QString ny = u"INSERT INTO Produktreg (clientid, Prodnummer, Inpris, Brytlista) VALUES (?, 'P1', ?, 2)"_s;
    const QString andrad = u"UPDATE Produktreg SET Inpris = ? WHERE clientid = ?"_s;
    // Amounts with at most four decimals, such as 12.3450, 7 and -0.0005, need one write; 0.12345
    // and 2.00005 need a second to be rounded. The inserts must come before the updates, which
    // change the row that the last insert left.
    const QList<Fall> fall{
        {ny, QVariant::fromValue(Money::franRa(123450)), 1, Money::franRa(123450)},
        {ny, 0.12345, 2, Money::franRa(1235)},
        {ny, 7, 1, Money::kronor(7)},
        {andrad, QVariant::fromValue(Money::franRa(-5)), 1, Money::franRa(-5)},
        {andrad, 2.00005, 2, Money::franRa(20001)},
        {andrad, 12.5, 1, Money::franRa(125000)},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE((f.sql + u" "_s + f.varde.toString()).toStdString());
        // Done outside the counted statement, so the deleted row does not add to the count.
        if (f.sql == ny) serverskrivning(s(), u"DELETE FROM Produktreg WHERE clientid = ?"_s, {s().klientid});
        // The insert binds the company first and the amount second, the update the other way
        // round.
        const Parametrar p = f.sql == ny ? Parametrar{s().klientid, f.varde} : Parametrar{f.varde, s().klientid};
        EXPECT_EQ(skrivningar(f.sql, p), f.skrivningar);
        const Resultat r = serverlasning(
            s(), u"SELECT SUM(Inpris) + SUM(Inpris) AS dubbelt FROM Produktreg WHERE clientid = ?"_s,
            {s().klientid});
        EXPECT_EQ(r.belopp(0, u"dubbelt"_s), f.last + f.last);
    }
}

TEST_F(KolumntyperDb, HeltalskolumnerAvrundasHalvorBortFranNoll) {
    struct Fall {
        double skrivet;
        int last;
    };
    // 2.5 tells the rule apart from rounding to the nearest even number, which would give 2; 3.5
    // gives 4 either way.
    for (const Fall& f : QList<Fall>{{2.5, 3}, {-2.5, -3}, {2.4, 2}, {3.5, 4}, {7, 7}, {0.49, 0}}) {
        SCOPED_TRACE(f.skrivet);
        miljo->kor(u"DELETE FROM Orderarkiv WHERE clientid = ?"_s, {s().klientid});
        miljo->kor(u"INSERT INTO Orderarkiv (clientid, Extrarab) VALUES (?, ?)"_s, {s().klientid, f.skrivet});
        const Resultat r = serverlasning(
            s(), u"SELECT Extrarab, Extrarab * 2 AS dubbelt FROM Orderarkiv WHERE clientid = ?"_s,
            {s().klientid});
        ASSERT_EQ(r.antal(), 1);
        EXPECT_DOUBLE_EQ(r.tal(0, u"Extrarab"_s), f.last);
        // Doubled in the database, a 2.5 that was rounded only when read would give 5 and not 6.
        EXPECT_DOUBLE_EQ(r.tal(0, u"dubbelt"_s), 2 * f.last);
    }
    // Changes the row that the loop's last case left at 0; 4.5 must become 5, where rounding to
    // even would give 4.
    miljo->kor(u"UPDATE Orderarkiv SET Extrarab = ? WHERE clientid = ?"_s, {4.5, s().klientid});
    EXPECT_DOUBLE_EQ(serverlasning(s(), u"SELECT Extrarab FROM Orderarkiv"_s).tal(0, u"Extrarab"_s), 5);
}

// Both companies have a customer 100, so the number alone does not identify a row: a delete
// without clientid would take B's customer along with A's.
TEST_F(KolumntyperDb, TvaForetagMedSammaKundnummerHallsIsar) {
    for (const QString& ftg : {u"A"_s, u"B"_s})
        miljo->kor(u"INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn) VALUES (?, '100', ?)"_s,
                   {ftg, u"Kund hos "_s + ftg});
    // A save of company A's customer: delete its row and insert it again.
    miljo->kor(u"DELETE FROM Kundreg WHERE clientid = ? AND Kundnummer = ?"_s, {u"A"_s, u"100"_s});
    miljo->kor(u"INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn) VALUES (?, '100', 'Ny')"_s, {u"A"_s});
    for (const auto& [ftg, namn] :
         QList<std::pair<QString, QString>>{{u"A"_s, u"Ny"_s}, {u"B"_s, u"Kund hos B"_s}}) {
        const Resultat r = serverlasning(
            s(), u"SELECT Kundnamn FROM Kundreg WHERE clientid = ? AND Kundnummer = ?"_s, {ftg, u"100"_s});
        // Exactly one row each: A's old row is gone and not doubled by the insert, and B's is
        // still there.
        ASSERT_EQ(r.antal(), 1) << ftg.toStdString();
        EXPECT_EQ(r.text(0, u"Kundnamn"_s), namn);
    }
}

TEST_F(KolumntyperDb, TidsstampelTarDatumOchTidSomText) {
    miljo->kor(u"INSERT INTO Orderarkiv (clientid, Timestamp) VALUES (?, ?)"_s,
               {s().klientid, u"2010-06-18 14:05:00"_s});
    const Resultat r =
        serverlasning(s(), u"SELECT Timestamp FROM Orderarkiv WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    // Only the date is compared, because the text after it depends on whether the driver hands
    // back a text or a QDateTime, which Qt writes with a T before the time.
    EXPECT_TRUE(r.varde(0, u"Timestamp"_s).toString().startsWith(u"2010-06-18"_s));
}
