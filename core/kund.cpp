/*
 * Looks up a customer of the logged-in company into the session, and writes the session's customer
 * back to Kundreg. A lookup turns search text, key type and direction into a condition and a sort
 * order, takes the first row and fills the aktkund fields; sparakund later stores those same
 * fields. Each successful lookup also sets senastkundnummer, which the next search by name passes
 * on to namnsteg.
 */
#include "core/kund.h"

#include "core/databas.h"
#include "core/namnsteg.h"
#include "core/postfalt.h"
#include "core/postlas.h"

#include <cmath>
#include <limits>

namespace {

const QString framat = QStringLiteral("Framåt");
const QString bakat = QStringLiteral("Bakåt");

// The statement that finds the customer of a lookup, and its values after the company.
using Urval = Namnsteg;

// Pairs a condition with the order that puts the wanted customer first, since the lookup reads one
// row. With customers 100, 200 and 300 and the text 200, "Framåt" gives 300, "Bakåt" gives 100 and
// a plain search gives 200; a plain search for 250 gives 300.
Urval valjUrval(const Session& s, const QString& t, const QString& nyckeltyp, const QString& riktning) {
    const QString nummerUpp = QStringLiteral("Kundnummer NULLS FIRST");
    // Descending, so that the first row below the text is the nearest one; ascending order would
    // give the lowest number in the register.
    const QString nummerNed = QStringLiteral("Kundnummer DESC NULLS LAST");
    if (nyckeltyp == QLatin1String("Kundnummer")) {
        if (riktning == framat) return {QStringLiteral("Kundnummer > ?"), nummerUpp, {t}};
        if (riktning == bakat) return {QStringLiteral("Kundnummer < ?"), nummerNed, {t}};
        return {QStringLiteral("Kundnummer >= ?"), nummerUpp, {t}};
    }
    if (nyckeltyp == QLatin1String("Kundnamn")) {
        // True only while a customer is loaded and the search text is still that customer's name.
        // Several customers may share a name, so the name alone does not tell which of them a step
        // starts from.
        const bool franAktuell = t == s.aktkundnamn && !s.aktkundnummer.isEmpty();
        return namnsteg(QStringLiteral("Kundnamn"), QStringLiteral("Kundnummer"), t, riktning, franAktuell,
                        s.senastkundnummer);
    }
    throw DbFel(QStringLiteral("Okänd söknyckel för kunder: \"%1\"").arg(nyckeltyp));
}

} // namespace

// A failed read throws instead of giving false, so false means that the register was read and held
// no such customer.
bool kundFinns(const Session& s, const QString& kundnummer) {
    const Resultat r =
        serverlasning(s, QStringLiteral("SELECT 1 FROM Kundreg WHERE clientid = ? AND Kundnummer = ? LIMIT 1"),
                      {s.klientid, kundnummer});
    if (!r.ok()) throw r.dbfel();
    return !r.tom();
}

QString hamtakund(Session& s, const QString& soktext, const QString& nyckeltyp, const QString& riktning) {
    const Urval u = valjUrval(s, soktext, nyckeltyp, riktning);
    // The company's question mark stands first in the statement, so its value must come first,
    // followed by those of the condition. The search text travels only as a value, never as part
    // of the SQL.
    Parametrar p{s.klientid};
    p += u.varden;
    // The row is read straight into the record, each column by its place.
    Radlasning r(s,
                 QStringLiteral("SELECT * FROM Kundreg WHERE clientid = ? AND %1 ORDER BY %2 LIMIT 1")
                     .arg(u.villkor, u.ordning),
                 p);
    // Nothing in the session has been touched yet, so the current customer stays.
    if (!r.nasta()) return QStringLiteral("Finns ej");
    auto kol = [&r](const char16_t* kolumn) { return r.kolumn(QStringView(kolumn)); };
    auto kort = [&](const char16_t* kolumn) {
        // Rounds to a whole number, halves to the even neighbour in the default rounding mode:
        // 30.5 becomes 30 and 31.5 becomes 32.
        const double v = std::nearbyint(r.tal(kol(kolumn)));
        // Written as "not within the range" so that a NaN, which fails both comparisons, is
        // refused as well. A value of 40000 is refused because the field ends at 32767.
        if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max()))
            throw DbFel(QStringLiteral("Spill: %1 rymmer inte %2").arg(QStringView(kolumn)).arg(v, 0, 'g', 15),
                        6);
        return static_cast<int16_t>(v);
    };
    // Every field that can fail is converted before any is replaced, so a value the record cannot hold
    // leaves the record as it was instead of half one customer and half another; texts always convert.
    const int16_t grundnominering = kort(u"Grundnominering");
    const int16_t kreditdagar = kort(u"Kreditdagar");
    const double rabatt = r.tal(kol(u"Rabatt"));
    // The credit limit is held as text in the record, and sparakund turns it back into an amount;
    // the used credit on the next line stays an amount throughout.
    const QString kreditgrans = beloppSomText(r.belopp(kol(u"Kreditgrans")));
    const Money utnyttjad = r.belopp(kol(u"Utnyttjadkredit"));
    const int16_t serieantal = kort(u"Serieantal");
    const double seriesenast = r.tal(kol(u"Seriesenast"));
    auto txt = [&](const char16_t* kolumn) { return r.text(kol(kolumn)); };
    s.aktkundnummer = txt(u"Kundnummer");
    s.aktkundnamn = txt(u"Kundnamn");
    s.senastkundnummer = s.aktkundnummer;
    s.aktkundadress1 = txt(u"Adress1");
    s.aktkundadress2 = txt(u"Adress2");
    s.aktkundpostnummer = txt(u"Postnummer");
    s.aktkundort = txt(u"Ort");
    s.aktkundland = txt(u"Land");
    s.aktkundtelefon = txt(u"Telefon");
    s.aktkundtelefax = txt(u"Telefax");
    s.aktkundlevadress1 = txt(u"Levadress1");
    s.aktkundlevadress2 = txt(u"Levadress2");
    s.aktkundlevadress3 = txt(u"Levadress3");
    s.aktkundrabattmall = txt(u"Rabattmall");
    s.aktkundgrundnominering = grundnominering;
    s.aktkundkomment1 = txt(u"Komment1");
    s.aktkundkomment2 = txt(u"Komment2");
    s.aktkundkontaktperson = txt(u"Kontaktperson");
    s.aktkundleveranssatt = txt(u"Leveranssatt");
    s.aktkundkreditdagar = kreditdagar;
    s.aktkundrabatt = rabatt;
    s.aktkundsaljare = txt(u"Saljare");
    s.aktkundkreditstatus = txt(u"Kreditstatus");
    s.aktkundgrupp = txt(u"Kundgrupp");
    s.aktkundtyp = txt(u"Kundtyp");
    s.aktkunddistrikt = txt(u"Distrikt");
    s.aktkundregnr = txt(u"Regnr");
    s.aktkundvaluta = txt(u"Valuta");
    s.aktkundfakturatyp = txt(u"Fakturatyp");
    s.aktkundfakturaperiod = txt(u"Fakturaperiod");
    s.aktkundkreditgrans = kreditgrans;
    s.aktkundutnyttjadkredit = utnyttjad;
    s.aktkundlosen = txt(u"losen");
    s.aktkundemail = txt(u"email");
    s.aktkundsenfakt = txt(u"Senfakt");
    s.aktkundserieantal = serieantal;
    s.aktkundseriesenast = seriesenast;
    return QStringLiteral("JA");
}

// Saves by deleting the row of kundnummer and inserting a new one under aktkundnummer, so the two
// may differ: with 100 and 200, customer 100 is stored again as 200. The new row holds only what
// the INSERT names, so a column added to Kundreg must also be added here and in hamtakund, or a
// save loses its value.
void sparakund(const Session& s, const QString& kundnummer) {
    // Converted before anything is written: a credit limit that is no number saves nothing.
    const Money kreditgrans = textSomBelopp(s.aktkundkreditgrans, QStringLiteral("Kreditgräns"));
    // The values are bound by position: their order must be that of the column list in the INSERT
    // below, 37 of each. Swapping two text fields would raise no error but store them in each
    // other's columns.
    const Parametrar varden{s.klientid,
                            s.aktkundnummer,
                            s.aktkundnamn,
                            s.aktkundadress1,
                            s.aktkundadress2,
                            s.aktkundpostnummer,
                            s.aktkundort,
                            s.aktkundland,
                            s.aktkundtelefon,
                            s.aktkundtelefax,
                            s.aktkundlevadress1,
                            s.aktkundlevadress2,
                            s.aktkundlevadress3,
                            s.aktkundrabattmall,
                            int(s.aktkundgrundnominering),
                            s.aktkundkomment1,
                            s.aktkundkomment2,
                            s.aktkundkontaktperson,
                            s.aktkundleveranssatt,
                            int(s.aktkundkreditdagar),
                            s.aktkundrabatt,
                            s.aktkundsaljare,
                            s.aktkundkreditstatus,
                            s.aktkundgrupp,
                            s.aktkundtyp,
                            s.aktkunddistrikt,
                            s.aktkundregnr,
                            s.aktkundvaluta,
                            s.aktkundfakturatyp,
                            s.aktkundfakturaperiod,
                            beloppVarde(kreditgrans),
                            beloppVarde(s.aktkundutnyttjadkredit),
                            s.aktkundlosen,
                            s.aktkundemail,
                            s.aktkundsenfakt,
                            int(s.aktkundserieantal),
                            s.aktkundseriesenast};
    // Opened before the lock and the delete, so that an exception from any later step leaves the
    // commit unreached and the old row in place.
    Transaktion t(s);
    lasposten(s, QStringLiteral("Kundreg"), kundnummer);
    // Deletes nothing when no customer has the number, so the same path also stores a new
    // customer.
    serverskrivning(s, QStringLiteral("DELETE FROM Kundreg WHERE Kundnummer = ? AND clientid = ?"),
                    {kundnummer, s.klientid});
    serverskrivning(
        s,
        QStringLiteral(
            "INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Adress1, Adress2, Postnummer, Ort, "
            "Land, Telefon, Telefax, Levadress1, Levadress2, Levadress3, Rabattmall, Grundnominering, "
            "Komment1, Komment2, Kontaktperson, Leveranssatt, Kreditdagar, Rabatt, Saljare, "
            "Kreditstatus, Kundgrupp, Kundtyp, Distrikt, Regnr, Valuta, Fakturatyp, Fakturaperiod, "
            "Kreditgrans, Utnyttjadkredit, losen, email, Senfakt, Serieantal, Seriesenast) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        varden);
    t.commit();
}
