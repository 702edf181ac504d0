#pragma once
// A shop's month in one program on one database, every step taken in the window the staff use, with every
// library linked as the program links them. The steps outside the order window live in files of their own
// (one per area), each a user's way through that area's windows; the order window's steps and the books'
// balance are in test_helavagen.cpp.
#include "core/money.h"
#include "core/session.h"

#include <QString>

namespace helavagen {

// The company's fiscal year 2010 (the work date's year) with its voucher series, and a chart of every
// account the postings of sales, payments and purchases use.
void bokforingsar(Session& s);

// A supplier invoice registered in the journal window's supplier-invoice mode, opened from the supplier
// menu: the supplier chosen with the window's arrows, the invoice's number, due date and total, then the
// input VAT and the purchase on their accounts, saved.
void levfaktura(Session& s, const QString& levnamn, const QString& fakturanr, const QString& forfallodatum,
                Money belopp, Money moms);

// The queued booking lines of one kind (the option of the booking-order window: "Option1" sent invoices,
// "kassaoption" receipts, "betoption" customer payments, "levbetoption" supplier payments) printed as a
// voucher from the order menu's booking-order window, printed on the printer, approved, and typed from
// the printout into the journal window as one voucher. Gives the number of account lines typed.
int bokorderTillDagbok(Session& s, const QString& slag);

// The supplier ledger's payment run without a payment file, for every invoice due by tom, approved.
void levbetalning(Session& s, const QString& tom);

// A customer's payment of the whole invoice by bank giro, typed into the payment window opened from the
// customer ledger, and approved.
void kundbetalning(Session& s, const QString& fakturanummer);

// A purchase order from the supplier typed into the purchase window of the order menu and saved, fetched
// again by its number, and received into stock with "Uppdatera". Gives the order's number.
QString inleverans(Session& s, const QString& levnamn, const QString& prodnr, int antal);

// A batch of the recipe scaled to the weight, its batch sheet printed from the preview: the batch is stored
// and its stock drawn.
void receptsats(Session& s, const QString& receptkod, const QString& vikt);

} // namespace helavagen
