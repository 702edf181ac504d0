// The layout editor driven as a user drives it: load a kind, edit cells in the grid, save, reset.
#include "printing/fonster/utskrifter.h"
#include "printing/skrivare.h"
#include "printing/utskrposition.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class UtskrifterDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapatabell(s(), u"utskrposition"_s);
        skapaallaarbetstabeller(s());
        oppna();
    }
    void TearDown() override {
        f.reset();
        DbTest::TearDown();
    }
    void oppna() {
        f = std::make_unique<Utskrifter>(s());
        f->show();
    }
    // Types a value into a cell of the grid and presses Enter, as a user edits it.
    void skrivICell(int rad, const QString& kolumn, const QString& text) {
        QSqlTableModel* m = f->Data1;
        const QModelIndex i = m->index(rad, m->fieldIndex(kolumn));
        f->TDBGrid1->setCurrentIndex(i);
        f->TDBGrid1->edit(i);
        QWidget* editor = f->TDBGrid1->indexWidget(i);
        if (!editor) editor = f->TDBGrid1->viewport()->findChild<QAbstractSpinBox*>();
        if (!editor) editor = f->TDBGrid1->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor) << kolumn.toStdString();
        if (auto* sb = qobject_cast<QAbstractSpinBox*>(editor)) sb->selectAll();
        if (auto* le = qobject_cast<QLineEdit*>(editor)) le->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QVariant cell(int rad, const QString& kolumn) const {
        return f->Data1->data(f->Data1->index(rad, f->Data1->fieldIndex(kolumn)));
    }
    Resultat lagrat(const QString& typ) {
        return serverlasning(s(),
                             u"SELECT positnr, namn, xpos, ypos FROM utskrposition WHERE clientid = ? AND "
                             "utskrifttyp = ? ORDER BY positnr"_s,
                             {s().klientid, typ});
    }
    std::unique_ptr<Utskrifter> f;
};

// Where an invoice puts its title: the label of position 1 at that position's place.
QPointF rubrikensPlats(Session& s) {
    const Positionslayout& pos = utskrpositioner(s, fakturatyp);
    Inspelning insp;
    Skrivare p(s);
    p.skrivtypsnittrubrik();
    p.skrivtext(pos[1].svenska, int(pos[1].x()), int(pos[1].y()));
    p.avsluta();
    return insp.dokument.value(0).allaTexter().value(0).pos;
}

} // namespace

TEST_F(UtskrifterDb, FonstretOppnasTomt) {
    EXPECT_EQ(f->objectName(), u"Utskrifter"_s);
    EXPECT_EQ(f->windowTitle(), u"Utskrifter - inställningar"_s);
    EXPECT_EQ(f->titel->text(), s().programtitel + u" - Utskriftspositioner"_s);
    EXPECT_EQ(f->spara->text(), u"Spara förändringarna"_s);
    EXPECT_EQ(f->stdfakturapos->text(), u"Std faktura positioner"_s);
    EXPECT_EQ(f->stdfolje->text(), u"Std följesedelpositioner"_s);
    EXPECT_EQ(f->STDkvitto->text(), u"Std kvittopositioner"_s);
    EXPECT_EQ(f->Data1->rowCount(), 0);
    EXPECT_TRUE(f->utyp->text().isEmpty());
    QTest::mouseClick(f->Editkvitto, Qt::LeftButton);
    EXPECT_EQ(f->Data1->rowCount(), 50);
    f.reset();
    oppna(); // opened again: empty, whatever was being edited before
    EXPECT_EQ(f->Data1->rowCount(), 0);
    EXPECT_TRUE(f->utyp->text().isEmpty());
}

TEST_F(UtskrifterDb, EditeraVisarSinaRaderOavsettVadSomLagrats) {
    aterstallpositioner(s(), foljesedeltyp);
    miljo->kor(u"DELETE FROM utskrposition WHERE positnr > 10"_s);
    const QList<std::tuple<QPushButton*, QString, int>> fall{
        {f->Editfakt, fakturatyp, 95}, {f->editfolje, foljesedeltyp, 73}, {f->Editkvitto, kvittotyp, 50}};
    for (const auto& [knapp, typ, antal] : fall) {
        SCOPED_TRACE(typ.toStdString());
        QTest::mouseClick(knapp, Qt::LeftButton);
        EXPECT_EQ(f->utyp->text(), typ);
        ASSERT_EQ(f->Data1->rowCount(), antal);
        for (int i = 0; i < antal; ++i) {
            EXPECT_EQ(cell(i, u"Positnr"_s).toInt(), i + 1);
            EXPECT_EQ(cell(i, u"Utskrifttyp"_s).toString(), typ);
        }
    }
    // A company without a stored invoice layout sees the built-in one, which its invoices print with.
    QTest::mouseClick(f->Editfakt, Qt::LeftButton);
    EXPECT_EQ(cell(0, u"XPos"_s).toDouble(), standardfakturapositioner()[0].xpos);
    EXPECT_EQ(cell(0, u"Namn"_s).toString(), standardfakturapositioner()[0].namn);
    // Rows 11-73 of the delivery note keep what the session's layout held from the reset.
    QTest::mouseClick(f->editfolje, Qt::LeftButton);
    EXPECT_EQ(cell(72, u"Namn"_s).toString(), u"Radhöjd "_s);
    EXPECT_EQ(cell(72, u"XPos"_s).toDouble(), 4);
}

TEST_F(UtskrifterDb, SparadePositionerGallerGenastForUtskrifterna) {
    aterstallpositioner(s(), fakturatyp);
    aterstallpositioner(s(), kvittotyp);
    EXPECT_NEAR(rubrikensPlats(s()).x(), 160, 1e-9);

    QTest::mouseClick(f->Editfakt, Qt::LeftButton);
    skrivICell(0, u"XPos"_s, u"150"_s);
    skrivICell(0, u"YPos"_s, u"5"_s);
    skrivICell(1, u"Positnr"_s, u"77"_s);         // position numbers follow the rows
    skrivICell(2, u"Utskrifttyp"_s, u"Kvitto"_s); // the kind comes from utyp
    QList<int> varden;
    QObject::connect(f->Progress, &QProgressBar::valueChanged, f.get(), [&](int v) { varden.append(v); });
    QTest::mouseClick(f->spara, Qt::LeftButton);

    const Resultat r = lagrat(fakturatyp);
    ASSERT_EQ(r.antal(), 95);
    EXPECT_EQ(r.tal(0, u"xpos"_s), 150);
    EXPECT_EQ(r.tal(0, u"ypos"_s), 5);
    for (int i = 0; i < 95; ++i)
        EXPECT_EQ(r.heltal(i, u"positnr"_s), i + 1);
    EXPECT_EQ(lagrat(kvittotyp).antal(), 50);
    // Reading 5 to 99, then 5, then writing 6 to 100.
    ASSERT_FALSE(varden.isEmpty());
    EXPECT_EQ(varden.first(), 5);
    EXPECT_TRUE(varden.contains(99));
    EXPECT_EQ(varden.last(), 100);
    EXPECT_EQ(f->Data1->rowCount(), 95); // the grid keeps its rows

    // The invoice printed on this workstation uses the new place without a new login.
    const QPointF plats = rubrikensPlats(s());
    EXPECT_NEAR(plats.x(), 150, 1e-9);
    EXPECT_NEAR(plats.y(), 5, 1e-9);
}

TEST_F(UtskrifterDb, AterstallningFragarForstOchTommerGriden) {
    aterstallpositioner(s(), foljesedeltyp);
    QTest::mouseClick(f->editfolje, Qt::LeftButton);
    ASSERT_EQ(f->Data1->rowCount(), 73);

    QTest::mouseClick(f->stdfakturapos, Qt::LeftButton); // no answer: Cancel
    EXPECT_EQ(dialogtest::visade().value(0).text, u"Vill du verkligen återställa till standardvärden ?"_s);
    EXPECT_EQ(dialogtest::visade().value(0).titel, u"Varning!"_s);
    EXPECT_EQ(f->Data1->rowCount(), 73);
    EXPECT_TRUE(lagrat(fakturatyp).tom());

    dialogtest::svaraJa();
    QTest::mouseClick(f->stdfakturapos, Qt::LeftButton);
    EXPECT_EQ(lagrat(fakturatyp).antal(), 95);
    EXPECT_EQ(f->Data1->rowCount(), 0);
    EXPECT_EQ(f->utyp->text(), foljesedeltyp);
    EXPECT_EQ(f->Progress->value(), 100);

    // Saving right after a reset changes nothing.
    miljo->kor(u"UPDATE utskrposition SET namn = 'ändrad' WHERE utskrifttyp = ? AND positnr = 1"_s,
               {foljesedeltyp});
    QTest::mouseClick(f->spara, Qt::LeftButton);
    EXPECT_EQ(lagrat(foljesedeltyp).antal(), 73);
    EXPECT_EQ(lagrat(foljesedeltyp).text(0, u"namn"_s), u"ändrad"_s);
}
