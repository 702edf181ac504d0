#pragma once
// The customer printouts Kund_utskrifter: one selection of customers (range, order, filters, inactive
// customers) and four printouts of it: the complete list, the simple list, the phone list and the address
// labels, each in the preview window or straight to the printer.
#include "core/money.h"
#include "core/session.h"
#include "customers/kundurval.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Rityta;
class Versionsram;

class Kund_utskrifter : public QWidget {
    Q_OBJECT
public:
    explicit Kund_utskrifter(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QLineEdit* from;
    QLineEdit* tom;
    QGroupBox* Frame1; // "Sorteringsordning"
    QRadioButton* namnordning;
    QRadioButton* nummerordning;
    QLineEdit* Distrikt;
    QLineEdit* Kundgrupp;
    QLineEdit* Kundtyp;
    QLineEdit* Saljare;         // objectName "Säljare"
    QCheckBox* eja;             // "Inklusive Ej aktiva"
    QCheckBox* forhandsgranska; // objectName "förhandsgranska"
    QPushButton* samtligautskrift;
    QPushButton* enkellista;
    QPushButton* Telefonutskrift;
    QPushButton* Ettikett;
    QPushButton* Avbryt;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    // A customer's open, respectively paid, invoices of the fiscal year up to the work date.
    Money kundfordran(const QString& kundnummer);
    Money kundfordranarkiv(const QString& kundnummer);
    // The selection the boxes ask for.
    Kundurval urval() const;

    void samtligautskrift_Click();
    void enkellista_Click();
    void Telefonutskrift_Click();
    void Ettikett_Click();

protected:
    void changeEvent(QEvent* e) override;

private:
    // Runs the selection; with customers, draws them (rita gives false when it drew nothing) for the preview
    // window or the printer.
    void skrivut(const QString& jobbnamn, bool medOmsattning,
                 const std::function<bool(Rityta&, const QList<Kundrad>&)>& rita);

    Session& s_;
};
