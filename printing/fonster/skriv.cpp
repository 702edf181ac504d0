/*
 * Shows the pages a report has drawn on a canvas the size of an A4 sheet and lets the user page
 * through them, print them or close the window. Drawing on the canvas reaches the window by
 * signals: a change repaints the sheet and adjusts the spinner's range, and a new document empties
 * the label that holds a pending operation. That label is shared state: its text decides whether
 * the print button runs the batch hand-over around the print. Both buttons hide the window rather
 * than destroy it, so the canvas and its document outlive a print.
 */
#include "printing/fonster/skriv.h"

#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

// ---------------------------------------------------------------- canvas

Sidyta::Sidyta(const Session& s, QWidget* foralder) : QWidget(foralder), Rityta(s) {
    // Qt no longer clears the background before a paint, so paintEvent must cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
}

// The horizontal resolution serves both directions, which keeps the sheet's proportions. At 96 dpi
// a millimetre is 3.78 pixels, so A4 becomes 794 by 1123.
QSize Sidyta::sizeHint() const {
    const double dpmm = logicalDpiX() / 25.4;
    return {int(std::lround(sidbreddMm * dpmm)), int(std::lround(sidhojdMm * dpmm))};
}

void Sidyta::sattVisadsida(int sida) {
    visadsida_ = sida;
    update();
}

void Sidyta::andrat() {
    update();
    emit dokumentAndrat();
}

void Sidyta::borjar() {
    emit nyttDokument();
}

void Sidyta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QList<Sida> sidor = dokument().sidor();
    // Pages count from 1 and the list from 0: page 3 is sidor[2]. The range test also covers a
    // document that has become shorter than the page shown.
    if (visadsida_ >= 1 && visadsida_ <= sidor.size()) tecknaSida(p, sidor[visadsida_ - 1]);
}

// ---------------------------------------------------------------- window

skriv::skriv(Session& s, QWidget* foralder) : QWidget(foralder, Qt::Window), s_(s) {
    setObjectName(QStringLiteral("skriv"));
    setWindowTitle(QStringLiteral("Utskrift"));

    vsPrinter = new Sidyta(s, this);
    vsPrinter->setObjectName(QStringLiteral("vsPrinter"));
    vsViewPort1 = new QScrollArea(this);
    vsViewPort1->setObjectName(QStringLiteral("vsViewPort1"));
    vsViewPort1->setBackgroundRole(QPalette::Dark);
    vsViewPort1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    vsViewPort1->setWidget(vsPrinter);

    Label1 = new QLabel(QStringLiteral("Sidbläddring"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    scrpage = new QScrollBar(Qt::Vertical, this);
    scrpage->setObjectName(QStringLiteral("scrpage"));
    scrpage->setRange(1, 1);
    scrpage->setValue(1);
    scrpage->setFixedHeight(48);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    operation = new QLabel(this);
    operation->setObjectName(QStringLiteral("operation"));
    operation->setAlignment(Qt::AlignCenter);
    Avbryta = new QPushButton(QStringLiteral("Avsluta"), this);
    Avbryta->setObjectName(QStringLiteral("Avbryta"));
    utskrift = new QPushButton(QStringLiteral("Utskrift"), this);
    utskrift->setObjectName(QStringLiteral("utskrift"));

    auto* hoger = new QVBoxLayout;
    hoger->addWidget(Label1, 0, Qt::AlignHCenter);
    hoger->addWidget(scrpage, 0, Qt::AlignHCenter);
    hoger->addWidget(Label2, 0, Qt::AlignHCenter);
    hoger->addStretch();
    hoger->addWidget(Avbryta);
    hoger->addWidget(utskrift);
    auto* nat = new QGridLayout(this);
    nat->addWidget(vsViewPort1, 0, 0);
    nat->addLayout(hoger, 0, 1);
    nat->addWidget(operation, 1, 0);
    nat->setColumnStretch(0, 1);

    // Connected after the spinner got its range and value, so no slot runs on a half-built window.
    // The load step below therefore sets the page and its number itself.
    connect(scrpage, &QScrollBar::valueChanged, this, &skriv::scrpage_valueChanged);
    connect(utskrift, &QPushButton::clicked, this, &skriv::utskrift_clicked);
    connect(Avbryta, &QPushButton::clicked, this, &skriv::Avbryta_clicked);
    connect(vsPrinter, &Sidyta::dokumentAndrat, this, &skriv::dokument_andrat);
    connect(vsPrinter, &Sidyta::nyttDokument, operation, &QLabel::clear);

    // Load: centred on the screen, page 1 shown.
    resize(vsPrinter->width() + 180, 760);
    centreraSomDenAr(this);
    vsPrinter->sattVisadsida(1);
    Label2->setText(QString::number(scrpage->value()));
    vsPrinter->uppdatera();
}

// Registers the window only when the name is missing, so this also works before
// registreraForhandsgranskning has run. The result is null when no skriv window could be opened,
// and callers must test for it.
skriv* skriv::visa(Session& s) {
    if (!fonsterFinns(QStringLiteral("skriv")))
        registreraFonster(QStringLiteral("skriv"),
                          [](Session& ses, QWidget* p) { return new skriv(ses, p); });
    return qobject_cast<skriv*>(oppnaFonster(QStringLiteral("skriv"), s));
}

void skriv::scrpage_valueChanged(int varde) {
    vsPrinter->sattVisadsida(varde);
    vsViewPort1->verticalScrollBar()->setValue(0); // a page is read from its top
    Label2->setText(QString::number(varde));
    vsPrinter->uppdatera();
}

// When the range shrinks, Qt pulls the value inside it: with page 5 shown and 2 pages left the
// value becomes 2, and scrpage_valueChanged then shows that page. The lower bound of 1 keeps the
// range valid for a document without pages.
void skriv::dokument_andrat() {
    // The spinner turns through the pages the document has; a new document starts at its first page.
    scrpage->setRange(1, std::max(1, vsPrinter->antalsidor()));
    if (vsPrinter->dokument().tomt()) scrpage->setValue(1);
}

void skriv::utskrift_clicked() {
    // Read before the signal below: the receiver draws the sheet again, and that new document
    // empties the label.
    const bool sats = operation->text() == satsutskrift;
    if (sats) {
        bool ok = true;
        // The receiver answers through the reference, so it must be connected directly, in the
        // same thread, for its answer to be there at the test. Without a receiver ok stays true
        // and the print goes on.
        emit satsutskriftSkrivs(ok);
        if (!ok) return;
    }
    if (!vsPrinter->skrivutdokument()) {
        // Nothing was printed (the user has been told why, or cancelled the file himself): commit nothing.
        // The sheet drawn again with its number is still the batch's sheet, waiting for its print.
        if (sats) {
            // Puts back the text that the redrawing cleared, so that the next click is treated as
            // a batch print again.
            operation->setText(satsutskrift);
            emit satsutskriftMisslyckades();
        }
        return;
    }
    hide();
    if (sats) {
        // Emptied before the signal, so an operation that a receiver sets in answer is not wiped.
        operation->clear();
        emit satsutskriftPagar();
    }
}

void skriv::Avbryta_clicked() {
    // Sent while the label still holds its text, so a receiver can read which operation was
    // pending.
    emit avslutat();
    // A batch sheet that was not printed leaves no hand-over pending for a later print.
    operation->clear();
    hide();
}

void registreraForhandsgranskning() {
    registreraFonster(QStringLiteral("skriv"), [](Session& ses, QWidget* p) { return new skriv(ses, p); });
    sattForhandsvisare([](Session& ses) -> Rityta* {
        skriv* f = skriv::visa(ses);
        return f ? f->vsPrinter : nullptr;
    });
}
