// The synchronisation to a second database and the two imports from local files. The company's own
// database is the embedded one; the target is the test run's database, so the suites copy from SQLite to
// SQLite and, on the PostgreSQL run, from SQLite to PostgreSQL.
#include "core/databaskatalog.h"
#include "core/fonster/about.h"
#include "core/fonster/fonster.h"
#include "core/foretagsfil.h"
#include "core/installation.h"
#include "imports/fonster/importfonster.h"
#include "imports/fonster/lokalimportfonster.h"
#include "imports/fonster/synkro.h"
#include "imports/lokalimport.h"
#include "imports/synkronisering.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture with two databases. kalla is the company's own embedded source, and mal is a session
// that synkmal opens on the database s() already uses. Rows put in through s() are therefore what
// the pass finds in mal. kalla starts as a copy of s(), so both sides share the same klientid and
// a copied row lands under the company the tests read back.
class SynkDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The target: the test run's database, with the system's own tables.
        for (const QString& t : {u"Produktreg"_s, u"Kundreg"_s, u"farliggods"_s, u"fordrojd"_s})
            skapatabell(s(), t);
        // The company's own database: embedded, in the same program folder.
        kalla = s();
        // Only the source and the database name are changed after the copy. Without these two
        // lines kalla would still point at the target, and each test would copy a database onto
        // itself.
        kalla.odbckalla = u"Lokal"_s;
        kalla.databasnamn = u"kalla"_s;
        for (const QString& t : {u"Produktreg"_s, u"Kundreg"_s, u"farliggods"_s, u"fordrojd"_s})
            skapatabell(kalla, t);
        QString fel;
        mal = *synkmal(kalla, s().odbckalla, s().databasnamn, fel);
    }
    // Inserts one row for a company. The clientid column is put first and its value ahead of v, so
    // k must not name it and v must follow the order of k. An empty klient means the session's own
    // company; the tests pass ANNAT to plant a row that a pass must leave alone. Table and column
    // names go into the SQL as text, and only the values are bound.
    void infoga(const Session& db, const QString& tabell, const QStringList& k, const Parametrar& v,
                const QString& klient = {}) {
        QStringList platser;
        // One placeholder more than k has columns, for clientid: two columns give "?,?,?".
        platser.fill(u"?"_s, k.size() + 1);
        serverskrivning(
            db, u"INSERT INTO %1 (clientid, %2) VALUES (%3)"_s.arg(tabell, k.join(u','), platser.join(u',')),
            Parametrar{klient.isEmpty() ? db.klientid : klient} + v);
    }
    Resultat las(const Session& db, const QString& sql, const Parametrar& p = {}) {
        return serverlasning(db, sql, p);
    }
    Session kalla;
    Session mal;
};

// The nine columns that the product rows below fill in, in this order, so a value list used with
// it needs nine values. Longnamn is included although the copy does not set it: that lets a test
// give the target a web name and see it survive.
const QStringList prodkol{u"Prodnummer"_s, u"Prodnamn"_s,          u"Produktgrupp"_s,
                          u"Antal"_s,      u"Bestallningspunkt"_s, u"Utpris1"_s,
                          u"Prisfaktor"_s, u"Bladderaktiv"_s,      u"Longnamn"_s};

} // namespace

TEST_F(SynkDb, ProduktsynkHallerMaletsLagerOchAndrarIngetAndraGangen) {
    // The source writes the number in lower case while the target holds LV1, so the pass has to
    // match them regardless of letter case to update the row instead of adding a second one.
    infoga(kalla, u"Produktreg"_s, prodkol,
           {u"lv1"_s, u"Lack vit"_s, u"LV"_s, 3, 1, 100.5, 1.23456, 1, QString()});
    // Group LVB begins with LV and goes along. The next two rows stay behind: L is shorter than
    // the wanted group, and a null group is not copied even when the group is left empty.
    infoga(kalla, u"Produktreg"_s, prodkol, {u"LV2"_s, u"Lack svart"_s, u"LVB"_s, 4, 1, 50, 1, 0, QString()});
    infoga(kalla, u"Produktreg"_s, prodkol, {u"X1"_s, u"Annan"_s, u"L"_s, 4, 1, 50, 1, 0, QString()});
    infoga(kalla, u"Produktreg"_s, prodkol,
           {u"X2"_s, u"Utan grupp"_s, QVariant(), 4, 1, 50, 1, 0, QString()});
    // The target holds LV1 with a stock of its own and a web name; another company has LV2.
    infoga(s(), u"Produktreg"_s, prodkol, {u"LV1"_s, u"Gammal"_s, u"LV"_s, 12, 5, 1, 1, 0, u"Lång"_s});
    // The same number under another company must not count as already present. LV2 has to be added
    // for this company with stock 0, not written over this row with its stock of 7.
    infoga(s(), u"Produktreg"_s, prodkol, {u"LV2"_s, u"Annat företag"_s, u"LV"_s, 7, 0, 1, 1, 0, QString()},
           u"ANNAT"_s);

    QStringList visat;
    Synkutfall u = synkaProdukter(kalla, mal, u"LV"_s, [&](const QString& k) { visat << k; });
    ASSERT_EQ(u.fel, QString());
    EXPECT_EQ(u.kopierade, 2);
    EXPECT_EQ(visat, (QStringList{u"LV1"_s, u"LV2"_s}));
    const QString sql = u"SELECT * FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer"_s;
    Resultat r = las(mal, sql, {s().klientid});
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, u"Prodnummer"_s).trimmed(), u"LV1"_s);
    EXPECT_EQ(r.text(0, u"Prodnamn"_s).trimmed(), u"Lack vit"_s);
    // Stock and order point belong to the target: 12 and 5 stay, although the source row says 3
    // and 1.
    EXPECT_EQ(r.tal(0, u"Antal"_s), 12);
    EXPECT_EQ(r.tal(0, u"Bestallningspunkt"_s), 5);
    // Money's raw unit is a ten-thousandth of a krona, so 100.5 becomes 1005000.
    EXPECT_EQ(r.belopp(0, u"Utpris1"_s), Money::franRa(1005000));
    // The price factor is rounded to three decimals on the way: 1.23456 is stored as 1.235.
    EXPECT_EQ(r.tal(0, u"Prisfaktor"_s), 1.235);
    EXPECT_EQ(r.tal(0, u"Bladderaktiv"_s), 1);                // from the source row, not from the session
    EXPECT_EQ(r.text(0, u"Longnamn"_s).trimmed(), u"Lång"_s); // a column the copy does not set stays
    EXPECT_EQ(r.text(1, u"Prodnummer"_s).trimmed(), u"LV2"_s);
    EXPECT_EQ(r.tal(1, u"Antal"_s), 0); // new to the target
    // The other company's row is untouched.
    const Resultat annat = las(mal, u"SELECT Prodnamn FROM Produktreg WHERE clientid = 'ANNAT'"_s);
    EXPECT_EQ(annat.text(0, u"Prodnamn"_s).trimmed(), u"Annat företag"_s);

    // Both companies' rows are read, in a fixed order, so that row n before the second pass can be
    // compared with row n after it, column by column. A row added, lost or altered by repeating
    // the pass would show.
    const QString alla = u"SELECT * FROM Produktreg ORDER BY clientid, Prodnummer"_s;
    const Resultat fore = las(mal, alla);
    u = synkaProdukter(kalla, mal, u"LV"_s);
    ASSERT_EQ(u.fel, QString());
    const Resultat efter = las(mal, alla);
    ASSERT_EQ(fore.antal(), efter.antal());
    for (int rad = 0; rad < fore.antal(); ++rad)
        for (int k = 0; k < fore.kolumner().size(); ++k)
            EXPECT_EQ(fore.varde(rad, k).toString(), efter.varde(rad, k).toString())
                << fore.kolumner()[k].toStdString();

    // An empty group copies every product with a group.
    u = synkaProdukter(kalla, mal, QString());
    // LV1, LV2 and X1. X2 has no group and is still left out.
    EXPECT_EQ(u.kopierade, 3);
}

// A group copies every product whose group begins with it, also the groups that go on with å, ä or ö (which
// sort after z), in whatever letter case; an empty group copies every product with a group.
TEST_F(SynkDb, GruppenTarMedGrupperSomFortsatterMedAaAeOe) {
    const QStringList grupper{u"F"_s, u"F1"_s, u"fzzz"_s, u"FÅ"_s, u"Fä2"_s, u"FÖ"_s, u"E"_s, u"G"_s, u"Ö"_s};
    for (const QString& g : grupper)
        infoga(kalla, u"Produktreg"_s, prodkol, {u"P"_s + g, g, g, 1, 0, 10, 1, 0, QString()});
    infoga(kalla, u"Produktreg"_s, prodkol, {u"PX"_s, u"Utan grupp"_s, QVariant(), 1, 0, 10, 1, 0, QString()});
    const QStringList allaF{u"F"_s, u"F1"_s, u"FZZZ"_s, u"FÅ"_s, u"FÄ2"_s, u"FÖ"_s};
    struct Fall {
        const char* grupp;
        QStringList produkter; // upper case, as the copy writes the numbers
    } fall[] = {
        {"F", allaF},
        {"f", allaF},
        {"FÅ", {u"FÅ"_s}},
        {"", {u"E"_s, u"F"_s, u"F1"_s, u"FZZZ"_s, u"FÅ"_s, u"FÄ2"_s, u"FÖ"_s, u"G"_s, u"Ö"_s}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.grupp);
        // The target is emptied before each case, so the row count at the end comes from this pass
        // alone and not from products left by the previous group.
        serverskrivning(mal, u"DELETE FROM Produktreg"_s);
        QStringList visat;
        const Synkutfall u =
            synkaProdukter(kalla, mal, QString::fromUtf8(f.grupp), [&](const QString& k) { visat << k; });
        ASSERT_EQ(u.fel, QString());
        QStringList vantat;
        for (const QString& p : f.produkter)
            vantat << u"P"_s + p;
        // Both lists are sorted because the case is about which products are copied, not the order
        // they come in.
        visat.sort();
        vantat.sort();
        EXPECT_EQ(visat, vantat);
        EXPECT_EQ(las(mal, u"SELECT Prodnummer FROM Produktreg"_s).antal(), vantat.size());
    }
}

// The rows go a batch at a time: at the edges of a batch (the embedded database's 500 rows, a server's
// 2,000) the target ends as a row-by-row copy leaves it. The target already holds every third product with
// stock, order point and a web name of its own (at 500 rows it holds none of the company's, and new rows go
// without trying an update); the source holds a number twice in different letter case and a row without a
// number.
TEST_F(SynkDb, SatsvisKopieringGerSammaRaderSomRadForRad) {
    for (const int antal : {1, 500, 501, 2001}) {
        SCOPED_TRACE(antal);
        // False only for 500, where the target gets no rows of this company and every product has
        // to be new.
        const bool fylld = antal != 500;
        serverskrivning(kalla, u"DELETE FROM Produktreg"_s);
        serverskrivning(mal, u"DELETE FROM Produktreg"_s);
        // Padded to five digits so that the text order of the numbers is also their numeric order;
        // P10 would otherwise sort before P2. The row checks further down rely on this.
        auto nr = [](int i) { return u"P%1"_s.arg(i, 5, 10, QChar(u'0')); };
        {
            // One transaction around the whole fill. Otherwise SQLite would commit each of up to
            // 2,004 inserts by itself, which is far slower.
            Transaktion t(kalla);
            // Even numbers are stored in lower case and odd ones in upper case. The target holds
            // every third product, so it meets both kinds: number 0 as p00000 and number 3 as
            // P00003. Stock 99, order point 9 and the web name are values that must not turn up in
            // the target.
            for (int i = 0; i < antal; ++i)
                infoga(kalla, u"Produktreg"_s, prodkol,
                       {i % 2 ? nr(i) : nr(i).toLower(), u"Namn %1"_s.arg(i), u"LV"_s, 99, 9, i, 1, 0,
                        u"källa"_s});
            infoga(kalla, u"Produktreg"_s, prodkol,
                   {u"dup"_s, u"Först"_s, u"LV"_s, 1, 1, 1, 1, 0, QString()});
            infoga(kalla, u"Produktreg"_s, prodkol,
                   {u"DUP"_s, u"Sedan"_s, u"LV"_s, 1, 1, 1, 1, 0, QString()});
            infoga(kalla, u"Produktreg"_s, prodkol,
                   {u""_s, u"Utan nummer"_s, u"LV"_s, 1, 1, 1, 1, 0, QString()});
            t.commit();
        }
        {
            Transaktion t(mal);
            // The fylld test sits in the loop condition, so at 500 the loop does not run at all.
            // Otherwise products 0, 3, 6 and so on are planted with values of the target's own.
            for (int i = 0; i < antal && fylld; i += 3)
                infoga(mal, u"Produktreg"_s, prodkol,
                       {nr(i), u"Gammal"_s, u"LV"_s, 7, 2, 1, 1, 0, u"Egen"_s});
            // Another company's row with the first product's number is there at every size, also
            // at 500 where this company has none.
            infoga(mal, u"Produktreg"_s, prodkol, {nr(0), u"Annat"_s, u"LV"_s, 5, 5, 5, 1, 0, QString()},
                   u"ANNAT"_s);
            t.commit();
        }
        int visade = 0;
        const Synkutfall u = synkaProdukter(kalla, mal, u"LV"_s, [&](const QString&) { ++visade; });
        ASSERT_EQ(u.fel, QString());
        // Both spellings of dup count as copied although they end as one row, and the row with an
        // empty number counts as skipped. The callback runs for skipped rows too, so 500 products
        // give 502 copied, 1 skipped and 503 shown.
        EXPECT_EQ(u.kopierade, antal + 2);
        EXPECT_EQ(u.hoppade, 1);
        EXPECT_EQ(visade, antal + 3);
        const Resultat r =
            las(mal, u"SELECT * FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer"_s, {mal.klientid});
        ASSERT_EQ(r.antal(), antal + 1); // the number given twice is one product
        EXPECT_EQ(r.text(0, u"Prodnummer"_s).trimmed(), u"DUP"_s);
        for (int i = 0; i < antal; ++i) {
            const bool fanns = fylld && i % 3 == 0;
            // DUP sorts before the P numbers and takes row 0, so product i is found on row i + 1.
            const int rad = i + 1;
            ASSERT_EQ(r.text(rad, u"Prodnummer"_s).trimmed(), nr(i)) << i;
            EXPECT_EQ(r.text(rad, u"Prodnamn"_s).trimmed(), u"Namn %1"_s.arg(i)) << i;
            EXPECT_EQ(r.belopp(rad, u"Utpris1"_s), Money::kronor(i)) << i;
            // Product 3 was planted and keeps 7, 2 and its web name; product 4 is new and gets 0,
            // 0 and no web name. At 500 each product is treated as new.
            EXPECT_EQ(r.tal(rad, u"Antal"_s), fanns ? 7 : 0) << i;
            EXPECT_EQ(r.tal(rad, u"Bestallningspunkt"_s), fanns ? 2 : 0) << i;
            EXPECT_EQ(r.text(rad, u"Longnamn"_s).trimmed(), fanns ? u"Egen"_s : QString()) << i;
        }
        const Resultat annat = las(mal, u"SELECT Prodnamn, Antal FROM Produktreg WHERE clientid = 'ANNAT'"_s);
        ASSERT_EQ(annat.antal(), 1);
        EXPECT_EQ(annat.text(0, u"Prodnamn"_s).trimmed(), u"Annat"_s);
    }
}

// With the delayed prices in use each product is copied from its delayed record, found whatever the
// letter case of its number; a product without one is left alone.
TEST_F(SynkDb, FordrojdaPriserHamtasUrDeFordrojdaRaderna) {
    constexpr int antal = 501;
    // The delayed prices are switched on in a copy of the session, used only for the pass. The
    // rows are still put in through kalla.
    Session k = kalla;
    k.fordrojdsok = u"Ja"_s;
    {
        Transaktion t(kalla);
        for (int i = 0; i < antal; ++i) {
            const QString nr = u"F%1"_s.arg(i, 4, 10, QChar(u'0'));
            infoga(kalla, u"Produktreg"_s, prodkol,
                   {nr, u"Nu %1"_s.arg(i), u"LV"_s, 1, 1, 1, 1, 0, QString()});
            // Only even products get a delayed record, with the number in lower case and a name
            // and price that differ from the current ones. That shows which of the two records a
            // value came from. Of the 501 products, 0 to 500, 251 have one and 250 are skipped.
            if (i % 2 == 0)
                infoga(kalla, u"fordrojd"_s,
                       {u"Prodnummer"_s, u"Prodnamn"_s, u"Utpris1"_s, u"Produktgrupp"_s},
                       {nr.toLower(), u"Sedan %1"_s.arg(i), 2 * i, u"LV"_s});
        }
        t.commit();
    }
    const Synkutfall u = synkaProdukter(k, mal, u"LV"_s);
    ASSERT_EQ(u.fel, QString());
    EXPECT_EQ(u.kopierade, (antal + 1) / 2);
    EXPECT_EQ(u.hoppade, antal / 2);
    const Resultat r =
        las(mal, u"SELECT * FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer"_s, {mal.klientid});
    ASSERT_EQ(r.antal(), (antal + 1) / 2);
    for (int rad = 0; rad < r.antal(); ++rad) {
        // The odd products are missing from the target, so row 3 is product F0006 with the price
        // 12.
        const int i = 2 * rad;
        EXPECT_EQ(r.text(rad, u"Prodnummer"_s).trimmed(), u"F%1"_s.arg(i, 4, 10, QChar(u'0')));
        EXPECT_EQ(r.text(rad, u"Prodnamn"_s).trimmed(), u"Sedan %1"_s.arg(i));
        EXPECT_EQ(r.belopp(rad, u"Utpris1"_s), Money::kronor(2 * i));
    }
}

// A target that is the company's own database: the source is read whole before the first write, so the
// pass copies each product onto itself and adds nothing.
TEST_F(SynkDb, EgnaDatabasenSomMalSkriverOverSinaEgnaRader) {
    for (int i = 0; i < 3; ++i)
        infoga(kalla, u"Produktreg"_s, prodkol,
               {u"S%1"_s.arg(i), u"Namn %1"_s.arg(i), u"LV"_s, 4, 2, 10 + i, 1, 0, u"Egen"_s});
    QString fel;
    // synkmal accepts the company's own database as the target. egen and kalla are then two
    // sessions on the same tables, and the pass reads and writes the same rows.
    const Session egen = *synkmal(kalla, kalla.odbckalla, kalla.databasnamn, fel);
    const Synkutfall u = synkaProdukter(kalla, egen, u"LV"_s);
    ASSERT_EQ(u.fel, QString());
    EXPECT_EQ(u.kopierade, 3);
    const Resultat r = las(kalla, u"SELECT * FROM Produktreg ORDER BY Prodnummer"_s);
    ASSERT_EQ(r.antal(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.text(i, u"Prodnamn"_s).trimmed(), u"Namn %1"_s.arg(i));
        EXPECT_EQ(r.tal(i, u"Antal"_s), 4);
        EXPECT_EQ(r.text(i, u"Longnamn"_s).trimmed(), u"Egen"_s);
    }
}

TEST_F(SynkDb, NamnrattningHamtarMaletsNamn) {
    // This pass works in the other direction: names are read from the target and written to the
    // source. A1 has no name and gets the target's. A2 has no counterpart there and stays as it
    // is. A3 already has a name and keeps it, although the target has a different one.
    infoga(kalla, u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s}, {u"A1"_s, QString()});
    infoga(kalla, u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s}, {u"A2"_s, u"0 namnlös"_s});
    infoga(kalla, u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s}, {u"A3"_s, u"Bra namn"_s});
    infoga(s(), u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s}, {u"A1"_s, u"Rätt namn"_s});
    infoga(s(), u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s}, {u"A3"_s, u"Annat"_s});
    const Synkutfall u = rattaProduktnamn(kalla, mal);
    ASSERT_EQ(u.fel, QString());
    EXPECT_EQ(u.kopierade, 1);
    EXPECT_EQ(u.hoppade, 1);
    const Resultat r = las(kalla, u"SELECT Prodnamn FROM Produktreg ORDER BY Prodnummer"_s);
    EXPECT_EQ(r.text(0, u"Prodnamn"_s).trimmed(), u"Rätt namn"_s);
    EXPECT_EQ(r.text(1, u"Prodnamn"_s).trimmed(), u"0 namnlös"_s);
    EXPECT_EQ(r.text(2, u"Prodnamn"_s).trimmed(), u"Bra namn"_s);
}

TEST_F(SynkDb, KundsynkKopierarLosenordshashenOchFarligtGods) {
    // The stored hash has to arrive character for character. The password cannot be worked out
    // from it, so a shortened or altered text would lock the customer out.
    const QString hash = u"$argon2id$v=19$m=19456,t=2,p=1$abc$def"_s;
    infoga(kalla, u"Kundreg"_s,
           {u"Kundnummer"_s, u"Kundnamn"_s, u"losen"_s, u"Kreditgrans"_s, u"Kreditdagar"_s},
           {u"100"_s, u"Färghuset"_s, hash, 5000.5, 30});
    infoga(s(), u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Postgiro"_s},
           {u"100"_s, u"Gammal"_s, u"123"_s});
    // A customer found only in the target stays there: the pass adds and updates but does not
    // delete.
    infoga(s(), u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {u"200"_s, u"Bara i målet"_s});
    Synkutfall u = synkaKunder(kalla, mal);
    ASSERT_EQ(u.fel, QString());
    EXPECT_EQ(u.kopierade, 1);
    const Resultat r =
        las(mal, u"SELECT * FROM Kundreg WHERE clientid = ? ORDER BY Kundnummer"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, u"Kundnamn"_s).trimmed(), u"Färghuset"_s);
    EXPECT_EQ(r.text(0, u"losen"_s).trimmed(), hash);
    EXPECT_EQ(r.belopp(0, u"Kreditgrans"_s), Money::franRa(50005000));
    EXPECT_EQ(r.heltal(0, u"Kreditdagar"_s), 30);
    EXPECT_EQ(r.text(1, u"Kundnamn"_s).trimmed(), u"Bara i målet"_s);

    const QStringList fk{u"prodnr"_s, u"amnesnr"_s, u"amnesnamn"_s, u"vikt"_s};
    infoga(kalla, u"farliggods"_s, fk, {u"P1"_s, u"1263"_s, u"Färg"_s, QVariant()});
    // The target starts with two rows for P1. After the pass there is one, with the source's
    // substance number, so the old rows are replaced and not updated one by one. The missing
    // weight is stored as 0.
    infoga(s(), u"farliggods"_s, fk, {u"P1"_s, u"1"_s, u"Gammal"_s, 1});
    infoga(s(), u"farliggods"_s, fk, {u"P1"_s, u"2"_s, u"Dubblett"_s, 2});
    u = synkaFarligtGods(kalla, mal);
    ASSERT_EQ(u.fel, QString());
    const Resultat f = las(mal, u"SELECT * FROM farliggods WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(f.antal(), 1);
    EXPECT_EQ(f.text(0, u"amnesnr"_s).trimmed(), u"1263"_s);
    EXPECT_EQ(f.tal(0, u"vikt"_s), 0);
}

TEST_F(SynkDb, MaletMasteVaraEttEnkeltNamnOchEnTrasigAnslutningSparasInget) {
    QString fel;
    // The name becomes part of a file path, so an empty name or one with a slash or backslash in
    // it is refused. synkmal then returns nothing.
    for (const QString& namn : {u""_s, u"../annan"_s, u"a/b"_s, u"a\\b"_s})
        EXPECT_FALSE(synkmal(kalla, u"Lokal"_s, namn, fel)) << namn.toStdString();
    EXPECT_FALSE(synkmal(kalla, u"Lokal"_s, u"saknas"_s, fel));
    EXPECT_EQ(fel, u"Måldatabasen \"saknas\" finns inte."_s);
    // SQLite creates a missing file when it opens it. A mistyped name must not leave a new empty
    // database behind, neither in the program folder nor in the database folder.
    EXPECT_FALSE(QFile::exists(kalla.programkatalog + u"/saknas.db"_s));
    EXPECT_FALSE(QFile::exists(databaskatalog(kalla.programkatalog) + u"/saknas.db"_s));
    // An empty file counts as a valid SQLite database without tables. synkmal therefore accepts
    // it, and the fault appears only when the pass looks for Produktreg.
    QFile(databaskatalog(kalla.programkatalog) + u"/ny.db"_s).open(QIODevice::WriteOnly);
    const auto m = synkmal(kalla, u"Lokal"_s, u"ny"_s, fel);
    ASSERT_TRUE(m);
    infoga(kalla, u"Produktreg"_s, prodkol, {u"LV1"_s, u"Lack"_s, u"LV"_s, 3, 1, 100, 1, 0, QString()});
    // A target without the system's tables: the pass fails and says so.
    const Synkutfall u = synkaProdukter(kalla, *m, u"LV"_s);
    EXPECT_FALSE(u.fel.isEmpty());
    EXPECT_EQ(u.kopierade, 0);
}

TEST_F(SynkDb, FonstretKorPassetMotMaletIRutorna) {
    registreraImportfonster();
    kalla.behorighetsniva = 2;
    About a(kalla);
    a.syn->trigger();
    auto* w = qobject_cast<Synkro*>(oppetFonster(u"synkro"_s, kalla));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->synkdatabasnamn->text(), QString());
    EXPECT_EQ(w->client->text(), kalla.klientid);
    infoga(kalla, u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {u"100"_s, u"Färghuset"_s});
    // The boxes are pointed at the database behind mal, so the row written by the button can be
    // read back through mal below.
    w->synkodbcsource->setText(s().odbckalla);
    w->synkdatabasnamn->setText(s().databasnamn);
    QTest::mouseClick(w->kundsynk, Qt::LeftButton);
    EXPECT_EQ(w->textruta->text(), u"100"_s);
    EXPECT_EQ(las(mal, u"SELECT * FROM Kundreg"_s).antal(), 1);
    EXPECT_TRUE(dialogtest::visadeTexter().last().contains(u"1 rader skrivna"_s));
    w->synkdatabasnamn->setText(u"../x"_s);
    QTest::mouseClick(w->Prodsynk, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visadeTexter().last().contains(u"inget giltigt namn"_s));
    w->close();
    a.Farlig->trigger();
    EXPECT_NE(qobject_cast<ImportFarliggods*>(oppetFonster(u"ImportFarliggods"_s, kalla)), nullptr);
    a.fimport->trigger();
    EXPECT_NE(qobject_cast<Importfardigprodukt*>(oppetFonster(u"Importfardigprodukt"_s, kalla)), nullptr);
    for (const char* n : {"ImportFarliggods", "Importfardigprodukt"})
        if (QWidget* f = oppetFonster(QString::fromLatin1(n), kalla)) f->close();
    QApplication::processEvents();

    // A user of access level 3 is refused.
    dialogtest::rensaVisade();
    kalla.behorighetsniva = 3;
    auto* v = new Synkro(kalla);
    v->setAttribute(Qt::WA_DeleteOnClose);
    // The window may close itself on refusal, and WA_DeleteOnClose then deletes it. QPointer turns
    // null in that case, so the last check can accept both a deleted and a hidden window without
    // touching freed memory.
    QPointer<QWidget> vakt(v);
    v->show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Behörighet saknas !!"_s});
    EXPECT_TRUE(vakt.isNull() || !vakt->isVisible());
}

// Fixture for the imports from local files. The registers live in the test run's database, and
// each test builds the file to import with fil.
class LokalimportDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapatabell(s(), u"Produktreg"_s);
        skapatabell(s(), u"farliggods"_s);
    }
    // Builds a database file with one table. The table name is the third word of skapa, so exactly
    // one space must stand on each side of it: "CREATE TABLE pcart (" gives pcart. The INSERT
    // names no columns, so each row needs a value for every column in the order they are declared.
    // A failing ASSERT leaves only this helper, and the test itself runs on.
    void fil(const QString& vag, const QString& skapa, const QList<Parametrar>& rader) {
        // SQLite creates the file but not the folders above it.
        QDir().mkpath(QFileInfo(vag).absolutePath());
        Filanslutning f(vag, true, 1000);
        QSqlQuery q(f.db());
        ASSERT_TRUE(q.exec(skapa));
        for (const Parametrar& r : rader) {
            QStringList platser;
            platser.fill(u"?"_s, r.size());
            const QString tabell = skapa.section(u' ', 2, 2);
            q.prepare(u"INSERT INTO %1 VALUES (%2)"_s.arg(tabell, platser.join(u',')));
            for (const QVariant& v : r)
                q.addBindValue(v);
            ASSERT_TRUE(q.exec());
        }
    }
};

TEST_F(LokalimportDb, FardigprodukterGerTreProdukterPerRad) {
    // The first of the three products already exists, with values the import has to keep, so one
    // run covers both an update and two new products.
    rad(u"Produktreg"_s,
        {u"Prodnummer"_s, u"Prodnamn"_s, u"Antal"_s, u"Eankod"_s, u"Utpris2"_s, u"Produkttyp"_s,
         u"Bladderaktiv"_s},
        {u"8-L-4711"_s, u"Gammal"_s, 12, u"731"_s, 90, u"EMB"_s, 1});
    fil(fardigfil(s()),
        u"CREATE TABLE pcart (Nr INTEGER, prodnr TEXT, prodnamn TEXT, pris REAL, pris2 REAL, pris3 REAL, Lev TEXT, ID INTEGER)"_s,
        {{1, u"4711"_s, u"Lack vit"_s, 100, 200, 50, u"L"_s, 1},
         {2, QVariant(), u"Ingen"_s, 1, 1, 1, u"L"_s, 2}});
    QStringList visat;
    const Lokalimportutfall u = importeraFardigprodukter(s(), [&](const QString& t) { visat << t; });
    ASSERT_EQ(u.fel, QString());
    // skrivna counts products and hoppade counts file rows: the first row gives three products,
    // and the second, without a number, gives none.
    EXPECT_EQ(u.skrivna, 3);
    EXPECT_EQ(u.hoppade, 1);
    EXPECT_EQ(visat.first(), u"4711 1"_s);
    const Resultat r = serverlasning(
        s(), u"SELECT * FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 3);
    // Each product has its own price column in the file: 8-L from pris, 8-LA from pris3 and 8-LF
    // from pris2. The purchase price is 63 % of the price for 8-L and 90 % for the other two: 100
    // gives 63, 50 gives 45 and 200 gives 180.
    struct Vantat {
        const char* nr;
        int inpris, utpris;
        const char* grupp;
    } v[] = {{"8-L-4711", 63, 100, "LVK"}, {"8-LA-4711", 45, 50, "LVA"}, {"8-LF-4711", 180, 200, "LVF"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.text(i, u"Prodnummer"_s).trimmed(), QString::fromLatin1(v[i].nr));
        EXPECT_EQ(r.belopp(i, u"Inpris"_s), Money::kronor(v[i].inpris)) << v[i].nr;
        EXPECT_EQ(r.belopp(i, u"Utpris1"_s), Money::kronor(v[i].utpris));
        EXPECT_EQ(r.text(i, u"Produktgrupp"_s).trimmed(), QString::fromLatin1(v[i].grupp));
        EXPECT_EQ(r.text(i, u"Prodnamn"_s).trimmed(), u"Lack vit"_s);
        EXPECT_EQ(r.tal(i, u"Prisfaktor"_s), 1);
        EXPECT_EQ(r.text(i, u"Enhet"_s).trimmed(), u"st"_s);
        EXPECT_EQ(r.text(i, u"Leverantor"_s).trimmed(), u"Lurvik"_s);
        EXPECT_EQ(r.text(i, u"Komment1"_s).trimmed(), u"2010-06-18"_s);
    }
    // The stored product keeps its stock, EAN code, list 2 and flag; its product type is emptied.
    EXPECT_EQ(r.tal(0, u"Antal"_s), 12);
    EXPECT_EQ(r.text(0, u"Eankod"_s).trimmed(), u"731"_s);
    EXPECT_EQ(r.belopp(0, u"Utpris2"_s), Money::kronor(90));
    EXPECT_EQ(r.tal(0, u"Bladderaktiv"_s), 1);
    // Emptied means NULL here, not an empty text.
    EXPECT_TRUE(r.varde(0, u"Produkttyp"_s).isNull());
    EXPECT_EQ(r.tal(1, u"Antal"_s), 0);
}

TEST_F(LokalimportDb, FarligtGodsFranKelpamappen) {
    // Another company's row with the same product number, which must still be there after this
    // company's rows have been replaced.
    rad(u"farliggods"_s, {u"prodnr"_s, u"amnesnamn"_s}, {u"P1"_s, u"Annat företag"_s}, u"ANNAT"_s);
    rad(u"farliggods"_s, {u"prodnr"_s, u"amnesnamn"_s}, {u"P1"_s, u"Gammal"_s});
    // The file spells emballlagetyp with three l, while the register's column is emballagetyp, so
    // the import has to carry the value from one name to the other. The first row also has a name
    // of 60 characters, which is cut to 50, and no weight, which becomes 0.
    fil(farliggodsfil(s()),
        u"CREATE TABLE Farliggods (prodnr TEXT, amnesnr TEXT, amnesnamn TEXT, farlighetskod TEXT, emballlagetyp TEXT, vikt REAL, infoadress TEXT)"_s,
        {{u"P1"_s, u"1263"_s, QString(60, u'x'), u"3"_s, u"Plåt"_s, QVariant(), u"http://x"_s},
         {QVariant(), u"1"_s, u"Ingen"_s, u""_s, u""_s, 1, u""_s},
         {u"P2"_s, u"1"_s, u"Två"_s, u""_s, u""_s, 2.5, u""_s}});
    EXPECT_TRUE(farliggodsfil(s()).startsWith(s().programkatalog + u"/kelpa/"_s));
    const Lokalimportutfall u = importeraFarligtGods(s());
    ASSERT_EQ(u.fel, QString());
    EXPECT_EQ(u.skrivna, 2);
    EXPECT_EQ(u.hoppade, 1);
    const Resultat r =
        serverlasning(s(), u"SELECT * FROM farliggods WHERE clientid = ? ORDER BY prodnr"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, u"amnesnamn"_s).trimmed(), QString(50, u'x'));
    EXPECT_EQ(r.text(0, u"emballagetyp"_s).trimmed(), u"Plåt"_s);
    EXPECT_EQ(r.tal(0, u"vikt"_s), 0);
    EXPECT_EQ(r.tal(1, u"vikt"_s), 2.5);
    EXPECT_EQ(serverlasning(s(), u"SELECT * FROM farliggods WHERE clientid = 'ANNAT'"_s).antal(), 1);
    // A second run leaves one row per product number.
    importeraFarligtGods(s());
    EXPECT_EQ(serverlasning(s(), u"SELECT * FROM farliggods WHERE clientid = ?"_s, {s().klientid}).antal(),
              2);
}

TEST_F(LokalimportDb, FonstretVisarTabellenOchSagerNarFilenSaknas) {
    s().behorighetsniva = 1;
    {
        ImportFarliggods w(s());
        w.show();
        // No file has been built yet, so the window must answer with a message. It can still be
        // opened without the file.
        QTest::mouseClick(w.overfora, Qt::LeftButton);
        EXPECT_TRUE(dialogtest::visadeTexter().last().contains(u"finns inte"_s));
    }
    // The file has to exist before the second window is shown, since its grid is filled from it
    // without any click.
    fil(fardigfil(s()),
        u"CREATE TABLE pcart (Nr INTEGER, prodnr TEXT, prodnamn TEXT, pris REAL, pris2 REAL, pris3 REAL, Lev TEXT, ID INTEGER)"_s,
        {{1, u"4711"_s, u"Lack vit"_s, 100, 200, 50, u"L"_s, 1}});
    Importfardigprodukt w(s());
    w.show();
    ASSERT_NE(w.TDBGrid1->model(), nullptr);
    EXPECT_EQ(w.TDBGrid1->model()->rowCount(), 1);
    QTest::mouseClick(w.detalj, Qt::LeftButton);
    EXPECT_EQ(w.Label2->text(), u"Klart"_s);
    // One file row has become three products, so the button ran the whole import.
    EXPECT_EQ(serverlasning(s(), u"SELECT * FROM Produktreg"_s).antal(), 3);
}
