#pragma once
// The recipe database made ready for this version the first time a run uses it (a recipe window, or a login
// that has a batch to settle), not at the start: a start that needs nothing of it never connects to it. Its
// tables are made when it holds none, and its batch archive brought to this version (forberedSatsarkiv).
#include "core/session.h"

#include <QStringList>

// Once a run for each recipe database of a data source, while it succeeds. Gives the numbers of the batches
// whose company could not be told, to be named once. On the server no step waits longer than schemaVantetid
// seconds for a lock another workstation holds. Throws DbFel when the recipe database cannot be reached or
// made ready, its text in the program's words: why (another workstation holds it, the database login may not
// alter its tables, it cannot be reached) and what to do; the database's own text goes to the log. Then
// nothing is changed, and the next use tries again.
QStringList forberedReceptdatabasen(const Session& s);
