// The price-file import of 100,000 lines into a company with 50,000 products (half the lines re-price
// stored products, half create new ones), side by side with a bare SQLite insert-or-update of the same
// rows in one transaction. Run: ./build/bench/bench_prisimport
#include "imports/prisimport.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "schema/tabeller.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int lagrade = 50000;
constexpr int rader = 100000;

QString nummer(int i) {
    return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
}

// Products 0, 2, 4, ... are stored; the file names 0 .. 99,999.
void fyll(Session& s) {
    raderatabell(s, QStringLiteral("Produktreg"));
    skapatabell(s, QStringLiteral("Produktreg"));
    Transaktion t(s);
    for (int i = 0; i < 2 * lagrade; i += 2)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Inpris, Utpris1, "
                           "Antal, Prisfaktor, Enhet) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {s.klientid, nummer(i), QStringLiteral("Gammal färg"), 50.25, 100.0, 10, 1.0,
             QStringLiteral("st")});
    t.commit();
}

// Kabrin's routine: number, name, unit, group and base price in öre; lists 1 to 3 from margins.
Importrutin rutin() {
    Importrutin r = nyImportrutin();
    kabrinPriser(r);
    r.bearbetning = Bearbetning::Nyupplaggningar;
    return r;
}

QStringList fil() {
    QStringList l;
    l.reserve(rader);
    for (int i = 0; i < rader; ++i)
        l << nummer(i) + QStringLiteral("Färg nummer %1").arg(i).leftJustified(30, QLatin1Char(' ')) +
                 QStringLiteral("st LV  ") +
                 QString::number(10000 + i % 5000).rightJustified(7, QLatin1Char('0')) + QLatin1Char('\r');
    return l;
}

void BM_Prisimport(benchmark::State& state) {
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    const QStringList l = fil();
    const Importrutin r = rutin();
    for (auto _ : state) {
        state.PauseTiming();
        fyll(s);
        state.ResumeTiming();
        const Importutfall u = importeraRader(s, r, startrutor(r, {}), l);
        if (u.andrade != lagrade || u.nya != rader - lagrade) state.SkipWithError("fel antal");
    }
    stangAnslutningar();
}

// The same rows written straight through SQLite's own interface: the values worked out beforehand, one
// prepared UPDATE per row and an INSERT when it changed nothing, in one transaction.
void BM_BarSqlite(benchmark::State& state) {
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    const Importrutin r = rutin();
    QList<Produktskrivning> skrivningar;
    for (const QString& rad : fil())
        skrivningar << behandlaRad(
                           r, startrutor(r, {}), rad, nullptr, [](const QString&) { return 0.0; },
                           s.arbetsdatum)
                           .skrivning;
    const char* uppdatera =
        "UPDATE Produktreg SET Prodnummer = ?1, Prodnamn = ?2, Produktgrupp = ?3, Antiforpack = ?4, Konto = "
        "?5, "
        "Leverantor = ?6, Bestallningsnummer = ?7, Enhet = ?8, Komment1 = ?9, Inpris = ?10, Grundpris = ?11, "
        "Grundprisrab = ?12, Utpris1 = ?13, Utpris2 = ?14, Utpris3 = ?15, Utpris4 = ?16, Utpris5 = ?17, "
        "Utpris6 = ?18, Utpris7 = ?19 WHERE clientid = ?20 AND Prodnummer = ?1";
    const char* infoga =
        "INSERT INTO Produktreg (Prodnummer, Prodnamn, Produktgrupp, Antiforpack, Konto, Leverantor, "
        "Bestallningsnummer, Enhet, Komment1, Inpris, Grundpris, Grundprisrab, Utpris1, Utpris2, Utpris3, "
        "Utpris4, Utpris5, Utpris6, Utpris7, clientid, Antal) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
        "?10, "
        "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, 0)";
    for (auto _ : state) {
        state.PauseTiming();
        fyll(s);
        const QVariant h = serveranslutning(s).driver()->handle();
        sqlite3* db = *static_cast<sqlite3* const*>(h.data());
        state.ResumeTiming();
        sqlite3_stmt *upd = nullptr, *ins = nullptr;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, uppdatera, -1, &upd, nullptr);
        sqlite3_prepare_v2(db, infoga, -1, &ins, nullptr);
        const QByteArray klient = s.klientid.toUtf8();
        for (const Produktskrivning& w : skrivningar) {
            const QByteArray texter[] = {w.nummer.toUtf8(),
                                         w.namn.value_or(QString()).toUtf8(),
                                         w.grupp->toUtf8(),
                                         w.antiforp->toUtf8(),
                                         w.konto->toUtf8(),
                                         w.leverantor.toUtf8(),
                                         w.bestallningsnummer.toUtf8(),
                                         w.enhet->toUtf8(),
                                         w.komment1.toUtf8()};
            for (sqlite3_stmt* st : {upd, ins}) {
                for (int i = 0; i < 9; ++i)
                    sqlite3_bind_text(st, i + 1, texter[i].constData(), int(texter[i].size()),
                                      SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 10, w.inpris.toDouble());
                sqlite3_bind_double(st, 11, w.grundpris->toDouble());
                sqlite3_bind_double(st, 12, w.grundprisrab.value_or(0));
                for (int n = 1; n <= 7; ++n)
                    sqlite3_bind_double(st, 12 + n, w.utpris[n].toDouble());
                sqlite3_bind_text(st, 20, klient.constData(), int(klient.size()), SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
                if (st == upd && sqlite3_changes(db) > 0) break;
            }
        }
        sqlite3_finalize(upd);
        sqlite3_finalize(ins);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    stangAnslutningar();
}

} // namespace

BENCHMARK(BM_Prisimport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
