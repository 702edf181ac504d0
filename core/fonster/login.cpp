/*
 * Asks for a password before the window recept is opened. Whenever the dialog is shown,
 * Form_Activate resets it and takes the heading from the session; cmdOK_Click then tests the typed
 * text against ftglosen6 through losenStammer. A match hides the dialog and opens recept with the
 * same session, while a mismatch leaves it open for another try. Cancelling just hides it.
 */
#include "core/fonster/login.h"

#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/inloggning.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Login::Login(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      s_(session) {
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login"));
    till = new QLabel(QStringLiteral("Till form"), this);
    till->setObjectName(QStringLiteral("till"));
    QFont f = till->font();
    f.setBold(true);
    till->setFont(f);
    losenLabel = new QLabel(QStringLiteral("&Lösen:"), this);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // The buddy makes the & in the label work: Alt+L moves the focus to the password box.
    losenLabel->setBuddy(txtPassword);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(losenLabel, txtPassword);
    auto* knappar = new QDialogButtonBox(this);
    knappar->addButton(cmdOK, QDialogButtonBox::AcceptRole);
    // The standard cancel button speaks the language of the login, as the buttons of every message box do.
    cmdCancel = knappar->addButton(QDialogButtonBox::Cancel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* lagg = new QVBoxLayout(this);
    lagg->addWidget(till);
    lagg->addLayout(form);
    lagg->addWidget(knappar);
    setMinimumWidth(300);
    centrera(this);

    connect(cmdOK, &QPushButton::clicked, this, &Login::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Login::cmdCancel_Click);
    // Escape (the cancel button) hides the window like Cancel.
    connect(this, &QDialog::rejected, this, [this] { hide(); });
}

void Login::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Run at every showing and not in the constructor, because a hidden dialog can be shown again:
    // the text typed last time must be gone and skyddadform may have changed.
    Form_Activate();
}

void Login::Form_Activate() {
    txtPassword->clear();
    till->setText(s_.skyddadform);
    txtPassword->setFocus();
}

void Login::cmdOK_Click() {
    if (!losenStammer(s_.ftglosen6, txtPassword->text())) {
        dialog::meddelande(QStringLiteral("Felaktig lösen, försök igen!"), QStringLiteral("Login"),
                           dialog::Ikon::Ingen);
        txtPassword->setFocus();
        // The rejected text is selected, so the next key typed replaces it.
        txtPassword->selectAll();
        return;
    }
    // Hidden first, so that the login does not stay on the screen beside the window it opens.
    hide();
    oppnaFonster(QStringLiteral("recept"), s_);
}

void Login::cmdCancel_Click() {
    hide();
}
