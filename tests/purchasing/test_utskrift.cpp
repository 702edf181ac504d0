// The printed purchase order on the invoice layout: the header from the window's order, one line per order
// line 4 mm apart from 94 mm, the page break past 220 mm, and the closing lines.
#include "inkopsmiljo.h"
#include "printing/dokument.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"
#include "printing/utskrposition.h"
#include "purchasing/bestallningsutskrift.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Where a text placed at millimetres times 57 twips lands, in millimetres.
double tw(double mm) {
    // A millimetre is 1440/25.4, about 56.69 twips, so the factor 57 moves everything out by about
    // half a percent: 94 mm lands near 94.5 mm. Comparing with the bare millimetre value would
    // miss the 0.01 tolerance used below.
    return twipsTillMm(mm * 57);
}

// Holds the session settings and the order head d that every test here prints from. A test changes
// s() or its lines first and then calls skriv, which reads both at that moment.
class UtskriftDb : public InkopDb {
protected:
    void SetUp() override {
        InkopDb::SetUp();
        standardfaktura(s());
        s().ftgfirmanamn = u"Färghuset AB"_s;
        s().ftgbankgiro = u"123-4567"_s;
        d.bestnr = u"1005"_s;
        d.levnamn = u"Färgkompaniet"_s;
        d.telefaxr = u"08-1"_s;
        d.varkundnr = u"K9"_s;
        d.markning = u"Bygget"_s;
        d.varref = u"Anna"_s;
        d.ant = u"Ring"_s;
    }
    // The recorder must exist before the print so that it catches the document. The checks are
    // EXPECT because ASSERT needs a void function; if nothing was caught, value(0) gives an empty
    // document and the searches for texts in it find nothing.
    Dokument skriv(const std::vector<Bestallningsrad>& rader) {
        Inspelning insp;
        Skrivare p(s());
        EXPECT_TRUE(stdbestutskrift(s(), p, d, rader));
        EXPECT_EQ(insp.dokument.size(), 1);
        return insp.dokument.value(0);
    }
    // Finds the first item whose whole text equals the one given. Pages count from 1, and 0
    // searches the entire document.
    static std::optional<Ritpost> post(const Dokument& dok, const QString& text, int sida = 0) {
        for (const Ritpost& p : sida == 0 ? dok.allaTexter() : dok.texter(sida))
            if (p.text == text) return p;
        return std::nullopt;
    }
    static std::vector<Bestallningsrad> rader(int n) {
        std::vector<Bestallningsrad> r(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            r[size_t(i)].bestnr = u"B%1"_s.arg(i + 1);
            r[size_t(i)].Prodnamn = u"Vara %1"_s.arg(i + 1);
            r[size_t(i)].Antal = i + 1;
        }
        return r;
    }
    Bestallningsdokument d;
};

TEST_F(UtskriftDb, HuvudRaderOchSlut) {
    // The order line below asks for p1 in lower case. The text 6 expected on the printout is this
    // product's Antiforpack, so the lookup has to ignore case.
    produkt(u"P1"_s, u"Lack"_s, 1, 1, 0, {u"Antiforpack"_s}, {u"6"_s});
    std::vector<Bestallningsrad> r(2);
    r[0].Prodnummer = u"p1"_s;
    r[0].bestnr = u"L-77"_s;
    r[0].Prodnamn = u"Lack blank"_s;
    r[0].Enhet = u"l"_s;
    r[0].Antal = 2.999;
    r[1].Prodnummer = u"SAKNAS"_s;
    r[1].bestnr = u"12345678901234567"_s;
    r[1].Prodnamn = u"Lång"_s;
    s().ftgtextrad = -1;
    const Dokument dok = skriv(r);
    ASSERT_EQ(dok.antalsidor(), 1);
    const auto rubrik = post(dok, u"Beställning"_s);
    ASSERT_TRUE(rubrik);
    EXPECT_NEAR(rubrik->pos.x(), 160, 0.01);
    EXPECT_TRUE(rubrik->typsnitt.fet);
    for (const QString& t : {u"1005"_s, u"Färgkompaniet"_s, u"Telefaxnr."_s, u":08-1"_s, u"Vår kundnr "_s,
                             u":K9"_s, u":Bygget"_s, u"Vår referens"_s, u":Anna"_s, u":Ring"_s,
                             u"2010-06-18"_s, u"Färghuset AB"_s, u"123-4567"_s, u"Original"_s, u"6"_s})
        EXPECT_TRUE(post(dok, t)) << t.toStdString();
    EXPECT_FALSE(post(dok, u"Leveransaddress"_s));
    // This heading belongs to continuation pages, as the page break test shows, so an order of one
    // page has none.
    EXPECT_FALSE(post(dok, u"Best.nr."_s));
    const auto forsta = post(dok, u"L-77"_s);
    ASSERT_TRUE(forsta);
    EXPECT_NEAR(forsta->pos.x(), tw(20), 0.01);
    EXPECT_NEAR(forsta->pos.y(), tw(94), 0.01);
    const auto antal = post(dok, u"2,99"_s);
    ASSERT_TRUE(antal);
    EXPECT_LT(antal->pos.x(), tw(133));
    // A long order number stands at the description's place; an empty quantity prints nothing.
    const auto lang = post(dok, u"12345678901234567"_s);
    ASSERT_TRUE(lang);
    EXPECT_NEAR(lang->pos.x(), tw(50), 0.01);
    EXPECT_NEAR(lang->pos.y(), tw(98), 0.01);
    const auto slut = post(dok, u"Vi härmed beställer ovanstående varor"_s);
    ASSERT_TRUE(slut);
    // The two lines stand at 94 and 98 mm and the next place would be 102, so one line of 4 mm is
    // left empty before the closing text.
    EXPECT_NEAR(slut->pos.y(), tw(106), 0.01);
    EXPECT_TRUE(post(dok, u"Sida 1"_s));
}

// Line n stands at 94 + 4(n - 1) mm. After 31 lines the next place is 218 mm, still within 220;
// after 32 it is 222, so the page breaks although no order line remains, and the closing text goes
// to page 2.
TEST_F(UtskriftDb, SidbrytningEfterTrettiotvaRader) {
    s().ftgbesoksadress1 = u"Lagret"_s;
    Dokument dok = skriv(rader(31));
    EXPECT_EQ(dok.antalsidor(), 1);
    dok = skriv(rader(32));
    ASSERT_EQ(dok.antalsidor(), 2);
    EXPECT_TRUE(post(dok, u"Sida 1"_s, 1));
    EXPECT_TRUE(post(dok, u"Sida 2"_s, 2));
    EXPECT_TRUE(post(dok, u"Leveransaddress"_s, 1));
    EXPECT_FALSE(post(dok, u"Leveransaddress"_s, 2));
    EXPECT_TRUE(post(dok, u"Best.nr."_s, 2));
    EXPECT_TRUE(post(dok, u":1005"_s, 2));
    EXPECT_TRUE(post(dok, u"Vi härmed beställer ovanstående varor"_s, 2));
    EXPECT_TRUE(post(dok, QString(90, u'_'), 1));
    // With pre-printed forms the foot is left out at the break, but the last page has it.
    s().ftgfortryckbankgiro = 1;
    dok = skriv(rader(32));
    EXPECT_FALSE(post(dok, QString(90, u'_'), 1));
    EXPECT_TRUE(post(dok, QString(90, u'_'), 2));
}

// Decimals are cut, not rounded: 1.239 gives 1,23. A value a hair below a hundredth still counts
// as having reached it, so 1.99999 gives 2 while 2.999 stays 2,99. What is cut to zero, such as
// 0.004, prints nothing.
TEST(Bestantal, AvkortatTillTvaDecimaler) {
    const struct {
        double antal;
        const char* text;
    } fall[] = {{12, "12"}, {2.5, "2,5"}, {1.239, "1,23"}, {2.999, "2,99"},
                {0, ""},    {0.004, ""},  {1.99999, "2"}};
    for (const auto& f : fall)
        EXPECT_EQ(bestantaltext(f.antal), QString::fromLatin1(f.text)) << f.antal;
}

} // namespace
