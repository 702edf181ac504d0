#pragma once
// The recipe window's printouts on the preview canvas: the batch sheet (the weighing and control sheet of
// one batch) and, with the same ruling, the recipe sheet; the list of stored recipes; and the list of the
// recipes a product is part of.
#include "printing/rityta.h"
#include "recipes/receptregister.h"

#include <QString>
#include <cstdint>

struct Satsarkdata {
    bool receptblad = false; // the recipe sheet instead of the batch sheet
    int64_t satsnummer = 0;
    QString receptkod, receptnamn, version, fritext, overskott, satsvikt, receptvikt;
    QString packtext1, ant1, forp1, tol1;
    QString packtext2, ant2, forp2, tol2;
    Arbetstabell rader;
};

// Draws the sheet as a whole document (start to end) on the canvas.
void ritaSatsark(const Session& s, Rityta& c, const Satsarkdata& d);

// "Inneliggande recept": every stored recipe's code, name and version. False (nothing drawn, canvas not
// asked for) when there is none.
bool receptutskrift(Session& s);
// "Ingår i Recept": every recipe line that uses the product. False when none does.
bool ingarIRecept(Session& s, const QString& prodnr);
