#pragma once
// How the order window is reached by the windows around it that are not customer or product windows. The
// order window implements the interface; the other window finds it by its name in the window registry
// (core/fonster/fonster.h) and reaches it only through the interface.
#include "orders/ordersamman.h"

#include <QString>

// The order window as the document summary (Ordersamman) reaches it.
class Sammanstallningsmottagare {
public:
    virtual ~Sammanstallningsmottagare() = default;
    // Document nummer of the summary's kind is fetched when the order window is next activated; kontant: an
    // archived document is the cash receipt of that number.
    virtual void oppnaLagrat(Sammanstallningstyp typ, const QString& nummer, bool kontant) = 0;
    // The documents marked in the summary's list (stored orders or delivery notes) are merged into one
    // invoice when the order window is next activated.
    virtual void sammanfoga(Sammanstallningstyp typ) = 0;
    // The summary was closed with Avsluta.
    virtual void sammanstallningStangd() = 0;
};
