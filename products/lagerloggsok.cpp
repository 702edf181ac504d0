/*
 * Fills the local work table lagerlogg with one company's stock movements and totals it. The total
 * reads whatever the latest search left, so summeralagerlogg belongs after soklagerlogg.
 */
#include "products/lagerloggsok.h"

#include "core/databas.h"
#include "core/timglas.h"

QString ettArFore(const QString& arbetsdatum) {
    bool ok = false;
    const int ar = arbetsdatum.left(4).toInt(&ok);
    // A date that does not begin with a year gives an empty text, not a date.
    if (!ok) return {};
    return QStringLiteral("%1").arg(ar - 1, 4, 10, QLatin1Char('0')) + arbetsdatum.mid(4, 6);
}

int soklagerlogg(const Session& s, const QString& text, bool idsok, bool ettAr) {
    Timglas timglas;
    QString sql =
        QStringLiteral("SELECT prodnr, Datum, ID, Antal FROM lagerlogg WHERE clientid = ? AND %1")
            .arg(borjarMedVillkor(serverbackend(s), idsok ? QStringLiteral("ID") : QStringLiteral("prodnr")));
    Parametrar p{s.klientid, borjarMedVarde(text)};
    if (ettAr) {
        sql += QStringLiteral(" AND Datum > ?");
        p << ettArFore(s.arbetsdatum);
    }
    sql += QStringLiteral(" ORDER BY Datum DESC NULLS LAST");
    try {
        return arbetstabellkopia(s, QStringLiteral("lagerlogg"), sql, p);
    } catch (const DbFel&) {
        // Emptied so that summeralagerlogg cannot total an earlier search's rows; if that fails
        // too, the result is still 0.
        try {
            lokalskrivning(s, QStringLiteral("DELETE FROM lagerlogg"));
        } catch (const DbFel&) {
        }
        return 0;
    }
}

std::optional<double> summeralagerlogg(const Session& s) {
    const Resultat r =
        lokallasning(s, QStringLiteral("SELECT COUNT(*) AS n, SUM(antal) AS summa FROM lagerlogg"));
    // SUM over no rows is null, so the count separates an empty table from movements that cancel
    // out to 0.
    if (!r.ok() || r.tom() || r.heltal(0, QStringLiteral("n")) == 0) return std::nullopt;
    return r.tal(0, QStringLiteral("summa"));
}
