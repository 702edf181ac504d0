#pragma once
// The document summary Ordersamman ("Registrerade följesedlar"): the open documents of one kind dated within
// a range summed per customer, one customer's documents listed with their marks, one of them opened in the
// order window, and the marked stored orders or delivery notes handed to the order window for one
// collective invoice (orders/ordersamman.h does the data work). The order window opens it from its menu
// "Sammanställningar" and shows it again after a collective invoice; it reaches the order window only
// through Sammanstallningsmottagare (orders/ordermottagare.h).
#include "core/session.h"
#include "orders/ordersamman.h"
#include "orders/stadning.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class Sammanstallningsmottagare;

class Ordersamman : public QWidget {
    Q_OBJECT
public:
    explicit Ordersamman(Session& s, QWidget* foralder = nullptr);

    Sammanstallningstyp typ() const;
    // The total of the summary into the label sum.
    void summa();
    void Form_Activate();
    // The button Sammanställa, a kind chosen, the activation: the summary built again.
    void hamtakunder_Click();
    void raderaranta_Click();
    // A click on a customer of the summary: the customer's documents listed, every one marked.
    void sammgrid_Klick(int rad);
    // A click on a listed document: its mark toggled; in the first column the document is opened in the
    // order window too.
    void SPECGRID_Klick(int rad, int kolumn);
    void tillfakt_Click();
    void Avsluta_Click();

private:
    void byggKontroller();
    void visaRader();
    void typ_Click(Sammanstallningstyp t);
    // The order window, opened if it is not; nullptr when the program has none.
    Sammanstallningsmottagare* orderfonster();
    void tillOrderfonstret();

    Session& s_;
    QPushButton* titel;
    QTableView* sammgrid;
    QLabel* sum;
    QGroupBox* Frame1;
    QRadioButton* Stdorderoption;
    QRadioButton* STDfoljesedeloption;
    QRadioButton* STDoffertoption;
    QRadioButton* Stdaterkommande;
    QRadioButton* Historikoption;
    QRadioButton* Rantaoption;
    QLineEdit* From;
    QLineEdit* tom;
    QPushButton* hamtakunder; // "hämtakunder"
    QPushButton* raderaranta;
    QCheckBox* kvalbox;
    QLabel* kundnr;
    QLabel* kundnamn;
    QTableView* SPECGRID;
    QPushButton* tillfakt;
    QPushButton* Avsluta;
    QLabel* Picture1;
    QSqlQueryModel* Data1; // ordersamman
    QSqlQueryModel* Data2; // orderspec

    QString valdkundnamn_; // the customer clicked last: the summary comes back to it
    // The interest lines as the summary found them: "Radera kunden" deletes these and no line written since.
    QHash<QString, QList<Rantarad>> rantor_;
    bool stangs_ = false;
};

void registreraOrdersamman();
