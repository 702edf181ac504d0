#pragma once
// What the posting routines of a finished sale read: the order window's header and totals, and the rows of
// the cart. The routines take these plain values, so the order window, the finishing step and the tests
// call them alike, and one posting can run them all inside one transaction (Transaktion from
// core/databas.h: every routine below joins the caller's transaction when there is one).
#include "core/installation.h"
#include "core/leverans.h"
#include "core/money.h"
#include "core/session.h"
#include "orders/kundvagn.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The header and totals of the document being finished, named as the order window names them.
struct Postningshuvud {
    // The number of the document being finished (receipt, invoice, delivery note; 0 for an agent invoice).
    int64_t utskriftsnummer = 0;
    // Print type Räkning (Räkningoption selected): a cash receipt. Otherwise an invoice.
    bool rakning = false;

    // Header boxes
    QString Ordernummer;
    QString Kundnummer, Kundnamn, Adress1, Adress2, Postnummer, Ort, Land;
    QString Erref, Ertordernr, Markning, Varref; // Märkning, Vårref
    QString Leveransvilkor, Leveranssatt;        // Leveranssätt
    QString Ordertyp;
    QString levdatum; // the delivery date as typed
    int Kreditdagar = 0;
    int Momstyp = 1;
    double exrabatt = 0; // extra discount in per cent
    QString nsernr;      // serial invoicing: the period being invoiced
    // Serial invoicing: the period the customer had been invoiced for last when the invoice was composed.
    std::optional<double> seriesenast;
    double foljesedelnr = 0; // the order number stored on a loaded delivery note; 0 when none was loaded

    // Totals (Ordersummafält, Momsfält, Totaltfält) as amounts
    Money Ordersummafalt, Momsfalt, Totaltfalt;
    // The payment boxes as typed: an empty box stays empty in the receipt message.
    QString kontantbelopp, kortbelopp;

    // Values of the current customer, taken when the header's customer was looked up.
    QString aktkundvaluta;   // empty or "SEK": kronor
    QString aktkundkomment1; // the agent's customer number under most client keys
};

// The rows of the cart in the order of the document (lasrader of orders/kundvagn.h).
using Vagn = std::vector<Kundvagnsrad>;

// The header that finished documents repeat on every stored row, in the column order that Orderarkiv,
// Ordrar and Foljesedlar share (Erreferens to Valuta): the customer, the company's own telephone and fax
// numbers, and the currency "SEK".
const QStringList& huvudkolumner();
QList<QVariant> huvudvarden(const Session& s, const Postningshuvud& h);

// The row columns that Ordrar and Foljesedlar share after the header (Produktnummer to Rest, then the units
// that have left the stock, Utlevererat), and one cart row's values for them: position ordning, the delivery
// date levdat.
const QStringList& radkolumner();
QList<QVariant> radvarden(const Postningshuvud& h, const Kundvagnsrad& v, int ordning, const QString& levdat);

// A row left partly as a back order (lamnarRestorder of core/leverans.h): a Rest other than 0 within its
// quantity, a credit row's too, on a row that names a product.
bool restrad(const Kundvagnsrad& r);
// The quantity a finished sale delivers, charges and counts of the row (levereradMangd of core/leverans.h),
// whether or not the rest is kept as a back order. The statistics count an archived line by the same rule in
// SQL (levereradMangdSql).
double levererat(const Kundvagnsrad& r);
// The back order of a cart: each back-order row with antal = its Rest and no back order left on it, in the
// cart's order, carrying the units of the row that left the stock before and are the back order's
// (radleverans of orders/lager.h).
Vagn restorder(const Vagn& vagn);

// A composite row: client key Virkmo and a product number holding "+". Gives the two product numbers
// (the second keeps any further "+"), or an empty list for a plain row.
QStringList delarAvSammansatt(const Session& s, const QString& produktnummer);

// The customer's currency rate for amounts in kronor: the rate of aktkundvaluta when it is a currency of two
// or more characters other than "SEK", else 1. Throws DbFel (a currency with rate 0).
double kronorPerEnhet(const Session& s, const QString& aktkundvaluta);

// Makes one row of values fit the table's text columns before anything is written: a text longer than its
// column is cut to it, except in the key columns named in nycklar (numbers that tie rows together), where it
// is refused with DbFel and a message for the user.
void anpassaTexter(const QString& tabell, const QStringList& kolumner, QList<QVariant>& rad,
                   const QStringList& nycklar);

// The outcome of a file or message to an outside system.
struct Utlamning {
    bool ok = false;
    QString filvag; // the file written (empty when none)
    QString fel;    // the message for the user when it failed
};

// After a failed file or hand-over: shows the message and asks whether the sale shall be finished all the
// same. True when it went through or the user chose to go on.
bool godkannutlamning(const Utlamning& u);

// A file for an outside system that must exist exactly when its posting does: written whole under a
// temporary name in its folder before the posting commits, put in place under its own name after the
// commit, and removed when it is dropped unplaced (the posting failed). An invoice is then never posted
// without its file, nor a file left for an invoice that was not posted.
class Vantandefil {
public:
    Vantandefil() = default;
    Vantandefil(const Vantandefil&) = delete;
    Vantandefil& operator=(const Vantandefil&) = delete;
    ~Vantandefil();
    // Writes data to a temporary file in mapp, to be named <bas>.<andelse> when placed; a file written before
    // and not placed is removed.
    Utlamning skriv(const QString& mapp, const QString& bas, const QString& andelse, const QByteArray& data);
    // Gives the written file its name: <bas>.<andelse>, or when that exists the next free name
    // <bas>_2.<andelse>, <bas>_3.<andelse>, ... An earlier file is never replaced.
    Utlamning placera();

private:
    QString mapp_, bas_, andelse_, temp_;
};

// Writes data as a new file <bas>.<andelse> in mapp at once (a Vantandefil written and placed).
Utlamning skrivnyfil(const QString& mapp, const QString& bas, const QString& andelse, const QByteArray& data);
