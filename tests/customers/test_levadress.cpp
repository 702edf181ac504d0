// The delivery address of an order: which lines the window shows, when they are stored, and under which
// order number.
#include "core/dialoger.h"
#include "customers/levadress.h"
#include "customers/fonster/levadressf.h"
#include "kundmiljo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The number counts as taken when it is below the series' next number, compared as integers. The
// next number itself is still free, so 10000 against 10000 gives false and 9999 gives true. With
// no next number to compare with, or with an order number that is not an integer such as A12, the
// order counts as taken, and an empty number never does.
TEST(Ordernummer, TagetJamforsSomTal) {
    const struct {
        std::optional<int64_t> nasta;
        const char* ordernummer;
        bool taget;
    } fall[] = {
        {10000, "9999", true},   // "1" sorts before "9" as text, yet 9999 has been taken
        {10000, "10000", false}, // the peeked number of a new order
        {501, "500", true},
        {500, "500", false},
        {500, "", false}, // no number yet: nothing to store under
        {std::nullopt, "500", true},
        {500, "A12", true},
    };
    for (const auto& f : fall)
        EXPECT_EQ(ordernummerTaget(f.nasta, QString::fromLatin1(f.ordernummer)), f.taget) << f.ordernummer;
}

// Every test here starts with 10000 as the next order number, so orders such as 9999 or 42 are
// existing ones and 10000 is a new order that has not yet got its number.
class LevadressDb : public KundDb {
protected:
    // The base set-up has to run first, since the number series is written through the session it
    // prepares.
    void SetUp() override {
        KundDb::SetUp();
        serie(u"Nästa ordernummer"_s, 10000);
    }
    // Gives one string per stored row, its three lines joined with a bar. A duplicate row
    // therefore shows up as a second element, and a row of empty lines as "||", which differs from
    // the empty list of no row. An empty klient means the session's own client.
    QStringList lagrad(const QString& order, const QString& klient = {}) {
        const Resultat r = serverlasning(
            s(),
            u"SELECT Levadress1, Levadress2, Levadress3 FROM Levadress WHERE clientid = ? AND Ordernummer = ?"_s,
            {klient.isEmpty() ? s().klientid : klient, order});
        QStringList t;
        for (int i = 0; i < r.antal(); ++i)
            t << r.text(i, u"Levadress1"_s) + u'|' + r.text(i, u"Levadress2"_s) + u'|' +
                     r.text(i, u"Levadress3"_s);
        return t;
    }
    // Replaces the text by key events, as a user would. The Delete key empties the field first, so
    // an empty text leaves it cleared.
    static void skriv(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        tangenter(e, text);
    }
};

// For a taken order the stored address wins over the lines in the order: rad1 shows Lager 2, not
// Kundens väg 1.
TEST_F(LevadressDb, TagenOrderVisarOchLagrarSinAdress) {
    sparalevadress(s(), u"9999"_s, u"Lager 2"_s, u"Hamnen"_s, u"Göteborg"_s);
    Orderlevadress o{u"Kundens väg 1"_s, {}, {}, 0};
    Levadressf f(s(), o, u"9999"_s);
    EXPECT_TRUE(f.ordernummerTaget());
    EXPECT_EQ(f.rad1->text(), u"Lager 2"_s);
    EXPECT_EQ(f.rad3->text(), u"Göteborg"_s);
    skriv(f.rad2, u"Kaj 5"_s);
    // The typed line has reached the order before the window is closed.
    EXPECT_EQ(o.orderlevadress2, u"Kaj 5"_s);
    QTest::mouseClick(f.Avsluta, Qt::LeftButton);
    EXPECT_EQ(lagrad(u"9999"_s), QStringList{u"Lager 2|Kaj 5|Göteborg"_s});
    // A line that was never edited is also copied to the order, replacing what it held at the
    // start.
    EXPECT_EQ(o.orderlevadress1, u"Lager 2"_s);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// Order 42 is taken but has no stored address, so the window falls back on the order's own lines.
TEST_F(LevadressDb, TagenOrderUtanLagradAdressVisarOrderraderna) {
    Orderlevadress o{u"Kundens väg 1"_s, u"Box 3"_s, {}, 0};
    Levadressf f(s(), o, u"42"_s);
    EXPECT_EQ(f.rad1->text(), u"Kundens väg 1"_s);
    EXPECT_EQ(f.rad2->text(), u"Box 3"_s);
    // Three empty lines are stored too.
    for (QLineEdit* e : {f.rad1, f.rad2, f.rad3})
        skriv(e, QString());
    QTest::mouseClick(f.Avsluta, Qt::LeftButton);
    EXPECT_EQ(lagrad(u"42"_s), QStringList{u"||"_s});
}

// An order that still lacks its number neither reads nor writes the table from the window. Its
// lines wait in the order until the save supplies the final number.
TEST_F(LevadressDb, NyOrderLagrasForstUnderNumretDenFar) {
    // Another order has left a stored address under the number this new order only peeks at.
    sparalevadress(s(), u"10000"_s, u"Annan order"_s, {}, {});
    Orderlevadress o{u"Kundens väg 1"_s, {}, {}, 0};
    Levadressf f(s(), o, u"10000"_s);
    EXPECT_FALSE(f.ordernummerTaget());
    EXPECT_EQ(f.rad1->text(), u"Kundens väg 1"_s);
    skriv(f.rad3, u"Portkod 1234"_s);
    QTest::mouseClick(f.Avsluta, Qt::LeftButton);
    // Closing the window has left the other order's row as it was.
    EXPECT_EQ(lagrad(u"10000"_s), QStringList{u"Annan order||"_s});
    EXPECT_EQ(o.orderlevadress3, u"Portkod 1234"_s);

    // The order's save takes 10001: the lines are stored under it.
    sparaorderlevadress(s(), u"10001"_s, o);
    EXPECT_EQ(lagrad(u"10001"_s), QStringList{u"Kundens väg 1||Portkod 1234"_s});
    // A second save under the same number replaces the row instead of adding one.
    sparaorderlevadress(s(), u"10001"_s, o);
    EXPECT_EQ(lagrad(u"10001"_s).size(), 1);
}

// Flag -1 makes visa store the lines and return with no window shown, and sets the flag back to 0
// so that the next call is not automatic.
TEST_F(LevadressDb, AutomatisktLagrarOchStangerUtanAttVisas) {
    sparalevadress(s(), u"9000"_s, u"Lagrad"_s, u"rad"_s, {});
    struct Fall {
        const char* order;
        const char* vantatLagrat;
    } fall[] = {
        {"9000", "Lagrad|rad|"},          // a stored order keeps its stored address
        {"9001", "Kundens väg 1|Box 3|"}, // a stored order without one gets the customer's
    };
    for (const Fall& f : fall) {
        Orderlevadress o{u"Kundens väg 1"_s, u"Box 3"_s, {}, -1};
        Levadressf::visa(s(), o, QString::fromLatin1(f.order));
        EXPECT_EQ(o.orderlevadressflagga, 0);
        EXPECT_EQ(lagrad(QString::fromLatin1(f.order)), QStringList{QString::fromUtf8(f.vantatLagrat)})
            << f.order;
    }
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

// Typing 40 characters leaves levadressBredd of them in the field. A stored address is keyed by
// client and order number together.
TEST_F(LevadressDb, RadernaRymsITrettioTeckenOchForetagetHallsIsar) {
    Orderlevadress o;
    Levadressf f(s(), o, u"12"_s);
    skriv(f.rad1, QString(40, u'x'));
    EXPECT_EQ(f.rad1->text().size(), levadressBredd);
    QTest::mouseClick(f.Avsluta, Qt::LeftButton);
    // The window has already stored a row for order 12, so this save must overwrite it for the
    // single-row check below to hold.
    sparalevadress(s(), u"12"_s, u"Annat företag"_s, {}, {});
    // A copy of the session with another client id writes under the same order number without
    // touching the first client's row.
    Session annan = s();
    annan.klientid = u"ANNAN"_s;
    sparalevadress(annan, u"12"_s, u"Deras"_s, {}, {});
    EXPECT_EQ(lagrad(u"12"_s), QStringList{u"Annat företag||"_s});
    EXPECT_EQ(lagrad(u"12"_s, u"ANNAN"_s), QStringList{u"Deras||"_s});
}

} // namespace
