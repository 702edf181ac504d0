#pragma once
// The supplier ledger as the ledger window Levresreg shows it: every listing is a copy of server rows (open
// invoices in Levres, paid ones in Levresarkiv) into the work table levres, each row marked for payment or
// not. The grid, the total, the printed list and the payment run all read that work table, and all count a
// row as marked by one rule (arMarkerad).
#include "core/money.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <optional>

// The nine listings of the frame "Informationstyp".
enum class Levresurval {
    Totalleverantorsskuld, // every open invoice
    Forfallodatum,         // "Per förfallodatum": open invoices due on or before a date
    Levskuldperdatum,      // "Levskuld per datum": the debt as it stood on a date
    Bankgiro,              // "Bankgiro betalning": due invoices with a bank giro number
    Postgiro,              // "Postgirobetalning": due invoices with a postal giro number
    Manuell,               // "Manuel betalning": every due invoice
    Perlevbetald,          // "Per lev. betald": paid invoices of the names beginning with a text
    Perlev,                // "Skuld per lev.": open invoices of those names
    Fromnr,                // "Fr.o.m. nr.": open, then paid invoices from a ledger number on
};

// The three listings that a payment run follows.
bool arBetalningsurval(Levresurval u);
// The text the selection box starts with for a listing.
QString levresforval(const Session& s, Levresurval u);

// The order in which the grid, the printed list and the payment run read the work table: the order the
// rows were added, or by ledger number once a key has been typed under "Levskuld per datum" or
// "Fr.o.m. nr.".
enum class Levresordning { Tillagd, Levresnummer };

// The payment mark of a row, and the rule every reader of the work table counts a row as marked by.
inline const QString betalningsmarkering = QStringLiteral("X");
inline bool arMarkerad(const QString& status) {
    return status == betalningsmarkering;
}
// The toggle of F5 and the click on Status: a marked row is unmarked, any other is marked.
inline QString vaxladMarkering(const QString& status) {
    return arMarkerad(status) ? QStringLiteral("") : betalningsmarkering;
}

// Empties the work table and copies the rows of the listing into it. urvaltext: the selection box's text as
// typed (a date, a name prefix or a ledger number); unused by the total listing. avmark: the selection
// listings copy their rows unmarked (the total listing marks every row whatever it says). A name prefix
// finds names going on with å, ä and ö too, letter case ignored. Gives the message for the user when a
// server read failed (the work table then holds what was read before the failure), else an empty text.
QString levresurval(const Session& s, Levresurval u, const QString& urvaltext, bool avmark);

// One row of the work table.
struct Levresrad {
    qint64 radid = 0; // the row's own key in the work table
    QString levresnummer, levnamn, fakturanummer, regdatum, forfallodatum, betdatum, betid, valuta;
    QString bankgiro, postgiro, bank, vartkundnr;
    Money belopp, orgbelopp;
    std::optional<int> dagar; // days from the work date to the due date (total listing only)
    QString status;
};

// The work table's rows in the order given.
QList<Levresrad> levresrader(const Session& s, Levresordning o);
// The statement the grid shows the work table with: its columns in the grid's order, the row key last.
QString levresgridsats(Levresordning o);
// The columns of levresgridsats, their captions as the grid shows them.
const QStringList& levresgridrubriker();
// Toggles the payment mark of one row of the work table (radid: Levresrad::radid).
void vaxlalevresmarkering(const Session& s, qint64 radid);
// The total of the marked rows (0 when none is marked).
Money summaskuld(const QList<Levresrad>& rader);
