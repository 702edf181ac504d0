#pragma once
// The supplier register Levreg: the company's suppliers one at a time, browsed in name order, looked up by
// name, entered, saved and deleted, and the printed supplier list. The window shows and edits the
// session's current supplier, which the purchase and journal windows read after their own lookups.
#include "core/session.h"
#include "suppliers/leverantorsregister.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class Versionsram;

class Levreg : public QWidget {
    Q_OBJECT
public:
    explicit Levreg(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QMenuBar* meny;
    QAction* Utsk;

    QLineEdit* levnamn;
    QLineEdit* adress1;
    QLineEdit* adress2;
    QLineEdit* postnummer;
    QLineEdit* Ort;
    QLineEdit* LAND;
    QLineEdit* Telefonnr;
    QLineEdit* Telefax;
    QLineEdit* epost;
    QLineEdit* Kontaktman;
    QLineEdit* Regnr;
    QLineEdit* Komment;
    QLineEdit* Kreditdagar;
    QComboBox* Valuta;
    QLineEdit* levgrupp;
    QLineEdit* levtyp;
    QLineEdit* normlevtid;
    QLineEdit* Postgiro;
    QLineEdit* bankgiro;
    QLineEdit* bankkonto;
    QLineEdit* vartkundnr;
    QLineEdit* url;

    QPushButton* Bakat;  // objectName "Bakåt"
    QPushButton* Framat; // objectName "Framåt"
    QPushButton* ny;
    QPushButton* Spara;
    QPushButton* radera;
    QPushButton* Avsluta;

    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    // Shows the session's current supplier in the boxes.
    void laggautposterna();
    // Writes the boxes into the current supplier (each box does so when it is left).
    void lasrutorna();
    // Saves the current supplier; false (after a message) when it was not saved.
    bool sparalev();

    void levnamn_Enter();
    void Bakat_Click();
    void Framat_Click();
    void ny_Click();
    void Spara_Click();
    void radera_Click();
    void Utsk_Click();

private:
    void bladdra(const QString& riktning);
    Levrutor rutor() const;

    Session& s_;
    // A new supplier is being entered: Enter in the name box looks nothing up.
    bool nylage_ = false;
};
