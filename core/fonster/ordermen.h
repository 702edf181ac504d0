#pragma once
// The order menu: order entry, registers, purchase orders, ledger, booking orders, statistics, and a
// client-specific button.
#include "core/session.h"

#include <QWidget>

class QLabel;
class QPushButton;
class Versionsram;

class Ordermen : public QWidget {
    Q_OBJECT
public:
    explicit Ordermen(Session& session, QWidget* parent = nullptr);

    QPushButton* vaBtn1;
    QLabel* Picture1;
    QPushButton* Order;
    QPushButton* Kundregister;
    QPushButton* Produkt;
    QPushButton* plista;
    QPushButton* prisregm;
    QPushButton* Kundreskontra;
    QPushButton* Bokorder;
    QPushButton* statistik;
    QPushButton* Special;
    QPushButton* Avsluta;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    void Special_Click();

private:
    Session& s_;
};
