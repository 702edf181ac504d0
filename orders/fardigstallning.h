#pragma once
// The print-and-finish step of the order window (the button Utskrift) and the save of the order (the button
// Spara). One click finishes the document the window holds as the print type chosen says: receipt, invoice or
// credit note, delivery note, pick list, quote, order confirmation or deposit receipt.
//
// Every road works in the same order: the checks first (our reference, payment way, credit), then the
// document's number taken from its series (atomically, so two workstations never share one), then the
// copies printed and, for an invoice, the user's approval; then all the road's postings to the server in one
// transaction, so a failure leaves nothing half-posted; the local files and the files to outside systems
// after the commit. The print never changes the document's amounts.
//
// The step reads and writes the order document (orders/orderdokument.h), never the window: what the window
// must show or do afterwards it is told through Fardigstallningsfonster.
//
//     utskrift(s, dokument, fonster);   // the window's Utskrift; spara(...) its Spara
#include "documents/dokumenthuvud.h"
#include "orders/orderdokument.h"

#include <QString>
#include <functional>
#include <utility>

struct Session;
class Skrivare;

// The payment boxes a check can send the user back to.
enum class Betalningsbox { Kontant, Kort, Handpenning };

// What the finishing step needs of the window that holds the document.
class Fardigstallningsfonster {
public:
    virtual ~Fardigstallningsfonster() = default;
    // The step changed the document's order number or order type, or gave the delivery note its number:
    // the window shows it.
    virtual void visaOrdernummer() = 0;
    virtual void visaOrdertyp() = 0;
    virtual void visaFoljesedelnummer(int64_t nummer) = 0;
    // The message label's text after a stored delivery note was removed.
    virtual void visaLagratMeddelande(const QString& text) = 0;
    // The save's progress in per cent (0 when done).
    virtual void visaFramsteg(int procent) = 0;
    // A check failed: the box to correct gets the focus.
    virtual void fokusVarref() = 0;
    virtual void fokusBetalningssatt() = 0;
    virtual void fokusBetalningsbox(Betalningsbox box) = 0;
    // A cell still being edited in the grid is written to the cart, so the step reads what the user sees.
    virtual void avslutaRedigering() = 0;
    // New order, as the window's own New order does (nyOrder), or as the button Nytt does (nyttKlick).
    virtual void nyOrder() = 0;
    virtual void nyttKlick() = 0;
    // Selects the sale type and runs its set-up, also when it was selected already.
    virtual void valjForsaljningstyp(Forsaljningstyp typ) = 0;
    // A series of invoices ended: the button Seriefakt is let go.
    virtual void serienAvslutad() = 0;
    // The document summary shown again for the next collective invoice.
    virtual void oppnaSammanstallning() = 0;
};

// The button Utskrift, and the serial invoicing's start when the window is activated.
void utskrift(Session& s, Orderdokument& d, Fardigstallningsfonster& f);
// The button Spara.
void spara(Session& s, Orderdokument& d, Fardigstallningsfonster& f);
// The button Radera: after the user's yes, takes out the stored order or delivery note the window holds under
// the number shown, in the version it holds, as a posting does. A number the window does not hold is refused
// with a message. True when the document was taken out.
bool radera(Session& s, Orderdokument& d, Fardigstallningsfonster& f);

// What the clerk is told when the order gets the series' number nytt instead of the number skrivet the clerk
// typed into the box Ordernummer.
QString nyttOrdernummer(const QString& skrivet, const QString& nytt);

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
