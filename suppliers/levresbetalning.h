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

// The message naming the payment file of that kind that still lies in its folder: a file an earlier run
// wrote that the bank has not yet taken (the bank's programs take it from there under its fixed name).
// Empty when there is none; a manual payment has no file.
QString vantandebetalfil(const Session& s, Betalsatt b);

// A payment file as this run wrote it: the file under its path is still that one only while it is the
// same file of the file system, written at the same moment (a file number may be used again).
struct Betalfil {
    QString filvag; // empty: no file was written
    quint64 enhet = 0, inod = 0;
    qint64 andrad = 0, storlek = 0; // nanoseconds
    bool skriven() const { return !filvag.isEmpty(); }
};

// The payment file of the marked rows, written whole under a temporary name in its folder, readable and
// writable by its owner only, and then put in place under its own name. It never replaces a file of that
// name: that is a run's file waiting for the bank, and fel names it (vantandebetalfil). With no marked row
// no file is written and fel stays empty. Gives the file, or no file and the message for the user in fel
// (the faults of kontrollerabetalning among them).
Betalfil skrivbetalfil(const Session& s, Betalsatt b, const QList<Levresrad>& rader, QString& fel);

// Cancel at the question: removes the file this run wrote, unless the bank has taken it and another file
// lies under its name by now. False when it could not be removed.
bool tabortbetalfil(const Betalfil& f);

// The question before the payment is booked: where the file lies (filskriven; otherwise that no invoice was
// marked, so no file was written), and "Godkänns betalningen ?".
QString godkannandefraga(Betalsatt b, const QString& mapp, bool filskriven = true);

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
