#pragma once
// The order window's header: what the customer lookup copies into it, the seller codes of the our-
// reference box, and the next numbers that a new document shows without taking them.
#include "core/session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The header boxes and values that kundrubriker fills from the current customer.
struct Kundhuvud {
    QString kundnummer, v; // the number; v: the currency as the customer has it (empty for kronor)
    QString kundnamn, adress1, adress2, postnummer, ort, land;
    QString kundtelefon, kundtelefax, kundkontaktperson;
    int prislistanr = 0;
    QString valut;          // the currency in brackets: "(SEK)"
    QString nsernr, antser; // serial invoicing: the next period and the number of periods
    double seriesenast = 0; // the period invoiced last, which nsernr was reckoned from
    QString leveranssatt;   // only when the box is empty
    QString kreditdagar, exrabatt;
    QString orderlevadress1, orderlevadress2, orderlevadress3;
    QString ertordernr; // only when the box is empty
    // The warnings, in the order they are shown (title "Meddelande").
    QStringList meddelanden;
    bool kreditvarning = false; // credit status "Varning": the focus goes back to Erref afterwards
};

// The header of the current customer. An empty currency becomes "SEK" in the current customer as well.
Kundhuvud kundrubriker(Aktuellaposter& a);

// Empties the current customer: the order has no customer until the next lookup.
void nollakund(Aktuellaposter& a);

// The seller's name of a code typed into the our-reference box: the first reference whose code is
// exactly the text (letter case counts); the list ends at its first empty code. Nothing when not found.
std::optional<QString> saljarnamn(const QList<Varref>& lista, const QString& kod);
inline const QString kodenFinnsEj = QStringLiteral("Koden finns ej!");

// The next number of a series as the window shows it, without taking it; empty when the company has no
// such series.
QString nastanummer(Session& s, const QString& serie);
