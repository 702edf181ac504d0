#pragma once
// The customer search list's search: the company's customers whose name, number or postcode begins at a
// text, copied into the local work table kundreg that the list's grid shows.
#include "core/session.h"

#include <QString>

inline const QString kundsoktabell = QStringLiteral("kundreg");
// The most customers one search lists.
inline constexpr int kundsokgrans = 1000;

// Empties the work table and fills it with at most 1000 customers whose key column (nyckel "Kundnamn",
// "Kundnummer" or "Postnummer") begins with the text, letter case ignored, in key order,
// without inactive customers unless medEjAktiva. Gives the number of rows. Throws DbFel when the read or the
// work table fails (an unknown key too).
int hamptaplista(const Session& s, const QString& text, const QString& nyckel, bool medEjAktiva);
