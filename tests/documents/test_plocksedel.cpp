// The pick list: the delivery note's header without prices, the quantity to pick on every row, text rows,
// the back-order mark on later pages, the signature line and the copy label, and a layout that cannot be
// read.
#include "documents/plocksedel.h"
#include "dokumentmiljo.h"

#include "core/dialoger.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PlocksedelDb : public DokumentDb {
protected:
    // Prints one pick list and hands back the document. The checks are EXPECT because a function
    // with a return value cannot use ASSERT, and value(0) gives a default document when nothing
    // was printed instead of reading past the list.
    Dokument plocksedel(const Dokumenthuvud& h) {
        Dokumentutfall u;
        const QList<Dokument> d = skriv([&](Skrivare& p) { u = skrivplocksedel(s(), p, h); });
        EXPECT_EQ(d.size(), 1);
        EXPECT_TRUE(u.skriven);
        return d.value(0);
    }
    // The header most tests here start from. Its values are those the tests look for: 5001 comes
    // out as "0005001" in the number field and as ":  5001" at the order number.
    static Dokumenthuvud plockhuvud() {
        Dokumenthuvud h = huvud();
        h.utskriftsnummer = 5001;
        h.kopiatext = u"Lagerkopia"_s;
        h.LAND = u"Norge"_s;
        h.kundtelefon = u"08-55 55"_s;
        h.Erref = u"Kalle"_s;
        return h;
    }
    // The texts on row line y (mm) of a page whose left edge, or right edge, is at x.
    static QStringList vid(const Dokument& d, int sida, double y, double x, bool hoger = false) {
        // All matches are collected, so comparing the result with a list of one text also proves
        // that nothing else is printed in that spot. With hoger the right edge is compared, which
        // stays put for right-aligned figures whatever their width.
        QStringList t;
        for (const Ritpost& p : d.texter(sida))
            if (nara(p.pos.y(), tw(y)) && nara(hoger ? hogerkant(p) : p.pos.x(), tw(x), 0.03)) t << p.text;
        return t;
    }
};

TEST_F(PlocksedelDb, SidhuvudUtanPriser) {
    const Dokument d = plocksedel(plockhuvud());
    const struct {
        double x, y;
        QString text;
    } falt[] = {
        {160, 1, u"Plocksedel"_s}, {160, 8, u"Nummer: "_s},          {175, 8, u"0005001"_s},
        {150, 18, u"Datum "_s},    {165, 18, u"2010-06-18"_s},       {150, 22, u"Kundnr. "_s},
        {165, 22, u"100"_s},       {110, 38, u"Målarfirman Berg"_s}, {110, 56, u"Norge"_s},
        {20, 64, u"Telefon"_s},    {40, 64, u": 08-55 55"_s},        {110, 64, u"Er ref"_s},
        {139, 64, u":  Kalle"_s},  {20, 76, u"Ordernummer"_s},       {45, 76, u":  5001"_s},
    };
    // Blanks count in these comparisons: ":  Kalle" has two after the colon and ": 08-55 55" has
    // one.
    for (const auto& f : falt)
        EXPECT_EQ(texterVid(d, 1, f.x, f.y), QStringList{f.text}) << f.text.toStdString();
    // Only the form of the time is checked, since its value is not fixed by the header. If nothing
    // is printed there, value(0) is an empty string and the match fails.
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d$"_s).match(texterVid(d, 1, 185, 18).value(0)).hasMatch());
    // The bold texts at 88 mm are taken in drawing order and compared as a whole list, so an extra
    // heading such as a price column fails the test just as a missing one does.
    QStringList rubriker;
    for (const Ritpost& p : d.texter(1))
        if (p.typsnitt.fet && nara(p.pos.y(), 88)) rubriker << p.text;
    EXPECT_EQ(rubriker, (QStringList{u"Produktnr."_s, u"Produktnamn"_s, u"Ant/fp."_s, u"Enh"_s, u"Antal"_s}));
}

// The rows lie 4 mm apart from 94 mm, in the order they are added: P1 at 94, P2 at 98, P3 at 102,
// the text row at 106 and the sixteen-character product at 110.
TEST_F(PlocksedelDb, AttPlockaArAntalMinusRest) {
    const QStringList k{u"Enhet"_s, u"Antiförpackning"_s, u"Rest"_s, u"Caenhetspris"_s, u"apris"_s};
    // The three rows cover the cases of the back order: 5 − 2 = 3, a null that counts as nothing
    // and leaves 5, and a zero that leaves 2.5, printed as "2,5".
    rad(u"P1"_s, u"Vit"_s, 5, k, {u"L"_s, u"3"_s, 2.0, 100.0, 90.0});
    rad(u"P2"_s, u"Blå"_s, 5, k, {u"L"_s, u""_s, QVariant(), 100.0, 90.0});
    rad(u"P3"_s, u"Röd"_s, 2.5, k, {u"L"_s, u""_s, 0.0, 100.0, 90.0});
    rad(u"12345678901234567"_s, u"Syns inte"_s, 0);
    // Sixteen characters is the longest number here that still counts as a product, so this row
    // pins the limit from below and the one above it from the other side.
    rad(u"1234567890123456"_s, u"Sexton tecken"_s, 1);
    // The cart is filled once and printed under both settings. Only the text row's column may
    // differ between them: 20 mm with 0 and 45 mm with -1.
    for (int textrad : {0, -1}) {
        SCOPED_TRACE(textrad);
        s().ftgtextrad = int16_t(textrad);
        const Dokument d = plocksedel(plockhuvud());
        EXPECT_EQ(vid(d, 1, 94, 128, true), QStringList{u"3"_s});
        EXPECT_EQ(vid(d, 1, 98, 128, true), QStringList{u"5"_s});
        EXPECT_EQ(vid(d, 1, 102, 128, true), QStringList{u"2,5"_s});
        // This "3" is the package text, with its left edge at 102 mm. The quantity on the same row
        // is also 3, but is found by its right edge at 128 mm.
        EXPECT_EQ(vid(d, 1, 94, 102), QStringList{u"3"_s});
        EXPECT_EQ(vid(d, 1, 94, 110), QStringList{u"L"_s});
        // A product number of 17 characters is a text row: only the text, in the name column with -1.
        EXPECT_EQ(vid(d, 1, 106, textrad == -1 ? 45 : 20), QStringList{u"12345678901234567"_s});
        EXPECT_FALSE(hitta(d, u"Syns inte"_s));
        EXPECT_TRUE(vid(d, 1, 106, 128, true).isEmpty());
        EXPECT_EQ(vid(d, 1, 110, 20), QStringList{u"1234567890123456"_s});
        EXPECT_EQ(vid(d, 1, 110, 45), QStringList{u"Sexton tecken"_s});
        // No price of any kind.
        for (const QString& pris : {u"100,00"_s, u"90,00"_s, u"Ca.Pris"_s, u"Ert pris"_s})
            EXPECT_FALSE(hitta(d, pris)) << pris.toStdString();
    }
}

TEST_F(PlocksedelDb, StreckBaraPaVarurader) {
    // Gives the underscores a known place to be looked for. The text row is added first, so it
    // takes 94 mm and the product 98 mm.
    s().foljesedelpositioner.rader[72].xpos = 185;
    rad(u"12345678901234567"_s, u""_s, 0);
    rad(u"P1"_s, u"Vit"_s, 1);
    const Dokument d = plocksedel(plockhuvud());
    EXPECT_TRUE(vid(d, 1, 94, 185).isEmpty());
    EXPECT_EQ(vid(d, 1, 98, 185), QStringList{u"______"_s});
}

TEST_F(PlocksedelDb, SlutraderOchSidfotEfterPapperOchFax) {
    // Company header and bank details are left out in one case only: the preprinted setting is 1
    // and the print is not a fax. A fax gets them even with that setting.
    const struct {
        int fortryck;
        bool fax, huvudOchFot;
    } fall[] = {{0, false, true}, {1, false, false}, {1, true, true}};
    for (const auto& f : fall) {
        // The trace number joins both inputs: 0, 10 and 11 for the three cases.
        SCOPED_TRACE(f.fortryck * 10 + f.fax);
        s().ftgfortryckbankgiro = int16_t(f.fortryck);
        Dokumenthuvud h = plockhuvud();
        h.tillfaxoption = f.fax;
        const Dokument d = plocksedel(h); // an empty cart: header, headings and the foot on page 1
        EXPECT_EQ(d.antalsidor(), 1);
        EXPECT_EQ(texterVid(d, 1, tw(20), tw(252)), QStringList{u"Innehar F-skattsedel"_s});
        EXPECT_EQ(texterVid(d, 1, tw(65), tw(248)), QStringList{u"Plockat av "_s + QString(33, u'_')});
        EXPECT_EQ(texterVid(d, 1, tw(155), tw(248)), QStringList{u"Lagerkopia"_s});
        EXPECT_EQ(texterVid(d, 1, tw(155), tw(252)), QStringList{u"Handläggare "_s});
        EXPECT_EQ(texterVid(d, 1, tw(175), tw(252)), QStringList{u"Eva"_s});
        // The delivery note's lines for receipt and for prices must stay away; the pick list has
        // "Plockat av" instead.
        EXPECT_FALSE(hitta(d, u"Mottagit av "_s + QString(33, u'_')));
        EXPECT_FALSE(hitta(d, u"Angivna priser är exklusive Moms."_s));
        // Comparing the result with the flag tests presence and absence in one line, so the middle
        // case fails if the company name is printed.
        EXPECT_EQ(texterVid(d, 1, 20, 1) == QStringList{u"Färghuset AB"_s}, f.huvudOchFot);
        EXPECT_EQ(texterVid(d, 1, 31, 268) == QStringList{u"Bankgiro"_s}, f.huvudOchFot);
        // The same label is bold on a fax and plain on paper.
        EXPECT_EQ(hitta(d, u"Er ref"_s)->typsnitt.fet, f.fax);
    }
}

TEST_F(PlocksedelDb, SenareSidorBarRestmarkeringen) {
    // Moves the quantity heading to 124 mm on the first page, so that it can be told from the
    // fixed 122 mm of later pages.
    s().foljesedelpositioner.rader[39].xpos = 124;
    // 65 rows make two full pages of 32 and one row on a third, so there is both a middle page and
    // a last page to check.
    for (int i = 1; i <= 65; ++i)
        rad(u"P%1"_s.arg(i), u"Vara %1"_s.arg(i), 1);
    for (const QString& mark : {u"Rest"_s, u""_s}) {
        SCOPED_TRACE(mark.toStdString());
        Dokumenthuvud h = plockhuvud();
        h.restmarkering = mark;
        const Dokument d = plocksedel(h);
        ASSERT_EQ(d.antalsidor(), 3);
        EXPECT_EQ(texterVid(d, 1, 160, 1), QStringList{u"Plocksedel"_s});
        // The mark is put straight before the title with no blank, giving "RestPlocksedel"; an
        // empty mark leaves the title as it is. Page 1 has the plain title in both cases.
        EXPECT_EQ(texterVid(d, 2, 160, 1), QStringList{mark + u"Plocksedel"_s});
        EXPECT_EQ(texterVid(d, 3, 160, 1), QStringList{mark + u"Plocksedel"_s});
        // 32 rows a page from 94 mm.
        EXPECT_NEAR(hitta(d, u"Vara 32"_s, 1)->pos.y(), tw(218), 0.01);
        EXPECT_NEAR(hitta(d, u"Vara 33"_s, 2)->pos.y(), tw(94), 0.01);
        EXPECT_NEAR(hitta(d, u"Vara 65"_s, 3)->pos.y(), tw(94), 0.01);
        // Later pages: no time, no country, "Antal" at 122 mm whatever the layout says.
        EXPECT_EQ(texterVid(d, 1, 124, 88), QStringList{u"Antal"_s});
        EXPECT_EQ(texterVid(d, 2, 122, 88), QStringList{u"Antal"_s});
        EXPECT_TRUE(texterVid(d, 2, 185, 18).isEmpty());
        EXPECT_FALSE(hitta(d, u"Norge"_s, 2));
        // The foot once, on the last page.
        EXPECT_EQ(antal(d, u"Lagerkopia"_s), 1);
        EXPECT_TRUE(hitta(d, u"Lagerkopia"_s, 3));
    }
}

TEST_F(PlocksedelDb, SistaRadensStegOverGransenGerEnTomSidaMedFoten) {
    // Exactly one full page of rows. The step after row 32 goes past the limit and starts a page
    // before it is known that no row follows, so the foot lands on page 2 under a new header.
    for (int i = 1; i <= 32; ++i)
        rad(u"P%1"_s.arg(i), u"Vara %1"_s.arg(i), 1);
    const Dokument d = plocksedel(plockhuvud());
    ASSERT_EQ(d.antalsidor(), 2);
    EXPECT_TRUE(hitta(d, u"Vara 32"_s, 1));
    EXPECT_EQ(texterVid(d, 2, 160, 1), QStringList{u"Plocksedel"_s});
    EXPECT_TRUE(hitta(d, u"Lagerkopia"_s, 2));
}

TEST_F(PlocksedelDb, PellvikHarRubrikernaPa92) {
    // For this client the headings and the first row both lie 4 mm lower, at 92 and 98 mm instead
    // of 88 and 94.
    s().ftgspecialversion = u"Pellvik"_s;
    rad(u"P1"_s, u"Vit"_s, 1);
    const Dokument d = plocksedel(plockhuvud());
    EXPECT_EQ(texterVid(d, 1, 20, 92), QStringList{u"Produktnr."_s});
    EXPECT_NEAR(hitta(d, u"Vit"_s)->pos.y(), tw(98), 0.01);
}

// A layout that cannot be read is reported and not printed at the page's corner; it is not marked as read,
// so the next print reads it.
TEST_F(PlocksedelDb, LayoutSomInteKanLasasRapporteras) {
    // A fresh layout of the same size has no positions read, which makes the print try to load
    // them.
    s().foljesedelpositioner = Positionslayout(s().foljesedelpositioner.sistarad());
    rad(u"P1"_s, u"Vit"_s, 1);
    Dokumentutfall u;
    // Set to true beforehand, so the false expected below must come from the print itself.
    u.skriven = true;
    const QList<Dokument> d = skriv([&](Skrivare& p) { u = skrivplocksedel(s(), p, plockhuvud()); });
    EXPECT_TRUE(d.isEmpty());
    EXPECT_FALSE(u.skriven);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Fel"_s);
    // Only the start of the message is compared; what follows it is left open.
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(
        u"Utskriftspositionerna för Följesedel kunde inte läsas, så dokumentet skrivs inte ut."_s));
    EXPECT_TRUE(s().foljesedelpositioner.laddad.isEmpty());

    // With the table in place and one position in it, the same session prints. That shows the
    // failed attempt left nothing behind that stops a new read.
    skapatabell(s(), u"utskrposition"_s);
    // The qualified name picks the helper that takes a table, its columns and their values, not
    // the rad that adds rows to the cart.
    DbTest::rad(u"utskrposition"_s, {u"utskrifttyp"_s, u"positnr"_s, u"namn"_s, u"xpos"_s, u"ypos"_s},
                {foljesedeltyp, 1, u"Rubrikl"_s, 160, 1});
    const Dokument ok = plocksedel(plockhuvud());
    EXPECT_EQ(texterVid(ok, 1, 160, 1), QStringList{u"Plocksedel"_s});
    EXPECT_EQ(s().foljesedelpositioner.laddad, u"JA"_s);
}

} // namespace
