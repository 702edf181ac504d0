/*
 * Fills the local work table produktlista from a search on the server, prints that table, and
 * brings delayed prices into force. The search and the printout meet only in the table:
 * hamptaplista replaces its rows, and skrivproduktlista prints whatever the last search left
 * there. aktiverafordrojda works on the server tables alone, moving due rows from fordrojd into
 * Produktreg in one transaction, so a list fetched earlier does not show its effect until it is
 * searched again.
 */
#include "products/produktsokning.h"

#include "core/databas.h"
#include "core/talformat.h"
#include "core/timglas.h"
#include "printing/skrivare.h"
#include "schema/tabeller.h"

namespace {

// Read from Produktreg and fordrojd alike, so that either can fill produktlista. Utpris1 is
// renamed to pris1, the name the printout reads.
const QString listkolumner =
    QStringLiteral("Prodnummer, Prodnamn, Produktgrupp, Antiforpack, Antal, Enhet, Utpris1 AS pris1, Inpris");

// The products handled by one statement of the activation: enough for a progress bar that moves, few
// enough statements to stay fast.
constexpr int aktiveringsomgang = 2000;

// The columns a delayed row brings into force on a product that is already registered.
const QStringList prisKolumner{
    QStringLiteral("Inpris"),       QStringLiteral("Utpris1"),    QStringLiteral("Utpris2"),
    QStringLiteral("Utpris3"),      QStringLiteral("Utpris4"),    QStringLiteral("Utpris5"),
    QStringLiteral("Utpris6"),      QStringLiteral("Utpris7"),    QStringLiteral("Grundpris"),
    QStringLiteral("Grundprisrab"), QStringLiteral("Rabattfran"), QStringLiteral("Rabatttill"),
    QStringLiteral("Rabattpris"),   QStringLiteral("Brytpunkt"),  QStringLiteral("Brytlista")};

// The company's delayed rows due by a date for the products lo to hi, each product's latest row numbered 1.
QString senasteRader() {
    // Takes four parameters in this order: company, date, lowest and highest product number. Of
    // two due rows for one product, dated in March and in May, the May row gets nr 1 and the March
    // row nr 2; both statements of the activation keep only nr 1.
    return QStringLiteral(
        "(SELECT f.*, ROW_NUMBER() OVER (PARTITION BY f.Prodnummer ORDER BY f.datum DESC) AS nr "
        "FROM fordrojd f WHERE f.clientid = ? AND f.datum <= ? AND f.Prodnummer >= ? AND f.Prodnummer <= ?) "
        "x");
}

} // namespace

int hamptaplista(const Session& s, const QString& nyckel, const QString& lage) {
    Timglas timglas;
    const Backend b = serverbackend(s);
    QString sql;
    Parametrar p{s.klientid};
    if (lage == QStringLiteral("Fördröjd")) {
        sql = QStringLiteral(
                  "SELECT %1 FROM fordrojd WHERE clientid = ? AND datum <= ? ORDER BY Prodnummer NULLS FIRST")
                  .arg(listkolumner);
        p << nyckel;
    } else if (lage == QLatin1String("Prodtyp")) {
        // The type must match exactly, unlike the searches below, which match the beginning of the
        // text.
        sql = QStringLiteral("SELECT %1 FROM Produktreg WHERE clientid = ? AND Produkttyp = ? ORDER BY "
                             "Prodnummer NULLS FIRST LIMIT 1000")
                  .arg(listkolumner);
        p << nyckel;
    } else {
        // The product group is the default, so an unknown mode ends up here too.
        QString kolumn = QStringLiteral("Produktgrupp");
        QString ordning = QStringLiteral("Prodnamn NULLS FIRST, Prodnummer NULLS FIRST");
        if (lage == QLatin1String("Prodnummer")) {
            kolumn = QStringLiteral("Prodnummer");
            ordning = QStringLiteral("Prodnummer NULLS FIRST");
        }
        // Names that compare equal take their numbers' order, so the thousand rows are the same ones.
        if (lage == QLatin1String("Prodnamn")) kolumn = QStringLiteral("Prodnamn");
        // borjarMedVillkor writes the condition for the backend in use and borjarMedVarde prepares
        // the key for it; the two belong together.
        sql = QStringLiteral("SELECT %1 FROM Produktreg WHERE clientid = ? AND %2 ORDER BY %3 LIMIT 1000")
                  .arg(listkolumner, borjarMedVillkor(b, kolumn), ordning);
        p << borjarMedVarde(nyckel);
    }
    try {
        return arbetstabellkopia(s, QStringLiteral("produktlista"), sql, p);
    } catch (const DbFel&) {
        // A list that cannot be filled shows empty.
        try {
            // Clears rows that an earlier search may have left, which would otherwise look like
            // hits for this one. A failure here is ignored as well, and the answer is still 0.
            lokalskrivning(s, QStringLiteral("DELETE FROM produktlista"));
        } catch (const DbFel&) {
        }
        return 0;
    }
}

QStringList hamtatyper(const Session& s) {
    const Resultat r = serverlasning(
        s,
        QStringLiteral(
            "SELECT DISTINCT Produkttyp FROM Produktreg WHERE clientid = ? ORDER BY Produkttyp NULLS FIRST"),
        {s.klientid});
    QStringList typer;
    // The limit counts the types kept, not the rows read, so blank types take no places.
    for (int i = 0; i < r.antal() && typer.size() < 200; ++i) {
        const QString t = r.text(i, QStringLiteral("Produkttyp"));
        if (!t.trimmed().isEmpty()) typer.append(t);
    }
    return typer;
}

// Runs in a fixed order: lock, list the products due, update and insert in rounds, delete the
// applied rows, commit. Any exception on the way leaves the transaction uncommitted.
Prisaktivering aktiverafordrojda(const Session& s, const QString& datum,
                                 const std::function<void(int, int)>& framsteg) {
    Prisaktivering ut;
    Transaktion t(s);
    // No other workstation adds or takes away delayed rows while they are brought into force, so exactly
    // the rows applied are the rows taken away. (The embedded database locks itself at the first write.)
    if (serverbackend(s) == Backend::PostgreSQL)
        serverskrivning(s, QStringLiteral("LOCK TABLE fordrojd IN SHARE ROW EXCLUSIVE MODE"));

    // Read after the lock, so the rounds below cover the products whose rows the final delete
    // removes.
    const Resultat produkter = serverlasning(
        s,
        QStringLiteral(
            "SELECT DISTINCT Prodnummer FROM fordrojd WHERE clientid = ? AND datum <= ? ORDER BY Prodnummer "
            "NULLS FIRST"),
        {s.klientid, datum});
    if (!produkter.ok()) throw produkter.dbfel();
    const int totalt = produkter.antal();
    if (framsteg) framsteg(0, totalt);

    QStringList satt;
    // Both %1 are replaced by the same name, giving for instance "Inpris = x.Inpris".
    for (const QString& k : prisKolumner)
        satt.append(QStringLiteral("%1 = x.%1").arg(k));
    // This placeholder comes before those of senasteRader in the finished statement, which is why
    // the work date is bound first.
    satt.append(QStringLiteral("Komment1 = ?"));
    const QString uppdatering =
        QStringLiteral("UPDATE Produktreg SET %1 FROM %2 WHERE x.nr = 1 AND Produktreg.clientid = ? "
                       "AND Produktreg.Prodnummer = x.Prodnummer")
            .arg(satt.join(QStringLiteral(", ")), senasteRader());

    QStringList kolumner;
    QStringList varden;
    // New products are copied column by column from the table definition. datum is left out and
    // Komment1 becomes a bound value; every other column of fordrojd must therefore exist in
    // Produktreg under the same name.
    if (const Tabelldef* def = tabelldef(QStringLiteral("fordrojd"))) {
        for (const QString& k : def->kolumnnamn()) {
            if (k.compare(QLatin1String("datum"), Qt::CaseInsensitive) == 0) continue;
            kolumner.append(k);
            varden.append(k.compare(QLatin1String("Komment1"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("?")
                              : QStringLiteral("x.") + k);
        }
    }
    // Has the same six placeholders in the same order as the update: work date, company, due date,
    // lowest number, highest number, company.
    const QString nya =
        QStringLiteral("INSERT INTO Produktreg (%1) SELECT %2 FROM %3 WHERE x.nr = 1 AND NOT EXISTS "
                       "(SELECT 1 FROM Produktreg p WHERE p.clientid = ? AND p.Prodnummer = x.Prodnummer)")
            .arg(kolumner.join(QStringLiteral(", ")), varden.join(QStringLiteral(", ")), senasteRader());

    // With 4500 products the rounds cover the indexes 0-1999, 2000-3999 and 4000-4499. The
    // database sorted the list itself, so the first and last number of a round enclose its
    // products.
    for (int forsta = 0; forsta < totalt; forsta += aktiveringsomgang) {
        const int sista = std::min(forsta + aktiveringsomgang, totalt) - 1;
        const QString lo = produkter.text(forsta, QStringLiteral("Prodnummer"));
        const QString hi = produkter.text(sista, QStringLiteral("Prodnummer"));
        // The update comes before the insert. The other way round, products just inserted would
        // match the update too and be counted twice.
        ut.uppdaterade +=
            serverskrivning(s, uppdatering, {s.arbetsdatum, s.klientid, datum, lo, hi, s.klientid});
        ut.nya += serverskrivning(s, nya, {s.arbetsdatum, s.klientid, datum, lo, hi, s.klientid});
        if (framsteg) framsteg(sista + 1, totalt);
    }
    // Overtaken rows go as well, so rader can exceed the number of products: one product with
    // three due rows counts 1 as updated or new but 3 here.
    if (totalt > 0)
        ut.rader = serverskrivning(
            s, QStringLiteral("DELETE FROM fordrojd WHERE clientid = ? AND datum <= ?"), {s.klientid, datum});
    t.commit();
    return ut;
}

void skrivproduktlista(const Session& s, Skrivare& p) {
    Timglas timglas;
    p.sattJobbnamn(QStringLiteral("Produktlista"));
    // rowid order prints the rows in the order they stand in the work table.
    const Resultat r =
        lokallasning(s, QStringLiteral("SELECT prodnummer, prodnamn, produktgrupp, antiforpack, antal, "
                                       "enhet, pris1 FROM produktlista ORDER BY rowid"));
    auto rubriker = [&p](int y) {
        // Column positions in millimetres. The rows below repeat them times 57, so a column that
        // moves must be changed in both places; the two number columns are set from their right
        // edge instead.
        const struct {
            int x;
            const char* text;
        } k[] = {{12, "Prodnr"}, {45, "Prodnamn"}, {100, "Grupp"}, {120, "Antifp"},
                 {140, "Enhet"}, {160, "Antal"},   {180, "Pris"}};
        for (const auto& r : k)
            p.skrivtext(QString::fromLatin1(r.text), r.x, y);
    };
    p.skrivtypsnittrubrik();
    p.skrivtext(QStringLiteral("Produkter-Lista"), 150, 1);
    p.skrivtypsnittfet();
    p.skrivbrevhuvud();
    p.skrivtypsnittnormal();
    p.skrivtext(QStringLiteral("Utsk.datum ") + s.arbetsdatum, 150, 20);
    p.skrivtypsnittfet();
    rubriker(39);
    p.skrivtypsnittnormal();
    // Rows on the twip scale of the printer, 57 twips to the millimetre.
    p.sattSkala(Skala::Twips);
    // Rows are 4 mm apart and the page changes once y passes 250: the first page holds 52 rows (45
    // to 249), later pages start at 25 and hold 57.
    int y = 45;
    for (int i = 0; i < r.antal(); ++i) {
        const int yt = y * 57;
        p.skrivtext(r.text(i, QStringLiteral("prodnummer")), 12 * 57, yt);
        p.skrivtext(r.text(i, QStringLiteral("prodnamn")), 45 * 57, yt);
        p.skrivtext(r.text(i, QStringLiteral("produktgrupp")), 100 * 57, yt);
        p.skrivtext(r.text(i, QStringLiteral("antiforpack")), 120 * 57, yt);
        p.skrivtext(r.text(i, QStringLiteral("enhet")), 140 * 57, yt);
        // Reset for each row, so a figure that cannot be read prints as 0 and not as the previous
        // row's. If antal fails, pris1 is not read either.
        double antal = 0, pris = 0;
        try {
            antal = r.tal(i, QStringLiteral("antal"));
            pris = r.tal(i, QStringLiteral("pris1"));
        } catch (const DbFel&) {
        }
        const QString antaltext = formatera(antal, u"######.0");
        const QString pristext = formatera(pris, u"Standard");
        // Right-aligned by subtracting the text's width from the right edge: 164 mm is 9348 twips,
        // so a text 500 twips wide starts at 8848.
        p.skrivtext(antaltext, int(164 * 57 - p.textbredd(antaltext)), yt);
        p.skrivtext(pristext, int(185 * 57 - p.textbredd(pristext)), yt);
        y += 4;
        if (y > 250) {
            p.skrivtypsnittfet();
            p.skrivtext(QStringLiteral("Sida %1").arg(p.sidnummer()), 90, 275);
            p.nysida();
            rubriker(20);
            p.skrivtypsnittnormal();
            p.sattSkala(Skala::Twips);
            y = 25;
        }
    }
    p.avsluta();
}
