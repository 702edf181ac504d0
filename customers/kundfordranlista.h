#pragma once
// The receivables list "Kundfordran": the rows the ledger window shows, one line per invoice, with
// subtotals per customer in the listings by customer and by date and the window's total at the end.
#include "core/session.h"
#include "customers/kundreskontra.h"

#include <QString>

// Prints the list on the session's current printer. urvaltext: the selection box's text (the heading of
// the two date listings); totalt: the total as the window shows it. False when the printer refused it.
bool skrivkundfordran(const Session& s, Reskontraurval urval, const QString& urvaltext, const QString& totalt,
                      const QList<Kundresrad>& rader);
// The same list of the work table's rows in the order given, each printed as it is read. Throws DbFel when
// the read fails; nothing is then handed to the printer.
bool skrivkundfordran(const Session& s, Reskontraurval urval, const QString& urvaltext, const QString& totalt,
                      Reskontraordning ordning);
