// The order window's header: New order, the customer lookup and its header, browsing, the seller code,
// and a stored document fetched or deleted by its number.
#include "orders/fonster/orderreg.h"

#include "core/bokorder.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/klientversion.h"
#include "core/kund.h"
#include "core/nummerserie.h"
#include "customers/fonster/levadressf.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/fonster/orderregkrokar.h"
#include "orders/orderhuvud.h"
#include "orders/ordertal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

void Orderreg::nollaorder() {
    // A collective invoice's hand-over ends with its order: the search options and the delivery-note print
    // are the user's again, and the grid shows the cart as stored.
    if (sammanlage_) {
        for (QRadioButton* b : {OrdOption, FoljOption, SammanOption})
            b->setEnabled(true);
        Foljesedeloption->setVisible(!foljesedeloptionDold_);
        sammanlage_ = false;
    }
    dok_.innehav = {};
    dok_.efterOrdning = false;
    Data1->sattOrdning(false);
    dok_.nyorder = true;
    try {
        tomkundvagn(s_);
    } catch (const DbFel&) {
        // The cart keeps its rows; the rest of New order still runs.
    }
    Data1->select();
    dok_.ejprismarkt = false;
    dok_.senasteordning = 0;
    dok_.laddadeRantor.clear();
    dok_.rantenummer = false;
    dok_.seriesenast.reset();
    valj(OrdOption);
    bladdertext->clear();
    Handpenningoption->setVisible(false);
    mallar_.slapp();
    dok_.franutskrift = false;
    dok_.egetOrdernummer.clear();
    s_.prodlistaanrop.clear();
    vaxel->clear();
    dok_.vaxel.clear();
    betin->clear();
    // The whole previous customer goes: a currency or price group left behind would price and convert
    // the next sale, a cash sale too, as that customer's.
    nollakund(s_);
    v->clear();
    dok_.kundtelefon.clear();
    s_.prislistanr = 0;
    kontantbelopp->clear();
    kortbelopp->clear();
    rantor->clear();
    dok_.rantor = false;
    for (QLabel* l : {Ordersummafalt, Momsfalt, Totaltfalt})
        l->setText(pengatext(Money{}));
    dok_.Ordersummafalt = dok_.Momsfalt = dok_.Totaltfalt = Money{};
    Extrarabattfalt->setText(pengatext(Money{}));
    exrabatt->setText(QStringLiteral("0"));
    Momslabel->setText(QStringLiteral("Moms"));
    dok_.Momslabel = Momslabel->text();
    for (QLineEdit* e :
         {Kundnummer, Kundnamn, Adress1, Adress2, Postnummer, Ort, Markning, Land, Erref, Ertordernr})
        e->clear();
    Leveransvilkor->setEditText(s_.leveransvillkorlista.isEmpty() ? QString()
                                                                  : s_.leveransvillkorlista.first());
    Leveranssatt->setEditText(s_.leveranssattlista.isEmpty() ? QString() : s_.leveranssattlista.first());
    Momstyp->setEditText(s_.standardmomskod.isEmpty() ? QStringLiteral("1") : s_.standardmomskod);
    Kreditdagar->setEditText(QStringLiteral("0"));
    dok_.orderlevadress.orderlevadress1.clear();
    dok_.orderlevadress.orderlevadress2.clear();
    dok_.orderlevadress.orderlevadress3.clear();
    dok_.foljesedelnr = 0;
    s_.orderextratext.clear();
    s_.levadressrad1.clear();
    s_.levadressrad2.clear();
    s_.levadressrad3.clear();
    Ordertyp->setEditText(QStringLiteral("Standard"));
    Varref->setEchoMode(QLineEdit::Password);
    Varref->setText(s_.standardref);
    dok_.antalorderrader = 0;
    HP->clear();
    Fakttyp->clear();
    fnummer->clear();
    hamtning_ = Orderhamtning::Ingen;
    Momstyp_Change();
    if (Varref->isVisible()) {
        Varref->setFocus();
        Varref->end(false);
    }
    OmbFakt->setChecked(false);
    OmbFakt->setVisible(specialversion::strykarp(s_));
    PLXFakt->setVisible(specialversion::ulvstastad(s_));
    bjurmarkfil->setVisible(specialversion::ulvstastad(s_));
    kontantbet->setChecked(false);
    kortoption->setChecked(false);
    levdatum->setText(s_.arbetsdatum);
    visaNastaOrdernummer(s_, dok_);
    Ordernummer->setText(dok_.Ordernummer);
    nastafaktnr->setText(nastanummer(s_, serie::fakturanummer));
    Utskrift->setEnabled(true);
    Spara->setEnabled(true);
    oppnalada->setEnabled(false);
    // The one place the access level locks saving, deleting and printing: loading the window and both
    // sale types start with New order.
    if (s_.behorighetsniva > 3) {
        Spara->setEnabled(false);
        raderaordern->setEnabled(false);
        Utskrift->setEnabled(false);
    }
}

void Orderreg::nolla_Click() {
    nollaorder();
    if (Kontantoption->isChecked()) Kontantoption_Click();
}

void Orderreg::kundrubriker() {
    const Kundhuvud h = ::kundrubriker(s_);
    Kundnummer->setText(h.kundnummer);
    v->setText(h.v);
    Kundnamn->setText(h.kundnamn);
    Adress1->setText(h.adress1);
    Adress2->setText(h.adress2);
    Postnummer->setText(h.postnummer);
    Ort->setText(h.ort);
    Land->setText(h.land);
    dok_.kundtelefon = h.kundtelefon;
    dok_.kundtelefax = h.kundtelefax;
    s_.prislistanr = h.prislistanr;
    valut->setText(h.valut);
    dok_.kundkontaktperson = h.kundkontaktperson;
    if (Leveranssatt->currentText().isEmpty()) Leveranssatt->setEditText(h.leveranssatt);
    Kreditdagar->setEditText(h.kreditdagar);
    exrabatt->setText(h.exrabatt);
    dok_.orderlevadress.orderlevadress1 = h.orderlevadress1;
    dok_.orderlevadress.orderlevadress2 = h.orderlevadress2;
    dok_.orderlevadress.orderlevadress3 = h.orderlevadress3;
    antser->setText(h.antser);
    nsernr->setText(h.nsernr);
    // The period shown is the one after this: a serial invoice of this window moves the customer on from
    // it and from no later one.
    dok_.seriesenast = h.seriesenast;
    if (Ertordernr->text().isEmpty()) Ertordernr->setText(h.ertordernr);
    Bladdra->setVisible(true);
    Erref->setFocus();
    for (const QString& m : h.meddelanden)
        visaMeddelande(m, QStringLiteral("Meddelande"));
    if (h.kreditvarning) Erref->setFocus();
    if (!dok_.orderlevadress.orderlevadress1.isEmpty()) {
        dok_.orderlevadress.orderlevadressflagga = -1;
        levadress_Click();
    }
}

void Orderreg::levadress_Click() {
    try {
        Levadressf::visa(s_, dok_.orderlevadress, Ordernummer->text(), this);
    } catch (const DbFel&) {
        // The delivery address can be given later; the order goes on.
    }
}

void Orderreg::tomHuvudVidSaknadKund() {
    // No customer answers the number: the header and the current customer are emptied, so that nothing of
    // the customer looked up before is priced, printed or posted under this number.
    nollakund(s_);
    dok_.seriesenast.reset();
    for (QLineEdit* e : {Kundnamn, Adress1, Adress2, Postnummer, Ort, Land, nsernr})
        e->clear();
    for (QLabel* l : {v, valut, antser})
        l->clear();
    dok_.kundtelefon.clear();
    dok_.kundtelefax.clear();
    dok_.kundkontaktperson.clear();
    Kreditdagar->setEditText(QStringLiteral("0"));
    exrabatt->setText(QStringLiteral("0"));
    dok_.orderlevadress.orderlevadress1.clear();
    dok_.orderlevadress.orderlevadress2.clear();
    dok_.orderlevadress.orderlevadress3.clear();
}

namespace {
// The customer lookup; a database failure is told and counts as not found.
QString sokKund(Session& s, const QString& text, const QString& nyckel, const QString& riktning) {
    try {
        return hamtakund(s, text, nyckel, riktning);
    } catch (const DbFel& e) {
        dialog::meddelande(meddelandetext(e), QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        return QStringLiteral("Fel");
    }
}
} // namespace

void Orderreg::kundEnter(QLineEdit* ruta, const QString& nyckel) {
    const QString svar = sokKund(s_, ruta->text(), nyckel, QString());
    if (svar == QStringLiteral("Fel")) return;
    if (svar != QStringLiteral("JA")) {
        tomHuvudVidSaknadKund();
        visaMeddelande(kundSaknas, QStringLiteral("Varning!"));
        ruta->setFocus();
        return;
    }
    kundrubriker();
    bladdertext->setText(nyckel);
}

void Orderreg::Kundnummer_Enter() {
    if (Kundnummer->text().isEmpty()) {
        Kundnamn->setFocus();
        return;
    }
    kundEnter(Kundnummer, QStringLiteral("Kundnummer"));
}

void Orderreg::Kundnamn_Enter() {
    if (Kundnamn->text().isEmpty()) return;
    kundEnter(Kundnamn, QStringLiteral("Kundnamn"));
}

void Orderreg::Bakat_Click() {
    bladdraKund(QStringLiteral("Bakåt"));
}

void Orderreg::Framat_Click() {
    bladdraKund(QStringLiteral("Framåt"));
}

void Orderreg::bladdraKund(const QString& riktning) {
    bladdring.riktning = riktning;
    bladdring.nyckel = bladdertext->text();
    const QString t = bladdertext->text();
    if (t == QStringLiteral("Prodnamn") || t == QStringLiteral("Prodnummer")) {
        bladdraProdukt(riktning);
    } else if (t == QStringLiteral("Kundnamn") || t == QStringLiteral("Kundnummer")) {
        const bool namnet = t == QStringLiteral("Kundnamn");
        // At the end of the register the header keeps its customer.
        if (sokKund(s_, namnet ? Kundnamn->text() : Kundnummer->text(), t, riktning) == QStringLiteral("JA"))
            kundrubriker();
    }
}

void Orderreg::bladdertext_Click() {
    if (bladdertext->text() == QStringLiteral("Prodnummer"))
        bladdertext->setText(QStringLiteral("Prodnamn"));
    else if (bladdertext->text() == QStringLiteral("Prodnamn"))
        bladdertext->setText(QStringLiteral("Prodnummer"));
}

void Orderreg::Varref_Enter() {
    const auto namn = saljarnamn(s_.varreflista, Varref->text());
    if (!namn) {
        visaMeddelande(kodenFinnsEj, QStringLiteral("Saknas i registret"));
        Varref->clear();
        Varref->setFocus();
        return;
    }
    Varref->setEchoMode(QLineEdit::Normal);
    Varref->setText(*namn);
    oppnalada->setEnabled(true);
    if (Kreditoption->isChecked()) {
        Kundnummer->setFocus();
    } else {
        orderrader->setFocus();
        orderrader->setCurrentIndex(Data1->index(std::max(0, orderrader->rowAt(0)), KolProduktnummer));
    }
}

void Orderreg::OrdOption_Click() {
    // The box shows a new order's number: the cart is sold or saved as a new order under the number it takes
    // then, and whatever the window fetched stays what it was and goes with it.
    visaNastaOrdernummer(s_, dok_);
    Ordernummer->setText(dok_.Ordernummer);
    dok_.nyorder = true;
}

void Orderreg::FoljOption_Click() {
    Ordernummer->setFocus();
    Ordernummer->selectAll();
}

void Orderreg::Ordernummer_Enter() {
    const QString nummer = Ordernummer->text();
    // A stored document becomes the window's own only when it is loaded: without a loader the window keeps
    // its new document, so Spara and Utskrift can never replace or invoice away an order it has not shown.
    const Orderregkrokar& k = orderregkrokar();
    const bool historik = fnummer->text() == QStringLiteral("Historiksök");
    const bool laddare =
        OrdOption->isChecked() ? bool(historik ? k.historikhamta : k.orderhamta) : bool(k.foljehamta);
    if (!laddare) {
        visaMeddelande(
            QStringLiteral("Sparade dokument kan inte hämtas i denna version: dokument %1 har inte "
                           "hämtats, och fönstret arbetar vidare med ett nytt dokument.")
                .arg(nummer),
            QStringLiteral("Meddelande"));
        return;
    }
    if (OrdOption->isChecked()) {
        // Credit sale starts a new order when it was not chosen; what the activation asked to fetch stays.
        const Orderhamtning h = hamtning_;
        valj(Kreditoption);
        hamtning_ = h;
        Ordernummer->setText(nummer);
        dok_.nyorder = false;
        sokorder->setChecked(false);
        bool hittad = false;
        if (hamtning_ == Orderhamtning::Historik) {
            hittad = historikhamta(nummer);
            Utskrift->setEnabled(false);
            Spara->setEnabled(false);
        } else {
            hittad = orderhamta(nummer);
        }
        // Nothing was fetched: the window shows the next number and works on a new order, which takes its
        // own number when it is saved, never the one shown only.
        if (!hittad) dok_.nyorder = true;
    } else {
        sokorder->setChecked(false);
        // A fetched delivery note keeps its number: printing or finishing it takes no order number.
        if (foljehamta(nummer)) dok_.nyorder = false;
    }
    // The customer of the loaded document, as the loader left its number.
    if (Kundnummer->text().isEmpty()) {
        Kundnamn->setFocus();
        return;
    }
    const QString svar = sokKund(s_, Kundnummer->text(), QStringLiteral("Kundnummer"), QString());
    if (svar == QStringLiteral("JA")) {
        kundrubriker();
        bladdertext->setText(QStringLiteral("Kundnummer"));
    } else if (svar != QStringLiteral("Fel")) {
        // The header stays as the document has it, but no other customer's prices, terms or serial period
        // are used.
        nollakund(s_);
        dok_.seriesenast.reset();
        visaMeddelande(kundSaknas, QStringLiteral("Varning!"));
    }
}

void Orderreg::raderaordern_Click() {
    if (::radera(s_, dok_, *this)) nollaorder();
}
