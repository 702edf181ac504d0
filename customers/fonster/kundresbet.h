#pragma once
// The payment window Kundresbet: one payment date, type and reference for a batch of paid invoices typed
// by number into the grid, each looked up among the open invoices; part payments and write-offs; the
// approval of the batch.
#include "core/session.h"
#include "customers/kundbetalning.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class Versionsram;

class Kundresbet : public QWidget {
    Q_OBJECT
public:
    explicit Kundresbet(Session& session, QWidget* parent = nullptr);

    // The grid's columns.
    enum Kolumn {
        KolFakturanr,
        KolKundnr,
        KolKundnamn,
        KolValuta,
        KolFaktbelopp,
        KolBetbelopp,
        KolDiff,
        KolDiffBeskrivning,
        KolFakturadatum,
        KolForfallodatum,
        AntalKolumner
    };

    QPushButton* titel;
    QLineEdit* Betdatum;
    QComboBox* Bettyp;
    QLineEdit* betid;
    QStandardItemModel* Data1; // the rows of the work table kundresbet, and an empty row for the next one
    QTableView* TDBGrid1;
    QPushButton* noll;
    QLabel* Label6;
    QLabel* Totalt;
    QPushButton* godkannaid; // objectName "godkännaid"
    QPushButton* Avsluta;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    // Recomputes the total of the paid amounts.
    void summerabet();
    void noll_Click();
    void godkannaid_Click();
    // Enter in the grid: looks up the invoice typed in the current row, then moves down.
    void TDBGrid1_Enter();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aktiveras();
    void visa(const QList<Betalningsrad>& rader);
    Betalningsrad rad(int r) const;
    void sattRad(int r, const Betalningsrad& b);
    QList<Betalningsrad> rader() const;
    void cellAndrad(const QModelIndex& index);
    void spara();
    void laggTillTomRad();

    Session& s_;
    bool fyller_ = false;
};
