#pragma once
// Clean-up after particular invoices: the customer's serial-invoice counter, the interest lines an invoice
// charged, the documents merged into a collective invoice, and the local list of those documents.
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

// Takes out a stored delivery note (foljesedel) or stored order by its own number, joining the caller's
// transaction, and gives the text for the order window's message label: "Raderar följesedel <nr>" for a
// delivery note, empty for an order. hamtad: the finished sale was made from this very document, fetched by
// its number; when it is gone, another workstation has finished (or deleted) it since, and this sale would
// post it a second time: DbFel is thrown with the program's message that the document is gone ("Ordern finns
// inte kvar !!!", "Följesedel finns inte kvar !!!"), so that the posting is refused whole. Otherwise a
// document that is not there is passed over. version: the version of the document the window fetched or last
// saved (orders/lagringsversion.h); when another is stored, DbFel is thrown with the refusal that it was
// changed at another workstation. A save of the same document waits for the posting, and the posting for the
// save. Throws DbFel.
QString tabortlagrat(const Session& s, bool foljesedel, const QString& nummer, bool hamtad,
                     const std::optional<QString>& version = std::nullopt);

// The refusal of a sale or save made from a fetched stored document that is gone since the fetch: the
// program's message that it is gone, and why.
QString lagratBorta(bool foljesedel, const QString& nummer);
// Whether a stored delivery note (foljesedel) or stored order of that number is there. Throws DbFel.
bool finnsLagrat(const Session& s, bool foljesedel, const QString& nummer);

// A serial ("Serie") or recurring ("Återkommande") order stays stored for its next turn; a stored order of
// any other type, chosen or typed into the box, is finished by the invoice or receipt made from it.
bool forblirLagrad(const QString& ordertyp);

// Removes the stored document that a finished sale came from, by the document itself: a stored delivery note
// (foljesedel: the window holds one fetched by its number) by its own number when tabortFolje, else the
// stored order of any type but a serial or recurring one (forblirLagrad). A delivery-note number never
// deletes an order, nor an order number a delivery note. hamtad: the window fetched the document of that
// number (tabortlagrat). Gives the text for the order window's message label when a delivery note was
// deleted. Throws DbFel.
QString raderalagrat(const Session& s, const QString& nummer, const QString& ordertyp, bool foljesedel,
                     bool tabortFolje, bool hamtad = false,
                     const std::optional<QString>& version = std::nullopt);
// The stored documents merged into a collective invoice: delivery notes or stored orders, by number.
struct Sammanfogat {
    bool foljesedlar = false;
    QStringList nummer;
    // By number: the version each merged document was loaded in (orders/lagringsversion.h).
    QHash<QString, QString> versioner = {};
};
// Deletes each merged document by its own number, joining the caller's transaction; a document added since
// the merge stays. A merged document that is gone already (invoiced from another workstation) throws DbFel
// with a message for the user (tabortlagrat), so the posting is rolled back whole, and so does one stored
// again since in another version than the one merged. Gives the text for the order window's message label
// (the last "Raderar följesedel <nr>"), empty when no delivery note was deleted.
QString tabortsamman(const Session& s, const Sammanfogat& f);

// Empties the local list orderspec. Throws DbFel.
void raderaspec(const Session& s);
