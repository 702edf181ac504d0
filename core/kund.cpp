#include "core/kund.h"

#include "core/databas.h"
#include "core/postfalt.h"
#include "core/postlas.h"

namespace {

const QString framat = QStringLiteral("Framåt");
const QString bakat = QStringLiteral("Bakåt");

// The statement that finds the customer of a lookup, and its values after the company.
struct Urval {
    QString villkor;
    QString ordning;
    Parametrar varden;
};

Urval valjUrval(const Session& s, const QString& t, const QString& nyckeltyp, const QString& riktning) {
    const QString nummerUpp = QStringLiteral("Kundnummer");
    const QString nummerNed = QStringLiteral("Kundnummer DESC");
    const QString namnUpp = QStringLiteral("Kundnamn, Kundnummer");
    const QString namnNed = QStringLiteral("Kundnamn DESC, Kundnummer DESC");
    if (nyckeltyp == QLatin1String("Kundnummer")) {
        if (riktning == framat) return {QStringLiteral("Kundnummer > ?"), nummerUpp, {t}};
        if (riktning == bakat) return {QStringLiteral("Kundnummer < ?"), nummerNed, {t}};
        return {QStringLiteral("Kundnummer >= ?"), nummerUpp, {t}};
    }
    if (nyckeltyp == QLatin1String("Kundnamn")) {
        // Browsing from the current customer steps through customers who share its name one by one, in
        // the order of name and then number: the next (or previous) pair after the current one.
        const bool franAktuell = t == s.aktkundnamn && !s.aktkundnummer.isEmpty();
        if (riktning == framat) {
            if (franAktuell)
                return {QStringLiteral("Kundnamn >= ? AND (Kundnamn > ? OR Kundnummer > ?)"),
                        namnUpp,
                        {t, t, s.senastkundnummer}};
            return {QStringLiteral("Kundnamn > ?"), namnUpp, {t}};
        }
        if (riktning == bakat) {
            if (franAktuell)
                return {QStringLiteral("Kundnamn <= ? AND (Kundnamn < ? OR Kundnummer < ?)"),
                        namnNed,
                        {t, t, s.senastkundnummer}};
            return {QStringLiteral("Kundnamn < ?"), namnNed, {t}};
        }
        return {QStringLiteral("Kundnamn >= ?"), namnUpp, {t}};
    }
    throw DbFel(QStringLiteral("Okänd söknyckel för kunder: \"%1\"").arg(nyckeltyp));
}

} // namespace

QString hamtakund(Session& s, const QString& soktext, const QString& nyckeltyp, const QString& riktning) {
    const Urval u = valjUrval(s, soktext, nyckeltyp, riktning);
    Parametrar p{s.klientid};
    p += u.varden;
    const Resultat r =
        serverlasning(s,
                      QStringLiteral("SELECT * FROM Kundreg WHERE clientid = ? AND %1 ORDER BY %2 LIMIT 1")
                          .arg(u.villkor, u.ordning),
                      p);
    if (!r.ok()) throw DbFel(r.fel());
    if (r.tom()) return QStringLiteral("Finns ej");

    // Every field is converted before any is replaced, so a value the record cannot hold leaves the
    // record as it was instead of half one customer and half another.
    Aktuellaposter k = s;
    auto txt = [&r](const char* kolumn) { return r.text(0, QLatin1String(kolumn)); };
    k.aktkundnummer = txt("Kundnummer");
    k.aktkundnamn = txt("Kundnamn");
    k.senastkundnummer = k.aktkundnummer;
    k.aktkundadress1 = txt("Adress1");
    k.aktkundadress2 = txt("Adress2");
    k.aktkundpostnummer = txt("Postnummer");
    k.aktkundort = txt("Ort");
    k.aktkundland = txt("Land");
    k.aktkundtelefon = txt("Telefon");
    k.aktkundtelefax = txt("Telefax");
    k.aktkundlevadress1 = txt("Levadress1");
    k.aktkundlevadress2 = txt("Levadress2");
    k.aktkundlevadress3 = txt("Levadress3");
    k.aktkundrabattmall = txt("Rabattmall");
    k.aktkundgrundnominering = kortHeltal(r, 0, QStringLiteral("Grundnominering"));
    k.aktkundkomment1 = txt("Komment1");
    k.aktkundkomment2 = txt("Komment2");
    k.aktkundkontaktperson = txt("Kontaktperson");
    k.aktkundleveranssatt = txt("Leveranssatt");
    k.aktkundkreditdagar = kortHeltal(r, 0, QStringLiteral("Kreditdagar"));
    k.aktkundrabatt = r.tal(0, QStringLiteral("Rabatt"));
    k.aktkundsaljare = txt("Saljare");
    k.aktkundkreditstatus = txt("Kreditstatus");
    k.aktkundgrupp = txt("Kundgrupp");
    k.aktkundtyp = txt("Kundtyp");
    k.aktkunddistrikt = txt("Distrikt");
    k.aktkundregnr = txt("Regnr");
    k.aktkundvaluta = txt("Valuta");
    k.aktkundfakturatyp = txt("Fakturatyp");
    k.aktkundfakturaperiod = txt("Fakturaperiod");
    k.aktkundkreditgrans = beloppSomText(r.belopp(0, QStringLiteral("Kreditgrans")));
    k.aktkundutnyttjadkredit = r.belopp(0, QStringLiteral("Utnyttjadkredit"));
    k.aktkundlosen = txt("losen");
    k.aktkundemail = txt("email");
    k.aktkundsenfakt = txt("Senfakt");
    k.aktkundserieantal = kortHeltal(r, 0, QStringLiteral("Serieantal"));
    k.aktkundseriesenast = r.tal(0, QStringLiteral("Seriesenast"));
    static_cast<Aktuellaposter&>(s) = std::move(k);
    return QStringLiteral("JA");
}

void sparakund(const Session& s, const QString& kundnummer) {
    // Converted before anything is written: a credit limit that is no number saves nothing.
    const Money kreditgrans = textSomBelopp(s.aktkundkreditgrans, QStringLiteral("Kreditgräns"));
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
    Transaktion t(s);
    lasposten(s, QStringLiteral("Kundreg"), kundnummer);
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
