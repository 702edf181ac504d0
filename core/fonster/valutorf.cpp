/*
 * Lets the user look up, add and change currency rates. The constructor builds the widgets, fills
 * the list and then connects the signals. Picking an entry reads its rate into Faktor, while
 * saving parses Faktor and stores it under the text that stands in the combo box, so those two
 * fields hold the whole editing state. Database errors arrive as DbFel and end in a dialog,
 * leaving the window open.
 */
#include "core/fonster/valutorf.h"

#include "core/bokorder.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "core/grunddata.h"
#include "core/valutor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Valutorf::Valutorf(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Valutorf"));
    setWindowTitle(QStringLiteral("Valutor"));

    vaBtn1 = bannerknapp(this, QStringLiteral("Valutor"));
    Valutor = new QComboBox(this);
    Valutor->setObjectName(QStringLiteral("Valutor"));
    Valutor->setEditable(true);
    // With NoInsert, pressing Return on a typed id leaves it in the edit field without adding it
    // to the list.
    Valutor->setInsertPolicy(QComboBox::NoInsert);
    Valutor->setMinimumWidth(160);
    Faktor = new QLineEdit(this);
    Faktor->setObjectName(QStringLiteral("Faktor"));
    Faktor->setMaximumWidth(140);
    enskild = new QPushButton(QStringLiteral("Ny valuta"), this);
    enskild->setObjectName(QStringLiteral("enskild"));
    SPARANUM = new QPushButton(QStringLiteral("Spara"), this);
    SPARANUM->setObjectName(QStringLiteral("SPARANUM"));
    Avsluta = new QPushButton(QStringLiteral("Avsluta"), this);
    Avsluta->setObjectName(QStringLiteral("Avsluta"));

    auto* rutor = new QFormLayout;
    rutor->addRow(QStringLiteral("Valuta"), Valutor);
    rutor->addRow(QStringLiteral("Kurs"), Faktor);
    auto* knappar = new QHBoxLayout;
    knappar->addWidget(enskild);
    knappar->addWidget(SPARANUM);
    knappar->addStretch();
    knappar->addWidget(Avsluta);
    QVBoxLayout* inre = fonsterlayout(this, vaBtn1);
    inre->addLayout(rutor);
    inre->addLayout(knappar);

    // Load: the list is filled once; a currency saved later is listed from the next opening on.
    centrera(this);
    // Must run before addItems, since it is what fills valutalista_.
    getvalutor();
    Valutor->addItems(valutalista_);
    Valutor->setEditText(QStringLiteral("Välj"));

    // The activated signal comes from the user's choice, not from changes made in code, so filling
    // the list above reads no rate.
    connect(Valutor, &QComboBox::activated, this, &Valutorf::Valutor_Click);
    connect(enskild, &QPushButton::clicked, this, &Valutorf::enskild_Click);
    connect(SPARANUM, &QPushButton::clicked, this, &Valutorf::SPARANUM_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
}

void Valutorf::getvalutor() {
    try {
        // The leading :: selects the free function; without it the name would resolve to this
        // member.
        valutalista_ = ::getvalutor(s_);
    } catch (const DbFel& f) {
        // After a failed read the list is empty, but the window still opens and an id can be
        // typed.
        valutalista_.clear();
        dialog::meddelande(QStringLiteral("Valutorna kunde inte läsas: ") + meddelandetext(f),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
    }
}

void Valutorf::Valutor_Click(int index) {
    try {
        Faktor->setText(visaTal(hamtavalutakurs(s_, Valutor->itemText(index))));
    } catch (const DbFel& f) {
        // Otherwise the previous currency's rate would stand beside the newly chosen id.
        Faktor->clear();
        dialog::meddelande(meddelandetext(f), QStringLiteral("Fel"), dialog::Ikon::Varning);
    }
}

void Valutorf::enskild_Click() {
    Valutor->setEditText(QString());
    Faktor->clear();
    Valutor->setFocus();
}

void Valutorf::SPARANUM_Click() {
    // The rate is parsed before the database is touched, so an unreadable one costs only a message
    // and returns the focus to the field.
    const auto kurs = tolkakurs(Faktor->text());
    if (!kurs) {
        dialog::meddelande(ogiltigKursText, QStringLiteral("Fel"), dialog::Ikon::Varning);
        Faktor->setFocus();
        return;
    }
    try {
        // Takes the edit text rather than a list index, so a typed id is saved the same way as a
        // picked one.
        sparavaluta(s_, Valutor->currentText(), *kurs);
    } catch (const DbFel& f) {
        dialog::meddelande(QStringLiteral("Valutan sparades inte: ") + meddelandetext(f),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
    }
}
