/*
 * Lets the user browse, edit, save and delete suppliers, with the session's current supplier as
 * the real data and the boxes as a view of it. laggautposterna copies session to boxes, and
 * lasrutorna copies back whenever a box is left. The table rutfalt drives both directions and the
 * signal wiring, so a new text box belongs there; the currency is a combo box and is handled
 * beside it each time. The flag nylage_ tells a supplier being entered from one that was fetched,
 * which changes what Enter in the name box and a save do.
 */
#include "suppliers/fonster/levreg.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/fonster/fonsterdelar.h"
#include "core/fonster/kvittens.h"
#include "core/leverantor.h"
#include "core/timglas.h"
#include "customers/fonster/kundfonsterdelar.h"
#include "printing/forhandsgranskning.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Each box and its text among the register's texts.
const std::pair<QLineEdit * Levreg::*, QString Levrutor::*> rutfalt[] = {
    {&Levreg::levnamn, &Levrutor::levnamn},
    {&Levreg::adress1, &Levrutor::adress1},
    {&Levreg::adress2, &Levrutor::adress2},
    {&Levreg::postnummer, &Levrutor::postnummer},
    {&Levreg::Ort, &Levrutor::Ort},
    {&Levreg::LAND, &Levrutor::LAND},
    {&Levreg::Telefonnr, &Levrutor::Telefonnr},
    {&Levreg::Telefax, &Levrutor::Telefax},
    {&Levreg::epost, &Levrutor::epost},
    {&Levreg::Kontaktman, &Levrutor::Kontaktman},
    {&Levreg::Regnr, &Levrutor::Regnr},
    {&Levreg::Komment, &Levrutor::Komment},
    {&Levreg::Kreditdagar, &Levrutor::Kreditdagar},
    {&Levreg::levgrupp, &Levrutor::levgrupp},
    {&Levreg::levtyp, &Levrutor::levtyp},
    {&Levreg::normlevtid, &Levrutor::normlevtid},
    {&Levreg::Postgiro, &Levrutor::Postgiro},
    {&Levreg::bankgiro, &Levrutor::bankgiro},
    {&Levreg::bankkonto, &Levrutor::bankkonto},
    {&Levreg::vartkundnr, &Levrutor::vartkundnr},
    {&Levreg::url, &Levrutor::url},
};

} // namespace

Levreg::Levreg(Session& session, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      s_(session) {
    setObjectName(u"Levreg"_s);
    setWindowTitle(u"Leverantörsregister"_s);

    titel = bannerknapp(this, s_.programtitel + u" - Leverantörsregister"_s, u"titel"_s);
    meny = new QMenuBar(this);
    Utsk = meny->addAction(u"Utskrift"_s);
    Utsk->setObjectName(u"Utsk"_s);

    // A box takes no more than its column holds (the postcode's column holds 9).
    const auto ruta = [this](const QString& namn, int hogst = -1) {
        // Without a second argument the box's own name is used as the column name to get the
        // width. Boxes named otherwise than their column, such as Telefonnr for Telefon or epost
        // for email, must therefore pass the width themselves. A given 0 is handed on as 0; only a
        // negative value asks for the lookup.
        return kundruta(this, namn, hogst < 0 ? levkolumnbredd(namn) : hogst);
    };
    levnamn = ruta(u"levnamn"_s);
    adress1 = ruta(u"adress1"_s);
    adress2 = ruta(u"adress2"_s);
    postnummer = ruta(u"postnummer"_s);
    Ort = ruta(u"Ort"_s, 25);
    LAND = ruta(u"LAND"_s, levkolumnbredd(u"Land"_s));
    Telefonnr = ruta(u"Telefonnr"_s, levkolumnbredd(u"Telefon"_s));
    Telefax = ruta(u"Telefax"_s);
    epost = ruta(u"epost"_s, levkolumnbredd(u"email"_s));
    Kontaktman = ruta(u"Kontaktman"_s, levkolumnbredd(u"Kontaktperson"_s));
    Regnr = ruta(u"Regnr"_s);
    Komment = ruta(u"Komment"_s, 60);
    Kreditdagar = ruta(u"Kreditdagar"_s, 0);
    Valuta = new QComboBox(this);
    Valuta->setObjectName(u"Valuta"_s);
    Valuta->setEditable(true);
    // A currency typed by hand is not added to the drop-down list. rutor() reads the edit text, so
    // the value need not be one of the list's entries.
    Valuta->setInsertPolicy(QComboBox::NoInsert);
    Valuta->lineEdit()->setMaxLength(levkolumnbredd(u"Valuta"_s));
    Valuta->setEditText(u"SEK"_s);
    levgrupp = ruta(u"levgrupp"_s);
    levtyp = ruta(u"levtyp"_s);
    normlevtid = ruta(u"normlevtid"_s, 0);
    Postgiro = ruta(u"Postgiro"_s);
    bankgiro = ruta(u"bankgiro"_s);
    bankkonto = ruta(u"bankkonto"_s);
    vartkundnr = ruta(u"vartkundnr"_s);
    url = ruta(u"url"_s);

    Bakat = kundknapp(this, u"Bakåt"_s, u"Bakåt"_s);
    Framat = kundknapp(this, u"Framåt"_s, u"Framåt"_s);
    ny = kundknapp(this, u"ny"_s, u"Ny"_s);
    Spara = kundknapp(this, u"Spara"_s, u"Spara"_s);
    radera = kundknapp(this, u"radera"_s, u"Radera"_s);
    Avsluta = kundknapp(this, u"Avsluta"_s, u"Avsluta"_s);
    versionsram(this, s_, ver, client, namn, rakenid);

    auto* vanster = new QGridLayout;
    vanster->setHorizontalSpacing(8);
    vanster->setVerticalSpacing(5);
    int rad = 0;
    // Puts the label in column 0 and lets the box span columns 1 and 2, then steps rad to the next
    // row. Postcode and town share a row, so they are placed by hand: after name and two address
    // lines rad is 3, both boxes go on row 3, and Land follows on row 4.
    auto vrad = [&](const QString& text, QWidget* w) {
        vanster->addWidget(namnetikett(this, QString(), text), rad, 0);
        vanster->addWidget(w, rad++, 1, 1, 2);
    };
    vrad(u"Leverantörsnamn"_s, levnamn);
    vrad(u"Adress 1"_s, adress1);
    vrad(u"Adress 2"_s, adress2);
    vanster->addWidget(namnetikett(this, QString(), u"Postnr/Ort"_s), rad, 0);
    vanster->addWidget(postnummer, rad, 1);
    vanster->addWidget(Ort, rad++, 2);
    vrad(u"Land"_s, LAND);
    vrad(u"Telefon nr."_s, Telefonnr);
    vrad(u"Telefax nr."_s, Telefax);
    vrad(u"E-post"_s, epost);
    vrad(u"Kontaktman"_s, Kontaktman);
    vrad(u"Vat.nummer"_s, Regnr);
    vrad(u"Anteckning"_s, Komment);
    vanster->setColumnStretch(1, 1);
    vanster->setColumnStretch(2, 2);
    // rad is now one past the last used row. That empty row takes all spare height, which keeps
    // the rows above it close together.
    vanster->setRowStretch(rad, 1);

    auto* hoger = new QGridLayout;
    hoger->setHorizontalSpacing(8);
    hoger->setVerticalSpacing(5);
    // Both row helpers count with this same variable through their reference captures, so it must
    // be reset before the right-hand grid is filled.
    rad = 0;
    auto hrad = [&](const QString& text, QWidget* w) {
        hoger->addWidget(namnetikett(this, QString(), text), rad, 0);
        hoger->addWidget(w, rad++, 1);
    };
    hrad(u"Kreditdagar"_s, Kreditdagar);
    hrad(u"Valuta"_s, Valuta);
    hrad(u"Levgrupp"_s, levgrupp);
    hrad(u"Levtyp"_s, levtyp);
    hrad(u"Normal levtid"_s, normlevtid);
    hrad(u"Plusgiro"_s, Postgiro);
    hrad(u"Bankgiro"_s, bankgiro);
    hrad(u"Bankkonto"_s, bankkonto);
    hrad(u"Vårt kundnummer"_s, vartkundnr);
    hrad(u"WWW adress"_s, url);
    hoger->setColumnStretch(1, 1);
    hoger->setRowStretch(rad, 1);

    auto* bladder = new QGridLayout;
    bladder->setSpacing(4);
    auto* bladdertext = new QLabel(u"Bläddra"_s, this);
    bladdertext->setAlignment(Qt::AlignCenter);
    bladder->addWidget(bladdertext, 0, 0, 1, 2);
    bladder->addWidget(Bakat, 1, 0);
    bladder->addWidget(Framat, 1, 1);
    auto* knappar = new QHBoxLayout;
    knappar->setSpacing(6);
    for (QPushButton* b : {ny, Spara, radera, Avsluta})
        knappar->addWidget(b);

    auto* falt = new QHBoxLayout;
    falt->setSpacing(24);
    falt->addLayout(vanster, 3);
    falt->addLayout(hoger, 2);
    auto* nere = new QHBoxLayout;
    nere->addWidget(ver, 1);
    nere->addLayout(bladder);
    nere->addSpacing(16);
    nere->addLayout(knappar);
    QVBoxLayout* inre = fonsterlayout(this, titel, meny);
    inre->addLayout(falt, 1);
    inre->addLayout(nere);
    setMinimumWidth(px(9615));
    centrera(this);

    connect(titel, &QPushButton::clicked, this, [this] { oppnaFonster(u"About"_s, s_); });
    connect(Utsk, &QAction::triggered, this, &Levreg::Utsk_Click);
    connect(Bakat, &QPushButton::clicked, this, &Levreg::Bakat_Click);
    connect(Framat, &QPushButton::clicked, this, &Levreg::Framat_Click);
    connect(ny, &QPushButton::clicked, this, &Levreg::ny_Click);
    connect(Spara, &QPushButton::clicked, this, &Levreg::Spara_Click);
    connect(radera, &QPushButton::clicked, this, &Levreg::radera_Click);
    connect(Avsluta, &QPushButton::clicked, this, &QWidget::close);
    connect(levnamn, &QLineEdit::returnPressed, this, &Levreg::levnamn_Enter);
    // Each box writes into the current supplier when it is left.
    for (const auto& [box, _] : rutfalt)
        connect(this->*box, &QLineEdit::editingFinished, this, &Levreg::lasrutorna);
    // The currency is not in rutfalt, so its inner line edit is connected separately; otherwise a
    // changed currency would not reach the session until the save.
    connect(Valuta->lineEdit(), &QLineEdit::editingFinished, this, &Levreg::lasrutorna);
    // Enter moves on to the next box.
    const std::pair<QLineEdit*, QWidget*> nasta[] = {
        {adress1, adress2},     {adress2, postnummer},  {postnummer, Ort},       {Ort, Telefonnr},
        {Telefonnr, Telefax},   {Telefax, Kreditdagar}, {Kreditdagar, Postgiro}, {Postgiro, bankgiro},
        {bankgiro, vartkundnr}, {vartkundnr, Spara},
    };
    // The chain follows the pairs above and not the layout: Ort goes to Telefonnr past LAND, and
    // Telefax to Kreditdagar past epost. The name box is missing from it because levnamn_Enter
    // moves the focus itself.
    for (const auto& [fran, till] : nasta)
        connect(fran, &QLineEdit::returnPressed, till, [till] { till->setFocus(); });

    // The window opens on the company's first supplier in name order. Coming back to it later keeps what
    // is being typed.
    bladdra(u"Framåt"_s);
}

Levrutor Levreg::rutor() const {
    Levrutor r;
    // Each pair holds two member pointers: one picks the box in this window, the other the
    // matching text in the Levrutor.
    for (const auto& [ruta, falt] : rutfalt)
        r.*falt = (this->*ruta)->text();
    r.Valuta = Valuta->currentText();
    return r;
}

void Levreg::laggautposterna() {
    // Filling the boxes does not write them back: setText and setEditText do not emit
    // editingFinished, so lasrutorna is not triggered from here.
    const Levrutor r = levrubriker(s_);
    for (const auto& [ruta, falt] : rutfalt)
        (this->*ruta)->setText(r.*falt);
    Valuta->setEditText(r.Valuta);
}

// Reads all the boxes each time, not just the one that was left. The fault text returned by
// lasLevrutor is dropped here; sparalev does the same reading again and shows it.
void Levreg::lasrutorna() {
    // A credit-day text that cannot be held keeps the previous value until the save says so.
    lasLevrutor(rutor(), s_);
}

void Levreg::bladdra(const QString& riktning) {
    Timglas timglas;
    // The search starts from the name standing in the box, typed or shown; from the constructor
    // that box has just been created. An empty answer counts as a fetched supplier and ends the
    // entry of a new one. With any other answer nylage_ stays as it was, and the boxes are filled
    // from the session all the same.
    if (hamtaleverantor(s_, levnamn->text(), u"Levnamn"_s, riktning).isEmpty()) nylage_ = false;
    laggautposterna();
}

void Levreg::Bakat_Click() {
    bladdra(u"Bakåt"_s);
}

void Levreg::Framat_Click() {
    bladdra(u"Framåt"_s);
}

// The empty direction asks for the name itself instead of a neighbour. When the lookup brings
// nothing the boxes are left alone, so the typed name stays, and the focus moves on in either
// case.
void Levreg::levnamn_Enter() {
    // While a new supplier is entered its name is being typed, not looked up.
    if (!nylage_ && hamtaleverantor(s_, levnamn->text(), u"Levnamn"_s, QString()).isEmpty())
        laggautposterna();
    adress1->setFocus();
}

void Levreg::ny_Click() {
    nyleverantor(s_);
    laggautposterna();
    // This is the one place that sets the flag. It is cleared by a successful browse in bladdra or
    // a successful save, so a save that fails or is declined leaves the window still entering a
    // new supplier.
    nylage_ = true;
}

bool Levreg::sparalev() {
    // The boxes are read once more because the save works on the session, and a box that still has
    // the focus may not have delivered its text yet. A text that cannot be held stops the save
    // before the database is touched.
    if (const std::optional<QString> fel = lasLevrutor(rutor(), s_)) {
        dialog::meddelande(*fel, u"Fel"_s, dialog::Ikon::Kritisk);
        return false;
    }
    if (nylage_) {
        // A new supplier under a name already taken would replace that supplier whole (its giro numbers
        // too): only when the user says so.
        std::optional<QString> finns;
        try {
            // The name is taken from the session, which is why this check must come after the
            // boxes have been read into it.
            finns = sparadleverantor(s_, s_.aktlevnamn);
        } catch (const DbFel& f) {
            dialog::meddelande(u"Leverantören sparades inte: "_s + meddelandetext(f), u"Fel"_s,
                               dialog::Ikon::Kritisk);
            return false;
        }
        // The question shows the name as the lookup returned it. A no returns false without a
        // further message and keeps nylage_ true, so the user can change the name and save again
        // under the same check.
        if (finns &&
            !dialog::bekrafta(u"Leverantören %1 finns redan. Vill du ersätta den med den nya ?"_s.arg(*finns),
                              u"Varning!"_s))
            return false;
    }
    Timglas timglas;
    try {
        ::sparalev(s_);
    } catch (const DbFel& f) {
        dialog::meddelande(u"Leverantören sparades inte: "_s + meddelandetext(f), u"Fel"_s,
                           dialog::Ikon::Kritisk);
        return false;
    }
    // Cleared only once the save went through: saving the same supplier again then asks nothing
    // about replacing it.
    nylage_ = false;
    return true;
}

void Levreg::Spara_Click() {
    // sparalev has already told the user about any failure, so here only the success needs a
    // receipt.
    if (sparalev()) visaKvittens(this, u"Leverantören %1 är sparad."_s.arg(levnamn->text().trimmed()));
}

void Levreg::radera_Click() {
    Timglas timglas;
    if (!dialog::bekrafta(u"Vill du verkligen ta bort leverantören ?"_s, u"Varning!"_s)) return;
    try {
        raderalev(s_, levnamn->text());
    } catch (const DbFel& f) {
        dialog::meddelande(u"Leverantören togs inte bort: "_s + meddelandetext(f), u"Fel"_s,
                           dialog::Ikon::Kritisk);
        return;
    }
    // The removed supplier must not stay in the boxes, where a save would bring it back. The
    // window goes on to an empty new one, with nylage_ set. After a failed removal the return
    // above leaves both boxes and flag untouched.
    ny_Click();
}

void Levreg::Utsk_Click() {
    Timglas timglas;
    QList<Levlistrad> rader;
    try {
        // The rows are read before the preview is opened, so neither a failed read nor an empty
        // register leaves a blank preview behind. The preview may also come back null, and then
        // nothing is drawn.
        rader = leverantorslista(s_);
    } catch (const DbFel& f) {
        dialog::meddelande(u"Leverantörerna kunde inte läsas: "_s + meddelandetext(f), u"Fel"_s,
                           dialog::Ikon::Kritisk);
        return;
    }
    if (rader.isEmpty()) return;
    if (Rityta* c = forhandsgranskning(s_)) ritaleverantorslista(s_, *c, rader);
}
