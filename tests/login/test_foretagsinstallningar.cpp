// The company settings: the company row read into the ftg… values and the VAT factors.
#include "core/foretagsinstallningar.h"
#include "loginmiljo.h"

#include <gtest/gtest.h>

namespace {

using ForetagsinstallningarDb = LoginDb;

// The eleven factors come in groups: index 0 is 0, 1 to 3 are the rates as fractions, and 4 to 6
// are the share of VAT in a price that already includes it. That share is rate / (100 + rate)
// rounded to four decimals, so 25 gives 25/125 = 0.2, 12 gives 12/112 = 0.1071 and 6 gives 6/106 =
// 0.0566. Indexes 7 to 10 stay 0.
TEST(Momssatser, TreSatserGerSexFaktorer) {
    const auto f = beraknamomssatser(25, 12, 6);
    const double vantat[11] = {0, 0.25, 0.12, 0.06, 0.2, 0.1071, 0.0566, 0, 0, 0, 0};
    for (int i = 0; i < 11; ++i)
        EXPECT_DOUBLE_EQ(f[i], vantat[i]) << i;
    const auto noll = beraknamomssatser(0, 0, 0);
    for (double d : noll)
        EXPECT_EQ(d, 0);
}

TEST_F(ForetagsinstallningarDb, RadenLasesInIForetagsvardena) {
    foretag(QStringLiteral("FIRMA"), {QStringLiteral("ett")},
            {{QStringLiteral("Firmanamn"), QStringLiteral("Färghuset AB")},
             {QStringLiteral("Logonamn"), QStringLiteral("FÄRGHUSET")},
             {QStringLiteral("YearID"), QStringLiteral("2010")},
             {QStringLiteral("Sprak"), QStringLiteral("Norsk")},
             {QStringLiteral("Moms1"), 25.0},
             {QStringLiteral("Moms2"), 12.0},
             {QStringLiteral("Moms3"), 6.0},
             {QStringLiteral("Bankkonteringsnr"), QStringLiteral("193")},
             {QStringLiteral("Rantbelopp"), QVariant::fromValue(Money::franRa(123456))},
             {QStringLiteral("Antalkvitto"), 2},
             {QStringLiteral("Antalfoljesedel"), 40000}, // outside a short integer: keeps its value
             {QStringLiteral("textrad"), -1},
             {QStringLiteral("Specialversion"), QStringLiteral("Virkmo")},
             {QStringLiteral("Drojsmalsranta"), 8.5}});
    // Two fields are filled before the read so that a value left alone can be told from one that
    // was read: 3 must survive the 40000 that does not fit, and the telephone number must survive
    // because no column matches it.
    Foretagsinlasning ut;
    ut.foretag.ftgantalfoljesedel = 3;
    ut.foretag.ftggsm = QStringLiteral("070-1");
    ASSERT_TRUE(hamptaforetag(s(), QStringLiteral("firma"), ut)); // the server's comparison ignores case
    const Foretagsinstallningar& f = ut.foretag;
    EXPECT_EQ(f.ftgfirmanamn, QStringLiteral("Färghuset AB"));
    EXPECT_EQ(f.ftglogonamn, QStringLiteral("FÄRGHUSET"));
    EXPECT_EQ(f.rakenskapsid, QStringLiteral("2010"));
    EXPECT_EQ(f.spraknamn, QStringLiteral("Norsk"));
    EXPECT_EQ(ut.sprakindex, 2);
    const double vantat[7] = {0, 0.25, 0.12, 0.06, 0.2, 0.1071, 0.0566};
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(f.momssatser[i], vantat[i]) << i;
    // The row holds the three-character 193, which is replaced by the account 1940. The next test
    // shows the same replacement for a null and an empty account, while the four-character 1930 is
    // kept.
    EXPECT_EQ(f.ftgbankkonteringsnr, QStringLiteral("1940"));
    EXPECT_EQ(f.ftgrantbelopp, Money::franRa(123456));
    EXPECT_EQ(f.ftgantalkvitto, 2);
    // 40000 is above 32767, the largest 16-bit signed value, so the 3 set before the call is still
    // there.
    EXPECT_EQ(f.ftgantalfoljesedel, 3);
    EXPECT_EQ(f.ftgantalfaktura, 0);    // null reads as 0
    EXPECT_EQ(f.ftglagerup, QString()); // null reads as the empty text
    EXPECT_EQ(f.ftgtextrad, -1);
    EXPECT_EQ(f.ftgspecialversion, QStringLiteral("Virkmo"));
    EXPECT_DOUBLE_EQ(f.ftgdrojsmalsranta, 8.5);
    EXPECT_EQ(f.ftggsm, QStringLiteral("070-1")); // the table has no GSM column
    // The field must carry a password hash, not the clear text "ett"; a login compares against
    // this form.
    EXPECT_TRUE(arLosenhash(f.ftglosen1));
}

TEST_F(ForetagsinstallningarDb, BankkontoOchSprakEfterVardet) {
    struct Fall {
        const char* klient;
        QVariant bankkonto;
        QVariant sprak;
        const char* konto;
        int sprakindex;
    } fall[] = {
        {"A", QVariant(), QVariant(), "1940", 3}, // null account; null language leaves the index
        {"B", QStringLiteral("1930"), QStringLiteral("Svenska"), "1930", 1},
        {"C", QStringLiteral("19301"), QStringLiteral("English"), "19301", 3},
        {"D", QStringLiteral(""), QStringLiteral("svenska"), "1940", 3}, // names compare exactly
    };
    // The index starts at 3 in each round, so the null language and the misspelt "svenska" show up
    // as an untouched 3, whereas "Svenska" has to change it to 1.
    for (const Fall& f : fall) {
        foretag(QString::fromLatin1(f.klient), {},
                {{QStringLiteral("Bankkonteringsnr"), f.bankkonto}, {QStringLiteral("Sprak"), f.sprak}});
        Foretagsinlasning ut;
        ut.sprakindex = 3;
        ASSERT_TRUE(hamptaforetag(s(), QString::fromLatin1(f.klient), ut)) << f.klient;
        EXPECT_EQ(ut.foretag.ftgbankkonteringsnr, QString::fromLatin1(f.konto)) << f.klient;
        EXPECT_EQ(ut.sprakindex, f.sprakindex) << f.klient;
    }
}

TEST_F(ForetagsinstallningarDb, SaknadRadAndrarBaraLosen1) {
    // Another company is stored, so the lookup misses on the ClientID and not because the table is
    // empty.
    foretag(QStringLiteral("FINNS"), {QStringLiteral("x")},
            {{QStringLiteral("Firmanamn"), QStringLiteral("Finns AB")}});
    Foretagsinlasning ut;
    ut.foretag.ftgfirmanamn = QStringLiteral("Förra AB");
    ut.foretag.ftgmoms1 = 25;
    EXPECT_FALSE(hamptaforetag(s(), QStringLiteral("SAKNAS"), ut));
    // A miss is marked by this text in the first password field, besides the false return. The
    // other fields keep what the caller had, so a caller that wants a blank company must start
    // from a fresh Foretagsinlasning.
    EXPECT_EQ(ut.foretag.ftglosen1, QStringLiteral("Finns EJ"));
    EXPECT_EQ(ut.foretag.ftgfirmanamn, QStringLiteral("Förra AB"));
    EXPECT_EQ(ut.foretag.ftgmoms1, 25);

    // No table at all is the same as no row.
    ASSERT_TRUE(raderatabell(s(), QStringLiteral("foretagreg")));
    // A fresh object shows the defaults, which a failed read leaves in place.
    Foretagsinlasning ut2;
    EXPECT_FALSE(hamptaforetag(s(), QStringLiteral("FINNS"), ut2));
    EXPECT_EQ(ut2.foretag.ftglosen1, QStringLiteral("Finns EJ"));
    // A new company prints complete documents from its first day: one copy of each, rows with unit,
    // quantity, price and sum.
    EXPECT_EQ(ut2.foretag.ftgorderformat, QStringLiteral("Normal"));
    EXPECT_EQ(ut2.foretag.ftgantalfaktura, 1);
    EXPECT_EQ(ut2.foretag.ftgantalkvitto, 1);
    EXPECT_EQ(ut2.foretag.ftgantalfoljesedel, 1);
}

} // namespace
