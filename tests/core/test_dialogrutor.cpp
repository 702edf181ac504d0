// The desktop's dialogs behind the dialog layer: Qt's own texts in the language of the login.
#include "core/fonster/dialogrutor.h"
#include "core/fonster/login.h"
#include "testmiljo.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

TEST(Dialogrutor, QtsEgnaTexterPaInloggningensSprak) {
    QTemporaryDir dir;
    const auto etikett = [&](QFileDialog::DialogLabel l) {
        std::unique_ptr<QFileDialog> d(nyFildialog(nullptr, dir.path(), u"Spara"_s, dir.path(), {}, true));
        return d->labelText(l);
    };
    installeraQtSprak(1);
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), u"File &name:"_s);
    EXPECT_EQ(etikett(QFileDialog::Reject), u"Avbryt"_s);
    installeraQtSprak(3);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), u"File &name:"_s);
    EXPECT_NE(etikett(QFileDialog::Reject), u"Avbryt"_s);
}

// Every text of Qt's own that a dialog shows: the labels, buttons, tool tips and menu entries, and the
// column headings of the file list.
QStringList synligaTexter(QWidget* d) {
    QStringList t;
    for (const QLabel* l : d->findChildren<QLabel*>())
        t << l->text();
    for (const QAbstractButton* b : d->findChildren<QAbstractButton*>())
        t << b->text() << b->toolTip();
    for (const QAction* a : d->findChildren<QAction*>())
        t << a->text();
    for (const QTreeView* v : d->findChildren<QTreeView*>())
        for (int k = 0; v->model() && k < v->model()->columnCount(); ++k)
            t << v->model()->headerData(k, Qt::Horizontal).toString();
    return t;
}

TEST(Dialogrutor, QtsEgnaTexterArSvenskaIFildialogenOchFragorna) {
    QTemporaryDir dir;
    const auto texter = [&](int sprak) {
        installeraQtSprak(sprak);
        QStringList t;
        for (bool spara : {true, false}) {
            std::unique_ptr<QFileDialog> d(
                nyFildialog(nullptr, dir.path(), u"Spara"_s, dir.path(), u"PDF-filer (*.pdf)"_s, spara));
            t += synligaTexter(d.get());
        }
        QMessageBox box(QMessageBox::Question, u"Varning!"_s, u"Fråga"_s,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok |
                            QMessageBox::Save | QMessageBox::Close);
        t += synligaTexter(&box);
        QLineEdit ruta;
        std::unique_ptr<QMenu> meny(ruta.createStandardContextMenu());
        for (const QAction* a : meny->actions())
            t << a->text();
        return t;
    };
    const QStringList engelska = texter(3);
    const QStringList svenska = texter(1);
    installeraQtSprak(3);
    ASSERT_EQ(engelska.size(), svenska.size());
    // The same in both languages: empty texts, the folder shown, and OK.
    const QStringList lika{QString(), u"OK"_s, u"&OK"_s, u"Spara"_s, u"Fråga"_s, u"PDF-filer (*.pdf)"_s};
    for (qsizetype i = 0; i < engelska.size(); ++i) {
        if (lika.contains(engelska[i]) || engelska[i].contains(dir.path())) continue;
        EXPECT_NE(svenska[i], engelska[i]) << engelska[i].toStdString();
    }
    EXPECT_TRUE(svenska.contains(u"Leta i:"_s));
    EXPECT_TRUE(svenska.contains(u"&Ja"_s) || svenska.contains(u"Ja"_s));
}

// The password window before the recipe window has its cancel button in the language of the login, as
// every message box has; one made before a login in another language follows it.
TEST(Dialogrutor, ReceptlosenordetsAvbrytPaInloggningensSprak) {
    Session s;
    const auto avbryt = [](const Login& l) {
        auto* b = l.findChild<QPushButton*>(u"cmdCancel"_s);
        return b ? b->text().remove(u'&') : QString();
    };
    installeraQtSprak(1);
    Login svensk(s);
    EXPECT_EQ(avbryt(svensk), u"Avbryt"_s);
    installeraQtSprak(3);
    Login engelsk(s);
    EXPECT_EQ(avbryt(engelsk), u"Cancel"_s);
    installeraQtSprak(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(avbryt(engelsk), u"Avbryt"_s);
    installeraQtSprak(3);
}

TEST(Dialogrutor, FildialogensKolumnerVisarSinaRubrikerHela) {
    QTemporaryDir dir;
    QFile f(dir.filePath(u"Faktura 10000.pdf"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    installeraQtSprak(1);
    std::unique_ptr<QFileDialog> d(nyFildialog(nullptr, dir.path(), u"Spara"_s, dir.path(), {}, true));
    d->setViewMode(QFileDialog::Detail);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    QTest::qWait(300);
    auto* v = d->findChild<QTreeView*>(u"treeView"_s);
    ASSERT_NE(v, nullptr);
    QHeaderView* h = v->header();
    // The file's row: its name, size, type and date, each whole.
    auto* filer = qobject_cast<QFileSystemModel*>(d->proxyModel()->sourceModel());
    ASSERT_NE(filer, nullptr);
    QModelIndex rad;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        rad = d->proxyModel()->mapFromSource(filer->index(f.fileName()));
        return rad.isValid() && !rad.siblingAtColumn(2).data().toString().isEmpty();
    }));
    QTest::qWait(100);
    for (int k = 0; k < v->model()->columnCount(); ++k) {
        const QString rubrik = v->model()->headerData(k, Qt::Horizontal).toString();
        EXPECT_GE(h->sectionSize(k), h->fontMetrics().horizontalAdvance(rubrik)) << rubrik.toStdString();
        const QString varde = rad.siblingAtColumn(k).data().toString();
        EXPECT_GE(h->sectionSize(k), v->fontMetrics().horizontalAdvance(varde)) << varde.toStdString();
    }
    installeraQtSprak(3);
}

// The message with a list, as the end of a price import shows its refused lines: the text, under it every
// item in a read-only list that scrolls, and one button under that. A list as long as a large file's fits
// the box without making it larger than the screen.
TEST(Dialogrutor, ListrutanVisarTextenOchHelaListanOvanforEnKnapp) {
    QStringList lista;
    for (int i = 1; i <= 100000; ++i)
        lista << u"Rad %1: Inpris större än utpris på P%1"_s.arg(i);
    std::unique_ptr<QMessageBox> box(
        nyListruta(nullptr, u"Importen är klar."_s, lista, u"Meddelande"_s, dialog::Ikon::Varning));
    EXPECT_EQ(box->text(), u"Importen är klar."_s);
    ASSERT_EQ(box->buttons().size(), 1);
    auto* rader = box->findChild<QPlainTextEdit*>(u"lista"_s);
    ASSERT_NE(rader, nullptr);
    EXPECT_TRUE(rader->isReadOnly());
    EXPECT_EQ(rader->toPlainText().split(u'\n'), lista);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    QAbstractButton* ok = box->buttons().constFirst();
    EXPECT_LT(rader->mapTo(box.get(), QPoint(0, rader->height())).y(),
              ok->mapTo(box.get(), QPoint(0, 0)).y());
    EXPECT_TRUE(box->screen()->availableGeometry().contains(box->geometry())) << box->height();
}

} // namespace
