// The customer ledger: its listings, the reminder run, the manual adjustment, the receivables list, and the
// window Kundresk driven as a user drives it.
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/installningsfonster.h"
#include "core/fonster/ordermen.h"
#include "core/fonster/startmeny.h"
#include "customers/fonster/kundfonster.h"
#include "customers/fonster/kundresk.h"
#include "customers/kundfordranlista.h"
#include "customers/kundreskontra.h"
#include "customers/paminnelser.h"
#include "kundmiljo.h"
#include "printing/utskriftsenhet.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Shared base for the ledger tests. Invoices are written to the server tables, kundresurval copies
// a selection of them into the local work table kundres, and kundresrader reads that copy. A row
// added with faktura after a listing has run therefore stays unseen until kundresurval runs again.
class ReskontraDb : public KundDb {
protected:
    void SetUp() override {
        KundDb::SetUp();
        // Fixing the work date keeps the day counts stable. Unless a test moves it, an open item
        // due 2010-05-19 counts 30 days and one due 2010-06-30 counts -12.
        s().arbetsdatum = u"2010-06-18"_s;
    }
    // An open (tabell Kundres) or paid (kundresark) invoice.
    void faktura(const QString& nr, const QString& kundnr, const QString& namn, const QString& fakturadatum,
                 const QString& forfall, double belopp, const QString& tabell = u"Kundres"_s,
                 const QString& betdatum = {}, int paminnelser = 0, const QString& klient = {}) {
        // A null forfall or an empty betdatum is stored as a database null, while a due date that
        // is merely malformed goes in as the text given. That lets tests tell a missing due date
        // from an unreadable one. Passing klient puts the row under another client, which the
        // listings must leave out.
        rad(tabell,
            {u"Fakturanummer"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Fakturadatum"_s, u"Forfallodatum"_s,
             u"Fakturabelopp"_s, u"Betdatum"_s, u"Antalpaminnelser"_s, u"Valuta"_s},
            {nr, kundnr, namn, fakturadatum, forfall.isNull() ? QVariant() : QVariant(forfall), belopp,
             betdatum.isEmpty() ? QVariant() : QVariant(betdatum), paminnelser, u"SEK"_s},
            klient);
    }
    // Reads back the invoice numbers of the last listing and does not run one itself, so
    // kundresurval has to come first. The default order is the one the rows were added in; other
    // orders are those the grid sorts by.
    QStringList nummer(Reskontraordning o = Reskontraordning::Tillagd) {
        QStringList n;
        for (const Kundresrad& r : kundresrader(s(), o))
            n << r.fakturanummer;
        return n;
    }
    // Looks only among this client's open invoices. The answer -1 means that no such invoice is
    // stored, which keeps a vanished row apart from one reminded zero times.
    int paminnelser(const QString& nr) {
        const Resultat r = serverlasning(
            s(), u"SELECT Antalpaminnelser FROM Kundres WHERE clientid = ? AND Fakturanummer = ?"_s,
            {s().klientid, nr});
        return r.tom() ? -1 : r.heltal(0, u"Antalpaminnelser"_s);
    }
    // Adds the amounts row by row as Money instead of letting the database sum floating-point
    // values, so that differences before and after an adjustment can be compared exactly.
    Money oppetTotalt() {
        const Resultat r =
            serverlasning(s(), u"SELECT Fakturabelopp FROM Kundres WHERE clientid = ?"_s, {s().klientid});
        Money m;
        for (int i = 0; i < r.antal(); ++i)
            m += r.belopp(i, u"Fakturabelopp"_s);
        return m;
    }
};

// ---------------------------------------------------------------- listings

TEST_F(ReskontraDb, TotalkundfordranListarOppnaFakturorITextordningMedDagar) {
    // Stored out of order on purpose. Compared as text, "10000" comes before "10423", which comes
    // before its own extension "10423m", and "9999" is last because 9 sorts after 1. Invoice 10001
    // belongs to another client and 8000 is already paid, so neither may show up.
    faktura(u"9999"_s, u"1"_s, u"Anna"_s, u"2010-05-01"_s, u"2010-05-19"_s, 100);
    faktura(u"10000"_s, u"1"_s, u"Anna"_s, u"2010-05-01"_s, u"2010-06-18"_s, 200);
    faktura(u"10423m"_s, u"1"_s, u"Anna"_s, u"2010-05-01"_s, u"2010-06-30"_s, 50);
    faktura(u"10423"_s, u"1"_s, u"Anna"_s, u"2010-05-01"_s, QString(), 10);
    faktura(u"10001"_s, u"1"_s, u"Anna"_s, u"2010-05-01"_s, u"2010-05-01"_s, 1, u"Kundres"_s, {}, 0,
            u"ANNAN"_s);
    faktura(u"8000"_s, u"1"_s, u"Anna"_s, u"2010-05-01"_s, u"2010-05-01"_s, 1, u"kundresark"_s,
            u"2010-06-01"_s);
    EXPECT_EQ(kundresurval(s(), Reskontraurval::Totalkundfordran, {}), QString());
    EXPECT_EQ(nummer(), (QStringList{u"10000"_s, u"10423"_s, u"10423m"_s, u"9999"_s}));
    const QList<Kundresrad> r = kundresrader(s(), Reskontraordning::Tillagd);
    // Due on the work date itself, which counts as zero days.
    EXPECT_EQ(r[0].dagar, 0);
    EXPECT_EQ(r[1].dagar, std::nullopt); // no due date
    EXPECT_EQ(r[1].forfallodatum, QString());
    EXPECT_EQ(r[2].dagar, -12);
    // From 2010-05-19 it is 12 days to the end of May and 18 more to the work date, 30 in all. A
    // positive count means overdue, a negative one not yet due.
    EXPECT_EQ(r[3].dagar, 30);
    for (const Kundresrad& k : r)
        EXPECT_EQ(k.status, QString());
    // 100 + 200 + 50 + 10; the other client's invoice and the paid one, 1 each, would have shown
    // in the sum.
    EXPECT_EQ(summafordran(s()), Money::kronor(360));
    // A second run lists every invoice once.
    kundresurval(s(), Reskontraurval::Totalkundfordran, {});
    // The run replaces the contents of the work table; if it only added to them there would be
    // eight rows here.
    EXPECT_EQ(nummer().size(), 4);
}

// The copy writes every text on as the server holds it, a missing one as an empty text (never null), and
// works out the days from the due date however the date reaches it.
TEST_F(ReskontraDb, KopianSkriverVarjeTextSomDenStarOchTommaSomTomText) {
    // Adress2 and Betdatum are left out of the column list, so this row has both filled and
    // missing texts to copy. The name mixes Swedish letters, quotation marks, an ampersand and a
    // character outside the basic Unicode plane to show that nothing is escaped or cut.
    rad(u"Kundres"_s,
        {u"Fakturanummer"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Adress1"_s, u"Postnummer"_s, u"Ort"_s,
         u"Land"_s, u"Telefon"_s, u"Telefax"_s, u"Kontaktperson"_s, u"Valuta"_s, u"Fakturadatum"_s,
         u"Forfallodatum"_s, u"Fakturabelopp"_s, u"Antalpaminnelser"_s},
        {u"A-1"_s, u"K 7"_s, u"Åsa Öberg & Co \"Ä\" 😀"_s, u"Storgatan 1"_s, u"352 30"_s, u"Växjö"_s,
         u"Sverige"_s, u"0470-1"_s, u"0470-2"_s, u"Örjan"_s, u"EUR"_s, u"2010-05-01"_s, u"2010-06-08"_s,
         1234.56, 2});
    // A null customer name together with a due date that is plain words; the next row has the
    // right shape for a date but a thirteenth month.
    faktura(u"A-2"_s, u"K 8"_s, QString(), u"2010-05-01"_s, u"ej datum"_s, 1);
    faktura(u"A-3"_s, u"K 9"_s, u"Ny"_s, u"2010-05-01"_s, u"2010-13-01"_s, 1);
    ASSERT_EQ(kundresurval(s(), Reskontraurval::Totalkundfordran, {}), QString());
    // The two typeof columns are needed because a null and an empty text both read back as an
    // empty QString. Only the database's own type name shows which one was written.
    const Resultat r = lokallasning(
        s(), u"SELECT fakturanummer, Kundnummer, Kundnamn, adress1, adress2, postnummer, ort, land, telefon, "
             u"telefax, kontaktperson, valuta, betdatum, fakturadatum, förfallodatum, fakturabelopp, "
             u"antalpåminnelser, dagar, Status, typeof(adress2) AS slag, typeof(Kundnamn) AS namnslag "
             u"FROM kundres ORDER BY rowid"_s);
    ASSERT_EQ(r.antal(), 3);
    // Listed in the order of the first fifteen columns of the query, since the loop below compares
    // by position. A column moved in the query has to move here too.
    const QStringList forsta{u"A-1"_s,    u"K 7"_s,    u"Åsa Öberg & Co \"Ä\" 😀"_s,
                             u"Storgatan 1"_s, QString(), u"352 30"_s,
                             u"Växjö"_s,  u"Sverige"_s, u"0470-1"_s,
                             u"0470-2"_s, u"Örjan"_s,   u"EUR"_s,
                             QString(),   u"2010-05-01"_s, u"2010-06-08"_s};
    for (int k = 0; k < forsta.size(); ++k)
        EXPECT_EQ(r.varde(0, k).toString(), forsta[k]) << r.kolumner()[k].toStdString();
    EXPECT_EQ(r.belopp(0, u"fakturabelopp"_s), Money::franDouble(1234.56));
    EXPECT_EQ(r.heltal(0, u"antalpåminnelser"_s), 2);
    // From 2010-06-08 to the work date 2010-06-18.
    EXPECT_EQ(r.heltal(0, u"dagar"_s), 10);
    EXPECT_EQ(r.text(0, u"slag"_s), u"text"_s);
    EXPECT_EQ(r.text(1, u"namnslag"_s), u"text"_s);
    EXPECT_EQ(r.text(1, u"Kundnamn"_s), QString());
    // A due date that is no date, or no day of the calendar, counts no days.
    EXPECT_TRUE(r.varde(1, u"dagar"_s).isNull());
    EXPECT_TRUE(r.varde(2, u"dagar"_s).isNull());
    // The impossible date loses its day count but keeps its text exactly as stored.
    EXPECT_EQ(r.text(2, u"förfallodatum"_s), u"2010-13-01"_s);
}

// With D as 2010-01-31, an invoice counts if it is dated on or before D and is either still open
// or was paid after D. Numbers 1 and 2 test the limit for the invoice date, 3, 4 and 5 the one for
// the payment date.
TEST_F(ReskontraDb, FordranPerDatumTarMedFakturorBetaldaEfterDatumet) {
    faktura(u"1"_s, u"1"_s, u"Berg"_s, u"2010-01-31"_s, u"2010-03-01"_s, 100); // dated D: counts
    faktura(u"2"_s, u"1"_s, u"Berg"_s, u"2010-02-01"_s, u"2010-03-01"_s, 200); // dated after D
    faktura(u"3"_s, u"2"_s, u"Alm"_s, u"2009-12-01"_s, u"2010-01-10"_s, 300, u"kundresark"_s,
            u"2010-02-01"_s);
    faktura(u"4"_s, u"2"_s, u"Alm"_s, u"2009-12-01"_s, u"2010-01-10"_s, 400, u"kundresark"_s,
            u"2010-01-31"_s);
    faktura(u"5"_s, u"2"_s, u"Alm"_s, u"2010-01-15"_s, u"2010-01-10"_s, 500, u"kundresark"_s,
            u"2010-01-30"_s);
    // The work date is moved away from D so that the day count below shows which of the two dates
    // it is measured to.
    s().arbetsdatum = u"2010-03-01"_s;
    // 3 was paid the day after D and counts; 4 was paid on D itself.
    kundresurval(s(), Reskontraurval::Perdatum, u"2010-01-31"_s);
    // In the order added, open invoices come first and paid ones after them, which is why 1 stands
    // before 3 although Alm sorts before Berg.
    EXPECT_EQ(nummer(), (QStringList{u"1"_s, u"3"_s}));
    // Grid order: by customer name, then invoice date.
    EXPECT_EQ(nummer(Reskontraordning::KundnamnFakturadatum), (QStringList{u"3"_s, u"1"_s}));
    const QList<Kundresrad> r = kundresrader(s(), Reskontraordning::Tillagd);
    EXPECT_EQ(r[1].betdatum, u"2010-02-01"_s);
    // From 2010-01-10 there are 21 days left of January, 28 in February and 1 in March. Counted to
    // D it would be 21, and counted to the payment 22.
    EXPECT_EQ(r[1].dagar, 50); // counted to the work date
    // This listing marks its rows, the open and the paid alike, whereas Totalkundfordran leaves
    // them unmarked.
    EXPECT_EQ(r[0].status, u"X"_s);
    EXPECT_EQ(r[1].status, u"X"_s);
    EXPECT_EQ(summafordran(s()), Money::kronor(400));
    EXPECT_EQ(urvalsordning(Reskontraurval::Perdatum), Reskontraordning::KundnamnFakturadatum);
}

TEST_F(ReskontraDb, PerForfallodatumListarOppnaPosterTillOchMedDatumet) {
    // Due exactly on the date asked for, so it must be included; number 2 is due the day after and
    // must not be. Number 4 is overdue but paid, and this listing takes open items only.
    faktura(u"1"_s, u"1"_s, u"Berg"_s, u"2010-05-01"_s, u"2010-06-18"_s, 100);
    faktura(u"2"_s, u"1"_s, u"Berg"_s, u"2010-05-01"_s, u"2010-06-19"_s, 200);
    faktura(u"3"_s, u"2"_s, u"Alm"_s, u"2010-04-01"_s, u"2010-05-01"_s, 300);
    faktura(u"4"_s, u"2"_s, u"Alm"_s, u"2010-04-01"_s, u"2010-05-01"_s, 300, u"kundresark"_s,
            u"2010-05-02"_s);
    kundresurval(s(), Reskontraurval::Forfallodatum, u"2010-06-18"_s);
    EXPECT_EQ(nummer(), (QStringList{u"3"_s, u"1"_s}));
    for (const Kundresrad& r : kundresrader(s(), Reskontraordning::Tillagd)) {
        // A missing day count is turned into -1 so that it fails the check instead of slipping
        // through.
        EXPECT_GE(r.dagar.value_or(-1), 0);
        EXPECT_EQ(r.status, u"X"_s);
    }
    // A partly typed date compares as the shorter text; an empty box matches nothing.
    kundresurval(s(), Reskontraurval::Forfallodatum, u"2010-06"_s);
    // As text "2010-06-18" is longer than "2010-06" and therefore sorts after it, so number 1
    // drops out while the one due 2010-05-01 remains.
    EXPECT_EQ(nummer(), (QStringList{u"3"_s}));
    kundresurval(s(), Reskontraurval::Forfallodatum, {});
    EXPECT_TRUE(nummer().isEmpty());
    // An empty work table has no sum at all, which is not the same answer as a sum of zero.
    EXPECT_EQ(summafordran(s()), std::nullopt);
}

TEST_F(ReskontraDb, LikaNamnOchDatumListasIFakturanummerordning) {
    // Stored out of number order: what decides between rows of one name and date is the invoice number,
    // not the order the database happens to keep them in.
    for (const char* nr : {"13", "11", "12"}) {
        // Gives open invoices 13, 11 and 12, and paid ones 213, 211 and 212, with the same
        // customer, name and dates throughout. Nothing but the invoice number is left to order
        // them by.
        faktura(QString::fromLatin1(nr), u"K1"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-01"_s, 10);
        faktura(u"2"_s + QLatin1String(nr), u"K1"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-01"_s, 10,
                u"kundresark"_s, u"2010-06-10"_s);
    }
    const struct {
        Reskontraurval urval;
        const char* text;
        QStringList nummer;
    } fall[] = {
        {Reskontraurval::Perdatum, "2010-06-01", {u"11"_s, u"12"_s, u"13"_s, u"211"_s, u"212"_s, u"213"_s}},
        {Reskontraurval::Forfallodatum, "2010-06-01", {u"11"_s, u"12"_s, u"13"_s}},
        {Reskontraurval::Perkund, "Berg", {u"11"_s, u"12"_s, u"13"_s}},
        {Reskontraurval::Perkundbetald, "Berg", {u"211"_s, u"212"_s, u"213"_s}},
    };
    for (const auto& f : fall) {
        kundresurval(s(), f.urval, QString::fromLatin1(f.text));
        EXPECT_EQ(nummer(), f.nummer) << f.text << " " << int(f.urval);
    }
}

TEST_F(ReskontraDb, TommaVardenListasForstPaBadaDatabaserna) {
    // Written after the others, so that the order rows were kept in cannot put them first: an invoice
    // without a number, one without a customer name, and a paid one without an invoice date. They come
    // first, where the embedded database has them, on the server too.
    faktura(u"11"_s, u"K1"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-01"_s, 10);
    faktura(u"12"_s, u"K2"_s, u"Alm"_s, u"2010-04-01"_s, u"2010-05-01"_s, 10);
    faktura(u"212"_s, u"K1"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-01"_s, 10, u"kundresark"_s,
            u"2010-06-10"_s);
    // An empty QVariant stands for a database null. The rows below are written with rad directly
    // because faktura offers no way to leave out the invoice date.
    const QVariant tom;
    const QStringList k{u"Fakturanummer"_s, u"Kundnummer"_s,    u"Kundnamn"_s, u"Fakturadatum"_s,
                        u"Forfallodatum"_s, u"Fakturabelopp"_s, u"Betdatum"_s, u"Valuta"_s};
    rad(u"Kundres"_s, k, {tom, u"K3"_s, u"Ek"_s, u"2010-04-01"_s, u"2010-05-01"_s, 10, tom, u"SEK"_s});
    rad(u"Kundres"_s, k, {u"13"_s, u"K4"_s, tom, u"2010-04-01"_s, u"2010-05-01"_s, 10, tom, u"SEK"_s});
    rad(u"kundresark"_s, k,
        {u"211"_s, u"K1"_s, u"Berg"_s, tom, u"2010-05-01"_s, 10, u"2010-06-10"_s, u"SEK"_s});
    const struct {
        Reskontraurval urval;
        const char* text;
        QStringList nummer;
    } fall[] = {
        {Reskontraurval::Totalkundfordran, "", {u""_s, u"11"_s, u"12"_s, u"13"_s}},
        {Reskontraurval::Perdatum, "2010-06-01", {u"13"_s, u"12"_s, u"11"_s, u""_s, u"212"_s}},
        {Reskontraurval::Forfallodatum, "2010-06-01", {u"13"_s, u"12"_s, u"11"_s, u""_s}},
        {Reskontraurval::Perkundbetald, "Berg", {u"211"_s, u"212"_s}},
    };
    for (const auto& f : fall) {
        kundresurval(s(), f.urval, QString::fromLatin1(f.text));
        EXPECT_EQ(nummer(), f.nummer) << f.text << " " << int(f.urval);
    }
}

// The limit is compared character by character, not as a number. From "10423", the larger number
// 100001 is left out because its third digit 0 is below 4, while the smaller 9876 is taken because
// 9 is above 1.
TEST_F(ReskontraDb, FromFakturanummerJamforSomTextOppnaForst) {
    for (const char* nr : {"10423", "10424", "10423m", "9876", "100001", "10422"})
        faktura(QString::fromLatin1(nr), u"1"_s, u"A"_s, u"2010-01-01"_s, u"2010-02-01"_s, 10);
    faktura(u"10425"_s, u"1"_s, u"A"_s, u"2010-01-01"_s, u"2010-02-01"_s, 5, u"kundresark"_s,
            u"2010-02-10"_s);
    faktura(u"10000"_s, u"1"_s, u"A"_s, u"2010-01-01"_s, u"2010-02-01"_s, 5, u"kundresark"_s,
            u"2010-02-10"_s);
    kundresurval(s(), Reskontraurval::Fromfaktnr, u"10423"_s);
    // The paid 10425 comes last although it sorts before 9876, since open invoices are added
    // before paid ones. The grid order below mixes the two groups.
    EXPECT_EQ(nummer(), (QStringList{u"10423"_s, u"10423m"_s, u"10424"_s, u"9876"_s, u"10425"_s}));
    EXPECT_EQ(nummer(Reskontraordning::Fakturanummer),
              (QStringList{u"10423"_s, u"10423m"_s, u"10424"_s, u"10425"_s, u"9876"_s}));
    const Kundresrad betald = kundresrader(s(), Reskontraordning::Tillagd).last();
    EXPECT_EQ(betald.betdatum, u"2010-02-10"_s);
    // From 2010-02-01: 27 days left of February, 31 in March, 30 in April, 31 in May and 18 in
    // June. Measured to the payment it would be 9.
    EXPECT_EQ(betald.dagar, 137); // to the work date, not to the payment
    EXPECT_EQ(betald.status, u"X"_s);
    // Four open invoices of 10 and a paid one of 5. The paid row is part of this sum even though
    // nothing is owed on it.
    EXPECT_EQ(summafordran(s()), Money::kronor(45));
}

// The Swedish letters å and ö come after z, so a prefix search built as a range ending at z would
// lose the names in rows 2 and 3. The case of letters must not matter either: "Ma" has to find
// "maöberg".
TEST_F(ReskontraDb, NamnprefixHittarNamnSomFortsatterMedAAO) {
    faktura(u"1"_s, u"1"_s, u"Malm"_s, u"2010-01-01"_s, u"2010-03-01"_s, 10);
    faktura(u"2"_s, u"2"_s, u"Maåkesson"_s, u"2010-01-01"_s, u"2010-03-01"_s, 10);
    faktura(u"3"_s, u"3"_s, u"maöberg"_s, u"2010-01-01"_s, u"2010-03-01"_s, 10);
    faktura(u"4"_s, u"4"_s, u"Mb"_s, u"2010-01-01"_s, u"2010-03-01"_s, 10);
    rad(u"Kundres"_s, {u"Fakturanummer"_s}, {u"5"_s}); // no name: listed by neither
    faktura(u"6"_s, u"2"_s, u"Maåkesson"_s, u"2010-01-01"_s, u"2010-03-01"_s, 10, u"kundresark"_s,
            u"2010-02-25"_s);
    faktura(u"7"_s, u"4"_s, u"Mb"_s, u"2010-01-01"_s, u"2010-03-01"_s, 10, u"kundresark"_s, u"2010-02-25"_s);
    kundresurval(s(), Reskontraurval::Perkund, u"Ma"_s);
    EXPECT_EQ(nummer(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    kundresurval(s(), Reskontraurval::Perkund, QString());
    // An empty prefix matches each open invoice that has a name, which is four of the five; number
    // 5 has none.
    EXPECT_EQ(nummer().size(), 4);
    kundresurval(s(), Reskontraurval::Perkundbetald, u"ma"_s);
    EXPECT_EQ(nummer(), (QStringList{u"6"_s}));
    const Kundresrad r = kundresrader(s(), Reskontraordning::Tillagd).first();
    // For paid items the days run from the due date to the payment, not to the work date:
    // 2010-02-25 is four days before 2010-03-01. These rows are also left unmarked.
    EXPECT_EQ(r.dagar, -4); // paid four days before it fell due
    EXPECT_EQ(r.status, QString());
    // An apostrophe is a letter like any other.
    kundresurval(s(), Reskontraurval::Perkund, u"O'"_s);
    // Put straight into the statement text, the apostrophe would end the string early and make the
    // query fail. Here it has to give an ordinary empty listing.
    EXPECT_TRUE(nummer().isEmpty());
}

TEST_F(ReskontraDb, MarkeringenVaxlas) {
    faktura(u"1"_s, u"1"_s, u"A"_s, u"2010-01-01"_s, u"2010-03-01"_s, 10);
    kundresurval(s(), Reskontraurval::Totalkundfordran, {});
    // The mark is switched by the row's own id in the work table, not by invoice number, which
    // need not be unique.
    const qint64 id = kundresrader(s(), Reskontraordning::Tillagd)[0].radid;
    vaxlamarkering(s(), id);
    EXPECT_EQ(kundresrader(s(), Reskontraordning::Tillagd)[0].status, u"X"_s);
    vaxlamarkering(s(), id);
    EXPECT_EQ(kundresrader(s(), Reskontraordning::Tillagd)[0].status, QString());
    // Only X counts as marked. A status holding anything else is treated as unmarked, so the
    // switch turns it into X rather than clearing it.
    lokalskrivning(s(), u"UPDATE kundres SET Status = 'Y'"_s);
    vaxlamarkering(s(), id);
    EXPECT_EQ(kundresrader(s(), Reskontraordning::Tillagd)[0].status, u"X"_s);
}

// The suggestion is the next invoice number less 100, returned as text. Without a number series
// the next number counts as 0, which gives -100. It is not held at zero, as 1 - 100 = -99 shows.
TEST_F(ReskontraDb, FromFaktnrForvaletArNastaNummerMinusHundra) {
    EXPECT_EQ(fromfaktnrforval(s()), u"-100"_s);
    serie(u"Nästa fakturanummer"_s, 1);
    EXPECT_EQ(fromfaktnrforval(s()), u"-99"_s);
    miljo->kor(u"UPDATE nummerserier SET Next1 = 10250"_s);
    EXPECT_EQ(fromfaktnrforval(s()), u"10150"_s);
}

// ---------------------------------------------------------------- reminders

TEST(Paminnelseniva, StigerMedTidigarePaminnelser) {
    // The level is one more than the reminders already sent and stops at 3, so an eighth reminder
    // is worded like the third.
    EXPECT_EQ(paminnelseniva(0), 1);
    EXPECT_EQ(paminnelseniva(1), 2);
    EXPECT_EQ(paminnelseniva(2), 3);
    EXPECT_EQ(paminnelseniva(7), 3);
    EXPECT_EQ(paminnelsetext(1).size(), 4);
    // A wording has a fixed set of four lines; one that needs fewer leaves the last empty, so the
    // index stays valid.
    EXPECT_EQ(paminnelsetext(2)[3], QString());
    EXPECT_EQ(paminnelsetext(3)[2], u"inkasso, vilket innebär extra kostnader för Er"_s);
}

// Starts from a finished due-date listing with marked rows. Two customers share the name Berg: K1
// has invoices 101 and 102, the latter already reminded twice, and K2 has 201. Another client owns
// an invoice 101 as well, which shows up any step that forgets to filter by client.
class PaminnelseDb : public ReskontraDb {
protected:
    void SetUp() override {
        ReskontraDb::SetUp();
        faktura(u"101"_s, u"K1"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-01"_s, 100.004);
        faktura(u"102"_s, u"K1"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-02"_s, 200, u"Kundres"_s, {}, 2);
        faktura(u"201"_s, u"K2"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-03"_s, 50);
        faktura(u"101"_s, u"K1"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-01"_s, 1, u"Kundres"_s, {}, 0,
                u"ANNAN"_s);
        kundresurval(s(), Reskontraurval::Forfallodatum, u"2010-06-18"_s);
    }
};

TEST_F(PaminnelseDb, TvaKunderGerTvaBrevOchRaknasUppForstEfterGodkannande) {
    // Has to exist before the printing starts, since it collects the documents printed. One
    // document corresponds to one letter.
    Inspelning insp;
    const QList<Kundresrad> poster = paminnelserader(s(), Reskontraordning::Tillagd);
    ASSERT_EQ(poster.size(), 3);
    ASSERT_TRUE(skrivpaminnelser(s(), poster, u"2010-06-18"_s, u"14:35"_s));
    ASSERT_EQ(insp.dokument.size(), 2);
    const QList<Ritpost> brev1 = insp.dokument[0].texter(1);
    EXPECT_NE(hitta(brev1, u"Kundnr. K1"_s), nullptr);
    EXPECT_NE(hitta(brev1, u"Datum 2010-06-18"_s), nullptr);
    EXPECT_NE(hitta(brev1, u"14:35"_s), nullptr);
    EXPECT_NE(hitta(brev1, u"100,00"_s), nullptr);
    // The sum is that of the amounts as printed; an item reminded twice gives the sharpest wording.
    EXPECT_NE(hitta(brev1, u"300,00"_s), nullptr);
    // Invoice 101 alone would give level 1, but 102 with its two earlier reminders gives level 3,
    // and the higher one decides the wording of the whole letter.
    EXPECT_NE(hitta(brev1, paminnelsetext(3)[0]), nullptr);
    const Ritpost* namn = hitta(brev1, u"Berg"_s);
    ASSERT_NE(namn, nullptr);
    // The ordinary place for the address; one of the client keys tested further down moves it to
    // 20.
    EXPECT_NEAR(namn->pos.x(), 110, 0.01);
    const QList<Ritpost> brev2 = insp.dokument[1].texter(1);
    EXPECT_NE(hitta(brev2, u"Kundnr. K2"_s), nullptr);
    EXPECT_NE(hitta(brev2, paminnelsetext(1)[0]), nullptr);
    // Nothing is counted before the approval.
    EXPECT_EQ(paminnelser(u"101"_s), 0);
    QStringList nr;
    for (const Kundresrad& r : poster)
        nr << r.fakturanummer;
    // Takes invoice numbers, not rows, and raises the stored count of each by one: 0 to 1, and 2
    // to 3 for invoice 102.
    uppdaterapaminnelser(s(), nr);
    EXPECT_EQ(paminnelser(u"101"_s), 1);
    EXPECT_EQ(paminnelser(u"102"_s), 3);
    EXPECT_EQ(paminnelser(u"201"_s), 1);
    // The other client's 101 has the same invoice number, so its count would go up too if the
    // update matched on the number alone.
    const Resultat annan =
        serverlasning(s(), u"SELECT Antalpaminnelser FROM Kundres WHERE clientid = 'ANNAN'"_s);
    EXPECT_EQ(annan.heltal(0, u"Antalpaminnelser"_s), 0);
}

// The customer numbers of the letters of a run, in the order printed.
QStringList brevkunder(const Inspelning& insp) {
    // Looks at page 1 only, so a letter that runs over several pages is counted once. The prefix
    // "Kundnr. " is eight characters long, hence mid(8). A customer who got two letters would
    // appear twice in the result.
    QStringList kunder;
    for (const Dokument& d : insp.dokument)
        for (const Ritpost& p : d.texter(1))
            if (p.text.startsWith(u"Kundnr. "_s)) kunder << p.text.mid(8);
    return kunder;
}

TEST_F(PaminnelseDb, NamnesakerVarvadePaForfallodatumFarEttBrevVar) {
    // Two customers named Berg whose due dates alternate: by name and due date alone the listing would
    // take K1, K2, K1, and the run would send K1 two letters.
    faktura(u"103"_s, u"K1"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-04"_s, 10);
    // The listing made in SetUp does not contain 103, so it has to be run again before the rows
    // are read.
    kundresurval(s(), Reskontraurval::Forfallodatum, u"2010-06-18"_s);
    // Invoice 201 falls due on 2010-05-03, between 102 and 103, yet comes last: after the name,
    // the customer number ranks above the due date.
    EXPECT_EQ(nummer(), (QStringList{u"101"_s, u"102"_s, u"103"_s, u"201"_s}));
    Inspelning insp;
    ASSERT_TRUE(skrivpaminnelser(s(), paminnelserader(s(), Reskontraordning::Tillagd), {}, {}));
    EXPECT_EQ(brevkunder(insp), (QStringList{u"K1"_s, u"K2"_s}));
    EXPECT_NE(hitta(insp.dokument[0].texter(1), u"310,00"_s), nullptr); // 100 + 200 + 10
}

TEST_F(PaminnelseDb, EttBrevPerKundVilkenOrdningRadernaAnHar) {
    // Differs from K1 in case and by a trailing space. Both must be ignored when the items are
    // grouped, or this invoice would get a letter of its own.
    faktura(u"103"_s, u"k1 "_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-04"_s, 10); // the same customer
    faktura(u"302"_s, u"K3"_s, u"Alm"_s, u"2010-04-01"_s, u"2010-05-05"_s, 30);
    kundresurval(s(), Reskontraurval::Forfallodatum, u"2010-06-18"_s);
    const QList<Kundresrad> alla = paminnelserader(s(), Reskontraordning::Tillagd);
    // Stops the test here if a row is missing, since the lookup below answers with a blank row for
    // a number it cannot find.
    ASSERT_EQ(alla.size(), 5);
    auto i = [&alla](const char* nr) {
        for (const Kundresrad& r : alla)
            if (r.fakturanummer == QLatin1String(nr)) return r;
        return Kundresrad{};
    };
    // The orders a run can meet the rows in: by invoice number (a listing from an invoice number sorts the
    // grid so, and the due-date listing keeps that order), customers alternating, one customer split.
    const struct {
        const char* namn;
        QList<Kundresrad> rader;
        QStringList kunder;
    } fall[] = {
        {"fakturanummer", {i("101"), i("102"), i("103"), i("201"), i("302")}, {u"K1"_s, u"K2"_s, u"K3"_s}},
        {"omvaxlande", {i("201"), i("101"), i("302"), i("102"), i("103")}, {u"K2"_s, u"K1"_s, u"K3"_s}},
        {"delad", {i("302"), i("101"), i("201"), i("103"), i("102")}, {u"K3"_s, u"K1"_s, u"K2"_s}},
    };
    for (const auto& f : fall) {
        Inspelning insp;
        ASSERT_TRUE(skrivpaminnelser(s(), f.rader, {}, {})) << f.namn;
        EXPECT_EQ(brevkunder(insp), f.kunder) << f.namn;
        // All of K1's items in its one letter, its sum and its sharpest wording taken over all of them.
        for (const Dokument& d : insp.dokument) {
            const QList<Ritpost> t = d.texter(1);
            // The other customers' letters are skipped; the checks below concern K1 alone.
            if (!hitta(t, u"Kundnr. K1"_s)) continue;
            for (const char* nr : {"101", "102", "103"})
                EXPECT_NE(hitta(t, QString::fromLatin1(nr)), nullptr) << f.namn << " " << nr;
            // 100 + 200 + 10 for 101, 102 and 103, whatever order they arrived in. A sum that
            // broke off at a change of customer would come out lower.
            EXPECT_NE(hitta(t, u"310,00"_s), nullptr) << f.namn;
            EXPECT_NE(hitta(t, paminnelsetext(3)[0]), nullptr) << f.namn;
        }
    }
}

// The two client keys change different things. With the first the address moves to 20 and the
// letterhead stays; with the second the address stays at 110 while the company name and the
// Bankgiro line go.
TEST_F(PaminnelseDb, KlientnycklarFlyttarAdressenOchTarBortBrevhuvudet) {
    s().ftgfirmanamn = u"Färghuset"_s;
    for (const char* nyckel : {"QX", "Virkmo"}) {
        s().ftgspecialversion = QString::fromLatin1(nyckel);
        Inspelning insp;
        // This form of paminnelserader picks from rows already read, where the other form takes an
        // order and reads them itself.
        skrivpaminnelser(s(), paminnelserader(s(), kundresrader(s(), Reskontraordning::Tillagd)), {}, {});
        const QList<Ritpost> t = insp.dokument[0].texter(1);
        const bool virkmo = s().ftgspecialversion == u"Virkmo"_s;
        EXPECT_EQ(hitta(t, u"Färghuset"_s) != nullptr, !virkmo) << nyckel;
        EXPECT_EQ(hitta(t, u"Bankgiro"_s) != nullptr, !virkmo) << nyckel;
        EXPECT_NEAR(hitta(t, u"Berg"_s)->pos.x(), virkmo ? 110 : 20, 0.01) << nyckel;
    }
}

TEST_F(PaminnelseDb, BetaldaRaderOchOmarkeradeFarIngetBrev) {
    faktura(u"300"_s, u"K3"_s, u"Ceder"_s, u"2010-01-01"_s, u"2010-02-01"_s, 70, u"kundresark"_s,
            u"2010-03-01"_s);
    kundresurval(s(), Reskontraurval::Fromfaktnr, u"1"_s);
    // Compared as text from "1", the listing holds 101, 102 and 201 plus the paid 300, all marked
    // X. So 300 has to be dropped for being paid, not for lacking a mark.
    QList<Kundresrad> rader = kundresrader(s(), Reskontraordning::Tillagd);
    ASSERT_EQ(rader.size(), 4);
    // Only the copy in memory is changed. That 201 then disappears shows the selection goes by the
    // rows handed to it, not by the marks in the work table.
    rader[2].status.clear(); // 201 unmarked in the grid
    QStringList nr;
    for (const Kundresrad& r : paminnelserader(s(), rader))
        nr << r.fakturanummer;
    EXPECT_EQ(nr, (QStringList{u"101"_s, u"102"_s}));
}

TEST_F(PaminnelseDb, LangtBrevFortsatterPaNySida) {
    // Makes invoices 500 to 539 for one customer, more items than a single page of the letter
    // holds.
    for (int i = 0; i < 40; ++i)
        faktura(u"5%1"_s.arg(i, 2, 10, QLatin1Char('0')), u"K5"_s, u"Dal"_s, u"2010-01-01"_s, u"2010-02-01"_s,
                1);
    kundresurval(s(), Reskontraurval::Forfallodatum, u"2010-06-18"_s);
    Inspelning insp;
    QList<Kundresrad> rader = paminnelserader(s(), kundresrader(s(), Reskontraordning::Tillagd));
    skrivpaminnelser(s(), rader, {}, {});
    // The letter is found by its customer number, since K1 and K2 get letters in the same run. The
    // pointer goes into insp.dokument and holds only as long as that list is left alone.
    const Dokument* dal = nullptr;
    for (const Dokument& d : insp.dokument)
        if (hitta(d.texter(1), u"Kundnr. K5"_s)) dal = &d;
    ASSERT_NE(dal, nullptr);
    ASSERT_EQ(dal->antalsidor(), 2);
    // Nothing on page 1 between the last item and the footer's first line.
    for (const Ritpost& p : dal->texter(1))
        if (p.text.startsWith(u"5"_s) && p.text.size() == 3) {
            // The three-character texts starting with 5 are the item numbers, and they have to
            // stay above the footer.
            EXPECT_LT(p.pos.y(), 238.0);
        }
    // The sum belongs to the last page, and the column headings are repeated there above the
    // remaining items.
    EXPECT_NE(hitta(dal->texter(2), u"Summa förfallet "_s), nullptr);
    EXPECT_NE(hitta(dal->texter(2), u"Fakturanr"_s), nullptr);
}

// ---------------------------------------------------------------- manual adjustment

TEST_F(ReskontraDb, JusteringErsatterFakturanMedEnRadM) {
    // The customer's register entry differs from the old invoice in number, name, address and
    // credit days, so the checks below can tell where the new row got its values.
    kund(u"K1"_s, u"Berg AB"_s, {u"Adress1"_s, u"Kreditdagar"_s, u"Telefon"_s},
         {u"Storgatan 1"_s, 30, u"0123"_s});
    // Two open rows share the number 10423, with 12.50 and 1.00. The adjustment has to remove
    // both, not only the one hittaoppenpost returns.
    faktura(u"10423"_s, u"K0"_s, u"Gammal"_s, u"2010-04-01"_s, u"2010-05-01"_s, 12.5, u"Kundres"_s, {}, 2);
    faktura(u"10423"_s, u"K0"_s, u"Gammal"_s, u"2010-04-01"_s, u"2010-05-01"_s, 1);
    faktura(u"500"_s, u"K0"_s, u"Gammal"_s, u"2010-04-01"_s, u"2010-05-01"_s, 100);
    const Money fore = oppetTotalt();
    const std::optional<Oppenpost> p = hittaoppenpost(s(), u"10423"_s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->fakturabelopp, Money::franText(u"12,5"));
    // Deletes the open rows with this number and writes a single one in their place, numbered with
    // an added "m" and filled from the register entry of K1. The due date is deliberately
    // unpadded.
    kundresreg(s(), u"K1"_s, u"10423"_s, Money::kronor(10), u"2010-04-01"_s, u"2010-6-1"_s);
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '10423'"_s), 0);
    const Resultat r = serverlasning(s(), u"SELECT * FROM Kundres WHERE Fakturanummer = '10423m'"_s);
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Kundnamn"_s), u"Berg AB"_s);
    EXPECT_EQ(r.text(0, u"Adress1"_s), u"Storgatan 1"_s);
    EXPECT_EQ(r.heltal(0, u"Kreditdagar"_s), 30);
    // The date is stored as typed, without zeros being filled in.
    EXPECT_EQ(r.text(0, u"Forfallodatum"_s), u"2010-6-1"_s);
    // The two earlier reminders are not carried over: the new row starts with no count and no
    // currency.
    EXPECT_TRUE(r.varde(0, u"Antalpaminnelser"_s).isNull());
    EXPECT_TRUE(r.varde(0, u"Valuta"_s).isNull());
    // The ledger changes by the new amount less both old ones, 10 - 13.50 = -3.50.
    EXPECT_EQ(oppetTotalt() - fore, Money::kronor(10) - Money::franText(u"13,5"));
    // A further adjustment adds another "m"; a number not stored adds a new item.
    kundresreg(s(), u"K1"_s, u"10423m"_s, Money::kronor(-3), {}, {});
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '10423mm'"_s), 1);
    // Neither a zero amount nor an invoice number that is not stored stops the adjustment; with
    // nothing to replace, it just adds the row.
    kundresreg(s(), u"K1"_s, u"77"_s, Money(), {}, {});
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '77m'"_s), 1);
    // The replaced rows are deleted, not moved to the table of paid invoices, and the adjustment
    // writes nothing to Bokorder.
    EXPECT_EQ(antal(u"kundresark"_s), 0);
    EXPECT_EQ(antal(u"Bokorder"_s), 0);
}

TEST_F(ReskontraDb, JusteringUtanKundIRegistretAndrarIngenting) {
    kund(u"K2"_s, u"Nästa"_s);
    faktura(u"10423"_s, u"K0"_s, u"Gammal"_s, u"2010-04-01"_s, u"2010-05-01"_s, 12.5);
    // K1 and K3 lie on either side of the only customer, K2, so a search that settled for the
    // nearest number would wrongly succeed for one of them.
    for (const char* nr : {"K1", "K3", "12345678901234567890"}) {
        EXPECT_THROW(kundresreg(s(), QString::fromLatin1(nr), u"10423"_s, Money::kronor(10), {}, {}), DbFel);
        // The old invoice must still be there after the failure, or the customer's debt would be
        // gone with nothing in its place.
        EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '10423'"_s), 1) << nr;
    }
    // Here the customer exists and it is the twenty-digit invoice number that fails.
    EXPECT_THROW(kundresreg(s(), u"K2"_s, u"12345678901234567890"_s, Money::kronor(10), {}, {}), DbFel);
    EXPECT_FALSE(hittaoppenpost(s(), u"10423m"_s));
    EXPECT_FALSE(hittaoppenpost(s(), QString()));
}

// ---------------------------------------------------------------- receivables list

TEST_F(ReskontraDb, KundfordranGrupperarPerKundMedDelsummor) {
    // The fraction of 0.004 shows where rounding takes place. Each amount prints as 100,00, and
    // the subtotal adds the rounded amounts to 200,00; adding first and rounding afterwards would
    // give 200,01.
    faktura(u"1"_s, u"1"_s, u"Alm"_s, u"2010-01-01"_s, u"2010-05-01"_s, 100.004);
    faktura(u"2"_s, u"1"_s, u"Alm"_s, u"2010-01-01"_s, u"2010-07-01"_s, 100.004);
    faktura(u"3"_s, u"2"_s, u"Berg"_s, u"2010-01-01"_s, u"2010-05-01"_s, 5);
    kundresurval(s(), Reskontraurval::Perkund, QString());
    Inspelning insp;
    // The grand total is handed in as finished text and printed as it stands, so it may differ
    // from the sum of the printed rows: here 205,01 against 205,00.
    ASSERT_TRUE(skrivkundfordran(s(), Reskontraurval::Perkund, {}, u"205,01"_s,
                                 kundresrader(s(), Reskontraordning::Tillagd)));
    ASSERT_EQ(insp.dokument.size(), 1);
    const QList<Ritpost> t = insp.dokument[0].texter(1);
    EXPECT_NE(hitta(t, u"Per kund"_s), nullptr);
    const Ritpost* forsta = hitta(t, u"1"_s);
    ASSERT_NE(forsta, nullptr);
    EXPECT_EQ(ty(*forsta), 53 * 57);
    QStringList summor;
    for (const Ritpost& p : t)
        if (p.text == u"200,00"_s || p.text == u"Summa"_s) summor << p.text;
    EXPECT_EQ(summor, (QStringList{u"Summa"_s, u"200,00"_s})); // one subtotal: Berg has one invoice
    // The first item is at 53. Two item rows of 4 and the 8 after them for Alm's subtotal bring
    // Berg's row to 69.
    EXPECT_EQ(ty(*hitta(t, u"3"_s)), (53 + 4 + 4 + 8) * 57);
    // From 2010-05-01 there are 30 days left of May and 18 in June.
    EXPECT_NE(hitta(t, u"48"_s), nullptr);  // days past due
    EXPECT_EQ(hitta(t, u"-12"_s), nullptr); // not yet due: nothing
    const Ritpost* total = hitta(t, u"Summa "_s);
    ASSERT_NE(total, nullptr);
    // Berg's row at 69 plus 4 + 8 + 10 puts the total at 91.
    EXPECT_EQ(ty(*total), (53 + 4 + 4 + 8 + 4 + 8 + 10) * 57);
    EXPECT_NE(hitta(t, u"205,01"_s), nullptr);
}

TEST_F(ReskontraDb, KundfordranBryterSidaEfter52Rader) {
    // Makes invoices 1000 to 1052, one more than the 52 rows of the first page. The last on page 1
    // is then 1051, and 1052 stands alone on page 2.
    for (int i = 0; i < 53; ++i)
        faktura(u"%1"_s.arg(1000 + i), u"1"_s, u"Alm"_s, u"2010-01-01"_s, u"2010-05-01"_s, 1);
    kundresurval(s(), Reskontraurval::Totalkundfordran, {});
    Inspelning insp;
    skrivkundfordran(s(), Reskontraurval::Totalkundfordran, {}, u"53,00"_s,
                     kundresrader(s(), Reskontraordning::Tillagd));
    const Dokument& d = insp.dokument[0];
    ASSERT_EQ(d.antalsidor(), 2);
    EXPECT_NE(hitta(d.texter(1), u"Sida 1"_s), nullptr);
    EXPECT_NE(hitta(d.texter(1), u"1051"_s), nullptr);
    // The next page starts its rows higher up, at 25 instead of 53, and carries no page number.
    EXPECT_EQ(ty(*hitta(d.texter(2), u"1052"_s)), 25 * 57);
    EXPECT_EQ(hitta(d.texter(2), u"Sida 2"_s), nullptr);
}

// ---------------------------------------------------------------- the window

class KundreskDb : public ReskontraDb {
protected:
    // The windows are opened by name, so they have to be registered before a test asks for one.
    // The invoices are stored here too, because the window lists what is there at the moment it
    // opens. Invoice 201 is not yet due on the work date.
    void SetUp() override {
        ReskontraDb::SetUp();
        registreraKundfonster();
        registreraInstallningsfonster();
        faktura(u"101"_s, u"K1"_s, u"Berg"_s, u"2010-04-01"_s, u"2010-05-01"_s, 100);
        faktura(u"201"_s, u"K2"_s, u"Alm"_s, u"2010-04-01"_s, u"2010-07-01"_s, 50);
    }
    void TearDown() override {
        // The windows work on the session and its databases, so they are closed before the base
        // class clears up. For a window that is not open oppetFonster returns null, and deleting
        // null does nothing.
        for (const char* namn : {"Kundresk", "Kundresbet", "Valutorf", "skriv"})
            delete oppetFonster(QLatin1String(namn), s());
        ReskontraDb::TearDown();
    }
    Kundresk& fonster() {
        // Opens the window through the register of names, so SetUp must have registered it. A test
        // that wants its own rows in the first listing has to add them before calling this.
        auto* f = qobject_cast<Kundresk*>(oppnaFonster(u"Kundresk"_s, s()));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Reads what the grid displays. A null and an empty text both come out as an empty string.
    static QString cell(Kundresk& f, int rad, int kolumn) {
        return f.Data1->index(rad, kolumn).data().toString();
    }
    // Replaces the contents as a user would: select all, delete, type, and press Enter. In the
    // selection box it is Enter that runs the listing, so setText alone would change the text but
    // not the rows.
    static void enter(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        tangenter(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    static void klickaCell(Kundresk& f, int rad, int kolumn) {
        QTableView* g = f.Kundresgrid;
        // A cell outside the visible part has no usable place to click, so it is scrolled into
        // view first. The click goes to the viewport because that is the widget inside a
        // QTableView that receives the mouse.
        g->scrollTo(f.Data1->index(rad, kolumn));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(f.Data1->index(rad, kolumn)).center());
    }
};

TEST_F(KundreskDb, OppnasFranMenyernaMedAllaOppnaFakturor) {
    {
        Startmeny m(s());
        QTest::mouseClick(m.Kundreskontra, Qt::LeftButton);
        ASSERT_NE(oppetFonster(u"Kundresk"_s, s()), nullptr);
        // Closed here so that the next menu has to open the window itself instead of passing on
        // one already open.
        delete oppetFonster(u"Kundresk"_s, s());
    }
    Ordermen m(s());
    QTest::mouseClick(m.Kundreskontra, Qt::LeftButton);
    auto* f = qobject_cast<Kundresk*>(oppetFonster(u"Kundresk"_s, s()));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"Kundreskontra"_s);
    EXPECT_EQ(f->titel->text(), u"Brisko2010 - Kundreskontra"_s);
    EXPECT_EQ(f->Data1->rowCount(), 2);
    EXPECT_EQ(cell(*f, 0, 0), u"101"_s);
    EXPECT_EQ(f->Totalt->text(), u"150,00"_s);
    EXPECT_TRUE(f->Totalfordranoption->isChecked());
    EXPECT_FALSE(f->urvaltext->isVisible());
    EXPECT_FALSE(f->Paminnelseutskrift->isVisible());
    EXPECT_FALSE(f->justering->isVisible());
    // Column 3 is hidden while only open invoices are listed and appears once a listing can
    // include paid ones.
    EXPECT_TRUE(f->Kundresgrid->isColumnHidden(3));
    EXPECT_FALSE(f->Kundresgrid->isColumnHidden(Kundresk::statuskolumn));
    EXPECT_EQ(f->Data1->headerData(20, Qt::Horizontal).toString(), u"FDagar"_s);
}

TEST_F(KundreskDb, AlternativenFyllerUrvalsrutan) {
    Kundresk& f = fonster();
    QTest::mouseClick(f.datumoption, Qt::LeftButton);
    EXPECT_TRUE(f.urvaltext->isVisible());
    EXPECT_EQ(f.urvaltext->text(), u"2010-06-18"_s);
    // At the end of the ten-character date, so that a backspace shortens it straight away.
    EXPECT_EQ(f.urvaltext->cursorPosition(), 10);
    f.urvaltext->setText(u"2009"_s);
    // A double click fills in the work date again as well, replacing what was typed.
    QTest::mouseDClick(f.perdatumoption, Qt::LeftButton);
    EXPECT_EQ(f.urvaltext->text(), u"2010-06-18"_s);
    QTest::mouseClick(f.Perkundoption, Qt::LeftButton);
    EXPECT_EQ(f.urvaltext->text(), QString());
    serie(u"Nästa fakturanummer"_s, 10250);
    QTest::mouseClick(f.fromfaktnroption, Qt::LeftButton);
    EXPECT_EQ(f.urvaltext->text(), u"10150"_s);
    // Other keys only edit; Enter runs the chosen listing.
    QTest::keyClick(f.urvaltext, Qt::Key_Backspace);
    EXPECT_EQ(f.Data1->rowCount(), 2);
    enter(f.urvaltext, u"2"_s);
    // Of 101 and 201 only the latter is at or after "2" when compared as text.
    EXPECT_EQ(f.Data1->rowCount(), 1);
    EXPECT_FALSE(f.Kundresgrid->isColumnHidden(3));
    // Choosing Totalkundfordran lists again and leaves the box as it is.
    QTest::mouseClick(f.Totalfordranoption, Qt::LeftButton);
    EXPECT_EQ(f.Data1->rowCount(), 2);
    EXPECT_TRUE(f.urvaltext->isVisible());
    EXPECT_EQ(f.urvaltext->text(), u"2"_s);
}

TEST_F(KundreskDb, FordranPerKundSomInteFinnerNagotSagerDet) {
    Kundresk& f = fonster();
    EXPECT_TRUE(dialogtest::visade().isEmpty()); // the opening lists without a word
    QTest::mouseClick(f.Perkundoption, Qt::LeftButton);
    enter(f.urvaltext, u"Berg"_s);
    EXPECT_EQ(f.Data1->rowCount(), 1);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    enter(f.urvaltext, u"Ek"_s);
    EXPECT_EQ(f.Data1->rowCount(), 0);
    // The list of messages was empty until now, so this one comes from the search that found
    // nothing and not from the successful one before it.
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Urvalet gav inga fakturor."_s});
}

TEST_F(KundreskDb, RubrikerOchStoraBeloppSynsHela) {
    // A long name and a large negative amount, stored before the window opens so that the first
    // listing has to fit them. Any column that cuts off a heading or a value is named in the
    // result, which must be empty.
    faktura(u"10423m"_s, u"K3"_s, u"Målerifirman Bergström & Son AB"_s, u"2010-04-01"_s, u"2010-05-01"_s,
            -1234567.5);
    Kundresk& f = fonster();
    visaAktivt(&f);
    EXPECT_EQ(kappadeKolumner(f.Kundresgrid), QStringList());
}

TEST_F(KundreskDb, StatuskolumnenVaxlarMarkeringen) {
    Kundresk& f = fonster();
    klickaCell(f, 0, Kundresk::statuskolumn);
    EXPECT_EQ(cell(f, 0, Kundresk::statuskolumn), u"X"_s);
    // A click in another column of the same row must leave the mark alone.
    klickaCell(f, 0, 5);
    EXPECT_EQ(cell(f, 0, Kundresk::statuskolumn), u"X"_s);
    klickaCell(f, 0, Kundresk::statuskolumn);
    EXPECT_EQ(cell(f, 0, Kundresk::statuskolumn), QString());
}

// A mark clicked changes its row alone, without the grid being read again, and the grid then shows what a
// fresh reading of the work table shows.
TEST_F(KundreskDb, MarkeringAndrarBaraSinRadOchVisarSammaSomEnNyLasning) {
    Kundresk& f = fonster();
    f.Kundresgrid->setCurrentIndex(f.Data1->index(1, 5));
    int omlasningar = 0;
    QList<int> andradeRader;
    // A model reset means the whole grid was read again, which would also lose the current cell.
    // Counting resets separately from dataChanged tells a full rereading from a change to one row.
    QObject::connect(f.Data1, &QAbstractItemModel::modelReset, [&] { ++omlasningar; });
    QObject::connect(f.Data1, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) {
                         for (int r = a.row(); r <= b.row(); ++r)
                             andradeRader << r;
                     });
    // Row 1 is marked, then row 0, then row 1 is unmarked, which leaves X on row 0 only.
    for (int rad : {1, 0, 1}) {
        klickaCell(f, rad, Kundresk::statuskolumn);
        // A second model runs the same statement on the work table, so comparing cell by cell
        // shows both that the mark was stored and that the grid did not drift from it.
        QSqlQueryModel ny;
        ny.setQuery(kundresgridsats(Reskontraordning::Tillagd), lokaldatabas(s()));
        ASSERT_EQ(ny.rowCount(), f.Data1->rowCount());
        for (int r = 0; r < ny.rowCount(); ++r)
            for (int k = 0; k < ny.columnCount(); ++k)
                EXPECT_EQ(cell(f, r, k), ny.index(r, k).data().toString()) << r << " " << k;
    }
    EXPECT_EQ(cell(f, 0, Kundresk::statuskolumn), u"X"_s);
    EXPECT_EQ(cell(f, 1, Kundresk::statuskolumn), QString());
    EXPECT_EQ(omlasningar, 0);
    EXPECT_EQ(andradeRader, (QList<int>{1, 0, 1}));
    // A new listing reads the table again and shows the marks it holds.
    QTest::mouseClick(f.Totalfordranoption, Qt::LeftButton);
    EXPECT_EQ(omlasningar, 1);
    // The listing fills the work table afresh, and Totalkundfordran leaves its rows unmarked, so
    // marks set by hand do not survive it.
    EXPECT_EQ(cell(f, 0, Kundresk::statuskolumn), QString());
}

TEST_F(KundreskDb, PaminnelserGodkannsEllerAvbryts) {
    Kundresk& f = fonster();
    QTest::mouseClick(f.datumoption, Qt::LeftButton);
    enter(f.urvaltext, u"2010-07-01"_s);
    ASSERT_TRUE(f.Paminnelseutskrift->isVisible());
    ASSERT_EQ(f.Data1->rowCount(), 2);
    Inspelning insp;
    // The answer is set up before the click because the question is asked and answered while the
    // click is being handled.
    dialogtest::svaraNej();
    QTest::mouseClick(f.Paminnelseutskrift, Qt::LeftButton);
    // The letters are printed before the question is put, so both exist even though the answer is
    // no. The answer decides only whether the reminder counts go up.
    EXPECT_EQ(insp.dokument.size(), 2);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, u"Godkänns utskriften ?"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Varning!"_s);
    EXPECT_EQ(paminnelser(u"101"_s), 0);
    EXPECT_EQ(paminnelser(u"201"_s), 0);
    // Unmark 201; the approval counts only what was printed.
    klickaCell(f, 0, Kundresk::statuskolumn); // Alm, 201, comes first by name
    ASSERT_EQ(cell(f, 0, 0), u"201"_s);
    dialogtest::svaraJa();
    QTest::mouseClick(f.Paminnelseutskrift, Qt::LeftButton);
    // Two letters from the first run and one from the second, as insp keeps collecting.
    EXPECT_EQ(insp.dokument.size(), 3);
    EXPECT_EQ(paminnelser(u"101"_s), 1);
    EXPECT_EQ(paminnelser(u"201"_s), 0);
    // The button stays after another listing.
    QTest::mouseClick(f.Totalfordranoption, Qt::LeftButton);
    EXPECT_TRUE(f.Paminnelseutskrift->isVisible());
}

TEST_F(KundreskDb, UtskriftSkriverListanMedRubrikenForUrvalet) {
    Kundresk& f = fonster();
    QTest::mouseClick(f.datumoption, Qt::LeftButton);
    enter(f.urvaltext, u"2010-07-01"_s);
    // Changed without Enter, so no new listing runs. The heading follows the box as it reads at
    // the moment of printing, while the rows and the total still belong to the last listing.
    f.urvaltext->setText(u"ändrat"_s);
    Inspelning insp;
    QTest::mouseClick(f.Utskrift, Qt::LeftButton);
    ASSERT_EQ(insp.dokument.size(), 1);
    EXPECT_NE(hitta(insp.dokument[0].texter(1), u"Förfallen till ändrat"_s), nullptr);
    EXPECT_NE(hitta(insp.dokument[0].texter(1), u"150,00"_s), nullptr);
}

// The list prints the rows as it reads them; a listing that cannot be read prints nothing and says why,
// where it once printed an empty list with the total as if all were well.
TEST_F(KundreskDb, UtskriftSomInteKanLasaListanSagerDetOchSkriverIngenting) {
    Kundresk& f = fonster();
    // The work table is replaced by one with a single column, so it still exists but the query for
    // the listing fails on the missing columns.
    lokalskrivning(s(), u"DROP TABLE kundres"_s);
    lokalskrivning(s(), u"CREATE TABLE kundres (fakturanummer TEXT)"_s);
    Inspelning insp;
    dialogtest::rensaVisade();
    QTest::mouseClick(f.Utskrift, Qt::LeftButton);
    EXPECT_TRUE(insp.dokument.isEmpty());
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Fel"_s);
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(u"Kundfordran kunde inte skrivas: "_s));
}

TEST_F(KundreskDb, BetalningsmenynKraverNivaUnderFyra) {
    // A bare window registered under the name the payment menu asks for, so the test depends only
    // on whether the menu opens it.
    registreraFonster(u"Kundresbet"_s, [](Session&, QWidget* p) {
        auto* w = new QWidget(p, Qt::Window);
        w->setObjectName(u"Kundresbet"_s);
        return w;
    });
    Kundresk& f = fonster();
    // From level 4 upwards the menu choice does nothing, and the check after the loop shows that
    // it gives no message either.
    for (int niva : {4, 5, 6}) {
        s().behorighetsniva = niva;
        f.Betalningar->trigger();
        EXPECT_EQ(oppetFonster(u"Kundresbet"_s, s()), nullptr) << niva;
    }
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    for (int niva : {1, 3}) {
        s().behorighetsniva = niva;
        f.Betalningar->trigger();
        EXPECT_NE(oppetFonster(u"Kundresbet"_s, s()), nullptr) << niva;
        // Closed between the rounds so that level 3 has to open the window itself.
        delete oppetFonster(u"Kundresbet"_s, s());
    }
    f.vreg->trigger();
    EXPECT_NE(oppetFonster(u"Valutorf"_s, s()), nullptr);
    // A window this version lacks is named, not silently skipped.
    if (!fonsterFinns(u"Bokordfakt"_s)) {
        f.Bokorder->trigger();
        // Runs only where no window has that name; the single message replaces opening it.
        EXPECT_EQ(dialogtest::visade().size(), 1);
    }
}

TEST_F(KundreskDb, JusteringspanelenSokerOchSparar) {
    kund(u"K1"_s, u"Berg AB"_s);
    kund(u"K9"_s, u"Ny Kund"_s);
    Kundresk& f = fonster();
    f.manuel->trigger();
    EXPECT_TRUE(f.justering->isVisible());
    // Enter in this field does not search by itself: the one message expected below comes from the
    // click on the button.
    enter(f.fak, u"999"_s);
    QTest::mouseClick(f.sok, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visadeTexter(),
              QStringList{u"Fakturanummer finns inte bland obetalda fakturorna!"_s});
    dialogtest::rensaVisade();
    f.fak->setText(u"101"_s);
    QTest::mouseClick(f.sok, Qt::LeftButton);
    EXPECT_EQ(f.kun->text(), u"K1"_s);
    EXPECT_EQ(f.bel->text(), u"100"_s);
    // The invoice has the name Berg and the register Berg AB, so the panel takes the name from the
    // customer register, not from the invoice.
    EXPECT_EQ(f.k->text(), u"Berg AB"_s);
    EXPECT_EQ(f.fof->text(), u"2010-05-01"_s);
    // An amount that is no number saves nothing.
    f.bel->setText(u"tio"_s);
    QTest::mouseClick(f.sp, Qt::LeftButton);
    // One message and an untouched invoice: the amount is checked before anything is deleted.
    EXPECT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '101'"_s), 1);
    dialogtest::rensaVisade();
    // Saving under another customer number moves the debt, so the new row gets the name Ny Kund
    // from the register. The amount is typed with a decimal comma.
    f.kun->setText(u"K9"_s);
    f.bel->setText(u"80,5"_s);
    QTest::mouseClick(f.sp, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '101'"_s), 0);
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '101m' AND Kundnamn = 'Ny Kund'"_s), 1);
    // The fields are cleared after a successful save, the amount to 0 and the others to nothing,
    // so a second click does not repeat the adjustment.
    EXPECT_EQ(f.bel->text(), u"0"_s);
    EXPECT_EQ(f.kun->text(), QString());
    EXPECT_EQ(f.k->text(), QString());
    // The grid still shows the old row until the next listing.
    EXPECT_EQ(cell(f, 0, 0), u"101"_s);
    QTest::mouseClick(f.av, Qt::LeftButton);
    EXPECT_FALSE(f.justering->isVisible());
}

// A picture of the ledger with a page of open invoices, to look at under a real X server:
//
//     BRISKO_SKARMBILDER=/tmp/bilder QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1600x1000x24"
//         ./build/tests/test_customers --gtest_filter='Skarmbilder*'
class SkarmbilderKundreskDb : public ReskontraDb {};

TEST_F(SkarmbilderKundreskDb, Kundresk) {
    const QString katalog = qEnvironmentVariable("BRISKO_SKARMBILDER");
    // Without the variable the test is skipped, so an ordinary run writes no pictures.
    if (katalog.isEmpty()) GTEST_SKIP() << "BRISKO_SKARMBILDER names no folder";
    QDir().mkpath(katalog);
    const char* kunder[] = {"Målerifirman Bergström & Son AB", "Byggnadsfirman Alm",
                            "Fasadexperten i Norr AB"};
    // Invoices 10001 to 10014 shared in turn among three customers, due 2010-06-01 to 2010-06-14
    // and so all overdue on the work date. The amounts rise from 1234.50 to 17283.00, which gives
    // columns of varying width.
    for (int i = 0; i < 14; ++i)
        faktura(u"%1"_s.arg(10001 + i), u"%1"_s.arg(1001 + i % 3), QString::fromUtf8(kunder[i % 3]),
                u"2010-05-%1"_s.arg(1 + i, 2, 10, QChar(u'0')),
                u"2010-06-%1"_s.arg(1 + i, 2, 10, QChar(u'0')), 1234.5 * (i + 1));
    // Built directly instead of by name, since this fixture registers no windows. As a local
    // object it is gone before TearDown runs.
    Kundresk f(s());
    sparaSkarmbild(&f, katalog, u"kundresk"_s);
}

} // namespace
