// What a row delivers and what of it stays as a back order: one rule wherever a sale reads the cart, and a
// product number of blanks is no number, as both databases compare it.
#include "leveransfall.h"
#include "orders/postning.h"

#include <gtest/gtest.h>

TEST(Restregel, ARowDeliversAntalLessRestAndANamedProductKeepsItsRestCreditRowsToo) {
    for (const Leveransfall& f : leveransfall()) {
        SCOPED_TRACE(f.namn);
        Kundvagnsrad r;
        r.produktnummer = f.produktnummer;
        r.antal = f.antal;
        r.rest = f.rest.value_or(0);
        EXPECT_EQ(restrad(r), f.restorder);
        EXPECT_DOUBLE_EQ(levererat(r), f.levererat);
        EXPECT_DOUBLE_EQ(levereradMangd(r.antal, r.rest) + kvarvarandeRest(r.antal, r.rest), r.antal);
        const Vagn rest = restorder({r});
        ASSERT_EQ(rest.size(), f.restorder ? 1u : 0u);
        if (f.restorder) {
            // The back order is sold, or credited, in its turn: what it delivers then and what this row
            // delivered now are the quantity typed, once.
            EXPECT_DOUBLE_EQ(rest.front().antal, *f.rest);
            EXPECT_DOUBLE_EQ(rest.front().rest, 0);
            EXPECT_DOUBLE_EQ(levererat(rest.front()) + f.levererat, f.antal);
        }
    }
}
