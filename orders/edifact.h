#pragma once
// The EDIFACT invoice file (INVOIC, directory D.96A) of the one customer that receives its invoices as a
// file: one interchange with one invoice message, built from the order window's header, totals and cart.
#include "orders/postning.h"

#include <QList>
#include <QString>

// A totals text made fit for the file: removes the first blank, the first no-break space, again the first
// blank and the first no-break space, and turns the first comma into a point ("1 234,50" gives "1234.50").
// Cleans the caller's text and gives it back.
QString& nummerfix(QString& text);

// The installation's settings of the invoice file (installation.cfg, keys of the same names): the selling
// company, the buying customer, the recipient's location number, the preparation date and time
// ("yymmdd:hhmm") and the interchange reference.
struct Edifactinstallningar {
    QString edisaljarorgnr, edisaljarmomsnr, edisaljarnamn, edisaljargata, edisaljarort, edisaljarpostnr;
    QString edikopmomsnr, edimottagarid, edidatumtid, edireferens;
};
Edifactinstallningar lasedifactinstallningar(const Session& s);

// Why the settings cannot be written into the file, for the user, or empty when they can: each setting longer
// than its element (D.96A, and the interchange header's elements) is named with its length and the room, and
// where to put it right. A setting is refused whole, never cut.
QString edifactinstallningsfel(const Session& s, const Edifactinstallningar& e);

// The interchange as text (without the CR LF that ends the file); N is the message reference. Each row's
// quantity is the one it delivers (levererat: a back order is left out), as its amount is. A row's
// description (product number, a blank and the name) is cut to the 35 characters of its element.
QString bjurmarktext(const Session& s, const Postningshuvud& h, const Vagn& vagn, const QString& N,
                     const Edifactinstallningar& e);

// Writes the invoice file <N>.fak, N the next number of "Nästa ordernummer" (peeked, not taken), into the
// folder of the installation setting "mapp.bjurmark" (default: the folder Bjurmark of the program folder,
// made when missing), in ISO 8859-1, the interchange followed by CR LF. An earlier file of that name is
// kept: the new one then gets the next free name <N>_2.fak, <N>_3.fak, ... A file that cannot be written,
// or whose settings do not fit it (edifactinstallningsfel), gives a message for the user.
Utlamning skapabjurmarkfil(Session& s, const Postningshuvud& h, const Vagn& vagn);
// The same file written under a temporary name into fil, for the posting to place after its commit.
Utlamning forberedbjurmarkfil(Session& s, const Postningshuvud& h, const Vagn& vagn, Vantandefil& fil);
