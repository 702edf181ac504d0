#pragma once
// What the window tests do as a user does (show a window as the active one, type a text key by key) and
// read back from what a report drew (a text's place in twips, the text itself), and a picture of a window
// for looking at under an X server.
#include "printing/dokument.h"
#include "skarmrum.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QString>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

// A control of a window, found as a user's tools find it: by its name. A missing one fails the test.
template <class T> T* barn(const QObject& fonster, const QString& namn) {
    T* c = fonster.findChild<T*>(namn);
    EXPECT_NE(c, nullptr) << qPrintable(namn);
    return c;
}

// Shows a window and makes it the active one, as the user's opening does.
inline void visaAktivt(QWidget* w) {
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
}

// Types into a cell of a grid as the user does: the cell opened for editing, its text replaced, Enter (unless
// enter is false). The editor closed by Enter is deleted before the next step looks for the focus.
inline void skrivIRutnatet(QTableView* g, int rad, int kolumn, const QString& text, bool enter = true) {
    ASSERT_NE(g, nullptr);
    g->setFocus();
    g->setCurrentIndex(g->model()->index(rad, kolumn));
    g->edit(g->currentIndex());
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, text);
    if (enter) QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types a text key by key into a widget, letters outside ASCII (å, ä, ö) included.
inline void tangenter(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A drawn text's position in twips, as the report placed it.
inline int tx(const Ritpost& p) {
    return int(std::lround(mmTillTwips(p.pos.x())));
}
inline int ty(const Ritpost& p) {
    return int(std::lround(mmTillTwips(p.pos.y())));
}

// The first text of a page that is exactly t (nullptr when none).
inline const Ritpost* hitta(const QList<Ritpost>& texter, const QString& t) {
    for (const Ritpost& p : texter)
        if (p.text == t) return &p;
    return nullptr;
}

// Shows the window, checks that it stands whole on the screen, and saves a picture of it as "<namn>-<screen
// width>x<screen height>.png" in katalog. Under a bare X server no window manager activates the window; the
// picture needs none.
inline void sparaSkarmbild(QWidget* w, const QString& katalog, const QString& namn) {
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(200);
    // The whole window stands on the screen, frame and all.
    const QRect yta = w->screen()->availableGeometry();
    EXPECT_TRUE(yta.contains(w->frameGeometry()))
        << qPrintable(namn) << ": " << w->frameGeometry().width() << "x" << w->frameGeometry().height() << "+"
        << w->frameGeometry().x() << "+" << w->frameGeometry().y();
    const QSize skarm = w->screen()->size();
    const QString fil = QDir(katalog).filePath(
        QStringLiteral("%1-%2x%3.png").arg(namn).arg(skarm.width()).arg(skarm.height()));
    EXPECT_TRUE(w->grab().save(fil));
}
