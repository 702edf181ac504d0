#pragma once
// What the picker lists hand back to the windows they serve. A served window implements the interface;
// the list finds the window by its name (core/fonster.h), writes the picked key into it and hides itself.
// The served window acts on the value when it is activated again (core/aktivering.h), while the session's
// hand-over text still names it.
#include <QString>

// The order window ("Orderreg", served while prodlistaanrop is "orderreg") and the purchase window
// ("Beställning", served while it is "bestreg"): the product search list writes a picked product number
// into the product-number column of the grid's current row.
class Produktmottagare {
public:
    virtual ~Produktmottagare() = default;
    virtual void tagEmotProdukt(const QString& prodnummer) = 0;
};

// The product window ("Prod10") as the alternative suppliers read it: the product it shows.
class Produktkort {
public:
    virtual ~Produktkort() = default;
    virtual QString kortetsProdukt() const = 0;
};

// The product window ("Prod10", served while anropandeform is "Prodreg"), the alternative suppliers
// ("Altlev", served while it is "Altlev") and the journal window ("Dagbokreg", served while it is
// "Dagbokreg"; the list searches its giro numbers by girosoktyp): the supplier list writes the picked
// supplier's name into the product's supplier box, into the Levnamn column of the grid's current row, or
// into the journal's supplier-invoice box Text.
class Leverantorsmottagare {
public:
    virtual ~Leverantorsmottagare() = default;
    virtual void tagEmotLeverantor(const QString& levnamn) = 0;
};
