/*
 * Checks the price template printouts, the list of template customers and the fixed price excerpt
 * by the place and font of the texts they draw. Rows are inserted first, either in the session's
 * working table or in the stored table that carries a company id. The printing code then runs, and
 * its output is caught as whole documents by an Inspelning or drawn on a Rityta that the test
 * owns. The texts are read back as Ritpost values and picked out by their x position or their
 * exact wording.
 */
#include "core/fonster/fonster.h"
#include "pricing/rabattmallutskrift.h"
#include "printing/dokument.h"
#include "printing/rityta.h"
#include "printing/utskriftsenhet.h"
#include "testutskrift.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a session with the tables created and a known company name, plus helpers to
// insert rows and find drawn texts.
class RabattmallutskriftDb : public DbTest {
protected:
    void SetUp() override {
        // The base set-up must run first, since the tables are created on the session it prepares.
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        s().ftglogonamn = QStringLiteral("Färghuset AB");
    }
    // A row of the template on screen.
    void arbetsrad(const QString& prodnr, const QVariant& lista, const QVariant& rabatt,
                   const QVariant& fastpris, const QVariant& tg, const QString& grupp = QString()) {
        // The bound values follow the column list, not the parameter order: the group comes first
        // and the tom date stays empty. The column from is quoted because it is an SQL keyword.
        lokalskrivning(
            s(),
            QStringLiteral(
                "INSERT INTO Rabattmall (produktgrupp, produktnummer, prislista, rabatt, fastpris, "
                "\"from\", tom, teckningsgrad, produktnamn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {grupp, prodnr, lista, rabatt, fastpris, QStringLiteral("2010-01-01"), QString(), tg,
             QStringLiteral("Namn ") + prodnr});
    }
    // Goes to the stored table, so the row needs the session's company id. Columns not named here,
    // such as the price list and the discount, are left to their defaults.
    void lagrad(const QString& mall, const QString& beskr, const QString& grupp, const QString& prodnr,
                const QVariant& fastpris) {
        miljo->kor(
            QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Mallbeskrivning, Produktgrupp, "
                           "Produktnummer, Fastpris, Produktnamn) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {s().klientid, mall, beskr, grupp, prodnr, fastpris, QStringLiteral("Namn ") + prodnr});
    }
    // Picks out one printed column by its x position. The drawing order is kept, so index 0 is the
    // column head where the page has one, and the rows follow.
    static QList<Ritpost> vid(const QList<Ritpost>& texter, double xmm, double tolerans = 0.01) {
        QList<Ritpost> ut;
        for (const Ritpost& p : texter)
            if (std::abs(p.pos.x() - xmm) < tolerans) ut.append(p);
        return ut;
    }
    // Gives the first text that matches in full, or nullptr, which the tests assert on before they
    // read the position.
    static const Ritpost* hitta(const QList<Ritpost>& texter, const QString& text) {
        for (const Ritpost& p : texter)
            if (p.text == text) return &p;
        return nullptr;
    }
};

TEST_F(RabattmallutskriftDb, PrismallFemtioRaderPerSidaOchSidaSomEgetJobb) {
    // The number is padded to two digits, so P01 to P51 keep the same order when compared as text.
    for (int i = 1; i <= 51; ++i)
        arbetsrad(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), 1, 5, {}, {});
    Inspelning inspelning;
    skrivprismall(s(), QStringLiteral("100"), QStringLiteral("Anna Färg AB"));
    // The template's 51 rows need two pages, and each page reaches the recording as a document of
    // its own.
    ASSERT_EQ(inspelning.dokument.size(), 2);

    const QList<Ritpost> forsta = inspelning.dokument[0].allaTexter();
    const QList<Ritpost> nummer1 = vid(forsta, 55);
    // The column head and fifty rows, from 60 mm to 256 mm.
    ASSERT_EQ(nummer1.size(), 51);
    EXPECT_EQ(nummer1[0].text, QStringLiteral("Produktnummer"));
    EXPECT_DOUBLE_EQ(nummer1[0].pos.y(), 55);
    EXPECT_TRUE(nummer1[0].typsnitt.fet);
    EXPECT_EQ(nummer1[1].text, QStringLiteral("P01"));
    EXPECT_DOUBLE_EQ(nummer1[1].pos.y(), 60);
    // Index 50 is the fiftieth row, as index 0 is the head. Rows stand 4 mm apart, so it lies at
    // 60 + 49 * 4 = 256 mm.
    EXPECT_DOUBLE_EQ(nummer1[50].pos.y(), 256);
    EXPECT_DOUBLE_EQ(nummer1[50].typsnitt.storlek, 8.25);
    EXPECT_FALSE(nummer1[50].typsnitt.fet);

    const Ritpost* titel = hitta(forsta, QStringLiteral("Prismall"));
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->pos, QPointF(150, 10));
    EXPECT_DOUBLE_EQ(titel->typsnitt.storlek, 18);
    EXPECT_TRUE(titel->typsnitt.fet);
    // The whole string is compared, so the five spaces between number and name count.
    const Ritpost* mall = hitta(forsta, QStringLiteral("100     Anna Färg AB"));
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(mall->pos, QPointF(20, 30));
    ASSERT_NE(hitta(forsta, QStringLiteral("Färghuset AB")), nullptr);
    // The date is a literal, so the test depends on the program's date being held at that day.
    const Ritpost* datum = hitta(forsta, QStringLiteral("2010-06-18"));
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->pos, QPointF(150, 20));

    // The second page repeats the heading and the column heads; its row starts at 60 mm.
    const QList<Ritpost> andra = inspelning.dokument[1].allaTexter();
    ASSERT_NE(hitta(andra, QStringLiteral("Prismall")), nullptr);
    const QList<Ritpost> nummer2 = vid(andra, 55);
    ASSERT_EQ(nummer2.size(), 2);
    EXPECT_EQ(nummer2[1].text, QStringLiteral("P51"));
    EXPECT_DOUBLE_EQ(nummer2[1].pos.y(), 60);
}

TEST_F(RabattmallutskriftDb, PrismallSkriverBaraKolumnerMedVarde) {
    // A price list of 0, a negative discount, a fixed price of 1.5 and a teckningsgrad of 0 are
    // all expected to leave their columns blank.
    arbetsrad(QStringLiteral("A1"), 0, -5, 1.5, 0);
    arbetsrad(QStringLiteral("A2"), 3, 12.5, 2, 25);
    arbetsrad(QStringLiteral("A3"), {}, {}, 1234.5, {});
    Inspelning inspelning;
    skrivprismall(s(), QStringLiteral("M"), QString());
    ASSERT_EQ(inspelning.dokument.size(), 1);
    const QList<Ritpost> t = inspelning.dokument[0].allaTexter();
    // Collects one printed row as "x:text" in drawing order. The y values are compared exactly,
    // which works because the rows stand on whole millimetres.
    auto rad = [&](double y) {
        QStringList ut;
        for (const Ritpost& p : t)
            if (p.pos.y() == y) ut.append(QStringLiteral("%1:%2").arg(p.pos.x()).arg(p.text));
        return ut;
    };
    EXPECT_EQ(rad(60), (QStringList{QStringLiteral("55:A1"), QStringLiteral("80:Namn A1"),
                                    QStringLiteral("170:2010-01-01")}));
    // The second row is 4 mm down. It is checked entry by entry because the x of its fixed price
    // depends on the width of the text.
    const QStringList andra = rad(64);
    EXPECT_TRUE(andra.contains(QStringLiteral("35:3")));
    EXPECT_TRUE(andra.contains(QStringLiteral("45:12,5")));
    EXPECT_TRUE(andra.contains(QStringLiteral("155:25,00")));
    // The fixed price ends at about 145 mm, placed on a whole millimetre.
    const Ritpost* pris = hitta(t, QStringLiteral("2,00"));
    ASSERT_NE(pris, nullptr);
    EXPECT_EQ(pris->pos.x(), std::round(pris->pos.x()));
    EXPECT_LT(pris->pos.x(), 145);
    EXPECT_GT(pris->pos.x(), 138);
    const Ritpost* stort = hitta(t, QStringLiteral("1 234,50"));
    ASSERT_NE(stort, nullptr);
    // The longer amount must start further left than 2,00, which shows that the column is aligned
    // on its right edge.
    EXPECT_LT(stort->pos.x(), pris->pos.x());
}

TEST_F(RabattmallutskriftDb, MallKunderFyrtiosexPaForstaSidan) {
    // The descriptions are padded but the template numbers are not. M47 can therefore come last
    // only if the list isn't sorted by number as text, where M9 would be last.
    for (int i = 1; i <= 47; ++i)
        lagrad(QStringLiteral("M%1").arg(i), QStringLiteral("Kund %1").arg(i, 2, 10, QLatin1Char('0')),
               QStringLiteral("A"), QString(), {});
    lagrad(QStringLiteral("M1"), QStringLiteral("Kund 01"), QStringLiteral("B"), QString(),
           {}); // a second row of a template
    lagrad(QStringLiteral("X"), QStringLiteral("Kund 01"), QStringLiteral("B"), QString(),
           {}); // another company's
    // lagrad writes the session's own company id, so the foreign row has to be moved to another
    // company afterwards.
    miljo->kor(QStringLiteral("UPDATE Rabattmall SET clientid = 'ANNAT' WHERE Rabattmallnr = 'X'"));

    const QList<Mallpar> mallar = lasmallkunder(s());
    // Of the 49 stored rows, the second row of M1 and the foreign X add nothing, which leaves 47
    // templates.
    ASSERT_EQ(mallar.size(), 47);
    Rityta c(s());
    ritamallkunder(s(), c, mallar);
    ASSERT_EQ(c.antalsidor(), 2);
    const QList<Ritpost> sida1 = c.dokument().texter(1);
    EXPECT_EQ(vid(sida1, twipsTillMm(3135)).size(), 47); // the head and 46 descriptions
    const Ritpost* titel = hitta(sida1, QStringLiteral("Rabattmall Kunder"));
    ASSERT_NE(titel, nullptr);
    EXPECT_NEAR(titel->pos.x(), twipsTillMm(6840), 1e-9);
    const QList<Ritpost> sida2 = vid(c.dokument().texter(2), twipsTillMm(1140));
    // With 46 templates on the first page, one is left for the second, below a repeated column
    // head.
    ASSERT_EQ(sida2.size(), 2);
    EXPECT_EQ(sida2[0].text, QStringLiteral("Rabattmallnr"));
    EXPECT_NEAR(sida2[0].pos.y(), twipsTillMm(15 * 57), 1e-9);
    EXPECT_EQ(sida2[1].text, QStringLiteral("M47"));
    EXPECT_NEAR(sida2[1].pos.y(), twipsTillMm(22 * 57), 1e-9);
}

// With no templates stored, no preview window may be left open.
TEST_F(RabattmallutskriftDb, MallKunderUtanMallarVisarIngenting) {
    visamallkunder(s());
    EXPECT_EQ(oppetFonster(QStringLiteral("skriv"), s()), nullptr);
}

TEST_F(RabattmallutskriftDb, FastprisutdragProduktraderSidvis) {
    for (int i = 1; i <= 102; ++i)
        lagrad(QStringLiteral("M"), QStringLiteral("Mall"), QString(),
               QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), 10);
    lagrad(QStringLiteral("M"), QStringLiteral("Mall"), QStringLiteral("A"), QString(), 99); // a group row
    lagrad(QStringLiteral("N"), QStringLiteral("Mall"), QString(), QStringLiteral("0815"),
           25); // sorts before "1"

    const QList<Fastprisrad> rader = lasfastpriser(s());
    // The 102 products and 0815 make 103. The group row has no product number and is left out in
    // spite of its price.
    ASSERT_EQ(rader.size(), 103);
    EXPECT_EQ(rader[0].prodnr, QStringLiteral("0815"));
    Rityta c(s());
    ritafastprisutdrag(s(), c, rader);
    ASSERT_EQ(c.antalsidor(), 3);
    // The column stands at 55 * 57 = 3135 twips, about 55.3 mm.
    const double xnr = twipsTillMm(3135);
    EXPECT_EQ(vid(c.dokument().texter(1), xnr).size(), 47); // the head and 46 rows
    const QList<Ritpost> sida2 = vid(c.dokument().texter(2), xnr);
    ASSERT_EQ(sida2.size(), 56); // no heads on the following pages
    EXPECT_NEAR(sida2[0].pos.y(), twipsTillMm(20 * 57), 1e-9);
    // 56 rows from 20 * 57 to 240 * 57 twips give a step of 4 * 57 = 228 twips.
    EXPECT_NEAR(sida2[55].pos.y(), twipsTillMm(240 * 57), 1e-9);
    // 103 rows less 46 and 56 leave one for the third page.
    EXPECT_EQ(vid(c.dokument().texter(3), xnr).size(), 1);
    // The fixed price ends at 9405 twips.
    const Ritpost* pris = hitta(c.dokument().texter(1), QStringLiteral("25,00"));
    ASSERT_NE(pris, nullptr);
    EXPECT_NEAR(pris->pos.x() + textbreddMm(pris->text, pris->typsnitt), twipsTillMm(9405), 0.05);
}

} // namespace
