#pragma once
// The supplier search list's search: the company's suppliers whose name, postal giro or bank giro number
// begins with a text, copied into the local work table levreg that the list's grid shows.
#include "core/session.h"

#include <QString>

// The most suppliers one search lists.
inline constexpr int levsokgrans = 1000;

// Empties the work table levreg and fills it with at most 1000 suppliers, in name order, whose key column
// (nyckeltyp "Levnamn" the name, "Giro" the postal giro, "BGiro" the bank giro number) begins with the text,
// letter case ignored; å, ä, ö, "%" and "_" are letters like any other. Gives the number of suppliers
// listed. Throws DbFel for any other key kind; a failing read leaves the list empty.
int sokleverantorer(const Session& s, const QString& text, const QString& nyckeltyp);
