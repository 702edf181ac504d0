/*
 * Lets the user select customers and sends them to one of four printouts. Each print button calls
 * skrivut with a job name, whether turnover is wanted, and a function that draws the pages.
 * skrivut reads the boxes through urval, fetches the customers, lets the function draw on a Rityta
 * and then passes the result to the preview or the printer. A new printout therefore needs only a
 * drawing function and a button. The session is shared by reference and must outlive the window.
 */
#include "customers/fonster/kund_utskrifter.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/nummerserie.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "customers/kundlistor.h"
#include "printing/fonster/skriv.h"
#include "printing/utskriftsenhet.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The selection's boxes take at most 20 characters.
QLineEdit* ruta(QWidget* foralder, const QString& namn, const QString& text = {}) {
    return kundruta(foralder, namn, 20, text);
}

} // namespace

// The window flags ask for a title bar without the system menu and close button, so Avbryt is
// connected to close the window. Child widgets are made first, then placed in nested layouts, and
// the signals are connected last.
Kund_utskrifter::Kund_utskrifter(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), s_(session) {
    setObjectName(QStringLiteral("Kund_utskrifter"));
    setWindowTitle(QStringLiteral("Kundlista utskrifter"));

    titel = bannerknapp(this, s_.programtitel + QStringLiteral(" - Kundregisterutskrifter"),
                        QStringLiteral("titel"));
    // The range starts at a and ends at ÖÖ, Ö being the last letter of the Swedish alphabet. The
    // user narrows it by overwriting either box; urval passes on the texts as they stand.
    from = ruta(this, QStringLiteral("from"), QStringLiteral("a"));
    tom = ruta(this, QStringLiteral("tom"), QStringLiteral("ÖÖ"));
    Frame1 = new QGroupBox(QStringLiteral("Sorteringsordning"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    namnordning = new QRadioButton(QStringLiteral("Kundnamnordning"), Frame1);
    namnordning->setObjectName(QStringLiteral("namnordning"));
    nummerordning = new QRadioButton(QStringLiteral("Kundnummerordning"), Frame1);
    nummerordning->setObjectName(QStringLiteral("nummerordning"));
    // Name order is the starting choice. urval reads only this button, so number order is simply
    // the case where it is not checked.
    namnordning->setChecked(true);
    auto* ordning = new QVBoxLayout(Frame1);
    ordning->addWidget(namnordning);
    ordning->addWidget(nummerordning);
    Distrikt = ruta(this, QStringLiteral("Distrikt"));
    Kundgrupp = ruta(this, QStringLiteral("Kundgrupp"));
    Kundtyp = ruta(this, QStringLiteral("Kundtyp"));
    Saljare = ruta(this, QStringLiteral("Säljare"));
    eja = new QCheckBox(QStringLiteral("Inklusive Ej aktiva"), this);
    eja->setObjectName(QStringLiteral("eja"));
    forhandsgranska = new QCheckBox(QStringLiteral("Förhandsgranska"), this);
    forhandsgranska->setObjectName(QStringLiteral("förhandsgranska"));
    // Preview is on from the start, so a print button shows the pages first; the user must clear
    // the box to go straight to the printer.
    forhandsgranska->setChecked(true);
    samtligautskrift =
        kundknapp(this, QStringLiteral("samtligautskrift"), QStringLiteral("Samtliginformation"));
    enkellista = kundknapp(this, QStringLiteral("enkellista"), QStringLiteral("Enkellista"));
    Telefonutskrift = kundknapp(this, QStringLiteral("Telefonutskrift"), QStringLiteral("Telefonlista"));
    Ettikett = kundknapp(this, QStringLiteral("Ettikett"), QStringLiteral("Ettikettutskrift"));
    Avbryt = kundknapp(this, QStringLiteral("Avbryt"), QStringLiteral("Avsluta"));
    // The frame comes before its three labels because they are created in it, and laggUtEtiketter
    // needs all three to exist.
    ver = new Versionsram(QStringLiteral("ver"), s_.versionstext, this);
    client = gralabel(ver, QStringLiteral("client"), s_.klientid);
    namn = gralabel(ver, QStringLiteral("namn"), s_.ftgfirmanamn);
    rakenid = gralabel(ver, QStringLiteral("rakenid"), s_.rakenskapsid);
    ver->laggUtEtiketter(client, namn, rakenid);

    auto* vanster = new QGridLayout;
    vanster->setSpacing(6);
    vanster->addWidget(new QLabel(QStringLiteral("Från"), this), 0, 0);
    vanster->addWidget(new QLabel(QStringLiteral("Till"), this), 0, 1);
    vanster->addWidget(from, 1, 0);
    vanster->addWidget(tom, 1, 1);
    auto* filter = new QGridLayout;
    filter->setSpacing(6);
    const std::pair<const char*, QLineEdit*> filterrutor[] = {
        {"Distrikt", Distrikt}, {"Kundgrupp", Kundgrupp}, {"Kundtyp", Kundtyp}, {"Säljare", Saljare}};
    int rad = 0;
    // The label and its box share a row, so rad is raised only in the second call: Distrikt lands
    // on row 0, Kundgrupp on 1, Kundtyp on 2 and Säljare on 3.
    for (const auto& [text, e] : filterrutor) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filter->addWidget(l, rad, 0);
        filter->addWidget(e, rad++, 1);
    }
    auto* vansterkolumn = new QVBoxLayout;
    vansterkolumn->setSpacing(6);
    vansterkolumn->addLayout(vanster);
    vansterkolumn->addSpacing(8);
    vansterkolumn->addLayout(filter);
    vansterkolumn->addWidget(eja);
    vansterkolumn->addWidget(forhandsgranska);
    vansterkolumn->addStretch();
    auto* hogerkolumn = new QVBoxLayout;
    hogerkolumn->setSpacing(6);
    hogerkolumn->addWidget(Frame1);
    for (QPushButton* b : {samtligautskrift, enkellista, Telefonutskrift, Ettikett})
        hogerkolumn->addWidget(b);
    hogerkolumn->addStretch();
    auto* mitt = new QHBoxLayout;
    mitt->setSpacing(20);
    mitt->addLayout(vansterkolumn, 3);
    mitt->addLayout(hogerkolumn, 2);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ver, 1);
    nere->addWidget(Avbryt, 0, Qt::AlignBottom);
    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(12, 8, 12, 12);
    inre->addLayout(mitt, 1);
    inre->addLayout(nere);
    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(0, 0, 0, 0);
    lagg->setSpacing(0);
    lagg->addWidget(titel);
    lagg->addLayout(inre, 1);
    centrera(this);

    // The peek leaves the fiscal year's first day in arsborjan, where the turnover sums start.
    hamtanummerserie(s_, verifseriePrefix + s_.rakenskapsid);

    // Enter in the first box moves on to the end of the range instead of starting a printout.
    connect(from, &QLineEdit::returnPressed, tom, [this] { tom->setFocus(); });
    connect(Avbryt, &QPushButton::clicked, this, &QWidget::close);
    connect(samtligautskrift, &QPushButton::clicked, this, &Kund_utskrifter::samtligautskrift_Click);
    connect(enkellista, &QPushButton::clicked, this, &Kund_utskrifter::enkellista_Click);
    connect(Telefonutskrift, &QPushButton::clicked, this, &Kund_utskrifter::Telefonutskrift_Click);
    connect(Ettikett, &QPushButton::clicked, this, &Kund_utskrifter::Ettikett_Click);
}

// ActivationChange arrives both when the window gains and when it loses activation. The
// isActiveWindow test keeps the focus change to the first case, so the cursor stands in from
// whenever the user comes back.
void Kund_utskrifter::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) from->setFocus();
}

// The leading :: picks the free function. Without it the name would find this member, which takes
// no session, and the call would not compile. The same holds for kundfordranarkiv below.
Money Kund_utskrifter::kundfordran(const QString& kundnummer) {
    return ::kundfordran(s_, kundnummer);
}

Money Kund_utskrifter::kundfordranarkiv(const QString& kundnummer) {
    return ::kundfordranarkiv(s_, kundnummer);
}

// Copies the controls into a plain value, so the selection no longer depends on the window once
// made. Texts are neither trimmed nor checked here.
Kundurval Kund_utskrifter::urval() const {
    Kundurval u;
    u.from = from->text();
    u.tom = tom->text();
    u.namnordning = namnordning->isChecked();
    u.Distrikt = Distrikt->text();
    u.Kundgrupp = Kundgrupp->text();
    u.Kundtyp = Kundtyp->text();
    u.Saljare = Saljare->text();
    u.medEjAktiva = eja->isChecked();
    return u;
}

// Common path of the four printouts. It stops early in three cases: the customers could not be
// read, none matched, or rita drew nothing. Only after these does anything reach the preview or
// the printer.
void Kund_utskrifter::skrivut(const QString& jobbnamn, bool medOmsattning,
                              const std::function<bool(Rityta&, const QList<Kundrad>&)>& rita) {
    Timglas timglas;
    QList<Kundrad> kunder;
    // The read comes before the Rityta is created, so a database error ends the job with a message
    // and no half-made document.
    try {
        kunder = valjkunder(s_, urval(), medOmsattning);
    } catch (const DbFel& f) {
        dialog::meddelande(QStringLiteral("Kunderna kunde inte läsas: ") + meddelandetext(f),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        return;
    }
    // An empty selection ends without a message, a window or a blank page.
    if (kunder.isEmpty()) return;
    Rityta sidor(s_);
    sidor.sattJobbnamn(jobbnamn);
    // A drawing function that returns false has to tell the user why itself, as Ettikett_Click
    // does; nothing is reported here.
    if (!rita(sidor, kunder)) return;
    if (forhandsgranska->isChecked()) {
        // The preview is handed the finished document, so the pages are not drawn a second time
        // for it.
        Forhandsvisning(s_).skrivut(sidor.dokument());
        return;
    }
    // Printing directly hides a preview window still open from an earlier job, which would
    // otherwise go on showing other pages than those being printed.
    if (QWidget* f = oppetFonster(QStringLiteral("skriv"), s_)) f->hide();
    sidor.skrivutdokument();
}

void Kund_utskrifter::samtligautskrift_Click() {
    // The only printout that asks for turnover, the true argument; the other three pass false, and
    // valjkunder is told so. The lambda may capture this because skrivut calls it before
    // returning.
    skrivut(QStringLiteral("Kundlista"), true, [this](Rityta& c, const QList<Kundrad>& k) {
        ritakomplettlista(s_, c, k);
        return true;
    });
}

void Kund_utskrifter::enkellista_Click() {
    skrivut(QStringLiteral("Kundlista"), false, [this](Rityta& c, const QList<Kundrad>& k) {
        ritaenkellista(s_, c, k);
        return true;
    });
}

void Kund_utskrifter::Telefonutskrift_Click() {
    skrivut(QStringLiteral("Telefonlista"), false, [this](Rityta& c, const QList<Kundrad>& k) {
        ritatelefonlista(s_, c, k);
        return true;
    });
}

// The labels are laid out from the company's settings in the session: how many across and how long
// each one is. When ritaetiketter refuses, the warning is shown here and false makes skrivut drop
// the job before preview or printing.
void Kund_utskrifter::Ettikett_Click() {
    skrivut(QStringLiteral("Kundetiketter"), false, [this](Rityta& c, const QList<Kundrad>& k) {
        // The labels break pages by the height of the printer's paper, also in the preview.
        if (ritaetiketter(c, k, s_.ftgetikettantalibredd, s_.ftgetikettlangd,
                          aktuellEnhet(s_)->sidhojdTwips()))
            return true;
        dialog::meddelande(QStringLiteral("Ettikettlängd saknas i företagsuppgifterna."),
                           QStringLiteral("Meddelande"), dialog::Ikon::Varning);
        return false;
    });
}
