/*
 * Rounds amounts with whole-number arithmetic on ten-thousandths, so no binary fraction can move
 * an amount across a limit. Halves of whole kronor go upwards for negative amounts too, while half
 * kronor are rounded on the magnitude and get their sign back last.
 */
#include "pricing/avrundning.h"

namespace {

// Largest whole number not above a / b (b > 0), as Int() of the old rounding formulas.
int64_t golvdelning(int64_t a, int64_t b) {
    // C++ division cuts towards zero, so a negative quotient with a remainder is stepped down. For
    // -2.60, avrundakronor asks for -21000 / 10000: -2 becomes -3.
    int64_t q = a / b;
    if ((a % b) != 0 && a < 0) --q;
    return q;
}

} // namespace

bool utlandskvaluta(const QString& valuta) {
    return valuta.size() > 1 && valuta != QLatin1String("SEK");
}

Money avrundationdel(Money& x, int ejavrundning) {
    if (ejavrundning != 0) return x;
    // In ten-thousandths: x * 10 + 0.499 is (v + 499) / 1000 tenths.
    x = Money::franRa(golvdelning(x.ra() + 499, 1000) * 1000);
    return x;
}

Money avrundakronor(Money& x, const QString& valuta, int ejavrundning) {
    if (utlandskvaluta(valuta) || ejavrundning != 0) return x;
    x = Money::franRa(golvdelning(x.ra() + Money::skala / 2, Money::skala) * Money::skala);
    return x;
}

Money avrundahalvkrona(Money& x, int ejavrundning) {
    if (ejavrundning != 0) return x;
    const int64_t v = x.ra();
    const int64_t a = v < 0 ? -v : v;
    const int64_t hel = a / Money::skala * Money::skala;
    const int64_t del = a - hel;
    int64_t r = hel;
    if (del > Money::skala * 3 / 4)
        r = hel + Money::skala;
    else if (del > Money::skala / 4)
        r = hel + Money::skala / 2;
    x = Money::franRa(v < 0 ? -r : r);
    return x;
}
