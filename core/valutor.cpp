/*
 * Reads and replaces the rates in valutareg, and checks a typed rate before it is stored.
 * sparavaluta does not test the rate itself, so callers pass typed text through tolkakurs first.
 */
#include "core/valutor.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/session.h"

#include <cmath>

QStringList getvalutor(const Session& s) {
    const Resultat r =
        serverlasning(s, QStringLiteral("SELECT ValutaID FROM valutareg ORDER BY ValutaID NULLS FIRST"));
    if (!r.ok()) throw r.dbfel();
    QStringList ider;
    for (int i = 0; i < r.antal(); ++i) {
        const QString id = r.text(i, QStringLiteral("ValutaID"));
        // An empty id sorts first; it must not hide the currencies after it.
        if (!id.trimmed().isEmpty()) ider.append(id);
    }
    return ider;
}

std::optional<double> tolkakurs(const QString& text) {
    QString t = text.trimmed();
    sqlvarde(t);
    bool ok = false;
    const double kurs = t.toDouble(&ok);
    if (!ok || !std::isfinite(kurs) || !(kurs > 0)) return std::nullopt;
    return kurs;
}

void sparavaluta(const Session& s, const QString& id, double kurs) {
    Transaktion t(s);
    // Deleting first lets a new id and a changed rate take the same path.
    serverskrivning(s, QStringLiteral("DELETE FROM valutareg WHERE ValutaID = ?"), {id});
    serverskrivning(s, QStringLiteral("INSERT INTO valutareg (ValutaID, ValutaKoef) VALUES (?, ?)"),
                    {id, kurs});
    t.commit();
}
