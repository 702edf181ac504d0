/*
 * Converts between database numbers, small integers, amounts and field texts, throwing DbFel for
 * what does not fit.
 */
#include "core/postfalt.h"

#include "core/talformat.h"

#include <cmath>
#include <limits>

int16_t kortHeltal(const Resultat& r, int rad, const QString& kolumn) {
    const double v = std::nearbyint(r.tal(rad, kolumn));
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max()))
        throw DbFel(QStringLiteral("Spill: %1 rymmer inte %2").arg(kolumn).arg(v, 0, 'g', 15), 6);
    return static_cast<int16_t>(v);
}

QString beloppSomText(Money m) {
    return formatera(m, u"0.####");
}

Money textSomBelopp(const QString& text, const QString& falt) {
    // Money::tolka refuses blank text, so it must be caught first.
    if (text.trimmed().isEmpty()) return {};
    Money m;
    if (!Money::tolka(text, m))
        throw DbFel(QStringLiteral("Typen stämmer inte: %1 \"%2\" är inget tal").arg(falt, text), 13);
    return m;
}
