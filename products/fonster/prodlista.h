#pragma once
// The product search list: products of the company by number, name, group or type, or the delayed prices
// due by a date, in a grid; a picked row goes to the window the list serves (the product window, the
// order window's rows, the purchase window's lines), and the delayed prices are brought into force here.
#include "core/session.h"

#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSqlTableModel;
class QTableView;

class prodlista : public QWidget {
    Q_OBJECT
public:
    explicit prodlista(Session& session, QWidget* parent = nullptr);

    // The grid's columns as the work table holds them.
    enum Kolumn {
        KolProdnummer = 0,
        KolProdnamn,
        KolProduktgrupp,
        KolAntiforpack,
        KolAntal,
        KolEnhet,
        KolPris1,
        KolInpris
    };

    QMenuBar* meny;
    QAction* Utsk;
    QPushButton* titel;
    QLineEdit* sok;
    QLineEdit* namnsok;
    QLineEdit* prodgrupp;
    QComboBox* prodtyp;
    QGroupBox* Priser;
    QRadioButton* NormalOption;
    QRadioButton* Fordrojdapriseroption; // "Fördrojdapriseroption"
    QLineEdit* fordpriser;               // "fördpriser"
    QPushButton* aktivera;
    QProgressBar* ProgressBar1;
    QTableView* TDBGrid1;
    QSqlTableModel* data1;
    QPushButton* Avsluta;

    // Fills the session's product types (and marks them loaded).
    void hamtatyper();
    // Refills the list for a key and a search mode ("Prodnummer", "Prodnamn", "Prodgrupp", "Prodtyp",
    // "Fördröjd") and refreshes the grid.
    void hamptaplista(const QString& nyckel, const QString& lage);
    // The product window's "Aktivera Priser": the delayed mode with the rows due by the date listed.
    void visaFordrojda();

    void NormalOption_Click();
    void Fordrojdapriseroption_Click();
    // Hands the product of a grid row to the windows the list serves.
    void TDBGrid1_Valj(int rad);
    void aktivera_Click();
    void Utsk_Click();
    void Avsluta_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Session& s_;
    // The date of the delayed listing the grid shows; empty after any other search.
    QString listningsdatum_;
};
