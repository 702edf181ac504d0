/*
 * Rounds millimetre positions to whole twips (76 becomes 4332); a figure's corners are set on the
 * canvas before ritafigur draws it.
 */
#include "recipes/ritmm.h"

#include <cmath>

namespace ritmm {

int mm(double v) {
    return int(std::lround(v * 57));
}

void text(Rityta& c, const QString& t, double x, double y) {
    c.visatext(t, mm(x), mm(y));
}

void figur(Rityta& c, int figur, double x1, double y1, double x2, double y2) {
    c.X1 = mm(x1);
    c.Y1 = mm(y1);
    c.X2 = mm(x2);
    c.Y2 = mm(y2);
    c.ritafigur(figur);
}

} // namespace ritmm
