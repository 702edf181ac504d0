#pragma once
// The receipt of a counter sale on the receipt-strip printer: an 80 mm roll, every text at a fixed place
// (the print-position layouts are not used). One call prints one receipt and ends its print job; the strip
// carries no copy label, so the copies are alike.
#include "documents/dokumenthuvud.h"
#include "printing/skrivare.h"

#include <QSizeF>

// The roll: 80 mm wide; a page as long as an A4 sheet holds the longest receipt's last page.
inline const QSizeF kvittorulle{80, 297};

Dokumentutfall skrivkvittoremsa(Session& s, Skrivare& p, const Dokumenthuvud& h);
