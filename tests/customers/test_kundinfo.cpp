// The customer note: the stored text per customer and company, and the window beside the customer card.
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "customers/kundanteckning.h"
#include "customers/fonster/kundfonster.h"
#include "customers/fonster/kundinfo.h"
#include "customers/fonster/kundr.h"
#include "kundmiljo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks the customer note at two levels: the functions that store and fetch it for a session, and
// the window that edits it beside the customer card. The note window takes its customer from the
// card, so a window test first brings up the card with a customer, opens the note from there and
// then activates it. Results are read back from the kundinfo table itself, so a doubled row or a
// write to the wrong company shows. The windows must be registered before one is opened, and they
// are deleted before the database is torn down.
class KundinfoDb : public KundDb {
protected:
    void SetUp() override {
        KundDb::SetUp();
        registreraKundfonster();
    }
    void TearDown() override {
        // A window the test never opened gives a null pointer here, which delete accepts.
        for (const char* namn : {"Kundr", "Kundinfo"})
            delete oppetFonster(QLatin1String(namn), s());
        KundDb::TearDown();
    }
    // Returns the text of every matching row, so comparing with a one-element list checks both
    // that there is one row and what it holds. An empty klient means the session's own company.
    QStringList rader(const QString& nr, const QString& klient = {}) {
        const Resultat r =
            serverlasning(s(), QStringLiteral("SELECT Text FROM kundinfo WHERE ClientId = ? AND Kundnr = ?"),
                          {klient.isEmpty() ? s().klientid : klient, nr});
        QStringList t;
        for (int i = 0; i < r.antal(); ++i)
            t << r.text(i, QStringLiteral("Text"));
        return t;
    }
    // The card showing that customer and the note window made active beside it.
    Kundinfo& anteckning(const QString& nr) {
        auto* kort = qobject_cast<Kundr*>(oppnaFonster(QStringLiteral("Kundr"), s()));
        // setText alone looks nothing up, so Kundnr_Enter is called to load the customer. This has
        // to come before the click on Bearb, since the note follows the customer the card shows.
        kort->Kundnr->setText(nr);
        kort->Kundnr_Enter();
        QTest::mouseClick(kort->Bearb, Qt::LeftButton);
        auto* f = qobject_cast<Kundinfo*>(oppetFonster(QStringLiteral("Kundinfo"), s()));
        EXPECT_NE(f, nullptr);
        f->aktiveras();
        return *f;
    }
};

TEST_F(KundinfoDb, SparadTvaGangerGerEnRadMedSenasteTexten) {
    sparakundinfo(s(), QStringLiteral("120"), QStringLiteral("Första"));
    sparakundinfo(s(), QStringLiteral("120"), QStringLiteral("Andra"));
    EXPECT_EQ(rader(QStringLiteral("120")), QStringList{QStringLiteral("Andra")});
    EXPECT_EQ(hamtakundinfo(s(), QStringLiteral("120")), QStringLiteral("Andra"));
    // A customer without a note gives an empty text, not an error.
    EXPECT_EQ(hamtakundinfo(s(), QStringLiteral("121")), QString());
}

TEST_F(KundinfoDb, TvaForetagsAnteckningarArOberoende) {
    sparakundinfo(s(), QStringLiteral("120"), QStringLiteral("Vår kund"));
    // The copied session differs only in its company id, so both companies write customer 120 to
    // the same table.
    Session annan = s();
    annan.klientid = QStringLiteral("ANNAN");
    sparakundinfo(annan, QStringLiteral("120"), QStringLiteral("Deras kund"));
    sparakundinfo(s(), QStringLiteral("120"), QStringLiteral("Vår kund igen"));
    EXPECT_EQ(rader(QStringLiteral("120")), QStringList{QStringLiteral("Vår kund igen")});
    EXPECT_EQ(rader(QStringLiteral("120"), QStringLiteral("ANNAN")),
              QStringList{QStringLiteral("Deras kund")});
}

TEST_F(KundinfoDb, ForLangAnteckningVagrasOchDenLagradeFinnsKvar) {
    sparakundinfo(s(), QStringLiteral("120"), QStringLiteral("Lagrad"));
    // The limit is inclusive: kundinfoBredd characters are stored below, one more throws and
    // leaves the earlier row untouched.
    EXPECT_THROW(sparakundinfo(s(), QStringLiteral("120"), QString(kundinfoBredd + 1, QLatin1Char('x'))),
                 DbFel);
    EXPECT_EQ(rader(QStringLiteral("120")), QStringList{QStringLiteral("Lagrad")});
    sparakundinfo(s(), QStringLiteral("120"), QString(kundinfoBredd, QLatin1Char('x')));
    EXPECT_EQ(rader(QStringLiteral("120")).value(0).size(), kundinfoBredd);
}

TEST_F(KundinfoDb, FonstretVisarKortetsKundOchSparar) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    Kundinfo& f = anteckning(QStringLiteral("120"));
    EXPECT_EQ(f.knr->text(), QStringLiteral("120"));
    EXPECT_EQ(f.knm->text(), QStringLiteral("Anna Färg"));
    EXPECT_TRUE(f.Text1->toPlainText().isEmpty());
    // Apostrophes, commas and line breaks are stored and shown as typed.
    const QString text = QStringLiteral("Ring före leverans, gärna till O'Brien.\nPorten är på baksidan.");
    f.Text1->setFocus();
    // Section 0 is the text before the line break and section 1 the text after it; the break
    // itself is typed as a Return key.
    tangenter(f.Text1, text.section(QLatin1Char('\n'), 0, 0));
    QTest::keyClick(f.Text1, Qt::Key_Return);
    tangenter(f.Text1, text.section(QLatin1Char('\n'), 1, 1));
    ASSERT_EQ(f.Text1->toPlainText(), text);
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    EXPECT_EQ(rader(QStringLiteral("120")), QStringList{text});

    // An empty note is stored as an empty text, still one row.
    f.Text1->clear();
    QTest::mouseClick(f.Spara, Qt::LeftButton);
    EXPECT_EQ(rader(QStringLiteral("120")), QStringList{QString()});
}

TEST_F(KundinfoDb, AnteckningenFoljerKortetsKund) {
    kund(QStringLiteral("120"), QStringLiteral("Anna Färg"));
    kund(QStringLiteral("13"), QStringLiteral("Bertil Måleri"));
    sparakundinfo(s(), QStringLiteral("120"), QStringLiteral("Annas"));
    sparakundinfo(s(), QStringLiteral("13"), QStringLiteral("Bertils"));
    Kundinfo& f = anteckning(QStringLiteral("120"));
    EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("Annas"));

    // Typed, not saved, and back from the card still on the same customer: the typing stays.
    f.Text1->setFocus();
    QTest::keyClicks(f.Text1, QStringLiteral(" och mer"));
    // The card still shows 120, so this activation must not reload the stored "Annas" over the
    // typed text.
    f.aktiveras();
    EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("Annas och mer"));

    // The card moves on: the note is the other customer's.
    auto* kort = qobject_cast<Kundr*>(oppetFonster(QStringLiteral("Kundr"), s()));
    // Numbers sort as text, "120" before "13", so one step forward leads to Bertil.
    QTest::mouseClick(kort->Framat, Qt::LeftButton);
    ASSERT_EQ(kort->Kundnr->text(), QStringLiteral("13"));
    f.aktiveras();
    EXPECT_EQ(f.knr->text(), QStringLiteral("13"));
    EXPECT_EQ(f.knm->text(), QStringLiteral("Bertil Måleri"));
    EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("Bertils"));
    // Moving to another customer drops the unsaved " och mer"; nothing is written for 120.
    EXPECT_EQ(rader(QStringLiteral("120")), QStringList{QStringLiteral("Annas")});
}

} // namespace
