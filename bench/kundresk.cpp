// The customer ledger window Kundresk on a busy firm's ledger: 100,000 open invoices of 5,000 customers on
// the embedded database. Each beside its bare statements on the same connections, through SQLite alone:
//   - a reminder mark clicked in the grid (the window writes the mark and shows that row again); bare: the
//     UPDATE of that row in the work table. Measured at 10,000 and 100,000 listed rows: the time stays flat.
//   - the total summafordran; bare: SELECT SUM(fakturabelopp) over the work table.
//   - the listing "Totalkundfordran" as the option runs it: the open invoices copied into the work table,
//     the grid filled, the total; bare: the server SELECT read and each row's INSERT into the work table
//     (values bound straight from the read), the grid's SELECT read and the SUM.
//   - the peak heap (bench/minne.h) of the listing, the total, the rows as a list and the printed list
//     "Kundfordran" beside their bare statements' (…/minne): the goal is at most twice the bare peak and
//     10 MB (minneskvot ≤ 1).
//
// Plans (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL 15):
//   the open invoices, clientid = ? ORDER BY Fakturanummer NULLS FIRST
//       SQLite: SEARCH Kundres USING INDEX kundres_ix1 (clientid=?)
//       PostgreSQL: Sort (fakturanummer NULLS FIRST, which the index order is not) <- the company's rows
//   the mark (the work database is SQLite in memory): SEARCH kundres USING INTEGER PRIMARY KEY (rowid=?)
//   the total: SCAN kundres
// Run: ./build/bench/bench_kundresk
#include "benchmiljo.h"
#include "minne.h"
#include "core/databas.h"
#include "customers/fonster/kundresk.h"
#include "customers/kundreskontra.h"
#include "printing/utskriftsenhet.h"
#include "schema/tabeller.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kunder = 5000;

void fyll(Session& s, int rader) {
    serverskrivning(s, QStringLiteral("DELETE FROM Kundres"));
    Transaktion t(s);
    for (int r = 0; r < rader; ++r)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Kundres (clientid, Fakturanummer, Kundnummer, Kundnamn, Adress1, "
                           "Postnummer, Ort, Telefon, Valuta, Fakturadatum, Forfallodatum, Fakturabelopp, "
                           "Antalpaminnelser) VALUES (?, ?, ?, ?, ?, '352 30', 'Växjö', ?, 'SEK', ?, ?, ?, ?)"),
            {s.klientid, QString::number(100000 + r), QString::number(10000 + r % kunder),
             QStringLiteral("Kund %1").arg((r * 613) % kunder, 5, 10, QLatin1Char('0')),
             QStringLiteral("Storgatan %1").arg(r % 90), QStringLiteral("0470-%1").arg(r % kunder),
             QStringLiteral("2010-%1-15").arg(1 + r % 5, 2, 10, QLatin1Char('0')),
             QStringLiteral("2010-%1-14").arg(2 + r % 5, 2, 10, QLatin1Char('0')),
             QStringLiteral("%1.%2").arg(100 + r % 5000).arg(r % 100, 2, 10, QLatin1Char('0')), r % 3});
    t.commit();
}

// The open invoices copied into a work table of the same shape, row by row, the values bound straight from
// the read.
class Barkopia {
public:
    Barkopia(sqlite3* server, sqlite3* lokal, const QString& klient) : klient_(klient.toUtf8()) {
        sqlite3_prepare_v2(server, "SELECT * FROM Kundres WHERE clientid = ? ORDER BY Fakturanummer NULLS FIRST",
                           -1,
                           &las_, nullptr);
        sqlite3_prepare_v2(lokal,
                           "INSERT INTO kundres (fakturanummer, Kundnummer, Kundnamn, adress1, adress2, "
                           "postnummer, ort, land, telefon, telefax, kontaktperson, valuta, betdatum, "
                           "fakturadatum, fakturabelopp, förfallodatum, antalpåminnelser, dagar, Status) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &skriv_, nullptr);
        const int n = sqlite3_column_count(las_);
        auto kol = [&](const char* namn) {
            for (int i = 0; i < n; ++i)
                if (QByteArray(sqlite3_column_name(las_, i)).compare(namn, Qt::CaseInsensitive) == 0) return i;
            Bardatabas::stopp(namn);
        };
        for (const char* namn : {"Fakturanummer", "Kundnummer", "Kundnamn", "Adress1", "Adress2", "Postnummer",
                                 "Ort", "Land", "Telefon", "Telefax", "Kontaktperson", "Valuta", "Betdatum",
                                 "Fakturadatum", "Fakturabelopp", "Forfallodatum", "Antalpaminnelser"})
            kolumner_.push_back(kol(namn));
    }
    ~Barkopia() {
        sqlite3_finalize(las_);
        sqlite3_finalize(skriv_);
    }
    int kor() {
        sqlite3_bind_text(las_, 1, klient_.constData(), int(klient_.size()), SQLITE_STATIC);
        int rader = 0;
        while (sqlite3_step(las_) == SQLITE_ROW) {
            for (int i = 0; i < int(kolumner_.size()); ++i)
                sqlite3_bind_value(skriv_, i + 1, sqlite3_column_value(las_, kolumner_[size_t(i)]));
            sqlite3_bind_int(skriv_, 18, rader % 100);
            sqlite3_bind_text(skriv_, 19, "", 0, SQLITE_STATIC);
            sqlite3_step(skriv_);
            sqlite3_reset(skriv_);
            ++rader;
        }
        sqlite3_reset(las_);
        return rader;
    }

private:
    QByteArray klient_;
    sqlite3_stmt* las_ = nullptr;
    sqlite3_stmt* skriv_ = nullptr;
    std::vector<int> kolumner_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    skapaallatabeller(s);
    skapaallaarbetstabeller(s);
    Bardatabas server(Bardatabas::handtag(serveranslutning(s)));
    Bardatabas lokal(Bardatabas::handtag(lokaldatabas(s)));
    int fyllda = 0;
    std::unique_ptr<Kundresk> fonster;
    auto listning = [&](int rader) {
        if (fyllda != rader) {
            fonster.reset();
            fyll(s, rader);
            fyllda = rader;
            fonster = std::make_unique<Kundresk>(s);
        }
        return fonster->Data1->rowCount() == rader;
    };

    benchmark::RegisterBenchmark("Kundresk/Markering",
                                 [&](benchmark::State& st) {
                                     const int rader = int(st.range(0));
                                     if (!listning(rader)) st.SkipWithError("rutnätet fylldes inte");
                                     Barfraga bar(lokal, QStringLiteral(
                                                             "UPDATE kundres SET Status = CASE WHEN Status = "
                                                             "'X' THEN '' ELSE 'X' END WHERE rowid = ?"));
                                     int i = 0;
                                     qint64 radid = 0;
                                     sidaVidSida(
                                         st,
                                         [&] {
                                             const int rad = (i++ * 7919) % rader;
                                             radid = fonster->Data1->index(rad, 22).data().toLongLong();
                                             emit fonster->Kundresgrid->clicked(
                                                 fonster->Data1->index(rad, Kundresk::statuskolumn));
                                         },
                                         [&] { bar.kor({radid}); });
                                 })
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);

    auto summa = [&] { benchmark::DoNotOptimize(summafordran(s)); };
    auto barsumma = [&] {
        return [bar = std::make_shared<Barfraga>(lokal, QStringLiteral("SELECT SUM(fakturabelopp) FROM kundres"))] {
            bar->kor();
        };
    };
    benchmark::RegisterBenchmark("Kundresk/summafordran",
                                 [&](benchmark::State& st) {
                                     if (!listning(100000)) st.SkipWithError("rutnätet fylldes inte");
                                     sidaVidSida(st, summa, barsumma());
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Kundresk/summafordran/minne",
                                 [&](benchmark::State& st) {
                                     if (!listning(100000)) st.SkipWithError("rutnätet fylldes inte");
                                     minneSidaVidSida(st, summa, barsumma());
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    // The listing's rows gathered into a list of records (kundresrader), beside the grid's bare read; the
    // printed list and the reminder run take them row by row instead.
    benchmark::RegisterBenchmark("Kundresk/kundresrader/minne",
                                 [&](benchmark::State& st) {
                                     if (!listning(100000)) st.SkipWithError("rutnätet fylldes inte");
                                     auto bar = std::make_shared<Barfraga>(
                                         lokal, kundresgridsats(Reskontraordning::Tillagd));
                                     minneSidaVidSida(
                                         st,
                                         [&] {
                                             if (kundresrader(s, Reskontraordning::Tillagd).size() != 100000)
                                                 st.SkipWithError("fel antal rader");
                                         },
                                         [bar] { bar->kor(); });
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    // The receivables list printed from the listing into a recording: the counter toppRader is the peak
    // less the document the recording keeps; minneskvot is taken on it.
    benchmark::RegisterBenchmark("Kundresk/Utskrift/minne",
                                 [&](benchmark::State& st) {
                                     if (!listning(100000)) st.SkipWithError("rutnätet fylldes inte");
                                     auto bar = std::make_shared<Barfraga>(
                                         lokal, kundresgridsats(Reskontraordning::Tillagd));
                                     Inspelning insp;
                                     auto rutin = [&] { emit fonster->Utskrift->clicked(); };
                                     rutin();
                                     insp.dokument.clear();
                                     Minnestopp r, b;
                                     for (auto _ : st) {
                                         r = minnestopp(rutin);
                                         if (insp.dokument.size() != 1) st.SkipWithError("inget dokument");
                                         insp.dokument.clear();
                                         b = minnestopp([bar] { bar->kor(); });
                                     }
                                     Minnestopp rader = r;
                                     rader.heap = r.heap - r.kvar;
                                     minnesraknare(st, rader, b);
                                     st.counters["toppBrisko"] = double(r.heap) / (1024.0 * 1024.0);
                                     st.counters["toppRader"] = double(rader.heap) / (1024.0 * 1024.0);
                                     st.counters["dokument"] = double(r.kvar) / (1024.0 * 1024.0);
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    // The listing as the option runs it, and its bare statements: the copy, the grid's read and the sum.
    auto totalkundfordran = [&](benchmark::State& st) {
        emit fonster->Totalfordranoption->clicked();
        if (fonster->Data1->rowCount() != 100000) st.SkipWithError("fel antal rader");
    };
    struct Barlistning {
        Barlistning(Bardatabas& server, Bardatabas& lokal, const QString& klient)
            : kopia(server.h, lokal.h, klient), grid(lokal, kundresgridsats(Reskontraordning::Tillagd)),
              summa(lokal, QStringLiteral("SELECT SUM(fakturabelopp) FROM kundres")) {}
        Barkopia kopia;
        Barfraga grid, summa;
    };
    auto barlistning = [&] {
        auto b = std::make_shared<Barlistning>(server, lokal, s.klientid);
        return [&, b] {
            lokal.kor("BEGIN");
            lokal.kor("DELETE FROM kundres");
            b->kopia.kor();
            lokal.kor("COMMIT");
            b->grid.kor();
            b->summa.kor();
        };
    };
    benchmark::RegisterBenchmark("Kundresk/Totalkundfordran",
                                 [&](benchmark::State& st) {
                                     if (!listning(100000)) st.SkipWithError("rutnätet fylldes inte");
                                     sidaVidSida(st, [&] { totalkundfordran(st); }, barlistning());
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Kundresk/Totalkundfordran/minne",
                                 [&](benchmark::State& st) {
                                     if (!listning(100000)) st.SkipWithError("rutnätet fylldes inte");
                                     minneSidaVidSida(st, [&] { totalkundfordran(st); }, barlistning());
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fonster.reset();
    stangAnslutningar();
    return 0;
}
