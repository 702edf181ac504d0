/*
 * Builds the bookkeeping menu and lets the user change the fiscal year of the whole session from
 * it. The constructor fills the year box from the session's list and shows the next voucher
 * number. When the focus leaves the box, eventFilter calls Combo1_LostFocus, which stores the text
 * in the session and looks the number up again. Windows opened from the menu receive that same
 * session, so the year has to be stored there before they are built.
 */
#include "core/fonster/redmen.h"

#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/menyplacering.h"
#include "core/nummerserie.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Redmen::Redmen(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(QStringLiteral("Redmen"));
    setWindowTitle(QStringLiteral("Redovisningsmeny"));

    vaBtn1 = bannerknapp(this, s_.programtitel + QStringLiteral(" - Redovisning"));
    dagbok = menyknapp(this, QStringLiteral("dagbok"), QStringLiteral("Dagbokföring"));
    kontoplant = menyknapp(this, QStringLiteral("kontoplant"), QStringLiteral("Kontoplan/IB/Budget"));
    Rapport = menyknapp(this, QStringLiteral("Rapport"), QStringLiteral("Rapporter"));
    Avsluta = menyknapp(this, QStringLiteral("Avsluta"), QStringLiteral("Avsluta"));
    Label1 = new QLabel(QStringLiteral("Räkenskapsår"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // A year that is not in the list can be typed as well. With NoInsert, pressing Enter does not
    // add the typed text to the list.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(120);
    Label1->setBuddy(Combo1);
    vn = new QLabel(this);
    vn->setObjectName(QStringLiteral("vn"));
    vn->setToolTip(QStringLiteral("Nästa verifikationsnummer"));

    ver = new Versionsram(QStringLiteral("ver"), s_.versionstext, this);
    client = gralabel(ver, QStringLiteral("client"), s_.klientid);
    namn = gralabel(ver, QStringLiteral("namn"), s_.ftgfirmanamn);
    rakenid = gralabel(ver, QStringLiteral("rakenid"), s_.rakenskapsid);
    ver->laggUtEtiketter(client, namn, rakenid);

    // The fiscal years of the company; a list that cannot be read stays empty and the menu still opens.
    Combo1->setEditText(s_.rakenskapsid);
    visaVerifnummer();
    try {
        // Runs before the loop below, which reads the session's list of years. A database error is
        // swallowed because the box still works for typing.
        lasserienamn(s_);
    } catch (const DbFel&) {
    }
    // Takes at most 30 years and stops at the first empty id: "2023", "2024", "", "2025" gives two
    // entries.
    for (const QString& id : s_.rakenskapsarlista.mid(0, 30)) {
        if (id.isEmpty()) break;
        Combo1->addItem(id);
    }
    // Set again because the first item added to an empty combo box becomes the current one and
    // replaces the text set earlier.
    Combo1->setEditText(s_.rakenskapsid);
    // Both the combo box and its inner line edit are watched, as eventFilter accepts a focus-out
    // from either. They are hooked up only after the box is filled.
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);

    auto* knappar = new QVBoxLayout;
    knappar->setSpacing(8);
    for (QPushButton* b : {dagbok, kontoplant, Rapport, Avsluta})
        knappar->addWidget(b);
    auto* ar = new QHBoxLayout;
    ar->addWidget(Label1);
    ar->addWidget(Combo1);
    ar->addSpacing(12);
    ar->addWidget(new QLabel(QStringLiteral("Nästa verifikation:"), this));
    ar->addWidget(vn);
    ar->addStretch();
    QVBoxLayout* inre = fonsterlayout(this, vaBtn1);
    inre->addLayout(knappar);
    inre->addLayout(ar);
    inre->addWidget(ver);
    placeraVidMeny(this);

    const auto oppna = [this](const QString& namn) { return oppnare(s_, namn); };
    connect(vaBtn1, &QPushButton::clicked, this, oppna(QStringLiteral("About")));
    connect(dagbok, &QPushButton::clicked, this, oppna(QStringLiteral("Dagbokreg")));
    connect(kontoplant, &QPushButton::clicked, this, oppna(QStringLiteral("Kontoplan")));
    connect(Rapport, &QPushButton::clicked, this, oppna(QStringLiteral("Redrapport")));
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
}

// The voucher series of a year is named by the prefix followed by the year's id. When there is no
// such series the label is emptied, which keeps the number of the previous year from standing
// beside the new one.
void Redmen::visaVerifnummer() {
    const auto nasta = hamtanummerserie(s_, verifseriePrefix + s_.rakenskapsid);
    vn->setText(nasta ? QString::number(*nasta) : QString());
}

void Redmen::Combo1_LostFocus() {
    // Typed or chosen, the text becomes the session's fiscal year; rakenid keeps the id it opened with.
    s_.rakenskapsid = Combo1->currentText();
    // Must follow the assignment, because the series name is built from the session's year.
    visaVerifnummer();
}

bool Redmen::eventFilter(QObject* o, QEvent* e) {
    if ((o == Combo1 || o == Combo1->lineEdit()) && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason orsak = static_cast<QFocusEvent*>(e)->reason();
        // Opening the combo's own list is no leaving of the box.
        if (orsak != Qt::PopupFocusReason && !Combo1->hasFocus()) Combo1_LostFocus();
    }
    // The event is only observed: the base class answers false, so the box still does its own
    // focus handling.
    return QWidget::eventFilter(o, e);
}
