// A shop's mixed day on one database: workstations selling, receiving goods and making recipe batches on the
// same products at the same moment, each in a thread of its own with its own session, connections and work
// tables, as copies of the program on several machines. The receipts and batches list their products in
// the opposite order to the sales. Every posting goes through: none is broken off for meeting another, the
// clerk never reads the server's own text, and the stock, the stock log and the number series add up.
#include "../purchasing/inkopsmiljo.h"
#include "arbetsplatser.h"
#include "core/nummerserie.h"
#include "forsaljning.h"
#include "purchasing/bestallningslagring.h"
#include "purchasing/bestallningsrader.h"
#include "purchasing/inleverans.h"
#include "recipes/sats.h"

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList produkter{u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s};

// The products in the opposite order to the sale's.
QStringList bakifran() {
    QStringList ut = produkter;
    std::reverse(ut.begin(), ut.end());
    return ut;
}

class ButiksdagDb : public InkopDb {
protected:
    void SetUp() override {
        InkopDb::SetUp();
        dialogtest::aktivera();
        Session& f = s();
        f.ftglagerup = u"Fakt"_s;
        f.ftglagerred = 1;
        f.ftgantalfaktura = 1;
        f.ftgmoms1 = 25;
        if (miljo->backend() == Backend::PostgreSQL) f.receptdatabasnamn = f.databasnamn;
        skapaallarecepttabeller(f, f.receptdatabasnamn);
        rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Kreditdagar"_s},
            {u"10"_s, u"Färghuset AB"_s, 30});
        for (const QString& p : produkter)
            produkt(p, u"Vara "_s + p, 10, 1, 1000, {u"Konto"_s}, {u"3010"_s});
        for (const auto& [serie, nasta] : {std::pair{serie::ordernummer, 1001},
                                           {serie::fakturanummer, 5001},
                                           {bestserie, 500},
                                           {batchserie, 1}})
            rad(u"nummerserier"_s, {u"Serienamn"_s, u"Next1"_s}, {serie, nasta});
        sparatTryck = ordertryck();
        ordertryck().skrivfaktura = [](Session&, Skrivare&, const Dokumenthuvud&) {
            return Dokumentutfall{.skriven = true};
        };
        langsamtLager(s());
    }
    void TearDown() override {
        ordertryck() = sparatTryck;
        InkopDb::TearDown();
    }

    // An invoice of one of each product, on a workstation of its own; the clerk approves it.
    static void salj(Session& ts, const std::function<void()>& innan) {
        Forsaljning f;
        for (const QString& p : produkter)
            f.rader.append({p, 1});
        dialogtest::svaraJa();
        fakturera(ts, f, innan);
    }
    // A purchase order of two of each product, typed on the workstation, then received as typed (sparad
    // false) or saved, fetched again by its number and received. Throws DbFel as the window is told it.
    static void taEmot(Arbetsplats& a, bool sparad, const std::function<void()>& innan) {
        nyBestallning(a.s, a.d);
        a.d.levnamn = u"Färgkompaniet"_s;
        a.d.bestdatum = u"2010-06-18"_s;
        for (const QString& p : bakifran()) {
            Bestallningsrad r;
            r.Prodnummer = p;
            r.Antal = 2;
            r.Antlev = 2;
            r.PF = 1;
            r.inpris = Money::kronor(10);
            r.Status = u"Reg"_s;
            laggtillbestrad(a.s, r);
        }
        if (sparad) {
            const QString nummer = bestallningsnummer(a.s, a.d);
            sparabestallning(a.s, a.d);
            if (!besthamta(a.s, a.d, nummer)) throw DbFel(u"beställning %1 saknas"_s.arg(nummer));
        }
        innan();
        inleverera(a.s, a.d, false);
    }
    // A batch of one kilogram of each product, drawn from the stock. Throws Satsfel as the window is told it.
    static void gorSats(const Session& ts, const std::function<void()>& innan) {
        Sats sats;
        sats.receptnr = u"R1"_s;
        sats.receptnamn = u"Grundfärg"_s;
        for (const QString& p : bakifran()) {
            Receptrad r;
            r.prodnr = p;
            r.satsvikt = 1;
            r.lagertyp = u"STD"_s;
            sats.rader.append(r);
        }
        const int64_t nr = tasatsnummer(ts);
        innan();
        sparasats(ts, nr, sats, true);
    }

    struct Dag {
        std::atomic<int> salda{0}, mottagna{0}, satser{0};
    };
    // Every product's stock, stock log and series as the postings counted say they must stand.
    void stammer(const Dag& d) {
        for (const QString& p : produkter)
            EXPECT_DOUBLE_EQ(lager(p), 1000 - d.salda + 2 * d.mottagna - d.satser) << qPrintable(p);
        EXPECT_EQ(lagerlogg().antal(), 4 * (d.salda + d.mottagna + d.satser));
        EXPECT_EQ(nastaI(serie::fakturanummer), 5001 + d.salda);
        // Each receipt's order took one number, at its save or at its receipt.
        EXPECT_EQ(nastaI(bestserie), 500 + d.mottagna);
        EXPECT_EQ(nastaI(batchserie), 1 + d.satser);
        EXPECT_EQ(serverlasning(s(), u"SELECT 1 FROM Kundres WHERE clientid = ?"_s, {s().klientid}).antal(),
                  d.salda);
        EXPECT_EQ(serverlasning(s(),
                                u"SELECT 1 FROM bestallningsreg WHERE clientid = ? AND Status = 'Klar'"_s,
                                {s().klientid})
                      .antal(),
                  4 * d.mottagna);
        EXPECT_EQ(serverlasning(s(), u"SELECT 1 FROM satsark WHERE ClientID = ?"_s, {s().klientid},
                                s().receptdatabasnamn)
                      .antal(),
                  4 * d.satser);
    }
    // What the clerks were told besides the approval each invoice asks: no sale was refused, and no text of
    // the server was shown.
    static QStringList sagtTillKassorna() {
        QStringList ut = dialogtest::visadeTexter();
        ut.removeAll(u"Godkänns fakturan ?"_s);
        return ut;
    }
    double nastaI(const QString& serie) {
        return serverlasning(s(), u"SELECT Next1 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
                             {s().klientid, serie})
            .tal(0, u"Next1"_s);
    }

    Ordertryck sparatTryck;
};

} // namespace

// A goods receipt, or a batch, and a sale of the same products start together, round after round: the
// receipt or batch takes the product rows in the sale's order and waits for it, or the sale for it, and both
// are posted.
TEST_F(ButiksdagDb, EnInleveransEllerEnSatsOchEnForsaljningMotsPaSammaVaror) {
    struct Fall {
        const char* namn;
        bool sats;
    };
    for (const Fall& f : {Fall{"en inleverans", false}, Fall{"en sats", true}}) {
        SCOPED_TRACE(f.namn);
        const int varv = 6;
        Dag dag;
        const std::vector<QString> fel =
            samtidigaArbetsplatser(s(), 2, [&](Session& egen, int i, Startlinje& start) {
                Arbetsplats a(egen);
                const auto mot = [&] { start.arrive_and_wait(); };
                for (int v = 0; v < varv; ++v) {
                    if (i == 0) {
                        salj(a.s, mot);
                        ++dag.salda;
                    } else if (f.sats) {
                        gorSats(a.s, mot);
                        ++dag.satser;
                    } else {
                        taEmot(a, false, mot);
                        ++dag.mottagna;
                    }
                }
            });
        EXPECT_EQ(fel, std::vector<QString>(2));
        EXPECT_EQ(sagtTillKassorna(), QStringList());
        stammer(dag);
        // The next case starts from the same stock.
        for (const char* t : {"Kundres", "Bokorder", "lagerlogg", "Orderarkiv", "bestallningsreg"})
            miljo->kor(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        serverskrivning(s(), u"DELETE FROM satsark"_s, {}, s().receptdatabasnamn);
        miljo->kor(u"UPDATE Produktreg SET Antal = 1000"_s);
        for (const auto& [serie, nasta] :
             {std::pair{serie::fakturanummer, 5001}, {bestserie, 500}, {batchserie, 1}})
            miljo->kor(u"UPDATE nummerserier SET Next1 = ? WHERE Serienamn = ?"_s, {nasta, serie});
        dialogtest::rensaVisade();
    }
}

// Three sellers, two goods receivers (an order typed and received, then one saved, fetched and received) and
// a batch maker at work on the same four products for two seconds.
TEST_F(ButiksdagDb, SaljareInleveranserOchSatserSamtidigtPaSammaVaror) {
    constexpr int saljare = 3, mottagare = 2, satsmakare = 1;
    Dag dag;
    const std::vector<QString> fel = samtidigaArbetsplatser(
        s(), saljare + mottagare + satsmakare, [&](Session& egen, int i, Startlinje& start) {
            Arbetsplats a(egen);
            start.arrive_and_wait();
            QElapsedTimer klocka;
            klocka.start();
            for (int v = 0; klocka.elapsed() < 2000; ++v) {
                if (i < saljare) {
                    salj(a.s, [] {});
                    ++dag.salda;
                } else if (i < saljare + mottagare) {
                    taEmot(a, v % 2 == 1, [] {});
                    ++dag.mottagna;
                } else {
                    gorSats(a.s, [] {});
                    ++dag.satser;
                }
            }
        });
    EXPECT_EQ(fel, std::vector<QString>(saljare + mottagare + satsmakare));
    EXPECT_EQ(sagtTillKassorna(), QStringList());
    EXPECT_GT(dag.salda, 0);
    EXPECT_GT(dag.mottagna, 0);
    EXPECT_GT(dag.satser, 0);
    stammer(dag);
}
