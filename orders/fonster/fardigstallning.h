#pragma once
// The print-and-finish step of the order window (the button Utskrift) and the save of the order (the button
// Spara). One click finishes the document the window holds as the print type chosen says: receipt, invoice or
// credit note, delivery note, pick list, quote, order confirmation or deposit receipt.
//
// Every road works in the same order: the checks first (our reference, payment way, credit), then the
// document's number taken from its series (atomically, so two workstations never share one), then the
// copies printed and, for an invoice, the user's approval; then all the road's postings to the server in one
// transaction, so a failure leaves nothing half-posted; the local files and the files to outside systems
// after the commit. The print never changes the window's amounts.
//
//     kopplafardigstallning();   // at start-up: Utskrift and Spara of every order window run these
#include "documents/dokumenthuvud.h"
#include "orders/postning.h"

#include <QString>
#include <functional>

class Orderreg;
struct Session;
class Skrivare;

// Sets the order window's hooks for Utskrift and Spara.
void kopplafardigstallning();

// The button Utskrift, and the serial invoicing's start when the window is activated.
void utskrift(Orderreg& o);
// The button Spara.
void spara(Orderreg& o);

// The window's header, totals and options as the postings and the prints read them.
Postningshuvud postningshuvud(Orderreg& o);
Dokumenthuvud dokumenthuvud(Orderreg& o);

// The copy label of copy n (from 1): copy 1 is forsta, copy n after it senare, followed, when the later
// copies are numbered, by n - 1 with a blank in front ("Kopia " gives "Kopia  1").
QString kopietext(int n, const QString& forsta, const QString& senare, bool numrerad = true);

// The prints that the roads call, one copy per call: every document of the order window's print types.
// A test may put a print of its own in their place.
struct Ordertryck {
    using Tryck = std::function<Dokumentutfall(Session&, Skrivare&, const Dokumenthuvud&)>;
    Tryck skrivfaktura, skrivfoljesedel, skrivkvittoremsa;
    Tryck skrivkontantkvitto, skrivplocksedel, skrivoffert, skrivorderbekraftelse, skrivfullorderbekraftelse;
};
Ordertryck& ordertryck();

// Called inside a road's posting transaction after its postings, before the commit: a test uses it to
// stop the program in the middle of a posting.
std::function<void()>& ipostning();
