#pragma once
// Payment reminders: one letter per customer for the marked rows of the ledger's work table, in three
// wordings that grow sharper with the earlier reminders, and the raise of the reminder count once the user
// has approved the printout.
#include "core/session.h"
#include "customers/kundreskontra.h"

#include <QString>
#include <QStringList>

// The wording of a letter whose most-reminded item was reminded hogstaAntal times before: 1, 2 or 3.
int paminnelseniva(int hogstaAntal);
// The four lines of a wording level (a line may be empty).
QStringList paminnelsetext(int niva);

// The items that get a letter: rows marked "X" that are still open invoices of the company (a paid row,
// which some listings show, never gets a reminder), in the order given. Throws DbFel when the open
// invoices cannot be read.
QList<Kundresrad> paminnelserader(const Session& s, const QList<Kundresrad>& rader);
// The same of the ledger's listing in order o, read row by row: only the marked rows are held.
QList<Kundresrad> paminnelserader(const Session& s, Reskontraordning o);

// Prints one letter per customer number (letter case and trailing blanks not counting, as the server
// compares them) with all of the customer's items in the order given, each letter its own print job on the
// session's current printer, the letters in the order of the customers' first items. datumtext: the date
// line as the selection box holds it; tid: the time of day.
// Gives false when the printer refused a letter (the user has been told; later letters are not printed).
bool skrivpaminnelser(const Session& s, const QList<Kundresrad>& poster, const QString& datumtext,
                      const QString& tid);

// Adds one to the reminder count of each of these open invoices of the company, all in one transaction.
// An invoice that has left the open ledger meanwhile changes nothing. Throws DbFel (nothing changed).
void uppdaterapaminnelser(const Session& s, const QStringList& fakturanummer);
