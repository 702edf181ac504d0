#include "core/produkt.h"

#include "core/databas.h"
#include "core/inmatning.h"
#include "core/klientversion.h"
#include "core/postfalt.h"
#include "core/postlas.h"

#include <QPair>

Money& Aktuellaposter::aktprodutpris(int lista) {
    switch (lista) {
    case 2:
        return aktprodutpris2;
    case 3:
        return aktprodutpris3;
    case 4:
        return aktprodutpris4;
    case 5:
        return aktprodutpris5;
    case 6:
        return aktprodutpris6;
    case 7:
        return aktprodutpris7;
    default:
        return aktprodutpris1;
    }
}

Money Aktuellaposter::aktprodutpris(int lista) const {
    return const_cast<Aktuellaposter*>(this)->aktprodutpris(lista);
}

namespace {

const QString framat = QStringLiteral("Framåt");
const QString bakat = QStringLiteral("Bakåt");
const QString fordrojdLage = QStringLiteral("Fördröjd");

bool webbdata(const Session& s, bool fordrojd) {
    return !fordrojd && specialversion::www(s);
}

struct Urval {
    QString villkor; // empty: any product of the company
    QString ordning;
    Parametrar varden;
};

Urval valjUrval(const QString& nyckel, const QString& nyckeltyp, const QString& riktning) {
    if (nyckeltyp == QLatin1String("Prodnummer")) {
        const QString upp = QStringLiteral("Prodnummer");
        if (nyckel.endsWith(u'-')) return {QStringLiteral("Prodnummer >= ?"), upp, {nyckel}};
        if (riktning == framat) return {QStringLiteral("Prodnummer > ?"), upp, {nyckel}};
        if (riktning == bakat)
            return {QStringLiteral("Prodnummer < ?"), QStringLiteral("Prodnummer DESC"), {nyckel}};
        return {QStringLiteral("Prodnummer = ?"), upp, {nyckel}};
    }
    if (nyckeltyp == QLatin1String("Prodnamn")) {
        const QString upp = QStringLiteral("Prodnamn");
        if (riktning == framat) return {QStringLiteral("Prodnamn > ?"), upp, {nyckel}};
        if (riktning == bakat)
            return {QStringLiteral("Prodnamn < ?"), QStringLiteral("Prodnamn DESC"), {nyckel}};
        return {QStringLiteral("Prodnamn >= ?"), upp, {nyckel}};
    }
    if (nyckeltyp == QLatin1String("EANKod"))
        return {QStringLiteral("Eankod = ?"), QStringLiteral("Eankod"), {nyckel}};
    return {};
}

} // namespace

QString hamtaprodukt(Session& s, const QString& nyckel, QString& nyckeltyp, QString& riktning) {
    if (nyckeltyp.left(4) == QLatin1String("Kund")) {
        nyckeltyp = QStringLiteral("Prodnummer");
        riktning.clear();
    }
    const bool fordrojd = s.fordrojdsok == QLatin1String("Ja");
    const QString tabell = fordrojd ? QStringLiteral("fordrojd") : QStringLiteral("Produktreg");
    const Urval u = valjUrval(nyckel, nyckeltyp, riktning);
    Parametrar p{s.klientid};
    p += u.varden;
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE clientid = ?").arg(tabell);
    if (!u.villkor.isEmpty()) sql += QStringLiteral(" AND %1 ORDER BY %2").arg(u.villkor, u.ordning);
    sql += QStringLiteral(" LIMIT 1");
    const Resultat r = serverlasning(s, sql, p);
    if (!r.ok()) throw DbFel(r.fel());
    if (r.tom()) return QStringLiteral("Finns ej");

    // Converted whole before the record is replaced (see hamtakund).
    Aktuellaposter a = s;
    auto txt = [&r](const char* kolumn) { return r.text(0, QLatin1String(kolumn)); };
    auto tal = [&r](const char* kolumn) { return r.tal(0, QLatin1String(kolumn)); };
    auto kort = [&r](const char* kolumn) { return kortHeltal(r, 0, QLatin1String(kolumn)); };
    auto belopp = [&r](const char* kolumn) { return r.belopp(0, QLatin1String(kolumn)); };
    a.aktprodnummer = txt("Prodnummer").toUpper();
    a.aktprodnamn = txt("Prodnamn");
    if (webbdata(s, fordrojd)) {
        a.aktprodlongnamn = txt("Longnamn");
        a.aktprodundergrupp = txt("Undergrupp");
        a.aktprodejwebaktiv = kort("ejwebaktiv");
        a.aktprodnyhet = kort("Nyhet");
        a.aktproderbjudande = kort("erbjudande");
    }
    if (fordrojd) a.aktproddatum = txt("datum");
    a.aktprodinpris = belopp("Inpris");
    a.aktprodgrundpris = belopp("Grundpris");
    a.aktprodgrundprisrab = tal("Grundprisrab");
    a.aktprodprisfaktor = prisfaktorEllerEtt(Money::franDouble(tal("Prisfaktor")).avrundad(3).toDouble());
    a.aktprodantal = tal("Antal");
    a.aktprodenhet = txt("Enhet");
    a.aktprodvikt = tal("Vikt");
    a.aktprodkonto = txt("Konto");
    a.aktprodeankod = txt("Eankod");
    a.aktprodbestallningsnummer = txt("Bestallningsnummer");
    a.aktprodbestallningspunkt = tal("Bestallningspunkt");
    a.aktprodlageradress = txt("Lageradress");
    a.aktprodleverantor = txt("Leverantor");
    a.aktprodantiforpack = txt("Antiforpack");
    a.aktprodejrabatt = kort("Ejrabatt");
    a.aktprodgrupp = txt("Produktgrupp");
    a.aktprodtyp = txt("Produkttyp");
    for (int lista = 1; lista <= 7; ++lista)
        a.aktprodutpris(lista) = r.belopp(0, QStringLiteral("Utpris%1").arg(lista));
    a.aktprodrabattfran = txt("Rabattfran");
    a.aktprodrabatttill = txt("Rabatttill");
    a.aktprodrabattpris = kort("Rabattpris");
    a.aktprodbrytpunkt = tal("Brytpunkt");
    a.aktprodbrytlista = tal("Brytlista");
    a.aktprodprislista = kort("Prislista");
    a.aktprodbildid = txt("Bildid");
    a.aktprodkomment1 = txt("Komment1");
    static_cast<Aktuellaposter&>(s) = std::move(a);
    return QStringLiteral("JA");
}

QString hamtaprodukt(Session& s, const QString& nyckel, const QString& nyckeltyp, const QString& riktning) {
    QString typ = nyckeltyp;
    QString rikt = riktning;
    return hamtaprodukt(s, nyckel, typ, rikt);
}

void sparaproduktreg(const Session& s, QString& prodnummer, const QString& lage) {
    trimma(prodnummer);
    const bool fordrojd = lage == fordrojdLage;
    const bool webb = webbdata(s, fordrojd);
    const QString tabell = fordrojd ? QStringLiteral("fordrojd") : QStringLiteral("Produktreg");
    const QVariant tomt; // a column the save leaves empty

    // Every column the save writes except the company and the stock figure.
    QList<QPair<QString, QVariant>> k;
    k.append({QStringLiteral("Prodnummer"), s.aktprodnummer});
    if (fordrojd) k.append({QStringLiteral("datum"), s.aktproddatum});
    k.append({QStringLiteral("Prodnamn"), s.aktprodnamn});
    if (!fordrojd) {
        k.append({QStringLiteral("Longnamn"), webb ? QVariant(s.aktprodlongnamn) : tomt});
        k.append({QStringLiteral("Undergrupp"), webb ? QVariant(s.aktprodundergrupp) : tomt});
        k.append({QStringLiteral("ejwebaktiv"), webb ? QVariant(int(s.aktprodejwebaktiv)) : tomt});
        k.append({QStringLiteral("Nyhet"), webb ? QVariant(int(s.aktprodnyhet)) : tomt});
        k.append({QStringLiteral("erbjudande"), webb ? QVariant(int(s.aktproderbjudande)) : tomt});
        k.append({QStringLiteral("Kfp"), tomt});
    }
    k.append({QStringLiteral("Inpris"), beloppVarde(s.aktprodinpris)});
    k.append({QStringLiteral("Prisfaktor"), s.aktprodprisfaktor});
    k.append({QStringLiteral("Enhet"), s.aktprodenhet});
    k.append({QStringLiteral("Vikt"), s.aktprodvikt});
    k.append({QStringLiteral("Konto"), s.aktprodkonto});
    k.append({QStringLiteral("Eankod"), s.aktprodeankod});
    k.append({QStringLiteral("Bestallningsnummer"), s.aktprodbestallningsnummer});
    k.append({QStringLiteral("Bestallningspunkt"), s.aktprodbestallningspunkt});
    k.append({QStringLiteral("Lageradress"), s.aktprodlageradress});
    k.append({QStringLiteral("Leverantor"), s.aktprodleverantor});
    k.append({QStringLiteral("Antiforpack"), s.aktprodantiforpack});
    k.append({QStringLiteral("Produktgrupp"), s.aktprodgrupp});
    k.append({QStringLiteral("Produkttyp"), s.aktprodtyp});
    k.append({QStringLiteral("Komment1"), s.nykomment1});
    for (int lista = 1; lista <= 7; ++lista)
        k.append({QStringLiteral("Utpris%1").arg(lista), beloppVarde(s.aktprodutpris(lista))});
    k.append({QStringLiteral("Grundpris"), beloppVarde(s.aktprodgrundpris)});
    k.append({QStringLiteral("Grundprisrab"), s.aktprodgrundprisrab});
    k.append({QStringLiteral("Rabattfran"), s.nyrabattfran});
    k.append({QStringLiteral("Rabatttill"), s.nyrabatttill});
    k.append({QStringLiteral("Rabattpris"), int(s.aktprodrabattpris)});
    k.append({QStringLiteral("Brytpunkt"), s.aktprodbrytpunkt});
    k.append({QStringLiteral("Brytlista"), s.aktprodbrytlista});
    k.append({QStringLiteral("Prislista"), int(s.aktprodprislista)});
    k.append({QStringLiteral("Bladderaktiv"), s.aktprodbladderaktiv});
    k.append({QStringLiteral("Bildid"), s.aktprodbildid});
    k.append({QStringLiteral("Ejrabatt"), int(s.aktprodejrabatt)});
    k.append({QStringLiteral("Levforpack"), tomt});

    QStringList satt, namn;
    Parametrar varden;
    for (const auto& [kolumn, varde] : k) {
        satt.append(kolumn + QStringLiteral(" = ?"));
        namn.append(kolumn);
        varden.append(varde);
    }

    // The stored row is replaced in place, which keeps its Antal as it stands at this moment; a stock move
    // of another workstation waits for the row and then adds to the saved one. A product not stored yet is
    // inserted.
    // A delayed price is one row per product and date: the save writes that row, never the product's
    // other future prices.
    Transaktion t(s);
    lasposten(s, tabell, fordrojd ? prodnummer + QLatin1Char('|') + s.aktproddatum : prodnummer);
    Parametrar uppdatering = varden;
    uppdatering << s.klientid << prodnummer;
    QString villkor = QStringLiteral("clientid = ? AND Prodnummer = ?");
    if (fordrojd) {
        villkor += QStringLiteral(" AND datum = ?");
        uppdatering << s.aktproddatum;
    }
    const int andrade = serverskrivning(
        s, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabell, satt.join(QStringLiteral(", ")), villkor),
        uppdatering);
    if (andrade == 0) {
        Parametrar ny{s.klientid};
        ny += varden;
        ny << s.aktprodantal;
        const QStringList kolumner =
            QStringList{QStringLiteral("clientid")} + namn + QStringList{QStringLiteral("Antal")};
        serverskrivning(s, insattningssats(tabell, kolumner), ny);
    }
    t.commit();
}

void sparaproduktreg(const Session& s, const QString& prodnummer, const QString& lage) {
    QString nummer = prodnummer;
    sparaproduktreg(s, nummer, lage);
}

int flyttalager(const Session& s, const QString& prodnummer, double andring) {
    return serverskrivning(
        s,
        QStringLiteral(
            "UPDATE Produktreg SET Antal = COALESCE(Antal, 0) + ? WHERE clientid = ? AND Prodnummer = ?"),
        {andring, s.klientid, prodnummer});
}
