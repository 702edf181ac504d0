// The main menu, the sub-menus, the recipe password window and the settings window, driven as a user.
#include "core/fonster/about.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/foretag.h"
#include "core/fonster/levmeny.h"
#include "core/fonster/login.h"
#include "core/fonster/menyplacering.h"
#include "core/fonster/ordermen.h"
#include "core/fonster/redmen.h"
#include "core/fonster/startmeny.h"
#include "core/skrivarlista.h"
#include "core/stationsinstallningar.h"
#include "fonsterprov.h"
#include "loginmiljo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A window that a later part of the program provides; here it only shows that it was opened.
void registreraAttrapp(const QString& namn) {
    // The name is captured by value because the lambda is kept and called after this function has
    // returned; a reference would then point at nothing.
    registreraFonster(namn, [namn](Session&, QWidget*) {
        auto* w = new QWidget;
        w->setObjectName(namn);
        return w;
    });
}

// Delivers the event of leaving a box straight to it. The focus itself does not move and the
// window need not be active, so the box's reaction can be tested without showing the menu.
void lamna(QWidget* ruta) {
    QFocusEvent ut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(ruta, &ut);
}

// Adds the dialog helper to the login fixture. The copy is made before the record is cleared, so
// two calls in a row give the texts first and then an empty list.
class MenyDb : public LoginDb {
protected:
    QStringList visat() {
        const QStringList t = dialogtest::visadeTexter();
        dialogtest::rensaVisade();
        return t;
    }
};

TEST_F(MenyDb, HuvudmenynVisarForetagetOchHallerArbetsdatum) {
    foretag(QStringLiteral("FIRMA"), {QStringLiteral("ett")},
            {{QStringLiteral("Firmanamn"), QStringLiteral("Färghuset AB")},
             {QStringLiteral("YearID"), QStringLiteral("2010")}});
    ASSERT_TRUE(loggain(s(), QStringLiteral("FIRMA"), QStringLiteral("ett")).godkand);
    s().arbetsdatum = QStringLiteral("2010-06-18");
    Startmeny m(s());
    EXPECT_EQ(m.vaBtn1->text(), QStringLiteral("Brisko2010 - Huvudmeny"));
    EXPECT_EQ(m.client->text(), QStringLiteral("FIRMA"));
    EXPECT_EQ(m.namn->text(), QStringLiteral("Färghuset AB"));
    EXPECT_EQ(m.rakenid->text(), QStringLiteral("2010"));
    EXPECT_EQ(m.ver->title(), QStringLiteral("Version 61006.09a"));
    EXPECT_EQ(m.Orderfakt->text(), QStringLiteral("Order/lager/fakturering"));
    // The box opens with today's date, although the session's work date was set to 2010-06-18
    // above.
    EXPECT_EQ(m.idag->text(), QDate::currentDate().toString(Qt::ISODate));

    struct Fall {
        const char* skrivet;
        const char* arbetsdatum; // after leaving the box
        bool fel;
    } fall[] = {
        {"20100701", "2010-07-01", false},  // stored as yyyy-mm-dd whatever form the box took
        {"2010-13-01", "2010-07-01", true}, // month 13
        {"", "2010-07-01", false},          // an empty box changes nothing
        {"2011-1-5", "2011-01-05", false},
    };
    // The rounds build on each other, since they share the menu and the session: month 13 is
    // refused and leaves 2010-07-01 from the round before, and so does the empty box, without a
    // message.
    for (const Fall& f : fall) {
        m.idag->clear();
        QTest::keyClicks(m.idag, QString::fromLatin1(f.skrivet));
        lamna(m.idag);
        EXPECT_EQ(s().arbetsdatum, QString::fromLatin1(f.arbetsdatum)) << f.skrivet;
        EXPECT_EQ(visat(), f.fel ? QStringList{QStringLiteral("Ogiltigt datum!")} : QStringList())
            << f.skrivet;
    }
    // A blank typed first completes the date from the work date as it is typed.
    m.idag->clear();
    QTest::keyClicks(m.idag, QStringLiteral(" "));
    // The last round left 2011-01-05 as the work date, so the blank is completed to that year and
    // a hyphen, ready for the month.
    EXPECT_EQ(m.idag->text(), QStringLiteral("2011-"));
}

// The date shown in the box is the date in use: a date written out whole applies as it is typed, any date
// on Enter and when the clerk takes up another window, and a date refused, or an emptied box, shows the date
// in use again.
TEST_F(MenyDb, ArbetsdatumetGallerNarRutanLamnas) {
    s().arbetsdatum = u"2010-06-18"_s;
    Startmeny m(s());
    visaAktivt(&m);
    QWidget annat;
    const struct {
        const char* namn;
        const char* skrivet;
        bool enter; // else another window is taken up
        const char* arbetsdatum;
        bool fel;
    } fall[] = {
        {"Enter", "2010-07-01", true, "2010-07-01", false},
        {"ett annat fönster", "2010-08-02", false, "2010-08-02", false},
        {"ogiltigt med Enter", "2010-13-01", true, "2010-08-02", true},
        {"ogiltigt, ett annat fönster", "2010-02-30", false, "2010-08-02", true},
        {"tom ruta", "", true, "2010-08-02", false},
    };
    // Written out whole: in use before the box is left.
    visaAktivt(&m);
    m.idag->setFocus();
    m.idag->clear();
    // Nine characters are not yet a whole date, so the work date stands. The tenth completes
    // 2010-06-25, which applies at once with the focus still in the box.
    QTest::keyClicks(m.idag, u"2010-06-2"_s);
    EXPECT_EQ(s().arbetsdatum, u"2010-06-18"_s);
    QTest::keyClicks(m.idag, u"5"_s);
    EXPECT_EQ(s().arbetsdatum, u"2010-06-25"_s);
    // The rounds run in order: 2010-08-02 is the last date accepted, and the two refused dates and
    // the emptied box must all bring it back, both in the session and in the box.
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        // The round before may have left the other window active, and the box can receive keys
        // only when its own window is the active one.
        visaAktivt(&m);
        m.idag->setFocus();
        m.idag->clear();
        QTest::keyClicks(m.idag, QString::fromLatin1(f.skrivet));
        if (f.enter)
            QTest::keyClick(m.idag, Qt::Key_Return);
        else
            visaAktivt(&annat);
        EXPECT_EQ(s().arbetsdatum, QString::fromLatin1(f.arbetsdatum));
        EXPECT_EQ(m.idag->text(), QString::fromLatin1(f.arbetsdatum));
        EXPECT_EQ(visat(), f.fel ? QStringList{u"Ogiltigt datum!"_s} : QStringList());
    }
}

TEST_F(MenyDb, HuvudmenynsKnapparOppnarFonstrenEfterNamn) {
    // Just the customer window is replaced by a dummy here. The sub-menus and the settings window
    // are the real ones, found by the same names the buttons use.
    registreraAttrapp(QStringLiteral("Kundr"));
    Startmeny m(s());
    QTest::mouseClick(m.Kundregister, Qt::LeftButton);
    EXPECT_NE(oppetFonster(QStringLiteral("Kundr"), s()), nullptr);
    QTest::mouseClick(m.Orderfakt, Qt::LeftButton);
    EXPECT_NE(oppetFonster(QStringLiteral("Ordermen"), s()), nullptr);
    QTest::mouseClick(m.Levres, Qt::LeftButton);
    EXPECT_NE(oppetFonster(QStringLiteral("Levmeny"), s()), nullptr);
    // A window that does not exist yet opens nothing.
    QTest::mouseClick(m.Bokorder, Qt::LeftButton);
    // No window is registered under this name in the test, so the click must pass without opening
    // anything or stopping the menu.
    EXPECT_EQ(oppetFonster(QStringLiteral("Bokordfakt"), s()), nullptr);
    m.OmBrisko->trigger();
    EXPECT_NE(oppetFonster(QStringLiteral("About"), s()), nullptr);
}

TEST(Menyplacering, UndermenynOppnasBredvidMenynSomOppnarDen) {
    const QRect yta = QGuiApplication::primaryScreen()->availableGeometry();
    // The menu at the left edge: the sub-menu opens to its right; at the right edge: to its left.
    for (const bool vidHogerkanten : {false, true}) {
        QWidget meny;
        meny.resize(200, 150);
        // The widths leave room on one side only. Near the right edge the menu starts 220 pixels
        // in and is 200 wide, so about 20 remain, too few for the 180 of the sub-menu; near the
        // left edge it has 10 pixels beside it.
        meny.move(vidHogerkanten ? yta.right() - 220 : yta.left() + 10, yta.top() + 40);
        // placeraVidMeny is given the sub-menu and not the menu, so the menu has to be the active
        // window before the call.
        visaAktivt(&meny);
        QWidget under;
        under.setFixedSize(180, 120);
        placeraVidMeny(&under);
        under.show();
        // The frame's place and size are settled once the window system has shown the window, so
        // the geometry is compared after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&under));
        EXPECT_FALSE(under.frameGeometry().intersects(meny.frameGeometry())) << vidHogerkanten;
        EXPECT_EQ(under.frameGeometry().left() > meny.frameGeometry().left(), !vidHogerkanten);
        EXPECT_TRUE(yta.contains(under.frameGeometry())) << vidHogerkanten;
    }
}

TEST_F(MenyDb, SpecialknappenFoljerKlientnyckeln) {
    struct Fall {
        const char* nyckel;
        bool visas;
        const char* text;
    } fall[] = {{"Virkmo", true, "Recepthantering"},
                {"virkmo", false, ""},
                {"QX", true, "Utplaceringssystemet"},
                {"Strykarp", true, "Uthyrning/Utlåning"},
                {"", false, ""}};
    for (const Fall& f : fall) {
        s().ftgspecialversion = QString::fromUtf8(f.nyckel);
        // A new menu is made in each round so that it starts from the key just set.
        Ordermen m(s());
        // isHidden() is asked because the menu is never shown: isVisible() would be false for the
        // button in that case, whatever the key says.
        EXPECT_EQ(!m.Special->isHidden(), f.visas) << f.nyckel;
        if (f.visas) {
            EXPECT_EQ(m.Special->text(), QString::fromUtf8(f.text)) << f.nyckel;
        }
    }
}

// Follows the whole way to the recipes: the special button notes the protected form in the session
// and opens the password window, which compares with the company's sixth password and opens the
// form on a match. The first password, used to log in, gives no access here.
TEST_F(MenyDb, RecepthanteringKraverSjattaLosenordet) {
    registreraAttrapp(QStringLiteral("recept"));
    foretag(QStringLiteral("VIRK"),
            {QStringLiteral("a"), QString(), QString(), QString(), QString(), QStringLiteral("recept6")},
            {{QStringLiteral("Specialversion"), QStringLiteral("Virkmo")}});
    ASSERT_TRUE(loggain(s(), QStringLiteral("VIRK"), QStringLiteral("a")).godkand);
    Ordermen m(s());
    ASSERT_FALSE(m.Special->isHidden());
    QTest::mouseClick(m.Special, Qt::LeftButton);
    // The session carries the name of the form waiting behind the password, and the password
    // window shows it in its own box.
    EXPECT_EQ(s().skyddadform, QStringLiteral("Recept"));
    auto* l = qobject_cast<Login*>(oppetFonster(QStringLiteral("Login"), s()));
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->till->text(), QStringLiteral("Recept"));
    EXPECT_EQ(l->txtPassword->echoMode(), QLineEdit::Password);

    QTest::keyClicks(l->txtPassword, QStringLiteral("fel"));
    QTest::mouseClick(l->cmdOK, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList{QStringLiteral("Felaktig lösen, försök igen!")});
    EXPECT_TRUE(l->isVisible());
    // The wrong password is left selected, so the next key replaces it.
    EXPECT_EQ(l->txtPassword->selectedText(), QStringLiteral("fel"));
    EXPECT_EQ(oppetFonster(QStringLiteral("recept"), s()), nullptr);

    l->txtPassword->clear();
    QTest::keyClicks(l->txtPassword, QStringLiteral("recept6"));
    QTest::mouseClick(l->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(visat().isEmpty());
    EXPECT_FALSE(l->isVisible());
    EXPECT_NE(oppetFonster(QStringLiteral("recept"), s()), nullptr);

    // Shown again, the window starts with an empty password.
    QTest::mouseClick(m.Special, Qt::LeftButton);
    // The pointer from the first opening is used again: OK and Cancel hide the window and it is
    // shown anew, so what was typed has to be cleared at each showing.
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->txtPassword->text(), QString());
    QTest::mouseClick(l->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(l->isVisible());

    // A company without a sixth password: an empty one does not open the recipes.
    s().ftglosen6.clear();
    QTest::mouseClick(m.Special, Qt::LeftButton);
    QTest::mouseClick(l->cmdOK, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList{QStringLiteral("Felaktig lösen, försök igen!")});
}

TEST_F(MenyDb, RedovisningsmenynValjerRakenskapsar) {
    s().klientid = QStringLiteral("FIRMA");
    // Writes one number series for an accounting year. The year is the end of the series name,
    // Next1 is the next voucher number, and Senast2 holds the first and the last day with a blank
    // between, "2009-01-01 2009-12-31".
    const auto serie = [&](const char* ar, double nasta, const char* datum) {
        miljo->kor(QStringLiteral(
                       "INSERT INTO nummerserier (clientid, Serienamn, Next1, Senast2) VALUES (?, ?, ?, ?)"),
                   {QStringLiteral("FIRMA"), QStringLiteral("Nästa verifnummer ") + QString::fromLatin1(ar),
                    nasta, QString::fromLatin1(datum)});
    };
    serie("2009", 120, "2009-01-01 2009-12-31");
    serie("2010", 15, "2010-01-01 2010-12-31");
    // A series of another kind for the same company; it must not turn up among the years in the
    // list.
    miljo->kor(QStringLiteral("INSERT INTO nummerserier (clientid, Serienamn, Next1) VALUES (?, ?, ?)"),
               {QStringLiteral("FIRMA"), QStringLiteral("Nästa ordernummer"), 10000});
    s().rakenskapsid = QStringLiteral("2009");
    Redmen r(s());
    EXPECT_EQ(r.vaBtn1->text(), QStringLiteral("Brisko2010 - Redovisning"));
    EXPECT_EQ(r.vn->text(), QStringLiteral("120"));
    // The first date of the pair stored for 2009 goes to the session, and the second one is
    // checked below for 2010.
    EXPECT_EQ(s().arsborjan, QStringLiteral("2009-01-01"));
    QStringList ar;
    for (int i = 0; i < r.Combo1->count(); ++i)
        ar.append(r.Combo1->itemText(i));
    EXPECT_EQ(ar, (QStringList{QStringLiteral("2009"), QStringLiteral("2010")}));
    EXPECT_EQ(r.Combo1->currentText(), QStringLiteral("2009"));

    r.Combo1->setCurrentIndex(1);
    // Leaving the box makes the choice count: the session's year, the voucher number and the dates
    // of the year must then move together from 2009 to 2010.
    lamna(r.Combo1);
    EXPECT_EQ(s().rakenskapsid, QStringLiteral("2010"));
    EXPECT_EQ(r.vn->text(), QStringLiteral("15"));
    EXPECT_EQ(s().arsslut, QStringLiteral("2010-12-31"));
    EXPECT_EQ(r.rakenid->text(), QStringLiteral("2009")); // filled once, when the menu opened

    // An id typed that is not in the list is taken all the same.
    r.Combo1->setEditText(QString());
    QTest::keyClicks(r.Combo1->lineEdit(), QStringLiteral("2011"));
    // The list can be typed in, and then it is its inner line edit that has the focus, so the
    // event of leaving goes there.
    lamna(r.Combo1->lineEdit());
    EXPECT_EQ(s().rakenskapsid, QStringLiteral("2011"));
    // No series exists for 2011. The number must be emptied, or the 15 that belongs to 2010 would
    // stand beside the new year.
    EXPECT_EQ(r.vn->text(), QString());
}

TEST_F(MenyDb, LeverantorsmenynOppnarFakturaregistreringen) {
    registreraAttrapp(QStringLiteral("Dagbokreg"));
    s().ftglogonamn = QStringLiteral("FÄRGHUSET");
    s().arsborjan = QStringLiteral("2010-01-01");
    s().arsslut = QStringLiteral("2010-12-31");
    Levmeny m(s());
    EXPECT_EQ(m.logo->text(), QStringLiteral("FÄRGHUSET"));
    EXPECT_EQ(m.yBegin->text(), QStringLiteral("2010-01-01"));
    EXPECT_EQ(m.yend->text(), QStringLiteral("2010-12-31"));
    QTest::mouseClick(m.fakturareg, Qt::LeftButton);
    // The button sets this mode in the session as well as opening the window, which takes no
    // argument of its own from the menu.
    EXPECT_EQ(s().levfakturalage, -1);
    EXPECT_NE(oppetFonster(QStringLiteral("Dagbokreg"), s()), nullptr);
}

// Surroundings for the settings window: a fixed list of three printers, so the result does not
// depend on the computer, a dummy for the table maintenance, and a company with a first and a
// fourth password.
class AboutDb : public MenyDb {
protected:
    void SetUp() override {
        MenyDb::SetUp();
        registreraSkrivarlista([] {
            return QStringList{QStringLiteral("Kontor"), QStringLiteral("Lager"), QStringLiteral("PDF")};
        });
        registreraAttrapp(QStringLiteral("TabelUnder"));
        foretag(QStringLiteral("FIRMA"),
                {QStringLiteral("ett"), QString(), QString(), QStringLiteral("fyra")});
    }
    // The printer list is registered for the whole program and not for a session, so it is put
    // back to nothing before the next fixture runs.
    void TearDown() override {
        registreraSkrivarlista({});
        MenyDb::TearDown();
    }
    // Opens the window by name as the program does. Pending events are then run so that work the
    // window has put off until after opening is done before a test looks at it. The result is null
    // if no window of this type was opened.
    About* oppna() {
        auto* a = qobject_cast<About*>(oppnaFonster(QStringLiteral("About"), s()));
        QCoreApplication::processEvents();
        return a;
    }
};

TEST_F(AboutDb, SkrivarlistanNumrerarSkrivarna) {
    About* a = oppna();
    ASSERT_NE(a, nullptr);
    QStringList rader;
    for (int i = 0; i < a->Instskrivare->count(); ++i)
        rader.append(a->Instskrivare->itemText(i));
    // The numbers start at 1 and follow the order of the registered list.
    EXPECT_EQ(rader,
              (QStringList{QStringLiteral("Kontor 1"), QStringLiteral("Lager 2"), QStringLiteral("PDF 3")}));
    // Nothing is chosen at the start, which is why the placeholder shows.
    EXPECT_EQ(a->Instskrivare->currentText(), QString());
    EXPECT_EQ(a->Instskrivare->placeholderText(), QStringLiteral("Installerade skrivare"));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Om Brisko2010"));
    EXPECT_EQ(a->titel->text(), QStringLiteral("Brisko2010 - Inställningar "));
}

// Before a login the window works for the ClientID typed in the login window, at level 0. The test
// tries to save in turn with a cancelled password, a wrong one, a bad database name and finally
// correct values, and checks the files after each stage.
TEST_F(AboutDb, FrantInloggningenSparasArbetsplatsfilenForSkrivetKlientid) {
    Foretag f(s());
    f.ClientIDt->setText(QStringLiteral("NY"));
    QTest::mouseClick(f.vaBtn1, Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* a = qobject_cast<About*>(oppetFonster(QStringLiteral("About"), s()));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->bniva->text(), QStringLiteral("0"));
    EXPECT_EQ(a->cl->text(), QStringLiteral("NY"));
    for (QAction* m : {a->Utskrift, a->TU, a->textnum, a->Grundinfo, a->Valuta, a->SIEexport, a->syn})
        EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
    EXPECT_FALSE(a->Aimport->menuAction()->isEnabled());
    // This click unlocks the table maintenance for a user at level 1, as a later test shows; at
    // level 0 it has no effect.
    QTest::mouseClick(a->version, Qt::LeftButton);
    EXPECT_FALSE(a->TU->isEnabled());

    a->invoiceprr->clear();
    QTest::keyClicks(a->invoiceprr, QStringLiteral("123")); // at most two digits
    EXPECT_EQ(a->invoiceprr->text(), QStringLiteral("12"));
    QTest::keyClicks(a->billprr, QStringLiteral("9"));
    QTest::mouseClick(a->packoption, Qt::LeftButton);
    QTest::mouseClick(a->butikoption, Qt::LeftButton);

    // Before a login the files are saved only for the installation's master password.
    const QString stationsfil = stationsfilvag(katalog(), QStringLiteral("NY"));
    const QString localcfg = katalog() + QStringLiteral("/local.cfg");
    // The file is removed so that its absence below proves that the refused attempts wrote
    // nothing.
    QFile::remove(localcfg);
    QTest::mouseClick(a->Spara, Qt::LeftButton); // the password box cancelled
    dialogtest::svaraText(QStringLiteral("gissat"));
    QTest::mouseClick(a->Spara, Qt::LeftButton);
    // Two password boxes and one message: the cancelled attempt ends silently and the wrong
    // password is answered.
    ASSERT_EQ(dialogtest::visade().size(), 3);
    EXPECT_EQ(dialogtest::visade()[0].typ, QStringLiteral("losenord"));
    EXPECT_EQ(dialogtest::visade()[1].typ, QStringLiteral("losenord"));
    EXPECT_EQ(visat().last(), QStringLiteral("Fel huvudlösenord. Inställningarna sparades inte."));
    EXPECT_FALSE(QFile::exists(stationsfil));
    EXPECT_FALSE(QFile::exists(localcfg));

    // A database name that leads out of the program folder is refused before anything is written.
    const QString dbnamn = a->dbnamn->text();
    a->dbnamn->setText(QStringLiteral("../utanfor"));
    dialogtest::svaraText(testHuvudlosen);
    QTest::mouseClick(a->Spara, Qt::LeftButton);
    // The first text is the password box and the second the refusal, so the password was accepted
    // and the name stopped the save.
    const QStringList fel = visat();
    ASSERT_EQ(fel.size(), 2);
    EXPECT_TRUE(fel[1].startsWith(QStringLiteral("Databasnamnet \"../utanfor\" kan inte användas")));
    EXPECT_FALSE(QFile::exists(stationsfil));
    EXPECT_FALSE(QFile::exists(localcfg));
    // The name that was there is put back so that the last attempt differs from the refused one in
    // nothing else.
    a->dbnamn->setText(dbnamn);

    dialogtest::svaraText(testHuvudlosen);
    QTest::mouseClick(a->Spara, Qt::LeftButton);
    EXPECT_EQ(visat().size(), 1); // the password box only

    const QByteArray fil = filinnehall(stationsfilvag(katalog(), QStringLiteral("NY")));
    EXPECT_TRUE(fil.startsWith("Invoice=12\r\n"));
    // The workstation's file and the program folder's settings are the owner's alone.
    for (const QString& sparad : {stationsfil, localcfg, katalog() + QStringLiteral("/language.cfg")})
        EXPECT_EQ(QFile::permissions(sparad) &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions())
            << qPrintable(sparad);
    EXPECT_TRUE(fil.contains("\r\nDefaultDoc=Pack\r\n"));
    EXPECT_TRUE(fil.contains("\r\nStationType=Butik\r\n"));
    // The last line break is trimmed away first; without that the split would end in an empty
    // piece, which has no equals sign either and would hide a missing line.
    const QList<QByteArray> rader = fil.trimmed().split('\n');
    EXPECT_FALSE(rader.last().contains('=')); // the date and time of saving
    // The workstation values take effect at once.
    EXPECT_EQ(s().skrivarefaktura, 12);
    EXPECT_EQ(s().skrivarerakning, 9);
    EXPECT_EQ(s().stationstyp, QStringLiteral("Butik"));
    EXPECT_EQ(s().standarddokument, QStringLiteral("Pack"));
    EXPECT_TRUE(filinnehall(katalog() + QStringLiteral("/local.cfg"))
                    .startsWith("ODBCSource=" + s().odbckalla.toUtf8()));
    EXPECT_TRUE(filinnehall(katalog() + QStringLiteral("/language.cfg")).startsWith("Language=Svenska\r\n"));
}

// A missing file and a missing line are different cases. With no file the code is 1, as for a new
// workstation; with a file, an absent or empty Stdmoms reads as 0, and a given value such as 4 is
// kept.
TEST_F(AboutDb, NyArbetsplatsUtanInstallningsfilTarStandardmomstyp1) {
    struct Fall {
        const char* fil; // nullptr: no workstation file yet
        const char* momskod;
    } fall[] = {
        {nullptr, "1"},         {"Invoice=1\r\nStdmoms=0\r\n", "0"},
        {"Invoice=1\r\n", "0"}, // a file without the line keeps the login's reading
        {"Stdmoms=\r\n", "0"},  {"Stdmoms=4\r\n", "4"},
    };
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.fil ? c.fil : "ingen fil");
        const QString stationsfil = stationsfilvag(katalog(), QStringLiteral("FIRMA"));
        QFile::remove(stationsfil);
        if (c.fil) skrivfil(stationsfil, c.fil);
        // Emptied so that the code from the round before cannot pass for the result of this one.
        s().standardmomskod.clear();
        auto* f = new Foretag(s()); // closed with the other windows below
        f->ClientIDt->setText(QStringLiteral("FIRMA"));
        // Before the login the settings window shows what the first save would write.
        QTest::mouseClick(f->vaBtn1, Qt::LeftButton);
        auto* fore = qobject_cast<About*>(oppetFonster(QStringLiteral("About"), s()));
        ASSERT_NE(fore, nullptr);
        if (!c.fil) {
            EXPECT_EQ(fore->stdmomsr->text(), QStringLiteral("1"));
        }
        // The window opened before the login is removed, so that oppna() below has to make a new
        // one that shows the values after the login.
        delete fore;
        f->losent->setText(QStringLiteral("ett"));
        QTest::mouseClick(f->Login, Qt::LeftButton);
        ASSERT_EQ(s().behorighetsniva, 1);
        EXPECT_EQ(s().standardmomskod, QString::fromLatin1(c.momskod));
        About* a = oppna();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->stdmomsr->text(), QString::fromLatin1(c.momskod));
        // Closes the login window made with new as well as the menu and the settings window, so
        // that the next round finds none of them open.
        stangOppnaFonster();
    }
}

// Goes both ways: the session's word picks a button, and saving writes the word of the picked
// button. The unknown "Annat" falls back to the invoice button and is therefore saved as Invoice.
TEST_F(AboutDb, StandarddokumentetValjerAlternativ) {
    struct Fall {
        const char* dokument;
        const char* valt;
        const char* sparat;
    } fall[] = {{"Pack", "packoption", "Pack"},
                {"Delivery", "följeoption", "Delivery"},
                {"Ingen", "IngenOption", "Ingen"},
                {"Invoice", "Fakturaoption", "Invoice"},
                {"Annat", "Fakturaoption", "Invoice"}};
    // The ClientID decides which workstation file the save writes and the check reads.
    s().klientid = QStringLiteral("STD");
    s().behorighetsniva = 1; // logged in: no master password is asked for
    for (const Fall& f : fall) {
        s().standarddokument = QString::fromLatin1(f.dokument);
        About a(s());
        // The button is looked up by its object name, so a row in the table can point at it with a
        // text. The name is read as UTF-8 because one of them contains "ö".
        auto* valt = a.findChild<QRadioButton*>(QString::fromUtf8(f.valt));
        ASSERT_NE(valt, nullptr) << f.valt;
        EXPECT_TRUE(valt->isChecked()) << f.dokument;
        a.Spara_Click();
        EXPECT_TRUE(filinnehall(stationsfilvag(katalog(), QStringLiteral("STD")))
                        .contains("\r\nDefaultDoc=" + QByteArray(f.sparat) + "\r\n"))
            << f.dokument;
    }
}

TEST_F(AboutDb, Over2NekasFonstret) {
    for (int niva : {3, 4, 5, 6}) {
        s().behorighetsniva = niva;
        About* a = oppna();
        // A refused user still gets the window object back, but hidden, so the return value alone
        // does not tell whether access was given.
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isVisible()) << niva;
        ASSERT_EQ(dialogtest::visade().size(), 1) << niva;
        EXPECT_EQ(dialogtest::visade()[0].text, QStringLiteral("Behörighet saknas !!"));
        EXPECT_EQ(dialogtest::visade()[0].titel, QStringLiteral("Meddelande"));
        // Cleared in each round because the count above expects exactly one message.
        dialogtest::rensaVisade();
    }
}

TEST_F(AboutDb, TabellunderhalletBaraForHuvudlosenordet) {
    ASSERT_TRUE(loggain(s(), QStringLiteral("FIRMA"), QStringLiteral("ett")).godkand);
    ASSERT_EQ(s().behorighetsniva, 1);
    About* a = oppna();
    ASSERT_TRUE(a->isVisible());
    EXPECT_TRUE(a->Grundinfo->isEnabled());
    EXPECT_FALSE(a->TU->isEnabled());
    QTest::mouseClick(a->version, Qt::LeftButton);
    ASSERT_TRUE(a->TU->isEnabled());
    // The menu item is unlocked by the click, but that is not enough: triggering it after a login
    // with the company's own password opens nothing and says nothing.
    a->TU->trigger();
    EXPECT_EQ(oppetFonster(QStringLiteral("TabelUnder"), s()), nullptr);
    EXPECT_TRUE(visat().isEmpty());

    // The settings window stays open across this login, and the same menu item now works, so the
    // check is made when the item is triggered and not when the window opens.
    ASSERT_TRUE(loggain(s(), QStringLiteral("FIRMA"), testHuvudlosen).godkand);
    a->TU->trigger();
    EXPECT_NE(oppetFonster(QStringLiteral("TabelUnder"), s()), nullptr);
}

TEST_F(AboutDb, SysteminformationenVisasUtanExterntProgram) {
    About* a = oppna();
    QTest::mouseClick(a->cmdSysInfo, Qt::LeftButton);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    // Either text will do, since what can be found out depends on the computer running the test.
    // The point is that the answer comes in a single dialog of the program's own.
    EXPECT_TRUE(dialogtest::visade()[0].text.contains(QStringLiteral("System:")) ||
                dialogtest::visade()[0].text ==
                    QStringLiteral("System Information Is Unavailable At This Time"));
    // Without an address in the installation's settings there is no web button.
    EXPECT_TRUE(a->tilltornvik->isHidden());
}

} // namespace
