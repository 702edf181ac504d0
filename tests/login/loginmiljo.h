#pragma once
// Fixture of the login tests: a fresh database with every table, a master password for the installation,
// the start-up windows registered by name, and every window a test opened closed again afterwards.
#include "core/fonster/fonster.h"
#include "core/inloggning.h"
#include "core/fonster/startmeny.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <map>

inline const QString testHuvudlosen = QStringLiteral("Huvud-Losen 1");

// The bytes of a file, for checking what was written.
inline QByteArray filinnehall(const QString& vag) {
    QFile f(vag);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void skrivfil(const QString& vag, const QByteArray& innehall) {
    QFile f(vag);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(innehall);
}

// Closes every window opened by name, so none outlives the session it was opened for.
inline void stangOppnaFonster() {
    QList<QPointer<QWidget>> fonster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget()) fonster.append(w);
    for (const QPointer<QWidget>& w : fonster)
        delete w.data();
}

class LoginDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The tables the login and the menus read.
        skapatabell(s(), QStringLiteral("foretagreg"));
        skapatabell(s(), QStringLiteral("nummerserier"));
        registreraStartfonster();
        ASSERT_EQ(sattHuvudlosen(s().programkatalog, testHuvudlosen, testHuvudlosen), QString());
        // The session starts as at start-up: nobody logged in.
        s().klientid.clear();
        s().momssatser = {};
    }
    void TearDown() override {
        stangOppnaFonster();
        DbTest::TearDown();
    }
    QString katalog() const { return miljo->katalog(); }
    // A company row; the passwords are stored as the company window stores them (hashed, empty = none).
    void foretag(const QString& klientid, const QStringList& losen,
                 const std::map<QString, QVariant>& ovrigt = {}) {
        QStringList kolumner{QStringLiteral("ClientID")};
        Parametrar varden{klientid};
        for (int i = 0; i < losen.size(); ++i) {
            kolumner.append(QStringLiteral("Password%1").arg(i + 1));
            varden.append(losenForLagring(losen[i]));
        }
        for (const auto& [kolumn, varde] : ovrigt) {
            kolumner.append(kolumn);
            varden.append(varde);
        }
        QStringList platser;
        for (qsizetype i = 0; i < kolumner.size(); ++i)
            platser.append(QStringLiteral("?"));
        miljo->kor(QStringLiteral("INSERT INTO foretagreg (%1) VALUES (%2)")
                       .arg(kolumner.join(u','), platser.join(u',')),
                   varden);
    }
};
