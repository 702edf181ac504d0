#pragma once
// The exact sum of line amounts (quantity x price factor x amount) that the statistics print: summed as
// exact decimals and rounded once to whole öre, halves away from zero, so that the same lines give the same
// figure whatever order the database reads them in, on either database. Quantities and price factors are
// floating-point columns: each counts as the decimal of its fifteen significant digits (all a double holds
// for sure, and what the server's cast to NUMERIC gives) rounded to nine decimals; the amount with its four.
//
//     "SELECT pgrupp, " + beloppsumma(b, "Antal", "Prisfaktor", "apris") + " AS SummaBelopp FROM ..."
#include "core/installation.h"

#include <QString>

class QSqlDatabase;

// The SQL aggregate over the named columns (or expressions) for the backend: null when no line has all
// three. On the embedded database it is the function beloppsumma that registreraBeloppsumma adds to a
// connection; a sum beyond what it can hold exactly (some 10^16 kronor) fails the statement.
QString beloppsumma(Backend b, const QString& antal, const QString& faktor, const QString& belopp);

// Adds beloppsumma(antal, faktor, belopp) to an open embedded-database connection; false when the
// connection is no SQLite connection or the function could not be added.
bool registreraBeloppsumma(QSqlDatabase& db);
