#pragma once
// The printed purchase order (stdbestutskrift): one copy, "Original", on the print positions of the invoice
// layout "Faktura", so the positions a firm sets for its invoices also move its purchase orders. The header
// comes from the order as the window shows it, the lines from the work table.
#include "purchasing/bestallningsdokument.h"

#include <vector>

class Skrivare;

// Prints the order on p and ends the document (the copy goes to the printer at once). The caller has made
// sure the layout is loaded (layoutForUtskrift). Each line's quantity per package is the product register's.
// False when the printer refused the document.
bool stdbestutskrift(Session& s, Skrivare& p, const Bestallningsdokument& d,
                     const std::vector<Bestallningsrad>& rader);

// An ordered quantity as the printout shows it: rounded to four decimals, then cut down to two, in its
// shortest form with a decimal comma (12, 2,5, 1,23); empty for 0.
QString bestantaltext(double antal);
