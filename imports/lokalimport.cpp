/*
 * Copies rows from two local SQLite tables into the company's server tables, one import for
 * products and one for dangerous goods. Both imports take the same path: the whole source table is
 * read into memory by lasTabell, and only then does a server transaction open, in which the rows
 * are written one by one with prepared statements. An unusable row is counted and passed over,
 * while a database error in the transaction ends the run and comes back as text in the outcome.
 * Rows already stored that the source does not mention are left alone.
 */
#include "imports/lokalimport.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/foretagsfil.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "imports/forberedd.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

QString fardigfil(const Session& s) {
    return QDir(s.programkatalog).filePath(u"import.mdb"_s);
}

// The setting is read anew at each call. A value of blanks only is trimmed to nothing and so
// counts as not set.
QString farliggodsfil(const Session& s) {
    QString mapp =
        Installningsfil::las(Installation(s.programkatalog).filvag()).varde(u"kelpakatalog"_s).trimmed();
    if (mapp.isEmpty()) mapp = QDir(s.programkatalog).filePath(u"kelpa"_s);
    return QDir(mapp).filePath(u"import.mdb"_s);
}

namespace {

// The rows of a table of a local file, in the table's order; the columns the table lacks read as null.
struct Kallrader {
    // Empty when the table could be read. A table without rows is no error: the import then
    // succeeds with all its counts at 0.
    QString fel;
    QList<QVariantList> rader;
};

// Each row of the result follows the order of kolumner, not the column order of the file, so
// callers address values by the position in their own list. The table name is put straight into
// the SQL text and must therefore be a fixed name from the code, as both callers pass.
Kallrader lasTabell(const QString& fil, const QString& tabell, const QStringList& kolumner) {
    Kallrader ut;
    if (!QFileInfo(fil).isFile()) {
        ut.fel = u"Filen %1 finns inte."_s.arg(QDir::toNativeSeparators(fil));
        return ut;
    }
    Filanslutning f(fil, false, 5000);
    QSqlQuery q(f.db());
    // All columns are selected and then looked up by name, because naming a column that the table
    // lacks would not give the null that callers are promised.
    if (!q.exec(u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(tabell))) {
        ut.fel = u"Tabellen %1 i %2 kan inte läsas: %3"_s.arg(tabell, QDir::toNativeSeparators(fil),
                                                              q.lastError().text());
        return ut;
    }
    const QSqlRecord rec = q.record();
    // A missing column gets index -1, which becomes a null value below. With pcart lacking pris3
    // the indexes end in -1, and rad[4] is null in every row while the other positions stay put.
    QList<int> index;
    for (const QString& k : kolumner)
        index << rec.indexOf(k);
    while (q.next()) {
        QVariantList rad;
        for (int i : index)
            rad << (i < 0 ? QVariant() : q.value(i));
        ut.rader << rad;
    }
    return ut;
}

struct Variant {
    QString prefix;
    int pris; // column of the row
    // The purchase price is the list price times this share: at 0.63 a price of 200 gives 126.
    double inprisfaktor;
    QString grupp;
};

} // namespace

Lokalimportutfall importeraFardigprodukter(const Session& s, const Importforlopp& forlopp) {
    Lokalimportutfall u;
    const Kallrader k =
        lasTabell(fardigfil(s), u"pcart"_s, {u"prodnr"_s, u"prodnamn"_s, u"pris"_s, u"pris2"_s, u"pris3"_s});
    if (!k.fel.isEmpty()) {
        u.fel = k.fel;
        return u;
    }
    // The order matters: entry v is paired with the price read from column 2 + v, so entries and
    // price columns must be moved together.
    const Variant varianter[] = {
        {u"8-L-"_s, 2, 0.63, u"LVK"_s}, {u"8-LF-"_s, 3, 0.9, u"LVF"_s}, {u"8-LA-"_s, 4, 0.9, u"LVA"_s}};
    try {
        Transaktion t(s);
        QSqlDatabase db = serveranslutning(s);
        // A stored product keeps what the import does not set, its stock among it; the product type and
        // the web columns are emptied.
        Forberedd uppdatera(
            db,
            u"UPDATE Produktreg SET Prodnummer = ?, Prodnamn = ?, Inpris = ?, Prisfaktor = 1, Enhet = 'st', "
            "Leverantor = 'Lurvik', Produktgrupp = ?, Komment1 = ?, Utpris1 = ?, Produkttyp = NULL, "
            "Levforpack = NULL, Longnamn = NULL, Undergrupp = NULL, ejwebaktiv = NULL, erbjudande = NULL, "
            "Nyhet = NULL, Kfp = NULL WHERE clientid = ? AND Prodnummer = ?"_s);
        // The values further down are bound by position, so this list and the Parametrar list must
        // change together: 18 values up to Utpris1, six for Utpris2 to Utpris7 and 11 from
        // Grundpris on, 35 in all.
        Forberedd infoga(db, insattningssats(u"Produktreg"_s, {u"Prodnummer"_s,
                                                               u"clientid"_s,
                                                               u"Prodnamn"_s,
                                                               u"Inpris"_s,
                                                               u"Prisfaktor"_s,
                                                               u"Antal"_s,
                                                               u"Enhet"_s,
                                                               u"Vikt"_s,
                                                               u"Konto"_s,
                                                               u"Eankod"_s,
                                                               u"Bestallningsnummer"_s,
                                                               u"Bestallningspunkt"_s,
                                                               u"Lageradress"_s,
                                                               u"Leverantor"_s,
                                                               u"Antiforpack"_s,
                                                               u"Produktgrupp"_s,
                                                               u"Komment1"_s,
                                                               u"Utpris1"_s,
                                                               u"Utpris2"_s,
                                                               u"Utpris3"_s,
                                                               u"Utpris4"_s,
                                                               u"Utpris5"_s,
                                                               u"Utpris6"_s,
                                                               u"Utpris7"_s,
                                                               u"Grundpris"_s,
                                                               u"Grundprisrab"_s,
                                                               u"Rabattfran"_s,
                                                               u"Rabatttill"_s,
                                                               u"Rabattpris"_s,
                                                               u"Brytpunkt"_s,
                                                               u"Brytlista"_s,
                                                               u"Prislista"_s,
                                                               u"Bladderaktiv"_s,
                                                               u"Bildid"_s,
                                                               u"Ejrabatt"_s}));
        const QString tom = u""_s;
        for (const QVariantList& rad : k.rader) {
            // Counted before the checks, so the number shown as progress is the row's place in the
            // source, skipped rows included.
            ++u.rader;
            const QString prodnr = faltText(rad[0]);
            if (forlopp) forlopp(prodnr + u' ' + QString::number(u.rader));
            // Without this check a blank number would give products named by the prefix alone,
            // such as "8-L-".
            if (rad[0].isNull() || prodnr.trimmed().isEmpty()) {
                ++u.hoppade;
                continue;
            }
            // A price that is no number leaves out the whole row rather than a variant of it.
            std::array<Money, 3> priser;
            bool ok = true;
            for (int v = 0; v < 3; ++v) {
                // Caught here, a bad price costs one row; let through to the outer handler it
                // would end the whole import. All three prices are converted before the first
                // write, so a bad third price cannot leave two variants already updated.
                try {
                    priser[v] = Money::franVariant(hamtafalt(rad[2 + v], u"T"));
                } catch (const DbFel&) {
                    ok = false;
                }
            }
            if (!ok) {
                ++u.hoppade;
                continue;
            }
            const QString namn = faltText(rad[1]);
            // A row with number 100 and the prices 200, 300 and 400 gives 8-L-100 with purchase
            // price 126, 8-LF-100 with 270 and 8-LA-100 with 360.
            for (int v = 0; v < 3; ++v) {
                const Variant& var = varianter[v];
                const QString nr = var.prefix + prodnr;
                const Money pris = priser[v];
                const Money inpris = pris * var.inprisfaktor;
                const QVariant in = QVariant::fromValue(inpris), ut = QVariant::fromValue(pris);
                // Update first, and insert only when no row was hit. A number that occurs twice in
                // the source therefore updates what its first row wrote, and the last row wins.
                // The product number is bound twice, as new value and as search key.
                if (uppdatera.kor({nr, namn, in, var.grupp, s.arbetsdatum, ut, s.klientid, nr}) == 0) {
                    Parametrar p{nr,  s.klientid, namn, in,  1.0,         0.0, u"st"_s,   0.0,           tom,
                                 tom, tom,        0.0,  tom, u"Lurvik"_s, tom, var.grupp, s.arbetsdatum, ut};
                    // Price lists 2 to 7 start at zero in a new product; the update above does not
                    // touch them.
                    for (int n = 2; n <= 7; ++n)
                        p << QVariant::fromValue(Money());
                    p << QVariant::fromValue(Money()) << 0.0 << tom << tom << 0 << 0.0 << 0.0 << 0 << 0 << tom
                      << 0;
                    infoga.kor(p);
                }
                // Counts products, not source rows: ten rows with one skipped give 27.
                ++u.skrivna;
            }
        }
        t.commit();
    } catch (const DbFel& f) {
        // The writes counted so far are not kept, hence the zero. The other two counts stay and
        // show how far the run came.
        u.fel = meddelandetext(f);
        u.skrivna = 0;
    }
    return u;
}

Lokalimportutfall importeraFarligtGods(const Session& s, const Importforlopp& forlopp) {
    Lokalimportutfall u;
    // The positions used below follow this list: the weight is rad[5] and the information address
    // rad[6].
    const Kallrader k = lasTabell(farliggodsfil(s), u"Farliggods"_s,
                                  {u"prodnr"_s, u"amnesnr"_s, u"amnesnamn"_s, u"farlighetskod"_s,
                                   u"emballlagetyp"_s, u"vikt"_s, u"infoadress"_s});
    if (!k.fel.isEmpty()) {
        u.fel = k.fel;
        return u;
    }
    try {
        Transaktion t(s);
        QSqlDatabase db = serveranslutning(s);
        Forberedd radera(db, u"DELETE FROM farliggods WHERE clientid = ? AND prodnr = ?"_s);
        Forberedd infoga(db,
                         insattningssats(u"farliggods"_s, {u"clientid"_s, u"prodnr"_s, u"amnesnr"_s,
                                                           u"amnesnamn"_s, u"farlighetskod"_s,
                                                           u"emballagetyp"_s, u"infoadress"_s, u"vikt"_s}));
        for (const QVariantList& rad : k.rader) {
            ++u.rader;
            const QString prodnr = faltText(rad[0]);
            if (forlopp) forlopp(prodnr + u' ' + QString::number(u.rader));
            if (rad[0].isNull()) {
                ++u.hoppade;
                continue;
            }
            // The weight is converted before anything is deleted, so a row left out for its weight
            // keeps the stored row it would have replaced.
            double vikt = 0;
            try {
                vikt = hamtafalt(rad[5], u"T").toDouble();
            } catch (const DbFel&) {
                ++u.hoppade;
                continue;
            }
            // The delete must come before the insert, or it would take the new row too. It is
            // limited to the company's own rows, and when a product number is repeated in the
            // source the last row remains.
            radera.kor({s.klientid, prodnr});
            // Bound in the order of the insert's column list, where the address comes before the
            // weight, the reverse of the source order. The substance name is cut to 50 characters.
            infoga.kor({s.klientid, prodnr, faltText(rad[1]), faltText(rad[2]).left(50), faltText(rad[3]),
                        faltText(rad[4]), faltText(rad[6]), vikt});
            ++u.skrivna;
        }
        t.commit();
    } catch (const DbFel& f) {
        u.fel = meddelandetext(f);
        u.skrivna = 0;
    }
    return u;
}
