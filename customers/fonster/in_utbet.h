#pragma once
// Cash paid into or out of the till outside of sales: In_utbet books one payment in the cash book and
// prints its two receipts.
#include "core/session.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class In_utbet : public QWidget {
    Q_OBJECT
public:
    explicit In_utbet(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QLabel* Logo;
    QLabel* idag;
    QLabel* Ybegin;
    QLabel* Yend;
    QGroupBox* Frame1; // "Betalningstyp"
    QRadioButton* InbetOption;
    QRadioButton* utbetOption;
    QLineEdit* Varref; // objectName "Vårref"
    QLineEdit* Beskrivning;
    QLineEdit* Belopp;
    QPushButton* utskrift;
    QPushButton* Avbryta;

    void utskrift_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Belopp_Change();
    Session& s_;
};
