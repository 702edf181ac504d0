// The supplier register: the record read from the boxes, the save and delete, the supplier list, and the
// window Levreg driven as a user drives it.
#include "core/fonster/fonster.h"
#include "core/fonster/installningsfonster.h"
#include "core/fonster/levmeny.h"
#include "core/fonster/startmeny.h"
#include "core/leverantor.h"
#include "levmiljo.h"
#include "printing/fonster/skriv.h"
#include "suppliers/fonster/levreg.h"
#include "suppliers/fonster/registrering.h"
#include "suppliers/leverantorsregister.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Leverantorsregister, KreditdagarLasesSomTaletTextenBorjarMed) {
    // A half is rounded to the even number, so 12.5 gives 12 and 13.5 gives 14. A decimal comma
    // ends the number, so "12,9" gives 12. Text without a leading number gives 0, while a number
    // outside -32768 to 32767 gives no value, which lets the caller refuse it.
    const std::pair<const char*, std::optional<int16_t>> fall[] = {
        {"45 dagar", 45},
        {"abc", 0},
        {"", 0},
        {"12.5", 12},
        {"13.5", 14},
        {"12,9", 12},
        {" 7", 7},
        {"-3", -3},
        {"32767", 32767},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
    };
    for (const auto& [text, vantat] : fall)
        EXPECT_EQ(lasKreditdagar(QString::fromUtf8(text)), vantat) << text;
}

// Old values are put in first, so the test shows that nyleverantor clears the record as well as
// setting its defaults. levrubriker then turns the record into the texts for the boxes, with the
// number 30 as "30".
TEST(Leverantorsregister, NyLeverantorHarTrettioKreditdagarOchFemDagarsLevtid) {
    Aktuellaposter p;
    p.aktlevnamn = u"Gammal"_s;
    p.aktlevbankgiro = u"123-4567"_s;
    nyleverantor(p);
    EXPECT_EQ(p.aktlevnamn, QString());
    EXPECT_EQ(p.aktlevbankgiro, QString());
    EXPECT_EQ(p.aktlevkreditdagar, 30);
    EXPECT_EQ(p.aktlevstdlevdagar, u"5"_s);
    const Levrutor r = levrubriker(p);
    EXPECT_EQ(r.Kreditdagar, u"30"_s);
    EXPECT_EQ(r.normlevtid, u"5"_s);
}

class LevregDb : public LevDb {};

// The register is keyed on client and name. Saving a name that exists replaces that client's row,
// and a supplier of the same name under another client is left alone.
TEST_F(LevregDb, SparaErsatterLeverantorenMedSammaNamnIFöretaget) {
    lev(u"Färg AB"_s, {u"Ort"_s, u"Kreditdagar"_s}, {u"Lund"_s, 10});
    lev(u"Färg AB"_s, {u"Ort"_s}, {u"Annanstans"_s}, u"ANNAN"_s);
    // Starting from the defaults matters: fields the test does not set still get a value, such as
    // the delivery time of 5 checked below.
    nyleverantor(s());
    s().aktlevnamn = u"Färg AB"_s;
    s().aktlevort = u"Malmö"_s;
    s().aktlevbankgiro = u"5050-1055"_s;
    s().aktlevkreditdagar = 45;
    sparalev(s());
    // One row shows that the old one was replaced and not joined by a second.
    EXPECT_EQ(antal(u"Levreg"_s, u"clientid = ?"_s, {s().klientid}), 1);
    EXPECT_EQ(levkolumn(u"Färg AB"_s, u"Ort"_s).toString(), u"Malmö"_s);
    EXPECT_EQ(levkolumn(u"Färg AB"_s, u"Kreditdagar"_s).toInt(), 45);
    EXPECT_EQ(levkolumn(u"Färg AB"_s, u"Stdlevdagar"_s).toInt(), 5);
    EXPECT_EQ(levkolumn(u"Färg AB"_s, u"Bankgiro"_s).toString(), u"5050-1055"_s);
    EXPECT_EQ(levkolumn(u"Färg AB"_s, u"Ort"_s, u"ANNAN"_s).toString(), u"Annanstans"_s);
    // Read back through the shared lookup.
    nollaleverantor(s());
    // The session record was emptied just before, so what is read next must come from the
    // database. An empty return text means the supplier was found.
    ASSERT_EQ(hamtaleverantor(s(), u"Färg AB"_s, u"Levnamn"_s, QString()), QString());
    EXPECT_EQ(s().aktlevort, u"Malmö"_s);
    EXPECT_EQ(s().aktlevstdlevdagar, u"5"_s);

    // Deletes by a name in other letter case, since the register compares names without regard to
    // case, and again within the session's client.
    raderalev(s(), u"färg ab"_s);
    EXPECT_EQ(antal(u"Levreg"_s, u"clientid = ?"_s, {s().klientid}), 0);
    EXPECT_EQ(antal(u"Levreg"_s, u"clientid = 'ANNAN'"_s), 1);
}

// A save replaces the old row, so a value the database cannot take must not cost the supplier its
// stored record. Lund still being there after each failure is the proof.
TEST_F(LevregDb, EnSparningSomInteKanSkrivasLamnarLeverantorenOrord) {
    lev(u"Färg AB"_s, {u"Ort"_s}, {u"Lund"_s});
    // A label for the failure message, and the one change that spoils an otherwise valid record.
    struct Fall {
        const char* vad;
        std::function<void(Session&)> andra;
    };
    // A postcode of ten characters where nine fit, delivery times that are not whole numbers, and
    // a currency of fourteen characters.
    const Fall fall[] = {
        {"postnummer", [](Session& s) { s.aktlevpostnummer = u"1234567890"_s; }},
        {"levtid", [](Session& s) { s.aktlevstdlevdagar = u"fem"_s; }},
        {"levtid med decimal", [](Session& s) { s.aktlevstdlevdagar = u"2,5"_s; }},
        {"valuta", [](Session& s) { s.aktlevvaluta = u"SVENSKA KRONOR"_s; }},
    };
    for (const Fall& f : fall) {
        // The record is rebuilt for every case, so that the fault from the case before cannot be
        // what makes this save fail.
        nyleverantor(s());
        s().aktlevnamn = u"Färg AB"_s;
        s().aktlevort = u"Malmö"_s;
        f.andra(s());
        EXPECT_THROW(sparalev(s()), DbFel) << f.vad;
        EXPECT_EQ(levkolumn(u"Färg AB"_s, u"Ort"_s).toString(), u"Lund"_s) << f.vad;
    }
    // An empty delivery time is no time at all.
    nyleverantor(s());
    s().aktlevnamn = u"Färg AB"_s;
    // Takes away the default of 5 that nyleverantor has just set, so the save meets an empty text
    // and must accept it, unlike "fem".
    s().aktlevstdlevdagar.clear();
    sparalev(s());
    EXPECT_EQ(levkolumn(u"Färg AB"_s, u"Stdlevdagar"_s).toInt(), 0);
}

TEST_F(LevregDb, LeverantorslistanFemtioLeverantorerPaTvaSidor) {
    // The two-digit number makes the order by name the same as the order by number. The first
    // supplier has a null fax, which must come out as an empty text.
    for (int i = 0; i < 50; ++i)
        lev(u"Lev %1"_s.arg(i, 2, 10, QLatin1Char('0')), {u"Telefon"_s, u"Telefax"_s},
            {u"040-%1"_s.arg(i), i == 0 ? QVariant() : QVariant(u"fax"_s)});
    const QList<Levlistrad> rader = leverantorslista(s());
    ASSERT_EQ(rader.size(), 50);
    EXPECT_EQ(rader[0].telefax, QString());
    Rityta c(s());
    ritaleverantorslista(s(), c, rader);
    ASSERT_EQ(c.antalsidor(), 2);
    const QList<Ritpost> s1 = c.dokument().texter(1);
    // hitta gives null when the text is not on the page, which the checks on page two rely on.
    const Ritpost* titel = hitta(s1, u"Leverantörlista"_s);
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(tx(*titel), 8468);
    EXPECT_EQ(ty(*titel), 116);
    EXPECT_EQ(titel->typsnitt.storlek, 18);
    EXPECT_NE(hitta(s1, u"2010-06-18"_s), nullptr);
    const Ritpost* forsta = hitta(s1, u"Lev 00"_s);
    ASSERT_NE(forsta, nullptr);
    EXPECT_EQ(tx(*forsta), 1160);
    EXPECT_EQ(ty(*forsta), 46 * 58);
    EXPECT_EQ(ty(*hitta(s1, u"Lev 48"_s)), 238 * 58);
    EXPECT_EQ(tx(*hitta(s1, u"040-48"_s)), 4640);
    // The column heads stand six lines above the first supplier.
    EXPECT_EQ(ty(*hitta(s1, u"Telefon"_s)), 40 * 58);
    // The second page: letter head, column heads and the 50th supplier, no title and no date.
    const QList<Ritpost> s2 = c.dokument().texter(2);
    EXPECT_EQ(hitta(s2, u"Leverantörlista"_s), nullptr);
    EXPECT_EQ(hitta(s2, u"2010-06-18"_s), nullptr);
    EXPECT_NE(hitta(s2, u"Färghuset AB"_s), nullptr);
    EXPECT_NE(hitta(s2, u"Telefax"_s), nullptr);
    // The rows start again on the same line as on page one, although the title is left out.
    EXPECT_EQ(ty(*hitta(s2, u"Lev 49"_s)), 46 * 58);
}

// ---------------------------------------------------------------- the window

class LevregFonsterDb : public LevDb {
protected:
    // Berg AB is stored before Alm AB, so a window that shows Alm AB first has sorted by name and
    // not by order of entry. The second Alm AB belongs to another client and must be neither shown
    // nor changed.
    void SetUp() override {
        LevDb::SetUp();
        registreraLeverantorsfonster();
        registreraInstallningsfonster();
        registreraStartfonster();
        lev(u"Berg AB"_s, {u"Ort"_s, u"Bankgiro"_s, u"Postgiro"_s}, {u"Umeå"_s, u"111-2222"_s, u"12345-6"_s});
        lev(u"Alm AB"_s, {u"Ort"_s, u"Kreditdagar"_s}, {u"Lund"_s, 20});
        lev(u"Cederqvist"_s, {u"Ort"_s}, {u"Visby"_s});
        lev(u"Alm AB"_s, {u"Ort"_s}, {u"Annan ort"_s}, u"ANNAN"_s);
    }
    // Covers the windows these tests can open from Levreg or the menu. They are deleted while the
    // session they were opened with still exists.
    void TearDown() override {
        for (const char* namn : {"Levreg", "About", "skriv", "Levmeny"})
            delete oppetFonster(QLatin1String(namn), s());
        LevDb::TearDown();
    }
    // Opens the register and makes it the active window, which the focus checks need. It starts on
    // Alm AB, the first supplier by name, and the tests count their steps from there.
    Levreg& fonster() {
        auto* f = qobject_cast<Levreg*>(oppnaFonster(u"Levreg"_s, s()));
        EXPECT_NE(f, nullptr);
        visaAktivt(f);
        return *f;
    }
};

TEST_F(LevregFonsterDb, OppnasFranMenynPaForstaLeverantorenOchBladdrar) {
    // The menu is built directly, without a window before it; its button opens Levreg through the
    // registered name.
    Levmeny m(s());
    QTest::mouseClick(m.levregister, Qt::LeftButton);
    auto* f = qobject_cast<Levreg*>(oppetFonster(u"Levreg"_s, s()));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"Leverantörsregister"_s);
    EXPECT_EQ(f->titel->text(), u"Brisko2010 - Leverantörsregister"_s);
    EXPECT_EQ(f->levnamn->text(), u"Alm AB"_s);
    EXPECT_EQ(f->Ort->text(), u"Lund"_s);
    EXPECT_EQ(f->Kreditdagar->text(), u"20"_s);
    // The session record has to follow the boxes, since other code reads the current supplier from
    // there.
    EXPECT_EQ(s().aktlevnamn, u"Alm AB"_s);
    QTest::mouseClick(f->Framat, Qt::LeftButton);
    EXPECT_EQ(f->levnamn->text(), u"Berg AB"_s);
    EXPECT_EQ(f->bankgiro->text(), u"111-2222"_s);
    QTest::mouseClick(f->Framat, Qt::LeftButton);
    QTest::mouseClick(f->Framat, Qt::LeftButton); // past the last: nothing changes
    EXPECT_EQ(f->levnamn->text(), u"Cederqvist"_s);
    // The one step back lands on Berg AB. If the extra press forward had moved a position past the
    // end, this step would show Cederqvist again.
    QTest::mouseClick(f->Bakat, Qt::LeftButton);
    EXPECT_EQ(f->levnamn->text(), u"Berg AB"_s);
    // The title opens the settings window.
    QTest::mouseClick(f->titel, Qt::LeftButton);
    EXPECT_NE(oppetFonster(u"About"_s, s()), nullptr);
}

// The name box works in two ways. After Ny, Enter accepts the typed name and moves on; when a
// stored supplier is shown, Enter looks up the first name that begins with the text. Spara takes
// the window from the first state to the second.
TEST_F(LevregFonsterDb, NyLeverantorSparasOchHittasPaNamnet) {
    Levreg& f = fonster();
    QTest::mouseClick(f.ny, Qt::LeftButton);
    EXPECT_EQ(f.levnamn->text(), QString());
    EXPECT_EQ(f.Kreditdagar->text(), u"30"_s);
    EXPECT_EQ(f.normlevtid->text(), u"5"_s);
    EXPECT_EQ(f.Valuta->currentText(), QString());
    // The name of a new supplier is typed, not looked up, even where it begins like a stored one.
    skrivIn(f.levnamn, u"Al"_s);
    enter(f.levnamn);
    // "Al" would have found Alm AB and filled in Lund. The empty box shows that no lookup was
    // made.
    EXPECT_EQ(f.Ort->text(), QString());
    EXPECT_TRUE(f.adress1->hasFocus());
    skrivIn(f.levnamn, u"Östra Färg & Lack"_s);
    skrivIn(f.Ort, u"Örebro"_s);
    // Saved as 45, by the same reading of the leading number that lasKreditdagar is tested for
    // above.
    skrivIn(f.Kreditdagar, u"45 dagar"_s);
    skrivIn(f.bankgiro, u"5050-1055"_s);
    f.Valuta->setFocus();
    // The combo box can be edited; selecting its text first makes the typed currency replace what
    // is there instead of joining it.
    f.Valuta->lineEdit()->selectAll();
    QTest::keyClicks(f.Valuta->lineEdit(), u"EUR"_s);
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    // The name is not in use, so the save must neither ask about replacing nor report a fault.
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(levkolumn(u"Östra Färg & Lack"_s, u"Ort"_s).toString(), u"Örebro"_s);
    EXPECT_EQ(levkolumn(u"Östra Färg & Lack"_s, u"Kreditdagar"_s).toInt(), 45);
    EXPECT_EQ(levkolumn(u"Östra Färg & Lack"_s, u"Stdlevdagar"_s).toInt(), 5);
    EXPECT_EQ(levkolumn(u"Östra Färg & Lack"_s, u"Valuta"_s).toString(), u"EUR"_s);
    EXPECT_EQ(levkolumn(u"Östra Färg & Lack"_s, u"Komment2"_s).toString(), QString());

    // A shown supplier is looked up by the beginning of a name, with or without giro numbers.
    skrivIn(f.levnamn, u"cE"_s);
    // The save has made the window show a stored supplier, so the same key now searches. "cE"
    // finds Cederqvist in spite of its case, and that supplier has no giro numbers.
    enter(f.levnamn);
    EXPECT_EQ(f.levnamn->text(), u"Cederqvist"_s);
    EXPECT_EQ(f.Ort->text(), u"Visby"_s);
    skrivIn(f.levnamn, u"Ö"_s);
    enter(f.levnamn);
    EXPECT_EQ(f.levnamn->text(), u"Östra Färg & Lack"_s);
    // The credit days come back from the saved row, so the lookup has reloaded the record and not
    // just completed the name.
    EXPECT_EQ(f.Kreditdagar->text(), u"45"_s);
}

// A new supplier under a name in use would wipe out the stored one, so the save asks first. The
// test takes the same save through No, Yes and a repeat.
TEST_F(LevregFonsterDb, NyLeverantorUnderEttNamnSomFinnsFragarForeErsattning) {
    Levreg& f = fonster();
    QTest::mouseClick(f.ny, Qt::LeftButton);
    skrivIn(f.levnamn, u"berg ab"_s); // the register compares names without letter case
    skrivIn(f.Ort, u"Kiruna"_s);
    // The answer is set before the click, because the question is put and answered while the click
    // is being handled.
    dialogtest::svaraNej();
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].typ, u"bekrafta"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Varning!"_s);
    // The question gives the name as it is stored, not "berg ab" as typed, so the user sees which
    // supplier would be lost.
    EXPECT_EQ(dialogtest::visade()[0].text,
              u"Leverantören Berg AB finns redan. Vill du ersätta den med den nya ?"_s);
    // No: the stored supplier keeps its giro numbers, and the new one stays in the boxes.
    EXPECT_EQ(levkolumn(u"Berg AB"_s, u"Bankgiro"_s).toString(), u"111-2222"_s);
    EXPECT_EQ(levkolumn(u"Berg AB"_s, u"Ort"_s).toString(), u"Umeå"_s);
    // After No the typed data must remain, since the user may want to change the name and save
    // again.
    EXPECT_EQ(f.Ort->text(), u"Kiruna"_s);
    // Yes: replaced.
    dialogtest::rensaVisade();
    // The list of dialogs was cleared just before, so the count below covers this save alone.
    dialogtest::svaraJa();
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(antal(u"Levreg"_s, u"Levnamn = 'Berg AB' AND clientid = ?"_s, {s().klientid}), 1);
    EXPECT_EQ(levkolumn(u"Berg AB"_s, u"Ort"_s).toString(), u"Kiruna"_s);
    // The replacement is whole. The new supplier had no bank giro number, and the old one's must
    // not live on in the row.
    EXPECT_EQ(levkolumn(u"Berg AB"_s, u"Bankgiro"_s).toString(), QString());
    // Saved again, it is the shown supplier: no question.
    dialogtest::rensaVisade();
    // After the accepted replacement the window counts the supplier as stored, and saving it under
    // its own name is an ordinary update.
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

// Saving under a changed name adds a supplier and leaves the old one as it was. It does not
// rename.
TEST_F(LevregFonsterDb, NyttNamnOverEnVisadLeverantorGerEnAndraLeverantor) {
    Levreg& f = fonster();
    QTest::mouseClick(f.Framat, Qt::LeftButton);
    ASSERT_EQ(f.levnamn->text(), u"Berg AB"_s);
    // Enter is not pressed, so no lookup takes place and the other boxes keep Berg AB's values.
    // That is why the new supplier gets Umeå and the same bank giro number.
    skrivIn(f.levnamn, u"Berg & Son"_s);
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    EXPECT_EQ(levkolumn(u"Berg AB"_s, u"Ort"_s).toString(), u"Umeå"_s);
    EXPECT_EQ(levkolumn(u"Berg & Son"_s, u"Ort"_s).toString(), u"Umeå"_s);
    EXPECT_EQ(levkolumn(u"Berg & Son"_s, u"Bankgiro"_s).toString(), u"111-2222"_s);
}

// A value that cannot be read stops the save with a message, and the stored row stays as it was.
TEST_F(LevregFonsterDb, FelaktigaVardenSparasInteOchLeverantorenFinnsKvar) {
    Levreg& f = fonster();
    skrivIn(f.normlevtid, u"en vecka"_s);
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    // The message names the box at fault, so the user knows what to correct.
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(u"Leverantören sparades inte: Normal levtid"_s));
    EXPECT_EQ(levkolumn(u"Alm AB"_s, u"Ort"_s).toString(), u"Lund"_s);
    dialogtest::rensaVisade();
    // The delivery time is made valid again, so that the credit days are the one fault left.
    skrivIn(f.normlevtid, u"7"_s);
    // Above 32767, where lasKreditdagar gives no value. The stored 20 must remain, neither cut
    // down nor set to 0.
    skrivIn(f.Kreditdagar, u"99999"_s);
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(levkolumn(u"Alm AB"_s, u"Kreditdagar"_s).toInt(), 20);
    // A postcode box takes no more than its column.
    skrivIn(f.postnummer, u"1234567890"_s);
    // Ten characters are typed and nine kept: the box stops at the length of the column, so this
    // fault never reaches the save.
    EXPECT_EQ(f.postnummer->text(), u"123456789"_s);
}

// The question comes before the delete, and the delete is limited to the session's client.
TEST_F(LevregFonsterDb, RaderaFragarForst) {
    Levreg& f = fonster();
    ASSERT_EQ(f.levnamn->text(), u"Alm AB"_s);
    dialogtest::svaraNej();
    QTest::mouseClick(f.radera, Qt::LeftButton);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, u"Vill du verkligen ta bort leverantören ?"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Varning!"_s);
    // Both Alm AB rows are counted, this client's and the other's, so No has removed neither.
    EXPECT_EQ(antal(u"Levreg"_s, u"Levnamn = 'Alm AB'"_s), 2);
    dialogtest::svaraJa();
    QTest::mouseClick(f.radera, Qt::LeftButton);
    EXPECT_EQ(antal(u"Levreg"_s, u"Levnamn = 'Alm AB' AND clientid = ?"_s, {s().klientid}), 0);
    EXPECT_EQ(antal(u"Levreg"_s, u"Levnamn = 'Alm AB' AND clientid = 'ANNAN'"_s), 1);
    // The window is ready for a new supplier.
    EXPECT_EQ(f.levnamn->text(), QString());
    // The same defaults as after Ny, so what is typed next is treated as a new supplier.
    EXPECT_EQ(f.Kreditdagar->text(), u"30"_s);
}

// Coming back to the window must not reload the record, or text that is typed but not yet saved
// would be lost.
TEST_F(LevregFonsterDb, AterkomstBeharDetSomSkrivs) {
    Levreg& f = fonster();
    skrivIn(f.Ort, u"Ändrad ort"_s);
    QTest::mouseClick(f.titel, Qt::LeftButton); // another window comes in front
    QWidget* about = oppetFonster(u"About"_s, s());
    ASSERT_NE(about, nullptr);
    // Activating About and then the register again produces the change of active window that a
    // user causes by switching between them.
    visaAktivt(about);
    visaAktivt(&f);
    EXPECT_EQ(f.levnamn->text(), u"Alm AB"_s);
    EXPECT_EQ(f.Ort->text(), u"Ändrad ort"_s);
    EXPECT_EQ(s().aktlevort, u"Ändrad ort"_s); // the box was left
}

// The print action draws the list into the preview window, and the test reads the drawn texts from
// there; no printer is needed.
TEST_F(LevregFonsterDb, UtskriftVisarListanIForhandsgranskningen) {
    Levreg& f = fonster();
    f.Utsk->trigger();
    auto* p = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s()));
    ASSERT_NE(p, nullptr);
    const QList<Ritpost> t = p->vsPrinter->dokument().texter(1);
    EXPECT_NE(hitta(t, u"Leverantörlista"_s), nullptr);
    EXPECT_EQ(ty(*hitta(t, u"Alm AB"_s)), 46 * 58);
    // Rows are four lines apart: Alm AB on 46, Berg AB on 50, Cederqvist on 54. The other client's
    // Alm AB would have pushed Cederqvist down to 58.
    EXPECT_EQ(ty(*hitta(t, u"Cederqvist"_s)), 54 * 58);
    EXPECT_EQ(hitta(t, u"Annan ort"_s), nullptr);
}

// Enter must select the text of the box it moves to, otherwise typing adds to the default value
// that is already there.
TEST_F(LevregFonsterDb, EnterTillNastaRutaLaterSkrivningErsattaDessTextOchSparaSyns) {
    Levreg& f = fonster();
    QTest::mouseClick(f.ny, Qt::LeftButton);
    skrivIn(f.levnamn, u"Östra Färg"_s);
    ASSERT_EQ(f.Kreditdagar->text(), u"30"_s);
    // Telefax is the box before Kreditdagar in the Enter order.
    f.Telefax->setFocus();
    QTest::keyClick(f.Telefax, Qt::Key_Return);
    ASSERT_TRUE(f.Kreditdagar->hasFocus());
    // The keys are sent without the test selecting anything, so the selection has to come from the
    // move itself.
    QTest::keyClicks(f.Kreditdagar, u"45"_s);
    EXPECT_EQ(f.Kreditdagar->text(), u"45"_s); // not 3045
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    EXPECT_EQ(levkolumn(u"Östra Färg"_s, u"Kreditdagar"_s).toInt(), 45);
    // The receipt is fetched by its object name. It has to be visible and carry the saved name, as
    // the user's sign that the save went through.
    auto* kvittens = f.findChild<QLabel*>(u"kvittens"_s);
    ASSERT_NE(kvittens, nullptr);
    EXPECT_TRUE(kvittens->isVisible());
    EXPECT_EQ(kvittens->text(), u"Leverantören Östra Färg är sparad."_s);
}

} // namespace
