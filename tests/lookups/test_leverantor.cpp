// The current supplier, looked up and browsed by name, emptied; the delivery address of an order.
#include "core/leverantor.h"
#include "uppslagsmiljo.h"

using namespace Qt::StringLiterals;

// Stores suppliers and delivery addresses, calls the lookups and checks the current values they
// leave in s(). hamtaleverantor answers with an empty text on a hit and "Finns ej" on a miss, and
// a miss leaves the current supplier in place. The browsing steps therefore depend on their order,
// since a miss is checked against the supplier found before it.
class LeverantorDb : public UppslagDb {
protected:
    // The town is built from the name, so a record mixing values from two suppliers would show.
    void leverantor(const QString& namn, const QString& klient = {}) {
        rad(u"Levreg"_s, {u"Levnamn"_s, u"Ort"_s}, {namn, u"Ort för "_s + namn}, klient);
    }
};

TEST_F(LeverantorDb, NamnSokesOchBladdras) {
    leverantor(u"Alfa Kemi"_s);
    leverantor(u"Färgmakarna"_s);
    leverantor(u"Zeta"_s);
    leverantor(u"Fbb Annat företag"_s, u"ANNAN"_s);
    struct Fall {
        QString text, typ, riktning, svar, aktuell;
    };
    // In the last step Fbb Annat företag would be the first name from Fb onwards. It belongs to
    // ANNAN, so the search goes on to Färgmakarna, as ä sorts after b.
    const QList<Fall> fall{
        {u"Färg"_s, u"Levnamn"_s, u""_s, u""_s, u"Färgmakarna"_s},
        {u"Färgmakarna"_s, u"Levnamn"_s, u"Framåt"_s, u""_s, u"Zeta"_s},
        {u"Zeta"_s, u"Levnamn"_s, u"Framåt"_s, u"Finns ej"_s, u"Zeta"_s},
        {u"Färgmakarna"_s, u"Levnamn"_s, u"Bakåt"_s, u""_s, u"Alfa Kemi"_s},
        {u"Alfa Kemi"_s, u"Levnamn"_s, u"Bakåt"_s, u"Finns ej"_s, u"Alfa Kemi"_s},
        {u"Färgmakarna"_s, u"levnamn"_s, u""_s, u"Finns ej"_s, u"Alfa Kemi"_s}, // key type compared exactly
        {u"Fb"_s, u"Levnamn"_s, u""_s, u""_s, u"Färgmakarna"_s}, // the other company's name is never read
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE((f.typ + u" "_s + f.text + u" "_s + f.riktning).toStdString());
        EXPECT_EQ(hamtaleverantor(s(), f.text, f.typ, f.riktning), f.svar);
        EXPECT_EQ(s().aktlevnamn, f.aktuell);
        EXPECT_EQ(s().aktlevort, u"Ort för "_s + f.aktuell);
    }
}

TEST_F(LeverantorDb, PostenFyllsOchNollas) {
    rad(u"Levreg"_s,
        {u"Levnamn"_s, u"Kreditdagar"_s, u"Stdlevdagar"_s, u"Vartkundnr"_s, u"Bankkonto"_s, u"URL"_s,
         u"Valuta"_s},
        {u"Nordlack"_s, 30, 5, u"K-991"_s, u"1234 56 789"_s, u"www.nordlack.se"_s, u"NOK"_s});
    rad(u"Levreg"_s, {u"Levnamn"_s}, {u"Tom AB"_s});

    ASSERT_EQ(hamtaleverantor(s(), u"Nordlack"_s, u"Levnamn"_s, u""_s), u""_s);
    EXPECT_EQ(s().aktlevkreditdagar, 30);
    // Standard delivery days are kept as text, unlike the credit days.
    EXPECT_EQ(s().aktlevstdlevdagar, u"5"_s);
    EXPECT_EQ(s().aktlevvartkundnr, u"K-991"_s);
    EXPECT_EQ(s().aktlevbankkonto, u"1234 56 789"_s);
    EXPECT_EQ(s().aktlevurl, u"www.nordlack.se"_s);
    EXPECT_EQ(s().aktlevvaluta, u"NOK"_s);

    ASSERT_EQ(hamtaleverantor(s(), u"Tom AB"_s, u"Levnamn"_s, u""_s), u""_s);
    // Nulls replace Nordlack's values: 30 becomes 0, the text 5 becomes 0 and the customer number
    // becomes empty.
    EXPECT_EQ(s().aktlevkreditdagar, 0);
    EXPECT_EQ(s().aktlevstdlevdagar, u"0"_s);
    EXPECT_EQ(s().aktlevvartkundnr, u""_s);

    // Loads a filled supplier again so that there is something to empty. Emptying sets the
    // delivery days to an empty text, not to the 0 that a null gives.
    ASSERT_EQ(hamtaleverantor(s(), u"Nordlack"_s, u"Levnamn"_s, u""_s), u""_s);
    nollaleverantor(s());
    for (const QString& t : {s().aktlevnamn, s().aktlevvartkundnr, s().aktlevstdlevdagar, s().aktlevurl,
                             s().aktlevbankkonto, s().aktlevvaluta, s().aktlevort})
        EXPECT_EQ(t, u""_s);
    EXPECT_EQ(s().aktlevkreditdagar, 0);
}

TEST_F(LeverantorDb, EttFaltSomInteKanLasasBehallerSittVarde) {
    rad(u"Levreg"_s, {u"Levnamn"_s, u"Kreditdagar"_s, u"Ort"_s}, {u"Stor kredit"_s, 70000, u"Umeå"_s});
    // A value other than 0 tells a field left alone from one set to zero.
    s().aktlevkreditdagar = 14;
    // The 70000 credit days cannot be read, yet the lookup succeeds and fills the town. The
    // customer lookup throws in the like case.
    EXPECT_EQ(hamtaleverantor(s(), u"Stor"_s, u"Levnamn"_s, u""_s), u""_s);
    EXPECT_EQ(s().aktlevkreditdagar, 14);
    EXPECT_EQ(s().aktlevort, u"Umeå"_s);
}

TEST_F(LeverantorDb, LeveransadressenHorTillSinOrder) {
    rad(u"Levadress"_s, {u"Ordernummer"_s, u"Levadress1"_s, u"Levadress2"_s, u"Levadress3"_s},
        {u"10001"_s, u"Bygget"_s, u"Storgatan 1"_s, u"123 45 Ort"_s});
    rad(u"Levadress"_s, {u"Ordernummer"_s, u"Levadress1"_s}, {u"10002"_s, u"Annat företags"_s}, u"ANNAN"_s);

    hamtalevadress(s(), u"10001"_s);
    EXPECT_EQ(s().levadressrad1, u"Bygget"_s);
    EXPECT_EQ(s().levadressrad2, u"Storgatan 1"_s);
    EXPECT_EQ(s().levadressrad3, u"123 45 Ort"_s);
    // Order 10002 exists only for ANNAN, so nothing is found. The three lines must then be
    // emptied, or the address of 10001 would stay and pass for this order's.
    hamtalevadress(s(), u"10002"_s);
    EXPECT_EQ(s().levadressrad1, u""_s);
    EXPECT_EQ(s().levadressrad2, u""_s);
    EXPECT_EQ(s().levadressrad3, u""_s);
}
