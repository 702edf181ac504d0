// The supplier ledger window Levresreg driven as a user drives it: its listings, the total, the printed
// list and the adjustment panel.
#include "core/fonster/fonster.h"
#include "core/fonster/levmeny.h"
#include "levmiljo.h"
#include "printing/utskriftsenhet.h"
#include "suppliers/fonster/levresreg.h"
#include "suppliers/fonster/registrering.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the window tests: three open invoices and the supplier windows registered by name.
// The tests act through clicks and keys, then read the grid's model, the labels and the tables, so
// that both what the user sees and what was stored are checked.
class LevresregDb : public LevDb {
protected:
    void SetUp() override {
        LevDb::SetUp();
        // The windows must be registered before oppnaFonster can find them by name.
        registreraLeverantorsfonster();
        s().rakenskapsid = u"2010"_s;
        // Stored out of number order, and the only one with a bank giro. The three add up to 1
        // 250.25, and 2010-06-18 is the day the due dates are measured from.
        levres(u"2010-0002"_s, u"Berg AB"_s, u"2010-05-01"_s, u"2010-06-30"_s, 1000, u"5050-1055"_s);
        levres(u"2010-0001"_s, u"Alm"_s, u"2010-05-02"_s, u"2010-06-01"_s, 200);
        levres(u"2010-0003"_s, u"Berg AB"_s, u"2010-05-03"_s, u"2010-06-10"_s, 50.25);
    }
    void TearDown() override {
        // Windows go before the base class takes down the environment they work against. Deleting
        // a null pointer does nothing, so a window that is not open needs no check of its own.
        for (const char* namn : {"Levresreg", "Levmeny"})
            delete oppetFonster(QLatin1String(namn), s());
        LevDb::TearDown();
    }
    Levresreg& fonster() {
        auto* f = qobject_cast<Levresreg*>(oppnaFonster(u"Levresreg"_s, s()));
        EXPECT_NE(f, nullptr);
        // Focus and key presses depend on the window being active, which the tests of F5 and of
        // the text box rely on.
        visaAktivt(f);
        return *f;
    }
    // Asks the model, not the view, so a cell can be read even when its column is hidden.
    static QString cell(Levresreg& f, int rad, int kolumn) {
        return f.Data1->index(rad, kolumn).data().toString();
    }
    // Typing alone changes nothing in the window; it is Enter that lists or recalculates.
    static void ange(QLineEdit* e, const QString& text) {
        skrivIn(e, text);
        enter(e);
    }
};

TEST_F(LevresregDb, OppnasFranMenynMedVarjeOppenFakturaMarkerad) {
    Levmeny m(s());
    QTest::mouseClick(m.levreskontran, Qt::LeftButton);
    auto* f = qobject_cast<Levresreg*>(oppetFonster(u"Levresreg"_s, s()));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"Leverantörsreskontra"_s);
    EXPECT_EQ(f->titel->text(), u"Brisko2010 - Leverantörsreskontra"_s);
    ASSERT_EQ(f->Data1->rowCount(), 3);
    EXPECT_EQ(cell(*f, 0, Levresreg::KolLevresnr), u"2010-0001"_s);
    // The second row is 2010-0002, due 2010-06-30, twelve days after 2010-06-18.
    EXPECT_EQ(cell(*f, 1, Levresreg::KolDagar), u"12"_s);
    EXPECT_EQ(cell(*f, 0, Levresreg::KolStatus), u"X"_s);
    EXPECT_EQ(f->Data1->headerData(Levresreg::KolBelopp, Qt::Horizontal).toString(), u"Belopp"_s);
    EXPECT_EQ(f->Totalt->text(), u"1 250,25"_s);
    EXPECT_TRUE(f->Totalfordranoption->isChecked());
    EXPECT_FALSE(f->avmark->isChecked());
    // The total listing takes no text, so the box for it is hidden.
    EXPECT_FALSE(f->urvaltext->isVisible());
    EXPECT_TRUE(f->Utskrifter->isVisible());
    EXPECT_FALSE(f->justering->isVisible());
    EXPECT_TRUE(f->TDBGrid1->isColumnHidden(Levresreg::KolBetdatum));
    // The menu only brings an open window to the front.
    QTest::mouseClick(m.levreskontran, Qt::LeftButton);
    // The same object as before: a second click must not build another window.
    EXPECT_EQ(oppetFonster(u"Levresreg"_s, s()), f);
}

TEST_F(LevresregDb, BetalningsurvaletListarForstVidEnter) {
    Levresreg& f = fonster();
    QTest::mouseClick(f.bankgirooption, Qt::LeftButton);
    // Between choosing an option and pressing Enter the grid does not yet match the choice, so
    // there is no button to print it with.
    EXPECT_FALSE(f.Utskrifter->isVisible());
    EXPECT_TRUE(f.urvaltext->isVisible());
    // The box proposes the current day, with the cursor after its ten characters, so that the user
    // can change the end or just press Enter.
    EXPECT_EQ(f.urvaltext->text(), u"2010-06-18"_s);
    EXPECT_EQ(f.urvaltext->cursorPosition(), 10);
    EXPECT_TRUE(f.urvaltext->hasFocus());
    EXPECT_EQ(f.Data1->rowCount(), 3); // the previous listing stays until Enter
    ange(f.urvaltext, u"2010-06-30"_s);
    // All three are due by 2010-06-30, but only 2010-0002 has a bank giro.
    ASSERT_EQ(f.Data1->rowCount(), 1);
    EXPECT_EQ(cell(f, 0, Levresreg::KolLevresnr), u"2010-0002"_s);
    EXPECT_EQ(cell(f, 0, Levresreg::KolDagar), QString());
    EXPECT_TRUE(f.Utskrifter->isVisible());
    EXPECT_EQ(f.Totalt->text(), u"1 000,00"_s);
    // Unmarked when avmark is ticked.
    f.avmark->setChecked(true);
    enter(f.urvaltext);
    EXPECT_EQ(cell(f, 0, Levresreg::KolStatus), QString());
    EXPECT_EQ(f.Totalt->text(), u"0,00"_s);
    // Paid per supplier shows the payment date instead of the mark.
    QTest::mouseClick(f.Perkundbetoption, Qt::LeftButton);
    EXPECT_EQ(f.urvaltext->text(), u"Kundnamn"_s);
    // No invoice has been paid, so this listing is empty; what matters is which columns are shown.
    enter(f.urvaltext);
    EXPECT_FALSE(f.TDBGrid1->isColumnHidden(Levresreg::KolBetdatum));
    EXPECT_TRUE(f.TDBGrid1->isColumnHidden(Levresreg::KolStatus));
    // The total listing lists at once and hides the box.
    QTest::mouseClick(f.Totalfordranoption, Qt::LeftButton);
    EXPECT_FALSE(f.urvaltext->isVisible());
    EXPECT_EQ(f.Data1->rowCount(), 3);
    // avmark is still ticked from before, but the total listing marks its rows regardless.
    EXPECT_EQ(cell(f, 0, Levresreg::KolStatus), u"X"_s);
}

TEST_F(LevresregDb, SkuldPerLevSummerasOchListansSummaArTotalt) {
    Levresreg& f = fonster();
    QTest::mouseClick(f.Perkundoption, Qt::LeftButton);
    // Lower case finds Berg AB as well.
    ange(f.urvaltext, u"berg"_s);
    ASSERT_EQ(f.Data1->rowCount(), 2);
    EXPECT_EQ(cell(f, 0, Levresreg::KolLevresnr), u"2010-0003"_s); // by due date within the supplier
    EXPECT_EQ(f.Totalt->text(), u"1 050,25"_s);
    // Recording has to begin before the click, as the list is printed during it.
    Inspelning insp;
    QTest::mouseClick(f.Utskrifter, Qt::LeftButton);
    ASSERT_EQ(insp.dokument.size(), 1);
    const QList<Ritpost> t = insp.dokument[0].texter(1);
    const Ritpost* summa = hitta(t, u"Summa "_s);
    ASSERT_NE(summa, nullptr);
    // Berg AB has two rows and thus a sum of its own, also 1 050,25. Only the amount on the same
    // line as "Summa " is the list's total, so the position is compared as well as the text.
    int pa = 0;
    for (const Ritpost& p : t)
        if (p.text == f.Totalt->text() && ty(p) == ty(*summa)) ++pa;
    EXPECT_EQ(pa, 1);
    EXPECT_NE(hitta(t, u"berg"_s), nullptr); // the selection text heads the list
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

TEST_F(LevresregDb, F5OchKlickPaStatusVaxlarMarkeringen) {
    Levresreg& f = fonster();
    ASSERT_EQ(f.Data1->rowCount(), 3);
    EXPECT_EQ(f.Label3->text(), u"OBS: Status kan växlas med F5"_s);
    // The key goes to the grid, and F5 acts on the row of its current cell, so both are set first.
    f.TDBGrid1->setFocus();
    f.TDBGrid1->setCurrentIndex(f.Data1->index(0, Levresreg::KolLevnamn));
    QTest::keyClick(f.TDBGrid1, Qt::Key_F5);
    EXPECT_EQ(cell(f, 0, Levresreg::KolStatus), QString());
    // The first row is 2010-0001 with 200: 1 250.25 - 200 = 1 050.25.
    EXPECT_EQ(f.Totalt->text(), u"1 050,25"_s);
    QTest::keyClick(f.TDBGrid1, Qt::Key_F5);
    EXPECT_EQ(cell(f, 0, Levresreg::KolStatus), u"X"_s);
    EXPECT_EQ(f.Totalt->text(), u"1 250,25"_s);
    // Toggling must leave the user on the same row, or a second F5 would hit another invoice.
    EXPECT_EQ(f.TDBGrid1->currentIndex().row(), 0);

    // A click toggles only in the Status column.
    const auto klicka = [&](int rad, int kolumn) {
        const QModelIndex i = f.Data1->index(rad, kolumn);
        // visualRect gives a usable position only for a cell in view, so the grid is scrolled
        // first. The click goes to the viewport, since that is where a Qt item view takes its
        // mouse events.
        f.TDBGrid1->scrollTo(i);
        QTest::mouseClick(f.TDBGrid1->viewport(), Qt::LeftButton, {}, f.TDBGrid1->visualRect(i).center());
    };
    klicka(1, Levresreg::KolStatus);
    EXPECT_EQ(cell(f, 1, Levresreg::KolStatus), QString());
    // Now 2010-0002 is unmarked too: 1 250.25 - 1 000 = 250.25.
    EXPECT_EQ(f.Totalt->text(), u"250,25"_s);
    klicka(2, Levresreg::KolBelopp);
    EXPECT_EQ(cell(f, 2, Levresreg::KolStatus), u"X"_s);
    EXPECT_EQ(f.Totalt->text(), u"250,25"_s);

    // From the invoice number the cell moves to the beginning of the next row.
    f.TDBGrid1->setCurrentIndex(f.Data1->index(0, 2));
    QTest::keyClick(f.TDBGrid1, Qt::Key_F5);
    EXPECT_EQ(cell(f, 0, Levresreg::KolStatus), QString());
    EXPECT_EQ(f.TDBGrid1->currentIndex(), f.Data1->index(1, 0));
}

// Adds what the payment runs need. The base fixture must come first, because the updates change
// its invoices: afterwards both of Berg AB's have bank giro and postal giro, while Alm's has
// neither. The giro listings therefore hold two rows and the manual one three.
class LevresbetalningFonsterDb : public LevresregDb {
protected:
    void SetUp() override {
        LevresregDb::SetUp();
        giroforetag();
        kor(u"UPDATE Levres SET postgiro = '9 87 65-4' WHERE Levresnr IN ('2010-0002', '2010-0003')"_s);
        kor(u"UPDATE Levres SET bankgiro = '5050-2000' WHERE Levresnr = '2010-0003'"_s);
    }
    void kor(const QString& sql) { miljo->kor(sql); }
    // The payment listing of an option, due up to 2010-06-30.
    Levresreg& betalningslista(QRadioButton* Levresreg::*option) {
        // Takes the option as a pointer to member, so the caller can name the button before the
        // window exists.
        Levresreg& f = fonster();
        QTest::mouseClick(f.*option, Qt::LeftButton);
        ange(f.urvaltext, u"2010-06-30"_s);
        return f;
    }
    // Payment files are written in the program folder, which the environment points out; the tests
    // look for them there.
    QString fil(const char* namn) { return QDir(s().programkatalog).filePath(QLatin1String(namn)); }
};

TEST_F(LevresbetalningFonsterDb, BankgiroSkriverFilenFragarOchBokforVidOK) {
    Levresreg& f = betalningslista(&Levresreg::bankgirooption);
    ASSERT_EQ(f.Data1->rowCount(), 2);
    EXPECT_EQ(f.Totalt->text(), u"1 050,25"_s);
    // The answer has to be given in advance, as the question is asked and answered while the click
    // is being handled. Without it the question counts as cancelled.
    dialogtest::svaraJa();
    Inspelning insp;
    QTest::mouseClick(f.Utskrifter, Qt::LeftButton);
    EXPECT_EQ(insp.dokument.size(), 1); // the list is printed first
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].typ, u"bekrafta"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"OBS!"_s);
    EXPECT_EQ(dialogtest::visade()[0].text,
              u"En bankgiro betalfil som heter 'BGCDATA.LBS' har lagts i mappen "_s +
                  QDir::toNativeSeparators(s().programkatalog) + u"\nGodkänns betalningen ?"_s);
    QFile bgc(fil("BGCDATA.LBS"));
    ASSERT_TRUE(bgc.open(QIODevice::ReadOnly));
    // Kept to compare with after the later runs, which must not touch the approved file.
    const QByteArray godkand = bgc.readAll();
    bgc.close();
    EXPECT_EQ(godkand.size(), 5 * 82);
    // The listing is made anew after the payment, and the paid invoices are no longer open.
    EXPECT_EQ(f.Data1->rowCount(), 0);
    // Summa is the sum of the list as it now stands; what was paid is shown beside it.
    EXPECT_EQ(f.Totalt->text(), u"0,00"_s);
    EXPECT_EQ(barn<QLabel>(f, u"kvittens"_s)->text(), u"Betalningen är gjord: 1 050,25."_s);
    // Alm's invoice has no bank giro and was never in the run. The two paid ones have moved to
    // Levresarkiv with the day of the run as payment date.
    EXPECT_EQ(antal(u"Levres"_s), 1);
    EXPECT_EQ(antal(u"Levresarkiv"_s, u"Betdatum = '2010-06-18'"_s), 2);
    // Every paid invoice gives two booking orders, one on 1930 and one on 2440, so two invoices
    // make four.
    EXPECT_EQ(antal(u"Bokorder"_s, u"Verifnamn = 'Levresbet' AND Kontonummer = 1930"_s), 2);
    EXPECT_EQ(antal(u"Bokorder"_s, u"Verifnamn = 'Levresbet' AND Kontonummer = 2440"_s), 2);
    // Nothing is marked at the next run: it makes no file, and the approved file waits for the bank as it
    // was, whether that run is cancelled or approved; nothing more is booked.
    for (const bool godkann : {false, true}) {
        SCOPED_TRACE(godkann);
        // Earlier dialogs are cleared so that the count below concerns this run alone.
        dialogtest::rensaVisade();
        // In the first round no answer is given, which means Cancel; in the second the question is
        // approved.
        if (godkann) dialogtest::svaraJa();
        QTest::mouseClick(f.Utskrifter, Qt::LeftButton);
        ASSERT_EQ(dialogtest::visade().size(), 1);
        EXPECT_EQ(
            dialogtest::visade()[0].text,
            u"Ingen faktura är markerad för betalning, så ingen betalfil har skrivits.\nGodkänns betalningen ?"_s);
        ASSERT_TRUE(bgc.open(QIODevice::ReadOnly));
        EXPECT_EQ(bgc.readAll(), godkand);
        bgc.close();
        EXPECT_EQ(antal(u"Bokorder"_s), 4);
    }
}

TEST_F(LevresbetalningFonsterDb, EnNyKorningStopparNarBetalfilenVantarPaBanken) {
    Levresreg& f = betalningslista(&Levresreg::bankgirooption);
    QFile bgc(fil("BGCDATA.LBS"));
    ASSERT_TRUE(bgc.open(QIODevice::WriteOnly));
    bgc.write("en tidigare betalning\r\n");
    // Closed before the run so that the content is on disk when the window looks for the file.
    bgc.close();
    Inspelning insp;
    // A yes is prepared, but what comes is a message, not a question: the stop cannot be approved
    // away.
    dialogtest::svaraJa();
    QTest::mouseClick(f.Utskrifter, Qt::LeftButton);
    EXPECT_TRUE(insp.dokument.isEmpty()); // nothing printed for a run that cannot be made
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].typ, u"meddelande"_s);
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(
        u"Betalfilen "_s + QDir::toNativeSeparators(fil("BGCDATA.LBS")) +
        u" från en tidigare betalning ligger kvar och har inte hämtats av banken."_s))
        << dialogtest::visade()[0].text.toStdString();
    ASSERT_TRUE(bgc.open(QIODevice::ReadOnly));
    // The waiting file must be byte for byte what it was, since overwriting it would lose a
    // payment the bank has not seen.
    EXPECT_EQ(bgc.readAll(), QByteArray("en tidigare betalning\r\n"));
    bgc.close();
    EXPECT_EQ(f.Data1->rowCount(), 2);
    EXPECT_EQ(antal(u"Bokorder"_s), 0);
    EXPECT_EQ(antal(u"Levres"_s), 3);
    // Once the bank has taken it, the run goes ahead.
    ASSERT_TRUE(bgc.remove());
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    QTest::mouseClick(f.Utskrifter, Qt::LeftButton);
    // Two invoices with two orders each.
    EXPECT_EQ(antal(u"Bokorder"_s), 4);
    EXPECT_TRUE(QFile::exists(fil("BGCDATA.LBS")));
}

TEST_F(LevresbetalningFonsterDb, AvbrytLamnarReskontranOchBokforingsordrarnaOrorda) {
    Levresreg& f = betalningslista(&Levresreg::postgirooption);
    ASSERT_EQ(f.Data1->rowCount(), 2);
    f.TDBGrid1->setCurrentIndex(f.Data1->index(0, 0));
    QTest::keyClick(f.TDBGrid1, Qt::Key_F5); // one row left out
    Inspelning insp;
    QTest::mouseClick(f.Utskrifter, Qt::LeftButton); // no answer: Cancel
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(u"En postgiro betalfil som heter 'FAKTURA.BET'"_s));
    // The question has just named this file, yet after Cancel it must be gone; left behind, it
    // could reach the bank without being approved.
    EXPECT_FALSE(QFile::exists(fil("FAKTURA.BET")));
    EXPECT_EQ(f.Data1->rowCount(), 2);
    // The marks set by hand survive a cancelled run, so the user can go on from the same
    // selection.
    EXPECT_EQ(cell(f, 0, Levresreg::KolStatus), QString());
    EXPECT_EQ(cell(f, 1, Levresreg::KolStatus), u"X"_s);
    EXPECT_EQ(antal(u"Levres"_s), 3);
    EXPECT_EQ(antal(u"Levresarkiv"_s), 0);
    EXPECT_EQ(antal(u"Bokorder"_s), 0);
    // Approved, only the marked row is paid, on the postal giro account.
    dialogtest::svaraJa();
    QTest::mouseClick(f.Utskrifter, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(fil("FAKTURA.BET")));
    // One of the three invoices was marked and paid. The row left out stays in the ledger together
    // with Alm's.
    EXPECT_EQ(antal(u"Levres"_s), 2);
    EXPECT_EQ(antal(u"Bokorder"_s, u"Kontonummer = 1920"_s), 1);
}

TEST_F(LevresbetalningFonsterDb, ManuellBetalningUtanFilPaForetagetsBankkonto) {
    // With no account given for the company, the orders are expected on 1940.
    s().ftgbankkonteringsnr = QString();
    Levresreg& f = betalningslista(&Levresreg::manueloption);
    // A manual payment asks for no giro number, so Alm's invoice is included.
    ASSERT_EQ(f.Data1->rowCount(), 3);
    dialogtest::svaraJa();
    Inspelning insp;
    QTest::mouseClick(f.Utskrifter, Qt::LeftButton);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    // The text about a file is left out, and the line break that would have followed it remains.
    EXPECT_EQ(dialogtest::visade()[0].text, u"\nGodkänns betalningen ?"_s);
    EXPECT_EQ(QDir(s().programkatalog).entryList({u"BGCDATA*"_s, u"FAKTURA*"_s}), QStringList());
    EXPECT_EQ(antal(u"Bokorder"_s, u"Kontonummer = 1940"_s), 3);
    EXPECT_EQ(antal(u"Levres"_s), 0);
}

TEST_F(LevresbetalningFonsterDb, EttFelStopparKorningenInnanNagotSkrivs) {
    Levresreg& f = betalningslista(&Levresreg::bankgirooption);
    // Deleted after the listing was made, so the grid still shows an invoice the ledger no longer
    // has. The run must check against the server, not trust the grid.
    kor(u"DELETE FROM Levres WHERE Levresnr = '2010-0002'"_s); // paid at another workstation
    s().ftgbankgiro = QString();
    Inspelning insp;
    QTest::mouseClick(f.Utskrifter, Qt::LeftButton);
    EXPECT_TRUE(insp.dokument.isEmpty());
    ASSERT_EQ(dialogtest::visade().size(), 1);
    const QString t = dialogtest::visade()[0].text;
    EXPECT_TRUE(t.startsWith(u"Betalningen kan inte göras."_s)) << t.toStdString();
    // Both faults are named in one message, so the user need not correct one only to be stopped by
    // the next.
    EXPECT_TRUE(t.contains(u"2010-0002 Berg AB: finns inte längre"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"Företagets bankgironummer"_s)) << t.toStdString();
    EXPECT_FALSE(QFile::exists(fil("BGCDATA.LBS")));
    // The listing is left as it was, with the missing invoice still shown.
    EXPECT_EQ(f.Data1->rowCount(), 2);
    EXPECT_EQ(antal(u"Bokorder"_s), 0);
}

TEST_F(LevresbetalningFonsterDb, VisningslistornaSkrivsBaraUt) {
    Levresreg& f = fonster();
    QTest::mouseClick(f.datumoption, Qt::LeftButton);
    ange(f.urvaltext, u"2010-06-30"_s);
    Inspelning insp;
    QTest::mouseClick(f.Utskrifter, Qt::LeftButton);
    EXPECT_EQ(insp.dokument.size(), 1);
    // No question and no payment: this option shows what is due by a date, and the button does
    // nothing but print.
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(f.Data1->rowCount(), 3);
    EXPECT_EQ(antal(u"Levres"_s), 3);
    // The booking-order window is named when this version lacks it.
    if (!fonsterFinns(u"Bokordfakt"_s)) {
        f.bok->trigger();
        EXPECT_EQ(dialogtest::visade().size(), 1);
    }
}

TEST_F(LevresregDb, TangentUnderFromNrGerLedgerordning) {
    // Two paid invoices, one on each side of the limit: 2009-0009 comes before 2010 and stays out,
    // while 2010-0000 is included.
    levres(u"2009-0009"_s, u"Ceder"_s, u"2009-12-01"_s, u"2010-01-01"_s, 5, {}, {}, u"2010-01-05"_s,
           u"Levresarkiv"_s);
    levres(u"2010-0000"_s, u"Ceder"_s, u"2009-12-01"_s, u"2010-01-01"_s, 7, {}, {}, u"2010-01-05"_s,
           u"Levresarkiv"_s);
    Levresreg& f = fonster();
    QTest::mouseClick(f.fromnroption, Qt::LeftButton);
    EXPECT_EQ(f.urvaltext->text(), u"2010"_s);
    // The column for payment date appears with the choice itself, before Enter, because this
    // listing holds paid invoices too.
    EXPECT_FALSE(f.TDBGrid1->isColumnHidden(Levresreg::KolBetdatum));
    enter(f.urvaltext);
    // One paid invoice and three open. The paid one comes first, since rows are now sorted by
    // ledger number and no longer with the open ones ahead.
    ASSERT_EQ(f.Data1->rowCount(), 4);
    EXPECT_EQ(cell(f, 0, Levresreg::KolLevresnr), u"2010-0000"_s);
    EXPECT_EQ(cell(f, 3, Levresreg::KolLevresnr), u"2010-0003"_s);
    EXPECT_EQ(f.ordning(), Levresordning::Levresnummer);
    // The order holds for every later listing.
    QTest::mouseClick(f.datumoption, Qt::LeftButton);
    EXPECT_EQ(f.ordning(), Levresordning::Levresnummer);
    enter(f.urvaltext);
    EXPECT_EQ(cell(f, 0, Levresreg::KolLevresnr), u"2010-0001"_s);
}

TEST_F(LevresregDb, JusteringDelarFakturanUtanAttTotaltAndras) {
    Levresreg& f = fonster();
    // Kept as the yardstick: dividing an invoice must not change what is owed.
    const QString fore = f.Totalt->text();
    f.just->trigger();
    EXPECT_TRUE(f.justering->isVisible());
    ange(f.LNR, u"2010-0009"_s);
    EXPECT_EQ(dialogtest::visadeTexter(),
              QStringList{u"Fakturanummer finns inte bland obetalda fakturorna!"_s});
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Fel"_s);
    // Cleared here so that the check after saving can demand that no dialog was shown.
    dialogtest::rensaVisade();
    ange(f.LNR, u"2010-0002"_s);
    EXPECT_EQ(f.levr->text(), u"Berg AB"_s);
    // A fetched invoice starts with the whole amount in the first part and its own due date in all
    // three.
    EXPECT_EQ(f.bel1->text(), u"1000"_s);
    EXPECT_EQ(f.bel2->text(), u"0"_s);
    EXPECT_EQ(f.fof3->text(), u"2010-06-30"_s);
    EXPECT_EQ(f.bknr->text(), u"5050-1055"_s);
    // Enter in one amount recalculates another: 1 000 - 300 = 700 goes to the second part.
    ange(f.bel1, u"300"_s);
    EXPECT_EQ(f.bel2->text(), u"700"_s);
    EXPECT_EQ(f.bel3->text(), u"0"_s);
    // The third part takes the rest, 1 000 - 300 - 200 = 500.
    ange(f.bel2, u"200"_s);
    EXPECT_EQ(f.bel3->text(), u"500"_s);
    // Now the second gives way, 1 000 - 300 - 100 = 600, and the first keeps its 300.
    ange(f.bel3, u"100"_s);
    EXPECT_EQ(f.bel2->text(), u"600"_s);
    EXPECT_EQ(f.bel1->text(), u"300"_s);
    // 1 000 into 600 + 400.
    ange(f.bel1, u"600"_s);
    ange(f.bel3, u"0"_s);
    EXPECT_EQ(f.bel2->text(), u"400"_s);
    // Dates take no part in the calculation, so the text is typed without Enter and is saved as it
    // stands.
    skrivIn(f.fof2, u"2010-07-31"_s);
    QTest::mouseClick(f.sp, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    // The panel is emptied after saving, so the same invoice cannot be saved twice by another
    // click.
    EXPECT_EQ(f.LNR->text(), QString());
    EXPECT_EQ(f.bel1->text(), u"0"_s);
    EXPECT_EQ(antal(u"Levres"_s, u"Levresnr = '2010-0002b' AND Forfallodatum = '2010-07-31'"_s), 1);
    // The grid keeps its listing until the next one, which shows the parts and the same total.
    EXPECT_EQ(cell(f, 1, Levresreg::KolLevresnr), u"2010-0002"_s);
    // Clicking the option again makes a new listing: 2010-0001, the parts 2010-0002a and
    // 2010-0002b, and 2010-0003.
    QTest::mouseClick(f.Totalfordranoption, Qt::LeftButton);
    EXPECT_EQ(f.Data1->rowCount(), 4);
    EXPECT_EQ(f.Totalt->text(), fore);
    // Spara without a fetched invoice saves nothing.
    QTest::mouseClick(f.sp, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visade().size(), 1);
    QTest::mouseClick(f.av, Qt::LeftButton);
    EXPECT_FALSE(f.justering->isVisible());
}

} // namespace
