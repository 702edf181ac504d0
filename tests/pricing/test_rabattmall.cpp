/*
 * Checks how stored discount template rows are loaded for a general template and a customer's own
 * template, and which rows are valid on the session's work date. Each database test writes rows
 * straight into Rabattmall through the fixture's helpers, calls laddarabattmall and compares the
 * returned rows. Client id and work date come from the shared session s(), so changing
 * s().arbetsdatum changes what the next load returns. The last test calls the date rule
 * rabattradGaller directly, with no database.
 */
#include "pricing/rabattmall.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <gtest/gtest.h>

namespace {

class RabattmallladdningDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
    }
    // A stored template row; an invalid QVariant is stored as null.
    void radFor(const QString& klient, const QString& mall, const QVariant& grupp, const QVariant& prodnr,
                const QVariant& lista, const QVariant& rabatt, const QVariant& fastpris,
                const QVariant& fron = {}, const QVariant& tom = {}) {
        // The values are bound by position, so this list must keep the order of the columns named
        // above. The description is derived from the number: template 100 gets "Mall 100".
        miljo->kor(
            QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Mallbeskrivning, Produktgrupp, "
                           "Produktnummer, Prislista, Rabatt, Fastpris, Fron, Tom) VALUES (?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?)"),
            {klient, mall, QStringLiteral("Mall ") + mall, grupp, prodnr, lista, rabatt, fastpris, fron,
             tom});
    }
    // Stores under the session's own client id. Price list and discount are plain numbers here, so
    // a row that needs null in them, or another client, goes through radFor.
    void rad(const QString& mall, const QVariant& grupp, const QVariant& prodnr, int lista, double rabatt,
             const QVariant& fastpris = {}, const QVariant& fron = {}, const QVariant& tom = {}) {
        radFor(s().klientid, mall, grupp, prodnr, lista, rabatt, fastpris, fron, tom);
    }
    // Folds each row into group/product, so order and selection can be compared in one go: a group
    // row gives "ABC/", a product row "/P1".
    static QStringList nycklar(const Rabattrader& r) {
        QStringList n;
        for (const Rabattrad& x : r)
            n.append(x.produktgrupp + QLatin1Char('/') + x.produktnummer);
        return n;
    }
};

TEST_F(RabattmallladdningDb, BadaMallarnaIRegelnsOrdning) {
    // The rows go in out of order, so the expected order cannot come from insertion. Template
    // ANNAN and client ANDRA must not appear in the result.
    rad(QStringLiteral("GEM"), QStringLiteral("A"), {}, 1, 5);
    rad(QStringLiteral("100"), QStringLiteral(""), QStringLiteral("P2"), 0, 0, QStringLiteral("80"));
    rad(QStringLiteral("GEM"), QStringLiteral("ABC"), {}, 1, 15);
    rad(QStringLiteral("100"), {}, QStringLiteral("P1"), 2, 10); // null group code: a product row
    rad(QStringLiteral("GEM"), QStringLiteral("AB"), {}, 1, 10);
    rad(QStringLiteral("ANNAN"), QStringLiteral("B"), {}, 1, 50);
    radFor(QStringLiteral("ANDRA"), QStringLiteral("GEM"), QStringLiteral("A"), {}, 1, 40, {});

    const Rabattrader r = laddarabattmall(s(), QStringLiteral("GEM"), QStringLiteral("100"));
    EXPECT_EQ(nycklar(r), (QStringList{QStringLiteral("ABC/"), QStringLiteral("AB/"), QStringLiteral("A/"),
                                       QStringLiteral("/P1"), QStringLiteral("/P2")}));
    EXPECT_EQ(r[0].rabatt, 15);
    EXPECT_EQ(r[3].prislista, 2);
    // Must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(r[4].fastpris.has_value());
    EXPECT_EQ(*r[4].fastpris, Money::kronor(80));
    EXPECT_EQ(r[4].rabattmallnr, QStringLiteral("100"));
    EXPECT_EQ(r[4].mallbeskrivning, QStringLiteral("Mall 100"));

    EXPECT_TRUE(laddarabattmall(s(), QString(), QString()).empty());
    // An empty template number matches nothing: only the two rows of template 100 are left.
    EXPECT_EQ(laddarabattmall(s(), QString(), QStringLiteral("100")).size(), 2u);
}

TEST_F(RabattmallladdningDb, TommaFaltLasesSomNollOchTomt) {
    radFor(s().klientid, QStringLiteral("M"), QStringLiteral("A"), {}, {}, {}, {});
    const Rabattrader r = laddarabattmall(s(), QStringLiteral("M"), QString());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].prislista, 0);
    EXPECT_EQ(r[0].rabatt, 0);
    // An empty fixed price stays absent, unlike price list and discount, which become 0. That
    // keeps "no fixed price" apart from a price of 0.
    EXPECT_FALSE(r[0].fastpris.has_value());
    EXPECT_EQ(r[0].produktnummer, QString());
}

TEST_F(RabattmallladdningDb, GiltigaRaderPaArbetsdatum) {
    // Both end dates are inclusive. A row without dates still has a lower limit: it loads on
    // 1999-01-01 but not on 1998-12-31. Blanks around a stored date do not count.
    struct Fall {
        const char* fron;
        const char* tom;
        const char* arbetsdatum;
        bool laddas;
    } fall[] = {
        {"2010-01-01", "", "2010-01-01", true},
        {"2010-01-01", "", "2030-06-01", true},
        {"2010-01-01", "", "2009-12-31", false},
        {"", "2010-12-31", "2010-12-31", true},
        {"", "2010-12-31", "2011-01-01", false},
        {"", "", "1999-01-01", true},
        {"", "", "2100-01-01", true},
        {"", "", "1998-12-31", false},
        {" 2010-06-18 ", "2010-06-18", "2010-06-18", true},
    };
    for (const Fall& f : fall) {
        // Leaves one row per case, so the size is 1 or 0 by that row's dates alone.
        miljo->kor(QStringLiteral("DELETE FROM Rabattmall"));
        rad(QStringLiteral("M"), QStringLiteral("A"), {}, 1, 5, {}, QString::fromLatin1(f.fron),
            QString::fromLatin1(f.tom));
        s().arbetsdatum = QString::fromLatin1(f.arbetsdatum);
        EXPECT_EQ(laddarabattmall(s(), QStringLiteral("M"), QString()).size(), f.laddas ? 1u : 0u)
            << f.fron << " - " << f.tom << " @ " << f.arbetsdatum;
    }
    // Null dates are no dates.
    miljo->kor(QStringLiteral("DELETE FROM Rabattmall"));
    rad(QStringLiteral("M"), QStringLiteral("A"), {}, 1, 5);
    EXPECT_EQ(laddarabattmall(s(), QStringLiteral("M"), QString()).size(), 1u);
}

TEST_F(RabattmallladdningDb, EnStorMallRaknasHel) {
    // 1200 product rows: the last, P1199, must still price its product.
    {
        Transaktion t(s());
        // The number is padded to four digits so that text order equals number order; unpadded,
        // P999 would sort after P1199 and be the last row.
        for (int i = 0; i < 1200; ++i)
            rad(QStringLiteral("STOR"), {}, QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), 1, 5);
        t.commit();
    }
    const Rabattrader r = laddarabattmall(s(), QStringLiteral("STOR"), QString());
    ASSERT_EQ(r.size(), 1200u);
    EXPECT_EQ(r.back().produktnummer, QStringLiteral("P1199"));
}

TEST(Rabattmallgiltighet, DatumJamforsSomText) {
    EXPECT_TRUE(rabattradGaller(QString(), QString(), QStringLiteral("2010-06-18")));
    EXPECT_FALSE(rabattradGaller(QStringLiteral("2010-06-19"), QString(), QStringLiteral("2010-06-18")));
    // The tab and the line break must be stripped before comparing: as text, "\t2010-06-18" is not
    // equal to the plain date. With equal start and end the row is valid on that one day.
    EXPECT_TRUE(rabattradGaller(QStringLiteral("\t2010-06-18"), QStringLiteral("2010-06-18\n"),
                                QStringLiteral("2010-06-18")));
}

} // namespace
