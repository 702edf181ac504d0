// The current customer: lookups by number and by name with browsing, what the record holds, and the save.
#include "core/kund.h"
#include "uppslagsmiljo.h"

using namespace Qt::StringLiterals;

// Fills Kundreg with a few customers, looks them up through hamta and checks both the answer and
// the current customer held in s(). That record is the state the steps share: a hit replaces it, a
// miss or an error leaves it, and browsing by name goes on from it. The save tests load a customer
// first, change fields in the record and call sparakund, then read the table back. Rows for the
// company ANNAN check that lookups and saves keep to their own company.
class KundDb : public UppslagDb {
protected:
    // An empty klient puts the row in the session's own company. Columns other than number and
    // name stay null.
    void kund(const QString& nummer, const QString& namn, const QString& klient = {}) {
        rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {nummer, namn}, klient);
    }
    // An empty riktning searches from the text itself instead of browsing past it.
    QString hamta(const QString& text, const QString& typ, const QString& riktning = {}) {
        return hamtakund(s(), text, typ, riktning);
    }
    // Makes every insert into the table fail, as a full disk or a broken connection would.
    void stoppaInsattningar(const QString& tabell) {
        // PostgreSQL triggers must call a function, so that is created first; the other backend
        // takes the RAISE inside the trigger. Both use the fixed name stopp, so call this once per
        // database. Deletes still go through, which lets a save get as far as its insert.
        if (miljo->backend() == Backend::PostgreSQL) {
            miljo->kor(u"CREATE FUNCTION stopp() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN RAISE EXCEPTION 'stopp'; END $$"_s);
            miljo->kor(
                u"CREATE TRIGGER stopp BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION stopp()"_s.arg(
                    tabell));
        } else {
            miljo->kor(
                u"CREATE TRIGGER stopp BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'stopp'); END"_s.arg(
                    tabell));
        }
    }
    // The company is a parameter so that a test can also count the other company's rows.
    int antalRader(const QString& nummer, const QString& klient) {
        return serverlasning(s(), u"SELECT Kundnummer FROM Kundreg WHERE clientid = ? AND Kundnummer = ?"_s,
                             {klient, nummer})
            .antal();
    }
};

TEST_F(KundDb, NummerSokesOchBladdrasSomText) {
    kund(u"1"_s, u"Ett"_s);
    kund(u"100"_s, u"Hundra"_s);
    kund(u"11"_s, u"Elva"_s);
    kund(u"5"_s, u"Annat företags kund"_s, u"ANNAN"_s);
    struct Fall {
        // The fields are the search text, the direction, the expected answer and the number
        // expected to be current afterwards.
        QString text, riktning, svar, aktuell;
    };
    // In order: each step starts from the record the step before left.
    const QList<Fall> fall{
        {u"10"_s, u""_s, u"JA"_s, u"100"_s},             // the first number equal to or after 10 as text
        {u"11"_s, u"Framåt"_s, u"Finns ej"_s, u"100"_s}, // 11 is the last: the record stays
        {u"100"_s, u"Framåt"_s, u"JA"_s, u"11"_s},
        {u"100"_s, u"Bakåt"_s, u"JA"_s, u"1"_s},
        {u"1"_s, u"Bakåt"_s, u"Finns ej"_s, u"1"_s},
        {u"2"_s, u""_s, u"Finns ej"_s, u"1"_s}, // the other company's 5 is never found
        {u"11"_s, u"vilket som helst"_s, u"JA"_s, u"11"_s},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE((f.text + u" "_s + f.riktning).toStdString());
        EXPECT_EQ(hamta(f.text, u"Kundnummer"_s, f.riktning), f.svar);
        EXPECT_EQ(s().aktkundnummer, f.aktuell);
    }
}

TEST_F(KundDb, NamnBladdrasKundForKundAvenNarNamnetDelas) {
    kund(u"3"_s, u"Adler"_s);
    kund(u"9"_s, u"Andersson"_s);
    kund(u"5"_s, u"Andersson"_s);
    kund(u"7"_s, u"Andersson"_s);
    kund(u"2"_s, u"Berg"_s);
    // By name and then number the order is 3, 5, 7, 9, 2. This row would fall between 5 and 7 if
    // the company were not checked.
    kund(u"6"_s, u"Andersson"_s, u"ANNAN"_s);

    // Starts on the middle of the three namesakes, so that there is one to reach in both
    // directions.
    ASSERT_EQ(hamta(u"7"_s, u"Kundnummer"_s), u"JA"_s);
    struct Fall {
        QString riktning, svar, aktuell;
    };
    const QList<Fall> fall{
        {u"Framåt"_s, u"JA"_s, u"9"_s}, {u"Bakåt"_s, u"JA"_s, u"7"_s},        {u"Bakåt"_s, u"JA"_s, u"5"_s},
        {u"Bakåt"_s, u"JA"_s, u"3"_s}, // the last customer before the three, by name then number
        {u"Framåt"_s, u"JA"_s, u"5"_s}, {u"Framåt"_s, u"JA"_s, u"7"_s},       {u"Framåt"_s, u"JA"_s, u"9"_s},
        {u"Framåt"_s, u"JA"_s, u"2"_s}, {u"Framåt"_s, u"Finns ej"_s, u"2"_s}, // Berg is the last by name
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE((s().aktkundnummer + u" "_s + f.riktning).toStdString());
        // The name passed is the current customer's, so the current number decides which namesake
        // comes next. With the name alone, browsing could not step from 5 to 7.
        EXPECT_EQ(hamta(s().aktkundnamn, u"Kundnamn"_s, f.riktning), f.svar);
        EXPECT_EQ(s().aktkundnummer, f.aktuell);
    }
    // A name typed into the box, not the current one's: the search starts at the text.
    EXPECT_EQ(hamta(u"andersson"_s, u"Kundnamn"_s), u"JA"_s);
    // The search ignores case and lands on the lowest number among equal names.
    EXPECT_EQ(s().aktkundnummer, u"5"_s);
    // Now the text equals the current name, so browsing goes on from number 5 to 7 instead of
    // starting over.
    EXPECT_EQ(hamta(u"Andersson"_s, u"Kundnamn"_s, u"Framåt"_s), u"JA"_s);
    EXPECT_EQ(s().aktkundnamn, u"Andersson"_s); // exact compare: "andersson" was not the current name
    EXPECT_EQ(s().aktkundnummer, u"7"_s);
}

TEST_F(KundDb, EttNamnMedApostrofSokasSomDetSkrivs) {
    kund(u"1"_s, u"O'Neill"_s);
    // Gives the search another name to land on if the apostrophe were changed on the way, which is
    // why the name found is checked too.
    kund(u"2"_s, u"Ob"_s);
    const QString text = u"O'Neill"_s;
    EXPECT_EQ(hamta(text, u"Kundnamn"_s), u"JA"_s);
    EXPECT_EQ(s().aktkundnamn, u"O'Neill"_s);
}

TEST_F(KundDb, PostenFyllsMedKundensVarden) {
    rad(u"Kundreg"_s,
        {u"Kundnummer"_s, u"Kundnamn"_s, u"Ort"_s, u"Rabatt"_s, u"Grundnominering"_s, u"Kreditgrans"_s,
         u"Utnyttjadkredit"_s, u"Valuta"_s, u"Serieantal"_s, u"Seriesenast"_s, u"Postgiro"_s},
        {u"42"_s, u"Färghuset"_s, u"Växjö"_s, 2.5, 3, 2500.5, QVariant::fromValue(Money::franRa(123456)),
         u"EUR"_s, 12, 4, u"123-4"_s});
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {u"43"_s, u"Tom"_s});

    ASSERT_EQ(hamta(u"42"_s, u"Kundnummer"_s), u"JA"_s);
    EXPECT_EQ(s().aktkundnamn, u"Färghuset"_s);
    EXPECT_EQ(s().senastkundnummer, u"42"_s);
    EXPECT_EQ(s().aktkundort, u"Växjö"_s);
    EXPECT_DOUBLE_EQ(s().aktkundrabatt, 2.5);
    EXPECT_EQ(s().aktkundgrundnominering, 3);
    // The credit limit is kept as text with a decimal comma, so the stored 2500.5 becomes 2500,5.
    EXPECT_EQ(s().aktkundkreditgrans, u"2500,5"_s);
    EXPECT_EQ(s().aktkundutnyttjadkredit, Money::franRa(123456));
    EXPECT_EQ(s().aktkundvaluta, u"EUR"_s);
    EXPECT_EQ(s().aktkundserieantal, 12);
    EXPECT_DOUBLE_EQ(s().aktkundseriesenast, 4);

    // Null columns: texts empty, numbers 0, the credit limit "0".
    ASSERT_EQ(hamta(u"43"_s, u"Kundnummer"_s), u"JA"_s);
    // Customer 42 was current until now, so an empty town shows that a null overwrites Växjö
    // instead of leaving it.
    EXPECT_EQ(s().aktkundort, u""_s);
    EXPECT_EQ(s().aktkundkreditdagar, 0);
    EXPECT_EQ(s().aktkundkreditgrans, u"0"_s);
    EXPECT_EQ(s().aktkundutnyttjadkredit, Money());
}

TEST_F(KundDb, EttVardeSomPostenInteRymmerLamnarPostenOforandrad) {
    kund(u"1"_s, u"Första"_s);
    // 40000 credit days is more than the record takes, so the lookup of this customer throws.
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Kreditdagar"_s}, {u"2"_s, u"Andra"_s, 40000});
    ASSERT_EQ(hamta(u"1"_s, u"Kundnummer"_s), u"JA"_s);
    EXPECT_THROW(hamta(u"2"_s, u"Kundnummer"_s), DbFel);
    // The name in row 2 is readable, yet nothing of it may reach the record: number, name and last
    // number all still belong to customer 1.
    EXPECT_EQ(s().aktkundnummer, u"1"_s);
    EXPECT_EQ(s().aktkundnamn, u"Första"_s);
    EXPECT_EQ(s().senastkundnummer, u"1"_s);
    // Customer 1 exists, so it is the unknown key type that is refused, with an error and not with
    // "Finns ej".
    EXPECT_THROW(hamta(u"1"_s, u"Postnummer"_s), DbFel);
}

TEST_F(KundDb, SparaErsatterKundenIForetagetOchSkriverTexternaSomDeStar) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Postgiro"_s, u"Bankgiro"_s},
        {u"7"_s, u"Gammal"_s, u"11-2"_s, u"333-4"_s});
    kund(u"7"_s, u"Annat företag"_s, u"ANNAN"_s);
    ASSERT_EQ(hamta(u"7"_s, u"Kundnummer"_s), u"JA"_s);
    s().aktkundnamn = u"Lack, blank & O'Neill"_s;
    s().aktkundrabatt = 2.5;
    // Typed with a decimal comma; 1500,25 is stored as 1500.25, which is 15002500 in raw
    // ten-thousandths.
    s().aktkundkreditgrans = u"1500,25"_s;
    s().aktkundkreditdagar = 30;
    s().aktkundutnyttjadkredit = Money::franRa(99995);
    sparakund(s(), u"7"_s);

    const Resultat r = serverlasning(s(), u"SELECT * FROM Kundreg WHERE clientid = ? AND Kundnummer = ?"_s,
                                     {s().klientid, u"7"_s});
    // One row means that the save replaced the old one and did not add a second.
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Kundnamn"_s), u"Lack, blank & O'Neill"_s);
    EXPECT_DOUBLE_EQ(r.tal(0, u"Rabatt"_s), 2.5);
    EXPECT_EQ(r.belopp(0, u"Kreditgrans"_s), Money::franRa(15002500));
    EXPECT_EQ(r.belopp(0, u"Utnyttjadkredit"_s), Money::franRa(99995));
    EXPECT_EQ(r.heltal(0, u"Kreditdagar"_s), 30);
    // The old row held 11-2 and 333-4 here; after the save both columns are null.
    EXPECT_TRUE(r.varde(0, u"Postgiro"_s).isNull());
    EXPECT_TRUE(r.varde(0, u"Bankgiro"_s).isNull());
    EXPECT_EQ(antalRader(u"7"_s, u"ANNAN"_s), 1);
    EXPECT_EQ(s().aktkundnamn, u"Lack, blank & O'Neill"_s);

    // Saved under another number: the row of the number given goes, the record is stored under its own.
    s().aktkundnummer = u"8"_s;
    // The argument picks the row to remove and the record supplies the number to store, so 7
    // disappears and 8 appears.
    sparakund(s(), u"7"_s);
    EXPECT_EQ(antalRader(u"7"_s, s().klientid), 0);
    EXPECT_EQ(antalRader(u"8"_s, s().klientid), 1);
    EXPECT_EQ(antalRader(u"7"_s, u"ANNAN"_s), 1);
}

TEST_F(KundDb, EnMisslyckadSparningLamnarDenSparadeKunden) {
    kund(u"7"_s, u"Sparad"_s);
    ASSERT_EQ(hamta(u"7"_s, u"Kundnummer"_s), u"JA"_s);
    s().aktkundnamn = u"Ändrad"_s;

    // A limit that is not a number makes the save fail.
    s().aktkundkreditgrans = u"mycket"_s;
    EXPECT_THROW(sparakund(s(), u"7"_s), DbFel);
    // A valid limit again, so that the next failure comes from the stopped insert.
    s().aktkundkreditgrans = u"0"_s;
    stoppaInsattningar(u"Kundreg"_s);
    EXPECT_THROW(sparakund(s(), u"7"_s), DbFel);

    const Resultat r = serverlasning(
        s(), u"SELECT Kundnamn FROM Kundreg WHERE clientid = ? AND Kundnummer = ?"_s, {s().klientid, u"7"_s});
    // The old row must survive both failures. If the removal were kept when the insert fails, the
    // customer would be lost.
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Kundnamn"_s), u"Sparad"_s);
}
