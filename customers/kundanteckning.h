#pragma once
// The customer note: one free text per customer and company in kundinfo.
#include "core/session.h"

#include <QString>

// The longest note the table keeps.
inline constexpr int kundinfoBredd = 2024;

// The company's note of that customer number; empty when there is none. Throws DbFel when the read fails.
QString hamtakundinfo(const Session& s, const QString& kundnummer);

// Replaces the customer's note by text (as typed, line breaks included) in one transaction, so the stored
// note survives a failing insert. A text longer than the table keeps is refused before anything is written
// (DbFel with the message for the user).
void sparakundinfo(const Session& s, const QString& kundnummer, const QString& text);
