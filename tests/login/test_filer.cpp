// The settings files of the program folder: the workstation file, local.cfg, language.cfg and the login
// file, read and written as existing installations have them (Windows-1252, CR LF).
#include "core/fonster/foretag.h"
#include "core/fonster/huvudlosen.h"
#include "core/installation.h"
#include "core/installningsfiler.h"
#include "core/menyval.h"
#include "core/stationsinstallningar.h"
#include "loginmiljo.h"
#include "oskrivbarinstallation.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Filer : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString vag(const QString& namn) const { return dir.path() + QLatin1Char('/') + namn; }
    Stationsinstallningar las(const QByteArray& innehall, Stationsinstallningar st = {}) {
        skrivfil(vag(QStringLiteral("ABC.cfg")), innehall);
        lasstationcfg(vag(QStringLiteral("ABC.cfg")), st);
        return st;
    }
};

TEST_F(Filer, SkrivarnummerLasesMedTvaTecken) {
    struct Fall {
        const char* rad;
        int fore;
        int efter;
    } fall[] = {
        {"Invoice=3\r\n", 0, 3},  {"Invoice=123\r\n", 0, 12},
        {"Invoice= 7\r\n", 0, 7}, {"Invoice=\r\n", 5, 5}, // nothing after the key: the printer stays
        {"Invoice=ab\r\n", 5, 5},                         // no number: the printer stays
        {"invoice=4\r\n", 5, 5},                          // keys are matched with their letter case
        {"Invoice:8\r\n", 0, 8},                          // the character after the key is not looked at
        {"Invoice=9", 5, 5},                              // a last line without a line end is not read
        {"Invoice=2\n", 0, 2},
    };
    for (const Fall& f : fall) {
        Stationsinstallningar st;
        st.skrivarefaktura = f.fore;
        EXPECT_EQ(las(f.rad, st).skrivarefaktura, f.efter) << f.rad;
    }
}

TEST_F(Filer, VarjeNyckelFyllerSittVarde) {
    const Stationsinstallningar st =
        las("Invoice=1\r\nStandard=2\r\nPack=3\r\nDelivery=4\r\nBill=99\r\nPostPak=6\r\n"
            "Reminder=7\r\nWagespec=8\r\nTelefax=9\r\nBestskr=10\r\nTimecard=11\r\n"
            "Language=3\r\nDefaultRef=  Anna Berg  \r\nDefaultDoc=Pack\r\n"
            "StationType=Butik   \r\nKvittorems\r\nFraktsedel=  12 \r\nKolliadress=13\r\n"
            "Farliggods=14\r\nStdmoms=12\r\nDatabasename=Firman\r\nOffert=123\r\n"
            "StationsID=Kassa \xc5"
            "1\r\n2010-06-18 12:00\r\n");
    EXPECT_EQ(st.skrivarefaktura, 1);
    EXPECT_EQ(st.skrivarestandard, 2);
    EXPECT_EQ(st.skrivarepacksedel, 3);
    EXPECT_EQ(st.skrivarefoljesedel, 4);
    EXPECT_EQ(st.skrivarerakning, 99);
    EXPECT_EQ(st.skrivarepostpak, 6);
    EXPECT_EQ(st.skrivarepaminnelse, 7);
    EXPECT_EQ(st.skrivarelonespec, 8);
    EXPECT_EQ(st.skrivaretelefax, 9);
    EXPECT_EQ(st.skrivarebestallning, 10);
    EXPECT_EQ(st.skrivaretidkort, 11);
    EXPECT_EQ(st.standardref, QStringLiteral("Anna Berg"));
    EXPECT_EQ(st.standarddokument, QStringLiteral("Pack"));
    EXPECT_EQ(st.stationstyp, QStringLiteral("Butik"));
    EXPECT_EQ(st.harkvittorems, 1);
    EXPECT_EQ(st.skrivarefraktsedel, 12);
    EXPECT_EQ(st.skrivarekolliadress, 13);
    EXPECT_EQ(st.skrivarefarliggods, 14);
    EXPECT_EQ(st.standardmomskod, QStringLiteral("1"));
    EXPECT_EQ(st.databasnamn, QStringLiteral("Firman"));
    EXPECT_EQ(st.skrivareoffert, QStringLiteral("12"));
    EXPECT_EQ(st.stationsbeteckning, QStringLiteral("Kassa Å1")); // one byte of the code page
}

TEST_F(Filer, AvslagnaOchSaknadeRaderNollstallerKassaMenBehallerResten) {
    Stationsinstallningar fore;
    fore.stationstyp = QStringLiteral("Butik");
    fore.harkvittorems = 1;
    fore.skrivaretelefax = 4;
    fore.databasnamn = QStringLiteral("Forra");
    // "Rem" lines switch their option off; a file without a Telefax line keeps the telefax printer.
    Stationsinstallningar st = las("Rem StationType=Butik\r\nRem Kvittorems\r\nInvoice=2\r\n", fore);
    EXPECT_EQ(st.stationstyp, QString());
    EXPECT_EQ(st.harkvittorems, 0);
    EXPECT_EQ(st.skrivaretelefax, 4);
    EXPECT_EQ(st.databasnamn, QStringLiteral("Forra"));

    // "Kvittorems" as the last line without a line end does not count.
    EXPECT_EQ(las("Invoice=2\r\nKvittorems").harkvittorems, 0);

    // A missing file resets only the two cash-terminal values.
    st = fore;
    lasstationcfg(vag(QStringLiteral("FINNSEJ.cfg")), st);
    EXPECT_EQ(st.stationstyp, QString());
    EXPECT_EQ(st.harkvittorems, 0);
    EXPECT_EQ(st.skrivaretelefax, 4);
}

TEST_F(Filer, DatabasnamnKortasOchLangFilLasesBaraTill10000Tecken) {
    EXPECT_EQ(las("Databasename=ABCDEFGHIJKLMNOPQRSTUVWXY\r\n").databasnamn,
              QStringLiteral("ABCDEFGHIJKLMNOPQRST"));

    // 10000 characters of comment lines, then a line that is no longer read.
    QByteArray lang;
    while (lang.size() < 9990)
        lang += QByteArray(98, 'x') + "\r\n";
    const qsizetype lf = lang.count('\n');
    ASSERT_LT(lang.size() - lf, 10000);
    QByteArray fore = lang + "Invoice=5\r\n";
    // Just under the limit the line is read; pushed past it, it is not.
    const qsizetype tecken = fore.size() - fore.count('\n');
    ASSERT_LE(tecken, 10000);
    EXPECT_EQ(las(fore).skrivarefaktura, 5);
    // 9900 + 96 characters, then the Invoice line would end at character 10006.
    EXPECT_EQ(las(lang + QByteArray(95, 'y') + "\r\nInvoice=5\r\n").skrivarefaktura, 0);
}

TEST_F(Filer, ArbetsplatsfilenSkrivsIOrdningOchLasesTillbaka) {
    Stationsfiltexter t;
    t.faktura = QStringLiteral("3");
    t.standard = QStringLiteral("1");
    t.rakning = QStringLiteral("99");
    t.telefax = QStringLiteral("");
    t.sprakindex = 2;
    t.standardref = QStringLiteral("Åsa");
    t.standarddokument = QStringLiteral("Delivery");
    t.butik = true;
    t.kvittorems = false;
    t.stdmoms = QStringLiteral("2");
    t.databasnamn = QStringLiteral("Firman");
    t.offert = QStringLiteral("4");
    t.stationsid = QStringLiteral("Kassa1");
    const QString fil = vag(QStringLiteral("XYZ.cfg"));
    ASSERT_TRUE(skrivstationcfg(fil, t));

    const QByteArray data = filinnehall(fil);
    const QList<QByteArray> rader = data.split('\n');
    ASSERT_EQ(rader.size(), 25); // 24 lines, each ended by CR LF
    EXPECT_TRUE(rader.last().isEmpty());
    for (int i = 0; i < 24; ++i)
        EXPECT_TRUE(rader[i].endsWith('\r')) << i;
    const char* vantat[] = {"Invoice=3",
                            "Standard=1",
                            "Pack=",
                            "Delivery=",
                            "Bill=99",
                            "PostPak=",
                            "Reminder=",
                            "Wagespec=",
                            "Telefax=",
                            "Bestskr=",
                            "Timecard=",
                            "Language=2",
                            "DefaultRef=\xc5sa",
                            "DefaultDoc=Delivery",
                            "StationType=Butik",
                            "Rem Kvittorems",
                            "Fraktsedel=",
                            "Kolliadress=",
                            "Farliggods=",
                            "Stdmoms=2",
                            "Databasename=Firman",
                            "Offert=4",
                            "StationsID=Kassa1"};
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(rader[i].chopped(1), QByteArray(vantat[i])) << i;
    EXPECT_FALSE(rader[23].chopped(1).isEmpty()); // the date and time of saving

    Stationsinstallningar st;
    st.skrivaretelefax = 6;
    lasstationcfg(fil, st);
    EXPECT_EQ(st.skrivarefaktura, 3);
    EXPECT_EQ(st.skrivarerakning, 99);
    EXPECT_EQ(st.skrivaretelefax, 6); // an empty box keeps the printer
    EXPECT_EQ(st.standardref, QStringLiteral("Åsa"));
    EXPECT_EQ(st.stationstyp, QStringLiteral("Butik"));
    EXPECT_EQ(st.harkvittorems, 0);

    // Without a chosen document there is no DefaultDoc line.
    t.standarddokument.clear();
    EXPECT_FALSE(stationsfilrader(t).join(u'|').contains(QStringLiteral("DefaultDoc")));
}

TEST_F(Filer, LocalOchLanguageSatterDatakallaOchSprak) {
    Session s;
    s.programkatalog = dir.path();
    // A data-source name longer than 20 characters is cut; the language digit of local.cfg wins over the
    // name of language.cfg.
    skrivfil(vag(QStringLiteral("local.cfg")),
             "ODBCSource=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nDatabasename=X\r\nLanguage=2\r\n");
    skrivfil(vag(QStringLiteral("language.cfg")), "Language=English\r\n2010-06-18\r\n");
    laslanguage(s);
    EXPECT_EQ(s.sprakindex, 3);
    EXPECT_EQ(s.spraknamn, QStringLiteral("English"));
    laslocalcfg(s);
    EXPECT_EQ(s.odbckalla, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(s.sprakindex, 2);
    EXPECT_EQ(s.spraknamn, QStringLiteral("Norsk"));
    EXPECT_EQ(s.databasnamn, QString()); // the database name comes from the workstation file

    // A name with a small letter is no language: Swedish stays, the name is kept.
    skrivfil(vag(QStringLiteral("language.cfg")), "Language=svenska\r\n");
    s.sprakindex = 3;
    laslanguage(s);
    EXPECT_EQ(s.sprakindex, 1);
    EXPECT_EQ(s.spraknamn, QStringLiteral("svenska"));

    // Written by the settings window and read back.
    ASSERT_TRUE(skrivlocalcfg(dir.path(), QStringLiteral("Server"), QStringLiteral("Firman")));
    ASSERT_TRUE(skrivlanguagecfg(dir.path(), QStringLiteral("Norsk")));
    EXPECT_TRUE(filinnehall(vag(QStringLiteral("local.cfg")))
                    .startsWith("ODBCSource=Server\r\nDatabasename=Firman\r\n"));
    EXPECT_TRUE(filinnehall(vag(QStringLiteral("language.cfg"))).startsWith("Language=Norsk\r\n"));
    Session t;
    t.programkatalog = dir.path();
    laslanguage(t);
    laslocalcfg(t);
    EXPECT_EQ(t.odbckalla, QStringLiteral("Server"));
    EXPECT_EQ(t.sprakindex, 2);
}

TEST_F(Filer, InloggningsfilenHallerLosenetKrypterat) {
    ASSERT_TRUE(skrivinloggningsfil(dir.path(), QStringLiteral("FIRMAN"), QStringLiteral("hemligt ord"),
                                    QStringLiteral("Version 61006.09a"), true));
    const QByteArray data = filinnehall(vag(QStringLiteral("vdriver.dll")));
    EXPECT_FALSE(data.contains("hemligt"));
    EXPECT_TRUE(data.startsWith("ClientID=FIRMAN\r\nL\xf6sen=")); // "ö" is one byte of the code page
    EXPECT_TRUE(data.contains("\r\nVersion=Version 61006.09a\r\n"));
    EXPECT_TRUE(data.endsWith("\r\nSpar=1" + QByteArray(41, ' ') + "\r\n"));
    Inloggningsfil f = lasinloggningsfil(dir.path());
    EXPECT_EQ(f.klientid, QStringLiteral("FIRMAN"));
    EXPECT_EQ(f.losen, QStringLiteral("hemligt ord"));
    EXPECT_EQ(f.sparflagga, QStringLiteral("1"));

    // Without Spara neither the password nor the flag is kept.
    ASSERT_TRUE(skrivinloggningsfil(dir.path(), QStringLiteral("FIRMAN"), QStringLiteral("hemligt ord"),
                                    QString(), false));
    const QByteArray utan = filinnehall(vag(QStringLiteral("vdriver.dll")));
    EXPECT_TRUE(utan.contains("L\xf6sen=\r\n"));
    EXPECT_FALSE(utan.contains("Spar"));
    f = lasinloggningsfil(dir.path());
    EXPECT_EQ(f.klientid, QStringLiteral("FIRMAN"));
    EXPECT_EQ(f.losen, QString());
    EXPECT_NE(f.sparflagga, QStringLiteral("1"));
}

TEST_F(Filer, InloggningsfilSomInteKanLasasGerTommaVarden) {
    struct Fall {
        const char* namn;
        QByteArray innehall;
        const char* klientid;
        const char* flagga;
    } fall[] = {
        // The save flag as the last line without a line end is not read.
        {"utan radslut", "ClientID=FIRMAN\r\nL\xf6sen=\r\nSpar=1", "FIRMAN", ""},
        // A ClientID longer than 20 characters comes back as its first 20.
        {"lang", "ClientID=ABCDEFGHIJKLMNOPQRSTUV\r\nSpar=1    \r\n", "ABCDEFGHIJKLMNOPQRST", "1"},
        // A password that cannot be turned back (another user's key, or tampered): nothing is restored.
        {"manipulerad",
         "ClientID=FIRMAN\r\nL\xf6sen=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=\r\nSpar=1\r\n",
         "", ""},
    };
    for (const Fall& f : fall) {
        skrivfil(vag(QStringLiteral("vdriver.dll")), f.innehall);
        const Inloggningsfil l = lasinloggningsfil(dir.path());
        EXPECT_EQ(l.klientid, QString::fromUtf8(f.klientid)) << f.namn;
        EXPECT_EQ(l.sparflagga, QString::fromUtf8(f.flagga)) << f.namn;
        EXPECT_EQ(l.losen, QString()) << f.namn;
    }
}

TEST(Arbetsdatum, TolkasTillAttaSiffrorMedBindestreck) {
    struct Fall {
        const char* text;
        const char* datum; // nullptr: no date
    } fall[] = {
        {"2010-06-18", "2010-06-18"},
        {"2010-6-8", "2010-06-08"},
        {"2010/06/18", "2010-06-18"},
        {"20100618", "2010-06-18"},
        {"100618", "2010-06-18"},
        {"10-06-18", "2010-06-18"},
        {"2010-13-01", nullptr},
        {"2010-02-30", nullptr},
        {"2010-06-", nullptr},
        {"idag", nullptr},
        {"", nullptr},
    };
    for (const Fall& f : fall) {
        const auto d = tolkaArbetsdatum(QString::fromUtf8(f.text));
        if (f.datum)
            EXPECT_EQ(d.value_or(QString()), QString::fromUtf8(f.datum)) << f.text;
        else
            EXPECT_FALSE(d.has_value()) << f.text;
    }
}

TEST(Klientid, BaraBokstaverSifferOchStreck) {
    struct Fall {
        const char* id;
        bool giltigt;
    } fall[] = {{"ABC", true},
                {"Färg_1-2", true},
                {"", false},
                {"../etc", false},
                {"A/B", false},
                {"A B", false},
                {"A.cfg", false},
                {"ABCDEFGHIJKLMNOPQRSTUVWXY", true},
                {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", false},
                {"a\\b", false}};
    for (const Fall& f : fall)
        EXPECT_EQ(giltigtKlientid(QString::fromUtf8(f.id)), f.giltigt) << f.id;
}

TEST(Foretagslosen, LagrasSomHashOchJamforsExakt) {
    const QString hash = losenhash(QStringLiteral("Färg 1"));
    EXPECT_TRUE(arLosenhash(hash));
    EXPECT_FALSE(hash.contains(QStringLiteral("Färg")));
    EXPECT_NE(hash, losenhash(QStringLiteral("Färg 1"))); // salted
    EXPECT_TRUE(losenStammer(hash, QStringLiteral("Färg 1")));
    EXPECT_FALSE(losenStammer(hash, QStringLiteral("färg 1")));
    EXPECT_FALSE(losenStammer(hash, QStringLiteral("Färg 1 ")));
    // An empty stored password lets nobody in, not even with an empty one.
    EXPECT_FALSE(losenStammer(QString(), QString()));
    EXPECT_FALSE(losenStammer(QStringLiteral(""), QStringLiteral("x")));
    // A row carried over with a clear password still compares exactly.
    EXPECT_TRUE(losenStammer(QStringLiteral("gammal"), QStringLiteral("gammal")));
    EXPECT_FALSE(losenStammer(QStringLiteral("gammal"), QStringLiteral("Gammal")));
    // What the company window stores.
    EXPECT_EQ(losenForLagring(QString()), QString());
    EXPECT_EQ(losenForLagring(QStringLiteral("Finns EJ")), QString());
    EXPECT_EQ(losenForLagring(hash), hash);
    EXPECT_TRUE(losenStammer(losenForLagring(QStringLiteral("gammal")), QStringLiteral("gammal")));
}

TEST(Huvudlosen, SattsEnGangOchSparasSomHash) {
    QTemporaryDir dir;
    EXPECT_FALSE(harHuvudlosen(dir.path()));
    EXPECT_FALSE(sattHuvudlosen(dir.path(), QString(), QString()).isEmpty());
    EXPECT_FALSE(sattHuvudlosen(dir.path(), QStringLiteral("abc"), QStringLiteral("abd")).isEmpty());
    EXPECT_FALSE(harHuvudlosen(dir.path()));
    EXPECT_EQ(sattHuvudlosen(dir.path(), QStringLiteral("Mästare 9"), QStringLiteral("Mästare 9")),
              QString());
    EXPECT_TRUE(harHuvudlosen(dir.path()));
    EXPECT_TRUE(arHuvudlosen(dir.path(), QStringLiteral("Mästare 9")));
    EXPECT_FALSE(arHuvudlosen(dir.path(), QStringLiteral("mästare 9")));
    EXPECT_FALSE(arHuvudlosen(dir.path(), QString()));
    const QByteArray installation = filinnehall(dir.path() + QStringLiteral("/installation.cfg"));
    EXPECT_FALSE(installation.contains("Mästare"));
    EXPECT_FALSE(installation.contains("M\xe4stare"));
}

// The first start's window: a master password that cannot be stored is told with the file's name and asked
// again; the window never closes as if the installation had one.
TEST(Huvudlosen, SomInteKanSparasFragasIgen) {
    QTemporaryDir dir;
    ASSERT_TRUE(sparraInstallationsfilen(dir.path()));
    dialogtest::rensaVisade();
    Huvudlosen f(dir.path());
    f.show();
    auto* losen = f.findChild<QLineEdit*>(QStringLiteral("losen"));
    auto* upprepa = f.findChild<QLineEdit*>(QStringLiteral("upprepa"));
    ASSERT_TRUE(losen && upprepa);
    QTest::keyClicks(losen, QStringLiteral("Huvud-9"));
    QTest::keyClicks(upprepa, QStringLiteral("Huvud-9"));
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);

    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);
    const QStringList visat = dialogtest::visadeTexter();
    ASSERT_EQ(visat.size(), 1) << visat.join(u'|').toStdString();
    EXPECT_TRUE(visat[0].contains(QDir::toNativeSeparators(Installation(dir.path()).filvag())))
        << visat[0].toStdString();
    EXPECT_EQ(losen->text(), QString());
    EXPECT_EQ(upprepa->text(), QString());
    EXPECT_FALSE(harHuvudlosen(dir.path()));
}

} // namespace
