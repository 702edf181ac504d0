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

// The stock moves of a finished document, as the stock mode says, through the one stock-move routine
// (core/lagerflytt.h: the rows in the order every posting takes them):
// Every document moves a row by the quantity it delivers (levererat: a back order is left out, it leaves the
// stock when it is sold itself).
// "Fakt": receipts lower stock for rows delivering above 0; invoices move every row delivering a quantity
// other than 0, and log it when ftglagerred is 1 (the parts of a composite row always), with
// utskriftsnummer as the reference.
// "Följ": receipts and delivery notes lower stock for rows delivering above 0. "Ord": receipts only. "Ej":
// nothing; receipts move stock in every mode but "Ej".
// Receipts and invoices move both parts of a composite row (client key Virkmo).
// Stock moves once per document: in mode "Följ" the delivery note moved it when it was first printed, so a
// stored delivery note (franFoljesedel) moves nothing when it is printed again or finished as a receipt.
// Runs in one transaction (joining the caller's). Throws DbFel.
void lagerposta(const Session& s, Lagerdokument dokument, const Vagn& vagn, int64_t utskriftsnummer,
                bool franFoljesedel = false);
