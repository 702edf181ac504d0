#pragma once
// The order confirmation ("Orderbekräftelse") and the quote ("Offert") of the order in the order window, on
// the invoice layout "Faktura" with the invoice's letterhead, page foot, delivery address and extra text.
// Neither carries a document number, a due date, VAT, a total to pay or a giro form: the money they show is
// the rows' amounts and the order's sum. One call prints one copy and ends its print job.
//
//     h.kopiatext = "Original";
//     Dokumentutfall u = skrivorderbekraftelse(s, p, h);   // p: Skrivare on the chosen printer
#include "documents/dokumenthuvud.h"
#include "printing/skrivare.h"

// The confirmation's rows follow the company's row style (ftgorderformat). Nothing is printed when the layout
// cannot be read (the user is told).
Dokumentutfall skrivorderbekraftelse(Session& s, Skrivare& p, const Dokumenthuvud& h);
// The quote's rows show a discount column or a package column as the company's ftgrabradfakt says.
Dokumentutfall skrivoffert(Session& s, Skrivare& p, const Dokumenthuvud& h);
