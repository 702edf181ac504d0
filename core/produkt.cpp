/*
 * Loads one product row of the logged-in company into the session's record, saves that record, and
 * hands stock moves to lagerflytt. A lookup turns key, key type and direction into a condition and
 * an order, reads the first row, converts its values through column places kept per thread, and
 * only then replaces the record. A save takes its columns from the same session, so what a lookup
 * left or a caller changed there is what gets stored. It locks the record, updates the row, and
 * inserts one only when the update met none.
 */
#include "core/produkt.h"

#include "core/databas.h"
#include "core/inmatning.h"
#include "core/klientversion.h"
#include "core/lagerflytt.h"
#include "core/namnsteg.h"
#include "core/postfalt.h"
#include "core/postlas.h"

#include <QPair>
#include <cmath>
#include <limits>

// Gives a reference into the record, so the lookup can assign through it. A number outside 2 to 7,
// 0 included, falls to price list 1 and never fails.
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

// Borrows the switch of the writable overload; the price is returned by value, so the cast gives
// no caller a way to change a const record.
Money Aktuellaposter::aktprodutpris(int lista) const {
    return const_cast<Aktuellaposter*>(this)->aktprodutpris(lista);
}

namespace {

// Directions are compared as whole texts, letter case included; any other text, an empty one too,
// means a search at the key itself.
const QString framat = QStringLiteral("Framåt");
const QString bakat = QStringLiteral("Bakåt");
const QString fordrojdLage = QStringLiteral("Fördröjd");

// Decides for both lookup and save whether the web columns take part. Delayed prices never use
// them, whatever specialversion::www answers.
bool webbdata(const Session& s, bool fordrojd) {
    return !fordrojd && specialversion::www(s);
}

using Urval = Namnsteg; // an empty condition: any product of the company, in number order

// Gives the condition, the ORDER BY list and the values to bind, in that order. The caller takes
// one row, so the order decides which match is found: from "100", a step back needs the numbers
// below it in falling order, or LIMIT 1 would give the lowest number of all instead of the
// nearest.
Urval valjUrval(const Session& s, const QString& nyckel, const QString& nyckeltyp, const QString& riktning) {
    if (nyckeltyp == QLatin1String("Prodnummer")) {
        // The place of nulls is spelled out because the two databases differ by default: SQLite
        // sorts them as smallest, PostgreSQL as largest.
        const QString upp = QStringLiteral("Prodnummer NULLS FIRST");
        // Tested before the directions, so "AB-" with "Bakåt" still searches upward from "AB-";
        // below them, the backward step would win.
        if (nyckel.endsWith(u'-')) return {QStringLiteral("Prodnummer >= ?"), upp, {nyckel}};
        if (riktning == framat) return {QStringLiteral("Prodnummer > ?"), upp, {nyckel}};
        if (riktning == bakat)
            return {QStringLiteral("Prodnummer < ?"), QStringLiteral("Prodnummer DESC NULLS LAST"), {nyckel}};
        return {QStringLiteral("Prodnummer = ?"), upp, {nyckel}};
    }
    // The fifth argument is true only while the key is exactly the current product's name and that
    // product has a number, so a step by name depends on the record the previous lookup left
    // behind.
    if (nyckeltyp == QLatin1String("Prodnamn"))
        return namnsteg(QStringLiteral("Prodnamn"), QStringLiteral("Prodnummer"), nyckel, riktning,
                        nyckel == s.aktprodnamn && !s.aktprodnummer.isEmpty(), s.aktprodnummer);
    // A bar code may be shared, and another key type reads the company's products with no condition: the
    // lowest product number is the one found, on either database. The embedded database would rather walk
    // every product in number order than sort the few of one bar code; "+" keeps it on the bar-code index.
    if (nyckeltyp == QLatin1String("EANKod"))
        return {QStringLiteral("Eankod = ?"),
                serverbackend(s) == Backend::SQLite ? QStringLiteral("+Prodnummer NULLS FIRST")
                                                    : QStringLiteral("Prodnummer NULLS FIRST"),
                {nyckel}};
    // Neither key nor direction is used here. The empty condition makes the caller leave out its
    // AND, and the company is the only value bound.
    return {{}, QStringLiteral("Prodnummer NULLS FIRST"), {}};
}

// The columns a lookup reads, in the order of Platser::namn.
enum Kol {
    // These numbers index both namn and plats, so a new column needs its enumerator and its name
    // at the same position. A forgotten name still compiles: the names after it shift one step and
    // the last entry becomes a null pointer.
    kProdnummer,
    kProdnamn,
    kLongnamn,
    kUndergrupp,
    kEjwebaktiv,
    kNyhet,
    kErbjudande,
    kDatum,
    kInpris,
    kGrundpris,
    kGrundprisrab,
    kPrisfaktor,
    kAntal,
    kEnhet,
    kVikt,
    kKonto,
    kEankod,
    kBestallningsnummer,
    kBestallningspunkt,
    kLageradress,
    kLeverantor,
    kAntiforpack,
    kEjrabatt,
    kProduktgrupp,
    kProdukttyp,
    kUtpris1,
    // Leaves room for Utpris2 to Utpris7, which have no enumerators of their own: kUtpris1 is 25,
    // so this is 32, and places 26 to 31 are reached as kUtpris1 + i.
    kRabattfran = kUtpris1 + 7,
    kRabatttill,
    kRabattpris,
    kBrytpunkt,
    kBrytlista,
    kPrislista,
    kBildid,
    kKomment1,
    antalKol
};

// Where each column stands in the statement's rows. Found by name once per kept statement (its column
// list is shared by every run of it), not at every lookup; a column the table lacks fails as a name read
// always has.
struct Platser {
    static constexpr const char* namn[antalKol] = {"Prodnummer",
                                                   "Prodnamn",
                                                   "Longnamn",
                                                   "Undergrupp",
                                                   "ejwebaktiv",
                                                   "Nyhet",
                                                   "erbjudande",
                                                   "datum",
                                                   "Inpris",
                                                   "Grundpris",
                                                   "Grundprisrab",
                                                   "Prisfaktor",
                                                   "Antal",
                                                   "Enhet",
                                                   "Vikt",
                                                   "Konto",
                                                   "Eankod",
                                                   "Bestallningsnummer",
                                                   "Bestallningspunkt",
                                                   "Lageradress",
                                                   "Leverantor",
                                                   "Antiforpack",
                                                   "Ejrabatt",
                                                   "Produktgrupp",
                                                   "Produkttyp",
                                                   "Utpris1",
                                                   "Utpris2",
                                                   "Utpris3",
                                                   "Utpris4",
                                                   "Utpris5",
                                                   "Utpris6",
                                                   "Utpris7",
                                                   "Rabattfran",
                                                   "Rabatttill",
                                                   "Rabattpris",
                                                   "Brytpunkt",
                                                   "Brytlista",
                                                   "Prislista",
                                                   "Bildid",
                                                   "Komment1"};
    QStringList kolumner; // held, so that a list at the same address is always the same list
    // Filled by av and meaningful only for the column list held in kolumner; a place below 0
    // stands for a column that was not found.
    int plats[antalKol] = {};

    // Gives the places for the statement behind r, searching by name only when its column list
    // differs from the held one. The pointer leads into this object, so a later call with another
    // list changes what it shows.
    const int* av(const Radlasning& r) {
        if (r.kolumner() == kolumner) return plats; // the same kept statement: a pointer comparison
        for (int k = 0; k < antalKol; ++k)
            plats[k] = r.kolumn(QLatin1String(namn[k]));
        kolumner = r.kolumner();
        return plats;
    }
};

// One per table a lookup reads.
Platser& platser(bool fordrojd) {
    // Each thread has its own pair, so filling them needs no lock. With one object for both
    // tables, lookups that alternate between them would search all the names again each time.
    thread_local Platser produktreg, fordrojdtabell;
    return fordrojd ? fordrojdtabell : produktreg;
}

} // namespace

// The key type and direction are rewritten before anything is read, so the caller sees the change
// for a "Kund" type even when the answer is "Finns ej" or the read throws.
QString hamtaprodukt(Session& s, const QString& nyckel, QString& nyckeltyp, QString& riktning) {
    if (nyckeltyp.left(4) == QLatin1String("Kund")) {
        nyckeltyp = QStringLiteral("Prodnummer");
        riktning.clear();
    }
    const bool fordrojd = s.fordrojdsok == QLatin1String("Ja");
    const QString tabell = fordrojd ? QStringLiteral("fordrojd") : QStringLiteral("Produktreg");
    const Urval u = valjUrval(s, nyckel, nyckeltyp, riktning);
    // The values must follow the question marks of the text below: the company first, then those
    // of the condition.
    Parametrar p{s.klientid};
    p += u.varden;
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE clientid = ?").arg(tabell);
    if (!u.villkor.isEmpty()) sql += QStringLiteral(" AND %1").arg(u.villkor);
    sql += QStringLiteral(" ORDER BY %1").arg(u.ordning);
    sql += QStringLiteral(" LIMIT 1");
    // The row is read straight into the record, each column by its place.
    Radlasning r(s, sql, p);
    if (!r.nasta()) return QStringLiteral("Finns ej");
    const int* plats = platser(fordrojd).av(r);
    const bool webb = webbdata(s, fordrojd);
    // Also called for its check alone: a bare kol(...) below makes a missing text column fail
    // before the record is touched, not halfway through the assignments.
    auto kol = [plats](Kol k) {
        // A missing column fails only when it is asked for, so a table may lack the web columns
        // while webb is false, or datum when the lookup is not for delayed prices.
        if (plats[k] < 0)
            throw DbFel(
                QStringLiteral("Kolumnen %1 finns inte i svaret").arg(QLatin1String(Platser::namn[k])));
        return plats[k];
    };
    auto tal = [&](Kol k) { return r.tal(kol(k)); };
    auto belopp = [&](Kol k) { return r.belopp(kol(k)); };
    auto kort = [&](Kol k) {
        // Rounds before the range test, ties going to the even number by default: 2.5 gives 2,
        // 32767.4 passes as 32767, and 32767.5 becomes 32768 and throws. The test is written
        // negated so that a NaN, which fails every comparison, throws as well.
        const double v = std::nearbyint(tal(k));
        if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max()))
            throw DbFel(QStringLiteral("Spill: %1 rymmer inte %2")
                            .arg(QLatin1String(Platser::namn[k]))
                            .arg(v, 0, 'g', 15),
                        6);
        return static_cast<int16_t>(v);
    };
    auto txt = [&](Kol k) { return r.text(kol(k)); };

    // Every field that can fail is converted before any is replaced, in the order the record lists them,
    // so a value the record cannot hold leaves the record as it was; texts always convert.
    kol(kProdnummer);
    kol(kProdnamn);
    int16_t ejwebaktiv = 0, nyhet = 0, erbjudande = 0;
    if (webb) {
        kol(kLongnamn);
        kol(kUndergrupp);
        ejwebaktiv = kort(kEjwebaktiv);
        nyhet = kort(kNyhet);
        erbjudande = kort(kErbjudande);
    }
    if (fordrojd) kol(kDatum);
    const Money inpris = belopp(kInpris);
    const Money grundpris = belopp(kGrundpris);
    const double grundprisrab = tal(kGrundprisrab);
    // The rounding to three decimals comes first, so a stored 0.0004 becomes 0 and then counts as
    // no factor, giving 1.
    const double prisfaktor = prisfaktorEllerEtt(Money::franDouble(tal(kPrisfaktor)).avrundad(3).toDouble());
    const double antal = tal(kAntal);
    kol(kEnhet);
    const double vikt = tal(kVikt);
    for (Kol k : {kKonto, kEankod, kBestallningsnummer})
        kol(k);
    const double bestallningspunkt = tal(kBestallningspunkt);
    for (Kol k : {kLageradress, kLeverantor, kAntiforpack})
        kol(k);
    const int16_t ejrabatt = kort(kEjrabatt);
    kol(kProduktgrupp);
    kol(kProdukttyp);
    Money utpris[7];
    for (int i = 0; i < 7; ++i)
        utpris[i] = belopp(Kol(kUtpris1 + i));
    kol(kRabattfran);
    kol(kRabatttill);
    const int16_t rabattpris = kort(kRabattpris);
    const double brytpunkt = tal(kBrytpunkt);
    const double brytlista = tal(kBrytlista);
    const int16_t prislista = kort(kPrislista);
    kol(kBildid);
    kol(kKomment1);

    // The record holds the number in capitals however the row spells it: "ab1" is kept as "AB1".
    // The name keeps its letter case.
    s.aktprodnummer = txt(kProdnummer).toUpper();
    s.aktprodnamn = txt(kProdnamn);
    // When webb is false these fields keep what an earlier product left in them, so code that
    // reads them must first know that the web fields apply.
    if (webb) {
        s.aktprodlongnamn = txt(kLongnamn);
        s.aktprodundergrupp = txt(kUndergrupp);
        s.aktprodejwebaktiv = ejwebaktiv;
        s.aktprodnyhet = nyhet;
        s.aktproderbjudande = erbjudande;
    }
    // Only a lookup in fordrojd sets the date, which later helps a delayed save find its row.
    if (fordrojd) s.aktproddatum = txt(kDatum);
    s.aktprodinpris = inpris;
    s.aktprodgrundpris = grundpris;
    s.aktprodgrundprisrab = grundprisrab;
    s.aktprodprisfaktor = prisfaktor;
    s.aktprodantal = antal;
    s.aktprodenhet = txt(kEnhet);
    s.aktprodvikt = vikt;
    s.aktprodkonto = txt(kKonto);
    s.aktprodeankod = txt(kEankod);
    s.aktprodbestallningsnummer = txt(kBestallningsnummer);
    s.aktprodbestallningspunkt = bestallningspunkt;
    s.aktprodlageradress = txt(kLageradress);
    s.aktprodleverantor = txt(kLeverantor);
    s.aktprodantiforpack = txt(kAntiforpack);
    s.aktprodejrabatt = ejrabatt;
    s.aktprodgrupp = txt(kProduktgrupp);
    s.aktprodtyp = txt(kProdukttyp);
    // Price lists count from 1 and the array from 0: list 3 takes utpris[2], which was read from
    // Utpris3.
    for (int lista = 1; lista <= 7; ++lista)
        s.aktprodutpris(lista) = utpris[lista - 1];
    s.aktprodrabattfran = txt(kRabattfran);
    s.aktprodrabatttill = txt(kRabatttill);
    s.aktprodrabattpris = rabattpris;
    s.aktprodbrytpunkt = brytpunkt;
    s.aktprodbrytlista = brytlista;
    s.aktprodprislista = prislista;
    s.aktprodbildid = txt(kBildid);
    s.aktprodkomment1 = txt(kKomment1);
    return QStringLiteral("JA");
}

// Works on copies, so the caller's texts stay as they were. The copies are not const, which makes
// the call below choose the other overload and not this one again.
QString hamtaprodukt(Session& s, const QString& nyckel, const QString& nyckeltyp, const QString& riktning) {
    QString typ = nyckeltyp;
    QString rikt = riktning;
    return hamtaprodukt(s, nyckel, typ, rikt);
}

// Builds one column list and uses it for both the update and the insert. The trimming comes first,
// so the lock and the row condition work with the same number.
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
    // Only Produktreg gets these columns. Without web data they are still written, as empty
    // values, so a save then clears what the row held in them.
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
    // Taken from nykomment1, while a lookup fills aktprodkomment1; the same goes for nyrabattfran
    // and nyrabatttill below. A caller must set these three before saving, even when only a price
    // has changed.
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
    // The lookup does not read this column, so the value saved is whatever the session holds from
    // elsewhere.
    k.append({QStringLiteral("Bladderaktiv"), s.aktprodbladderaktiv});
    k.append({QStringLiteral("Bildid"), s.aktprodbildid});
    k.append({QStringLiteral("Ejrabatt"), int(s.aktprodejrabatt)});
    k.append({QStringLiteral("Levforpack"), tomt});

    // The three lists grow in step: entry i of varden belongs to entry i of both satt and namn,
    // which keeps the bound values right in either statement.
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
    // Taken before the update, since two saves of a new product could otherwise both change 0 rows
    // and both insert. For a delayed price the date is part of the key, so saves of different
    // dates do not wait for each other.
    lasposten(s, tabell, fordrojd ? prodnummer + QLatin1Char('|') + s.aktproddatum : prodnummer);
    Parametrar uppdatering = varden;
    // Bound after the SET values, in the order of the condition: company, number and, for a
    // delayed price, the date.
    uppdatering << s.klientid << prodnummer;
    QString villkor = QStringLiteral("clientid = ? AND Prodnummer = ?");
    if (fordrojd) {
        villkor += QStringLiteral(" AND datum = ?");
        uppdatering << s.aktproddatum;
    }
    const int andrade = serverskrivning(
        s, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabell, satt.join(QStringLiteral(", ")), villkor),
        uppdatering);
    // Both databases count the rows matched, even when the values are the same, so 0 means that no
    // such row exists. The lock is still held, so no other save of this record can insert it in
    // between.
    if (andrade == 0) {
        Parametrar ny{s.klientid};
        ny += varden;
        ny << s.aktprodantal;
        // Must mirror the values in ny: the company first, the shared columns next, Antal last.
        const QStringList kolumner =
            QStringList{QStringLiteral("clientid")} + namn + QStringList{QStringLiteral("Antal")};
        serverskrivning(s, insattningssats(tabell, kolumner), ny);
    }
    // Ends the record lock as well; an exception thrown above skips this line, so a half-done save
    // is not committed.
    t.commit();
}

// The trimming lands in the local copy, and that copy, not being const, selects the overload that
// does the work.
void sparaproduktreg(const Session& s, const QString& prodnummer, const QString& lage) {
    QString nummer = prodnummer;
    sparaproduktreg(s, nummer, lage);
}

// Sends a list with a single move, so the first answer belongs to this product.
int flyttalager(const Session& s, const QString& prodnummer, double andring) {
    return lagerflytt(s, {{prodnummer, andring}}).constFirst().rader;
}
