// The accounting reports on the embedded database: a fiscal year of 10,000 and of 100,000 journal lines
// (2,500 and 25,000 vouchers of four lines) on a chart of 203 accounts, each report beside its bare
// statements (the same SQL on the same connection through SQLite alone). Each report is measured twice:
//   - its rows (the builder: kontosummor, balansrader, resultatrakning, momsrapport, dagboksrader,
//     huvudbokskonton) against the statements it runs;
//   - its rows drawn on a plain canvas (every page recorded as the preview keeps it) against the same
//     statements. The canvas is made before the timing and its pages freed after it, as the preview
//     keeps them; the bare side draws nothing.
//
// Plans (EXPLAIN QUERY PLAN on SQLite):
//   the grouped sums, ClientId = ? AND RakenskapID = ? AND Datum between ? GROUP BY Kontonummer
//       SEARCH Dagbok USING INDEX on (ClientId, RakenskapID, Verifnummer) (ClientId=? AND RakenskapID=?),
//       USE TEMP B-TREE FOR GROUP BY
//   the chart, ClientID = ? AND RakenskapID = ? ORDER BY Kontonummer
//       SEARCH Kontoplan USING INDEX on (ClientID, RakenskapID, Kontonummer)
//   the journal, Verifnummer between ? ORDER BY Verifnummer, Kontonummer
//       SEARCH Dagbok USING INDEX on (ClientId, RakenskapID, Verifnummer), USE TEMP B-TREE FOR RIGHT PART
//       OF ORDER BY
// (BRISKO_BENCH_PLAN=1 prints them and stops.)
// Run: ./build/bench/bench_rapporter [--benchmark_repetitions=3]
#include "accounting/rapporter.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "core/nummerserie.h"
#include "core/referenslistor.h"
#include "ritytamiljo.h"
#include "schema/tabeller.h"

#include "printing/rityta.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int konton = 200;
// The accounts of the VAT report that the chart also holds, so that the journal names every account.
const QStringList momskonton{QStringLiteral("2610"), QStringLiteral("2641"), QStringLiteral("2650")};

QString kontonummer(int i) {
    // Balance-sheet accounts 1000-2980, result accounts 3000-7950, a VAT account among them.
    return QString::number(i < 100 ? 1000 + i * 20 : 3000 + (i - 100) * 50);
}

void fyllKontoplan(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    const QString sats = QStringLiteral("INSERT INTO Kontoplan (ClientID, RakenskapID, Kontonummer, Kontonamn, "
                                        "Ingaendebalans, Momstyp, Janbudget) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < konton; ++i)
        serverskrivning(s, sats,
                        {s.klientid, QStringLiteral("2010"), kontonummer(i), QStringLiteral("Konto %1").arg(i),
                         i < 100 ? QStringLiteral("%1.00").arg(i * 10 - 500) : QStringLiteral("0"),
                         i >= 100 && i < 120 ? 1 : 0, QStringLiteral("100")});
    for (const QString& k : momskonton)
        serverskrivning(s, sats,
                        {s.klientid, QStringLiteral("2010"), k, QStringLiteral("Moms %1").arg(k),
                         QStringLiteral("0"), 0, QStringLiteral("0")});
    t.commit();
}

int verifikationer = 0;
void fyllDagbok(Session& s, int antal) {
    if (antal <= verifikationer) return;
    Transaktion t(s);
    serverskrivning(s, QStringLiteral("DELETE FROM nummerserier WHERE clientid = ?"), {s.klientid});
    serverskrivning(s,
                    QStringLiteral("INSERT INTO nummerserier (clientid, Serienamn, Next1, Senast2) "
                                   "VALUES (?, ?, ?, ?)"),
                    {s.klientid, QStringLiteral("Nästa verifnummer 2010"), antal + 1,
                     QStringLiteral("2010-01-01 2010-12-31")});
    const QString sats = QStringLiteral("INSERT INTO Dagbok (ClientId, RakenskapID, Verifnummer, Datum, "
                                        "Kontonummer, Belopp, Text, KS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int v = verifikationer + 1; v <= antal; ++v) {
        const QString datum = QStringLiteral("2010-%1-%2")
                                  .arg(1 + v % 12, 2, 10, QLatin1Char('0'))
                                  .arg(1 + v % 28, 2, 10, QLatin1Char('0'));
        const QString text = QStringLiteral("Verifikation %1").arg(v % 50);
        const QString ks = v % 3 ? QString() : QStringLiteral("12");
        const int a = (v * 7) % konton, b = (v * 13) % konton;
        const auto rad = [&](const QString& konto, const QString& belopp) {
            serverskrivning(s, sats, {s.klientid, QStringLiteral("2010"), v, datum, konto, belopp, text, ks});
        };
        rad(kontonummer(a), QStringLiteral("100.00"));
        rad(kontonummer(b), QStringLiteral("-80.00"));
        rad(QStringLiteral("2610"), QStringLiteral("-20.00"));
        rad(v % 500 ? QStringLiteral("2641") : QStringLiteral("2650"), QStringLiteral("0.00"));
    }
    t.commit();
    verifikationer = antal;
}

const char* const grupperad = "SELECT Kontonummer, SUM(Belopp) AS summa FROM Dagbok WHERE ClientId = ? AND "
                              "RakenskapID = ? AND Datum >= ? AND Datum <= ? GROUP BY Kontonummer";

// A report as measured: its rows, its rows drawn, and its bare statements with their values.
struct Rapportmatning {
    QString namn;
    std::function<void()> rader;
    std::function<void(Rityta&)> ritad; // empty: measured without drawing only
    QList<std::pair<QString, QVariantList>> satser;
};

} // namespace

int main(int argc, char** argv) {
    // The canvas measures right-aligned amounts in a font: a GUI application, without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    s.rakenskapsid = QStringLiteral("2010");
    s.arsborjan = QStringLiteral("2010-01-01");
    s.arsslut = QStringLiteral("2010-12-31");
    s.momssatser[1] = 0.25;
    fyllKontoplan(s);
    fyllDagbok(s, 2500);
    laddakontoplan(s);
    lasserienamn(s);
    Bardatabas bar(Bardatabas::handtag(serveranslutning(s)));

    const QString fran = s.arsborjan, tom = QStringLiteral("2010-12-31");
    const QVariantList ar{s.klientid, s.rakenskapsid, fran, tom};
    const QString plan = QStringLiteral("SELECT Kontonummer, Ingaendebalans FROM Kontoplan WHERE ClientID = ? AND "
                                        "RakenskapID = ?");
    const QString period =
        QStringLiteral("FROM Dagbok WHERE ClientID = ? AND RakenskapID = ? AND Datum >= ? AND Datum <= ?");
    Resultatval resultatval;
    resultatval.kolumner[0] = {Kolumnslag::Saldo, tom};

    QList<Rapportmatning> rapporter;
    rapporter.append({QStringLiteral("kontosummor"),
                      [&] { benchmark::DoNotOptimize(kontosummor(s, fran, tom, {}, s.rakenskapsid)); },
                      {},
                      {{QString::fromLatin1(grupperad), ar}}});
    rapporter.append(
        {QStringLiteral("saldobalans"),
         [&] { benchmark::DoNotOptimize(balansrader(s, tom, false)); },
         [&](Rityta& c) { ritasaldobalans(s, c, tom, *balansrader(s, tom, false)); },
         {{plan + QStringLiteral(" ORDER BY Kontonummer NULLS FIRST"), {s.klientid, s.rakenskapsid}},
          {QString::fromLatin1(grupperad), ar}}});
    rapporter.append(
        {QStringLiteral("balansrakning"),
         [&] { benchmark::DoNotOptimize(balansrader(s, tom, true)); },
         [&](Rityta& c) { ritabalansrakning(s, c, tom, false, *balansrader(s, tom, true)); },
         {{plan + QStringLiteral(" AND Kontonummer < ? ORDER BY Kontonummer NULLS FIRST"),
           {s.klientid, s.rakenskapsid, QStringLiteral("3000")}},
          {QString::fromLatin1(grupperad), ar}}});
    rapporter.append(
        {QStringLiteral("resultatrakning"),
         [&] { benchmark::DoNotOptimize(resultatrakning(s, resultatval)); },
         [&](Rityta& c) { ritaresultatrakning(s, c, resultatval, *resultatrakning(s, resultatval)); },
         {{QStringLiteral("SELECT Kontonummer FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? AND "
                          "Kontonummer > ? ORDER BY Kontonummer"),
           {s.klientid, s.rakenskapsid, QStringLiteral("2999")}},
          {QStringLiteral("SELECT Next1, Senast1, Senast2 FROM nummerserier WHERE clientid = ? AND Serienamn = ? "
                          "LIMIT 1"),
           {s.klientid, QStringLiteral("Nästa verifnummer 2010")}},
          {QString::fromLatin1(grupperad), ar}}});
    rapporter.append(
        {QStringLiteral("momsrapport"),
         [&] { benchmark::DoNotOptimize(momsrapport(s, fran, tom, true)); },
         [&](Rityta& c) { ritamomsrapport(s, c, fran, tom, momsrapport(s, fran, tom, true)); },
         {{QStringLiteral("SELECT Kontonummer, CASE WHEN Verifnummer IN (SELECT Verifnummer ") + period +
               QStringLiteral(" AND (Kontonummer = ? OR Kontonummer = ?)) THEN 1 ELSE 0 END AS avraknad, "
                              "SUM(Belopp) AS summa ") +
               period + QStringLiteral(" AND Kontonummer >= ? AND Kontonummer <= ? GROUP BY Kontonummer, avraknad"),
           ar + QVariantList{QStringLiteral("2650"), QStringLiteral("1650")} + ar +
               QVariantList{QStringLiteral("2610"), QStringLiteral("2649")}},
          {QStringLiteral("SELECT Kontonummer, Text, SUM(Belopp) AS saldo ") + period +
               QStringLiteral(" AND Kontonummer > ? AND Kontonummer < ? GROUP BY Kontonummer, Text ORDER BY "
                              "Kontonummer, Text NULLS FIRST"),
           ar + QVariantList{QStringLiteral("2999"), QStringLiteral("4000")}}}});
    rapporter.append(
        {QStringLiteral("dagbok"),
         [&] { benchmark::DoNotOptimize(dagboksrader(s, 1, 1e9)); },
         [&](Rityta& c) { ritadagbok(s, c, dagboksrader(s, 1, 1e9)); },
         {{QStringLiteral("SELECT Verifnummer, Datum, Kontonummer, Text, KS, Belopp FROM Dagbok WHERE ClientID = ? AND "
                          "RakenskapID = ? AND Verifnummer >= ? AND Verifnummer <= ? ORDER BY Verifnummer, ") +
               dagbokRadordning,
           {s.klientid, s.rakenskapsid, 1.0, 1e9}}}});
    const auto huvudbok = [&] {
        return *huvudbokskonton(s, QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30"),
                                QStringLiteral("1000"), QStringLiteral("9999"), false);
    };
    rapporter.append(
        {QStringLiteral("huvudbok_ett_kvartal"),
         [&] { benchmark::DoNotOptimize(huvudbok()); },
         [&](Rityta& c) {
             ritahuvudbok(s, c, QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30"), true, huvudbok());
         },
         {{QStringLiteral("SELECT Kontonummer, SUM(Belopp) AS saldo FROM Dagbok WHERE ClientID = ? AND RakenskapID "
                          "= ? AND Datum < ? GROUP BY Kontonummer"),
           {s.klientid, s.rakenskapsid, QStringLiteral("2010-04-01")}},
          {QStringLiteral("SELECT Kontonummer, Datum, Verifnummer, Belopp, Text FROM Dagbok WHERE ClientID = ? AND "
                          "RakenskapID = ? AND Datum >= ? AND Datum <= ? ORDER BY Kontonummer NULLS FIRST, Verifnummer "
                          "NULLS FIRST, Datum, Belopp DESC NULLS LAST, Text NULLS FIRST"),
           {s.klientid, s.rakenskapsid, QStringLiteral("2010-04-01"), QStringLiteral("2010-06-30")}},
          {QStringLiteral("SELECT Kontonummer, Kontonamn, Ingaendebalans FROM Kontoplan WHERE ClientID = ? AND "
                          "RakenskapID = ? ORDER BY Kontonummer NULLS FIRST"),
           {s.klientid, s.rakenskapsid}}}});

    if (qEnvironmentVariableIsSet("BRISKO_BENCH_PLAN")) {
        for (const Rapportmatning& r : rapporter)
            for (const auto& [sql, varden] : r.satser) {
                std::printf("%s\n  %s\n", qPrintable(r.namn), qPrintable(sql));
                const QByteArray u = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
                sqlite3_stmt* p = nullptr;
                if (sqlite3_prepare_v2(bar.h, u.constData(), int(u.size()), &p, nullptr) != SQLITE_OK)
                    Bardatabas::stopp(sqlite3_errmsg(bar.h));
                while (sqlite3_step(p) == SQLITE_ROW)
                    std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(p, 3)));
                sqlite3_finalize(p);
            }
        return 0;
    }

    std::vector<std::unique_ptr<Barfraga>> fragor;
    for (const int antal : {2500, 25000}) {
        for (const Rapportmatning& r : rapporter) {
            std::vector<std::pair<Barfraga*, const QVariantList*>> satser;
            for (const auto& [sql, varden] : r.satser) {
                fragor.push_back(std::make_unique<Barfraga>(bar, sql));
                satser.emplace_back(fragor.back().get(), &varden);
            }
            const auto barsatser = [satser] {
                for (const auto& [fraga, varden] : satser)
                    fraga->kor(*varden);
            };
            const QString rader = QString::number(antal * 4);
            // At 100,000 lines a round is long enough that the library would time one alone, in which the
            // routine always goes first: four rounds let each side go first twice.
            auto* matning = benchmark::RegisterBenchmark(
                (QStringLiteral("rapporter/") + r.namn + QStringLiteral("/rader/") + rader).toStdString().c_str(),
                [&, antal, barsatser](benchmark::State& st) {
                    fyllDagbok(s, antal);
                    sidaVidSidaVaxlande(st, [] {}, r.rader, barsatser);
                })
                ->Unit(benchmark::kMillisecond);
            if (antal > 2500) matning->Iterations(4);
            if (!r.ritad) continue;
            matning = benchmark::RegisterBenchmark(
                (QStringLiteral("rapporter/") + r.namn + QStringLiteral("/sidor/") + rader).toStdString().c_str(),
                [&, antal, barsatser](benchmark::State& st) {
                    fyllDagbok(s, antal);
                    sidorVidSida(st, s, r.ritad, barsatser);
                })
                ->Unit(benchmark::kMillisecond);
            if (antal > 2500) matning->Iterations(4);
        }
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stangAnslutningar();
    return 0;
}
