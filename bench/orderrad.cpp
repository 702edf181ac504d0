// Row entry in the order window's cart: one product number typed and Enter, as the counter staff do it all
// day: the product lookup, the customer's template price, the row filled and recomputed, the totals of the
// cart. 50,000 products, a customer with 200 template rows, carts of 200 and 2,000 rows, the embedded
// database. The last measurements take the same Enter, a deletion and an insertion through the order window
// itself (grid, header and totals fields), the window shown (on the offscreen platform unless told
// otherwise). Each of them twice (second argument): 0, the action alone, its repaint done untimed after
// the round; 1, the action and the repaint the user waits for (the event loop lays out and paints what
// the action changed), beside the bare statements and one paint of the grid's visible rows, the least a
// row added or taken away asks of the window.
//
// The bare queries of an Enter, through SQLite alone: the product read by its number on the database file,
// and on a cart of the same size in memory the new row's INSERT and the totals as SQL adds them up
// (SELECT SUM(Summa), SUM(SummaMM)); the routine keeps its totals up to date instead, so its time stays
// flat as the cart grows while the bare sum grows with it.
//
// Plans (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL 15):
//   the product, clientid = ? AND Prodnummer = ?
//       SQLite: SEARCH Produktreg USING INDEX produktreg_ix1 (clientid=? AND Prodnummer=?)
//       PostgreSQL: Limit -> Index Scan using produktreg_ix1
//   the cart (the work database is SQLite in memory): its row by rowid, SEARCH kundvagn USING INTEGER PRIMARY
//       KEY (rowid=?); the totals one row of kept sums, SCAN kundvagnsumma (one row)
// Run: ./build/bench/bench_orderrad
#include "benchmiljo.h"
#include "core/databas.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/fonster/orderreg.h"
#include "orders/kundvagn.h"
#include "orders/radberakning.h"
#include "orders/radinmatning.h"
#include "orders/summering.h"
#include "schema/tabeller.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int antalProdukter = 50000;
constexpr int antalVagnrader = 200;

QString prodnummer(int i) {
    return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
}
QString produktgrupp(int i) {
    return QStringLiteral("F%1%2").arg(i % 40, 2, 10, QLatin1Char('0')).arg(i % 7);
}

void fyll(Session& s) {
    skapaallatabeller(s);
    skapaallaarbetstabeller(s);
    Transaktion t(s);
    for (int i = 0; i < antalProdukter; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, Utpris1, "
                           "Utpris2, Utpris3, Inpris, Prisfaktor, Enhet, Konto) VALUES (?, ?, ?, ?, ?, ?, ?, "
                           "?, 1, 'st', '3010')"),
            {s.klientid, prodnummer(i), QStringLiteral("Färg %1").arg(i), produktgrupp(i), 100.0 + i % 97,
             95.0 + i % 89, 90.0 + i % 83, 50.25});
    for (int i = 0; i < 150; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktgrupp, Prislista, Rabatt) "
                           "VALUES (?, 'GEM', ?, ?, ?)"),
            {s.klientid, produktgrupp(i * 13).left(2 + i % 3), 1 + i % 3, 2.5 + i % 20});
    for (int i = 0; i < 50; ++i)
        serverskrivning(
            s,
            QStringLiteral(
                "INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktnummer, Prislista, Rabatt, "
                "Fastpris) VALUES (?, '10001', ?, 0, 0, 77.5)"),
            {s.klientid, prodnummer(i * 997)});
    serverskrivning(
        s,
        QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Rabattmall, Grundnominering) "
                       "VALUES (?, '10001', 'Färghuset AB', 'GEM', 2)"),
        {s.klientid});
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    s.ftggrundlista = 1;
    s.ftgorderformat = QStringLiteral("Normal");
    s.momssatser[1] = 0.25;
    s.momssatser[4] = 0.2;
    fyll(s);
    // The window first: opening it starts a new order, which empties the cart.
    Orderreg fonster(s);
    // The window's controls, found by their names as a user's tools find them.
    auto* modell = fonster.findChild<Kundvagnsmodell*>(QStringLiteral("Data1"));
    auto* grid = fonster.findChild<QTableView*>(QStringLiteral("orderrader"));
    fonster.findChild<QLineEdit*>(QStringLiteral("Kundnummer"))->setText(QStringLiteral("10001"));
    fonster.Kundnummer_Enter();
    if (s.aktkundrabattmall != QStringLiteral("GEM") || s.prislistanr != 2) {
        std::fprintf(stderr, "kunden hittades inte\n");
        return 1;
    }
    fonster.show();
    QCoreApplication::processEvents();
    if (!fonster.isVisible()) {
        std::fprintf(stderr, "orderfönstret visas inte\n");
        return 1;
    }
    // What the event loop does after a key or a click: the delayed layout of the grid, then the paint of
    // what changed. The second pass takes what the first one's layout asked to be painted.
    auto malat = [] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    // The window with the cart as it now is, laid out and painted.
    auto fonstervagn = [&] {
        modell->select();
        grid->doItemsLayout();
        malat();
    };

    Kundmallar mallar;
    Radbladdring b;
    // The cart takes the size a measurement asks for, with priced rows.
    auto fyllvagn = [&](int rader) {
        const std::vector<Kundvagnsrad> alla = lasrader(s);
        for (size_t k = size_t(rader); k < alla.size(); ++k)
            raderarad(s, alla[k].id);
        for (int i = antalrader(s); i < rader; ++i) {
            Kundvagnsrad r;
            Radinmatning in;
            in.produktcell = prodnummer(i * 211 % antalProdukter);
            in.momstyp = QStringLiteral("1");
            if (auto id = nyrad(s, KolProduktnummer, in.produktcell)) r = *lasrad(s, *id);
            radinmatning(s, r, in, b, mallar);
        }
        return antalrader(s) == rader;
    };

    // The bare side: the product on the database file, a cart of its own in memory.
    Bardatabas bar(benchfil(s));
    Barfraga barProdukt(
        bar,
        QStringLiteral(
            "SELECT * FROM Produktreg WHERE clientid = ? AND Prodnummer = ? ORDER BY Prodnummer LIMIT 1"));
    Bardatabas barvagn(QStringLiteral(":memory:"));
    barvagn.kor(
        "CREATE TABLE kundvagn (Produktnummer TEXT, Produktnamn TEXT, Antal REAL, apris REAL, Summa REAL, "
        "SummaMM REAL, Anteckning TEXT)");
    Barfraga barRad(barvagn,
                    QStringLiteral("INSERT INTO kundvagn (Produktnummer, Produktnamn, Antal, apris, Summa, "
                                   "SummaMM) VALUES (?, 'Färg', 1, 100, 100, 125)"));
    Barfraga barSumma(barvagn, QStringLiteral("SELECT SUM(Summa), SUM(SummaMM) FROM kundvagn"));
    Barfraga barAntal(barvagn,
                      QStringLiteral("UPDATE kundvagn SET Antal = ?, Summa = 100 * ?, SummaMM = 125 * ? "
                                     "WHERE rowid = ?"));
    Barfraga barBort(barvagn, QStringLiteral("DELETE FROM kundvagn WHERE rowid = last_insert_rowid()"));
    auto fyllbarvagn = [&](int rader) {
        barvagn.kor("DELETE FROM kundvagn");
        for (int i = 0; i < rader; ++i)
            barRad.kor({prodnummer(i)});
    };
    QString nr;
    auto barEnter = [&] {
        barProdukt.kor({s.klientid, nr});
        barRad.kor({nr});
        barSumma.kor();
    };

    // One row typed on the grid's empty last line and Enter, then the totals; the row is taken away again
    // (untimed) so that the cart keeps its size.
    int i = 0;
    benchmark::RegisterBenchmark("Orderrad/Enter_50000_produkter",
                                 [&](benchmark::State& st) {
                                     const int rader = int(st.range(0));
                                     if (!fyllvagn(rader) || mallar.lasningar() != 1)
                                         st.SkipWithError("kundvagnen fylldes inte");
                                     fyllbarvagn(rader);
                                     int64_t radid = 0;
                                     sidaVidSida(
                                         st,
                                         [&] {
                                             Kundvagnsrad r;
                                             Radinmatning in;
                                             nr = prodnummer((i++ * 7919) % antalProdukter);
                                             in.produktcell = nr;
                                             in.momstyp = QStringLiteral("1");
                                             const auto id = nyrad(s, KolProduktnummer, in.produktcell);
                                             r = *lasrad(s, *id);
                                             const Inmatningsresultat res = radinmatning(s, r, in, b, mallar);
                                             const auto t =
                                                 summeravagnen(s, in.momstyp, QStringLiteral("0"), QString());
                                             benchmark::DoNotOptimize(t);
                                             if (res.utfall != Inmatningsutfall::Fylld)
                                                 st.SkipWithError("raden fylldes inte");
                                             radid = res.radid;
                                         },
                                         barEnter,
                                         [&] {
                                             raderarad(s, radid);
                                             barBort.kor();
                                         });
                                 })
        ->Arg(200)
        ->Arg(2000)
        ->Unit(benchmark::kMillisecond);

    // A quantity typed on a row of the cart: the recomputation and the totals. Bare: the row's UPDATE and the
    // totals summed.
    benchmark::RegisterBenchmark("Orderrad/Antal_omrakning",
                                 [&](benchmark::State& st) {
                                     const int rader = int(st.range(0));
                                     if (!fyllvagn(rader)) st.SkipWithError("kundvagnen fylldes inte");
                                     fyllbarvagn(rader);
                                     const std::vector<Kundvagnsrad> vagn = lasrader(s);
                                     const Radvillkor v = radvillkor(s);
                                     int j = 0;
                                     sidaVidSida(
                                         st,
                                         [&] {
                                             const int64_t id = vagn[size_t(j++ % rader)].id;
                                             sattcell(s, id, KolAntal, QString::number(1 + j % 5));
                                             Kundvagnsrad r = *lasrad(s, id);
                                             const Radberakning rb = radberakning(r, KolAntal, v);
                                             skrivrad(s, r, rb.skrivna);
                                             const auto t = summeravagnen(s, QStringLiteral("1"),
                                                                          QStringLiteral("0"), QString());
                                             benchmark::DoNotOptimize(t);
                                         },
                                         [&] {
                                             const int antal = 1 + j % 5;
                                             barAntal.kor({antal, antal, antal, 1 + j % rader});
                                             barSumma.kor();
                                         });
                                 })
        ->Arg(200)
        ->Arg(2000)
        ->Unit(benchmark::kMillisecond);

    // A measurement in the window on a cart of st.range(0) rows, laid out and painted first. atgard (the
    // user's action) beside barsida (its bare statements); with st.range(1) == 1 each side ends with its
    // repaint: the routine's, what the event loop lays out and paints after the action; the bare side's,
    // the grid's visible rows painted once. aterstall, untimed, paints what is left and puts the cart back.
    auto iFonstret = [&](benchmark::State& st, auto atgard, auto barsida, auto aterstall) {
        const int rader = int(st.range(0));
        const bool mala = st.range(1) == 1;
        if (!fyllvagn(rader)) st.SkipWithError("kundvagnen fylldes inte");
        fyllbarvagn(rader);
        fonstervagn();
        sidaVidSida(
            st,
            [&] {
                atgard(rader);
                if (mala) malat();
            },
            [&] {
                barsida(rader);
                if (mala) grid->viewport()->repaint();
            },
            [&] {
                malat();
                aterstall(rader);
            });
    };

    // The same Enter in the window: the product number typed on the grid's empty last line, Enter, the row
    // and the totals shown; the row is deleted again outside the measurement.
    benchmark::RegisterBenchmark("Orderrad/Enter_i_fonstret",
                                 [&](benchmark::State& st) {
                                     iFonstret(
                                         st,
                                         [&](int) {
                                             const int rad = modell->antalVagnrader();
                                             nr = prodnummer((i++ * 7919) % antalProdukter);
                                             grid->setCurrentIndex(modell->index(rad, KolProduktnummer));
                                             modell->setData(modell->index(rad, KolProduktnummer), nr,
                                                             Qt::EditRole);
                                             int enter = 13;
                                             fonster.orderrader_KeyPress(enter);
                                             benchmark::DoNotOptimize(fonster.dokument().Totaltfalt);
                                         },
                                         [&](int) { barEnter(); },
                                         [&](int rader) {
                                             if (modell->antalVagnrader() != rader + 1)
                                                 st.SkipWithError("raden fylldes inte");
                                             fonster.raderaRad(rader);
                                             barBort.kor();
                                             malat();
                                         });
                                 })
        ->ArgsProduct({{200, 2000}, {0, 1}})
        ->Unit(benchmark::kMillisecond);

    // A row deleted in the window (Ctrl+Delete on a row in the middle of the cart): the cart row, the grid
    // and the totals. Bare: that row's DELETE and the totals summed. The row comes back untimed, and the
    // re-read grid is laid out and painted there, as the event loop would, not in the next measured row.
    Barfraga barRadera(barvagn, QStringLiteral("DELETE FROM kundvagn WHERE rowid = ?"));
    benchmark::RegisterBenchmark("Orderrad/Radera_i_fonstret",
                                 [&](benchmark::State& st) {
                                     iFonstret(
                                         st,
                                         [&](int rader) {
                                             fonster.raderaRad(rader / 2);
                                             benchmark::DoNotOptimize(fonster.dokument().Totaltfalt);
                                         },
                                         [&](int rader) {
                                             barRadera.kor({rader / 2});
                                             barSumma.kor();
                                         },
                                         [&](int rader) {
                                             if (modell->antalVagnrader() != rader - 1)
                                                 st.SkipWithError("raden raderades inte");
                                             fyllvagn(rader);
                                             fonstervagn();
                                             fyllbarvagn(rader);
                                         });
                                 })
        ->ArgsProduct({{200, 2000}, {0, 1}})
        ->Unit(benchmark::kMillisecond);

    // Infoga in the window: an empty row above the current one, placed in the grid. Bare: its INSERT.
    Barfraga barInfoga(barvagn, QStringLiteral("INSERT INTO kundvagn (Produktnummer) VALUES ('')"));
    benchmark::RegisterBenchmark("Orderrad/Infoga_i_fonstret",
                                 [&](benchmark::State& st) {
                                     iFonstret(
                                         st,
                                         [&](int rader) {
                                             grid->setCurrentIndex(
                                                 modell->index(rader / 2, KolProduktnummer));
                                             fonster.Infoga_Click();
                                         },
                                         [&](int) { barInfoga.kor(); },
                                         [&](int rader) {
                                             if (modell->antalVagnrader() != rader + 1)
                                                 st.SkipWithError("raden infogades inte");
                                             fyllvagn(rader);
                                             fonstervagn();
                                             barBort.kor();
                                         });
                                 })
        ->ArgsProduct({{200, 2000}, {0, 1}})
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
