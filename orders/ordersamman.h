#pragma once
// The summary of the open documents of one kind dated within a range, per customer (the local work table
// ordersamman), one customer's documents with their marks for a collective invoice (the local work table
// orderspec), and the marked documents as the order window merges them. Both work tables belong to the
// running program, so two programs on one workstation never share a summary or its marks.
//
//     byggsammanstallning(s, Sammanstallningstyp::Foljesedel, u"2024-01-01", u"2024-03-31");
//     listadokument(s, Sammanstallningstyp::Foljesedel, from, tom, u"10");   // all marked "X"
//     const QStringList nr = markeradedokument(s);
#include "core/session.h"
#include "orders/stadning.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The kinds of documents summed (the options of the frame Typ).
enum class Sammanstallningstyp { Order, Foljesedel, Offert, Aterkommande, Historik, Ranta };

// The kind the summary starts on: delivery notes for a company that invoices from them, else orders.
Sammanstallningstyp forvaldtyp(const Session& s);
// Only stored orders and delivery notes are merged into one invoice.
bool sammanfogas(Sammanstallningstyp t);

// The first day of the range the summary starts on: the work date less 365 days ("yyyy-mm-dd").
QString franDatum(const QString& arbetsdatum);

// Rebuilds the summary: the document list and its marks are emptied, then ordersamman gets one row per
// customer number and name with the sum of quantity × price factor × unit price of the kind's lines dated
// from..tom (compared as texts, both ends included), ordered by name. Throws DbFel; the tables are then
// left empty.
void byggsammanstallning(const Session& s, Sammanstallningstyp t, const QString& from, const QString& tom);
// The total of the summary's amounts (0 for an empty one).
double sammanstallningssumma(const Session& s);

// Lists the documents of customer kundnr that the summary counted, one row per number, date and marking,
// every one marked "X", in number order (as the server orders the texts). Throws DbFel.
void listadokument(const Session& s, Sammanstallningstyp t, const QString& from, const QString& tom,
                   const QString& kundnr);
// Toggles the mark of one listed row (its key in orderspec): "X" becomes empty, anything else "X".
void vaxlamarkering(const Session& s, int64_t rad);

// The numbers of the listed documents marked "X", in the list's order, each once: a document listed twice
// (lines with different dates or markings) is still one document.
QStringList markeradedokument(const Session& s);

// Every interest line of the company as it stands, by customer number: what "Radera kunden" may delete, so a
// line a payment writes after the summary was built is kept. Throws DbFel.
QHash<QString, QList<Rantarad>> rantorPerKund(const Session& s);
