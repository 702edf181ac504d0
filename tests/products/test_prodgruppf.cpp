// Product groups: loaded whole, saved whole in one go, printed from the list as loaded.
#include "core/fonster/fonster.h"
#include "printing/fonster/skriv.h"
#include "printing/rityta.h"
#include "products/fonster/prodgruppf.h"
#include "products/produktgrupper.h"
#include "produktmiljo.h"

#include <QAction>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <memory>

namespace {

// Tests the product group window and its printout against a test database. Rows go into
// prodgrupper with SQL before the window is built, edits then go in through key presses and button
// clicks, and lagrade() reads the table back, so the checks rest on what was stored and not on the
// window's own model. The drawing takes its groups from the session's prodgrupplista, which one
// test fills by hand to see where the rows land on the pages. The window lives in f and goes away
// before the base class tears down.
class ProdgruppfDb : public ProduktDb {
protected:
    // The interval is built from the code: "B" gets fron "BA" and tom "BZ", which is where the
    // "BA" in the expected rows comes from. An empty klient means the session's own client.
    void grupp(const QString& kod, const QString& namn, const QString& klient = {}) {
        miljo->kor(QStringLiteral("INSERT INTO prodgrupper (clientid, grupp, gruppnamn, gruppnummer, fron, "
                                  "tom) VALUES (?, ?, ?, ?, ?, ?)"),
                   {klient.isEmpty() ? s().klientid : klient, kod, namn, QStringLiteral("1"),
                    kod + QStringLiteral("A"), kod + QStringLiteral("Z")});
    }
    // Adding 1000 keeps the codes equally long, so 600 groups become G1001 to G1600 and sort as
    // text in number order.
    void mangaGrupper(int n) {
        miljo->kor(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO prodgrupper (clientid, grupp, gruppnamn) "
                           "SELECT ?, 'G' || CAST(1000 + i AS VARCHAR(10)), 'Grupp' FROM n")
                .arg(n),
            {s().klientid});
    }
    QStringList lagrade() {
        const Resultat r = serverlasning(
            s(),
            QStringLiteral(
                "SELECT grupp, gruppnamn, fron FROM prodgrupper WHERE clientid = ? ORDER BY grupp"),
            {s().klientid});
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut.append(r.text(i, QStringLiteral("grupp")) + u'|' + r.text(i, QStringLiteral("gruppnamn")) +
                      u'|' + r.text(i, QStringLiteral("fron")));
        return ut;
    }
    // Needs an active window, since the cell editor is found as the widget holding the focus. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    void skrivCell(int rad, int kolumn, const QString& text) {
        const QModelIndex i = f->Data1->index(rad, kolumn);
        f->TDBGrid1->setFocus();
        f->TDBGrid1->setCurrentIndex(i);
        f->TDBGrid1->edit(i);
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, text);
        enter(e);
        // Qt's standard delegate commits on Enter through a queued call, so the text may reach the
        // model only once events have run.
        QApplication::processEvents();
    }
    void TearDown() override {
        f.reset();
        delete oppetFonster(QStringLiteral("skriv"), s());
        ProduktDb::TearDown();
    }
    std::unique_ptr<Prodgruppf> f;
};

TEST_F(ProdgruppfDb, SparasHelaUtanDubbletterOchUtanTak) {
    mangaGrupper(600);
    grupp(QStringLiteral("X"), QStringLiteral("Annans"), QStringLiteral("ANNAN"));
    f = std::make_unique<Prodgruppf>(s());
    visaAktivt(f.get());
    // 600 own groups plus the empty row for a new one, at index 600. The group of client ANNAN is
    // not counted.
    EXPECT_EQ(f->Data1->rowCount(), 601);
    skrivCell(600, Prodgruppf::KolGrupp, QStringLiteral("NY"));
    skrivCell(600, Prodgruppf::KolGruppnamn, QStringLiteral("O'Neil, lasyrer"));
    skrivCell(600, Prodgruppf::KolFrom, QStringLiteral("N1"));
    f->Spara->click();
    // The second save writes the whole list again; the count must stay at 601 and not grow.
    f->Spara->click();
    const QStringList l = lagrade();
    EXPECT_EQ(l.size(), 601);
    EXPECT_TRUE(l.contains(QStringLiteral("NY|O'Neil, lasyrer|N1")));
    EXPECT_EQ(
        antalRader(QStringLiteral("prodgrupper"), QStringLiteral("clientid = ?"), {QStringLiteral("ANNAN")}),
        1);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

TEST_F(ProdgruppfDb, RubrikernaOchVardenaSynsHela) {
    grupp(QStringLiteral("F10"), QStringLiteral("Färger"));
    f = std::make_unique<Prodgruppf>(s());
    visaAktivt(f.get());
    EXPECT_EQ(kappadeKolumner(f->TDBGrid1), QStringList());
}

TEST_F(ProdgruppfDb, EnGruppTasBortOchUtskriftenVisarListanSomDenLastes) {
    grupp(QStringLiteral("A"), QStringLiteral("Färg"));
    grupp(QStringLiteral("B"), QStringLiteral("Lack"));
    f = std::make_unique<Prodgruppf>(s());
    visaAktivt(f.get());
    f->TDBGrid1->setFocus();
    f->TDBGrid1->setCurrentIndex(f->Data1->index(0, 0));
    QTest::keyClick(f->TDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    f->Spara->click();
    EXPECT_EQ(lagrade(), QStringList{QStringLiteral("B|Lack|BA")});

    // The menu draws the groups as they were loaded on the preview window.
    f->Utskrfit->trigger();
    // The word class is needed to name the window type, as skriv is also the name of a test helper
    // function.
    auto* forhand = qobject_cast<class skriv*>(oppetFonster(QStringLiteral("skriv"), s()));
    ASSERT_NE(forhand, nullptr);
    const Rityta& c = *forhand->vsPrinter;
    EXPECT_TRUE(c.klart());
    QStringList grupper;
    // The group column is picked out by its x position, and its heading is skipped. A is still
    // expected although it was just deleted and saved.
    for (const Ritpost& p : c.dokument().texter(1))
        if (p.pos.x() == twipsTillMm(1140) && p.text != QLatin1String("Grupp")) grupper.append(p.text);
    EXPECT_EQ(grupper, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(ProdgruppfDb, UtskriftTrettiofyraPaForstaSidan) {
    for (int i = 1; i <= 34; ++i)
        s().prodgrupplista.append({QStringLiteral("G%1").arg(i), QStringLiteral("Namn"), {}, {}, {}});
    s().antalprodgrupper = 34;
    Rityta c(s());
    ritaprodgrupper(s(), c);
    // The 34th row fills the first page and opens the second at once, though no group is left for
    // it.
    ASSERT_EQ(c.antalsidor(), 2);
    const QList<Ritpost> ett = c.dokument().texter(1);
    ASSERT_FALSE(ett.isEmpty());
    EXPECT_EQ(ett[0].text, QStringLiteral("Produktgrupper"));
    EXPECT_DOUBLE_EQ(ett[0].typsnitt.storlek, 18);
    auto hitta = [](const QList<Ritpost>& t, const QString& text) -> const Ritpost* {
        for (const Ritpost& p : t)
            if (p.text == text) return &p;
        return nullptr;
    };
    const Ritpost* forsta = hitta(ett, QStringLiteral("G1"));
    const Ritpost* sista = hitta(ett, QStringLiteral("G34"));
    ASSERT_NE(forsta, nullptr);
    ASSERT_NE(sista, nullptr);
    EXPECT_NEAR(forsta->pos.y(), twipsTillMm(55 * 57), 1e-9);
    // Rows stand 5 units of 57 twips apart: 55 + 33 * 5 = 220 for the 34th.
    EXPECT_NEAR(sista->pos.y(), twipsTillMm(220 * 57), 1e-9);
    const QList<Ritpost> tva = c.dokument().texter(2);
    ASSERT_EQ(tva.size(), 5);
    EXPECT_EQ(tva[0].text, QStringLiteral("Grupp"));
    EXPECT_NEAR(tva[0].pos.y(), twipsTillMm(1140), 1e-9);
    EXPECT_FALSE(tva[0].typsnitt.fet);

    // No groups: the title block and the heading only.
    s().prodgrupplista.clear();
    s().antalprodgrupper = 0;
    // Drawn on the same surface as before: one page afterwards shows that a new drawing replaces
    // the old one.
    ritaprodgrupper(s(), c);
    EXPECT_EQ(c.antalsidor(), 1);
    EXPECT_EQ(c.dokument().texter(1).size(), 8);
}

TEST_F(ProdgruppfDb, GrupperSomInteKundeLasasSkrivsInteOver) {
    raderatabell(s(), QStringLiteral("prodgrupper"));
    f = std::make_unique<Prodgruppf>(s());
    // The window was built while the table was missing, so it holds no loaded groups. The table
    // comes back with a row in it before the save, and that row must survive.
    skapatabell(s(), QStringLiteral("prodgrupper"));
    grupp(QStringLiteral("A"), QStringLiteral("Färg"));
    f->Spara->click();
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(lagrade(), QStringList{QStringLiteral("A|Färg|AA")});
}

} // namespace
