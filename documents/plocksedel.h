#pragma once
// The pick list: the warehouse's copy of an order on the delivery-note layout "Följesedel", with the
// quantity to pick on every row, no prices, and a line for the signature of whoever picked the goods. One
// call prints one copy and ends its print job.
//
//     h.kopiatext = "Lagerkopia";
//     h.restmarkering = "Rest";             // the back-order list after a delivery note marks later pages
//     skrivplocksedel(s, p, h);             // p: Skrivare on the pick-list printer
#include "documents/dokumenthuvud.h"
#include "printing/skrivare.h"

// One copy of the pick list of the cart (only the rows h.rader when given), numbered h.utskriftsnummer.
// Nothing is printed when the layout cannot be read (the user is told). The cart is not changed.
Dokumentutfall skrivplocksedel(Session& s, Skrivare& p, const Dokumenthuvud& h);
