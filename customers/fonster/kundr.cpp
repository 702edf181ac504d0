/*
 * Shows one customer as a card of text boxes and lets the user look up, browse, create, save and
 * delete customers. The session holds the current customer; lookups and browsing change it, and
 * kundrubriker copies it into visad_ and out to the boxes. Saving goes the other way, from the
 * boxes by way of rutor and lasKundrutor, with visad_ as the picture of what was last loaded or
 * saved. The state kundlage is "NY" while a new customer is typed, and Enter in the number or name
 * box then moves on instead of searching. When the order window is showing, the card follows the
 * order's customer and hands its number back on Avsluta.
 */
#include "customers/fonster/kundr.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/kvittens.h"
#include "core/fonster/talruta.h"
#include "core/klientversion.h"
#include "core/kund.h"
#include "core/nummerserie.h"
#include "core/skarmtexter.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "customers/fonster/kundlista.h"
#include "customers/fonster/orderkoppling.h"
#include "customers/kundkortutskrift.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* etikett(const QString& text, QWidget* foralder) {
    auto* l = new QLabel(text, foralder);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

Kundr::Kundr(Session& session, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      s_(session) {
    setObjectName(QStringLiteral("Kundr"));
    setWindowTitle(QStringLiteral("Kundregister"));
    // The language is read once here, so the labels keep the language the window was built with.
    const int sp = s_.sprakindex;

    titel = bannerknapp(this, s_.programtitel + QStringLiteral(" - ") + txtkundregister[sp],
                        QStringLiteral("titel"));
    meny = new QMenuBar(this);
    Kundlist = meny->addAction(txtkundlista[sp]);
    Kundlist->setObjectName(QStringLiteral("Kundlist"));
    Utskrifter = meny->addAction(txtrapporter[sp]);
    Utskrifter->setObjectName(QStringLiteral("Utskrifter"));
    Rabattmallar = meny->addAction(txtrabattmall[sp]);
    Rabattmallar->setObjectName(QStringLiteral("Rabattmallar"));

    using namespace kundbredd;
    // The widths that share a name with a box need the kundbredd prefix even after the using line,
    // since the member is found first inside the class. Names such as adress, Lev, Telefon and
    // Kort match no member and can stand alone.
    Kundnr = kundruta(this, QStringLiteral("Kundnr"), kundbredd::Kundnr);
    Kundnamn = kundruta(this, QStringLiteral("Kundnamn"), kundbredd::Kundnamn);
    adress1 = kundruta(this, QStringLiteral("adress1"), adress);
    adress2 = kundruta(this, QStringLiteral("adress2"), adress);
    postnummer = kundruta(this, QStringLiteral("postnummer"), kundbredd::postnummer);
    Ort = kundruta(this, QStringLiteral("Ort"), kundbredd::Ort);
    LAND = kundruta(this, QStringLiteral("LAND"), kundbredd::LAND);
    Telefonnr = kundruta(this, QStringLiteral("Telefonnr"), Telefon);
    Telefax = kundruta(this, QStringLiteral("Telefax"), Telefon);
    Kontaktman = kundruta(this, QStringLiteral("Kontaktman"), kundbredd::Kontaktman);
    Lev1 = kundruta(this, QStringLiteral("Lev1"), Lev);
    Lev2 = kundruta(this, QStringLiteral("Lev2"), Lev);
    Lev3 = kundruta(this, QStringLiteral("Lev3"), Lev);
    Komment = kundruta(this, QStringLiteral("Komment"), kundbredd::Komment);
    komment2 = kundruta(this, QStringLiteral("komment2"), kundbredd::Komment);
    epost = kundruta(this, QStringLiteral("epost"), kundbredd::epost);
    Grundnom = kundruta(this, QStringLiteral("Grundnom"));
    Rabattmall = kundruta(this, QStringLiteral("Rabattmall"), kundbredd::Rabattmall);
    Rabatt = kundruta(this, QStringLiteral("Rabatt"));
    Kreditdagar = kundruta(this, QStringLiteral("Kreditdagar"));
    Leveranssatt = kundruta(this, QStringLiteral("Leveranssätt"), kundbredd::Leveranssatt);
    Saljare = kundruta(this, QStringLiteral("Säljare"), kundbredd::Saljare);
    Kundgrupp = kundruta(this, QStringLiteral("Kundgrupp"), Kort);
    Kundtype = kundruta(this, QStringLiteral("Kundtype"), Kort);
    Distrikt = kundruta(this, QStringLiteral("Distrikt"), Kort);
    Regnr = kundruta(this, QStringLiteral("Regnr"), Kort);
    Valuta = kundruta(this, QStringLiteral("Valuta"), kundbredd::Valuta);
    Fakturaperiod = kundruta(this, QStringLiteral("Fakturaperiod"), Kort);
    Fakturatyp = kundruta(this, QStringLiteral("Fakturatyp"), Kort);
    Kreditstatus = kundruta(this, QStringLiteral("Kreditstatus"), Kort);
    kreditgrans = kundruta(this, QStringLiteral("kreditgräns"));
    uttnyttjad = kundruta(this, QStringLiteral("uttnyttjad"));
    losen = kundruta(this, QStringLiteral("lösen"), kundbredd::losen);
    losen->setEchoMode(QLineEdit::Password);
    Status = new QCheckBox(QStringLiteral("Ej Aktiv"), this);
    Status->setObjectName(QStringLiteral("Status"));

    Seriefakt = new QGroupBox(QStringLiteral("Seriefakturering"), this);
    Seriefakt->setObjectName(QStringLiteral("Seriefakt"));
    // These three boxes are children of the group and disappear with it. They are still in
    // rutfalt, so their values are loaded and sent along on save even when unseen.
    antperar = kundruta(Seriefakt, QStringLiteral("antperar"));
    sendebnr = kundruta(Seriefakt, QStringLiteral("sendebnr"));
    senfakt = kundruta(Seriefakt, QStringLiteral("senfakt"), kundbredd::senfakt);
    auto* serie = new QGridLayout(Seriefakt);
    serie->addWidget(etikett(QStringLiteral("Antal debit. per år"), Seriefakt), 0, 0);
    serie->addWidget(antperar, 0, 1);
    serie->addWidget(etikett(QStringLiteral("Senast deb.nr."), Seriefakt), 1, 0);
    serie->addWidget(sendebnr, 1, 1);
    serie->addWidget(etikett(QStringLiteral("Senaste debitering"), Seriefakt), 2, 0);
    serie->addWidget(senfakt, 2, 1);
    // The serial-invoicing figures are shown for client key QX only; for the others they are kept unseen.
    Seriefakt->setVisible(specialversion::qx(s_));

    Label27 = new QLabel(txtbladdra[sp], this);
    Label27->setObjectName(QStringLiteral("Label27"));
    Label27->setAlignment(Qt::AlignCenter);
    Bakat = kundknapp(this, QStringLiteral("Bakåt"), txtbak[sp]);
    Framat = kundknapp(this, QStringLiteral("Framåt"), txtfram[sp]);
    bladdertext = new QLabel(this);
    bladdertext->setObjectName(QStringLiteral("bläddertext"));
    bladdertext->setAlignment(Qt::AlignCenter);
    eja = new QCheckBox(QStringLiteral("Exkludera ej aktiva kunder"), this);
    eja->setObjectName(QStringLiteral("eja"));
    // Browsing skips inactive customers until the user unticks this; the box is read at each step
    // and needs no signal of its own.
    eja->setChecked(true);

    Avsluta = kundknapp(this, QStringLiteral("Avsluta"), txtavsluta[sp]);
    Spara = kundknapp(this, QStringLiteral("Spara"), txtspara[sp]);
    utskrift = kundknapp(this, QStringLiteral("utskrift"), txtutskrift[sp]);
    nykund = kundknapp(this, QStringLiteral("nykund"), txtnykund[sp]);
    radera = kundknapp(this, QStringLiteral("radera"), txtradera[sp]);
    nextkund = kundknapp(this, QStringLiteral("nextkund"), txtnastakundnr[sp]);
    Bearb = kundknapp(this, QStringLiteral("Bearb"), txtkundinfo[sp]);
    Faktplan = kundknapp(this, QStringLiteral("Faktplan"), txtfakturaplan[sp]);
    // There is no billing plan to open: the button stays out of sight.
    Faktplan->setVisible(false);

    ver = new Versionsram(QStringLiteral("ver"), s_.versionstext, this);
    client = gralabel(ver, QStringLiteral("client"), s_.klientid);
    namn = gralabel(ver, QStringLiteral("namn"), s_.ftgfirmanamn);
    rakenid = gralabel(ver, QStringLiteral("rakenid"), s_.rakenskapsid);
    ver->laggUtEtiketter(client, namn, rakenid);

    // Left: who and where. Right: terms and classification.
    auto* vanster = new QGridLayout;
    vanster->setHorizontalSpacing(8);
    vanster->setVerticalSpacing(5);
    int rad = 0;
    // The counter rad is captured by reference, so each call uses one row and moves on to the
    // next. The box spans columns 1 to 3, which leaves room for a row shared by two boxes.
    auto vrad = [&](const QString& text, QWidget* w) {
        vanster->addWidget(etikett(text, this), rad, 0);
        vanster->addWidget(w, rad++, 1, 1, 3);
    };
    vrad(txtkundnr[sp], Kundnr);
    vrad(txtkundnamn[sp], Kundnamn);
    vrad(txtadress1[sp], adress1);
    vrad(txtadress2[sp], adress2);
    // Postcode and town share one row, so it is laid out by hand: the postcode in column 1, the
    // town in columns 2 and 3. Only the last call may step rad.
    vanster->addWidget(etikett(txtpostnr[sp] + QStringLiteral("/") + txtort[sp], this), rad, 0);
    vanster->addWidget(postnummer, rad, 1);
    vanster->addWidget(Ort, rad++, 2, 1, 2);
    vrad(txtland[sp], LAND);
    vrad(txttelefon[sp], Telefonnr);
    vrad(txttelefax[sp], Telefax);
    vrad(txtkontaktperson[sp], Kontaktman);
    vrad(txtleveransadress1[sp], Lev1);
    vrad(QStringLiteral("2"), Lev2);
    vrad(QStringLiteral("3"), Lev3);
    vrad(txtanteckn[sp], Komment);
    vrad(txtstdorder[sp], komment2);
    vrad(txtepost[sp], epost);
    vanster->setColumnStretch(1, 1);
    vanster->setColumnStretch(2, 2);
    // After the last call rad is the first unused row, here 15 for rows 0 to 14. Giving that empty
    // row the stretch keeps the boxes together at the top when the window grows.
    vanster->setRowStretch(rad, 1);

    auto* hoger = new QGridLayout;
    hoger->setHorizontalSpacing(8);
    hoger->setVerticalSpacing(5);
    // The same counter is used again for the right column, so it must be set back only when the
    // left column is finished.
    rad = 0;
    // The optional third widget goes on the same row to the right of the box; only the customer
    // type uses it, for the check box Status.
    auto hrad = [&](const QString& text, QWidget* w, QWidget* bredvid = nullptr) {
        hoger->addWidget(etikett(text, this), rad, 0);
        hoger->addWidget(w, rad, 1);
        if (bredvid) hoger->addWidget(bredvid, rad, 2);
        ++rad;
    };
    hrad(txtgrundnom[sp], Grundnom);
    hrad(txtrabattmall[sp], Rabattmall);
    hrad(txtrabatt[sp], Rabatt);
    hrad(txtkreditdagar[sp], Kreditdagar);
    hrad(txtleveranssatt[sp], Leveranssatt);
    hrad(txtsaljare[sp], Saljare);
    hrad(txtkundgrupp[sp], Kundgrupp);
    hrad(txtkundtyp[sp], Kundtype, Status);
    hrad(txtdistrikt[sp], Distrikt);
    hrad(txtregnummer[sp], Regnr);
    hrad(txtvaluta[sp], Valuta);
    hrad(txtfakturaperiod[sp], Fakturaperiod);
    hrad(txtfakturatyp[sp], Fakturatyp);
    hrad(txtkreditstatus[sp], Kreditstatus);
    hrad(txtkreditgrans[sp], kreditgrans);
    hrad(txtutnyttjadkredit[sp], uttnyttjad);
    hrad(txtlosen[sp], losen);
    hoger->setColumnStretch(1, 1);
    hoger->setRowStretch(rad, 1);

    auto* bladder = new QGridLayout;
    bladder->setSpacing(4);
    bladder->addWidget(Label27, 0, 0, 1, 2);
    bladder->addWidget(Bakat, 1, 0);
    bladder->addWidget(Framat, 1, 1);
    bladder->addWidget(bladdertext, 2, 0, 1, 2);
    bladder->addWidget(eja, 3, 0, 1, 2);

    auto* knappar = new QGridLayout;
    knappar->setSpacing(6);
    QPushButton* ordning[] = {nykund, nextkund, Spara, radera, utskrift, Bearb, Avsluta, Faktplan};
    // Four buttons to a row: Bearb has index 5 and lands on row 1, column 1. The hidden Faktplan
    // comes last, so it leaves no gap between the others.
    for (int i = 0; i < 8; ++i)
        knappar->addWidget(ordning[i], i / 4, i % 4);

    auto* falt = new QHBoxLayout;
    falt->setSpacing(24);
    falt->addLayout(vanster, 3);
    auto* hogerkolumn = new QVBoxLayout;
    hogerkolumn->setSpacing(8);
    hogerkolumn->addLayout(hoger);
    hogerkolumn->addWidget(Seriefakt);
    falt->addLayout(hogerkolumn, 2);

    auto* nere = new QHBoxLayout;
    nere->addWidget(ver, 1);
    nere->addLayout(bladder);
    nere->addSpacing(16);
    nere->addLayout(knappar, 2);

    auto* inre = new QVBoxLayout;
    inre->setContentsMargins(12, 8, 12, 12);
    inre->setSpacing(10);
    inre->addLayout(falt, 1);
    inre->addLayout(nere);
    auto* lagg = new QVBoxLayout(this);
    lagg->setContentsMargins(0, 0, 0, 0);
    lagg->setSpacing(0);
    lagg->setMenuBar(meny);
    lagg->addWidget(titel);
    lagg->addLayout(inre, 1);

    // Opening: levels 4 and above only look.
    Spara->setEnabled(kanAndraKunder(s_));
    // The buttons are set only here, at opening; Spara_Click and radera_Click ask for the
    // permission again at each click.
    radera->setEnabled(kanAndraKunder(s_));
    kundlage.clear();
    tabbordningEfterLayouten(this);
    centrera(this);

    connect(titel, &QPushButton::clicked, this, [this] { oppnaFonster(QStringLiteral("About"), s_); });
    connect(Kundlist, &QAction::triggered, this, &Kundr::Kundlist_Click);
    connect(Utskrifter, &QAction::triggered, this, &Kundr::Utskrifter_Click);
    connect(Rabattmallar, &QAction::triggered, this, &Kundr::Rabattmallar_Click);
    connect(Bakat, &QPushButton::clicked, this, &Kundr::Bakat_Click);
    connect(Framat, &QPushButton::clicked, this, &Kundr::Framat_Click);
    connect(nykund, &QPushButton::clicked, this, &Kundr::nykund_Click);
    connect(nextkund, &QPushButton::clicked, this, &Kundr::nextkund_Click);
    connect(Spara, &QPushButton::clicked, this, &Kundr::Spara_Click);
    connect(radera, &QPushButton::clicked, this, &Kundr::radera_Click);
    // The signal clicked comes from the user only, not from setChecked. With toggled instead,
    // showing a customer would run Status_Click and overwrite the stored customer type.
    connect(Status, &QCheckBox::clicked, this, &Kundr::Status_Click);
    connect(Kreditdagar, &QLineEdit::textChanged, this, &Kundr::Kreditdagar_Change);
    connect(utskrift, &QPushButton::clicked, this, &Kundr::utskrift_Click);
    connect(Bearb, &QPushButton::clicked, this, &Kundr::Bearb_Click);
    connect(Avsluta, &QPushButton::clicked, this, &Kundr::Avsluta_Click);
    // These two boxes are not in the table below, because Enter in them means a lookup; uppslag
    // decides where the focus goes.
    connect(Kundnr, &QLineEdit::returnPressed, this, &Kundr::Kundnr_Enter);
    connect(Kundnamn, &QLineEdit::returnPressed, this, &Kundr::Kundnamn_Enter);

    // Enter in a box moves on to the next box in the card's order.
    const std::pair<QLineEdit*, QWidget*> nasta[] = {
        {adress1, adress2},
        {adress2, postnummer},
        {postnummer, Ort},
        {Ort, LAND},
        {LAND, Telefonnr},
        {Telefonnr, Telefax},
        {Telefax, Kontaktman},
        {Kontaktman, Lev1},
        {Lev1, Lev2},
        {Lev2, Lev3},
        {Lev3, Komment},
        {Komment, Kundnr},
        {Grundnom, Rabattmall},
        {Rabattmall, Rabatt},
        {Rabatt, Kreditdagar},
        {Kreditdagar, Leveranssatt},
        {Leveranssatt, Saljare},
        {Saljare, Kundgrupp},
        {Kundgrupp, Kundtype},
        {Kundtype, Distrikt},
        {Distrikt, Regnr},
        {Regnr, Valuta},
        {Valuta, Fakturaperiod},
        {Fakturaperiod, Fakturatyp},
        {Fakturatyp, Kreditstatus},
        {Kreditstatus, kreditgrans},
        {kreditgrans, uttnyttjad},
        {uttnyttjad, Spara},
    };
    // The table gives two chains: the left column runs from adress1 to Komment and back to Kundnr,
    // the right one from Grundnom to Spara. The receiver is also the connection's context, so the
    // connection ends when that widget is destroyed.
    for (const auto& [fran, till] : nasta)
        connect(fran, &QLineEdit::returnPressed, till, [till] { till->setFocus(); });
}

// ---------------------------------------------------------------- showing

namespace {

// Each box and its text among the card's texts.
const std::pair<QLineEdit * Kundr::*, QString Kundrutor::*> rutfalt[] = {
    {&Kundr::Kundnr, &Kundrutor::Kundnr},
    {&Kundr::Kundnamn, &Kundrutor::Kundnamn},
    {&Kundr::adress1, &Kundrutor::adress1},
    {&Kundr::adress2, &Kundrutor::adress2},
    {&Kundr::postnummer, &Kundrutor::postnummer},
    {&Kundr::Ort, &Kundrutor::Ort},
    {&Kundr::LAND, &Kundrutor::LAND},
    {&Kundr::Telefonnr, &Kundrutor::Telefonnr},
    {&Kundr::Telefax, &Kundrutor::Telefax},
    {&Kundr::Kontaktman, &Kundrutor::Kontaktman},
    {&Kundr::Lev1, &Kundrutor::Lev1},
    {&Kundr::Lev2, &Kundrutor::Lev2},
    {&Kundr::Lev3, &Kundrutor::Lev3},
    {&Kundr::Komment, &Kundrutor::Komment},
    {&Kundr::komment2, &Kundrutor::komment2},
    {&Kundr::epost, &Kundrutor::epost},
    {&Kundr::Grundnom, &Kundrutor::Grundnom},
    {&Kundr::Rabattmall, &Kundrutor::Rabattmall},
    {&Kundr::Rabatt, &Kundrutor::Rabatt},
    {&Kundr::Kreditdagar, &Kundrutor::Kreditdagar},
    {&Kundr::Leveranssatt, &Kundrutor::Leveranssatt},
    {&Kundr::Saljare, &Kundrutor::Saljare},
    {&Kundr::Kundgrupp, &Kundrutor::Kundgrupp},
    {&Kundr::Kundtype, &Kundrutor::Kundtype},
    {&Kundr::Distrikt, &Kundrutor::Distrikt},
    {&Kundr::Regnr, &Kundrutor::Regnr},
    {&Kundr::Valuta, &Kundrutor::Valuta},
    {&Kundr::Fakturaperiod, &Kundrutor::Fakturaperiod},
    {&Kundr::Fakturatyp, &Kundrutor::Fakturatyp},
    {&Kundr::Kreditstatus, &Kundrutor::Kreditstatus},
    {&Kundr::kreditgrans, &Kundrutor::kreditgrans},
    {&Kundr::uttnyttjad, &Kundrutor::uttnyttjad},
    {&Kundr::antperar, &Kundrutor::antperar},
    {&Kundr::sendebnr, &Kundrutor::sendebnr},
    {&Kundr::senfakt, &Kundrutor::senfakt},
    {&Kundr::losen, &Kundrutor::losen},
};

} // namespace

// Reads the boxes by way of the member pointers in rutfalt. The same table drives showing and
// emptying the card, so a new box needs a row there or it is left out of all three.
Kundrutor Kundr::rutor() const {
    Kundrutor r;
    for (const auto& [ruta, falt] : rutfalt)
        r.*falt = (this->*ruta)->text();
    return r;
}

// setText sends textChanged when the text differs, so filling the card also runs
// Kreditdagar_Change.
void Kundr::sattRutor(const Kundrutor& r) {
    for (const auto& [ruta, falt] : rutfalt)
        (this->*ruta)->setText(r.*falt);
}

// Shows the session's current customer, so that customer must have been set before the call. It
// also ends the "NY" state and renews visad_, which later saves are compared with.
void Kundr::kundrubriker() {
    kundlage.clear();
    visad_ = kundpost(s_);
    sattRutor(::kundrubriker(visad_));
    // The placeholder is visible only while the box is empty; it tells that a password is stored
    // without showing it.
    losen->setPlaceholderText(visad_.aktkundlosen.isEmpty() ? QString() : QStringLiteral("(oförändrat)"));
    // Not a click: the type shown stays as stored.
    Status->setChecked(Kundtype->text() == ejaktiv);
    Grundnom->setFocus();
}

// Used when a lookup or a browsing step finds nothing. The session's customer is put back first,
// because kundrubriker reads from the session; the text typed for the failed search is replaced by
// the card's own.
void Kundr::visaIgen() {
    // Nothing found: the card shows its own customer again (or the current one, before it has shown any).
    if (!visad_.aktkundnummer.isEmpty()) sattkundpost(s_, visad_);
    kundrubriker();
}

void Kundr::fel(const QString& text) {
    dialog::meddelande(text, QStringLiteral("Fel"), dialog::Ikon::Kritisk);
}

// ---------------------------------------------------------------- activation and hand-overs

void Kundr::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The event comes both when the window gains and when it loses activation; isActiveWindow
    // picks out the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) aktiveras();
}

// Ties the card to the order window while that one is showing. Setting the context here is what
// makes Avsluta hand the number back.
void Kundr::aktiveras() {
    if (!orderfonstretVisas(s_)) return;
    anropandeform = kontextOrder;
    // The order's customer is shown when the order has another customer than the one the card took from it
    // last: coming back from the note or the preview keeps what is being typed.
    const QString nummer = orderkundnummer(s_).value_or(QString());
    // If the card last took 1001 and the order still has 1001, nothing is reloaded; when the order
    // changes to 1002 the card follows. An order with no customer leaves the card as it is.
    if (nummer.isEmpty() || nummer == orderkund_) return;
    // Remembered before the lookup, so a number that is not found is not tried again at every
    // activation.
    orderkund_ = nummer;
    Kundnr->setText(nummer);
    Kundnr_Enter();
}

// Gives the text in the box, which may be typed but not yet looked up or saved.
QString Kundr::kortetsKundnummer() const {
    return Kundnr->text();
}

QString Kundr::kortetsKundnamn() const {
    return Kundnamn->text();
}

// The state must be cleared before Kundnr_Enter: in the "NY" state uppslag would only move the
// focus, and the picked customer would never be loaded.
void Kundr::kundvald(const QString& kundnummer) {
    Kundnr->setText(kundnummer);
    kundlage.clear();
    Kundnr_Enter();
}

void Kundr::Avsluta_Click() {
    kundlage.clear();
    // The number is taken from the box as it stands, and before the window closes.
    if (anropandeform == kontextOrder) lamnakundnummer(s_, Kundnr->text());
    close();
}

void Kundr::closeEvent(QCloseEvent* e) {
    // Covers closing by other ways than Avsluta, so the "NY" state does not outlive the window's
    // showing.
    kundlage.clear();
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- lookup and browsing

void Kundr::uppslag(const QString& text, const QString& nyckel) {
    // This label is also the memory of the last search key: bladdra reads it to choose between
    // browsing by name and by number.
    bladdertext->setText(nyckel);
    // While a new customer is typed, a lookup would replace the half-filled card with another
    // customer. Enter therefore only moves on: from the name to adress1, from the number to
    // Grundnom.
    if (kundlage == QLatin1String("NY")) {
        (nyckel == QLatin1String("Kundnamn") ? static_cast<QWidget*>(adress1) : Grundnom)->setFocus();
        return;
    }
    // The answer "JA" means that the session now holds the customer found. Any other answer brings
    // back the card's own customer, and a database error is reported in a message.
    try {
        if (hamtakund(s_, text, nyckel, QString()) == QLatin1String("JA"))
            kundrubriker();
        else
            visaIgen();
    } catch (const DbFel& f) {
        fel(meddelandetext(f));
    }
}

void Kundr::Kundnr_Enter() {
    uppslag(Kundnr->text(), QStringLiteral("Kundnummer"));
}

void Kundr::Kundnamn_Enter() {
    uppslag(Kundnamn->text(), QStringLiteral("Kundnamn"));
}

void Kundr::bladdra(const QString& riktning) {
    kundlage.clear();
    // Before any Enter the card browses by number.
    const bool paNamn = bladdertext->text() == QLatin1String("Kundnamn");
    try {
        // The step starts from the text in the box, not from visad_, so a number or name typed
        // without Enter serves as the starting point. When there is no customer to step to, the
        // card is shown again as it was.
        if (bladdrakund(s_, paNamn ? Kundnamn->text() : Kundnr->text(),
                        paNamn ? QStringLiteral("Kundnamn") : QStringLiteral("Kundnummer"), riktning,
                        eja->isChecked()))
            kundrubriker();
        else
            visaIgen();
    } catch (const DbFel& f) {
        fel(meddelandetext(f));
    }
}

// The direction is a fixed word and not the button's caption, which changes with the language. The
// same goes for Framat_Click.
void Kundr::Bakat_Click() {
    bladdra(QStringLiteral("Bakåt"));
}

void Kundr::Framat_Click() {
    bladdra(QStringLiteral("Framåt"));
}

// ---------------------------------------------------------------- new customer and number

void Kundr::nykund_Click() {
    kundlage = QStringLiteral("NY");
    Kundnamn->setFocus();
    // An empty visad_ means that the card has no stored customer behind it, so Spara_Click does
    // not ask about a changed name when the new one is saved.
    visad_ = Aktuellaposter();
    Status->setChecked(false);
    // A new customer starts empty, the standard order text and serial-invoicing figures included.
    for (const auto& [ruta, falt] : rutfalt)
        (this->*ruta)->clear();
    losen->setPlaceholderText(QString());
    // Must come after the emptying, because a number is fetched only when the number box is empty.
    nextkund_Click();
}

void Kundr::nextkund_Click() {
    // A number already in the box, typed or fetched, is never replaced; the user has to empty the
    // box to get another one.
    if (!Kundnr->text().isEmpty()) return;
    try {
        Kundnr->setText(nastakundnummer(s_));
    } catch (const DbFel& f) {
        // On failure the box stays empty, and a number can still be typed by hand.
        dialog::meddelande(meddelandetext(f), QStringLiteral("Meddelande"), dialog::Ikon::Varning);
    }
}

// ---------------------------------------------------------------- save and delete

void Kundr::Spara_Click() {
    // Asked at the click as well, so saving does not depend on the button's state alone.
    if (!kanAndraKunder(s_)) {
        dialog::meddelande(behorighetsaknas, QStringLiteral("Meddelande"), dialog::Ikon::Kritisk);
        return;
    }
    Timglas timglas;
    kundlage.clear();
    const QString nummer = Kundnr->text();
    // A number of nothing but spaces counts as missing.
    if (nummer.trimmed().isEmpty()) {
        dialog::meddelande(QStringLiteral("Ange kundnummer innan kunden sparas."),
                           QStringLiteral("Meddelande"), dialog::Ikon::Varning);
        return;
    }
    // Asked only when the card has a stored name and the box differs from it. This catches a new
    // customer typed over an old card by mistake; after nykund_Click the stored name is empty and
    // there is no question.
    if (!visad_.aktkundnamn.isEmpty() && Kundnamn->text() != visad_.aktkundnamn &&
        !dialog::bekrafta(QStringLiteral("Vill du verkligen ändra kundnamnet ?")))
        return;
    try {
        // Saving under the card's own number needs no check. With another number the register is
        // asked who holds it: a free number goes straight on, a taken one needs a yes before that
        // customer is replaced.
        if (!sammaKund(visad_, nummer)) {
            // Another customer's number: that customer would be replaced by this card.
            if (const auto annan = kundnamnForNummer(s_, nummer);
                annan &&
                !dialog::bekrafta(
                    QStringLiteral(
                        "Kundnummer %1 tillhör redan kunden %2. Vill du verkligen ersätta den kunden ?")
                        .arg(nummer, *annan)))
                return;
        }
        // The boxes are read into a record of their own, so a refused value leaves visad_
        // untouched. lasKundrutor gives back a text when it refuses, and nothing has been saved at
        // that point.
        Aktuellaposter ny;
        if (const auto felet = lasKundrutor(rutor(), visad_, ny)) {
            dialog::meddelande(*felet, QStringLiteral("Felmeddelande"), dialog::Ikon::Varning);
            return;
        }
        ny.senastkundnummer = nummer;
        sparakundkort(s_, ny);
        // What was saved becomes the new basis for comparison. Without this the next save would
        // ask again about a name that has already been changed.
        visad_ = kundpost(s_);
        // Emptied so that the typed password is not sent along with the next save, and so that the
        // placeholder can be seen.
        losen->clear();
        losen->setPlaceholderText(visad_.aktkundlosen.isEmpty() ? QString() : QStringLiteral("(oförändrat)"));
    } catch (const DbFel& f) {
        fel(QStringLiteral("Kunden sparades inte: ") + meddelandetext(f));
        // The boxes keep what was typed, so the user can try again; the receipt below is shown
        // only after a save that went through.
        return;
    }
    visaKvittens(this, QStringLiteral("Kunden %1 är sparad.").arg(nummer.trimmed()));
}

void Kundr::radera_Click() {
    if (!kanAndraKunder(s_)) {
        dialog::meddelande(behorighetsaknas, QStringLiteral("Meddelande"), dialog::Ikon::Kritisk);
        return;
    }
    if (!dialog::bekrafta(QStringLiteral("Vill du verkligen ta bort kunden ?"))) return;
    Timglas timglas;
    try {
        // The number in the box decides which customer is removed, not visad_.
        raderakund(s_, Kundnr->text());
    } catch (const DbFel& f) {
        fel(QStringLiteral("Kunden togs inte bort: ") + meddelandetext(f));
        return;
    }
    // The removed customer must not remain on the card, so it is emptied and made ready for a new
    // one with a fetched number. After an error this is not reached and the card stays.
    nykund_Click();
}

// ---------------------------------------------------------------- boxes

void Kundr::Status_Click(bool ikryssad) {
    // The inactive mark is stored as a customer type, so ticking replaces the type in the box.
    // Unticking leaves it empty; the earlier type is not brought back.
    Kundtype->setText(ikryssad ? ejaktiv : QString());
}

// Runs at every change of the text, also when the card is filled or emptied by the program.
void Kundr::Kreditdagar_Change() {
    rensaTalruta(Kreditdagar, s_);
}

// ---------------------------------------------------------------- other windows

void Kundr::utskrift_Click() {
    // Prints the customer as last loaded or saved; changes typed since then are not on the paper.
    skrivkundkort(s_, visad_);
}

void Kundr::Bearb_Click() {
    // No number is handed over, since the note window takes the customer from the card each time
    // it becomes active.
    oppnaFonster(QStringLiteral("Kundinfo"), s_);
}

void Kundr::Kundlist_Click() {
    // The context is set at each opening because the list clears it after a pick; without it the
    // next pick would do nothing. The pick comes back through kundvald. If no such window was
    // opened the cast gives null and nothing is set.
    if (auto* lista = qobject_cast<Kundlista*>(oppnaFonster(QStringLiteral("Kundlista"), s_)))
        lista->anropandeform = kontextKundkort;
}

void Kundr::Utskrifter_Click() {
    oppnaFonster(QStringLiteral("Kund_utskrifter"), s_);
}

void Kundr::Rabattmallar_Click() {
    oppnaFonster(QStringLiteral("Rabattmallf"), s_);
}
