#pragma once
// A fresh company database and local cart for the order-window tests, with helpers that store customers,
// products, number series and reference rows, and read the cart back.
#include "core/databas.h"
#include "fonsterprov.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/fonster/orderreg.h"
#include "orders/fonster/orderregkrokar.h"
#include "orders/kundvagn.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <ostream>

// The settings of an office workstation of a company whose order window the tests drive.
inline void orderinstallningar(Session& s) {
    s.behorighetsniva = 1;
    s.ftgorderformat = QStringLiteral("Normal");
    s.ftggrundlista = 1;
    s.stationstyp = QStringLiteral("Kontor");
    s.standardmomskod = QStringLiteral("1");
}

class OrderDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        skapaallaarbetstabeller(s());
        orderinstallningar(s());
    }

    void kund(const QString& nr, const QString& namn, const QStringList& kolumner = {},
              Parametrar varden = {}) {
        varden.prepend(namn);
        varden.prepend(nr);
        rad(QStringLiteral("Kundreg"),
            QStringList{QStringLiteral("Kundnummer"), QStringLiteral("Kundnamn")} + kolumner, varden);
    }
    // A product with its list-1 price, purchase price and price factor, and further columns.
    void produkt(const QString& nr, const QString& namn, double utpris1, double inpris, double prisfaktor = 1,
                 const QStringList& kolumner = {}, Parametrar varden = {}) {
        varden = Parametrar{nr, namn, utpris1, inpris, prisfaktor} + varden;
        rad(QStringLiteral("Produktreg"),
            QStringList{QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Utpris1"),
                        QStringLiteral("Inpris"), QStringLiteral("Prisfaktor")} +
                kolumner,
            varden);
    }
    void serie(const QString& namn, double nasta) {
        rad(QStringLiteral("nummerserier"), {QStringLiteral("Serienamn"), QStringLiteral("Next1")},
            {namn, nasta});
    }
    double nastaI(const QString& namn) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT Next1 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"),
            {s().klientid, namn});
        return r.tom() ? -1 : r.tal(0, QStringLiteral("Next1"));
    }
    int antal(const QString& tabell, const QString& villkor = QStringLiteral("1 = 1"),
              const Parametrar& p = {}) {
        const Resultat r = serverlasning(
            s(), QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(tabell, villkor), p);
        return r.heltal(0, QStringLiteral("n"));
    }
    std::vector<Kundvagnsrad> vagn() { return lasrader(s()); }
};

// The order window on such a database, opened and active as the user sees it; no finishing hooks set.
class OrderfonsterDb : public OrderDb {
protected:
    void SetUp() override {
        OrderDb::SetUp();
        orderregkrokar() = Orderregkrokar{};
    }
    void TearDown() override {
        delete w;
        w = nullptr;
        orderregkrokar() = Orderregkrokar{};
        OrderDb::TearDown();
    }
    Orderreg& oppna() {
        w = new Orderreg(s());
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return *w;
    }
    // Types into a box as a user: the old text selected and replaced, optionally ended with Enter.
    static void skriv(QLineEdit* e, const QString& text, bool enter = true) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        if (enter) QTest::keyClick(e, Qt::Key_Return);
    }
    // A click where the user clicks: on a check box or option its mark (the middle of a wide one's row can
    // lie beyond its text, where a click does nothing), on a push button its middle.
    static void klicka(QAbstractButton* b) {
        if (b->isCheckable() && !qobject_cast<QPushButton*>(b))
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        else
            QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into a grid cell as the user does: the cell opened, the text typed, Enter.
    void cell(int rad, int kolumn, const QString& text, bool enter = true) {
        skrivIRutnatet(barn<QTableView>(*w, QStringLiteral("orderrader")), rad, kolumn, text, enter);
    }
    Kundvagnsmodell* modell() const { return barn<Kundvagnsmodell>(*w, QStringLiteral("Data1")); }
    QString celltext(int rad, int kolumn) const { return modell()->celltext(rad, kolumn); }
    QString visad(int rad, int kolumn) const {
        return modell()->data(modell()->index(rad, kolumn), Qt::DisplayRole).toString();
    }

    Orderreg* w = nullptr;
};
