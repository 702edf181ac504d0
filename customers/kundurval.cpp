/*
 * Selects customers by a key range and filters, and sums what they were invoiced from arsborjan
 * through arbetsdatum. valjkunder takes both the statement and its values from kundurvalsfraga and
 * turns the rows into Kundrad records. The turnover can come with that statement, or for one
 * customer at a time from kundfordran and kundfordranarkiv, which run the same sum over the open
 * and the paid ledger. The placeholders are positional, so values must be appended in the order in
 * which their question marks stand in the finished statement.
 */
#include "customers/kundurval.h"

#include "core/databas.h"
#include "customers/kundkort.h"

namespace {

// The invoices of one ledger table that count toward the turnover.
QString fakturor(const QString& tabell) {
    // Each use of this text takes three values: company, first date and last date.
    return QStringLiteral("SELECT Kundnummer, Fakturabelopp FROM %1 WHERE clientid = ? AND Fakturadatum >= ? "
                          "AND Fakturadatum <= ?")
        .arg(tabell);
}

Money summa(const Session& s, const QString& tabell, const QString& kundnummer) {
    const Resultat r = serverlasning(
        s,
        QStringLiteral(
            "SELECT SUM(Fakturabelopp) AS summabelopp FROM %1 WHERE clientid = ? AND Kundnummer = ? "
            "AND Fakturadatum >= ? AND Fakturadatum <= ?")
            .arg(tabell),
        {s.klientid, kundnummer, s.arsborjan, s.arbetsdatum});
    if (!r.ok()) throw r.dbfel();
    // A SUM without GROUP BY gives one row even when no invoice matches, its value then NULL.
    return r.tom() ? Money() : r.belopp(0, QStringLiteral("summabelopp"));
}

} // namespace

Money kundfordran(const Session& s, const QString& kundnummer) {
    return summa(s, QStringLiteral("Kundres"), kundnummer);
}

Money kundfordranarkiv(const Session& s, const QString& kundnummer) {
    return summa(s, QStringLiteral("kundresark"), kundnummer);
}

Kundurvalsfraga kundurvalsfraga(const Session& s, const Kundurval& u, bool medOmsattning) {
    const QString nyckel = u.namnordning ? QStringLiteral("k.Kundnamn") : QStringLiteral("k.Kundnummer");
    Parametrar p;
    QString fran = QStringLiteral("Kundreg k");
    QString oms = QStringLiteral("0");
    // The LEFT JOIN keeps customers without invoices in the list. UNION ALL is needed because a
    // plain UNION would merge two invoices of the same customer and amount into one and lower the
    // sum.
    if (medOmsattning) {
        // Both ledgers summed per customer in one grouped query, joined to the customers: two sums per
        // customer would cost two round trips each.
        fran += QStringLiteral(
                    " LEFT JOIN (SELECT f.Kundnummer, SUM(f.Fakturabelopp) AS summa FROM (%1 UNION ALL %2) f "
                    "GROUP BY f.Kundnummer) o ON o.Kundnummer = k.Kundnummer")
                    .arg(fakturor(QStringLiteral("Kundres")), fakturor(QStringLiteral("kundresark")));
        oms = QStringLiteral("o.summa");
        // The joined subquery stands before WHERE, so its six values, three for Kundres and then
        // three for kundresark, must come ahead of the condition's values.
        p << s.klientid << s.arsborjan << s.arbetsdatum << s.klientid << s.arsborjan << s.arbetsdatum;
    }
    QString villkor = QStringLiteral("k.clientid = ? AND %1 >= ? AND %1 <= ?").arg(nyckel);
    p << s.klientid << u.from << u.tom + urvalsgrans;
    if (!u.medEjAktiva) {
        // A customer without a type is active: only "Ej aktiv" marks an inactive one.
        villkor += QStringLiteral(" AND COALESCE(k.Kundtyp, '') <> ?");
        p << ejaktiv;
    }
    const std::pair<const char*, const QString*> filter[] = {{"Distrikt", &u.Distrikt},
                                                             {"Kundgrupp", &u.Kundgrupp},
                                                             {"Kundtyp", &u.Kundtyp},
                                                             {"Saljare", &u.Saljare}};
    // Column names come from the fixed list above and only the values are bound. A Kundtyp filter
    // of "Ej aktiv" finds nobody unless medEjAktiva is set, since the condition above excludes
    // that type.
    for (const auto& [kolumn, varde] : filter) {
        if (varde->isEmpty()) continue;
        villkor += QStringLiteral(" AND k.%1 = ?").arg(QLatin1String(kolumn));
        p << *varde;
    }
    return {
        QStringLiteral(
            "SELECT k.Kundnamn, k.Kundnummer, k.Adress1, k.Adress2, k.Postnummer, k.Ort, k.Land, k.Telefon, "
            "k.Telefax, k.Kontaktperson, k.Kreditdagar, k.Rabatt, k.Rabattmall, k.Grundnominering, k.Regnr, "
            "k.Kundtyp, k.Kundgrupp, k.Levadress1, k.Levadress2, k.Levadress3, %1 AS omsattning "
            "FROM %2 WHERE %3 ORDER BY %4 NULLS FIRST, k.Kundnummer NULLS FIRST")
            .arg(oms, fran, villkor, nyckel),
        p};
}

QList<Kundrad> valjkunder(const Session& s, const Kundurval& u, bool medOmsattning) {
    // Read row by row into the list; the columns come in the order of the statement.
    const Kundurvalsfraga f = kundurvalsfraga(s, u, medOmsattning);
    Radlasning r(s, f.sql, f.varden);
    // These positions must follow the SELECT list of kundurvalsfraga exactly: a column added or
    // moved there shifts every later field here without an error. Rabattmall, for example, comes
    // before Grundnominering.
    enum {
        Namn,
        Nummer,
        Adr1,
        Adr2,
        Postnr,
        Ort,
        Land,
        Tel,
        Fax,
        Kontakt,
        Kreditdagar,
        Rabatt,
        Mall,
        Grundnom,
        Regnr,
        Typ,
        Grupp,
        Lev1,
        Lev2,
        Lev3,
        Oms
    };
    QList<Kundrad> rader;
    while (r.nasta()) {
        Kundrad k;
        k.Kundnamn = r.text(Namn);
        k.Kundnummer = r.text(Nummer);
        k.Adress1 = r.text(Adr1);
        k.Adress2 = r.text(Adr2);
        k.Postnummer = r.text(Postnr);
        k.Ort = r.text(Ort);
        k.Land = r.text(Land);
        k.Telefon = r.text(Tel);
        k.Telefax = r.text(Fax);
        k.Kontaktperson = r.text(Kontakt);
        k.Kreditdagar = r.tal(Kreditdagar);
        k.Rabatt = r.tal(Rabatt);
        k.Grundnominering = r.tal(Grundnom);
        k.Rabattmall = r.text(Mall);
        k.Regnr = r.text(Regnr);
        k.Kundtyp = r.text(Typ);
        k.Kundgrupp = r.text(Grupp);
        k.Levadress1 = r.text(Lev1);
        k.Levadress2 = r.text(Lev2);
        k.Levadress3 = r.text(Lev3);
        // Without medOmsattning this column is the constant 0 from the statement.
        k.omsattning = r.belopp(Oms);
        rader.append(k);
    }
    return rader;
}
