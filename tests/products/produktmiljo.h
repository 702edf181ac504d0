#pragma once
// A fresh database with every table of the company and the work tables, products put in by their
// columns, and the steps a user takes in a window: typing into a box, leaving it, pressing Enter.
#include "core/dialoger.h"
#include "fonsterprov.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <ostream>

class ProduktDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        s().behorighetsniva = 1;
        s().ftgfirmanamn = QStringLiteral("Färghandeln AB");
        dialogtest::rensaVisade();
    }

    void produkt(const QString& nr, const QString& namn, const QString& inpris = QStringLiteral("0"),
                 const QString& utpris1 = QStringLiteral("0"), double antal = 0) {
        rad(QStringLiteral("Produktreg"),
            {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Inpris"),
             QStringLiteral("Utpris1"), QStringLiteral("Antal"), QStringLiteral("Prisfaktor")},
            {nr, namn, inpris, utpris1, antal, 1});
    }
    // A single value of the company's row of a product.
    QVariant lagrat(const QString& tabell, const QString& nr, const QString& kolumn) {
        const Resultat r =
            serverlasning(s(),
                          QStringLiteral("SELECT %1 AS v FROM %2 WHERE clientid = ? AND Prodnummer = ?")
                              .arg(kolumn, tabell),
                          {s().klientid, nr});
        return r.tom() ? QVariant() : r.varde(0, QStringLiteral("v"));
    }
    int antalRader(const QString& tabell, const QString& villkor = QStringLiteral("1 = 1"),
                   const Parametrar& p = {}) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(tabell, villkor), p);
        return r.heltal(0, QStringLiteral("n"));
    }
};

// Replaces a box's text by typing, as a user does.
inline void skriv(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Leaves the box the focus is in with Tab.
inline void lamna(QLineEdit* e) {
    QTest::keyClick(e, Qt::Key_Tab);
}

inline void enter(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Return);
}
