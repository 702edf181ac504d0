#pragma once
// The customer ledger Kundresk: the open and paid customer invoices of one of six listings, their total,
// the reminder marks, the receivables list and the reminder letters, and the manual adjustment of an open
// invoice. The payment, booking-order and currency windows open from its menus.
#include "core/fonster/arbetstabellmodell.h"
#include "core/session.h"
#include "customers/kundreskontra.h"

#include <QWidget>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;
class Versionsram;

class Kundresk : public QWidget {
    Q_OBJECT
public:
    explicit Kundresk(Session& session, QWidget* parent = nullptr);

    QMenuBar* meny;
    QAction* Betalningar;
    QAction* Bokorder;
    QAction* manuel;
    QAction* vreg;
    QPushButton* titel;
    Arbetstabellmodell* Data1;
    QTableView* Kundresgrid;
    QGroupBox* Kundrestyp;
    QRadioButton* Totalfordranoption;
    QRadioButton* datumoption;
    QRadioButton* perdatumoption;
    QRadioButton* Perkundoption;
    QRadioButton* Perkundbetoption;
    QRadioButton* fromfaktnroption;
    QLineEdit* urvaltext;
    QLabel* Label1;
    QLabel* Totalt;
    QPushButton* Paminnelseutskrift; // objectName "Påminnelseutskrift"
    QPushButton* Utskrift;
    QPushButton* Avsluta;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    // The manual-adjustment panel, covered until the menu "Manuelregistrering" uncovers it.
    QWidget* justering;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* k;
    QLineEdit* kun;
    QLineEdit* fak;
    QLineEdit* bel;
    QLineEdit* fad;
    QLineEdit* fof;
    QPushButton* sok; // objectName "sök"
    QPushButton* sp;
    QPushButton* av;

    // Recomputes the total from the work table and shows its new content.
    void summafordran();
    // Raises the reminder count of one open invoice of the company.
    void Uppdaterapaminnelser(const QString& fakturanummer);
    // The listing of the chosen option; the grid column "Status" (the reminder mark).
    Reskontraurval valtUrval() const;
    static constexpr int statuskolumn = 21;

    void urvaltext_Enter();
    void Paminnelseutskrift_Click();
    void Utskrift_Click();
    void sok_Click();
    void sp_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // sagTomt: a selection that finds no invoice says so (the opening shows the empty grid only).
    void kor(Reskontraurval u, bool sagTomt = false);
    void visaRader();
    void sattBredd(int kolumn, int twips);
    void visaUrvalsruta(const QString& text);
    void Kundresgrid_Click(const QModelIndex& index);

    Session& s_;
    Reskontraordning ordning_ = Reskontraordning::Tillagd;
    std::array<int, 22> bredder_{};
};
