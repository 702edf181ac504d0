#pragma once
// The customer card Kundr: one customer of the company at a time, found by number or name, browsed, entered
// under the next customer number, saved and deleted; the windows around the customer open from it.
#include "core/session.h"
#include "customers/kundkort.h"
#include "customers/kundmottagare.h"

#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class Versionsram;

class Kundr : public QWidget, public Kundkortskund {
    Q_OBJECT
public:
    explicit Kundr(Session& session, QWidget* parent = nullptr);

    QPushButton* titel;
    QMenuBar* meny;
    QAction* Kundlist;
    QAction* Utskrifter;
    QAction* Rabattmallar;

    QLineEdit* Kundnr;
    QLineEdit* Kundnamn;
    QLineEdit* adress1;
    QLineEdit* adress2;
    QLineEdit* postnummer;
    QLineEdit* Ort;
    QLineEdit* LAND;
    QLineEdit* Telefonnr;
    QLineEdit* Telefax;
    QLineEdit* Kontaktman;
    QLineEdit* Lev1;
    QLineEdit* Lev2;
    QLineEdit* Lev3;
    QLineEdit* Komment;
    QLineEdit* komment2;
    QLineEdit* epost;
    QLineEdit* Grundnom;
    QLineEdit* Rabattmall;
    QLineEdit* Rabatt;
    QLineEdit* Kreditdagar;
    QLineEdit* Leveranssatt; // objectName "Leveranssätt"
    QLineEdit* Saljare;      // objectName "Säljare"
    QLineEdit* Kundgrupp;
    QLineEdit* Kundtype;
    QLineEdit* Distrikt;
    QLineEdit* Regnr;
    QLineEdit* Valuta;
    QLineEdit* Fakturaperiod;
    QLineEdit* Fakturatyp;
    QLineEdit* Kreditstatus;
    QLineEdit* kreditgrans; // objectName "kreditgräns"
    QLineEdit* uttnyttjad;
    QLineEdit* losen;     // objectName "lösen"; masked, never shows the stored password
    QCheckBox* Status;    // "Ej Aktiv"
    QGroupBox* Seriefakt; // "Seriefakturering", shown for client key QX
    QLineEdit* antperar;
    QLineEdit* sendebnr;
    QLineEdit* senfakt;

    QLabel* Label27;     // "Bläddra"
    QPushButton* Bakat;  // objectName "Bakåt"
    QPushButton* Framat; // objectName "Framåt"
    QLabel* bladdertext; // objectName "bläddertext": the browse key
    QCheckBox* eja;      // "Exkludera ej aktiva kunder"

    QPushButton* Avsluta;
    QPushButton* Spara;
    QPushButton* utskrift;
    QPushButton* nykund;
    QPushButton* radera;
    QPushButton* nextkund;
    QPushButton* Bearb;
    QPushButton* Faktplan;

    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;

    // "NY" while a new customer is being entered, else empty.
    QString kundlage;
    // "Kundreg" while the card serves the order window: its customer number goes back to the order window
    // when the card closes.
    QString anropandeform;

    // Shows the session's current customer in the boxes.
    void kundrubriker();
    // The customer search list's pick: the number is written into Kundnr and looked up.
    void kundvald(const QString& kundnummer);
    // The card's customer as the windows that follow it read it.
    QString kortetsKundnummer() const override;
    QString kortetsKundnamn() const override;
    // The customer the card shows, as it was looked up or saved (without later unsaved edits).
    const Aktuellaposter& visadKund() const { return visad_; }

    // Each time the window becomes the active window.
    void aktiveras();
    void Kundnr_Enter();
    void Kundnamn_Enter();
    void Bakat_Click();
    void Framat_Click();
    void nykund_Click();
    void nextkund_Click();
    void Spara_Click();
    void radera_Click();
    void Status_Click(bool ikryssad);
    void Kreditdagar_Change();
    void utskrift_Click();
    void Bearb_Click();
    void Kundlist_Click();
    void Utskrifter_Click();
    void Rabattmallar_Click();
    void Avsluta_Click();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void uppslag(const QString& text, const QString& nyckel);
    void bladdra(const QString& riktning);
    void visaIgen();
    Kundrutor rutor() const;
    void sattRutor(const Kundrutor& r);
    void fel(const QString& text);

    Session& s_;
    Aktuellaposter visad_;
    // The order's customer number the card last took from the order window.
    QString orderkund_;
};
