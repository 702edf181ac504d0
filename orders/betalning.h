#pragma once
// Payment of the open document and the print types offered: the split of the total between cash and card,
// the change, the deposit, and which print types a sale type offers and preselects.
#include "core/money.h"

#include <QString>
#include <array>
#include <optional>

// The amount a payment box holds: the whole text when it is a number, else its leading digits.
Money boxbelopp(const QString& text);
// The one reader of the payment boxes (cash, card, deposit) wherever their amounts are used: an empty box
// is 0, a text that begins with an amount ("1000 kr") is that amount, and a text that holds no amount
// gives nothing, so the sale can be refused before anything is numbered.
std::optional<Money> lasbetalningsbox(const QString& text);

// The amount a payment way's box gets when its check box is ticked: the total less the other way's amount
// when that box holds a number other than 0, else the total as shown.
QString beloppVidKryss(const QString& totaltext, Money total, const QString& annatBelopp);

// An amount typed into one way's box (an empty box counts as 0), split against the total. The typed
// amount never goes beyond the total (nor below it for a negative total): the other way then gets 0,
// never an amount of the opposite sign.
struct Betalningsdelning {
    Money eget;             // this way's amount
    bool begransad = false; // the typed amount was beyond the total: the box shows eget instead
    Money annat;            // the other way's amount: total - eget
    bool egetNoll = false;  // the typed text reads 0: this way is unticked
};
Betalningsdelning delabetalning(Money total, const QString& text);

// The change: the amount handed over less the cash part.
Money vaxelbelopp(const QString& betin, const QString& kontantbelopp);

// A deposit is entered when the deposit box begins with a number other than 0.
bool harHandpenning(const QString& hp);

enum class Utskriftstyp {
    Rakning,
    Faktura,
    Foljesedel,
    Plocklista,
    Orderbekraftelse,
    Offert,
    Handpenning,
    Ingen
};
inline constexpr int antalUtskriftstyper = 8;

// The print types offered: shown (true), hidden (false) or left as they are (nothing); the one selected;
// whether the payment frame is shown with it.
struct Utskriftsval {
    std::array<std::optional<bool>, antalUtskriftstyper> visas{};
    Utskriftstyp vald = Utskriftstyp::Faktura;
    bool betalning = false;
};
// A cash sale: the receipt, and the quote too under client key GLOSON.
Utskriftsval utskriftsvalKontant(const QString& specialversion);
// A credit sale, and the print types given back when a deposit is cleared (handpenningRensad): the
// workstation's default document ("Ingen", "Delivery", "Pack") is preselected; otherwise a shop counter
// preselects the receipt with the payment frame, other workstations (and always after a cleared deposit)
// the invoice.
Utskriftsval utskriftsvalKredit(const QString& standarddokument, const QString& stationstyp,
                                bool handpenningRensad);
// A deposit entered: only the deposit receipt, selected, with the payment frame.
Utskriftsval utskriftsvalHandpenning();
