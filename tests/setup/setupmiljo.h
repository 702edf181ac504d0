#pragma once
// Fixture of the set-up window tests: a fresh database with every table and work table, a logged-in
// company, and every window a test opened closed again afterwards.
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <ostream>

using namespace Qt::StringLiterals;

// Readable texts in the messages of failed checks.

// The focus leaves the control for another control of its window.
inline void lamna(QWidget* ruta) {
    QFocusEvent ut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(ruta, &ut);
}

// Types the text key by key into the control, å, ä and ö too.
inline void tangenter(QWidget* mal, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(mal, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, mal, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, mal, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// A click on a check box or a round option button itself (its middle may lie beyond its caption).
inline void klicka(QAbstractButton* knapp) {
    QTest::mouseClick(knapp, Qt::LeftButton, {}, QPoint(8, knapp->height() / 2));
}

// The messages shown since the last call.
inline QStringList visat() {
    const QStringList t = dialogtest::visadeTexter();
    dialogtest::rensaVisade();
    return t;
}

// Exactly one message was shown since the last call, and it begins with the text.
inline ::testing::AssertionResult ettMeddelande(const QString& borjan) {
    const QStringList t = visat();
    if (t.size() == 1 && t[0].startsWith(borjan)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "visat: \"" << t.join(u"\" \"").toStdString() << '"';
}

class SetupDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        s().klientid = u"FIRMA"_s;
        s().rakenskapsid = u"2010"_s;
        s().behorighetsniva = 1;
        dialogtest::rensaVisade();
    }
    void TearDown() override {
        QList<QPointer<QWidget>> fonster;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) fonster.append(w);
        for (const QPointer<QWidget>& w : fonster)
            delete w.data();
        dialogtest::rensaVisade();
        DbTest::TearDown();
    }
    // Makes every insert into the table fail, as a full disk or a broken connection would.
    void stoppaInsattningar(const QString& tabell) {
        if (miljo->backend() == Backend::PostgreSQL) {
            miljo->kor(u"CREATE OR REPLACE FUNCTION stopp() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN RAISE EXCEPTION 'stopp'; END $$"_s);
            miljo->kor(
                u"CREATE TRIGGER stopp BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION stopp()"_s.arg(
                    tabell));
        } else {
            miljo->kor(
                u"CREATE TRIGGER stopp BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'stopp'); END"_s.arg(
                    tabell));
        }
    }
    // Rows of a read that must succeed.
    Resultat las(const QString& sql, const Parametrar& p = {}) {
        const Resultat r = serverlasning(s(), sql, p);
        EXPECT_TRUE(r.ok()) << r.fel().toStdString();
        return r;
    }
    void serie(const QString& namn, const QVariant& nasta, const QString& senast2 = {},
               const QString& klient = u"FIRMA"_s) {
        miljo->kor(u"INSERT INTO nummerserier (clientid, Serienamn, Next1, Senast2) VALUES (?, ?, ?, ?)"_s,
                   {klient, namn, nasta, senast2});
    }
};
