#pragma once
// The current customer: looked up by number or name (at a text, or one step forward or backward) and
// saved back to Kundreg. Both are restricted to the logged-in company.
#include "core/session.h"

#include <QString>

// nyckeltyp: "Kundnummer" or "Kundnamn"; riktning: "Framåt", "Bakåt" or anything else for a search at
// the text. Gives "JA" and replaces the whole current customer (and senastkundnummer) when a customer is
// found, "Finns ej" and changes nothing when none is. The search text is searched as typed. A failing
// read, an unknown key type or a value the record cannot hold throws DbFel; the record is then unchanged.
QString hamtakund(Session& s, const QString& soktext, const QString& nyckeltyp, const QString& riktning);

// Replaces the stored customer kundnummer by the current customer (stored under aktkundnummer), in one
// transaction: when the insert fails the stored customer stays as it was. Throws DbFel.
void sparakund(const Session& s, const QString& kundnummer);
