#pragma once
// Print-position layouts: where the items of the invoice, the delivery note and the receipt stand on the
// page, one layout per company and document kind in the table utskrposition. A document print reads its
// layout through utskrpositioner() and places item k at (layout[k].x(), layout[k].y()) millimetres:
//
//     const Positionslayout& pos = utskrpositioner(s, fakturatyp);
//     p.skrivtext(pos[1].svenska, pos[1].x(), pos[1].y()); // x 0: the item is switched off
#include "core/session.h"

#include <QList>
#include <QString>
#include <functional>

inline const QString fakturatyp = QStringLiteral("Faktura");
inline const QString foljesedeltyp = QStringLiteral("Följesedel");
inline const QString kvittotyp = QStringLiteral("Kvitto");

// The in-memory layout of a kind in the session; nullptr for any other kind.
Positionslayout* positionslayout(Session& s, const QString& typ);

// Reads the company's stored layout of the kind, in position order, into rows 1, 2, ... of its in-memory
// layout; rows past the last one read keep what they held, and rows beyond the layout's last row are
// ignored. A company with no stored row of the kind (a new one) gets the kind's built-in layout in memory,
// so it prints right before anybody edits a layout. A read that fails stores nothing and gives false, with
// the database's text in fel. Another kind stores nothing. The loaded mark is not touched.
bool laddautskrposition(Session& s, const QString& typ, QString* fel = nullptr);
// What every document print calls before it prints: the layout of the kind, read from the server the first
// time in the session and kept from then on. Another kind gives an empty layout.
const Positionslayout& utskrpositioner(Session& s, const QString& typ);
// Reads the layout of the kind unless the session holds it already, and marks it loaded only when the read
// succeeded, so a print after a failed read tries again. False when it could not be read (fel: the text to
// show); a print then reports it instead of placing its texts without positions.
bool utskrpositionerladdade(Session& s, const QString& typ, QString* fel = nullptr);

// A position of a built-in layout.
struct Standardposition {
    QString namn;
    int xpos = 0;
    int ypos = 0;
    QString svenska, english;
};
const QList<Standardposition>& standardfakturapositioner();    // 95 positions
const QList<Standardposition>& standardfoljesedelpositioner(); // 73
const QList<Standardposition>& standardkvittopositioner();     // 50
// The built-in layout of a kind (empty for another kind); its length is also the number of rows the
// layout editor shows.
const QList<Standardposition>& standardpositioner(const QString& typ);

// The layout editor's steps on its work table Utskriftpositioner. framsteg receives the progress bar's
// values. Database failures throw DbFel; a failed save or reset changes neither the table nor the session.
using Framsteg = std::function<void(int)>;
// "Editera": reads the stored layout into the session, then fills the work table with the editor's rows of
// the kind (numbered 1 to N) from the in-memory layout. Gives N.
int editerapositioner(Session& s, const QString& typ);
// "Spara förändringarna": the work table's rows, in their order, become positions 1 to n of the kind, in
// the session and in the table. With no rows in the work table nothing changes (gives false).
bool sparapositioner(Session& s, const QString& typ, const Framsteg& framsteg = {});
// The reset to the built-in layout: empties the work table, then replaces the company's stored layout of
// the kind and its in-memory rows with the built-in positions.
void aterstallpositioner(Session& s, const QString& typ, const Framsteg& framsteg = {});
