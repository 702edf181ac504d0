#pragma once
// The company's master data: the save of the whole company row from the session's company settings, and
// the way the company window reads and shows numbers, amounts and small integers in its boxes.
#include "core/money.h"

#include <QString>
#include <cstdint>
#include <optional>

struct Session;

// The width of Bankkonteringsnr: a longer bank account of the chart is cut to it when the row is saved.
inline constexpr int bankkonteringsnrBredd = 7;

// Stores the session's company settings as the company row of klientid in foretagreg: the row is deleted
// and inserted again in one transaction, so a failing write leaves the stored row as it was. Columns the
// settings do not cover keep the values they had in the row (null when there was no row). The company
// passwords are stored as hashes (losenForLagring). A bank account of the chart longer than seven
// characters is cut, in the session too. Once saved, the session's VAT factors follow the saved rates, so
// the running session prices with them at once. Throws DbFel.
void sparaforetag(Session& s);

// A box's text read in the workstation's number format (decimal comma; a point is taken too). Nothing
// when the text is no number.
std::optional<double> lasTalruta(const QString& text);
// The same, rounded to a whole number (a half to the even neighbour); nothing outside -32768..32767.
std::optional<int16_t> lasKortruta(const QString& text);
// The same as an amount, rounded to four decimals.
std::optional<Money> lasBeloppsruta(const QString& text);

// A number or an amount as the boxes show it: decimal comma, no thousands groups, no trailing zeros.
QString visaTal(double v);
QString visaBelopp(Money m);
