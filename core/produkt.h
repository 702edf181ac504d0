#pragma once
// The current product: looked up by number, name or bar code (at a key, or one step forward or backward)
// and saved back, in Produktreg or, for delayed prices, in fordrojd. Restricted to the logged-in company.
#include "core/session.h"

#include <QString>

// A price factor of 0 (or an empty box) means no factor: the price is the list price as it stands.
inline double prisfaktorEllerEtt(double faktor) {
    return faktor == 0 ? 1 : faktor;
}

// nyckeltyp: "Prodnummer", "Prodnamn" or "EANKod"; riktning: "Framåt", "Bakåt" or anything else for a
// search at the key. A product number ending in "-" finds the first number from it on, whatever the
// direction. A key type beginning with "Kund" (the order window's search label after a customer search)
// becomes "Prodnummer" with an empty direction, in the caller's variables too. Reads fordrojd while
// s.fordrojdsok is "Ja". Gives "JA" and replaces the current product when one is found, "Finns ej" and
// changes nothing when none is. A failing read or a value the record cannot hold throws DbFel; the record
// is then unchanged.
QString hamtaprodukt(Session& s, const QString& nyckel, QString& nyckeltyp, QString& riktning);
QString hamtaprodukt(Session& s, const QString& nyckel, const QString& nyckeltyp, const QString& riktning);

// Saves the current product as product prodnummer (trimmed, in the caller's variable too): lage
// "Fördröjd" saves into fordrojd, anything else into Produktreg. A stored product keeps its stock figure
// (Antal): stock changes made meanwhile by other workstations are never overwritten by a figure read
// earlier; a new product starts with aktprodantal. The save is one transaction. Throws DbFel.
void sparaproduktreg(const Session& s, QString& prodnummer, const QString& lage);
void sparaproduktreg(const Session& s, const QString& prodnummer, const QString& lage);

// A stock move of one product (core/lagerflytt.h): adds andring (negative takes away) to the stored Antal,
// in one statement, so that moves of several workstations at the same moment all count. Gives the number of
// rows changed (0 when the company has no such product). Throws DbFel.
int flyttalager(const Session& s, const QString& prodnummer, double andring);
