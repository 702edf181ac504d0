#pragma once
// The current supplier (found by name; suppliers have no number) and the delivery-address lines of an
// order. Restricted to the logged-in company.
#include "core/session.h"

#include <QString>

// nyckeltyp: "Levnamn" (compared exactly; any other reads nothing); riktning: "Framåt", "Bakåt" or anything
// else for a search at the text. Gives "" and replaces the current supplier when one is found, "Finns ej"
// and changes nothing when none is or the read fails. The search text is searched as typed. A field whose
// column cannot be converted keeps its previous value.
QString hamtaleverantor(Session& s, const QString& soktext, const QString& nyckeltyp,
                        const QString& riktning);

// Empties the current supplier: every text becomes empty and aktlevkreditdagar 0.
void nollaleverantor(Session& s);

// Reads the delivery address of an order into levadressrad1..3 (empty when the order has none). A failing
// read throws DbFel and leaves the three lines empty.
void hamtalevadress(Session& s, const QString& ordernummer);
