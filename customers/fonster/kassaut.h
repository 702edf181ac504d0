#pragma once
// The cash report Kassaut: the cash-book rows of a date range, of one station or all, their sums of sales,
// VAT, cash, card and cash paid in and out, and the printed "Kassarapport".
#include "core/session.h"
#include "customers/kassabok.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

class Kassaut : public QWidget {
    Q_OBJECT
public:
    explicit Kassaut(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QLineEdit* FROM;
    QLineEdit* tom;
    QLineEdit* stid;
    QGroupBox* Ordning;
    QRadioButton* kvittonummerordning;
    QRadioButton* Varrefnummerordning; // objectName "Vårrefnummerordning"
    QSqlQueryModel* Data1;             // the work table Kassabok
    QTableView* TDBGrid1;
    QPushButton* samman;
    QPushButton* utskrift;
    QPushButton* Avsluta;
    QLabel* Summaforsaljning; // objectName "Summaförsäljning"
    QLabel* summam;
    QLabel* Summakontant;
    QLabel* Summakort;
    QLabel* inbet;
    QLabel* utbet;
    QLabel* totalt;
    QLabel* stationsidv;

    // Shows the work table again and the sums of its rows.
    void summera();
    void samman_Click();
    void utskrift_Click();

private:
    void visaSummor(const Kassasummor& k);
    Session& s_;
};
