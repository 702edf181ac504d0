#pragma once
// The main menu: the way to the order, bookkeeping and supplier menus, the registers and ledgers, and
// the work date of the session.
#include "core/session.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QAction;
class Versionsram;

class Startmeny : public QWidget {
    Q_OBJECT
public:
    explicit Startmeny(Session& session, QWidget* parent = nullptr);

    QMenuBar* meny;
    QAction* OmBrisko;
    QPushButton* vaBtn1;
    QPushButton* Orderfakt;
    QPushButton* Kundregister;
    QPushButton* Produkt;
    QPushButton* Kundreskontra;
    QPushButton* Levres;
    QPushButton* redmeny;
    QPushButton* Bokorder;
    QPushButton* Avsluta;
    Versionsram* ver;
    QLabel* client;
    QLabel* namn;
    QLabel* rakenid;
    QLabel* idagLabel;
    QLineEdit* idag;

    void idag_Change(const QString& text);
    void idag_LostFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Session& s_;
    bool granskar_ = false;
};

// Registers the start-up windows (main menu, sub-menus, settings window, password window) by name.
void registreraStartfonster();
