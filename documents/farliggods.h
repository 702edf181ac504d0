#pragma once
// The dangerous-goods declaration of the cart ("Godsdeklaration", "Enligt ADR-S"): one line per substance and
// packaging with the number of packages and their weight, the total weight, the declaration that the goods
// may go by road under ADR and the warehouse's signature line, on the delivery-note layout with its
// letterhead, delivery-address block and foot. It numbers, stores and changes nothing.
#include "documents/dokumenthuvud.h"
#include "documents/dokumentrader.h"
#include "printing/skrivare.h"

#include <QList>
#include <QString>

// One line of the declaration: the goods of the cart with the same substance, hazard code and packaging.
struct Farliggodspost {
    QString amnesnr, amnesnamn, farlighetskod, emballagetyp;
    double vikt = 0;  // the rows' quantity times the product's unit weight, summed
    double antal = 0; // the rows' quantities, summed
};

// The cart's rows gathered by their products' dangerous-goods data (table farliggods of the company), read
// with one statement for the whole cart. Rows without a product number, and products without data or with an
// empty substance number, are left out. A failing read gives no lines.
QList<Farliggodspost> farliggodsposter(const Session& s, const QList<Dokumentrad>& rader);

// Prints the declaration of the cart on the printer given; the lines run onto further pages, each with the
// page header, instead of into the declaration text. Gives false when the printer refused it.
bool skrivfarliggodsdeklaration(Session& s, Skrivare& p, const Dokumenthuvud& h);

inline const QString farliggodsUtskriven = QStringLiteral("Farliggodsdeklarationen är utskrivit : ");
// The menu item farliggodsk ("Farliggodsdeklaration") of the order window: the declaration on the printer
// selected last, under the hourglass, then "Farliggodsdeklarationen är utskrivit : " ("Upplysning!").
void farliggodsk(Session& s, const Dokumenthuvud& h);
