// The company master-data window driven as a user: boxes filled from the session, values taken into the
// session when a box is left, and the company row stored whole by Spara.
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/grundinformation.h"
#include "core/fonster/installningsfonster.h"
#include "core/foretagsinstallningar.h"
#include "core/inloggning.h"
#include "klick.h"
#include "setupmiljo.h"
#include "skarmrum.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace {

class GrundinformationDb : public SetupDb {
protected:
    void rad(const std::map<QString, QVariant>& varden) {
        QStringList kolumner;
        Parametrar p;
        for (const auto& [k, v] : varden) {
            kolumner.append(k);
            p.append(v);
        }
        DbTest::rad(u"foretagreg"_s, kolumner, p);
    }
    // What a login does with the company row.
    void laddaForetag() {
        Foretagsinlasning in;
        in.foretag = s();
        in.sprakindex = s().sprakindex;
        ASSERT_TRUE(hamptaforetag(s(), s().klientid, in));
        static_cast<Foretagsinstallningar&>(s()) = in.foretag;
        s().sprakindex = in.sprakindex;
    }
    std::unique_ptr<grundinformation> oppna() {
        auto w = std::make_unique<grundinformation>(s());
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->Form_Activate();
        return w;
    }
    Resultat lagrat() { return las(u"SELECT * FROM foretagreg WHERE ClientID = ?"_s, {s().klientid}); }
    static void skriv(QLineEdit* ruta, const QString& text) {
        ruta->clear();
        tangenter(ruta, text);
        lamna(ruta);
    }
    // A click on the box or the round button itself, then on to another control.
    static void valj(QAbstractButton* knapp) {
        klicka(knapp);
        lamna(knapp);
    }
};

TEST_F(GrundinformationDb, RutornaSparasSomHelRadOchVisasIgen) {
    rad({{u"Firmanamn"_s, u"Färghuset AB"_s},
         {u"Bankkonteringsnr"_s, u"1930"_s},
         {u"Moms1"_s, 25.0},
         {u"Moms2"_s, 12.0},
         {u"Moms3"_s, 6.0},
         {u"Password1"_s, losenhash(u"ett"_s)},
         {u"Sprak"_s, u"Svenska"_s},
         {u"Sidolev"_s, 0},
         {u"Lagerup"_s, u"Ej"_s},
         {u"Girolinkfil"_s, u"nej"_s},
         {u"Antalfaktura"_s, 2},
         {u"Rantbelopp"_s, 25.5},
         {u"YearID"_s, u"2010"_s},
         // Columns the window has no box for.
         {u"textrad"_s, -1},
         {u"Garantitext"_s, u"Två års garanti"_s},
         {u"Rabradfakt"_s, 1},
         {u"epost"_s, u"info@farghuset.se"_s},
         {u"Fakttill"_s, u"Huvudkontoret"_s},
         {u"Standardfaktura"_s, u"A4"_s}});
    laddaForetag();
    s().arsborjan = u"2010-01-01"_s;
    s().arsslut = u"2010-12-31"_s;
    auto w = oppna();
    EXPECT_EQ(w->windowTitle(), u"Grund information"_s);
    EXPECT_EQ(w->titel->text(), u"Brisko2010 - Grundinformation"_s);
    EXPECT_EQ(w->Firmanamnr->text(), u"Färghuset AB"_s);
    EXPECT_EQ(w->namn->text(), u"Färghuset AB"_s);
    EXPECT_EQ(w->rakid->text(), u"2010"_s);
    EXPECT_EQ(w->Moms1r->text(), u"25"_s);
    EXPECT_EQ(w->rantbeloppr->text(), u"25,5"_s);
    EXPECT_EQ(w->antfaktr->text(), u"2"_s);
    EXPECT_EQ(w->languager->currentText(), u"Svenska"_s);
    EXPECT_TRUE(w->lagerej->isChecked());
    EXPECT_TRUE(w->IntegreratOption->isChecked());
    EXPECT_FALSE(w->kp->isChecked());
    // A stored password is never shown.
    EXPECT_EQ(w->Password1r->text(), QString());
    EXPECT_EQ(w->Password1r->echoMode(), QLineEdit::Password);

    skriv(w->Firmanamnr, u"Nya Färghuset AB"_s);
    EXPECT_EQ(s().ftgfirmanamn, u"Nya Färghuset AB"_s);
    skriv(w->bankkonteringsnrr, u"19401234"_s); // eight characters
    skriv(w->Moms1r, QString());
    EXPECT_EQ(w->Moms1r->text(), u"0"_s);
    EXPECT_EQ(s().ftgmoms1, 0);
    w->languager->setEditText(QString());
    tangenter(w->languager, u"Norsk"_s);
    lamna(w->languager);
    EXPECT_EQ(s().sprakindex, 2);
    valj(w->SidoOption);
    EXPECT_EQ(s().ftgsidolev, 1);
    valj(w->lagerfakt);
    EXPECT_EQ(s().ftglagerup, u"Fakt"_s);
    valj(w->EANR);
    EXPECT_EQ(s().ftginteean, 1);
    klicka(w->kp);
    EXPECT_EQ(s().ftggirolinkfil, u"1"_s);
    skriv(w->Password3r, u"tre"_s);
    QTest::mouseClick(w->Spara, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList());

    const Resultat r = lagrat();
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Firmanamn"_s), u"Nya Färghuset AB"_s);
    EXPECT_EQ(r.text(0, u"Bankkonteringsnr"_s), u"1940123"_s);
    EXPECT_EQ(s().ftgbankkonteringsnr, u"1940123"_s);
    EXPECT_EQ(r.text(0, u"Moms1"_s).toDouble(), 0);
    EXPECT_EQ(r.tal(0, u"Moms2"_s), 12);
    EXPECT_EQ(r.text(0, u"Sprak"_s), u"Norsk"_s);
    EXPECT_EQ(r.heltal(0, u"Sidolev"_s), 1);
    EXPECT_EQ(r.text(0, u"Lagerup"_s), u"Fakt"_s);
    EXPECT_EQ(r.heltal(0, u"Inteean"_s), 1);
    EXPECT_EQ(r.text(0, u"Girolinkfil"_s), u"1"_s);
    EXPECT_EQ(r.heltal(0, u"Antalfaktura"_s), 2);
    EXPECT_EQ(r.belopp(0, u"Rantbelopp"_s), Money::franRa(255000));
    EXPECT_EQ(r.text(0, u"YearID"_s), u"2010"_s);
    EXPECT_EQ(r.text(0, u"Yearbegin"_s), u"2010-01-01"_s);
    EXPECT_EQ(r.text(0, u"Yearend"_s), u"2010-12-31"_s);
    // The passwords: hashes; the one not typed is kept, the typed one replaces.
    EXPECT_TRUE(losenStammer(r.text(0, u"Password1"_s), u"ett"_s));
    EXPECT_TRUE(losenStammer(r.text(0, u"Password3"_s), u"tre"_s));
    EXPECT_FALSE(r.text(0, u"Password3"_s).contains(u"tre"_s));
    // Kept as they were.
    EXPECT_EQ(r.heltal(0, u"textrad"_s), -1);
    EXPECT_EQ(r.text(0, u"Garantitext"_s), u"Två års garanti"_s);
    EXPECT_EQ(r.heltal(0, u"Rabradfakt"_s), 1);
    EXPECT_EQ(r.text(0, u"epost"_s), u"info@farghuset.se"_s);
    EXPECT_EQ(r.text(0, u"Fakttill"_s), u"Huvudkontoret"_s);
    EXPECT_EQ(r.text(0, u"Standardfaktura"_s), u"A4"_s);
    // The running session prices with the saved rates at once (Moms1 emptied, Moms2 12).
    EXPECT_EQ(s().momssatser[1], 0);
    EXPECT_EQ(s().momssatser[2], 0.12);
    EXPECT_DOUBLE_EQ(s().momssatser[5], 0.1071);

    // Logged in again: the window shows what was stored.
    laddaForetag();
    w->Form_Activate();
    EXPECT_EQ(w->bankkonteringsnrr->text(), u"1940123"_s);
    EXPECT_TRUE(w->SidoOption->isChecked());
    EXPECT_TRUE(w->lagerfakt->isChecked());
    EXPECT_TRUE(w->EANR->isChecked());
    EXPECT_TRUE(w->kp->isChecked());
    EXPECT_EQ(w->languager->currentText(), u"Norsk"_s);
    EXPECT_EQ(w->Password3r->text(), QString());
}

TEST_F(GrundinformationDb, SiffrorTolkasNarRutanLamnas) {
    s().ftgdrojsmalsranta = 8;
    s().ftgantalkvitto = 1;
    s().ftgexpavgift = Money::kronor(30);
    auto w = oppna();
    using Ruta = QLineEdit* grundinformation::*;
    struct Fall {
        Ruta ruta;
        const char* skrivet;
        std::function<double(const Session&)> varde;
        double vantat;
        const char* visas; // the box after it was left
    } fall[] = {
        {&grundinformation::Moms3r, "12,5", [](const Session& s) { return s.ftgmoms3; }, 12.5, "12,5"},
        {&grundinformation::Moms3r, "", [](const Session& s) { return s.ftgmoms3; }, 0, "0"},
        {&grundinformation::arbavgiftr, "31.42", [](const Session& s) { return s.ftgarbavgift; }, 31.42,
         "31,42"},
        {&grundinformation::arbavgiftr, "", [](const Session& s) { return s.ftgarbavgift; }, 0, ""},
        // No number: the value stays and the box shows it again.
        {&grundinformation::Drojsmalsrantar, "åtta", [](const Session& s) { return s.ftgdrojsmalsranta; }, 8,
         "8"},
        // Short integers: a half to the even neighbour; out of range stays.
        {&grundinformation::antkvittor, "2,5", [](const Session& s) { return double(s.ftgantalkvitto); }, 2,
         "2"},
        {&grundinformation::antkvittor, "3,5", [](const Session& s) { return double(s.ftgantalkvitto); }, 4,
         "4"},
        {&grundinformation::antkvittor, "40000", [](const Session& s) { return double(s.ftgantalkvitto); }, 4,
         "4"},
        // Amounts: four decimals.
        {&grundinformation::rantbeloppr, "12,34567",
         [](const Session& s) { return s.ftgrantbelopp.toDouble(); }, 12.3457, "12,3457"},
        {&grundinformation::expavgiftr, "x", [](const Session& s) { return s.ftgexpavgift.toDouble(); }, 30,
         "30"},
    };
    for (const Fall& f : fall) {
        QLineEdit* ruta = (*w).*(f.ruta);
        skriv(ruta, QString::fromUtf8(f.skrivet));
        EXPECT_EQ(f.varde(s()), f.vantat) << ruta->objectName().toStdString() << " " << f.skrivet;
        EXPECT_EQ(ruta->text(), QString::fromUtf8(f.visas))
            << ruta->objectName().toStdString() << " " << f.skrivet;
    }
    // The box of at most twelve characters.
    EXPECT_EQ(w->specialversionr->maxLength(), 12);
    EXPECT_EQ(w->komment1r->maxLength(), 60);
}

TEST_F(GrundinformationDb, Moms2TasOverVidVarjeAndring) {
    s().ftgmoms2 = 12;
    auto w = oppna();
    w->Moms2r->clear();
    tangenter(w->Moms2r, u"2"_s);
    EXPECT_EQ(s().ftgmoms2, 2);
    QTest::keyClick(w->Moms2r, Qt::Key_Backspace); // emptied: "0" at once
    EXPECT_EQ(w->Moms2r->text(), u"0"_s);
    EXPECT_EQ(s().ftgmoms2, 0);
    w->Moms2r->selectAll();
    tangenter(w->Moms2r, u"6"_s);
    EXPECT_EQ(s().ftgmoms2, 6);
}

TEST_F(GrundinformationDb, ListorOchRutorViaktivering) {
    auto w = oppna();
    w->Form_Activate();
    EXPECT_EQ(w->orderformatt->count(), 3);
    EXPECT_EQ(w->languager->count(), 3);

    // A language name that is not one of the three changes the name only.
    w->languager->setEditText(u"Deutsch"_s);
    lamna(w->languager);
    EXPECT_EQ(s().spraknamn, u"Deutsch"_s);
    EXPECT_EQ(s().sprakindex, 1);

    // The cost-centre box reads the stored text as a number.
    struct Fall {
        const char* lagrat;
        bool kryssad;
    } fall[] = {{"1", true}, {" 1.00", true}, {"1,0", true}, {"ja", false}, {"2", false}, {"", false}};
    for (const Fall& f : fall) {
        s().ftggirolinkfil = QString::fromUtf8(f.lagrat);
        w->Form_Activate();
        EXPECT_EQ(w->kp->isChecked(), f.kryssad) << f.lagrat;
    }

    // The login message is typed only after a click on the company name.
    EXPECT_FALSE(w->med->isEnabled());
    QTest::mouseClick(w->namn, Qt::LeftButton);
    EXPECT_TRUE(w->med->isEnabled());
    tangenter(w->med, u"Inventering fredag"_s);
    lamna(w->med);
    EXPECT_EQ(s().ftgmeddelande, u"Inventering fredag"_s);
}

TEST_F(GrundinformationDb, SparaUtanRadSkaparRaden) {
    s().klientid = u"NYTT"_s;
    s().ftglosen1 = foretagSaknasMarkering; // a master-password login to a company without a row
    auto w = oppna();
    w->Firmanamnr->setFocus();
    tangenter(w->Firmanamnr, u"Nytt Företag AB"_s);
    // The box being typed in when Spara is pressed counts.
    QTest::mouseClick(w->Spara, Qt::LeftButton);
    const Resultat r = lagrat();
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Firmanamn"_s), u"Nytt Företag AB"_s);
    EXPECT_EQ(r.text(0, u"Password1"_s), QString()); // the not-found marker is no password
    EXPECT_TRUE(r.varde(0, u"textrad"_s).isNull());
    // The window shows that the save went through.
    auto* kvittens = w->findChild<QLabel*>(u"kvittens"_s);
    ASSERT_NE(kvittens, nullptr);
    EXPECT_TRUE(kvittens->isVisible());
    EXPECT_EQ(kvittens->text(), u"Företagsuppgifterna är sparade."_s);
}

// On a 1280×800 screen the whole window stands on the screen with its frame: the layout asks for no more
// than that room.
TEST_F(GrundinformationDb, RymsPaEnSkarmPa1280x800) {
    auto w = oppna();
    const QSize minst = w->minimumSizeHint();
    const QSize rum = rumPaLitenSkarm();
    EXPECT_LE(minst.width(), rum.width());
    EXPECT_LE(minst.height(), rum.height());
}

TEST_F(GrundinformationDb, OppnasFranMenynMedFokusIEnRutaSaAttForstaSkrivningenHamnarDar) {
    registreraInstallningsfonster();
    QWidget* w = oppnaFonster(u"grundinformation"_s, s());
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* ruta = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(ruta, nullptr);
    EXPECT_EQ(ruta->window(), w);
    ruta->clear();
    tangenter(ruta, u"Färghuset"_s);
    EXPECT_EQ(ruta->text(), u"Färghuset"_s);
    delete w;
}

// A click into a box that shows its zero, at either edge, and the number typed after it: the box holds
// exactly the number typed, whether the window was already the active one or the click made it so (the
// window fills its boxes as it becomes active, after the click), and Spara stores that number.
TEST_F(GrundinformationDb, KlickINollrutaOchSkrivetTalGerDetTalet) {
    registreraInstallningsfonster();
    for (const bool aktivt : {true, false})
        for (const Kant kant : {Kant::Vanster, Kant::Hoger}) {
            SCOPED_TRACE(std::string(aktivt ? "fönstret aktivt, " : "klicket aktiverar fönstret, ") +
                         kantnamn(kant));
            s().ftgmoms1 = 0;
            QWidget* w = oppnaFonster(u"grundinformation"_s, s());
            ASSERT_NE(w, nullptr);
            if (aktivt) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            }
            auto* moms = w->findChild<QLineEdit*>(u"Moms1r"_s);
            ASSERT_NE(moms, nullptr);
            klickaVidKant(moms, kant);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            EXPECT_EQ(moms->text(), u"0"_s);
            ASSERT_EQ(QApplication::focusWidget(), moms);
            QTest::keyClicks(moms, u"25"_s);
            EXPECT_EQ(moms->text(), u"25"_s);
            QTest::keyClick(moms, Qt::Key_Tab);
            EXPECT_EQ(moms->text(), u"25"_s);
            QTest::mouseClick(w->findChild<QPushButton*>(u"Spara"_s), Qt::LeftButton);
            EXPECT_EQ(lagrat().tal(0, u"Moms1"_s), 25);
            delete w;
        }
}

// Back in the window by a click into a box that holds a value: the window shows its values again as it
// becomes active, and what is typed goes where the click put the caret.
TEST_F(GrundinformationDb, KlickSomAktiverarFonstretLamnarMarkorenDarKlicketSatteDen) {
    registreraInstallningsfonster();
    s().ftgmoms1 = 25;
    QWidget* w = oppnaFonster(u"grundinformation"_s, s());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QWidget annat(nullptr, Qt::Window);
    annat.show();
    annat.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&annat));
    auto* moms = w->findChild<QLineEdit*>(u"Moms1r"_s);
    klickaVidKant(moms, Kant::Vanster);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(QApplication::focusWidget(), moms);
    QTest::keyClicks(moms, u"1"_s);
    EXPECT_EQ(moms->text(), u"125"_s);
    delete w;
}

TEST_F(GrundinformationDb, MisslyckatSparandeBeharRaden) {
    rad({{u"Firmanamn"_s, u"Färghuset AB"_s}, {u"Garantitext"_s, u"Två år"_s}});
    laddaForetag();
    stoppaInsattningar(u"foretagreg"_s);
    auto w = oppna();
    skriv(w->Firmanamnr, u"Ändrat AB"_s);
    QTest::mouseClick(w->Spara, Qt::LeftButton);
    EXPECT_TRUE(ettMeddelande(u"Företagsuppgifterna sparades inte"_s));
    EXPECT_EQ(w->findChild<QLabel*>(u"kvittens"_s), nullptr);
    const Resultat r = lagrat();
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Firmanamn"_s), u"Färghuset AB"_s);
    EXPECT_EQ(r.text(0, u"Garantitext"_s), u"Två år"_s);
}

TEST_F(GrundinformationDb, TabFoljerRutornaSomDeStar) {
    auto w = oppna();
    const QList<std::pair<QWidget*, QWidget*>> steg{
        {w->Firmanamnr, w->logonamnr}, {w->logonamnr, w->postadress1r}, {w->komment2r, w->bankgiror},
        {w->expavgiftr, w->rakid},     {w->rakid, w->languager},        {w->ettbredr, w->lagerej},
        {w->Moms1r, w->Moms2r},        {w->Password1r, w->Password2r},
    };
    for (const auto& [fran, till] : steg) {
        fran->setFocus();
        QTest::keyClick(fran, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), till)
            << fran->objectName().toStdString() << " → "
            << QApplication::focusWidget()->objectName().toStdString();
    }
}

} // namespace
