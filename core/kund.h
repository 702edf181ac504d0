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

// Whether a customer of the company has exactly this number (as the server compares texts: letter case and
// trailing blanks do not count). The lookup above takes the next customer for a number that none has, so a
// caller that names one customer asks this first. Throws DbFel when the register cannot be read.
bool kundFinns(const Session& s, const QString& kundnummer);
// What the user is told about a customer number or name that matches no customer.
inline const QString kundSaknas = QStringLiteral("Kunden finns inte registrerad !!!");

// Replaces the stored customer kundnummer by the current customer (stored under aktkundnummer), in one
// transaction: when the insert fails the stored customer stays as it was. Throws DbFel.
void sparakund(const Session& s, const QString& kundnummer);
