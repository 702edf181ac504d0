// Row entry in the order window's cart: one product number typed and Enter, as the counter staff do it all
// day: the product lookup, the customer's template price, the row filled and recomputed, the totals of the
// cart. 50,000 products, a customer with 200 template rows, a cart of 200 rows, the embedded database. The
// last measurement takes the same Enter through the order window itself (grid, header and totals fields).
// Run: ./build/bench/bench_orderrad
#include "benchmiljo.h"
#include "core/databas.h"
#include "orders/kundvagn.h"
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/fonster/orderreg.h"
#include "orders/radberakning.h"
#include "orders/radinmatning.h"
#include "orders/summering.h"
#include "schema/tabeller.h"

#include <QApplication>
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
    fonster.Kundnummer->setText(QStringLiteral("10001"));
    fonster.Kundnummer_Enter();
    if (s.aktkundrabattmall != QStringLiteral("GEM") || s.prislistanr != 2) {
        std::fprintf(stderr, "kunden hittades inte\n");
        return 1;
    }

    // A cart of 200 priced rows.
    Kundmallar mallar;
    Bladdring b;
    for (int i = 0; i < antalVagnrader; ++i) {
        Kundvagnsrad r;
        Radinmatning in;
        in.produktcell = prodnummer(i * 211);
        in.momstyp = QStringLiteral("1");
        if (auto id = nyrad(s, KolProduktnummer, in.produktcell)) r = *lasrad(s, *id);
        radinmatning(s, r, in, b, mallar);
    }
    if (antalrader(s) != antalVagnrader || mallar.lasningar() != 1) {
        std::fprintf(stderr, "kundvagnen fylldes inte\n");
        return 1;
    }

    // One row typed on the grid's empty last line and Enter, then the totals; the row is taken away again so
    // that the cart stays at 200 rows.
    int i = 0;
    benchmark::RegisterBenchmark("Orderrad/Enter_50000_produkter_200_rader", [&](benchmark::State& st) {
        for (auto _ : st) {
            Kundvagnsrad r;
            Radinmatning in;
            in.produktcell = prodnummer((i++ * 7919) % antalProdukter);
            in.momstyp = QStringLiteral("1");
            const auto id = nyrad(s, KolProduktnummer, in.produktcell);
            r = *lasrad(s, *id);
            const Inmatningsresultat res = radinmatning(s, r, in, b, mallar);
            const auto t = summeravagnen(s, in.momstyp, QStringLiteral("0"), QString());
            benchmark::DoNotOptimize(t);
            if (res.utfall != Inmatningsutfall::Fylld) st.SkipWithError("raden fylldes inte");
            st.PauseTiming();
            raderarad(s, res.radid);
            st.ResumeTiming();
        }
    })->Unit(benchmark::kMillisecond);

    // A quantity typed on a row of the cart: the recomputation and the totals.
    const std::vector<Kundvagnsrad> rader = lasrader(s);
    int j = 0;
    benchmark::RegisterBenchmark("Orderrad/Antal_omrakning_200_rader", [&](benchmark::State& st) {
        const Radvillkor v = radvillkor(s);
        for (auto _ : st) {
            const int64_t id = rader[size_t(j++ % antalVagnrader)].id;
            sattcell(s, id, KolAntal, QString::number(1 + j % 5));
            Kundvagnsrad r = *lasrad(s, id);
            const Radberakning rb = radberakning(r, KolAntal, v);
            skrivrad(s, r, rb.skrivna);
            const auto t = summeravagnen(s, QStringLiteral("1"), QStringLiteral("0"), QString());
            benchmark::DoNotOptimize(t);
        }
    })->Unit(benchmark::kMillisecond);

    // The same Enter in the window: the product number typed on the grid's empty last line, Enter, the row
    // and the totals shown; the row is deleted again outside the measurement.
    fonster.Data1->select();
    benchmark::RegisterBenchmark("Orderrad/Enter_i_fonstret_200_rader", [&](benchmark::State& st) {
        for (auto _ : st) {
            const int rad = fonster.Data1->antalVagnrader();
            fonster.orderrader->setCurrentIndex(fonster.Data1->index(rad, KolProduktnummer));
            fonster.Data1->setData(fonster.Data1->index(rad, KolProduktnummer),
                                   prodnummer((i++ * 7919) % antalProdukter), Qt::EditRole);
            int enter = 13;
            fonster.orderrader_KeyPress(enter);
            benchmark::DoNotOptimize(fonster.Totaltfalt);
            st.PauseTiming();
            if (fonster.Data1->antalVagnrader() != antalVagnrader + 1) st.SkipWithError("raden fylldes inte");
            fonster.raderaRad(rad);
            st.ResumeTiming();
        }
    })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
