#pragma once
// The chart of accounts of a company and fiscal year as the chart window edits it: the work table
// Kontoplan (also the journal window's account list), the four views, the opening-balance sum, the budget
// spread over twelve months, the save back to the server and the printout.
#include "core/money.h"
#include "core/referenslistor.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class Rityta;

// The twelve monthly budgets of an account, January first.
std::array<Money Kontoplanrad::*, 12> manadsbudgetar();

// Fills the work table with the loaded chart (kontoplanlista), in its order; kontogrupp gets the class name.
void kontoskriv(const Session& s);
// The rows of the work table in the order they were written. Throws DbFel.
QList<Kontoplanrad> laskontoplantabell(const Session& s);
// Replaces the work table with these rows. Throws DbFel.
void skrivkontoplantabell(const Session& s, const QList<Kontoplanrad>& rader);

// The accounts and columns the grid shows.
enum class Kontoplanvy {
    Alla,        // every account: number, name, class
    Ingaende,    // balance-sheet accounts (numbers sorting before "3000"): opening balances
    Budget,      // income-statement accounts (after "2999"): monthly budgets
    Forsaljning, // sales accounts (after "2999" and before "4000"): VAT type
};
// Whether the view lists the account; the numbers compare as text, so the leading digits decide.
bool ivy(Kontoplanvy vy, const QString& kontonummer);
// The positions of the rows the view lists, sorted by account number as text.
QList<int> vyrader(const QList<Kontoplanrad>& rader, Kontoplanvy vy);

// The sum of the opening balances of every row, whatever the view shows.
Money summaingaende(const QList<Kontoplanrad>& rader);

// The number a typed amount starts with: blanks anywhere are skipped, then a sign, digits and a decimal
// separator (a point or a comma, so that a decimal comma keeps its decimals); reading stops at the first
// other character. A text that starts with no number gives 0.
Money typatbelopp(QStringView text);
// The January budget cell typed as "F" and an amount: each month gets the amount divided by 12, rounded
// down to whole kronor (the remainder is placed nowhere). Nothing when the text does not start with a
// capital F.
std::optional<Money> budgetfordelning(QStringView text);

enum class Kontoplansvar { Sparad, Obalanserad };
inline const QString obalanseradIngaendeText = QStringLiteral("Ingåendbalans balanserar Ej");
// Saves the rows into the chart of the fiscal year rakenskapsid (the year the rows were loaded for), each
// account replacing the stored one of its number, all in one transaction; rows without an account number
// are left out, since an account without a number would hide the accounts after it. Refused, writing
// nothing, when the opening balances do not sum to zero at two decimals. Throws DbFel.
Kontoplansvar sparakontoplan(const Session& s, const QString& rakenskapsid, const QList<Kontoplanrad>& rader);

// Draws the listed rows on the preview canvas: a class heading at each change of class, then number and
// name, 53 account lines to a page without headings.
void ritakontoplan(const Session& s, Rityta& c, const QList<Kontoplanrad>& rader);
