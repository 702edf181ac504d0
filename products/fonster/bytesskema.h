#pragma once
// The weekly exchange schedule: the weeks of a schedule with their types, loaded by the schedule's id,
// edited in a grid and saved. The window starts empty at every activation.
#include "core/session.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlTableModel;
class QTableView;
class Radredigering;
class Versionsram;

class bytesskema : public QWidget {
    Q_OBJECT
public:
    explicit bytesskema(Session& session, QWidget* parent = nullptr);

    enum Kolumn { KolVecka = 0, KolTyp };

    QPushButton* titel;
    QLineEdit* skemaID;
    QTableView* TDBGrid1;
    QSqlTableModel* Data1;
    QPushButton* Spara;
    QPushButton* nolla;
    QPushButton* Avsluta;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    // Appends the weeks of schedule id to the grid ("hämtabytesskema").
    void hamtabytesskema(const QString& id);
    void skemaID_Enter();
    void nolla_Click();
    void Spara_Click();

private:
    Session& s_;
    Radredigering* redigering_;
};
