// The tables as the creating routines make them, on the embedded database and on PostgreSQL.
#include "aldreindex.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The columns as the database reports them, in lower case (PostgreSQL knows the tables by lower-case names).
QStringList kolumnerI(const QSqlDatabase& db, const QString& tabell) {
    const QSqlRecord r = db.record(tabell.toLower());
    QStringList n;
    for (int i = 0; i < r.count(); ++i)
        n.append(r.fieldName(i).toLower());
    return n;
}

QStringList gemener(QStringList l) {
    for (QString& s : l)
        s = s.toLower();
    return l;
}

} // namespace

class TabellerDb : public DbTest {};
class Tabeller : public DbTest {};

TEST_F(TabellerDb, AllaTabellerFarSinaKolumnerIOrdning) {
    skapaallatabeller(s());
    skapaallarecepttabeller(s(), s().databasnamn);
    const QSqlDatabase db = serveranslutning(s());
    for (const Tabelldef& t : tabelldefinitioner()) {
        SCOPED_TRACE(t.namn.toStdString());
        EXPECT_EQ(kolumnerI(db, t.namn).join(u','), gemener(t.kolumnnamn()).join(u','));
    }
}

TEST_F(TabellerDb, KolumnantalSomSystemetGerDem) {
    skapaallatabeller(s());
    const QSqlDatabase db = serveranslutning(s());
    const QList<std::pair<QString, int>> fall{
        {u"foretagreg"_s, 82}, {u"Produktreg"_s, 43}, {u"importspec"_s, 54},  {u"Kundreg"_s, 39},
        {u"fordrojd"_s, 38},   {u"Ordrar"_s, 43},     {u"Foljesedlar"_s, 44}, {u"Drojsranta"_s, 41},
        {u"Kontoplan"_s, 29},  {u"Kundres"_s, 25},    {u"Levres"_s, 26},      {u"faktplan"_s, 32},
    };
    for (const auto& [tabell, antal] : fall) {
        SCOPED_TRACE(tabell.toStdString());
        EXPECT_EQ(kolumnerI(db, tabell).size(), antal);
    }
    // The archive's 43 columns, then the line order that the archiving writes.
    const QStringList arkiv = kolumnerI(db, u"Orderarkiv"_s);
    ASSERT_EQ(arkiv.size(), 44);
    EXPECT_EQ(arkiv[42], u"rest"_s);
    EXPECT_EQ(arkiv[43], orderarkivRadordning.toLower());
    EXPECT_EQ(servertabeller().size(), 44);
    EXPECT_EQ(recepttabeller().size(), 6);
}

TEST_F(TabellerDb, SkapaAllaIgenSkaparBaraDeSomSaknasOchBehallerRaderna) {
    skapaallatabeller(s());
    miljo->kor(u"INSERT INTO Kundreg (clientid, Kundnummer) VALUES (?, '1')"_s, {s().klientid});
    ASSERT_TRUE(raderatabell(s(), u"Levreg"_s));
    EXPECT_FALSE(tabellfinns(s(), u"Levreg"_s));
    skapaallatabeller(s());
    EXPECT_TRUE(tabellfinns(s(), u"levreg"_s));
    EXPECT_EQ(serverlasning(s(), u"SELECT Kundnummer FROM Kundreg"_s).antal(), 1);
}

TEST_F(TabellerDb, EnAndraSkapaGerDatabasensFelOchLamnarTabellenOrord) {
    skapatabell(s(), u"Kassabok"_s);
    miljo->kor(u"INSERT INTO Kassabok (clientid, Belopp) VALUES (?, 10)"_s, {s().klientid});
    try {
        skapatabell(s(), u"Kassabok"_s);
        FAIL() << "en befintlig tabell skapades igen";
    } catch (const DbFel& e) {
        EXPECT_TRUE(e.text().contains(u"kassabok"_s, Qt::CaseInsensitive)) << e.text().toStdString();
    }
    EXPECT_EQ(serverlasning(s(), u"SELECT Belopp FROM Kassabok"_s).antal(), 1);
    // The failed create left the connection usable.
    miljo->kor(u"INSERT INTO Kassabok (clientid, Belopp) VALUES (?, 20)"_s, {s().klientid});
}

TEST_F(TabellerDb, RaderaAvEnTabellSomInteFinnsAndrarIngenting) {
    EXPECT_FALSE(raderatabell(s(), u"Bokorder"_s));
    EXPECT_FALSE(raderatabell(s(), u"Bokorder"_s));
    // A name the program does not know is never put into a statement.
    EXPECT_FALSE(raderatabell(s(), u"Kundreg; DROP TABLE Ordrar"_s));
    EXPECT_THROW(skapatabell(s(), u"Okand"_s), DbFel);
}

TEST_F(TabellerDb, IndexPaForetagOchNyckel) {
    skapatabell(s(), u"Produktreg"_s);
    const QString sql =
        serverbackend(s()) == Backend::PostgreSQL
            ? u"SELECT indexname FROM pg_indexes WHERE tablename = 'produktreg'"_s
            : u"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Produktreg'"_s;
    EXPECT_EQ(serverlasning(s(), sql).antal(), 5);
}

// The recipe tables live in a database of their own, shared by every company (the embedded one here).
TEST_F(Tabeller, RecepttabellernaHamnarIReceptdatabasen) {
    skapaallatabeller(s());
    skapaallarecepttabeller(s());
    for (const QString& t : recepttabeller()) {
        EXPECT_TRUE(tabellfinns(s(), t)) << t.toStdString();
        EXPECT_FALSE(serveranslutning(s()).tables().contains(t, Qt::CaseInsensitive)) << t.toStdString();
    }
    // A table of the same name in the company database is left alone by the recipe drop.
    skapatabell(s(), u"Anmarkning"_s, s().databasnamn);
    EXPECT_TRUE(raderatabell(s(), u"Anmarkning"_s));
    EXPECT_FALSE(tabellfinns(s(), u"Anmarkning"_s));
    EXPECT_TRUE(serveranslutning(s()).tables().contains(u"Anmarkning"_s, Qt::CaseInsensitive));
}

TEST_F(Tabeller, AldreForetagstabellenIForetagsdatabasen) {
    skapaaldreforetagreg(s());
    EXPECT_EQ(serveranslutning(s(), foretagsdatabas).record(u"foretagreg"_s).count(), 73);
    EXPECT_FALSE(tabellfinns(s(), u"foretagreg"_s));
    EXPECT_TRUE(raderaaldreforetagreg(s()));
}

TEST_F(Tabeller, ArbetstabellernaTarEmotKopiorFranServern) {
    skapaallatabeller(s());
    skapaallaarbetstabeller(s());
    skapaallaarbetstabeller(s());
    for (const QString& t : arbetstabeller())
        EXPECT_TRUE(lokaldatabas(s()).tables().contains(t)) << t.toStdString();
    miljo->kor(
        u"INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Kreditdagar, Rabatt) VALUES (?, '7', 'Åkesson', 30, 2.5)"_s,
        {s().klientid});
    EXPECT_EQ(
        arbetstabellkopia(s(), u"kundreg"_s, u"SELECT * FROM Kundreg WHERE clientid = ?"_s, {s().klientid}),
        1);
    const Resultat r =
        lokallasning(s(), u"SELECT kundnamn, Kreditdagar, Rabatt FROM kundreg WHERE kundnamn = 'ÅKESSON'"_s);
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.heltal(0, u"Kreditdagar"_s), 30);
    EXPECT_DOUBLE_EQ(r.tal(0, u"Rabatt"_s), 2.5);
    // Replacing a work table leaves it empty.
    skapaarbetstabell(s(), u"kundreg"_s);
    EXPECT_EQ(lokallasning(s(), u"SELECT * FROM kundreg"_s).antal(), 0);
}

TEST_F(Tabeller, ForstaStartenSkaparAllaTabeller) {
    forberedDatabas(s());
    for (const QString& t : servertabeller())
        EXPECT_TRUE(tabellfinns(s(), t)) << t.toStdString();
    for (const QString& t : recepttabeller())
        EXPECT_TRUE(tabellfinns(s(), t)) << t.toStdString();
    EXPECT_TRUE(lokaldatabas(s()).tables().contains(u"kundvagn"_s));
    // A database set up before keeps a table that was dropped on purpose.
    raderatabell(s(), u"kundrestillf"_s);
    forberedDatabas(s());
    EXPECT_FALSE(tabellfinns(s(), u"kundrestillf"_s));
}

// A server database made by an earlier version gets the indexes added since at a workstation's next start;
// its tables stay as they are.
TEST_F(TabellerDb, StartenLaggerTillIndexSomSaknasPaServern) {
    if (serverbackend(s()) != Backend::PostgreSQL) GTEST_SKIP();
    skapatabell(s(), u"Kundres"_s);
    auto index = [this] {
        return serverlasning(s(), u"SELECT indexname FROM pg_indexes WHERE tablename = 'kundres'"_s).antal();
    };
    const int alla = index();
    EXPECT_EQ(alla, 2);
    serverskrivning(s(), u"DROP INDEX kundres_ix2"_s);
    forberedDatabas(s());
    EXPECT_EQ(index(), alla);
    EXPECT_FALSE(tabellfinns(s(), u"Kundreg"_s));
}

// A database made by an earlier version gets the ledger's index by customer at the next start.
TEST_F(Tabeller, StartenLaggerTillIndexSomSaknas) {
    if (miljo->backend() != Backend::SQLite) GTEST_SKIP();
    forberedDatabas(s());
    auto index = [this] {
        return serverlasning(
                   s(), u"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Kundres'"_s)
            .antal();
    };
    const int alla = index();
    EXPECT_EQ(alla, 2);
    serverskrivning(s(), u"DROP INDEX kundres_ix2"_s);
    forberedDatabas(s());
    EXPECT_EQ(index(), alla);
}

// A database made by an earlier version, whose rounding triggers wrote every row a second time, gets the
// triggers of this version at the next start; they still round.
TEST_F(Tabeller, StartenByterAvrundningstriggrarna) {
    if (miljo->backend() != Backend::SQLite) GTEST_SKIP();
    forberedDatabas(s());
    auto triggern = [this] {
        return serverlasning(s(), u"SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = "
                                  u"'Kassabok_avrunda_ny'"_s)
            .text(0, u"sql");
    };
    const QString nu = triggern();
    EXPECT_TRUE(nu.contains(u" WHEN "_s)) << nu.toStdString();
    serverskrivning(s(), u"DROP TRIGGER Kassabok_avrunda_ny"_s);
    serverskrivning(s(), u"CREATE TRIGGER Kassabok_avrunda_ny AFTER INSERT ON Kassabok BEGIN UPDATE Kassabok "
                         u"SET Belopp = round(Belopp, 4) WHERE rowid = NEW.rowid; END"_s);
    forberedDatabas(s());
    EXPECT_EQ(triggern(), nu);
    serverskrivning(s(), u"INSERT INTO Kassabok (clientid, Belopp) VALUES (?, ?)"_s, {s().klientid, 0.12345});
    const Resultat r =
        serverlasning(s(), u"SELECT Belopp * 10000 AS b FROM Kassabok WHERE clientid = ?"_s, {s().klientid});
    EXPECT_DOUBLE_EQ(r.tal(0, u"b"), 1235);
}

namespace {

// The plan PostgreSQL makes for a statement with these values, one line a row. The statement is prepared
// and run with its values as the program's connection does it (untyped, so the server gives each the type of
// its column); a sort is made as dear as the server can make it, so the plan sorts only where no index
// gives the order.
QStringList plan(const Session& s, const QString& sql, Parametrar varden) {
    serverskrivning(
        s, u"CREATE OR REPLACE FUNCTION plan_for(q text, VARIADIC v text[]) RETURNS SETOF text "
           u"LANGUAGE plpgsql AS $$ BEGIN SET LOCAL enable_sort = off; "
           u"EXECUTE 'PREPARE plan_sats AS ' || q; RETURN QUERY EXECUTE 'EXPLAIN EXECUTE plan_sats(' "
           u"|| array_to_string(ARRAY(SELECT quote_literal(x) FROM unnest(v) x), ', ') || ')'; "
           u"DEALLOCATE plan_sats; END $$"_s);
    QString sats = sql;
    for (int n = 1; sats.contains(u'?'); ++n)
        sats.replace(sats.indexOf(u'?'), 1, u"$%1"_s.arg(n));
    const QString platser = QStringList(varden.size(), u"?"_s).join(u", "_s);
    varden.prepend(sats);
    const Resultat r = serverlasning(s, u"SELECT plan_for(?, %1) AS rad"_s.arg(platser), varden);
    EXPECT_TRUE(r.ok()) << r.fel().toStdString();
    QStringList rader;
    for (int i = 0; i < r.antal(); ++i)
        rader.append(r.text(i, u"rad"_s));
    return rader;
}

bool sorterar(const QStringList& plan) {
    static const QRegularExpression sortering(u"^\\s*(->\\s+)?Sort\\s+\\("_s);
    return std::any_of(plan.begin(), plan.end(),
                       [](const QString& r) { return sortering.match(r).hasMatch(); });
}

} // namespace

// Every ordered read puts empty values first going up and last going down; the server's indexes are kept in
// that order, so a read in the order of an index walks it (forward, or backward going down) without sorting
// what it selected.
TEST_F(TabellerDb, OrdnadeLasningarGarIIndexetsOrdningPaServern) {
    if (serverbackend(s()) != Backend::PostgreSQL) GTEST_SKIP();
    skapaallatabeller(s());
    const QString k = s().klientid;
    const struct {
        const char* sql;
        Parametrar varden;
    } fall[] = {
        {"SELECT * FROM Produktreg WHERE clientid = ? AND Produkttyp = ? ORDER BY Prodnummer NULLS FIRST "
         "LIMIT 1000",
         {k, u"EMB"_s}},
        {"SELECT * FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer NULLS FIRST LIMIT 1", {k}},
        {"SELECT * FROM Produktreg WHERE clientid = ? AND Prodnummer < ? ORDER BY Prodnummer DESC NULLS LAST "
         "LIMIT 1",
         {k, u"P5"_s}},
        {"SELECT * FROM Produktreg WHERE clientid = ? AND Produktgrupp >= ? AND Produktgrupp <= ? "
         "ORDER BY Produktgrupp NULLS FIRST",
         {k, u"A"_s, u"B"_s}},
        {"SELECT * FROM Kundres WHERE clientid = ? ORDER BY Fakturanummer NULLS FIRST", {k}},
        {"SELECT * FROM Levres WHERE clientid = ? ORDER BY Levresnr NULLS FIRST", {k}},
        {"SELECT * FROM Kundreg WHERE clientid = ? AND Kundnamn < ? ORDER BY Kundnamn DESC NULLS LAST, "
         "Kundnummer DESC NULLS LAST LIMIT 1",
         {k, u"M"_s}},
        {"SELECT * FROM Kundreg WHERE clientid = ? AND Kundnummer > ? ORDER BY Kundnummer NULLS FIRST LIMIT "
         "1",
         {k, u"100"_s}},
        {"SELECT * FROM Levreg WHERE clientid = ? AND Levnamn < ? ORDER BY Levnamn DESC NULLS LAST LIMIT 1",
         {k, u"M"_s}},
        {"SELECT Kontonummer FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? AND Kontonummer > ? "
         "ORDER BY Kontonummer NULLS FIRST",
         {k, u"R1"_s, u"2999"_s}},
        {"SELECT Regdatum FROM Orderarkiv WHERE clientid = ? AND Regdatum >= ? ORDER BY Regdatum DESC NULLS "
         "LAST LIMIT 1",
         {k, u"2020-01-01"_s}},
        {"SELECT * FROM Drojsranta WHERE clientid = ? ORDER BY Kundnummer NULLS FIRST", {k}},
        {"SELECT * FROM Dagbok WHERE ClientId = ? AND RakenskapID = ? AND Verifnummer >= ? AND Verifnummer "
         "<= ? "
         "ORDER BY Verifnummer NULLS FIRST, Kontonummer NULLS FIRST",
         {k, u"R1"_s, 1, 100}},
        {"SELECT namn FROM utskrposition WHERE utskrifttyp = ? AND clientid = ? ORDER BY positnr NULLS FIRST",
         {u"Faktura"_s, k}},
        {"SELECT Serienamn FROM nummerserier WHERE clientid = ? ORDER BY Serienamn NULLS FIRST", {k}},
        {"SELECT Levnamn FROM Levreg WHERE clientid = ? ORDER BY Levnamn NULLS FIRST", {k}},
        {"SELECT * FROM farliggods WHERE clientid = ? ORDER BY prodnr NULLS FIRST", {k}},
        {"SELECT * FROM fordrojd WHERE clientid = ? ORDER BY Prodnummer NULLS FIRST", {k}},
        {"SELECT * FROM lagerlogg WHERE clientid = ? ORDER BY prodnr NULLS FIRST", {k}},
    };
    for (const auto& c : fall) {
        const QStringList p = plan(s(), QString::fromUtf8(c.sql), c.varden);
        EXPECT_FALSE(sorterar(p)) << c.sql << "\n" << p.join(u'\n').toStdString();
    }
}

// A batch finds its stock-log rows by their id through the index on (clientid, ID), on a stock log of many
// rows of two companies: renamed when it commits, read back and deleted when it is undone, and the pending
// ones looked for by their beginning. An earlier version's stock log, without the index, gets it at the next
// start.
TEST_F(TabellerDb, LagerloggensRaderHittasPaSittIdGenomIndexet) {
    skapaallatabeller(s());
    serverskrivning(s(), u"DROP INDEX lagerlogg_ix2"_s);
    {
        Transaktion t(s());
        for (int i = 0; i < 600; ++i)
            rad(u"lagerlogg"_s, {u"prodnr"_s, u"ID"_s, u"Antal"_s},
                {u"P%1"_s.arg(i % 40), i % 3 ? u"Faktura %1"_s.arg(i) : u"Satsnr %1"_s.arg(i), 1.0},
                i % 2 ? s().klientid : u"ANNAT"_s);
        t.commit();
    }
    forberedDatabas(s());
    serverskrivning(s(), u"ANALYZE lagerlogg"_s);
    const QString k = s().klientid, id = u"Pågående satsnr 7"_s;
    const struct {
        const char* sql;
        Parametrar varden;
    } fall[] = {
        {"UPDATE lagerlogg SET ID = ? WHERE clientid = ? AND ID = ?", {u"Satsnr 7"_s, k, id}},
        {"SELECT prodnr, Antal FROM lagerlogg WHERE clientid = ? AND ID = ?", {k, id}},
        {"DELETE FROM lagerlogg WHERE clientid = ? AND ID = ?", {k, id}},
        {"SELECT DISTINCT ID FROM lagerlogg WHERE clientid = ? AND ID >= ? AND ID < ?",
         {k, u"Pågående "_s, u"Pågående "_s + QChar(0xFFFF)}},
    };
    for (const auto& c : fall) {
        const QString sql = QString::fromUtf8(c.sql);
        QStringList p;
        if (miljo->backend() == Backend::PostgreSQL) {
            p = plan(s(), sql, c.varden);
        } else {
            const Resultat r = serverlasning(s(), u"EXPLAIN QUERY PLAN "_s + sql, c.varden);
            for (int i = 0; i < r.antal(); ++i)
                p.append(r.text(i, u"detail"_s));
        }
        EXPECT_TRUE(p.join(u'\n').contains(u"lagerlogg_ix2"_s)) << c.sql << "\n"
                                                                << p.join(u'\n').toStdString();
    }
}

// A server database whose indexes an earlier version made with empty values last gets them in this
// version's order at a workstation's next start; a start after that leaves every index as it is.
TEST_F(TabellerDb, StartenGorOmIndexISkapadOrdning) {
    if (serverbackend(s()) != Backend::PostgreSQL) GTEST_SKIP();
    skapaallatabeller(s());
    const QStringList nya = serverindex(s());
    ASSERT_FALSE(nya.isEmpty());
    aldreIndex(s(), {u"Produktreg"_s, u"Kundres"_s, u"Dagbok"_s});
    ASSERT_NE(utanOid(serverindex(s())), utanOid(nya));
    forberedDatabas(s());
    const QStringList gjordaOm = serverindex(s());
    EXPECT_EQ(utanOid(gjordaOm), utanOid(nya));
    for (const QString& d : gjordaOm)
        EXPECT_TRUE(tommaForst(d)) << d.toStdString();
    forberedDatabas(s());
    EXPECT_EQ(serverindex(s()), gjordaOm);
}
