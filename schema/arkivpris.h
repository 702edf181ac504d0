#pragma once
// The archive price repair: brings the cost and the unit price of the archived invoice and receipt lines of
// the logged-in company up to date with the product register. Written for one client key; it changes
// archived documents, so it runs only for that key, at access level 1 and after a confirmation.
#include "core/session.h"

#include <QString>

// The archived lines from this registration date on are repaired.
inline const QString arkivprisFranDatum = QStringLiteral("2000-10-01");

// The session may run the repair: the company's client key is "Virkmo" and the access level is 1.
bool farRattaArkivpriser(const Session& s);

struct Arkivprisresultat {
    int antal = 0;         // lines changed
    QString sistaRegdatum; // the last of them in order of registration date
    QString sistaProdukt;
    // The progress line: registration date, product number and count of the last line changed.
    QString framsteg() const;
};

// Every archived line of the company registered on or after arkivprisFranDatum whose product exists gets
// the product's purchase price as Inpris, the product's price of list 1 less the line's discount (a line
// without a discount counts as 0 %) as apris, and the present date and time as Timestamp; lines of
// products that no longer exist keep their values. One statement in one transaction: all lines or none.
// Throws DbFel when the session may not run it or the database refuses.
Arkivprisresultat rattaarkivpriser(const Session& s);

// Sets the price factor and, from the product's own row, the purchase price of the product's archived
// lines of the company registered on or after arkivprisFranDatum. Gives the number of lines changed.
int uppdatpf(const Session& s, const QString& prodnr, double prisfaktor);
