/*
 * Turns the stored template rows that apply to one customer into the list the price rule works
 * through. One query fetches both templates together, so their rows come mixed by group code and
 * product number, not template by template. Each row's dates are tested against the session's work
 * date first, and a row outside them is dropped before its numbers are read.
 */
#include "pricing/rabattmall.h"

#include "core/databas.h"
#include "core/inmatning.h"

bool rabattradGaller(QString fron, QString tom, const QString& arbetsdatum) {
    trimma(fron);
    trimma(tom);
    if (fron.isEmpty()) fron = QStringLiteral("1999-01-01");
    if (tom.isEmpty()) tom = QStringLiteral("2100-01-01");
    // Both tests accept equality: a row from 2024-03-01 to 2024-03-31 still holds on 2024-03-31.
    // The text order is the date order only because year, month and day have fixed widths.
    return QString::compare(fron, arbetsdatum, Qt::CaseSensitive) <= 0 &&
           QString::compare(arbetsdatum, tom, Qt::CaseSensitive) <= 0;
}

Rabattrader laddarabattmall(const Session& s, const QString& rabattmall, const QString& kundnummer) {
    Rabattrader rader;
    if (rabattmall.isEmpty() && kundnummer.isEmpty()) return rader;
    // A null group code sorts with the empty ones, after every group row, on both backends.
    const Resultat r = serverlasning(
        s,
        QStringLiteral(
            "SELECT Rabattmallnr, Mallbeskrivning, Produktgrupp, Produktnummer, Prislista, Rabatt, "
            "Fastpris, Fron, Tom FROM Rabattmall WHERE clientid = ? AND (Rabattmallnr = ? OR "
            "Rabattmallnr = ?) ORDER BY COALESCE(Produktgrupp, '') DESC, COALESCE(Produktnummer, '')"),
        {s.klientid, rabattmall, kundnummer});
    rader.reserve(size_t(r.antal()));
    for (int i = 0; i < r.antal(); ++i) {
        if (!rabattradGaller(r.text(i, QStringLiteral("Fron")), r.text(i, QStringLiteral("Tom")),
                             s.arbetsdatum))
            continue;
        Rabattrad rad;
        rad.rabattmallnr = r.text(i, QStringLiteral("Rabattmallnr"));
        rad.mallbeskrivning = r.text(i, QStringLiteral("Mallbeskrivning"));
        rad.produktgrupp = r.text(i, QStringLiteral("Produktgrupp"));
        rad.produktnummer = r.text(i, QStringLiteral("Produktnummer"));
        // A field that cannot be read leaves its value at 0; the row is still taken.
        try {
            rad.prislista = r.heltal(i, QStringLiteral("Prislista"));
        } catch (const DbFel&) {
        }
        try {
            rad.rabatt = r.tal(i, QStringLiteral("Rabatt"));
        } catch (const DbFel&) {
        }
        const QVariant fastpris = r.varde(i, QStringLiteral("Fastpris"));
        // A null price is left without a value instead of becoming 0, so the two can still be told
        // apart.
        if (!fastpris.isNull()) rad.fastpris = Money::franVariant(fastpris);
        rader.push_back(std::move(rad));
    }
    return rader;
}
