#pragma once
// The cash book of the counter: the cash report "Kassarapport" over a date range, optionally of one
// station, with its sums of sales, VAT, cash, card and cash paid in and out; and the cash paid into or out
// of the till outside of sales, with its two receipts.
#include "core/money.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <QStringList>

enum class Kassaordning { Kvittonummer, Varref };

// One row of the work table Kassabok.
struct Kassarad {
    QString id, datum, tid, typ, varref, text;
    Money kontant, kort, belopp, moms;
};

// What the report shows under the grid.
struct Kassasummor {
    Money forsaljning, moms, kontant, kort, inbet, utbet, totalt;
};

// Fills the work table with the company's cash-book rows dated from "from" to "tom" (texts compared as
// typed), of the station stid only when it is not empty: the rows of that station itself and its cash in
// and out, "<stid> <description>", and no other station whose id merely begins the same way. Gives the sums
// of the rows; ok false (and the table empty) when the read failed, with the message in fel.
struct Kassalasning {
    bool ok = true;
    QString fel;
    Kassasummor summor;
};
Kassalasning laskassabok(const Session& s, const QString& from, const QString& tom, const QString& stid,
                         Kassaordning ordning);
// Empties the work table.
void tomkassabok(const Session& s);
// The rows of the work table in the order read.
QList<Kassarad> kassarader(const Session& s);
// The sums of the work table's rows, cash paid in and out included in the sales.
Kassasummor summerakassa(const Session& s);

// The report on the workstation's delivery-note printer: the range as the boxes hold it, the seven sum
// texts as the window shows them (sales, VAT, cash, card, in, out, total), the rows, and the time of day.
// False when the printer refused it.
bool skrivkassarapport(Session& s, const QString& from, const QString& tom, const QStringList& summatexter,
                       const QList<Kassarad>& rader, const QString& tid);

// ------------------------------------------------------------------ cash in and out

inline const QString kassaInbet = QStringLiteral("INBET");
inline const QString kassaUtbet = QStringLiteral("UTBET");

// Writes one cash-book row: the number, the kind, the clerk, the amount and VAT, the work date, the time
// of day and the station's id followed by a blank and the text. Throws DbFel.
void kassabokreg(const Session& s, const QString& nummer, const QString& typ, const QString& varref,
                 Money belopp, Money moms, const QString& text);
// Books a payment into (inbetalning) or out of the till: the row "Inget nr", INBET or UTBET, the amount
// negative for a payment out. Throws DbFel (nothing written).
void bokainutbetalning(const Session& s, bool inbetalning, const QString& varref, const QString& beskrivning,
                       Money belopp);
// The two receipts ("Butikskopia", "Kundkopia") of a payment in or out on the delivery-note printer; the
// amount as typed, without a sign. False when the printer refused one.
bool skrivinutbetalning(Session& s, bool inbetalning, const QString& varref, const QString& beskrivning,
                        Money belopp, const QString& tid);
