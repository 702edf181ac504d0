// The service receipt: its first page, every row value under the heading that names it, the invoice header
// of later pages, and the foot with the comment lines printed once.
#include "documents/servicekvitto.h"
#include "dokumentmiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ServicekvittoDb : public DokumentDb {
protected:
    // Both comment lines are filled in so that the foot test can count them.
    void SetUp() override {
        DokumentDb::SetUp();
        s().ftgkomment1 = u"Välkommen åter"_s;
        s().ftgkomment2 = u"Styrelsens säte Målarby"_s;
    }
    // Prints one receipt and returns it. The checks do not stop the function, so value(0) is used
    // to give a default document when the list is empty.
    Dokument servicekvitto(const Dokumenthuvud& h) {
        Dokumentutfall u;
        const QList<Dokument> d = skriv([&](Skrivare& p) { u = skrivservicekvitto(s(), p, h); });
        EXPECT_EQ(d.size(), 1);
        EXPECT_TRUE(u.skriven);
        return d.value(0);
    }
    // Kreditdagar is "0" here, which the first page prints as cash terms; tests that need a credit
    // period set it themselves on their copy.
    static Dokumenthuvud servicehuvud() {
        Dokumenthuvud h = huvud();
        h.kundtelefon = u"08-55 55"_s;
        h.kundtelefax = u"08-55 56"_s;
        h.Erref = u"Kalle"_s;
        h.Ertordernr = u"A-77"_s;
        h.markning = u"Hus 3"_s;
        h.Leveranssatt = u"Bil"_s;
        h.Leveransvilkor = u"Fritt"_s;
        h.Kreditdagar = u"0"_s;
        return h;
    }
    // Finds texts by their right edge, as the figures in a column share that edge and not the left
    // one: "80,00" and "240,00" begin at different places.
    static QStringList hoger(const Dokument& d, int sida, double y, double x) {
        QStringList t;
        for (const Ritpost& p : d.texter(sida))
            if (nara(p.pos.y(), tw(y)) && nara(hogerkant(p), tw(x), 0.03)) t << p.text;
        return t;
    }
};

TEST_F(ServicekvittoDb, ForstaSidansHuvud) {
    // The delivery address is stored under 5001, the order number that the header prints at 80 mm;
    // that is how the receipt finds it.
    levadress(u"5001"_s, u"Bygget"_s, u"Väg 1"_s, u"Målarby"_s);
    const Dokument d = servicekvitto(servicehuvud());
    const struct {
        double x, y;
        QString text;
    } falt[] = {
        {140, 1, u"ServiceKvitto"_s}, {150, 18, u"Datum 2010-06-18"_s},
        {150, 22, u"Kundnr. 100"_s},  {110, 38, u"Målarfirman Berg"_s},
        {110, 42, u"Box 12"_s},       {110, 52, u"123 45"_s},
        {126, 52, u"Målarby"_s},      {20, 42, u"Lev.Adress: "_s},
        {40, 42, u"Bygget"_s},        {40, 46, u"Väg 1"_s},
        {40, 52, u"Målarby"_s},       {110, 60, u"Telefon"_s},
        {135, 60, u": 08-55 55"_s},   {110, 64, u"Telefax"_s},
        {135, 64, u": 08-55 56"_s},   {110, 68, u"Er ref"_s},
        {135, 68, u":  Kalle"_s},     {110, 72, u"Ert Ordernummer"_s},
        {135, 72, u":  A-77"_s},      {110, 78, u"Märkning"_s},
        {135, 78, u":  Hus 3"_s},     {20, 64, u"Leveransätt"_s},
        {44, 64, u":  Bil"_s},        {20, 68, u"Leveransvilkor"_s},
        {44, 68, u":  Fritt"_s},      {44, 72, u": Kontant netto "_s},
        {20, 80, u"Ordernummer"_s},   {40, 80, u":  5001"_s},
        {20, 1, u"Färghuset AB"_s},
    };
    for (const auto& f : falt)
        EXPECT_EQ(texterVid(d, 1, f.x, f.y), QStringList{f.text}) << f.text.toStdString();
    // The time of day is not fixed by the header, so only its presence is checked.
    EXPECT_EQ(texterVid(d, 1, 185, 18).size(), 1);
    Dokumenthuvud h = servicehuvud();
    // Any credit period changes the wording: "0" gave ": Kontant netto " above, while "30" gives
    // the number of days.
    h.Kreditdagar = u"30"_s;
    EXPECT_EQ(texterVid(servicekvitto(h), 1, 44, 72), QStringList{u":  30 dagar netto"_s});
}

TEST_F(ServicekvittoDb, VarjeVardeUnderSinRubrik) {
    const QStringList k{u"Enhet"_s, u"Antiförpackning"_s, u"Rest"_s,    u"apris"_s,
                        u"Summa"_s, u"aprismm"_s,         u"SummaMM"_s, u"Rabatt"_s};
    // The sums match the delivered quantity, 5 − 2 = 3: 3 × 80 = 240 without VAT and 3 × 100 = 300
    // with it. No two price or sum values are alike, so a value in the wrong column is noticed.
    rad(u"P1"_s, u"Vit"_s, 5, k, {u"L"_s, u"3"_s, 2.0, 80.0, 240.0, 100.0, 300.0, 10.0});
    // A row with nothing on back order and no package text, for the columns that must then stay
    // empty.
    rad(u"P2"_s, u"Blå"_s, 1, k, {u"st"_s, u""_s, 0.0, 20.0, 20.0, 25.0, 25.0, 0.0});
    // The same cart is printed for the standard layout and for a client whose receipt lacks the
    // package column, both its heading and its value.
    for (const char* klient : {"", "Tjolmo"}) {
        SCOPED_TRACE(klient);
        s().ftgspecialversion = QString::fromUtf8(klient);
        const bool tjolmo = s().ftgspecialversion == u"Tjolmo"_s;
        const Dokument d = servicekvitto(servicehuvud());
        QStringList rubriker;
        for (const Ritpost& p : d.texter(1))
            if (p.typsnitt.fet && nara(p.pos.y(), 96)) rubriker << p.text;
        QStringList vantade{u"Produktnr."_s, u"Produktnamn"_s, u"Ant/fp."_s, u"Enh"_s,
                            u"Ant.Lev."_s,   u"Ápris"_s,       u"Summa"_s};
        if (tjolmo) vantade.removeAll(u"Ant/fp."_s);
        // Compared as a list in drawing order, so a missing, extra or misplaced heading fails.
        EXPECT_EQ(rubriker, vantade);
        EXPECT_EQ(texterVid(d, 1, tw(20), tw(102)), QStringList{u"P1"_s});
        EXPECT_EQ(texterVid(d, 1, tw(50), tw(102)), QStringList{u"Vit"_s});
        EXPECT_EQ(texterVid(d, 1, tw(107), tw(102)), tjolmo ? QStringList() : QStringList{u"3"_s});
        EXPECT_EQ(texterVid(d, 1, tw(115), tw(102)), QStringList{u"L"_s});
        EXPECT_EQ(hoger(d, 1, 102, 133), QStringList{u"3"_s}); // delivered: 5 less 2 on back order
        EXPECT_EQ(hoger(d, 1, 102, 142), QStringList{u"2"_s}); // the back order
        EXPECT_EQ(hoger(d, 1, 102, 162), QStringList{u"80,00"_s});
        EXPECT_EQ(hoger(d, 1, 102, 188), QStringList{u"240,00"_s});
        // A back order of zero prints nothing at all, not "0".
        EXPECT_TRUE(hoger(d, 1, 106, 142).isEmpty());
        EXPECT_FALSE(hitta(d, u"10"_s)); // the discount has no column
    }
    // Prices including VAT show the prices with VAT.
    Dokumenthuvud h = servicehuvud();
    // Type "4" switches both price and sum to the columns with VAT. The client from the last turn
    // of the loop still applies here, which does no harm as these two columns lie in the same
    // place for both.
    h.Momstyp = u"4"_s;
    const Dokument mm = servicekvitto(h);
    EXPECT_EQ(hoger(mm, 1, 102, 162), QStringList{u"100,00"_s});
    EXPECT_EQ(hoger(mm, 1, 102, 188), QStringList{u"300,00"_s});
}

TEST_F(ServicekvittoDb, SenareSidorHarFakturahuvud) {
    // The first page holds 30 rows, from 102 mm to 102 + 29 × 4 = 218 mm, so the 31st is the one
    // that opens page 2.
    for (int i = 1; i <= 31; ++i)
        rad(u"P%1"_s.arg(i), u"Vara %1"_s.arg(i), 1);
    // The sign of the order sum picks the title of the later page, −1000 giving the credit
    // invoice. The last case moves the headings from 88 to 92 mm.
    const struct {
        double summa;
        const char* klient;
        const char* titel;
        double rubrik;
    } fall[] = {
        {1000, "", "Faktura", 88}, {-1000, "", "Kreditfaktura", 88}, {1000, "Pellvik", "Faktura", 92}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.titel);
        s().ftgspecialversion = QString::fromUtf8(f.klient);
        Dokumenthuvud h = servicehuvud();
        h.Ordersummafalt = Money::franDouble(f.summa);
        const Dokument d = servicekvitto(h);
        ASSERT_EQ(d.antalsidor(), 2);
        EXPECT_NEAR(hitta(d, u"Vara 30"_s, 1)->pos.y(), tw(218), 0.01);
        // The first row lies 6 mm below the headings: at 94 mm, or at 98 mm when they are at 92.
        EXPECT_NEAR(hitta(d, u"Vara 31"_s, 2)->pos.y(), tw(f.rubrik + 6), 0.01);
        EXPECT_EQ(texterVid(d, 1, 140, 1), QStringList{u"ServiceKvitto"_s});
        // The page number stands at 90 mm on a page that is followed by another, and at 20 mm on
        // the last page, as checked for page 2 below.
        EXPECT_EQ(texterVid(d, 1, tw(90), tw(252)), QStringList{u"Sida 1"_s});
        EXPECT_EQ(texterVid(d, 2, 160, 1), QStringList{QString::fromUtf8(f.titel)});
        EXPECT_EQ(texterVid(d, 2, 160, 8), QStringList{u"Nummer: 0001234"_s});
        EXPECT_EQ(texterVid(d, 2, 110, 64), QStringList{u"Telefon"_s});
        EXPECT_FALSE(hitta(d, u"Telefax"_s, 2));
        EXPECT_FALSE(hitta(d, u"Lev.Adress: "_s, 2));
        EXPECT_EQ(texterVid(d, 2, 20, 72), QStringList{u"Betalningsvilkor"_s});
        // Page 2 writes zero days out as a number, unlike the cash wording of page 1 for the same
        // value.
        EXPECT_EQ(texterVid(d, 2, 44, 72), QStringList{u":  0 dagar netto"_s});
        EXPECT_EQ(texterVid(d, 2, 20, 76), QStringList{u"Förfallodatum"_s});
        EXPECT_EQ(texterVid(d, 2, 44, 76), QStringList{u":  2010-06-18"_s});
        EXPECT_EQ(texterVid(d, 2, 20, f.rubrik), QStringList{u"Produktnr."_s});
        EXPECT_EQ(texterVid(d, 2, tw(20), tw(252)), QStringList{u"Sida 2"_s});
    }
    Dokumenthuvud h = servicehuvud();
    h.Kreditdagar = u"30"_s;
    // The due date is the document date plus the credit days: 2010-06-18 and 30 days give
    // 2010-07-18, while zero days gave the date itself.
    EXPECT_EQ(texterVid(servicekvitto(h), 2, 44, 76), QStringList{u":  2010-07-18"_s});
}

TEST_F(ServicekvittoDb, FotenMedKommentarernaEnGang) {
    // The bank details and the company name are dropped only when the setting is 1 and the print
    // is not a fax.
    const struct {
        int fortryck;
        bool fax, fot;
    } fall[] = {{0, false, true}, {1, false, false}, {1, true, true}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fortryck * 10 + f.fax);
        s().ftgfortryckbankgiro = int16_t(f.fortryck);
        Dokumenthuvud h = servicehuvud();
        h.tillfaxoption = f.fax;
        const Dokument d = servicekvitto(h); // no rows: the first page with its foot
        ASSERT_EQ(d.antalsidor(), 1);
        EXPECT_EQ(texterVid(d, 1, 20, 96), QStringList{u"Produktnr."_s});
        EXPECT_EQ(texterVid(d, 1, tw(140), tw(248)), QStringList{u"Original"_s});
        EXPECT_EQ(texterVid(d, 1, tw(140), tw(252)), QStringList{u"Handläggare Eva"_s});
        EXPECT_EQ(texterVid(d, 1, tw(20), tw(252)), QStringList{u"Sida 1"_s});
        // The comments are printed in every case, with or without the rest of the foot, but must
        // not come twice when both parts are drawn.
        EXPECT_EQ(antal(d, u"Välkommen åter"_s), 1);
        EXPECT_EQ(antal(d, u"Styrelsens säte Målarby"_s), 1);
        EXPECT_EQ(hitta(d, u"Bankgiro"_s).has_value(), f.fot);
        EXPECT_EQ(texterVid(d, 1, 20, 1) == QStringList{u"Färghuset AB"_s}, f.fot);
        if (!f.fot) {
            // Centred about 90 mm, a millimetre a character.
            EXPECT_NEAR(hitta(d, u"Välkommen åter"_s)->pos.x(), twipsTillMm(long((90 - 7.0) * 57)), 0.01);
            EXPECT_NEAR(hitta(d, u"Välkommen åter"_s)->pos.y(), tw(248), 0.01);
        }
    }
}

} // namespace
