// Several workstations saving the same customer, product and order at one moment: each save replaces the
// record whole, so afterwards the record is stored once, as one of the saves left it, and no save fails.
// Each round saves new records, all workstations starting together, as when a new record is saved twice.
#include "arbetsplatser.h"
#include "core/kund.h"
#include "orders/sparaorder.h"
#include "products/produktregister.h"
#include "test_postmiljo.h"

#include <QThread>
#include <barrier>
#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;

namespace {

class SamtidigaSparningarDb : public PostDb {};

TEST_F(SamtidigaSparningarDb, SammaPostFranSextonArbetsplatserLagrasEnGang) {
    constexpr int arbetsplatser = 16;
    constexpr int varv = 20;
    // Each workstation has its own session and its own connections.
    const std::vector<QString> fel =
        samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int i, Startlinje& start) {
            for (int n = 0; n < varv; ++n) {
                const QString marke = u"A%1-%2"_s.arg(i).arg(n);
                const QString kund = u"K%1"_s.arg(n), produkt = u"P%1"_s.arg(n),
                              order = QString::number(1000 + n);
                start.arrive_and_wait();
                egen.aktkundnummer = kund;
                egen.aktkundnamn = marke;
                egen.aktkundkreditgrans = u"0"_s;
                sparakund(egen, kund);

                Produktfalt f;
                f.prodnr = produkt;
                f.prodnamn = marke;
                if (const QString m = sparaprodukten(egen, f, false, std::nullopt); !m.isEmpty())
                    throw DbFel(m);

                Postningshuvud h;
                h.Ordernummer = order;
                h.Kundnummer = kund;
                h.Kundnamn = marke;
                sparaorder(egen, h, {vagnrad(u"P1"_s, 1), vagnrad(u"P2"_s, 2), vagnrad(u"P3"_s, 3)});
            }
        });
    for (int i = 0; i < arbetsplatser; ++i)
        EXPECT_EQ(fel[i], QString()) << "arbetsplats " << i;

    for (int n = 0; n < varv; ++n) {
        SCOPED_TRACE(n);
        const Resultat kund =
            serverlasning(s(), u"SELECT Kundnamn FROM Kundreg WHERE clientid = ? AND Kundnummer = ?"_s,
                          {s().klientid, u"K%1"_s.arg(n)});
        ASSERT_EQ(kund.antal(), 1);
        EXPECT_TRUE(kund.text(0, u"Kundnamn"_s).endsWith(u"-%1"_s.arg(n)));

        const Resultat produkt =
            serverlasning(s(), u"SELECT Prodnamn FROM Produktreg WHERE clientid = ? AND Prodnummer = ?"_s,
                          {s().klientid, u"P%1"_s.arg(n)});
        ASSERT_EQ(produkt.antal(), 1);
        EXPECT_TRUE(produkt.text(0, u"Prodnamn"_s).endsWith(u"-%1"_s.arg(n)));

        // The order's three rows all come from one save.
        const Resultat order = serverlasning(
            s(),
            u"SELECT Kundnamn, Produktnummer FROM Ordrar WHERE clientid = ? AND Ordernummer = ? "
            u"ORDER BY Ordning"_s,
            {s().klientid, QString::number(1000 + n)});
        ASSERT_EQ(order.antal(), 3);
        std::set<QString> sparningar;
        for (int r = 0; r < 3; ++r)
            sparningar.insert(order.text(r, u"Kundnamn"_s));
        EXPECT_EQ(sparningar.size(), 1u);
        EXPECT_EQ(order.text(0, u"Produktnummer"_s), u"P1"_s);
        EXPECT_EQ(order.text(2, u"Produktnummer"_s), u"P3"_s);
    }
}

} // namespace
