/*
 * Stores an order's three delivery lines and decides which lines the delivery-address window
 * shows. laddalevadress reads the stored row through the session's levadressrad fields, and
 * ordernummerTaget tells whether the order number is already used. Only then does a stored address
 * win over the lines of the order in progress.
 */
#include "customers/levadress.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/leverantor.h"
#include "core/nummerserie.h"

void sparalevadress(const Session& s, const QString& ordernummer, const QString& rad1, const QString& rad2,
                    const QString& rad3) {
    // Delete and insert share a transaction, so a failed insert leaves the old address in place.
    Transaktion t(s);
    serverskrivning(s, QStringLiteral("DELETE FROM Levadress WHERE clientid = ? AND Ordernummer = ?"),
                    {s.klientid, ordernummer});
    serverskrivning(
        s,
        QStringLiteral("INSERT INTO Levadress (clientid, Ordernummer, Levadress1, Levadress2, Levadress3) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {s.klientid, ordernummer, kapaText(rad1, levadressBredd), kapaText(rad2, levadressBredd),
         kapaText(rad3, levadressBredd)});
    t.commit();
}

void sparaorderlevadress(const Session& s, const QString& ordernummer, const Orderlevadress& o) {
    sparalevadress(s, ordernummer, o.orderlevadress1, o.orderlevadress2, o.orderlevadress3);
}

bool ordernummerTaget(const std::optional<int64_t>& nasta, const QString& ordernummer) {
    // An order without a number has nothing to be stored under yet.
    if (ordernummer.trimmed().isEmpty()) return false;
    bool ok = false;
    const qlonglong nummer = ordernummer.trimmed().toLongLong(&ok);
    if (!ok || !nasta) return true;
    // With 5003 next in the series, 5002 is taken and 5003 is not.
    return *nasta > nummer;
}

Levadressvisning laddalevadress(Session& s, const QString& ordernummer, const Orderlevadress& o) {
    // Emptied first so that lines from an earlier order cannot pass the test below.
    s.levadressrad1.clear();
    s.levadressrad2.clear();
    s.levadressrad3.clear();
    const std::optional<int64_t> nasta = hamtanummerserie(s, serie::ordernummer);
    hamtalevadress(s, ordernummer);
    Levadressvisning v;
    v.taget = ordernummerTaget(nasta, ordernummer);
    // A stored address with an empty first line counts as none.
    if (v.taget && !s.levadressrad1.isEmpty()) {
        v.rad1 = s.levadressrad1;
        v.rad2 = s.levadressrad2;
        v.rad3 = s.levadressrad3;
        v.lagrad = true;
    } else {
        v.rad1 = o.orderlevadress1;
        v.rad2 = o.orderlevadress2;
        v.rad3 = o.orderlevadress3;
    }
    return v;
}
