#pragma once
// The delivery-address window Levadressf: the three delivery-address lines of the order in the order window,
// shown modal. An order whose number has been taken has its lines stored at once under that number; a new
// order keeps them in the order window's Orderlevadress until the order takes its number
// (sparaorderlevadress, customers/levadress.h).
//
//     Levadressf::visa(s, orderlevadress, Ordernummer->text(), this);  // the buttons Kundn and levadress,
//                                                                       // and the customer lookup with the
//                                                                       // flag -1 (stores and closes at
//                                                                       once)
#include "core/session.h"
#include "customers/levadress.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class Levadressf : public QDialog {
    Q_OBJECT
public:
    // Loads the window for the order ordernummer: the stored address of an order whose number is taken, else
    // the lines of the order in progress.
    Levadressf(Session& session, Orderlevadress& order, const QString& ordernummer,
               QWidget* parent = nullptr);

    // Opens the window modal; with order.orderlevadressflagga -1 it stores and closes at once, unseen.
    static void visa(Session& s, Orderlevadress& order, const QString& ordernummer,
                     QWidget* parent = nullptr);

    QLineEdit* rad1;
    QLineEdit* rad2;
    QLineEdit* rad3;
    QPushButton* Avsluta;

    // Whether the order's number was taken when the window loaded (the lines are stored under it).
    bool ordernummerTaget() const { return visning_.taget; }

    // Stores the three lines (the only way out of the window) and closes it.
    void Avsluta_Click();

protected:
    // Escape leaves the window the same way as Avsluta.
    void reject() override;

private:
    Session& s_;
    Orderlevadress& order_;
    QString ordernummer_;
    Levadressvisning visning_;
};
