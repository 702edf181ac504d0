// Booking-order vouchers: the selection of one kind up to a date, the voucher drawn with debit and credit
// per account and its itemised lines, and the clearing of exactly the printed lines once approved; the
// window Bokordfakt and its hand-over with the preview window.
#include "accounting/bokorderverifikat.h"
#include "accounting/fonster/bokforingsfonster.h"
#include "accounting/fonster/bokordfakt.h"
#include "bokforingsmiljo.h"
#include "core/bokorder.h"
#include "core/fonster/about.h"
#include "core/fonster/ordermen.h"
#include "core/fonster/startmeny.h"
#include "customers/fonster/kundfonster.h"
#include "customers/fonster/kundresk.h"
#include "fonsterprov.h"
#include "printing/fonster/skriv.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Text width in twips in one fixed font, cut to a whole number; the position checks that use it
// allow a difference of 2.
int bredd(const QString& text) {
    return int(mmTillTwips(textbreddMm(text, Typsnitt{u"MS Sans Serif"_s, 8.25, true})));
}

// Queues eight lines for the test company and one for another. Of the six lines for sent invoices,
// five are dated up to 2024-03-12: invoice 1001 with 1250, -1000 and -250, and invoice 1002 with
// 500 and -500. Both sum to zero. The sixth, invoice 1003, lies one day later and has to survive
// each approval up to the 12th.
class BokorderDb : public BokforingDb {
protected:
    void SetUp() override {
        BokforingDb::SetUp();
        standardkonton();
        const auto kd = u"Skickadefakturor"_s;
        skapabokorder(s(), kd, u"2024-03-01"_s, u"1510"_s, u"Berg"_s, Money::kronor(1250), {}, u"1001"_s);
        skapabokorder(s(), kd, u"2024-03-01"_s, u"3010"_s, u"Berg"_s, Money::kronor(-1000), {}, u"1001"_s);
        skapabokorder(s(), kd, u"2024-03-01"_s, u"2610"_s, u"Berg"_s, Money::kronor(-250), {}, u"1001"_s);
        skapabokorder(s(), kd, u"2024-03-12"_s, u"1510"_s, u"Alm"_s, Money::kronor(500), {}, u"1002"_s);
        skapabokorder(s(), kd, u"2024-03-12"_s, u"3010"_s, u"Alm"_s, Money::kronor(-500), {}, u"1002"_s);
        skapabokorder(s(), kd, u"2024-03-13"_s, u"1510"_s, u"Sen"_s, Money::kronor(77), {},
                      u"1003"_s); // after Tom
        skapabokorder(s(), u"Levresbet"_s, u"2024-03-01"_s, u"2440"_s, u"Lev"_s, Money::kronor(300), {},
                      u"L1"_s);
        skapabokorder(s(), u"Levresbet"_s, u"2024-03-01"_s, u"1930"_s, u"Lev"_s, Money::kronor(-300), {},
                      u"L1"_s);
        // skapabokorder takes the company from the session, so the id is exchanged for one call
        // and put back before any test reads the queue.
        const QString annan = s().klientid;
        s().klientid = u"ANNAN"_s;
        skapabokorder(s(), kd, u"2024-03-01"_s, u"1510"_s, u"Annan"_s, Money::kronor(9), {}, u"9"_s);
        s().klientid = annan;
    }
};

TEST_F(BokorderDb, SummorPerKontoOchSpecifikation) {
    const QList<Verifikatrad> rader = lasbokorder(s(), Bokorderslag::Skickadefakturor, u"2024-03-12"_s);
    EXPECT_EQ(rader.size(), 5);
    // Account 1510 gets 1250 + 500 = 1750 and 3010 gets -1000 - 500 = -1500. The sums come in
    // account order, whatever order the lines were queued in.
    EXPECT_EQ(kontosummor(rader),
              (QList<Kontosumma>{
                  {1510, Money::kronor(1750)}, {2610, Money::kronor(-250)}, {3010, Money::kronor(-1500)}}));
    // Five lines give two itemised ones, one for each invoice, since the contra lines on the other
    // accounts are left out.
    const QList<Verifikatrad> spec = specifikation(rader, Bokorderslag::Skickadefakturor);
    ASSERT_EQ(spec.size(), 2);
    EXPECT_EQ(spec[0].text, u"Alm"_s); // by text, then id
    EXPECT_EQ(spec[1].text, u"Berg"_s);
    // For supplier payments the itemised line is the one on 1930, not the one on 2440. It was
    // queued as -300 and is shown with the sign turned.
    const QList<Verifikatrad> lev = specifikation(
        lasbokorder(s(), Bokorderslag::Levresbetalningar, u"2024-03-12"_s), Bokorderslag::Levresbetalningar);
    ASSERT_EQ(lev.size(), 1);
    EXPECT_EQ(lev[0].konto, 1930);
    EXPECT_EQ(lev[0].belopp, Money::kronor(300)); // negated
    EXPECT_TRUE(lasbokorder(s(), Bokorderslag::Kassakvitton, u"2024-12-31"_s).isEmpty());
}

TEST_F(BokorderDb, VerifikationenRitasMedDebetOchKredit) {
    // Two lines that cancel each other on 4010 give an account row with the sum zero, which needs
    // a column although it is neither debit nor credit.
    skapabokorder(s(), u"Skickadefakturor"_s, u"2024-03-02"_s, u"4010"_s, u"Noll"_s, Money::kronor(5), {},
                  u"x"_s);
    skapabokorder(s(), u"Skickadefakturor"_s, u"2024-03-02"_s, u"4010"_s, u"Noll"_s, Money::kronor(-5), {},
                  u"y"_s);
    Session& ses = s();
    skriv* pv = skriv::visa(ses);
    ASSERT_NE(pv, nullptr);
    // The voucher is drawn into the preview window's document, whose texts can then be read back
    // with their positions in twips.
    ritabokorder(ses, *pv->vsPrinter, Bokorderslag::Skickadefakturor,
                 lasbokorder(ses, Bokorderslag::Skickadefakturor, u"2024-03-12"_s));
    const QList<Ritpost> t = pv->vsPrinter->dokument().texter(1);
    const Ritpost* rubrik = hitta(t, u"Skickade fakturor"_s);
    ASSERT_NE(rubrik, nullptr);
    EXPECT_EQ(tx(*rubrik), 7410);
    EXPECT_EQ(ty(*rubrik), 399);
    const Ritpost* forsta = hitta(t, u"1510"_s);
    ASSERT_NE(forsta, nullptr);
    EXPECT_EQ(tx(*forsta), 1140);
    EXPECT_EQ(ty(*forsta), 57 * 40);
    EXPECT_NE(hitta(t, u"Kundfordringar"_s), nullptr);
    const Ritpost* debet = hitta(t, u"1 750,00"_s);
    ASSERT_NE(debet, nullptr);
    // An amount begins at its column's edge less 0.8 of the width from bredd. The edges are 7250
    // for debit and 9570 for credit, so a sum in the wrong column misses the tolerance by far.
    EXPECT_NEAR(tx(*debet), 7250 - 0.8 * bredd(u"1 750,00"_s), 2);
    const Ritpost* kredit = hitta(t, u"-1 500,00"_s);
    ASSERT_NE(kredit, nullptr);
    EXPECT_NEAR(tx(*kredit), 9570 - 0.8 * bredd(u"-1 500,00"_s), 2);
    EXPECT_EQ(ty(*kredit), 57 * 50);           // the third account row
    const Ritpost* noll = hitta(t, u"0,00"_s); // 4010 sums to zero: Debet
    ASSERT_NE(noll, nullptr);
    EXPECT_NEAR(tx(*noll), 7250 - 0.8 * bredd(u"0,00"_s), 2);
    EXPECT_NE(hitta(t, u"Finns ej"_s), nullptr); // 2610 is not in this chart
    const Ritpost* spec = hitta(t, u"Alm  1002"_s);
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(tx(*spec), 1160);
    // Four account rows (L 40 to 60), the closing lines, then the heading: L = 60 + 5 + 7 + 7 = 79.
    EXPECT_EQ(ty(*spec), 58 * 79);
    EXPECT_NE(hitta(t, u"Attesterat ____________"_s), nullptr);
}

// The late line has the same date, account, text, amount and id as a printed one. Deleting every
// row that equals a printed line would remove six; the count has to be five, one for each line on
// the paper.
TEST_F(BokorderDb, BaraDeUtskrivnaRadernaTasBort) {
    const QList<Verifikatrad> utskrivna = lasbokorder(s(), Bokorderslag::Skickadefakturor, u"2024-03-12"_s);
    // Queued by another workstation after the printout, within the dates: it stays.
    skapabokorder(s(), u"Skickadefakturor"_s, u"2024-03-12"_s, u"1510"_s, u"Alm"_s, Money::kronor(500), {},
                  u"1002"_s);
    EXPECT_EQ(tabortbokorder(s(), Bokorderslag::Skickadefakturor, u"2024-03-12"_s, utskrivna), 5);
    QList<Verifikatrad> kvar = lasbokorder(s(), Bokorderslag::Skickadefakturor, u"2024-12-31"_s);
    // Sorted by id, highest first, so the two index checks below hold whatever order lasbokorder
    // reads the rows in.
    std::sort(kvar.begin(), kvar.end(),
              [](const Verifikatrad& a, const Verifikatrad& b) { return a.id > b.id; });
    ASSERT_EQ(kvar.size(), 2);
    EXPECT_EQ(kvar[0].id, u"1003"_s);
    EXPECT_EQ(kvar[1].id, u"1002"_s);
    EXPECT_EQ(kvar[1].belopp, Money::kronor(500));
    // The approval is limited to its own kind and company: both supplier payment lines and the
    // other company's line are still queued.
    EXPECT_EQ(lasbokorder(s(), Bokorderslag::Levresbetalningar, u"2024-12-31"_s).size(), 2);
    const Resultat annan =
        serverlasning(s(), u"SELECT COUNT(*) AS n FROM Bokorder WHERE clientid = 'ANNAN'"_s);
    EXPECT_EQ(annan.heltal(0, u"n"), 1);
}

// Å, Ä and Ö sort after Z, in that order, and letter case is ignored, so "alm" comes before
// "Zorn". Plain code point order would fail here twice, since it puts lower case after upper case
// and Ä before Å.
TEST(Bokorderspecifikation, SorterasISvenskOrdning) {
    QList<Verifikatrad> rader;
    for (const char* text : {"Öberg", "Ängel", "Åkesson", "Zorn", "alm", "Ärla"})
        rader.append({u"Skickadefakturor"_s,
                      u"2024-03-01"_s,
                      1510,
                      Money::kronor(1),
                      QString::fromUtf8(text),
                      {},
                      u"1"_s});
    QStringList ordning;
    for (const Verifikatrad& r : specifikation(rader, Bokorderslag::Skickadefakturor))
        ordning << r.text;
    EXPECT_EQ(ordning, (QStringList{u"alm"_s, u"Zorn"_s, u"Åkesson"_s, u"Ängel"_s, u"Ärla"_s, u"Öberg"_s}));
}

// The arguments are the number of printed lines and the number this approval deleted. Equal
// numbers give no message; 5 and 2 leave 5 - 2 = 3 lines that someone else had already approved.
TEST(Bokorderspecifikation, AndraArbetsplatsensGodkannandeSags) {
    EXPECT_EQ(redanGodkandText(5, 5), QString());
    EXPECT_TRUE(redanGodkandText(5, 0).startsWith(u"Alla 5 utskrivna rader"_s));
    EXPECT_TRUE(redanGodkandText(5, 2).startsWith(u"3 av de 5 utskrivna raderna"_s));
}

// With 2610 in the chart, printing the standard lines brings up no message about missing accounts,
// which would otherwise upset the tests that count dialogs. The chart is loaded again because the
// base fixture loaded it before this account existed.
class BokordfaktDb : public BokorderDb {
protected:
    void SetUp() override {
        BokorderDb::SetUp();
        // The window's chart holds every account its lines book on, unless a test says otherwise.
        konto(u"2610"_s, u"Utgående moms"_s);
        laddakontoplan(s());
        // oppnaFonster finds windows by name, so the groups used by the tests are registered
        // before any of them is opened.
        registreraStartfonster();
        registreraKundfonster();
        registreraBokforingsfonster();
    }
};

// Follows one printout through its three endings: preview cancelled, approval refused, approval
// given. The field operation holds the kind that awaits approval, and the question is put when the
// window becomes active again after the preview.
TEST_F(BokordfaktDb, UtskriftGodkannsOchRaderarRaderna) {
    auto* meny = qobject_cast<Startmeny*>(oppnaFonster(u"Startmeny"_s, s()));
    ASSERT_NE(meny, nullptr);
    meny->Bokorder->click();
    auto* f = qobject_cast<Bokordfakt*>(oppetFonster(u"Bokordfakt"_s, s()));
    ASSERT_NE(f, nullptr);
    visaAktivt(f);
    EXPECT_TRUE(f->Option1->isChecked());
    EXPECT_EQ(f->Tom->text(), u"2024-03-12"_s);
    EXPECT_TRUE(f->operation->text().isEmpty());
    EXPECT_FALSE(f->Automatkontering->isEnabled());
    EXPECT_FALSE(f->Automatkontering->isChecked());
    EXPECT_EQ(f->windowTitle(), u"Bokföringsorder skickade fakturor"_s);

    // A kind with nothing queued prints nothing and leaves nothing to approve.
    f->kassaoption->click();
    f->Bokutskrift->click();
    EXPECT_TRUE(f->operation->text().isEmpty());
    EXPECT_EQ(oppetFonster(u"skriv"_s, s()), nullptr);

    f->Option1->click();
    f->Bokutskrift->click();
    EXPECT_EQ(f->operation->text(), u"Skickadefakturor"_s);
    auto* pv = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s()));
    ASSERT_NE(pv, nullptr);
    EXPECT_NE(hitta(pv->vsPrinter->dokument().texter(1), u"Skickade fakturor"_s), nullptr);

    // Closed without printing: nothing is asked, nothing deleted.
    visaAktivt(pv);
    // Avbryta withdraws the printout, so returning to the window empties operation without asking.
    // All six lines remain, the one dated the 13th included.
    pv->Avbryta->click();
    visaAktivt(f);
    EXPECT_TRUE(f->operation->text().isEmpty());
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(lasbokorder(s(), Bokorderslag::Skickadefakturor, u"2024-12-31"_s).size(), 6);

    // Printed again; Cancel to the question keeps the lines and asks again next time; OK deletes them.
    f->Bokutskrift->click();
    visaAktivt(pv);
    visaAktivt(f);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns utskriften ?"_s});
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Varning!"_s);
    EXPECT_EQ(f->operation->text(), u"Skickadefakturor"_s);
    dialogtest::rensaVisade();
    // The answer has to be prepared before the window is activated, because the question is put
    // and answered during that activation.
    dialogtest::svaraJa();
    visaAktivt(pv);
    visaAktivt(f);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns utskriften ?"_s});
    EXPECT_TRUE(f->operation->text().isEmpty());
    // Read up to the end of the year, so the line after the printed date is seen as well; it is
    // the one left.
    const QList<Verifikatrad> kvar = lasbokorder(s(), Bokorderslag::Skickadefakturor, u"2024-12-31"_s);
    ASSERT_EQ(kvar.size(), 1);
    EXPECT_EQ(kvar[0].id, u"1003"_s);
}

TEST_F(BokordfaktDb, AndraBokforarenFarVetaAttRadernaRedanGodkants) {
    auto* meny = qobject_cast<Startmeny*>(oppnaFonster(u"Startmeny"_s, s()));
    ASSERT_NE(meny, nullptr);
    meny->Bokorder->click();
    auto* f = qobject_cast<Bokordfakt*>(oppetFonster(u"Bokordfakt"_s, s()));
    ASSERT_NE(f, nullptr);
    visaAktivt(f);
    f->Bokutskrift->click();
    auto* pv = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s()));
    ASSERT_NE(pv, nullptr);
    // Another bookkeeper printed the same lines and approved first.
    const QList<Verifikatrad> andra = lasbokorder(s(), Bokorderslag::Skickadefakturor, u"2024-03-12"_s);
    ASSERT_EQ(tabortbokorder(s(), Bokorderslag::Skickadefakturor, u"2024-03-12"_s, andra), 5);
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    visaAktivt(pv);
    visaAktivt(f);
    ASSERT_EQ(dialogtest::visadeTexter().size(), 2);
    EXPECT_EQ(dialogtest::visadeTexter()[0], u"Godkänns utskriften ?"_s);
    EXPECT_EQ(dialogtest::visadeTexter()[1], redanGodkandText(5, 0));
    EXPECT_TRUE(f->operation->text().isEmpty());
}

TEST_F(BokordfaktDb, UtskriftenSagerVilkaKontonKontoplanenSaknar) {
    // The two lines balance, and 1510 is in the chart, so 8050 is the single account the message
    // can name.
    skapabokorder(s(), u"Skickadefakturor"_s, u"2024-03-02"_s, u"8050"_s, u"Ränta"_s, Money::kronor(-20), {},
                  u"1004"_s);
    skapabokorder(s(), u"Skickadefakturor"_s, u"2024-03-02"_s, u"1510"_s, u"Ränta"_s, Money::kronor(20), {},
                  u"1004"_s);
    auto* meny = qobject_cast<Startmeny*>(oppnaFonster(u"Startmeny"_s, s()));
    ASSERT_NE(meny, nullptr);
    meny->Bokorder->click();
    auto* f = qobject_cast<Bokordfakt*>(oppetFonster(u"Bokordfakt"_s, s()));
    ASSERT_NE(f, nullptr);
    visaAktivt(f);
    dialogtest::rensaVisade();
    f->Bokutskrift->click();
    // 8050 is missing from this chart.
    EXPECT_EQ(saknadekonton(s(), lasbokorder(s(), Bokorderslag::Skickadefakturor, u"2024-03-12"_s)),
              QStringList{u"8050"_s});
    // The message is a notice and does not stop the printout: operation is set afterwards as for
    // any other.
    ASSERT_EQ(dialogtest::visadeTexter().size(), 1);
    EXPECT_TRUE(dialogtest::visadeTexter()[0].startsWith(u"Kontoplanen saknar kontot 8050,"_s))
        << dialogtest::visadeTexter()[0].toStdString();
    EXPECT_EQ(f->operation->text(), u"Skickadefakturor"_s); // the approval is still to come
}

TEST_F(BokordfaktDb, FonstretOppnasFranMenyernaOchReskontran) {
    auto* om = qobject_cast<Ordermen*>(oppnaFonster(u"Ordermen"_s, s()));
    ASSERT_NE(om, nullptr);
    om->Bokorder->click();
    EXPECT_NE(oppetFonster(u"Bokordfakt"_s, s()), nullptr);
    // The first window is deleted so that the check after the customer ledger's menu item cannot
    // be met by the one already open.
    delete oppetFonster(u"Bokordfakt"_s, s());
    auto* resk = qobject_cast<Kundresk*>(oppnaFonster(u"Kundresk"_s, s()));
    ASSERT_NE(resk, nullptr);
    resk->Bokorder->trigger();
    EXPECT_NE(oppetFonster(u"Bokordfakt"_s, s()), nullptr);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

} // namespace
