#include "customers/kundurval.h"

#include "core/databas.h"
#include "customers/kundkort.h"

namespace {

// The invoices of one ledger table that count toward the turnover.
QString fakturor(const QString& tabell) {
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
    if (!r.ok()) throw DbFel(r.fel());
    return r.tom() ? Money() : r.belopp(0, QStringLiteral("summabelopp"));
}

} // namespace

Money kundfordran(const Session& s, const QString& kundnummer) {
    return summa(s, QStringLiteral("Kundres"), kundnummer);
}

Money kundfordranarkiv(const Session& s, const QString& kundnummer) {
    return summa(s, QStringLiteral("kundresark"), kundnummer);
}

QList<Kundrad> valjkunder(const Session& s, const Kundurval& u, bool medOmsattning) {
    const QString nyckel = u.namnordning ? QStringLiteral("k.Kundnamn") : QStringLiteral("k.Kundnummer");
    Parametrar p;
    QString fran = QStringLiteral("Kundreg k");
    QString oms = QStringLiteral("0");
    if (medOmsattning) {
        // Both ledgers summed per customer in one grouped query, joined to the customers: two sums per
        // customer would cost two round trips each.
        fran += QStringLiteral(
                    " LEFT JOIN (SELECT f.Kundnummer, SUM(f.Fakturabelopp) AS summa FROM (%1 UNION ALL %2) f "
                    "GROUP BY f.Kundnummer) o ON o.Kundnummer = k.Kundnummer")
                    .arg(fakturor(QStringLiteral("Kundres")), fakturor(QStringLiteral("kundresark")));
        oms = QStringLiteral("o.summa");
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
    for (const auto& [kolumn, varde] : filter) {
        if (varde->isEmpty()) continue;
        villkor += QStringLiteral(" AND k.%1 = ?").arg(QLatin1String(kolumn));
        p << *varde;
    }
    const Resultat r = serverlasning(
        s,
        QStringLiteral(
            "SELECT k.Kundnamn, k.Kundnummer, k.Adress1, k.Adress2, k.Postnummer, k.Ort, k.Land, k.Telefon, "
            "k.Telefax, k.Kontaktperson, k.Kreditdagar, k.Rabatt, k.Rabattmall, k.Grundnominering, k.Regnr, "
            "k.Kundtyp, k.Kundgrupp, k.Levadress1, k.Levadress2, k.Levadress3, %1 AS omsattning "
            "FROM %2 WHERE %3 ORDER BY %4")
            .arg(oms, fran, villkor, nyckel),
        p);
    if (!r.ok()) throw DbFel(r.fel());
    QList<Kundrad> rader;
    rader.reserve(r.antal());
    for (int i = 0; i < r.antal(); ++i) {
        auto t = [&](const char* kolumn) { return r.text(i, QLatin1String(kolumn)); };
        Kundrad k;
        k.Kundnamn = t("Kundnamn");
        k.Kundnummer = t("Kundnummer");
        k.Adress1 = t("Adress1");
        k.Adress2 = t("Adress2");
        k.Postnummer = t("Postnummer");
        k.Ort = t("Ort");
        k.Land = t("Land");
        k.Telefon = t("Telefon");
        k.Telefax = t("Telefax");
        k.Kontaktperson = t("Kontaktperson");
        k.Kreditdagar = r.tal(i, QStringLiteral("Kreditdagar"));
        k.Rabatt = r.tal(i, QStringLiteral("Rabatt"));
        k.Grundnominering = r.tal(i, QStringLiteral("Grundnominering"));
        k.Rabattmall = t("Rabattmall");
        k.Regnr = t("Regnr");
        k.Kundtyp = t("Kundtyp");
        k.Kundgrupp = t("Kundgrupp");
        k.Levadress1 = t("Levadress1");
        k.Levadress2 = t("Levadress2");
        k.Levadress3 = t("Levadress3");
        k.omsattning = r.belopp(i, QStringLiteral("omsattning"));
        rader.append(k);
    }
    return rader;
}
