// The invoice document: title, header, payment terms and due date, rows in the three styles, page breaks,
// the delivery-address block, the letterhead and foot, and the extra text.
#include "documents/faktura.h"
#include "dokumentmiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test fills the session, the cart and a header, prints through skrivfaktura and then looks
// up the drawn texts by wording or position. Header texts stand at plain millimetres, while rows,
// sums and page numbers are placed in steps of 57 twips and are compared through tw.
class FakturaDb : public DokumentDb {
protected:
    // Prints one invoice and returns its recording. The checks do not stop the test, so value(0)
    // is used: it gives an empty document when nothing was recorded, where indexing would be
    // invalid. The outcome is handed over before the checks, so the caller gets it even when they
    // fail.
    Dokument faktura(const Dokumenthuvud& h, Dokumentutfall* utfall = nullptr) {
        Dokumentutfall u;
        const QList<Dokument> d = skriv([&](Skrivare& p) { u = skrivfaktura(s(), p, h); });
        if (utfall) *utfall = u;
        EXPECT_EQ(d.size(), 1);
        EXPECT_TRUE(u.skriven);
        return d.value(0);
    }
    // n goods rows P01, P02, ... named Vara 1, Vara 2, ...
    void varor(int n) {
        // The names are unique, so a test can find row i by its text and read its page and height.
        // Numbers are padded to two digits, P01 to P33 for 33 rows.
        for (int i = 1; i <= n; ++i)
            rad(u"P%1"_s.arg(i, 2, 10, QChar(u'0')), u"Vara %1"_s.arg(i), 1, {u"Summa"_s, u"Enhet"_s},
                {10.0, u"st"_s});
    }
};

// ---------------------------------------------------------------- title, terms and due date

struct Titelfall {
    const char* kreditdagar;
    double total;
    bool ombud, handpenning;
    // Goes into the session's ftgspecialversion, which changes the prefix of the values.
    const char* klient;
    const char* titel; // "" for none
    // The exact text, leading blanks included, since the comparison is on the whole string.
    const char* villkor;
    const char* forfall; // the value at the due-date row
};

// A negative total gives Kreditnota and a zero total no title. A positive one gives Kvitto with 0
// credit days, otherwise Faktura, and the agent flag puts OMBUD in its place. The sign is taken
// with the öre kept, so -0.50 is a credit and 0.50 an invoice. The due date is the print date
// 2010-06-18 plus the credit days: 30 days give 2010-07-18 and 10 days 2010-06-28.
TEST_F(FakturaDb, TitelBetalningsvillkorOchForfallodag) {
    const Titelfall fall[] = {
        {"30", 1250, false, false, "", "Faktura", "    30 dagar netto", "    2010-07-18"},
        {"0", 1250, false, false, "", "Kvitto", "  Kontant netto ", "    2010-06-18"},
        // Empty credit days count as 0 for the title; the due date stays empty.
        {"", 1250, false, false, "", "Kvitto", "     dagar netto", "    "},
        {"30", -0.50, false, false, "", "Kreditnota", "    30 dagar netto", "    2010-07-18"},
        {"30", -1250, false, false, "", "Kreditnota", "    30 dagar netto", "    2010-07-18"},
        {"30", 0, false, false, "", "", "    30 dagar netto", "    2010-07-18"},
        {"30", 0.50, false, false, "", "Faktura", "    30 dagar netto", "    2010-07-18"},
        {"30", 1250, true, false, "", "OMBUD", "    30 dagar netto", "    2010-07-18"},
        {"0", 1250, false, true, "", "Kvitto", "  Kontant netto ", "    2010-06-18"},
        {"10", 1250, false, false, "Virkmo", "Faktura", "   :10 dagar netto", "   :2010-06-28"},
    };
    for (const Titelfall& f : fall) {
        SCOPED_TRACE(std::string(f.kreditdagar) + " " + std::to_string(f.total));
        // Set in each round, as the session lives through the whole loop and a Virkmo value would
        // otherwise carry over to a later case.
        s().ftgspecialversion = QString::fromUtf8(f.klient);
        Dokumenthuvud h = huvud();
        h.Kreditdagar = QString::fromUtf8(f.kreditdagar);
        h.Totaltfalt = Money::franDouble(f.total);
        h.OmbFakt = f.ombud;
        h.Handpenningoption = f.handpenning;
        h.HP = Money::franDouble(f.total);
        const Dokument d = faktura(h);
        const QStringList titel = texterVid(d, 1, 160, 1);
        // With no title the list must be empty, which means that nothing is drawn there, not even
        // an empty text.
        EXPECT_EQ(titel, QString::fromUtf8(f.titel).isEmpty() ? QStringList()
                                                              : QStringList{QString::fromUtf8(f.titel)});
        // Comparing with a list of one text also shows that nothing else is printed on the same
        // spot.
        EXPECT_EQ(texterVid(d, 1, 44, 72), QStringList{QString::fromUtf8(f.villkor)});
        EXPECT_EQ(texterVid(d, 1, 44, 76), QStringList{QString::fromUtf8(f.forfall)});
        // The other header fields print whatever the title.
        EXPECT_EQ(texterVid(d, 1, 175, 8), QStringList{u"0001234"_s});
        EXPECT_EQ(texterVid(d, 1, 160, 8), QStringList{u"Nummer: "_s});
    }
}

// Values beside a label carry a prefix of four blanks, while the address block and the date at the
// top print bare.
TEST_F(FakturaDb, HuvudetsFaltOchPrefix) {
    // The registration number is read from the session, unlike the other customer fields here,
    // which travel in the header.
    s().aktkundregnr = u"556000-1111"_s;
    Dokumenthuvud h = huvud();
    h.LAND = u"Norge"_s;
    h.kundtelefon = u"08-55 55"_s;
    h.Erref = u"Kalle"_s;
    h.Ertordernr = u"A-77"_s;
    h.levdatum = u"2010-06-20"_s;
    h.markning = u"Hus 3"_s;
    h.Leveranssatt = u"Bil"_s;
    h.Leveransvilkor = u"Fritt"_s;
    const Dokument d = faktura(h);
    const struct {
        double x, y;
        QString text;
    } falt[] = {
        {150, 18, u"Datum"_s},
        {165, 18, u"2010-06-18"_s},
        {165, 22, u"100"_s},
        {110, 38, u"Målarfirman Berg"_s},
        {110, 42, u"Box 12"_s},
        {110, 52, u"123 45"_s},
        {110, 56, u"Norge"_s},
        {126, 52, u"Målarby"_s},
        {135, 64, u"    08-55 55"_s},
        {135, 68, u"    Kalle"_s},
        {135, 72, u"    A-77"_s},
        {110, 76, u"Levdatum"_s},
        {135, 76, u"    2010-06-20"_s},
        {135, 80, u"    Hus 3"_s},
        {110, 84, u"ErtRegnr"_s},
        {135, 84, u"    556000-1111"_s},
        {44, 64, u"    Bil"_s},
        {44, 68, u"    Fritt"_s},
        {44, 80, u"    5001"_s},
        {20, 80, u"Ordernummer"_s},
    };
    for (const auto& f : falt)
        EXPECT_EQ(texterVid(d, 1, f.x, f.y), QStringList{f.text}) << f.text.toStdString();
    // Headings of the row style Normal: the customer's currency per unit on the first page.
    const auto valuta = hitta(d, u"SEK/enhet"_s);
    // Stops the test here when the heading is missing, as the lines below dereference it.
    ASSERT_TRUE(valuta);
    EXPECT_DOUBLE_EQ(valuta->pos.x(), 146);
    EXPECT_DOUBLE_EQ(valuta->pos.y(), 88);
    EXPECT_TRUE(valuta->typsnitt.fet);
    EXPECT_FALSE(hitta(d, u"Rest."_s)); // row 41 has x 0 in the built-in layout
}

// For Virkmo the delivery date moves from the right-hand block to the left one, just below the due
// date at 76.
TEST_F(FakturaDb, VirkmoVisarLevdatumUnderForfallodagen) {
    s().ftgspecialversion = u"Virkmo"_s;
    Dokumenthuvud h = huvud();
    h.levdatum = u"2010-06-20"_s;
    const Dokument d = faktura(h);
    // The delivery date and the order number share the height 80, so each lookup returns two
    // texts, in the order they were drawn.
    EXPECT_EQ(texterVid(d, 1, 20, 80), (QStringList{u"Levdatum"_s, u"Ordernummer"_s}));
    EXPECT_EQ(texterVid(d, 1, 44, 80), (QStringList{u"   :2010-06-20"_s, u"   :5001"_s}));
    EXPECT_TRUE(texterVid(d, 1, 110, 75).isEmpty());
}

// The row style decides the headings. Normal names the currency per unit and has no package
// column, the two other known styles print seven headings, and an unknown style keeps the two that
// all styles share.
TEST_F(FakturaDb, KolumnrubrikerEfterRadformat) {
    const struct {
        const char* format;
        QStringList rubriker;
    } fall[] = {
        {"Normal", {u"Produktnr."_s, u"Beskrivning"_s, u"Enh"_s, u"Antal"_s, u"SEK/enhet"_s, u"Summa"_s}},
        {"Färg",
         {u"Produktnr."_s, u"Beskrivning"_s, u"Ant/fp."_s, u"Enh"_s, u"Antal"_s, u"Ápris"_s, u"Summa"_s}},
        {"MedPrisFaktor",
         {u"Produktnr."_s, u"Beskrivning"_s, u"Ant/fp."_s, u"Enh"_s, u"Antal"_s, u"Ápris"_s, u"Summa"_s}},
        {"Okänt", {u"Produktnr."_s, u"Beskrivning"_s}},
    };
    for (const auto& f : fall) {
        s().ftgorderformat = QString::fromUtf8(f.format);
        QStringList rubriker;
        // Column headings are picked out as bold 10-point texts at height 88, and stay in drawing
        // order, so their sequence is checked too.
        for (const Ritpost& p : faktura(huvud()).texter(1))
            if (p.typsnitt.fet && p.typsnitt.storlek == 10 && nara(p.pos.y(), 88)) rubriker << p.text;
        EXPECT_EQ(rubriker, f.rubriker) << f.format;
    }
}

// ---------------------------------------------------------------- rows and page breaks

TEST_F(FakturaDb, RaderFran94OchSidbyteEfterTrettioandraRaden) {
    // Rows start at 94 and step 4 mm, so row 32 stands at 94 + 4 * 31 = 218 and row 33 is the
    // first on page 2.
    varor(33);
    Dokumenthuvud h = huvud();
    h.OmbFakt = true;
    const Dokument d = faktura(h);
    ASSERT_EQ(d.antalsidor(), 2);
    for (int i = 1; i <= 32; ++i) {
        const auto r = hitta(d, u"Vara %1"_s.arg(i), 1);
        ASSERT_TRUE(r) << i;
        // Without tw the comparison would miss: 94 steps of 57 twips end near 94.51 mm, far
        // outside the tolerance.
        EXPECT_NEAR(r->pos.y(), tw(94 + 4 * (i - 1)), 0.01) << i;
        EXPECT_NEAR(r->pos.x(), tw(50), 0.01);
    }
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(252)), QStringList{u"Sida 1"_s});
    const auto sista = hitta(d, u"Vara 33"_s, 2);
    ASSERT_TRUE(sista);
    EXPECT_NEAR(sista->pos.y(), tw(94), 0.01);
    // The agent title is the first page's; page 2 carries the layout's title and the full header.
    EXPECT_EQ(texterVid(d, 1, 160, 1), QStringList{u"OMBUD"_s});
    // OmbFakt is still set, yet the title of page 2 comes from the layout.
    EXPECT_EQ(texterVid(d, 2, 160, 1), QStringList{u"Faktura"_s});
    EXPECT_EQ(texterVid(d, 2, 110, 38), QStringList{u"Målarfirman Berg"_s});
    // The later pages head the price column with the layout's label.
    EXPECT_TRUE(hitta(d, u"Ápris"_s, 2));
    // The currency heading belongs to the first page's header.
    EXPECT_FALSE(hitta(d, u"SEK/enhet"_s, 2));
    // The totals follow on the last page only.
    EXPECT_FALSE(hitta(d, u"Totalt SEK"_s, 1));
    EXPECT_TRUE(hitta(d, u"Totalt SEK"_s, 2));
    EXPECT_EQ(texterVid(d, 2, tw(20), tw(252)), QStringList{u"Sida 2"_s});
}

// A page breaks when the next row's height exceeds the limit, not when it equals it. After row 31
// the height is 218: a limit of 218 keeps row 32 on page 1, while 217 sends it to page 2.
TEST_F(FakturaDb, RadPaGransenStannarPaSidan) {
    varor(32);
    const struct {
        double grans;
        int sidaForRad32;
    } fall[] = {{218, 1}, {217, 2}};
    for (const auto& f : fall) {
        // Layout row 70 holds the page limit in its x value. The print reads the session's layout,
        // so the change takes effect in the next call.
        s().fakturapositioner.rader[70].xpos = f.grans;
        const Dokument d = faktura(huvud());
        EXPECT_TRUE(hitta(d, u"Vara 32"_s, f.sidaForRad32)) << f.grans;
    }
}

// The limit is tested after each row, the last one included. Row 32 leaves the height at 222, past
// the limit, so a new page opens although no goods rows remain.
TEST_F(FakturaDb, SistaRadenOverGransenGerEnSidaMedBaraSummorna) {
    varor(32);
    const Dokument d = faktura(huvud());
    ASSERT_EQ(d.antalsidor(), 2);
    EXPECT_TRUE(hitta(d, u"Vara 32"_s, 1));
    // "Summa" is also a column heading; the sum line's label stands at 140 mm.
    QList<Ritpost> summarader;
    for (const Ritpost& p : d.texter(2))
        if (p.text == u"Summa"_s && nara(p.pos.x(), tw(140))) summarader << p;
    // Guards the index below.
    ASSERT_EQ(summarader.size(), 1);
    EXPECT_NEAR(summarader[0].pos.y(), tw(100), 0.01); // 6 mm below the first row line
    EXPECT_TRUE(hitta(d, u"Totalt SEK"_s, 2));
}

TEST_F(FakturaDb, UtanLayoutradBrytsSidaEfterVarjeRad) {
    // Clearing the positions leaves the layout marked as loaded, so the print uses the zeros. A
    // limit of 0 is passed after each row, and 3 rows give 3 breaks and 4 pages. Texts placed by
    // the layout are not drawn at x 0.
    for (Layoutposition& p : s().fakturapositioner.rader)
        p = Layoutposition{};
    // The company comment is centred on its own x, so it shows on the last page.
    s().ftgkomment1 = u"Tack"_s;
    varor(3);
    const Dokument d = faktura(huvud());
    EXPECT_EQ(d.antalsidor(), 4);
    // Page 0 means all pages, so together with the next check this shows that the comment stands
    // on the last page and nothing else is drawn.
    EXPECT_EQ(texter(d), QStringList{u"Tack"_s});
    EXPECT_EQ(texter(d, 4), QStringList{u"Tack"_s});
}

struct Radfall {
    const char* namn;
    const char* format;
    const char* momstyp;
    const char* kreditdagar;
    // Extra cart columns, paired by position with varden: both lists must have the same length and
    // order.
    QStringList kolumner;
    Parametrar varden;
    // Texts expected on the row line: left-aligned at x, or right-aligned ending at x (hoger).
    struct Text {
        QString text;
        double x;
        bool hoger;
    };
    QList<Text> texter;
    // Texts that must not appear on the row line, compared as whole strings.
    QStringList saknas;
};

// Momstyp 1 prints prices excluding VAT and 4 including it. In style Normal the unit price is then
// raised by the company's 25 percent, 80 to 100,00, while the sum comes from SummaMM. Style Färg
// takes the higher of aprismm and CaMM, so 99 and 120 print 120,00 in either order.
TEST_F(FakturaDb, RadernasKolumnerEfterFormatOchMomstyp) {
    // Shared column order for the value lists below: the third value is the discount, the fifth
    // the sum without VAT, the sixth the sum with VAT and the eleventh the price factor.
    const QStringList pris{
        u"Enhet"_s,    u"Rest"_s,    u"Rabatt"_s, u"Caenhetspris"_s,    u"Summa"_s,      u"SummaMM"_s,
        u"Perenhet"_s, u"aprismm"_s, u"CaMM"_s,   u"Antiförpackning"_s, u"Prisfaktor"_s, u"apris"_s};
    // Some values print conditionally. The discount of 12,5 disappears with 0 credit days, one of
    // 0.4 percent prints nothing, and the unit St hides both itself and the price factor. In the
    // first Färg case a quantity of 10 with 4 outstanding prints 6 and 4 in separate columns.
    const Radfall fall[] = {
        {"Normal exkl",
         "Normal",
         "1",
         "30",
         pris,
         {u"L"_s, 0, 12.5, 99.5, 995, 1243.75, 0, 0, 0, u""_s, 1, 0},
         {{u"L"_s, 115, false},
          {u"10"_s, 133, true},
          {u"12,5"_s, 166, true},
          {u"99,50"_s, 156, true},
          {u"995,00"_s, 188, true}},
         {u"1243,75"_s}},
        {"Normal inkl",
         "Normal",
         "4",
         "30",
         pris,
         {u"L"_s, 0, 0, 80, 800, 1000, 0, 0, 0, u""_s, 1, 0},
         {{u"100,00"_s, 156, true}, {u"1000,00"_s, 188, true}},
         {u"80,00"_s, u"800,00"_s}},
        {"Normal kontant utan rabatt",
         "Normal",
         "1",
         "0",
         pris,
         {u"L"_s, 0, 12.5, 99.5, 995, 0, 0, 0, 0, u""_s, 1, 0},
         {{u"99,50"_s, 156, true}},
         {u"12,5%"_s}},
        {"Färg exkl",
         "Färg",
         "1",
         "30",
         pris,
         {u"L"_s, 4, 0, 0, 120, 150, 20, 0, 0, u"12"_s, 1, 0},
         {{u"12"_s, 107, false},
          {u"6"_s, 133, true},
          {u"4"_s, 142, true},
          {u"20,00"_s, 156, true},
          {u"120,00"_s, 188, true}},
         {}},
        {"Färg inkl, högre capris",
         "Färg",
         "4",
         "30",
         pris,
         {u"L"_s, 0, 0, 0, 0, 990, 0, 99, 120, u""_s, 1, 0},
         {{u"120,00"_s, 156, true}, {u"990,00"_s, 188, true}},
         {u"99,00"_s}},
        {"Färg inkl, högre pris",
         "Färg",
         "4",
         "30",
         pris,
         {u"L"_s, 0, 0, 0, 0, 1200, 0, 120, 99, u""_s, 1, 0},
         {{u"120,00"_s, 156, true}},
         {u"99,00"_s}},
        {"MedPrisFaktor",
         "MedPrisFaktor",
         "1",
         "30",
         pris,
         {u"L"_s, 0, 0.4, 30, 1500, 0, 0, 0, 0, u""_s, 5, 0},
         {{u"5"_s, 107, false}, {u"L"_s, 115, false}, {u"30,00"_s, 156, true}, {u"1500,00"_s, 188, true}},
         {u"%"_s, u"0%"_s}},
        {"MedPrisFaktor styck",
         "MedPrisFaktor",
         "1",
         "30",
         pris,
         {u"St"_s, 0, 20, 30, 0, 0, 0, 0, 0, u""_s, 5, 0},
         {{u"20"_s, 166, true}},
         {u"5"_s, u"St"_s}},
        {"okänt format",
         "Annat",
         "1",
         "30",
         pris,
         {u"L"_s, 0, 0, 30, 300, 0, 0, 0, 0, u""_s, 1, 0},
         {{u"P1"_s, 20, false}, {u"Färg"_s, 50, false}},
         {u"L"_s, u"10"_s, u"30,00"_s, u"300,00"_s}},
    };
    for (const Radfall& f : fall) {
        SCOPED_TRACE(f.namn);
        // Emptying the cart puts the case's single row back on the first row line, at 94.
        lokalskrivning(s(), u"DELETE FROM kundvagn"_s);
        s().ftgorderformat = QString::fromUtf8(f.format);
        rad(u"P1"_s, u"Färg"_s, 10, f.kolumner, f.varden);
        Dokumenthuvud h = huvud();
        h.Momstyp = QString::fromUtf8(f.momstyp);
        h.Kreditdagar = QString::fromUtf8(f.kreditdagar);
        const Dokument d = faktura(h);
        QList<Ritpost> radtexter;
        for (const Ritpost& p : d.texter(1))
            if (nara(p.pos.y(), tw(94))) radtexter << p;
        for (const auto& t : f.texter) {
            // The same text can stand in more than one column, so a hit at another x is passed
            // over and the search goes on.
            bool funnen = false;
            for (const Ritpost& p : radtexter) {
                // A discount's "%" stands right of the column: its digits end there.
                const QString siffror = p.text.endsWith(u'%') ? p.text.chopped(1) : p.text;
                if (siffror != t.text) continue;
                // Right-aligned columns are checked by where the digits end, measured in the
                // text's own font, since their start moves with the number's width.
                const double kant = t.hoger ? p.pos.x() + textbreddMm(siffror, p.typsnitt) : p.pos.x();
                if (nara(kant, tw(t.x), 0.03)) funnen = true;
            }
            EXPECT_TRUE(funnen) << t.text.toStdString();
        }
        for (const QString& t : f.saknas)
            for (const Ritpost& p : radtexter)
                EXPECT_NE(p.text, t);
    }
}

// The quantity printed is what the row delivers and the invoice charges: a Rest outside the quantity, which
// the posting does not keep, leaves the whole quantity; a credit row's Rest is of its sign.
TEST_F(FakturaDb, LevereratAntal) {
    // Rest is subtracted when it has the quantity's sign and is no larger than it: 10 less 0.5
    // prints 9,5, and -3 less -1 prints -2. For 3 with Rest 4, or -3 with Rest 1, the whole
    // quantity stays. A result of 0 prints nothing.
    const struct {
        double antal, rest;
        QString visat; // "" when no quantity prints
    } fall[] = {{10, 0, u"10"_s}, {10, 10, u""_s}, {10, 0.5, u"9,5"_s}, {-2, 0, u"-2"_s},
                {3, 4, u"3"_s},   {3, -1, u"3"_s}, {-3, -1, u"-2"_s},   {-3, 1, u"-3"_s}};
    for (const auto& f : fall) {
        lokalskrivning(s(), u"DELETE FROM kundvagn"_s);
        rad(u"P1"_s, u"Färg"_s, f.antal, {u"Rest"_s}, {f.rest});
        const Dokument d = faktura(huvud());
        QStringList antal;
        for (const Ritpost& p : d.texter(1))
            if (nara(p.pos.y(), tw(94)) && nara(hogerkant(p), tw(133), 0.03)) antal << p.text;
        EXPECT_EQ(antal, f.visat.isEmpty() ? QStringList() : QStringList{f.visat})
            << f.antal << " " << f.rest;
    }
}

TEST_F(FakturaDb, HandpenningsradOchTextrader) {
    // With this set, a product number of 17 characters prints in the name column at 50, while one
    // of 16 still prints in the number column at 20.
    s().ftgtextrad = -1;
    rad(u"HP"_s, u"Handpenningkvitto"_s, 1);
    rad(u"X"_s, u"handpenning liten"_s, 1);
    rad(u"12345678901234567"_s, u"Lång text"_s, 0);
    rad(u"1234567890123456"_s, u"Sexton"_s, 0);
    const Dokument d = faktura(huvud());
    EXPECT_NEAR(hitta(d, u"Handpenningkvitto"_s)->pos.y(), tw(102), 0.01); // 8 mm lower
    // The extra 8 mm depend on the capital H: this row follows at the ordinary 4 mm, at 102 + 4 =
    // 106.
    EXPECT_NEAR(hitta(d, u"handpenning liten"_s)->pos.y(), tw(106), 0.01);
    EXPECT_NEAR(hitta(d, u"12345678901234567"_s)->pos.x(), tw(50), 0.01);
    EXPECT_NEAR(hitta(d, u"Lång text"_s)->pos.y(), tw(110), 0.01);
    EXPECT_NEAR(hitta(d, u"1234567890123456"_s)->pos.x(), tw(20), 0.01);
}

TEST_F(FakturaDb, SammansattRadForVirkmo) {
    s().ftgspecialversion = u"Virkmo"_s;
    s().ftgorderformat = u"MedPrisFaktor"_s;
    produkt(u"BAS"_s, u"Bas vit"_s, 0.75);
    produkt(u"TON"_s, u"Brytfärg"_s, 0.25);
    rad(u"bas+ton"_s, u"Blandning"_s, 4, {u"apris"_s, u"Summa"_s, u"Enhet"_s}, {50.0, 200.0, u"L"_s});
    rad(u"P2"_s, u"Nästa"_s, 1);
    const Dokument d = faktura(huvud());
    const auto a = hitta(d, u"Bas vit"_s);
    const auto b = hitta(d, u"Brytfärg"_s);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->pos.y(), tw(96), 0.01);
    EXPECT_NEAR(b->pos.y(), tw(100), 0.01);
    // The part prints as written in the cart, although the register has it in capitals, so the
    // lookup has matched across case.
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(96)), QStringList{u"bas"_s});
    EXPECT_EQ(texterVid(d, 1, tw(107), tw(96)), QStringList{u"0,750"_s});
    for (const char* t : {" = 3,000kg", " = 1,000kg"}) {
        const auto v = hitta(d, QString::fromUtf8(t));
        ASSERT_TRUE(v) << t;
        // The weight itself ends 16 mm right of the quantity column, the width of " = " further on.
        EXPECT_NEAR(hogerkant(*v), tw(149) + textbreddMm(u" = "_s, v->typsnitt), 0.03);
    }
    const auto totalvikt = hitta(d, u"4,000kg"_s);
    ASSERT_TRUE(totalvikt);
    EXPECT_NEAR(totalvikt->pos.y(), tw(104), 0.01);
    // The total ends at 153, which is 4 mm to the right of where the part weights end.
    EXPECT_NEAR(hogerkant(*totalvikt), tw(153), 0.03);
    EXPECT_TRUE(hitta(d, QString(46, u'_')));
    // Price and sum belong to the mixture as a whole and come from the cart row, not from the
    // registered parts.
    EXPECT_TRUE(hitta(d, u"50,00"_s));
    EXPECT_TRUE(hitta(d, u"200,00"_s));
    // 2 + 4 + 4 + 2 mm and the row height: the next row 16 mm lower.
    EXPECT_NEAR(hitta(d, u"Nästa"_s)->pos.y(), tw(110), 0.01);
}

// ---------------------------------------------------------------- delivery address, letterhead and foot

TEST_F(FakturaDb, LeveransadressblocketKraverForstaRaden) {
    // Order 5001 has a complete address and 5002 lacks the first line. Order 5003 has no row at
    // all, which gives the same result as the missing first line.
    levadress(u"5001"_s, u"Byggplatsen"_s, u"Väg 2"_s, u"Målarby"_s);
    levadress(u"5002"_s, u""_s, u"Bara rad 2"_s, u"Rad 3"_s);
    const struct {
        const char* order;
        const char* klient;
        bool block;
    } fall[] = {{"5001", "", true},
                {"5002", "", false},
                {"5003", "", false},
                {"5001", "ZB", false},
                {"5001", "", true}};
    for (const auto& f : fall) {
        // Client ZB prints no block even for an order with an address. The case after it clears
        // the value again, and the block returns.
        s().ftgspecialversion = QString::fromUtf8(f.klient);
        Dokumenthuvud h = huvud();
        h.Ordernummer = QString::fromUtf8(f.order);
        const Dokument d = faktura(h);
        EXPECT_EQ(!texterVid(d, 1, 20, 38).isEmpty(), f.block) << f.order << f.klient;
        if (f.block) {
            EXPECT_EQ(texterVid(d, 1, 20, 38), QStringList{u"Lev.Adress: "_s});
            EXPECT_EQ(texterVid(d, 1, 40, 38), QStringList{u"Byggplatsen"_s});
            EXPECT_EQ(texterVid(d, 1, 40, 52), QStringList{u"Målarby"_s});
        } else {
            // Without a first line the remaining lines are dropped too, instead of being printed
            // without a heading.
            EXPECT_FALSE(hitta(d, u"Bara rad 2"_s));
        }
    }
}

TEST_F(FakturaDb, BrevhuvudOchSidfotEfterPapperOchFax) {
    // Enough rows for two pages, so that the letterhead and foot are checked on the later page as
    // well as on the first.
    varor(33);
    const struct {
        int fortryck;
        bool fax, huvud, fot;
    } fall[] = {
        {0, false, true, true}, {1, false, false, false}, {1, true, true, false}, {0, true, true, true}};
    // The letterhead prints when ftgfortryckbankgiro is 0 or the invoice goes to fax. The foot
    // depends on the setting alone: with 1 it is left out, even for a fax.
    for (const auto& f : fall) {
        s().ftgfortryckbankgiro = int16_t(f.fortryck);
        Dokumenthuvud h = huvud();
        h.tillfaxoption = f.fax;
        const Dokument d = faktura(h);
        for (int sida : {1, 2}) {
            EXPECT_EQ(texterVid(d, sida, 20, 1) == QStringList{u"Färghuset AB"_s}, f.huvud)
                << f.fortryck << f.fax << sida;
            EXPECT_EQ(texterVid(d, sida, 31, 268) == QStringList{u"Bankgiro"_s}, f.fot)
                << f.fortryck << f.fax << sida;
        }
    }
}

TEST_F(FakturaDb, GlosonsBrevhuvudOchFot) {
    s().ftgspecialversion = u"GLOSON"_s;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The print takes its logo from this directory, so the picture must be in place before the
    // first call.
    ASSERT_TRUE(logo.save(miljo->katalog() + u"/LOGO.jpg"_s));
    // Two invoices that differ in Rakningoption alone, so a difference between them comes from
    // that flag.
    const auto faktura_ = [&](bool rakning) {
        Dokumenthuvud h = huvud();
        h.Rakningoption = rakning;
        return faktura(h);
    };
    const Dokument d = faktura_(true);
    QList<Ritpost> linjer, bilder;
    // Lines and pictures are not texts, so they are read from the page's full list of drawn items.
    for (const Ritpost& p : d.sidor().first().poster) {
        if (p.slag == Ritpost::Slag::Linje) linjer << p;
        if (p.slag == Ritpost::Slag::Bild) bilder << p;
    }
    ASSERT_EQ(bilder.size(), 1);
    EXPECT_EQ(bilder[0].pos, QPointF(12, 1));
    // The picture fills a box of 110 by 28 mm. The 20 by 10 pixel image has other proportions, so
    // the box is not derived from it.
    EXPECT_EQ(bilder[0].slut, QPointF(122, 29));
    // Stops before the lines are indexed. They are numbered in drawing order, so a line added
    // earlier in the print would shift 8 and 9.
    ASSERT_EQ(linjer.size(), 13);
    EXPECT_EQ(linjer[8].pos, QPointF(14, 87));
    EXPECT_EQ(linjer[9].pos, QPointF(14, 93));
    // Two dots at 600 per inch, about 0.085 mm.
    EXPECT_NEAR(linjer[0].linjebredd, 2 * 25.4 / 600, 1e-9);
    EXPECT_FALSE(hitta(d, u"Färghuset AB"_s)); // no company texts
    EXPECT_TRUE(hitta(d, u"Innehar F-skattebevis"_s));
    const QString returer = u"Beställda varor, öppnade förpackningar och blandade färger återtas ej "_s;
    EXPECT_TRUE(hitta(d, returer));
    // The notice on returned goods needs Rakningoption.
    EXPECT_FALSE(hitta(faktura_(false), returer));
}

// ---------------------------------------------------------------- extra text

TEST_F(FakturaDb, ExtratextForeRaderna) {
    // The first text line stands at 98 and each line takes 4 mm. The goods start 6 mm below the
    // last one: two lines end at 102 and give 108, and with no text the row stands at 94 + 6 =
    // 100. Both kinds of line break split the text, and a blank line keeps its height without
    // drawing anything.
    rad(u"P1"_s, u"Vara 1"_s, 1);
    Dokumenthuvud h = huvud();
    h.extraforst = true;
    const struct {
        QString text;
        QList<double> rader; // the lines' y
        double forstaRad;
    } fall[] = {
        {u""_s, {}, 100},
        {u"Rad 1\nRad 2"_s, {98, 102}, 108},
        {u"Rad 1\r\n\r\nRad 3"_s, {98, 106}, 112},
    };
    for (const auto& f : fall) {
        s().orderextratext = f.text;
        const Dokument d = faktura(h);
        QList<double> y;
        for (const Ritpost& p : d.texter(1))
            if (p.text.startsWith(u"Rad "_s)) {
                y << p.pos.y();
                EXPECT_NEAR(p.pos.x(), tw(20), 0.01);
            }
        // The heights are compared by index below, so the counts have to agree first.
        ASSERT_EQ(y.size(), f.rader.size()) << f.text.toStdString();
        for (qsizetype i = 0; i < y.size(); ++i)
            EXPECT_NEAR(y[i], tw(f.rader[i]), 0.01);
        EXPECT_NEAR(hitta(d, u"Vara 1"_s)->pos.y(), tw(f.forstaRad), 0.01) << f.text.toStdString();
        // The text prints once, before the rows.
        if (!f.text.isEmpty()) {
            // Skipped for the empty text, which has no such line to count.
            EXPECT_EQ(antal(d, u"Rad 1"_s), 1);
        }
    }
}

TEST_F(FakturaDb, ExtratextEfterSummornaBryterSidaMedDokumentetsSidhuvud) {
    rad(u"P1"_s, u"Vara 1"_s, 1);
    QStringList rader;
    for (int i = 1; i <= 40; ++i)
        rader << u"Textrad %1"_s.arg(i);
    // Forty lines are more than fit below the totals, so the text has to continue on a second
    // page.
    s().orderextratext = rader.join(u"\r\n"_s);
    Dokumenthuvud h = huvud();
    h.OmbFakt = true;
    const Dokument d = faktura(h);
    ASSERT_EQ(d.antalsidor(), 2);
    // Row at 94; totals from 98: sum 104, VAT 114, total 119; the rounding step takes y back to 109; the text
    // starts 16 mm lower.
    const auto forsta = hitta(d, u"Textrad 1"_s, 1);
    ASSERT_TRUE(forsta);
    EXPECT_NEAR(forsta->pos.y(), tw(125), 0.01);
    // Lines every 4 mm up to 228 mm stay on page 1; the next starts page 2 at 94 mm.
    const auto sistaPaSida1 = hitta(d, u"Textrad 26"_s, 1);
    ASSERT_TRUE(sistaPaSida1);
    EXPECT_NEAR(sistaPaSida1->pos.y(), tw(225), 0.01);
    const auto pa2 = hitta(d, u"Textrad 27"_s, 2);
    ASSERT_TRUE(pa2);
    EXPECT_NEAR(pa2->pos.y(), tw(94), 0.01);
    // Counts the page number so that a break in the extra text does not print it twice.
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(252)).count(u"Sida 1"_s), 1);
    // The later-page header of the invoice: its layout title, not the agent title.
    EXPECT_EQ(texterVid(d, 2, 160, 1), QStringList{u"Faktura"_s});
    EXPECT_EQ(texterVid(d, 2, 20, 80), QStringList{u"Ordernummer"_s});
    // The bottom lines and the page number of the last page.
    EXPECT_EQ(texterVid(d, 2, tw(20), tw(252)), QStringList{u"Sida 2"_s});
    EXPECT_TRUE(hitta(d, u"Original"_s, 2));
    // No line is lost or repeated at the page break. The match is on the whole text, so Textrad 1
    // is not also counted in Textrad 10.
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(antal(d, u"Textrad %1"_s.arg(i)), 1);
}

TEST_F(FakturaDb, LayoutenLasesFranDatabasenForstaGangen) {
    // The ordinary set-up does not create this table, as it puts the built-in layouts straight
    // into the session.
    skapatabell(s(), u"utskrposition"_s);
    // A fresh layout lacks the loaded mark that the set-up gave the old one, which makes the print
    // read the database.
    s().fakturapositioner = Positionslayout(100);
    miljo->kor(
        u"INSERT INTO utskrposition (clientid, utskrifttyp, positnr, namn, xpos, ypos, svenska, english) "
        "VALUES (?, ?, 1, 'Rubrikl', 100, 5, 'Räkning', 'Bill')"_s,
        {s().klientid, fakturatyp});
    const Dokument d = faktura(huvud());
    // Both the wording and the place come from the stored row: the title is Räkning at (100, 5)
    // instead of Faktura at (160, 1).
    EXPECT_EQ(texterVid(d, 1, 100, 5), QStringList{u"Räkning"_s});
    // The print marks the layout as loaded in the session.
    EXPECT_EQ(s().fakturapositioner.laddad, u"JA"_s);
}

} // namespace
