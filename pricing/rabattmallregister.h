#pragma once
// The data work of the discount-template window. The template on screen lives in the local work table
// Rabattmall, one row per template row; the stored templates are the company's rows of the server table
// Rabattmall.
#include "core/money.h"
#include "core/session.h"

#include <QString>
#include <optional>

// The columns of the work table in the grid's order, and the work table itself.
inline const QString mallarbetstabell = QStringLiteral("Rabattmall");

// The customer of exactly this number becomes the current customer: "JA", or "Finns ej" (the current
// customer then stays as it was).
QString hamtakundExakt(Session& s, const QString& kundnummer);

// The texts of the window's two boxes.
struct Mallrutor {
    QString nummer;
    QString beskrivning;
};

// Empties the work table.
void tommallen(const Session& s);

// Loads the stored template of rutor.nummer into the work table: group rows by code descending, then
// product rows by number. A customer number fills the description with the customer's name (and makes the
// customer current); otherwise the first stored row gives it. A template with no rows keeps both texts.
// Each row's product brings its purchase price and margin (TG). Gives the boxes' new texts.
Mallrutor laddamallen(Session& s, const Mallrutor& rutor);

// What a row takes from its product when the product number is confirmed.
struct Radprodukt {
    QString nummer;
    QString namn; // cut to the width of the template's name column
    Money inpris;
    double prisfaktor = 0;
};
// The product of exactly that number (it becomes the current product), or nothing.
std::optional<Radprodukt> radensprodukt(Session& s, const QString& prodnr);

// The margin TG of a row, from the texts of its fixed-price and purchase-price cells. After a load or a
// product lookup it is counted on the purchase price (an empty or unreadable cell counts as 0; 0 when the
// purchase price is 0); after the fixed price has been edited, on the fixed price (0 when either cell is
// empty or unreadable or the fixed price is 0).
double tgPaInpris(const QString& fastpris, const QString& inpris);
double tgPaFastpris(const QString& fastpris, const QString& inpris);

// Stores the work table as template nummer with that description, replacing the stored template of that
// number whole or not at all, then empties the work table. A text too long for its column or a number cell
// that is no number stores nothing and leaves the work table as it was. Gives the message to show then, or
// an empty text when the template was stored.
QString sparamallen(const Session& s, const QString& nummer, const QString& beskrivning);
