#pragma once
// The supplier payment run of the ledger window: the marked invoices of a payment listing are checked
// against the open ledger, written to the bank giro or postal giro payment file (none for a manual
// payment), and, once the user has approved the payment, each is booked with two "Levresbet" booking-order
// lines and moved from the open invoices to the archive.
#include "core/session.h"
#include "suppliers/betalfil.h"
#include "suppliers/levreskontra.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class Betalsatt { Bankgiro, Postgiro, Manuell };

// The payment of a payment listing; nothing for the six listings that only print.
std::optional<Betalsatt> betalsatt(Levresurval u);

// The account the payments are booked on: the company's bank account ("1940" while the company data hold
// no account of four characters or more), for a postal giro payment 1920.
QString betalkonto(const Session& s, Betalsatt b);

// Everything that keeps the marked rows from being paid, one text per fault; empty when they can be. Each
// marked row is read again from the open ledger, so an invoice that another workstation has paid or
// adjusted since the listing is not paid twice; a giro payment takes only invoices in SEK (an empty
// currency counts as SEK), and every value of its payment file must fit its field.
QStringList kontrollerabetalning(const Session& s, Betalsatt b, const QList<Levresrad>& rader);

// The file name of the payment and the folder it is placed in: installation setting "mapp.betalfiler",
// by default the program folder.
QString betalfilnamn(Betalsatt b);
bool betalfilmapp(const Session& s, QString& mapp, QString& fel);

// The payment file of the marked rows, written whole under a temporary name in its folder and then put in
// place under its own name, replacing an earlier one. Gives the path, or an empty path and the message for
// the user in fel (the faults of kontrollerabetalning among them).
QString skrivbetalfil(const Session& s, Betalsatt b, const QList<Levresrad>& rader, QString& fel);

// The question before the payment is booked: where the file lies, and "Godkänns betalningen ?".
QString godkannandefraga(Betalsatt b, const QString& mapp);

// Pays one invoice in one transaction: takes it out of the open ledger (it must be there exactly once),
// writes it to the archive with the work date as its payment date, and queues its two booking-order
// lines: the payment account with minus the amount and 2440 with the amount. Gives an empty text, or why it
// was not paid (then nothing of it is written).
QString betalalevres(const Session& s, const QString& konto, const Levresrad& r);

// Pays every marked row in order, each on its own. Gives the rows that could not be paid, each with its
// reason.
QStringList betalamarkerade(const Session& s, Betalsatt b, const QList<Levresrad>& rader);

// Empties the ledger window's work table after a payment run.
void tomlevres(const Session& s);
