/*
 * Declares one window whose widgets are built once in the constructor and then live as long as it
 * does. The values shown are copies from the Session, and edits stay in the widgets until
 * Spara_Click collects them; the two flags at the end carry state between events.
 */
#pragma once
// The settings window: the program's information box, the editor of the workstation's settings and the
// door to the administration windows.
#include "core/session.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

// The widget pointers are public, but the window owns the objects through Qt's parent tree, so
// nobody else may delete them.
class About : public QWidget {
    Q_OBJECT
public:
    explicit About(Session& session, QWidget* parent = nullptr);

    QMenuBar* meny;
    QAction* Utskrift;
    QAction* TU;
    QAction* textnum;
    QAction* Grundinfo;
    QMenu* Aimport;
    QAction* stdimp;
    QAction* Farlig;
    QAction* fimport;
    QAction* Valuta;
    QAction* SIEexport;
    QAction* syn;

    QPushButton* titel;
    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* version;
    QLabel* cl;
    QLabel* bib;
    QLabel* bniva;
    QComboBox* Instskrivare;
    QLineEdit* odbcsourcer;
    QLineEdit* dbnamn;
    QLineEdit* stdmomsr;
    QLineEdit* defaultrefr;
    QLineEdit* StationsIDr;
    QCheckBox* butikoption;
    QCheckBox* rems;
    QRadioButton* Fakturaoption;
    QRadioButton* foljeoption;
    QRadioButton* packoption;
    QRadioButton* IngenOption;
    QLineEdit* billprr;
    QLineEdit* invoiceprr;
    QLineEdit* packprr;
    QLineEdit* deliveryprr;
    QLineEdit* postprr;
    QLineEdit* paminprr;
    QLineEdit* lonbeskprr;
    QLineEdit* telefaxprr;
    QLineEdit* timecardprr;
    QLineEdit* offertprr;
    QLineEdit* fraktsedprr;
    QLineEdit* farliggodsprr;
    QLineEdit* kolliadrprr;
    QLineEdit* bestprr;
    QLineEdit* Standardprr; // hidden
    QPushButton* Spara;
    QPushButton* cmdSysInfo;
    QPushButton* tilltornvik;
    QPushButton* Avsluta;

    // Also called directly by event, not just from outside; a call while the window is hidden has
    // no effect.
    void Form_Activate();
    void version_Click();
    void Spara_Click();
    void cmdSysInfo_Click();
    void tilltornvik_Click();
    void TU_Click();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* skrivarruta(const QString& namn, int nummer);
    void sattMenytillstand();
    // Not owned; must outlive the window.
    Session& s_;
    QString webbadress_;
    // Set by version_Click and read by sattMenytillstand.
    bool tuUpplast_ = false;
    // True while Form_Activate runs, to stop it from entering itself.
    bool granskar_ = false;
};
