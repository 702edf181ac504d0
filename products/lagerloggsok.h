#pragma once
// The stock-log viewer's data work: the movements of products or documents into the work table lagerlogg
// and their total.
#include "core/session.h"

#include <QString>
#include <optional>

// The date one year before the work date ("2011-03-15" gives "2010-03-15"): movements must lie after it.
QString ettArFore(const QString& arbetsdatum);

// Empties the work table lagerlogg and fills it with the company's stock movements whose product number
// (idsok false) or document identifier (idsok true) begins with text, as typed, newest first; with ettAr
// only those dated after ettArFore(work date). Gives the number of rows; a failing read lists nothing.
int soklagerlogg(const Session& s, const QString& text, bool idsok, bool ettAr);

// The net quantity of the movements in the work table; nothing when it holds none.
std::optional<double> summeralagerlogg(const Session& s);
