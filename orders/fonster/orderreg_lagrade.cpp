// The order window's stored documents: a stored order, delivery note or archived document fetched by its
// number, the customer's interest lines and the serial invoice. The routines (orders/lagrade.h,
// orders/seriefaktura.h) fill the document and the cart; the window shows the header they filled.
#include "orders/fonster/orderreg.h"

#include "core/dialoger.h"
#include "core/timglas.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/lagrade.h"
#include "orders/seriefaktura.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void Orderreg::visaDokumenthuvud() {
    // Each box writes its value back into the document as it changes, so showing the document keeps it as
    // the loader left it; Momstyp's change lays out the grid for the VAT type.
    Kundnummer->setText(dok_.Kundnummer);
    Kundnamn->setText(dok_.Kundnamn);
    Adress1->setText(dok_.Adress1);
    Adress2->setText(dok_.Adress2);
    Postnummer->setText(dok_.Postnummer);
    Ort->setText(dok_.Ort);
    Land->setText(dok_.Land);
    Kreditdagar->setEditText(dok_.Kreditdagar);
    Varref->setText(dok_.Varref);
    Erref->setText(dok_.Erref);
    Ertordernr->setText(dok_.Ertordernr);
    Markning->setText(dok_.Markning);
    Momstyp->setEditText(dok_.Momstyp);
    Leveranssatt->setEditText(dok_.Leveranssatt);
    Leveransvilkor->setEditText(dok_.Leveransvilkor);
    exrabatt->setText(dok_.exrabatt);
    Ordertyp->setEditText(dok_.Ordertyp);
    levdatum->setText(dok_.levdatum);
}

bool Orderreg::visaHamtat(const std::function<Hamtat()>& ladda) {
    Hamtat h;
    bool fel = false;
    // A fetch is whole or not at all: the loader takes back the rows it appended, and the document goes back
    // to what the window held, so that no road sells, stores or takes out anything of the failed fetch.
    const Orderdokument forut = dok_;
    try {
        h = ladda();
    } catch (const DbFel& e) {
        dok_ = forut;
        dialog::meddelande(QStringLiteral("Dokumentet kunde inte hämtas, och inga av dess rader har lagts "
                                          "till: ") +
                               meddelandetext(e),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
        fel = true;
    }
    if (h.hittad || fel) {
        Varref->setEchoMode(QLineEdit::Normal);
        visaDokumenthuvud();
        if (!h.tl.isEmpty()) tl->setText(h.tl);
    }
    // The totals are always the cart's, so a sale books what its rows show.
    if (h.hittad || fel) summeravagnen();
    // A stored document may carry the customer's interest lines: the label says so, as after the button
    // ränta.
    if (dok_.rantor) rantor->setText(QStringLiteral("Räntor"));
    Ordernummer->setText(dok_.Ordernummer);
    Data1->select();
    return h.hittad;
}

bool Orderreg::hamtaOrder(const QString& nummer) {
    Hamtningslage l;
    l.rantor = hamtning_ == Orderhamtning::Ranta;
    l.sammanfogning = hamtning_ == Orderhamtning::InneliggandeFoljesedlar;
    return visaHamtat([&] { return ::orderhamta(s_, dok_, nummer, l); });
}

bool Orderreg::hamtaFoljesedel(const QString& nummer) {
    const bool samman = hamtning_ == Orderhamtning::InneliggandeFoljesedlar;
    return visaHamtat([&] { return ::foljehamta(s_, dok_, nummer, samman); });
}

bool Orderreg::hamtaHistorik(const QString& nummer) {
    return visaHamtat([&] { return ::historikhamta(s_, dok_, nummer, historikKontant_); });
}

void Orderreg::hamtaRantor() {
    Timglas t;
    rantor->setText(QStringLiteral("Räntor"));
    try {
        laddarantor(s_, dok_);
    } catch (const DbFel& e) {
        dialog::meddelande(QStringLiteral("Kundens räntor kunde inte hämtas: ") + meddelandetext(e),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
    }
    Data1->select();
    summeravagnen();
}

void Orderreg::gorSeriefaktura() {
    // The button stays down while the run goes on: the finishing step lets it go when an invoice of the
    // run is not approved, and closing the window ends the run.
    Seriefakt->setChecked(true);
    dok_.seriefakt = true;
    Timglas t;
    rantor->setText(QStringLiteral("Räntor"));
    try {
        seriefaktura(s_, dok_);
    } catch (const DbFel& e) {
        dialog::meddelande(QStringLiteral("Seriefakturan kunde inte sättas samman: ") + meddelandetext(e),
                           QStringLiteral("Fel"), dialog::Ikon::Kritisk);
    }
    Ordertyp->setEditText(dok_.Ordertyp);
    Data1->select();
    summeravagnen();
}
