#pragma once
// The goods receipt of a purchase order (the button Uppdatera): every line not yet received adds its
// delivered quantity to the product's stock, or with a stock count sets the stock to it; the stock log gets
// one row per booked line when the company keeps one; then the order is stored with every line "Klar" and
// the window starts a new order.
#include "purchasing/bestallningsdokument.h"

// One stock-log row: the movement "Inlev <order number>" (a count: "Inventering <order number>"), the
// order date as shown, and the quantity as booked, positive for goods coming in. Throws DbFel.
void sparalagerlogg(const Session& s, const QString& prodnummer, const QString& bestnr, const QString& datum,
                    double antal, bool inventering);

// The whole receipt in one transaction, so a line is either booked, logged and stored "Klar" or not at all:
// the order's lock first, then the stock rows in the order every posting takes them, run again whole when
// the server breaks it off for another workstation's posting (core/omforsok.h). A new order without a
// number takes it inside that transaction (the log rows and the stored order carry it), so a receipt that
// fails leaves the number unused and the order as the window showed it; an empty new order books nothing
// and takes none. The receipts and saves of one order run one after the other, and a line that another
// workstation has received since the fetch is not booked again (lasbestallning). Ends with a new order.
// A receipt that books no line (every line received before, or none left) writes nothing and takes no
// number: the stored order keeps what was received, and the window keeps the order. Gives the number of
// lines booked. Throws NummerserieSaknas or DbFel; then nothing has been booked and the order stays in the
// window.
int inleverera(Session& s, Bestallningsdokument& d, bool inventering);
