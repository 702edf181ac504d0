// The totals of the cart, the extra discount typed as an amount, the profit, the payment split, the print
// types offered, and the counter devices (the station's address, the cash drawer and its cash-book line).
#include "core/databas.h"
#include "orders/betalning.h"
#include "orders/kassalada.h"
#include "orders/summering.h"
#include "printing/utskriftsenhet.h"
#include "schema/tabeller.h"
#include "test_ordermiljo.h"

#include <QHostAddress>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The sums here are compared as exact Money values, down to 0.0001 krona, so both sides of a check
// must go through the same conversion from double.
Money kr(double d) {
    return Money::franDouble(d);
}

// The two VAT rates have different bases. moms1 is taken on the sum without VAT (1000 * 0.25 =
// 250), while moms4 is the share of VAT inside a sum that includes it (99.60 * 0.2 = 19.92). The
// defaults mean no extra discount and no deposit.
Summeringsvillkor villkor(const QString& momstyp, const QString& exrabatt = u"0"_s, const QString& hp = {}) {
    Summeringsvillkor k;
    k.momstyp = momstyp;
    k.exrabatt = exrabatt;
    k.hp = hp;
    k.moms1 = 0.25;
    k.moms4 = 0.2;
    return k;
}

// A sum passed as nullopt stays unset, which is how a cart without rows differs from one whose
// rows add up to 0. The VAT-free amounts are parts of the two sums, not additions to them.
Vagnsummor summor(std::optional<double> utan, std::optional<double> med, double fri = 0, double frimm = 0) {
    Vagnsummor v;
    if (utan) v.summa = kr(*utan);
    if (med) v.summamm = kr(*med);
    v.momsfri = kr(fri);
    v.momsfrimm = kr(frimm);
    return v;
}

} // namespace

// Type 1 adds VAT after the discount and the VAT-free part are taken off: 1000 less 10 % is 900,
// VAT 225, total 1125; with 50 VAT-free, (1050 - 50) * 0.25 = 250. Type 4 starts from the sum with
// VAT, so (1300 - 50) * 0.2 = 250 is already inside the total. Type 0 charges no VAT and rounds
// 999.60 to 1000.
TEST(Summering, TabellAvSummor) {
    struct Fall {
        const char* namn;
        Vagnsummor v;
        // A deposit in hp replaces the total under types 4 and 0, and under type 4 the VAT is then
        // counted on the deposit: 500 * 0.2 = 100. Type 1 ignores it, and "0,5" is too small to
        // count as one. Text after the number is dropped, so "300 kr" gives 300.
        Summeringsvillkor k;
        const char *ordersumma, *rabatt, *label, *moms, *totalt;
    } fall[] = {
        {"tom vagn", {}, villkor(u"1"_s), "", "0,00", "Moms ", "0,00", "0,00"},
        {"600+400", summor(1000, 1250), villkor(u"1"_s), "1 000,00", "0,00", "Moms ", "250,00", "1 250,00"},
        {"extra rabatt", summor(1000, 1250), villkor(u"1"_s, u"10"_s), "1 000,00", "100,00", "Moms ",
         "225,00", "1 125,00"},
        {"rabatt som visad", summor(1000, 1250), villkor(u"1"_s, u"10,0"_s), "1 000,00", "100,00", "Moms ",
         "225,00", "1 125,00"},
        {"rabatt inget tal", summor(1000, 1250), villkor(u"1"_s, u"x"_s), "1 000,00", "0,00", "Moms ",
         "250,00", "1 250,00"},
        {"momsfri rad", summor(1050, 1300, 50, 50), villkor(u"1"_s), "1 050,00", "0,00", "Moms ", "250,00",
         "1 300,00"},
        {"moms ingar", summor(79.68, 99.6), villkor(u"4"_s), "100,00", "0,00", "Därav moms ", "19,92",
         "100,00"},
        {"moms ingar momsfri", summor(1050, 1300, 50, 50), villkor(u"4"_s), "1 300,00", "0,00", "Därav moms ",
         "250,00", "1 300,00"},
        {"handpenning", summor(1000, 1250), villkor(u"4"_s, u"0"_s, u"500"_s), "1 250,00", "0,00",
         "Därav moms ", "100,00", "500,00"},
        {"handpenning under 1", summor(1000, 1250), villkor(u"1"_s, u"0"_s, u"500"_s), "1 000,00", "0,00",
         "Moms ", "250,00", "1 250,00"},
        {"halv krona ar ingen handpenning", summor(1000, 1250), villkor(u"4"_s, u"0"_s, u"0,5"_s), "1 250,00",
         "0,00", "Därav moms ", "250,00", "1 250,00"},
        {"ingen moms", summor(999.6, 1249.5), villkor(u"0"_s), "999,60", "0,00", "Ingen moms ", "0,00",
         "1 000,00"},
        {"ingen moms handpenning", summor(999.6, 1249.5), villkor(u"0"_s, u"0"_s, u"300"_s), "999,60", "0,00",
         "Ingen moms ", "0,00", "300,00"},
        {"handpenning med text efter", summor(999.6, 1249.5), villkor(u"0"_s, u"0"_s, u"300 kr"_s), "999,60",
         "0,00", "Ingen moms ", "0,00", "300,00"},
        {"halva kronor uppat", summor(12.5, 15.6), villkor(u"1"_s, u"0"_s), "12,50", "0,00", "Moms ", "3,13",
         "16,00"},
    };
    for (const Fall& f : fall) {
        const auto t = summera(f.v, f.k);
        // The result may be empty, so it has to be checked before the fields are read. A failure
        // here ends the whole table, while the checks below let the remaining cases run.
        ASSERT_TRUE(t) << f.namn;
        EXPECT_EQ(t->ordersumma, QString::fromUtf8(f.ordersumma)) << f.namn;
        EXPECT_EQ(t->extrarabatt, QString::fromUtf8(f.rabatt)) << f.namn;
        EXPECT_TRUE(t->momsOchTotalt) << f.namn;
        EXPECT_EQ(t->momslabel, QString::fromUtf8(f.label)) << f.namn;
        EXPECT_EQ(t->moms, QString::fromUtf8(f.moms)) << f.namn;
        EXPECT_EQ(t->totalt, QString::fromUtf8(f.totalt)) << f.namn;
    }
}

TEST(Summering, MomsraknasPaOavrundadBasOchBaraTotaltAvrundas) {
    // 0.1 + 0.2 kept as exact amounts: the sum is 0,30 and its VAT 0,075 shows as 0,08.
    const auto t = summera(summor(0.3, 0.375), villkor(u"1"_s));
    ASSERT_TRUE(t);
    // The amount keeps its third decimal; rounding to two decimals belongs to the text in moms.
    EXPECT_EQ(t->momsBelopp, kr(0.075));
    EXPECT_EQ(t->moms, u"0,08"_s);
    // 0.3 + 0.075 = 0.375, which rounds to 0 whole kronor.
    EXPECT_EQ(t->totaltBelopp, Money::kronor(0));
}

// Rounding to whole kronor applies to the total and, under type 4, to the order sum as well. A
// foreign currency switches off both, so 99.60 stays 99,60.
TEST(Summering, UtlandskValutaOchIngenAvrundning) {
    Summeringsvillkor k = villkor(u"4"_s);
    k.valuta = u"EUR"_s;
    EXPECT_EQ(summera(summor(79.68, 99.6), k)->totalt, u"99,60"_s);
    EXPECT_EQ(summera(summor(79.68, 99.6), k)->ordersumma, u"99,60"_s);
    // An empty currency and the single letter "E" are handled like SEK, so a half-filled field
    // does not stop the rounding.
    for (const char* v : {"SEK", "", "E"}) {
        k.valuta = QString::fromLatin1(v);
        EXPECT_EQ(summera(summor(79.68, 99.6), k)->totalt, u"100,00"_s) << v;
    }
    // With the currency cleared, rounding would apply again, so the unrounded total below can come
    // only from ejavrundning.
    k.valuta.clear();
    k.ejavrundning = 1;
    EXPECT_EQ(summera(summor(79.68, 99.6), k)->totalt, u"99,60"_s);
}

TEST(Summering, AnnanMomstypFornyarBaraOrdersummanOchRabatten) {
    const auto t = summera(summor(1000, 1250), villkor(u"2"_s, u"10"_s));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ordersumma, u"1 000,00"_s);
    EXPECT_EQ(t->extrarabatt, u"100,00"_s);
    // The flag tells the caller that this result carries no new VAT or total, unlike the results
    // for types 0, 1 and 4 above.
    EXPECT_FALSE(t->momsOchTotalt);
    // No number at all: the totals are left as they are.
    EXPECT_FALSE(summera(summor(1000, 1250), villkor(QString())));
    EXPECT_FALSE(summera(summor(1000, 1250), villkor(u"x"_s)));
}

// The third argument turns the typed amount into the same kind of amount as the sum it is compared
// with: 125 / 1.25 = 100, and 100 of 1000 is 10 %. With factor 1 the amount is used as typed: 125
// of 1250.
TEST(Summering, RabattBeloppBlirProcent) {
    EXPECT_DOUBLE_EQ(*rabattprocent(Money::kronor(125), Money::kronor(1000), 1 / 1.25), 10);
    EXPECT_DOUBLE_EQ(*rabattprocent(Money::kronor(125), Money::kronor(1250), 1), 10);
    // At 12 % the amount without VAT is the amount / 1.12, not 0.8 of it.
    EXPECT_NEAR(*rabattprocent(Money::kronor(112), Money::kronor(1000), 1 / 1.12), 10, 1e-9);
    // A zero sum has no percentage, so the result is empty instead of a division by zero.
    EXPECT_FALSE(rabattprocent(Money::kronor(125), Money{}, 1));
}

// In each row the two parts add up to the total. The typed part is capped at the total, also for a
// refund: -700 against -500 becomes -500 and leaves 0. Only the number at the start of the text
// counts, so "12x" is 12 and leaves 1238.
TEST(Betalning, DelningMellanKontantOchKort) {
    struct {
        double total;
        const char* text;
        double eget, annat;
        // begransad is set when the typed amount went past the total and was cut. noll is set for
        // a typed "0" and for an empty field alike.
        bool begransad, noll;
    } fall[] = {
        {1250, "1000", 1000, 250, false, false},
        {1250, "0", 0, 1250, false, true},
        {1250, "", 0, 1250, false, true},
        {1250, "1250", 1250, 0, false, false},
        {1250, "1300", 1250, 0, true, false}, // never a negative card amount
        {1250, "1000,50", 1000.5, 249.5, false, false},
        {1250, "12x", 12, 1238, false, false},
        {-500, "-700", -500, 0, true, false},
        {-500, "-200", -200, -300, false, false},
    };
    for (const auto& f : fall) {
        const Betalningsdelning d = delabetalning(kr(f.total), QString::fromLatin1(f.text));
        EXPECT_EQ(d.eget, kr(f.eget)) << f.total << f.text;
        EXPECT_EQ(d.annat, kr(f.annat)) << f.total << f.text;
        EXPECT_EQ(d.begransad, f.begransad) << f.text;
        EXPECT_EQ(d.egetNoll, f.noll) << f.text;
    }
    // With nothing in the other field, or "0", the text of the total is returned as it stands.
    // Otherwise the remainder is worked out, 1250 - 250, and comes back without thousands
    // separator or decimals.
    EXPECT_EQ(beloppVidKryss(u"1 250,00"_s, kr(1250), QString()), u"1 250,00"_s);
    EXPECT_EQ(beloppVidKryss(u"1 250,00"_s, kr(1250), u"0"_s), u"1 250,00"_s);
    EXPECT_EQ(beloppVidKryss(u"1 250,00"_s, kr(1250), u"250"_s), u"1000"_s);
    // Change is the first amount less the second: 1100 - 1000 = 100.
    EXPECT_EQ(vaxelbelopp(u"1100"_s, u"1000"_s), kr(100));
    EXPECT_TRUE(harHandpenning(u"500"_s));
    EXPECT_FALSE(harHandpenning(u"0,5"_s));
    EXPECT_FALSE(harHandpenning(u"tre"_s));
}

TEST(Utskriftstyper, ErbjudnaOchForvaldaPerForsaljningstyp) {
    using T = Utskriftstyp;
    // The array is indexed by the enum value, so the order of Utskriftstyp and the layout of visas
    // must be kept in step.
    auto visas = [](const Utskriftsval& u, T t) { return u.visas[size_t(t)]; };
    const Utskriftsval kontant = utskriftsvalKontant(QString());
    EXPECT_EQ(kontant.vald, T::Rakning);
    EXPECT_TRUE(kontant.betalning);
    // visas holds optional values, so the comparison with false is needed: it fails for an unset
    // entry, whereas a plain truth test would only tell whether a value is present.
    EXPECT_EQ(visas(kontant, T::Offert), false);
    EXPECT_EQ(visas(kontant, T::Faktura), false);
    EXPECT_EQ(visas(utskriftsvalKontant(u"GLOSON"_s), T::Offert), true);

    // The document setting picks the preselected type. "Invoice" also depends on the station:
    // "Butik" gives Rakning with payment, "Kontor" gives Faktura without, and "Butik" with rensad
    // set falls back to Faktura.
    struct {
        const char* dokument;
        const char* station;
        bool rensad;
        T vald;
        bool betalning;
        // Three outcomes are told apart: offered, not offered, and nullopt for no value given,
        // which occurs here for an invoice with rensad set.
        std::optional<bool> ingen;
    } fall[] = {
        {"Ingen", "", false, T::Ingen, false, true},
        {"Delivery", "", false, T::Foljesedel, false, false},
        {"Pack", "", false, T::Plocklista, false, false},
        {"Invoice", "Butik", false, T::Rakning, true, false},
        {"Invoice", "Kontor", false, T::Faktura, false, false},
        {"Invoice", "Butik", true, T::Faktura, false, std::nullopt},
        {"Ingen", "Butik", true, T::Ingen, false, true},
    };
    for (const auto& f : fall) {
        const Utskriftsval u =
            utskriftsvalKredit(QString::fromLatin1(f.dokument), QString::fromLatin1(f.station), f.rensad);
        EXPECT_EQ(u.vald, f.vald) << f.dokument << f.station << f.rensad;
        EXPECT_EQ(u.betalning, f.betalning) << f.dokument << f.station;
        EXPECT_EQ(visas(u, T::Ingen), f.ingen) << f.dokument << f.rensad;
        EXPECT_EQ(visas(u, T::Handpenning), false);
        EXPECT_EQ(visas(u, T::Faktura), true);
    }
    const Utskriftsval hp = utskriftsvalHandpenning();
    EXPECT_EQ(hp.vald, T::Handpenning);
    // Going through all the types also catches an entry left unset, since that equals neither true
    // nor false.
    for (int i = 0; i < antalUtskriftstyper; ++i)
        EXPECT_EQ(hp.visas[size_t(i)], i == int(T::Handpenning));
}

TEST(Stationsadress, AdresserIStigandeOrdning) {
    EXPECT_EQ(ipadresser({QHostAddress(u"127.0.0.1"_s)}), QStringList{u"127.0.0.1"_s});
    EXPECT_EQ(ipadresser({QHostAddress(u"192.168.1.5"_s), QHostAddress(u"127.0.0.1"_s),
                          QHostAddress(u"10.0.0.2"_s), QHostAddress(u"::1"_s), QHostAddress(u"9.255.0.1"_s)}),
              (QStringList{u"9.255.0.1"_s, u"10.0.0.2"_s, u"127.0.0.1"_s, u"192.168.1.5"_s}));
    EXPECT_TRUE(ipadresser({}).isEmpty());
    // The machine's own list always holds its loopback address.
    EXPECT_TRUE(ipadresser().contains(u"127.0.0.1"_s));
}

class OrdersummaDb : public OrderDb {
protected:
    // The defaults give an ordinary row with VAT: no note, no purchase price and a price factor of
    // 1. Tests of totals can therefore leave out what only the profit needs.
    void vagnrad(double antal, double summa, double summamm, const QVariant& anteckning = {},
                 double inpris = 0, double prisfaktor = 1) {
        lokalskrivning(
            s(),
            u"INSERT INTO kundvagn (Antal, Summa, SummaMM, Anteckning, Inpris, Prisfaktor) VALUES (?, ?, ?, ?, ?, ?)"_s,
            {antal, summa, summamm, anteckning, inpris, prisfaktor});
    }
    // Counting is limited to this session's clientid, so cash-book rows of other clients do not
    // affect the result.
    int kassarader(const QString& nummer) {
        return antal(u"Kassabok"_s, u"clientid = ? AND Rakningsnummer = ?"_s, {s().klientid, nummer});
    }
};

// A row is VAT-free only when its note is exactly "Momsfri" and its quantity is not 0. With both
// met, VAT is (1050 - 50) * 0.25 = 250.
TEST_F(OrdersummaDb, MomsfriaRaderRaknasBaraMedAntal) {
    vagnrad(1, 1000, 1250);
    vagnrad(1, 50, 50, u"Momsfri"_s);
    EXPECT_EQ(summeravagnen(s(), u"1"_s, u"0"_s, {})->moms, u"250,00"_s);
    EXPECT_EQ(summeravagnen(s(), u"1"_s, u"0"_s, {})->totalt, u"1 300,00"_s);
    // At quantity 0 the row's 50 still counts in the sum but loses its exemption, so VAT becomes
    // 1050 * 0.25 = 262.50.
    lokalskrivning(s(), u"UPDATE kundvagn SET Antal = 0 WHERE Anteckning = 'Momsfri'"_s);
    EXPECT_EQ(summeravagnen(s(), u"1"_s, u"0"_s, {})->moms, u"262,50"_s);
    for (const char* not_ : {"momsfri", "Momsfri ränta"}) {
        // The row is found by its sum because its note changes on each turn. Setting the quantity
        // back to 1 leaves the note as the only reason for the lost exemption: the match heeds
        // case and takes no extra words.
        lokalskrivning(s(), u"UPDATE kundvagn SET Antal = 1, Anteckning = ? WHERE Summa = 50"_s,
                       {QString::fromUtf8(not_)});
        EXPECT_EQ(summeravagnen(s(), u"1"_s, u"0"_s, {})->moms, u"262,50"_s) << not_;
    }
    // A cart that cannot be read gives the totals of an empty cart.
    lokalskrivning(s(), u"DROP TABLE kundvagn"_s);
    const auto t = summeravagnen(s(), u"1"_s, u"0"_s, {});
    EXPECT_EQ(t->ordersumma, QString());
    EXPECT_EQ(t->totalt, u"0,00"_s);
}

// The cart keeps its totals as rows change; every kind of change, including a rolled-back one, a cart
// emptied with one statement and a cart table made anew, gives what adding up every row gives.
TEST_F(OrdersummaDb, SummornaFoljerVarjeAndring) {
    // The steps build on each other, so their order matters: the expected values are the state
    // after that statement and all those before it.
    struct Steg {
        const char* sql;
        // nullopt means the cart has no rows. The last step has a row whose SummaMM is NULL, and
        // there the sum is 0, not unset.
        std::optional<double> summa, summamm;
        double fri, frimm;
    } steg[] = {
        {"SELECT 1", std::nullopt, std::nullopt, 0, 0},
        {"INSERT INTO kundvagn (Antal, Summa, SummaMM) VALUES (2, 100.25, 125.3125)", 100.25, 125.3125, 0, 0},
        {"INSERT INTO kundvagn (Antal, Summa, SummaMM, Anteckning) VALUES (1, 50, 50, 'Momsfri')", 150.25,
         175.3125, 50, 50},
        {"UPDATE kundvagn SET Summa = '12,5' WHERE Antal = 2", 62.5, 175.3125, 50, 50},
        {"UPDATE kundvagn SET Antal = '0' WHERE Anteckning = 'Momsfri'", 62.5, 175.3125, 0, 0},
        {"UPDATE kundvagn SET Antal = 3, Anteckning = 'Momsfri' WHERE Antal = 2", 62.5, 175.3125, 12.5,
         125.3125},
        {"INSERT INTO kundvagn (Ordning) VALUES (1)", 62.5, 175.3125, 12.5, 125.3125},
        {"DELETE FROM kundvagn WHERE Ordning = 1", 62.5, 175.3125, 12.5, 125.3125},
        {"DELETE FROM kundvagn WHERE Antal = 3", 50, 50, 0, 0},
        {"DELETE FROM kundvagn", std::nullopt, std::nullopt, 0, 0},
        {"INSERT INTO kundvagn (Antal, Summa, SummaMM) VALUES (1, 0.0001, NULL)", 0.0001, 0, 0, 0},
    };
    // The values may be stored as text and must still count as numbers: '12,5' with a comma adds
    // 12.5 to the 50 already there, giving 62.5, and a quantity of '0' ends the exemption.
    auto kontrollera = [this](const Steg& g) {
        const Vagnsummor v = lasvagnsummor(s());
        EXPECT_EQ(v.summa, g.summa ? std::optional(kr(*g.summa)) : std::nullopt) << g.sql;
        EXPECT_EQ(v.summamm, g.summamm ? std::optional(kr(*g.summamm)) : std::nullopt) << g.sql;
        EXPECT_EQ(v.momsfri, kr(g.fri)) << g.sql;
        EXPECT_EQ(v.momsfrimm, kr(g.frimm)) << g.sql;
    };
    for (const Steg& g : steg) {
        if (QLatin1String(g.sql).startsWith(QLatin1String("SELECT")))
            lokallasning(s(), QString::fromUtf8(g.sql));
        else
            lokalskrivning(s(), QString::fromUtf8(g.sql));
        // Reading the totals after every statement ties an error to the change that caused it, and
        // makes sure totals already read once are brought up to date.
        kontrollera(g);
    }
    // A change that is rolled back leaves the totals as they were.
    {
        // The transaction is never committed, so leaving the block rolls the row back. Inside it
        // the new row must already show: 0.0001 + 1000 = 1000.0001.
        Transaktion t(lokaldatabas(s()));
        vagnrad(1, 1000, 1250);
        EXPECT_EQ(lasvagnsummor(s()).summa, kr(1000.0001));
    }
    kontrollera(steg[std::size(steg) - 1]);
    // A cart table made anew starts from its own rows.
    lokalskrivning(s(), u"DROP TABLE kundvagn"_s);
    // The dropped cart has to be created again before a row can be added. The sum is then 10, not
    // 10.0001, so nothing remains from the old table.
    skapaallaarbetstabeller(s());
    vagnrad(1, 10, 12.5);
    EXPECT_EQ(lasvagnsummor(s()).summa, kr(10));
    // A second row shows that changes to the new table are followed too: 12.5 + 6.25 = 18.75.
    vagnrad(1, 5, 6.25);
    EXPECT_EQ(lasvagnsummor(s()).summamm, kr(18.75));
}

// Profit is the sum without VAT less quantity * purchase price * price factor: 120 - 2 * 8 * 5 =
// 40. A row with purchase price 0 adds its whole sum, 30, which makes 70.
TEST_F(OrdersummaDb, Vinst) {
    EXPECT_EQ(vinst(s()), Money{});
    vagnrad(2, 120, 150, {}, 8, 5);
    EXPECT_EQ(vinst(s()), Money::kronor(40));
    vagnrad(1, 30, 37.5, {}, 0, 1);
    EXPECT_EQ(vinst(s()), Money::kronor(70));
}

TEST_F(OrdersummaDb, KassaladanSkriverStreckOchKassaboksrad) {
    s().skrivarerakning = 3;
    s().stationsbeteckning = u"Kassa 1"_s;
    // The recorder must exist before the drawer is opened, since the print documents checked below
    // are read from it.
    Inspelning inspelning;
    // This has to be a variable, because oppnalada also writes to it, as the last part of the test
    // shows.
    bool bokaoppning = true;
    ASSERT_TRUE(oppnalada(s(), bokaoppning, u"Anna Ek"_s));
    ASSERT_TRUE(oppnalada(s(), bokaoppning, u"Anna Ek"_s));
    EXPECT_EQ(kassarader(u"Öppning"_s), 2);
    const Resultat r = serverlasning(s(), u"SELECT * FROM Kassabok WHERE clientid = ?"_s, {s().klientid});
    EXPECT_EQ(r.text(0, u"Typ"_s), u"??"_s);
    EXPECT_EQ(r.text(0, u"Varref"_s), u"Anna Ek"_s);
    EXPECT_EQ(r.text(0, u"Text"_s), u"Kassa 1"_s);
    EXPECT_EQ(r.text(0, u"Datum"_s), s().arbetsdatum);
    EXPECT_EQ(r.belopp(0, u"Belopp"_s), Money{});
    EXPECT_EQ(r.text(0, u"TID"_s).size(), 5);
    // Opening the drawer makes the receipt printer chosen above the active one.
    EXPECT_EQ(s().aktivskrivare, 3);
    // The counts are asserted, not just expected, because the lines below index into the lists.
    ASSERT_EQ(inspelning.dokument.size(), 2);
    const auto texter = inspelning.dokument[0].allaTexter();
    ASSERT_EQ(texter.size(), 1);
    EXPECT_EQ(texter[0].text, u"-"_s);
    // 57 twips is about 1 mm, as an inch is 1440 twips or 25.4 mm; the tolerance takes up the
    // rounding.
    EXPECT_NEAR(mmTillTwips(texter[0].pos.x()), 57, 1);
    EXPECT_EQ(texter[0].typsnitt.storlek, 10);
    // The finishing step opens the drawer without a line; the next opening from the menu writes one again.
    bokaoppning = false;
    oppnalada(s(), bokaoppning, u"Anna Ek"_s);
    // The call sets the flag back to true by itself, so skipping the cash-book line lasts for one
    // opening: the count stays at 2 here and reaches 3 after the next call.
    EXPECT_TRUE(bokaoppning);
    EXPECT_EQ(kassarader(u"Öppning"_s), 2);
    oppnalada(s(), bokaoppning, u"Anna Ek"_s);
    EXPECT_EQ(kassarader(u"Öppning"_s), 3);
}
