#pragma once
// The customer search list Kundlista: customers found by the beginning of their number, name or postcode,
// listed in a grid; a pick hands the customer number to the window that opened the list.
#include "core/session.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSqlQueryModel;
class QTableView;

class Kundlista : public QWidget {
    Q_OBJECT
public:
    explicit Kundlista(Session& session, QWidget* parent = nullptr);

    // The grid's columns.
    enum Kolumn {
        KolKundnamn = 0,
        KolKundnr,
        KolAdress1,
        KolAdress2,
        KolPostnr,
        KolOrt,
        KolLand,
        KolKontaktperson,
        KolKreditdagar,
        KolRabatt,
        KolTelefon,
        KolTelefax,
        KolKundtyp,
        KolKundgrupp,
        KolRegnr,
        KolLevadress1,
        KolLevadress2,
        KolLevadress3,
        KolKomment1,
        KolKomment2,
        KolKreditstatus,
        KolValuta,
        KolRabattmall,
    };

    QPushButton* titel;
    QLabel* Picture1;
    QLineEdit* sok;        // "Kundnummer sök"
    QLineEdit* namnsok;    // "Namn sök"
    QLineEdit* postnummer; // "Postnummer sök"
    QCheckBox* eja;        // "Inklusive Ej aktiva"
    QTableView* TDBGrid1;
    QSqlQueryModel* Data1; // the local work table kundreg
    QPushButton* Avsluta;

    // Who a pick goes to: "Kundreg" the order window, "Kundregister" the customer card; any other value
    // (empty) makes a pick do nothing. The window that opens the list sets it.
    QString anropandeform;

    // Searches (nyckel "Kundnamn", "Kundnummer" or "Postnummer") and shows the customers found.
    void hamptaplista(const QString& text, const QString& nyckel);
    void sok_Enter();
    void namnsok_Enter();
    void postnummer_Enter();
    // A row chosen in the grid (double-click or Enter).
    void TDBGrid1_Vald(const QModelIndex& index);

private:
    void visaRader();
    Session& s_;
};
