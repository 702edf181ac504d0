// The end of the invoice: sum, VAT, total, extra discount or rounding, deposit and what is left to pay, the
// bottom lines and the giro slip. The print shows the window's amounts as they are and changes none.
#include "core/talformat.h"
#include "documents/faktura.h"
#include "dokumentmiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FakturasummorDb : public DokumentDb {
protected:
    // The base fixture must be set up first, since the row is added to what it prepares. This rad
    // is the inherited one, which the static rad below would hide without the using-declaration.
    void SetUp() override {
        DokumentDb::SetUp();
        rad(u"P1"_s, u"Vara"_s, 1); // at 94 mm: the totals start from 98
    }
    // Prints one invoice and returns the recorded document. The count is an EXPECT because ASSERT
    // cannot be used in a function that returns a value; value(0) then gives an empty document
    // instead of indexing past the end.
    Dokument faktura(const Dokumenthuvud& h) {
        const QList<Dokument> d = skriv([&](Skrivare& p) { skrivfaktura(s(), p, h); });
        EXPECT_EQ(d.size(), 1);
        return d.value(0);
    }
    // The line of a label at 140 mm, and the amount ending at 188 mm on the same line.
    static std::optional<double> rad(const Dokument& d, const QString& etikett) {
        // Only page 1 is searched, and both text and x must match, so the same word printed in
        // another column is not taken for a totals line.
        for (const Ritpost& p : d.texter(1))
            if (p.text == etikett && nara(p.pos.x(), tw(140))) return p.pos.y();
        return std::nullopt;
    }
    // Finds an amount by its right edge, since its left edge moves with the number of digits. The
    // two coordinates are treated differently: y is compared as given, so callers pass tw(...) or
    // a position read from the print, while x is plain millimetres and goes through tw here. No
    // match gives an empty string.
    static QString beloppPa(const Dokument& d, double y, double x = 188) {
        for (const Ritpost& p : d.texter(1))
            if (nara(p.pos.y(), y) && nara(hogerkant(p), tw(x), 0.03)) return p.text;
        return {};
    }
    using DokumentDb::rad;
};

TEST_F(FakturasummorDb, SummaMomsTotaltOchRabattFoljerRaderna) {
    // The discount stands 10 mm above the total: 119 gives 109, and without VAT 109 gives 99,
    // which is above the sum at 104. Without a discount its place at 109 stays empty and the VAT
    // and total do not move up.
    const struct {
        const char* namn;
        double moms, rabatt;
        double summaY, rabattY, momsY, totaltY; // 0: no such line
    } fall[] = {
        {"moms och rabatt", 250, 100, 104, 109, 114, 119},
        {"utan moms", 0, 100, 104, 99, 0, 109},
        {"utan rabatt", 250, 0, 104, 0, 114, 119},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        Dokumenthuvud h = huvud();
        h.Momsfalt = Money::franDouble(f.moms);
        h.Extrarabattfalt = Money::franDouble(f.rabatt);
        // The three cases give totals of 1150, 900 and 1250.
        h.Totaltfalt = Money::kronor(1000) - h.Extrarabattfalt + h.Momsfalt;
        const Dokument d = faktura(h);
        // Checks one label: a y of 0 turns the check round, so that the line must be missing.
        const auto pa = [&](const QString& etikett, double y) {
            const auto r = rad(d, etikett);
            if (y == 0)
                EXPECT_FALSE(r) << etikett.toStdString();
            else
                EXPECT_TRUE(r && nara(*r, tw(y), 0.01)) << etikett.toStdString();
        };
        pa(u"Summa"_s, f.summaY);
        pa(u"Rabatt"_s, f.rabattY);
        pa(u"Moms 25%"_s, f.momsY);
        pa(u"Totalt SEK"_s, f.totaltY);
        EXPECT_EQ(beloppPa(d, tw(f.summaY)), u"1 000,00"_s);
        EXPECT_EQ(beloppPa(d, tw(f.totaltY)), formatera(h.Totaltfalt, u"Standard"));
        // The discount is printed as a positive amount although it lowers the total. The guard
        // skips the case where the table has no discount line to look up.
        if (f.rabattY) {
            EXPECT_EQ(beloppPa(d, tw(f.rabattY)), u"100,00"_s);
        }
    }
}

TEST_F(FakturasummorDb, TotaltfaltetVisasSomDetArOchValutanIEtiketten) {
    // An empty currency has its own label with SEK in brackets, different from the one for a
    // currency given as SEK.
    const struct {
        const char* valuta;
        const char* etikett;
    } fall[] = {{"SEK", "Totalt SEK"}, {"", "Totalt(SEK)"}, {"EUR", "Totalt EUR"}};
    for (const auto& f : fall) {
        s().aktkundvaluta = QString::fromUtf8(f.valuta);
        Dokumenthuvud h = huvud();
        h.Totaltfalt = Money::franDouble(1234.56);
        const Dokument d = faktura(h);
        const auto y = rad(d, QString::fromUtf8(f.etikett));
        ASSERT_TRUE(y) << f.etikett;
        // The whole-krona rounding belongs to the totalling; the print shows the total it is given.
        EXPECT_EQ(beloppPa(d, *y), u"1 234,56"_s);
    }
    // A VAT type other than "VAT added" shows the window's caption alone.
    Dokumenthuvud h = huvud();
    // The label is matched exactly, trailing space included, so a percentage added after the
    // caption would make this fail.
    h.Momstyp = u"4"_s;
    h.Momslabel = u"Därav moms "_s;
    EXPECT_TRUE(rad(faktura(h), u"Därav moms "_s));
}

TEST_F(FakturasummorDb, OresutjamningForVirkmo) {
    // The rounding is the total less what it is made of. Type 1: 1250 - (999.60 + 249.90) = 0.50.
    // Type 0 has no VAT: 1000 - 999.60 = 0.40. Type 4: 1250 - 1249.60 = 0.40, where adding the VAT
    // again would give -249.52. The last case repeats the first one's amounts without the client
    // name, so the name alone decides whether the line appears.
    const struct {
        const char* klient;
        const char* momstyp;
        double summa, moms, total;
        const char* avrundning; // nullptr: no line
    } fall[] = {
        {"Virkmo", "1", 999.60, 249.90, 1250, "0,50"},
        {"Virkmo", "0", 999.60, 0, 1000, "0,40"},
        // Prices including VAT: the sum holds the VAT already.
        {"Virkmo", "4", 1249.60, 249.92, 1250, "0,40"},
        {"", "1", 999.60, 249.90, 1250, nullptr},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(std::string(f.klient) + f.momstyp);
        s().ftgspecialversion = QString::fromUtf8(f.klient);
        Dokumenthuvud h = huvud();
        h.Momstyp = QString::fromUtf8(f.momstyp);
        h.Ordersummafalt = Money::franDouble(f.summa);
        h.Momsfalt = Money::franDouble(f.moms);
        h.Totaltfalt = Money::franDouble(f.total);
        const Dokument d = faktura(h);
        const auto y = rad(d, u"Öresutjämning"_s);
        // Without a line there is no y to read an amount at, so the case ends here.
        if (!f.avrundning) {
            EXPECT_FALSE(y);
            continue;
        }
        ASSERT_TRUE(y);
        EXPECT_EQ(beloppPa(d, *y), QString::fromUtf8(f.avrundning));
    }
}

TEST_F(FakturasummorDb, HandpenningskvittoVisarKvarAttBetalaMedMoms) {
    // Left to pay is the full price with VAT less the deposit of 500. Type 1 takes it from the
    // total, 1250 - 500 = 750. Type 4 must start from the sum, 1250 - 500 = 750, because its total
    // field is already down to 500.
    const struct {
        const char* momstyp;
        double summa, moms, total; // the window's figures
        const char* kvar;
    } fall[] = {
        {"1", 1000, 250, 1250, "750,00"},
        // Prices including VAT: the window's total already shows the deposit.
        {"4", 1250, 100, 500, "750,00"},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.momstyp);
        Dokumenthuvud h = huvud();
        h.Handpenningoption = true;
        h.Kreditdagar = u"0"_s;
        h.Momstyp = QString::fromUtf8(f.momstyp);
        h.Ordersummafalt = Money::franDouble(f.summa);
        h.Momsfalt = Money::franDouble(f.moms);
        h.Totaltfalt = Money::franDouble(f.total);
        h.HP = Money::kronor(500);
        const Dokument d = faktura(h);
        EXPECT_EQ(texterVid(d, 1, 160, 1), QStringList{u"Kvitto"_s});
        const auto summa = rad(d, u"Summa"_s);
        const auto handpenning = rad(d, u"Handpenning"_s);
        ASSERT_TRUE(summa && handpenning);
        EXPECT_EQ(beloppPa(d, *handpenning), u"500,00"_s);
        // The VAT share of the deposit.
        EXPECT_EQ(beloppPa(d, *summa + tw(10)), u"100,00"_s);
        const auto kvar = hitta(d, u"Kvar att betala"_s);
        ASSERT_TRUE(kvar);
        EXPECT_NEAR(kvar->pos.x(), tw(40), 0.01);
        EXPECT_NEAR(kvar->pos.y(), *summa + tw(5), 0.01);
        // This amount ends at 88 mm, in a column of its own to the left of the ordinary totals at
        // 188.
        EXPECT_EQ(beloppPa(d, kvar->pos.y(), 88), QString::fromUtf8(f.kvar));
        EXPECT_FALSE(hitta(d, u"Öresutjämning"_s));
    }
}

TEST_F(FakturasummorDb, SlutraderKommentarerKopiaOchHandlaggare) {
    // Both comment lengths fit x = 90 - length / 2: 90 - 8 = 82 and 90 - 90 = 0.
    s().ftgkomment1 = u"Tack för köpet !"_s; // 16 characters: centred at 82 mm
    s().ftgkomment2 = QString(180, u'x');    // 180 characters: x 0, not printed
    Dokumenthuvud h = huvud();
    h.kopiatext = u"Kopia  1"_s;
    const Dokument d = faktura(h);
    // Comparing with a one-item list also shows that nothing else is printed at the same place.
    EXPECT_EQ(texterVid(d, 1, tw(82), tw(248)), QStringList{u"Tack för köpet !"_s});
    EXPECT_FALSE(hitta(d, QString(180, u'x')));
    EXPECT_EQ(texterVid(d, 1, tw(155), tw(248)), QStringList{u"Kopia  1"_s});
    EXPECT_EQ(texterVid(d, 1, tw(155), tw(252)), QStringList{u"Handläggare"_s});
    EXPECT_EQ(texterVid(d, 1, tw(175), tw(252)), QStringList{u"Eva"_s});
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(252)), QStringList{u"Sida 1"_s});
}

TEST_F(FakturasummorDb, Inbetalningskortet) {
    Dokumenthuvud h = huvud();
    EXPECT_FALSE(hitta(faktura(h), u"Fakturanr.0001234"_s)); // the built-in layout has no slip
    // Only xpos is changed; the heights come from the layout as it stands. Giving these entries an
    // x is enough to bring out the slip that the same header did not print above.
    const struct {
        int rad;
        double x;
    } slip[] = {{87, 20},  {88, 142}, {89, 110}, {90, 110}, {91, 110},
                {92, 110}, {93, 110}, {94, 110}, {95, 20}};
    for (const auto& p : slip)
        s().fakturapositioner.rader[size_t(p.rad)].xpos = p.x;
    const Dokument d = faktura(h);
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(202)), QStringList{u"Fakturanr.0001234"_s});
    EXPECT_EQ(texterVid(d, 1, tw(20), tw(214)), QStringList{u"Senast :  2010-07-18"_s});
    EXPECT_EQ(texterVid(d, 1, tw(110), tw(202)), QStringList{u"98 76 54-3"_s});
    EXPECT_EQ(texterVid(d, 1, tw(110), tw(212)), QStringList{u"Färghuset AB"_s});
    EXPECT_EQ(texterVid(d, 1, tw(110), tw(228)), QStringList{u"Målarfirman Berg"_s});
    EXPECT_EQ(texterVid(d, 1, tw(110), tw(232)), QStringList{u"Box 12"_s});
    EXPECT_EQ(texterVid(d, 1, tw(110), tw(241)), QStringList{u"123 45 Målarby"_s});
    // The slip's amount is right-aligned, so 142 is where it ends. The same total also stands
    // among the totals, which is why the place is checked and not just the text.
    EXPECT_EQ(beloppPa(d, tw(260), 142), u"1 250,00"_s);
}

TEST_F(FakturasummorDb, ExtratextenSkrivsEnGang) {
    s().orderextratext = u"Leverans vecka 26"_s;
    for (bool forst : {true, false}) {
        Dokumenthuvud h = huvud();
        h.extraforst = forst;
        const Dokument d = faktura(h);
        // Exactly one hit rules out printing in both places, and the ASSERT keeps the next check
        // from reading a position that was not found.
        ASSERT_EQ(antal(d, u"Leverans vecka 26"_s), 1) << forst;
        // Before the rows 4 mm under the heading line + 6; after the totals 16 mm under the rounding step.
        EXPECT_NEAR(hitta(d, u"Leverans vecka 26"_s)->pos.y(), tw(forst ? 98 : 125), 0.01) << forst;
    }
}

} // namespace
