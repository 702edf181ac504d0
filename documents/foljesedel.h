#pragma once
// The documents on the delivery-note layout "Följesedel": the delivery note itself, and the page parts it
// shares with the dangerous-goods declaration (and the pick list): letterhead, page foot and the delivery-
// address block. One call prints one copy and ends its print job.
//
//     Dokumentutfall u = skrivfoljesedel(s, p, h);   // p: Skrivare on the delivery-note printer
#include "documents/layoutdokument.h"

// The page parts of the layout "Följesedel".
class Foljesida : public Layoutdokument {
public:
    Foljesida(Session& s, Skrivare& p, const Dokumenthuvud& h);

    // The letterhead, in millimetres: the company at rows 58 to 65, or client GLOSON's logo and boxes.
    void skrivfoljehuvud();
    // The page foot, in millimetres: the rule and the giro and registration numbers at rows 51 to 57, or
    // client GLOSON's fixed foot (without the bill's returns notice). A caller in twips goes back to them.
    void skrivfoljefot();
    // The order's delivery address under "Lev.Adress: " at rows 66 to 69; nothing when it has none.
    void skrivlevadressfolje();

protected:
    // The customer's block of the page header in millimetres: name and address (with the country when
    // land), the delivery address, telephone, references, delivery and order number.
    void skrivkundblock(bool land, bool fetReferens, const QString& ordernummer);
};

// One copy of the delivery note of the cart, numbered h.utskriftsnummer and labelled h.kopiatext, with the
// approximate and the customer's price columns as h.caprisoption and h.prisoption say. The cart is not
// changed.
Dokumentutfall skrivfoljesedel(Session& s, Skrivare& p, const Dokumenthuvud& h);
