/*
 * Lets the user edit the session's orderextratext in a window of its own. Activation copies the
 * text from the session into the box and the button copies it back, so nothing typed reaches the
 * session before the button is clicked.
 */
#include "core/fonster/extratext.h"

#include "core/fonster/aktivering.h"
#include "core/fonster/fonsterdelar.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Extratext::Extratext(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Extratext"));
    setWindowTitle(QStringLiteral("Extratext"));

    xtext = new QPlainTextEdit(this);
    xtext->setObjectName(QStringLiteral("xtext"));
    xtext->setLineWrapMode(QPlainTextEdit::NoWrap);
    xtext->setMinimumSize(520, 260);
    Label1 = new QLabel(QStringLiteral("OBS: Denna text skrivs ut på fakturan men sparas inte  "
                                       "Skriv inte längre rader än de får plats!!"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: #808080; font-weight: bold;"));
    Avsluta = new QPushButton(QStringLiteral("Godkänna texten"), this);
    Avsluta->setObjectName(QStringLiteral("Avsluta"));

    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(14, 14, 14, 14);
    lagg->setSpacing(10);
    lagg->addWidget(xtext, 1);
    lagg->addWidget(Label1);
    lagg->addWidget(Avsluta, 0, Qt::AlignRight);
    centrera(this);

    foljAktivering(this, [this] { Form_Activate(); });
    connect(Avsluta, &QPushButton::clicked, this, &Extratext::Avsluta_Click);
}

// Replaces whatever the box holds, including text typed but not yet approved when the user comes
// back from another window of the program.
void Extratext::Form_Activate() {
    xtext->setPlainText(s_.orderextratext);
}

void Extratext::Avsluta_Click() {
    s_.orderextratext = xtext->toPlainText();
    // The activation watch forgets a hidden window, so showing it again runs Form_Activate anew.
    hide();
}
