/*
 * Checks the pricing rule, the calendar-day helper, the rounding functions and the discount-row
 * index without a database. Small builders make a product, the customer's terms and discount rows,
 * and a table of cases passes them to the rule and compares the price. Separate tests cover
 * currency, where the rate is an argument of its own, and rounding, where the functions change the
 * amount handed to them. The last test draws random rows and products and requires the indexed
 * route to agree with the full scan.
 */
#include "pricing/avrundning.h"
#include "pricing/prisregel.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <random>

namespace {

Money kr(const char* t) {
    return Money::franText(QString::fromLatin1(t));
}

// Leaves the product number empty and the fixed price unset, so the row works purely as a group
// row. A negative rabatt is a surcharge.
Rabattrad grupprad(const char* grupp, int lista, double rabatt) {
    Rabattrad r;
    r.produktgrupp = QString::fromLatin1(grupp);
    r.prislista = lista;
    r.rabatt = rabatt;
    return r;
}

// With list 0 the row carries a fixed price, and without one it is skipped. With a list such as 1
// the discount is taken from that list's price: 10 % off 100 gives 90.
Rabattrad prodrad(const char* nr, int lista, double rabatt, std::optional<Money> fastpris = std::nullopt) {
    Rabattrad r;
    r.produktnummer = QString::fromLatin1(nr);
    r.prislista = lista;
    r.rabatt = rabatt;
    r.fastpris = fastpris;
    return r;
}

// A product "P1" in group "ABC" with list 1 at 100 unless a case says otherwise.
Prisprodukt produkt(std::initializer_list<std::pair<int, const char*>> listor, const char* inpris = "0") {
    Prisprodukt p;
    p.grupp = QStringLiteral("ABC");
    p.utpris[1] = Money::kronor(100);
    // Runs after the default for list 1, so a case can replace the 100 by naming list 1 itself.
    // Lists that are not named stay at zero, which the rule treats as having no price when it
    // looks up the base list.
    for (const auto& [lista, pris] : listor)
        p.utpris[lista] = kr(pris);
    p.inpris = kr(inpris);
    return p;
}

// Takes the product by value, so the caller's product is unchanged. The lista argument is the
// number of the list holding the campaign price, not an amount: 4 means the price on list 4.
Prisprodukt kampanj(Prisprodukt p, const char* fran, const char* till, int lista) {
    p.rabattfran = QString::fromLatin1(fran);
    p.rabatttill = QString::fromLatin1(till);
    p.rabattpris = lista;
    return p;
}

// The default working date lies after the May campaigns used below and inside the June campaigns
// of the random test. Changing it would alter which cases have an active campaign.
Prisvillkor villkor(int kundlista, int grundlista = 1, const char* specialversion = "",
                    const char* datum = "2010-06-18") {
    Prisvillkor v;
    v.prislistanr = kundlista;
    v.grundlista = grundlista;
    v.specialversion = QString::fromLatin1(specialversion);
    v.arbetsdatum = QString::fromLatin1(datum);
    return v;
}

struct Prisfall {
    const char* namn;
    Prisprodukt p;
    Prisvillkor v;
    Rabattrader rader;
    const char* vantat;
};

// Discount rows are order-sensitive. Group rows compete for the lowest price, but one on list 0
// clears what was found so far, and a surcharge ends pricing at once: 110 stands although a later
// row, a fixed price and a campaign are cheaper. Product rows replace the group price, the last
// usable one winning. A fixed price of 150 is capped by list 1 at 120, except under Virkmo.
TEST(Kundprisregel, VarjeStegGerRattPris) {
    // The campaign includes both its first and its last day. A missing start means it has already
    // begun, while a missing or unreadable end means there is no campaign.
    const Prisprodukt kampanj4 = kampanj(produkt({{4, "70"}}), "2010-05-01", "2010-05-31", 4);
    // The template price is 80, so the campaign at 70 wins on its days and 80 returns on the day
    // before and the day after. A campaign at 85 loses to it.
    const Rabattrader mall80 = {grupprad("AB", 1, 20)};
    // Lists 9 and 10 are computed, not read: 9 gives the purchase price, and 10 under Virkmo gives
    // 100 * 1.18 = 118, otherwise the base list. The customer's list is normally capped by the
    // base list, so 120 becomes 100, but a base list outside 0-10 caps nothing. The result is
    // rounded to tenths with an exact half going down: 13 less 5 % is 12.35, which gives 12.3.
    const Prisfall fall[] = {
        {"kundens lista", produkt({{3, "90"}}), villkor(3), {}, "90"},
        {"kundens lista över grundlistan kapas", produkt({{3, "120"}}), villkor(3), {}, "100"},
        {"lista 0 läses som lista 1", produkt({{2, "50"}}), villkor(0, 0, "Virkmo"), {}, "100"},
        {"lägsta av flera grupprader", produkt({}), villkor(1),
         {grupprad("ABC", 1, 20), grupprad("AB", 1, 25), grupprad("A", 1, 15)}, "75"},
        {"grupprad jämför början skiftlägeskänsligt", produkt({}), villkor(1), {grupprad("ab", 1, 20)}, "100"},
        {"grupprad längre än produktens grupp", produkt({}), villkor(1), {grupprad("ABCD", 1, 20)}, "100"},
        {"grupprad på lista 0 nollar mallpriset", produkt({{3, "90"}}), villkor(3),
         {grupprad("AB", 1, 20), grupprad("A", 0, 0)}, "90"},
        {"grupprad på annan lista", produkt({{5, "60"}}), villkor(1), {grupprad("A", 5, 10)}, "54"},
        {"grupprad utanför listorna hoppas över", produkt({}), villkor(1),
         {grupprad("AB", 11, -50), grupprad("A", 1, 10)}, "90"},
        {"produktrad med fast pris ersätter grupppris och kapas", produkt({{1, "120"}}), villkor(1),
         {grupprad("AB", 1, 33.3333), prodrad("P1", 0, 0, Money::kronor(150))}, "120"},
        {"produktrad med fast pris under Virkmo", produkt({{1, "120"}}), villkor(1, 1, "Virkmo"),
         {grupprad("AB", 1, 33.3333), prodrad("P1", 0, 0, Money::kronor(150))}, "150"},
        {"sista produktraden vinner", produkt({}), villkor(1),
         {prodrad("P1", 0, 0, Money::kronor(60)), prodrad("P1", 1, 10)}, "90"},
        {"produktrad för annan produkt", produkt({}), villkor(1), {prodrad("P2", 0, 0, Money::kronor(60))}, "100"},
        {"produktnummer jämförs exakt", produkt({}), villkor(1), {prodrad("p1", 0, 0, Money::kronor(60))}, "100"},
        {"produktrad utan fast pris hoppas över", produkt({}), villkor(1),
         {grupprad("A", 1, 10), prodrad("P1", 0, 0)}, "90"},
        {"produktrad med lista utanför 0-10 hoppas över", produkt({}), villkor(1),
         {grupprad("A", 1, 10), prodrad("P1", 12, 0, Money::kronor(5))}, "90"},
        {"rad med både grupp och produkt", produkt({}), villkor(1),
         {[] { auto r = grupprad("A", 1, -10); r.produktnummer = QStringLiteral("P1"); return r; }()}, "110"},
        {"tillägg avslutar prissättningen", kampanj(produkt({{4, "70"}}), "", "2010-12-31", 4), villkor(1),
         {grupprad("AB", 1, -10), grupprad("A", 1, 50), prodrad("P1", 0, 0, Money::kronor(20))}, "110"},
        {"kampanj sista dagen", kampanj4, villkor(1, 1, "", "2010-05-31"), mall80, "70"},
        {"kampanj första dagen", kampanj4, villkor(1, 1, "", "2010-05-01"), mall80, "70"},
        {"dagen efter kampanjen", kampanj4, villkor(1, 1, "", "2010-06-01"), mall80, "80"},
        {"dagen före kampanjen", kampanj4, villkor(1, 1, "", "2010-04-30"), mall80, "80"},
        {"kampanj utan startdag", kampanj(produkt({{4, "70"}}), "", "2010-05-31", 4), villkor(1, 1, "", "2001-01-01"),
         mall80, "70"},
        {"kampanj utan slutdag finns inte", kampanj(produkt({{4, "70"}}), "2010-05-01", "", 4), villkor(1), mall80, "80"},
        {"kampanj med oläslig slutdag", kampanj(produkt({{4, "70"}}), "2010-05-01", "2010-13-31", 4),
         villkor(1, 1, "", "2010-05-20"), mall80, "80"},
        {"kampanj dyrare än mallpriset", kampanj(produkt({{4, "85"}}), "2010-05-01", "2010-05-31", 4),
         villkor(1, 1, "", "2010-05-20"), mall80, "80"},
        {"kampanj på lista 9 ger listpriset", kampanj(produkt({{3, "90"}}), "2010-05-01", "2010-05-31", 9),
         villkor(3, 1, "", "2010-05-20"), mall80, "90"},
        {"lista 9 kapas av grundlistan", produkt({{1, "35"}}, "40"), villkor(9), {}, "35"},
        {"lista 9 ger inpriset", produkt({{1, "50"}}, "40"), villkor(9), mall80, "40"},
        {"lista 10 under Virkmo", produkt({}, "100"), villkor(10, 1, "Virkmo"), {}, "118"},
        {"lista 10 annars grundlistan", produkt({{2, "130"}}, "100"), villkor(10, 2), {}, "130"},
        {"grundlista utan pris ger lista 1", produkt({{3, "90"}}), villkor(3, 2), {}, "100"},
        {"kundlista utanför 0-10 kapar inte", produkt({}), villkor(12, 1, "", "2010-06-18"), mall80, "80"},
        {"grundlista utanför 0-10 kapar inte", produkt({{3, "120"}}), villkor(3, 11), {}, "120"},
        {"avrundning nedåt vid exakt halv tiondel", produkt({{1, "12.35"}}), villkor(1), {}, "12.3"},
        {"avrundning uppåt strax över halv tiondel", produkt({{1, "12.351"}}), villkor(1), {}, "12.4"},
        {"rabatt med avrundning", produkt({{1, "13"}}), villkor(1), {grupprad("A", 1, 5)}, "12.3"},
        {"ingen avrundning när företaget stängt av den", produkt({{1, "12.35"}}),
         [] { auto v = villkor(1); v.ejavrundning = -1; return v; }(), {}, "12.35"},
    };
    // The case name is streamed into each check because the line number is the same for the whole
    // table, and a failing case does not stop the ones after it.
    for (const Prisfall& f : fall) {
        const Kundprisresultat r = beraknakundpris(QStringLiteral("P1"), f.p, f.v, f.rader);
        EXPECT_TRUE(r.prissatt) << f.namn;
        EXPECT_EQ(r.pris, kr(f.vantat)) << f.namn << ": " << r.pris.sqlText().toStdString();
    }
}

// 100 / 10.5 is 9.5238 to four decimals. Rounding to tenths would have made it 9.5, so this also
// shows that the rounding step is skipped for a foreign currency.
TEST(Kundprisregel, UtlandskKundFarOavrundatPrisIValutan) {
    Prisvillkor v = villkor(1);
    v.valuta = QStringLiteral("EUR");
    const Kundprisresultat r = beraknakundpris(QStringLiteral("P1"), produkt({}), v, {}, 10.5);
    ASSERT_TRUE(r.prissatt);
    EXPECT_EQ(r.pris, kr("9.5238"));
    EXPECT_EQ(r.utpris1, kr("9.5238"));

    // A currency that has no row is priced at rate 1, and then not rounded either.
    const Kundprisresultat ett = beraknakundpris(QStringLiteral("P1"), produkt({{1, "12.35"}}), v, {}, 1.0);
    EXPECT_EQ(ett.pris, kr("12.35"));
}

TEST(Kundprisregel, ValutakursNollEllerOlasligVagrarPriset) {
    Prisvillkor v = villkor(1);
    v.valuta = QStringLiteral("NOK");
    // The empty optional stands for a rate that could not be read. It is refused in the same way
    // as 0, which would otherwise be a divisor.
    for (std::optional<double> kurs : {std::optional<double>(0.0), std::optional<double>()}) {
        const Kundprisresultat r = beraknakundpris(QStringLiteral("P1"), produkt({}), v, {}, kurs);
        EXPECT_FALSE(r.prissatt);
        // The refused price is zero, the same amount an unknown product gets, so a caller must
        // look at prissatt to tell the two apart.
        EXPECT_EQ(r.pris, Money{});
        EXPECT_EQ(r.utpris1, Money::kronor(100)); // list 1 stays unconverted
    }
}

// An empty code, a blank, S and SEK all count as kronor. The price is rounded to 12.3, while the
// list-1 price is returned unrounded as 12.35.
TEST(Kundprisregel, KronorkundRaknarAldrigOm) {
    for (const char* valuta : {"", "S", "SEK", " "}) {
        Prisvillkor v = villkor(1);
        v.valuta = QString::fromLatin1(valuta);
        // A rate that would refuse the row is never read for a kronor customer.
        const Kundprisresultat r = beraknakundpris(QStringLiteral("P1"), produkt({{1, "12.35"}}), v, {}, 0.0);
        EXPECT_TRUE(r.prissatt) << valuta;
        EXPECT_EQ(r.pris, kr("12.3")) << valuta;
        EXPECT_EQ(r.utpris1, kr("12.35")) << valuta;
    }
}

// The comparisons cross a month and a year boundary, where comparing day or month alone would go
// wrong. A trailing blank is accepted, but a missing leading zero, a day that does not exist or
// missing dashes give no value, so test the optional before dereferencing it.
TEST(Dagnummer, JamforSomKalenderdagar) {
    EXPECT_LT(*dagnummer(QStringLiteral("2010-05-31")), *dagnummer(QStringLiteral("2010-06-01")));
    EXPECT_LT(*dagnummer(QStringLiteral("2009-12-31")), *dagnummer(QStringLiteral("2010-01-01")));
    EXPECT_EQ(*dagnummer(QStringLiteral("2010-05-31 ")), *dagnummer(QStringLiteral("2010-05-31")));
    for (const char* fel : {"", "2010-5-31", "2010-02-30", "20100531xx", "abcd-ef-gh"})
        EXPECT_FALSE(dagnummer(QString::fromLatin1(fel)).has_value()) << fel;
}

struct Avrundningsfall {
    const char* in;
    const char* ut;
};

// An exact half goes to the lower number, also below zero: 12.35 gives 12.3 and -12.35 gives
// -12.4. Anything above the half goes up, as 12.351 does.
TEST(Avrundning, Tiondelar) {
    const Avrundningsfall fall[] = {{"12.35", "12.3"},   {"12.351", "12.4"}, {"12.36", "12.4"},
                                    {"0.05", "0"},       {"0.06", "0.1"},    {"-12.34", "-12.3"},
                                    {"-12.35", "-12.4"}, {"7", "7"}};
    for (const auto& f : fall) {
        // Each function both returns the rounded amount and stores it in its argument, so it needs
        // a variable of its own for every case.
        Money x = kr(f.in);
        EXPECT_EQ(avrundationdel(x, 0), kr(f.ut)) << f.in;
        EXPECT_EQ(x, kr(f.ut)) << f.in;
    }
    Money x = kr("12.3456");
    // A non-zero second argument switches rounding off, and -1 counts as well as 1.
    EXPECT_EQ(avrundationdel(x, -1), kr("12.3456"));
}

// Rounds to the nearest 0.50, and a value exactly between two steps goes down: 12.25 gives 12 and
// 12.75 gives 12.5, while 12.26 and 12.76 go up.
TEST(Avrundning, HalvaKronor) {
    const Avrundningsfall fall[] = {{"12.25", "12"},    {"12.26", "12.5"}, {"12.75", "12.5"}, {"12.76", "13"},
                                    {"-12.3", "-12.5"}, {"0.2", "0"},      {"0.3", "0.5"},    {"7.8", "8"},
                                    {"-7.8", "-8"},     {"5", "5"}};
    for (const auto& f : fall) {
        Money x = kr(f.in);
        EXPECT_EQ(avrundahalvkrona(x, 0), kr(f.ut)) << f.in;
        EXPECT_EQ(x, kr(f.ut)) << f.in;
    }
    Money x = kr("12.3");
    EXPECT_EQ(avrundahalvkrona(x, 1), kr("12.3"));
}

TEST(Avrundning, HelaKronorBaraForKronorkund) {
    const Avrundningsfall fall[] = {{"12.49", "12"}, {"12.5", "13"}, {"-12.5", "-12"}, {"12.7", "13"}};
    for (const auto& f : fall) {
        Money x = kr(f.in);
        EXPECT_EQ(avrundakronor(x, QString(), 0), kr(f.ut)) << f.in;
    }
    Money euro = kr("12.7");
    EXPECT_EQ(avrundakronor(euro, QStringLiteral("EUR"), 0), kr("12.7"));
    Money av = kr("12.7");
    EXPECT_EQ(avrundakronor(av, QStringLiteral("SEK"), 1), kr("12.7"));
}

} // namespace

namespace {

// Pricing from the index must give exactly what scanning every row gives, whatever the rows hold:
// overlapping group codes, surcharges, rows that are group and product rows at once, lists outside 0-10.
TEST(Rabattradindex, GerSammaPrisSomAllaRader) {
    // The fixed seed makes a failure repeatable with the same standard library. Adding or removing
    // a draw shifts the cases that follow it.
    std::mt19937 slump(7);
    auto tal = [&](int fran, int till) { return std::uniform_int_distribution<int>(fran, till)(slump); };
    // The codes are prefixes of one another, so a product in group ABC1 matches rows for A, AB and
    // ABC at once. The lower-case code checks that the index keeps the case-sensitive comparison.
    const QStringList koder{QStringLiteral("A"),   QStringLiteral("AB"), QStringLiteral("ABC"),
                            QStringLiteral("B"),   QStringLiteral("BA"), QStringLiteral("a"),
                            QStringLiteral("ABCD")};
    for (int omgang = 0; omgang < 40; ++omgang) {
        Rabattrader rader;
        // The count is drawn once, in the loop's start, and may be 0, which covers an empty set of
        // rows.
        for (int i = tal(0, 30); i > 0; --i) {
            Rabattrad r;
            // Group and product number are drawn independently, so a row can have both, one or
            // neither.
            if (tal(0, 3) > 0) r.produktgrupp = koder[tal(0, int(koder.size()) - 1)];
            if (tal(0, 2) == 0) r.produktnummer = QStringLiteral("P%1").arg(tal(0, 9));
            r.prislista = tal(-1, 11);
            // Gives -10 to 30 in steps of a half, so some rows are surcharges, which end pricing
            // early.
            r.rabatt = tal(-20, 60) / 2.0;
            if (tal(0, 1)) r.fastpris = Money::kronor(tal(0, 200));
            rader.push_back(r);
        }
        const Rabattradindex index(rader);
        for (int k = 0; k < 60; ++k) {
            Prisprodukt p;
            for (int l = 1; l <= 7; ++l)
                p.utpris[l] = Money::franRa(tal(0, 2000000));
            p.inpris = Money::franRa(tal(0, 1000000));
            // The added digit makes the product's group longer than the row codes it matches, and
            // one draw in six leaves the product without a group.
            p.grupp =
                tal(0, 5) ? koder[tal(0, int(koder.size()) - 1)] + QString::number(tal(0, 3)) : QString();
            if (tal(0, 3) == 0) {
                p.rabattfran = QStringLiteral("2010-06-01");
                p.rabatttill = QStringLiteral("2010-06-30");
                p.rabattpris = tal(0, 10);
            }
            const QString nr = QStringLiteral("P%1").arg(tal(0, 9));
            const Prisvillkor v = villkor(tal(0, 10), tal(0, 7), tal(0, 4) ? "" : "Virkmo");
            const Money helt = beraknakundpris(nr, p, v, rader).pris;
            // The index hands over a selection of the rows, and their order must still give the
            // same outcome. With a fixed price of 60 followed by 10 % off 100 the price is 90;
            // swapped, it would be 60. The terms have no currency, so the rate 1.0 converts
            // nothing.
            const Money urval = beraknakundprisUrval(nr, p, v, index.rader(nr, p.grupp), 1.0).pris;
            // Stops at the first difference, and the two numbers show which set of rows and which
            // product gave it.
            ASSERT_EQ(helt, urval) << omgang << " " << k;
        }
    }
}

} // namespace
