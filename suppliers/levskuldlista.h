#pragma once
// The printed list "Leverantörskuld": the marked rows of the supplier ledger's work table, one line each,
// with sums per supplier in the two listings by supplier and by date, and the total of the marked rows at
// the end. For the payment listings it is the list the user checks before approving the run.
#include "core/session.h"
#include "suppliers/levreskontra.h"

#include <QList>
#include <QString>

// Prints the list on the session's current printer. urvaltext: the selection box's text (in the headings of
// the date, supplier and giro listings). The total is that of the rows printed. False when the printer
// refused it.
bool skrivlevskuld(const Session& s, Levresurval urval, const QString& urvaltext,
                   const QList<Levresrad>& rader);
