// The customer card driven as a user drives it: typing into its boxes, Enter, the browse and action buttons.
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/inloggning.h"
#include "customers/fonster/kundfonster.h"
#include "customers/fonster/kundr.h"
#include "customers/kundmottagare.h"
#include "kundmiljo.h"
#include "printing/utskriftsenhet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The order window as the card sees it: the customer hand-over it implements.
class Orderattrapp : public QWidget, public Orderkund {
    Q_OBJECT
public:
    // Qt::Window makes it a window of its own even when it has a parent. The object name is the
    // same name the window is registered under.
    explicit Orderattrapp(QWidget* p) : QWidget(p, Qt::Window) { setObjectName(QStringLiteral("Orderreg")); }
    QString nummer;
    // Counts the hand-overs, so a test can tell one delivery from several with the same number.
    int lamnade = 0;
    QString kundnummer() const override { return nummer; }
    void sattKundnummer(const QString& n) override {
        nummer = n;
        ++lamnade;
    }
};

// Opens the registered card and works it through keys and clicks, then checks the boxes, the
// dialogs shown and the stored row. Tests that depend on a session setting, such as the permission
// level, the special version or the language, change the setting first and then build a card of
// their own, so that the card is created under it.
class KundrDb : public KundDb {
protected:
    void SetUp() override {
        KundDb::SetUp();
        registreraKundfonster();
    }
    void TearDown() override {
        // Covers the windows the card can bring up as well as the card itself. They go before the
        // database they work on; a name that is not open gives null, which delete accepts.
        for (const char* namn : {"Kundr", "Kundinfo", "Kundlista", "Kund_utskrifter", "Orderreg", "skriv"})
            delete oppetFonster(QLatin1String(namn), s());
        KundDb::TearDown();
    }

    Kundr& kort() {
        auto* k = qobject_cast<Kundr*>(oppnaFonster(QStringLiteral("Kundr"), s()));
        EXPECT_NE(k, nullptr);
        return *k;
    }
    // Types into a box as a user: the old text selected and replaced, optionally ended with Enter.
    static void skriv(QLineEdit* e, const QString& text, bool enter = true) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        tangenter(e, text);
        if (enter) QTest::keyClick(e, Qt::Key_Return);
    }
    static void klicka(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The card showing that customer, looked up by number.
    Kundr& visa(const QString& nr) {
        Kundr& k = kort();
        skriv(k.Kundnr, nr);
        return k;
    }
};

TEST_F(KundrDb, TabFoljerRutornaSomDeStar) {
    Kundr& k = kort();
    // QApplication::focusWidget is null unless a window of the application is active, so the test
    // waits for activation before it sends Tab.
    QApplication::setActiveWindow(&k);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
    const QList<std::pair<QWidget*, QWidget*>> steg{
        {k.Kundnr, k.Kundnamn}, {k.Kundnamn, k.adress1}, {k.adress2, k.postnummer}, {k.postnummer, k.Ort}};
    for (const auto& [fran, till] : steg) {
        // Each step sets its own starting box, so one wrong step does not spoil the ones after it.
        fran->setFocus();
        QTest::keyClick(fran, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), till) << fran->objectName().toStdString();
    }
}

TEST_F(KundrDb, EnterINummerVisarForstaKundenFranTexten) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    kund(QStringLiteral("13"), QStringLiteral("Bertil Måleri"));
    // No customer has number 12. The first one at or after "12" in text order is "120", which
    // comes before "13".
    Kundr& k = visa(QStringLiteral("12"));
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("120"));
    EXPECT_EQ(k.Kundnamn->text(), QStringLiteral("Anna Färg"));
    // Shows which key the browse buttons follow; a search in another box changes it.
    EXPECT_EQ(k.bladdertext->text(), QStringLiteral("Kundnummer"));
    // A number after every customer finds nothing: the card shows its customer again.
    skriv(k.Kundnr, QStringLiteral("99"));
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("120"));
    EXPECT_EQ(k.Kundnamn->text(), QStringLiteral("Anna Färg"));
}

TEST_F(KundrDb, BladdringHopparOverEjAktivaNarEjaArIkryssad) {
    kund(QStringLiteral("1"), QStringLiteral("Ett"), {QStringLiteral("Kundtyp")}, {QString()});
    kund(QStringLiteral("2"), QStringLiteral("Två"), {QStringLiteral("Kundtyp")},
         {QStringLiteral("Ej aktiv")});
    kund(QStringLiteral("3"), QStringLiteral("Tre"), {QStringLiteral("Kundtyp")},
         {QStringLiteral("Ej aktiv")});
    kund(QStringLiteral("4"), QStringLiteral("Fyra"), {QStringLiteral("Kundtyp")},
         {QStringLiteral("Grossist")});
    kund(QStringLiteral("5"), QStringLiteral("Fem"), {QStringLiteral("Kundtyp")},
         {QStringLiteral("ej aktiv")});
    // Going forward from 1 with eja ticked passes 2 and 3, which are "Ej aktiv", and stops at 4.
    // Unticked, the next is 2. The type "ej aktiv" on customer 5 does not count as inactive, so it
    // is shown and Status stays unticked.
    struct Fall {
        const char* fran;
        bool eja;
        bool framat;
        const char* vantad;
        bool status;
    } fall[] = {
        {"1", true, true, "4", false},
        {"1", false, true, "2", true},
        {"4", true, false, "1", false},
        {"4", false, false, "3", true},
        // Only "Ej aktiv" exactly marks an inactive customer.
        {"4", true, true, "5", false},
    };
    for (const Fall& f : fall) {
        Kundr& k = visa(QString::fromLatin1(f.fran));
        // Ticked means that inactive customers are skipped, the reverse of the eja argument to
        // hamptaplista, where true includes them. It is set after the lookup, so it affects only
        // the browsing.
        k.eja->setChecked(f.eja);
        klicka(f.framat ? k.Framat : k.Bakat);
        EXPECT_EQ(k.Kundnr->text(), QString::fromLatin1(f.vantad))
            << f.fran << (f.framat ? " fram" : " bak") << f.eja;
        EXPECT_EQ(k.Status->isChecked(), f.status) << f.vantad;
    }
}

TEST_F(KundrDb, SkippandeBladdringStannarVidRegistretsSlut) {
    kund(QStringLiteral("1"), QStringLiteral("Ett"));
    kund(QStringLiteral("2"), QStringLiteral("Två"), {QStringLiteral("Kundtyp")},
         {QStringLiteral("Ej aktiv")});
    kund(QStringLiteral("3"), QStringLiteral("Tre"), {QStringLiteral("Kundtyp")},
         {QStringLiteral("Ej aktiv")});
    Kundr& k = visa(QStringLiteral("1"));
    // eja is not touched here, so the test relies on its being ticked from the start. The
    // customers after 1 are all inactive, and the step has nowhere to land.
    klicka(k.Framat);
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("1"));
    EXPECT_EQ(k.Kundnamn->text(), QStringLiteral("Ett"));
    // The session's current customer must also be 1 and not one of the customers passed on the
    // way.
    EXPECT_EQ(s().aktkundnummer, QStringLiteral("1"));
    klicka(k.Bakat);
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("1"));
}

TEST_F(KundrDb, StatusFoljerVisadKundtypOchKlickSkriverKundtyp) {
    kund(QStringLiteral("1"), QStringLiteral("Ett"), {QStringLiteral("Kundtyp")},
         {QStringLiteral("Ej aktiv")});
    kund(QStringLiteral("2"), QStringLiteral("Två"), {QStringLiteral("Kundtyp")},
         {QStringLiteral("Grossist")});
    // A lookup by exact number shows the customer even when it is inactive; skipping concerns the
    // browse buttons.
    Kundr& k = visa(QStringLiteral("1"));
    k.eja->setChecked(false);
    EXPECT_TRUE(k.Status->isChecked());
    klicka(k.Framat);
    EXPECT_FALSE(k.Status->isChecked());
    EXPECT_EQ(k.Kundtype->text(), QStringLiteral("Grossist"));
    klicka(k.Status);
    EXPECT_EQ(k.Kundtype->text(), QStringLiteral("Ej aktiv"));
    // The second click empties the type. It does not bring back "Grossist", the type the card had
    // before the first click.
    klicka(k.Status);
    EXPECT_EQ(k.Kundtype->text(), QString());
    // The click changes the box only; the table keeps the type until a save.
    EXPECT_EQ(kolumn(QStringLiteral("2"), QStringLiteral("Kundtyp")), QStringLiteral("Grossist"));
}

TEST_F(KundrDb, BladdringPaNamnGarIgenomLikaNamnINummerordning) {
    kund(QStringLiteral("7"), QStringLiteral("Andersson"));
    kund(QStringLiteral("5"), QStringLiteral("Andersson"));
    kund(QStringLiteral("1"), QStringLiteral("Berg"));
    kund(QStringLiteral("9"), QStringLiteral("Andersson"));
    Kundr& k = kort();
    // Enter in the name box makes the name the browse key and lands on the lowest number among
    // those with the same name, here 5.
    skriv(k.Kundnamn, QStringLiteral("Andersson"));
    EXPECT_EQ(k.bladdertext->text(), QStringLiteral("Kundnamn"));
    QStringList vag{k.Kundnr->text()};
    for (int i = 0; i < 3; ++i) {
        klicka(k.Framat);
        vag << k.Kundnr->text();
    }
    // Customers with the same name follow each other by number, 5, 7, 9, before the next name
    // brings Berg with number 1. Without the number as second key, the steps could repeat or miss
    // one of the Anderssons.
    EXPECT_EQ(vag, (QStringList{u"5"_s, u"7"_s, u"9"_s, u"1"_s}));
    // Backwards from Berg the card must land on the last Andersson, number 9, not on the first.
    klicka(k.Bakat);
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("9"));
}

TEST_F(KundrDb, NamnbyteFragarForstOchAvbrytSkriverIngenting) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    Kundr& k = visa(QStringLiteral("120"));
    skriv(k.Kundnamn, QStringLiteral("Anna Färg & Tapet"), false);
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    dialogtest::svaraNej();
    klicka(k.Spara);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, QStringLiteral("Vill du verkligen ändra kundnamnet ?"));
    EXPECT_EQ(dialogtest::visade()[0].titel, QStringLiteral("Varning!"));
    EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Kundnamn")), QStringLiteral("Anna Färg"));
    // Answering no cancels the save but keeps the typed name, so the user can go on editing.
    EXPECT_EQ(k.Kundnamn->text(), QStringLiteral("Anna Färg & Tapet"));

    dialogtest::svaraJa();
    klicka(k.Spara);
    EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Kundnamn")), QStringLiteral("Anna Färg & Tapet"));
    // Saved: the next save of the same name asks nothing.
    dialogtest::rensaVisade();
    klicka(k.Spara);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

TEST_F(KundrDb, NyKundSparasUtanFragaMedTextSomSkriven) {
    // The series gives 500 as the next number, and the new customer below gets it.
    serie(QStringLiteral("Nästa kundnr"), 500);
    Kundr& k = kort();
    klicka(k.nykund);
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("500"));
    // "NY" marks a card that is not stored yet. The save clears it, which the test checks further
    // down.
    EXPECT_EQ(k.kundlage, QStringLiteral("NY"));
    skriv(k.Kundnamn, QStringLiteral("Lack, blank o'Neill"), false);
    skriv(k.Ort, QStringLiteral("Göteborg"), false);
    // Numbers are typed with a decimal comma and stored as numbers, "2,5" as 2.5.
    skriv(k.Rabatt, QStringLiteral("2,5"), false);
    skriv(k.kreditgrans, QStringLiteral("2500,5"), false);
    klicka(k.Spara);
    // The question about a changed name belongs to stored customers; a new one is saved without
    // it.
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(k.kundlage, QString());
    // The save shows that it went through, without a box to answer.
    auto* kvittens = k.findChild<QLabel*>(QStringLiteral("kvittens"));
    ASSERT_NE(kvittens, nullptr);
    EXPECT_TRUE(kvittens->isVisible());
    EXPECT_EQ(kvittens->text(), QStringLiteral("Kunden 500 är sparad."));
    // Free texts are kept as typed: no comma becomes a full stop, no apostrophe a blank.
    EXPECT_EQ(kolumn(QStringLiteral("500"), QStringLiteral("Kundnamn")),
              QStringLiteral("Lack, blank o'Neill"));
    EXPECT_EQ(kolumn(QStringLiteral("500"), QStringLiteral("Ort")), QStringLiteral("Göteborg"));
    const Resultat r = serverlasning(
        s(), QStringLiteral(
                 "SELECT Rabatt, Kreditgrans, Postgiro, Bankgiro FROM Kundreg WHERE Kundnummer = '500'"));
    EXPECT_DOUBLE_EQ(r.tal(0, QStringLiteral("Rabatt")), 2.5);
    // The raw amount counts ten-thousandths: 2500,5 times 10000 is 25005000.
    EXPECT_EQ(r.belopp(0, QStringLiteral("Kreditgrans")), Money::franRa(25005000));
    EXPECT_EQ(r.text(0, QStringLiteral("Postgiro")), QString());
    EXPECT_EQ(r.text(0, QStringLiteral("Bankgiro")), QString());
}

TEST_F(KundrDb, NamnKapasPaHelaTecken) {
    serie(QStringLiteral("Nästa kundnr"), 500);
    Kundr& k = kort();
    klicka(k.nykund);
    // 34 letters and an emoji: the box takes 35 UTF-16 units, the emoji needs two.
    const QString namn = QString(34, u'a') + QStringLiteral("\U0001F3A8 Måleri");
    k.Kundnamn->setFocus();
    k.Kundnamn->selectAll();
    k.Kundnamn->insert(namn); // pasted
    // Cutting at exactly 35 units would keep half of the emoji's surrogate pair. The whole
    // character is dropped instead, which leaves 34.
    EXPECT_EQ(k.Kundnamn->text(), QString(34, u'a'));
    klicka(k.Spara);
    const QString lagrat = kolumn(QStringLiteral("500"), QStringLiteral("Kundnamn"));
    EXPECT_EQ(lagrat, QString(34, u'a'));
    EXPECT_FALSE(lagrat.toUtf8().contains("\xef\xbf\xbd")); // no replacement character
    // 33 letters and the emoji fit whole.
    k.Kundnamn->setText(QString(33, u'a') + QStringLiteral("\U0001F3A8x"));
    EXPECT_EQ(k.Kundnamn->text(), QString(33, u'a') + QStringLiteral("\U0001F3A8"));
}

TEST_F(KundrDb, NyKundTarNummerOchSokerIngentingILagetNy) {
    serie(QStringLiteral("Nästa kundnr"), 500);
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"),
         {QStringLiteral("Komment2"), QStringLiteral("Serieantal")}, {QStringLiteral("Std"), 4});
    // A customer with values in the less common boxes is shown first, so the check below can tell
    // that a new customer really clears them.
    Kundr& k = visa(QStringLiteral("120"));
    klicka(k.nykund);
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("500"));
    for (QLineEdit* e : {k.Kundnamn, k.adress1, k.Grundnom, k.komment2, k.antperar, k.losen})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // In mode "NY" Enter moves on instead of searching.
    skriv(k.Kundnr, QStringLiteral("120"));
    // Customer 120 exists, so a search would have filled in Anna Färg. The empty name shows that
    // none ran.
    EXPECT_EQ(k.Kundnamn->text(), QString());
    // The card's own focusWidget remembers which child last got focus, so unlike
    // QApplication::focusWidget it needs no active window.
    EXPECT_EQ(k.focusWidget(), k.Grundnom);
    skriv(k.Kundnamn, QStringLiteral("Anna"));
    EXPECT_EQ(k.focusWidget(), k.adress1);
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("120"));
    // nextkund takes a number only into an empty box; each new customer uses one up.
    klicka(k.nextkund);
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("120"));
    klicka(k.nykund);
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("501"));
    const Resultat r = serverlasning(s(), QStringLiteral("SELECT Next1 FROM nummerserier WHERE clientid = ?"),
                                     {s().klientid});
    // 500 and 501 were used by the two new customers. The click on nextkund found a filled box and
    // took no number, so the next one is 502.
    EXPECT_EQ(r.heltal(0, QStringLiteral("Next1")), 502);
}

TEST_F(KundrDb, NyKundUtanNummerserieSagerTillOchLamnarNumretTomt) {
    Kundr& k = kort();
    klicka(k.nykund);
    EXPECT_TRUE(k.Kundnr->text().isEmpty());
    ASSERT_EQ(dialogtest::visade().size(), 1);
    // The message names the series that is missing, so the user knows which one to set up.
    EXPECT_TRUE(dialogtest::visade()[0].text.contains(QStringLiteral("Nästa kundnr")));
    // A card without a number is not saved.
    skriv(k.Kundnamn, QStringLiteral("Namnlös"), false);
    klicka(k.Spara);
    // Without a condition antal counts the rows of every company, so a row stored under the wrong
    // company would show as well.
    EXPECT_EQ(antal(QStringLiteral("Kundreg")), 0);
}

TEST_F(KundrDb, AnnanKundsNummerErsattsBaraEfterFraga) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    kund(QStringLiteral("13"), QStringLiteral("Bertil Måleri"));
    Kundr& k = visa(QStringLiteral("120"));
    // Typed without Enter, so nothing is looked up: the card still holds Anna's details and only
    // the number differs when it is saved.
    skriv(k.Kundnr, QStringLiteral("13"), false);
    dialogtest::svaraNej();
    klicka(k.Spara);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(
        dialogtest::visade()[0].text,
        QStringLiteral(
            "Kundnummer 13 tillhör redan kunden Bertil Måleri. Vill du verkligen ersätta den kunden ?"));
    // The question names the customer that would be lost. After a no, that customer is unchanged.
    EXPECT_EQ(kolumn(QStringLiteral("13"), QStringLiteral("Kundnamn")), QStringLiteral("Bertil Måleri"));

    dialogtest::svaraJa();
    klicka(k.Spara);
    EXPECT_EQ(kolumn(QStringLiteral("13"), QStringLiteral("Kundnamn")), QStringLiteral("Anna Färg"));
    // The save replaces the row of customer 13 and does not add a second one with the same number.
    EXPECT_EQ(antalkunder(QStringLiteral("13")), 1);
    // The card under its old number stays as it was.
    EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Kundnamn")), QStringLiteral("Anna Färg"));
}

TEST_F(KundrDb, RaderaTarBortBaraDettaForetagsKund) {
    // A completed removal goes straight on to a new customer, which needs a number. Without the
    // series, a message about it would come on top of the question counted below.
    serie(QStringLiteral("Nästa kundnr"), 500);
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    // The same number in another company; the removal must match on company as well as number.
    kund(QStringLiteral("120"), QStringLiteral("Annans kund"), {}, {}, QStringLiteral("ANNAN"));
    miljo->kor(
        QStringLiteral("INSERT INTO kundinfo (ClientId, Kundnr, Text) VALUES (?, '120', 'Ring först')"),
        {s().klientid});
    Kundr& k = visa(QStringLiteral("120"));

    dialogtest::svaraNej();
    klicka(k.radera);
    EXPECT_EQ(antalkunder(QStringLiteral("120")), 1);
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("120"));

    // Clears the question answered with no, so the count below covers only the second attempt.
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    klicka(k.radera);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, QStringLiteral("Vill du verkligen ta bort kunden ?"));
    EXPECT_EQ(antalkunder(QStringLiteral("120")), 0);
    EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Kundnamn"), QStringLiteral("ANNAN")),
              QStringLiteral("Annans kund"));
    // The note is kept when its customer is removed.
    EXPECT_EQ(antal(QStringLiteral("kundinfo")), 1);
    // A new customer follows, under a fresh number.
    EXPECT_EQ(k.kundlage, QStringLiteral("NY"));
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("500"));
}

TEST_F(KundrDb, BehorighetsnivanStyrSparaOchRadera) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    // Levels up to 3 may save and remove, levels from 4 may not. Both sides of the limit, 3 and 4,
    // are among the cases.
    const struct {
        int niva;
        bool far;
    } fall[] = {{1, true}, {3, true}, {4, false}, {5, false}, {6, false}};
    for (const auto& f : fall) {
        s().behorighetsniva = f.niva;
        // Built after the level is set, because the buttons get their state from the level the
        // card is opened with. It is destroyed at the end of each round.
        Kundr k(s());
        k.show();
        EXPECT_EQ(k.Spara->isEnabled(), f.far) << f.niva;
        EXPECT_EQ(k.radera->isEnabled(), f.far) << f.niva;
        if (f.far) continue;
        // The handlers check the level themselves: nothing is written even if they run.
        skriv(k.Kundnr, QStringLiteral("120"));
        skriv(k.Ort, QStringLiteral("Borås"), false);
        dialogtest::rensaVisade();
        // A yes is ready in case a question is asked, so only the handlers' own check of the level
        // can stop the write.
        dialogtest::svaraJa();
        // Called directly, since a mouse click does nothing on a disabled button.
        k.Spara_Click();
        k.radera_Click();
        EXPECT_EQ(dialogtest::visadeTexter(),
                  (QStringList{u"Behörighet saknas !!"_s, u"Behörighet saknas !!"_s}));
        EXPECT_EQ(antalkunder(QStringLiteral("120")), 1);
        EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Ort")), QString());
        dialogtest::aterstall();
    }
}

TEST_F(KundrDb, SeriefaktureringensRamVisasForQxOchVardenaBevaras) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"),
         {QStringLiteral("Serieantal"), QStringLiteral("Seriesenast"), QStringLiteral("Senfakt")},
         {12, 3456, QStringLiteral("2010-05-31")});
    for (const char* nyckel : {"QX", "GLOSON"}) {
        // Set before the card is built, since it decides whether the frame for serial invoicing is
        // shown.
        s().ftgspecialversion = QString::fromLatin1(nyckel);
        Kundr k(s());
        k.show();
        EXPECT_EQ(k.Seriefakt->isVisible(), s().ftgspecialversion == QLatin1String("QX")) << nyckel;
        skriv(k.Kundnr, QStringLiteral("120"));
        // The boxes are filled from the customer even when their frame is hidden.
        EXPECT_EQ(k.antperar->text(), QStringLiteral("12"));
        EXPECT_EQ(k.sendebnr->text(), QStringLiteral("3456"));
        skriv(k.Ort, QStringLiteral("Borås"), false);
        klicka(k.Spara);
        // Only the town was edited, so the other values must come back unchanged from the save. In
        // the GLOSON round the user cannot see those boxes, and a loss there would go unnoticed.
        EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Serieantal")), QStringLiteral("12"));
        EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Seriesenast")), QStringLiteral("3456"));
        EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Senfakt")), QStringLiteral("2010-05-31"));
        EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Ort")), QStringLiteral("Borås"));
    }
}

TEST_F(KundrDb, KreditdagarStadasMedanManSkriver) {
    Kundr& k = kort();
    // Letters are dropped, so "3a0" leaves 30. A lone letter gives 0 and not an empty box, and a
    // full stop becomes the decimal comma, 1.5 to 1,5.
    const struct {
        const char* skrivet;
        const char* vantat;
    } fall[] = {{"3a0", "30"}, {"x", "0"}, {"1.5", "1,5"}, {"45", "45"}};
    for (const auto& f : fall) {
        skriv(k.Kreditdagar, QString::fromLatin1(f.skrivet), false);
        EXPECT_EQ(k.Kreditdagar->text(), QString::fromLatin1(f.vantat)) << f.skrivet;
    }
}

TEST_F(KundrDb, RutornaRymsIKolumnerna) {
    Kundr& k = kort();
    // Each box takes as many characters as its column holds, so a save cannot overflow it.
    const struct {
        QLineEdit* ruta;
        int bredd;
    } fall[] = {{k.Kundnr, 12}, {k.Kundnamn, 35}, {k.adress1, 30}, {k.postnummer, 9}, {k.Ort, 22},
                {k.LAND, 20},   {k.Lev3, 30},     {k.Komment, 60}, {k.Valuta, 10},    {k.senfakt, 10}};
    for (const auto& f : fall) {
        // Types eight characters too many: for Ort, 30 are typed and the first 22 stay.
        skriv(f.ruta, QString(f.bredd + 8, QLatin1Char('x')), false);
        EXPECT_EQ(f.ruta->text().size(), f.bredd) << f.ruta->objectName().toStdString();
    }
}

TEST_F(KundrDb, EttTalSomInteArTalStopparSparningen) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"), {QStringLiteral("Ort")},
         {QStringLiteral("Alingsås")});
    const struct {
        // A pointer to member, because the box is picked from the card that is looked up again in
        // each round.
        QLineEdit* Kundr::*ruta;
        const char* text;
    } fall[] = {{&Kundr::Rabatt, "tio"},
                {&Kundr::Grundnom, "40000"},
                {&Kundr::kreditgrans, "5 000 kr"},
                {&Kundr::antperar, "x"}};
    for (const auto& f : fall) {
        // Looking the customer up again refills the boxes from the stored row, so the wrong text
        // from the round before is gone.
        Kundr& k = visa(QStringLiteral("120"));
        skriv(k.Ort, QStringLiteral("Borås"), false);
        skriv(k.*f.ruta, QString::fromUtf8(f.text), false);
        dialogtest::rensaVisade();
        klicka(k.Spara);
        ASSERT_EQ(dialogtest::visade().size(), 1) << f.text;
        EXPECT_EQ(dialogtest::visade()[0].titel, QStringLiteral("Felmeddelande"));
        // Ort was changed to a valid value in the same save. That it is still Alingsås shows that
        // one wrong number stops the whole save, not just its own box.
        EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("Ort")), QStringLiteral("Alingsås")) << f.text;
    }
}

TEST_F(KundrDb, LosenordetLagrasSomHashOchVisasAldrig) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    Kundr& k = visa(QStringLiteral("120"));
    EXPECT_EQ(k.losen->echoMode(), QLineEdit::Password);
    skriv(k.losen, QStringLiteral("hemligt"), false);
    klicka(k.Spara);
    const QString lagrat = kolumn(QStringLiteral("120"), QStringLiteral("losen"));
    EXPECT_NE(lagrat, QStringLiteral("hemligt"));
    // A stored password is checked with losenStammer and not by comparing texts, because the
    // column holds a hash.
    EXPECT_TRUE(losenStammer(lagrat, QStringLiteral("hemligt")));
    // The box is emptied by the save, so the password does not stay in the card.
    EXPECT_TRUE(k.losen->text().isEmpty());

    // Shown again: the box stays empty, and a save without a new password keeps the stored one.
    klicka(k.Framat);
    skriv(k.Kundnr, QStringLiteral("120"));
    EXPECT_TRUE(k.losen->text().isEmpty());
    skriv(k.Ort, QStringLiteral("Borås"), false);
    klicka(k.Spara);
    // An empty box means no change. If the empty text were hashed and stored, the customer would
    // lose the password as soon as the town was edited.
    EXPECT_EQ(kolumn(QStringLiteral("120"), QStringLiteral("losen")), lagrat);
    // Not in the search list's work table either.
    EXPECT_FALSE(lokaldatabas(s()).record(QStringLiteral("kundreg")).contains(QStringLiteral("losen")));
}

TEST_F(KundrDb, RubrikernaKommerFranSkarmtexterna) {
    // Must be set before the card is built, because the captions are chosen by the session's
    // language.
    s().sprakindex = 3;
    Kundr k(s());
    EXPECT_EQ(k.Spara->text(), QStringLiteral("Save"));
    EXPECT_EQ(k.nextkund->text(), QStringLiteral("Next Client nr."));
    EXPECT_EQ(k.Label27->text(), QStringLiteral("Navigate"));
    EXPECT_EQ(k.Kundlist->text(), QStringLiteral("Client list"));
    EXPECT_EQ(k.titel->text(), QStringLiteral("Brisko2010 - Client register"));
    // Gathers the text of each label on the card, for captions that the test does not reach
    // through a named member.
    const QStringList etiketter = [&] {
        QStringList t;
        for (const QLabel* l : k.findChildren<QLabel*>())
            t << l->text();
        return t;
    }();
    EXPECT_TRUE(etiketter.contains(QStringLiteral("Postal code/City")));
    EXPECT_TRUE(etiketter.contains(QStringLiteral("Days of credit")));
    // This caption is the same Swedish text in language 3 as well.
    EXPECT_TRUE(etiketter.contains(QStringLiteral("Antal debit. per år")));
}

TEST_F(KundrDb, KortetVisarOrderfonstretsKundOchLamnarTillbakaVidAvsluta) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    kund(QStringLiteral("13"), QStringLiteral("Bertil Måleri"));
    // Registered before it is opened, since oppnaFonster creates the window through the function
    // given here.
    registreraFonster(QStringLiteral("Orderreg"), [](Session&, QWidget* p) { return new Orderattrapp(p); });
    auto* order = qobject_cast<Orderattrapp*>(oppnaFonster(QStringLiteral("Orderreg"), s()));
    ASSERT_NE(order, nullptr);
    // The order has its customer before the card is activated, because that is when the card reads
    // it.
    order->nummer = QStringLiteral("13");

    Kundr& k = kort();
    k.aktiveras();
    // The card notes that it was called from an order, which makes Avsluta hand a number back.
    EXPECT_EQ(k.anropandeform, QStringLiteral("Kundreg"));
    EXPECT_EQ(k.Kundnamn->text(), QStringLiteral("Bertil Måleri"));
    // Coming back to the card while the order keeps its customer leaves what is being typed.
    skriv(k.Ort, QStringLiteral("Borås"), false);
    k.aktiveras();
    EXPECT_EQ(k.Ort->text(), QStringLiteral("Borås"));

    klicka(k.Bakat);
    // Backwards from 13 comes 120. The town typed above was never saved and does not hold up the
    // browsing.
    EXPECT_EQ(k.Kundnr->text(), QStringLiteral("120"));
    klicka(k.Avsluta);
    EXPECT_EQ(order->nummer, QStringLiteral("120"));
    // One hand-over in all: browsing from 13 to 120 gave the order nothing until the card was
    // closed.
    EXPECT_EQ(order->lamnade, 1);
    // The closed card is deleted through a posted event. No event loop runs here, so the event is
    // sent by hand, and k must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(oppetFonster(QStringLiteral("Kundr"), s()), nullptr);
}

TEST_F(KundrDb, UtanOrderfonsterLamnasIngetVidAvsluta) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    Kundr& k = visa(QStringLiteral("120"));
    k.aktiveras();
    // With no order window open the caller stays empty, so closing the card has nobody to hand a
    // number to.
    EXPECT_EQ(k.anropandeform, QString());
    klicka(k.Avsluta);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(oppetFonster(QStringLiteral("Kundr"), s()), nullptr);
}

TEST_F(KundrDb, KundkortetSkrivsUtFranDenVisadeKunden) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"),
         {QStringLiteral("Rabatt"), QStringLiteral("Postnummer"), QStringLiteral("Ort"),
          QStringLiteral("Telefon"), QStringLiteral("Levadress2"), QStringLiteral("Saljare")},
         {2.5, QStringLiteral("41 234 5678"), QStringLiteral("Göteborg"), QStringLiteral("031-12 34 56"),
          QStringLiteral("Port 4"), QStringLiteral("Eva")});
    Kundr& k = visa(QStringLiteral("120"));
    // Edits not yet saved do not reach the print.
    skriv(k.Kundnamn, QStringLiteral("Ändrat namn"), false);
    // Must exist before the click, since it collects the documents printed while it is in place.
    Inspelning insp;
    klicka(k.utskrift);
    ASSERT_EQ(insp.dokument.size(), 1);
    // The drawn texts of page 1, each with its position and font.
    const QList<Ritpost> t = insp.dokument[0].texter(1);
    // Describes the first item with exactly this text as position, font size and " fet" when bold,
    // for example "20.0,10.0 18 fet", or "saknas" when the text was not printed. One comparison
    // thereby checks place and style together.
    auto pa = [&](const QString& text) -> QString {
        for (const Ritpost& p : t)
            if (p.text == text)
                return QStringLiteral("%1,%2 %3%4")
                    .arg(p.pos.x(), 0, 'f', 1)
                    .arg(p.pos.y(), 0, 'f', 1)
                    .arg(p.typsnitt.storlek)
                    .arg(p.typsnitt.fet ? QStringLiteral(" fet") : QString());
        return QStringLiteral("saknas");
    };
    EXPECT_EQ(pa(QStringLiteral("Färghuset AB")), QStringLiteral("20.0,10.0 18 fet"));
    EXPECT_EQ(pa(QStringLiteral("Kundkort")), QStringLiteral("150.0,10.0 18 fet"));
    EXPECT_EQ(pa(QStringLiteral("Komplett")), QStringLiteral("20.0,20.0 18 fet"));
    EXPECT_EQ(pa(QStringLiteral("2010-06-18")), QStringLiteral("150.0,20.0 10"));
    EXPECT_EQ(pa(QStringLiteral("Anna Färg")), QStringLiteral("20.0,30.0 10 fet"));
    EXPECT_EQ(pa(QStringLiteral("120")), QStringLiteral("88.0,30.0 10"));
    // The postcode prints exactly as stored, blanks included, on the same line as the town: both
    // at 42.0, one starting at 20 and the other at 40.
    EXPECT_EQ(pa(QStringLiteral("41 234 5678")), QStringLiteral("20.0,42.0 10"));
    EXPECT_EQ(pa(QStringLiteral("Göteborg")), QStringLiteral("40.0,42.0 10"));
    EXPECT_EQ(pa(QStringLiteral("Telefon: 031-12 34 56")), QStringLiteral("20.0,50.0 10"));
    EXPECT_EQ(pa(QStringLiteral("Kreditdagar: 0")), QStringLiteral("110.0,30.0 10"));
    // The stored 2.5 is printed with a decimal comma.
    EXPECT_EQ(pa(QStringLiteral("Rabatt     : 2,5")), QStringLiteral("110.0,34.0 10"));
    EXPECT_EQ(pa(QStringLiteral("Grundnomin : 0")), QStringLiteral("110.0,42.0 10"));
    EXPECT_EQ(pa(QStringLiteral("Levadress2 : Port 4")), QStringLiteral("20.0,66.0 10"));
    EXPECT_EQ(pa(QStringLiteral("Säljare    : Eva")), QStringLiteral("20.0,74.0 10"));
    // A column without a value still gets its caption, so the layout does not shift between
    // customers.
    EXPECT_EQ(pa(QStringLiteral("Distrikt   : ")), QStringLiteral("20.0,86.0 10"));
    EXPECT_EQ(pa(QStringLiteral("Ändrat namn")), QStringLiteral("saknas"));
}

// A card saved under another number than the customer it shows is a copy: the shown customer's stored
// password stays with that customer. Numbers compare as the database compares them.
TEST(Kundkortsrutor, LagratLosenordFoljerBaraMedSammaKund) {
    Aktuellaposter visad;
    visad.aktkundnummer = QStringLiteral("K1");
    visad.aktkundlosen = QStringLiteral("lagrad-hash");
    // Has a stored password but no number, which means that no customer is shown. A password must
    // not be carried over from it.
    Aktuellaposter ingen;
    ingen.aktkundlosen = QStringLiteral("lagrad-hash");
    const struct {
        const Aktuellaposter* kund;
        const char* nummer;
        bool behaller;
    } fall[] = {{&visad, "K1", true},
                {&visad, "k1  ", true},
                {&visad, "K2", false},
                {&visad, " K1", false},
                {&ingen, "K1", false}};
    // "k1  " counts as K1 because case and trailing blanks do not matter, while the leading blank
    // in " K1" makes it another number. The cases without a match must end with an empty password.
    for (const auto& f : fall) {
        Kundrutor r = kundrubriker(*f.kund);
        // The boxes are first filled from the shown customer and then given the new number, just
        // as when a user retypes it before saving.
        r.Kundnr = QString::fromLatin1(f.nummer);
        Aktuellaposter ut;
        // A result that counts as true would be an error, so the checks below run only when the
        // boxes were read without one.
        ASSERT_FALSE(lasKundrutor(r, *f.kund, ut)) << f.nummer;
        // The number is passed on as typed: "k1  " is not rewritten to "K1", although the two
        // compare as equal.
        EXPECT_EQ(ut.aktkundnummer, r.Kundnr);
        EXPECT_EQ(ut.aktkundlosen, f.behaller ? QStringLiteral("lagrad-hash") : QString()) << f.nummer;
        // sammaKund must give the same answer as the password rule, since both ask whether the
        // card still stands for the shown customer.
        EXPECT_EQ(sammaKund(*f.kund, r.Kundnr), f.behaller) << f.nummer;

        // A password typed into the card is stored, whichever number the card is saved under.
        r.losen = QStringLiteral("nytt");
        ASSERT_FALSE(lasKundrutor(r, *f.kund, ut)) << f.nummer;
        // Checked against the new password, so a kept "lagrad-hash" would fail even in the cases
        // where the number matches.
        EXPECT_TRUE(losenStammer(ut.aktkundlosen, QStringLiteral("nytt"))) << f.nummer;
    }
}

} // namespace

#include "test_kundr.moc"
