#pragma once
// The customer windows' hand-over to the order window, which is opened by its name "Orderreg" and offers
// the customer hand-over Orderkund (customers/kundmottagare.h).
//
// The customer card uses it while the order window is shown (it shows the order's customer, and hands its
// own customer back when it closes); the customer search list hands a pick made for the order window. The
// order window opens the search list with the context "Kundreg" (Kundlista::anropandeform) and the card by
// name; it opens the delivery-address window itself (customers/levadressf.h).
#include "core/session.h"

#include <QString>
#include <optional>

inline const QString orderfonstret = QStringLiteral("Orderreg");
// The caller context of a window that serves the order window, and of a pick for the customer card.
inline const QString kontextOrder = QStringLiteral("Kundreg");
inline const QString kontextKundkort = QStringLiteral("Kundregister");

// Whether the order window is open and shown.
bool orderfonstretVisas(const Session& s);
// The customer number of the order window's header; nothing when the order window is not open.
std::optional<QString> orderkundnummer(const Session& s);
// Writes the number into the order window's header; false when the order window is not open.
bool lamnakundnummer(const Session& s, const QString& kundnummer);
