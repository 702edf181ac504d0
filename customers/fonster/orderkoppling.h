#pragma once
// The customer windows' hand-over to the order window, which is opened by its name "Orderreg". The order
// window offers two public methods, declared Q_INVOKABLE so that the customer windows reach them by name:
//
//     Q_INVOKABLE QString kundnummer() const;                    // the text of its box Kundnummer
//     Q_INVOKABLE void sattKundnummer(const QString& nummer);     // writes the box Kundnummer; the order
//                                                                 // window looks the customer up again when
//                                                                 // it becomes active (caller context
//                                                                 "Kundreg")
//
// The customer card calls them while the order window is shown (it shows the order's customer, and hands its
// own customer back when it closes); the customer search list calls sattKundnummer at a pick made for the
// order window. The order window opens the search list with the context "Kundreg" (Kundlista::anropandeform)
// and the card by name; it opens the delivery-address window itself (customers/levadressf.h).
#include "core/session.h"

#include <QString>
#include <optional>

inline const QString orderfonstret = QStringLiteral("Orderreg");
// The caller context of a window that serves the order window, and of a pick for the customer card.
inline const QString kontextOrder = QStringLiteral("Kundreg");
inline const QString kontextKundkort = QStringLiteral("Kundregister");

// Whether the order window is open and shown.
bool orderfonstretVisas(const Session& s);
// The text of the order window's Kundnummer; nothing when the order window is not open.
std::optional<QString> orderkundnummer(const Session& s);
// Writes the number into the order window's Kundnummer; false when the order window is not open.
bool lamnakundnummer(const Session& s, const QString& kundnummer);
