// Delayed prices brought into force from the product search list.
#include "core/fonster/fonster.h"
#include "products/fonster/prod10.h"
#include "products/fonster/prodlista.h"
#include "products/produktsokning.h"
#include "products/fonster/registrering.h"
#include "produktmiljo.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlTableModel>

namespace {

// Brings delayed prices from the table fordrojd into Produktreg, through the aktivera button of
// the search list and, in the speed check, by a direct call of aktiverafordrojda. SetUp stores six
// delayed rows: five of the session's company, four of them due by 2010-06-18, and one of company
// ANNAN. The list must first be filled with the rows due by a date; activation then applies the
// latest row of each product and takes the due rows out of fordrojd. Prices are read back from
// Produktreg, not from the grid.
class FordrojdaDb : public ProduktDb {
protected:
    void SetUp() override {
        ProduktDb::SetUp();
        registreraProduktfonster();
        // The delayed row of 2010-06-01 differs from this one in name, stock, price, purchase
        // price and discount date, so that it can be seen which columns an activation takes and
        // which it leaves.
        rad(QStringLiteral("Produktreg"),
            {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Antal"),
             QStringLiteral("Utpris1"), QStringLiteral("Inpris"), QStringLiteral("Rabattfran"),
             QStringLiteral("Komment1")},
            {QStringLiteral("P1"), QStringLiteral("Lack"), 10, QStringLiteral("50"), QStringLiteral("30"),
             QString(), QStringLiteral("gammal")});
        rad(QStringLiteral("Produktreg"),
            {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Antal"),
             QStringLiteral("Utpris1")},
            {QStringLiteral("P2"), QStringLiteral("Olja"), 4, QStringLiteral("20")});
        // P1: one row due before the work date and one after it.
        fordrojd(QStringLiteral("P1"), QStringLiteral("2010-06-01"), QStringLiteral("60"),
                 QStringLiteral("Nytt namn"), 99, QStringLiteral("2010-06-20"));
        fordrojd(QStringLiteral("P1"), QStringLiteral("2010-07-01"), QStringLiteral("70"));
        // P2: two rows due; the later one counts.
        fordrojd(QStringLiteral("P2"), QStringLiteral("2010-05-01"), QStringLiteral("21"));
        fordrojd(QStringLiteral("P2"), QStringLiteral("2010-06-10"), QStringLiteral("22"));
        // N1 is not registered yet.
        fordrojd(QStringLiteral("N1"), QStringLiteral("2010-06-15"), QStringLiteral("15"),
                 QStringLiteral("Ny produkt"), 3);
        // Another company's row.
        fordrojd(QStringLiteral("P1"), QStringLiteral("2010-06-01"), QStringLiteral("80"), {}, 0, {},
                 QStringLiteral("ANNAN"));
    }
    void TearDown() override {
        for (const char* namn : {"prodlista", "Prod10"})
            delete oppetFonster(QString::fromLatin1(namn), s());
        ProduktDb::TearDown();
    }
    void fordrojd(const QString& nr, const QString& datum, const QString& utpris1, const QString& namn = {},
                  double antal = 0, const QString& fran = {}, const QString& klient = {}) {
        // Each delayed row has the purchase price 40, against 30 on P1, so the new price shows in
        // Produktreg.
        rad(QStringLiteral("fordrojd"),
            {QStringLiteral("Prodnummer"), QStringLiteral("datum"), QStringLiteral("Utpris1"),
             QStringLiteral("Prodnamn"), QStringLiteral("Antal"), QStringLiteral("Rabattfran"),
             QStringLiteral("Inpris")},
            {nr, datum, utpris1, namn, antal, fran, QStringLiteral("40")}, klient);
    }
    Money pris(const QString& nr) {
        return Money::franVariant(lagrat(QStringLiteral("Produktreg"), nr, QStringLiteral("Utpris1")));
    }
    // The product window's menu "Aktivera Priser": the list in delayed mode with the rows due listed.
    prodlista* aktivPrislista() {
        auto* produkt = qobject_cast<Prod10*>(oppnaFonster(QStringLiteral("Prod10"), s()));
        produkt->aktpriser->trigger();
        return qobject_cast<prodlista*>(oppetFonster(QStringLiteral("prodlista"), s()));
    }
};

TEST_F(FordrojdaDb, AktiveraTillamparSenasteRadenPerProduktOchRorInteLagret) {
    prodlista* f = aktivPrislista();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Fordrojdapriseroption->isChecked());
    EXPECT_TRUE(f->aktivera->isVisible());
    // P1 of 2010-06-01, P2 of 2010-05-01 and 2010-06-10, and N1 of 2010-06-15 are due; P1 of
    // 2010-07-01 and the row of ANNAN are not listed.
    EXPECT_EQ(f->data1->rowCount(), 4);
    f->aktivera->click();

    EXPECT_EQ(pris(QStringLiteral("P1")), Money::kronor(60));
    // The row of 2010-06-10 wins over that of 2010-05-01, which would have given 21.
    EXPECT_EQ(pris(QStringLiteral("P2")), Money::kronor(22));
    EXPECT_EQ(Money::franVariant(
                  lagrat(QStringLiteral("Produktreg"), QStringLiteral("P1"), QStringLiteral("Inpris"))),
              Money::kronor(40));
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("P1"), QStringLiteral("Rabattfran")).toString(),
        QStringLiteral("2010-06-20"));
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("P1"), QStringLiteral("Komment1")).toString(),
        QStringLiteral("2010-06-18"));
    // Stock and names stay as they are.
    EXPECT_EQ(lagrat(QStringLiteral("Produktreg"), QStringLiteral("P1"), QStringLiteral("Antal")).toDouble(),
              10);
    // The delayed row says Nytt namn and 99 in stock; neither may reach a product that is already
    // registered.
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("P1"), QStringLiteral("Prodnamn")).toString(),
        QStringLiteral("Lack"));
    EXPECT_EQ(lagrat(QStringLiteral("Produktreg"), QStringLiteral("P2"), QStringLiteral("Antal")).toDouble(),
              4);
    // A product that was only delayed is registered whole.
    EXPECT_EQ(pris(QStringLiteral("N1")), Money::kronor(15));
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("N1"), QStringLiteral("Prodnamn")).toString(),
        QStringLiteral("Ny produkt"));
    // P1, P2 and the new N1; the update of P1 and P2 added no rows.
    EXPECT_EQ(antalRader(QStringLiteral("Produktreg"), QStringLiteral("clientid = ?"), {s().klientid}), 3);

    // The row dated after the listing date waits, and so does the other company's.
    EXPECT_EQ(antalRader(QStringLiteral("fordrojd"), QStringLiteral("clientid = ?"), {s().klientid}), 1);
    // Of five rows four are gone, among them P2's older row that was never applied; the row of
    // 2010-07-01 is left.
    EXPECT_EQ(antalRader(QStringLiteral("fordrojd"), QStringLiteral("clientid = ? AND datum = ?"),
                         {s().klientid, QStringLiteral("2010-07-01")}),
              1);
    EXPECT_EQ(
        antalRader(QStringLiteral("fordrojd"), QStringLiteral("clientid = ?"), {QStringLiteral("ANNAN")}), 1);
    // The list still shows what was activated.
    EXPECT_EQ(f->data1->rowCount(), 4);
    EXPECT_FALSE(f->ProgressBar1->isVisible());

    // A second press finds nothing more due.
    f->aktivera->click();
    // The row of 2010-07-01 would have made it 70.
    EXPECT_EQ(pris(QStringLiteral("P1")), Money::kronor(60));
}

TEST_F(FordrojdaDb, AktiveraVerkarBaraPaEnListningAvFordrojdaOchMedBehorighet) {
    prodlista* f = aktivPrislista();
    // A search in another mode replaces the listing.
    f->NormalOption->click();
    skriv(f->sok, QStringLiteral("P"));
    enter(f->sok);
    f->Fordrojdapriseroption->click();
    // Choosing the delayed mode again does not bring its rows back: the last search was made in
    // the other mode, so the press changes nothing.
    f->aktivera->click();
    EXPECT_EQ(pris(QStringLiteral("P1")), Money::kronor(50));

    // A level that may not change products may not bring prices into force.
    s().behorighetsniva = 4;
    skriv(f->fordpriser, QStringLiteral("2010-06-18"));
    enter(f->fordpriser);
    // The listing is a proper one this time, made by the date typed above, so it is level 4 alone
    // that stops the press. All six rows are left in fordrojd.
    f->aktivera->click();
    EXPECT_EQ(pris(QStringLiteral("P1")), Money::kronor(50));
    EXPECT_TRUE(dialogtest::visadeTexter().contains(QStringLiteral("Behörighet saknas !!")));
    EXPECT_EQ(antalRader(QStringLiteral("fordrojd")), 6);

    // A listing by an earlier date brings only what was due then.
    s().behorighetsniva = 1;
    skriv(f->fordpriser, QStringLiteral("2010-06-05"));
    enter(f->fordpriser);
    // P1 of 2010-06-01 and P2 of 2010-05-01 are due by 2010-06-05. P2 gets 21 here, as its row of
    // 2010-06-10 is not part of the listing.
    EXPECT_EQ(f->data1->rowCount(), 2);
    f->aktivera->click();
    EXPECT_EQ(pris(QStringLiteral("P1")), Money::kronor(60));
    EXPECT_EQ(pris(QStringLiteral("P2")), Money::kronor(21));
    // N1 is due on 2010-06-15 and has not been registered, so there is no row to read and the
    // value is null.
    EXPECT_TRUE(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("N1"), QStringLiteral("Prodnamn")).isNull());
    EXPECT_EQ(antalRader(QStringLiteral("fordrojd"), QStringLiteral("clientid = ?"), {s().klientid}), 3);
}

TEST_F(FordrojdaDb, FemtiotusenFordrojdaRaderPaSekunder) {
    // A recursive query gives the numbers 1 to 50000, and adding 100000 makes product numbers of
    // equal length, M100001 to M150000. The same text runs on SQLite and PostgreSQL.
    const QString tal =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) ");
    miljo->kor(tal + QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn, Antal, Utpris1) "
                                    "SELECT ?, 'M' || CAST(100000 + i AS VARCHAR(10)), 'Namn', 5, 10 FROM n"),
               {s().klientid});
    // The delayed rows say 0 in stock against 5 in Produktreg, so a stock that was carried over
    // would show.
    miljo->kor(
        tal + QStringLiteral("INSERT INTO fordrojd (clientid, datum, Prodnummer, Utpris1, Antal) "
                             "SELECT ?, '2010-06-01', 'M' || CAST(100000 + i AS VARCHAR(10)), 12, 0 FROM n"),
        {s().klientid});
    QList<int> steg;
    int totalt = 0;
    QElapsedTimer klocka;
    klocka.start();
    const Prisaktivering ut = aktiverafordrojda(s(), QStringLiteral("2010-06-18"), [&](int klara, int alla) {
        steg.append(klara);
        totalt = alla;
    });
    const qint64 ms = klocka.elapsed();
    std::printf("50 000 fördröjda rader aktiverade på %lld ms\n", static_cast<long long>(ms));
    EXPECT_LT(ms, 30000);
    // The 50000 M products, P1 and P2 are updated and N1 is new. The due rows are 50004, as P2 has
    // two, while progress counts products: 50002 + 1 = 50003.
    EXPECT_EQ(ut.uppdaterade, 50002);
    EXPECT_EQ(ut.nya, 1);
    EXPECT_EQ(ut.rader, 50004);
    EXPECT_EQ(totalt, 50003);
    ASSERT_GT(steg.size(), 2);
    // Progress starts at 0, never goes back and ends at the total; more than two steps show that
    // it is reported along the way.
    EXPECT_EQ(steg.first(), 0);
    EXPECT_EQ(steg.last(), totalt);
    EXPECT_TRUE(std::is_sorted(steg.begin(), steg.end()));
    EXPECT_EQ(pris(QStringLiteral("M125000")), Money::kronor(12));
    EXPECT_EQ(
        lagrat(QStringLiteral("Produktreg"), QStringLiteral("M125000"), QStringLiteral("Antal")).toDouble(),
        5);
    EXPECT_EQ(antalRader(QStringLiteral("Produktreg"), QStringLiteral("clientid = ? AND Antal = 5"),
                         {s().klientid}),
              50000);
}

} // namespace
