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

// n of the products, in an order of their own.
inline QStringList utvalda(std::mt19937& slump, int n) {
    QStringList alla;
    for (int i = 0; i < antalProdukter; ++i)
        alla.append(butiksvara(i));
    std::shuffle(alla.begin(), alla.end(), slump);
    return alla.mid(0, n);
}

// The customer and the products, on tables made.
inline void kundOchVaror(const Session& s) {
    serverskrivning(
        s, QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Kreditdagar) VALUES (?, ?, ?, ?)"),
        {s.klientid, QStringLiteral("10"), QStringLiteral("Färghuset AB"), 30});
    for (int i = 0; i < antalProdukter; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Inpris, Prisfaktor, Antal, "
                           "Konto) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {s.klientid, butiksvara(i), QStringLiteral("Vara %1").arg(i + 1), 10, 1, 1000000,
             QStringLiteral("3010")});
}
