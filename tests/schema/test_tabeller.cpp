// The tables as the creating routines make them, on the embedded database and on PostgreSQL.
#include "schema/tabeller.h"
#include "testmiljo.h"

#include <QSqlField>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// The columns as the database reports them, in lower case (PostgreSQL knows the tables by lower-case names).
QStringList kolumnerI(const QSqlDatabase& db, const QString& tabell) {
    const QSqlRecord r = db.record(tabell.toLower());
    QStringList n;
    for (int i = 0; i < r.count(); ++i) n.append(r.fieldName(i).toLower());
    return n;
}

QStringList gemener(QStringList l) {
    for (QString& s : l) s = s.toLower();
    return l;
}

} // namespace

class TabellerDb : public DbTest {};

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
        {u"foretagreg"_s, 82}, {u"Produktreg"_s, 43}, {u"importspec"_s, 54}, {u"Kundreg"_s, 39},
        {u"fordrojd"_s, 38},   {u"Ordrar"_s, 41},     {u"Foljesedlar"_s, 42}, {u"Drojsranta"_s, 41},
        {u"Kontoplan"_s, 29},  {u"Kundres"_s, 25},    {u"Levres"_s, 26},     {u"faktplan"_s, 32},
    };
    for (const auto& [tabell, antal] : fall) {
        SCOPED_TRACE(tabell.toStdString());
        EXPECT_EQ(kolumnerI(db, tabell).size(), antal);
    }
    EXPECT_EQ(servertabeller().size(), 44);
    EXPECT_EQ(recepttabeller().size(), 6);
}
