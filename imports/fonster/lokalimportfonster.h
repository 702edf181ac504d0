#pragma once
// The windows of the two imports from local files: the finished products (Importfardigprodukt) and the
// dangerous-goods data (ImportFarliggods). Each shows its source table in a grid, starts the import with
// one button and shows the row in hand in a label.
#include "core/session.h"
#include "imports/lokalimport.h"

#include <QWidget>
#include <memory>

class Filanslutning;
class QLabel;
class QPushButton;
class QSqlTableModel;
class QTableView;

// What the two windows share: the grid on the source table, the run with its label and its closing report.
class Lokalimportfonster : public QWidget {
    Q_OBJECT
public:
    ~Lokalimportfonster() override;

protected:
    Lokalimportfonster(Session& session, QWidget* parent);
    // Opens the source file read-only and shows its table in the grid; a missing file shows nothing.
    QTableView* tabellvy(const QString& namn, const QString& fil, const QString& tabell);
    // Runs an import with the buttons locked, the label following the rows, and reports the counts.
    void kor(QLabel* etikett, const QList<QPushButton*>& knappar,
             const std::function<Lokalimportutfall(const Importforlopp&)>& import, const QString& klartext);
    // Tells in the label where the file should be when it is missing.
    static void visaSaknadFil(QLabel* etikett, const QString& fil);
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    Session& s_;

private:
    std::unique_ptr<Filanslutning> fil_;
    QSqlTableModel* modell_ = nullptr;
    bool kor_ = false;
};

class Importfardigprodukt : public Lokalimportfonster {
    Q_OBJECT
public:
    explicit Importfardigprodukt(Session& session, QWidget* parent = nullptr);
    QPushButton* vaBtn1;
    QLabel* Label2;
    QTableView* TDBGrid1;
    QPushButton *detalj, *Avsluta;
    void detalj_Click();
};

class ImportFarliggods : public Lokalimportfonster {
    Q_OBJECT
public:
    explicit ImportFarliggods(Session& session, QWidget* parent = nullptr);
    QPushButton* titel;
    QTableView* Data1;
    QLabel* Label1;
    QPushButton *overfora, *Avsluta;
    void overfora_Click();
};
