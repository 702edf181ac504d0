#pragma once
// How the windows that work with a customer reach each other. A window implements the interface it
// offers; the other window finds it by its name in the window registry (core/fonster/fonster.h) and talks
// to it only through the interface, never through its controls.
#include <QString>

// The order window ("Orderreg") as the customer card and the customer search list reach it: the card shows
// the order's customer and hands its own back; the list hands a pick made for the order.
class Orderkund {
public:
    virtual ~Orderkund() = default;
    // The customer number the order's header holds.
    virtual QString kundnummer() const = 0;
    // Writes a customer number into the order's header; the order window looks it up when it is activated
    // again.
    virtual void sattKundnummer(const QString& nummer) = 0;
};

// The customer card ("Kundr") as the windows that follow its customer read it (the customer note, the
// discount templates).
class Kundkortskund {
public:
    virtual ~Kundkortskund() = default;
    virtual QString kortetsKundnummer() const = 0;
    virtual QString kortetsKundnamn() const = 0;
};
