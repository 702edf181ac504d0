// Two companies in one database share the recipe database, and each numbers its batches from 1: a batch is
// the company's and its number. One company's history, loading, deletion and settling never reach the
// other's batch of the same number; an archive of an earlier version, kept without companies, gets its
// companies at the start where the company database tells them.
#include "aldreindex.h"
#include "receptmiljo.h"
#include "recipes/fonster/registrering.h"

using namespace Qt::StringLiterals;

namespace {

// One line of a batch.
Sats sats(const QString& receptnr, const QString& prodnr, double vikt) {
    Sats sats;
    sats.receptnr = receptnr;
    sats.receptnamn = u"Blå"_s;
    Receptrad rad;
    rad.prodnr = prodnr;
    rad.satsvikt = vikt;
    rad.lagertyp = u"STD"_s;
    sats.rader = {rad};
    return sats;
}

} // namespace

class ForetagensSatserDb : public ReceptmiljoDb {
protected:
    void SetUp() override {
        ReceptmiljoDb::SetUp();
        b = s();
        b.klientid = u"ANDRA"_s;
        for (const QString& klient : {s().klientid, b.klientid})
            produkt(u"BAS"_s, u"Basfärg"_s, 100, 1, 0, klient);
    }
    void serie(const QString& klient, double nasta) {
        rad(u"nummerserier"_s, {u"Serienamn"_s, u"Next1"_s}, {::batchserie, nasta}, klient);
    }
    void logg(const QString& klient, const QString& id) {
        rad(u"lagerlogg"_s, {u"prodnr"_s, u"ID"_s, u"Antal"_s}, {u"BAS"_s, id, -1}, klient);
    }
    // The batch history's numbers of the company.
    static QStringList historik(const Session& f) {
        QStringList nr;
        for (const QString& post : hamtainnesats(f))
            nr.append(post.left(post.indexOf(u'_')));
        return nr;
    }
    Session b; // the other company of the database
};

// A's batch 1 draws 10 kg, B's batch 1 draws 20 kg: B deletes its batch 1 and gets its 20 kg back, A's batch
// and stock stay.
TEST_F(ForetagensSatserDb, EttForetagSerOchRaderarBaraSinaEgnaSatser) {
    sparasats(s(), 1, sats(u"R1"_s, u"BAS"_s, 10), true);
    sparasats(b, 1, sats(u"R2"_s, u"BAS"_s, 20), true);
    ASSERT_DOUBLE_EQ(lager(u"BAS"_s), 90);
    ASSERT_DOUBLE_EQ(lager(u"BAS"_s, b.klientid), 80);

    EXPECT_EQ(historik(s()), QStringList{u"1"_s});
    EXPECT_EQ(historik(b), QStringList{u"1"_s});
    for (const auto& [f, receptnr, vikt] : {std::tuple{&s(), u"R1"_s, 10.0}, std::tuple{&b, u"R2"_s, 20.0}}) {
        SCOPED_TRACE(f->klientid.toStdString());
        const Laddning l = laddasats(*f, u"1"_s);
        ASSERT_EQ(l.rader.size(), 1);
        EXPECT_DOUBLE_EQ(l.rader[0].satsvikt, vikt);
        EXPECT_EQ(receptdb(u"SELECT Receptnr FROM satsark WHERE ClientID = ?"_s, {f->klientid})
                      .text(0, u"Receptnr"_s),
                  receptnr);
    }

    EXPECT_TRUE(raderasats(b, u"1"_s, true));
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s, b.klientid), 100);
    EXPECT_TRUE(historik(b).isEmpty());
    EXPECT_FALSE(laddasats(b, u"1"_s).hittad);
    // Gone for B, so a second deletion gives nothing back; A's batch is where it was.
    EXPECT_FALSE(raderasats(b, u"1"_s, true));
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s, b.klientid), 100);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 90);
    EXPECT_EQ(historik(s()), QStringList{u"1"_s});
    EXPECT_TRUE(laddasats(s(), u"1"_s).hittad);
}

// A's batch 2 stopped before its archive committed, while B's batch 2 stands in the archive: A's settling
// finds no batch 2 of its own and puts A's stock back; B's settling has nothing to do.
TEST_F(ForetagensSatserDb, AvslutningenSerBaraForetagetsEgetArkiv) {
    sparasats(b, 2, sats(u"R2"_s, u"BAS"_s, 20), true);
    rad(u"lagerlogg"_s, {u"prodnr"_s, u"ID"_s, u"Antal"_s}, {u"BAS"_s, u"Pågående satsnr 2"_s, -5});
    miljo->kor(u"UPDATE Produktreg SET Antal = 95 WHERE clientid = ?"_s, {s().klientid});

    EXPECT_TRUE(avslutaSatser(b).isEmpty());
    const QList<Avslutadsats> l = avslutaSatser(s());
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].satsnr, u"2"_s);
    EXPECT_FALSE(l[0].genomford);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 100);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s, b.klientid), 80);
    EXPECT_TRUE(laddasats(b, u"2"_s).hittad);
}

// The archive of an earlier version, without the company column: each batch gets the company that its
// stock log or, without a log, the one series that has come past its number names; the others are kept
// without a company and named.
TEST_F(ForetagensSatserDb, GamlaSatserFarForetagetSomGjordeDem) {
    const QString db = s().receptdatabasnamn;
    aldreSatsarkiv();

    const QString a = s().klientid, andra = b.klientid;
    serie(a, 10);
    serie(andra, 8);
    struct Rad {
        int ordning;
        const char* receptnr;
        const char* datum;
    };
    struct Fall {
        const char* satsnr;
        QList<Rad> rader;
        QList<std::pair<QString, QString>> loggar; // company, stock-log id
        QString agare;                             // empty: none can be told
    };
    const QList<Fall> fall{
        {"1", {{1, "R1", "2010-01-05"}, {2, "R1", "2010-01-05"}}, {{a, u"Satsnr 1"_s}}, a},
        {"2", {{1, "R2", "2010-01-05"}, {2, "R2", "2010-01-05"}}, {{andra, u"Satsnr 2"_s}}, andra},
        {"3", {{1, "R1", "2010-02-01"}}, {{a, u"Satsnr 3"_s}, {andra, u"Satsnr 3"_s}}, {}},
        // Lines of two batches 4, one of them made without stock update.
        {"4", {{1, "R1", "2010-02-01"}, {1, "R2", "2010-03-01"}}, {{a, u"Satsnr 4"_s}}, {}},
        // No log, and both series have come past 5.
        {"5", {{1, "R3", "2010-03-01"}}, {}, {}},
        {"7", {{1, "R3", "2010-03-02"}}, {{andra, u"Pågående satsnr 7"_s}}, andra},
        // No log, and only A's series has come past 9.
        {"9", {{1, "R3", "2010-04-01"}, {2, "R3", "2010-04-01"}}, {}, a},
    };
    const QString sql = insattningssats(u"satsark"_s, {u"satsnr"_s, u"ordning"_s, u"Receptnr"_s, u"Datum"_s});
    int rader = 0;
    for (const Fall& f : fall) {
        for (const Rad& r : f.rader) {
            serverskrivning(s(), sql, {f.satsnr, r.ordning, r.receptnr, r.datum}, db);
            ++rader;
        }
        for (const auto& [klient, id] : f.loggar)
            logg(klient, id);
    }
    // Rows of the log that name no batch of the archive.
    logg(a, u"Satsnr 10"_s);
    logg(andra, u"Order 9"_s);

    EXPECT_EQ(forberedSatsarkiv(s()), (QStringList{u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(receptdb(u"SELECT satsnr FROM satsark"_s).antal(), rader);
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.satsnr);
        const Resultat r = receptdb(u"SELECT DISTINCT ClientID FROM satsark WHERE satsnr = ?"_s,
                                    {QString::fromUtf8(f.satsnr)});
        ASSERT_EQ(r.antal(), 1);
        EXPECT_EQ(r.text(0, u"ClientID"_s).trimmed(), f.agare);
    }
    EXPECT_EQ(historik(s()), (QStringList{u"9"_s, u"1"_s}));
    EXPECT_EQ(historik(b), (QStringList{u"7"_s, u"2"_s}));

    // Named once: they are kept with an empty company, which the next start leaves for the hand to set.
    EXPECT_TRUE(forberedSatsarkiv(s()).isEmpty());
    EXPECT_EQ(receptdb(u"SELECT satsnr FROM satsark WHERE ClientID = ''"_s).antal(), 4);
    EXPECT_EQ(historik(s()), (QStringList{u"9"_s, u"1"_s}));
    // A batch committed now is stored under its company.
    sparasats(s(), 11, sats(u"R1"_s, u"BAS"_s, 1), false);
    EXPECT_EQ(historik(s()).first(), u"11"_s);
}

// A workstation still on the earlier version stores its batch without a company in the archive that has the
// column, and stops between its two commits: A's batch 2 of 10 kg stands in the archive, A's stock is drawn
// (980 after A's batch 1 of 10 kg) and its log row still pending, while B has a batch 2 of its own. The start
// gives the lines their company before the login settles, or, with the program already running, the settling
// does it: the batch is completed, never undone, and shows in A's history.
TEST_F(ForetagensSatserDb, SatsUtanForetagFranTidigareVersionGorsKlar) {
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start ? "start och inloggning" : "recepthanteringen öppnas");
        miljo->kor(u"DELETE FROM lagerlogg"_s);
        miljo->kor(u"DELETE FROM nummerserier"_s);
        serverskrivning(s(), u"DELETE FROM satsark"_s, {}, s().receptdatabasnamn);
        miljo->kor(u"UPDATE Produktreg SET Antal = 100"_s);
        miljo->kor(u"UPDATE Produktreg SET Antal = 1000 WHERE clientid = ?"_s, {s().klientid});
        serie(s().klientid, 3);
        serie(b.klientid, 3);
        sparasats(s(), 1, sats(u"R1"_s, u"BAS"_s, 10), true);
        sparasats(b, 2, sats(u"R2"_s, u"BAS"_s, 20), true);

        // What the earlier version leaves: its lines without a company, the stock drawn under the pending id.
        serverskrivning(
            s(),
            insattningssats(u"satsark"_s, {u"satsnr"_s, u"ordning"_s, u"Receptnr"_s, u"Receptnamn"_s,
                                           u"Prodnr"_s, u"lagertyp"_s, u"Datum"_s, u"Vikt"_s}),
            {u"2"_s, 1, u"R1"_s, u"Blå"_s, u"BAS"_s, u"STD"_s, s().arbetsdatum, 10.0}, s().receptdatabasnamn);
        miljo->kor(u"UPDATE Produktreg SET Antal = Antal - 10 WHERE clientid = ?"_s, {s().klientid});
        rad(u"lagerlogg"_s, {u"prodnr"_s, u"ID"_s, u"Antal"_s}, {u"BAS"_s, u"Pågående satsnr 2"_s, -10});
        ASSERT_DOUBLE_EQ(lager(u"BAS"_s), 980);

        if (start) {
            EXPECT_TRUE(forberedSatsarkiv(s()).isEmpty());
        }
        const QList<Avslutadsats> l = avslutaSatser(s());
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].satsnr, u"2"_s);
        EXPECT_TRUE(l[0].genomford);
        EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 980);
        EXPECT_EQ(serverlasning(s(), u"SELECT ID FROM lagerlogg WHERE clientid = ? AND ID = ?"_s,
                                {s().klientid, u"Satsnr 2"_s})
                      .antal(),
                  1);
        EXPECT_EQ(historik(s()), (QStringList{u"2"_s, u"1"_s}));
        const Laddning a = laddasats(s(), u"2"_s);
        ASSERT_EQ(a.rader.size(), 1);
        EXPECT_DOUBLE_EQ(a.rader[0].satsvikt, 10);
        // B's batch 2 is B's alone, as it was.
        EXPECT_EQ(historik(b), QStringList{u"2"_s});
        EXPECT_DOUBLE_EQ(laddasats(b, u"2"_s).rader.value(0).satsvikt, 20);
        EXPECT_DOUBLE_EQ(lager(u"BAS"_s, b.klientid), 80);
    }
}

// The same batch of the earlier version, but B's stock log names a batch 2 too and B has none in the archive:
// whose the lines are cannot be told. The start names the batch and leaves it with an empty company; A's
// settling still completes it, since its lines may be A's, and the hand sets the company as the README shows.
TEST_F(ForetagensSatserDb, SatsUtanAvgjortForetagAngrasInte) {
    serie(s().klientid, 3);
    serie(b.klientid, 3);
    logg(b.klientid, u"Satsnr 2"_s);
    serverskrivning(s(),
                    insattningssats(u"satsark"_s, {u"satsnr"_s, u"ordning"_s, u"Receptnr"_s, u"Receptnamn"_s,
                                                   u"Prodnr"_s, u"lagertyp"_s, u"Datum"_s, u"Vikt"_s}),
                    {u"2"_s, 1, u"R1"_s, u"Blå"_s, u"BAS"_s, u"STD"_s, s().arbetsdatum, 10.0},
                    s().receptdatabasnamn);
    miljo->kor(u"UPDATE Produktreg SET Antal = 90 WHERE clientid = ?"_s, {s().klientid});
    rad(u"lagerlogg"_s, {u"prodnr"_s, u"ID"_s, u"Antal"_s}, {u"BAS"_s, u"Pågående satsnr 2"_s, -10});

    EXPECT_EQ(forberedSatsarkiv(s()), QStringList{u"2"_s});
    const QList<Avslutadsats> l = avslutaSatser(s());
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].genomford);
    EXPECT_DOUBLE_EQ(lager(u"BAS"_s), 90);
    EXPECT_TRUE(historik(s()).isEmpty());
    EXPECT_TRUE(historik(b).isEmpty());
    EXPECT_TRUE(forberedSatsarkiv(s()).isEmpty());

    serverskrivning(s(),
                    u"UPDATE satsark SET ClientID = ? WHERE satsnr = '2' AND COALESCE(ClientID, '') = ''"_s,
                    {s().klientid}, s().receptdatabasnamn);
    EXPECT_EQ(historik(s()), QStringList{u"2"_s});
}

// A recipe database whose indexes an earlier version made with empty values last gets them in this version's
// order at a workstation's start, as the company database does; a start after that leaves every index as it
// is.
using ReceptdatabasenDb = ReceptmiljoDb;
TEST_F(ReceptdatabasenDb, StartenGorOmIndexISkapadOrdning) {
    if (serverbackend(s()) != Backend::PostgreSQL) GTEST_SKIP();
    const QString db = s().receptdatabasnamn;
    const QStringList nya = serverindex(s(), db);
    aldreIndex(s(), recepttabeller(), db);
    ASSERT_NE(utanOid(serverindex(s(), db)), utanOid(nya));
    EXPECT_TRUE(forberedSatsarkiv(s()).isEmpty());
    const QStringList gjordaOm = serverindex(s(), db);
    EXPECT_EQ(utanOid(gjordaOm), utanOid(nya));
    for (const QString& d : gjordaOm)
        EXPECT_TRUE(tommaForst(d)) << d.toStdString();
    forberedSatsarkiv(s());
    EXPECT_EQ(serverindex(s(), db), gjordaOm);
}

// A run first uses the recipe database when a recipe window opens, not at the start: the first window brings
// an earlier version's archive to this version before it reads it, and names once the batches whose company
// cannot be told; a window opened later in the run finds it ready.
TEST_F(ForetagensSatserDb, ForstaReceptfonstretGerTidigareVersionensSatsarkivSinaForetag) {
    aldreSatsarkiv();
    const QString sql = insattningssats(u"satsark"_s, {u"satsnr"_s, u"ordning"_s, u"Receptnr"_s, u"Datum"_s});
    for (const char* nr : {"1", "3"})
        serverskrivning(s(), sql, {QString::fromLatin1(nr), 1, u"R1"_s, u"2010-01-05"_s},
                        s().receptdatabasnamn);
    serie(s().klientid, 5);
    serie(b.klientid, 5);
    logg(s().klientid, u"Satsnr 1"_s);
    logg(s().klientid, u"Satsnr 3"_s);
    logg(b.klientid, u"Satsnr 3"_s);
    registreraReceptfonster();
    const auto foretaget = [this](const char* nr) {
        return receptdb(u"SELECT ClientID FROM satsark WHERE satsnr = ?"_s, {QString::fromLatin1(nr)})
            .text(0, u"ClientID"_s)
            .trimmed();
    };
    const QString namnda =
        u"Satsarkivet håller nu varje sats under sitt företag. För satserna 3 gick det inte "
        "att se vilket företag som gjorde dem: de finns kvar i satsarkivet men visas inte i "
        "något företags satshistorik."_s;
    for (int gang = 0; gang < 2; ++gang) {
        dialogtest::rensaVisade();
        QWidget* f = oppnaFonster(u"recept"_s, s());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(foretaget("1"), s().klientid);
        EXPECT_EQ(foretaget("3"), QString());
        EXPECT_EQ(dialogtest::visadeTexter().contains(namnda), gang == 0)
            << dialogtest::visadeTexter().join(u" | "_s).toStdString();
        delete f;
    }
}
