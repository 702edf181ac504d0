#pragma once
// Amounts that end on a column edge are placed by the width their text has in the window's own font
// (MS Sans Serif 8.25 bold) on a 96-dpi screen, not in the font they are printed in: the printed columns
// were laid out that way.
#include <QString>

// The text's width in twips (15 to a pixel).
double fonsterbredd(const QString& text);

// The x at which the text ends on the edge kant: kant - fonsterbredd / delare, halves to the even number.
// Millimetre columns use delare 55 (or 80), twips columns 1.
int hogerstalld(const QString& text, double kant, double delare = 55);
