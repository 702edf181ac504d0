// A batch of three lines committed with stock update (sparasats) and deleted again (raderasats), on a stock
// log of 1 000 rows of the company and on one of 300 000 (a shop's year of sales and batches), beside the
// bare statements: the SQL the two routines send, in their order and transactions, with the same values, on
// the routines' own connections (through SQLite's interface or libpq alone). The recipe database is its own
// file beside the company's on the embedded database and the company's own database on the server, as the
// tests keep it. Each round's stock-log rows are removed untimed after it, so the log keeps its size.
//
// The batch finds its stock-log rows by their id (renamed when the commit is complete, looked for and renamed
// again when the deletion first settles the commit, renamed when the deletion is complete):
//   SQLite:     SEARCH lagerlogg USING INDEX lagerlogg_ix2 (clientid=? AND ID=?)
//   PostgreSQL: Update on lagerlogg -> Index Scan using lagerlogg_ix2 (clientid = $2 AND id = $3)
// Without that index (the release before) each of the three statements read every stock-log row of the
// company.
// Run: ./build/bench/bench_sats   or   BRISKO_TEST_PG=127.0.0.1:5432 ./build/bench/bench_sats
#include "recipes/sats.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "core/postlas.h"
#include "pgbar.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

const QStringList produkter{QStringLiteral("BAS"), QStringLiteral("PIGMENT"), QStringLiteral("TILLSATS")};
const QList<double> vikter{12.5, 3.25, 0.5};

Sats satsen() {
    Sats sats;
    sats.receptnr = QStringLiteral("R1");
    sats.receptnamn = QStringLiteral("Vit lasyr");
    for (int i = 0; i < produkter.size(); ++i) {
        Receptrad r;
        r.prodnr = produkter[i];
        r.satsvikt = vikter[i];
        r.lagertyp = QStringLiteral("STD");
        sats.rader.append(r);
    }
    return sats;
}

// The company's products, and a stock log of rader rows: sales and batches of many products over a year.
void fyll(const Session& s, int rader) {
    skapaallatabeller(s);
    skapaallarecepttabeller(s, s.receptdatabasnamn);
    Transaktion t(s);
    Fyllning f(s);
    for (const QString& p : produkter)
        f.rad(QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Antal, Prisfaktor) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {s.klientid, p, p, 1e6, 1.0});
    for (int i = 0; i < rader; ++i)
        f.rad(QStringLiteral(
                  "INSERT INTO lagerlogg (clientid, prodnr, Datum, ID, Antal) VALUES (?, ?, ?, ?, ?)"),
              {s.klientid, QStringLiteral("P%1").arg(i % 2000),
               QStringLiteral("2010-%1-15").arg(1 + i % 12, 2, 10, QLatin1Char('0')),
               i % 5 ? QStringLiteral("Faktura %1").arg(100000 + i) : QStringLiteral("Satsnr %1").arg(i),
               -1.0});
    f.klar();
    t.commit();
    analysera(s);
}

// The statements of sparasats and raderasats, each prepared once on the connection the routine uses.
struct Barsatsen {
    Session recept; // the session on the recipe database
    const Session& s;
    bool pg;
    // The recipe tables in the company database on the server: one connection, one transaction, as the
    // routine's inner transaction joins the outer one there.
    bool enAnslutning;
    Barsats borjaR, lasR, infoga, utanForetag, arkivet, lasRadering, raderaArkivet, klarR;
    Barsats borjaL, lasL, flytta, logga, dopa, klarL;

    static Session pa(const Session& s, const QString& databas) {
        Session r = s;
        r.databasnamn = databas;
        return r;
    }
    explicit Barsatsen(const Session& session)
        : recept(pa(session, session.receptdatabasnamn)), s(session),
          pg(serverbackend(session) == Backend::PostgreSQL),
          enAnslutning(pg && session.receptdatabasnamn == session.databasnamn),
          borjaR(recept, pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")),
          lasR(recept, pg ? QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('satsark'), hashtext(?))")
                          : QStringLiteral("DELETE FROM satsark WHERE 1 = 0")),
          infoga(recept, insattningssats(
                             QStringLiteral("satsark"),
                             {QStringLiteral("ClientID"), QStringLiteral("satsnr"), QStringLiteral("ordning"),
                              QStringLiteral("Receptnr"), QStringLiteral("Receptnamn"),
                              QStringLiteral("Prodnr"), QStringLiteral("lagertyp"), QStringLiteral("Datum"),
                              QStringLiteral("Vikt"), QStringLiteral("exvikt"), QStringLiteral("Text")})),
          utanForetag(recept, QStringLiteral("SELECT satsnr, ordning, Receptnr, Datum FROM satsark WHERE "
                                             "ClientID IS NULL AND satsnr = ?")),
          arkivet(recept, QStringLiteral("SELECT satsnr FROM satsark WHERE satsnr = ? AND (ClientID = ? OR "
                                         "ClientID IS NULL OR ClientID = '') LIMIT 1")),
          lasRadering(
              recept,
              QStringLiteral("SELECT Prodnr, Vikt, lagertyp FROM satsark WHERE ClientID = ? AND satsnr = ?")),
          raderaArkivet(recept, QStringLiteral("DELETE FROM satsark WHERE ClientID = ? AND satsnr = ?")),
          klarR(recept, QStringLiteral("COMMIT")),
          borjaL(s, pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")),
          lasL(s, pg ? QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?), hashtext(?))")
                     : QStringLiteral("DELETE FROM lagerlogg WHERE 1 = 0")),
          flytta(s, QStringLiteral(
                        "UPDATE Produktreg SET Antal = COALESCE(Antal, 0) + ? / Prisfaktor "
                        "WHERE clientid = ? AND Prodnummer = ? AND Prisfaktor <> 0 RETURNING Prisfaktor")),
          logga(s, insattningssats(QStringLiteral("lagerlogg"),
                                   {QStringLiteral("clientid"), QStringLiteral("prodnr"),
                                    QStringLiteral("Datum"), QStringLiteral("ID"), QStringLiteral("Antal")})),
          dopa(s, QStringLiteral("UPDATE lagerlogg SET ID = ? WHERE clientid = ? AND ID = ?")),
          klarL(s, QStringLiteral("COMMIT")) {}

    // The archive's change under the batch's lock, the stock moved under the pending id, both committed.
    template <class Arkivera>
    void tvaDatabaser(const QString& nr, Arkivera arkivera, double tecken, const QString& id) {
        borjaR.kor();
        lasR.kor(pg ? QVariantList{nr} : QVariantList{});
        arkivera();
        if (!enAnslutning) borjaL.kor();
        // The stock rows first, in product-number order, then their log rows, as the stock-move routine does.
        for (int i = 0; i < produkter.size(); ++i)
            flytta.kor({-tecken * vikter[i], s.klientid, produkter[i]});
        for (int i = 0; i < produkter.size(); ++i)
            logga.kor({s.klientid, produkter[i], s.arbetsdatum, id, -tecken * vikter[i]});
        if (!enAnslutning) klarL.kor();
        klarR.kor();
    }

    void sparasats(const QString& nr) {
        tvaDatabaser(
            nr,
            [&] {
                for (int i = 0; i < produkter.size(); ++i)
                    infoga.kor({s.klientid, nr, i + 1, QStringLiteral("R1"), QStringLiteral("Vit lasyr"),
                                produkter[i], QStringLiteral("STD"), s.arbetsdatum, vikter[i], 0.0,
                                QString()});
            },
            1, QStringLiteral("Pågående satsnr ") + nr);
        dopa.kor({QStringLiteral("Satsnr ") + nr, s.klientid, QStringLiteral("Pågående satsnr ") + nr});
    }

    void raderasats(const QString& nr) {
        // The commit of the batch settled first, as its pending rows would be.
        const QString vantande = QStringLiteral("Pågående satsnr ") + nr;
        borjaR.kor();
        lasR.kor(pg ? QVariantList{nr} : QVariantList{});
        utanForetag.kor({nr});
        arkivet.kor({nr, s.klientid});
        if (!enAnslutning) borjaL.kor();
        lasL.kor(
            pg ? QVariantList{QStringLiteral("lagerlogg"), s.klientid.toLower() + u'|' + lasordning(vantande)}
               : QVariantList{});
        dopa.kor({QStringLiteral("Satsnr ") + nr, s.klientid, vantande});
        if (!enAnslutning) klarL.kor();
        klarR.kor();
        tvaDatabaser(
            nr,
            [&] {
                lasRadering.kor({s.klientid, nr});
                raderaArkivet.kor({s.klientid, nr});
            },
            -1, QStringLiteral("Pågående radering satsnr ") + nr);
        dopa.kor(
            {QStringLiteral("Satsnr ") + nr, s.klientid, QStringLiteral("Pågående radering satsnr ") + nr});
    }
};

struct Satsmatning {
    QTemporaryDir katalog;
    Session s;
    std::unique_ptr<Barsatsen> bar;
};

std::vector<std::unique_ptr<Satsmatning>> matningar;

void registrera(Backend b, int rader) {
    auto m = std::make_unique<Satsmatning>();
    const QString namn = QStringLiteral("sats_%1").arg(rader);
    m->s = benchsessionPa(b, m->katalog, namn);
    // The recipe tables in the company's own database on the server, as the tests keep them.
    if (b == Backend::PostgreSQL) m->s.receptdatabasnamn = m->s.databasnamn;
    fyll(m->s, rader);
    m->bar = std::make_unique<Barsatsen>(m->s);
    Satsmatning* p = m.get();
    matningar.push_back(std::move(m));
    const std::string matning =
        (QStringLiteral("sparasats_och_raderasats/lagerlogg_%1").arg(rader) + backendnamn(b)).toStdString();
    benchmark::RegisterBenchmark(matning.c_str(), [p](benchmark::State& st) {
        const Sats sats = satsen();
        int nr = 1000000;
        sidaVidSida(
            st,
            [&] {
                sparasats(p->s, nr, sats, true);
                if (!raderasats(p->s, QString::number(nr), true)) st.SkipWithError("satsen fanns inte");
            },
            [&] {
                p->bar->sparasats(QString::number(nr + 1));
                p->bar->raderasats(QString::number(nr + 1));
            },
            [&] {
                serverskrivning(p->s,
                                QStringLiteral("DELETE FROM lagerlogg WHERE clientid = ? AND ID IN (?, ?)"),
                                {p->s.klientid, QStringLiteral("Satsnr %1").arg(nr),
                                 QStringLiteral("Satsnr %1").arg(nr + 1)});
                nr += 2;
            });
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const Backend b : benchbackends())
        for (const int rader : {1000, 300000})
            registrera(b, rader);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    matningar.clear();
    stangAnslutningar();
    return 0;
}
