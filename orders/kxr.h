#pragma once
// The receipt hand-over to the certified cash-register system: the sale as one XML message, written to the
// file TillKXR.XML and sent over TCP to port 1981 of the workstation's own address.
#include "orders/postning.h"

#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr quint16 kxrport = 1981;

// The message in UTF-8, as its declaration says, without line breaks: the cashier (Vårref), two text
// elements per cart row (the name, then the row line of product number, quantity delivered and amount in
// 40 characters), the amount to pay, the VAT, the item count and the cash and card payments. Texts are
// escaped, so no name can change the message's structure.
QByteArray kxrmeddelande(const Postningshuvud& h, const Vagn& vagn);

// Sends the message followed by CR LF over one TCP connection to port 1981 of ipnummer; connect and write
// each wait at most vantetid milliseconds. A cash register that does not answer gives a message for the
// user.
Utlamning skickakxr(const QByteArray& meddelande, const QString& ipnummer, int vantetid = 5000);

// Writes the message followed by CR LF to TillKXR.XML in the folder of the installation setting "mapp.kxr"
// (default: the folder KXR of the program folder, made when missing; the file is the one hand-over file and
// is replaced each time), then sends it with skickakxr. A file that cannot be written is reported and
// nothing is sent.
Utlamning skapaKXRfil(const Session& s, const Postningshuvud& h, const Vagn& vagn, const QString& ipnummer);
