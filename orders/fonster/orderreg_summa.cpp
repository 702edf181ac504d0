// The order window's totals, VAT type, sale type, payment, print types, profit and cash drawer.
#include "orders/fonster/orderreg.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/falt.h"
#include "core/fonster/fonsterdelar.h"
#include "core/inmatning.h"
#include "core/klientversion.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "orders/betalning.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/kassalada.h"
#include "orders/ordertal.h"
#include "orders/summering.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {
// An amount as its label shows it: to the öre.
Money visat(Money m) {
    // The labels' amounts are kept in dok_ through this rounding, so the payment split and the
    // discount start from the figure the user sees.
    return m.avrundad(2);
}
} // namespace

// The calculation is done by the free function of the same name; this method copies its result to
// the labels and to dok_. Without a result everything stays as it was. When only the order sum
// could be worked out, the second return leaves the VAT and the total at their earlier values.
void Orderreg::summeravagnen() {
    const auto t = ::summeravagnen(s_, Momstyp->currentText(), exrabatt->text(), HP->text());
    if (!t) return;
    Ordersummafalt->setText(t->ordersumma);
    // The label may show a text without an amount behind it; dok_ then holds zero.
    dok_.Ordersummafalt = visat(t->ordersummaBelopp.value_or(Money{}));
    Extrarabattfalt->setText(t->extrarabatt);
    if (!t->momsOchTotalt) return;
    Momslabel->setText(t->momslabel);
    dok_.Momslabel = t->momslabel;
    Momsfalt->setText(t->moms);
    dok_.Momsfalt = visat(t->momsBelopp);
    Totaltfalt->setText(t->totalt);
    dok_.Totaltfalt = visat(t->totaltBelopp);
}

// Width 0 hides the column, a positive width shows it at that size or wider, and a negative one
// shows it without changing its width. A name the grid lacks is ignored, so callers may list
// columns freely.
void Orderreg::sattBredd(const QString& kolumn, int twips) {
    const int k = gridkolumn(kolumn);
    if (k < 0) return;
    orderrader->setColumnHidden(k, twips == 0);
    if (twips <= 0) return;
    // Wide enough for the caption and for the amounts the column shows.
    static const QList<int> belopp{KolEnhetspris, KolAprisMM,      KolApris, KolSumma,   KolSummaMM,
                                   KolInpris,     KolCaPrisExmoms, KolCaMM,  KolPerEnhet};
    // The sample text sets the narrowest width: a long amount for money columns, a shorter number
    // for other numeric columns, and none for text columns, where only the caption counts.
    const QString prov = belopp.contains(k)              ? QStringLiteral("1 234 567,00")
                         : gridkolumner()[size_t(k)].tal ? QStringLiteral("12 345,5")
                                                         : QString();
    orderrader->setColumnWidth(k, std::max(px(twips), minstaKolumnbredd(orderrader, k, prov)));
}

// Lays out the grid in three passes, where a later pass overrides an earlier one: basic widths,
// then those of the order format, then the price columns of the VAT type. In the format Normal,
// Produktnamn first gets 3200 and ends at 3700.
void Orderreg::stallInKolumner(double momstyp) {
    sattBredd(QStringLiteral("Produktnummer"), 1200);
    sattBredd(QStringLiteral("Produktnamn"), 3200);
    sattBredd(QStringLiteral("Antal"), 500);
    sattBredd(QStringLiteral("ordertid"), 0);
    sattBredd(QStringLiteral("levdat"), 0);
    sattBredd(QStringLiteral("konto"), 0);
    sattBredd(QStringLiteral("Anteckning"), 800);
    const QString format = s_.ftgorderformat;
    // The index picks the width in each table row below. An unknown format gives -1, which skips
    // the table and keeps the basic widths.
    const int f = format == QStringLiteral("Normal")          ? 0
                  : format == QStringLiteral("MedPrisFaktor") ? 1
                  : format == QStringLiteral("Färg")          ? 2
                                                              : -1;
    if (f >= 0) {
        // The three widths stand in the order Normal, MedPrisFaktor, Färg. PF, for example, is
        // hidden in the first, 500 in the second and 400 in the third.
        const struct {
            const char* kolumn;
            int bredd[3];
        } tabell[] = {{"Produktnamn", {3700, 3200, 2800}},
                      {"Antal", {500, 500, 500}},
                      {"Rabatt", {600, 600, 600}},
                      {"PF", {0, 500, 400}},
                      {"Antiförpackning", {0, 0, 400}},
                      {"Enhet", {500, 500, 500}},
                      {"Ordning", {0, 0, 0}},
                      {"Inpris", {0, 0, 0}},
                      {"rest", {0, 0, 0}},
                      {"Enhetspris", {0, 0, 0}}};
        for (const auto& r : tabell)
            sattBredd(QString::fromUtf8(r.kolumn), r.bredd[f]);
        if (f == 2) sattBredd(QStringLiteral("pgrupp"), 0);
    }
    // In the format Färg, perenhet takes the place of caenhetspris: one gets 800 and the other 0.
    const bool farg = f == 2;
    // Types 0 and 1 show apris and summa and hide the MM columns; type 4 does the reverse. Any
    // other number, such as 2, matches neither branch and leaves the price columns as they are.
    if (momstyp == 1 || momstyp == 0) {
        sattBredd(QStringLiteral("apris"), 850);
        sattBredd(QStringLiteral("summa"), 950);
        sattBredd(QStringLiteral("aprisMM"), 0);
        sattBredd(QStringLiteral("summaMM"), 0);
        sattBredd(QStringLiteral("CaMM"), 0);
        sattBredd(QStringLiteral("caenhetspris"), farg ? 0 : 800);
        sattBredd(QStringLiteral("perenhet"), farg ? 800 : 0);
    } else if (momstyp == 4) {
        sattBredd(QStringLiteral("apris"), 0);
        sattBredd(QStringLiteral("summa"), 0);
        sattBredd(QStringLiteral("aprisMM"), 850);
        sattBredd(QStringLiteral("summaMM"), 950);
        sattBredd(QStringLiteral("CaMM"), 800);
        sattBredd(QStringLiteral("caenhetspris"), 0);
    }
}

void Orderreg::Momstyp_Change() {
    // Changes made to the box before laddad_ is set must not start a layout or a summing.
    if (!laddad_) return;
    // While the box holds no number (the user retyping it) the layout and the totals stay as they are.
    double typ = 0;
    if (!lasTal(Momstyp->currentText().trimmed(), typ)) return;
    stallInKolumner(typ);
    summeravagnen();
}

void Orderreg::Momstyp_LostFocus() {
    // An empty box becomes 0, which stallInKolumner lays out in the same way as type 1.
    if (Momstyp->currentText().isEmpty()) Momstyp->setEditText(QStringLiteral("0"));
}

void Orderreg::Kreditdagar_LostFocus() {
    if (Kreditdagar->currentText().isEmpty()) Kreditdagar->setEditText(QStringLiteral("0"));
}

// summeravagnen reads the per cent from the box itself, so a caller writes exrabatt first and
// calls this afterwards, as Extrarabattfalt_LostFocus does.
void Orderreg::exrabatt_Enter() {
    // A new discount starts the payment split over.
    kortoption->setChecked(false);
    kontantbet->setChecked(false);
    kortbelopp->clear();
    kontantbelopp->clear();
    summeravagnen();
}

void Orderreg::exrabatt_LostFocus() {
    if (!exrabatt->text().isEmpty()) {
        double procent = 0;
        lasTal(tolkatal(exrabatt->text(), s_), procent);
        // The box is rewritten with one decimal before the summing below reads it, so 12.34 per
        // cent counts as 12.3.
        exrabatt->setText(formatera(procent, u"###.0"));
        exrabatt->end(false);
    }
    summeravagnen();
}

void Orderreg::Extrarabattfalt_Enter() {
    // Moving the focus makes the amount box lose it, and Extrarabattfalt_LostFocus then does the
    // conversion.
    Utskrift->setFocus();
}

void Orderreg::Extrarabattfalt_LostFocus() {
    // Only an amount the user typed is turned into the per cent: passing through the field changes nothing.
    if (!Extrarabattfalt->isModified()) return;
    Extrarabattfalt->setModified(false);
    // The amount must be read before any summing, since summeravagnen writes its own discount text
    // into this box.
    const Money belopp = boxbelopp(Extrarabattfalt->text());
    // For type 4 the base is the total, which already has the present discount in it. The per cent
    // is therefore set to 0 and the cart summed first; otherwise a total of 1000 with 10 per cent
    // off would give 900 as the base. If no per cent comes back, the discount stays at 0.
    if (ledandetal(Momstyp->currentText()) == 4) {
        exrabatt->setText(QStringLiteral("0"));
        exrabatt_Enter();
        if (const auto p = rabattprocent(belopp, dok_.Totaltfalt, 1.0)) exrabatt->setText(taltext(*p));
        exrabatt_Enter();
    } else {
        if (Ordersummafalt->text().isEmpty()) Ordersummafalt->setText(QStringLiteral("0"));
        // The amount is taken as including VAT at the company's own rate.
        const double utanMoms = 1.0 / (1.0 + s_.momssatser[1]);
        // A rate of 0.25 gives the factor 1 / 1.25 = 0.8. Without a result the earlier per cent is
        // kept, unlike in the branch above.
        if (const auto p = rabattprocent(belopp, dok_.Ordersummafalt, utanMoms))
            exrabatt->setText(taltext(*p));
        exrabatt_Enter();
    }
}

void Orderreg::visaUtskriftsval(const Utskriftsval& u) {
    // The order of the buttons must match the indexes of u.visas and the values of u.vald, and the
    // array must hold at least antalUtskriftstyper of them.
    QRadioButton* alla[] = {Rakningoption,          Fakturaoption, Foljesedeloption,  Plocklistaoption,
                            Orderbekraftelseoption, Offertoption,  Handpenningoption, IngenOption};
    // An entry without a value leaves its button as it is, neither shown nor hidden.
    for (int i = 0; i < antalUtskriftstyper; ++i)
        if (u.visas[size_t(i)]) alla[i]->setVisible(*u.visas[size_t(i)]);
    valj(alla[int(u.vald)]);
    // The payment frame is only shown here, never hidden; a caller that wants it gone hides it
    // itself.
    if (u.betalning) Betalningssatt->setVisible(true);
}

void Orderreg::Kontantoption_Click() {
    // The order is emptied first, so the cash sale's settings below are the ones that remain.
    nollaorder();
    samman->setEnabled(false);
    specutskrift->setEnabled(false);
    Kundn->setVisible(true);
    for (QWidget* w :
         {static_cast<QWidget*>(Seriefakt), static_cast<QWidget*>(nsernr), static_cast<QWidget*>(Label9),
          static_cast<QWidget*>(antser), static_cast<QWidget*>(faktlabel), static_cast<QWidget*>(nastafaktnr),
          static_cast<QWidget*>(OmbFakt), static_cast<QWidget*>(PLXFakt)})
        w->setVisible(false);
    Momstyp->setEditText(QStringLiteral("4"));
    Spara->setVisible(false);
    Betalningssatt->setVisible(true);
    Prisoption->setVisible(false);
    caprisoption->setVisible(false);
    HP->setVisible(false);
    hpl->setVisible(false);
    Ordertyp->setVisible(false);
    Label30->setVisible(false);
    visaUtskriftsval(utskriftsvalKontant(s_.ftgspecialversion));
    tillfaxoption->setVisible(false);
    kontantbet->setChecked(false);
}

void Orderreg::Kreditoption_Click() {
    nollaorder();
    samman->setEnabled(true);
    specutskrift->setEnabled(true);
    // PF is shown only at level 3, whatever width the order format gave it earlier.
    sattBredd(QStringLiteral("PF"), s_.behorighetsniva == 3 ? 400 : 0);
    Kundn->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(Seriefakt), static_cast<QWidget*>(nsernr),
                       static_cast<QWidget*>(Label9), static_cast<QWidget*>(antser),
                       static_cast<QWidget*>(faktlabel), static_cast<QWidget*>(nastafaktnr)})
        w->setVisible(true);
    // These two buttons belong to special versions, so they are kept out of the loop that shows
    // the others.
    OmbFakt->setVisible(specialversion::strykarp(s_));
    PLXFakt->setVisible(specialversion::ulvstastad(s_));
    Momstyp->setEditText(s_.standardmomskod);
    Spara->setVisible(true);
    Betalningssatt->setVisible(false);
    Prisoption->setVisible(true);
    caprisoption->setVisible(true);
    // Only a standard code of 4 brings the two HP controls into view here; other codes leave their
    // visibility untouched.
    if (Momstyp->currentText() == QStringLiteral("4")) {
        HP->setVisible(true);
        hpl->setVisible(true);
    }
    Ordertyp->setVisible(true);
    Label30->setVisible(true);
    tillfaxoption->setVisible(true);
    visaUtskriftsval(utskriftsvalKredit(s_.standarddokument, s_.stationstyp, false));
}

void Orderreg::kontantbet_Click() {
    if (kontantbet->isChecked()) {
        // A disabled box cannot take the focus, so it is enabled first. The amount proposed
        // depends on the total and on what the card box already holds.
        kontantbelopp->setEnabled(true);
        kontantbelopp->setText(
            beloppVidKryss(pengatext(dok_.Totaltfalt), dok_.Totaltfalt, kortbelopp->text()));
        kontantbelopp->setFocus();
    } else {
        kontantbelopp->clear();
        kontantbelopp->setEnabled(false);
    }
}

// HP_Enter and Rakningoption_Click also call this directly, to bring the card box in line with its
// tick without a click.
void Orderreg::kortoption_Click() {
    if (kortoption->isChecked()) {
        kortbelopp->setEnabled(true);
        kortbelopp->setText(
            beloppVidKryss(pengatext(dok_.Totaltfalt), dok_.Totaltfalt, kontantbelopp->text()));
        kortbelopp->setFocus();
    } else {
        kortbelopp->clear();
        kortbelopp->setEnabled(false);
    }
}

// Runs for either box, with eget as the one just edited and annat as the other. When delabetalning
// splits a total of 500 into 200 and 300, the edited box keeps 200, the other is ticked, enabled
// and given 300. An amount that had to be limited is written back to the edited box.
void Orderreg::delaBetalning(bool kontant) {
    QLineEdit* eget = kontant ? kontantbelopp : kortbelopp;
    QLineEdit* annat = kontant ? kortbelopp : kontantbelopp;
    QCheckBox* egetKryss = kontant ? kontantbet : kortoption;
    QCheckBox* annatKryss = kontant ? kortoption : kontantbet;
    bool& upptagen = kontant ? iKontantbelopp_ : iKortbelopp_;
    // A box that holds no amount is not split as if it held 0, which would move the whole sale to the
    // other way: it stays as typed, and the print refuses it and says why.
    if (upptagen || !lasbetalningsbox(eget->text())) return;
    // Writing to the boxes below may lead back here. Each box has its own flag, so a nested call
    // for the same box returns at once.
    upptagen = true;
    if (eget->text().isEmpty()) eget->setText(QStringLiteral("0"));
    const Betalningsdelning d = delabetalning(dok_.Totaltfalt, eget->text());
    if (d.begransad) eget->setText(taltext(d.eget));
    if (!d.annat.arNoll()) {
        // The tick comes before the amount, because kontantbet_Click and kortoption_Click fill or
        // clear their boxes and the split amount must be the last one written.
        if (!annatKryss->isChecked()) annatKryss->setChecked(true);
        annat->setEnabled(true);
        annat->setText(taltext(d.annat));
    } else if (annatKryss->isChecked()) {
        // This way pays the whole total: nothing is left for the other.
        annatKryss->setChecked(false);
    }
    if (d.egetNoll) {
        // Unticking may clear the box, so the 0 for cash is written after it.
        egetKryss->setChecked(false);
        // A card amount of 0 leaves its box empty.
        if (kontant) eget->setText(QStringLiteral("0"));
        eget->setEnabled(false);
    }
    upptagen = false;
}

void Orderreg::kontantbelopp_Enter() {
    delaBetalning(true);
}

void Orderreg::kortbelopp_Enter() {
    delaBetalning(false);
}

void Orderreg::betin_Enter() {
    // The change is worked out against the cash part, not the total: with 500 to pay and 300 of it
    // on card, the cash received is set against 200.
    vaxel->setText(pengatext(vaxelbelopp(betin->text(), kontantbelopp->text())));
    dok_.vaxel = vaxel->text();
    Utskrift->setFocus();
}

void Orderreg::HP_Enter() {
    // A down payment turns VAT type 1 into 4, other types are kept, and the credit days become 0.
    // Without one the print choices go back to those of a credit sale.
    if (harHandpenning(HP->text())) {
        if (ledandetal(Momstyp->currentText()) == 1) Momstyp->setEditText(QStringLiteral("4"));
        Kreditdagar->setEditText(QStringLiteral("0"));
        visaUtskriftsval(utskriftsvalHandpenning());
        Betalningssatt->setVisible(true);
        kortoption_Click();
        summeravagnen();
    } else {
        visaUtskriftsval(utskriftsvalKredit(s_.standarddokument, s_.stationstyp, true));
        summeravagnen();
    }
}

void Orderreg::sattFax(bool visas, bool efterSkrivare, bool avkryssa) {
    tillfaxoption->setVisible(visas);
    // The fax box can be ticked only when a fax printer is set, that is when its number is not 0.
    // Callers that pass efterSkrivare as false leave this state alone.
    if (efterSkrivare) tillfaxoption->setEnabled(s_.skrivaretelefax != 0);
    if (avkryssa) tillfaxoption->setChecked(false);
}

void Orderreg::Rakningoption_Click() {
    Betalningssatt->setVisible(true);
    sattFax(false, false, true);
    kortoption_Click();
}

void Orderreg::Fakturaoption_Click() {
    Betalningssatt->setVisible(false);
    sattFax(false, false, true);
}

void Orderreg::Foljesedeloption_Click() {
    Betalningssatt->setVisible(false);
    sattFax(true, true, true);
}

void Orderreg::Plocklistaoption_Click() {
    Betalningssatt->setVisible(false);
    sattFax(false, false, true);
}

void Orderreg::Orderbekraftelseoption_Click() {
    Betalningssatt->setVisible(false);
    sattFax(true, true, true);
}

void Orderreg::Offertoption_Click() {
    // A tick in the fax box survives the change to an offer, while the other print types that call
    // sattFax clear it.
    sattFax(true, true, false);
}

void Orderreg::Vinst_Click() {
    Money p;
    {
        // The inner block ends the hourglass before the dialog opens, so the user does not meet it
        // while reading the result.
        Timglas t;
        p = vinst(s_);
    }
    dialog::meddelande(vinsttext + pengatext(p), QStringLiteral("Upplysning!"), dialog::Ikon::Kritisk);
}

void Orderreg::oppnalada_Click() {
    // A database error is shown as a message here instead of leaving the click handler as an
    // exception.
    try {
        ::oppnalada(s_, dok_.bokaoppning, Varref->text());
    } catch (const DbFel& e) {
        visaMeddelande(meddelandetext(e), QStringLiteral("Fel"));
    }
}
