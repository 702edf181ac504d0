/*
 * Shows and saves the free-text note of one customer. Each time the window becomes active,
 * aktiveras asks the open customer card which customer it shows, puts number and name in the
 * labels and loads the note. The number in knr is then the key for saving, and the document's
 * modified mark decides whether typed text survives the next activation.
 */
#include "customers/fonster/kundinfo.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "customers/kundanteckning.h"
#include "customers/kundmottagare.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Kundinfo::Kundinfo(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), s_(session) {
    setObjectName(QStringLiteral("Kundinfo"));
    setWindowTitle(QStringLiteral("Kundinformation"));

    titel =
        bannerknapp(this, s_.programtitel + QStringLiteral(" - Kundinformation"), QStringLiteral("titel"));
    knr = new QLabel(this);
    knr->setObjectName(QStringLiteral("knr"));
    knm = new QLabel(this);
    knm->setObjectName(QStringLiteral("knm"));
    QFont fet = knm->font();
    fet.setBold(true);
    knr->setFont(fet);
    knm->setFont(fet);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Spara = kundknapp(this, QStringLiteral("Spara"), QStringLiteral("Spara"));
    Avsluta = kundknapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));

    auto* kund = new QHBoxLayout;
    kund->addWidget(knr);
    kund->addSpacing(16);
    kund->addWidget(knm, 1);
    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(Spara);
    knappar->addWidget(Avsluta);
    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(12, 8, 12, 12);
    inre->addLayout(kund);
    inre->addWidget(Text1, 1);
    inre->addLayout(knappar);
    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(0, 0, 0, 0);
    lagg->setSpacing(0);
    lagg->addWidget(titel);
    lagg->addLayout(inre, 1);
    Text1->setMinimumSize(480, 260);
    centrera(this);

    connect(Spara, &QPushButton::clicked, this, &Kundinfo::Spara_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
}

// Turns a failed read into a message and an empty text, so the caller needs no error handling of
// its own.
QString Kundinfo::hamtakundinfo(const QString& kundnummer) {
    try {
        return ::hamtakundinfo(s_, kundnummer);
    } catch (const DbFel& f) {
        dialog::meddelande(QStringLiteral("Anteckningen kunde inte läsas: ") + meddelandetext(f),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        return {};
    }
}

void Kundinfo::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Also sent when the window loses activation; only gaining it should look up the customer
    // again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) aktiveras();
}

void Kundinfo::aktiveras() {
    // The result is null when no card is open or the window does not offer Kundkortskund. The
    // labels' own values are then used, so the window stays with the customer it already has.
    const auto* kort = dynamic_cast<const Kundkortskund*>(oppetFonster(QStringLiteral("Kundr"), s_));
    const QString nummer = kort ? kort->kortetsKundnummer() : knr->text();
    const QString namn = kort ? kort->kortetsKundnamn() : knm->text();
    // The note follows the card's customer. Coming back to the same customer keeps a note being typed.
    const bool sammaKund = laddad_ && nummer == knr->text();
    // Must follow the comparison above, which needs knr to hold the previous customer. With 1001
    // in the label and 1002 on the card they differ, and the new note is loaded.
    knr->setText(nummer);
    knm->setText(namn);
    // Only typed text is kept. For the same customer with nothing typed, the note is read again
    // and picks up changes saved elsewhere.
    if (sammaKund && Text1->document()->isModified()) return;
    Text1->setPlainText(hamtakundinfo(nummer));
    Text1->moveCursor(QTextCursor::End);
    // Loaded text counts as unmodified, so that from here on only the user's typing sets the mark.
    Text1->document()->setModified(false);
    laddad_ = true;
}

void Kundinfo::Spara_Click() {
    try {
        // Saves under the number in the label, the customer whose note was loaded, without asking
        // the card again. The mark is cleared only once the save has returned; after an error it
        // stays set, and the typed text is still there when the user returns from the message.
        sparakundinfo(s_, knr->text(), Text1->toPlainText());
        Text1->document()->setModified(false);
    } catch (const DbFel& f) {
        dialog::meddelande(QStringLiteral("Anteckningen sparades inte: ") + meddelandetext(f),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
    }
    visapil();
}
