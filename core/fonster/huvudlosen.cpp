/*
 * Takes a new password typed twice in masked boxes and hands both texts, with the path held in
 * katalog_, to sattHuvudlosen. The constructor builds the dialog and OK_Click carries out the
 * attempt. The text that comes back decides what happens next: an empty one closes the dialog as
 * accepted, while any other is shown as a warning and the dialog stays open for a new try.
 */
#include "core/fonster/huvudlosen.h"

#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "core/inloggning.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Huvudlosen::Huvudlosen(QString programkatalog, QWidget* parent)
    : QDialog(parent), katalog_(std::move(programkatalog)) {
    setObjectName(QStringLiteral("Huvudlosen"));
    setWindowTitle(QStringLiteral("Huvudlösenord"));
    forklaring =
        new QLabel(QStringLiteral("Installationen har inget huvudlösenord ännu.\n"
                                  "Huvudlösenordet loggar in på alla företag (behörighetsnivå 1) och "
                                  "öppnar tabellunderhållet. Välj ett och skriv det två gånger."),
                   this);
    forklaring->setWordWrap(true);
    losen = new QLineEdit(this);
    losen->setObjectName(QStringLiteral("losen"));
    losen->setEchoMode(QLineEdit::Password);
    upprepa = new QLineEdit(this);
    upprepa->setObjectName(QStringLiteral("upprepa"));
    upprepa->setEchoMode(QLineEdit::Password);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    Avbryt = new QPushButton(QStringLiteral("Avbryt"), this);
    Avbryt->setObjectName(QStringLiteral("Avbryt"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Huvudlösenord:"), losen);
    form->addRow(QStringLiteral("Upprepa:"), upprepa);
    auto* knappar = new QDialogButtonBox(this);
    knappar->addButton(OK, QDialogButtonBox::AcceptRole);
    knappar->addButton(Avbryt, QDialogButtonBox::RejectRole);
    auto* lagg = new QVBoxLayout(this);
    lagg->setSpacing(12);
    lagg->addWidget(forklaring);
    lagg->addLayout(form);
    lagg->addWidget(knappar);
    setMinimumWidth(420);
    centrera(this);

    // OK is wired to OK_Click and not straight to accept, so that a refused pair can keep the
    // dialog open. Avbryt rejects at once and leaves katalog_ unused.
    connect(OK, &QPushButton::clicked, this, &Huvudlosen::OK_Click);
    connect(Avbryt, &QPushButton::clicked, this, &QDialog::reject);
}

void Huvudlosen::OK_Click() {
    // The two texts are not compared here: whatever is wrong with them comes back as the message
    // to show.
    const QString fel = sattHuvudlosen(katalog_, losen->text(), upprepa->text());
    if (!fel.isEmpty()) {
        dialog::meddelande(fel, QStringLiteral("Huvudlösenord"), dialog::Ikon::Varning);
        // Both are typed again: which of the two was mistyped cannot be seen.
        losen->clear();
        upprepa->clear();
        losen->setFocus();
        return;
    }
    accept();
}
