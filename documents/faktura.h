#pragma once
// The invoice document on the print-position layout "Faktura": the invoice, the credit note, the agent
// invoice, the bill of a credit sale and the deposit receipt, told apart by the title. One call prints one
// copy and ends its print job, so every copy is a job of its own with pages counted from 1.
//
//     Dokumentutfall u = skrivfaktura(s, p, h);   // p: Skrivare on the invoice printer
#include "core/session.h"
#include "documents/dokumenthuvud.h"
#include "printing/skrivare.h"

Dokumentutfall skrivfaktura(Session& s, Skrivare& p, const Dokumenthuvud& h);

// Client Virkmo's full order confirmation: the invoice's layout and page parts under the title
// "Orderbekräftelse", without delivery date, due date and order number in the header, and with the total cut
// to whole kronor for a customer in kronor and the rounding line. Nothing is printed when the layout cannot
// be read (the user is told).
Dokumentutfall skrivfullorderbekraftelse(Session& s, Skrivare& p, const Dokumenthuvud& h);
