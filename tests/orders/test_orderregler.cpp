// The rules of a cart row on plain values: the row amounts of each order format after an edit, the row
// filled from a priced product, the cursor rule, the cleaning of typed cells and the inserted row's key.
#include "orders/betalning.h"
#include "orders/kundvagn.h"
#include "orders/orderhuvud.h"
#include "orders/ordertal.h"
#include "orders/radberakning.h"
#include "test_ordermiljo.h"

#include <gtest/gtest.h>

namespace {

Money kr(double d) {
    return Money::franDouble(d);
}

Radvillkor villkor(const char* format, const char* grupp = "") {
    Radvillkor v;
    v.orderformat = QString::fromUtf8(format);
    v.moms1 = 0.25;
    v.moms4 = 0.2;
    v.kundgrupp = QString::fromUtf8(grupp);
    return v;
}

// A row as the product entry or a loader leaves it, before an edit.
struct Radfall {
    const char* namn;
    const char* format;
    const char* grupp;
    const char* produkt;
    double antal, rest, pf;
    double apris, aprismm, ca, camm, rabatt, inpris;
    int kolumn; // the edited column, its new value already in the row
    // expected
    double e_apris, e_aprismm, e_enhetspris, e_perenhet, e_summa, e_summamm, e_rabatt, e_ca, e_camm, e_inpris,
        e_pf;
};

} // namespace

TEST(Radberakning, RadbeloppPerOrderformatOchRedigeradKolumn) {
    const Radfall fall[] = {
        // MedPrisFaktor: the price is per price unit and the sum takes the price factor.
        {"medprisfaktor",
         "MedPrisFaktor",
         "",
         "P1",
         3,
         1,
         2,
         10,
         0,
         0,
         0,
         0,
         5,
         KolApris,
         10,
         12.5,
         10,
         5,
         40,
         50,
         0,
         10,
         12.5,
         5,
         2},
        // Färg: the price is per sold unit.
        {"farg",   "Färg", "",  "P1", 2,  0,   4,   100, 0,   100, 125, 0, 50,
         KolApris, 100,    125, 25,   25, 200, 250, 0,   100, 125, 50,  4},
        // Normal: the sum takes the price factor on top of the price.
        {"normal", "Normal", "", "P1", 1,  0,  2,  20,   25, 10,   12.5, 0, 5,
         KolAntal, 20,       25, 20,   10, 40, 50, -100, 10, 12.5, 5,    2},
        // A back order typed: the row is reckoned for what it delivers now, as a quantity typed is.
        {"rest",  "Färg", "",  "P1", 3,   2,   1,   200, 250, 200, 250, 0, 120,
         KolRest, 200,    250, 200,  200, 200, 250, 0,   200, 250, 120, 1},
        // A price with VAT typed: the price without VAT and the discount against the list price.
        {"aprismm",  "Normal", "",  "P1", 1,   0,   1,   0,  125, 125,    156.25, 0, 5,
         KolAprisMM, 100,      125, 100,  100, 100, 125, 20, 125, 156.25, 5,      1},
        // A discount typed: the price from the list price.
        {"rabatt",  "Normal", "", "P1", 1,  0,  1,  80, 100, 80,  100, 10, 5,
         KolRabatt, 72,       90, 72,   72, 72, 90, 10, 80,  100, 5,   1},
        {"camm",  "Normal", "",  "P1", 1,  0,  1,   80, 100, 0,   100, 0, 5,
         KolCaMM, 80,       100, 80,   80, 80, 100, 0,  80,  100, 5,   1},
        {"caexmoms",      "Normal", "",  "P1", 1,  0,  1,   80, 100, 80,  0, 0, 5,
         KolCaPrisExmoms, 80,       100, 80,   80, 80, 100, 0,  80,  100, 5, 1},
        // A price typed on a row without purchase and list price: both come from the price.
        {"utanpriser", "Normal", "",   "P1", 1,  0,  1,    50, 0,  0,    0,  7, 0,
         KolApris,     50,       62.5, 50,   50, 50, 62.5, 0,  50, 62.5, 35, 1},
        // The same with VAT: the list price follows, but the discount is reckoned against the old list price
        // (none), so the row keeps its discount.
        {"utanpriserMM", "Normal", "",   "P1", 1,  0,  1,    0, 62.5, 0,    0,  7, 0,
         KolAprisMM,     50,       62.5, 50,   50, 50, 62.5, 7, 50,   62.5, 35, 1},
        // Group discounts follow the edited row's own product.
        {"gruppS", "Normal", "S",   "VERKTYG", 1,  0,  1,     100, 0,   0,   0, 0, 5,
         KolApris, 90,       112.5, 90,        90, 90, 112.5, 10,  100, 125, 5, 1},
        {"gruppM", "Normal", "M",    "ÖVRIGT", 1,  0,  1,     100, 0,   0,   0, 0, 5,
         KolApris, 85,       106.25, 85,       85, 85, 106.2, 15,  100, 125, 5, 1},
        {"gruppMannan", "Normal", "M", "P1", 1,   0,   1,   100, 0,   0,   0, 0, 5,
         KolApris,      100,      125, 100,  100, 100, 125, 0,   100, 125, 5, 1},
        // A quantity on a row without price factor gives it price factor 1.
        {"pfnoll", "Normal", "",   "P1", 2,  0,  0,  10, 12.5, 10,   12.5, 0, 5,
         KolAntal, 10,       12.5, 10,   10, 20, 25, 0,  10,   12.5, 5,    1},
    };
    for (const Radfall& f : fall) {
        Kundvagnsrad r;
        r.produktnummer = QString::fromUtf8(f.produkt);
        r.antal = f.antal;
        r.rest = f.rest;
        r.prisfaktor = f.pf;
        r.apris = kr(f.apris);
        r.aprismm = kr(f.aprismm);
        r.caenhetspris = kr(f.ca);
        r.camm = kr(f.camm);
        r.rabatt = f.rabatt;
        r.inpris = kr(f.inpris);
        const Radberakning rb = radberakning(r, f.kolumn, villkor(f.format, f.grupp));
        EXPECT_EQ(rb.inpris, kr(f.inpris)) << f.namn;
        EXPECT_EQ(r.apris, kr(f.e_apris)) << f.namn;
        EXPECT_EQ(r.aprismm, kr(f.e_aprismm)) << f.namn;
        EXPECT_EQ(r.enhetspris, kr(f.e_enhetspris)) << f.namn;
        EXPECT_EQ(r.perenhet, kr(f.e_perenhet)) << f.namn;
        EXPECT_EQ(r.summa, kr(f.e_summa)) << f.namn;
        EXPECT_EQ(r.summamm, kr(f.e_summamm)) << f.namn;
        EXPECT_NEAR(r.rabatt, f.e_rabatt, 1e-9) << f.namn;
        EXPECT_EQ(r.caenhetspris, kr(f.e_ca)) << f.namn;
        EXPECT_EQ(r.camm, kr(f.e_camm)) << f.namn;
        EXPECT_EQ(r.inpris, kr(f.e_inpris)) << f.namn;
        EXPECT_EQ(r.prisfaktor, f.e_pf) << f.namn;
        EXPECT_TRUE(rb.skrivna.test(KolSumma)) << f.namn;
    }
}

TEST(Radberakning, NollIPrisfaktorOchListprisLamnarKolumnerna) {
    // No quantity and no price factor: the price factor stays 0, the price per unit is left, the sum is 0.
    Kundvagnsrad r;
    r.apris = kr(10);
    r.perenhet = kr(7);
    r.rabatt = 3;
    radberakning(r, KolAntal, villkor("Normal"));
    EXPECT_EQ(r.prisfaktor, 0);
    EXPECT_EQ(r.perenhet, kr(7));
    EXPECT_EQ(r.summa, Money{});
    EXPECT_EQ(r.rabatt, 3); // no list price: the discount stays
    // Under "Färg" the unit price of such a row is 0.
    Kundvagnsrad f;
    f.apris = kr(10);
    f.enhetspris = kr(9);
    radberakning(f, KolPF, villkor("Färg"));
    EXPECT_EQ(f.enhetspris, Money{});
}

TEST(Radberakning, AvrundningTillTiondelarOchUtan) {
    Kundvagnsrad r;
    r.antal = 3;
    r.prisfaktor = 1;
    r.apris = kr(4.115);
    Radvillkor v = villkor("Normal");
    radberakning(r, KolAntal, v);
    EXPECT_EQ(r.summa, kr(12.3));   // 12.345 to tenths: Int(123.45 + 0.499) / 10, a half goes down
    EXPECT_EQ(r.summamm, kr(15.4)); // from the rounded sum: 15.375 to tenths
    v.ejavrundning = 1;
    radberakning(r, KolAntal, v);
    EXPECT_EQ(r.summa, kr(12.345));
    EXPECT_EQ(r.summamm, kr(15.4313));
}

TEST(Radberakning, AndraKolumnerRaknarIngenting) {
    for (int k : {KolProduktnummer, KolProduktnamn, KolEnhet, KolInpris, KolAnteckning, KolStatus}) {
        Kundvagnsrad r;
        r.antal = 2;
        r.apris = kr(10);
        const Radberakning rb = radberakning(r, k, villkor("Normal"));
        EXPECT_TRUE(rb.skrivna.none()) << k;
        EXPECT_EQ(r.summa, Money{}) << k;
    }
}

TEST(Radfyllning, ProduktensVardenPerOrderformat) {
    Orderprodukt p;
    p.nummer = QStringLiteral("F100");
    p.namn = QStringLiteral("Täckfärg");
    p.inpris = kr(12);
    p.prisfaktor = 4;
    p.utpris1 = kr(25);
    p.enhet = QStringLiteral("L");
    p.grupp = QStringLiteral("F1");
    p.konto = QStringLiteral("3010");
    p.antiforpack = QStringLiteral("6");
    struct {
        const char* format;
        double apris, aprismm, ca, camm;
    } fall[] = {
        {"Färg", 80, 100, 100, 125},
        {"Normal", 80, 100, 25, 31.25},
        {"MedPrisFaktor", 20, 25, 25, 31.25},
    };
    for (const auto& f : fall) {
        Kundvagnsrad r;
        const Radfyllning u = fyllrad(r, p, kr(20), villkor(f.format), false);
        EXPECT_EQ(r.apris, kr(f.apris)) << f.format;
        EXPECT_EQ(r.aprismm, kr(f.aprismm)) << f.format;
        EXPECT_EQ(r.caenhetspris, kr(f.ca)) << f.format;
        EXPECT_EQ(r.camm, kr(f.camm)) << f.format;
        EXPECT_EQ(r.antal, 1) << f.format;
        EXPECT_EQ(r.prisfaktor, 4);
        EXPECT_EQ(r.produktnamn, p.namn);
        EXPECT_EQ(r.inpris, kr(12));
        EXPECT_EQ(r.enhet, QStringLiteral("L"));
        EXPECT_EQ(r.pgrupp, QStringLiteral("F1"));
        EXPECT_EQ(r.konto, QStringLiteral("3010"));
        EXPECT_EQ(r.antiforpackning, QStringLiteral("6"));
        EXPECT_EQ(u.utpris1, kr(25));
    }
    // A quantity already on the row stays; the list price is rounded to tenths.
    Kundvagnsrad r;
    r.antal = 5;
    p.utpris1 = kr(25.06);
    const Radfyllning u = fyllrad(r, p, kr(20), villkor("Normal"), false);
    EXPECT_EQ(r.antal, 5);
    EXPECT_EQ(u.utpris1, kr(25.1));
    // Under "Färg" the list price with VAT may be rounded to kronor.
    Kundvagnsrad k;
    p.prisfaktor = 1;
    p.utpris1 = kr(10.1);
    fyllrad(k, p, kr(10), villkor("Färg"), true);
    EXPECT_EQ(k.camm, kr(13));
}

TEST(Radfyllning, KundgruppMFarTjugoProcentTillsListprisetGerRabatten) {
    Orderprodukt p;
    p.nummer = QStringLiteral("P1");
    p.inpris = kr(5);
    p.prisfaktor = 1;
    Kundvagnsrad r;
    fyllrad(r, p, kr(40), villkor("Normal", "M"), false);
    radberakning(r, KolAntal, villkor("Normal", "M"));
    EXPECT_EQ(r.rabatt, 20); // no list price: the 20 stands
    p.utpris1 = kr(50);
    Kundvagnsrad m;
    fyllrad(m, p, kr(40), villkor("Normal", "M"), false);
    radberakning(m, KolAntal, villkor("Normal", "M"));
    EXPECT_NEAR(m.rabatt, 20, 1e-9); // 40 against 50
    p.utpris1 = kr(80);
    Kundvagnsrad n;
    fyllrad(n, p, kr(40), villkor("Normal", "M"), false);
    radberakning(n, KolAntal, villkor("Normal", "M"));
    EXPECT_NEAR(n.rabatt, 50, 1e-9);
}

TEST(Radmarkor, VartMarkorenGarEfterEnOmrakning) {
    struct {
        bool inprisNoll;
        int kolumn;
        bool prishopp;
        const char* momstyp;
        int rad, e_rad, e_kolumn;
        bool e_prishopp;
    } fall[] = {
        {true, KolAntal, false, "4", 3, 3, KolAprisMM, true}, // a quantity on a row without purchase price
        {true, KolAntal, false, "1", 3, 3, KolApris, true},
        {true, KolApris, true, "1", 3, 3, KolApris, false}, // the price typed there keeps the cursor
        {false, KolAntal, true, "1", 3, 3, KolAntal, false},
        {false, KolAntal, false, "1", 3, 4, KolProduktnummer, false},
        {false, KolAprisMM, false, "4", 9, 10, KolProduktnummer, false},
        {false, KolApris, false, "1", 0, 1, KolProduktnummer, false},
        {false, KolRabatt, false, "1", 2, 2, KolRabatt, false},
        {false, KolPF, false, "1", 2, 2, KolPF, false},
    };
    for (const auto& f : fall) {
        const Markor m = radmarkor(f.inprisNoll, f.rad, f.kolumn, f.prishopp, QString::fromLatin1(f.momstyp));
        EXPECT_EQ(m.rad, f.e_rad) << f.kolumn << f.momstyp;
        EXPECT_EQ(m.kolumn, f.e_kolumn) << f.kolumn << f.momstyp;
        EXPECT_EQ(m.prishopp, f.e_prishopp) << f.kolumn << f.momstyp;
    }
}

TEST(Kundvagnscell, InskrivnaVardenLagrasSomGridetTarEmotDem) {
    struct {
        int kolumn;
        const char* text;
        bool godtas;
        QVariant varde;
    } fall[] = {
        {KolAntal, "1,5", true, 1.5},
        {KolAntal, "12 st", true, 12.0},
        {KolApris, "abc", true, 0.0},
        {KolRabatt, "1 000,5", true, 1000.5},
        {KolPF, "-2", true, -2.0},
        {KolProduktnamn, "Pensel, 50 mm", true, QStringLiteral("Pensel, 50 mm")},
        {KolAnteckning, "Momsfri", true, QStringLiteral("Momsfri")},
        {KolCaMM, "100,5", true, 100.5},
        {KolCaPrisExmoms, "80.25", true, 80.25},
        {KolRest, "abc", false, {}},
        {KolInpris, "12 kr", false, {}},
        {KolRest, "", true, QVariant()},
    };
    for (const auto& f : fall) {
        const auto v = tolkacell(f.kolumn, QString::fromUtf8(f.text));
        ASSERT_EQ(v.has_value(), f.godtas) << f.kolumn << f.text;
        if (!v) continue;
        EXPECT_EQ(v->isNull(), f.varde.isNull()) << f.text;
        if (f.varde.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(v->toDouble(), f.varde.toDouble()) << f.text;
        } else if (!f.varde.isNull()) {
            EXPECT_EQ(v->toString(), f.varde.toString()) << f.text;
        }
    }
}

TEST(Kundvagnscell, LedandeTalLasesSomDetSkrivs) {
    struct {
        const char* text;
        double tal;
    } fall[] = {{"12 st", 12},      {"1.5", 1.5},   {"0,5", 0},   {"abc", 0}, {"", 0},
                {" -3.25x", -3.25}, {"1 2 3", 123}, {"2e2", 200}, {"4", 4},   {".5", 0.5}};
    for (const auto& f : fall)
        EXPECT_DOUBLE_EQ(ledandetal(QString::fromUtf8(f.text)), f.tal) << f.text;
    EXPECT_EQ(taltext(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(taltext(10.0), QStringLiteral("10"));
    EXPECT_EQ(pengatext(kr(1250)), QStringLiteral("1 250,00"));
}

TEST(Infoga, NyaRaderStarOvanforDenAktuellaIDenOrdningDeInfogades) {
    double steg = 0;
    EXPECT_DOUBLE_EQ(infogaordning(5.0, steg), 4.999);
    EXPECT_DOUBLE_EQ(infogaordning(5.0, steg), 4.998);
    // The counter is never reset: a row without key later gets the next step below 0.
    EXPECT_DOUBLE_EQ(infogaordning(std::nullopt, steg), -0.003);
    double nytt = 0;
    EXPECT_DOUBLE_EQ(infogaordning(std::nullopt, nytt), -0.001);
}

TEST(Kundhuvud, KundensVardenIHuvudet) {
    Aktuellaposter a;
    a.aktkundnummer = QStringLiteral("10");
    a.aktkundnamn = QStringLiteral("Färghuset");
    a.aktkundgrundnominering = 3;
    a.aktkundkreditdagar = 30;
    a.aktkundrabatt = 2.5;
    a.aktkundkomment2 = QStringLiteral("Ref 7");
    const Kundhuvud h = kundrubriker(a);
    EXPECT_EQ(h.kundnummer, QStringLiteral("10"));
    EXPECT_EQ(h.v, QString());
    EXPECT_EQ(h.valut, QStringLiteral("(SEK)"));
    EXPECT_EQ(a.aktkundvaluta, QStringLiteral("SEK")); // the record holds "SEK" from then on
    EXPECT_EQ(h.prislistanr, 3);
    EXPECT_EQ(h.kreditdagar, QStringLiteral("30"));
    EXPECT_EQ(h.exrabatt, QStringLiteral("2,5"));
    EXPECT_EQ(h.ertordernr, QStringLiteral("Ref 7"));
    EXPECT_TRUE(h.meddelanden.isEmpty());

    struct {
        int antal;
        double senast;
        const char* nsernr;
    } serier[] = {{12, 12, "1"}, {12, 3, "4"}, {0, 7, "7"}};
    for (const auto& f : serier) {
        a.aktkundserieantal = int16_t(f.antal);
        a.aktkundseriesenast = f.senast;
        const Kundhuvud s = kundrubriker(a);
        EXPECT_EQ(s.nsernr, QString::fromLatin1(f.nsernr)) << f.antal << f.senast;
        EXPECT_EQ(s.antser, QString::number(f.antal));
    }
}

TEST(Kundhuvud, VarningarIOrdning) {
    Aktuellaposter a;
    a.aktkundtyp = QStringLiteral("Ej aktiv");
    a.aktkundkreditstatus = QStringLiteral("Varning");
    Kundhuvud h = kundrubriker(a);
    EXPECT_EQ(h.meddelanden, (QStringList{QStringLiteral("Ej aktiv kund - Kontakta ekonomiavdelningen!"),
                                          QStringLiteral("Kontakta ekonomiavdelningen!")}));
    EXPECT_TRUE(h.kreditvarning);
    a.aktkundtyp.clear();
    a.aktkundkreditstatus = QStringLiteral("Stopp");
    h = kundrubriker(a);
    EXPECT_EQ(h.meddelanden, QStringList{QStringLiteral("Kreditstopp - Kontakta ekonomiavdelningen!")});
    EXPECT_FALSE(h.kreditvarning);
}

TEST(Saljarkod, KodenMasteStammaExaktOchListanSlutarVidForstaTommaKod) {
    const QList<Varref> lista{{QStringLiteral("Anna Ek"), QStringLiteral("ae")},
                              {QStringLiteral("Bo Ask"), QStringLiteral("BA")},
                              {QStringLiteral("Tom"), QString()},
                              {QStringLiteral("Cecilia"), QStringLiteral("cc")}};
    EXPECT_EQ(saljarnamn(lista, QStringLiteral("BA")), QStringLiteral("Bo Ask"));
    EXPECT_FALSE(saljarnamn(lista, QStringLiteral("ba")));
    EXPECT_FALSE(saljarnamn(lista, QStringLiteral("cc")));
    EXPECT_FALSE(saljarnamn(lista, QString()));
}

TEST(Betalningsbox, EnLasareForRutorna) {
    struct Fall {
        const char* text;
        std::optional<Money> vantat;
    } fall[] = {
        {"", Money{}},
        {"  ", Money{}},
        {"125,50", Money::franRa(1255000)},
        {"1000 kr", Money::kronor(1000)},
        {"500 kr", Money::kronor(500)},
        {"-50", Money::kronor(-50)},
        {",5", Money::franRa(5000)},
        {"kr 100", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(lasbetalningsbox(QString::fromUtf8(f.text)), f.vantat) << f.text;
}
