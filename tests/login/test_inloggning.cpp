// The login window driven as a user drives it: type the ClientID and the password, press Login.
#include "core/fonster/foretag.h"
#include "core/fonster/huvudlosen.h"
#include "core/installningsfiler.h"
#include "core/stationsinstallningar.h"
#include "loginmiljo.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives each test two companies. FIRMA repeats passwords on purpose, "ett" as numbers 1 and 4 and
// "sex" as 3 and 6, so a test can tell which match decides the level. TRE has just a third
// password, for the path that leads straight to the order window. The tests then drive the login
// window and read the outcome from the session, the open windows and the recorded dialogs.
class InloggningDb : public LoginDb {
protected:
    void SetUp() override {
        LoginDb::SetUp();
        // Password2 is empty: an empty password must not get in through it.
        foretag(QStringLiteral("FIRMA"),
                {QStringLiteral("ett"), QString(), QStringLiteral("sex"), QStringLiteral("ett"),
                 QStringLiteral("fem"), QStringLiteral("sex")},
                {{QStringLiteral("Firmanamn"), QStringLiteral("Färghuset AB")},
                 {QStringLiteral("Moms1"), 25.0},
                 {QStringLiteral("Moms2"), 12.0},
                 {QStringLiteral("Moms3"), 6.0},
                 {QStringLiteral("YearID"), QStringLiteral("2010")}});
        foretag(QStringLiteral("TRE"), {QString(), QString(), QStringLiteral("kassa")},
                {{QStringLiteral("Firmanamn"), QStringLiteral("Butiken")}});
        // The order window is replaced by a plain widget, enough for a test to see whether a login
        // opened it.
        registreraFonster(QStringLiteral("Orderreg"), [](Session&, QWidget*) {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("Orderreg"));
            return w;
        });
    }
    // Types into the boxes and presses Login, as a user would.
    void loggaIn(Foretag& f, const QString& klientid, const QString& losen) {
        f.ClientIDt->clear();
        f.losent->clear();
        QTest::keyClicks(f.ClientIDt, klientid);
        QTest::keyClicks(f.losent, losen);
        QTest::mouseClick(f.Login, Qt::LeftButton);
    }
    // Hands over the dialog texts recorded since the last call and forgets them, so the next check
    // sees just its own dialogs. The copy has to be taken before the record is emptied.
    QStringList visat() {
        const QStringList t = dialogtest::visadeTexter();
        dialogtest::rensaVisade();
        return t;
    }
};

// The carriage return at the end belongs to the text, and the tests compare the whole string.
const QString ogiltig = QStringLiteral("Ogiltig påloggning!!!!!\r");
// What the group and other users may do with a file: nothing, for the program's files.
const QFile::Permissions ovrigasRatt = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

TEST_F(InloggningDb, LosenordetGerBehorighetsniva) {
    struct Fall {
        const char* klient;
        QString losen;
        int niva; // 0: refused
    } fall[] = {
        {"FIRMA", QStringLiteral("sex"), 6}, // equals Password3 and Password6: the last one counts
        {"FIRMA", QStringLiteral("ett"), 4}, // equals Password1 and Password4
        {"FIRMA", QStringLiteral("fem"), 5},
        {"FIRMA", testHuvudlosen, 1},
        {"FIRMA", QString(), 0},              // an empty stored password lets no empty one in
        {"FIRMA", QStringLiteral("Ett"), 0},  // letter case counts
        {"FIRMA", QStringLiteral("ett "), 0}, // so do blanks
        {"firma", QStringLiteral("fem"), 5},  // the company is found as the server compares
        {"NYTT", testHuvudlosen, 1},          // no company row: the master password still logs in
        {"NYTT", QStringLiteral("ett"), 0},
        {"NYTT", QString(), 0},
    };
    // The rounds share one session, so the three values a login sets are put back first; a refused
    // round would otherwise show the result of the round before.
    for (const Fall& f : fall) {
        Session& ses = s();
        ses.behorighetsniva = 0;
        ses.klientid.clear();
        ses.inloggadMedHuvudlosen = false;
        const Inloggningsresultat r = loggain(ses, QString::fromLatin1(f.klient), f.losen);
        EXPECT_EQ(r.godkand, f.niva > 0) << f.klient << " " << f.losen.toStdString();
        EXPECT_EQ(ses.behorighetsniva, f.niva) << f.klient << " " << f.losen.toStdString();
        // The session keeps the ClientID as it was typed: "firma" stays in small letters although
        // the row says FIRMA. After a refusal it is still empty.
        EXPECT_EQ(ses.klientid, f.niva > 0 ? QString::fromLatin1(f.klient) : QString()) << f.klient;
        // Level 1 alone does not tell the master password from a company's first password, so the
        // session carries this flag as well.
        EXPECT_EQ(ses.inloggadMedHuvudlosen, f.niva > 0 && f.losen == testHuvudlosen) << f.klient;
    }
}

TEST_F(InloggningDb, FonstretLoggarInOchOppnarHuvudmenyn) {
    Foretag f(s());
    f.show();
    // "sex" is both the third and the sixth password. The later one decides, which gives level 6
    // and the main menu instead of the order window that level 3 opens.
    loggaIn(f, QStringLiteral("FIRMA"), QStringLiteral("sex"));
    EXPECT_TRUE(visat().isEmpty());
    EXPECT_EQ(s().behorighetsniva, 6);
    EXPECT_EQ(s().klientid, QStringLiteral("FIRMA"));
    EXPECT_EQ(s().ftgfirmanamn, QStringLiteral("Färghuset AB"));
    EXPECT_EQ(s().rakenskapsid, QStringLiteral("2010"));
    // Index 4 is the VAT share of a price including 25 percent: 25/125 = 0.2. It shows that the
    // factors reach the session along with the company fields.
    EXPECT_DOUBLE_EQ(s().momssatser[4], 0.2);
    EXPECT_EQ(s().standardmomskod, QStringLiteral("1")); // a new workstation: its orders carry VAT
    EXPECT_FALSE(s().inloggadMedHuvudlosen);
    QWidget* meny = oppetFonster(QStringLiteral("Startmeny"), s());
    ASSERT_NE(meny, nullptr);
    EXPECT_TRUE(meny->isVisible());
    EXPECT_TRUE(f.isVisible()); // the login window stays
    EXPECT_EQ(oppetFonster(QStringLiteral("Orderreg"), s()), nullptr);
}

// A refused login must leave the session as the accepted login made it: ClientID, level, company
// fields, VAT factors and workstation values alike. Otherwise the user would go on working with a
// mixture of two companies.
TEST_F(InloggningDb, AvvisadInloggningBehallerForraForetaget) {
    // Both companies get a workstation file with different values. If the file of TRE were applied
    // before its password was checked, the printer would turn from 5 into 9 and the station type
    // into Butik.
    skrivfil(stationsfilvag(katalog(), QStringLiteral("FIRMA")), "Invoice=5\r\nStdmoms=2\r\n");
    skrivfil(stationsfilvag(katalog(), QStringLiteral("TRE")), "Invoice=9\r\nStationType=Butik\r\n");
    Foretag f(s());
    loggaIn(f, QStringLiteral("FIRMA"), QStringLiteral("fem"));
    ASSERT_EQ(s().behorighetsniva, 5);
    EXPECT_EQ(s().skrivarefaktura, 5);
    EXPECT_EQ(s().standardmomskod, QStringLiteral("2"));

    loggaIn(f, QStringLiteral("TRE"), QStringLiteral("fel"));
    EXPECT_EQ(visat(), QStringList{ogiltig});
    // visat() on the line before emptied the record, so each refusal is counted once.
    EXPECT_EQ(dialogtest::visade().size(), 0);
    EXPECT_EQ(s().klientid, QStringLiteral("FIRMA"));
    EXPECT_EQ(s().behorighetsniva, 5);
    EXPECT_EQ(s().ftgfirmanamn, QStringLiteral("Färghuset AB"));
    EXPECT_DOUBLE_EQ(s().momssatser[1], 0.25);
    EXPECT_EQ(s().skrivarefaktura, 5);
    EXPECT_EQ(s().stationstyp, QString());
    // The boxes stay as they were typed.
    EXPECT_EQ(f.ClientIDt->text(), QStringLiteral("TRE"));
    EXPECT_EQ(f.losent->text(), QStringLiteral("fel"));
}

// With the master password a login succeeds even for a company without a row, and then no field is
// read that could overwrite the old ones. The company values must therefore start from blank, or
// NYTT would appear with the name, year, passwords and VAT of FIRMA.
TEST_F(InloggningDb, HuvudlosenTillForetagUtanRadLamnarIngetAvForraForetaget) {
    Foretag f(s());
    loggaIn(f, QStringLiteral("FIRMA"), QStringLiteral("ett"));
    ASSERT_EQ(s().ftgfirmanamn, QStringLiteral("Färghuset AB"));
    loggaIn(f, QStringLiteral("NYTT"), testHuvudlosen);
    EXPECT_TRUE(visat().isEmpty());
    EXPECT_EQ(s().klientid, QStringLiteral("NYTT"));
    EXPECT_EQ(s().behorighetsniva, 1);
    EXPECT_TRUE(s().inloggadMedHuvudlosen);
    EXPECT_EQ(s().ftgfirmanamn, QString());
    EXPECT_EQ(s().rakenskapsid, QString());
    // The mark that hamptaforetag leaves when it finds no row reaches the session too.
    EXPECT_EQ(s().ftglosen1, QStringLiteral("Finns EJ"));
    EXPECT_EQ(s().ftglosen3, QString());
    EXPECT_DOUBLE_EQ(s().momssatser[1], 0);
}

// TRE has its one password in third place, so the login gives level 3, and the order window opens
// in place of the main menu.
TEST_F(InloggningDb, Niva3OppnarOrderfonstretDirekt) {
    Foretag f(s());
    loggaIn(f, QStringLiteral("TRE"), QStringLiteral("kassa"));
    EXPECT_EQ(s().behorighetsniva, 3);
    EXPECT_NE(oppetFonster(QStringLiteral("Orderreg"), s()), nullptr);
    EXPECT_EQ(oppetFonster(QStringLiteral("Startmeny"), s()), nullptr);
}

// The limit is tested on both sides: "Hi" has two characters and is kept quiet, "Hej" has three
// and is shown.
TEST_F(InloggningDb, ForetagsmeddelandeVisasNarDetArLangreAnTvaTecken) {
    foretag(QStringLiteral("MED2"), {QStringLiteral("a")},
            {{QStringLiteral("Meddelande"), QStringLiteral("Hi")}});
    foretag(QStringLiteral("MED3"), {QStringLiteral("a")},
            {{QStringLiteral("Meddelande"), QStringLiteral("Hej")}});
    Foretag f(s());
    loggaIn(f, QStringLiteral("MED2"), QStringLiteral("a"));
    EXPECT_TRUE(visat().isEmpty());
    loggaIn(f, QStringLiteral("MED3"), QStringLiteral("a"));
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, QStringLiteral("Hej"));
    EXPECT_EQ(dialogtest::visade()[0].titel, QStringLiteral("Brisko2010"));
}

TEST_F(InloggningDb, OgiltigtKlientidBlirAldrigEttFilnamn) {
    Foretag f(s());
    // The right master password is used so that the ClientID is the sole reason for the refusal.
    // It becomes part of a file name, where "../" would lead out of the program folder.
    loggaIn(f, QStringLiteral("../x"), testHuvudlosen);
    EXPECT_EQ(visat(), QStringList{ogiltigtKlientidText});
    EXPECT_EQ(s().behorighetsniva, 0);
    EXPECT_FALSE(QFile::exists(katalog() + QStringLiteral("/vdriver.dll")));
    // Nor through the banner button before a login: the settings window does not open.
    f.ClientIDt->setText(QStringLiteral("a/b"));
    QTest::mouseClick(f.vaBtn1, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList{ogiltigtKlientidText});
    EXPECT_EQ(oppetFonster(QStringLiteral("About"), s()), nullptr);
}

TEST_F(InloggningDb, InloggningsfilenSparasOchFyllerRutornaNastaGang) {
    // A file an earlier version left readable by everyone is the owner's alone after the next save.
    skrivfil(katalog() + QStringLiteral("/vdriver.dll"), "ClientID=TRE\r\n");
    QFile::setPermissions(katalog() + QStringLiteral("/vdriver.dll"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        Foretag f(s());
        // The file on disk names a ClientID but does not ask for the boxes to be filled, so Spara
        // starts unticked and one click ticks it.
        QTest::mouseClick(f.Spara, Qt::LeftButton);
        ASSERT_TRUE(f.Spara->isChecked());
        loggaIn(f, QStringLiteral("FIRMA"), QStringLiteral("fem"));
        ASSERT_EQ(s().behorighetsniva, 5);
    }
    const QByteArray fil = filinnehall(katalog() + QStringLiteral("/vdriver.dll"));
    EXPECT_TRUE(fil.startsWith("ClientID=FIRMA\r\n"));
    EXPECT_EQ(QFile::permissions(katalog() + QStringLiteral("/vdriver.dll")) & ovrigasRatt,
              QFile::Permissions());
    // The password is not in the file as clear text, yet the next start can put it back in its
    // box, so it is stored in a form that can be turned back. That is why the file's permissions
    // matter.
    EXPECT_FALSE(fil.contains("fem"));
    {
        // The next start fills the boxes and ticks Spara.
        Session ny;
        // A new session that knows just the program folder plays the part of a restarted program:
        // what it holds afterwards must have come from the file.
        ny.programkatalog = katalog();
        Foretag f(ny);
        EXPECT_EQ(f.ClientIDt->text(), QStringLiteral("FIRMA"));
        EXPECT_EQ(f.losent->text(), QStringLiteral("fem"));
        EXPECT_TRUE(f.Spara->isChecked());
        EXPECT_EQ(ny.klientid, QStringLiteral("FIRMA"));
    }
    {
        // The master password is never kept, even with Spara ticked.
        Foretag f(s());
        ASSERT_TRUE(f.Spara->isChecked());
        // This login replaces the "fem" saved earlier, so the empty password read back below also
        // shows that the old one was removed.
        loggaIn(f, QStringLiteral("FIRMA"), testHuvudlosen);
        ASSERT_EQ(s().behorighetsniva, 1);
        EXPECT_EQ(lasinloggningsfil(katalog()).losen, QString());
        // Without Spara the boxes stay empty at the next start, though the ClientID is remembered.
        QTest::mouseClick(f.Spara, Qt::LeftButton);
        loggaIn(f, QStringLiteral("FIRMA"), QStringLiteral("fem"));
        Session ny;
        ny.programkatalog = katalog();
        Foretag g(ny);
        EXPECT_EQ(g.ClientIDt->text(), QString());
        EXPECT_EQ(g.losent->text(), QString());
        EXPECT_FALSE(g.Spara->isChecked());
        EXPECT_EQ(ny.klientid, QStringLiteral("FIRMA"));
    }
}

TEST_F(InloggningDb, SprakFranFilernaNarFonstretLaddas) {
    // The two files disagree on the language on purpose, which shows when each is used: English
    // from language.cfg for the banner, index 2 from local.cfg for the session. ODBCSource repeats
    // the session's own source so that the window stays on the test database.
    skrivfil(katalog() + QStringLiteral("/local.cfg"),
             "ODBCSource=" + s().odbckalla.toUtf8() + "\r\nLanguage=2\r\n");
    skrivfil(katalog() + QStringLiteral("/language.cfg"), "Language=English\r\n");
    Foretag f(s());
    // The banner is captioned before local.cfg is read; the screen texts follow local.cfg.
    EXPECT_EQ(f.vaBtn1->text(), QStringLiteral("Brisko2010 - Access control"));
    EXPECT_EQ(s().sprakindex, 2);
    EXPECT_EQ(f.Avsluta->text(), QStringLiteral("Avsluta"));
    EXPECT_EQ(f.version->title(), QStringLiteral("Version 61006.09a"));
    EXPECT_EQ(s().arbetsdatum, QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(InloggningDb, ValAvForetagFranInstallningsfil) {
    Foretag f(s());
    // One answer is queued for one file dialog. The company is the file's name without its ending,
    // in capitals: abc.cfg gives ABC. The second click finds no answer waiting and counts as
    // cancelled.
    dialogtest::svaraFil(katalog() + QStringLiteral("/abc.cfg"));
    QTest::mouseClick(f.Image1, Qt::LeftButton);
    EXPECT_EQ(f.ClientIDt->text(), QStringLiteral("ABC"));
    // A cancelled dialog changes nothing.
    QTest::mouseClick(f.Image1, Qt::LeftButton);
    EXPECT_EQ(f.ClientIDt->text(), QStringLiteral("ABC"));
}

TEST_F(InloggningDb, ArbetsplatsfilensDatabasnamnValjerDatabasen) {
    if (miljo->backend() != Backend::SQLite)
        GTEST_SKIP() << "a second database is made on the embedded backend";
    // Another embedded database holds the company ANNAN.
    Session annan;
    // This session shares the program folder and the source with the test's own and differs in the
    // database name alone, so that name decides where the row ends up.
    annan.programkatalog = katalog();
    annan.odbckalla = s().odbckalla;
    annan.databasnamn = QStringLiteral("annan");
    skapatabell(annan, QStringLiteral("foretagreg"));
    serverskrivning(
        annan, QStringLiteral("INSERT INTO foretagreg (ClientID, Password1, Firmanamn) VALUES (?, ?, ?)"),
        {QStringLiteral("ANNAN"), losenhash(QStringLiteral("p")), QStringLiteral("Annan AB")});
    // Without a workstation file the company is looked for in the current database, where it has
    // no row. The same login succeeds once the file names the other database, so the file must be
    // read before the company row.
    EXPECT_FALSE(loggain(s(), QStringLiteral("ANNAN"), QStringLiteral("p")).godkand);
    skrivfil(stationsfilvag(katalog(), QStringLiteral("ANNAN")), "Databasename=annan\r\n");
    ASSERT_TRUE(loggain(s(), QStringLiteral("ANNAN"), QStringLiteral("p")).godkand);
    EXPECT_EQ(s().ftgfirmanamn, QStringLiteral("Annan AB"));
    EXPECT_EQ(s().databasnamn, QStringLiteral("annan"));
}

TEST_F(InloggningDb, SkrivandetBorjarIForstaRutanOchTabGarTillLosenordet) {
    Foretag f(s());
    f.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the window
    // is activated and waited for before the focus is looked at.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.ClientIDt);
    // The keys go to whichever widget has the focus, not to a named box, so the text checked at
    // the end shows where a user's typing really lands.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("FIRMA"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.losent);
    EXPECT_EQ(f.ClientIDt->text(), QStringLiteral("FIRMA"));
}

TEST_F(InloggningDb, HuvudlosenordFragasEfterMedDoldaRutor) {
    // A new empty folder has no master password yet, apart from the one the other tests rely on.
    QTemporaryDir ny;
    Huvudlosen h(ny.path());
    h.show();
    QApplication::setActiveWindow(&h);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
    EXPECT_EQ(h.losen->echoMode(), QLineEdit::Password);
    EXPECT_EQ(h.upprepa->echoMode(), QLineEdit::Password);
    QTest::keyClicks(h.losen, QStringLiteral("Stark 1"));
    QTest::keyClicks(h.upprepa, QStringLiteral("Stark 2"));
    QTest::mouseClick(h.OK, Qt::LeftButton);
    // A dialog's result is Rejected until it is accepted. Together with the message and the
    // missing password this shows that a mismatch neither closes the window as approved nor stores
    // anything.
    EXPECT_EQ(h.result(), QDialog::Rejected);
    EXPECT_EQ(visat().size(), 1);
    EXPECT_FALSE(harHuvudlosen(ny.path()));
    // A mismatch empties both boxes and starts again in the first.
    EXPECT_EQ(h.losen->text(), QString());
    EXPECT_EQ(h.upprepa->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), h.losen);
    QTest::keyClicks(h.losen, QStringLiteral("Stark 1"));
    QTest::keyClicks(h.upprepa, QStringLiteral("Stark 1"));
    QTest::mouseClick(h.OK, Qt::LeftButton);
    EXPECT_EQ(h.result(), QDialog::Accepted);
    // The stored password is checked through arHuvudlosen, by asking whether a given text matches.
    EXPECT_TRUE(arHuvudlosen(ny.path(), QStringLiteral("Stark 1")));
}

} // namespace
