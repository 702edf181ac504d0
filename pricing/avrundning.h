#pragma once
// The price roundings. Each can be switched off for the whole company (ejavrundning not 0): the amount is
// then left exactly as it is. The amount is rounded in place and also returned.
#include "core/money.h"

#include <QString>

// Tenths of a krona: Int(x * 10 + 0.499) / 10, so an amount exactly halfway goes down (12.35 gives 12.3).
Money avrundationdel(Money& x, int ejavrundning);
// Whole kronor, halves upwards (Int(x + 0.5)); only for a customer paying in kronor.
Money avrundakronor(Money& x, const QString& valuta, int ejavrundning);
// Half kronor on the magnitude: a fraction up to 0.25 goes down, up to 0.75 to the half, above it up.
Money avrundahalvkrona(Money& x, int ejavrundning);

// A customer pays in a foreign currency when the currency text is longer than one character and not "SEK".
bool utlandskvaluta(const QString& valuta);
