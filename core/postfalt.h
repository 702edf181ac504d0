#pragma once
// Field conversions shared by the customer, product and supplier lookups and saves.
#include "core/databas.h"
#include "core/money.h"

#include <QString>
#include <QVariant>
#include <cstdint>

// A numeric column read into a small-integer field. A value outside -32768..32767 is an overflow
// (DbFel code 6), as the field cannot hold it.
int16_t kortHeltal(const Resultat& r, int rad, const QString& kolumn);
// An amount as the cards show it in a text field: "5000", "2500,5" (a null amount gives "0").
QString beloppSomText(Money m);
// The text of such a field read back as an amount; an empty text is 0. A text that is no number is a
// type mismatch (DbFel code 13).
Money textSomBelopp(const QString& text, const QString& falt);
// A value bound as a money amount.
inline QVariant beloppVarde(Money m) {
    return QVariant::fromValue(m);
}
