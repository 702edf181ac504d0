// The peak heap of the rows the listings and reports read, each beside its bare read (bench/minne.h):
// the same SQL on the same connection through SQLite alone, every column of every row read and nothing
// kept. The goal: the routine's peak at most twice the bare peak and 10 MB (minneskvot ≤ 1). One database
// of a busy firm: a fiscal year of 100,000 journal lines, 5,000 customers with 50,000 ledger rows, and
// 50,000 products of one group.
//   - the journal's rows dagboksrader for the whole year (the rows the journal is drawn from);
//   - the general ledger's accounts and lines huvudbokskonton for the year, every account;
//   - the customer list valjkunder with turnover, every customer;
//   - the price lists of the group (skrivsamtligalista, skrivcirkalista, skrivinternlista and the shortage
//     list skrivbristlista), printed into a recording: the pages the finished document keeps are not rows
//     read, so the counter toppRader is the peak less what the routine still held when it returned (the
//     document), and minneskvot is taken on it;
//   - the customer price list kundprislisterader of the group.
// Run: ./build/bench/bench_listminne
#include "accounting/rapporter.h"
#include "benchmiljo.h"
#include "core/databas.h"
#include "customers/kundurval.h"
#include "minne.h"
#include "printing/utskriftsenhet.h"
#include "products/kundprislista.h"
#include "products/prislisteram.h"
#include "products/prislistor.h"
#include "schema/tabeller.h"

#include <QApplication>
#include <QTemporaryDir>
#include <tuple>
#include <benchmark/benchmark.h>

namespace {

constexpr int verifikationer = 25000; // four lines each
constexpr int kunder = 5000;
constexpr int reskontrarader = 50000;
constexpr int produkter = 50000;

void fyll(Session& s) {
    skapaallatabeller(s);
    Transaktion t(s);
    const QString dagbok = QStringLiteral("INSERT INTO Dagbok (ClientId, RakenskapID, Verifnummer, Datum, "
                                          "Kontonummer, Belopp, Text, KS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int v = 1; v <= verifikationer; ++v) {
        const QString datum = QStringLiteral("2010-%1-%2")
                                  .arg(1 + v % 12, 2, 10, QLatin1Char('0'))
                                  .arg(1 + v % 28, 2, 10, QLatin1Char('0'));
        const QString text = QStringLiteral("Verifikation %1").arg(v % 50);
        const QString ks = v % 3 ? QString() : QStringLiteral("12");
        for (const auto& [konto, belopp] : {std::pair{QString::number(1000 + (v * 7) % 200 * 20), "100.00"},
                                            {QString::number(3000 + (v * 13) % 100 * 50), "-80.00"},
                                            {QStringLiteral("2610"), "-20.00"},
                                            {QStringLiteral("2641"), "0.00"}})
            serverskrivning(s, dagbok,
                            {s.klientid, QStringLiteral("2010"), v, datum, konto, QString::fromLatin1(belopp),
                             text, ks});
    }
    for (int i = 0; i < kunder; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Kundreg (clientid, Kundnummer, Kundnamn, Adress1, Postnummer, Ort, "
                           "Telefon, Kreditdagar, Rabatt, Kundtyp, Rabattmall, Grundnominering) VALUES (?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {s.klientid, QString::number(10000 + i),
             QStringLiteral("Kund %1").arg((i * 613) % kunder, 5, 10, QLatin1Char('0')),
             QStringLiteral("Storgatan %1").arg(i % 90), QStringLiteral("352 30"), QStringLiteral("Växjö"),
             QStringLiteral("0470-%1").arg(i), 30, 2.5, QStringLiteral("Butik"), QStringLiteral("GEM")});
    for (int r = 0; r < reskontrarader; ++r)
        serverskrivning(s,
                        QStringLiteral("INSERT INTO %1 (clientid, Fakturanummer, Kundnummer, Fakturadatum, "
                                       "Fakturabelopp) VALUES (?, ?, ?, ?, ?)")
                            .arg(r % 2 ? QStringLiteral("Kundres") : QStringLiteral("kundresark")),
                        {s.klientid, QString::number(r), QString::number(10000 + r % kunder),
                         QStringLiteral("2010-%1-15").arg(1 + r % 5, 2, 10, QLatin1Char('0')),
                         QStringLiteral("%1.%2").arg(100 + r % 5000).arg(r % 100, 2, 10, QLatin1Char('0'))});
    for (int i = 0; i < produkter; ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Produktgrupp, Utpris1, "
                           "Utpris2, Utpris3, Inpris, Prisfaktor, Prislista, Antiforpack, Enhet, Eankod, "
                           "Komment1) VALUES (?, ?, ?, 'F10', ?, ?, ?, 50, 1, 0, '1', 'L', '7300000', "
                           "'2010-01-01')"),
            {s.klientid, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Färg %1").arg(i),
             100.0 + i % 97, 95.0 + i % 89, 90.0 + i % 83});
    for (int i = 0; i < 150; ++i)
        serverskrivning(s,
                        QStringLiteral("INSERT INTO Rabattmall (clientid, Rabattmallnr, Produktgrupp, "
                                       "Prislista, Rabatt) VALUES (?, 'GEM', ?, 1, ?)"),
                        {s.klientid, QStringLiteral("F%1").arg(i % 40), 2.5 + i % 20});
    serverskrivning(s,
                    QStringLiteral("INSERT INTO prodgrupper (clientid, Grupp, Gruppnamn, Gruppnummer, fron, tom) "
                                   "VALUES (?, 'F10', 'Färger', '10', 'F10', 'F10')"),
                    {s.klientid});
    t.commit();
}

// Sets the counters of a printed list: as minnesraknare, and toppRader, the peak less the document the
// routine kept; minneskvot is taken on toppRader.
void listraknare(benchmark::State& st, const Minnestopp& rutin, const Minnestopp& bar) {
    Minnestopp rader = rutin;
    rader.heap = rutin.heap - rutin.kvar;
    minnesraknare(st, rader, bar);
    st.counters["toppBrisko"] = double(rutin.heap) / (1024.0 * 1024.0);
    st.counters["toppRader"] = double(rader.heap) / (1024.0 * 1024.0);
    st.counters["dokument"] = double(rutin.kvar) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir katalog;
    Session s;
    benchsession(s, katalog);
    s.rakenskapsid = QStringLiteral("2010");
    s.arsborjan = QStringLiteral("2010-01-01");
    s.arsslut = QStringLiteral("2010-12-31");
    s.ftglogonamn = QStringLiteral("Färghuset AB");
    s.ftggrundlista = 1;
    s.momssatser[1] = 0.25;
    s.prodgrupplista.append({QStringLiteral("F10"), QStringLiteral("Färger"), QStringLiteral("10"),
                             QStringLiteral("F10"), QStringLiteral("F10")});
    fyll(s);
    Bardatabas bar(Bardatabas::handtag(serveranslutning(s)));

    benchmark::RegisterBenchmark("minne/dagboksrader", [&](benchmark::State& st) {
        Barfraga b(bar, QStringLiteral("SELECT Verifnummer, Datum, Kontonummer, Text, KS, Belopp FROM Dagbok WHERE "
                                       "ClientID = ? AND RakenskapID = ? AND Verifnummer >= ? AND Verifnummer <= "
                                       "? ORDER BY Verifnummer, ") +
                                       dagbokRadordning);
        const QVariantList varden{s.klientid, s.rakenskapsid, 1, verifikationer};
        minneSidaVidSida(
            st,
            [&] {
                if (dagboksrader(s, 1, verifikationer).size() != 4 * verifikationer)
                    st.SkipWithError("fel antal rader");
            },
            [&] { b.kor(varden); });
    })->Iterations(1);

    benchmark::RegisterBenchmark("minne/huvudbokskonton", [&](benchmark::State& st) {
        Barfraga b(bar, QStringLiteral("SELECT Kontonummer, Datum, Verifnummer, Belopp, Text FROM Dagbok WHERE "
                                       "ClientID = ? AND RakenskapID = ? AND Datum >= ? AND Datum <= ? ORDER BY "
                                       "Kontonummer NULLS FIRST, Verifnummer NULLS FIRST, Datum, Belopp DESC "
                                       "NULLS LAST, Text NULLS FIRST"));
        const QVariantList varden{s.klientid, s.rakenskapsid, s.arsborjan, s.arsslut};
        minneSidaVidSida(
            st,
            [&] {
                if (!huvudbokskonton(s, s.arsborjan, s.arsslut, QStringLiteral("0"), QStringLiteral("9999"), false))
                    st.SkipWithError("inga konton");
            },
            [&] { b.kor(varden); });
    })->Iterations(1);

    benchmark::RegisterBenchmark("minne/valjkunder", [&](benchmark::State& st) {
        Kundurval alla;
        alla.from.clear();
        alla.medEjAktiva = true;
        const Kundurvalsfraga f = kundurvalsfraga(s, alla, true);
        Barfraga b(bar, f.sql);
        minneSidaVidSida(
            st,
            [&] {
                if (valjkunder(s, alla, true).size() != kunder) st.SkipWithError("fel antal kunder");
            },
            [&] { b.kor(f.varden); });
    })->Iterations(1);

    using Lista = Listresultat (*)(Session&, const Prislisteval&, const Gruppfynd&);
    // The lists' own order: by group, or (the internal list) by name alone.
    for (const auto& [namn, lista, gruppvis] :
         {std::tuple{"minne/skrivsamtligalista", Lista(skrivsamtligalista), true},
          {"minne/skrivcirkalista", Lista(skrivcirkalista), true},
          {"minne/skrivinternlista", Lista(skrivinternlista), false},
          {"minne/skrivbristlista", Lista(skrivbristlista), true}}) {
        benchmark::RegisterBenchmark(namn, [&, lista, gruppvis](benchmark::State& st) {
            Prislisteval v;
            const Gruppfynd g = gruppuppslag(s, QStringLiteral("F10"));
            const Listfraga f =
                listfraga(s, v, g, false, gruppvis ? standardordning(v) : namnEllerNummer(v), {}, {}, {});
            Barfraga b(bar, f.sql);
            Inspelning insp;
            auto rutin = [&] {
                if (!lista(s, v, g).utskriven) st.SkipWithError("listan skrevs inte");
            };
            auto barlas = [&] { b.kor(f.p); };
            rutin();
            insp.dokument.clear();
            Minnestopp r, m;
            for (auto _ : st) {
                r = minnestopp(rutin);
                insp.dokument.clear();
                m = minnestopp(barlas);
            }
            listraknare(st, r, m);
        })->Iterations(1);
    }

    benchmark::RegisterBenchmark("minne/kundprislisterader", [&](benchmark::State& st) {
        Prislisteval v;
        Gruppfynd g;
        g.fron = g.tom = QStringLiteral("F10");
        Barfraga b(
            bar,
            QStringLiteral(
                "SELECT Prislista, Prodnamn, Prisfaktor, Antiforpack, Enhet, Eankod, Prodnummer, "
                "Utpris1, Utpris2, Utpris3, Utpris4, Utpris5, Utpris6, Utpris7, Inpris, "
                "Produktgrupp, Rabattfran, Rabatttill, Rabattpris FROM Produktreg WHERE clientid = "
                "? AND Produktgrupp >= ? AND Produktgrupp <= ? ORDER BY Produktgrupp NULLS FIRST, Prodnamn "
                "NULLS FIRST, Prodnummer NULLS FIRST"));
        const QVariantList varden{s.klientid, g.fron, g.tom};
        minneSidaVidSida(
            st,
            [&] {
                if (kundprislisterader(s, v, g, QStringLiteral("10000")).rader.size() != produkter)
                    st.SkipWithError("fel antal produkter");
            },
            [&] { b.kor(varden); });
    })->Iterations(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stangAnslutningar();
    return 0;
}
