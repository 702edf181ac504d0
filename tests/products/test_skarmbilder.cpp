// Pictures of the product window, the price-list window and a printed price list, to look at under a real
// X server:
//
//     BRISKO_SKARMBILDER=/tmp/bilder QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1600x1000x24"
//         ./build/tests/test_products --gtest_filter='Skarmbilder*'
//
// Without BRISKO_SKARMBILDER the test is skipped.
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"
#include "products/fonster/pris_utskrifter.h"
#include "products/fonster/prod10.h"
#include "products/prislistor.h"
#include "produktmiljo.h"

#include <QDir>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

class SkarmbilderDb : public ProduktDb {
protected:
    void SetUp() override {
        ProduktDb::SetUp();
        katalog_ = qEnvironmentVariable("BRISKO_SKARMBILDER");
        if (katalog_.isEmpty()) GTEST_SKIP() << "BRISKO_SKARMBILDER names no folder";
        QDir().mkpath(katalog_);
        s().ftglogonamn = u"Färghuset i Norrköping AB"_s;
        s().arbetsdatum = u"2026-12-17"_s;
        s().ftggrundlista = 1;
        s().momssatser[1] = 0.25;
        rad(u"prodgrupper"_s, {u"Grupp"_s, u"Gruppnamn"_s, u"Gruppnummer"_s, u"fron"_s, u"tom"_s},
            {u"F10"_s, u"Färger"_s, u"10"_s, u"F10"_s, u"F10"_s});
        s().prodgrupplista.append({u"F10"_s, u"Färger"_s, u"10"_s, u"F10"_s, u"F10"_s});
        const char* namn[] = {"Fasadfärg vit bas A 10 l", "Täckfärg vit 3 l",  "Pensel 50 mm",
                              "Spackel fin 1 l",          "Tejp 48 mm x 50 m", "Lasyr ek 1 l"};
        for (int i = 0; i < 6; ++i)
            rad(u"Produktreg"_s,
                {u"Prodnummer"_s, u"Prodnamn"_s, u"Produktgrupp"_s, u"Inpris"_s, u"Utpris1"_s, u"Utpris2"_s,
                 u"Antal"_s, u"Bestallningspunkt"_s, u"Prisfaktor"_s, u"Antiforpack"_s, u"Enhet"_s,
                 u"Prislista"_s},
                {u"P%1"_s.arg(1001 + i), QString::fromUtf8(namn[i]), u"F10"_s, 812.5 + 37 * i,
                 1123.7 + 37 * i, 1049 + 37 * i, 12 - i, 10, 1, u"1"_s, u"st"_s, 0});
    }
    void spara(QWidget* w, const QString& namn) { sparaSkarmbild(w, katalog_, namn); }
    QString katalog_;
};

TEST_F(SkarmbilderDb, ProduktfonstretOchPrislistor) {
    {
        Prod10 p(s());
        spara(&p, u"produktfonster"_s);
    }
    Pris_utskrifter f(s());
    spara(&f, u"pris_utskrifter"_s);

    // The price list of the group as it prints on paper: the products stand on the price list, as the
    // product window stores them.
    Inspelning insp;
    Prislisteval v;
    v.prodgrupp = u"F10"_s;
    v.nummerordning = true;
    v.lista[0] = true;
    v.lista[1] = true;
    v.moms[0] = true;
    ASSERT_TRUE(skrivsamtligalista(s(), v, gruppuppslag(s(), u"F10"_s)).utskriven);
    ASSERT_EQ(insp.dokument.size(), 1);
    const QSize skarm = f.screen()->size();
    Pdffil pdf(QDir(katalog_).filePath(u"prislista-%1x%2.pdf"_s.arg(skarm.width()).arg(skarm.height())));
    EXPECT_TRUE(pdf.skrivut(insp.dokument[0]));
}

} // namespace
