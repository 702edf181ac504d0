// The stored orders' and delivery notes' version column, and each row's units that have left the stock, reach
// a database made by an earlier version at the next start, on the embedded database and on PostgreSQL.
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

class LagringskolumnDb : public DbTest {};

// The tables as an earlier version made them, without the columns, with a stored order in them: the start
// adds the columns, empty, and keeps the rows.
TEST_F(LagringskolumnDb, StartenGerLagradeDokumentDerasVersionskolumn) {
    for (const QString& t : {u"Ordrar"_s, u"Foljesedlar"_s}) {
        skapatabell(s(), t);
        for (const QString& k : {u"Version"_s, u"Utlevererat"_s}) {
            serverskrivning(s(), u"ALTER TABLE %1 DROP COLUMN %2"_s.arg(t, k));
            ASSERT_LT(serveranslutning(s()).record(t.toLower()).indexOf(k.toLower()), 0);
        }
    }
    rad(u"Ordrar"_s, {u"Ordernummer"_s, u"Produktnummer"_s}, {u"77"_s, u"P1"_s});
    forberedDatabas(s());
    for (const QString& t : {u"Ordrar"_s, u"Foljesedlar"_s})
        for (const QString& k : {u"version"_s, u"utlevererat"_s})
            EXPECT_GE(serveranslutning(s()).record(t.toLower()).indexOf(k), 0)
                << t.toStdString() << " " << k.toStdString();
    const Resultat r = serverlasning(
        s(), u"SELECT Produktnummer, Version, Utlevererat FROM Ordrar WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Produktnummer"_s), u"P1"_s);
    EXPECT_TRUE(r.varde(0, u"Version"_s).isNull());
    EXPECT_TRUE(r.varde(0, u"Utlevererat"_s).isNull());
}
