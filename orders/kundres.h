#pragma once
// The open item of an invoice in the customer ledger (Kundres): what the ledger later reminds, charges
// interest on and books payments against.
#include "core/session.h"
#include "orders/postning.h"

// The due date: the work date plus the credit days, "yyyy-mm-dd".
QString forfallodatum(const QString& arbetsdatum, int kreditdagar);

// Stores invoice h.utskriftsnummer of customer h.Kundnummer: invoice date the work date, due date after
// h.Kreditdagar days, the amount h.Totaltfalt in kronor (a customer's currency converted at its rate, not
// rounded) and the customer's telephone (aktkundtelefon). Texts longer than their column are cut to it, so
// the item is never lost over a long name; an invoice or customer number that does not fit refuses it.
// Joins the caller's transaction. Throws DbFel.
void sparakundres(const Session& s, const Postningshuvud& h);
