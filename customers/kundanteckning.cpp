/*
 * Reads and replaces a customer's note in kundinfo, keyed by company and customer number.
 */
#include "customers/kundanteckning.h"

#include "core/databas.h"

QString hamtakundinfo(const Session& s, const QString& kundnummer) {
    const Resultat r = serverlasning(
        s, QStringLiteral("SELECT Text FROM kundinfo WHERE ClientId = ? AND Kundnr = ? LIMIT 1"),
        {s.klientid, kundnummer});
    if (!r.ok()) throw r.dbfel();
    return r.tom() ? QString() : r.text(0, QStringLiteral("Text"));
}

void sparakundinfo(const Session& s, const QString& kundnummer, const QString& text) {
    // The length counts UTF-16 units, so an emoji usually takes two or more of the 2024.
    if (text.size() > kundinfoBredd)
        throw DbFel(QStringLiteral("Anteckningen är %1 tecken lång; högst %2 tecken kan sparas.")
                        .arg(text.size())
                        .arg(kundinfoBredd));
    Transaktion t(s);
    // Deleting and inserting lets a first note and a changed one take the same path. An empty text
    // is stored as a row too and reads back as empty.
    serverskrivning(s, QStringLiteral("DELETE FROM kundinfo WHERE ClientId = ? AND Kundnr = ?"),
                    {s.klientid, kundnummer});
    serverskrivning(s, QStringLiteral("INSERT INTO kundinfo (ClientId, Kundnr, Text) VALUES (?, ?, ?)"),
                    {s.klientid, kundnummer, text});
    t.commit();
}
