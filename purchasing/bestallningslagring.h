#pragma once
// Storing purchase orders: the supplier block of the header, a stored order fetched by its number, the
// order's own number, and the save of the order in the window. An order is stored as one row of
// bestallningsreg per line, the header repeated on every row.
//
//     if (besthamta(s, d, "1005")) ...          // the lines into the work table, the header into d
//     sparabestallning(s, d);                   // stored whole or not at all; then a new order
#include "purchasing/bestallningsdokument.h"

#include <QString>
#include <cstdint>
#include <map>

// The supplier lookup of the header (Enter in levnamn: riktning empty; the buttons bak and fram: "Bakåt",
// "Framåt"): the supplier block from the current supplier and the order date the work date. When no
// supplier fits, the block shows the supplier that was current before.
void levuppslag(Session& s, Bestallningsdokument& d, const QString& riktning = {});

// besthämta: appends the lines of the company's stored order of that number to the work table (the caller
// has started a new order) and fills the header; the order is then a stored one under that number. When the
// company has no such order the user is told "Ordern finns inte kvar !!!" and nothing changes. A failing
// read throws DbFel.
bool besthamta(Session& s, Bestallningsdokument& d, const QString& nummer);

// The order's own number: a stored order's, or for a new order the number taken from the series the first
// time it needs one (kept in the document, so the order keeps that number). Throws NummerserieSaknas when
// the company has no series (nothing is taken), DbFel when the take fails.
QString bestallningsnummer(Session& s, Bestallningsdokument& d);

// The number a printout or a web order file carries: bestallningsnummer, except that a new order with no
// lines takes none (an empty order is never stored) and carries the number shown; for a printout (peka)
// that is first brought up to the series' next number when that is higher, as another workstation may
// have taken numbers meanwhile.
QString dokumentnummer(Session& s, Bestallningsdokument& d, bool peka);

// The start of every save and goods receipt of the order under that number, inside the caller's
// transaction: every other save or receipt of the same number waits until this transaction ends. A new
// order's number must be free: when a stored order already has it (the series was set back), DbFel is
// thrown with the message for the user, the order forgets the number so that the next save takes another,
// and nothing is written. For a stored order, gives the fetched lines whose stored row is received
// ("Klar") by now, by the work-table row the fetch made, each with its stored line as it came in, so that
// they are stored "Klar" as they came in and not booked again; when the stored order was received and
// also changed in its lines since the fetch, so that its rows can no longer be matched with the window's,
// DbFel is thrown: the user fetches it again.
using Mottagnarader = std::map<int64_t, Bestallningsrad>; // work-table row -> the stored line
Mottagnarader lasbestallning(Session& s, Bestallningsdokument& d, const QString& nummer);

// Writes the order's lines to the server in one transaction (joining the caller's): the rows stored under
// its number replaced by the lines of the work table, with status "Klar" on every row when klar (the goods
// receipt). A line received before (by now, also elsewhere) is a record of what came in: it is stored
// "Klar" with its stored product number, quantity and delivered quantity whatever the window's copy says,
// and stored as it was, in its place, when the window no longer has it. A new order with no lines takes
// no number and stores nothing, and a new order never replaces a stored one (lasbestallning); a stored
// order with no lines is removed, its received lines apart. A text longer than its column refuses the
// whole save. Gives the number of rows stored. Throws NummerserieSaknas or DbFel; then nothing has been
// written.
int lagrabestallning(Session& s, Bestallningsdokument& d, bool klar = false);

// Spara: lagrabestallning, then a new order (nollställa). On a failure the order stays in the window.
void sparabestallning(Session& s, Bestallningsdokument& d, bool klar = false);
