#pragma once
// Row entry in the order grid: Enter on a product number, an EAN code or the beginning of a product name
// looks the product up, prices it for the document's customer, fills the row and recomputes it. The
// browse buttons put the previous or next product on the row the same way.
#include "core/session.h"
#include "orders/kundvagn.h"
#include "orders/radberakning.h"
#include "pricing/prisregel.h"

#include <QString>

// The discount-template rows of the current customer, read once per customer (template and number) and
// work date instead of at every Enter. New order drops them.
class Kundmallar {
public:
    const Rabattrader& rader(const Session& s);
    void slapp();
    // How many times the rows were read (for the tests of the once-per-customer rule).
    int lasningar() const { return lasningar_; }

private:
    bool laddad_ = false;
    QString mall_, kund_, datum_;
    Rabattrader rader_;
    int lasningar_ = 0;
};

// The order window's browse state.
struct Radbladdring {
    QString riktning;     // bladderriktning: "Framåt", "Bakåt" or empty (cleared by every Enter)
    QString nyckel;       // bladdernyckel: "Prodnummer", "Prodnamn", "EANKod", "Kundnummer", "Kundnamn"
    bool radsokt = false; // a product was looked up from a typed cell
    QString radsoktext;   // the key handed to the product lookup
    QString text;         // the caption of the label bläddertext: the key the browse buttons use
};

// What the window hands the row entry.
struct Radinmatning {
    int kolumn = 0;      // the grid's current column
    QString produktcell; // the text of the row's product-number cell
    QString namncell;    // the text of its name cell
    Money ordersumma;    // Ordersummafält as shown (the "SR" row takes half of it off)
    QString momstyp;     // the text of Momstyp
};

enum class Inmatningsutfall {
    Ingen,     // not a product column, or nothing was looked up
    TillAntal, // Enter in the name column with nothing to look up: the quantity is next, with "1" in it
    Fylld,     // the row was filled from the product and recomputed
    Saknas,    // no product found; the row stays as typed
    Vagrad,    // the product has no price for this customer (the user has been told); the row stays as typed
};

struct Inmatningsresultat {
    Inmatningsutfall utfall = Inmatningsutfall::Ingen;
    QString meddelande; // for the user: "Produkten finns inte registrerad !!!"
    bool medInpris =
        false;         // the row has a quantity and its product a purchase price: move on to the next row
    int64_t radid = 0; // the row filled (a new row when the grid's empty last line was filled)
};

inline const QString produktSaknas = QStringLiteral("Produkten finns inte registrerad !!!");

// Enter on row r (r.id 0: the grid's empty last line, which becomes a row of the cart only when a product
// is found). Looks the product up by the typed cell or, while b.riktning is set, browses from it; prices
// it (the customer price, a combined product "A+B" under client key Virkmo, or for "SR" minus half the
// order sum), fills and recomputes the row and stores it. The row keeps what the user typed when nothing
// is found. Afterwards b.riktning is empty. The current product is the one found.
Inmatningsresultat radinmatning(Session& s, Kundvagnsrad& r, const Radinmatning& in, Radbladdring& b,
                                Kundmallar& mallar);
