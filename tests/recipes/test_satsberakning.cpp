// The batch calculation without a window: package lines, scaling, special weight and tolerances; and the
// batch and recipe sheets as drawn.
#include "printing/rityta.h"
#include "receptmiljo.h"
#include "recipes/receptutskrift.h"
#include "recipes/satsberakning.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The name is built from the number, so a sheet test can tell from the text which of the two was
// printed. The batch weight and special weight are left for the test to fill in.
Receptrad rad(const QString& prodnr, double vikt) {
    Receptrad r;
    r.prodnr = prodnr;
    r.prodnamn = u"Namn "_s + prodnr;
    r.vikt = vikt;
    return r;
}

} // namespace

// Each step works on the rows the previous one left in f, so the order matters. Choosing a package
// gives 100 / 3 = 33 whole cans, which hold 99 kg, and the batch weight is lowered to that. The
// default tolerance is 5 g per kg, so 15 g for 3 kg.
TEST(Satsberakning, ForpackningOchAntalFoljerOnskadVikt) {
    Forpackningsrutor f;
    f.satsvikt = u"100"_s;
    forpackningsval(f, 1, u"1 - 3Kg Burk"_s, {0, 0});
    EXPECT_EQ(f.forp1, u"3"_s);
    EXPECT_EQ(f.packtext1, u"Burk"_s);
    EXPECT_EQ(f.ant1, u"33"_s);
    EXPECT_EQ(f.sum1, u"99,000"_s);
    EXPECT_EQ(f.sum2, u"0"_s);
    EXPECT_EQ(f.satsvikt, u"99,000"_s);
    EXPECT_EQ(f.tol1, u"15"_s);

    // A count typed by hand is kept: 30 cans of 3 kg make 90 kg, and the batch weight follows the
    // sum.
    f.ant1 = u"30"_s;
    antalinmatning(f);
    EXPECT_EQ(f.sum1, u"90,000"_s);
    EXPECT_EQ(f.satsvikt, u"90,000"_s);

    // The second package takes what the first leaves: 100 - 90 = 10 kg, so 10 packages of 1 kg.
    // The batch weight stays as typed here, not even reformatted to three decimals.
    f.forp2 = u"1"_s;
    f.satsvikt = u"100"_s;
    andraForpackningsantal(f);
    EXPECT_EQ(f.ant2, u"10"_s);
    EXPECT_EQ(f.sum2, u"10,000"_s);
    EXPECT_EQ(f.satsvikt, u"100"_s);
}

// The default is 5 g per kg in whole grams, with halves rounded up: 2.5 kg gives 12.5 and so 13,
// 0.5 kg gives 2.5 and so 3. Rounding halves to even would give 12 and 2 and fail here.
TEST(Satsberakning, ToleransStandardOchLagrad) {
    const struct {
        double kg;
        int gram;
    } fall[] = {{5, 25}, {2.5, 13}, {1, 5}, {0.5, 3}, {0.1, 1}, {0.01, 0}};
    for (const auto& c : fall)
        EXPECT_EQ(standardtolerans(c.kg), c.gram) << c.kg;
    // Only a point counts as the decimal sign here, so a comma ends the number; text without
    // leading digits gives 0.
    EXPECT_EQ(ledandeTal(u"12,5"_s), 12);
    EXPECT_EQ(ledandeTal(u"2.5g"_s), 2.5);
    EXPECT_EQ(ledandeTal(u"g"_s), 0);

    // A stored tolerance stays; 0 is replaced by the default.
    Forpackningsrutor f;
    f.satsvikt = u"10"_s;
    // The package text is read with a decimal comma, so 10 kg makes 10 / 2.5 = 4 pails. The
    // default for 2.5 kg would be 13, which shows that the 12,5 comes from the stored list.
    forpackningsval(f, 2, u"2 - 2,5Kg Hink"_s, {0, 0, 12.5});
    EXPECT_EQ(f.forp2, u"2,5"_s);
    EXPECT_EQ(f.packtext2, u"Hink"_s);
    EXPECT_EQ(f.tol2, u"12,5"_s);
    EXPECT_EQ(f.ant2, u"4"_s);
}

// 1 kg in packages of 5 kg is 0.2 of a package, which rounds to none; the count is then left empty
// instead of showing 0.
TEST(Satsberakning, AntalUnderEnHalvLamnarSummanOrord) {
    Forpackningsrutor f;
    f.satsvikt = u"1"_s;
    f.sum1 = u"7,000"_s;
    f.forp1 = u"5"_s;
    paketrad(f, 1);
    EXPECT_EQ(f.ant1, QString());
    EXPECT_EQ(f.sum1, u"7"_s); // could not be computed: only rewritten in its shortest form
}

TEST(Satsberakning, SkalningOchSpecialvikt) {
    Arbetstabell t{rad(u"A"_s, 60), rad(u"B"_s, 40)};
    // The 10 kg are deducted before the split: 90 kg are shared by recipe weight, so A gets 60 /
    // 100 of 90 = 54. With false as the last argument the recipe weights themselves stay.
    beraknavikt(t, 100, 10, false);
    EXPECT_DOUBLE_EQ(t[0].satsvikt, 54);
    EXPECT_DOUBLE_EQ(t[1].satsvikt, 36);
    EXPECT_DOUBLE_EQ(satsviktsumma(t), 90);
    EXPECT_DOUBLE_EQ(t[0].vikt, 60);

    // The special weight fixes one line and the batch is worked out from it: 30 kg of a line that
    // is 40 of 100 needs 30 / 40 * 100 = 75 kg. The deduction of 5 is added on top, since the
    // scaling takes it off again.
    t[1].specvikt = 30;
    EXPECT_DOUBLE_EQ(*onskadAvSpecvikt(t[1], 0, receptviktsumma(t)), 75);
    EXPECT_DOUBLE_EQ(*onskadAvSpecvikt(t[1], 5, receptviktsumma(t)), 80);
    beraknavikt(t, 80, 5, false);
    EXPECT_DOUBLE_EQ(t[0].satsvikt, 45);
    EXPECT_DOUBLE_EQ(t[1].satsvikt, 30);
    EXPECT_DOUBLE_EQ(t[1].specvikt, 0);
    // A line without recipe weight has no share to divide by, so no batch weight can be derived
    // and the result is empty.
    Receptrad utan = rad(u"C"_s, 0);
    EXPECT_FALSE(onskadAvSpecvikt(utan, 0, 100));

    // The register mode rescales the recipe itself.
    Arbetstabell r{rad(u"A"_s, 3), rad(u"B"_s, 1)};
    beraknavikt(r, 100, 0, true);
    EXPECT_DOUBLE_EQ(r[0].vikt, 75);
    EXPECT_DOUBLE_EQ(r[1].vikt, 25);
    EXPECT_EQ(visaSumma(receptviktsumma(r)), u"100,000"_s);
    EXPECT_EQ(visaSumma(receptviktsumma({})), u"0,000"_s);

    // A stored batch's lines were never divided: a scaling keeps their weights.
    Arbetstabell h{rad(u"A"_s, 0)};
    // The recipe weights sum to 0, so there is no share to scale by; the 12 must neither be
    // cleared nor become NaN.
    h[0].satsvikt = 12;
    beraknavikt(h, 50, 0, false);
    EXPECT_DOUBLE_EQ(h[0].satsvikt, 12);
}

namespace {

// Holds the data of one sheet. A test adjusts d first and then calls texter(), which draws it and
// returns the texts; poster keeps the same texts with position and font for checks of the layout.
class Satsark : public ::testing::Test {
protected:
    Satsark() {
        s.arbetsdatum = u"2010-06-18"_s;
        d.satsnummer = 1234;
        d.receptkod = u"R1"_s;
        d.receptnamn = u"Blå"_s;
        d.version = u"2010-01-02"_s;
        d.satsvikt = u"100"_s;
        d.receptvikt = u"25,000"_s;
        Receptrad a = rad(u"A"_s, 12.5), b = rad(u"B"_s, 0.001), c = rad(u"C"_s, 0.002);
        a.satsvikt = 12.5;
        // With three decimals this would print as 0,000, while C's 0.002 is still large enough to
        // show.
        b.satsvikt = 0.0004;
        c.satsvikt = 0.002;
        d.rader = {a, b, c};
        d.packtext2 = u"Hink"_s;
        d.ant2 = u"4"_s;
        d.forp2 = u"2,5"_s;
        d.tol2 = u"5"_s;
    }
    QStringList texter() {
        Rityta c(s);
        ritaSatsark(s, c, d);
        QStringList t;
        for (const Ritpost& p : c.dokument().allaTexter()) {
            t.append(p.text);
            poster.append(p);
        }
        return t;
    }
    Session s;
    Satsarkdata d;
    QList<Ritpost> poster;
};

} // namespace

TEST_F(Satsark, SatsbladetsRaderOchForpackningar) {
    const QStringList t = texter();
    EXPECT_TRUE(t.contains(u"Batch nr:1234"_s));
    EXPECT_TRUE(t.contains(u"Version:2010-01-02"_s));
    EXPECT_TRUE(t.contains(u"Namn A"_s));
    EXPECT_TRUE(t.contains(u"12,500"_s));
    EXPECT_TRUE(t.contains(u"0,002"_s));
    EXPECT_FALSE(t.contains(u"0,000"_s));
    EXPECT_TRUE(t.contains(u"Namn B"_s)); // its weight is blank, the line is not
    // This is the batch weight field, 100, formatted; the lines themselves add up to only about
    // 12.5.
    EXPECT_TRUE(t.contains(u"100,000"_s));
    EXPECT_TRUE(t.contains(u"Överskott från föregående tillverkning:"_s));
    EXPECT_FALSE(t.contains(u"Viktkontroll A:"_s));
    EXPECT_FALSE(t.contains(u"Emb. A"_s));
    EXPECT_TRUE(t.contains(u"Viktkontroll B:"_s));
    EXPECT_TRUE(t.contains(u"Emb. B"_s));
    EXPECT_TRUE(t.contains(u"±5g "_s));
    EXPECT_FALSE(t.contains(u"Granskat av :"_s));
    // Figures end at 76 mm (4332 twips).
    for (const Ritpost& p : poster)
        if (p.text == u"12,500") {
            // Figures are right-aligned, so the left edge plus the text width must land on the
            // column's edge whatever the number of digits.
            EXPECT_NEAR(p.pos.x() + textbreddMm(p.text, p.typsnitt), twipsTillMm(4332), 0.05);
            EXPECT_NEAR(p.pos.y(), twipsTillMm(50 * 57), 0.01);
        }
}

// The same data drawn as a recipe sheet: the version is the session's working date instead of the
// stored one, the total is the recipe weight, and the package section is gone although the second
// package is filled in.
TEST_F(Satsark, ReceptbladetVisarProduktnummerOchGranskning) {
    d.receptblad = true;
    const QStringList t = texter();
    EXPECT_FALSE(t.contains(u"Batch nr:1234"_s));
    EXPECT_TRUE(t.contains(u"Version:2010-06-18"_s));
    EXPECT_TRUE(t.contains(u"A"_s));
    EXPECT_FALSE(t.contains(u"Namn A"_s));
    EXPECT_TRUE(t.contains(u"0,001"_s) == false);
    EXPECT_TRUE(t.contains(u"25,000"_s));
    EXPECT_TRUE(t.contains(u"Granskat av :"_s));
    EXPECT_TRUE(t.contains(u"Receptkod :R1"_s));
    EXPECT_FALSE(t.contains(u"Emb. B"_s));
}

using ReceptlistorDb = ReceptmiljoDb;

TEST_F(ReceptlistorDb, SidbrytningarIListorna) {
    // Zero-padded numbers sort as text in the same order as by value, so R048 is the last line.
    for (int i = 1; i <= 48; ++i)
        receptrad(u"R%1"_s.arg(i, 3, 10, QChar(u'0')), 1, u"P"_s, 1);
    ASSERT_TRUE(receptutskrift(s()));
    const Dokument& d = forhandsvisning()->vsPrinter->dokument();
    ASSERT_EQ(d.antalsidor(), 2);
    const QList<Ritpost> sida2 = d.texter(2);
    ASSERT_EQ(sida2.size(), 3);
    EXPECT_EQ(sida2[0].text, u"R048"_s);
    EXPECT_NEAR(sida2[0].pos.y(), twipsTillMm(20 * 57), 0.01);

    // 52 lines fill the where-used list's page; a page with only the headings follows.
    EXPECT_FALSE(ingarIRecept(s(), u"X"_s));
    // Adds R049 to R052, making 52 recipes that contain P: exactly one full page.
    for (int i = 1; i <= 4; ++i)
        receptrad(u"R%1"_s.arg(i + 48, 3, 10, QChar(u'0')), 1, u"P"_s, 1);
    ASSERT_TRUE(ingarIRecept(s(), u"P"_s));
    const Dokument& v = forhandsvisning()->vsPrinter->dokument();
    ASSERT_EQ(v.antalsidor(), 2);
    EXPECT_EQ(v.texter(2).size(), 2);
}
