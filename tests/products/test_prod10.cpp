// The product window: lookups and browsing, access levels, new product, save and delete.
#include "core/produkt.h"
#include "products/fonster/prod10.h"
#include "produktmiljo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

// Holds three products whose number order (A1, B2, C3) differs from their name order (Emalj,
// Grundfärg, Lack), so a test can tell which order the window browses in. The stocks 5, 12 and 7
// also differ, so a figure shown or stored points to one product.
class Prod10Db : public ProduktDb {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the product rows below are written to what it
        // prepares.
        ProduktDb::SetUp();
        produkt(QStringLiteral("A1"), QStringLiteral("Grundfärg"), QStringLiteral("10"), QStringLiteral("20"),
                5);
        produkt(QStringLiteral("B2"), QStringLiteral("Lack"), QStringLiteral("30"), QStringLiteral("50"), 12);
        produkt(QStringLiteral("C3"), QStringLiteral("Emalj"), QStringLiteral("40"), QStringLiteral("60"), 7);
    }
    void TearDown() override {
        // The window was built on the session from s(), so it is destroyed before the base class
        // tears its environment down.
        f.reset();
        ProduktDb::TearDown();
    }
    // Builds a window on the session as it is at the call. Settings such as access level, stock
    // mode or special version are therefore changed before calling this. A second call replaces
    // the earlier window.
    Prod10& fonster() {
        f = std::make_unique<Prod10>(s());
        visaAktivt(f.get());
        return *f;
    }
    // Looks a product up as a user does, by typing the number and pressing Enter. Needs fonster()
    // first, since f is null until then. Not to be confused with f->sok, the window's own search
    // button.
    void sok(const QString& nr) {
        skriv(f->prodnr, nr);
        enter(f->prodnr);
    }
    std::unique_ptr<Prod10> f;
};

TEST_F(Prod10Db, OppnasMedForstaProduktenOchBladdrarInomForetaget) {
    // A0 belongs to another company and sorts before A1. If the company were left out of the
    // selection, the window would open on A0 instead of A1.
    rad(QStringLiteral("Produktreg"), {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn")},
        {QStringLiteral("A0"), QStringLiteral("Annans")}, QStringLiteral("ANNAN"));
    fonster();
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("A1"));
    EXPECT_EQ(f->prodnamn->text(), QStringLiteral("Grundfärg"));
    EXPECT_EQ(f->antal->text(), QStringLiteral("5"));
    EXPECT_EQ(f->bltyp->text(), QStringLiteral("Prodnummer"));
    f->Framat->click();
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("B2"));
    f->Framat->click();
    // From B2 the first of these two clicks reaches C3. The second has nowhere further to go and
    // must leave C3 shown.
    f->Framat->click();
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("C3"));
    // One click more than there are steps: C3 to B2, B2 to A1, and the third must stay on A1
    // rather than wrap round or reach the other company's A0.
    f->Bakat->click();
    f->Bakat->click();
    f->Bakat->click();
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("A1"));

    // Browsing by name after Enter in the name box: Emalj, Grundfärg, Lack.
    skriv(f->prodnamn, QStringLiteral("Emalj"));
    // Enter in this box switches the browsing order as well as finding the product, which bltyp
    // shows. The same Framat button then goes from C3 to A1 to B2.
    enter(f->prodnamn);
    EXPECT_EQ(f->bltyp->text(), QStringLiteral("Prodnamn"));
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("C3"));
    f->Framat->click();
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("A1"));
    f->Framat->click();
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("B2"));
}

TEST_F(Prod10Db, OkantNummerVisarProduktenSomVisadesOchStreckSokerFramat) {
    fonster();
    sok(QStringLiteral("B2"));
    // No product is called X9. Both boxes must return to B2, so that the typed number is not left
    // standing over another product's data.
    sok(QStringLiteral("X9"));
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("B2"));
    EXPECT_EQ(f->prodnamn->text(), QStringLiteral("Lack"));
    sok(QStringLiteral("b-"));
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("B2"));
    // The lookup writes the number in capitals.
    sok(QStringLiteral("c3"));
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("C3"));
}

TEST_F(Prod10Db, SokrutanSokerPaValtBegrepp) {
    // The code is stored with its twelve digits and the group in capitals. The cases below type
    // eight digits and small letters, so they succeed if the search adapts what was typed to the
    // stored form.
    rad(QStringLiteral("Produktreg"),
        {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Eankod"),
         QStringLiteral("Produktgrupp")},
        {QStringLiteral("D4"), QStringLiteral("Spackel"), QStringLiteral("000012345678"),
         QStringLiteral("SP")});
    fonster();
    // One case for each search option. "La" is just the beginning of Lack, so the name search has
    // to accept a partial name.
    struct {
        QRadioButton* option;
        const char* text;
        const char* visat;
    } fall[] = {{f->Eanoption, "12345678", "D4"},
                {f->Namnoption, "La", "B2"},
                {f->gruppoption, "sp", "D4"},
                {f->Prodoption, "C3", "C3"}};
    for (const auto& c : fall) {
        // A finished search hides the box and its group, as checked at the end of the loop, so
        // they are opened again for each case.
        f->sok->click();
        c.option->click();
        QTest::keyClicks(f->soktext, QString::fromLatin1(c.text));
        enter(f->soktext);
        EXPECT_EQ(f->prodnr->text(), QString::fromLatin1(c.visat)) << c.text;
        EXPECT_FALSE(f->soktext->isVisible());
        EXPECT_FALSE(f->Sokgrupp->isVisible());
    }
}

TEST_F(Prod10Db, SokningenGerForstaIGruppenOchLamnarProduktenNarIngetHittas) {
    // G7 is stored before G5 on purpose. The group search must give G5, the lowest number, and not
    // the row that was written first. Both codes are ten zeros followed by the number, twelve
    // characters in all.
    for (const char* nr : {"G7", "G5"})
        rad(QStringLiteral("Produktreg"),
            {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Eankod"),
             QStringLiteral("Produktgrupp")},
            {QString::fromLatin1(nr), QStringLiteral("Spackel"),
             QStringLiteral("0000000000%1").arg(QLatin1String(nr)), QStringLiteral("SP")});
    // A short code is filled with zeros before the comparison, so "G7" finds 0000000000G7, while
    // the full code finds G5 as it stands. The last three cases match nothing and must leave A1
    // current.
    const struct {
        Produktsokval val;
        const char* text;
        const char* hittad; // the current product afterwards
    } fall[] = {{Produktsokval::Grupp, "sp", "G5"},         {Produktsokval::Ean, "G7", "G7"},
                {Produktsokval::Ean, "0000000000G5", "G5"}, {Produktsokval::Namn, "Lack", "B2"},
                {Produktsokval::Nummer, "C3", "C3"},        {Produktsokval::Grupp, "XX", "A1"},
                {Produktsokval::Ean, "999", "A1"},          {Produktsokval::Nummer, "Z9", "A1"}};
    for (const auto& c : fall) {
        // Makes A1 current before each search. Without this a search that finds nothing would
        // leave the previous case's product, and the expected A1 could not show that the product
        // was kept.
        ASSERT_EQ(hamtaprodukt(s(), QStringLiteral("A1"), QStringLiteral("Prodnummer"), QString()),
                  QStringLiteral("JA"));
        sokprodukt(s(), QString::fromLatin1(c.text), c.val, false);
        EXPECT_EQ(s().aktprodnummer, QString::fromLatin1(c.hittad)) << c.text;
    }
}

TEST_F(Prod10Db, BehorighetsnivaTreNekasOchFyraFarBaraTitta) {
    s().behorighetsniva = 3;
    // Built without fonster(), because this window must never come up. aktiveras() is called by
    // hand, and the refusal shows as a message and a window that stays hidden.
    f = std::make_unique<Prod10>(s());
    f->aktiveras();
    EXPECT_TRUE(f->isHidden());
    EXPECT_TRUE(dialogtest::visadeTexter().contains(QStringLiteral("Behörighet saknas !!")));

    // Level 4 opens the window empty and with save and delete disabled, but a lookup still fills
    // it.
    s().behorighetsniva = 4;
    fonster();
    EXPECT_EQ(f->prodnr->text(), QString());
    EXPECT_FALSE(f->Godkanna->isEnabled());
    EXPECT_FALSE(f->radera->isEnabled());
    sok(QStringLiteral("B2"));
    EXPECT_EQ(f->prodnamn->text(), QStringLiteral("Lack"));
    // Even a save reached another way is refused.
    skriv(f->prodnamn, QStringLiteral("Ändrad"));
    // A disabled QPushButton ignores click(), so the handlers are called directly. That proves
    // they check the level themselves and do not rely on the buttons being disabled.
    f->Godkanna_Click();
    f->radera_Click();
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Prodnamn")).toString(),
        QStringLiteral("Lack"));
    EXPECT_EQ(antalRader(QStringLiteral("Produktreg")), 3);
}

TEST_F(Prod10Db, LagerSomAnnanArbetsplatsBokatSkrivsInteOver) {
    fonster();
    sok(QStringLiteral("B2"));
    // Workstation B books stock on the product while it is shown here.
    Session b = s();
    // Stock goes from 12 to 15 in the database while the window still shows 12. The return value 1
    // confirms that the booking reached one product.
    ASSERT_EQ(flyttalager(b, QStringLiteral("B2"), 3), 1);
    skriv(f->Utpris[0], QStringLiteral("55"));
    // Only the price was typed. The stock box still holds the old 12, and writing it back would
    // wipe out the three booked by the other workstation.
    f->Godkanna->click();
    // The save shows that it went through.
    ASSERT_NE(f->findChild<QLabel*>(QStringLiteral("kvittens")), nullptr);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("kvittens"))->text(),
              QStringLiteral("Produkten B2 är sparad."));
    EXPECT_TRUE(f->findChild<QLabel*>(QStringLiteral("kvittens"))->isVisible());
    EXPECT_EQ(lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Antal")).toDouble(),
              15);
    EXPECT_EQ(Money::franVariant(
                  lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Utpris1"))),
              Money::kronor(55));

    // A figure typed here is a change of the stock: it is added to what the others booked.
    flyttalager(b, QStringLiteral("B2"), -1);
    // The booking above took the stored stock from 15 to 14, while the window still counts from
    // 12. Typing 14 is thus a change of +2, and 14 + 2 gives 16. Storing the typed figure as it
    // stands would give 14 and lose the other bookings.
    skriv(f->antal, QStringLiteral("14"));
    f->Godkanna->click();
    EXPECT_EQ(lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Antal")).toDouble(),
              16);
    // Saving again without typing changes nothing more.
    f->Godkanna->click();
    EXPECT_EQ(lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Antal")).toDouble(),
              16);
}

TEST_F(Prod10Db, NyProduktSparasMedSinaFalt) {
    fonster();
    sok(QStringLiteral("B2"));
    // A comment from the previous product, put in to show that Nyprod keeps this box while it
    // resets the others checked below. It is later stored with N1.
    f->comment1->setText(QStringLiteral("gammal"));
    f->Nyprod->click();
    for (QLineEdit* e : {f->prodnr, f->prodnamn, f->Eankod, f->Leverantor, f->FROM})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    // Amounts start at 0, but the price factor starts at 1 and the contribution boxes start empty.
    for (QLineEdit* e : {f->Inpris, f->antal, f->Grundpris, f->Utpris[0], f->Utpris[6], f->Reapris})
        EXPECT_EQ(e->text(), QStringLiteral("0")) << e->objectName().toStdString();
    EXPECT_EQ(f->Prisfaktor->text(), QStringLiteral("1"));
    EXPECT_EQ(f->Teckningsbidrag[0]->text(), QString());
    EXPECT_EQ(f->comment1->text(), QStringLiteral("gammal"));
    EXPECT_TRUE(f->prodnr->hasFocus());

    // The blanks around the number must be removed when saving, since the row is looked for as N1
    // below.
    skriv(f->prodnr, QStringLiteral(" N1 "));
    // The apostrophe would end a text literal in SQL put together from strings, so the name has to
    // be stored exactly as typed.
    skriv(f->prodnamn, QStringLiteral("O'Neils lasyr"));
    skriv(f->antal, QStringLiteral("4"));
    skriv(f->Eankod, QStringLiteral("12345678"));
    // The zeros are added when the box is left, not while typing: eight digits get four zeros in
    // front.
    lamna(f->Eankod);
    EXPECT_EQ(f->Eankod->text(), QStringLiteral("000012345678"));
    skriv(f->Reapris, QStringLiteral("3"));
    f->Prislista->setChecked(true);
    f->Godkanna->click();
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty()) << dialogtest::visadeTexter().join(u'|').toStdString();
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("N1"), QStringLiteral("Prodnamn")).toString(),
        QStringLiteral("O'Neils lasyr"));
    EXPECT_EQ(lagrat(QStringLiteral("Produktreg"), QStringLiteral("N1"), QStringLiteral("Antal")).toDouble(),
              4);
    EXPECT_EQ(lagrat(QStringLiteral("Produktreg"), QStringLiteral("N1"), QStringLiteral("Eankod")).toString(),
              QStringLiteral("000012345678"));
    // The Reapris box is stored in the column Rabattpris.
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("N1"), QStringLiteral("Rabattpris")).toInt(), 3);
    EXPECT_EQ(lagrat(QStringLiteral("Produktreg"), QStringLiteral("N1"), QStringLiteral("Prislista")).toInt(),
              1);
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("N1"), QStringLiteral("Komment1")).toString(),
        QStringLiteral("gammal"));

    // Nyprod on a stored product's number keeps its stock: nothing was looked up to change it from.
    f->Nyprod->click();
    skriv(f->prodnr, QStringLiteral("B2"));
    skriv(f->prodnamn, QStringLiteral("Lack ny"));
    // After Nyprod the stock box shows 0 and was not typed in. The save changes the name of the
    // existing B2 but must not take that 0 as its new stock.
    f->Godkanna->click();
    EXPECT_EQ(lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Antal")).toDouble(),
              12);
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Prodnamn")).toString(),
        QStringLiteral("Lack ny"));
}

TEST_F(Prod10Db, TabFoljerRutornaSomDeStar) {
    fonster();
    // Pairs of a box and the one Tab should reach from it.
    const QList<std::pair<QWidget*, QWidget*>> steg{{f->prodnr, f->prodnamn},
                                                    {f->Antiforp, f->enhet},
                                                    {f->Inpris, f->Grundpris},
                                                    {f->Grundrab, f->Prisfaktor}};
    for (const auto& [fran, till] : steg) {
        // The focus is set anew for every pair, so one wrong step does not make the following
        // pairs fail too.
        fran->setFocus();
        QTest::keyClick(fran, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), till) << fran->objectName().toStdString();
    }
}

TEST_F(Prod10Db, TomPrisfaktorSparasSomEtt) {
    // Typed over the shown product without "Ny produkt", as a new shop does in an empty window.
    fonster();
    skriv(f->prodnr, QStringLiteral("N2"));
    skriv(f->prodnamn, QStringLiteral("Fasadfarg"));
    // The factor is emptied, and both the stored row and the session's current product must get 1
    // in its place.
    skriv(f->Prisfaktor, QString());
    f->Godkanna->click();
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("N2"), QStringLiteral("Prisfaktor")).toDouble(),
        1);
    EXPECT_EQ(s().aktprodprisfaktor, 1);
}

TEST_F(Prod10Db, EanregelnFyllerMedNollorOchKortar) {
    fonster();
    // Shorter codes are filled to twelve characters, so "1" gets eleven zeros. Codes of 12 and 13
    // digits stay as they are, and an empty box stays empty instead of becoming twelve zeros.
    const struct {
        const char* in;
        const char* ut;
    } fall[] = {{"12345678", "000012345678"},
                {"1", "000000000001"},
                {"123456789012", "123456789012"},
                {"1234567890123", "1234567890123"},
                {"", ""}};
    for (const auto& c : fall) {
        skriv(f->Eankod, QString::fromLatin1(c.in));
        lamna(f->Eankod);
        EXPECT_EQ(f->Eankod->text(), QString::fromLatin1(c.ut)) << c.in;
    }
}

TEST_F(Prod10Db, SparningSomInteGarVisarVarforOchLamnarProduktenOrord) {
    fonster();
    sok(QStringLiteral("B2"));
    // Each case pairs an edit that makes the product impossible to save with the one message it
    // must give.
    struct {
        std::function<void()> andra;
        const char* meddelande;
    } fall[] = {
        {[this] { skriv(f->prodnr, QString()); }, "Produkten sparades inte: produktnummer saknas."},
        {[this] { skriv(f->antal, QStringLiteral("-")); },
         "Produkten sparades inte: \"Antal\" är inget tal."},
        {[this] {
             // This case saves in delayed mode, with a valid date so that the group is the only
             // thing wrong. The group typed has 13 characters against the 10 allowed, and no row
             // may appear in fordrojd.
             f->fordoption->click();
             skriv(f->Fordatum, QStringLiteral("2010-07-01"));
             skriv(f->Prodgrl, QStringLiteral("GRUPP12345678"));
         },
         "Produkten sparades inte: \"Produkt grupp\" får vara högst 10 tecken."},
    };
    for (auto& c : fall) {
        // Fetches B2 afresh, because the previous case left its own bad value in the window.
        sok(QStringLiteral("B2"));
        // A click toggles the option, so it is clicked only when it is on. The cases then start in
        // ordinary mode whatever their order.
        if (f->fordoption->isChecked()) f->fordoption->click();
        // A valid change made in every case. If the stored name is still Lack afterwards, no part
        // of the product was written.
        skriv(f->prodnamn, QStringLiteral("Får inte sparas"));
        c.andra();
        // Emptied just before the save, so the comparison covers the messages from this click and
        // proves there was exactly one.
        dialogtest::rensaVisade();
        f->Godkanna->click();
        EXPECT_EQ(dialogtest::visadeTexter(), QStringList{QString::fromUtf8(c.meddelande)});
        EXPECT_EQ(
            lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Prodnamn")).toString(),
            QStringLiteral("Lack"));
        EXPECT_EQ(antalRader(QStringLiteral("fordrojd")), 0);
    }
}

TEST_F(Prod10Db, DatabasensNejLamnarDenSparadeProduktenOchSagsTill) {
    // The database refuses every change of Produktreg.
    if (miljo->backend() == Backend::PostgreSQL) {
        // A PostgreSQL trigger runs a function, which must exist before the trigger is created.
        // SQLite takes the refusal directly in the trigger body. Both stop UPDATE and leave INSERT
        // alone, and both are set after the products were stored.
        miljo->kor(QStringLiteral("CREATE FUNCTION neka() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                  "'nekad'; END $$ LANGUAGE plpgsql"));
        miljo->kor(QStringLiteral(
            "CREATE TRIGGER nej BEFORE UPDATE ON Produktreg FOR EACH ROW EXECUTE FUNCTION neka()"));
    } else {
        miljo->kor(QStringLiteral(
            "CREATE TRIGGER nej BEFORE UPDATE ON Produktreg BEGIN SELECT RAISE(ABORT, 'nekad'); END"));
    }
    fonster();
    sok(QStringLiteral("B2"));
    skriv(f->prodnamn, QStringLiteral("Ny"));
    f->Godkanna->click();
    ASSERT_EQ(dialogtest::visade().size(), 1);
    // Only the opening words are compared, so the rest of the message may differ between the
    // databases.
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(QStringLiteral("Produkten kunde inte sparas")));
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Prodnamn")).toString(),
        QStringLiteral("Lack"));
    EXPECT_EQ(antalRader(QStringLiteral("Produktreg")), 3);
}

TEST_F(Prod10Db, RaderaTarBortDenVisadeProduktenEfterFraga) {
    fonster();
    sok(QStringLiteral("B2"));
    f->radera->click(); // no answer: Cancel
    EXPECT_EQ(antalRader(QStringLiteral("Produktreg")), 3);
    EXPECT_EQ(dialogtest::visade().last().text, QStringLiteral("Vill du verkligen ta bort produkten ?"));

    // The answer is prepared before the click, since the question is asked and answered while
    // click() runs.
    dialogtest::svaraJa();
    f->radera->click();
    EXPECT_EQ(antalRader(QStringLiteral("Produktreg")), 2);
    EXPECT_TRUE(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Prodnamn")).isNull());
    // After the delete the window moves on to the product that followed B2.
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("C3"));

    // A number that no product has: nothing is deleted and the user is told.
    skriv(f->prodnr, QStringLiteral("X9"));
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    f->radera->click();
    EXPECT_EQ(antalRader(QStringLiteral("Produktreg")), 2);
    EXPECT_EQ(dialogtest::visadeTexter().last(),
              QStringLiteral("Produkten X9 finns inte, inget har tagits bort."));
}

TEST_F(Prod10Db, FordrojdaPriserLasesSparasOchRaderasForSig) {
    fonster();
    sok(QStringLiteral("B2"));
    f->fordoption->click();
    EXPECT_TRUE(f->Fordatum->isVisible());
    EXPECT_TRUE(f->Fordatum->hasFocus());
    skriv(f->Fordatum, QStringLiteral("2010-07-01"));
    skriv(f->Utpris[0], QStringLiteral("99"));
    // With the option on, the save goes to fordrojd under product number and date. The product
    // itself keeps its price of 50 until then, as checked below.
    f->Godkanna->click();
    EXPECT_EQ(antalRader(QStringLiteral("fordrojd"), QStringLiteral("Prodnummer = ? AND datum = ?"),
                         {QStringLiteral("B2"), QStringLiteral("2010-07-01")}),
              1);
    EXPECT_EQ(Money::franVariant(
                  lagrat(QStringLiteral("Produktreg"), QStringLiteral("B2"), QStringLiteral("Utpris1"))),
              Money::kronor(50));

    // A lookup in delayed mode reads the delayed row and its date; a product without one keeps the shown.
    f->Fordatum->clear();
    // The date box was emptied first, so the date that appears can only come from the stored
    // delayed row.
    sok(QStringLiteral("B2"));
    EXPECT_EQ(f->Fordatum->text(), QStringLiteral("2010-07-01"));
    EXPECT_EQ(f->Utpris[0]->text(), QStringLiteral("99,00"));
    sok(QStringLiteral("C3"));
    EXPECT_EQ(f->prodnr->text(), QStringLiteral("B2"));

    // The delete takes away the delayed row shown, not the product.
    dialogtest::svaraJa();
    f->radera->click();
    EXPECT_EQ(antalRader(QStringLiteral("fordrojd")), 0);
    EXPECT_EQ(antalRader(QStringLiteral("Produktreg")), 3);
}

TEST_F(Prod10Db, WebbfaltVisasBaraForWww) {
    fonster();
    EXPECT_FALSE(f->longnamnt->isVisible());
    EXPECT_FALSE(f->undergruppt->isVisible());
    EXPECT_TRUE(f->nyhetv->isVisible());
    // The old window is dropped and a new one built after the session has changed, so the web
    // fields are judged from the new setting.
    f.reset();
    s().ftgspecialversion = QStringLiteral("WWW");
    rad(QStringLiteral("Produktreg"),
        {QStringLiteral("Prodnummer"), QStringLiteral("Longnamn"), QStringLiteral("Nyhet")},
        {QStringLiteral("W1"), QStringLiteral("Lång beskrivning"), 1});
    fonster();
    EXPECT_TRUE(f->longnamnt->isVisible());
    // W1 sorts last and is not the product the window opens on, so it has to be looked up before
    // its web fields can be read.
    sok(QStringLiteral("W1"));
    EXPECT_EQ(f->longnamnt->toPlainText(), QStringLiteral("Lång beskrivning"));
    EXPECT_TRUE(f->nyhetv->isChecked());
}

TEST_F(Prod10Db, LagretKanInteSkrivasNarForetagetSaSager) {
    // Set before the window is built, which then disables the stock box so that no figure can be
    // typed into it.
    s().ftglagerred = 1;
    fonster();
    EXPECT_FALSE(f->antal->isEnabled());
}

} // namespace
