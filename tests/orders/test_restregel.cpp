// What a row delivers and what of it stays as a back order: one rule wherever a sale reads the cart, and a
// product number of blanks is no number, as both databases compare it.
#include "orders/postning.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Restregel, ARowDeliversAntalLessRestAndOnlyANamedProductKeepsItsRest) {
    const struct {
        const char* namn;
        QString produktnummer;
        double antal, rest;
        bool harProdukt, restrad;
        double levererat;
    } fall[] = {
        {"produkt med rest", u"P1"_s, 4, 1, true, true, 3},
        {"produkt utan rest", u"P1"_s, 4, 0, true, false, 4},
        {"produkt med blanksteg efter", u"P1 "_s, 4, 1, true, true, 3},
        {"blankt produktnummer", u" "_s, 4, 1, false, false, 3},
        {"flera blanksteg", u"   "_s, 4, 1, false, false, 3},
        {"tomt produktnummer", QString(), 4, 1, false, false, 3},
        {"rest under noll", u"P1"_s, 4, -1, true, false, 4},
        {"rest över antalet", u"P1"_s, 4, 5, true, false, 4},
        {"kreditrad med rest", u"P1"_s, -3, -1, true, false, -2},
        {"kreditrad med rest av annat tecken", u"P1"_s, -3, 1, true, false, -3},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        Kundvagnsrad r;
        r.produktnummer = f.produktnummer;
        r.antal = f.antal;
        r.rest = f.rest;
        EXPECT_EQ(harProduktnummer(f.produktnummer), f.harProdukt);
        EXPECT_EQ(restrad(r), f.restrad);
        EXPECT_DOUBLE_EQ(levererat(r), f.levererat);
        const Vagn rest = restorder({r});
        ASSERT_EQ(rest.size(), f.restrad ? 1u : 0u);
        if (f.restrad) {
            EXPECT_DOUBLE_EQ(rest.front().antal, f.rest);
            EXPECT_DOUBLE_EQ(rest.front().rest, 0);
        }
    }
}
