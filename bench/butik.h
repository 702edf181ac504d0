#pragma once
// The shop of the benches in which workstations sell: customer 10 with credit and twelve products with a
// large stock, which each workstation picks from at random, as clerks type them.
#include "core/databas.h"
#include "core/session.h"

#include <QStringList>
#include <algorithm>
#include <random>

inline constexpr int antalProdukter = 12;

inline QString butiksvara(int i) {
    return QStringLiteral("P%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// n of the twelve products from the first, in an order of their own.
inline QStringList utvalda(std::mt19937& slump, int n, int forsta = 0) {
    QStringList alla;
    for (int i = forsta; i < forsta + antalProdukter; ++i)
        alla.append(butiksvara(i));
    std::shuffle(alla.begin(), alla.end(), slump);
    return alla.mid(0, n);
}

// The customer and the first antal products, on tables made.
inline void kundOchVaror(const Session& s, int antal = antalProdukter) {
    serverskrivning(
        s,
        QStringLiteral(
            "INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Kreditdagar) VALUES (?, ?, ?, ?)"),
        {s.klientid, QStringLiteral("10"), QStringLiteral("Färghuset AB"), 30});
    for (int i = 0; i < antal; ++i)
        serverskrivning(
            s,
            QStringLiteral(
                "INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Inpris, Prisfaktor, Antal, "
                "Konto) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {s.klientid, butiksvara(i), QStringLiteral("Vara %1").arg(i + 1), 10, 1, 1000000,
             QStringLiteral("3010")});
}
