#pragma once
// The product groups of the company: named ranges of product-group codes, edited in a grid, saved whole
// and printed on the preview window.
#include "core/session.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QSqlTableModel;
class QTableView;
class Radredigering;
class Versionsram;

class Prodgruppf : public QWidget {
    Q_OBJECT
public:
    explicit Prodgruppf(Session& session, QWidget* parent = nullptr);

    enum Kolumn { KolGrupp = 0, KolGruppnamn, KolGruppnummer, KolFrom, KolTom };

    QMenuBar* meny;
    QAction* Utskrfit;
    QPushButton* titel;
    QTableView* TDBGrid1;
    QSqlTableModel* Data1;
    QPushButton* Spara;
    QPushButton* Avsluta;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    void Spara_Click();
    void Utskrfit_Click();

private:
    Session& s_;
    Radredigering* redigering_;
    // The groups could be read when the window was loaded: only then does a save replace them.
    bool laddade_ = false;
};
