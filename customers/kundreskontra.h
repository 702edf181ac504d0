#pragma once
// The customer ledger as the ledger window Kundresk shows it: every listing is a copy of server rows
// (open invoices in Kundres, paid ones in kundresark) into the work table kundres, with the days past due
// worked out on the way. The grid, the total, the reminder run and the receivables list all read that
// work table.
#include "core/money.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The six listings of the frame "Informationstyp".
enum class Reskontraurval {
    Totalkundfordran, // every open invoice
    Forfallodatum,    // "Per förfallodatum": open invoices due on or before a date
    Perdatum,         // "Fordran per datum": the receivables as they stood on a date
    Perkund,          // "Fordran per kund": open invoices of the names beginning with a text
    Perkundbetald,    // "Per kund betald": paid invoices of those names
    Fromfaktnr,       // "Fr.o.m. faktnr.": open, then paid invoices from an invoice number on
};

// The order in which the grid, the reminder run and the list read the work table: the order the rows were
// added, or the sorted order that the last "Fr.o.m. faktnr." or "Fordran per datum" set.
enum class Reskontraordning { Tillagd, Fakturanummer, KundnamnFakturadatum };

// The order a listing sets for the grid; nothing when it keeps the one in force.
std::optional<Reskontraordning> urvalsordning(Reskontraurval u);

// Empties the work table and copies the rows of the listing into it. urvaltext: the text of the selection
// box as typed (a date, a name prefix or an invoice number); unused by Totalkundfordran. A name prefix
// finds names going on with å, ä and ö too, letter case ignored. Gives the message for the user when a
// server read failed (the work table then holds what was read before the failure), else an empty text.
QString kundresurval(const Session& s, Reskontraurval u, const QString& urvaltext);

// The days from the due date to the reference date (both "yyyy-mm-dd"); nothing when either is no date.
std::optional<int> dagarforfallen(const QString& forfallodatum, const QString& referensdatum);

// One row of the work table.
struct Kundresrad {
    qint64 radid = 0; // the row's own key in the work table
    QString fakturanummer, fakturadatum, forfallodatum, betdatum;
    QString kundnamn, kundnummer, adress1, adress2, postnummer, ort, valuta;
    Money fakturabelopp;
    std::optional<int> dagar;
    int antalpaminnelser = 0;
    QString status; // "X": marked for the reminder run
};

// The work table's rows in the order given, each handed to rad in turn as it is read (the rows are never
// all held). Throws DbFel when the read fails.
void kundresrader(const Session& s, Reskontraordning o, const std::function<void(const Kundresrad&)>& rad);
// The same rows in a list.
QList<Kundresrad> kundresrader(const Session& s, Reskontraordning o);
// The statement the grid shows the work table with, its columns in the grid's order and the row key last.
QString kundresgridsats(Reskontraordning o);
// The grid read as it is shown: the row keys in the order given, and one row's grid columns by its key.
QString kundresnyckelsats(Reskontraordning o);
QString kundresradsats();
// The sum of Fakturabelopp over the work table; nothing when the table is empty.
std::optional<Money> summafordran(const Session& s);
// Toggles the reminder mark of one work-table row: "X" becomes empty, anything else "X".
void vaxlamarkering(const Session& s, qint64 radid);

// The "Fr.o.m. faktnr." preset: the next invoice number less 100 (a missing or empty series counts as 0).
QString fromfaktnrforval(Session& s);

// ------------------------------------------------------------------ manual adjustment

// An open invoice of the company as the adjustment panel shows it.
struct Oppenpost {
    QString fakturanummer, kundnummer, fakturadatum, forfallodatum;
    Money fakturabelopp;
};
// The first open invoice with this number; nothing when there is none or the read failed.
std::optional<Oppenpost> hittaoppenpost(const Session& s, const QString& fakturanummer);

// Replaces the company's open invoice fakturanummer by one row "<fakturanummer>m" with these values and
// the register data of the customer kundnummer, in one transaction. A number not stored adds a new open
// item. Throws DbFel with a message for the user, nothing written, when the customer is not in the
// register or the new number does not fit its column.
void kundresreg(Session& s, const QString& kundnummer, const QString& fakturanummer, Money belopp,
                const QString& fakturadatum, const QString& forfallodatum);
