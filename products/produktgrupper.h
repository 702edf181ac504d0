#pragma once
// The company's product groups: the work table prodgrupper filled from the session's group list, saved
// back to the server as the company's complete set of groups, and the group list on the preview canvas.
#include "core/session.h"

class Rityta;

// Empties the work table prodgrupper and fills it with the session's group list, in its order.
void fyllgruppertabell(const Session& s);

// The number of groups the company has stored; nothing when the server cannot be read.
std::optional<int> antalLagradeGrupper(const Session& s);

// Replaces the company's groups by the rows of the work table, as one transaction: a save that stops
// half-way leaves the stored groups as they were. Texts are stored as typed. Throws DbFel.
void sparaprodgrupper(const Session& s);

// The list "Produktgrupper" of the session's group list: title block, column heading, 34 groups on the
// first page and 40 on every further one.
void ritaprodgrupper(const Session& s, Rityta& c);
