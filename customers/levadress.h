#pragma once
// The delivery address of an order: three lines kept per company and order number in Levadress, and the
// lines of the order in progress that the order window keeps until its order has a number of its own.
#include "core/session.h"

#include <QString>
#include <optional>

// The order window's delivery-address values: the lines of the order in progress (filled from the
// customer's delivery address by the customer lookup, emptied by New order, printed on receipts) and the
// flag -1 that makes the delivery-address window store and close at once.
struct Orderlevadress {
    QString orderlevadress1, orderlevadress2, orderlevadress3;
    int orderlevadressflagga = 0;
};

inline constexpr int levadressBredd = 30;

// Replaces the company's delivery address of that order number by the three lines (also three empty ones),
// in one transaction. Throws DbFel.
void sparalevadress(const Session& s, const QString& ordernummer, const QString& rad1, const QString& rad2,
                    const QString& rad3);
// The order in progress's lines stored under the number the order has now got: what the order window's save
// and print-and-finish do once they have taken the order's number, before any document is printed.
void sparaorderlevadress(const Session& s, const QString& ordernummer, const Orderlevadress& o);

// Whether the order number shown has already been taken from the series: the next number of the series is
// above it, compared as numbers ("10000" is above "9999"). An empty number is not taken; a number that is
// not a whole number, or a series that cannot be read (nasta empty), counts as taken, so a stored address is
// never hidden.
bool ordernummerTaget(const std::optional<int64_t>& nasta, const QString& ordernummer);

// What the delivery-address window shows and does for an order.
struct Levadressvisning {
    QString rad1, rad2, rad3;
    bool lagrad = false; // the lines are the stored address of the order
    bool taget = false;  // the order has its number: the lines are stored under it at once
};

// The load of the delivery-address window: the stored lines of an order whose number is taken and that has
// a stored address, else the lines of the order in progress. Fills levadressrad1..3 from the stored row.
// Throws DbFel when the table cannot be read.
Levadressvisning laddalevadress(Session& s, const QString& ordernummer, const Orderlevadress& o);
