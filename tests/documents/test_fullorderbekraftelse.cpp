// Client Virkmo's full order confirmation, laid out as the invoice: its own title on every page, the header
// without delivery date, due date and order number, the combined rows, and the totals with the total cut to
// whole kronor and the rounding line.
#include "documents/faktura.h"
#include "dokumentmiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FullorderbekraftelseDb : public DokumentDb {
protected:
    void SetUp() override {
        DokumentDb::SetUp();
        s().ftgspecialversion = u"Virkmo"_s;
    }
    Dokument bekraftelse(const Dokumenthuvud& h) {
        Dokumentutfall u;
        const QList<Dokument> d = skriv([&](Skrivare& p) { u = skrivfullorderbekraftelse(s(), p, h); });
        EXPECT_EQ(d.size(), 1);
        EXPECT_TRUE(u.skriven);
        return d.value(0);
    }
    // The y of the label that reads so on the last page, and the amount ending at 188 mm on its line.
    static std::optional<double> rad(const Dokument& d, const QString& etikett) {
        const auto p = hitta(d, etikett, d.antalsidor());
        return p ? std::optional<double>(p->pos.y()) : std::nullopt;
    }
    static QString beloppPa(const Dokument& d, double y) {
        for (const Ritpost& p : d.texter(d.antalsidor()))
            if (nara(p.pos.y(), y) && nara(hogerkant(p), tw(188), 0.03)) return p.text;
        return {};
    }
};

TEST_F(FullorderbekraftelseDb, TitelOchHuvud) {
    s().aktkundregnr = u"556000-1111"_s;
    Dokumenthuvud h = huvud();
    h.levdatum = u"2010-06-20"_s;
    h.Kreditdagar = u"10,5"_s;
    const Dokument d = bekraftelse(h);
    const struct {
        double x, y;
        QString text;
    } falt[] = {
        {150, 1, u"Orderbekräftelse"_s}, {160, 8, u"Nummer: "_s},         {175, 8, u"0001234"_s},
        {110, 84, u"ErtRegnr"_s},        {135, 84, u"   :556000-1111"_s}, {44, 72, u"   :10,5 dagar netto"_s},
    };
    for (const auto& f : falt)
        EXPECT_EQ(texterVid(d, 1, f.x, f.y), QStringList{f.text}) << f.text.toStdString();
    for (const QString& t :
         {u"Levdatum"_s, u"   :2010-06-20"_s, u"Förfallodatum"_s, u"Ordernummer"_s, u"Faktura"_s})
        EXPECT_FALSE(hitta(d, t)) << t.toStdString();
    Dokumenthuvud kontant = huvud();
    kontant.Kreditdagar = u"0"_s;
    EXPECT_EQ(texterVid(bekraftelse(kontant), 1, 44, 72), QStringList{u"  Kontant netto "_s});
}

// A page break prints the confirmation's own header, not the invoice's.
TEST_F(FullorderbekraftelseDb, SenareSidorArOrderbekraftelser) {
    for (int i = 1; i <= 33; ++i)
        DokumentDb::rad(u"P%1"_s.arg(i), u"Vara %1"_s.arg(i), 1, {u"Summa"_s}, {10.0});
    const Dokument d = bekraftelse(huvud());
    ASSERT_EQ(d.antalsidor(), 2);
    EXPECT_EQ(texterVid(d, 2, 150, 1), QStringList{u"Orderbekräftelse"_s});
    EXPECT_FALSE(hitta(d, u"Faktura"_s));
    EXPECT_EQ(texterVid(d, 1, 146, 88), QStringList{u"SEK/enhet"_s});
    EXPECT_EQ(texterVid(d, 2, 146, 88), QStringList{u"Ápris"_s});
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(252)), QStringList{u"Sida 1"_s});
}

TEST_F(FullorderbekraftelseDb, SammansattRadMedVikterOchStreck) {
    s().ftgorderformat = u"Färg"_s;
    produkt(u"BAS"_s, u"Bas vit"_s, 0.75);
    produkt(u"TON"_s, u"Brytfärg"_s, 0.25);
    DokumentDb::rad(u"BAS+TON"_s, u"Blandning"_s, 4, {u"apris"_s, u"Summa"_s, u"Enhet"_s},
                    {50.0, 200.0, u"L"_s});
    const Dokument d = bekraftelse(huvud());
    EXPECT_EQ(texterVid(d, 1, tw(107), tw(96)), QStringList{u"0,750"_s});
    EXPECT_EQ(texterVid(d, 1, tw(107), tw(100)), QStringList{u"0,250"_s});
    for (const char* t : {" = 3,000kg", " = 1,000kg"}) {
        const auto v = hitta(d, QString::fromUtf8(t));
        ASSERT_TRUE(v) << t;
        EXPECT_NEAR(hogerkant(*v), tw(149) + textbreddMm(u" = "_s, v->typsnitt), 0.03);
    }
    const auto total = hitta(d, u"4,000kg"_s);
    ASSERT_TRUE(total);
    EXPECT_NEAR(hogerkant(*total), tw(153), 0.03);
    const auto streck = hitta(d, QString(46, u'_'));
    ASSERT_TRUE(streck);
    EXPECT_NEAR(streck->pos.x(), tw(116), 0.01);
    EXPECT_NEAR(streck->pos.y(), tw(104), 0.01);
    EXPECT_TRUE(hitta(d, u"50,00"_s));
}

TEST_F(FullorderbekraftelseDb, TotaltKapasTillHelaKronorMedOresutjamning) {
    const struct {
        const char* momstyp;
        double summa, moms, rabatt, total;
        const char* valuta;
        const char* totalt;     // the printed total
        const char* avrundning; // the rounding line; nullptr: none
        const char* rabattrad;  // the discount line; nullptr: none
    } fall[] = {
        {"1", 999.65, 249.91, 0, 1249.56, "SEK", "1 249,00", "-0,56", nullptr},
        {"1", 999.60, 249.90, 0, 1250, "", "1 250,00", "0,50", nullptr},
        {"0", 1000, 0, 0, 1000, "SEK", "1 000,00", "0,00", nullptr},
        // Prices including VAT: the sum holds the VAT already; the line shows only the rounding.
        {"4", 1249.60, 249.92, 0, 1250, "SEK", "1 250,00", "0,40", nullptr},
        // A discount below one krona counts as none: the rounding line takes its place.
        {"1", 1000, 249.88, 0.50, 1249.38, "SEK", "1 249,00", "-0,38", nullptr},
        {"1", 1000, 225, 100, 1125, "SEK", "1 125,00", nullptr, "100,00"},
        // Another currency: the total as it is, no rounding line.
        {"1", 999.65, 249.91, 0, 1249.56, "EUR", "1 249,56", nullptr, nullptr},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(std::string(f.momstyp) + " " + f.valuta + " " + std::to_string(f.total));
        s().aktkundvaluta = QString::fromUtf8(f.valuta);
        Dokumenthuvud h = huvud();
        h.Momstyp = QString::fromUtf8(f.momstyp);
        h.Ordersummafalt = Money::franDouble(f.summa);
        h.Momsfalt = Money::franDouble(f.moms);
        h.Extrarabattfalt = Money::franDouble(f.rabatt);
        h.Totaltfalt = Money::franDouble(f.total);
        const Dokument d = bekraftelse(h);
        const QString etikett =
            s().aktkundvaluta.isEmpty() ? u"Totalt(SEK)"_s : u"Totalt "_s + s().aktkundvaluta;
        const auto y = rad(d, etikett);
        ASSERT_TRUE(y);
        EXPECT_EQ(beloppPa(d, *y), QString::fromUtf8(f.totalt));
        const auto oresrad = rad(d, u"Öresutjämning"_s);
        EXPECT_EQ(oresrad.has_value(), f.avrundning != nullptr);
        if (oresrad) {
            EXPECT_EQ(beloppPa(d, *oresrad), QString::fromUtf8(f.avrundning));
        }
        const auto rabattrad = rad(d, u"Rabatt"_s);
        EXPECT_EQ(rabattrad.has_value(), f.rabattrad != nullptr);
        if (rabattrad) {
            EXPECT_EQ(beloppPa(d, *rabattrad), QString::fromUtf8(f.rabattrad));
        }
    }
}

} // namespace
