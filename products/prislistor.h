#pragma once
// The price and stock lists of the price-list window Pris_utskrifter: one product group (or product type)
// at a time, printed on the session's current printer in millimetres. They share one frame: the group
// lookup, the product selection, the rule on products that are not on the price list, amounts right-aligned
// on a column edge, and the page frame (heading, column heads, a blank line after every five rows, page
// break and "Sida n").
//
//     Prislisteval v;                               // what the window's boxes say
//     v.prodgrupp = "F10";
//     Gruppfynd g = gruppuppslag(s, v.prodgrupp);   // the window shows g.gruppnamn before the list runs
//     skrivbristlista(s, v, g);
#include "core/money.h"
#include "core/session.h"
#include "printing/fonsterbredd.h"

#include <QString>
#include <array>

struct Prislisteval {
    QString prodgrupp;          // Prodgrupp: a group code, or a product type while prodtyp is set
    bool prodtyp = false;       // vtyp
    bool nummerordning = false; // nummeroption; the window starts in name order
    bool allt = false;          // "Inkl. ej prislista art."
    bool forandrade = false;    // prisoption "Förändrade priser"
    QString prisdat;            // "Förändrade efter"
    std::array<bool, 6> lista{true, true, true, true, true, true}; // li1 to li6
    std::array<bool, 6> moms{};                                    // m1 to m6
    bool netto = false;                                            // spoption
    bool exkluderaNoll = false;                                    // exkluderaoption "Exkludera om antal = 0"
};

// The product group a list prints: rows 1 to 500 of prodgrupplista are searched for the code as typed
// (letter case counts). Rows past the loaded groups have an empty code, so an empty text finds the row
// after the last group. rad is that row (from 1), 0 when none matched; name, number and range are then empty.
struct Gruppfynd {
    QString gruppnamn;
    QString gruppnummer;
    QString fron;
    QString tom;
    int rad = 0;
};
Gruppfynd gruppuppslag(const Session& s, const QString& prodgrupp);

// Whether a product's Prislista mark leaves it out of a list: any value but 0, or none at all, unless the
// list includes the products that are not on the price list.
bool utanforPrislistan(const QVariant& prislista, bool allt);

// What a list did: whether it printed (an empty selection prints nothing), and for the internal list its
// total stock value (lopandesumma).
struct Listresultat {
    bool utskriven = false;
    Money lopandesumma;
};

// The shortage list "Bristlista": products at or below their reorder point.
Listresultat skrivbristlista(Session& s, const Prislisteval& v, const Gruppfynd& g);
// The internal list "Internlista": purchase price, stock and stock value, with the total.
Listresultat skrivinternlista(Session& s, const Prislisteval& v, const Gruppfynd& g);
// The inventory count sheet "Inventeringslista". Prints nothing unless the group was found among the
// first 490 rows of the group list.
Listresultat skrivinventeringslista(Session& s, const Prislisteval& v, const Gruppfynd& g);
// The approximate price list "Prislista" with its two price columns.
Listresultat skrivcirkalista(Session& s, const Prislisteval& v, const Gruppfynd& g);
// Price lists 1 to 6 side by side, each with or without VAT.
Listresultat skrivsamtligalista(Session& s, const Prislisteval& v, const Gruppfynd& g);
