#pragma once
// What the order window holds of the stored orders and delivery notes, and what each of its roads does to
// them. The window holds one value (Innehav): its own document, fetched or saved by it; the others fetched
// into the cart; and a collective cart's merged documents, each with its number, its header and the version
// the window read. Only the fetches, the merge and the save build it; a number typed into the window is no
// document it holds.
//
// One decision (forbrukning, no database) answers from that value and the road what the road takes out,
// stores again, leaves stored, keeps as back orders, or must refuse. The check before anything is numbered or
// printed (provaFore) and the step inside the posting (genomfor) both work from that answer, so what is
// checked, locked and removed cannot drift apart.
//
//     const Forbrukning f = forbrukning(d.innehav, vagval(d, Vag::Faktura, dokumentslag(d)), foretagsval(s));
//     if (!f.vagran.isEmpty()) ...               // refused, nothing done
//     if (QString fel = provaFore(s, f); ...)    // before the number and the print
//     const Genomfort g = genomfor(s, f, h, vagn); // first inside the posting's transaction
//     for (const Restorder& r : g.restordrar) ...  // after the commit: the local file and the pick lists
#include "orders/betalning.h"
#include "orders/postning.h"

#include <QList>
#include <QString>
#include <optional>

struct Session;

// The kind of stored document the number box fetches (frame Sök: OrdOption, FoljOption, SammanOption). What a
// held document is comes from its fetch or save (Lagrat::foljesedel), not from the option.
enum class Lagrattyp { Order, Foljesedel, Sammanstallning };

// One stored order or delivery note the window holds.
struct Lagrat {
    bool foljesedel = false;
    QString nummer;
    // The version fetched or saved (orders/lagringsversion.h); none: only that it is still stored counts.
    std::optional<QString> version = {};
    // Its own header as it was fetched (Ordernummer its number): a merged order's back order is stored under
    // it.
    Postningshuvud huvud = {};
    // One of a collective cart's merged documents: its refusal asks for the summary again.
    bool sammanfogad = false;
    // The same document, whatever version of it.
    bool sammaSom(const Lagrat& a) const { return foljesedel == a.foljesedel && nummer == a.nummer; }
};

struct Innehav {
    std::optional<Lagrat> eget; // fetched alone last, or saved by this window
    QList<Lagrat> ovriga;       // other documents fetched alone into the cart
    QList<Lagrat> sammanfogade; // a collective cart's merged documents
    bool sammanfogadeFoljesedlar = false;
};

// Building the value: only the fetches, the merge and the save call these.
// A document fetched alone becomes the window's own; the one it held before stays in the cart as another.
void hamtatEget(Innehav& i, Lagrat l);
// Lines fetched that are no stored document (interest lines by their number): the own document stays in the
// cart as another.
void hamtatAnnat(Innehav& i);
// A new collective cart of delivery notes or orders; each document merged into it is added by the fetch.
void nySammanfogning(Innehav& i);
void sammanfogat(Innehav& i, Lagrat l);
// After a save the cart lives in the document stored: it is all the window holds.
void sparatEget(Innehav& i, Lagrat l);

// The roads of the order window that may touch stored documents: the print types, Spara and Radera.
enum class Vag {
    Rakning,
    Faktura,
    Foljesedel,
    Plocklista,
    Offert,
    Orderbekraftelse,
    Handpenning,
    Ingen,
    Spara,
    Radera
};
Vag vagFor(Utskriftstyp t);

// What the road is asked to do, as the window shows it.
struct Vagval {
    Vag vag = Vag::Ingen;
    // What the window's document is (a held document's kind, else the option Sök for a new one); between an
    // order and a note held under one number it chooses.
    Lagrattyp lagrattyp = Lagrattyp::Order;
    QString visat;            // the number in the box Ordernummer
    QString ordertyp;         // the box Ordertyp
    bool rantenummer = false; // the cart holds interest lines fetched by the number shown
};

// The company's settings the decision reads.
struct Foretagsval {
    bool faktfolj = false; // the company invoices from delivery notes (ftgfaktfolj 1)
    bool gloson = false;   // the special version whose quote stores only quote orders
};
Foretagsval foretagsval(const Session& s);

struct Forbrukning {
    QList<Lagrat> tasUt;   // taken out by the road
    QList<Lagrat> ersatts; // stored again by the road under their own number (taken out here first)
    QList<Lagrat> behalls; // stay stored as they are (a serial or recurring order sold): only checked
    // The number the road sells or stores the cart under when it is no document the window holds: a stored
    // document of that number is not the window's to replace or take out.
    std::optional<Lagrat> ledigt;
    // The back order of the cart's rows is stored under this order number, with the window's header.
    std::optional<QString> egenRestorder;
    // Merged orders whose back order is stored under their own number and header.
    QList<Lagrat> restordrar;
    // Not empty: the road is refused before anything is numbered, printed or stored.
    QString vagran;
};

// The one decision. No database.
Forbrukning forbrukning(const Innehav& i, const Vagval& v, const Foretagsval& f);

// The window's own document for the road: the held document under the number shown, of the kind the option
// Sök names when the window holds both an order and a note of that number, else of the kind it was fetched or
// saved as. A click of the option never makes a held order a note or a note an order.
std::optional<Lagrat> egetDokument(const Innehav& i, const Vagval& v);

// Before the number and the print: each document taken out, stored again or kept is stored in the version
// held, and the number used is free. Empty, or the refusal for the user. No lock. Throws DbFel.
QString provaFore(const Session& s, const Forbrukning& f);

// One back order a sale leaves stored: under its number and header, of the cart rows whose Rests it keeps.
struct Restorder {
    Postningshuvud huvud; // Ordernummer its number
    Vagn rader;           // the cart rows it comes from, as posted
    // A merged order's, under that order's own header and of its rows alone; else the window's own, of the
    // whole cart under the window's header.
    bool sammanfogad = false;
};

// What the posting's first step did: the text for the window's message label after a delivery note was taken
// out (else empty), and the back orders it stored, in the order stored. The road records those back orders
// in the local file and prints their pick lists from this, so they bear the numbers the server keeps them
// under.
struct Genomfort {
    QString meddelande;
    QList<Restorder> restordrar;
};

// Inside the posting's transaction, before its other steps: the save locks of every document named, in one
// order; the same checks (DbFel with the refusal); the documents taken out; the back orders stored (vagn:
// the rows as posted, h: the window's header). Throws DbFel.
Genomfort genomfor(const Session& s, const Forbrukning& f, const Postningshuvud& h, const Vagn& vagn);

// The refusal of a road that would replace or take out a stored document the window does not hold.
QString nummerInteHamtat(bool foljesedel, const QString& nummer);

// The refusal of a Rest typed on row radnummer (its key radid in the cart) of a collective cart when the row
// is no merged order's: its back order would have no order to go with. Empty when the Rest may stand.
// Throws DbFel.
QString restUtanOrder(const Session& s, const Innehav& i, Lagrattyp t, int64_t radid, int radnummer,
                      const QString& produktnummer);
