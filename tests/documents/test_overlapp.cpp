// No two texts of a built-in document layout stand on each other: each standard document drawn with long
// values, every pair of text boxes on a page apart.
#include "documents/faktura.h"
#include "documents/foljesedel.h"
#include "documents/kvittoremsa.h"
#include "dokumentmiljo.h"

#include <QRectF>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A text's box where it has ink: from its first character that is not a blank, as wide as the rest in its
// font, as high as the font.
QRectF ruta(const Ritpost& p) {
    // trimmed cuts blanks at both ends, so trailing blanks add no width. The caller drops
    // all-blank texts first, so ink is not empty here.
    const QString ink = p.text.trimmed();
    // indexOf gives the number of leading blanks, and their width in the same font moves the box
    // right. With two blanks before a number, x grows by the width of those two.
    const double fore = textbreddMm(p.text.left(p.text.indexOf(ink)), p.typsnitt);
    // The font size is in points and a point is 1/72 inch, so 10 points give a box 3.53 mm high,
    // running down from the text's position.
    return {p.pos + QPointF(fore, 0), QSizeF(textbreddMm(ink, p.typsnitt), p.typsnitt.storlek * 25.4 / 72)};
}

// The pairs of texts on a page whose boxes overlap by more than a hair.
QStringList overlappningar(const Dokument& d) {
    QStringList ut;
    for (int sida = 1; sida <= d.antalsidor(); ++sida) {
        QList<Ritpost> t;
        for (const Ritpost& p : d.texter(sida))
            if (!p.text.trimmed().isEmpty()) t.append(p);
        // Starting j after i tests each pair once and keeps a text from being compared with
        // itself.
        for (qsizetype i = 0; i < t.size(); ++i)
            for (qsizetype j = i + 1; j < t.size(); ++j) {
                // Boxes that do not meet give an empty rectangle, which fails the size test below.
                const QRectF snitt = ruta(t[i]).intersected(ruta(t[j]));
                // Both sides must exceed 0.1 mm, so boxes that merely touch, or share a thin edge,
                // do not count.
                if (snitt.width() > 0.1 && snitt.height() > 0.1)
                    ut << u"sida %1: \"%2\" (%3, %4) och \"%5\" (%6, %7)"_s.arg(sida)
                              .arg(t[i].text)
                              .arg(t[i].pos.x(), 0, 'f', 1)
                              .arg(t[i].pos.y(), 0, 'f', 1)
                              .arg(t[j].text)
                              .arg(t[j].pos.x(), 0, 'f', 1)
                              .arg(t[j].pos.y(), 0, 'f', 1);
            }
    }
    return ut;
}

class OverlappDb : public DokumentDb {
protected:
    void SetUp() override {
        DokumentDb::SetUp();
        s().ftgfirmanamn = u"Färghuset i Norrköping AB"_s;
        s().ftgadress1 = u"Storgatan 112"_s;
        s().ftgadress2 = u"Box 1234"_s;
        s().ftgadress3 = u"602 34 Norrköping"_s;
        s().ftgtelefon = u"011-123 456 78"_s;
        s().ftgtelefax = u"011-123 456 79"_s;
        s().ftgregnr = u"SE556677889901"_s;
        s().ftgkomment1 = u"Välkommen åter!"_s;
        s().aktkundregnr = u"SE556612345601"_s;
        // The amount with VAT is 1234567.5 × 1.25 = 1543209.375, rounded to 1543209.38.
        for (int i = 1; i <= 3; ++i)
            rad(u"1234567890%1"_s.arg(i), u"Fasadfärg vit bas A 10 liter"_s, 1234,
                {u"Summa"_s, u"SummaMM"_s, u"Enhet"_s, u"Caenhetspris"_s, u"Antiförpackning"_s, u"Rabatt"_s},
                {1234567.5, 1543209.38, u"liter"_s, 1000.5, u"10"_s, 12.5});
    }
    static Dokumenthuvud langtHuvud() {
        Dokumenthuvud h = huvud();
        h.utskriftsnummer = 1234567;
        h.Ordernummer = u"1234567"_s;
        h.Kundnummer = u"1234567890"_s;
        h.Kundnamn = u"Målerifirman Bergström & Son AB"_s;
        h.adress1 = u"Industrigatan 123"_s;
        h.adress2 = u"Box 4567"_s;
        h.postnummer = u"123 45"_s;
        h.Ort = u"Västerås"_s;
        h.kundtelefon = u"021-123 456 78"_s;
        h.Erref = u"Karl-Erik Andersson"_s;
        h.Ertordernr = u"ORD-2010-123456"_s;
        h.markning = u"Projekt Solgläntan hus 12"_s;
        h.levdatum = u"2010-06-21"_s;
        h.Leveranssatt = u"Eget lastbilsbud"_s;
        h.Leveransvilkor = u"Fritt vårt lager"_s;
        h.Varref = u"Eva-Lena Johansson"_s;
        // The totals follow from the three rows of SetUp: 3 × 1234567.5 is 3703702.5, entered here
        // in whole kronor, and 3703702 + 925925 = 4629627.
        h.Ordersummafalt = Money::kronor(3703702);
        h.Momsfalt = Money::kronor(925925);
        h.Totaltfalt = Money::kronor(4629627);
        // Paid less total gives the change: 5000000 − 4629627 = 370373. Change a total above and
        // the change must follow.
        h.betin = u"5000000"_s;
        h.vaxel = u"370373"_s;
        return h;
    }
};

TEST_F(OverlappDb, InbyggdaLayouternasTexterStarIntePaVarandra) {
    const Dokumenthuvud h = langtHuvud();
    const std::pair<const char*, std::function<void(Skrivare&)>> dokument[] = {
        {"faktura", [&](Skrivare& p) { skrivfaktura(s(), p, h); }},
        {"följesedel", [&](Skrivare& p) { skrivfoljesedel(s(), p, h); }},
        {"kvitto", [&](Skrivare& p) { skrivkvittoremsa(s(), p, h); }},
    };
    for (const auto& [namn, utskrift] : dokument) {
        SCOPED_TRACE(namn);
        const QList<Dokument> d = skriv(utskrift);
        // Fatal, because d[0] is read below. It ends the whole test, so the documents after this
        // one are not tried.
        ASSERT_EQ(d.size(), 1);
        // A document with no texts has no overlaps either, so this keeps an almost empty print
        // from passing.
        EXPECT_TRUE(d[0].allaTexter().size() > 20);
        // Comparing with an empty list, not just asking for its size, lets a failure report the
        // pairs that were found.
        EXPECT_EQ(overlappningar(d[0]), QStringList());
    }
}

} // namespace
