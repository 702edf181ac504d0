#pragma once
// A document on the invoice layout "Faktura": the invoice, and the quote and order confirmation that share
// its letterhead, page foot, delivery-address block and extra text. One object prints one copy on the
// printer it is given.
#include "documents/layoutdokument.h"

class Fakturasida : public Layoutdokument {
public:
    Fakturasida(Session& s, Skrivare& p, const Dokumenthuvud& h);

    // The letterhead, with the printer in millimetres: the company's name, address and telephone numbers
    // at the layout's rows 58 to 65, or client GLOSON's logo and ruled boxes.
    void skrivfakturahuvud();
    // The page foot, from a page in twips: a rule and the company's giro and registration numbers at rows 51
    // to 57, or client GLOSON's fixed foot. Leaves the printer in millimetres; the caller goes back to twips.
    void skrivfakturafot();
    // The delivery-address block of the order under "Lev.Adress: " (rows 66 to 69), in millimetres.
    void skrivlevadress();
    // The order's extra text (the session's orderextratext), one line every 4 mm from line y on, in twips;
    // 12 mm lower first when it follows the totals. A line that would run past the page's limit starts a new
    // page with the page header of this document. Gives the line under the text, also stored in y.
    int skrivaextratexten(int& y);

protected:
    // The header of a page after a page break; leaves the printer in twips, 10 pt regular, and gives the
    // first row line under the column headings.
    virtual int foljandesidhuvud() = 0;
    // Ends the page: the foot (on plain paper), "Sida " and the page number at row 86, a new page and its
    // header. Gives the first row line of the new page.
    int bytsida();
    bool vanligtPapper() const { return s_.ftgfortryckbankgiro == 0; }
};
