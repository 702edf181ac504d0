#pragma once
// The sales history: every finished invoice, credit note, cash invoice and receipt copied line by line into
// Orderarkiv, with the header on every line and the line's position in the document.
#include "orders/postning.h"

#include <QList>

// Archives the cart under h.utskriftsnummer, kind "Kvitto" when h.Kreditdagar is 0, else "Faktura". Every
// cart row gives one line (a composite row of client key Virkmo two, one per product), numbered 1, 2, 3 in
// Ordning. Prices are kept in kronor (apris) and as the document shows them (Caenhetspris). Texts longer
// than their column are cut to it; a document or customer number that does not fit refuses the archive
// before anything is written. All lines are written in one transaction (joining the caller's): either the
// whole document is archived or none of it. Throws DbFel.
void arkiv(const Session& s, const Postningshuvud& h, const Vagn& vagn);
