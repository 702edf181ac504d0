// The printed price and stock lists of the price-list window (the price list of lists 1 to 6, the internal
// list with its stock value, the approximate price list) for one product group of 10,000 products among
// 50,000, recorded on the plain recording device (Inspelning) as a test reads them. Beside each, its bare
// side: the list's statement read through SQLite's own interface on the same connection (every column of
// every row), and the same number of texts put on recorded pages, the amounts as plain numbers, a new page
// every 60 rows. What the routine does beyond that is its own: the amounts formatted, rounded and placed
// right-aligned on their column edge by the window font's measure, the group heading and the blank line
// after every five rows.
//
// Plan (EXPLAIN QUERY PLAN on SQLite): SEARCH Produktreg USING INDEX produktreg_ix4 (clientid=? AND
// Produktgrupp>? AND Produktgrupp<?), then USE TEMP B-TREE FOR (RIGHT PART OF) ORDER BY: the group's rows
// only, sorted by name or number. Without that index the internal list (ordered by name alone) walked
// every product of the company in name order. PostgreSQL 15 (same table and indexes, analysed): Sort on
// the list's order over a Bitmap Heap Scan, Bitmap Index Scan on produktreg_ix4 (clientid = and the group
// range in the index condition).
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_prisutskrift
#include "benchmiljo.h"
#include "core/databas.h"
#include "printing/dokument.h"
#include "printing/utskriftsenhet.h"
#include "products/prislisteram.h"
#include "products/prislistor.h"
#include "schema/tabeller.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int antalProdukter = 50000;
constexpr int grupper = 5;

void fyll(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    for (int i = 0; i < antalProdukter; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, Utpris1, "
                           "Utpris2, Utpris3, Utpris4, Utpris5, Utpris6, Inpris, Prisfaktor, Antal, "
                           "Prislista, Antiforpack, Enhet, Komment1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, 1, ?, 0, '1', 'L', '2010-05-01')"),
            {s.klientid, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
             QStringLiteral("Färg %1").arg((i * 7919) % antalProdukter), QStringLiteral("F%1").arg(i % grupper),
             100.0 + i % 97, 95.5 + i % 89, 90.25 + i % 83, 85.0 + i % 79, 80.0 + i % 73, 75.0 + i % 71,
             50.0 + i % 61, double(i % 40)});
    t.commit();
    s.momssatser[1] = 0.25;
    s.ftglogonamn = QStringLiteral("Färghandeln AB");
}

const Gruppfynd grupp{QStringLiteral("Färger"), QStringLiteral("F3"), QStringLiteral("F3"), QStringLiteral("F3"), 1};

// The bare side of a list: its statement, and per row the texts of the columns the list prints and the
// amounts, recorded as plain texts on pages of 60 rows.
struct Barlista {
    Listfraga fraga;
    QList<int> texter; // columns printed as they stand
    QList<int> belopp; // columns printed as amounts
};

int barUtskrift(sqlite3* db, sqlite3_stmt* st, const Barlista& b, const QVariantList& varden) {
    int i = 0;
    for (const QVariant& v : varden) {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, ++i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    Dokument d;
    const Typsnitt typsnitt;
    const int n = sqlite3_column_count(st);
    int rader = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int k = 0; k < n; ++k)
            benchmark::DoNotOptimize(sqlite3_column_type(st, k) == SQLITE_TEXT
                                         ? double(sqlite3_column_bytes(st, k))
                                         : sqlite3_column_double(st, k));
        const double y = 24 + (rader % 60) * 4;
        double x = 10;
        for (int k : b.texter) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, k));
            d.lagg(textpost({x, y}, QString::fromUtf8(t, sqlite3_column_bytes(st, k)), typsnitt));
            x += 20;
        }
        for (int k : b.belopp) {
            d.lagg(textpost({x, y}, QString::number(sqlite3_column_double(st, k), 'f', 2), typsnitt));
            x += 15;
        }
        if (++rader % 60 == 0) d.nysida();
    }
    sqlite3_reset(st);
    if (db) benchmark::DoNotOptimize(d.aktuellsida());
    return rader;
}

using Lista = Listresultat (*)(Session&, const Prislisteval&, const Gruppfynd&);

void korLista(benchmark::State& st, Lista lista, const Barlista& bar) {
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    fyll(s);
    Prislisteval v;
    v.prodgrupp = grupp.gruppnummer;
    sqlite3* db = Bardatabas::handtag(serveranslutning(s));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = bar.fraga.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        Bardatabas::stopp(sqlite3_errmsg(db));
    int sidor = 0;
    sidaVidSida(
        st,
        [&] {
            Inspelning insp;
            if (!lista(s, v, grupp).utskriven) st.SkipWithError("listan skrevs inte ut");
            sidor = insp.dokument.isEmpty() ? 0 : insp.dokument.last().antalsidor();
        },
        [&] {
            if (barUtskrift(db, stmt, bar, bar.fraga.p) != antalProdukter / grupper)
                st.SkipWithError("fel antal rader");
        });
    sqlite3_finalize(stmt);
    st.counters["sidor"] = sidor;
    stangAnslutningar();
}

// A column's place in the lists' SELECT.
int kol(const char* namn) {
    const QStringList kolumner = prislistkolumner().split(QStringLiteral(", "));
    for (int i = 0; i < kolumner.size(); ++i)
        if (kolumner[i] == QLatin1String(namn)) return i;
    Bardatabas::stopp(namn);
}

Listfraga fraga(const QString& ordning, const QString& villkor = {}) {
    Session s;
    s.klientid = QStringLiteral("BENCH");
    Prislisteval v;
    return listfraga(s, v, grupp, false, ordning, ordning, villkor, {}, prislistkolumner());
}

void BM_Samtligalista(benchmark::State& st) {
    korLista(
        st, skrivsamtligalista,
        {fraga(standardordning(Prislisteval{})),
         {kol("Prodnummer"), kol("Prodnamn"), kol("Antiforpack"), kol("Enhet")},
         {kol("Utpris1"), kol("Utpris2"), kol("Utpris3"), kol("Utpris4"), kol("Utpris5"), kol("Utpris6")}});
}

void BM_Internlista(benchmark::State& st) {
    korLista(st, skrivinternlista,
             {fraga(namnEllerNummer(Prislisteval{})),
              {kol("Komment1"), kol("Prodnummer"), kol("Prodnamn"), kol("Antiforpack"), kol("Enhet")},
              {kol("Inpris"), kol("Antal"), kol("Prisfaktor")}});
}

void BM_Cirkalista(benchmark::State& st) {
    korLista(st, skrivcirkalista,
             {fraga(standardordning(Prislisteval{})),
              {kol("Prodnummer"), kol("Prodnamn"), kol("Antiforpack"), kol("Enhet")},
              {kol("Utpris1"), kol("Utpris2")}});
}

} // namespace

BENCHMARK(BM_Samtligalista)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Internlista)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Cirkalista)->Unit(benchmark::kMillisecond)->Iterations(9);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
