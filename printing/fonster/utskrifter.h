#pragma once
// The layout editor Utskrifter: edit the print positions of one document kind in a grid and save them for
// the company, or reset a kind to its built-in layout.
#include "core/session.h"

#include <QWidget>

class QProgressBar;
class QPushButton;
class QSqlTableModel;
class QTableView;

class Utskrifter : public QWidget {
    Q_OBJECT
public:
    explicit Utskrifter(Session& s, QWidget* foralder = nullptr);

    QPushButton* titel;
    QPushButton* stdfakturapos;
    QPushButton* Editfakt;
    QPushButton* stdfolje;
    QPushButton* editfolje;
    QPushButton* STDkvitto;
    QPushButton* Editkvitto;
    QPushButton* utyp; // shows the kind being edited
    QTableView* TDBGrid1;
    QSqlTableModel* Data1; // the work table Utskriftpositioner
    QPushButton* spara;
    QPushButton* Avsluta;
    QProgressBar* Progress;

private:
    void Editfakt_clicked();
    void editfolje_clicked();
    void Editkvitto_clicked();
    void stdfakturapos_clicked();
    void stdfolje_clicked();
    void STDkvitto_clicked();
    void spara_clicked();
    void Avsluta_clicked();

    void editera(const QString& typ);
    void aterstall(const QString& typ);

    Session& s_;
};
