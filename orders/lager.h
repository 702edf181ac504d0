#pragma once
// Stock of a finished document: the stock move of one product, the stock log, and the moves of a whole cart
// as the company's stock mode (ftglagerup) says.
#include "orders/postning.h"

#include <QList>
#include <QString>
#include <cstdint>

// Lowers the stock of produktnr by antal (a negative quantity raises it) in one statement, Antal = Antal - q,
// so the moves of several workstations at the same moment all count. A product the company does not have
// changes nothing. Throws DbFel when the server refuses the statement.
void lagerupdat(const Session& s, const QString& produktnr, double antal);

// Writes one stock-log row: the product, the work date (whatever Datum says), the movement reference ID and
// the quantity negated (a sale of 3 is logged as -3). Throws DbFel.
void sparalagerlogg(const Session& s, const QString& prodnr, const QString& Datum, const QString& ID,
                    double antal);

// The document whose stock is moved.
enum class Lagerdokument { Rakning, Faktura, Foljesedel };

// Whether the document hands goods over in the company's stock mode (ftglagerup): "Fakt" the receipt and the
// invoice, "Följ" the receipt and the delivery note, "Ord" the receipt, "Ej" none.
bool flyttarLager(const QString& lagerlage, Lagerdokument dokument);

// What a document does to the stock of one cart row. A row knows how much of it has left the stock already
// (utlevererat: a delivery note that drew it, the order or note it was fetched from); what the document hands
// over now (levererat: Antal less a back order) moves only by what has not left yet, so every unit leaves
// once and a credit row's units come back once. Units that left before and are now kept as the row's back
// order go with the back order, which then does not draw them again; any other unit that left and is no
// longer on the row comes back.
struct Radleverans {
    double flytt = 0;       // units that leave the stock now (below 0: come back)
    double utlevererat = 0; // units of the row out of the stock after the document
    double restens = 0;     // of those, the units that go with the row's back order
};
// flyttar: the document hands goods over in the stock mode (flyttarLager); a document that does not moves
// nothing and leaves the row as it was.
Radleverans radleverans(const Kundvagnsrad& rad, bool flyttar);

// The question before a row is deleted from the cart (radnummer: its place in the grid, from 1) when units of
// it have left the stock already: they stay counted as handed over, and no sale charges them. Empty when
// nothing of the row has left.
QString utlamnadRadFraga(const Kundvagnsrad& rad, int radnummer);

// The rows as the document leaves them: each row's utlevererat as radleverans gives it, to be stored with a
// document that is stored again after it (an order sent on a delivery note, the note itself).
Vagn efterLeverans(const Session& s, Lagerdokument dokument, const Vagn& vagn);

// The stock moves of a finished document through the one stock-move routine (core/lagerflytt.h: the rows in
// the order every posting takes them): when the document hands goods over in the stock mode, each row moves
// by radleverans's flytt, a credit row's back into the stock. An invoice logs each move when ftglagerred is 1
// (the parts of a composite row always), with utskriftsnummer as the reference. Every document moves both
// parts of a composite row (client key Virkmo), so the parts a delivery note drew are not drawn again by
// the invoice. Runs in one transaction (joining the caller's). Throws DbFel.
void lagerposta(const Session& s, Lagerdokument dokument, const Vagn& vagn, int64_t utskriftsnummer);
