/*
 * Builds the login form and sets the session defaults it depends on. The constructor first writes
 * the language index and working date to the shared session, then creates the widgets with texts
 * picked by that index, and finally lays them out and connects Avsluta and the Return key.
 */
#include "core/foretag.h"

#include "core/skarmtexter.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QVBoxLayout>

Foretag::Foretag(Session& session, QWidget* parent) : QWidget(parent), s_(session) {
    setObjectName(QStringLiteral("Foretag"));
    setWindowTitle(QStringLiteral("Företag"));
    // Must be set before the widgets are created: the text tables below are indexed with it, and a
    // later change would not alter texts already shown.
    s_.sprakindex = 1;
    // Stored as text in ISO form, year-month-day, from the workstation's clock.
    s_.arbetsdatum = QDate::currentDate().toString(Qt::ISODate);

    vaBtn1 = new QPushButton(s_.programtitel + QStringLiteral(" - ") + txtbehorighetskontroll[s_.sprakindex], this);
    vaBtn1->setObjectName(QStringLiteral("vaBtn1"));
    Label1 = new QLabel(QStringLiteral("Client ID"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ClientIDt = new QLineEdit(this);
    ClientIDt->setObjectName(QStringLiteral("ClientIDt"));
    Label2 = new QLabel(QStringLiteral("Password"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    losent = new QLineEdit(this);
    // The object name is spelled with ö, unlike the member, so a lookup by name must use that
    // spelling.
    losent->setObjectName(QStringLiteral("lösent"));
    losent->setEchoMode(QLineEdit::Password);
    Spara = new QCheckBox(txtsparainloggingsinfo[s_.sprakindex], this);
    Spara->setObjectName(QStringLiteral("Spara"));
    Login = new QPushButton(QStringLiteral("Login"), this);
    Login->setObjectName(QStringLiteral("Login"));
    Avsluta = new QPushButton(txtavsluta[s_.sprakindex], this);
    Avsluta->setObjectName(QStringLiteral("Avsluta"));
    version = new QGroupBox(s_.versionstext, this);
    version->setObjectName(QStringLiteral("version"));

    auto* rutnat = new QGridLayout;
    rutnat->addWidget(Label1, 0, 0);
    rutnat->addWidget(ClientIDt, 0, 1);
    rutnat->addWidget(Label2, 1, 0);
    rutnat->addWidget(losent, 1, 1);
    rutnat->addWidget(Spara, 2, 1);
    rutnat->addWidget(Login, 3, 0);
    rutnat->addWidget(Avsluta, 3, 1);
    // Setting the layout makes the group box the parent of the fields, which were created as
    // children of the window.
    version->setLayout(rutnat);
    auto* lagg = new QVBoxLayout(this);
    lagg->addWidget(vaBtn1);
    lagg->addWidget(version);

    connect(Avsluta, &QPushButton::clicked, this, &Foretag::Avsluta_Click);
    // Return in the password field only moves the focus to Login; it does not press the button.
    connect(losent, &QLineEdit::returnPressed, Login, [this] { Login->setFocus(); });
}

// Ends the application's event loop with code 0 instead of just closing this window.
void Foretag::Avsluta_Click() { QApplication::exit(0); }
