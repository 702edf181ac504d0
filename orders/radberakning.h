#pragma once
// The rules of one cart row on plain values: the prices and sums of a row after an edit (radberakning),
// the row filled from a product that was looked up and priced, and where the grid's cursor goes next.
//
// The basis of the prices follows the company's order format:
//   "Färg":          apris per sold unit;  Enhetspris = apris / PF;  Summa = (Antal - Rest) * apris
//   "MedPrisFaktor": apris per price unit; Enhetspris = apris;       Summa = (Antal - Rest) * Enhetspris * PF
//   "Normal":        apris = price * PF;   Enhetspris = apris;       Summa = (Antal - Rest) * Enhetspris * PF
// In every format Perenhet = apris / PF, Rabatt = the discount of apris against Caenhetspris, and the sums
// with VAT add the company's first VAT rate to the rounded sum.
#include "core/leverans.h"
#include "core/money.h"
#include "core/session.h"
#include "orders/kundvagn.h"

#include <QString>

struct Radvillkor {
    QString orderformat;  // "Normal", "Färg" or "MedPrisFaktor"
    double moms1 = 0;     // the company's first VAT rate as a fraction (0.25)
    double moms4 = 0;     // the VAT share of an amount including that VAT (0.2)
    int ejavrundning = 0; // not 0: no rounding to tenths or kronor
    QString kundgrupp;    // the customer's group: "M" and "S" get fixed discounts on some products
    QString valuta;       // the customer's currency (roundings to whole kronor only in kronor)
    bool farg() const { return orderformat == QStringLiteral("Färg"); }
    bool medPrisfaktor() const { return orderformat == QStringLiteral("MedPrisFaktor"); }
};
// The company's and the current customer's values.
Radvillkor radvillkor(const Session& s);

// Whether an edit of that grid column recomputes the row: quantity, back order, price factor, the prices
// with and without VAT, the discount and the two list prices. The back order recomputes as the quantity
// does, so a row's sums are always those of what it delivers now.
bool raknarOm(int kolumn);

// Why a row's back order cannot stand beside its quantity (restInomAntal of core/leverans.h), for the user;
// empty when it can. The back order is the part of the quantity not delivered now: between 0 and the
// quantity, on a credit row (a quantity below 0) between the quantity and 0. radnummer counts the grid's rows
// from 1.
QString restfel(int radnummer, const QString& produktnummer, double antal, double rest);

// The fixed discount in per cent that a customer group gets on a product: group "M" 20 on "VERKTYG" and
// 15 on "ÖVRIGT", group "S" 10 on both; 0 otherwise.
double grupprabatt(const QString& kundgrupp, const QString& produktnummer);

// The discount in per cent that a price gives against a list price (the list price must not be 0).
double rabattMot(Money pris, Money listpris);

struct Radberakning {
    Kolumnmangd skrivna; // the columns set: write these back
    Money inpris;        // the row's purchase price as it was before the edit
};
// Recomputes a row after an edit of column kolumn. A typed price stands as typed (except for the group
// discount of the row's own product); the discount becomes what the price gives against the list price.
// A zero price factor leaves the price per unit unchanged, a zero list price the discount. Nothing is done
// for a column that does not recompute.
Radberakning radberakning(Kundvagnsrad& r, int kolumn, const Radvillkor& v);

// The values of a looked-up product that a row takes.
struct Orderprodukt {
    QString nummer, namn;
    Money inpris;
    double prisfaktor = 0;
    QString antiforpack, konto, enhet, grupp;
    Money utpris1; // list-1 price as the customer sees it
};
Orderprodukt orderprodukt(const Aktuellaposter& a);

struct Radfyllning {
    Kolumnmangd skrivna;
    Money utpris1; // the list-1 price rounded to tenths (the current product keeps it so)
};
// Fills a row from a product priced at pris per price unit (already rounded to tenths): number, name,
// purchase price, prices with and without VAT, price factor, package quantity, quantity 1 when it was 0,
// account, list prices, unit, back order 0 and group. Customer group "M" starts the discount at 20.
// camKronor: the list price with VAT of the format "Färg" is rounded to whole kronor.
Radfyllning fyllrad(Kundvagnsrad& r, const Orderprodukt& p, Money pris, const Radvillkor& v, bool camKronor);

// Where the grid's cursor goes after a recomputation. inprisNoll: the edited row had no purchase price.
// A quantity on such a row sends the cursor to the price (with VAT under VAT type 4) and remembers that it
// did (prishopp); the next recomputation then leaves the cursor where it is. A quantity or a price
// otherwise moves on to the product number of the next row.
struct Markor {
    int rad = 0;
    int kolumn = 0;
    bool prishopp = false;
};
Markor radmarkor(bool inprisNoll, int rad, int kolumn, bool prishopp, QStringView momstyp);
