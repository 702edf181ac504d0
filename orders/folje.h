#pragma once
// The store of printed delivery notes (Foljesedlar) of a company that invoices from delivery notes.
#include "orders/postning.h"

#include <QList>
#include <QString>

// Stores the open document as delivery note foljenr with status "O": the rows stored under that number are
// replaced by one row per cart row (empty rows, without number, name or quantity, are left out), numbered
// 1, 2, 3 in Ordning, with the header on every row. The order number on the rows is the one of a loaded
// delivery note (h.foljesedelnr) when there is one, else the header's Ordernummer. Texts longer than their
// column are cut to it; a number that does not fit refuses the store before anything is changed. The delete
// and the inserts are one transaction (joining the caller's): a failure leaves the stored note as it was.
// The caller that stores a loaded delivery note (search option FoljOption) sets utskriftsnummer to foljenr
// itself. Every row carries the save's own version mark (orders/lagringsversion.h), which is given back.
// Throws DbFel.
QString sparafolje(const Session& s, const QString& foljenr, const Postningshuvud& h, const Vagn& vagn);
