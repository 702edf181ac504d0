#pragma once
// The accounting-reports window Redrapport: one row of boxes and options per report of the current company
// and fiscal year (journal, trial balance, general-ledger transactions, VAT report, balance sheet, income
// statement), each with its print button that draws the report on the preview window.
#include "accounting/rapporter.h"
#include "core/session.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Versionsram;

class Redrapport : public QWidget {
    Q_OBJECT
public:
    explicit Redrapport(Session& s, QWidget* foralder = nullptr);

    QPushButton* titel;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;
    QLineEdit *dagbfrom, *dagbtom;
    QPushButton* utdagbok;
    QLineEdit* huvstom;
    QPushButton* uthuvdboksaldo;
    QLineEdit *hbtfrom, *hbttom, *hbtkontfrom, *hbtkonttom;
    QCheckBox *saldooption, *datordningoption;
    QPushButton* uthuvbtrans;
    QLineEdit *momsfrom, *momstom;
    QCheckBox* undanmoms;
    QPushButton* UTMOMS;
    QLineEdit* baltom;
    QCheckBox* forandring;
    QPushButton* balansut;
    QRadioButton *saldotom1, *period1;
    QRadioButton *saldotom2, *period2option, *budget2option, *inget2option;
    QRadioButton *saldotom3, *period3option, *differensoption, *inget3option;
    QLineEdit *res1tom, *res2tom, *res3tom;
    QLineEdit* ks;
    QCheckBox* Kalklager;
    QLabel* br;
    QLineEdit* bruttovinst;
    QLabel* pro;
    QPushButton* resultatut;
    QLabel* tillff;
    QLabel* operation;
    QLabel* Label10;
    QPushButton* Avbryt;

    void utdagbok_Click();
    void uthuvdboksaldo_Click();
    void uthuvbtrans_Click();
    void UTMOMS_Click();
    void balansut_Click();
    void resultatut_Click();
    void Kalklager_Click();
    void ks_LostFocus();
    // The choices of the income statement's row as they stand.
    Resultatval resultatval() const;

private:
    void ladda();
    Session& s_;
};
