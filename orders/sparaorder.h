#pragma once
// Stores the open document as an order (Ordrar): the rows stored under its number are replaced by the cart,
// one row per cart row with the header repeated, status "O", numbered 1, 2, 3 in the cart's order. A
// deposit receipt adds the deposit as a last row "Handpenning" with quantity -1.
#include "core/money.h"
#include "core/session.h"
#include "orders/postning.h"

#include <QString>
#include <optional>

// The deposit of a deposit receipt: the amount typed into HP, the VAT shown for it, and the payment way.
struct Handpenningrad {
    Money hp;
    Money moms;
    bool kort = false; // paid by card ("med kort"), else cash ("kontant")
};

// Texts longer than their column are cut to it; an order, customer or product number that does not fit
// refuses the save before anything is changed. The delete and the inserts are one transaction (joining the
// caller's): a failure leaves the stored order as it was. Every row carries the save's own version mark
// (orders/lagringsversion.h), which is given back. Throws DbFel.
QString sparaorder(const Session& s, const Postningshuvud& h, const Vagn& vagn,
                   const std::optional<Handpenningrad>& handpenning = std::nullopt);
