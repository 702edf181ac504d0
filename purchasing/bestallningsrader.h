#pragma once
// The lines of a purchase order as the grid edits them: a line filled from the product register by its
// product number, and a line computed again when its quantity changes or Enter is pressed.
#include "purchasing/bestallningsdokument.h"

// What the product lookup of a line found.
enum class Produktutfall {
    Fylld,      // the product was found and the line filled
    FinnsEj,    // no such product: the user is told, the line keeps what it holds
    EjUppslagen // a number of 17 characters or more is not looked up
};

// Enter in the columns Prodnummer or Bestnr: looks the line's product number up (one step forward or
// backward while d.bladdring says so) and fills the line with the product's number, order number (its own
// number when it has none), name, unit, price factor, purchase price (two decimals), quantity 1, delivered
// and remaining 0, the expected delivery date and "Reg". A failing read throws DbFel.
Produktutfall fyllprodukt(Session& s, Bestallningsdokument& d, Bestallningsrad& r);

// The expected delivery date of a line filled now: the order date plus the supplier's whole days of
// delivery time (an empty or unreadable time counts 0). An order date that is no date is first replaced by
// the work date, in the document too.
QString beraknaLevdatum(const Session& s, Bestallningsdokument& d);

// beraknarad: Summa = Antal × Inpris × PF to two decimals; with levFranAntal (the quantity changed, or the
// line was just filled) the delivered quantity is set to the ordered one, else a corrected delivery stays;
// a received line ("Klar") keeps its delivered quantity.
void beraknarad(Bestallningsrad& r, bool levFranAntal = true);

// A line received before ("Klar") is a record of what came in: its product, quantity and delivered quantity
// are not typed over, and the stored order keeps it (bestallningslagring.h).
bool arMottagen(const Bestallningsrad& r);
// Whether a text typed into cell kolumn of a received line leaves what came in as it is: another cell, the
// same number however it is written, the same product number in any letter case.
bool sammaSomMottaget(const Bestallningsrad& r, int kolumn, const QString& typat);
// The refusal of a change on received line radnummer (from 1), naming the line: kolumn BkLev is the
// delivered quantity, any other the product and quantity.
QString mottagenRadVagran(const Bestallningsrad& r, int radnummer, int kolumn);
// The question before received line radnummer is deleted from the window.
QString mottagenRadFraga(const Bestallningsrad& r, int radnummer);
