#pragma once
// Numbers as the order window reads them from its boxes and shows them.
#include "core/money.h"
#include "core/taltext.h"

#include <QString>
#include <QVariant>

// The number at the start of a text, read with "." as the decimal sign; blanks are passed over and the
// rest of the text after the number is ignored: "12 st" gives 12, "1.5" 1.5, "0,5" 0, "abc" 0.
double ledandetal(QStringView text);
Money ledandebelopp(QStringView text);

// A stored number cell of the cart as the rules read it: null, or a text that is no number, gives 0.
double celltal(const QVariant& v);

// An amount as a plain number (decimal comma, no grouping, no trailing zeros), as taltext(double) writes
// numbers: 1250 gives "1250", 249.5 "249,5".
QString taltext(Money m);

// An amount as the totals show it: grouped thousands, two decimals, decimal comma ("1 250,00").
QString pengatext(Money m);
