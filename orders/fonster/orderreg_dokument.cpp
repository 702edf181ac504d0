// The order window's document: the boxes that fill it as they change, and what the finishing step asks of
// the window (orders/fardigstallning.h).
#include "orders/fonster/orderreg.h"

#include "core/fonster/fonster.h"
#include "orders/fonster/kundvagnsmodell.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

// Keeps dok_ in step with the window's boxes and answers what the finishing step asks of the
// window. Binding copies a box's present value once and then follows its change signal, so
// printing and saving are handed a document that is already filled and need not read the widgets.
// Values shown from dok_ go out through the same boxes and come back by the same signals. Opening
// a stored document or starting a collective invoice fetches nothing here: the request is left in
// hamtning_ for the next activation, and nollaorder clears it.
void Orderreg::kopplaDokument() {
    const auto text = [this](QLineEdit* e, QString Orderdokument::*falt) {
        dok_.*falt = e->text();
        // textChanged fires for setText and clear as well as for typing, so the fields New order
        // empties are emptied in dok_ too. The member pointer is captured by value because the
        // helper's own parameters are gone when the signal arrives.
        connect(e, &QLineEdit::textChanged, this, [this, falt](const QString& t) { dok_.*falt = t; });
    };
    // A list's own signals are held back while its items are filled; its line edit's are not.
    const auto lista = [&text](QComboBox* c, QString Orderdokument::*falt) { text(c->lineEdit(), falt); };
    const auto kryss = [this](QAbstractButton* b, bool Orderdokument::*falt) {
        dok_.*falt = b->isChecked();
        connect(b, &QAbstractButton::toggled, this, [this, falt](bool p) { dok_.*falt = p; });
    };
    // Moving from one radio button to another gives two toggles, one off and one on. Only the one
    // switched on writes its value, so the order in which they arrive doesn't matter. With no
    // button of a group checked, the field keeps the value it had.
    const auto val = [this]<class E>(QAbstractButton* b, E Orderdokument::*falt, E varde) {
        if (b->isChecked()) dok_.*falt = varde;
        connect(b, &QAbstractButton::toggled, this, [this, falt, varde](bool p) {
            if (p) dok_.*falt = varde;
        });
    };

    text(Ordernummer, &Orderdokument::Ordernummer);
    text(Kundnummer, &Orderdokument::Kundnummer);
    text(Kundnamn, &Orderdokument::Kundnamn);
    text(Adress1, &Orderdokument::Adress1);
    text(Adress2, &Orderdokument::Adress2);
    text(Postnummer, &Orderdokument::Postnummer);
    text(Ort, &Orderdokument::Ort);
    text(Land, &Orderdokument::Land);
    text(Erref, &Orderdokument::Erref);
    text(Ertordernr, &Orderdokument::Ertordernr);
    text(Markning, &Orderdokument::Markning);
    text(Varref, &Orderdokument::Varref);
    text(levdatum, &Orderdokument::levdatum);
    text(exrabatt, &Orderdokument::exrabatt);
    text(nsernr, &Orderdokument::nsernr);
    text(kontantbelopp, &Orderdokument::kontantbelopp);
    text(kortbelopp, &Orderdokument::kortbelopp);
    text(betin, &Orderdokument::betin);
    text(HP, &Orderdokument::HP);
    // These five lists must be editable before the binding runs, since lineEdit() is null for a
    // QComboBox that isn't.
    lista(Leveransvilkor, &Orderdokument::Leveransvilkor);
    lista(Leveranssatt, &Orderdokument::Leveranssatt);
    lista(Ordertyp, &Orderdokument::Ordertyp);
    lista(Kreditdagar, &Orderdokument::Kreditdagar);
    lista(Momstyp, &Orderdokument::Momstyp);
    // The extra discount's box takes an amount the user types as well as the one the totals give it.
    dok_.Extrarabattfalt = Money::franText(Extrarabattfalt->text());
    // Bound by hand because the field is Money, not the QString the text helper takes.
    connect(Extrarabattfalt, &QLineEdit::textChanged, this,
            [this](const QString& t) { dok_.Extrarabattfalt = Money::franText(t); });

    kryss(kontantbet, &Orderdokument::kontantbet);
    kryss(kortoption, &Orderdokument::kortoption);
    kryss(tillfaxoption, &Orderdokument::tillfax);
    kryss(Prisoption, &Orderdokument::prisoption);
    kryss(caprisoption, &Orderdokument::caprisoption);
    kryss(extraforst, &Orderdokument::extraforst);
    kryss(OmbFakt, &Orderdokument::OmbFakt);
    kryss(bjurmarkfil, &Orderdokument::bjurmarkfil);

    val(Kontantoption, &Orderdokument::forsaljningstyp, Forsaljningstyp::Kontant);
    val(Kreditoption, &Orderdokument::forsaljningstyp, Forsaljningstyp::Kredit);
    val(OrdOption, &Orderdokument::lagrattyp, Lagrattyp::Order);
    val(FoljOption, &Orderdokument::lagrattyp, Lagrattyp::Foljesedel);
    val(SammanOption, &Orderdokument::lagrattyp, Lagrattyp::Sammanstallning);
    val(Rakningoption, &Orderdokument::utskriftstyp, Utskriftstyp::Rakning);
    val(Fakturaoption, &Orderdokument::utskriftstyp, Utskriftstyp::Faktura);
    val(Foljesedeloption, &Orderdokument::utskriftstyp, Utskriftstyp::Foljesedel);
    val(Plocklistaoption, &Orderdokument::utskriftstyp, Utskriftstyp::Plocklista);
    val(Orderbekraftelseoption, &Orderdokument::utskriftstyp, Utskriftstyp::Orderbekraftelse);
    val(Offertoption, &Orderdokument::utskriftstyp, Utskriftstyp::Offert);
    val(Handpenningoption, &Orderdokument::utskriftstyp, Utskriftstyp::Handpenning);
    val(IngenOption, &Orderdokument::utskriftstyp, Utskriftstyp::Ingen);
}

void Orderreg::hamtaVidAktivering(Orderhamtning h, bool kontant) {
    hamtning_ = h;
    historikKontant_ = kontant;
    // The collective invoicing's documents are fetched once, at the next activation.
    fransamman_ = h == Orderhamtning::InneliggandeOrder || h == Orderhamtning::InneliggandeFoljesedlar;
}

void Orderreg::skrivUt() {
    ::utskrift(s_, dok_, *this);
}

void Orderreg::sparaOrdern() {
    ::spara(s_, dok_, *this);
}

// ------------------------------------------------------------------------ the finishing step's questions

void Orderreg::visaOrdernummer() {
    // The box's textChanged writes the same text back into dok_, which changes nothing.
    Ordernummer->setText(dok_.Ordernummer);
}

void Orderreg::visaOrdertyp() {
    Ordertyp->setEditText(dok_.Ordertyp);
}

void Orderreg::visaFoljesedelnummer(int64_t nummer) {
    fnummer->setText(QString::number(nummer));
}

void Orderreg::visaLagratMeddelande(const QString& text) {
    felmed->setText(text);
}

void Orderreg::visaFramsteg(int procent) {
    Progress->setValue(procent);
}

void Orderreg::fokusVarref() {
    Varref->setFocus();
}

void Orderreg::fokusBetalningssatt() {
    kontantbet->setFocus();
}

void Orderreg::fokusBetalningsbox(Betalningsbox box) {
    switch (box) {
    case Betalningsbox::Kontant:
        kontantbelopp->setFocus();
        break;
    case Betalningsbox::Kort:
        kortbelopp->setFocus();
        break;
    case Betalningsbox::Handpenning:
        HP->setFocus();
        break;
    }
}

void Orderreg::avslutaRedigering() {
    QWidget* f = QApplication::focusWidget();
    // Focus on the grid itself means no cell editor has it; only a widget inside the grid is taken
    // for an open editor.
    if (!f || f == orderrader || !orderrader->isAncestorOf(f)) return;
    QAbstractItemDelegate* d = orderrader->itemDelegate();
    // The commit has to come before the close, as closing discards the editor and the text typed
    // in it. NoHint keeps the grid from opening another cell afterwards.
    emit d->commitData(f);
    emit d->closeEditor(f, QAbstractItemDelegate::NoHint);
}

void Orderreg::nyOrder() {
    nollaorder();
}

// Goes further than nyOrder: after the same reset, nolla_Click also runs the cash sale's set-up
// when Kontantoption is checked.
void Orderreg::nyttKlick() {
    nolla_Click();
}

void Orderreg::valjForsaljningstyp(Forsaljningstyp typ) {
    // The sale type's set-up runs when it is chosen, also when it was chosen already.
    const bool kontant = typ == Forsaljningstyp::Kontant;
    QRadioButton* b = kontant ? Kontantoption : Kreditoption;
    // setChecked on a button already checked emits no signal, so that case has to call the click
    // handler directly.
    if (!b->isChecked()) {
        b->setChecked(true);
    } else if (kontant) {
        Kontantoption_Click();
    } else {
        Kreditoption_Click();
    }
}

void Orderreg::serienAvslutad() {
    if (Seriefakt->isCheckable()) Seriefakt->setChecked(false);
}

void Orderreg::oppnaLagrat(Sammanstallningstyp typ, const QString& nummer, bool kontant) {
    if (typ == Sammanstallningstyp::Order)
        valj(OrdOption);
    else if (typ == Sammanstallningstyp::Foljesedel)
        valj(FoljOption);
    // A delivery note falls through to Orderhamtning::Order; what tells it from an order is
    // FoljOption, chosen above.
    hamtaVidAktivering(typ == Sammanstallningstyp::Historik ? Orderhamtning::Historik
                       : typ == Sammanstallningstyp::Ranta  ? Orderhamtning::Ranta
                                                            : Orderhamtning::Order,
                       kontant);
    // Set last, because OrdOption_Click puts the next new order's number in this same box.
    Ordernummer->setText(nummer);
}

void Orderreg::sammanfoga(Sammanstallningstyp typ) {
    if (!sammanfogas(typ)) return;
    hamtaVidAktivering(typ == Sammanstallningstyp::Order ? Orderhamtning::InneliggandeOrder
                                                         : Orderhamtning::InneliggandeFoljesedlar);
    valj(SammanOption);
    // Only the first hand-over notes whether the button was hidden. A second one before New order
    // would find it hidden by the line further down, note true, and nollaorder would then leave it
    // hidden for good.
    if (!sammanlage_) foljesedeloptionDold_ = Foljesedeloption->isHidden();
    sammanlage_ = true;
    for (QRadioButton* b : {SammanOption, OrdOption, FoljOption})
        b->setEnabled(false);
    // nollaorder enables saving again, unless s_.behorighetsniva is above 3.
    Spara->setEnabled(false);
    Foljesedeloption->setVisible(false);
}

void Orderreg::sammanstallningStangd() {
    Fakttyp->clear();
}

void Orderreg::oppnaSammanstallning() {
    // The window is found by this string, so the compiler won't notice if the name changes.
    oppnaFonster(QStringLiteral("Ordersamman"), s_);
}
