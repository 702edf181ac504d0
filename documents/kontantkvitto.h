#pragma once
// The receipt of a counter cash sale on a full sheet, titled "Kontantkvitto", for a workstation without a
// receipt-strip printer: header, rows and foot at the places of the print-position layout "Kvitto", the
// totals and the page numbers at fixed places. One call prints one copy and ends its print job; the receipt
// shows no copy label, so all copies are alike.
//
//     h.utskriftsnummer = 7001;              // the receipt number
//     skrivkontantkvitto(s, p, h);           // p: Skrivare on the receipt printer
#include "documents/dokumenthuvud.h"
#include "printing/skrivare.h"

// One copy of the receipt of the cart, with the totals as the order window shows them (h.Ordersummafalt,
// h.Momslabel, h.Momsfalt, h.Extrarabattfalt, h.Totaltfalt). Nothing is printed when the layout cannot be
// read (the user is told). A position that the company's layout lacks takes the built-in layout's place.
Dokumentutfall skrivkontantkvitto(Session& s, Skrivare& p, const Dokumenthuvud& h);
