#pragma once
// What the order documents' prints share: the rows of a print-position layout read as whole millimetres,
// texts placed at them in millimetres or in twips (a layout millimetre is 57 twips, as the documents have
// always counted it, so they land where pre-printed forms expect them), right-aligned figures, the number
// forms of the documents, and the fixed data of the client variants.
#include "core/falt.h"
#include "core/money.h"
#include "core/session.h"
#include "core/utskriftsstatus.h"
#include "documents/dokumenthuvud.h"
#include "printing/skrivare.h"

#include <QImage>
#include <QString>
#include <cstdint>

// A layout value as whole millimetres, halves to the even neighbour.
int helmm(double v);

// Makes sure the session holds the layout of the kind before a print places its texts by it. When it cannot
// be read the user is told and the print is not made (its texts would all land in the page's corner); the
// next print tries the read again.
bool layoutForUtskrift(Session& s, const QString& typ);

// A printed figure that reads back as zero (or is empty): the documents leave such a column blank.
bool nolltext(const QString& text);

// Texts placed by the rows of one layout on one printer.
class Layoutskrift {
public:
    Layoutskrift(Skrivare& p, const Positionslayout& pos) : p_(p), pos_(pos) {}

    // Row k's x and y in whole millimetres; a row the layout does not hold reads 0.
    int X(int k) const { return helmm(pos_[k].x()); }
    int Y(int k) const { return helmm(pos_[k].y()); }
    // The x cell of a row that holds a number rather than a position (page-end limit, row height).
    double tal(int k) const { return pos_[k].x(); }
    // Row k's Swedish label; the documents never print the English column.
    const QString& etikett(int k) const { return pos_[k].svenska; }

    // In millimetres: the text at row k, or at (x, y). An x of 0 prints nothing.
    void mm(const QString& text, int k) { p_.skrivtext(text, X(k), Y(k)); }
    void mm(const QString& text, int x, int y) { p_.skrivtext(text, x, y); }
    // In twips, at millimetres x and y times 57. An x of 0, or a place beyond what the printer's twips can
    // reach, prints nothing.
    void tw(const QString& text, int x, int y);
    // Right-aligned in twips: the figure ends at x; a suffix after it runs on to the right of x.
    void twHoger(const QString& figur, int x, int y, const QString& suffix = {});
    // A figure right-aligned in twips, left out when it reads as zero (the documents leave such a cell
    // blank).
    void belopp(const QString& figur, int x, int y) {
        if (!nolltext(figur)) twHoger(figur, x, y);
    }
    // In twips from a place already in twips (x) on the line at millimetre y.
    void twFran(const QString& text, long x, int y);

    Skrivare& p() { return p_; }

private:
    Skrivare& p_;
    const Positionslayout& pos_;
};

// ------------------------------------------------------------------ number forms
// A number in its shortest plain form with a decimal comma and no grouping: 3, 2,5, -1.
QString enkeltal(double v);
// An amount with grouped thousands and two decimals ("1 234,50").
QString standard(Money m);
QString standard(double v);
// At least seven digits, zero-filled: 42 gives 0000042.
QString nummer7(int64_t n);
// The time of day as hours and minutes.
QString klockslag();
// A window text of a number (decimal comma or point); not a number gives 0.
double textTal(const QString& text);

// "?, ?, ?": the placeholders of n bound values in a list "IN (...)".
QString platshallare(qsizetype n);

// The fixed data that two client variants print instead of company settings: GLOSON's page foot and the
// registration number on Strykarp's receipts. They belong to the installation of that client and are read
// from its settings (installation.cfg, keys named below); a missing key prints nothing.
struct Klientdata {
    QString firmanamn;          // GlosonFirmanamn
    QString butik1, butik2;     // GlosonButik1, GlosonButik2: street, postcode and town of each shop
    QString telefon1, telefon2; // GlosonTelefon1, GlosonTelefon2
    QString telefax1, telefax2; // GlosonTelefax1, GlosonTelefax2
    QString bankgiro, plusgiro; // GlosonBankgiro, GlosonPlusgiro
    QString momsregnr;          // GlosonMomsregnr: the VAT registration number
    QString strykarpregnr;      // StrykarpRegnr
};
Klientdata lasklientdata(const Session& s);

// The client logo that GLOSON's documents print: the picture file "LOGO.jpg" of the program folder. A null
// picture when there is none.
QImage lasklientlogo(const Session& s);

// GLOSON's letterhead, the same on the invoice and the delivery-note layouts: the logo and three ruled
// boxes at fixed places, in millimetres. Leaves the font as it was and the pen 2 dots wide.
void skrivglosonhuvud(Skrivare& p, const QImage& logo);
// GLOSON's page foot at fixed places, in millimetres; with the returns notice of the bill when returer.
// Leaves the printer in millimetres, 8.25 pt regular.
void skrivglosonfot(Skrivare& p, const Klientdata& k, bool returer);
// The plain-paper letterhead and foot of a layout: the company's name, address and telephone numbers at
// rows 58 to 65, and the rule with its giro and registration numbers at rows 51 to 57, in millimetres.
// Both leave the font at 10 pt regular.
void skrivlayouthuvud(const Session& s, Layoutskrift& l);
void skrivlayoutfot(const Session& s, Layoutskrift& l);

// The delivery address of an order as the documents print it: the three lines of Levadress.
struct Levadressrader {
    QString rad1, rad2, rad3;
};
// Reads the address once for a print (hamtalevadress: levadressrad1..3 in the session too); a failing read
// gives empty lines, so the document prints without the block.
Levadressrader lasdokumentlevadress(Session& s, const QString& ordernummer);
// The block at rows 66 to 69 in millimetres, in the current font; nothing when line 1 is empty.
void skrivlevadressblock(Layoutskrift& l, const Levadressrader& a);

// The documents placed at fixed millimetres rather than by a layout (the freight note, the service receipt)
// share their customer's part of the header: the date with the time of day and the customer number at
// x 150, the customer's name and address from (110, 38) ...
void skrivfastkund(Layoutskrift& l, const Session& s, const Dokumenthuvud& h);
// ... the delivery address under "Lev.Adress: " at (20, 42), nothing when its first line is empty ...
void skrivfastlevadress(Layoutskrift& l, const Levadressrader& a);
// ... and the customer's reference, order number and marking at x 110, their values at 135.
void skrivfastreferenser(Layoutskrift& l, const Dokumenthuvud& h);
