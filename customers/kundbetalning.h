#pragma once
// Customer payments: the batch of paid invoices typed in the payment window (kept in the work table
// kundresbet), and its approval, which charges late-payment interest, moves each invoice to the paid
// ledger, keeps an unpaid rest open and queues the booking orders of the payment.
#include "core/money.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The payment types in the order the window offers them.
inline const QStringList betalningstyper{QStringLiteral("Bankgiro"), QStringLiteral("Postgiro"),
                                         QStringLiteral("Kontant"), QStringLiteral("Annat")};
inline const QString delbetalning = QStringLiteral("Delbetalning");
inline const QString avskrivning = QStringLiteral("Avskriving");
inline const QString kundresbetalningar = QStringLiteral("Kundresbetalningar");
// The receivables account, credited with every payment.
inline const QString kundfordringskonto = QStringLiteral("1510");

// One invoice of the batch.
struct Betalningsrad {
    QString fakturanr, kundnr, kundnamn, valuta;
    Money faktbelopp, betbelopp, diff;
    QString diffbeskrivning, fakturadatum, forfallodatum;
    // A row filled from an open invoice (a typed number alone is not).
    bool hamtad() const { return !kundnr.isEmpty(); }
};

// The batch's date, type and reference, shared by every row.
struct Betalningshuvud {
    QString betdatum, bettyp, betid;
};

// The open invoice of the company with this number, as a new row paid in full; nothing when there is none.
std::optional<Betalningsrad> hamtabetalningsrad(const Session& s, const QString& fakturanr);
// The paid amount edited: the difference to the invoice amount, described as a part payment. The invoice
// amount itself makes the row a full payment again, without difference or description.
void andrabetalt(Betalningsrad& r, Money betalt);

// The work table kundresbet.
QList<Betalningsrad> lasbetalningsrader(const Session& s);
void sparabetalningsrader(const Session& s, const QList<Betalningsrad>& rader);
// The sum of the paid amounts; nothing for an empty batch.
std::optional<Money> summerabet(const QList<Betalningsrad>& rader);

// The account the payment type books the money on. A bank account setting shorter than four characters
// becomes 1940 for the rest of the session. Nothing for a type that is not one of betalningstyper.
std::optional<QString> betalningskonto(Session& s, const QString& bettyp);

// Late-payment interest in whole kronor: rate in percent per year on the paid amount for the days late,
// 365 days to the year, rounded down (towards minus infinity) after exact arithmetic.
int64_t drojsmalsranta(double procentPerAr, Money betalt, int dagarsena);
// The interest charged for a payment dagarsena days late (nothing when none is charged): the company's
// rate, days from which it is charged and smallest amount.
std::optional<int64_t> rantaattdebitera(const Session& s, Money betalt, int dagarsena);
// The order number of the customer's open interest lines, or an empty text when there are none.
QString befintligorder(const Session& s, const QString& kundnr);

// The outcome of an approval: the rows booked, and a line for the user per row that was not.
struct Godkannande {
    QList<Betalningsrad> bokade;
    QList<Betalningsrad> overhoppade;
    QStringList meddelanden;
};

// Approves the batch: each row in one transaction of its own (interest, archive, rest of a part payment
// when a difference is left, two booking lines), so a row either happens whole or not at all. The invoice
// is taken out of the open ledger before anything is written for it, so that of several workstations
// approving it at once exactly one books it. A row not filled from an open invoice, an invoice that is no
// longer open, a second row of the same invoice, a row whose invoice amount is not its paid amount plus its
// difference, or a row whose step fails is skipped and reported; nothing is booked for it.
Godkannande godkannbetalningar(Session& s, const Betalningshuvud& h, const QList<Betalningsrad>& rader);
