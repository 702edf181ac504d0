// The order confirmation and the quote on the invoice layout: the header and its payment terms, the column
// heads, the rows by row style and VAT type (the quote's by its discount setting), the page breaks, and the
// closing block with the sum and the VAT note.
#include "documents/orderbekraftelse.h"
#include "dokumentmiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Prints order confirmations and quotes on the invoice layout and checks the texts by their
// places. bekraftelse and offert hand their print function to utskrift, which captures the
// document; vid, rubriker and the shared texterVid then pick out what stands at a given point. A
// print draws on three things that a test sets beforehand: the session's settings and layout
// positions, the rows in the cart, and the header. Changes to the session last for the rest of the
// test, so the loops set the session fields they vary again in every round.
class OrderbekraftelseDb : public DokumentDb {
protected:
    Dokument bekraftelse(const Dokumenthuvud& h, Dokumentutfall* utfall = nullptr) {
        return utskrift(h, skrivorderbekraftelse, utfall);
    }
    Dokument offert(const Dokumenthuvud& h, Dokumentutfall* utfall = nullptr) {
        return utskrift(h, skrivoffert, utfall);
    }
    // Both print functions have this signature, so one body serves them. The outcome leaves the
    // lambda through u, and a null utfall means that the caller does not want it. That exactly one
    // document came out and was reported as printed is checked here, so the tests need not repeat
    // it.
    Dokument utskrift(const Dokumenthuvud& h,
                      Dokumentutfall (*tryck)(Session&, Skrivare&, const Dokumenthuvud&),
                      Dokumentutfall* utfall) {
        Dokumentutfall u;
        const QList<Dokument> d = skriv([&](Skrivare& p) { u = tryck(s(), p, h); });
        if (utfall) *utfall = u;
        EXPECT_EQ(d.size(), 1);
        EXPECT_TRUE(u.skriven);
        return d.value(0);
    }
    static Dokumenthuvud bekraftelsehuvud() {
        Dokumenthuvud h = huvud();
        // The country tells the two documents apart: the quote prints it and the confirmation does
        // not.
        h.LAND = u"Norge"_s;
        h.kundtelefon = u"08-55 55"_s;
        h.Erref = u"Kalle"_s;
        h.Ertordernr = u"A-77"_s;
        h.markning = u"Hus 3"_s;
        h.Leveranssatt = u"Bil"_s;
        h.Leveransvilkor = u"Fritt"_s;
        return h;
    }
    // Plain rows for the page tests, 4 mm apart from 94 mm, so on the first page row i stands at
    // 94 + 4 * (i - 1). A call adds to what the cart already holds and numbers from 1 again.
    void varor(int n) {
        for (int i = 1; i <= n; ++i)
            rad(u"P%1"_s.arg(i, 2, 10, QChar(u'0')), u"Vara %1"_s.arg(i), 1, {u"Summa"_s, u"Enhet"_s},
                {10.0, u"st"_s});
    }
    // The texts on row line y (mm) of page 1 whose right edge, or left edge, is at x.
    static QStringList vid(const Dokument& d, double y, double x, bool hoger) {
        QStringList t;
        // Amounts are set against their right edge, and their left edge moves with the number of
        // digits, so a column of figures can only be found by hogerkant. The 0.03 mm leaves room
        // for the measured width of the text.
        for (const Ritpost& p : d.texter(1))
            if (nara(p.pos.y(), tw(y)) && nara(hoger ? hogerkant(p) : p.pos.x(), tw(x), 0.03)) t << p.text;
        return t;
    }
    static QStringList rubriker(const Dokument& d, int sida, double y) {
        QStringList t;
        // Bold type is what tells a column head from other text at the same height. The heads come
        // in the order in which the document lists its texts, so the comparison covers their order
        // too.
        for (const Ritpost& p : d.texter(sida))
            if (p.typsnitt.fet && nara(p.pos.y(), y)) t << p.text;
        return t;
    }
};

// ---------------------------------------------------------------- header

TEST_F(OrderbekraftelseDb, HuvudetOchBetalningsvillkoren) {
    levadress(u"5001"_s, u"Byggplatsen"_s, u"Väg 2"_s, u"Målarby"_s);
    const Dokument d = bekraftelse(bekraftelsehuvud());
    const struct {
        double x, y;
        QString text;
    } falt[] = {
        {140, 1, u"Orderbekräftelse"_s}, {150, 18, u"Datum"_s},       {165, 18, u"2010-06-18"_s},
        {150, 22, u"Kundnr."_s},         {165, 22, u"100"_s},         {110, 38, u"Målarfirman Berg"_s},
        {110, 42, u"Box 12"_s},          {110, 52, u"123 45"_s},      {126, 52, u"Målarby"_s},
        {110, 64, u"Telefon"_s},         {135, 64, u": 08-55 55"_s},  {110, 68, u"Er ref."_s},
        {135, 68, u"   Kalle"_s},        {135, 72, u"   A-77"_s},     {135, 80, u"   Hus 3"_s},
        {20, 64, u"Leveranssätt"_s},     {44, 64, u"   Bil"_s},       {44, 68, u"   Fritt"_s},
        {20, 72, u"Betalningsvilkor"_s}, {20, 80, u"Ordernummer"_s},  {44, 80, u"   5001"_s},
        {20, 1, u"Färghuset AB"_s},      {20, 38, u"Lev.Adress: "_s},
    };
    // The list must hold exactly one text, so a second text printed on the same spot fails just as
    // a missing one does.
    for (const auto& f : falt)
        EXPECT_EQ(texterVid(d, 1, f.x, f.y), QStringList{f.text}) << f.text.toStdString();
    // No document number, due date, country or delivery date.
    for (const QString& t : {u"Nummer: "_s, u"0001234"_s, u"Förfallodatum"_s, u"Norge"_s, u"Levdatum"_s})
        EXPECT_FALSE(hitta(d, t)) << t.toStdString();

    const struct {
        const char* kreditdagar;
        const char* villkor;
    } villkor[] = {{"0", "  Kontant netto "}, {"30", "  30 dagar netto"}, {"00", "  00 dagar netto"}};
    // Cash terms go by the text "0" and not by its value: "00" is taken as a number of days and
    // prints "  00 dagar netto". The leading spaces are part of the printed text.
    for (const auto& v : villkor) {
        Dokumenthuvud h = bekraftelsehuvud();
        h.Kreditdagar = QString::fromUtf8(v.kreditdagar);
        EXPECT_EQ(texterVid(bekraftelse(h), 1, 44, 72), QStringList{QString::fromUtf8(v.villkor)});
    }
    // The title stands at row 1's place up to 140 mm.
    s().fakturapositioner.rader[1].xpos = 120;
    EXPECT_EQ(texterVid(bekraftelse(bekraftelsehuvud()), 1, 120, 1), QStringList{u"Orderbekräftelse"_s});
}

TEST_F(OrderbekraftelseDb, KolumnhuvudenEfterRadformat) {
    const struct {
        const char* format;
        const char* klient;
        double y;
        QStringList rubriker;
    } fall[] = {
        {"Normal", "", 88, {u"Produktnr."_s, u"Beskrivning"_s, u"Enh"_s, u"Antal"_s, u"Ápris"_s, u"Summa"_s}},
        {"Färg",
         "",
         88,
         {u"Produktnr."_s, u"Beskrivning"_s, u"Ant/fp."_s, u"Enh"_s, u"Antal"_s, u"Ápris"_s, u"Summa"_s}},
        {"MedPrisFaktor",
         "Pellvik",
         92,
         {u"Produktnr."_s, u"Beskrivning"_s, u"Enh"_s, u"Antal"_s, u"Ápris"_s, u"Summa"_s}},
    };
    // Färg adds the Ant/fp. column between the description and the unit. In the Pellvik case the
    // heads stand 4 mm lower, at 92.
    for (const auto& f : fall) {
        SCOPED_TRACE(f.format);
        s().ftgorderformat = QString::fromUtf8(f.format);
        s().ftgspecialversion = QString::fromUtf8(f.klient);
        EXPECT_EQ(rubriker(bekraftelse(bekraftelsehuvud()), 1, f.y), f.rubriker);
    }
}

// ---------------------------------------------------------------- rows

TEST_F(OrderbekraftelseDb, RadernaEfterRadformatOchMomstyp) {
    const QStringList k{
        u"Enhet"_s,   u"Antiförpackning"_s, u"Prisfaktor"_s, u"Caenhetspris"_s, u"Enhetspris"_s,
        u"aprismm"_s, u"Summa"_s,           u"SummaMM"_s,    u"Rabatt"_s,       u"Rest"_s};
    // The price columns hold different values, so the printed amount shows which one a row style
    // reads.
    rad(u"P1"_s, u"Vit"_s, 5, k, {u"L"_s, u"4"_s, 0.5, 100.0, 90.0, 118.75, 200.0, 250.0, 10.0, 2.0});
    // Normal takes Caenhetspris, 100, and adds 25 % for types 4 and 0, which gives 125,00. Färg
    // prints the stored aprismm, 118,75, for type 4 but handles type 0 like type 1. MedPrisFaktor
    // prints Enhetspris, 90, or aprismm for type 4, and puts Prisfaktor, 0,5, where the others
    // have the unit. An empty type prints as type 1 in Normal.
    const struct {
        const char* format;
        const char* momstyp;
        const char* pris;
        const char* summa;
        const char* enhet; // at row 38
        bool forpackning;  // "4" at row 36
        bool rest, rabatt;
    } fall[] = {
        {"Normal", "1", "100,00", "200,00", "L", false, false, true},
        {"Normal", "4", "125,00", "250,00", "L", false, false, true},
        {"Normal", "0", "125,00", "250,00", "L", false, false, true},
        {"Normal", "", "100,00", "200,00", "L", false, false, true},
        {"Färg", "1", "100,00", "200,00", "L", true, true, true},
        {"Färg", "0", "100,00", "200,00", "L", true, true, true},
        {"Färg", "4", "118,75", "250,00", "L", true, true, true},
        {"MedPrisFaktor", "1", "90,00", "200,00", "0,5", true, true, false},
        {"MedPrisFaktor", "4", "118,75", "250,00", "0,5", true, true, false},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(std::string(f.format) + " " + f.momstyp);
        s().ftgorderformat = QString::fromUtf8(f.format);
        Dokumenthuvud h = bekraftelsehuvud();
        h.Momstyp = QString::fromUtf8(f.momstyp);
        const Dokument d = bekraftelse(h);
        EXPECT_EQ(vid(d, 94, 20, false), QStringList{u"P1"_s});
        EXPECT_EQ(vid(d, 94, 50, false), QStringList{u"Vit"_s});
        EXPECT_EQ(vid(d, 94, 115, false), QStringList{QString::fromUtf8(f.enhet)});
        EXPECT_EQ(vid(d, 94, 107, false), f.forpackning ? QStringList{u"4"_s} : QStringList());
        EXPECT_EQ(vid(d, 94, 133, true), QStringList{u"3"_s}); // 5 ordered, 2 on back order
        // The quantity is reduced by the back order in all three styles, but the back order has a
        // column of its own only in Färg and MedPrisFaktor.
        EXPECT_EQ(vid(d, 94, 142, true), f.rest ? QStringList{u"2"_s} : QStringList());
        EXPECT_EQ(vid(d, 94, 156, true), QStringList{QString::fromUtf8(f.pris)});
        EXPECT_EQ(vid(d, 94, 188, true), QStringList{QString::fromUtf8(f.summa)});
        // The discount's figure ends at the column; its "%" runs on beyond it.
        const auto rabatt = hitta(d, u"10,0%"_s);
        EXPECT_EQ(rabatt.has_value(), f.rabatt);
        if (rabatt) {
            // The width of the "%" is taken off the right edge, which leaves the place where the
            // figure itself ends, 166 mm.
            EXPECT_NEAR(hogerkant(*rabatt) - textbreddMm(u"%"_s, rabatt->typsnitt), tw(166), 0.03);
        }
    }
}

TEST_F(OrderbekraftelseDb, NollvardenHandpenningOchTextrader) {
    s().ftgtextrad = -1;
    const QStringList k{u"Enhet"_s, u"Caenhetspris"_s, u"Summa"_s, u"Rest"_s, u"Rabatt"_s};
    // 2 ordered less 2 on back order is 0, and 0,004 rounds to 0,00. A zero leaves its column
    // blank rather than printing as a figure.
    rad(u"P1"_s, u"Gratis"_s, 2, k, {u"st"_s, 0.004, 0.0, 2.0, -5.0});
    rad(u"12345678901234567"_s, u""_s, 0, k, {u""_s, 0.0, 0.0, 0.0, 0.0});
    rad(u"HP"_s, u"Handpenning 2010-06-18"_s, -1, k, {u""_s, 500.0, -500.0, 0.0, 0.0});
    const Dokument d = bekraftelse(bekraftelsehuvud());
    // Antal equal to the back order, a price that rounds to zero and a negative discount print nothing.
    EXPECT_TRUE(vid(d, 94, 133, true).isEmpty());
    EXPECT_TRUE(vid(d, 94, 156, true).isEmpty());
    EXPECT_TRUE(vid(d, 94, 188, true).isEmpty());
    // The row has no name and quantity 0, and its product number stands in the description column,
    // at 50 mm instead of 20.
    EXPECT_EQ(vid(d, 98, 50, false), QStringList{u"12345678901234567"_s});
    // The deposit row 8 mm further down, its negative amount with its sign.
    EXPECT_EQ(vid(d, 110, 50, false), QStringList{u"Handpenning 2010-06-18"_s});
    EXPECT_EQ(vid(d, 110, 188, true), QStringList{u"-500,00"_s});
}

// ---------------------------------------------------------------- pages and the closing block

TEST_F(OrderbekraftelseDb, SidbyteOchSidnummer) {
    // Row 32 stands at 94 + 31 * 4 = 218. The step to 222 passes the limit, so row 33 opens page 2
    // at 94, under a header printed again.
    varor(33);
    const Dokument d = bekraftelse(bekraftelsehuvud());
    ASSERT_EQ(d.antalsidor(), 2);
    EXPECT_NEAR(hitta(d, u"Vara 32"_s, 1)->pos.y(), tw(218), 0.01);
    EXPECT_NEAR(hitta(d, u"Vara 33"_s, 2)->pos.y(), tw(94), 0.01);
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(252)), QStringList{u"Sida 1"_s});
    EXPECT_EQ(texterVid(d, 2, tw(20), tw(252)), QStringList{u"Sida 2"_s});
    EXPECT_EQ(texterVid(d, 2, 140, 1), QStringList{u"Orderbekräftelse"_s});
    EXPECT_EQ(texterVid(d, 2, 44, 80), QStringList{u"   5001"_s});
    // "Original" goes on the last page and not on the one before it.
    EXPECT_FALSE(hitta(d, u"Original"_s, 1));
    EXPECT_TRUE(hitta(d, u"Original"_s, 2));
    EXPECT_TRUE(hitta(d, u"Handläggare"_s, 2));
    // A step that reaches the limit exactly stays on the page.
    lokalskrivning(s(), u"DELETE FROM kundvagn"_s);
    varor(32);
    // The second page has no row on it: row 32 still fits at 218, but the step after it has
    // already turned the page for the closing block.
    EXPECT_EQ(bekraftelse(bekraftelsehuvud()).antalsidor(), 2); // 218 + 4 passes the limit
    // The limit for a row step is the xpos of layout row 70. At 222 the step after row 32 lands on
    // the limit without passing it, and the closing block stays on page 1.
    s().fakturapositioner.rader[70].xpos = 222;
    EXPECT_EQ(bekraftelse(bekraftelsehuvud()).antalsidor(), 1);
}

TEST_F(OrderbekraftelseDb, SummanOchMomsnoteringen) {
    varor(2); // rows at 94 and 98: the step after them leaves 102
    const struct {
        const char* momstyp;
        bool not_;
    } fall[] = {{"1", true}, {"", true}, {"4", false}, {"0", false}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.momstyp);
        Dokumenthuvud h = bekraftelsehuvud();
        h.Momstyp = QString::fromUtf8(f.momstyp);
        // The sum line prints this header field and does not add up the cart, whose two rows make
        // 20,00.
        h.Ordersummafalt = Money::franDouble(1234.5);
        const Dokument d = bekraftelse(h);
        // The closing block is placed from where the rows ended: the sum at 102 + 15 = 117 and the
        // VAT note at 102 + 23 = 125.
        EXPECT_EQ(texterVid(d, 1, tw(140), tw(117)), QStringList{u"Summa"_s});
        EXPECT_EQ(vid(d, 117, 188, true), QStringList{u"1 234,50"_s});
        // Comparing the look-up with not_ covers both outcomes: types 1 and empty must have the
        // note, types 4 and 0 must not.
        EXPECT_EQ(texterVid(d, 1, tw(70), tw(125)) == QStringList{u"Moms tillkommer dessa priser"_s}, f.not_);
        // No VAT amount, total, rounding or giro form.
        for (const QString& t : {u"Moms "_s, u"Totalt(SEK)"_s, u"Totalt SEK"_s, u"Öresutjämning"_s})
            EXPECT_FALSE(hitta(d, t)) << t.toStdString();
    }
    // A sum row with its own place in the layout.
    s().fakturapositioner.rader[78].ypos = 230;
    EXPECT_EQ(texterVid(bekraftelse(bekraftelsehuvud()), 1, tw(140), tw(230)), QStringList{u"Summa"_s});
}

// ---------------------------------------------------------------- the quote

TEST_F(OrderbekraftelseDb, OffertPaTvaSidorMedLandraden) {
    // 32 rows go on the first page and the other 13 on the second.
    varor(45);
    const Dokument d = offert(bekraftelsehuvud());
    ASSERT_EQ(d.antalsidor(), 2);
    EXPECT_EQ(texterVid(d, 1, 160, 1), QStringList{u"Offert"_s});
    EXPECT_EQ(texterVid(d, 2, 160, 1), QStringList{u"Offert"_s});
    EXPECT_FALSE(hitta(d, u"Orderbekräftelse"_s));
    EXPECT_EQ(texterVid(d, 1, 110, 56), QStringList{u"Norge"_s});
    // The header is repeated on page 2 with its title but without the country line.
    EXPECT_FALSE(hitta(d, u"Norge"_s, 2));
    EXPECT_TRUE(hitta(d, u"Vara 45"_s, 2));
    EXPECT_TRUE(hitta(d, u"Original"_s, 2));
}

TEST_F(OrderbekraftelseDb, OffertensKolumnerEfterRabattinstallningen) {
    const QStringList k{
        u"Enhet"_s,   u"Antiförpackning"_s, u"Prisfaktor"_s, u"Caenhetspris"_s, u"Enhetspris"_s,
        u"aprismm"_s, u"Summa"_s,           u"SummaMM"_s,    u"Rabatt"_s,       u"Rest"_s};
    rad(u"P1"_s, u"Vit"_s, 5, k, {u"L"_s, u"4"_s, 2.5, 100.0, 90.0, 118.75, 200.0, 250.0, 10.0, 2.0});
    // With ftgrabradfakt 0 the quote prints Enhetspris, 90, and with 1 Caenhetspris, 100. Types 4
    // and 0 print aprismm and SummaMM, so type 0 counts as with VAT here, unlike the Färg rows of
    // the confirmation. For Sorbyn the unit gives way to Prisfaktor, 2,5.
    const struct {
        int rabradfakt;
        const char* momstyp;
        const char* klient;
        const char* pris;
        const char* summa;
        const char* enhet;
    } fall[] = {
        {0, "1", "", "90,00", "200,00", "L"},         {1, "1", "", "100,00", "200,00", "L"},
        {0, "4", "", "118,75", "250,00", "L"},        {1, "0", "", "118,75", "250,00", "L"},
        {0, "1", "Sorbyn", "90,00", "200,00", "2,5"},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(std::to_string(f.rabradfakt) + f.momstyp + f.klient);
        s().ftgrabradfakt = int16_t(f.rabradfakt);
        s().ftgspecialversion = QString::fromUtf8(f.klient);
        s().ftgorderformat = u"MedPrisFaktor"_s; // the quote does not read the row style
        Dokumenthuvud h = bekraftelsehuvud();
        h.Momstyp = QString::fromUtf8(f.momstyp);
        const Dokument d = offert(h);
        EXPECT_EQ(vid(d, 94, 115, false), QStringList{QString::fromUtf8(f.enhet)});
        EXPECT_EQ(vid(d, 94, 133, true), QStringList{u"3"_s});
        EXPECT_EQ(vid(d, 94, 142, true), QStringList{u"2"_s});
        EXPECT_EQ(vid(d, 94, 156, true), QStringList{QString::fromUtf8(f.pris)});
        EXPECT_EQ(vid(d, 94, 188, true), QStringList{QString::fromUtf8(f.summa)});
        // The discount and the packing exclude each other: the setting that brings in the discount
        // takes away the packing figure together with its head.
        const bool rabatt = f.rabradfakt != 0;
        EXPECT_EQ(hitta(d, u"10,0%"_s).has_value(), rabatt);
        EXPECT_EQ(vid(d, 94, 107, false), rabatt ? QStringList() : QStringList{u"4"_s});
        EXPECT_EQ(hitta(d, u"Ant/fp."_s).has_value(), !rabatt);
        EXPECT_EQ(hitta(d, u"Moms tillkommer dessa priser"_s).has_value(),
                  QString::fromUtf8(f.momstyp) == u"1"_s);
    }
}

// For Virkmo a product number joined by "+" is split, and each part is looked up in the register
// by itself. The parts stand at 96 and 100 with their shares and weights, 4 * 0,75 = 3,000 kg and
// 4 * 0,25 = 1,000 kg. A line at 104 adds them up to 4,000 kg and carries the price and the sum of
// the whole row.
TEST_F(OrderbekraftelseDb, VirkmosOffertMedSammansattRadOchUtanSumma) {
    s().ftgspecialversion = u"Virkmo"_s;
    produkt(u"BAS"_s, u"Bas vit"_s, 0.75);
    produkt(u"TON"_s, u"Brytfärg"_s, 0.25);
    rad(u"BAS+TON"_s, u"Blandning"_s, 4, {u"Caenhetspris"_s, u"apris"_s, u"Summa"_s, u"Enhet"_s},
        {50.0, 45.0, 200.0, u"L"_s});
    rad(u"P2"_s, u"Nästa"_s, 1, {u"Summa"_s}, {10.0});
    const Dokument d = offert(bekraftelsehuvud());
    EXPECT_EQ(vid(d, 96, 20, false), QStringList{u"BAS"_s});
    EXPECT_EQ(vid(d, 96, 50, false), QStringList{u"Bas vit"_s});
    EXPECT_EQ(vid(d, 96, 107, false), QStringList{u"0,75"_s});
    EXPECT_EQ(vid(d, 100, 107, false), QStringList{u"0,25"_s});
    EXPECT_TRUE(hitta(d, u" = 3,000kg"_s));
    EXPECT_TRUE(hitta(d, u" = 1,000kg"_s));
    // 50,00 comes from Caenhetspris; apris holds 45, so a mix-up of the two would show.
    EXPECT_EQ(vid(d, 104, 157, true), QStringList{u"50,00"_s}); // the approximate price
    EXPECT_EQ(vid(d, 104, 153, true), QStringList{u"4,000kg"_s});
    EXPECT_EQ(vid(d, 104, 188, true), QStringList{u"200,00"_s});
    EXPECT_TRUE(hitta(d, QString(46, u'_')));
    // The next row starts 6 mm below the composite row's last line, 104 + 6 = 110, and not the
    // usual 4.
    EXPECT_NEAR(hitta(d, u"Nästa"_s)->pos.y(), tw(110), 0.01);
    // Only the column head reads "Summa": no sum line under the rows.
    for (const Ritpost& p : d.texter(1))
        if (p.text == u"Summa"_s) {
            // The sum line would be a second "Summa" in plain type, so bold type shows that this
            // is the column head.
            EXPECT_TRUE(p.typsnitt.fet);
        }
    EXPECT_FALSE(hitta(d, u"Moms tillkommer dessa priser"_s));
}

// A part of a composite row that the register lacks is reported and prints none of another product's data.
TEST_F(OrderbekraftelseDb, SaknadDelRapporteras) {
    s().ftgspecialversion = u"Virkmo"_s;
    produkt(u"BAS"_s, u"Bas vit"_s, 0.75);
    // BAS is in the register and comes first, so if data from its look-up were kept, "Bas vit" and
    // 0,75 would turn up again on the second part's line at 100.
    rad(u"BAS+OKÄND"_s, u"Blandning"_s, 4, {u"Enhet"_s}, {u"L"_s});
    const Dokument d = offert(bekraftelsehuvud());
    EXPECT_EQ(vid(d, 100, 20, false), QStringList{u"OKÄND"_s});
    EXPECT_TRUE(vid(d, 100, 50, false).isEmpty());
    EXPECT_TRUE(vid(d, 100, 107, false).isEmpty());
    EXPECT_EQ(antal(d, u"Bas vit"_s), 1);
    // With one share unknown, no total weight is printed for the row.
    EXPECT_FALSE(hitta(d, u"4,000kg"_s));
    // The next line indexes the list, so the test must stop here if no dialog was shown. The
    // missing part is reported once for the whole print.
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.contains(u"OKÄND"_s));
}

} // namespace
