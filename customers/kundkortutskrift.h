#pragma once
// The printed customer card "Kundkort": one page with the company heading, the work date and the customer's
// address, terms and classification, straight to the program's current printer.
#include "core/session.h"

// Prints the customer record kund (what the card showed after its last lookup or save, not later edits).
// Gives false when the printer refused the page; the user has been told.
bool skrivkundkort(const Session& s, const Aktuellaposter& kund);
