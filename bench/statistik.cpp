// The sales statistics on a busy firm's archive of invoiced lines (50,000 and 500,000 lines over two years,
// 5,000 customers in ten customer groups, 50,000 products on 20 accounts from 50 suppliers, 20 sellers,
// 40 product groups, and a customer ledger of 20,000 open and paid invoices), each beside its bare
// statements on the same connection through SQLite alone, to show that the time grows with the lines
// selected, not with the archive. Each statistic is measured twice:
//   - las:   the statistic with a preview that is not there (the program without its window library): it
//            runs its selection and stops before drawing; bare: the selection's SELECT;
//   - sidor: the statistic drawn on a plain canvas (every page recorded as the preview keeps it); bare:
//            every statement the statistic runs (the selection, the customer looked up for its heading,
//            the customer groups and ledger sums).
// The selections: one customer's year (1, 2, 3, 10), a month of every customer (4, 5, 7, 8), one product's
// buyers over the year (9), the customers 10000-10499 ranked over a month (11 with a customer group, 13
// with a customer group and the ledger sums), the lines of one account over a month (12). Statistic 6
// reads the older company files of an earlier system, not the archive, and is not measured here.
//
// Plans (EXPLAIN QUERY PLAN on SQLite; BRISKO_BENCH_PLAN=1 prints them and stops):
//   one customer (1, 2, 3, 10): SEARCH Orderarkiv USING INDEX orderarkiv_ix3 (clientid=? AND Kundnummer=?
//       AND Regdatum>? AND Regdatum<?), USE TEMP B-TREE FOR GROUP BY
//   a period of every customer (4, 5, 7, 8): SEARCH Orderarkiv USING INDEX orderarkiv_ix2
//       (clientid=? AND Regdatum>? AND Regdatum<?), USE TEMP B-TREE FOR GROUP BY
//   one product's buyers (9): SEARCH Orderarkiv USING INDEX orderarkiv_ix4 (clientid=? AND Produktnummer=?
//       AND Regdatum>? AND Regdatum<?)
//   statistic 12 (p CROSS JOIN o): SEARCH p USING COVERING INDEX produktreg_ix5 (clientid=? AND Konto=?),
//       SEARCH o USING INDEX orderarkiv_ix4 (clientid=? AND Produktnummer=? AND Regdatum>? AND Regdatum<?),
//       USE TEMP B-TREE FOR ORDER BY: only the account's lines of the period are read (before: every line of
//       the period by orderarkiv_ix2, each joined to its product, 95% of them then dropped)
//   statistics 11 and 13 (a range of customers over a period): SEARCH Orderarkiv USING INDEX orderarkiv_ix3
//       (clientid=? AND Kundnummer>? AND Kundnummer<?), the period a filter, grouped in index order with no
//       temp B-tree for 13 (11 also groups by name: USE TEMP B-TREE FOR GROUP BY); each ranked customer's
//       register row by kundreg_ix1 (clientid=? AND Kundnummer=?) and its ledger sums by kundres_ix2 and
//       kundresark_ix2 (clientid=? AND Kundnummer=? AND Fakturadatum>? AND Fakturadatum<?), as correlated
//       subqueries of the ranking; USE TEMP B-TREE FOR ORDER BY over the ranked customers. The lines read are
//       the range's customers' lines of the whole archive, so the time grows with the archive, linearly
//       (statistic 13, selected and drawn: ×7.1 to ×11 for ten times the lines in three runs)
// PostgreSQL 15 (EXPLAIN ANALYZE, the same tables and indexes, 500,000 archived lines): one customer's year
// Index Scan using orderarkiv_ix3 (all four conditions); one product's buyers Index Scan using orderarkiv_ix4;
// statistic 10 Nested Loop of orderarkiv_ix3 and produktreg_ix1; statistic 13 Sort <- GroupAggregate <-
// Index Scan using orderarkiv_ix3 (all five conditions in the Index Cond; at 50,000 and 500,000 lines 196
// and 1,985 rows for 188 and 375 customers), with SubPlans Limit <- Index Scan using kundreg_ix1 (twice)
// and Aggregate <- Index Scan using kundres_ix2 and kundresark_ix2, one loop per ranked customer; a month
// of every customer (4) Bitmap Index Scan on orderarkiv_ix2; statistic 12 Sort <- Hash Join of a Bitmap
// Heap Scan on orderarkiv (Bitmap Index Scan on orderarkiv_ix2, the period) and an Index Only Scan using
// produktreg_ix5 (clientid, konto; Heap Fetches: 0) instead of a Seq Scan of every product of the company.
// Run: ./build/bench/bench_statistik [--benchmark_filter=Statistik2/] [--benchmark_repetitions=3]
#include "statistics/statistik.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "core/leverans.h"
#include "printing/forhandsgranskning.h"
#include "schema/tabeller.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr int kunder = 5000;
constexpr int produkter = 50000;
constexpr int reskontrarader = 20000;

QString prodnummer(int i) {
    return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
}
QString kundnummer(int i) {
    return QString::number(10000 + i);
}
QString kundgrupp(int i) {
    return QStringLiteral("G%1").arg(i % 10);
}
QString leverantor(int i) {
    return QStringLiteral("L%1").arg(i % 50);
}

void fyllRegister(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    for (int i = 0; i < produkter; ++i)
        serverskrivning(s,
                        QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Konto, Utpris1, "
                                       "Leverantor) VALUES (?, ?, ?, ?, 100, ?)"),
                        {s.klientid, prodnummer(i), QStringLiteral("Färg %1").arg(i),
                         QString::number(3000 + 10 * (i % 20)), leverantor(i)});
    for (int i = 0; i < kunder; ++i)
        serverskrivning(s,
                        QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Adress1, Postnummer, "
                                       "Ort, Telefon, Kundgrupp) VALUES (?, ?, ?, ?, '352 30', 'Växjö', ?, ?)"),
                        {s.klientid, kundnummer(i), QStringLiteral("Kund %1").arg(i),
                         QStringLiteral("Storgatan %1").arg(i % 90), QStringLiteral("0470-%1").arg(i),
                         kundgrupp(i)});
    for (int r = 0; r < reskontrarader; ++r)
        serverskrivning(s,
                        QStringLiteral("INSERT INTO %1 (clientid, Fakturanummer, Kundnummer, Fakturadatum, "
                                       "Fakturabelopp) VALUES (?, ?, ?, ?, ?)")
                            .arg(r % 2 ? QStringLiteral("Kundres") : QStringLiteral("kundresark")),
                        {s.klientid, QString::number(r), kundnummer((r * 7) % kunder),
                         QStringLiteral("%1-%2-15").arg(2009 + r % 2).arg(1 + r % 12, 2, 10, QLatin1Char('0')),
                         QStringLiteral("%1.%2").arg(100 + r % 5000).arg(r % 100, 2, 10, QLatin1Char('0'))});
    t.commit();
}

int arkiverade = 0;
void fyllArkiv(Session& s, int rader) {
    if (rader <= arkiverade) return;
    Transaktion t(s);
    for (int r = arkiverade; r < rader; ++r) {
        const int kund = (r * 7) % kunder, prod = (r * 13) % produkter;
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Orderarkiv (clientid, Rakningsnummer, IDnummer, Rakningstyp, Regdatum, "
                           "Kundnummer, Kundnamn, Produktnummer, Produktnamn, Antal, apris, Prisfaktor, Inpris, "
                           "pgrupp, Varreferens, Rest) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Färg', ?, ?, 1, 50, ?, ?, ?)"),
            {s.klientid, QString::number(100000 + r / 5), QString::number(r % 3),
             r % 10 ? QStringLiteral("Faktura") : QStringLiteral("Kvitto"),
             QStringLiteral("%1-%2-%3")
                 .arg(2009 + (r / 7) % 2)
                 .arg(1 + (r / 3) % 12, 2, 10, QLatin1Char('0'))
                 .arg(1 + r % 28, 2, 10, QLatin1Char('0')),
             kundnummer(kund), QStringLiteral("Kund %1").arg(kund), prodnummer(prod), 1 + r % 4,
             QStringLiteral("%1.50").arg(80 + r % 40), QStringLiteral("G%1").arg(prod % 40),
             QStringLiteral("Säljare %1").arg(r % 20),
             // Every eighth line (a quantity of 2) was left partly as a back order.
             r % 8 == 1 ? QVariant(1) : QVariant()});
    }
    t.commit();
    arkiverade = rader;
}

// One bare statement of a statistic and its values for a selection.
struct Barsats {
    QString sql;
    std::function<QVariantList(const Statistikval&)> varden;
};

// A statistic as measured: the routine, the selection of round i, the bare statements of its selection
// alone, and those it runs besides when it draws.
struct Statistikmatning {
    QString namn;
    bool (*rutin)(Session&, const Statistikval&);
    std::function<void(Statistikval&, int)> val;
    QList<Barsats> urval;
    QList<Barsats> ritning;
};

// The quantity a line delivered: a line left partly as a back order counts Antal less its Rest.
const QString levererat = levereradMangdSql();
const QString summor = QStringLiteral("beloppsumma(%1, Prisfaktor, apris) AS SummaBelopp, beloppsumma(%1, "
                                      "Prisfaktor, Inpris) AS Summainkop")
                           .arg(levererat);
const QString antalsumma = QStringLiteral("SUM(%1) AS Summaantal").arg(levererat);
const QString arkiv =
    QStringLiteral(" FROM Orderarkiv WHERE clientid = ? AND Regdatum >= ? AND Regdatum <= ?");

QList<Statistikmatning> statistiker(const Session& s) {
    const QString klient = s.klientid;
    const auto ar = [](Statistikval& v) {
        v.from = QStringLiteral("2010-01-01");
        v.tom = QStringLiteral("2010-12-31");
    };
    const auto manad = [](Statistikval& v, int i) {
        v.from = QStringLiteral("2010-%1-01").arg(1 + i % 12, 2, 10, QLatin1Char('0'));
        v.tom = QStringLiteral("2010-%1-31").arg(1 + i % 12, 2, 10, QLatin1Char('0'));
    };
    const auto enKund = [ar](Statistikval& v, int i) {
        ar(v);
        v.kundnr = kundnummer((i * 37) % kunder);
    };
    const auto period = [klient](const Statistikval& v) { return QVariantList{klient, v.from, v.tom}; };
    const auto periodKund = [klient](const Statistikval& v) {
        return QVariantList{klient, v.from, v.tom, v.kundnr};
    };
    const Barsats kundensRad{
        QStringLiteral("SELECT * FROM Kundreg WHERE clientid = ? AND Kundnummer >= ? ORDER BY Kundnummer LIMIT 1"),
        [klient](const Statistikval& v) { return QVariantList{klient, v.kundnr}; }};
    const auto rankningsurval = [klient](const Statistikval& v) {
        return QVariantList{klient, v.from, v.tom, v.kundnr, v.kundnrtom};
    };
    const auto rankning = [manad](Statistikval& v, int i) {
        manad(v, i);
        v.kundnr = kundnummer(0);
        v.kundnrtom = kundnummer(499);
        v.kg = kundgrupp(i);
    };

    QList<Statistikmatning> m;
    m.append({QStringLiteral("Statistik1/en_kunds_ar"), kundstatgrupp, enKund,
              {{QStringLiteral("SELECT pgrupp, ") + summor + arkiv +
                    QStringLiteral(" AND Kundnummer = ? GROUP BY pgrupp ORDER BY pgrupp NULLS FIRST"),
                periodKund}},
              {kundensRad}});
    m.append({QStringLiteral("Statistik2/en_kunds_ar"), kundstatprod, enKund,
              {{QStringLiteral("SELECT Produktnummer, ") + summor + QStringLiteral(", ") + antalsumma + arkiv +
                    QStringLiteral(" AND Kundnummer = ? GROUP BY Produktnummer ORDER BY Produktnummer NULLS FIRST"),
                periodKund}},
              {kundensRad}});
    m.append({QStringLiteral("Statistik3/en_kunds_ar_en_gruppserie"), kundstatrad,
              [enKund](Statistikval& v, int i) {
                  enKund(v, i);
                  v.prodgr = QStringLiteral("G1");
                  v.ht = QStringLiteral("1");
              },
              {{QStringLiteral("SELECT Produktnummer, IDnummer, Rakningsnummer, ") + summor + QStringLiteral(", ") +
                    antalsumma + arkiv +
                    QStringLiteral(" AND Kundnummer = ? AND lower(pgrupp) LIKE lower(?) ESCAPE '\\' GROUP BY "
                                   "Produktnummer, IDnummer, Rakningsnummer ORDER BY Produktnummer NULLS FIRST, "
                                   "Rakningsnummer NULLS FIRST, IDnummer NULLS FIRST"),
                [klient](const Statistikval& v) {
                    return QVariantList{klient, v.from, v.tom, v.kundnr, QStringLiteral("G%")};
                }}},
              {kundensRad}});
    m.append({QStringLiteral("Statistik4/en_manad_kredit"), prodgrstat,
              [manad](Statistikval& v, int i) {
                  manad(v, i);
                  v.inklusive = Statistikval::Inklusive::Kredit;
              },
              {{QStringLiteral("SELECT pgrupp, ") + summor + arkiv +
                    QStringLiteral(" AND Rakningstyp = ? GROUP BY pgrupp ORDER BY pgrupp NULLS FIRST"),
                [klient](const Statistikval& v) {
                    return QVariantList{klient, v.from, v.tom, QStringLiteral("Faktura")};
                }}},
              {}});
    m.append({QStringLiteral("Statistik5/en_manad_en_gruppserie"), prodgrstatprod,
              [manad](Statistikval& v, int i) {
                  manad(v, i);
                  v.prodgr = QStringLiteral("G1");
              },
              {{QStringLiteral("SELECT Produktnummer, ") + summor + QStringLiteral(", ") + antalsumma + arkiv +
                    QStringLiteral(" AND lower(pgrupp) LIKE lower(?) ESCAPE '\\' GROUP BY Produktnummer ORDER BY "
                                   "Produktnummer NULLS FIRST"),
                [klient](const Statistikval& v) { return QVariantList{klient, v.from, v.tom, v.prodgr + u'%'}; }}},
              {}});
    m.append({QStringLiteral("Statistik7/en_manad_en_referens"), gruppvarref,
              [manad](Statistikval& v, int i) {
                  manad(v, i);
                  v.kundnr = QStringLiteral("Säljare %1").arg(i % 20);
              },
              {{QStringLiteral("SELECT pgrupp, ") + summor + arkiv +
                    QStringLiteral(" AND Varreferens = ? GROUP BY pgrupp ORDER BY pgrupp NULLS FIRST"),
                periodKund}},
              {}});
    m.append({QStringLiteral("Statistik8/en_manad"), sammvarref, manad,
              {{QStringLiteral("SELECT Varreferens, ") + summor + arkiv +
                    QStringLiteral(" GROUP BY Varreferens ORDER BY Varreferens NULLS FIRST"),
                period}},
              {}});
    m.append({QStringLiteral("Statistik9/en_produkts_ar"), vemsomharkopt,
              [ar](Statistikval& v, int i) {
                  ar(v);
                  v.prodnummer = prodnummer(((7 + 14 * (i % 3000)) * 13) % produkter);
              },
              {{QStringLiteral("SELECT Produktnummer, Kundnamn, ") + summor + QStringLiteral(", ") + antalsumma +
                    arkiv +
                    QStringLiteral(" AND Produktnummer = ? GROUP BY Produktnummer, Kundnamn ORDER BY Kundnamn NULLS FIRST"),
                [klient](const Statistikval& v) { return QVariantList{klient, v.from, v.tom, v.prodnummer}; }}},
              {}});
    m.append(
        {QStringLiteral("Statistik10/en_kunds_ar_en_leverantor"),
         kundstatlevprod,
         [enKund](Statistikval& v, int i) {
             enKund(v, i);
             v.salj = leverantor(i);
         },
         {{QStringLiteral(
               "SELECT o.Produktnummer AS Produktnummer, beloppsumma(%1, o.Prisfaktor, o.apris) AS SummaBelopp, "
               "beloppsumma(%1, o.Prisfaktor, o.Inpris) AS Summainkop, SUM(%1) AS Summaantal FROM Orderarkiv o "
               "JOIN Produktreg p ON p.Prodnummer = o.Produktnummer AND p.clientid = o.clientid WHERE o.clientid "
               "= ? AND o.Regdatum >= ? AND o.Regdatum <= ? AND o.Kundnummer = ? AND p.Leverantor = ? GROUP BY "
               "+o.Produktnummer ORDER BY +o.Produktnummer")
               .arg(levereradMangdSql(QStringLiteral("o."))),
           [klient](const Statistikval& v) {
               return QVariantList{klient, v.from, v.tom, v.kundnr, v.salj};
           }}},
         {kundensRad}});
    // Statistics 11 and 13 read each customer's register row (and for 13 its ledger sums) with the ranking.
    const QString registret = QStringLiteral(
        "FROM Kundreg k WHERE k.clientid = ? AND k.Kundnummer = Orderarkiv.Kundnummer LIMIT 1)");
    const QString kundkolumner = QStringLiteral(", (SELECT k.Kundgrupp ") + registret +
                                 QStringLiteral(" AS Registergrupp, (SELECT k.Kundnamn ") + registret +
                                 QStringLiteral(" AS Registernamn");
    const QString reskontra = QStringLiteral(
        ", (SELECT SUM(x.Fakturabelopp) FROM Kundres x WHERE x.clientid = ? AND x.Kundnummer = "
        "Orderarkiv.Kundnummer AND x.Fakturadatum >= ? AND x.Fakturadatum <= ?) AS Kundressumma, (SELECT "
        "SUM(x.Fakturabelopp) FROM kundresark x WHERE x.clientid = ? AND x.Kundnummer = Orderarkiv.Kundnummer AND "
        "x.Fakturadatum >= ? AND x.Fakturadatum <= ?) AS Arkivsumma");
    const QString kundintervall = QStringLiteral(
        " AND Kundnummer >= ? AND Kundnummer <= ? GROUP BY %1 ORDER BY SummaBelopp DESC NULLS LAST, %2");
    m.append({QStringLiteral("Statistik11/500_kunder_en_manad_en_kundgrupp"), kundforsstat, rankning,
              {{QStringLiteral("SELECT Kundnummer, Kundnamn, ") + summor + kundkolumner + arkiv +
                    kundintervall.arg(QStringLiteral("Kundnummer, Kundnamn"),
                                      QStringLiteral("Kundnummer NULLS FIRST, Kundnamn NULLS FIRST")),
                [klient](const Statistikval& v) {
                    return QVariantList{klient, klient, klient, v.from, v.tom, v.kundnr, v.kundnrtom};
                }}},
              {}});
    m.append(
        {QStringLiteral("Statistik12/ett_konto_en_manad"),
         Kontostat,
         [manad](Statistikval& v, int i) {
             manad(v, i);
             v.kontonr = QString::number(3000 + 10 * (i % 20));
         },
         {{QStringLiteral(
               "SELECT o.Produktnummer AS Produktnummer, o.Regdatum AS Regdatum, o.Produktnamn AS Produktnamn, "
               "o.Rakningsnummer AS Rakningsnummer, p.Konto AS Konto, (%1) * o.apris * o.Prisfaktor AS summa "
               "FROM Produktreg p CROSS JOIN Orderarkiv o ON o.clientid = p.clientid AND o.Produktnummer = "
               "p.Prodnummer WHERE p.clientid = ? AND p.Konto = ? AND o.clientid = ? AND o.Regdatum >= ? AND "
               "o.Regdatum <= ? ORDER BY +o.Rakningsnummer, +o.Rakningstyp, o.Ordning, o.Produktnummer, "
               "o.Regdatum, o.Produktnamn NULLS FIRST, summa NULLS FIRST")
               .arg(levereradMangdSql(QStringLiteral("o."))),
           [klient](const Statistikval& v) {
               return QVariantList{klient, v.kontonr, klient, v.from, v.tom};
           }}},
         {}});
    m.append({QStringLiteral("Statistik13/500_kunder_en_manad_en_kundgrupp"), Kundresstat, rankning,
              {{QStringLiteral("SELECT Kundnummer, ") + summor + kundkolumner + reskontra + arkiv +
                    kundintervall.arg(QStringLiteral("Kundnummer"), QStringLiteral("Kundnummer NULLS FIRST")),
                [klient](const Statistikval& v) {
                    return QVariantList{klient,  klient, klient, v.from,     v.tom,        klient,
                                        v.from,  v.tom,  klient, v.from,     v.tom,        v.kundnr,
                                        v.kundnrtom};
                }}},
              {}});
    return m;
}

} // namespace

int main(int argc, char** argv) {
    // The canvas measures right-aligned amounts in a font: a GUI application, without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    fyllRegister(s);
    Bardatabas bar(Bardatabas::handtag(serveranslutning(s)));

    // The preview: a plain canvas while a statistic draws, none (and no message) while it only selects.
    Rityta duk(s);
    bool rita = false;
    sattForhandsvisare([&](Session&) -> Rityta* { return rita ? &duk : nullptr; });

    const QList<Statistikmatning> alla = statistiker(s);
    std::vector<std::unique_ptr<Barfraga>> fragor;
    const auto forbered = [&](const QList<Barsats>& satser) {
        std::vector<std::pair<Barfraga*, const Barsats*>> ut;
        for (const Barsats& b : satser) {
            fragor.push_back(std::make_unique<Barfraga>(bar, b.sql));
            ut.emplace_back(fragor.back().get(), &b);
        }
        return ut;
    };
    // BRISKO_BENCH_PLAN=1 prints the plan of every bare statement (EXPLAIN QUERY PLAN) and stops.
    if (qEnvironmentVariableIsSet("BRISKO_BENCH_PLAN")) {
        fyllArkiv(s, 50000);
        for (const Statistikmatning& m : alla)
            for (const Barsats& b : m.urval + m.ritning) {
                std::printf("%s\n  %s\n", qPrintable(m.namn), qPrintable(b.sql));
                const QByteArray u = (QStringLiteral("EXPLAIN QUERY PLAN ") + b.sql).toUtf8();
                sqlite3_stmt* plan = nullptr;
                if (sqlite3_prepare_v2(bar.h, u.constData(), int(u.size()), &plan, nullptr) != SQLITE_OK)
                    Bardatabas::stopp(sqlite3_errmsg(bar.h));
                while (sqlite3_step(plan) == SQLITE_ROW)
                    std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
                sqlite3_finalize(plan);
            }
        return 0;
    }
    for (const int rader : {50000, 500000}) {
        for (const Statistikmatning& m : alla) {
            for (const bool sidor : {false, true}) {
                auto satser = forbered(m.urval);
                if (sidor) {
                    auto fler = forbered(m.ritning);
                    satser.insert(satser.end(), fler.begin(), fler.end());
                }
                benchmark::RegisterBenchmark(
                    (m.namn + (sidor ? QStringLiteral("/sidor/") : QStringLiteral("/las/")) +
                     QString::number(rader))
                        .toStdString()
                        .c_str(),
                    [&, rader, sidor, satser](benchmark::State& st) {
                        fyllArkiv(s, rader);
                        rita = sidor;
                        Statistikval v;
                        int i = 0, ritade = 0;
                        sidaVidSidaVaxlande(
                            st,
                            [&] {
                                v = Statistikval();
                                m.val(v, i++);
                            },
                            [&] {
                                if (m.rutin(s, v)) ++ritade;
                            },
                            [&] {
                                for (const auto& [fraga, sats] : satser)
                                    fraga->kor(sats->varden(v));
                            });
                        // Each drawn round must have drawn: a selection that finds nothing measures nothing.
                        if (sidor && ritade == 0) st.SkipWithError("statistiken ritade ingenting");
                        rita = false;
                    })
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sattForhandsvisare({});
    stangAnslutningar();
    return 0;
}
