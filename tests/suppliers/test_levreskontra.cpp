// The supplier ledger's listings, the total of the marked rows, the manual adjustment and the printed
// list "Leverantörskuld".
#include "levmiljo.h"
#include "printing/utskriftsenhet.h"
#include "suppliers/levresjustering.h"
#include "suppliers/levreskontra.h"
#include "suppliers/levskuldlista.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the ledger tests. The path is two steps: levresurval fills a local listing from the
// server tables Levres and Levresarkiv and answers with an empty string when it went well, then
// levresrader reads that listing back in a chosen order. A test must therefore make its selection
// before it asks for rows.
class LevresDb : public LevDb {
protected:
    // Reads whatever the latest levresurval left behind and makes no selection of its own. The
    // default order, Tillagd, shows the rows as the selection put them there, which is how the
    // tests check each selection's own sorting.
    QStringList nummer(Levresordning o = Levresordning::Tillagd) {
        QStringList n;
        for (const Levresrad& r : levresrader(s(), o))
            n << r.levresnummer;
        return n;
    }
    // Adds up the client's open invoices on the server, not the local listing, so it sees what an
    // adjustment really stored. The adding is done in Money, row by row, and gives zero when there
    // are no rows.
    Money oppetTotalt() {
        const Resultat r =
            serverlasning(s(), u"SELECT Fakturabelopp FROM Levres WHERE clientid = ?"_s, {s().klientid});
        Money m;
        for (int i = 0; i < r.antal(); ++i)
            m += r.belopp(i, u"Fakturabelopp"_s);
        return m;
    }
};

TEST_F(LevresDb, LikaNamnOchDatumListasILevresnummerordning) {
    // Stored out of number order, the last one rewritten: what decides between invoices of one supplier and
    // date is the ledger number, not where the database keeps them. The payment runs write their files in
    // this order.
    for (const char* nr : {"13", "11", "12"}) {
        // Both giro numbers are filled in so that the same three invoices qualify for the bank
        // giro, the postal giro and the manual listing alike.
        levres(QString::fromLatin1(nr), u"Berg"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10, u"123-4567"_s,
               u"12345-6"_s);
        // The paid twins get the numbers 213, 211 and 212. Their payment date, 2010-06-10, is
        // later than the 2010-06-01 asked for below, so they still count as debt on that day.
        levres(u"2"_s + QLatin1String(nr), u"Berg"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10, {}, {},
               u"2010-06-10"_s, u"Levresarkiv"_s);
    }
    // Assigning the column to itself leaves every value as it was; only the place where the row is
    // kept can change.
    miljo->kor(u"UPDATE Levres SET Fakturabelopp = Fakturabelopp WHERE Levresnr = '13'"_s);
    miljo->kor(u"UPDATE Levresarkiv SET Fakturabelopp = Fakturabelopp WHERE Levresnr = '213'"_s);
    const QStringList oppna{u"11"_s, u"12"_s, u"13"_s};
    const QStringList betalda{u"211"_s, u"212"_s, u"213"_s};
    // Supplier, invoice date and due date are the same throughout, so only the ledger number is
    // left to sort on. In the listing of debt per date the open invoices come first and the paid
    // ones after them.
    const struct {
        Levresurval urval;
        const char* text;
        QStringList nummer;
    } fall[] = {
        {Levresurval::Forfallodatum, "2010-06-18", oppna},
        {Levresurval::Levskuldperdatum, "2010-06-01", oppna + betalda},
        {Levresurval::Bankgiro, "2010-06-18", oppna},
        {Levresurval::Postgiro, "2010-06-18", oppna},
        {Levresurval::Manuell, "2010-06-18", oppna},
        {Levresurval::Perlevbetald, "Berg", betalda},
        {Levresurval::Perlev, "Berg", oppna},
    };
    for (const auto& f : fall) {
        // The message is checked before the rows, since a selection that failed would leave
        // nummer() reading a listing that does not belong to this case.
        EXPECT_EQ(levresurval(s(), f.urval, QString::fromLatin1(f.text), false), QString()) << f.text;
        EXPECT_EQ(nummer(), f.nummer) << f.text << " " << int(f.urval);
    }
}

TEST_F(LevresDb, TommaVardenListasForstPaBadaDatabaserna) {
    // Written after the others, so that the order rows were kept in cannot put them first: an invoice
    // without a ledger number, one without a supplier name, and a paid one without a due date. They come
    // first, where the embedded database has them, on the server too.
    const QString giro = u"123-4567"_s;
    levres(u"11"_s, u"Berg"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10, giro);
    levres(u"12"_s, u"Alm"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10, giro);
    levres(u"212"_s, u"Berg"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10, {}, {}, u"2010-06-10"_s,
           u"Levresarkiv"_s);
    levres(QString(), u"Ek"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10, giro);
    levres(u"13"_s, QString(), u"2010-05-01"_s, u"2010-06-01"_s, 10, giro);
    levres(u"211"_s, u"Berg"_s, u"2010-05-01"_s, QString(), 10, {}, {}, u"2010-06-10"_s, u"Levresarkiv"_s);
    // The missing value counts only in the column being sorted on. By due date the four open
    // invoices are equal, so the empty ledger number comes first. By supplier name 13 leads
    // because it has no name, then 12 (Alm) and 11 (Berg), and the invoice without a number ends
    // up last, under Ek.
    const struct {
        Levresurval urval;
        const char* text;
        QStringList nummer;
    } fall[] = {
        {Levresurval::Totalleverantorsskuld, "", {u""_s, u"11"_s, u"12"_s, u"13"_s}},
        {Levresurval::Forfallodatum, "2010-06-18", {u""_s, u"11"_s, u"12"_s, u"13"_s}},
        {Levresurval::Manuell, "2010-06-18", {u"13"_s, u"12"_s, u"11"_s, u""_s}},
        {Levresurval::Bankgiro, "2010-06-18", {u"13"_s, u"12"_s, u"11"_s, u""_s}},
        {Levresurval::Perlevbetald, "Berg", {u"211"_s, u"212"_s}},
    };
    for (const auto& f : fall) {
        EXPECT_EQ(levresurval(s(), f.urval, QString::fromLatin1(f.text), false), QString()) << f.text;
        EXPECT_EQ(nummer(), f.nummer) << f.text << " " << int(f.urval);
    }
}

TEST_F(LevresDb, TotallistanMarkerarVarjeOppenFakturaOchRaknarDagar) {
    // Days are counted from 2010-06-18, the day the tests run on, to the due date: 2010-06-30
    // gives 12, 2010-06-01 gives -17 and the day itself gives 0.
    levres(u"2010-0003"_s, u"Berg"_s, u"2010-06-01"_s, u"2010-06-30"_s, 100);
    levres(u"2010-0001"_s, u"Alm"_s, u"2010-05-01"_s, u"2010-06-01"_s, 200);
    levres(u"2010-0002"_s, u"Alm"_s, u"2010-05-01"_s, u"2010-06-18"_s, 300);
    // The blank at the end of the number must survive the way through the listing, and without a
    // due date there is no number of days to give.
    levres(u"S-0004 "_s, u"Dal"_s, u"2010-05-01"_s, QString(), 50.5);
    // Another client's invoice and, after it, one already paid: neither may turn up in the total
    // listing.
    levres(u"2010-0005"_s, u"Annan"_s, u"2010-05-01"_s, u"2010-06-01"_s, 1, {}, {}, {}, u"Levres"_s,
           u"ANNAN"_s);
    levres(u"2010-0006"_s, u"Alm"_s, u"2010-05-01"_s, u"2010-06-01"_s, 7, {}, {}, u"2010-06-02"_s,
           u"Levresarkiv"_s);
    // This selection needs no text, so whatever is passed must not narrow it. The last argument is
    // avmark, which the other listings obey by leaving their rows unmarked.
    EXPECT_EQ(levresurval(s(), Levresurval::Totalleverantorsskuld, u"ignoreras"_s, true), QString());
    EXPECT_EQ(nummer(), (QStringList{u"2010-0001"_s, u"2010-0002"_s, u"2010-0003"_s, u"S-0004 "_s}));
    const QList<Levresrad> r = levresrader(s(), Levresordning::Tillagd);
    EXPECT_EQ(r[0].dagar, -17);
    EXPECT_EQ(r[1].dagar, 0);
    EXPECT_EQ(r[2].dagar, 12);
    EXPECT_EQ(r[3].dagar, std::nullopt);
    for (const Levresrad& l : r)
        EXPECT_EQ(l.status, u"X"_s); // also with avmark ticked
    EXPECT_EQ(r[2].levnamn, u"Berg"_s);
    EXPECT_EQ(r[2].fakturanummer, u"F2010-0003"_s);
    EXPECT_EQ(r[2].regdatum, u"2010-06-01"_s);
    EXPECT_EQ(r[2].valuta, u"SEK"_s);
    EXPECT_EQ(r[2].orgbelopp, Money::kronor(100));
    // 200 + 300 + 100 + 50.50, the four marked rows.
    EXPECT_EQ(summaskuld(r), Money::franText(u"650,5"));
    // A second run lists every invoice once.
    levresurval(s(), Levresurval::Totalleverantorsskuld, {}, false);
    EXPECT_EQ(nummer().size(), 4);
}

TEST_F(LevresDb, UrvalenListarSinaFakturor) {
    // Open invoices.
    levres(u"1"_s, u"Malm"_s, u"2010-05-20"_s, u"2010-06-18"_s, 10, u"5050-1055"_s);
    // Five characters are too few for a giro number and six are enough: the bank giro here is five
    // characters and a blank and keeps the invoice out, while the postal giro 123456 lets it in.
    // Invoice 4, with the postal giro 12345, stays out.
    levres(u"2"_s, u"Alm"_s, u"2010-06-01"_s, u"2010-06-10"_s, 20, u"12345 "_s, u"123456"_s);
    // Due one day after 2010-06-18, so it is outside the listings up to that day, while invoice 1,
    // due on the day itself, is inside.
    levres(u"3"_s, u"Maåkesson"_s, u"2010-05-04"_s, u"2010-06-19"_s, 30, u"999999"_s);
    levres(u"4"_s, u"Berg"_s, u"2010-05-01"_s, u"2010-05-01"_s, 40, QString(), u"12345"_s);
    levres(u"D5"_s, u"Kundnamn AB"_s, u"2010-05-02"_s, u"2010-05-02"_s, 50);
    // Without a supplier name it cannot be found per supplier, not even with an empty search text,
    // but it still counts in the debt per date.
    levres(u"d6"_s, QString(), u"2010-05-03"_s, u"2010-06-25"_s, 60);
    // Paid invoices.
    levres(u"7"_s, u"Malm"_s, u"2010-05-20"_s, u"2010-06-01"_s, 70, {}, {}, u"2010-06-10"_s,
           u"Levresarkiv"_s);
    // Paid on 2010-05-31, the very day asked about below, and so no longer a debt then. Invoice 7,
    // paid on 2010-06-10, still is.
    levres(u"8"_s, u"Alm"_s, u"2010-05-20"_s, u"2010-06-01"_s, 80, {}, {}, u"2010-05-31"_s, u"Levresarkiv"_s);
    levres(u"D9"_s, u"Maöberg"_s, u"2010-05-21"_s, u"2010-06-02"_s, 90, {}, {}, u"2010-06-10"_s,
           u"Levresarkiv"_s);
    struct Fall {
        Levresurval u;
        const char* text;
        QStringList vantat;
    };
    // Dates are upper limits that include the day itself, and an empty date lists nothing.
    // Supplier texts match the beginning of the name whatever the case: "ma" finds Malm and
    // Maåkesson. From number 2, d6 is listed but D5 and D9 are not. Where open and paid invoices
    // are mixed, the open ones come first, each group sorted by itself.
    const Fall fall[] = {
        {Levresurval::Forfallodatum, "2010-06-18", {u"4"_s, u"D5"_s, u"2"_s, u"1"_s}},
        {Levresurval::Forfallodatum, "", {}},
        {Levresurval::Bankgiro, "2010-06-18", {u"1"_s}},         // "12345 " is five characters
        {Levresurval::Bankgiro, "2010-06-30", {u"1"_s, u"3"_s}}, // å sorts after z
        {Levresurval::Postgiro, "2010-06-18", {u"2"_s}},
        {Levresurval::Manuell, "2010-06-18", {u"2"_s, u"4"_s, u"D5"_s, u"1"_s}},
        {Levresurval::Levskuldperdatum,
         "2010-05-31",
         {u"4"_s, u"D5"_s, u"d6"_s, u"3"_s, u"1"_s, u"7"_s, u"D9"_s}},
        {Levresurval::Perlev, "ma", {u"1"_s, u"3"_s}},
        {Levresurval::Perlev, "Kundnamn", {u"D5"_s}},
        {Levresurval::Perlev, "", {u"2"_s, u"4"_s, u"D5"_s, u"1"_s, u"3"_s}},
        {Levresurval::Perlevbetald, "MA", {u"7"_s, u"D9"_s}},
        {Levresurval::Fromnr, "2", {u"2"_s, u"3"_s, u"4"_s, u"d6"_s, u"7"_s, u"8"_s}},
    };
    for (const Fall& f : fall) {
        EXPECT_EQ(levresurval(s(), f.u, QString::fromUtf8(f.text), false), QString());
        EXPECT_EQ(nummer(), f.vantat) << int(f.u) << " " << f.text;
        for (const Levresrad& r : levresrader(s(), Levresordning::Tillagd)) {
            EXPECT_EQ(r.status, u"X"_s);
            // The number of days belongs to the total listing; these selections leave it empty
            // even when there is a due date.
            EXPECT_EQ(r.dagar, std::nullopt);
        }
    }
    // Paid rows carry their payment date; avmark leaves every row unmarked.
    levresurval(s(), Levresurval::Perlevbetald, u"Malm"_s, true);
    const QList<Levresrad> betalda = levresrader(s(), Levresordning::Tillagd);
    ASSERT_EQ(betalda.size(), 1);
    EXPECT_EQ(betalda[0].betdatum, u"2010-06-10"_s);
    EXPECT_EQ(betalda[0].status, QString());
    // An unmarked row adds nothing, so the sum is zero although a paid invoice of 70 is listed.
    EXPECT_EQ(summaskuld(betalda), Money());
    // Ledger-number order, as the grid shows it after the switch.
    levresurval(s(), Levresurval::Levskuldperdatum, u"2010-05-31"_s, false);
    // Here paid and open invoices are merged, and upper and lower case sort alike: d6 falls
    // between D5 and D9.
    EXPECT_EQ(nummer(Levresordning::Levresnummer),
              (QStringList{u"1"_s, u"3"_s, u"4"_s, u"7"_s, u"D5"_s, u"d6"_s, u"D9"_s}));
}

TEST_F(LevresDb, BaraExaktXRaknasSomMarkerat) {
    // The amounts 10, 20 and 40 give a different sum for every combination, so a wrong total tells
    // which rows were counted.
    levres(u"1"_s, u"A"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10);
    levres(u"2"_s, u"B"_s, u"2010-05-01"_s, u"2010-06-01"_s, 20);
    levres(u"3"_s, u"C"_s, u"2010-05-01"_s, u"2010-06-01"_s, 40);
    levresurval(s(), Levresurval::Totalleverantorsskuld, {}, false);
    // The mark is changed in the local listing, whose column is called levresnummer; the server's
    // table calls it Levresnr.
    lokalskrivning(s(), u"UPDATE levres SET Status = 'x' WHERE levresnummer = '2'"_s);
    lokalskrivning(s(), u"UPDATE levres SET Status = '' WHERE levresnummer = '3'"_s);
    EXPECT_EQ(summaskuld(levresrader(s(), Levresordning::Tillagd)), Money::kronor(10));
}

// ---------------------------------------------------------------- the adjustment

TEST(Levresjustering, BeloppenHallsLikaMedDetHamtade) {
    // The first argument to balansera tells which part was just entered, counted from 1. With 300
    // in the first part of 1 000, the second is recalculated to 700, whatever it held before.
    std::array<Money, 3> b{Money::kronor(300), Money::kronor(1000), Money()};
    balansera(1, Money::kronor(1000), b);
    EXPECT_EQ(b[1], Money::kronor(700));
    EXPECT_EQ(b[2], Money());
    // A changed second part pushes the rest to the third: 1 000 - 300 - 200 = 500.
    b[1] = Money::kronor(200);
    balansera(2, Money::kronor(1000), b);
    EXPECT_EQ(b[2], Money::kronor(500));
    // A changed third part is taken from the second, 1 000 - 300 - 100 = 600, and the first part
    // is left as the user entered it.
    b[2] = Money::kronor(100);
    balansera(3, Money::kronor(1000), b);
    EXPECT_EQ(b[1], Money::kronor(600));
    EXPECT_EQ(b[0], Money::kronor(300));
    // A part larger than the invoice is not refused here; the second part turns negative so that
    // the sum still holds: 1 200 - 200 = 1 000.
    b = {Money::kronor(1200), Money(), Money()};
    balansera(1, Money::kronor(1000), b);
    EXPECT_EQ(b[1], Money::kronor(-200));
}

// Adds two open invoices, 1 000 and 10, to the ledger fixture. The second is a bystander: the open
// total is 1 010 and must stay so whatever is done to number 123.
class JusteringDb : public LevresDb {
protected:
    void SetUp() override {
        LevresDb::SetUp();
        levres(u"123"_s, u"Berg AB"_s, u"2010-05-01"_s, u"2010-06-01"_s, 1000, u"5050-1055"_s);
        levres(u"124"_s, u"Alm"_s, u"2010-05-01"_s, u"2010-06-01"_s, 10);
    }
    // Builds the three parts with an invoice number, giro numbers and due dates that differ from
    // the stored ones, so that a test can tell new values from those carried over from the old
    // invoice.
    Levresdelar delar(double a, double b, double c) {
        Levresdelar d;
        d.fakturanr = u"F-99"_s;
        d.fakturadatum = u"2010-05-02"_s;
        d.bankgiro = u"5050-2000"_s;
        d.postgiro = u"1234-5"_s;
        d.belopp = {Money::franDouble(a), Money::franDouble(b), Money::franDouble(c)};
        d.forfallodatum = {u"2010-07-01"_s, u"2010-08-01"_s, u"2010-09-01"_s};
        return d;
    }
};

TEST_F(JusteringDb, FakturanDelasIDelarSomTillsammansArHelaBeloppet) {
    EXPECT_EQ(hamtalevres(s(), u"999"_s), std::nullopt);
    const std::optional<Levrespost> h = hamtalevres(s(), u"123"_s);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->belopp, Money::kronor(1000));
    EXPECT_EQ(h->ort, u"Ort Berg AB"_s);
    const Money fore = oppetTotalt();
    // The invoice is replaced by one row per part, numbered with a letter after the old number:
    // 123a with 600 and 123b with 400. The third part is 0 and gets no row.
    registreralevres(s(), *h, delar(600, 400, 0));
    EXPECT_EQ(oppetTotalt(), fore);
    EXPECT_EQ(antal(u"Levres"_s, u"Levresnr = '123'"_s), 0);
    EXPECT_EQ(antal(u"Levres"_s, u"Levresnr = '123c'"_s), 0);
    const Resultat r =
        serverlasning(s(), u"SELECT * FROM Levres WHERE Levresnr IN ('123a', '123b') ORDER BY Levresnr"_s);
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.belopp(0, u"Fakturabelopp"_s), Money::kronor(600));
    // The original amount follows the part, not the invoice that was divided; otherwise the two
    // rows would claim 2 000 between them.
    EXPECT_EQ(r.belopp(0, u"Orgbelopp"_s), Money::kronor(600));
    EXPECT_EQ(r.text(0, u"Forfallodatum"_s), u"2010-07-01"_s);
    EXPECT_EQ(r.text(1, u"Forfallodatum"_s), u"2010-08-01"_s);
    // Name, town and currency come from the old invoice, while the invoice number and giro come
    // from what was entered. Payment date and credit days must be null, not merely empty.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.text(i, u"Komment"_s), u"Justerat"_s);
        EXPECT_EQ(r.text(i, u"Status"_s), QString());
        EXPECT_TRUE(r.varde(i, u"Betdatum"_s).isNull());
        EXPECT_TRUE(r.varde(i, u"Kreditdagar"_s).isNull());
        EXPECT_EQ(r.text(i, u"Levnamn"_s), u"Berg AB"_s);
        EXPECT_EQ(r.text(i, u"Ort"_s), u"Ort Berg AB"_s);
        EXPECT_EQ(r.text(i, u"Fakturanr"_s), u"F-99"_s);
        EXPECT_EQ(r.text(i, u"bankgiro"_s), u"5050-2000"_s);
        EXPECT_EQ(r.text(i, u"Valuta"_s), u"SEK"_s);
    }
    // Dividing an invoice moves no money, so no booking order may come of it.
    EXPECT_EQ(antal(u"Bokorder"_s), 0);
    // Adjusting a part again appends to its number; a part of 0 in a is kept.
    registreralevres(s(), *hamtalevres(s(), u"123a"_s), delar(0, 600, 0));
    EXPECT_EQ(antal(u"Levres"_s, u"Levresnr IN ('123aa', '123ab')"_s), 2);
    // 0 + 600 from the divided part, 400 in 123b and 10 for Alm: still 1 010.
    EXPECT_EQ(oppetTotalt(), fore);
}

TEST_F(JusteringDb, EnFelaktigJusteringSkriverIngenting) {
    // Fetched once and used for several attempts. That makes it a stale copy further down, when
    // the invoice has been deleted behind its back.
    const Levrespost h = *hamtalevres(s(), u"123"_s);
    // The parts must add up to the invoice.
    EXPECT_THROW(registreralevres(s(), h, delar(600, 300, 0)), DbFel);
    // A due date longer than its column.
    Levresdelar d = delar(1000, 0, 0);
    d.forfallodatum[0] = u"2010-07-01 eller senare"_s;
    EXPECT_THROW(registreralevres(s(), h, d), DbFel);
    // A number that leaves no room for the letter.
    Levrespost lang = h;
    lang.levresnr = QString(40, u'9');
    EXPECT_THROW(registreralevres(s(), lang, delar(1000, 0, 0)), DbFel);
    // After three refused attempts the invoice is still there, once. An adjustment that removed
    // the old row and then failed on the new ones would show here.
    EXPECT_EQ(antal(u"Levres"_s, u"Levresnr = '123'"_s), 1);
    // Paid by another workstation meanwhile: nothing comes back from the dead.
    miljo->kor(u"DELETE FROM Levres WHERE Levresnr = '123'"_s);
    EXPECT_THROW(registreralevres(s(), h, delar(1000, 0, 0)), DbFel);
    EXPECT_EQ(antal(u"Levres"_s, u"Levresnr IN ('123', '123a', '123b', '123c')"_s), 0);
    // Two rows under one number would both go and one of them be lost.
    levres(u"124"_s, u"Alm"_s, u"2010-05-01"_s, u"2010-06-01"_s, 15);
    EXPECT_THROW(registreralevres(s(), *hamtalevres(s(), u"124"_s), delar(10, 0, 0)), DbFel);
    // The refusal leaves both rows as they were.
    EXPECT_EQ(antal(u"Levres"_s, u"Levresnr = '124'"_s), 2);
}

// ---------------------------------------------------------------- the printed list

class SkuldlistaDb : public LevresDb {
protected:
    // The recorder must exist before the printing starts, since it catches the documents made
    // while it lives. Exactly one is expected; with none, an empty document is returned.
    Dokument skriv(Levresurval u, const QString& text, const QList<Levresrad>& rader) {
        Inspelning insp;
        EXPECT_TRUE(skrivlevskuld(s(), u, text, rader));
        EXPECT_EQ(insp.dokument.size(), 1);
        return insp.dokument.value(0);
    }
    // Makes a row in memory. The printing works from the rows it is handed, so these tests need no
    // invoices in the ledger.
    static Levresrad rad(const QString& nr, const QString& namn, int belopp, const QString& status = u"X"_s) {
        Levresrad r;
        r.levresnummer = nr;
        r.levnamn = namn;
        r.belopp = Money::kronor(belopp);
        r.forfallodatum = u"2010-06-30"_s;
        r.bankgiro = u"5050-1055"_s;
        r.status = status;
        return r;
    }
};

TEST_F(SkuldlistaDb, SkuldPerLevSummerarPerLeverantor) {
    // Alm has two marked rows and one unmarked, Berg a single row, and Dal two that cancel out.
    // The marked ones total 100 + 50 + 30 + 10 - 10 = 180.
    const QList<Levresrad> rader{
        rad(u"1"_s, u"Alm"_s, 100), rad(u"2"_s, u"Alm"_s, 50), rad(u"3"_s, u"Alm"_s, 999, QString()),
        rad(u"4"_s, u"Berg"_s, 30), rad(u"5"_s, u"Dal"_s, 10), rad(u"6"_s, u"Dal"_s, -10)};
    const Dokument d = skriv(Levresurval::Perlev, u"A"_s, rader);
    const QList<Ritpost> t = d.texter(1);
    const Ritpost* titel = hitta(t, u"Leverantörskuld"_s);
    ASSERT_NE(titel, nullptr);
    EXPECT_NEAR(titel->pos.x(), 140, 0.01);
    EXPECT_NEAR(hitta(t, u"A"_s)->pos.y(), 17, 0.01);
    EXPECT_NE(hitta(t, u"Utsk.datum 2010-06-18"_s), nullptr);
    // Rows are 4 steps of 57 twips apart. A supplier's sum takes the next line and the following
    // supplier starts 8 below that: 57, 61, 69. The line is reserved even when no sum is printed,
    // so Dal starts at 69 + 4 + 8 = 81.
    EXPECT_EQ(ty(*hitta(t, u"1"_s)), 53 * 57);
    EXPECT_EQ(ty(*hitta(t, u"2"_s)), 57 * 57);
    EXPECT_EQ(hitta(t, u"999,00"_s), nullptr); // unmarked: not printed
    // Alm's sum on the line under its last row, right-aligned at 6783 twips.
    const Ritpost* alm = hitta(t, u"150,00"_s);
    ASSERT_NE(alm, nullptr);
    EXPECT_EQ(ty(*alm), 61 * 57);
    EXPECT_LT(tx(*alm), 6783);
    EXPECT_EQ(ty(*hitta(t, u"4"_s)), 69 * 57);
    EXPECT_EQ(ty(*hitta(t, u"5"_s)), 81 * 57);
    // Berg has one row, Dal's rows sum to nothing: neither gets a sum.
    int summor = 0;
    for (const Ritpost& p : t)
        if (p.text == u"30,00"_s || p.text == u"0,00"_s) ++summor;
    EXPECT_EQ(summor, 1); // Berg's row itself
    const Ritpost* summa = hitta(t, u"Summa "_s);
    ASSERT_NE(summa, nullptr);
    EXPECT_EQ(tx(*summa), 4560);
    // Dal's rows stand at 81 and 85, the unused sum line at 89, and 8 more gives 97.
    const int u = 97; // after Dal's group is closed
    EXPECT_EQ(ty(*summa), (u + 10) * 57);
    const Ritpost* totalt = hitta(t, u"180,00"_s);
    ASSERT_NE(totalt, nullptr);
    EXPECT_EQ(ty(*totalt), (u + 10) * 57);
    EXPECT_NE(hitta(t, u"Förfallen "_s), nullptr);
}

TEST_F(SkuldlistaDb, OgrupperadListaBryterSidaEfter52Rader) {
    QList<Levresrad> rader;
    // The supplier changes on every row, so sums or spacing per supplier would upset the positions
    // below: this listing is printed without groups.
    for (int i = 0; i < 60; ++i)
        rader << rad(u"N%1"_s.arg(i), u"Lev %1"_s.arg(i % 3), 1);
    const Dokument d = skriv(Levresurval::Bankgiro, u"2010-06-30"_s, rader);
    ASSERT_EQ(d.antalsidor(), 2);
    const QList<Ritpost> s1 = d.texter(1);
    EXPECT_NE(hitta(s1, u"Bankgirobetalning"_s), nullptr);
    EXPECT_NEAR(hitta(s1, u"2010-06-30"_s)->pos.y(), 22, 0.01);
    EXPECT_EQ(ty(*hitta(s1, u"N0"_s)), 45 * 57);
    // The first row stands at 45 and each row takes 4, so the 52nd is at 45 + 51 * 4 = 249.
    EXPECT_EQ(ty(*hitta(s1, u"N51"_s)), 249 * 57);
    EXPECT_EQ(tx(*hitta(s1, u"5050-1055"_s)), 9690);
    EXPECT_NE(hitta(s1, u"Sida 1"_s), nullptr);
    const QList<Ritpost> s2 = d.texter(2);
    EXPECT_EQ(ty(*hitta(s2, u"N52"_s)), 25 * 57);
    // The second page repeats the column headings but not the title.
    EXPECT_EQ(hitta(s2, u"Leverantörskuld"_s), nullptr);
    EXPECT_NE(hitta(s2, u"Levresnr"_s), nullptr);
    EXPECT_EQ(hitta(s2, u"Sida 2"_s), nullptr);
    EXPECT_NE(hitta(s2, u"60,00"_s), nullptr);
}

TEST_F(SkuldlistaDb, UtanMarkeradeRaderBaraRubrikerOchSumma) {
    const Dokument d =
        skriv(Levresurval::Forfallodatum, u"2010-06-18"_s, {rad(u"1"_s, u"A"_s, 5, QString())});
    const QList<Ritpost> t = d.texter(1);
    EXPECT_NE(hitta(t, u"Per datum"_s), nullptr);
    EXPECT_EQ(hitta(t, u"2010-06-18"_s), nullptr);
    // With nothing printed, the position is still that of the first row, 45, and the sum comes 10
    // below it, as in the grouped list.
    EXPECT_EQ(ty(*hitta(t, u"Summa "_s)), 55 * 57);
    EXPECT_NE(hitta(t, u"0,00"_s), nullptr);
    EXPECT_EQ(hitta(t, u"1"_s), nullptr);
}

} // namespace
