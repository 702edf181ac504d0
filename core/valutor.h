#pragma once
// The currency register valutareg: one rate per currency id, in kronor for one unit of the currency. The
// register has no company column: every company of the database shares it.
#include <QString>
#include <QStringList>
#include <optional>

struct Session;

// The ids of the register in id order; rows without an id are left out. Throws DbFel when the read fails.
QStringList getvalutor(const Session& s);

// A rate as typed: the first comma is the decimal point, so "1,5" and "1.5" are the same rate. Nothing when
// the text is no number or the number is not greater than 0 (a rate of 0 would make every price endless).
std::optional<double> tolkakurs(const QString& text);
inline const QString ogiltigKursText = QStringLiteral("Valutakursen måste vara ett tal större än 0.");

// Stores the rate of the currency id (its rows are replaced), in one transaction. An empty id is stored
// like any other. Throws DbFel.
void sparavaluta(const Session& s, const QString& id, double kurs);
