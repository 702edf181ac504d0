// The receipt strip: an 80 mm roll, header, rows with the approximate price at the company's VAT rate, page
// breaks without header, the totals block and the client variants' lines.
#include "core/installation.h"
#include "core/installningsfil.h"
#include "documents/kvittoremsa.h"
#include "dokumentmiljo.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Prints the receipt strip and checks where its texts land, in millimetres, and which texts stay
// out. A test puts the company's settings in the session and rows in the cart, takes a header from
// kvittohuvud and lets kvitto print it; y and the shared look-up helpers then read places from the
// returned document. Settings and cart must be in place before the print, and a test that prints
// several sets of rows empties the cart between them. The last test prints to a PDF file instead
// and measures the page.
class KvittoremsaDb : public DokumentDb {
protected:
    void SetUp() override {
        DokumentDb::SetUp();
        // The foot of the strip prints this number after "Regnr: ".
        s().ftgregnr = u"556677-8899"_s;
    }
    static Dokumenthuvud kvittohuvud() { return kontanthuvud(); }
    // Prints one receipt and returns it. A print that gives no document fails the count, and
    // value(0) then gives a default-made Dokument rather than indexing outside the list.
    Dokument kvitto(const Dokumenthuvud& h) {
        const QList<Dokument> d =
            skriv([&](Skrivare& p) { EXPECT_TRUE(skrivkvittoremsa(s(), p, h).skriven); });
        EXPECT_EQ(d.size(), 1);
        return d.value(0);
    }
    // The y in millimetres of the first text that reads so, on page sida.
    static double y(const Dokument& d, const QString& text, int sida = 1) {
        const auto p = hitta(d, text, sida);
        // -1 is off the page, so a missing text fails the caller's EXPECT_NEAR instead of passing
        // for a position.
        return p ? p->pos.y() : -1;
    }
};

// With an empty cart the sum stands at 56 mm. The buyer's block opens at 38 mm and moves the sum
// 16 mm down, to 72.
TEST_F(KvittoremsaDb, TomVagnSummaVid56MmEllerMedKopare72) {
    Dokumenthuvud h = kvittohuvud();
    Dokument d = kvitto(h);
    EXPECT_EQ(d.sidstorlek(), QSizeF(80, 297));
    EXPECT_NEAR(y(d, u"Kvitto: 0000042"_s), tw(26), 0.01);
    EXPECT_NEAR(hitta(d, u"Kvitto: 0000042"_s)->pos.x(), tw(1), 0.01);
    EXPECT_EQ(hitta(d, u"Kvitto: 0000042"_s)->typsnitt, (Typsnitt{u"Times New Roman"_s, 9, false}));
    EXPECT_TRUE(hitta(d, u"Färghuset AB"_s)->typsnitt.fet);
    EXPECT_NEAR(y(d, u"Summa "_s), tw(56), 0.01);
    EXPECT_EQ(antal(d, QString(33, u'_') + u' '), 3); // at 4 and 18 mm and under the greeting
    EXPECT_FALSE(hitta(d, u"Köpare: "_s));
    // The empty second line keeps its 4 mm: the name at 42, nothing at 46, the place at 50.
    h.orderlevadress = {u"Bygget AB"_s, u""_s, u"Målarby"_s, 0};
    d = kvitto(h);
    EXPECT_NEAR(y(d, u"Köpare: "_s), tw(38), 0.01);
    EXPECT_NEAR(y(d, u"Bygget AB"_s), tw(42), 0.01);
    EXPECT_NEAR(y(d, u"Målarby"_s), tw(50), 0.01);
    EXPECT_NEAR(y(d, u"Summa "_s), tw(72), 0.01);
    // A number of more than seven digits prints whole.
    h.utskriftsnummer = 123456789;
    EXPECT_TRUE(hitta(kvitto(h), u"Kvitto: 123456789"_s));
}

// The amounts stand 4 mm below the row's name, with their right edges at 15, 40, 55 and 70 mm. The
// approximate price is worked out at the print from Caenhetspris, 100 * 1.12 = 112,00, while
// 110,00 and 220,00 are the row's stored aprismm and SummaMM.
TEST_F(KvittoremsaDb, RadMedCaprisEfterForetagetsMoms) {
    const QStringList k{u"Enhet"_s, u"Antiförpackning"_s, u"Caenhetspris"_s, u"aprismm"_s, u"SummaMM"_s};
    rad(u"P1"_s, u"Takfärg"_s, 2, k, {u"L"_s, u"10"_s, 100.0, 110.0, 220.0});
    rad(u"P2"_s, u"Gratisprov"_s, 0, k, {u"st"_s, u""_s, 0.0, 0.0, 0.0});
    s().momssatser[1] = 0.12;
    s().ftgorderformat = u"Färg"_s;
    const Dokument d = kvitto(kvittohuvud());
    EXPECT_NEAR(y(d, u"Takfärg"_s), tw(46), 0.01);
    EXPECT_EQ(texterVid(d, 1, tw(44), tw(46)), QStringList{u"10"_s});
    EXPECT_EQ(texterVid(d, 1, tw(48), tw(46)), QStringList{u"L"_s});
    const struct {
        QString text;
        double x;
    } belopp[] = {{u"2"_s, 15}, {u"112,00"_s, 40}, {u"110,00"_s, 55}, {u"220,00"_s, 70}};
    for (const auto& b : belopp) {
        const auto p = hitta(d, b.text);
        ASSERT_TRUE(p) << b.text.toStdString();
        EXPECT_NEAR(p->pos.y(), tw(50), 0.01);
        EXPECT_NEAR(hogerkant(*p), tw(b.x), 0.03) << b.text.toStdString();
    }
    // A row of zeros prints its first line only, and the next row still starts 12 mm lower.
    EXPECT_NEAR(y(d, u"Gratisprov"_s), tw(58), 0.01);
    // 62 mm is where the second row would have its amounts, 58 + 4.
    for (const Ritpost& p : d.texter(1))
        EXPECT_FALSE(nara(p.pos.y(), tw(62))) << p.text.toStdString();
    // Two rows of 12 mm below the empty cart's place: 56 + 24 = 80.
    EXPECT_NEAR(y(d, u"Summa "_s), tw(80), 0.01);
    // Whole kronor for a customer in kronor: 100,40 at 25 % is 125,50.
    lokalskrivning(s(), u"DELETE FROM kundvagn"_s);
    rad(u"P1"_s, u"Takfärg"_s, 1, {u"Caenhetspris"_s}, {100.4});
    // The rate has to change again here: at the 12 % set above, 100,40 would become 112,45 and
    // round to 112.
    s().momssatser[1] = 0.25;
    EXPECT_TRUE(hitta(kvitto(kvittohuvud()), u"126,00"_s));
}

TEST_F(KvittoremsaDb, SidbrytningUtanSidhuvud) {
    const struct {
        int rader;
        double summaY;
        // The sum stands 10 mm below the place where a next row would start. One row gives 46 + 12
        // + 10 = 68. After eight rows the next place is the top of page 2, 4 + 10 = 14, and a
        // ninth row there gives 4 + 12 + 10 = 26.
        int summaSida;
    } fall[] = {{1, 68, 1}, {8, 14, 2}, {9, 26, 2}};
    for (const auto& f : fall) {
        // rad adds to the cart, so the rows of the previous case must go first.
        lokalskrivning(s(), u"DELETE FROM kundvagn"_s);
        for (int i = 1; i <= f.rader; ++i)
            rad(u"P%1"_s.arg(i), u"Vara %1"_s.arg(i), 1);
        const Dokument d = kvitto(kvittohuvud());
        EXPECT_NEAR(y(d, u"Summa "_s, f.summaSida), tw(f.summaY), 0.01) << f.rader;
        if (f.rader >= 8) {
            // Row 8 is the last one on the first page, at 46 + 7 * 12 = 130.
            EXPECT_NEAR(y(d, u"Vara 8"_s, 1), tw(130), 0.01);
        }
        if (f.rader == 9) {
            EXPECT_NEAR(y(d, u"Vara 9"_s, 2), tw(4), 0.01);
            EXPECT_EQ(texter(d, 2).first(), u"Vara 9"_s); // nothing repeated at the top
        }
    }
}

TEST_F(KvittoremsaDb, SummablocketEfterRabattOchBetalning) {
    const struct {
        double rabatt;
        const char* betin;
        bool rabattrader, betalrader;
    } fall[] = {{125, "1200", true, true}, {0, "", false, false}};
    for (const auto& f : fall) {
        Dokumenthuvud h = kvittohuvud();
        h.Extrarabattfalt = Money::franDouble(f.rabatt);
        h.exrabatt = u"10"_s;
        h.Totaltfalt = Money::kronor(1125);
        h.betin = QString::fromUtf8(f.betin);
        h.vaxel = u"75"_s;
        const Dokument d = kvitto(h);
        const double b = 56; // an empty cart
        EXPECT_NEAR(y(d, u"Summa "_s), tw(b), 0.01);
        EXPECT_EQ(hitta(d, u"Extra rabatt 10,%"_s).has_value(), f.rabattrader);
        EXPECT_EQ(hitta(d, u"Totalt"_s).has_value(), f.rabattrader);
        if (f.rabattrader) {
            EXPECT_NEAR(y(d, u"Extra rabatt 10,%"_s), tw(b + 4), 0.01);
            EXPECT_NEAR(y(d, u"Totalt"_s), tw(b + 12), 0.01);
            EXPECT_NEAR(hogerkant(*hitta(d, u"1 125,00"_s)), tw(70), 0.03);
        }
        // From here on the places are the same in both cases: lines that are left out leave a gap,
        // and nothing below moves up.
        EXPECT_NEAR(y(d, u"Därav moms "_s), tw(b + 8), 0.01);
        EXPECT_NEAR(hogerkant(*hitta(d, u"250,00"_s)), tw(40), 0.03);
        EXPECT_EQ(hitta(d, u"Mottagit "_s).has_value(), f.betalrader);
        if (f.betalrader) {
            EXPECT_NEAR(y(d, u"Tillbaka "_s), tw(b + 20), 0.01);
            EXPECT_NEAR(hogerkant(*hitta(d, u"1 200,00"_s)), tw(40), 0.03);
            EXPECT_NEAR(hogerkant(*hitta(d, u"75,00"_s)), tw(40), 0.03);
        }
        EXPECT_NEAR(y(d, u"Regnr: 556677-8899"_s), tw(b + 26), 0.01);
        EXPECT_NEAR(y(d, u"Innehar F-skattsedel"_s), tw(b + 30), 0.01);
        EXPECT_NEAR(y(d, u"Tack för besöket och välkommen åter "_s), tw(b + 34), 0.01);
        EXPECT_NEAR(y(d, u"Önskar Eva"_s), tw(b + 38), 0.01);
        EXPECT_NEAR(y(d, u" ."_s), tw(b + 56), 0.01);
    }
}

TEST_F(KvittoremsaDb, KlientvarianterStrykarpOchGloson) {
    // The Strykarp number is kept in the installation file and not in the session, so it is
    // written to disk before the print.
    Installningsfil f = Installningsfil::las(Installation(s().programkatalog).filvag());
    f.satt(u"StrykarpRegnr"_s, u"SE5566"_s);
    ASSERT_TRUE(f.skriv(Installation(s().programkatalog).filvag(), true));
    s().ftgspecialversion = u"Strykarp"_s;
    Dokument d = kvitto(kvittohuvud());
    EXPECT_NEAR(y(d, u"RegNr: SE5566"_s), tw(18), 0.01);
    // The number shares the 18 mm line with the rule of underscores, and is drawn first.
    EXPECT_EQ(texterVid(d, 1, tw(1), tw(18)), (QStringList{u"RegNr: SE5566"_s, QString(33, u'_') + u' '}));
    s().ftgspecialversion = u"GLOSON"_s;
    d = kvitto(kvittohuvud());
    // The key is still in the file, so it is the client variant that decides whether the number
    // prints.
    EXPECT_FALSE(hitta(d, u"RegNr: SE5566"_s));
    EXPECT_NEAR(y(d, u"Beställda varor, öppnade förpackningar och "_s), tw(90), 0.01);
    EXPECT_NEAR(y(d, u"blandade färger återtas ej "_s), tw(94), 0.01);
    // The greeting otherwise stands at 56 + 34 = 90; the two lines on returns take 90 and 94 and
    // push it to 100.
    EXPECT_NEAR(y(d, u"Tack för besöket och välkommen åter "_s), tw(100), 0.01);
}

TEST_F(KvittoremsaDb, RullenArAttioMillimeterBredIPdf) {
    QTemporaryDir dir;
    const QString fil = dir.filePath(u"kvitto.pdf"_s);
    Skrivare p(s(), std::make_shared<Pdffil>(fil));
    // The file is read below while p still exists, so the PDF must be complete on disk when this
    // call returns.
    ASSERT_TRUE(skrivkvittoremsa(s(), p, kvittohuvud()).skriven);
    QProcess info;
    info.start(u"pdfinfo"_s, {fil});
    info.waitForFinished(30000);
    const auto m = QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s)
                       .match(QString::fromUtf8(info.readAllStandardOutput()));
    // Without pdfinfo on the path the output is empty, and the test stops here before it reads the
    // captures.
    ASSERT_TRUE(m.hasMatch());
    // Points to millimetres: 80 mm is about 226.8 pt, and 226.8 * 25.4 / 72 gives 80 back.
    EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, 80, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, 297, 0.5);
}

} // namespace
