/*
 * Sends a one-dash job to the printer set in skrivarerakning to open the cash drawer, and books
 * the opening in Kassabok through the same insert that other cash book rows can use; apart from
 * that it lists the machine's IPv4 addresses.
 */
#include "orders/kassalada.h"

#include "core/databas.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"

#include <QNetworkInterface>
#include <QTime>
#include <algorithm>

QStringList ipadresser(const QList<QHostAddress>& adresser) {
    QList<quint32> tal;
    for (const QHostAddress& a : adresser) {
        bool ok = false;
        const quint32 v = a.toIPv4Address(&ok);
        // An IPv6 address with no IPv4 form leaves ok false and is dropped.
        if (ok && !tal.contains(v)) tal.append(v);
    }
    std::sort(tal.begin(), tal.end());
    QStringList ut;
    for (quint32 v : tal)
        ut.append(QHostAddress(v).toString());
    return ut;
}

QStringList ipadresser() {
    return ipadresser(QNetworkInterface::allAddresses());
}

void kassabokreg(const Session& s, const QString& nummer, const QString& typ, const QString& varref,
                 Money belopp, Money moms) {
    serverskrivning(
        s,
        QStringLiteral("INSERT INTO Kassabok (clientid, Rakningsnummer, Datum, Varref, Belopp, TID, Typ, "
                       "Text, Moms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {s.klientid, nummer, s.arbetsdatum, varref, QVariant::fromValue(belopp),
         QTime::currentTime().toString(QStringLiteral("hh:mm")), typ, s.stationsbeteckning,
         QVariant::fromValue(moms)});
}

bool oppnalada(Session& s, bool& bokaoppning, const QString& varref) {
    valjdokumentskrivare(s, s.skrivarerakning);
    Skrivare p(s);
    p.sattJobbnamn(QStringLiteral("Kassalådan"));
    p.skrivtypsnittnormal();
    p.sattSkala(Skala::Twips);
    p.skrivtext(QStringLiteral("-"), 57, 0);
    const bool utskriven = p.avsluta();
    const bool boka = bokaoppning;
    // A false from the caller skips the booking of one opening only: the flag is set back before
    // the print result is tested, so a failed print uses it up too.
    bokaoppning = true;
    if (!utskriven) return false;
    if (boka) kassabokreg(s, kassaladeoppning, QStringLiteral("??"), varref, Money{}, Money{});
    return true;
}
