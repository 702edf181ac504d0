#pragma once
// The supplier ledger Levresreg: the open and paid supplier invoices of one of nine listings with the
// total of those marked for payment (F5 or a click on Status toggles a mark), the printed list of the
// marked invoices followed, after the three payment listings, by the payment run with its payment file,
// and the manual adjustment of an open invoice. The booking-order window opens from its menu.
#include "core/session.h"
#include "suppliers/levresbetalning.h"
#include "suppliers/levresjustering.h"
#include "suppliers/levreskontra.h"

#include <QWidget>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class Versionsram;

class Levresreg : public QWidget {
    Q_OBJECT
public:
    explicit Levresreg(Session& session, QWidget* parent = nullptr);

    // The grid's columns (as levresgridrubriker names them).
    enum Kolumn {
        KolLevresnr = 0,
        KolLevnamn = 1,
        KolBelopp = 6,
        KolDagar = 7,
        KolBetdatum = 8,
        KolStatus = 10
    };

    QMenuBar* meny;
    QAction* bok;
    QAction* just;
    QPushButton* titel;
    QCheckBox* avmark;
    QLabel* Label3;
    QSqlQueryModel* Data1;
    QTableView* TDBGrid1;
    QPushButton* Utskrifter;
    QLabel* Label1;
    QLabel* Totalt;
    QGroupBox* Kundrestyp;
    QRadioButton* Totalfordranoption;
    QRadioButton* datumoption;
    QRadioButton* perdatumoption;
    QRadioButton* bankgirooption;
    QRadioButton* postgirooption;
    QRadioButton* manueloption;
    QRadioButton* Perkundbetoption;
    QRadioButton* Perkundoption;
    QRadioButton* fromnroption;
    QLineEdit* urvaltext;
    QPushButton* Avsluta;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    // The adjustment panel, covered until the menu "Justering" uncovers it.
    QWidget* justering;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* levr;
    QLineEdit* LNR;
    QPushButton* sok; // objectName "sök"
    QLineEdit* faktd;
    QLineEdit* bel1;
    QLineEdit* bel2;
    QLineEdit* bel3;
    QLineEdit* fof1;
    QLineEdit* fof2;
    QLineEdit* fof3;
    QLineEdit* ftnr;
    QLineEdit* bknr;
    QLineEdit* ptnr;
    QPushButton* sp;
    QPushButton* av;

    // Shows the work table anew and writes the total of the marked rows into Totalt.
    void summaskuld();
    // The listing of the chosen option.
    Levresurval valtUrval() const;
    // The order the grid, the printed list and the payment run read the rows in.
    Levresordning ordning() const { return ordning_; }

    void urvaltext_Enter();
    // Toggles the mark of the grid's current row and writes the total anew.
    void vaxla();
    void TDBGrid1_Click(const QModelIndex& index);
    void Utskrifter_Click();
    void sok_Click();
    void bel_Lamnad(int falt);
    void sp_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void totallista();
    void forbered(Levresurval u);
    void kor(Levresurval u);
    void visaRader();
    void visaKolumner();
    void sattBredd(int kolumn, int twips);
    void tomPanelen();
    void betala(Levresurval u, Betalsatt b, const QList<Levresrad>& rader);

    Session& s_;
    Levresordning ordning_ = Levresordning::Tillagd;
    std::vector<int> bredder_;
    // The invoice the panel fetched last; the save replaces exactly that one.
    std::optional<Levrespost> hamtad_;
};
