#pragma once
// The product search list's data work: the searches into the work table produktlista, the company's
// product types, the activation of the delayed prices and the printout of the list.
#include "core/session.h"

#include <QString>
#include <QStringList>
#include <functional>

class Skrivare;

// Search modes: "Prodnummer", "Prodnamn", "Prodgrupp", "Prodtyp" and "Fördröjd"; any other text searches
// by product group.
// Empties produktlista and fills it with the company's products whose number, name or group begins with
// nyckel (letter case ignored, å, ä, ö and apostrophes as typed), or whose type is nyckel, at most 1000;
// "Fördröjd": every delayed row dated on or before nyckel. Gives the number of rows listed; a failing
// server read leaves the list empty.
int hamptaplista(const Session& s, const QString& nyckel, const QString& lage);

// The company's distinct product types in order, empty ones left out, at most 200.
QStringList hamtatyper(const Session& s);

struct Prisaktivering {
    int uppdaterade = 0; // products whose prices were replaced
    int nya = 0;         // delayed products that were not in the register yet
    int rader = 0;       // delayed rows taken away
};
// Brings the company's delayed prices due by datum into force, as one transaction. Per product the latest
// delayed row dated on or before datum is applied: its purchase, gross and list prices, discount, campaign
// and quantity-break columns replace those of the product, with the note Komment1 set to the work date;
// names, stock and every other column stay. A delayed product not yet in the register is added whole.
// Every delayed row of the company dated on or before datum is then taken away (the older rows of a
// product are overtaken by its latest one). framsteg(klara, totalt) follows the products. Throws DbFel;
// nothing is changed then.
Prisaktivering aktiverafordrojda(const Session& s, const QString& datum,
                                 const std::function<void(int klara, int totalt)>& framsteg = {});

// The printout "Produkter-Lista" of the rows in produktlista.
void skrivproduktlista(const Session& s, Skrivare& p);
