#pragma once
// The supplier menu: supplier invoices, the supplier ledger and register, and the chart of accounts.
#include "core/session.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

class Levmeny : public QWidget {
    Q_OBJECT
public:
    explicit Levmeny(Session& session, QWidget* parent = nullptr);

    QPushButton* vaBtn1;
    QPushButton* fakturareg;
    QPushButton* levreskontran;
    QPushButton* levregister;
    QPushButton* Kontoplank;
    QPushButton* Avsluta;
    QLabel* logo;
    QLabel* yBegin;
    QLabel* yend;
    QGroupBox* version;

    void fakturareg_Click();

private:
    Session& s_;
};
