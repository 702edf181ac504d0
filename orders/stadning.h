#pragma once
// Clean-up after particular invoices: the customer's serial-invoice counter, the interest lines an invoice
// charged, and the local list of a collective invoice's documents. What a sale takes out of the stored
// documents is decided in orders/innehav.h.
#include "core/databas.h"
#include "core/session.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Records on customer Kundnr that the serial invoice of period nsernr has been made: Seriesenast = the
// period, Senfakt = the work date. A period that is empty or no number changes nothing. forut: the period
// invoiced last as the customer stood when the window showed the period; when another workstation has
// recorded a period since, DbFel is thrown with a message for the user, so the posting it is part of is
// rolled back and the period is not invoiced twice. Throws DbFel when the server refuses the update.
void Uppdateraserien(const Session& s, const QString& Kundnr, const QString& nsernr,
                     std::optional<double> forut = std::nullopt);
// The period customer Kundnr was invoiced for last, as stored now (an empty one reads 0); nothing when there
// is no such customer. Throws DbFel.
std::optional<double> lasSeriesenast(const Session& s, const QString& Kundnr);
// The refusal of a serial invoice whose customer has been invoiced for another period (seriesenast, as stored
// now) since this invoice's period was shown.
QString serieperiodenBytt(const QString& Kundnr, double seriesenast);

// One late-payment interest line of Drojsranta as it was loaded into the cart: what tells it apart from
// lines written after the load.
struct Rantarad {
    QString Ordernummer, Orderdatum, Produktnummer, Produktnamn;
    double Ordning = 0, Antal = 0;
    bool operator==(const Rantarad&) const = default;
};
// The interest lines of a read of Drojsranta (SELECT * ...), for raderarantor.
QList<Rantarad> rantarader(const Resultat& r);

// Deletes the interest lines of customer Kundrr that the invoice charged (laddade: the lines loaded into the
// cart), and no other: a line written by a payment after the load stays for the next invoice. A loaded line
// that is gone already (invoiced from another workstation) throws DbFel with a message for the user, so the
// invoice's posting is rolled back whole. Throws DbFel.
void raderarantor(const Session& s, const QString& Kundrr, const QList<Rantarad>& laddade);

// The refusal of a sale or save made from a fetched stored document that is gone since the fetch: the
// program's message that it is gone, and why.
QString lagratBorta(bool foljesedel, const QString& nummer);
// Whether a stored delivery note (foljesedel) or stored order of that number is there. Throws DbFel.
bool finnsLagrat(const Session& s, bool foljesedel, const QString& nummer);

// A serial ("Serie") or recurring ("Återkommande") order stays stored for its next turn; a stored order of
// any other type, chosen or typed into the box, is finished by the invoice or receipt made from it.
bool forblirLagrad(const QString& ordertyp);

// Empties the local list orderspec. Throws DbFel.
void raderaspec(const Session& s);
