#pragma once
// The order-point proposal (the button bristlista): the supplier's products whose stock has fallen below
// their order point, appended to the order with the quantity that brings the stock back up to the point.
#include "purchasing/bestallningsdokument.h"

// Appends one line per product of the company whose supplier is d.levnamn, whose stock is below its order
// point and whose order point is above 0, in product-number order, numbered from 1 within this proposal.
// The lines already there stay. When any is appended the order date becomes the work date. A failing read
// counts as no product. Gives the number of lines appended.
int bristlista(Session& s, Bestallningsdokument& d);
