/*
 * Builds the window where a clerk enters a payment in or out, books it in the cash book and prints
 * its receipt. The constructor creates the controls, lays them out and connects them, so that
 * Enter leads from the payment type through the three boxes to the print button. That button runs
 * utskrift_Click, which books first and prints only if the booking went through. A failed booking
 * keeps the window open with its entries, while a failed receipt still closes it, because the
 * payment is by then in the book.
 */
#include "customers/fonster/in_utbet.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/talruta.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "customers/kassabok.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

In_utbet::In_utbet(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), s_(session) {
    setObjectName(u"In_utbet"_s);
    setWindowTitle(u"In/Utbetalningar"_s);
    titel = bannerknapp(this, s_.programtitel + u" - In/Utbetalningar"_s, u"titel"_s);
    Logo = new QLabel(s_.ftglogonamn, this);
    Logo->setObjectName(u"Logo"_s);
    QFont f(u"Times New Roman"_s, 18);
    f.setBold(true);
    f.setItalic(true);
    Logo->setFont(f);
    Logo->setStyleSheet(u"QLabel { color: #808080; }"_s);
    // The date and the fiscal year are copied into the labels when the window is built; a later
    // change in the session does not show here.
    idag = new QLabel(s_.arbetsdatum, this);
    idag->setObjectName(u"idag"_s);
    Ybegin = new QLabel(s_.arsborjan, this);
    Ybegin->setObjectName(u"Ybegin"_s);
    Yend = new QLabel(s_.arsslut, this);
    Yend->setObjectName(u"Yend"_s);
    Frame1 = new QGroupBox(u"Betalningstyp"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    // Both buttons have Frame1 as parent, which makes Qt treat them as one exclusive group:
    // checking one clears the other. utskrift_Click therefore needs to ask only InbetOption.
    InbetOption = new QRadioButton(u"Inbetalning"_s, Frame1);
    InbetOption->setObjectName(u"InbetOption"_s);
    utbetOption = new QRadioButton(u"Utbetalning"_s, Frame1);
    utbetOption->setObjectName(u"utbetOption"_s);
    InbetOption->setChecked(true);
    auto* typ = new QHBoxLayout(Frame1);
    typ->addWidget(InbetOption);
    typ->addWidget(utbetOption);
    // The cash book holds 30 characters of the clerk and 80 of the station id, a blank and the description.
    Varref = kundruta(this, u"Vårref"_s, 30);
    // A station id of 10 characters leaves 69 for the description, as 10 + 1 + 69 = 80. The lower
    // bound of 1 keeps the limit positive when the id has 79 characters or more.
    Beskrivning = kundruta(this, u"Beskrivning"_s, std::max(1, 79 - int(s_.stationsbeteckning.size())));
    Belopp = kundruta(this, u"Belopp"_s);
    utskrift = kundknapp(this, u"utskrift"_s, u"Utskrift"_s);
    Avbryta = kundknapp(this, u"Avbryta"_s, u"Avsluta"_s);

    auto* ar = new QGridLayout;
    ar->setHorizontalSpacing(12);
    ar->addWidget(new QLabel(u"Dagens datum"_s, this), 0, 0);
    ar->addWidget(idag, 0, 1);
    ar->addWidget(new QLabel(u"Räkenskapsår"_s, this), 1, 0);
    auto* arsrad = new QHBoxLayout;
    arsrad->addWidget(Ybegin);
    arsrad->addWidget(new QLabel(u"-"_s, this));
    arsrad->addWidget(Yend);
    arsrad->addStretch();
    ar->addLayout(arsrad, 1, 1);
    auto* rutor = new QGridLayout;
    // Each label is paired with its box, so both land in column i, the label in row 0 and the box
    // in row 1. The labels are plain char literals and go through fromUtf8 for the sake of the
    // "ä".
    const std::pair<const char*, QLineEdit*> falt[] = {
        {"Handläggare", Varref}, {"Beskrivning", Beskrivning}, {"Belopp", Belopp}};
    for (int i = 0; i < 3; ++i) {
        rutor->addWidget(new QLabel(QString::fromUtf8(falt[i].first), this), 0, i);
        rutor->addWidget(falt[i].second, 1, i);
    }
    rutor->setColumnStretch(1, 2);
    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(utskrift);
    knappar->addWidget(Avbryta);
    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(12, 8, 12, 12);
    inre->addWidget(Logo);
    inre->addLayout(ar);
    inre->addWidget(Frame1);
    inre->addLayout(rutor);
    inre->addStretch();
    inre->addLayout(knappar);
    // The outer layout has no margins, so the banner reaches the window's edges; the margins
    // belong to the inner layout with the other controls.
    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(0, 0, 0, 0);
    lagg->setSpacing(0);
    lagg->addWidget(titel);
    lagg->addLayout(inre, 1);
    resize(px(8000), px(4500));
    centreraSomDenAr(this);

    // A radio button has no returnPressed signal as the line edits have, so Enter on it has to be
    // caught in eventFilter.
    InbetOption->installEventFilter(this);
    connect(Varref, &QLineEdit::returnPressed, Beskrivning, qOverload<>(&QWidget::setFocus));
    connect(Beskrivning, &QLineEdit::returnPressed, Belopp, qOverload<>(&QWidget::setFocus));
    // Enter in the amount box only moves the focus to the button; it books nothing by itself.
    connect(Belopp, &QLineEdit::returnPressed, utskrift, qOverload<>(&QWidget::setFocus));
    connect(Belopp, &QLineEdit::textChanged, this, &In_utbet::Belopp_Change);
    connect(utskrift, &QPushButton::clicked, this, &In_utbet::utskrift_Click);
    connect(Avbryta, &QPushButton::clicked, this, &QWidget::close);
}

// Enter on the main keyboard and on the number pad are two different keys in Qt, hence both tests.
// Returning true ends the handling of the key there; other events go on to the base class.
bool In_utbet::eventFilter(QObject* o, QEvent* e) {
    if (o == InbetOption && e->type() == QEvent::KeyPress) {
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        if (tangent == Qt::Key_Return || tangent == Qt::Key_Enter) {
            Varref->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Runs on textChanged, which Qt also sends when the program sets the text, as utskrift_Click does
// with its "0".
void In_utbet::Belopp_Change() {
    rensaTalruta(Belopp, s_);
}

void In_utbet::utskrift_Click() {
    Timglas timglas;
    // An empty amount goes on to the booking as 0 and is shown as such in the box.
    if (Belopp->text().isEmpty()) Belopp->setText(u"0"_s);
    const Money belopp = Money::franText(Belopp->text());
    // Direction and amount are read once, before the booking, so the cash book and the receipt get
    // the same values.
    const bool in = InbetOption->isChecked();
    // The row is written before the receipts: a receipt is never handed out for money the book lacks.
    try {
        bokainutbetalning(s_, in, Varref->text(), Beskrivning->text(), belopp);
    } catch (const DbFel& f) {
        dialog::meddelande(u"Betalningen kunde inte bokas i kassaboken: "_s + meddelandetext(f) +
                               u"\nInget kvitto har skrivits ut."_s,
                           u"Fel"_s, dialog::Ikon::Kritisk);
        // Leaving here skips both the receipt and close(), so the clerk can try again without
        // typing the payment anew.
        return;
    }
    // No return after this warning: the booking stands, and a window left open with the same
    // entries would invite booking the payment twice.
    if (!skrivinutbetalning(s_, in, Varref->text(), Beskrivning->text(), belopp,
                            QTime::currentTime().toString(u"hh:mm"_s)))
        dialog::meddelande(u"Betalningen är bokad i kassaboken, men kvittot kunde inte skrivas ut."_s,
                           u"Fel"_s, dialog::Ikon::Varning);
    close();
}
