#pragma once
// The number patterns that windows and documents show amounts with: "#####0.00", "####.00", "###0.0##",
// "0", "Standard" (thousands grouped, two decimals) and "Fixed" (two decimals). Decimal comma; halves
// are rounded away from zero.
#include "core/money.h"

#include <QString>

QString formatera(double varde, QStringView monster);
QString formatera(Money varde, QStringView monster);
// The exact decimal text of a value ("-12.5", "0.0001"), the input of formatera.
QString formateraDecimaltext(QString decimaltext, QStringView monster);
