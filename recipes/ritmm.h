#pragma once
// The recipe printouts are laid out in whole millimetres, drawn at 57 twips to the millimetre.
#include "printing/rityta.h"

#include <QString>

namespace ritmm {

int mm(double v);
void text(Rityta& c, const QString& t, double x, double y);
// figur 1: a line from (x1, y1) to (x2, y2); 2: the frame with those corners.
void figur(Rityta& c, int figur, double x1, double y1, double x2, double y2);

} // namespace ritmm
