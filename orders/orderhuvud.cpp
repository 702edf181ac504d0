/*
 * Carries the customer held in Aktuellaposter into the texts of the order header, and empties that
 * state when the order is to have no customer. kundrubriker builds a fresh Kundhuvud on each call
 * and writes back to the shared state in one place, the currency. The two lookups at the end
 * report a miss through their return value: no name for an unknown code, an empty text for a
 * series without a number.
 */
#include "orders/orderhuvud.h"

#include "core/nummerserie.h"
#include "orders/ordertal.h"

Kundhuvud kundrubriker(Aktuellaposter& a) {
    Kundhuvud h;
    h.kundnummer = a.aktkundnummer;
    // Taken before the empty currency is replaced below, so an empty one stays empty here while
    // valut shows "(SEK)". The replacement stays in a, so a second call on the same customer gives
    // "SEK" here too.
    h.v = a.aktkundvaluta;
    h.kundnamn = a.aktkundnamn;
    h.adress1 = a.aktkundadress1;
    h.adress2 = a.aktkundadress2;
    h.postnummer = a.aktkundpostnummer;
    h.ort = a.aktkundort;
    h.land = a.aktkundland;
    h.kundtelefon = a.aktkundtelefon;
    h.kundtelefax = a.aktkundtelefax;
    h.prislistanr = a.aktkundgrundnominering;
    if (a.aktkundvaluta.isEmpty()) a.aktkundvaluta = QStringLiteral("SEK");
    h.valut = QStringLiteral("(") + a.aktkundvaluta + QStringLiteral(")");
    h.kundkontaktperson = a.aktkundkontaktperson;
    h.nsernr = taltext(a.aktkundseriesenast);
    h.seriesenast = a.aktkundseriesenast;
    h.leveranssatt = a.aktkundleveranssatt;
    h.kreditdagar = QString::number(a.aktkundkreditdagar);
    h.exrabatt = taltext(a.aktkundrabatt);
    h.orderlevadress1 = a.aktkundlevadress1;
    h.orderlevadress2 = a.aktkundlevadress2;
    h.orderlevadress3 = a.aktkundlevadress3;
    h.antser = QString::number(a.aktkundserieantal);
    // Overrides the plain last period set above, but only for a customer with periods. With 12
    // periods, last 3 gives "4", and last 12 gives 13, which is past the end and starts over at
    // "1".
    if (a.aktkundserieantal > 0) {
        const double nasta = a.aktkundseriesenast + 1;
        h.nsernr = nasta > a.aktkundserieantal ? QStringLiteral("1") : taltext(nasta);
    }
    h.ertordernr = a.aktkundkomment2;
    if (a.aktkundtyp == QStringLiteral("Ej aktiv"))
        h.meddelanden.append(QStringLiteral("Ej aktiv kund - Kontakta ekonomiavdelningen!"));
    if (a.aktkundkreditstatus == QStringLiteral("Stopp"))
        h.meddelanden.append(QStringLiteral("Kreditstopp - Kontakta ekonomiavdelningen!"));
    // Excludes "Stopp", since both test the same field, but can follow the message for an inactive
    // customer.
    if (a.aktkundkreditstatus == QStringLiteral("Varning")) {
        h.meddelanden.append(QStringLiteral("Kontakta ekonomiavdelningen!"));
        h.kreditvarning = true;
    }
    return h;
}

void nollakund(Aktuellaposter& a) {
    // Pointers to the fields themselves, so clear() empties a and not copies. A text field left
    // out of this list would keep its value into the next customer.
    for (QString* t :
         {&a.aktkundnummer,       &a.aktkundnamn,          &a.aktkundadress1,      &a.aktkundadress2,
          &a.aktkundpostnummer,   &a.aktkundort,           &a.aktkundland,         &a.aktkundtelefon,
          &a.aktkundtelefax,      &a.aktkundlevadress1,    &a.aktkundlevadress2,   &a.aktkundlevadress3,
          &a.aktkundrabattmall,   &a.aktkundkomment1,      &a.aktkundkomment2,     &a.aktkundkontaktperson,
          &a.aktkundleveranssatt, &a.aktkundsaljare,       &a.aktkundkreditstatus, &a.aktkundgrupp,
          &a.aktkundtyp,          &a.aktkunddistrikt,      &a.aktkundregnr,        &a.aktkundvaluta,
          &a.aktkundfakturatyp,   &a.aktkundfakturaperiod, &a.aktkundkreditgrans,  &a.aktkundlosen,
          &a.aktkundemail,        &a.aktkundsenfakt})
        t->clear();
    a.aktkundgrundnominering = 0;
    a.aktkundkreditdagar = 0;
    a.aktkundrabatt = 0;
    a.aktkundutnyttjadkredit = Money{};
    a.aktkundserieantal = 0;
    a.aktkundseriesenast = 0;
    a.prislistanr = 0;
}

std::optional<QString> saljarnamn(const QList<Varref>& lista, const QString& kod) {
    for (const Varref& r : lista) {
        // Tested before the comparison, so an empty kod gives nothing instead of matching the
        // blank entry.
        if (r.refkod.isEmpty()) break;
        if (r.refkod == kod) return r.varref;
    }
    return std::nullopt;
}

QString nastanummer(Session& s, const QString& serie) {
    const auto n = hamtanummerserie(s, serie);
    return n ? QString::number(*n) : QString();
}
