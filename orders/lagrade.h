#pragma once
// Stored documents fetched back into the order window: a stored order (or the interest lines stored under
// an interest number), a stored delivery note and an archived invoice or receipt. Each fills the header of
// the order document from the document's first line and appends its lines to the cart after whatever the
// cart holds, each line taking the next line position of the document (senasteordning), so that several
// documents gathered into one cart keep their order. Prices are taken as stored; only the line price, the
// VAT-inclusive prices and the line sums are worked out again, the sums for the quantity less the line's
// back order (Rest), as row entry works them. Nothing is numbered, posted or deleted here.
//
// A stored order or delivery note may hold copies of the customer's late-payment interest lines (its cart
// held them when it was stored). Each copy is tied to the very open line it copied, so that the invoice
// deletes those lines (d.laddadeRantor, d.rantor): a late payment's pair (the text line naming the paid
// invoice and the priced line after it) to an open pair of the same texts and amount, any other line (of an
// older database or a hand fix) to an open line like it that is no pair's priced line. A late payment's
// priced line whose own line is no longer open (invoiced or removed since), and a copy of a line the cart
// holds already, are left out, and the user told, so that no interest is charged twice or charged and left
// open, and interest written since stays open. A row like no open line is an ordinary row.
//
// Each stored order or delivery note loaded is recorded in what the window holds (d.innehav,
// orders/innehav.h): loaded alone it becomes the window's own, merged into a collective cart one of its
// merged documents, each with its own header and the version loaded (orders/lagringsversion.h), which a
// document an earlier release saved gets at the load. The sale or save made from the cart takes it out while
// it is stored in that version.
//
//     const Hamtat h = orderhamta(s, dokument, u"1042"_s, {});
//     if (h.hittad) ...   // the window shows the header and totals the cart
#include "core/databas.h"
#include "core/session.h"
#include "orders/orderdokument.h"

#include <QString>

// How the stored-order loader reads.
struct Hamtningslage {
    // The interest lines stored under the number (Drojsranta) instead of the order (Ordrar); the lines
    // loaded are remembered in the document, so that its invoice deletes exactly them.
    bool rantor = false;
    // A collective invoice of delivery notes: a rule row and a text row naming the document go ahead of its
    // lines.
    bool sammanfogning = false;
};

// What a load did.
struct Hamtat {
    bool hittad = false;
    // The progress caption of the order loader, as it stood after the last step (empty: unchanged).
    QString tl;
};

// The message of a number that finds no stored order or archived document, and of a missing delivery note.
inline const QString ordernFinnsInte = QStringLiteral("Ordern finns inte kvar !!!");
inline const QString foljesedelnFinnsInte = QStringLiteral("Följesedel finns inte kvar !!!");

// A document number as typed: a whole number. Anything else (empty, letters) finds no document.
bool arDokumentnummer(const QString& nummer);

// The stored order (or interest lines) of that number. Not found: the user is told, and d.Ordernummer
// becomes the next order number (only looked at); header and cart are left alone. With the search option
// Sammanst. selected the references are kept and Momstyp becomes "1". Throws DbFel when a step fails; the
// rows appended before it are taken back, the header boxes read before it stay.
Hamtat orderhamta(Session& s, Orderdokument& d, const QString& nummer, const Hamtningslage& lage);

// The stored delivery note of that number. As orderhamta, besides: the note's own order number is kept in
// d.foljesedelnr (an empty or non-numeric one counts as 0), the cart's order number and dates are the
// note's, and the delivery date box is not written. Throws DbFel.
Hamtat foljehamta(Session& s, Orderdokument& d, const QString& nummer, bool sammanfogning);

// The archived invoice (kontant: the cash receipt) of that number, in the order its lines were printed.
// Not found: the user is told, nothing else changes. Throws DbFel.
Hamtat historikhamta(Session& s, Orderdokument& d, const QString& nummer, bool kontant);

// Appends one row to the cart with the given columns (the cart's column names); the row takes the
// document's next line position. Throws DbFel.
void laggtillvagnrad(const Session& s, Orderdokument& d, QList<std::pair<QString, QVariant>> kolumner);

// The price factor of line i of a stored or interest read: a line with a quantity and no price factor was
// priced at factor 1.
double lagradPrisfaktor(const Resultat& r, int i);
