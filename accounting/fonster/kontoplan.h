#pragma once
// The chart-of-accounts window Kontoplan: the accounts of the company's fiscal year in a grid over the work
// table Kontoplan, four views (all accounts, opening balances, budgets, sales VAT type), the budget spread
// typed as "F" and an amount in January, the opening-balance sum, the save and the printout.
#include "accounting/kontoplanregister.h"
#include "core/session.h"

#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class Versionsram;

class Kontoplan : public QWidget {
    Q_OBJECT
public:
    explicit Kontoplan(Session& s, QWidget* foralder = nullptr);

    // The grid's columns by index.
    enum Kolumn {
        KolKontonummer = 0,
        KolKontonamn = 1,
        KolKontogrupp = 2,
        KolMomstyp = 4,
        KolIngaende = 6,
        KolJanuari = 7,
        KolDecember = 18,
        AntalKolumner = 27
    };

    QPushButton* titel;
    QStandardItemModel* Data1;
    QTableView* TDBGrid1;
    QLabel* OBS;
    QLabel* summad;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;
    QRadioButton* Option1;
    QRadioButton* ingoption;
    QRadioButton* budgetoption;
    QRadioButton* forsoption;
    QPushButton* Spara;
    QPushButton* Avsluta;
    QProgressBar* Progress;
    QAction* kontout;

    void summadiff();
    void kontoskriv();
    void Spara_Click();
    void kontout_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void valjVy(Kontoplanvy vy);
    void visa();
    void visaRad(int rad, const Kontoplanrad* k);
    void cellAndrad(QStandardItem* item);
    void sparaArbetstabell();
    void raderaRad();

    Session& s_;
    // The fiscal year the rows were loaded for: a save writes into it even when the menu has moved on.
    QString rakenskapsid_;
    QList<Kontoplanrad> rader_;
    std::optional<Kontoplanvy> vy_; // nothing until a view is chosen: the rows in the table's order
    QList<int> visade_;             // the rows of rader_ the grid shows, in its order
    bool fyller_ = false;
};
