#pragma once
// The counter workstation's own devices: its IPv4 address (the receipt hand-over to the cash register is
// sent there), the cash book and the cash drawer on the receipt printer.
#include "core/money.h"
#include "core/session.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

// The machine's IPv4 addresses in ascending order of address, each as "a.b.c.d"; the order window keeps
// the last one.
QStringList ipadresser();
QStringList ipadresser(const QList<QHostAddress>& adresser);

// One line of the cash book: the company, the number, the work date, the time of day (hh:mm), the kind,
// the our-reference, the amount, the VAT and the workstation's id. Throws DbFel.
void kassabokreg(const Session& s, const QString& nummer, const QString& typ, const QString& varref,
                 Money belopp, Money moms);

// Opens the cash drawer: a "-" printed on the receipt printer (selected when another printer is current),
// which the printer answers by opening its drawer; then, when bokaoppning, the cash-book line of an opening
// ("Öppning", kind "??", amount 0). bokaoppning is set again for the next opening. Gives false when the
// printer refused the print (the user has been told; no line is written). Throws DbFel when the line cannot
// be written.
inline const QString kassaladeoppning = QStringLiteral("Öppning");
bool oppnalada(Session& s, bool& bokaoppning, const QString& varref);
