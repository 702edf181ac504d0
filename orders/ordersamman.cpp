/*
 * Sums a company's documents per customer from the server into the local table ordersamman, and
 * lists one customer's documents in orderspec, where the marks are kept. kalla gives the table and
 * columns of a kind and villkor the condition, which both steps share so that they select lines
 * alike. The steps run in that order, since building a summary also empties the list; marks are
 * then toggled and read from orderspec alone. rantorPerKund stands apart and reads the interest
 * lines straight from the server.
 */
#include "orders/ordersamman.h"

#include "core/databas.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Where a kind's documents are: the table, its date and number columns, and the order type it is limited
// to (empty: every type). Only these names reach the statements.
struct Kalla {
    QString tabell, datum, nummer, ordertyp;
};

Kalla kalla(Sammanstallningstyp t) {
    switch (t) {
    case Sammanstallningstyp::Order:
        return {u"Ordrar"_s, u"Orderdatum"_s, u"Ordernummer"_s, u"Standard"_s};
    case Sammanstallningstyp::Foljesedel:
        return {u"Foljesedlar"_s, u"Foljesedeldatum"_s, u"Foljesedelnummer"_s, {}};
    case Sammanstallningstyp::Offert:
        return {u"Ordrar"_s, u"Orderdatum"_s, u"Ordernummer"_s, u"Offert"_s};
    case Sammanstallningstyp::Aterkommande:
        return {u"Ordrar"_s, u"Orderdatum"_s, u"Ordernummer"_s, u"Återkommande"_s};
    case Sammanstallningstyp::Historik:
        return {u"Orderarkiv"_s, u"Regdatum"_s, u"Rakningsnummer"_s, {}};
    case Sammanstallningstyp::Ranta:
        // Leaves the switch so that the return below serves it, as it does a value outside the
        // enumeration.
        break;
    }
    return {u"Drojsranta"_s, u"Orderdatum"_s, u"Ordernummer"_s, {}};
}

// The kind's lines of the company in the range, as a condition and its values.
QString villkor(const Kalla& k, const Session& s, const QString& from, const QString& tom, Parametrar& p) {
    QString v = u"clientid = ? AND %1 >= ? AND %1 <= ?"_s.arg(k.datum);
    // The values must stand in the order of the question marks, and anything p held is replaced.
    // For Order that makes four: company, from, tom and "Standard". A caller that adds a condition
    // appends its value last.
    p = {s.klientid, from, tom};
    if (!k.ordertyp.isEmpty()) {
        v += u" AND Ordertyp = ?"_s;
        p.append(k.ordertyp);
    }
    return v;
}

const QString belopp = u"SUM(Antal * Prisfaktor * apris)"_s;

} // namespace

Sammanstallningstyp forvaldtyp(const Session& s) {
    return s.ftgfaktfolj != 0 ? Sammanstallningstyp::Foljesedel : Sammanstallningstyp::Order;
}

bool sammanfogas(Sammanstallningstyp t) {
    return t == Sammanstallningstyp::Order || t == Sammanstallningstyp::Foljesedel;
}

QString franDatum(const QString& arbetsdatum) {
    // left(10) drops a time after the date. The step is 365 days and not a calendar year:
    // "2024-12-31" gives "2024-01-01", as 2024 is a leap year. A text that is no ISO date gives an
    // empty text.
    return QDate::fromString(arbetsdatum.left(10), Qt::ISODate).addDays(-365).toString(Qt::ISODate);
}

void byggsammanstallning(const Session& s, Sammanstallningstyp t, const QString& from, const QString& tom) {
    // Both tables are emptied before the server is asked, so a failed read cannot leave the former
    // summary or its marks standing under the new choice.
    lokalskrivning(s, u"DELETE FROM orderspec"_s);
    lokalskrivning(s, u"DELETE FROM ordersamman"_s);
    const Kalla k = kalla(t);
    Parametrar p;
    const QString v = villkor(k, s, from, tom, p);
    // The three texts go into one arg call, which fills the places in a single pass; a percent
    // sign inside one of them is not taken for a place.
    const Resultat r = serverlasningEllerFel(
        s,
        u"SELECT Kundnummer, Kundnamn, %1 AS SummaBelopp FROM %2 WHERE %3 "
        "GROUP BY Kundnummer, Kundnamn ORDER BY Kundnamn NULLS FIRST, Kundnummer NULLS FIRST"_s.arg(
            belopp, k.tabell, v),
        p);
    Transaktion tr(lokaldatabas(s));
    for (int i = 0; i < r.antal(); ++i)
        lokalskrivning(s, u"INSERT INTO ordersamman (Kundnr, Kundnamn, summa) VALUES (?, ?, ?)"_s,
                       {r.text(i, u"Kundnummer"), r.text(i, u"Kundnamn"), r.tal(i, u"SummaBelopp")});
    tr.commit();
}

double sammanstallningssumma(const Session& s) {
    const Resultat r = lokallasning(s, u"SELECT SUM(summa) AS s FROM ordersamman"_s);
    return r.tom() ? 0 : r.tal(0, u"s");
}

void listadokument(const Session& s, Sammanstallningstyp t, const QString& from, const QString& tom,
                   const QString& kundnr) {
    lokalskrivning(s, u"DELETE FROM orderspec"_s);
    const Kalla k = kalla(t);
    Parametrar p;
    // The customer is chosen by number alone, while the summary also groups by name. A number
    // stored under two names has two summary rows, and each of them leads to the same list.
    const QString v = villkor(k, s, from, tom, p) + u" AND Kundnummer = ?"_s;
    p.append(kundnr);
    const Resultat r = serverlasningEllerFel(
        s,
        u"SELECT %1 AS ID, %2 AS DATUM, Markning, %3 AS SummaBelopp FROM %4 WHERE %5 "
        "GROUP BY %1, %2, Markning ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, Markning NULLS FIRST"_s.arg(
            k.nummer, k.datum, belopp, k.tabell, v),
        p);
    Transaktion tr(lokaldatabas(s));
    for (int i = 0; i < r.antal(); ++i)
        lokalskrivning(
            s, u"INSERT INTO orderspec (ID, DATUM, MARKNING, STATUS, summa) VALUES (?, ?, ?, 'X', ?)"_s,
            {r.text(i, u"ID"), r.text(i, u"DATUM"), r.text(i, u"Markning"), r.tal(i, u"SummaBelopp")});
    tr.commit();
}

void vaxlamarkering(const Session& s, int64_t rad) {
    // The toggle is one statement, so the mark need not be read first; a rad that matches no row
    // changes nothing.
    lokalskrivning(
        s, u"UPDATE orderspec SET STATUS = CASE WHEN STATUS = 'X' THEN '' ELSE 'X' END WHERE rowid = ?"_s,
        {qlonglong(rad)});
}

QStringList markeradedokument(const Session& s) {
    const Resultat r = lokallasning(s, u"SELECT ID, STATUS FROM orderspec ORDER BY rowid"_s);
    QStringList ut;
    for (int i = 0; i < r.antal(); ++i) {
        const QString id = r.text(i, u"ID");
        // One marked row is enough: 1001 marked, 1001 unmarked and 1002 marked give 1001 and 1002.
        // To leave a document out, all its rows must be unmarked.
        if (r.text(i, u"STATUS") == u"X" && !ut.contains(id)) ut.append(id);
    }
    return ut;
}

QHash<QString, QList<Rantarad>> rantorPerKund(const Session& s) {
    const Resultat r = serverlasningEllerFel(
        s,
        u"SELECT * FROM Drojsranta WHERE clientid = ? ORDER BY Kundnummer NULLS FIRST, Ordning NULLS FIRST"_s,
        {s.klientid});
    // Paired with the rows of r by index below, so rantarader must give one entry per row in the
    // same order. Each customer's list then keeps the order of Ordning.
    const QList<Rantarad> rader = rantarader(r);
    QHash<QString, QList<Rantarad>> ut;
    for (int i = 0; i < r.antal(); ++i)
        ut[r.text(i, u"Kundnummer")].append(rader[i]);
    return ut;
}
