// The booking-order queue, the currency rate and the deletes of stored delivery notes and orders.
#include "core/bokorder.h"
#include "uppslagsmiljo.h"

using namespace Qt::StringLiterals;

// Puts rows in through the function under test or through plain SQL on miljo, then reads the
// tables back with serverlasning, so the checks rest on what was stored. The session from s()
// carries the company, TEST, that the calls work in. Rows for ANNAN stand beside it to show that a
// delete stays inside the company.
class BokorderDb : public UppslagDb {};

TEST_F(BokorderDb, EnRadLaggsIKonMedBeloppOchTextSomDeGavs) {
    // The raw amount counts ten-thousandths, so -12345678 is -1234.5678 and uses all four
    // decimals. The account goes in as text and is read back below as a number.
    skapabokorder(s(), u"Kundresbetalningar"_s, u"2010-06-18"_s, u"1510"_s, u"10001 O'Neill & Co"_s,
                  Money::franRa(-12345678), u""_s, u"Bankgiro 55"_s);
    const Resultat r = serverlasning(s(), u"SELECT * FROM Bokorder WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Verifnamn"_s), u"Kundresbetalningar"_s);
    EXPECT_EQ(r.text(0, u"Datum"_s), u"2010-06-18"_s);
    EXPECT_EQ(r.heltal(0, u"Kontonummer"_s), 1510);
    EXPECT_EQ(r.belopp(0, u"Belopp"_s), Money::franRa(-12345678));
    EXPECT_EQ(r.text(0, u"Text"_s), u"10001 O'Neill & Co"_s);
    EXPECT_EQ(r.text(0, u"KS"_s), u""_s);
    EXPECT_EQ(r.text(0, u"ID"_s), u"Bankgiro 55"_s);
}

TEST_F(BokorderDb, Valutakurs) {
    miljo->kor(u"INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES (?, ?)"_s, {u"EUR"_s, 9.75});
    miljo->kor(u"INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES (?, ?)"_s, {u"NOK"_s, QVariant()});
    // Three rows cover a usable rate, a null and a zero; USD gets no row.
    miljo->kor(u"INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES (?, ?)"_s, {u"DKK"_s, 0});
    EXPECT_DOUBLE_EQ(hamtavalutakurs(s(), u"EUR"_s), 9.75);
    EXPECT_DOUBLE_EQ(hamtavalutakurs(s(), u"eur"_s), 9.75);
    // A currency without a row counts as rate 1, while one whose rate is null or zero is refused
    // with an error naming it.
    EXPECT_DOUBLE_EQ(hamtavalutakurs(s(), u"USD"_s), 1);
    for (const QString& utan : {u"NOK"_s, u"DKK"_s}) {
        try {
            hamtavalutakurs(s(), utan);
            ADD_FAILURE() << "ingen vägran för " << utan.toStdString();
        } catch (const DbFel& f) {
            EXPECT_TRUE(f.text().contains(utan)) << f.text().toStdString();
        }
    }
}

TEST_F(BokorderDb, DokumentRaderasMedAllaRaderInomForetaget) {
    // The repeated TEST 1234 shows that a delete takes all rows with the number, 1235 that it
    // takes no neighbour.
    for (const auto& [klient, nummer] : {std::pair{u"TEST"_s, u"1234"_s},
                                         {u"TEST"_s, u"1234"_s},
                                         {u"TEST"_s, u"1235"_s},
                                         {u"ANNAN"_s, u"1234"_s}}) {
        miljo->kor(u"INSERT INTO Foljesedlar (clientid, Foljesedelnummer) VALUES (?, ?)"_s, {klient, nummer});
        miljo->kor(u"INSERT INTO Ordrar (clientid, Ordernummer) VALUES (?, ?)"_s, {klient, nummer});
    }
    auto antal = [this](const QString& tabell, const QString& kolumn, const QString& klient,
                        const QString& nummer) {
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // values are bound.
        return serverlasning(s(), u"SELECT * FROM %1 WHERE clientid = ? AND %2 = ?"_s.arg(tabell, kolumn),
                             {klient, nummer})
            .antal();
    };
    EXPECT_EQ(raderafoljesedel(s(), u"1234"_s), u"Raderar följesedel 1234"_s);
    EXPECT_EQ(antal(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"TEST"_s, u"1234"_s), 0);
    EXPECT_EQ(antal(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"TEST"_s, u"1235"_s), 1);
    EXPECT_EQ(antal(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"ANNAN"_s, u"1234"_s), 1);
    // The answer is the same when no row has the number, so it does not tell whether anything was
    // deleted.
    EXPECT_EQ(raderafoljesedel(s(), u"9999"_s), u"Raderar följesedel 9999"_s);

    raderaorder(s(), u"1234"_s);
    EXPECT_EQ(antal(u"Ordrar"_s, u"Ordernummer"_s, u"TEST"_s, u"1234"_s), 0);
    EXPECT_EQ(antal(u"Ordrar"_s, u"Ordernummer"_s, u"TEST"_s, u"1235"_s), 1);
    EXPECT_EQ(antal(u"Ordrar"_s, u"Ordernummer"_s, u"ANNAN"_s, u"1234"_s), 1);
}
