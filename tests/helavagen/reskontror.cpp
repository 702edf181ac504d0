// The ledgers of the whole road: a customer's payment approved in the payment window, and the supplier
// ledger's payment run.
#include "../suppliers/levmiljo.h"
#include "core/fonster/fonster.h"
#include "customers/fonster/kundresbet.h"
#include "customers/fonster/kundresk.h"
#include "helavagen.h"
#include "printing/utskriftsenhet.h"
#include "suppliers/fonster/levresreg.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace helavagen {

// A failed ASSERT ends only this function, not the test; the caller checks for itself that the
// invoice has left the customer ledger.
void kundbetalning(Session& s, const QString& fakturanummer) {
    auto* resk = qobject_cast<Kundresk*>(oppnaFonster(u"Kundresk"_s, s));
    ASSERT_NE(resk, nullptr);
    resk->Betalningar->trigger();
    auto* f = qobject_cast<Kundresbet*>(oppetFonster(u"Kundresbet"_s, s));
    ASSERT_NE(f, nullptr);
    visaAktivt(f);
    QTableView* g = f->TDBGrid1;
    g->setFocus();
    g->setCurrentIndex(f->Data1->index(0, Kundresbet::KolFakturanr));
    g->edit(g->currentIndex());
    // The cell's editor is a child of the grid's viewport and exists only once editing has begun.
    // Hidden line edits are passed over, and the last visible one is used.
    QLineEdit* e = nullptr;
    for (QLineEdit* l : g->viewport()->findChildren<QLineEdit*>())
        if (l->isVisible()) e = l;
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, fakturanummer);
    QTest::keyClick(e, Qt::Key_Return);
    // Qt's item delegates commit on Enter through a queued call, so the event loop must run before
    // the total is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->Totalt->text().isEmpty());
    // Bank giro is expected as the window's own choice; it is not picked here.
    EXPECT_EQ(f->Bettyp->currentText(), u"Bankgiro"_s);
    f->betid->setText(u"4711"_s);
    QTest::mouseClick(f->godkannaid, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visadeTexter().isEmpty()) << dialogtest::visadeTexter().join(u'\n').toStdString();
    dialogtest::rensaVisade();
}

// With invoices due 2010-06-28 and 2010-08-17 and tom 2010-06-30, the first is paid and one stays
// in the ledger.
void levbetalning(Session& s, const QString& tom) {
    auto* f = qobject_cast<Levresreg*>(oppnaFonster(u"Levresreg"_s, s));
    ASSERT_NE(f, nullptr);
    visaAktivt(f);
    QTest::mouseClick(f->manueloption, Qt::LeftButton);
    skrivIn(f->urvaltext, tom);
    enter(f->urvaltext);
    EXPECT_GT(f->Data1->rowCount(), 0);
    // Emptied so that the comparison below sees the approval question alone. The yes is set before
    // the click because the question comes up during it.
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    QTest::mouseClick(f->Utskrifter, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"\nGodkänns betalningen ?"_s});
    dialogtest::rensaVisade();
}

} // namespace helavagen
