#pragma once
// The freight bill of an order with dangerous goods ("Fraktsedel", "Innehåller farlig gods"): one line per
// ADR code, description and packaging with the number of packages and their gross weight, and the total
// gross weight, at fixed places. The goods' data and the order's delivery address come from the company's
// local file (core/foretagsfil.h). It numbers, stores and changes nothing.
#include "documents/dokumenthuvud.h"
#include "documents/dokumentrader.h"
#include "documents/dokumentutskrift.h"
#include "printing/skrivare.h"

#include <QList>
#include <QString>

struct Fraktpost {
    QString adrkod;      // adr-klass, adr-ämnnr and adr-farliggrad joined
    QString beskrivning; // Adr-namn
    QString emballage;   // embnamn
    double vikt = 0;     // the rows' quantity times bruttovikt, summed
    double antal = 0;    // the rows' quantities, summed
};

// The cart's goods by their table Farliggods of the local file, read once for the whole cart. Text rows
// (product numbers over 16 characters), empty numbers and goods without an ADR class are left out.
QList<Fraktpost> fraktposter(const Session& s, const QList<Dokumentrad>& rader);
// The order's delivery address in the table Levadress of the local file; empty lines when it has none.
Levadressrader lokallevadress(const Session& s, const QString& ordernummer);

// One copy of the bill: numbered h.utskriftsnummer, labelled h.kopiatext. Pages break after 220 mm, each
// ended with "Sida " and its number. Gives false when the printer refused it.
bool skrivfraktsedel(Session& s, Skrivare& p, const Dokumenthuvud& h, const QList<Fraktpost>& poster,
                     const Levadressrader& levadress);
// The whole print: for a cart with rows, the dangerous-goods printer (skrivarefarliggods) is selected and the
// bill printed twice, "Original" and "Kopia ", numbered by the order number; an empty cart prints nothing.
void skrivfarliggodsfrakt(Session& s, const Dokumenthuvud& h);
