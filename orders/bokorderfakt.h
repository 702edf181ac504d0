#pragma once
// The booking-order lines of a finished invoice or receipt: one balanced entry in the queue bokorder.
#include "orders/postning.h"

#include <QList>
#include <QString>

struct Forsaljningsbokrad {
    QString kontonummer;
    Money belopp; // debit positive, credit negative
    QString text;
    QString id;
};

// The lines of the document, in queue order: the debit of the total (1910 for a receipt, 1510 for an
// invoice), the output VAT (ftgutmoms, else 2610), one sales line per account in the order the accounts
// first appear (row fees of accounts ending in "*" or "+" taken out to 2459), and the difference to the
// total (3740; 3010 for client key Virkmo). Amounts in kronor: a customer's currency is converted at its
// rate, and the debit line takes up the öre fractions of the conversion, so the lines always sum to zero.
// Throws DbFel (a currency with rate 0).
QList<Forsaljningsbokrad> bokorderrader(const Session& s, const Postningshuvud& h, const Vagn& vagn);

// The kind of the posting: "Utskrivnakvitto" for a receipt, else "Skickadefakturor".
QString bokorderslag(const Postningshuvud& h);

// Queues the lines of bokorderrader with the work date and cost centre "0", all in one transaction
// (joining the caller's): either every line is queued or none. Throws DbFel.
void bokorderfakt(const Session& s, const Postningshuvud& h, const Vagn& vagn);
