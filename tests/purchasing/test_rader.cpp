// Order lines filled from the product register, computed again as their quantity changes, and the lines
// the order-point proposal appends.
#include "inkopsmiljo.h"
#include "purchasing/bestallningsrader.h"
#include "purchasing/bristlista.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the database cases: a test registers products, sets order date, lead time or browse
// direction on the shared document, and then fills fresh lines through one helper. GoogleTest
// builds a new fixture object for each test, so what one test sets on the document does not reach
// the next.
class RaderDb : public InkopDb {
protected:
    // Starts from a line holding only the product number, so everything else in the returned line
    // comes from the lookup or from the line's defaults. A wrong outcome is recorded without
    // stopping, and the line is still returned for the caller's own checks.
    Bestallningsrad fyll(const QString& nr, Produktutfall vantat = Produktutfall::Fylld) {
        Bestallningsrad r;
        r.Prodnummer = nr;
        EXPECT_EQ(fyllprodukt(s(), d, r), vantat) << nr.toStdString();
        return r;
    }
    Bestallningsdokument d;
};

TEST_F(RaderDb, ProduktFyllerRaden) {
    produkt(u"ABC123"_s, u"Lack blank"_s, 10, 1, 3, {u"Bestallningsnummer"_s, u"Enhet"_s},
            {u"L-77"_s, u"st"_s});
    produkt(u"abc7"_s, u"Utan nummer"_s, 12.345, 0.5, 0);
    produkt(u"ABC-1"_s, u"Först från streck"_s, 1, 1, 0);
    d.bestdatum = u"2010-06-18"_s;
    d.normlevtid = u"14"_s;
    Bestallningsrad r = fyll(u"ABC123"_s);
    EXPECT_EQ(r.bestnr, u"L-77"_s);
    EXPECT_EQ(r.Prodnamn, u"Lack blank"_s);
    EXPECT_EQ(r.Enhet, u"st"_s);
    EXPECT_EQ(r.inpris, Money::kronor(10));
    EXPECT_DOUBLE_EQ(r.PF, 1);
    EXPECT_DOUBLE_EQ(r.Antal, 1);
    EXPECT_DOUBLE_EQ(r.restad, 0);
    EXPECT_EQ(r.Status, u"Reg"_s);
    // 18 June plus the 14 days in normlevtid gives 2 July.
    EXPECT_EQ(r.beraknadinlev, u"2010-07-02"_s);
    // The lookup leaves the sum and delivered quantity to this call: 1 × 1 × 10 kronor gives 10,
    // and Antlev follows Antal.
    beraknarad(r);
    EXPECT_DOUBLE_EQ(r.Antlev, 1);
    EXPECT_EQ(r.summa, Money::kronor(10));

    r = fyll(u"abc7"_s);
    // The typed number comes back in upper case, and since this product has no order number of its
    // own, bestnr falls back to the product number.
    EXPECT_EQ(r.Prodnummer, u"ABC7"_s);
    EXPECT_EQ(r.bestnr, u"ABC7"_s);
    // The register price 12.345 is rounded to whole öre on the line.
    EXPECT_EQ(r.inpris, Money::franDouble(12.35));
    // An incomplete number is accepted and completed to a product that begins with it.
    EXPECT_EQ(fyll(u"ABC-"_s).Prodnummer, u"ABC-1"_s);
    fyll(u"FINNSINTE"_s, Produktutfall::FinnsEj);
    // Seventeen characters give EjUppslagen, a different outcome from a number that was looked up
    // and not found.
    fyll(u"12345678901234567"_s, Produktutfall::EjUppslagen);

    // Browsing: the next and the previous product by number.
    d.bladdring = Bladderriktning::Framat;
    // The numbers sort as ABC-1, ABC123, ABC7, so stepping from the middle one reaches a different
    // product in each direction.
    EXPECT_EQ(fyll(u"ABC123"_s).Prodnummer, u"ABC7"_s);
    d.bladdring = Bladderriktning::Bakat;
    EXPECT_EQ(fyll(u"ABC123"_s).Prodnummer, u"ABC-1"_s);
}

TEST(Leveransdatum, OrderdatumPlusLeveranstid) {
    Session s;
    // Differs from the valid order dates below, so a result built on this fallback can be told
    // apart.
    s.arbetsdatum = u"2010-06-20"_s;
    const struct {
        const char* datum;
        const char* dagar;
        const char* levdatum;
        // The order date expected after the call: an impossible or empty date is replaced in the
        // document itself by the working date. Thus 2010-02-30 with 2 days becomes 20 June,
        // delivered 22 June.
        const char* nyttDatum;
    } fall[] = {
        {"2010-06-18", "14", "2010-07-02", "2010-06-18"},  {"2010-06-18", "", "2010-06-18", "2010-06-18"},
        {"2010-06-18", "3,7", "2010-06-21", "2010-06-18"}, {"2010-06-18", "tre", "2010-06-18", "2010-06-18"},
        {"2010-02-30", "2", "2010-06-22", "2010-06-20"},   {"", "0", "2010-06-20", "2010-06-20"},
    };
    // Lead time counts whole days: "3,7" adds 3, while empty or non-numeric text adds none.
    for (const auto& f : fall) {
        Bestallningsdokument d;
        d.bestdatum = QString::fromLatin1(f.datum);
        d.normlevtid = QString::fromLatin1(f.dagar);
        EXPECT_EQ(beraknaLevdatum(s, d), QString::fromLatin1(f.levdatum)) << f.datum << " + " << f.dagar;
        EXPECT_EQ(d.bestdatum, QString::fromLatin1(f.nyttDatum));
    }
}

TEST(Radberakning, SummaOchLevererat) {
    Bestallningsrad r;
    r.Antal = 5;
    r.PF = 2;
    r.inpris = Money::kronor(10);
    r.Antlev = 3;
    beraknarad(r, false);
    // Quantity × PF × price: 5 × 2 × 10 kronor.
    EXPECT_EQ(r.summa, Money::kronor(100));
    EXPECT_DOUBLE_EQ(r.Antlev, 3); // a corrected delivery stays when the quantity did not change
    beraknarad(r);
    // Without the second argument the quantity counts as changed, so the corrected 3 is
    // overwritten by Antal.
    EXPECT_DOUBLE_EQ(r.Antlev, 5);
    r.inpris = Money::franDouble(0.333);
    r.Antal = 1;
    r.PF = 1;
    beraknarad(r);
    EXPECT_EQ(r.summa, Money::franDouble(0.33));
}

TEST_F(RaderDb, BristlistanForeslarProdukterUnderBestallningspunkten) {
    const QStringList k{u"Leverantor"_s, u"Bestallningspunkt"_s, u"Bestallningsnummer"_s, u"Enhet"_s};
    produkt(u"P1"_s, u"Ett"_s, 10.125, 2, 3, k, {u"Lev A"_s, 10, u"B-1"_s, u"l"_s});
    produkt(u"P2"_s, u"Två"_s, 1, 1, 10, k, {u"Lev A"_s, 10, u""_s, u""_s});
    produkt(u"P3"_s, u"Tre"_s, 1, 1, 0, k, {u"Lev A"_s, 0, u""_s, u""_s});
    produkt(u"P4"_s, u"Fyra"_s, 1, 1, 1, k, {u"Lev A"_s, 5, QVariant(), u""_s});
    produkt(u"P5"_s, u"Utan lager"_s, 1, 1, QVariant(), k, {u"Lev A"_s, 5, u""_s, u""_s});
    produkt(u"P6"_s, u"Annan lev"_s, 1, 1, 0, k, {u"Lev B"_s, 5, u""_s, u""_s});
    produkt(u"P7"_s, u"Minus"_s, 1, 1, -2, k, {u"Lev A"_s, 10, u""_s, u""_s});
    produkt(u"P8"_s, u"Annat bolag"_s, 1, 1, 0, k, {u"Lev A"_s, 5, u""_s, u""_s}, u"ANNAT"_s);
    // Hides the fixture's document of the same name; this test uses only the local one.
    Bestallningsdokument d;
    d.levnamn = u"Lev A"_s;
    d.bestdatum = u"2010-01-01"_s;
    // A line already in the order shows that the proposal appends after it: it stays at index 0,
    // and the proposed lines still number from 1.
    laggtillbestrad(s(), Bestallningsrad{});
    // P1, P4 and P7 qualify. P2 stands exactly at its order point, P3 has both at 0, P5 has null
    // stock, and P6 and P8 belong to another supplier and another company.
    EXPECT_EQ(bristlista(s(), d), 3);
    EXPECT_EQ(d.bestdatum, u"2010-06-18"_s);
    auto rader = lasbestallningsrader(s());
    ASSERT_EQ(rader.size(), 4u);
    const Bestallningsrad& p1 = rader[1];
    EXPECT_EQ(p1.ordning, 1);
    EXPECT_EQ(p1.Prodnummer, u"P1"_s);
    EXPECT_EQ(p1.bestnr, u"B-1"_s);
    EXPECT_EQ(p1.Enhet, u"l"_s);
    // Order point minus stock, 10 − 3; the delivered quantity is preset to the same figure.
    EXPECT_DOUBLE_EQ(p1.Antal, 7);
    EXPECT_DOUBLE_EQ(p1.Antlev, 7);
    // 7 × 2 × 10.125 = 141.75; rounding the price to 10.13 first would have given 141.82.
    EXPECT_EQ(p1.summa, Money::franDouble(141.75));
    EXPECT_EQ(p1.Status, u"Reg"_s);
    EXPECT_EQ(p1.beraknadinlev, u"2010-06-18"_s);
    EXPECT_EQ(rader[2].Prodnummer, u"P4"_s);
    // A null order number in the register falls back to the product number.
    EXPECT_EQ(rader[2].bestnr, u"P4"_s);
    EXPECT_DOUBLE_EQ(rader[2].Antal, 4);
    EXPECT_EQ(rader[2].ordning, 2);
    EXPECT_EQ(rader[3].Prodnummer, u"P7"_s);
    // Negative stock adds to the need: 10 − (−2) = 12.
    EXPECT_DOUBLE_EQ(rader[3].Antal, 12);

    // Twice: every product again, numbered from 1.
    EXPECT_EQ(bristlista(s(), d), 3);
    // Replaces the rows that p1 refers to, so p1 must not be read after this point.
    rader = lasbestallningsrader(s());
    // The blank line plus two batches of three; index 4 is where the second batch begins.
    ASSERT_EQ(rader.size(), 7u);
    EXPECT_EQ(rader[4].ordning, 1);

    // No product qualifies: the date stays, nothing is added.
    d.levnamn = u"Ingen"_s;
    d.bestdatum = u"2010-01-01"_s;
    EXPECT_EQ(bristlista(s(), d), 0);
    EXPECT_EQ(d.bestdatum, u"2010-01-01"_s);
}

} // namespace
