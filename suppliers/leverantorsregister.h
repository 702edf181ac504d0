#pragma once
// Rules of the supplier register: the current supplier as the register's boxes show it and read back from
// them, a new supplier, the save and the delete, and the printed supplier list. A supplier has no number:
// its name is its key within the company.
#include "core/session.h"

#include <QList>
#include <QString>
#include <optional>

class Rityta;

// The texts of the register's boxes, named as the boxes.
struct Levrutor {
    QString levnamn, adress1, adress2, postnummer, Ort, LAND, Telefonnr, Telefax, epost, Kontaktman, Regnr,
        Komment, Kreditdagar, Valuta, levgrupp, levtyp, normlevtid, Postgiro, bankgiro, bankkonto, vartkundnr,
        url;
};

// The most characters a text of the supplier may hold: the width of its column in Levreg (0 for a column
// without a width). kolumn: the column's name, letter case ignored.
int levkolumnbredd(const QString& kolumn);

// The current supplier as the boxes show it (läggautposterna).
Levrutor levrubriker(const Aktuellaposter& lev);

// Kreditdagar as typed: the number the text begins with, rounded to a whole number with halves to the
// even neighbour ("45 dagar" 45, "12.5" 12, "13.5" 14, letters 0); nothing when it lies outside what the
// register holds (-32768..32767).
std::optional<int16_t> lasKreditdagar(const QString& text);

// The boxes read into the current supplier. Every text is taken as it stands; Kreditdagar only when it
// can be held: otherwise it keeps its value and the message for the user is given.
std::optional<QString> lasLevrutor(const Levrutor& rutor, Aktuellaposter& lev);

// A new supplier: every text empty, 30 credit days and a normal delivery time of 5 days.
void nyleverantor(Aktuellaposter& lev);

// Saves the session's current supplier under its name, replacing the company's supplier of that name, in
// one transaction. Everything is checked first: a text longer than its column, or a normal delivery time
// that is no whole number, throws DbFel with the message for the user, and nothing has been written.
void sparalev(const Session& s);

// The name as stored of the company's supplier that a save under levnamn would replace (the server's
// comparison: letter case and trailing blanks do not count); nothing when there is none. Throws DbFel.
std::optional<QString> sparadleverantor(const Session& s, const QString& levnamn);

// Deletes the company's supplier of that name (only that company's row).
void raderalev(const Session& s, const QString& levnamn);

// One line of the supplier list.
struct Levlistrad {
    QString levnamn, telefon, telefax;
};
// The company's suppliers in name order. Throws DbFel when the read fails.
QList<Levlistrad> leverantorslista(const Session& s);
// Draws the supplier list "Leverantörlista" on the preview canvas: 49 suppliers a page under the letter
// head and the column heads, the title and the work date on the first page only.
void ritaleverantorslista(const Session& s, Rityta& c, const QList<Levlistrad>& rader);
