#pragma once
// The customer's collected late-payment interest lines, and the serial invoice that a customer receives a
// fixed number of times a year from the invoice plan (faktplan), composed in the cart of the order
// document. Neither prints, numbers or posts anything: the finishing step does, and records the period on
// the customer in the same posting.
//
//     laddarantor(s, dokument);      // the button ränta
//     seriefaktura(s, dokument);     // the button Seriefakt
#include "core/session.h"
#include "orders/orderdokument.h"

#include <QString>
#include <optional>

// Appends the interest lines of the customer in d.Kundnummer (Drojsranta) to the cart in their order, and
// marks the document as carrying them (d.rantor), so its invoice deletes exactly the lines loaded. A line
// already loaded into the document is not appended again; the first time, one empty row follows the lines.
// Gives the number of lines appended. Throws DbFel; the mark is set in any case.
int laddarantor(Session& s, Orderdokument& d);

// The period of the box nsernr: a number 1 to 12 written plainly ("3", not "03" or " 3"); nothing
// otherwise, and no plan line is taken.
std::optional<int> serieperiod(const QString& nsernr);

// The serial invoice of the customer in d.Kundnummer for the period in d.nsernr: the interest lines
// (laddarantor), the order type "Serie", then each plan line flagged -1 for the period in the plan's
// order, priced by the customer price rule of the current customer (the header's, as the lookup made it
// current). A plan product that the product register lacks is appended without price, and the user is
// told. Gives the number of plan lines appended. Throws DbFel.
int seriefaktura(Session& s, Orderdokument& d);
