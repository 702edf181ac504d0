#pragma once
// The booking-order queue (account lines waiting to be printed as a voucher), the exchange rate of a
// currency, and the deletes of a stored delivery note or order.
#include "core/money.h"
#include "core/session.h"

#include <QString>

// Queues one account line of a posting of the kind verifnamn ("Skickadefakturor", "Utskrivnakvitto",
// "Kundresbetalningar", "Levresbet"). belopp: debit positive, credit negative. Throws DbFel.
void skapabokorder(const Session& s, const QString& verifnamn, const QString& datum,
                   const QString& kontonummer, const QString& text, Money belopp, const QString& ks,
                   const QString& id);

// Kronor per unit of the currency from valutareg (shared by every company); 1 for a currency without a
// row. A rate that is empty or 0 would give a zero or endless price: it throws DbFel with a message for
// the user instead. A failing read throws DbFel.
double hamtavalutakurs(const Session& s, const QString& valutaid);

// Deletes every line of the stored delivery note and gives the text for the order window's message label:
// "Raderar följesedel " followed by the number; raderade, when given, gets how many lines went. Throws DbFel.
QString raderafoljesedel(const Session& s, const QString& foljesedelnummer, int* raderade = nullptr);
// Deletes every line of the stored order and gives how many lines went. Throws DbFel.
int raderaorder(const Session& s, const QString& ordernummer);
