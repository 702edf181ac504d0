#pragma once
// What the order window leaves to the parts of the program that finish and load documents: the print-and-
// finish dispatcher behind Utskrift, the save behind Spara, the loaders of stored orders, delivery notes,
// archived documents and interest lines, and the serial invoice. Those parts set the hooks once at start-up;
// a hook that is not set does nothing.
//
//     orderregkrokar().utskrift = [](Orderreg& o) { ... };
#include <QString>
#include <functional>

class Orderreg;

struct Orderregkrokar {
    std::function<void(Orderreg&)> utskrift; // the button Utskrift: number, print and post the document
    std::function<void(Orderreg&)> spara;    // the button Spara: store the order
    // Append a stored document's rows to the cart and fill the header (the window's hamtning() tells the
    // order loader to read interest lines or merged orders); each ends with summeravagnen. True when the
    // document was found.
    std::function<bool(Orderreg&, const QString&)> orderhamta, foljehamta, historikhamta;
    std::function<void(Orderreg&)> ranta;     // the button ränta: the customer's interest lines
    std::function<void(Orderreg&)> seriefakt; // the button Seriefakt: the rows of a serial invoice
};

Orderregkrokar& orderregkrokar();
