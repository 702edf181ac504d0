// The full-page cash receipt on the layout "Kvitto": header and buyer, headings by row style, the rows, page
// breaks with their page numbers, the totals at their fixed places, the foot, client GLOSON's head, and a
// company layout that lacks positions.
#include "documents/kontantkvitto.h"
#include "dokumentmiljo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Prints full-page cash receipts from a cart and a header and checks texts, heights and page
// counts against the receipt layout. Rows come from the cart through rad or varor, but the totals
// come from the header's amount fields, so the two need not agree. A page holds 18 rows, from 56
// to 124 mm in steps of 4 mm, and the totals follow 6 mm below the line under the last row. Layout
// and session settings are read when kvitto prints, so a test changes them before that call.
class KontantkvittoDb : public DokumentDb {
protected:
    void SetUp() override {
        // This override replaces the base class's set-up, which would not run at all without the
        // explicit call.
        DokumentDb::SetUp();
        standardlayout(s(), kvittotyp);
        // This text is expected later as the second line of the foot, at 132 mm.
        s().ftgkomment2 = u"Styrelsens säte Målarby"_s;
    }
    Dokument kvitto(const Dokumenthuvud& h) {
        Dokumentutfall u;
        const QList<Dokument> d = skriv([&](Skrivare& p) { u = skrivkontantkvitto(s(), p, h); });
        EXPECT_EQ(d.size(), 1);
        // The outcome is checked apart from the document count, so a print that produces a page
        // but reports that it wrote nothing also fails.
        EXPECT_TRUE(u.skriven);
        return d.value(0);
    }
    static Dokumenthuvud kvittohuvud() {
        Dokumenthuvud h = kontanthuvud();
        h.utskriftsnummer = 7001;
        // The copy label is filled in only to show that the receipt leaves it out.
        h.kopiatext = u"Kundkopia"_s;
        return h;
    }
    void varor(int n) {
        // Each row has quantity 1 and the sum 12.5. The numbering starts at 1, so "Vara n" is also
        // the row's place in the cart and tells where a page break fell.
        for (int i = 1; i <= n; ++i)
            rad(u"P%1"_s.arg(i), u"Vara %1"_s.arg(i), 1, {u"SummaMM"_s}, {12.5});
    }
    // The line whose left edge is at 140 mm and that reads label.
    static std::optional<Ritpost> etikett(const Dokument& d, const QString& label, int sida) {
        for (const Ritpost& p : d.texter(sida))
            if (p.text == label && nara(p.pos.x(), twipsTillMm(7980))) return p;
        return std::nullopt;
    }
    // The amount on the same line as p, ending at 190 mm.
    static QString beloppPa(const Dokument& d, const Ritpost& p, int sida) {
        for (const Ritpost& b : d.texter(sida))
            if (nara(b.pos.y(), p.pos.y()) && nara(hogerkant(b), twipsTillMm(10830), 0.03)) return b.text;
        return {};
    }
};

TEST_F(KontantkvittoDb, SidhuvudOchKopare) {
    Dokumenthuvud h = kvittohuvud();
    h.orderlevadress = {u"Bygget AB"_s, u"Väg 1"_s, u"123 45 Målarby"_s, 0};
    const Dokument d = kvitto(h);
    const struct {
        double x, y;
        QString text;
    } falt[] = {
        {150, 1, u"Kontantkvitto"_s}, {150, 14, u"Nummer: "_s},   {165, 14, u"7001"_s},
        {150, 18, u"Datum "_s},       {165, 18, u"2010-06-18"_s}, {110, 32, u"Köpare: "_s},
        {110, 38, u"Bygget AB"_s},    {110, 42, u"Väg 1"_s},      {110, 46, u"123 45 Målarby"_s},
        {20, 1, u"Färghuset AB"_s},   {20, 8, u"Storgatan 1"_s},
    };
    for (const auto& f : falt)
        EXPECT_EQ(texterVid(d, 1, f.x, f.y), QStringList{f.text}) << f.text.toStdString();
    EXPECT_TRUE(hitta(d, u"Kontantkvitto"_s)->typsnitt.fet);
    EXPECT_DOUBLE_EQ(hitta(d, u"Kontantkvitto"_s)->typsnitt.storlek, 18);
    // If no time was printed, value(0) gives an empty string, which fails the pattern instead of
    // reading outside the list.
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d$"_s).match(texterVid(d, 1, 165, 22).value(0)).hasMatch());
    // No copy label: all copies are alike.
    EXPECT_FALSE(hitta(d, u"Kundkopia"_s));

    // Without the first buyer line no buyer block; pre-printed paper has no letterhead.
    h.orderlevadress = {u""_s, u"Väg 1"_s, u"Ort"_s, 0};
    s().ftgfortryckbankgiro = 1;
    const Dokument utan = kvitto(h);
    EXPECT_FALSE(hitta(utan, u"Köpare: "_s));
    EXPECT_FALSE(hitta(utan, u"Väg 1"_s));
    EXPECT_FALSE(hitta(utan, u"Färghuset AB"_s));
}

TEST_F(KontantkvittoDb, RubrikerEfterRadformat) {
    const struct {
        const char* format;
        QStringList rubriker;
    } fall[] = {
        {"Färg",
         {u"Produktnr."_s, u"Produktnamn"_s, u"Ant/fp"_s, u"Enh"_s, u"Antal"_s, u"Ca.Pris"_s, u"Rab.%"_s,
          u"Nettop:"_s, u"Summa"_s}},
        {"Normal",
         {u"Produktnr."_s, u"Produktnamn"_s, u"Enh"_s, u"Antal"_s, u"Ca.Pris"_s, u"Nettop:"_s, u"Summa"_s}},
        {"MedPrisFaktor", {u"Produktnr."_s, u"Produktnamn"_s}},
    };
    const QStringList k{u"Enhet"_s, u"Antiförpackning"_s, u"Caenhetspris"_s, u"aprismm"_s, u"SummaMM"_s};
    rad(u"P1"_s, u"Vit"_s, 2, k, {u"L"_s, u"4"_s, 100.0, 120.0, 240.0});
    for (const auto& f : fall) {
        SCOPED_TRACE(f.format);
        s().ftgorderformat = QString::fromUtf8(f.format);
        const Dokument d = kvitto(kvittohuvud());
        QStringList rubriker;
        // Bold type at 50 mm picks out the heading line. The row styles differ in which headings
        // they print: Färg has nine, Normal lacks Ant/fp and Rab.%, and MedPrisFaktor has just the
        // first two.
        for (const Ritpost& p : d.texter(1))
            if (p.typsnitt.fet && nara(p.pos.y(), 50)) rubriker << p.text;
        EXPECT_EQ(rubriker, f.rubriker);
        // Every style prints the row's values; only Färg the package quantity.
        EXPECT_EQ(texterVid(d, 1, tw(110), tw(56)), QStringList{u"L"_s});
        EXPECT_EQ(texterVid(d, 1, tw(102), tw(56)).size(), QString::fromUtf8(f.format) == u"Färg"_s ? 1 : 0);
        EXPECT_TRUE(hitta(d, u"240,00"_s));
    }
}

TEST_F(KontantkvittoDb, RadensVarden) {
    const QStringList k{u"Enhet"_s, u"Caenhetspris"_s, u"aprismm"_s, u"SummaMM"_s, u"Rabatt"_s};
    // The figures belong together: 100 with 25 % VAT is 125, less 5 % discount is 118.75, and two
    // of them make 237.5. Of these only the approximate price is computed by the print; aprismm
    // and SummaMM are printed as stored.
    rad(u"P1"_s, u"Vit"_s, 2, k, {u"L"_s, 100.0, 118.75, 237.5, 5.0});
    rad(u"P2"_s, u"Gratis"_s, 0, k, {u"st"_s, 0.0, 0.0, 0.0, 0.0});
    // Null values must behave like zeros and leave their cells empty, while the quantity 1 still
    // prints.
    rad(u"P3"_s, u"Utan värden"_s, 1, k, {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    const Dokument d = kvitto(kvittohuvud());
    const auto hoger = [&](double y, double x) {
        QStringList t;
        for (const Ritpost& p : d.texter(1))
            if (nara(p.pos.y(), tw(y)) && nara(hogerkant(p), tw(x), 0.03)) t << p.text;
        return t;
    };
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(56)), QStringList{u"P1"_s});
    EXPECT_EQ(texterVid(d, 1, tw(45), tw(56)), QStringList{u"Vit"_s});
    EXPECT_EQ(hoger(56, 120), QStringList{u"2"_s});
    EXPECT_EQ(hoger(56, 142), QStringList{u"125,00"_s}); // the approximate price with 25 % VAT
    EXPECT_EQ(hoger(56, 171), QStringList{u"118,75"_s});
    EXPECT_EQ(hoger(56, 190), QStringList{u"237,50"_s});
    // The search matches a whole text, so the digit 5 inside 125,00 does not count as a hit.
    EXPECT_FALSE(hitta(d, u"5"_s)); // no discount column
    // Zero values leave their cells empty; number, name and unit still print.
    EXPECT_EQ(texterVid(d, 1, tw(45), tw(60)), QStringList{u"Gratis"_s});
    EXPECT_EQ(texterVid(d, 1, tw(110), tw(60)), QStringList{u"st"_s});
    for (double x : {120.0, 142.0, 171.0, 190.0})
        EXPECT_TRUE(hoger(60, x).isEmpty()) << x;
    EXPECT_EQ(hoger(64, 120), QStringList{u"1"_s});
    EXPECT_TRUE(hoger(64, 190).isEmpty());
}

TEST_F(KontantkvittoDb, FyrtioRaderBryterSidorMedSidnummer) {
    // Forty rows fill two pages of 18 and leave 4 for the third, so rows 19 and 37 are the first
    // on their pages.
    varor(40);
    const Dokument d = kvitto(kvittohuvud());
    ASSERT_EQ(d.antalsidor(), 3);
    EXPECT_NEAR(hitta(d, u"Vara 1"_s, 1)->pos.y(), tw(56), 0.01);
    EXPECT_NEAR(hitta(d, u"Vara 18"_s, 1)->pos.y(), tw(124), 0.01);
    EXPECT_NEAR(hitta(d, u"Vara 19"_s, 2)->pos.y(), tw(56), 0.01);
    EXPECT_NEAR(hitta(d, u"Vara 37"_s, 3)->pos.y(), tw(56), 0.01);
    EXPECT_EQ(texterVid(d, 1, 90, 130), QStringList{u"Sida 1"_s});
    EXPECT_EQ(texterVid(d, 2, 90, 130), QStringList{u"Sida 2"_s});
    // A page gets its number when it is left for the next one, so the last page has none.
    EXPECT_FALSE(hitta(d, u"Sida 3"_s));
    // Every page has its header and headings; the later ones the company letterhead too.
    for (int sida = 1; sida <= 3; ++sida) {
        EXPECT_EQ(texterVid(d, sida, 150, 1), QStringList{u"Kontantkvitto"_s}) << sida;
        EXPECT_EQ(texterVid(d, sida, 20, 50), QStringList{u"Produktnr."_s}) << sida;
        EXPECT_EQ(texterVid(d, sida, 20, 1), QStringList{u"Färghuset AB"_s}) << sida;
    }
    // Totals and foot on the last page only.
    EXPECT_EQ(antal(d, u"Summa "_s), 1);
    EXPECT_TRUE(hitta(d, u"Summa "_s, 3));
    EXPECT_TRUE(hitta(d, u"Handläggare "_s, 3));
}

TEST_F(KontantkvittoDb, SummornaPaSinaTwips) {
    // Three rows at 56, 60 and 64 mm put the line under them at 68 mm. Their sums make only 37.50,
    // yet 1 250,00 is expected below, since the totals are taken from the header.
    varor(3); // the line under the rows: 68 mm
    const struct {
        const char* rabatt;
        QList<std::pair<QString, QString>> rader; // label, amount, from 6 mm under the rows, 4 mm apart
    } fall[] = {
        {"0",
         {{u"Summa "_s, u"1 250,00"_s}, {u""_s, u""_s}, {u"Därav moms "_s, u"250,00"_s}, {u""_s, u""_s}}},
        {"125",
         {{u"Summa "_s, u"1 250,00"_s},
          {u"Extra rabatt 10%"_s, u"125,00"_s},
          {u"Därav moms "_s, u"250,00"_s},
          {u"Totalt"_s, u"1 125,00"_s}}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.rabatt);
        Dokumenthuvud h = kvittohuvud();
        h.exrabatt = u"10"_s;
        h.Extrarabattfalt = Money::franText(QString::fromUtf8(f.rabatt));
        // The total must be derived after the discount is set: 1250 - 125 = 1125 in the second
        // case.
        h.Totaltfalt = h.Ordersummafalt - h.Extrarabattfalt;
        const Dokument d = kvitto(h);
        for (qsizetype i = 0; i < f.rader.size(); ++i) {
            // Heights are computed in twips at 57 to the millimetre: 68 * 57 + 342 = 4218, which
            // is 74 mm, and each further line adds 228, or 4 mm. The VAT line keeps its place at
            // 82 mm even when the discount line above it is blank.
            const double y = twipsTillMm(68 * 57 + 342 + 228 * int(i));
            QStringList vid;
            // The limit at 130 mm keeps out texts in the left half of the page, so a filled line
            // has exactly a label and an amount.
            for (const Ritpost& p : d.texter(1))
                if (nara(p.pos.y(), y) && p.pos.x() > 130) vid << p.text;
            const auto& [etikett, belopp] = f.rader[i];
            if (etikett.isEmpty()) {
                EXPECT_TRUE(vid.isEmpty()) << i;
                continue;
            }
            ASSERT_EQ(vid.size(), 2) << i;
            EXPECT_EQ(texterVid(d, 1, twipsTillMm(7980), y), QStringList{etikett});
            const auto b = hitta(d, belopp, 1);
            ASSERT_TRUE(b);
            EXPECT_NEAR(b->pos.y(), y, 0.01);
            EXPECT_NEAR(hogerkant(*b), twipsTillMm(10830), 0.03);
        }
    }
}

TEST_F(KontantkvittoDb, FotenOchGloson) {
    const Dokument d = kvitto(kvittohuvud());
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(128)), QStringList{u"Innehar F-skattsedel"_s});
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(132)), QStringList{u"Styrelsens säte Målarby"_s});
    EXPECT_EQ(texterVid(d, 1, tw(155), tw(132)), QStringList{u"Handläggare "_s});
    EXPECT_EQ(texterVid(d, 1, tw(175), tw(132)), QStringList{u"Eva"_s});

    s().ftgspecialversion = u"GLOSON"_s;
    // Twenty rows go past the 18 that fit, giving a second page on which the ordinary letterhead
    // can be compared with the client's own first page.
    varor(20);
    const Dokument g = kvitto(kvittohuvud());
    ASSERT_EQ(g.antalsidor(), 2);
    // Page 1: the frame over the page and the firm's own block; page 2 the company letterhead.
    int linjer = 0;
    // The page list counts from 0, while the page numbers given to texterVid and hitta count from
    // 1.
    for (const Ritpost& p : g.sidor()[0].poster)
        if (p.slag == Ritpost::Slag::Linje) ++linjer;
    EXPECT_EQ(linjer, 5);
    EXPECT_EQ(texterVid(g, 1, 63, 272), QStringList{u"Telefon"_s});
    EXPECT_EQ(texterVid(g, 1, 160, 280), QStringList{u"Innehar F-skattebevis"_s});
    EXPECT_EQ(texterVid(g, 1, 60, 244),
              QStringList{u"Beställda varor, öppnade förpackningar och blandade färger återtas ej "_s});
    EXPECT_TRUE(texterVid(g, 1, 20, 1).isEmpty());
    EXPECT_EQ(texterVid(g, 2, 20, 1), QStringList{u"Färghuset AB"_s});
    // The client's own block carries its tax line, so the ordinary foot line must be gone from
    // both pages, although the handler still prints on the last one.
    EXPECT_FALSE(hitta(g, u"Innehar F-skattsedel"_s));
    EXPECT_TRUE(hitta(g, u"Handläggare "_s, 2));
}

// The totals never run into the foot: a last page too full for them sends them to a page of their own.
TEST_F(KontantkvittoDb, SummornaKrockarAldrigMedFoten) {
    // With 13 rows the line under them is at 108 mm and the VAT line at 122, which ends at 126,
    // above the foot at 128. One more row would end it at 130, so the totals move to a new page.
    // With 18 and 36 rows the pages are exactly full, and the totals again need one more.
    const struct { int rader, sidor; } fall[] = {{13, 1}, {14, 2}, {18, 2}, {36, 3}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.rader);
        // The cart outlives each round, so without emptying it the second case would print 13 + 14
        // rows.
        lokalskrivning(s(), u"DELETE FROM kundvagn"_s);
        varor(f.rader);
        const Dokument d = kvitto(kvittohuvud());
        ASSERT_EQ(d.antalsidor(), f.sidor);
        const auto summa = hitta(d, u"Summa "_s, f.sidor);
        ASSERT_TRUE(summa);
        const auto moms = hitta(d, u"Därav moms "_s, f.sidor);
        ASSERT_TRUE(moms);
        EXPECT_LE(moms->pos.y() + 4, tw(128));
        if (f.sidor > 1) {
            // The page before the totals must carry its number once, even when no row follows on
            // the next page.
            EXPECT_EQ(texterVid(d, f.sidor - 1, 90, 130).size(), 1u);
        }
    }
}

// A company whose layout lacks the receipt's positions prints at the built-in ones.
TEST_F(KontantkvittoDb, SaknadePositionerTarDenInbyggdaLayouten) {
    // The new layout keeps the row count of the old one but none of its positions. Only row 1 is
    // then filled in, so the title must follow the company's 100 and 5 mm, while the number falls
    // back to 165 and 14.
    s().kvittopositioner = Positionslayout(s().kvittopositioner.sistarad());
    s().kvittopositioner.laddad = u"JA"_s;
    s().kvittopositioner.rader[1] = {u"Rubrikl"_s, 100.0, 5.0, {}, {}};
    varor(19);
    const Dokument d = kvitto(kvittohuvud());
    EXPECT_EQ(texterVid(d, 1, 100, 5), QStringList{u"Kontantkvitto"_s});
    // Nineteen rows on two pages, with row 18 at 124 mm, show that the row positions and the page
    // limit also fall back to the built-in values.
    EXPECT_EQ(d.antalsidor(), 2);
    EXPECT_NEAR(hitta(d, u"Vara 18"_s, 1)->pos.y(), tw(124), 0.01);
    EXPECT_EQ(texterVid(d, 1, 165, 14), QStringList{u"7001"_s});
}

} // namespace
