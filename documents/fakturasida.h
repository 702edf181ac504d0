#pragma once
// A document on the invoice layout "Faktura": the invoice, and the quote and order confirmation that share
// its letterhead, page foot, delivery-address block and extra text. One object prints one copy on the
// printer it is given.
#include "documents/dokumentrader.h"
#include "documents/layoutdokument.h"

#include <QHash>

class Fakturasida : public Layoutdokument {
public:
    // How a document prints a composite row.
    struct Delform {
        bool treDecimaler = true; // a part's price factor "0,750"; else as short as it goes, "0,75"
        bool aprisSomPris = true; // the sum line's price is apris; else the approximate price Caenhetspris
        // A part the register lacks: reported to the user and printed without name, price factor and
        // weight; else it shows the product looked up before it, as the invoice always has.
        bool rapporteraSaknade = true;
    };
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
    // Client Virkmo's composite rows: a product number "A+B" joins two products of the register.
    bool sammansatt(const Dokumentrad& r) const;
    // Reads the register's name and price factor of every part the composite rows name, with one statement.
    void lasdelar(const QList<Dokumentrad>& rader);
    // The composite row on line y: a line for each part with its price factor and weight, then the price,
    // the total weight and the sum over a rule of 46 underscores; y moves 12 mm.
    void sammansattrad(const Dokumentrad& r, int& y, const Delform& form);
    // Parts of composite rows that the register lacks, once each: the document tells the user at its end.
    void rapporteraSaknadeDelar();

    // The last page's closing lines, in twips: the company's comment lines centred about 90 mm, the copy
    // label, the handler with its label, and the page label with the page number.
    void slutrader();

    // The header of a page after a page break; leaves the printer in twips, 10 pt regular, and gives the
    // first row line under the column headings.
    virtual int foljandesidhuvud() = 0;
    // Ends the page: the foot (on plain paper), "Sida " and the page number at row 86, a new page and its
    // header. Gives the first row line of the new page.
    int bytsida();
    bool vanligtPapper() const { return s_.ftgfortryckbankgiro == 0; }

private:
    struct Produktdel {
        QString namn;
        double prisfaktor = 0;
        bool finns = false;
    };
    Produktdel del(const QString& nummer, const Delform& form);
    void dellinje(const QString& nummer, const Produktdel& d, const Dokumentrad& r, int y,
                  const Delform& form);

    QHash<QString, Produktdel> delar_;
    Produktdel nuvarande_; // the product looked up last
    QStringList saknade_;
};
