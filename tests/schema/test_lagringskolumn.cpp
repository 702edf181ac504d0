// The stored orders' and delivery notes' version column reaches a database made by an earlier version at the
// next start, on the embedded database and on PostgreSQL.
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

class LagringskolumnDb : public DbTest {};

// The tables as an earlier version made them, without the column, with a stored order in them: the start adds
// the column, empty, and keeps the rows.
TEST_F(LagringskolumnDb, StartenGerLagradeDokumentDerasVersionskolumn) {
    for (const QString& t : {u"Ordrar"_s, u"Foljesedlar"_s}) {
        skapatabell(s(), t);
        serverskrivning(s(), u"ALTER TABLE %1 DROP COLUMN Version"_s.arg(t));
        ASSERT_LT(serveranslutning(s()).record(t.toLower()).indexOf(u"version"_s), 0);
    }
    rad(u"Ordrar"_s, {u"Ordernummer"_s, u"Produktnummer"_s}, {u"77"_s, u"P1"_s});
    forberedDatabas(s());
    for (const QString& t : {u"Ordrar"_s, u"Foljesedlar"_s})
        EXPECT_GE(serveranslutning(s()).record(t.toLower()).indexOf(u"version"_s), 0) << t.toStdString();
    const Resultat r =
        serverlasning(s(), u"SELECT Produktnummer, Version FROM Ordrar WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Produktnummer"_s), u"P1"_s);
    EXPECT_TRUE(r.varde(0, u"Version"_s).isNull());
}
