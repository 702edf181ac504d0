#pragma once
// What a finished sale writes to the local files of the folder data in the program folder (SQLite files;
// a file or table that is missing is made first, so a new installation keeps them from its first sale):
// the back orders and the agent commission row in the table Ordrar of the company's file
// data/<databasnamn>.mdb, and the sold serial numbers in the table Servicereg of data/foretag.mdb. They are
// written after the sale's server postings have been committed; a failure here never undoes the sale, it is
// reported to the user instead.
//
// Each call writes its rows in one transaction on the file: all of them or none. Every row carries the
// company key ClientID when the table has that column (a column that the table lacks is left out). While
// another workstation holds the file locked, the write is tried again for about two seconds before it is
// reported as busy.
#include "core/session.h"
#include "orders/postning.h"

#include <QString>

// The outcome of a write to a local file.
struct Lokalutfall {
    int skrivna = 0; // rows appended
    // Empty when every row was written, or when there was nothing to write to (no rows, or a database name
    // that names no file). Otherwise the message for the user: the file could not be made, was busy beyond
    // the retries, or refused a row.
    QString fel;
};

// The back orders of a printed delivery note or invoice: one row of Ordrar per cart row that keeps a back
// order (restrad of orders/postning.h: a Rest within its quantity, a credit row's too, and a product number),
// its quantity the Rest, marked Ordertid "Restorder", under the order's own number;
// ordning is the row's position in the cart, counted from 1. Every such row is written, however long the
// cart.
Lokalutfall spararestorder(const Session& s, const Postningshuvud& h, const Vagn& vagn);

// Client key QVD: the sold serially numbered items of a receipt, one row of Servicereg per item row that a
// row named "SN:<serial number> ..." follows (upper case "SN:"; the serial number ends at the first blank).
// Any other client key writes nothing and opens no file.
Lokalutfall sparaservicereg(const Session& s, const Postningshuvud& h, const Vagn& vagn);

// The commission of the agent of a customer whose number holds "-": one row "PROVISION" on the agent's
// order in the company's file (a new order number from "Nästa ordernummer" when the agent has none yet),
// 4 % of the order sum credited. Sets s.levadressordernr to the agent's order number. The agent is the
// customer "9" + the last four characters of the customer number + "-0000". No number is taken when the
// file cannot be made, since nothing could be written then; a missing number series is reported in fel.
Lokalutfall sparaprovision(Session& s, const Postningshuvud& h);
