// Journal vouchers: the difference and the Enter fills, the save under the fiscal year's next voucher
// number, correction mode, and supplier invoices registered with their voucher; the window Dagbokreg
// driven as the user types.
#include "accounting/fonster/bokforingsfonster.h"
#include "accounting/fonster/dagbokreg.h"
#include "accounting/verifikation.h"
#include "arbetsplatser.h"
#include "bokforingsmiljo.h"
#include "core/fonster/levmeny.h"
#include "core/fonster/redmen.h"
#include "core/fonster/startmeny.h"
#include "core/nummerserie.h"
#include "fonsterprov.h"
#include "suppliers/fonster/registrering.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QThread>
#include <barrier>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Puts the signed amount in debit and lets normalisera place it: 300 stays there, while -300 moves
// to kredit and keeps its minus sign.
Verifikationsrad vrad(const QString& konto, double belopp) {
    Verifikationsrad r{konto, {}, {}, Money::franDouble(belopp), {}};
    normalisera(r);
    return r;
}

// The last argument, 0.2, is the VAT share of an amount that includes 25 per cent VAT: 25/125. The
// VAT accounts 2641 and 2610 are filled with that share of the difference, so 1250 gives 250,
// while other accounts take the whole difference. The sign follows the difference.
TEST(Verifikationsregler, EnterFyllerDifferensenEllerMomsenAvrundadTillOre) {
    struct Fall {
        const char* konto;
        double diff, fyllt;
    } fall[] = {
        {"2641", 1250, 250},   {"2610", 1250, 250},
        {"4010", 1000, 1000},  {"2641", 1234.56, 246.91}, // 246.912 booked to the öre
        {"2641", -1250, -250}, {"1930", -300, -300},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(fyllbelopp(QString::fromLatin1(f.konto), Money::franDouble(f.diff), 0.2),
                  Money::franDouble(f.fyllt))
            << f.konto << " " << f.diff;
    // With both columns filled, debit decides. A negative debit moves to kredit and replaces the 7
    // there; a positive one stays and clears kredit.
    Verifikationsrad r{u"1930"_s, {}, {}, Money::kronor(-500), Money::kronor(7)};
    normalisera(r);
    EXPECT_EQ(r.debit, Money());
    EXPECT_EQ(r.kredit, Money::kronor(-500));
    r = {u"1930"_s, {}, {}, Money::kronor(500), Money::kronor(-7)}; // a typed credit does not survive Enter
    normalisera(r);
    EXPECT_EQ(r.kredit, Money());
    // The difference is the amount still needed to balance the voucher, the negated sum of its
    // lines: -(-1250 + 250) = 1000.
    EXPECT_EQ(differens({vrad(u"2440"_s, -1250), vrad(u"2641"_s, 250)}), Money::kronor(1000));
}

// The number is padded to four digits, and a longer one is kept whole. The subordinate form ends
// with a space that belongs to the stored number, so comparisons have to include it. For the due
// date, 15 January plus 30 days is 14 February, and an empty date gives an empty one.
TEST(Verifikationsregler, Levresnummer) {
    EXPECT_EQ(levresnummer(u"2010"_s, 42, false), u"2010-0042"_s);
    EXPECT_EQ(levresnummer(u"2010"_s, 12345, false), u"2010-12345"_s);
    EXPECT_EQ(levresnummer(u"2010"_s, 7, true), u"S-0007 "_s);
    EXPECT_EQ(forfallodag(u"2010-01-15"_s, 30), u"2010-02-14"_s);
    EXPECT_EQ(forfallodag(u""_s, 30), QString());
}

class VerifikationDb : public BokforingDb {};

// Takes one voucher through its life: saved with the next number, read back for correction, and
// removed by a correction without lines. In between, an unbalanced voucher is refused.
TEST_F(VerifikationDb, BalanseradVerifikationBlirNummerEttOchObalanseradSparasInte) {
    standardkonton();
    Verifikationssparning v{u"2024-03-10"_s,
                            u"Insättning, 'kontant'"_s,
                            {vrad(u"1930"_s, 300), vrad(u"1510"_s, -300), vrad(u"3010"_s, 0)},
                            {},
                            false,
                            {}};
    const Sparadverifikation sparad = sparaverifikation(s(), v);
    EXPECT_EQ(sparad.nummer, 1);
    // The text is stored as typed; the zero line is left out.
    EXPECT_EQ(journal(),
              (QList<Journalrad>{{1, u"2024-03-10"_s, u"1510"_s, Money::kronor(-300), v.text, {}},
                                 {1, u"2024-03-10"_s, u"1930"_s, Money::kronor(300), v.text, {}}}));
    EXPECT_EQ(nasta(u"Nästa verifnummer 2024"_s), 2);
    EXPECT_EQ(s().senasteverifdatum, u"2024-03-10"_s);

    // One öre off is enough for a refusal; the check has no tolerance.
    v.rader = {vrad(u"1930"_s, 300), vrad(u"1510"_s, -299.99)};
    EXPECT_THROW(sparaverifikation(s(), v), ObalanseradVerifikation);
    EXPECT_EQ(journal().size(), 2);
    EXPECT_EQ(nasta(u"Nästa verifnummer 2024"_s), 2); // no number was taken

    // Correction: the stored voucher is replaced under its own number.
    const std::optional<Lastverifikation> last = hamtaverifikation(s(), 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->datum, u"2024-03-10"_s);
    ASSERT_EQ(last->rader.size(), 2);
    EXPECT_EQ(last->rader[0].kontonamn, u"Kundfordringar"_s);
    EXPECT_EQ(last->rader[0].kredit, Money::kronor(-300));
    EXPECT_EQ(last->rader[1].debit, Money::kronor(300));
    // A correction replaces the stored lines with those given, so an empty list leaves nothing in
    // the journal, and the voucher can no longer be fetched.
    v.rader = {};
    v.korrigering = 1;
    sparaverifikation(s(), v);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_FALSE(hamtaverifikation(s(), 1));
}

TEST_F(VerifikationDb, LevfakturaNumrerasFranDetTagnaNumret) {
    standardkonton();
    // Another workstation takes voucher 1 after this window showed it: the invoice carries the number of
    // its own voucher, not the one the window peeked.
    taserienummer(s(), u"Nästa verifnummer 2024"_s);
    // Address, giro number and credit days of the invoice are taken from the session's current
    // supplier; Levfaktura brings the invoice number, due date, name and amount.
    s().aktlevadress1 = u"Storgatan 1"_s;
    s().aktlevbankgiro = u"123-4567"_s;
    s().aktlevkreditdagar = 30;
    // The invoice number is left empty here, and the ledger row gets "-" in its place.
    Verifikationssparning v{u"2024-03-10"_s,
                            u"Färgfabriken, Malmö"_s,
                            {vrad(u"2440"_s, -1250), vrad(u"2641"_s, 250), vrad(u"4010"_s, 1000)},
                            {},
                            false,
                            Levfaktura{{}, u"2024-04-09"_s, u"Färgfabriken, Malmö"_s, Money::kronor(1250)}};
    const Sparadverifikation sparad = sparaverifikation(s(), v);
    EXPECT_EQ(sparad.nummer, 2);
    EXPECT_EQ(sparad.levresnr, u"2024-0002"_s);
    const Resultat l = serverlasning(s(), u"SELECT * FROM Levres WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(l.antal(), 1);
    EXPECT_EQ(l.text(0, u"Levresnr"), u"2024-0002"_s);
    EXPECT_EQ(l.text(0, u"Fakturanr"), u"-"_s);
    EXPECT_EQ(l.text(0, u"Levnamn"), u"Färgfabriken, Malmö"_s); // as typed, comma kept
    EXPECT_EQ(l.text(0, u"Fakturadatum"), u"2024-03-10"_s);
    EXPECT_EQ(l.text(0, u"Forfallodatum"), u"2024-04-09"_s);
    EXPECT_EQ(l.text(0, u"Adress1"), u"Storgatan 1"_s);
    EXPECT_EQ(l.text(0, u"bankgiro"), u"123-4567"_s);
    EXPECT_EQ(l.heltal(0, u"Kreditdagar"), 30);
    EXPECT_EQ(l.text(0, u"Status"), QString());
    EXPECT_TRUE(l.varde(0, u"Betdatum").isNull());
    EXPECT_EQ(l.belopp(0, u"Fakturabelopp"), Money::kronor(1250));
    EXPECT_EQ(l.belopp(0, u"Orgbelopp"), Money::kronor(1250));
    EXPECT_EQ(journal().size(), 3);

    // The subordinate ledger writes no voucher and numbers the invoice from its own series.
    serie(serie::levresnummer, 7);
    v.sidordnat = true;
    // No lines are needed in this mode. The journal still holds the three lines of the earlier
    // voucher, and the main series is not touched.
    v.rader = {};
    EXPECT_EQ(sparaverifikation(s(), v).levresnr, u"S-0007 "_s);
    EXPECT_EQ(nasta(serie::levresnummer), 8);
    EXPECT_EQ(journal().size(), 3);

    // An invoice that cannot be inserted takes its voucher and its number with it.
    v.sidordnat = false;
    v.rader = {vrad(u"2440"_s, -100), vrad(u"4010"_s, 100)};
    // With the table gone the invoice insert has to fail. Voucher, number and invoice are stored
    // together or not at all, so the journal keeps its three lines and the next number is still 3,
    // the one after the saved voucher 2.
    ASSERT_TRUE(raderatabell(s(), u"Levres"_s));
    EXPECT_THROW(sparaverifikation(s(), v), DbFel);
    EXPECT_EQ(journal().size(), 3);
    EXPECT_EQ(nasta(u"Nästa verifnummer 2024"_s), 3);
}

// Blank, impossible and out-of-year dates each have their own message, and none of them uses up a
// number. The dates tried are the days just outside the year; its last day is accepted below.
TEST_F(VerifikationDb, DatumetMasteVaraEttDatumInomRakenskapsaret) {
    standardkonton();
    struct Fall {
        const char* datum;
        QString fel;
    } fall[] = {{"", saknatVerifdatumText},
                {"   ", saknatVerifdatumText},
                {"2024-02-30", ogiltigtDatumText},
                {"2023-12-31", utanforAretText},
                {"2025-01-01", utanforAretText}};
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.datum);
        Verifikationssparning v{QString::fromUtf8(f.datum),
                                u"Kassa"_s,
                                {vrad(u"1930"_s, 300), vrad(u"3010"_s, -300)},
                                {},
                                false,
                                {}};
        try {
            sparaverifikation(s(), v);
            ADD_FAILURE() << "sparad";
        } catch (const DbFel& e) {
            EXPECT_EQ(e.text(), f.fel);
        }
        EXPECT_TRUE(journal().isEmpty());
        EXPECT_EQ(nasta(u"Nästa verifnummer 2024"_s), 1);
    }
    // A correction keeps to the rule too.
    sparaverifikation(
        s(), {u"2024-12-31"_s, u"Kassa"_s, {vrad(u"1930"_s, 1), vrad(u"3010"_s, -1)}, {}, false, {}});
    // This correction balances but has an empty date. It is refused before the stored voucher is
    // harmed: the 1930 line still reads 1, not 2.
    Verifikationssparning r{{}, u"Rättad"_s, {vrad(u"1930"_s, 2), vrad(u"3010"_s, -2)}, 1, false, {}};
    EXPECT_THROW(sparaverifikation(s(), r), DbFel);
    EXPECT_EQ(journal()[0].belopp, Money::kronor(1));
}

// Covers the two ways a save could hit the wrong voucher: a correction of a number that was never
// stored, and a new voucher whose number is already in the journal. Both have to leave the journal
// as it was.
TEST_F(VerifikationDb, KorrigeringBaraAvSparadVerifikationOchNyVerifikationRaderarInget) {
    standardkonton();
    // Correction mode with a number the series has not reached stores nothing.
    Verifikationssparning k{
        u"2024-03-01"_s, u"Framtida"_s, {vrad(u"1930"_s, 5), vrad(u"3010"_s, -5)}, 5, false, {}};
    try {
        sparaverifikation(s(), k);
        ADD_FAILURE() << "rättelsen av en osparad verifikation sparades";
    } catch (const DbFel& e) {
        EXPECT_EQ(e.text(), ingenVerifikationText.arg(5));
    }
    EXPECT_TRUE(journal().isEmpty());

    sparaverifikation(
        s(), {u"2024-03-01"_s, u"Första"_s, {vrad(u"1930"_s, 300), vrad(u"3010"_s, -300)}, {}, false, {}});
    // The series set back: the next ordinary voucher would take number 1, which is stored.
    miljo->kor(u"UPDATE nummerserier SET Next1 = 1 WHERE Serienamn = ?"_s, {u"Nästa verifnummer 2024"_s});
    try {
        sparaverifikation(
            s(), {u"2024-03-02"_s, u"Andra"_s, {vrad(u"1930"_s, 7), vrad(u"3010"_s, -7)}, {}, false, {}});
        ADD_FAILURE() << "den nya verifikationen skrev över en sparad";
    } catch (const DbFel& e) {
        EXPECT_EQ(e.text(), upptagetVerifnummerText.arg(1));
    }
    ASSERT_EQ(journal().size(), 2);
    EXPECT_EQ(journal()[0].text, u"Första"_s);
    EXPECT_EQ(nasta(u"Nästa verifnummer 2024"_s), 1); // the number taken was given back
}

// Workstations correcting one voucher at once: afterwards it holds the lines of one save, whole.
class SamtidigKorrigeringDb : public BokforingDb {};

// Eight workstations each correct voucher 1 ten times. Who wins a round is left open; what matters
// is that the three lines left behind come from the same save.
TEST_F(SamtidigKorrigeringDb, SenareSparningenVinnerHel) {
    standardkonton();
    sparaverifikation(
        s(), {u"2024-03-01"_s, u"Start"_s, {vrad(u"1930"_s, 1), vrad(u"3010"_s, -1)}, {}, false, {}});
    constexpr int arbetsplatser = 8;
    constexpr int varv = 10;
    const std::vector<QString> fel =
        samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int i, Startlinje& start) {
            for (int n = 0; n < varv; ++n) {
                // Each round starts when all workstations have finished the one before, so the
                // saves truly compete, and the last stored text has to come from round 9.
                start.arrive_and_wait();
                const QString text = u"A%1-%2"_s.arg(i).arg(n);
                sparaverifikation(egen,
                                  {u"2024-03-01"_s,
                                   text,
                                   {vrad(u"1930"_s, 100 + i), vrad(u"1510"_s, 1), vrad(u"3010"_s, -101 - i)},
                                   1,
                                   false,
                                   {}});
            }
        });
    // Each workstation reports its error as a text. An empty one means that none of its saves was
    // turned away, for instance by a lock.
    for (int i = 0; i < arbetsplatser; ++i)
        EXPECT_EQ(fel[i], QString()) << "arbetsplats " << i;
    const QList<Journalrad> j = journal();
    ASSERT_EQ(j.size(), 3);
    EXPECT_EQ(j[0].text, j[1].text);
    EXPECT_EQ(j[0].text, j[2].text);
    EXPECT_TRUE(j[0].text.endsWith(u"-%1"_s.arg(varv - 1))) << j[0].text.toStdString();
    EXPECT_EQ(j[0].belopp + j[1].belopp + j[2].belopp, Money());
}

// ---------------------------------------------------------------- the window

class DagbokregDb : public BokforingDb {
protected:
    void SetUp() override {
        BokforingDb::SetUp();
        registreraStartfonster();
        registreraBokforingsfonster();
        // The window looks up typed account numbers in the loaded chart, so the accounts are in
        // place before it is opened.
        standardkonton();
    }
    // Activating the window and running the event queue lets it do the work it ties to activation,
    // such as showing the next voucher number or the current supplier.
    Dagbokreg* oppna() {
        auto* f = qobject_cast<Dagbokreg*>(oppnaFonster(u"Dagbokreg"_s, s()));
        EXPECT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        QCoreApplication::processEvents();
        return f;
    }
    // Selects the account cell of the row without opening an editor; the next skrivICell opens it.
    // Later cells need no such call, since the window moves the cursor after each Enter.
    static void borjaRad(Dagbokreg* f, int rad) {
        f->TDBGrid1->setFocus();
        f->TDBGrid1->setCurrentIndex(f->Data1->index(rad, Dagbokreg::KolKonto));
    }
    static QString cell(Dagbokreg* f, int rad, int kolumn) {
        return f->Data1->index(rad, kolumn).data().toString();
    }
};

// Follows the cursor through a whole voucher: a valid account fills in the name and moves on to
// Debit, and an amount moves on to the account cell of the next row.
TEST_F(DagbokregDb, VerifikationSkrivsRadForRadOchSparas) {
    auto* meny = qobject_cast<Redmen*>(oppnaFonster(u"Redmen"_s, s()));
    ASSERT_NE(meny, nullptr);
    meny->dagbok->click();
    auto* f = qobject_cast<Dagbokreg*>(oppetFonster(u"Dagbokreg"_s, s()));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->rubrik->text(), u"Dagbokföring"_s);
    EXPECT_EQ(f->verifnr->text(), u"1"_s);
    EXPECT_EQ(f->Datum->text(), u"2024-03-12"_s);
    EXPECT_EQ(f->differens->text(), u"0,00"_s);
    f->Text->setText(u"Insättning"_s);

    borjaRad(f, 0);
    skrivICell(f->TDBGrid1, u"1930"_s);
    EXPECT_EQ(cell(f, 0, Dagbokreg::KolKontonamn), u"Bankkonto"_s);
    EXPECT_EQ(f->TDBGrid1->currentIndex(), f->Data1->index(0, Dagbokreg::KolDebit));
    ASSERT_NE(oppenRedigerare(f->TDBGrid1), nullptr);
    EXPECT_EQ(oppenRedigerare(f->TDBGrid1)->selectedText(), u"0"_s); // the prefilled zero
    skrivICell(f->TDBGrid1, u"300"_s);
    EXPECT_EQ(f->TDBGrid1->currentIndex(), f->Data1->index(1, Dagbokreg::KolKonto));
    // 300 in debit leaves -300 to be booked, and saving is closed until the difference is zero
    // again.
    EXPECT_EQ(f->differens->text(), u"-300,00"_s);
    EXPECT_FALSE(f->Spara->isEnabled());

    // An unknown account keeps the cursor in its cell, so the next call types the right number in
    // the same place.
    skrivICell(f->TDBGrid1, u"9999"_s); // not in the chart
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Konto finns inte"_s});
    dialogtest::rensaVisade();
    skrivICell(f->TDBGrid1, u"1510"_s);
    // A zero stands for the whole difference. Here that is -300, which as a negative amount ends
    // up in kredit.
    skrivICell(f->TDBGrid1, u"0"_s); // Enter on the zero balances the voucher
    EXPECT_EQ(f->rader()[1].kredit, Money::kronor(-300));
    EXPECT_EQ(f->differens->text(), u"0,00"_s);
    EXPECT_TRUE(f->Spara->isEnabled());

    f->Spara->click();
    EXPECT_EQ(journal(),
              (QList<Journalrad>{{1, u"2024-03-12"_s, u"1510"_s, Money::kronor(-300), u"Insättning"_s, {}},
                                 {1, u"2024-03-12"_s, u"1930"_s, Money::kronor(300), u"Insättning"_s, {}}}));
    // The window is cleared for the next voucher.
    EXPECT_EQ(f->verifnr->text(), u"2"_s);
    EXPECT_TRUE(f->rader().isEmpty());
    EXPECT_TRUE(f->Text->text().isEmpty());
    // The work table behind the grid has to be emptied too, or the old lines would belong to the
    // next voucher.
    EXPECT_TRUE(lasverifikationsrader(s()).isEmpty());
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty());
}

TEST_F(DagbokregDb, MomsfyllningOchKostnadsstalle) {
    Dagbokreg* f = oppna();
    // With the cost centre option on, the cursor takes a detour through the KS column for result
    // accounts, while 2440 and 2641 go straight to Debit.
    f->kostpos->setChecked(true);
    borjaRad(f, 0);
    skrivICell(f->TDBGrid1, u"2440"_s);
    // A minus amount typed under Debit is booked as credit, leaving 1234.56 to balance.
    skrivICell(f->TDBGrid1, u"-1234,56"_s);
    EXPECT_EQ(f->differens->text(), u"1 234,56"_s);
    skrivICell(f->TDBGrid1, u"2641"_s);
    skrivICell(f->TDBGrid1, u"0"_s);
    // 1234.56 x 0.2 = 246.912, booked as 246.91. The next zero takes what is left, 1234.56 -
    // 246.91 = 987.65, so the rounding leaves no öre over.
    EXPECT_EQ(f->rader()[1].debit, Money::franDouble(246.91));
    EXPECT_EQ(f->differens->text(), u"987,65"_s);
    // A result account goes to the cost centre first; the cost centre then on to Debit.
    skrivICell(f->TDBGrid1, u"4010"_s);
    EXPECT_EQ(f->TDBGrid1->currentIndex(), f->Data1->index(2, Dagbokreg::KolKS));
    skrivICell(f->TDBGrid1, u"K1"_s);
    EXPECT_EQ(f->TDBGrid1->currentIndex(), f->Data1->index(2, Dagbokreg::KolDebit));
    skrivICell(f->TDBGrid1, u"0"_s);
    EXPECT_EQ(f->rader()[2].debit, Money::franDouble(987.65));
    EXPECT_EQ(f->differens->text(), u"0,00"_s);
    EXPECT_TRUE(f->Spara->isEnabled());
    // When the voucher balances, the focus goes to the save button, so the user can finish from
    // the keyboard.
    EXPECT_EQ(QApplication::focusWidget(), f->Spara);
    f->Spara->click();
    const auto j = journal();
    ASSERT_EQ(j.size(), 3);
    // The journal is read in account order, so index 2 is the line on 4010, the one that was given
    // a cost centre.
    EXPECT_EQ(j[2].ks, u"K1"_s);
    Money summa;
    for (const auto& r : j)
        summa += r.belopp;
    EXPECT_TRUE(summa.arNoll());
}

// Correction mode is entered by a click on the label and lasts for one save. If it stayed on, the
// next voucher typed would overwrite the corrected one.
TEST_F(DagbokregDb, KorrigeringsladetSlutarEfterSparningen) {
    sparaverifikation(
        s(), {u"2024-02-01"_s, u"Kassa"_s, {vrad(u"1930"_s, 300), vrad(u"3010"_s, -300)}, {}, false, {}});
    Dagbokreg* f = oppna();
    QTest::mouseClick(f->lab, Qt::LeftButton);
    EXPECT_EQ(f->lage(), Dagbokreg::Lage::Korrigering);
    EXPECT_EQ(f->rubrik->text(), u"Dagbokjustering"_s);
    // The mode button is closed during a correction, so the window cannot change to supplier
    // invoices halfway.
    EXPECT_FALSE(f->byta->isEnabled());
    f->vernr->setText(u"1"_s);
    // Enter in the number field fetches the voucher with its text, date and lines, each amount in
    // its own column.
    QTest::keyClick(f->vernr, Qt::Key_Return);
    ASSERT_EQ(f->rader().size(), 2);
    EXPECT_EQ(cell(f, 0, Dagbokreg::KolKonto), u"1930"_s);
    EXPECT_EQ(f->rader()[0].debit, Money::kronor(300));
    EXPECT_EQ(f->rader()[1].kredit, Money::kronor(-300));
    EXPECT_EQ(f->Text->text(), u"Kassa"_s);
    EXPECT_EQ(f->Datum->text(), u"2024-02-01"_s);
    f->Text->setText(u"Kassa rättad"_s);
    f->Spara->click();
    ASSERT_EQ(journal().size(), 2);
    EXPECT_EQ(journal()[0].text, u"Kassa rättad"_s);
    // The correction was stored under number 1, so the series still stands at 2 as it did before.
    EXPECT_EQ(nasta(u"Nästa verifnummer 2024"_s), 2);
    EXPECT_EQ(f->lage(), Dagbokreg::Lage::Dagbok);
    EXPECT_FALSE(f->vernr->isVisible());
    // The next voucher gets a number of its own.
    borjaRad(f, 0);
    skrivICell(f->TDBGrid1, u"1930"_s);
    skrivICell(f->TDBGrid1, u"50"_s);
    skrivICell(f->TDBGrid1, u"3010"_s);
    skrivICell(f->TDBGrid1, u"0"_s);
    f->Spara->click();
    EXPECT_EQ(nasta(u"Nästa verifnummer 2024"_s), 3);
    const QList<Journalrad> j = journal();
    // Two vouchers of two lines each: indexes 0 and 1 belong to voucher 1, and 2 and 3 to voucher
    // 2.
    ASSERT_EQ(j.size(), 4);
    EXPECT_EQ(j[0].nummer, 1);
    EXPECT_EQ(j[2].nummer, 2);
}

// A voucher with nothing to write is refused before it takes a number, so the series runs unbroken: in the
// journal, and in the subordinate supplier ledger, which writes only invoices.
TEST_F(DagbokregDb, TomVerifikationTarInteNagotNummer) {
    serie(serie::levresnummer, 7);
    Dagbokreg* f = oppna();
    // The cases run in the same window one after another, so each also shows that the refusal
    // before it left the window usable.
    const struct {
        const char* namn;
        bool sidordnat;
        bool nollrad; // a line whose amount is 0
        const QString& fel;
    } fall[] = {{"inga rader", false, false, tomVerifikationText},
                {"bara en nollrad", false, true, tomVerifikationText},
                {"sidoordnad utan faktura", true, true, ingenSidofakturaText}};
    for (const auto& c : fall) {
        SCOPED_TRACE(c.namn);
        f->SidoOption->setChecked(c.sidordnat);
        if (c.nollrad) {
            borjaRad(f, 0);
            skrivICell(f->TDBGrid1, u"1930"_s);
            // The zero asks for the difference, which is itself 0 here, so the row keeps the
            // amount 0 and counts as nothing to write.
            skrivICell(f->TDBGrid1, u"0"_s);
        }
        // An empty voucher has the difference zero, so the button is open, and the refusal has to
        // come from the save itself.
        ASSERT_TRUE(f->Spara->isEnabled());
        const QString visat = f->verifnr->text();
        dialogtest::rensaVisade();
        f->Spara->click();
        EXPECT_EQ(dialogtest::visadeTexter(), QStringList{c.fel});
        EXPECT_TRUE(journal().isEmpty());
        EXPECT_EQ(nasta(u"Nästa verifnummer 2024"_s), 1);
        EXPECT_EQ(nasta(serie::levresnummer), 7);
        EXPECT_EQ(f->verifnr->text(), visat);
    }
    // After three refusals the same window saves a real voucher, and it gets number 1: no gap was
    // left in the series.
    f->SidoOption->setChecked(false);
    borjaRad(f, 0);
    skrivICell(f->TDBGrid1, u"1930"_s);
    skrivICell(f->TDBGrid1, u"300"_s);
    skrivICell(f->TDBGrid1, u"3010"_s);
    skrivICell(f->TDBGrid1, u"0"_s);
    dialogtest::rensaVisade();
    f->Spara->click();
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty());
    ASSERT_EQ(journal().size(), 2);
    EXPECT_EQ(journal()[0].nummer, 1);
    EXPECT_EQ(f->verifnr->text(), u"2"_s);
}

TEST_F(DagbokregDb, VerifikationUtanDatumSparasInte) {
    Dagbokreg* f = oppna();
    f->Datum->clear();
    borjaRad(f, 0);
    skrivICell(f->TDBGrid1, u"1930"_s);
    skrivICell(f->TDBGrid1, u"300"_s);
    skrivICell(f->TDBGrid1, u"3010"_s);
    skrivICell(f->TDBGrid1, u"0"_s);
    // The button follows the difference and not the date, so the missing date is found when the
    // user saves.
    ASSERT_TRUE(f->Spara->isEnabled());
    dialogtest::rensaVisade();
    f->Spara->click();
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{saknatVerifdatumText});
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(nasta(u"Nästa verifnummer 2024"_s), 1);
    EXPECT_EQ(f->rader().size(), 2); // the voucher stays on screen to be dated
}

// The check made on the date field lets an empty date through, as the case without a message
// shows. The refusal of an undated voucher comes later, when it is saved.
TEST_F(DagbokregDb, DatumUtanforAretVagras) {
    struct Fall {
        const char* datum;
        const char* fel;
    } fall[] = {{"2023-12-31", "Datum utanför räkenskapsåret!"},
                {"2025-01-01", "Datum utanför räkenskapsåret!"},
                {"2024-02-30", "Ogiltigt datum!"},
                {"", nullptr},
                {"2024-12-31", nullptr}};
    for (const Fall& f : fall) {
        QString d = QString::fromUtf8(f.datum);
        const Datumprov p = provaverifdatum(s(), d);
        EXPECT_EQ(p == Datumprov::Ok, f.fel == nullptr) << f.datum;
        if (f.fel) {
            // The check gives a code and not a text, so each refusal is translated here: Ogiltigt
            // for a date that does not exist, and otherwise the message for a date outside the
            // year.
            EXPECT_EQ(p == Datumprov::Ogiltigt ? ogiltigtDatumText : utanforAretText,
                      QString::fromUtf8(f.fel));
        }
    }
}

// The supplier's details are filled in from the register, the invoice amount becomes the first
// voucher line, and saving writes both the journal and the supplier ledger.
TEST_F(DagbokregDb, LeverantorsfakturaFranLevmenyn) {
    rad(u"Levreg"_s, {u"Levnamn"_s, u"Kreditdagar"_s, u"Postgiro"_s, u"Bankgiro"_s, u"Vartkundnr"_s},
        {u"Alfa Färg"_s, 30, u"11-2"_s, u"222-3333"_s, u"K-77"_s});
    rad(u"Levreg"_s, {u"Levnamn"_s, u"Kreditdagar"_s}, {u"Beta Lack"_s, 10});
    auto* meny = qobject_cast<Levmeny*>(oppnaFonster(u"Levmeny"_s, s()));
    ASSERT_NE(meny, nullptr);
    meny->fakturareg->click();
    auto* f = qobject_cast<Dagbokreg*>(oppetFonster(u"Dagbokreg"_s, s()));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->lage(), Dagbokreg::Lage::Levres);
    EXPECT_EQ(f->rubrik->text(), u"Leverantörsreskontra - Dagbokföring"_s);
    EXPECT_EQ(f->byta->text(), u"Till Dagbok registrering"_s);
    EXPECT_EQ(f->Text->text(), u"Alfa Färg"_s);
    EXPECT_EQ(f->Kundnr->text(), u"K-77"_s);
    EXPECT_EQ(f->Postgironummer->text(), u"11-2"_s);
    EXPECT_EQ(f->Bankgironummer->text(), u"222-3333"_s);
    // The work date 2024-03-12 plus Alfa's 30 credit days: 19 days remain of March, and 11 more
    // give 11 April.
    EXPECT_EQ(f->Forfallodatum->text(), u"2024-04-11"_s);
    // The request to open in supplier invoice mode is used up on opening, so it does not affect
    // the next time the window is opened.
    EXPECT_EQ(s().levfakturalage, 0);
    f->fram->click();
    EXPECT_EQ(f->Text->text(), u"Beta Lack"_s);
    f->fram->click(); // past the last: the current supplier stays
    EXPECT_EQ(f->Text->text(), u"Beta Lack"_s);
    f->bak->click();
    EXPECT_EQ(f->Text->text(), u"Alfa Färg"_s);

    // The picker's buttons say so while the supplier windows are missing.
    if (!fonsterFinns(u"Levlista"_s)) {
        f->SokPG->click();
        EXPECT_EQ(s().girosoktyp, u"P"_s);
        EXPECT_EQ(s().anropandeform, u"Dagbokreg"_s);
        EXPECT_EQ(dialogtest::visade().size(), 1);
        dialogtest::rensaVisade();
    }

    f->Fakturanummer->setText(u"F-100"_s);
    f->Fakturabelopp->setText(u"1250"_s);
    // Enter on the amount books it as a credit of -1250 on 2440 and puts the cursor on row 1. The
    // two zeros below then fill 250 on the VAT account and the remaining 1000 on 4010.
    QTest::keyClick(f->Fakturabelopp, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->rader().size(), 1);
    EXPECT_EQ(f->rader()[0].kontonummer, u"2440"_s);
    EXPECT_EQ(f->rader()[0].kredit, Money::kronor(-1250));
    EXPECT_EQ(f->differens->text(), u"1 250,00"_s);
    EXPECT_EQ(f->TDBGrid1->currentIndex(), f->Data1->index(1, Dagbokreg::KolKonto));
    skrivICell(f->TDBGrid1, u"2641"_s);
    skrivICell(f->TDBGrid1, u"0"_s);
    skrivICell(f->TDBGrid1, u"4010"_s);
    skrivICell(f->TDBGrid1, u"0"_s);
    EXPECT_EQ(f->differens->text(), u"0,00"_s);
    f->Spara->click();
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty()) << dialogtest::visadeTexter().join(u'\n').toStdString();
    const Resultat l = serverlasning(s(), u"SELECT * FROM Levres WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(l.antal(), 1);
    // The ledger number is built from the fiscal year and the voucher's own number, so invoice and
    // voucher can be matched.
    EXPECT_EQ(l.text(0, u"Levresnr"), u"2024-0001"_s);
    EXPECT_EQ(l.text(0, u"Fakturanr"), u"F-100"_s);
    EXPECT_EQ(l.text(0, u"Levnamn"), u"Alfa Färg"_s);
    EXPECT_EQ(journal().size(), 3);
    EXPECT_EQ(journal()[0].text, u"Alfa Färg"_s);
    // Cleared, still in supplier-invoice mode.
    EXPECT_EQ(f->lage(), Dagbokreg::Lage::Levres);
    EXPECT_TRUE(f->Text->text().isEmpty());
    EXPECT_EQ(f->Fakturabelopp->text(), u"0"_s);
    EXPECT_TRUE(s().aktlevnamn.isEmpty());

    // The menu item and the mode button.
    f->byta->click();
    EXPECT_EQ(f->lage(), Dagbokreg::Lage::Dagbok);
    EXPECT_EQ(f->byta->text(), u"Till Levres registrering"_s);
    f->Kontoplanm->trigger();
    EXPECT_NE(oppetFonster(u"Kontoplan"_s, s()), nullptr);
}

TEST_F(DagbokregDb, SidordnadReskontraSkriverIngenVerifikation) {
    serie(serie::levresnummer, 7);
    // The company setting has to be in place before the window opens, since it decides the option
    // and which series verifnr shows.
    s().ftgsidolev = 1;
    Dagbokreg* f = oppna();
    EXPECT_TRUE(f->SidoOption->isChecked());
    EXPECT_EQ(f->Label3->text(), u"Levresnummer"_s);
    EXPECT_EQ(f->verifnr->text(), u"7"_s);
    f->byta->click();
    f->Text->setText(u"Gamma"_s);
    // Enter is never pressed and no lines are entered: in this mode the save takes the amount
    // straight from the field, with a decimal comma.
    f->Fakturabelopp->setText(u"99,50"_s);
    f->Spara->click();
    EXPECT_TRUE(journal().isEmpty());
    const Resultat l = serverlasning(s(), u"SELECT * FROM Levres WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(l.antal(), 1);
    EXPECT_EQ(l.text(0, u"Levresnr"), u"S-0007 "_s);
    EXPECT_EQ(l.belopp(0, u"Fakturabelopp"), Money::franDouble(99.5));
    // The number shown moves on in the supplier series, from 7 to 8.
    EXPECT_EQ(f->verifnr->text(), u"8"_s);
}

TEST_F(DagbokregDb, LeverantorValdIListanSlasUppVidAterkomsten) {
    registreraLeverantorsfonster();
    rad(u"Levreg"_s, {u"Levnamn"_s, u"Kreditdagar"_s, u"Bankgiro"_s}, {u"Alfa Färg"_s, 30, u"111-2222"_s});
    rad(u"Levreg"_s, {u"Levnamn"_s, u"Kreditdagar"_s, u"Bankgiro"_s}, {u"Beta Lack"_s, 10, u"333-4444"_s});
    // Set before opening, this makes the window start in supplier invoice mode with the first
    // supplier, as the supplier menu's button does.
    s().levfakturalage = -1;
    Dagbokreg* f = oppna();
    EXPECT_EQ(f->Text->text(), u"Alfa Färg"_s);
    f->SokBG->click();
    EXPECT_EQ(s().girosoktyp, u"B"_s);
    EXPECT_EQ(s().anropandeform, u"Dagbokreg"_s);
    QWidget* lista = oppetFonster(u"Levlista"_s, s());
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    // The list hands the picked name over and the journal window is activated again.
    visaAktivt(lista);
    // Hands over a name and nothing more. Giro number and due date are checked after the
    // activation, when they have been read from the register.
    f->tagEmotLeverantor(u"Beta Lack"_s);
    lista->hide();
    visaAktivt(f);
    EXPECT_EQ(f->lage(), Dagbokreg::Lage::Levres);
    EXPECT_EQ(f->Text->text(), u"Beta Lack"_s);
    EXPECT_EQ(f->Bankgironummer->text(), u"333-4444"_s);
    // Beta's 10 credit days count from the work date: 12 + 10 = 22 March.
    EXPECT_EQ(f->Forfallodatum->text(), u"2024-03-22"_s);
    f->Levregisterm->trigger();
    EXPECT_NE(oppetFonster(u"Levreg"_s, s()), nullptr);
    // These two windows are not among those the base fixture closes, so they are deleted here
    // while the database is still open.
    for (const char* namn : {"Levlista", "Levreg"})
        delete oppetFonster(QLatin1String(namn), s());
}

} // namespace
