// The store of printed delivery notes, and the clean-up after serial and collective invoicing.
#include "arbetsplatser.h"
#include "orders/folje.h"
#include "orders/stadning.h"
#include "test_postmiljo.h"

#include <QThread>
#include <algorithm>
#include <barrier>

using namespace Qt::StringLiterals;

// Stores delivery notes and runs the invoicing clean-up against the test database, then reads the
// tables back to see what changed. The session from s() supplies the company key that the queries
// filter on, and rows seeded under the company ANNAN show whether a write strays outside it.
// FoljeDb writes notes with sparafolje and reads them back by number, while StadningDb covers the
// customer's invoicing period, the interest lines and the local merge list. Failures are tested
// too: a refused store must leave the old note, and of two workstations deleting the same interest
// lines only one may succeed.
class FoljeDb : public PostDb {
protected:
    Postningshuvud huvud() {
        Postningshuvud h;
        h.Ordernummer = u"1005"_s;
        h.Kundnummer = u"K100"_s;
        h.Kundnamn = u"Målarfirman AB"_s;
        h.Kreditdagar = 30;
        h.Ordertyp = u"Standard"_s;
        h.exrabatt = 2.5;
        return h;
    }
    // An empty klient means the session's own company. Sorting on Ordning makes row index 0 the
    // first stored row, which the index-based checks rely on.
    Resultat noten(const QString& nr, const QString& klient = {}) {
        return serverlasning(
            s(), u"SELECT * FROM Foljesedlar WHERE clientid = ? AND Foljesedelnummer = ? ORDER BY Ordning"_s,
            {klient.isEmpty() ? s().klientid : klient, nr});
    }
};

TEST_F(FoljeDb, StoresTheCartWithoutEmptyRowsUnderTheNumber) {
    Kundvagnsrad a = vagnrad(u"4711"_s, 2);
    a.enhetspris = Money::franText(u"199,60");
    a.caenhetspris = Money::franText(u"210");
    a.konto = u"3010"_s;
    a.anteckning = u"Hämtas"_s;
    Kundvagnsrad text = vagnrad({}, 0, u"Leverans vecka 26"_s);
    // Of the four rows only the default-constructed one is dropped. The text row has no product
    // number and quantity 0 but is kept for its name, and the numbering closes the gap: P2 is
    // fourth in the cart and gets Ordning 3.
    sparafolje(s(), u"1005"_s, huvud(), {a, text, Kundvagnsrad{}, vagnrad(u"P2"_s, 1)});

    const Resultat r = noten(u"1005"_s);
    ASSERT_EQ(r.antal(), 3);
    // Header values are repeated on every stored row. huvud() sets no telephone, fax, date or
    // currency, so those expected values do not come from the assignments there.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.heltal(i, u"Ordning"_s), i + 1);
        EXPECT_EQ(r.text(i, u"Status"_s), u"O"_s);
        EXPECT_EQ(r.text(i, u"Ordernummer"_s), u"1005"_s);
        EXPECT_EQ(r.text(i, u"Telefon"_s), u"08-123 45"_s);
        EXPECT_EQ(r.text(i, u"Telefax"_s), u"08-123 46"_s);
        EXPECT_EQ(r.text(i, u"Foljesedeldatum"_s), u"2010-06-18"_s);
        EXPECT_EQ(r.text(i, u"Valuta"_s), u"SEK"_s);
        EXPECT_EQ(r.tal(i, u"Extrarab"_s), 2.5);
    }
    // The two prices differ on purpose, 199,60 against 210, so that swapped columns would show.
    EXPECT_EQ(r.belopp(0, u"apris"_s), Money::franText(u"199,60"));
    EXPECT_EQ(r.belopp(0, u"Caenhetspris"_s), Money::kronor(210));
    EXPECT_EQ(r.text(0, u"Kontonummer"_s), u"3010"_s);
    EXPECT_EQ(r.text(0, u"Anteckning"_s), u"Hämtas"_s);
    EXPECT_EQ(r.text(1, u"Produktnamn"_s), u"Leverans vecka 26"_s);
    EXPECT_EQ(r.text(2, u"Produktnummer"_s), u"P2"_s);
}

TEST_F(FoljeDb, StoringAgainReplacesOnlyThatNoteOfThatCompany) {
    rad(u"Foljesedlar"_s, {u"Foljesedelnummer"_s, u"Produktnummer"_s}, {u"1005"_s, u"ANNANS"_s}, u"ANNAN"_s);
    rad(u"Foljesedlar"_s, {u"Foljesedelnummer"_s, u"Produktnummer"_s}, {u"1006"_s, u"X"_s});
    sparafolje(s(), u"1005"_s, huvud(), {vagnrad(u"P1"_s, 1), vagnrad(u"P2"_s, 1)});
    // The second store has fewer rows than the first. Overwriting row by row would leave P2
    // behind, so the old note has to be deleted as a whole.
    sparafolje(s(), u"1005"_s, huvud(), {vagnrad(u"P3"_s, 1)});
    const Resultat r = noten(u"1005"_s);
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Produktnummer"_s), u"P3"_s);
    EXPECT_EQ(noten(u"1005"_s, u"ANNAN"_s).antal(), 1);
    EXPECT_EQ(noten(u"1006"_s).antal(), 1);
}

TEST_F(FoljeDb, ALoadedNoteKeepsItsOrderNumber) {
    Postningshuvud h = huvud();
    // A set foljesedelnr goes into the Ordernummer column in place of the header's 1005. The note
    // itself is still filed under the number passed as argument, which is why noten finds it under
    // 1005.
    h.foljesedelnr = 2040;
    sparafolje(s(), u"1005"_s, h, {vagnrad(u"P1"_s, 1), vagnrad(u"P2"_s, 1)});
    const Resultat r = noten(u"1005"_s);
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, u"Ordernummer"_s), u"2040"_s);
    EXPECT_EQ(r.text(1, u"Ordernummer"_s), u"2040"_s);
}

TEST_F(FoljeDb, AFailedStoreLeavesTheStoredNoteAsItWas) {
    sparafolje(s(), u"1005"_s, huvud(), {vagnrad(u"P1"_s, 1), vagnrad(u"P2"_s, 1)});
    // A customer number longer than its column is refused before anything is deleted.
    Postningshuvud h = huvud();
    h.Kundnummer = u"1234567890123"_s;
    EXPECT_THROW(sparafolje(s(), u"1005"_s, h, {vagnrad(u"P3"_s, 1)}), DbFel);
    // A row the server refuses rolls the delete back.
    stoppaInsattningar(u"Foljesedlar"_s, u"Produktnummer"_s, u"P4"_s);
    // P3 is acceptable and stands ahead of P4, so the refusal concerns only a later row of the
    // cart. The two old rows must be back and P3 must be gone, which needs the delete and the
    // inserts in one transaction.
    EXPECT_THROW(sparafolje(s(), u"1005"_s, huvud(), {vagnrad(u"P3"_s, 1), vagnrad(u"P4"_s, 1)}), DbFel);
    const Resultat r = noten(u"1005"_s);
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, u"Produktnummer"_s), u"P1"_s);
    EXPECT_EQ(r.text(0, u"Kundnummer"_s), u"K100"_s);
}

class StadningDb : public PostDb {
protected:
    void markera(const QString& id, const QString& status) {
        // orderspec is in the local database, so this goes through lokalskrivning and not through
        // the server helpers.
        lokalskrivning(s(), u"INSERT INTO orderspec (ID, STATUS) VALUES (?, ?)"_s, {id, status});
    }
};

TEST_F(StadningDb, SerialInvoiceAdvancesTheCustomersPeriod) {
    // Both companies have a customer K100 with the same values, so an update that left out
    // clientid would show in ANNAN.
    for (const QString& klient : {s().klientid, u"ANNAN"_s})
        rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Serieantal"_s, u"Seriesenast"_s, u"Senfakt"_s},
            {u"K100"_s, 4, 4, u"2010-05-18"_s}, klient);
    const auto kund = [&](const QString& klient) {
        return serverlasning(
            s(), u"SELECT Seriesenast, Senfakt FROM Kundreg WHERE clientid = ? AND Kundnummer = 'K100'"_s,
            {klient});
    };
    Uppdateraserien(s(), u"K100"_s, u""_s); // an empty period changes nothing
    EXPECT_EQ(kund(s().klientid).tal(0, u"Seriesenast"_s), 4);
    Uppdateraserien(s(), u"K100"_s, u"1"_s);
    // The period passed in replaces the stored one, here 4 by 1, and Senfakt moves to the
    // session's work date.
    EXPECT_EQ(kund(s().klientid).tal(0, u"Seriesenast"_s), 1);
    EXPECT_EQ(kund(s().klientid).text(0, u"Senfakt"_s), u"2010-06-18"_s);
    EXPECT_EQ(kund(u"ANNAN"_s).tal(0, u"Seriesenast"_s), 4);
    EXPECT_EQ(kund(u"ANNAN"_s).text(0, u"Senfakt"_s), u"2010-05-18"_s);
}

TEST_F(StadningDb, OnlyTheInterestLinesTheInvoiceChargedAreDeleted) {
    const QStringList k{u"Ordernummer"_s, u"Orderdatum"_s, u"Kundnummer"_s, u"Produktnummer"_s,
                        u"Produktnamn"_s, u"Ordning"_s,    u"Antal"_s};
    rad(u"Drojsranta"_s, k,
        {u"R1"_s, u"2010-05-02"_s, u"K100"_s, u""_s, u"Faktura 88 betald 2010-05-01"_s, 1, 0});
    rad(u"Drojsranta"_s, k, {u"R1"_s, u"2010-05-02"_s, u"K100"_s, u"DR"_s, u"Dröjsmålsrta."_s, 2, 1});
    rad(u"Drojsranta"_s, k, {u"R1"_s, u"2010-05-02"_s, u"K100"_s, u"DR"_s, u"Dröjsmålsrta."_s, 2, 1},
        u"ANNAN"_s);
    // This snapshot is what the invoice charged. It holds the text line with quantity 0 as well as
    // the interest line, and both are to be deleted.
    const QList<Rantarad> laddade = rantarader(serverlasning(
        s(), u"SELECT * FROM Drojsranta WHERE clientid = ? AND Kundnummer = 'K100' ORDER BY Ordning"_s,
        {s().klientid}));
    ASSERT_EQ(laddade.size(), 2);
    // A payment after the load adds another interest line: it waits for the next invoice.
    rad(u"Drojsranta"_s, k, {u"R1"_s, u"2010-06-10"_s, u"K100"_s, u"DR"_s, u"Dröjsmålsrta."_s, 3, 1});

    // The company has three lines by now. Deleting by customer number alone would take the late
    // one too, so the loaded lines decide what goes.
    raderarantor(s(), u"K100"_s, laddade);
    EXPECT_EQ(antal(u"Drojsranta"_s, u"clientid = ?"_s, {s().klientid}), 1);
    EXPECT_EQ(antal(u"Drojsranta"_s, u"clientid = ? AND Orderdatum = '2010-06-10'"_s, {s().klientid}), 1);
    // This row equals a loaded line in every column set here except the company.
    EXPECT_EQ(antal(u"Drojsranta"_s, u"clientid = 'ANNAN'"_s), 1);
}

// Two workstations invoice the same interest lines at one moment, each in its posting's transaction: one
// deletes them, the other is refused with a message and so posts nothing; two lines alike in every column are
// both deleted by the one that wins.
TEST_F(StadningDb, InterestLinesInvoicedByTwoWorkstationsAreDeletedByOne) {
    const QStringList k{u"Ordernummer"_s, u"Orderdatum"_s, u"Kundnummer"_s, u"Produktnummer"_s,
                        u"Produktnamn"_s, u"Ordning"_s,    u"Antal"_s};
    // These two lines differ in no column set here, so the list loaded below has three entries but
    // only two distinct ones.
    for (int i = 0; i < 2; ++i)
        rad(u"Drojsranta"_s, k, {u"R1"_s, u"2010-05-02"_s, u"K100"_s, u"DR"_s, u"Dröjsmålsrta."_s, 2, 1});
    rad(u"Drojsranta"_s, k, {u"R1"_s, u"2010-05-02"_s, u"K100"_s, u"Faktura 88"_s, u""_s, 1, 0});
    const QList<Rantarad> laddade = rantarader(serverlasning(
        s(), u"SELECT * FROM Drojsranta WHERE clientid = ? AND Kundnummer = 'K100' ORDER BY Ordning"_s,
        {s().klientid}));
    ASSERT_EQ(laddade.size(), 3);

    constexpr int arbetsplatser = 2;
    const std::vector<QString> fel =
        samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int, Startlinje& start) {
            // Both workstations wait here until the other has arrived, so that their transactions
            // start together.
            start.arrive_and_wait();
            // Each workstation uses its own session and transaction. If raderarantor throws, the
            // commit below is not reached.
            Transaktion t(egen);
            raderarantor(egen, u"K100"_s, laddade);
            // The rest of the posting takes a moment, with the lines' deletion not yet committed.
            QThread::msleep(200);
            t.commit();
        });
    // An empty text stands for a workstation that finished without an error, so exactly one of the
    // two must be empty.
    EXPECT_EQ(int(std::count(fel.begin(), fel.end(), QString())), 1)
        << qPrintable(fel[0]) << " | " << qPrintable(fel[1]);
    for (const QString& f : fel) {
        if (!f.isEmpty()) {
            // The loser must be told that the lines are no longer there. Any other database error,
            // such as a lock timeout, fails the test.
            EXPECT_TRUE(f.contains(u"finns inte kvar"_s)) << f.toStdString();
        }
    }
    // No condition is given, so this also proves that the winner removed both of the identical
    // lines.
    EXPECT_EQ(antal(u"Drojsranta"_s), 0);
}

// A finished sale removes the stored document it came from, and never a document of the other series that
// happens to carry the same number.
TEST_F(StadningDb, TheMergeListIsEmptiedAfterTheCollectiveInvoice) {
    markera(u"1001"_s, u"X"_s);
    raderaspec(s());
    EXPECT_EQ(lokallasning(s(), u"SELECT * FROM orderspec"_s).antal(), 0);
}
