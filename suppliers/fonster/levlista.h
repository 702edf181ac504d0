#pragma once
// The supplier search list Levlista: suppliers found by the beginning of their name, postal giro or bank
// giro number; a click on one hands its name to the window that opened the list (the product window, the
// alternative suppliers or the journal window, as anropandeform names it) and hides the list, which keeps
// its last search until its own Avsluta closes it.
#include "core/session.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QModelIndex;
class QPushButton;
class QSqlQueryModel;
class QTableView;

class Levlista : public QWidget {
    Q_OBJECT
public:
    explicit Levlista(Session& session, QWidget* parent = nullptr);

    // The grid's columns.
    enum Kolumn {
        KolLevnamn = 0,
        KolAdress1,
        KolAdress2,
        KolPostnummer,
        KolOrt,
        KolTelefon,
        KolTelefax,
        KolLand,
        KolKontaktperson,
        KolKreditdagar,
        KolRabatt,
        KolLevtyp,
        KolLevgrupp,
        KolRegnr,
        KolPostgiro,
        KolBankgiro,
        KolBank,
        KolKontonummer,
        KolKomment2,
        KolValuta,
        KolVartkundnr,
        KolNormlevtid,
    };

    QPushButton* titel;
    QLineEdit* namnsok;
    QTableView* TDBGrid1;
    QSqlQueryModel* Data1; // the local work table levreg
    QPushButton* Avsluta;

    // Searches (nyckeltyp "Levnamn", "Giro" or "BGiro") and shows the suppliers found.
    void hamptaplista(const QString& text, const QString& nyckeltyp);
    void namnsok_Enter();
    // A supplier clicked in the grid.
    void TDBGrid1_Click(const QModelIndex& index);

protected:
    void changeEvent(QEvent* e) override;

private:
    // What Enter searches for the window that opened the list.
    QString nyckeltyp() const;
    void visaRader();
    Session& s_;
};
