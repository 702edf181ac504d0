#pragma once
// The customer printouts drawn on the preview canvas, in twips: the complete list with the turnover, the
// simple list, the phone list and the address labels. Each begins and ends its own document.
#include "customers/kundurval.h"
#include "printing/rityta.h"

#include <QList>

// Complete list: a block per customer with every field and the turnover; five blocks to a page without
// delivery addresses, four with them.
void ritakomplettlista(const Session& s, Rityta& c, const QList<Kundrad>& kunder);
// Simple list: twelve customers to a page with address, phone, fax and contact.
void ritaenkellista(const Session& s, Rityta& c, const QList<Kundrad>& kunder);
// Phone list: fifty-two lines to a page.
void ritatelefonlista(const Session& s, Rityta& c, const QList<Kundrad>& kunder);

// Address labels: ibredd labels side by side (1, 2 or 3; fewer than 1 counts as 1, more than 3 as 3), label
// rows langd x 60 twips apart, a new page when the printer's page height (sidhojd, in twips) leaves too
// little room. A label length below 1 cannot be laid out: nothing is drawn and false is given.
bool ritaetiketter(Rityta& c, const QList<Kundrad>& kunder, int ibredd, int langd, int sidhojd);
