// Eight workstations that fetched one purchase order save it, or receive it, at one moment: the saves of
// one order run one after the other, so the order stays stored once with its own lines, and its goods come
// into stock once however many receive it.
#include "arbetsplatser.h"
#include "inkopsmiljo.h"
#include "purchasing/bestallningslagring.h"
#include "purchasing/inleverans.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;

namespace {

class SamtidigaInkopDb : public InkopDb {
protected:
    static constexpr int arbetsplatser = 8;
    static constexpr int varv = 6;

    void SetUp() override {
        InkopDb::SetUp();
        serie(500);
        s().ftglagerred = 1;
        produkt(u"P1"_s, u"Lack"_s, 10, 1, 10);
        produkt(u"P2"_s, u"Pensel"_s, 10, 1, 0);
        produkt(u"P3"_s, u"Tejp"_s, 10, 1, 1);
        // One stored order of three lines per round: 500, 501, ...
        for (int n = 0; n < varv; ++n) {
            Bestallningsdokument d;
            nyBestallning(s(), d);
            d.levnamn = u"Färgkompaniet"_s;
            d.bestdatum = u"2010-06-18"_s;
            rad(u"P1"_s, 2, 2);
            rad(u"P2"_s, 1, 1);
            rad(u"P3"_s, 0.5, 0.5);
            sparabestallning(s(), d);
        }
    }

    // Every workstation fetches the round's order, then all do steg at once. Gives each one's failure.
    std::vector<QString> korSamtidigt(const std::function<void(Arbetsplats&, int)>& steg) {
        return samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int i, Startlinje& start) {
            Arbetsplats a(egen);
            for (int n = 0; n < varv; ++n) {
                nyBestallning(a.s, a.d);
                if (!besthamta(a.s, a.d, QString::number(500 + n)))
                    throw DbFel(u"order %1 saknas"_s.arg(500 + n));
                a.d.markning = u"A%1"_s.arg(i);
                start.arrive_and_wait();
                steg(a, i);
            }
        });
    }
};

TEST_F(SamtidigaInkopDb, SammaOrderSparadFranAttaArbetsplatserLagrasEnGang) {
    const auto fel = korSamtidigt([](Arbetsplats& a, int) { sparabestallning(a.s, a.d); });
    for (const QString& f : fel)
        EXPECT_EQ(f, QString());
    for (int n = 0; n < varv; ++n) {
        SCOPED_TRACE(n);
        const Resultat r = lagrad(QString::number(500 + n));
        ASSERT_EQ(r.antal(), 3);
        std::set<QString> sparningar;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(r.heltal(i, u"Ordning"), i + 1);
            sparningar.insert(r.text(i, u"Markning"));
        }
        EXPECT_EQ(sparningar.size(), 1u); // all three rows from one save
        EXPECT_EQ(r.text(2, u"Prodnummer"), u"P3"_s);
    }
    EXPECT_EQ(nasta(), 500 + varv);
}

TEST_F(SamtidigaInkopDb, SammaOrderMottagenAvAttaArbetsplatserBokasEnGang) {
    std::vector<int> bokade(arbetsplatser);
    const auto fel =
        korSamtidigt([&bokade](Arbetsplats& a, int i) { bokade[size_t(i)] += inleverera(a.s, a.d, false); });
    for (const QString& f : fel)
        EXPECT_EQ(f, QString());
    int summa = 0;
    for (int b : bokade)
        summa += b;
    EXPECT_EQ(summa, 3 * varv);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 10 + 2 * varv);
    EXPECT_DOUBLE_EQ(lager(u"P2"_s), varv);
    EXPECT_DOUBLE_EQ(lager(u"P3"_s), 1 + 0.5 * varv);
    EXPECT_EQ(lagerlogg().antal(), 3 * varv);
    for (int n = 0; n < varv; ++n) {
        SCOPED_TRACE(n);
        const Resultat r = lagrad(QString::number(500 + n));
        ASSERT_EQ(r.antal(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.text(i, u"Status"), u"Klar"_s);
    }
}

} // namespace
