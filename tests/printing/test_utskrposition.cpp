// Print-position layouts: the loader, the once-per-session loading of the prints, the resets to the
// built-in layouts and the editor's save, on both databases.
#include "printing/skrivare.h"
#include "printing/utskrposition.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

using namespace Qt::StringLiterals;

namespace {

// The tests put rows straight into the server table, run the layout functions and then compare up
// to three places: the stored rows, the layout held in the session and the local work table
// Utskriftpositioner. Editing copies a layout into the work table and saving writes it back from
// there, while a reset goes from the built-in list to both the server and the session. Session
// layouts count from 1 but query results and built-in lists from 0, so position 73 is l[73] in
// memory and row 72 in a result.
class UtskrpositionDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapatabell(s(), u"utskrposition"_s);
        skapaarbetstabell(s(), u"Utskriftpositioner"_s);
    }
    // Writes past the session, so a layout already loaded there doesn't notice the new row. x and
    // y are variants so that a test can store NULL.
    void lagra(const QString& klient, const QString& typ, int positnr, const QString& namn, const QVariant& x,
               const QVariant& y, const QVariant& svenska = u""_s) {
        miljo->kor(
            u"INSERT INTO utskrposition (clientid, utskrifttyp, positnr, namn, xpos, ypos, svenska, english) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {klient, typ, positnr, namn, x, y, svenska, u""_s});
    }
    // The stored layout of a company and kind, in position order.
    Resultat lagrat(const QString& klient, const QString& typ) {
        // The row index equals positnr - 1 only while the numbers run from 1 without gaps, which
        // is why the tests check the count or the numbering.
        return serverlasning(s(),
                             u"SELECT positnr, namn, xpos, ypos, svenska, english FROM utskrposition "
                             "WHERE clientid = ? AND utskrifttyp = ? ORDER BY positnr"_s,
                             {klient, typ});
    }
    // A null that still carries the type double, for binding NULL to a numeric column.
    const QVariant inget = QVariant(QMetaType::fromType<double>());
};

} // namespace

// Stored out of order, with gaps at 3 and a foreign row on that number both from another company
// and from another kind. If either filter were dropped, the third slot would no longer hold
// "fyra".
TEST_F(UtskrpositionDb, LaddarRadernaIPositionsordning) {
    lagra(s().klientid, fakturatyp, 4, u"fyra"_s, 40, 44, u"Fyra"_s);
    lagra(s().klientid, fakturatyp, 1, u"ett"_s, 10, 11, u"Ett"_s);
    lagra(s().klientid, fakturatyp, 2, u"två"_s, inget, 22, QVariant(QMetaType::fromType<QString>()));
    lagra(u"ANNAN"_s, fakturatyp, 3, u"annans"_s, 99, 99);
    lagra(s().klientid, kvittotyp, 3, u"kvitto"_s, 5, 5);
    laddautskrposition(s(), fakturatyp);
    const Positionslayout& l = s().fakturapositioner;
    EXPECT_EQ(l[1].namn, u"ett"_s);
    EXPECT_EQ(l[1].x(), 10);
    EXPECT_EQ(l[1].y(), 11);
    EXPECT_EQ(l[1].svenska, u"Ett"_s);
    EXPECT_EQ(l[2].namn, u"två"_s);
    EXPECT_TRUE(l[2].xpos.has_value()); // a null x loads as 0: the item is off
    EXPECT_EQ(l[2].x(), 0);
    EXPECT_EQ(l[2].svenska, u""_s);
    EXPECT_EQ(l[3].namn, u"fyra"_s); // position 4 is the third row
    EXPECT_EQ(l[3].x(), 40);
    EXPECT_TRUE(l[4].namn.isEmpty());
    EXPECT_TRUE(l.laddad.isEmpty()); // the flag is the caller's
    EXPECT_TRUE(s().kvittopositioner[1].namn.isEmpty());
}

// One row more than the layout takes: row 100 is the last one kept, and index 101 can still be
// read but is empty.
TEST_F(UtskrpositionDb, FlerRaderAnLayoutenRymsIgnoreras) {
    for (int i = 1; i <= 101; ++i)
        lagra(s().klientid, fakturatyp, i, u"p%1"_s.arg(i), i, i);
    laddautskrposition(s(), fakturatyp);
    EXPECT_EQ(s().fakturapositioner.sistarad(), 100);
    EXPECT_EQ(s().fakturapositioner[100].namn, u"p100"_s);
    EXPECT_TRUE(s().fakturapositioner[101].namn.isEmpty());
}

// Loading overwrites just the slots it has rows for and doesn't clear the rest. After the delete
// 90 rows come back with x = 7, so slot 90 changes while slots 91 to 95 keep the first load's
// values.
TEST_F(UtskrpositionDb, OmladdningEfterKrympningBehallerDeSistaRaderna) {
    for (int i = 1; i <= 95; ++i)
        lagra(s().klientid, fakturatyp, i, u"p%1"_s.arg(i), i, i);
    laddautskrposition(s(), fakturatyp);
    miljo->kor(u"DELETE FROM utskrposition WHERE clientid = ? AND positnr > 90"_s, {s().klientid});
    miljo->kor(u"UPDATE utskrposition SET xpos = 7 WHERE clientid = ?"_s, {s().klientid});
    laddautskrposition(s(), fakturatyp);
    EXPECT_EQ(s().fakturapositioner[90].x(), 7);
    EXPECT_EQ(s().fakturapositioner[91].x(), 91);
    EXPECT_EQ(s().fakturapositioner[95].namn, u"p95"_s);
}

TEST_F(UtskrpositionDb, OkandTypOchSaknadTabellLagrarInget) {
    laddautskrposition(s(), u"Offert"_s);
    EXPECT_TRUE(utskrpositioner(s(), u"Offert"_s)[1].namn.isEmpty());
    // Planted in memory only, to show that a failed read leaves the layout as it was.
    s().kvittopositioner.rader[1].namn = u"kvar"_s;
    ASSERT_TRUE(raderatabell(s(), u"utskrposition"_s));
    QString fel;
    EXPECT_FALSE(laddautskrposition(s(), kvittotyp, &fel));
    EXPECT_FALSE(fel.isEmpty());
    EXPECT_EQ(s().kvittopositioner[1].namn, u"kvar"_s);
    // A layout that could not be read is not marked as read: the next print tries again.
    EXPECT_FALSE(utskrpositionerladdade(s(), kvittotyp));
    EXPECT_EQ(utskrpositioner(s(), kvittotyp)[1].namn, u"kvar"_s);
    EXPECT_TRUE(s().kvittopositioner.laddad.isEmpty());
}

TEST_F(UtskrpositionDb, UtskrifternaLaddarEnGangPerSession) {
    lagra(s().klientid, fakturatyp, 1, u"Rubrikl"_s, 160, 1, u"Faktura"_s);
    EXPECT_EQ(utskrpositioner(s(), fakturatyp)[1].x(), 160);
    EXPECT_EQ(s().fakturapositioner.laddad, u"JA"_s);
    // Changes the table behind the session's back; since laddad is already "JA", the next call
    // answers from memory.
    miljo->kor(u"UPDATE utskrposition SET xpos = 150 WHERE clientid = ?"_s, {s().klientid});
    EXPECT_EQ(utskrpositioner(s(), fakturatyp)[1].x(),
              160); // another workstation's change waits for the next login
    // A company without a layout prints with the built-in one, stores nothing, and the table is not read
    // again.
    EXPECT_EQ(utskrpositioner(s(), kvittotyp)[11].y(), standardkvittopositioner()[10].ypos);
    EXPECT_EQ(s().kvittopositioner.laddad, u"JA"_s);
    // Stored after the built-in layout was taken into use, so this row stays unseen for the rest
    // of the session.
    lagra(s().klientid, kvittotyp, 1, u"Rubrikl"_s, 150, 1);
    EXPECT_EQ(utskrpositioner(s(), kvittotyp)[1].x(), standardkvittopositioner()[0].xpos);
}

TEST_F(UtskrpositionDb, StandardfakturanErsatterHelaLayoutenForFöretaget) {
    // 120 old rows against 95 built-in ones: overwriting by position would leave 96 to 120 behind,
    // so the count of 95 below requires the old rows to be deleted.
    for (int i = 1; i <= 120; ++i)
        lagra(s().klientid, fakturatyp, i, u"gammal"_s, 1, 1, u"Etikett"_s);
    lagra(u"ANNAN"_s, fakturatyp, 1, u"annans"_s, 99, 99);
    lagra(s().klientid, foljesedeltyp, 1, u"egen"_s, 12, 13);
    // The built-in invoice layout ends at 95, so these slots show whether a reset touches memory
    // beyond its own rows.
    for (int i = 96; i <= 100; ++i)
        s().fakturapositioner.rader[size_t(i)].namn = u"laddad %1"_s.arg(i);
    s().fakturapositioner.laddad = u"JA"_s;
    // A row of another kind, because a reset empties the whole work table and not just the kind
    // being reset.
    lokalskrivning(s(), u"INSERT INTO Utskriftpositioner (utskrifttyp, positnr) VALUES ('Följesedel', 1)"_s);
    QList<int> framsteg;
    aterstallpositioner(s(), fakturatyp, [&](int v) { framsteg.append(v); });

    const Resultat r = lagrat(s().klientid, fakturatyp);
    ASSERT_EQ(r.antal(), 95);
    for (int i = 0; i < 95; ++i)
        EXPECT_EQ(r.heltal(i, u"positnr"_s), i + 1);
    EXPECT_EQ(r.text(72, u"namn"_s), u"Radhöjd "_s); // the trailing blank is stored
    EXPECT_EQ(r.tal(72, u"xpos"_s), 4);
    EXPECT_EQ(r.text(42, u"svenska"_s), u"Ápris"_s);
    EXPECT_EQ(r.text(42, u"english"_s), u"@"_s);
    EXPECT_EQ(r.text(2, u"svenska"_s), u""_s); // labels the table lacks are emptied
    EXPECT_EQ(r.tal(40, u"xpos"_s), 0);        // no back-order heading
    for (int i = 86; i < 95; ++i)
        EXPECT_EQ(r.tal(i, u"xpos"_s), 0) << i; // no giro form

    EXPECT_EQ(lagrat(u"ANNAN"_s, fakturatyp).text(0, u"namn"_s), u"annans"_s);
    EXPECT_EQ(lagrat(s().klientid, foljesedeltyp).text(0, u"namn"_s), u"egen"_s);

    const Positionslayout& l = s().fakturapositioner;
    EXPECT_EQ(l[73].namn, u"Radhöjd "_s);
    EXPECT_EQ(l[70].x(), 220);
    EXPECT_EQ(l[96].namn, u"laddad 96"_s);
    EXPECT_EQ(l.laddad, u"JA"_s);
    EXPECT_TRUE(lokallasning(s(), u"SELECT * FROM Utskriftpositioner"_s).tom());
    // One report of 5 and then one for each row written, 5 + row number: row 1 gives 6 and row 95
    // gives 100.
    ASSERT_EQ(framsteg.size(), 96);
    EXPECT_EQ(framsteg.first(), 5);
    EXPECT_EQ(framsteg[1], 6);
    EXPECT_EQ(framsteg.last(), 100);
}

TEST_F(UtskrpositionDb, StandardlayouternaForFoljesedelOchKvitto) {
    // pos counts from 1, and forstaFramsteg is the second value reported, the one for the first
    // row.
    struct Fall {
        QString typ;
        int antal;
        int pos;
        QString namn;
        double x, y;
        int forstaFramsteg, sistaFramsteg;
    };
    // The delivery note reports 5 + row number, so 73 rows end at 78. The receipt goes up by 2 a
    // row, so 50 rows end at 100.
    const QList<Fall> fall{
        {foljesedeltyp, 73, 25, u"Produktstart"_s, 88, 0, 6, 78},
        {foljesedeltyp, 73, 72, u"Streck "_s, 0, 0, 6, 78},
        {kvittotyp, 50, 48, u"Sidbyte"_s, 0, 124, 2, 100},
        {kvittotyp, 50, 50, u"Radhöjd "_s, 0, 4, 2, 100},
        {kvittotyp, 50, 29, u"summav"_s, 190, 0, 2, 100},
        {kvittotyp, 50, 44, u"Telekvnl"_s, 20, 20, 2, 100},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn.toStdString());
        // Position 80 lies beyond both layouts, so it disappears only if the reset deletes first.
        // Repeated kinds also exercise a reset on top of an earlier one.
        lagra(s().klientid, f.typ, 80, u"över"_s, 1, 1, u"Etikett"_s);
        QList<int> framsteg;
        aterstallpositioner(s(), f.typ, [&](int v) { framsteg.append(v); });
        const Resultat r = lagrat(s().klientid, f.typ);
        ASSERT_EQ(r.antal(), f.antal);
        EXPECT_EQ(r.text(f.pos - 1, u"namn"_s), f.namn);
        EXPECT_EQ(r.tal(f.pos - 1, u"xpos"_s), f.x);
        EXPECT_EQ(r.tal(f.pos - 1, u"ypos"_s), f.y);
        // The joined text is empty only when both labels are, so one comparison covers the two
        // columns.
        for (int i = 0; i < r.antal(); ++i)
            EXPECT_EQ(r.text(i, u"svenska"_s) + r.text(i, u"english"_s), u""_s);
        EXPECT_EQ(framsteg.value(1), f.forstaFramsteg);
        EXPECT_EQ(framsteg.last(), f.sistaFramsteg);
        EXPECT_EQ((*positionslayout(s(), f.typ))[f.pos].namn, f.namn);
    }
    EXPECT_TRUE(lagrat(s().klientid, fakturatyp).tom());
}

TEST_F(UtskrpositionDb, EnMisslyckadSkrivningLamnarLayoutenOrord) {
    // Has to come before the block, as the invoice layout has a position 50 of its own. NOT VALID
    // lets PostgreSQL accept the constraint without checking that existing row.
    aterstallpositioner(s(), fakturatyp);
    // The database refuses position 50 of the next write.
    if (miljo->backend() == Backend::SQLite)
        miljo->kor(u"CREATE TRIGGER stopp BEFORE INSERT ON utskrposition WHEN NEW.positnr = 50 "
                   "BEGIN SELECT RAISE(ABORT, 'stopp'); END"_s);
    else
        miljo->kor(
            u"ALTER TABLE utskrposition ADD CONSTRAINT stopp CHECK (positnr <> 50 OR xpos = 4711) NOT VALID"_s);
    s().kvittopositioner.rader[1].namn = u"orörd"_s;
    // Position 50 is the last row of the receipt layout, so the empty result below shows that no
    // part of a failed write is kept. The session's layout must not change either.
    EXPECT_THROW(aterstallpositioner(s(), kvittotyp), DbFel);
    EXPECT_TRUE(lagrat(s().klientid, kvittotyp).tom());
    EXPECT_EQ(s().kvittopositioner[1].namn, u"orörd"_s);

    // Fills the work table that the save reads; the edit on the next line is made there, and the
    // server still has 160.
    editerapositioner(s(), fakturatyp);
    lokalskrivning(s(), u"UPDATE Utskriftpositioner SET xpos = 150 WHERE positnr = 1"_s);
    EXPECT_THROW(sparapositioner(s(), fakturatyp), DbFel);
    const Resultat r = lagrat(s().klientid, fakturatyp);
    // A save replaces the stored rows, so finding all 95 with the old x shows that the removal was
    // undone along with the inserts.
    EXPECT_EQ(r.antal(), 95);
    EXPECT_EQ(r.tal(0, u"xpos"_s), 160);
    EXPECT_EQ(s().fakturapositioner[1].x(), 160);
}

// The work table is empty here because nothing was opened for editing. The save then returns false
// and keeps the stored layout instead of replacing it with no rows.
TEST_F(UtskrpositionDb, SparaUtanRaderAndrarIngenting) {
    aterstallpositioner(s(), fakturatyp);
    EXPECT_FALSE(sparapositioner(s(), fakturatyp));
    EXPECT_EQ(lagrat(s().klientid, fakturatyp).antal(), 95);
}
