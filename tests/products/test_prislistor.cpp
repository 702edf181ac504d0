// The price and stock lists: the shared page frame, the shortage, internal, inventory, approximate and
// six-list prices, the customer price list with its spreadsheet and price file, and the window that runs
// them.
#include "core/fonster/fonster.h"
#include "core/foretagsfil.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "printing/utskriftsenhet.h"
#include "products/fonster/pris_utskrifter.h"
#include "products/fonster/prod10.h"
#include "products/fonster/registrering.h"
#include "products/kundprislista.h"
#include "products/prislistor.h"
#include "produktmiljo.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Seeds groups, products, customers and discounts, runs the list functions, and checks what they
// put on paper: texts, positions in millimetres, sums and messages. A Prislisteval holds the
// choices, and gruppuppslag turns a group code into the Gruppfynd that the list functions take
// beside it. An Inspelning is created before a list is run, since the printed documents are read
// from it. The fixtures build on one another: customers and discounts first, then either the
// window with its folders or an older company file in SQLite. The session carries the work date,
// VAT rate, customer and price list between the calls.
class PrislistorDb : public ProduktDb {
protected:
    void SetUp() override {
        ProduktDb::SetUp();
        s().ftglogonamn = u"Färghandeln"_s;
        s().arbetsdatum = u"2011-03-15"_s;
        s().ftggrundlista = 1;
        // 25 % VAT: a price of 10 becomes 12.50 where a list shows prices with VAT.
        s().momssatser[1] = 0.25;
        grupp(u"F10"_s, u"Färger"_s, u"10"_s);
        grupp(u"F20"_s, u"Lacker"_s, u"20"_s);
    }
    // Stored in the table and in the session's list alike, so that code reading either finds the
    // same groups. The order of the calls matters: the group added first gets row 1 in
    // gruppuppslag, the second row 2.
    void grupp(const QString& kod, const QString& namn, const QString& nummer) {
        rad(u"prodgrupper"_s, {u"Grupp"_s, u"Gruppnamn"_s, u"Gruppnummer"_s, u"fron"_s, u"tom"_s},
            {kod, namn, nummer, kod, kod});
        s().prodgrupplista.append({kod, namn, nummer, kod, kod});
    }
    // The defaults make a product with no price, no stock and no order point that is on the price
    // list; prislista 1 takes it off. Numbers are passed as QVariant, so that a test can store
    // NULL or a text in their place.
    void vara(const QString& nr, const QString& namn, const QString& grupp, const QVariant& utpris1 = 0,
              const QVariant& inpris = 0, const QVariant& antal = 0, const QVariant& bestpunkt = 0,
              const QVariant& prislista = 0, const QVariant& prisfaktor = 1, const QString& forp = u"1"_s,
              const QString& enhet = u"L"_s, const QString& ean = {}) {
        rad(u"Produktreg"_s,
            {u"Prodnummer"_s, u"Prodnamn"_s, u"Produktgrupp"_s, u"Utpris1"_s, u"Inpris"_s, u"Antal"_s,
             u"Bestallningspunkt"_s, u"Prislista"_s, u"Prisfaktor"_s, u"Antiforpack"_s, u"Enhet"_s,
             u"Eankod"_s},
            {nr, namn, grupp, utpris1, inpris, antal, bestpunkt, prislista, prisfaktor, forp, enhet, ean});
    }
    // mall is the number of a discount template, and an empty one gives a customer without a
    // template. lista is stored in Grundnominering.
    void kund(const QString& nr, const QString& namn, const QString& mall, int lista) {
        rad(u"Kundreg"_s,
            {u"Kundnummer"_s, u"Kundnamn"_s, u"Adress1"_s, u"Rabattmall"_s, u"Grundnominering"_s},
            {nr, namn, u"Storgatan 1"_s, mall, lista});
    }
    // The discount is in percent and is stored for price list 1. grupp may be just the start of a
    // group code, as F is for F10 and F20.
    void mallrad(const QString& mall, const QString& grupp, double rabatt) {
        rad(u"Rabattmall"_s, {u"Rabattmallnr"_s, u"Produktgrupp"_s, u"Prislista"_s, u"Rabatt"_s},
            {mall, grupp, 1, rabatt});
    }
    // Number order is set here; the test of equal names turns it off.
    Prislisteval val(const QString& grupp = u"F10"_s) {
        Prislisteval v;
        v.prodgrupp = grupp;
        v.nummerordning = true;
        return v;
    }
};

// Rounds to whole millimetres, so that tiny differences in the layout do not matter. A text that
// is not on the page gives -1, which is none of the positions expected here, instead of a read
// through a null pointer.
int mmY(const Ritpost* p) {
    return p ? int(std::lround(p->pos.y())) : -1;
}
int mmX(const Ritpost* p) {
    return p ? int(std::lround(p->pos.x())) : -1;
}

// ------------------------------------------------------------------------------------ the page frame

TEST_F(PrislistorDb, SidramenBlankradEfterFemRaderOchSidbrytningVid270) {
    // Numbers are padded to three digits, so that P002 comes before P010 in text order. Stock 0 is
    // under the order point 5, which puts all 50 on the list.
    for (int i = 1; i <= 50; ++i)
        vara(u"P%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"Vara %1"_s.arg(i), u"F10"_s, 10, 10, 0, 5);
    Inspelning insp;
    ASSERT_TRUE(skrivbristlista(s(), val(), gruppuppslag(s(), u"F10"_s)).utskriven);
    ASSERT_EQ(insp.dokument.size(), 1);
    const Dokument& d = insp.dokument[0];
    ASSERT_EQ(d.antalsidor(), 2);
    const QList<Ritpost> s1 = d.texter(1), s2 = d.texter(2);
    EXPECT_EQ(mmY(hitta(s1, u"Bristlista  10"_s)), 10);
    EXPECT_EQ(mmX(hitta(s1, u"Bristlista  10"_s)), 150);
    EXPECT_EQ(mmY(hitta(s1, u"Färger"_s)), 20);
    EXPECT_EQ(mmY(hitta(s1, u"Produktnummer"_s)), 55);
    // Five rows from 60 in steps of 4, then a blank line: the sixth at 84; 45 rows on the first page.
    EXPECT_EQ(mmY(hitta(s1, u"P001"_s)), 60);
    EXPECT_EQ(mmY(hitta(s1, u"P005"_s)), 76);
    EXPECT_EQ(mmY(hitta(s1, u"P006"_s)), 84);
    // Row 45 stands at 60 + 44 * 4 + 8 * 4 = 268, as a blank line of 4 follows each full five. Row
    // 46 would have stood at 276, past the limit of 270, and goes to the next page.
    EXPECT_EQ(mmY(hitta(s1, u"P045"_s)), 268);
    EXPECT_EQ(hitta(s1, u"P046"_s), nullptr);
    EXPECT_EQ(mmY(hitta(s1, u"Sida 1"_s)), 275);
    EXPECT_EQ(mmX(hitta(s1, u"Sida 1"_s)), 90);
    // The next page: the heads again at 20, the rows from 24, no company heading.
    EXPECT_EQ(mmY(hitta(s2, u"Produktnummer"_s)), 20);
    EXPECT_TRUE(hitta(s2, u"Produktnummer"_s)->typsnitt.fet);
    EXPECT_EQ(mmY(hitta(s2, u"P046"_s)), 24);
    EXPECT_EQ(hitta(s2, u"Bristlista  10"_s), nullptr);
    EXPECT_EQ(mmY(hitta(s2, u"Sida 2"_s)), 275);
}

TEST_F(PrislistorDb, GruppuppslagetSokerKodenExaktOchTomTextFinnerRadenEfterSista) {
    EXPECT_EQ(gruppuppslag(s(), u"F20"_s).rad, 2);
    EXPECT_EQ(gruppuppslag(s(), u"F20"_s).gruppnamn, u"Lacker"_s);
    EXPECT_EQ(gruppuppslag(s(), u"f20"_s).rad, 0); // letter case counts
    // Two groups are registered, so the row after the last is 3, and the name and range that come
    // with it are empty. An unknown code, such as f20 above, gives row 0 instead.
    const Gruppfynd tom = gruppuppslag(s(), QString());
    EXPECT_EQ(tom.rad, 3);
    EXPECT_TRUE(tom.gruppnamn.isEmpty());
    EXPECT_TRUE(tom.fron.isEmpty());
}

TEST_F(PrislistorDb, TomtUrvalSkriverIngenting) {
    Inspelning insp;
    // F20 is registered but has no products: the result says that nothing was printed, and no
    // document is started.
    EXPECT_FALSE(skrivbristlista(s(), val(u"F20"_s), gruppuppslag(s(), u"F20"_s)).utskriven);
    EXPECT_FALSE(skrivinternlista(s(), val(u"F20"_s), gruppuppslag(s(), u"F20"_s)).utskriven);
    EXPECT_TRUE(insp.dokument.isEmpty());
}

// ------------------------------------------------------------------------------------ the lists

TEST_F(PrislistorDb, BristlistanVisarVarorVidEllerUnderBestallningspunkten) {
    // A1 has stock equal to its order point, A2 is below it, and A3 has NULL in both columns,
    // which counts as 0 against 0. A4 has 8 against 3, and A5 is off the price list.
    vara(u"A1"_s, u"Lika"_s, u"F10"_s, 0, 12.30, 3, 3);
    vara(u"A2"_s, u"Negativ"_s, u"F10"_s, 0, 10, -2, 0);
    vara(u"A3"_s, u"Noll"_s, u"F10"_s, 0, 10, QVariant(), QVariant());
    vara(u"A4"_s, u"Over"_s, u"F10"_s, 0, 10, 8, 3);
    vara(u"A5"_s, u"Ej lista"_s, u"F10"_s, 0, 10, 0, 1, 1);
    Inspelning insp;
    skrivbristlista(s(), val(), gruppuppslag(s(), u"F10"_s));
    const QList<Ritpost> t = insp.dokument.at(0).texter(1);
    for (const char* nr : {"A1", "A2", "A3"})
        EXPECT_NE(hitta(t, QString::fromLatin1(nr)), nullptr) << nr;
    EXPECT_EQ(hitta(t, u"A4"_s), nullptr);    // above its point
    EXPECT_EQ(hitta(t, u"A5"_s), nullptr);    // not on the price list
    EXPECT_EQ(mmY(hitta(t, u"A2"_s)), 64);    // the left-out row took no room
    EXPECT_EQ(mmY(hitta(t, u"12,50"_s)), 60); // purchase price to half kronor
    EXPECT_NE(hitta(t, u"3,0"_s), nullptr);
    EXPECT_NE(hitta(t, u"-2,0"_s), nullptr);
    EXPECT_NE(hitta(t, u",0"_s), nullptr); // no digit before the decimal sign

    // "Inkl. ej prislista art." lists the marked product too; no rounding with the company's setting.
    Prislisteval v = val();
    v.allt = true;
    // With this setting the purchase price is printed as it is stored, 12,30, and not as 12,50.
    s().ftgejavrundning = 1;
    // The second recorder takes over from the first, which is still alive, so its first document
    // is the new list.
    Inspelning insp2;
    skrivbristlista(s(), v, gruppuppslag(s(), u"F10"_s));
    const QList<Ritpost> t2 = insp2.dokument.at(0).texter(1);
    EXPECT_NE(hitta(t2, u"A5"_s), nullptr);
    EXPECT_NE(hitta(t2, u"12,30"_s), nullptr);
}

TEST_F(PrislistorDb, InternlistanSummerarLagervardetOchViktForVirkmo) {
    // The last argument is the price factor, and it multiplies the stock value: B1 gives 10 * 3 *
    // 2 = 60, B2 gives 0 and B3, with factor 1, gives -5.
    vara(u"B1"_s, u"Ett"_s, u"F10"_s, 0, 10, 3, 0, 0, 2);
    vara(u"B2"_s, u"Noll"_s, u"F10"_s, 0, 10, 0, 0);
    vara(u"B3"_s, u"Minus"_s, u"F10"_s, 0, 5, -1, 0);
    // B4 has no price and no stock: it takes a line but adds nothing to the sum. Its note supplies
    // the year and month looked for below.
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Produktgrupp"_s, u"Komment1"_s, u"Prislista"_s},
        {u"B4"_s, u"F10"_s, u"2009-03-15 prisändrad"_s, 0});
    // The same list is printed without and with the special version; the sum must be 55 both
    // times, while the weight line comes for Virkmo alone.
    for (const bool virkmo : {false, true}) {
        s().ftgspecialversion = virkmo ? u"Virkmo"_s : QString();
        Inspelning insp;
        const Listresultat r = skrivinternlista(s(), val(), gruppuppslag(s(), u"F10"_s));
        EXPECT_EQ(r.lopandesumma, Money::kronor(55)) << virkmo; // 10 * 3 * 2 - 5
        const QList<Ritpost> t = insp.dokument.at(0).texter(1);
        EXPECT_NE(hitta(t, u"60,00"_s), nullptr);
        EXPECT_NE(hitta(t, u"-5,00"_s), nullptr);
        EXPECT_NE(hitta(t, u"2009-03"_s), nullptr); // the year and month of the comment
        // Four rows from 60: the next line is 76, the total 5 mm below.
        EXPECT_EQ(mmY(hitta(t, u"Summa"_s)), 81);
        EXPECT_NE(hitta(t, u"55,00"_s), nullptr);
        EXPECT_EQ(hitta(t, u"Vikt"_s) != nullptr, virkmo);
        if (virkmo) {
            // 3 * 2 - 1, on the line under the total.
            bool funnen = false;
            // 5,00 is also B3's purchase price, so the text alone proves nothing; it must stand at
            // 86, which is 5 below the total at 81.
            for (const Ritpost& p : t)
                funnen = funnen || (p.text == u"5,00" && mmY(&p) == 86);
            EXPECT_TRUE(funnen);
        }
    }
}

TEST_F(PrislistorDb, InventeringslistanHarSkrivlinjerOchKraverEnKandGrupp) {
    // The price printed is the purchase price times the factor, 10 * 2 = 20,00, while the stock is
    // printed as it is, 2,5.
    vara(u"C1"_s, u"Halv"_s, u"F10"_s, 0, 10, 2.5, 0, 0, 2);
    vara(u"C2"_s, u"Ingen"_s, u"F10"_s, 0, 10, 0, 0);
    {
        Inspelning insp;
        ASSERT_TRUE(skrivinventeringslista(s(), val(), gruppuppslag(s(), u"F10"_s)).utskriven);
        const QList<Ritpost> t = insp.dokument.at(0).texter(1);
        EXPECT_EQ(mmY(hitta(t, u"Inventeringslista  10"_s)), 1);
        EXPECT_EQ(mmY(hitta(t, u"Produktnummer"_s)), 40);
        EXPECT_EQ(mmY(hitta(t, u"C1"_s)), 48);
        // The rows are 8 apart here, twice the step of the shortage list.
        EXPECT_EQ(mmY(hitta(t, u"C2"_s)), 56);
        EXPECT_NE(hitta(t, u"2,5"_s), nullptr);
        EXPECT_NE(hitta(t, u"20,00"_s), nullptr);
        EXPECT_NE(hitta(t, QString(30, u'_')), nullptr);
    }
    {
        Prislisteval v = val();
        // C2 has stock 0 and is dropped by this choice.
        v.exkluderaNoll = true;
        Inspelning insp;
        skrivinventeringslista(s(), v, gruppuppslag(s(), u"F10"_s));
        EXPECT_EQ(hitta(insp.dokument.at(0).texter(1), u"C2"_s), nullptr);
    }
    Inspelning insp;
    // XX is not a registered group, so its lookup gives row 0 and no document may be started.
    EXPECT_FALSE(skrivinventeringslista(s(), val(u"XX"_s), gruppuppslag(s(), u"XX"_s)).utskriven);
    EXPECT_TRUE(insp.dokument.isEmpty());
}

TEST_F(PrislistorDb, CirkalistansKolumnerEfterFormOchKundnyckel) {
    // Utpris1 9.84 with 25 % VAT is 12.30, which becomes 12,50 to half kronor; 9.84 itself to half
    // kronor is 10,00. Utpris2 is 8, which the Tjolmo case prints in its second column.
    rad(u"Produktreg"_s,
        {u"Prodnummer"_s, u"Produktgrupp"_s, u"Utpris1"_s, u"Utpris2"_s, u"Prisfaktor"_s, u"Prislista"_s},
        {u"D1"_s, u"F10"_s, 9.84, 8, 1, 0});
    struct Fall {
        const char* nyckel;
        bool netto;
        // pris2 is null where the row is to hold one price only.
        const char *rubrik1, *rubrik2, *pris1, *pris2;
    } fall[] = {
        {"", false, "Rek.pris", "Ink.Moms", "9,84", "12,50"},
        {"Strykarp", false, "Rek.pris", "Netto", "12,50", "10,00"},
        {"Tjolmo", false, "Rek.pris", "Ink.Moms", "9,84", "8,00"},
        {"Hjulmark", false, "Rek.pris", "Ink.Moms", "9,84", nullptr},
        {"Hjulmark", true, "Netto", "CA:", "10,00", "12,50"},
    };
    for (const Fall& f : fall) {
        // The list reads the customer key from the session, while net or not is a choice in the
        // Prislisteval. Both vary from case to case.
        s().ftgspecialversion = QString::fromLatin1(f.nyckel);
        Prislisteval v = val();
        v.netto = f.netto;
        Inspelning insp;
        skrivcirkalista(s(), v, gruppuppslag(s(), u"F10"_s));
        const QList<Ritpost> t = insp.dokument.at(0).texter(1);
        EXPECT_EQ(mmX(hitta(t, QString::fromLatin1(f.rubrik1))), 140) << f.nyckel;
        EXPECT_NE(hitta(t, QString::fromLatin1(f.rubrik2)), nullptr) << f.nyckel;
        // The group heading comes before the first row, which then stands 6 mm lower.
        EXPECT_EQ(mmY(hitta(t, u"Färger F10"_s)), 62) << f.nyckel;
        EXPECT_EQ(mmY(hitta(t, u"D1"_s)), 66) << f.nyckel;
        // Counts the texts with a decimal comma on the product's row, so that a second price that
        // does not belong there is noticed as well as a missing one.
        int priser = 0;
        for (const Ritpost& p : t)
            if (mmY(&p) == 66 && p.text.contains(u',')) ++priser;
        EXPECT_EQ(priser, f.pris2 ? 2 : 1) << f.nyckel;
        EXPECT_NE(hitta(t, QString::fromLatin1(f.pris1)), nullptr) << f.nyckel;
        if (f.pris2) {
            EXPECT_NE(hitta(t, QString::fromLatin1(f.pris2)), nullptr) << f.nyckel;
        }
    }
}

TEST_F(PrislistorDb, SamtligaPriserBredLayoutMomsOchForandradePriser) {
    // E1 has a note that starts with a date in 2009, E2 has a date in 2008, and E3 a note without
    // a date. The filter on changed prices further down tells them apart by that.
    rad(u"Produktreg"_s,
        {u"Prodnummer"_s, u"Produktgrupp"_s, u"Utpris1"_s, u"Utpris2"_s, u"Utpris3"_s, u"Komment1"_s,
         u"Prislista"_s},
        {u"E1"_s, u"F10"_s, 10, 12.35, 7, u"2009-03-15 prisändrad"_s, 0});
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Produktgrupp"_s, u"Utpris1"_s, u"Komment1"_s, u"Prislista"_s},
        {u"E2"_s, u"F10"_s, 10, u"2008-12-30"_s, 0});
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Produktgrupp"_s, u"Utpris1"_s, u"Komment1"_s, u"Prislista"_s},
        {u"E3"_s, u"F10"_s, 10, u"anteckning"_s, 0});
    Prislisteval v = val();
    // Index 0 stands for Utpris1, so the first three of six price lists are printed, and VAT is
    // added to the first alone.
    v.lista = {true, true, true, false, false, false};
    v.moms[0] = true;
    Inspelning insp;
    skrivsamtligalista(s(), v, gruppuppslag(s(), u"F10"_s));
    QList<Ritpost> t = insp.dokument.at(0).texter(1);
    EXPECT_EQ(mmX(hitta(t, u"Utpris3"_s)), 160); // the wide layout
    EXPECT_EQ(hitta(t, u"Utpris4"_s), nullptr);
    EXPECT_EQ(mmY(hitta(t, u"Ink.moms"_s)), 51);
    EXPECT_DOUBLE_EQ(hitta(t, u"Utpris1"_s)->typsnitt.storlek, 10);
    EXPECT_NE(hitta(t, u"12,50"_s), nullptr); // 10 with 25 % VAT
    EXPECT_NE(hitta(t, u"12,30"_s), nullptr); // 12.35 to tenths, halfway goes down
    EXPECT_NE(hitta(t, u"E3"_s), nullptr);

    // Adding list 6 is enough to go over to the narrow layout: the head of Utpris3 moves from 160
    // to 133, and the type size of the heads goes from 10 to 8.25.
    v.lista[5] = true; // the narrow layout
    v.forandrade = true;
    // Compared with the date at the start of Komment1: 2009-03-15 is later, so E1 stays, and
    // 2008-12-30 is earlier, so E2 goes.
    v.prisdat = u"2009-01-01"_s;
    Inspelning insp2;
    skrivsamtligalista(s(), v, gruppuppslag(s(), u"F10"_s));
    t = insp2.dokument.at(0).texter(1);
    EXPECT_EQ(mmX(hitta(t, u"Utpris3"_s)), 133);
    EXPECT_NE(hitta(t, u"Utpris6"_s), nullptr);
    EXPECT_DOUBLE_EQ(hitta(t, u"Utpris1"_s)->typsnitt.storlek, 8.25);
    EXPECT_NE(hitta(t, u"E1"_s), nullptr);
    EXPECT_EQ(hitta(t, u"E2"_s), nullptr); // changed before the date
    EXPECT_EQ(hitta(t, u"E3"_s), nullptr); // a note, not a date
}

// A number column of the embedded database can hold any text (an older file, an edit in the sqlite3
// shell). A list reads such a value only where it prints it, or tests it, for a product it lists: there the
// value stays out of the list, the rest of the list prints, and one message after it names the product and
// the column.
TEST_F(PrislistorDb, EttVardeSomInteArEttTalKostarListanBaraDetVardet) {
    // PostgreSQL refuses a text in a number column, so the state that is set up below cannot arise
    // there.
    if (miljo->backend() != Backend::SQLite)
        GTEST_SKIP() << "only the embedded database keeps a text in a number column";
    for (const char* nr : {"G1", "G2", "G3"})
        vara(QString::fromLatin1(nr), u"Vara "_s + QString::fromLatin1(nr), u"F10"_s, 10, 10, 0, 5);
    Prislisteval v = val();
    v.lista = {true, true, true, false, false, false};
    const Gruppfynd g = gruppuppslag(s(), u"F10"_s);
    // One entry per list: the function to run, the columns whose bad value must be reported, and
    // those among them that also keep the product off the paper, because the comparison they
    // belong to cannot be made.
    struct Lista {
        const char* namn;
        Listresultat (*skriv)(Session&, const Prislisteval&, const Gruppfynd&);
        QStringList laser;   // the columns it reads of a product it lists
        QStringList villkor; // of those, the ones that decide whether the product is printed at all
    } const listor[] = {
        {"Bristlista",
         skrivbristlista,
         {u"Antal"_s, u"Bestallningspunkt"_s, u"Inpris"_s, u"Prisfaktor"_s},
         {u"Antal"_s, u"Bestallningspunkt"_s}},
        {"Internlista", skrivinternlista, {u"Inpris"_s, u"Antal"_s, u"Prisfaktor"_s}, {}},
        {"Inventeringslista", skrivinventeringslista, {u"Inpris"_s, u"Antal"_s, u"Prisfaktor"_s}, {}},
        {"Prislista", skrivcirkalista, {u"Utpris1"_s, u"Prisfaktor"_s}, {}},
        {"Prislista 1-3", skrivsamtligalista, {u"Utpris1"_s, u"Utpris2"_s, u"Utpris3"_s}, {}},
    };
    // Utpris4 to Utpris6 are here although no list reads them, as the choice above takes in just
    // the first three prices; a text there must pass without a message.
    const QStringList kolumner{u"Antal"_s,   u"Inpris"_s,  u"Prisfaktor"_s, u"Bestallningspunkt"_s,
                               u"Utpris1"_s, u"Utpris2"_s, u"Utpris3"_s,    u"Utpris4"_s,
                               u"Utpris5"_s, u"Utpris6"_s};
    for (const QString& kolumn : kolumner) {
        // Kept so that the column can be put back at the end of the round. Otherwise the next
        // round would run with two bad columns in G2, and the message would name both.
        const QVariant forr = lagrat(u"Produktreg"_s, u"G2"_s, kolumn);
        // A column name cannot be bound as a parameter, so it is put into the statement text; the
        // values are bound.
        const QString satt =
            u"UPDATE Produktreg SET %1 = ? WHERE clientid = ? AND Prodnummer = ?"_s.arg(kolumn);
        serverskrivning(s(), satt, {u"abc"_s, s().klientid, u"G2"_s});
        // The second pass takes G2 off the price list. Its bad value is then not needed by any
        // list, and no message may come.
        for (const bool utanfor : {false, true}) {
            serverskrivning(s(),
                            u"UPDATE Produktreg SET Prislista = ? WHERE clientid = ? AND Prodnummer = ?"_s,
                            {utanfor ? 1 : 0, s().klientid, u"G2"_s});
            for (const Lista& l : listor) {
                // Names the list, the column and the pass when a check fails, as the same lines
                // run for 5 lists, 10 columns and 2 passes, 100 combinations.
                SCOPED_TRACE(u"%1, %2%3"_s
                                 .arg(QString::fromLatin1(l.namn), kolumn,
                                      utanfor ? u", ej på prislistan"_s : QString())
                                 .toStdString());
                dialogtest::rensaVisade();
                Inspelning insp;
                ASSERT_TRUE(l.skriv(s(), v, g).utskriven);
                ASSERT_EQ(insp.dokument.size(), 1);
                const QList<Ritpost> t = insp.dokument[0].texter(1);
                EXPECT_NE(hitta(t, u"G1"_s), nullptr);
                EXPECT_NE(hitta(t, u"G3"_s), nullptr);
                const bool last = !utanfor && l.laser.contains(kolumn);
                // G2 is printed if it is on the price list and the bad column does not decide the
                // selection. In the shortage list a bad Inpris leaves the row on paper without
                // that value, while a bad Antal leaves the whole row out; both are reported.
                EXPECT_EQ(hitta(t, u"G2"_s) != nullptr, !utanfor && !l.villkor.contains(kolumn));
                if (last)
                    EXPECT_EQ(dialogtest::visadeTexter(),
                              QStringList{u"Dessa värden är inga tal och saknas i listan:\nG2: "_s + kolumn});
                else
                    EXPECT_TRUE(dialogtest::visade().isEmpty());
            }
        }
        serverskrivning(s(), satt, {forr, s().klientid, u"G2"_s});
    }
}

// The values that cannot be read are told once, after the list, product by product; a total counts the
// rows it can read.
TEST_F(PrislistorDb, OlasbaraVardenSagsEnGangEfterListanMedVarjeProdukt) {
    if (miljo->backend() != Backend::SQLite)
        GTEST_SKIP() << "only the embedded database keeps a text in a number column";
    // H1 is worth 20 and H4 is worth 3. H2 lacks price and stock and H3 lacks the factor, so
    // neither has a value to add, and the sum is 23.
    vara(u"H1"_s, u"Ett"_s, u"F10"_s, 0, 10, 2);
    vara(u"H2"_s, u"Två"_s, u"F10"_s, 0, u"abc"_s, u"1 st"_s);
    vara(u"H3"_s, u"Tre"_s, u"F10"_s, 0, 5, 1, 0, 0, u"x"_s);
    vara(u"H4"_s, u"Fyra"_s, u"F10"_s, 0, 3, 1);
    Inspelning insp;
    const Listresultat r = skrivinternlista(s(), val(), gruppuppslag(s(), u"F10"_s));
    ASSERT_TRUE(r.utskriven);
    EXPECT_EQ(r.lopandesumma, Money::kronor(23));
    const QList<Ritpost> t = insp.dokument.at(0).texter(1);
    // H3's price and stock print; its value does not.
    EXPECT_EQ(mmY(hitta(t, u"5,00"_s)), 68);
    EXPECT_NE(hitta(t, u"23,00"_s), nullptr);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text,
              u"Dessa värden är inga tal och saknas i listan:\nH2: Inpris, Antal\nH3: Prisfaktor"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Meddelande"_s);

    // A whole group of such values is told in a message that still fits on the screen.
    for (int i = 10; i < 40; ++i)
        vara(u"H%1"_s.arg(i), u"Vara"_s, u"F10"_s, 0, u"abc"_s);
    // Clears the message of the first list, so that the one counted below is the new one.
    dialogtest::rensaVisade();
    Inspelning insp2;
    ASSERT_TRUE(skrivinternlista(s(), val(), gruppuppslag(s(), u"F10"_s)).utskriven);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    const QStringList rader = dialogtest::visade()[0].text.split(u'\n');
    // 32 products have bad values now: H2, H3 and H10 to H39. The message has a heading, 20
    // products and a last line for the other 12. H10 comes first, since H1 can be read and the
    // numbers are sorted as text.
    EXPECT_EQ(rader.size(), 1 + 20 + 1);
    EXPECT_EQ(rader.value(1), u"H10: Inpris"_s);
    EXPECT_EQ(rader.last(), u"… och 12 produkter till"_s);
}

// Names that the database compares as equal (letter case, a trailing blank) come in the order of the
// product numbers in every list ordered by name, whichever product was entered first.
TEST_F(PrislistorDb, LikaNamnKommerIProduktnummerordning) {
    // Entered in reverse, so that the order of entry would give N3, N2, N1 and could not pass for
    // the right one.
    vara(u"N3"_s, u"vit färg"_s, u"F10"_s, 10, 10, 0, 5);
    vara(u"N2"_s, u"VIT FÄRG "_s, u"F10"_s, 10, 10, 0, 5);
    vara(u"N1"_s, u"Vit färg"_s, u"F10"_s, 10, 10, 0, 5);
    Prislisteval v = val();
    // Name order, the case where equal names need the product number as a second sort key.
    v.nummerordning = false;
    const Gruppfynd g = gruppuppslag(s(), u"F10"_s);
    const struct {
        const char* namn;
        Listresultat (*skriv)(Session&, const Prislisteval&, const Gruppfynd&);
    } listor[] = {{"Bristlista", skrivbristlista},
                  {"Internlista", skrivinternlista},
                  {"Inventeringslista", skrivinventeringslista},
                  {"Prislista", skrivcirkalista},
                  {"Prislista 1-6", skrivsamtligalista}};
    for (const auto& l : listor) {
        Inspelning insp;
        ASSERT_TRUE(l.skriv(s(), v, g).utskriven) << l.namn;
        const QList<Ritpost> t = insp.dokument.at(0).texter(1);
        // A later row stands lower on the page, so a larger position means a later place in the
        // list.
        EXPECT_LT(mmY(hitta(t, u"N1"_s)), mmY(hitta(t, u"N2"_s))) << l.namn;
        EXPECT_LT(mmY(hitta(t, u"N2"_s)), mmY(hitta(t, u"N3"_s))) << l.namn;
    }
    // The customer price list: its printout, spreadsheet rows and price file are these rows in this order.
    kund(u"K1"_s, u"Måleri AB"_s, QString(), 1);
    const Kundprislista k = kundprislisterader(s(), v, g, u"K1"_s);
    ASSERT_TRUE(k.ok) << k.fel.toStdString();
    QStringList nummer;
    for (const Kundprisrad& r : k.rader)
        nummer.append(r.prodnummer);
    EXPECT_EQ(nummer, (QStringList{u"N1"_s, u"N2"_s, u"N3"_s}));
}

// ------------------------------------------------------------------------------------ the customer price
// list

class KundprislistaDb : public PrislistorDb {
protected:
    // K1 has the template GEM, whose 20 % for F covers the products of both groups, while K2 has
    // no template. P3 is off the price list, P1 has an EAN code and P2 a price factor of 0.5, so
    // that the rows differ in what they bring to the lists and files.
    void SetUp() override {
        PrislistorDb::SetUp();
        kund(u"K1"_s, u"Måleri AB"_s, u"GEM"_s, 1);
        kund(u"K2"_s, u"Bygg AB"_s, QString(), 1);
        mallrad(u"GEM"_s, u"F"_s, 20);
        vara(u"P1"_s, u"Vit"_s, u"F10"_s, 12.30, 0, 0, 0, 0, 1, u"1"_s, u"L"_s, u"7300001"_s);
        vara(u"P2"_s, u"Svart"_s, u"F10"_s, 100, 0, 0, 0, 0, 0.5, u"3"_s, u"ST"_s);
        vara(u"P3"_s, u"Ej på listan"_s, u"F10"_s, 50, 0, 0, 0, 1);
        vara(u"P4"_s, u"Lack"_s, u"F20"_s, 12.20);
    }
};

TEST_F(KundprislistaDb, ListprisOchKundprisEfterPrisregelnUtskrivna) {
    const Gruppfynd g = gruppuppslag(s(), u"F10"_s);
    const Kundprislista l = kundprislisterader(s(), val(), g, u"K1"_s);
    ASSERT_TRUE(l.ok) << l.fel.toStdString();
    ASSERT_EQ(l.rader.size(), 2);                              // P3 is not on the price list
    EXPECT_EQ(l.rader[0].listpris, Money::franText(u"12.50")); // half kronor
    EXPECT_EQ(l.rader[0].kundpris, Money::franText(u"9.80"));  // 12.30 less 20 %, to tenths
    // 100 less 20 %; P2's price factor of 0.5 plays no part in the price.
    EXPECT_EQ(l.rader[1].kundpris, Money::kronor(80));
    EXPECT_EQ(s().aktkundnummer, u"K1"_s);
    EXPECT_EQ(s().prislistanr, 1);

    Inspelning insp;
    // The call is given no customer: the heading with Måleri AB K1 depends on the customer that
    // kundprislisterader left in the session, so the rows must be read first.
    skrivkundprislista(s(), g, l.rader);
    const QList<Ritpost> t = insp.dokument.at(0).texter(1);
    EXPECT_EQ(mmY(hitta(t, u"Prislista  10"_s)), 1);
    EXPECT_EQ(mmY(hitta(t, u"Måleri AB K1"_s)), 30);
    EXPECT_EQ(mmY(hitta(t, u"Priser exklusive moms"_s)), 50);
    EXPECT_EQ(mmX(hitta(t, u"Ert pris"_s)), 166);
    EXPECT_EQ(mmY(hitta(t, u"12,50"_s)), 60);
    EXPECT_EQ(mmY(hitta(t, u"9,80"_s)), 60);
    EXPECT_EQ(mmY(hitta(t, u"80,00"_s)), 64);
    // The price starts inside its column: to the right of 166, where the head Ert pris starts, and
    // before 180.
    EXPECT_LT(mmX(hitta(t, u"9,80"_s)), 180);
    EXPECT_GT(mmX(hitta(t, u"9,80"_s)), 166);
}

TEST_F(KundprislistaDb, OkantKundnummerVagrasOchGerIngenAnnanKund) {
    s().aktkundnummer = u"K2"_s;
    // K0 sorts just before K1, K is the beginning of it and K15 goes on after it. A search for the
    // nearest number or for a partial match could find K1 for them, so they show that the match is
    // exact.
    for (const char* nr : {"K0", "K", "K15"}) {
        const Kundprislista l =
            kundprislisterader(s(), val(), gruppuppslag(s(), u"F10"_s), QString::fromLatin1(nr));
        EXPECT_FALSE(l.ok) << nr;
        EXPECT_EQ(l.fel, u"Kunden finns inte registrerad !!!"_s);
        // A refused number must not disturb the customer that was already chosen.
        EXPECT_EQ(s().aktkundnummer, u"K2"_s) << nr;
    }
}

// The line has fixed fields of 16, 25, 6, 6, 4, 9 and 9 bytes, 75 together, followed by the EAN
// code and CR LF. Texts are padded with blanks on the right and numbers with zeros on the left:
// the factor 0.5 is 000050 in hundredths, 12.50 is 000001250 in öre and 9.80 is 000000980.
TEST(Kundprislista, PriradenArByteExakt) {
    Kundprisrad r;
    r.prodnummer = u"P1"_s;
    r.prodnamn = u"Vit färg"_s;
    r.prisfaktor = 0.5;
    r.antiforpack = u"1"_s;
    r.enhet = u"L"_s;
    r.listpris = Money::franText(u"12.50");
    r.kundpris = Money::franText(u"9.80");
    r.eankod = u"7300001"_s;
    // ä is the single byte E4, as in Latin-1, so the 8 letters of Vit färg and 17 blanks fill 25
    // bytes. With two bytes for the letter, as in UTF-8, the later fields would be moved.
    const QByteArray vantat = QByteArray("P1") + QByteArray(14, ' ') + "Vit f\xe4rg" + QByteArray(17, ' ') +
                              "000050" + "1     " + "L   " + "000001250" + "000000980" + "7300001\r\n";
    EXPECT_EQ(prirad(r), vantat);
    // A long name is cut to its field and an empty EAN code ends the line after the customer price.
    r.prodnamn = u"En mycket lång produktbenämning"_s;
    r.eankod.clear();
    const QByteArray lang = prirad(r);
    EXPECT_EQ(lang.size(), 75 + 2);
    EXPECT_EQ(lang.mid(16, 25), QByteArray("En mycket l\xe5ng produktben"));
    // The factor still starts at byte 41, which is 16 + 25, so a name that is too long does not
    // push the fields after it.
    EXPECT_EQ(lang.mid(41, 6), QByteArray("000050"));
    // The file name takes the first eight characters of the number, so longer numbers can end up
    // with the same name.
    EXPECT_EQ(prifilnamn(u"123456789"_s), u"12345678.pri"_s);
    // The customer number becomes part of a file name, so path separators, the name of the parent
    // folder and an empty text are refused, while blanks and hyphens are allowed.
    for (const char* nr : {"../x", "a/b", "", "..", "K\\1"})
        EXPECT_FALSE(giltigtFilnamnsnummer(QString::fromLatin1(nr))) << nr;
    EXPECT_TRUE(giltigtFilnamnsnummer(u"10 001-A"_s));
}

// ------------------------------------------------------------------------------------ the window

class PrisUtskrifterDb : public KundprislistaDb {
protected:
    // The folders are written to the settings file before the window is built, so that it meets
    // them from the start. The file is read first and then changed, which keeps the settings that
    // are already in it.
    void SetUp() override {
        KundprislistaDb::SetUp();
        diskett = s().programkatalog + u"/diskett"_s;
        priser = s().programkatalog + u"/priser"_s;
        const QString vag = Installation(s().programkatalog).filvag();
        Installningsfil f = Installningsfil::las(vag);
        f.satt(u"mapp.diskett"_s, diskett);
        f.satt(u"mapp.priser"_s, priser);
        ASSERT_TRUE(f.skriv(vag, true));
        f_ = std::make_unique<Pris_utskrifter>(s());
        visaAktivt(f_.get());
    }
    void TearDown() override {
        // The window is destroyed before the session and the database that it works with.
        f_.reset();
        KundprislistaDb::TearDown();
    }
    // Finds a part of the window by object name and type, so the tests depend on the names the
    // window gives its parts; a name that is not found is reported.
    template <class T> T* c(const char* namn) {
        T* w = f_->findChild<T*>(QString::fromLatin1(namn));
        EXPECT_TRUE(w) << namn;
        return w;
    }
    void klick(const char* namn) { c<QPushButton>(namn)->click(); }
    // Kundutskrift works in two steps: the first click shows the customer box, the next one
    // prints. A printed list hides the box again, so the extra click is made just when the box is
    // hidden.
    void kundlista(const QString& grupp, const QString& kund) {
        skriv(c<QLineEdit>("Prodgrupp"), grupp);
        if (c<QLineEdit>("Kundnummer")->isHidden()) klick("Kundutskrift");
        skriv(c<QLineEdit>("Kundnummer"), kund);
        klick("Kundutskrift");
    }
    QByteArray filen(const QString& namn) {
        QFile f(diskett + u'/' + namn);
        // A file that is missing or cannot be opened gives the same empty result as a file without
        // content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString diskett, priser;
    std::unique_ptr<Pris_utskrifter> f_;
};

TEST_F(PrisUtskrifterDb, ForstaKlicketVisarKundrutanOchTomRutaGorIngenting) {
    Inspelning insp;
    auto* nr = c<QLineEdit>("Kundnummer");
    EXPECT_TRUE(nr->isHidden());
    klick("Kundutskrift");
    EXPECT_FALSE(nr->isHidden());
    EXPECT_FALSE(c<QLabel>("Kundnummerl")->isHidden());
    EXPECT_TRUE(nr->hasFocus());
    // The box is open but empty: the click leaves it open and prints nothing.
    klick("Kundutskrift");
    EXPECT_FALSE(nr->isHidden());
    EXPECT_TRUE(insp.dokument.isEmpty());

    skriv(c<QLineEdit>("Prodgrupp"), u"F10"_s);
    skriv(nr, u"K1"_s);
    klick("Kundutskrift");
    EXPECT_EQ(insp.dokument.size(), 1);
    EXPECT_TRUE(nr->isHidden());
    EXPECT_EQ(nr->text(), u"K1"_s); // kept for next time
    EXPECT_EQ(c<QLabel>("NAMN")->text(), u"Måleri AB"_s);
    EXPECT_EQ(c<QLabel>("Meddelande")->text(), u"Färger"_s);
}

TEST_F(PrisUtskrifterDb, EnterIKundrutanSkriverKundensListaNamngivenEfterKunden) {
    Inspelning insp;
    skriv(c<QLineEdit>("Prodgrupp"), u"F10"_s);
    klick("Kundutskrift");
    auto* nr = c<QLineEdit>("Kundnummer");
    ASSERT_TRUE(nr->hasFocus());
    tangenter(nr, u"K1"_s);
    // Return in the box does what the second click on the button does.
    QTest::keyClick(nr, Qt::Key_Return);
    ASSERT_EQ(insp.dokument.size(), 1);
    EXPECT_EQ(insp.dokument[0].namn(), u"Prislista K1"_s);
    EXPECT_TRUE(nr->isHidden());
}

TEST_F(PrisUtskrifterDb, EnListaSomUrvaletInteGerNagotSagerDetOchResultatetNamngesEfterListan) {
    Inspelning insp;
    skriv(c<QLineEdit>("Prodgrupp"), u"F10"_s);
    // P1 and P2 have stock 0 and order point 0, and equal is enough for the shortage list.
    klick("Bristlist");
    ASSERT_EQ(insp.dokument.size(), 1);
    EXPECT_EQ(insp.dokument[0].namn(), u"Bristlista"_s);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    // A group with no products prints nothing and says so.
    grupp(u"F30"_s, u"Penslar"_s, u"30"_s);
    skriv(c<QLineEdit>("Prodgrupp"), u"F30"_s);
    klick("Bristlist");
    EXPECT_EQ(insp.dokument.size(), 1);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Urvalet gav inga produkter."_s});
}

// A list whose products cannot be read says why, prints nothing and does not claim the group is empty.
TEST_F(PrisUtskrifterDb, EnListaSomInteKanLasasSagerDetOchSkriverIngenting) {
    Inspelning insp;
    vara(u"P1"_s, u"Färg"_s, u"F10"_s, 10, 5, 1, 2);
    // Without the table the query itself fails, which the window must tell apart from a query that
    // gives no rows.
    serverskrivning(s(), u"DROP TABLE Produktreg"_s);
    skriv(c<QLineEdit>("Prodgrupp"), u"F10"_s);
    for (const char* knapp : {"Bristlist", "Samtligautskrift", "Cirkautskrift", "Internutskrift"}) {
        // Cleared for each button, so that exactly one message per press can be required.
        dialogtest::rensaVisade();
        klick(knapp);
        ASSERT_EQ(dialogtest::visade().size(), 1) << knapp;
        EXPECT_EQ(dialogtest::visade()[0].titel, u"Fel"_s) << knapp;
        EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(u"Listan kunde inte läsas: "_s)) << knapp;
    }
    EXPECT_TRUE(insp.dokument.isEmpty());
}

TEST_F(PrisUtskrifterDb, PrisfilenSamlarVarjeKundsGrupperOchBlandarAldrigTvaKunder) {
    Inspelning insp;
    // The first eight characters, ABCDEFGH, are the same in both numbers, so both customers would
    // get the file ABCDEFGH.pri.
    kund(u"ABCDEFGH1"_s, u"Första AB"_s, QString(), 1);
    kund(u"ABCDEFGH2"_s, u"Andra AB"_s, QString(), 1);
    c<QCheckBox>("tilldiskoption")->click(); // the erase question, answered Cancel
    EXPECT_EQ(dialogtest::visadeTexter(),
              QStringList{u"Sätt disketten i drive A: Ska disketten raderas ?"_s});
    // Cancel stops the erasing but leaves the tick, so the lists that follow are still written to
    // files.
    ASSERT_TRUE(c<QCheckBox>("tilldiskoption")->isChecked());
    c<QCheckBox>("excelval")->setChecked(true);

    // K1, then K2, then K1 again: each customer's file keeps every group written for it.
    kundlista(u"F10"_s, u"K1"_s);
    kundlista(u"F10"_s, u"K2"_s);
    // Back to K1 with another group: its file must be added to and not started anew, although K2
    // was written in between.
    kundlista(u"F20"_s, u"K1"_s);
    // In name order: Svart, Vit; then the second group's Lack.
    const QList<QByteArray> k1 = filen(u"K1.pri"_s).split('\n');
    // The last line ends with a line break, so the split gives an empty fourth part after the
    // three products.
    ASSERT_EQ(k1.size(), 4) << "P2, P1, P4 and the end";
    EXPECT_TRUE(k1[0].startsWith("P2 "));
    EXPECT_TRUE(k1[2].startsWith("P4 "));
    EXPECT_TRUE(filen(u"K2.pri"_s).startsWith("P2 "));
    // The sheet follows the customer printed last, K1, and not K2 from the list before.
    EXPECT_EQ(f_->prisblad().kundnummer(), u"K1"_s);
    // Owner-only, like the program's other files.
    EXPECT_EQ(QFile::permissions(diskett + u"/K1.pri"_s) & 0x0077, QFileDevice::Permissions());

    // Two numbers that share their first eight characters share a file name: the second is refused with a
    // message naming both, and the first customer's file is left as it was.
    dialogtest::rensaVisade();
    kundlista(u"F10"_s, u"ABCDEFGH1"_s);
    const QByteArray forsta = filen(u"ABCDEFGH.pri"_s);
    kundlista(u"F10"_s, u"ABCDEFGH2"_s);
    EXPECT_EQ(filen(u"ABCDEFGH.pri"_s), forsta);
    ASSERT_EQ(dialogtest::visadeTexter().size(), 1);
    EXPECT_TRUE(dialogtest::visadeTexter()[0].contains(u"kund ABCDEFGH1"_s));
    EXPECT_TRUE(dialogtest::visadeTexter()[0].contains(u"kund ABCDEFGH2"_s));

    // A file whose customer the program did not record is not written into either.
    QFile gammal(diskett + u"/K3.pri"_s);
    ASSERT_TRUE(gammal.open(QIODevice::WriteOnly));
    gammal.write("GAMMAL RAD\r\n");
    gammal.close();
    kund(u"K3"_s, u"Tre AB"_s, QString(), 1);
    dialogtest::rensaVisade();
    kundlista(u"F10"_s, u"K3"_s);
    EXPECT_EQ(filen(u"K3.pri"_s), QByteArray("GAMMAL RAD\r\n"));
    EXPECT_EQ(dialogtest::visadeTexter().size(), 1);

    // "Till diskette" removes the price files (and with them the customers they were written for) only.
    QFile annan(diskett + u"/viktig.txt"_s);
    ASSERT_TRUE(annan.open(QIODevice::WriteOnly));
    annan.close();
    dialogtest::svaraJa();
    // The box was ticked, so this click takes the tick away. The erase question is put here as
    // well, and Yes removes the price files.
    c<QCheckBox>("tilldiskoption")->click();
    EXPECT_TRUE(QDir(diskett).entryList({u"*.pri"_s}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(diskett + u"/viktig.txt"_s));
    // The file name is free again, now for the other customer.
    c<QCheckBox>("tilldiskoption")->click(); // ticked again; the erase question answered Cancel
    ASSERT_TRUE(c<QCheckBox>("tilldiskoption")->isChecked());
    dialogtest::rensaVisade();
    // The erasing also forgot that ABCDEFGH.pri belonged to ABCDEFGH1, so the number that was
    // refused before can now be written without a message.
    kundlista(u"F10"_s, u"ABCDEFGH2"_s);
    EXPECT_TRUE(filen(u"ABCDEFGH.pri"_s).startsWith("P2 "));
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty());
}

TEST_F(PrisUtskrifterDb, KalkylbladetArBaraAgarensOchKvarlamnadeTillfalligaFilerTasBort) {
    Inspelning insp;
    ASSERT_TRUE(QDir().mkpath(priser));
    // Left by saves killed half way: one of this customer and day, one of another an hour ago, and one
    // that a save in another copy of the program is writing right now.
    const auto lamna = [this](const QString& namn, int sekunderSedan) {
        QFile f(priser + u'/' + namn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("halv");
        // Flushed before the time is set; a write at close would otherwise give the file the
        // present time again.
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-sekunderSedan),
                      QFileDevice::FileModificationTime);
        f.close();
    };
    // This is the name of the sheet about to be saved, made of K1 and the work date, with .tmp
    // after it. The file is new, yet it must go, as the save that follows is for the same customer
    // and day.
    lamna(u"PRISERK12011-03-15.xlsx.tmp"_s, 0);
    // An hour old, so it is taken as abandoned. The next one is new and belongs to another
    // customer than the one saved here, and it must stay.
    lamna(u"PRISERK22011-03-14.xlsx.tmp"_s, 3600);
    lamna(u"PRISERK22011-03-15.xlsx.tmp"_s, 0);
    c<QCheckBox>("excelval")->setChecked(true);
    kundlista(u"F10"_s, u"K1"_s);
    // Prepares Yes for the question whether to save, which comes when Command1 is pressed.
    dialogtest::svaraJa();
    klick("Command1");
    const QString fil = priser + u"/PRISERK12011-03-15.xlsx"_s;
    ASSERT_TRUE(QFile::exists(fil));
    // 0x0077 covers the rights of the group and of others in Qt's permission flags; none of them
    // may be set.
    EXPECT_EQ(QFile::permissions(fil) & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(QDir(priser).entryList({u"*.tmp"_s}, QDir::Files),
              QStringList{u"PRISERK22011-03-15.xlsx.tmp"_s});

    // The next start of the window removes what an old save left, too.
    lamna(u"PRISERK32011-03-01.xlsx.tmp"_s, 3600);
    // Building the window is enough for the clean-up: it is never shown here.
    Pris_utskrifter ny(s());
    EXPECT_EQ(QDir(priser).entryList({u"*.tmp"_s}, QDir::Files),
              QStringList{u"PRISERK22011-03-15.xlsx.tmp"_s});
}

TEST_F(PrisUtskrifterDb, KalkylbladetSparasSomXlsxOchLasesTillbaka) {
    Inspelning insp;
    c<QCheckBox>("excelval")->setChecked(true);
    // Both groups go into the same sheet, as the customer is the same: P2 and P1 from F10, then P4
    // from F20.
    kundlista(u"F10"_s, u"K1"_s);
    kundlista(u"F20"_s, u"K1"_s);
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    klick("Command1");
    const QString fil = priser + u"/PRISERK12011-03-15.xlsx"_s;
    ASSERT_EQ(dialogtest::visadeTexter(),
              QStringList{u"Ska filen sparas i "_s + QDir::toNativeSeparators(fil)});
    ASSERT_TRUE(QFile::exists(fil));
    EXPECT_TRUE(f_->prisblad().rader().isEmpty()); // the next list starts a new sheet

    // The file is read back by openpyxl and not by the program's own code, which shows that
    // another program understands it. The script prints the first five rows with | between the
    // cells, and then which of three cells are bold.
    QProcess py;
    // Debian's own Python, which has the package the scripts install (another python3 may come first on
    // PATH).
    py.start(QFile::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s,
             {u"-c"_s,
              u"import openpyxl,sys\n"
              u"ws = openpyxl.load_workbook(sys.argv[1]).active\n"
              u"for row in ws.iter_rows(min_row=1, max_row=5, max_col=6, values_only=True):\n"
              u"    print('|'.join('' if v is None else str(v) for v in row))\n"
              u"print(bool(ws['A1'].font.b), bool(ws['B2'].font.b), bool(ws['A3'].font.b))\n"_s,
              fil});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QStringList rader = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
    // Five rows and the line about bold type make six.
    ASSERT_GE(rader.size(), 6);
    EXPECT_EQ(rader[0], u"Prislista KundnummerK1|||||"_s);
    EXPECT_EQ(rader[1], u"Produktnr|Prodnamn|Antal i förp.|Enhet|Pris|Ca.Pris"_s);
    EXPECT_EQ(rader[2], u"P2|Svart|3|ST|80|100"_s);
    EXPECT_EQ(rader[3], u"P1|Vit|1|L|9.8|13"_s);  // 12.30 -> 12.50 -> 13 kronor
    EXPECT_EQ(rader[4], u"P4|Lack|1|L|9.8|12"_s); // 12.20 less 20 %; 12.20 -> 12.00
    // The title in A1 and the column heads in row 2 are bold, the product rows from row 3 are not.
    EXPECT_EQ(rader[5], u"True True False"_s);
}

TEST_F(PrisUtskrifterDb, KryssrutornaVisarDatumOchProdukttyp) {
    EXPECT_TRUE(c<QLineEdit>("prisdat")->isHidden());
    c<QCheckBox>("prisoption")->click();
    EXPECT_FALSE(c<QLineEdit>("prisdat")->isHidden());
    EXPECT_FALSE(c<QLabel>("Label5")->isHidden());
    c<QCheckBox>("vtyp")->click();
    EXPECT_EQ(c<QLabel>("Label1")->text(), u"Produkttyp"_s);
    // No click has touched these boxes or the order: the window opens with lists 1 and 6 ticked
    // and with name order chosen. The price file test relies on the latter when it expects P2,
    // Svart, before P1, Vit.
    for (const char* l : {"li1", "li6"})
        EXPECT_TRUE(c<QCheckBox>(l)->isChecked()) << l;
    EXPECT_TRUE(c<QRadioButton>("namnoption")->isChecked());
}

TEST_F(PrislistorDb, ProduktfonstretsRapporterOppnarPrislistfonstret) {
    // Registered first, since the action opens the price list window through the register of
    // windows, where it is found by name below.
    registreraProduktfonster();
    Prod10 p(s());
    visaAktivt(&p);
    QAction* rapporter = nullptr;
    for (QAction* a : p.findChildren<QAction*>())
        if (a->objectName() == u"Rapporter") rapporter = a;
    ASSERT_TRUE(rapporter);
    rapporter->trigger();
    QWidget* w = oppetFonster(u"Pris_utskrifter"_s, s());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isModal());
    w->close();
    // Deleted here, while the session that the window uses still exists.
    delete w;
}

// ------------------------------------------------------------------------------------ the older company file

class ForetagsfilDb : public KundprislistaDb {
protected:
    void SetUp() override {
        KundprislistaDb::SetUp();
        // Set before foretagsfilvag is asked for the path of the file that is created below.
        s().databasnamn = u"gammal"_s;
        QDir().mkpath(s().programkatalog + u"/data"_s);
        // A connection name of its own leaves the default connection alone; it is removed again
        // when the file has been written.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"gammalfil"_s);
        db.setDatabaseName(foretagsfilvag(s()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The work date is 2011-03-15. P1's campaign starts on that day with price list 3, P2's
        // ended the day before, and P4's is running but points at list 4, where the price is 0. P4
        // is also the one product with an announced new price, 12.30.
        for (
            const QString& sql :
            {u"CREATE TABLE Produktreg (Prodnummer TEXT, Prodnamn TEXT, Produktgrupp TEXT, antiforpack TEXT, "
             u"enhet TEXT, Utpris1 REAL, Utpris2 REAL, Utpris3 REAL, Utpris4 REAL, Utpris5 REAL, Utpris6 "
             u"REAL, "
             u"Utpris7 REAL, \"Rabattfrån\" TEXT, Rabatttill TEXT, Rabattpris INTEGER)"_s,
             u"INSERT INTO Produktreg VALUES ('P1', 'Vit', 'F10', '1', 'L', 10, 20, 30, 0, 0, 0, 0, "
             u"'2011-03-15', '2011-03-20', 3)"_s,
             u"INSERT INTO Produktreg VALUES ('P2', 'Svart', 'F10', '1', 'L', 10, 20, 0, 0, 0, 0, 0, "
             u"NULL, '2011-03-14', 2)"_s,
             u"INSERT INTO Produktreg VALUES ('P4', 'Lack', 'F20', '1', 'L', 10, 0, 0, 0, 0, 0, 0, "
             u"NULL, '2011-03-20', 4)"_s,
             u"CREATE TABLE kundreg (Kundnummer TEXT, Kundnamn TEXT, Adress1 TEXT, Adress2 TEXT, "
             u"postnummer TEXT, ort TEXT, telefon TEXT, telEfax TEXT, grundnominering INTEGER, rabattmall TEXT)"_s,
             u"INSERT INTO kundreg VALUES ('K1', 'Måleri AB', 'Gatan 2', '', '12345', 'Orten', '08-1', "
             u"'08-2', "
             u"NULL, 'GEM')"_s,
             u"CREATE TABLE \"Fördprisreg\" (Prodnummer TEXT, Utpris1 REAL, Nyprisdatum TEXT)"_s,
             u"INSERT INTO \"Fördprisreg\" VALUES ('P4', 12.30, '2011-04-01')"_s})
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        q.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"gammalfil"_s);
    }
};

TEST_F(ForetagsfilDb, HamtakundprisaccessKampanjPrislistaOchGrundlista) {
    // Traced for P1: the blanks are trimmed, the campaign is running and names list 3, and Utpris3
    // is 30, which goes before list 2 from the session. For P2 the campaign is over, so list 2
    // gives 20.
    struct Fall {
        const char* nr;
        int prislistanr;
        double pris;
    } fall[] = {
        {" P1 ", 2, 30}, // the campaign (list 3) from its first day
        {"P2", 2, 20},   // campaign ended yesterday: list 2
        {"P4", 1, 10},   // the campaign's list holds 0: list 1
        {"P2", 9, 10},   // list 9 holds 0, then the basic list
        {"OKAND", 1, 0},
    };
    for (const Fall& f : fall) {
        s().prislistanr = int16_t(f.prislistanr);
        QString nr = QString::fromLatin1(f.nr);
        QString fel;
        // Takes the list number from the session and trims nr in place. An unknown product is no
        // failure here: it gives the price 0 and not an empty result.
        const auto pris = hamtakundprisaccess(s(), nr, fel);
        ASSERT_TRUE(pris) << f.nr << fel.toStdString();
        EXPECT_DOUBLE_EQ(*pris, f.pris) << f.nr;
        EXPECT_EQ(nr, QString::fromLatin1(f.nr).trimmed());
    }
    // P4 exists and had a price above, so it is the list number 11 that leaves the result empty.
    s().prislistanr = 11;
    QString nr = u"P4"_s, fel;
    EXPECT_FALSE(hamtakundprisaccess(s(), nr, fel));
}

TEST_F(ForetagsfilDb, ForaviseradePriserSkrivsFranForetagsfilen) {
    Inspelning insp;
    QString fel;
    // The group gives the heading its number 10 but does not limit the rows: these are the
    // announced prices in the company file, so P4 of F20 is printed in a list run for F10.
    ASSERT_TRUE(skrivforaviseradepriser(s(), gruppuppslag(s(), u"F10"_s), u"K1"_s, fel)) << fel.toStdString();
    const QList<Ritpost> t = insp.dokument.at(0).texter(1);
    EXPECT_EQ(mmX(hitta(t, u"Prislista  10"_s)), 140);
    EXPECT_NE(hitta(t, u"Föraviseradeprisändringar"_s), nullptr);
    EXPECT_NE(hitta(t, u"Måleri AB K1"_s), nullptr);
    EXPECT_NE(hitta(t, u"P4"_s), nullptr); // another group than the chosen one
    // The announced price 12.30, to half kronor.
    EXPECT_NE(hitta(t, u"12,50"_s), nullptr);
    EXPECT_EQ(hitta(t, u"P1"_s), nullptr);
    EXPECT_FALSE(skrivforaviseradepriser(s(), gruppuppslag(s(), u"F10"_s), u"K9"_s, fel));
    EXPECT_EQ(fel, u"Kunden finns inte registrerad !!!"_s);

    // Without the file the message says which file it looked for.
    QFile::remove(foretagsfilvag(s()));
    EXPECT_FALSE(skrivforaviseradepriser(s(), gruppuppslag(s(), u"F10"_s), u"K1"_s, fel));
    EXPECT_EQ(fel, u"Företagsfilen %1 eller dess kundregister saknas."_s.arg(
                       QDir::toNativeSeparators(foretagsfilvag(s()))));
}

} // namespace
