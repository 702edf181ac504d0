#pragma once
// The document the order window works on: the header, options and totals of the order, invoice or receipt
// being made, and what the window keeps about it between the steps. A plain value: the window fills it from
// its boxes as they change and keeps the totals in it as it shows them; the finishing step, the postings and
// the prints read it instead of the window. The rows are the cart (orders/kundvagn.h).
//
//     Orderdokument d;                          // as the window fills it
//     d.Kundnummer = "10"; d.Totaltfalt = Money::kronor(250);
//     const Postningshuvud h = postningshuvud(s, d);
#include "core/money.h"
#include "core/session.h"
#include "customers/levadress.h"
#include "documents/dokumenthuvud.h"
#include "orders/betalning.h"
#include "orders/innehav.h"
#include "orders/postning.h"
#include "orders/stadning.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// The sale type (frame Försäljningstyp).
enum class Forsaljningstyp { Kontant, Kredit };

struct Orderdokument {
    // ------------------------------------------------------------ header boxes, as typed
    QString Ordernummer;
    QString Kundnummer, Kundnamn, Adress1, Adress2, Postnummer, Ort, Land;
    QString Erref, Ertordernr, Markning, Varref; // Märkning, Vårref
    QString Leveransvilkor, Leveranssatt;        // Leveranssätt
    QString Ordertyp, levdatum, Kreditdagar, Momstyp;
    QString exrabatt; // the extra discount in per cent
    QString nsernr;   // serial invoicing: the period being invoiced
    // Serial invoicing: the period the customer had been invoiced for last when the window looked the
    // customer up and showed the next period in nsernr (without a look-up: when the invoice was composed or
    // printed). The invoice moves the customer on only from this period.
    std::optional<double> seriesenast;

    // ------------------------------------------------------------ payment, as typed and ticked
    QString kontantbelopp, kortbelopp, betin, HP;
    bool kontantbet = false, kortoption = false;

    // ------------------------------------------------------------ totals, as the window shows them (to the
    // öre)
    Money Ordersummafalt, Extrarabattfalt, Momsfalt, Totaltfalt;
    QString Momslabel; // "Moms ", "Därav moms " or "Ingen moms "
    QString vaxel;     // the change, as shown

    // ------------------------------------------------------------ sale type, print type and options
    Forsaljningstyp forsaljningstyp = Forsaljningstyp::Kredit;
    Lagrattyp lagrattyp = Lagrattyp::Order;
    Utskriftstyp utskriftstyp = Utskriftstyp::Faktura;
    bool tillfax = false, prisoption = false, caprisoption = true, extraforst = false;
    bool OmbFakt = false, bjurmarkfil = false;
    bool efterOrdning = false; // the grid shows the cart by Ordning (after a merge of stored documents)

    // ------------------------------------------------------------ the header's customer
    QString kundtelefon, kundtelefax, kundkontaktperson;
    Orderlevadress orderlevadress; // the delivery address of the order and its flag

    // ------------------------------------------------------------ kept between the steps
    bool nyorder = true;         // false: a stored order fetched by its number
    bool franutskrift = false;   // a print run has started since New order
    bool fardigstalls = false;   // a print-and-finish or save is running: a second click does nothing
    bool seriefakt = false;      // a series of invoices runs (the button Seriefakt)
    bool bokaoppning = true;     // false: the next drawer opening writes no cash-book line
    bool rantor = false;         // the order loader brought the customer's late-payment interest lines
    int64_t utskriftsnummer = 0; // the number of the document being finished
    // The order number this document took from the series, so the order takes one number once however
    // often it is saved or printed before New order.
    QString egetOrdernummer;
    // The series' next order number as the window showed it without taking it (New order, the option Order,
    // a fetch that found nothing): only a preview, which another workstation may take first.
    QString forhandsnummer;
    double foljesedelnr = 0; // the order number stored on a loaded delivery note
    // What the window holds of the stored documents (orders/innehav.h): built by the fetches, the merge and
    // the save, never by the window.
    Innehav innehav;
    // The cart holds interest lines fetched by their number, not a stored order: interest orders take their
    // numbers from the order series, so an order of the same number may be stored, and it is not this one.
    bool rantenummer = false;
    QList<Rantarad> laddadeRantor; // the interest lines loaded into the cart; their invoice deletes them
    // The line position of the row appended last by a loader, the interest lines or the serial invoice; a
    // new order starts it again.
    int32_t senasteordning = 0;
    bool ejprismarkt = false; // a loaded row of a product group had no price
    QString ipnummer;         // the workstation's IPv4 address
    int antalorderrader = 0;  // rows of the document being printed
};

// What the road is asked to do, as the window shows it (orders/innehav.h); slag: what the window's document is
// (dokumentslag, as the road found it before it took a number).
Vagval vagval(const Orderdokument& d, Vag vag, Lagrattyp slag);
// The window holds the stored delivery note whose number it shows, as its own for the print type chosen.
bool foljesedelLaddad(const Orderdokument& d);
// What the window's document is, as the roads number, store and sell it: a collective cart; the kind of the
// held document whose number the window shows; else a new document of the kind the option Sök names.
Lagrattyp dokumentslag(const Orderdokument& d);

// The box Ordernummer shows a number the clerk typed (or fetched a document by): neither the series' preview
// the window showed nor a number this order took.
bool skrivetOrdernummer(const Orderdokument& d);
// The series' next order number shown as the new document's preview, without taking it.
void visaNastaOrdernummer(Session& s, Orderdokument& d);

// The header and totals as the postings read them.
Postningshuvud postningshuvud(const Session& s, const Orderdokument& d);
// The header, totals and options as the prints read them.
Dokumenthuvud dokumenthuvud(const Orderdokument& d);
