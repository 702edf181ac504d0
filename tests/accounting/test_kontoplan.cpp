// The chart of accounts: the budget spread, typed amounts, the views, the balanced save and the printout;
// the window Kontoplan driven as the user edits it.
#include "accounting/fonster/bokforingsfonster.h"
#include "accounting/fonster/kontoplan.h"
#include "accounting/kontoplanregister.h"
#include "bokforingsmiljo.h"
#include "core/fonster/levmeny.h"
#include "core/fonster/redmen.h"
#include "core/fonster/startmeny.h"
#include "printing/fonster/skriv.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Amounts stay at their defaults, so a test sets only the balances and budgets it is about.
Kontoplanrad kr(const QString& nr, const QString& namn = {}) {
    Kontoplanrad k;
    k.kontonummer = nr;
    k.kontonamn = namn;
    return k;
}

TEST(Kontoplanregler, BudgetfordelningOchTypadeBelopp) {
    struct Fall {
        const char* text;
        // The expected month is a twelfth of the typed year amount, rounded down towards minus
        // infinity: 1000 / 12 = 83.33 gives 83, while -1000 / 12 = -83.33 gives -84. An empty
        // optional means the text is no spread at all, as with a small f or no F; a bare F is a
        // spread of zero.
        std::optional<double> manad;
    } fall[] = {{"F1200", 100},  {"F1000", 83},    {"F-1000", -84}, {"F", 0},
                {"F1 200", 100}, {"F-1200", -100}, {"f1200", {}},   {"1200", {}}};
    for (const Fall& f : fall) {
        const std::optional<Money> m = budgetfordelning(QString::fromUtf8(f.text));
        // Has to be an ASSERT: it stops the test before an empty expected value is dereferenced
        // below.
        ASSERT_EQ(m.has_value(), f.manad.has_value()) << f.text;
        if (m) {
            EXPECT_EQ(*m, Money::franDouble(*f.manad)) << f.text;
        }
    }
    // Comma and point both work as decimal sign, spaces between digits are skipped and trailing
    // letters are cut off. Text without a leading number counts as zero, not as an error.
    struct Belopp {
        const char* text;
        double varde;
    } belopp[] = {{"1200,50", 1200.5}, {"1200.5", 1200.5},        {"", 0},
                  {"abc", 0},          {"-12 000,25", -12000.25}, {"12kr", 12}};
    for (const Belopp& b : belopp)
        EXPECT_EQ(typatbelopp(QString::fromUtf8(b.text)), Money::franDouble(b.varde)) << b.text;
}

TEST(Kontoplanregler, VyernaJamforNummerSomText) {
    // Text order decides, not size: "29000" comes before "3000" and so carries an opening balance,
    // "30000" falls between "3000" and "4000" and is a sales account, and "999" comes after them
    // all and is left with a budget only.
    struct Fall {
        const char* nr;
        bool ingaende, budget, forsaljning;
    } fall[] = {{"2999", true, false, false}, {"3000", false, true, true},   {"3999", false, true, true},
                {"4000", false, true, false}, {"29000", true, false, false}, {"30000", false, true, true},
                {"999", false, true, false}};
    for (const Fall& f : fall) {
        const QString nr = QString::fromLatin1(f.nr);
        EXPECT_TRUE(ivy(Kontoplanvy::Alla, nr));
        EXPECT_EQ(ivy(Kontoplanvy::Ingaende, nr), f.ingaende) << f.nr;
        EXPECT_EQ(ivy(Kontoplanvy::Budget, nr), f.budget) << f.nr;
        EXPECT_EQ(ivy(Kontoplanvy::Forsaljning, nr), f.forsaljning) << f.nr;
    }
    // The result holds positions in this unsorted list, so the caller can edit the original row
    // behind a sorted and filtered view.
    QList<Kontoplanrad> rader{kr(u"4000"_s), kr(u"10000"_s), kr(u"1010"_s), kr(u"2999"_s)};
    EXPECT_EQ(vyrader(rader, Kontoplanvy::Alla), (QList<int>{1, 2, 3, 0})); // 10000 sorts before 1010
    EXPECT_EQ(vyrader(rader, Kontoplanvy::Ingaende), (QList<int>{1, 2, 3}));
}

class KontoplanDb : public BokforingDb {
protected:
    void SetUp() override {
        BokforingDb::SetUp();
        registreraStartfonster();
        registreraBokforingsfonster();
    }
    // Reads the saved row directly by client, year and account, independent of the year set in the
    // session.
    Money ingaende(const QString& nr, const QString& ar = u"2024"_s) {
        const Resultat r = serverlasning(
            s(),
            u"SELECT Ingaendebalans FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? AND Kontonummer = ?"_s,
            {s().klientid, ar, nr});
        // An impossible amount marks a missing account, so that it cannot pass for a saved balance
        // of zero.
        return r.tom() ? Money::kronor(-999999) : r.belopp(0, u"Ingaendebalans");
    }
};

TEST_F(KontoplanDb, SparningenKraverBalanseradIngaendeBalans) {
    QList<Kontoplanrad> rader{kr(u"1930"_s, u"Bank"_s), kr(u"2081"_s, u"Eget kapital"_s),
                              kr({}, u"utan nummer"_s)};
    rader[0].ingaendebalans = Money::kronor(500);
    // 500 - 499.99 leaves 0.01, which refuses the whole save: not even the valid rows are written.
    rader[1].ingaendebalans = Money::franDouble(-499.99);
    EXPECT_EQ(sparakontoplan(s(), u"2024"_s, rader), Kontoplansvar::Obalanserad);
    EXPECT_EQ(antal(u"Kontoplan"_s), 0);
    rader[1].ingaendebalans = Money::franDouble(-499.996); // zero at two decimals
    // A budget amount has no part in the balance check; the save still succeeds with this 7 in
    // place.
    rader[1].janbudget = Money::kronor(7);
    EXPECT_EQ(sparakontoplan(s(), u"2024"_s, rader), Kontoplansvar::Sparad);
    EXPECT_EQ(antal(u"Kontoplan"_s), 2); // the row without a number is left out
    EXPECT_EQ(ingaende(u"1930"_s), Money::kronor(500));
    // Saved again: each account replaced, none doubled.
    EXPECT_EQ(sparakontoplan(s(), u"2024"_s, rader), Kontoplansvar::Sparad);
    EXPECT_EQ(antal(u"Kontoplan"_s), 2);
}

TEST_F(KontoplanDb, FonstretRedigerarOchSparar) {
    konto(u"1930"_s, u"Bank"_s, 500);
    konto(u"2081"_s, u"Eget kapital"_s, -500);
    konto(u"3010"_s, u"Försäljning"_s);
    // The same account number in another year must neither be loaded into the window nor be
    // touched by the save at the end.
    konto(u"1930"_s, u"Annat år"_s, 0, u"2023"_s);
    auto* meny = qobject_cast<Redmen*>(oppnaFonster(u"Redmen"_s, s()));
    ASSERT_NE(meny, nullptr);
    meny->kontoplant->click();
    auto* f = qobject_cast<Kontoplan*>(oppetFonster(u"Kontoplan"_s, s()));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->summad->text(), u"0,00"_s);
    EXPECT_EQ(f->Data1->rowCount(), 4); // three accounts and the row for a new one
    EXPECT_EQ(f->Data1->index(0, Kontoplan::KolKontogrupp).data().toString(), u"Kassa och bank"_s);
    EXPECT_TRUE(f->Option1->isChecked());
    EXPECT_FALSE(f->OBS->isVisible());

    // The budget spread in the January cell.
    f->budgetoption->click();
    // isHidden looks at the label's own flag, whereas isVisible would also require its parents to
    // be shown.
    EXPECT_FALSE(f->OBS->isHidden());
    // Only 3010 has a budget here; the other row is the empty one for a new account.
    ASSERT_EQ(f->Data1->rowCount(), 2);
    f->TDBGrid1->setCurrentIndex(f->Data1->index(0, Kontoplan::KolJanuari));
    skrivICell(f->TDBGrid1, u"F1000"_s);
    // The edit can be read back before Spara is clicked. Index 2 is 3010, after 1930 and 2081.
    QList<Kontoplanrad> rader = laskontoplantabell(s());
    ASSERT_EQ(rader.size(), 3);
    EXPECT_EQ(rader[2].janbudget, Money::kronor(83));
    EXPECT_EQ(rader[2].decbudget, Money::kronor(83));
    // The month columns lie in calendar order, so one past January is February.
    f->TDBGrid1->setCurrentIndex(f->Data1->index(0, Kontoplan::KolJanuari + 1));
    skrivICell(f->TDBGrid1, u"12,5"_s);
    EXPECT_EQ(laskontoplantabell(s())[2].febbudget, Money::franDouble(12.5));

    // An opening balance that does not balance is shown and refused.
    f->ingoption->click();
    ASSERT_EQ(f->Data1->rowCount(), 3);
    f->TDBGrid1->setCurrentIndex(f->Data1->index(0, Kontoplan::KolIngaende));
    skrivICell(f->TDBGrid1, u"500,01"_s);
    EXPECT_EQ(f->summad->text(), u"0,01"_s);
    // This view has no opening balances and shows a plain 0, yet the save below is still refused:
    // the check covers all the accounts, not just the rows in view.
    f->forsoption->click();
    EXPECT_EQ(f->summad->text(), u"0"_s);
    f->Spara->click();
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Ingåendbalans balanserar Ej"_s});
    // Emptied here so that the later check for no dialogs sees only what the second save shows.
    dialogtest::rensaVisade();
    EXPECT_EQ(ingaende(u"1930"_s), Money::kronor(500));

    // A new account, typed into the empty row, and a balanced save.
    f->Option1->click();
    f->TDBGrid1->setCurrentIndex(f->Data1->index(3, Kontoplan::KolKontonummer));
    skrivICell(f->TDBGrid1, u"1510"_s);
    // Changing view sorts the rows again, so 1510 moves from the last row to the first and its
    // index must be fetched anew.
    f->ingoption->click();
    f->TDBGrid1->setCurrentIndex(f->Data1->index(0, Kontoplan::KolIngaende)); // 1510 sorts first
    // 500.01 - 500 - 0.01 = 0, so the accounts balance again.
    skrivICell(f->TDBGrid1, u"-0,01"_s);
    EXPECT_EQ(f->summad->text(), u"0,00"_s);
    // The fiscal year changes in the menu meanwhile: the rows still belong to the year they were loaded for.
    s().rakenskapsid = u"2023"_s;
    f->Spara->click();
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty());
    EXPECT_EQ(f->Progress->value(), 100);
    EXPECT_EQ(ingaende(u"1930"_s), Money::franDouble(500.01));
    EXPECT_EQ(ingaende(u"1510"_s), Money::franDouble(-0.01));
    EXPECT_EQ(ingaende(u"1930"_s, u"2023"_s), Money());
    s().rakenskapsid = u"2024"_s;

    // The printout lists the view's rows with their class headings; the new account has its class only
    // from the next opening.
    f->Option1->click();
    f->kontout->trigger();
    auto* pv = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s()));
    ASSERT_NE(pv, nullptr);
    QStringList texter;
    for (const Ritpost& p : pv->vsPrinter->dokument().allaTexter())
        texter << p.text;
    EXPECT_TRUE(texter.contains(u"Utsk.datum 2024-03-12"_s));
    // Positions in the list of texts stand for print order: 1510 without a heading, then the
    // heading, then 1930.
    EXPECT_LT(texter.indexOf(u"1510"_s), texter.indexOf(u"Kassa och bank"_s)); // sorted by number
    EXPECT_LT(texter.indexOf(u"Kassa och bank"_s), texter.indexOf(u"1930"_s));
    EXPECT_EQ(texter.count(u"Kassa och bank"_s), 1);
    EXPECT_FALSE(texter.contains(u"Kundfordringar"_s));
    const Ritpost* p = nullptr;
    for (const Ritpost& r : pv->vsPrinter->dokument().texter(1))
        if (r.text == u"1510"_s) p = &r;
    ASSERT_NE(p, nullptr);
    // Positions are kept in millimetres; the tolerance of one twip takes up the rounding in the
    // conversion.
    EXPECT_NEAR(mmTillTwips(p->pos.x()), 1710, 1);
    EXPECT_NEAR(mmTillTwips(p->pos.y()), 39 * 57, 1);
}

TEST_F(KontoplanDb, UtskriftenHar53KontonPerSida) {
    QList<Kontoplanrad> rader;
    // Numbers 4000 to 4059 all start with 40, which the count below relies on; 53 on the first
    // page leaves 7 for the second.
    for (int i = 0; i < 60; ++i)
        rader.append(kr(QString::number(4000 + i), u"Konto"_s));
    Session& ses = s();
    auto* pv = skriv::visa(ses);
    ASSERT_NE(pv, nullptr);
    // Draws straight from the list, so no accounts need to be saved and no Kontoplan window
    // opened.
    ritakontoplan(ses, *pv->vsPrinter, rader);
    EXPECT_EQ(pv->vsPrinter->antalsidor(), 2);
    int konton = 0;
    for (const Ritpost& p : pv->vsPrinter->dokument().texter(1))
        if (p.text.startsWith(u"40"_s)) ++konton;
    EXPECT_EQ(konton, 53);
}

// The second way in; the editing test above opens the same window from Redmen.
TEST_F(KontoplanDb, FonstretOppnasFranMenyerna) {
    auto* lev = qobject_cast<Levmeny*>(oppnaFonster(u"Levmeny"_s, s()));
    ASSERT_NE(lev, nullptr);
    lev->Kontoplank->click();
    EXPECT_NE(oppetFonster(u"Kontoplan"_s, s()), nullptr);
}

} // namespace
