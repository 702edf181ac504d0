#pragma once
// The alternative suppliers of a product: loaded into the work table Altlev and saved back from it.
#include "core/session.h"

#include <QString>

// Empties the work table Altlev and fills it with the company's alternative suppliers of prodnr. Gives
// the number of rows; a failing server read leaves the list empty.
int hamtaaltlev(const Session& s, const QString& prodnr);

// Replaces the company's stored alternative suppliers of prodnr by the rows of the work table, as one
// transaction: a refusal (a text longer than its column) leaves the stored rows as they were. Throws DbFel.
void sparaaltlev(const Session& s, const QString& prodnr);
