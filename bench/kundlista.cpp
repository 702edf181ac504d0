// The complete customer list: 5,000 customers of the company (among two companies)
// with 50,000 ledger rows, open and paid, selected with their turnover and drawn page by page, as the
// printouts window does before it hands the pages to the preview or the printer. Each beside its bare query,
// the two taking turns at going first: the selection's SELECT (the customers joined to the grouped sums of
// both ledgers) on the routine's own connection, through SQLite alone or, on a PostgreSQL server, through
// libpq alone. The pages' bare side also draws, from that SELECT's rows, the same texts on a canvas of its
// own at the list's places and on its pages (the numbers and the turnover as plain texts); before the
// timing both draw once and their texts are compared. On the embedded database always; with BRISKO_TEST_PG also on a fresh database of that server
// (the measurements named .../postgres).
//
// Plans (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL 15 with the same tables and indexes):
//   the grouped sums, clientid = ? AND Fakturadatum >= ? AND Fakturadatum <= ? GROUP BY Kundnummer
//       SQLite: SEARCH Kundres USING INDEX kundres_ix2 (clientid=?) UNION ALL the same on kundresark_ix2,
//               USE TEMP B-TREE FOR GROUP BY, joined by an AUTOMATIC COVERING INDEX (Kundnummer=?)
//       PostgreSQL: Parallel Append of Seq Scan on kundres and Index Scan using kundresark_ix2,
//       HashAggregate,
//               Merge Left Join with an Index Only Scan using kundreg_ix1
//   one customer's sum (kundfordran), clientid = ? AND Kundnummer = ? AND Fakturadatum between
//       SQLite: SEARCH Kundres USING INDEX kundres_ix2 (clientid=? AND Kundnummer=? AND Fakturadatum>? AND
//               Fakturadatum<?)
//       PostgreSQL: Aggregate -> Index Scan using kundres_ix2 (all four conditions in the index)
//   the customers, clientid = ? AND Kundnummer between ? ORDER BY Kundnummer
//       SQLite: SEARCH k USING INDEX kundreg_ix1 (clientid=? AND Kundnummer>? AND Kundnummer<?)
// Run: ./build/bench/bench_kundlista   or   BRISKO_TEST_PG=127.0.0.1:5432 ./build/bench/bench_kundlista
#include "benchmiljo.h"
#include "core/databas.h"
#include "customers/kundlistor.h"
#include "customers/kundurval.h"
#include "pgbar.h"
#include "ritytamiljo.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kunder = 5000;
constexpr int reskontrarader = 50000;
const QStringList foretag{QStringLiteral("BENCH"), QStringLiteral("ANDRA")};

QString kundnummer(int i) {
    return QString::number(10000 + i);
}
// Names in another order than the numbers.
QString kundnamn(int i) {
    return QStringLiteral("Kund %1").arg((i * 613) % kunder, 5, 10, QLatin1Char('0'));
}

void fyll(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    Fyllning f(s);
    for (const QString& klient : foretag) {
        for (int i = 0; i < kunder; ++i)
            f.rad(QStringLiteral(
                      "INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Adress1, Postnummer, Ort, "
                      "Telefon, Kreditdagar, Rabatt, Kundtyp, Levadress1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?)"),
                  {klient, kundnummer(i), kundnamn(i), QStringLiteral("Storgatan %1").arg(i % 90),
                   QStringLiteral("352 30"), QStringLiteral("Växjö"), QStringLiteral("0470-%1").arg(i), 30,
                   2.5, i % 10 == 0 ? QStringLiteral("Ej aktiv") : QStringLiteral("Butik"),
                   i % 3 == 0 ? QStringLiteral("Lager %1").arg(i) : QString()});
        // Half the rows open, half paid; dates spread over two years, so part falls outside the fiscal year.
        for (int r = 0; r < reskontrarader; ++r)
            f.rad(QStringLiteral(
                      "INSERT INTO %1 (clientid, Fakturanummer, Kundnummer, Fakturadatum, Fakturabelopp) "
                      "VALUES (?, ?, ?, ?, ?)")
                      .arg(r % 2 ? QStringLiteral("Kundres") : QStringLiteral("kundresark")),
                  {klient, QString::number(r), kundnummer(r % kunder),
                   QStringLiteral("%1-%2-15").arg(2009 + r % 2).arg(1 + r % 12, 2, 10, QLatin1Char('0')),
                   QStringLiteral("%1.%2").arg(100 + r % 5000).arg(r % 100, 2, 10, QLatin1Char('0'))});
    }
    f.klar();
    t.commit();
    analysera(s);
}

// A number as the customer list prints it: a whole number without decimals, another with a decimal comma.
QString bartal(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

// The complete list's bare pages: the selection's SELECT read through the database's own interface, and
// per customer the texts the list prints (the columns as they stand, the number columns and the turnover
// as plain texts with their labels), at the list's places and on its pages.
void barKomplettlista(const Session& s, Rityta& c, Barsats& bar, const Kundurvalsfraga& fraga) {
    enum { Namn, Nummer, Adr1, Adr2, Postnr, Ort, Land, Tel, Fax, Kontakt, Kreditdagar, Rabatt, Mall, Grundnom,
           Regnr, Typ, Grupp, Lev1, Lev2, Lev3, Oms };
    const auto rubrik = [&](int x) {
        c.visatypsnittrubrik();
        c.visatext(s.ftglogonamn, 1200, 600);
        c.visatext(QStringLiteral("Kundlista"), x, 600);
        c.visatext(QStringLiteral("Komplett"), 1200, 1200);
        c.visatypsnittnormal();
        c.visatext(s.arbetsdatum, x, 1200);
    };
    const QString streck(85, u'_');
    c.startdokument();
    rubrik(8400);
    int topp = 1800;
    bool nySida = false;
    bar.varje(fraga.varden, [&](const Barrad& r) {
        // A full page is turned when another customer follows it.
        if (nySida) {
            c.nysida();
            rubrik(9000);
            topp = 1800;
            nySida = false;
        }
        const bool levadress = r.langd(Lev1) > 0;
        c.visatypsnittfet();
        c.visatext(r.text(Namn), 1200, topp);
        c.visatypsnittnormal();
        c.visatext(QStringLiteral("Kreditdagar: ") + bartal(r.tal(Kreditdagar)), 6600, topp);
        c.visatext(r.text(Adr1), 1200, topp + 240);
        c.visatext(r.text(Nummer), 5280, topp + 240);
        c.visatext(QStringLiteral("Rabatt     : ") + bartal(r.tal(Rabatt)), 6600, topp + 240);
        c.visatext(r.text(Adr2), 1200, topp + 480);
        c.visatext(QStringLiteral("Rabattmall : ") + r.text(Mall), 6600, topp + 480);
        c.visatext(r.text(Postnr), 1200, topp + 720);
        c.visatext(r.text(Ort), 2400, topp + 720);
        c.visatext(QStringLiteral("Grundnomin : ") + bartal(r.tal(Grundnom)), 6600, topp + 720);
        c.visatext(r.text(Land), 1200, topp + 960);
        c.visatext(QStringLiteral("VAT nummer : ") + r.text(Regnr), 6600, topp + 960);
        c.visatext(QStringLiteral("Telefon: ") + r.text(Tel), 1200, topp + 1200);
        c.visatext(QStringLiteral("Kundtyp    : ") + r.text(Typ), 6600, topp + 1200);
        c.visatext(QStringLiteral("Telefax: ") + r.text(Fax), 1200, topp + 1440);
        c.visatext(QStringLiteral("Kundgrupp    : ") + r.text(Grupp), 6600, topp + 1440);
        c.visatext(QStringLiteral("Kontakt: ") + r.text(Kontakt), 1200, topp + 1680);
        c.visatext(QStringLiteral("Omsättning(Ink.moms)  "), 6600, topp + 1680);
        c.visatext(barbelopp(hundradelar(r.tal(Oms))), 9000, topp + 1680);
        if (levadress) {
            c.visatext(QStringLiteral("Levadress1    : ") + r.text(Lev1), 1200, topp + 1920);
            c.visatext(QStringLiteral("Levadress2    : ") + r.text(Lev2), 1200, topp + 2160);
            c.visatext(QStringLiteral("Levadress3    : ") + r.text(Lev3), 1200, topp + 2400);
        }
        c.visatext(streck, 1200, topp + (levadress ? 2640 : 1800));
        topp += levadress ? 3060 : 2340;
        nySida = topp > 13200;
    });
    c.slutdokument();
}

// The customer list of one backend, each measurement beside its bare query on the routine's own
// connection.
struct Kundlista {
    Session s;
    Kundurval alla;
    Kundurvalsfraga fragaAlla, fragaStandard;
    std::unique_ptr<Barsats> barAlla, barStandard;

    explicit Kundlista(Session session) : s(std::move(session)) {
        alla.from.clear();
        alla.medEjAktiva = true;
        fragaAlla = kundurvalsfraga(s, alla, true);
        fragaStandard = kundurvalsfraga(s, Kundurval{}, true);
        barAlla = std::make_unique<Barsats>(s, fragaAlla.sql);
        barStandard = std::make_unique<Barsats>(s, fragaStandard.sql);
    }

    void registrera(const QString& backend) {
        auto namnet = [&backend](const char* matning) {
            return (QLatin1String(matning) + backend).toStdString();
        };
        benchmark::RegisterBenchmark(namnet("komplettlista/urval_med_omsattning").c_str(),
                                     [this](benchmark::State& st) {
                                         sidaVidSidaVaxlande(
                                             st, [] {},
                                             [&] {
                                                 const QList<Kundrad> k = valjkunder(s, alla, true);
                                                 if (k.size() != kunder) st.SkipWithError("fel antal kunder");
                                                 benchmark::DoNotOptimize(k);
                                             },
                                             [&] { barAlla->kor(fragaAlla.varden); });
                                     })
            ->Unit(benchmark::kMillisecond);
        // The pages against the selection's SELECT and the same texts drawn from its rows.
        const auto sidor = [this](benchmark::State& st, const Kundurval& urval, Barsats& bar,
                                  const Kundurvalsfraga& fraga) {
            sidorVidSida(
                st, s, [&](Rityta& duk) { ritakomplettlista(s, duk, valjkunder(s, urval, true)); },
                [&](Rityta& duk) { barKomplettlista(s, duk, bar, fraga); });
        };
        benchmark::RegisterBenchmark(
            namnet("komplettlista/urval_och_sidor").c_str(),
            [this, sidor](benchmark::State& st) { sidor(st, alla, *barAlla, fragaAlla); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            namnet("komplettlista/standardurval_och_sidor").c_str(),
            [this, sidor](benchmark::State& st) { sidor(st, Kundurval{}, *barStandard, fragaStandard); })
            ->Unit(benchmark::kMillisecond);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir katalog;
    std::vector<std::unique_ptr<Kundlista>> matningar;
    for (const Backend b : benchbackends()) {
        Session s = benchsessionPa(b, katalog, QStringLiteral("kundlista"));
        s.arsborjan = QStringLiteral("2010-01-01");
        s.ftglogonamn = QStringLiteral("Färghuset AB");
        fyll(s);
        matningar.push_back(std::make_unique<Kundlista>(std::move(s)));
        matningar.back()->registrera(backendnamn(b));
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    matningar.clear();
    stangAnslutningar();
    return 0;
}
