// The order window's row grid: focus checks, Enter in the grid (row entry and the quantity), the row's
// recomputation after an edit, the cursor, the product list, Infoga and deleting a row.
#include "orders/fonster/orderreg.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/lager.h"
#include "orders/radberakning.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

void Orderreg::orderrader_GotFocus() {
    // The credit stop concerns a customer in the header: a document without customer is never refused.
    if (s_.aktkundkreditstatus == QStringLiteral("Stopp") && !s_.aktkundnummer.isEmpty()) {
        visaMeddelande(QStringLiteral("Kreditstopp - Kontakta ekonomiavdelningen!"),
                       QStringLiteral("Meddelande"));
        nollaorder();
        Varref->setFocus();
    }
    if (Kreditoption->isChecked() && Kundnamn->text().isEmpty()) {
        visaMeddelande(QStringLiteral("Kundinfo saknas !!!"), QStringLiteral("Varning!"));
        Data1->select();
        Kundnamn->setFocus();
    }
}

void Orderreg::orderrader_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    const QModelIndex i = orderrader->currentIndex();
    radEnter(i.isValid() ? i.row() : Data1->antalVagnrader(), i.isValid() ? i.column() : KolProduktnummer);
}

void Orderreg::gridEnter(int rad, int kolumn, bool redanLagrad) {
    // Enter in the quantity recomputes the row at once (a typed cell was recomputed as it was stored).
    if (kolumn == KolAntal && !redanLagrad) radberakning(rad, KolAntal);
    radEnter(rad, kolumn);
    if (vantandeMarkor_) {
        const Markor m = *vantandeMarkor_;
        vantandeMarkor_.reset();
        flyttaMarkor(m.rad, m.kolumn);
    }
}

void Orderreg::radEnter(int rad, int kolumn) {
    Kundvagnsrad r;
    if (const auto id = Data1->radid(rad)) {
        if (const auto las = lasrad(s_, *id)) r = *las;
    }
    Radinmatning in;
    in.kolumn = kolumn;
    in.produktcell = Data1->celltext(rad, KolProduktnummer);
    in.namncell = Data1->celltext(rad, KolProduktnamn);
    in.ordersumma = dok_.Ordersummafalt;
    in.momstyp = Momstyp->currentText();
    bladdring.text = bladdertext->text();
    Inmatningsresultat res;
    try {
        res = radinmatning(s_, r, in, bladdring, mallar_);
    } catch (const DbFel& e) {
        visaMeddelande(meddelandetext(e), QStringLiteral("Fel"));
    }
    bladdertext->setText(bladdring.text);
    switch (res.utfall) {
    case Inmatningsutfall::TillAntal:
        oppnaCell(rad, KolAntal, QStringLiteral("1"), true);
        break;
    case Inmatningsutfall::Fylld: {
        int fylld = Data1->radFor(res.radid);
        if (fylld < 0) {
            Data1->select();
            fylld = Data1->radFor(res.radid);
        } else {
            Data1->laddaOmRad(fylld);
        }
        summeravagnen();
        prishopp = false;
        if (res.medInpris)
            flyttaMarkor(fylld + 1, KolProduktnummer);
        else
            // A text or service row: the name is open for editing, Enter there leads to the quantity.
            oppnaCell(fylld, KolProduktnamn, Data1->celltext(fylld, KolProduktnamn), false);
        break;
    }
    case Inmatningsutfall::Saknas:
        if (!res.meddelande.isEmpty()) visaMeddelande(res.meddelande, QStringLiteral("Varning!"));
        break;
    default:
        break;
    }
    Bladdra->setVisible(true);
}

void Orderreg::radberakning(int rad, int kolumn, bool flytta) {
    aktuellrad = rad;
    aktuellkolumn = kolumn;
    if (kolumn == KolAnteckning) {
        summeravagnen();
        return;
    }
    if (!raknarOm(kolumn)) return;
    const auto id = Data1->radid(rad);
    if (!id) return;
    auto r = lasrad(s_, *id);
    if (!r) return;
    const Radberakning rb = ::radberakning(*r, kolumn, radvillkor(s_));
    s_.aktprodinpris = rb.inpris;
    try {
        skrivrad(s_, *r, rb.skrivna);
    } catch (const DbFel& e) {
        visaMeddelande(meddelandetext(e), QStringLiteral("Fel"));
    }
    Data1->laddaOmRad(rad);
    summeravagnen();
    if (!flytta) return;
    const Markor m =
        radmarkor(rb.inpris.arNoll(), aktuellrad, aktuellkolumn, prishopp, Momstyp->currentText());
    prishopp = m.prishopp;
    aktuellrad = m.rad;
    aktuellkolumn = m.kolumn;
    // While a cell is being stored the editor is still open: the cursor moves once it is closed.
    if (delegat_->medEnter())
        vantandeMarkor_ = m;
    else
        flyttaMarkor(m.rad, m.kolumn);
}

void Orderreg::flyttaMarkor(int rad, int kolumn) {
    rad = std::clamp(rad, 0, Data1->rowCount() - 1);
    const QModelIndex i = Data1->index(rad, kolumn);
    orderrader->setCurrentIndex(i);
    orderrader->scrollTo(i);
}

void Orderreg::oppnaCell(int rad, int kolumn, const QString& text, bool allMarkerad) {
    const QModelIndex i = Data1->index(std::clamp(rad, 0, Data1->rowCount() - 1), kolumn);
    orderrader->setCurrentIndex(i);
    orderrader->edit(i);
    if (QLineEdit* e = delegat_->oppenEditor()) {
        e->setText(text);
        if (allMarkerad)
            e->selectAll();
        else
            e->end(false);
    }
}

void Orderreg::visaProduktlista() {
    s_.prodlistaanrop = QStringLiteral("orderreg");
    oppnaFonster(QStringLiteral("prodlista"), s_);
}

void Orderreg::tagEmotProdukt(const QString& prodnummer) {
    const QModelIndex i = orderrader->currentIndex();
    const int rad = i.isValid() ? i.row() : Data1->antalVagnrader();
    Data1->setData(Data1->index(rad, KolProduktnummer), prodnummer, Qt::EditRole);
    orderrader->setCurrentIndex(Data1->index(std::min(rad, Data1->rowCount() - 1), KolProduktnummer));
}

void Orderreg::Infoga_Click() {
    std::optional<double> ordning;
    if (const auto id = Data1->radid(orderrader->currentIndex().row())) {
        if (const auto r = lasrad(s_, *id)) ordning = r->ordning;
    }
    try {
        // The new row is placed in the grid alone.
        if (Data1->laggTillRad(infogarad(s_, infogaordning(ordning, infogasteg))) < 0) Data1->select();
    } catch (const DbFel& e) {
        visaMeddelande(QStringLiteral("Raden kunde inte infogas: ") + meddelandetext(e),
                       QStringLiteral("Fel"));
        Data1->select();
    }
}

void Orderreg::raderaRad(int rad) {
    const auto id = Data1->radid(rad);
    if (!id) return;
    try {
        if (const std::optional<Kundvagnsrad> r = lasrad(s_, *id))
            if (const QString fraga = utlamnadRadFraga(*r, rad + 1);
                !fraga.isEmpty() && !dialog::bekrafta(fraga, QStringLiteral("Varning!")))
                return;
        raderarad(s_, *id);
    } catch (const DbFel& e) {
        visaMeddelande(meddelandetext(e), QStringLiteral("Fel"));
        return;
    }
    // The other rows are as they were: the deleted one leaves the grid alone.
    Data1->taBortRad(rad);
    summeravagnen();
    flyttaMarkor(rad, KolProduktnummer);
}

void Orderreg::bladdraProdukt(const QString&) {
    const QModelIndex i = orderrader->currentIndex();
    int rad = i.isValid() ? i.row() : 0;
    const int kolumn = i.isValid() ? i.column() : KolProduktnummer;
    // Right after an entry the cursor stands on the next row: browsing is about the row just entered.
    if (bladdring.radsokt && rad > std::max(0, orderrader->rowAt(0))) --rad;
    bladdring.radsokt = false;
    const int minne = rad;
    orderrader->setCurrentIndex(Data1->index(rad, kolumn));
    radEnter(rad, kolumn);
    flyttaMarkor(minne, KolProduktnummer);
}
