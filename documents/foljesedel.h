#pragma once
// The documents on the delivery-note layout "Följesedel": the delivery note itself, and the page parts it
// shares with the dangerous-goods declaration (and the pick list): letterhead, page foot and the delivery-
// address block. One call prints one copy and ends its print job.
//
//     Dokumentutfall u = skrivfoljesedel(s, p, h);   // p: Skrivare on the delivery-note printer
#include "documents/dokumentrader.h"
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

    // A column heading in bold at x millimetres on the heading line.
    struct Rubrik {
        QString text;
        int x = 0;
    };
    // The page header of an order document in millimetres: the title, number, date (with the time of day on
    // the first page), customer number, the letterhead (plain paper or fax), the customer block (with the
    // country on the first page), then the column headings "Produktnr." to "Antal" and the further ones
    // given. Later pages put "Antal" at 122 mm. Leaves the printer in twips, 10 pt regular, and gives the
    // first row line.
    int ordersidhuvud(bool forstasida, const QString& titel, const QString& ordernummer,
                      const QList<Rubrik>& fler = {});
    // A cart row on the row line y: a product number longer than 16 characters is a text row, printed alone
    // (in the name column when ftgtextrad is -1); gives false. A goods row prints the number, name, package
    // quantity, unit and the quantity delivered now (Antal less Rest, right-aligned), and gives true.
    bool varurad(const Dokumentrad& r, int y);
    // The last page's closing lines at their layout places, in twips: "Innehar F-skattsedel", the line at row
    // 46 (none when empty), the signature line (signatur and 33 underscores), the page foot (plain paper or
    // fax), the copy label and the handler. Then the print job ends; gives whether the printer took it.
    bool orderslut(const QString& rad46, const QString& signatur);
    // The letterhead and the page foot are printed on plain paper and on a faxed document.
    bool brevhuvudOchFot() const { return h_.tillfaxoption || s_.ftgfortryckbankgiro == 0; }
};

// One copy of the delivery note of the cart, numbered h.utskriftsnummer and labelled h.kopiatext, with the
// approximate and the customer's price columns as h.caprisoption and h.prisoption say. The cart is not
// changed.
Dokumentutfall skrivfoljesedel(Session& s, Skrivare& p, const Dokumenthuvud& h);
