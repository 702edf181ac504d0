#pragma once
// The rows of the document being printed: the cart (the local work table kundvagn), read once per print in
// the order the order window's grid shows them. A null text reads as empty, a null or blank number as 0.
#include "core/leverans.h"
#include "core/money.h"
#include "core/session.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

struct Dokumentrad {
    QString Produktnummer, Produktnamn, Enhet, Anteckning;
    QString Antiforpackning; // Antiförpackning: the quantity per package, as stored
    double Antal = 0, Rest = 0, Prisfaktor = 0, Rabatt = 0;
    Money apris, aprismm, Caenhetspris, CaMM, Perenhet, Summa, SummaMM;
    Money Enhetspris;          // the unit price as order entry keeps it
    bool caprisSaknas = false; // Caenhetspris is empty
    // What the row delivers now and the back order it leaves (core/leverans.h): what the sale charges, draws
    // and keeps, so the print shows the same.
    double levererat() const { return levereradMangd(Antal, Rest); }
    double kvarRest() const { return kvarvarandeRest(Antal, Rest); }
};

// The cart in stored order, or by Ordning when efterOrdning; only the rows of the keys nycklar when given. A
// cart that cannot be read gives no rows.
QList<Dokumentrad> lasdokumentrader(const Session& s, bool efterOrdning,
                                    const std::optional<QList<int64_t>>& nycklar = std::nullopt);
