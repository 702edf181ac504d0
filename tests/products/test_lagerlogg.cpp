// The stock-log viewer: movements of products or documents within the last year, and their total.
#include "products/fonster/lagerlogg.h"
#include "products/lagerloggsok.h"
#include "produktmiljo.h"

#include <QCheckBox>
#include <QLabel>
#include <QSqlTableModel>
#include <memory>

namespace {

// Searches the stock log by product number or document id and checks the rows listed and the
// total. SetUp sets the work date to 2011-03-15 and stores movements on both sides of the limit
// one year back, one product number with an apostrophe and one movement of company ANNAN. A search
// runs when Enter is pressed in its box, and its result outlives the window object that made it.
class LagerloggDb : public ProduktDb {
protected:
    void SetUp() override {
        ProduktDb::SetUp();
        s().arbetsdatum = QStringLiteral("2011-03-15");
        rorelse(QStringLiteral("P1"), QStringLiteral("Faktura 100"), QStringLiteral("2011-03-01"), -2);
        rorelse(QStringLiteral("P1"), QStringLiteral("Inlev 7"), QStringLiteral("2010-03-16"), 10);
        // On the limit itself: with the last year only, this row is left out, while the one of
        // 2010-03-16 is in.
        rorelse(QStringLiteral("P1"), QStringLiteral("Inlev 6"), QStringLiteral("2010-03-15"), 5);
        rorelse(QStringLiteral("P12"), QStringLiteral("Inventering 2011"), QStringLiteral("2011-01-02"), 1.5);
        rorelse(QStringLiteral("O'NEIL"), QStringLiteral("Faktura 101"), QStringLiteral("2011-02-01"), -1);
        rorelse(QStringLiteral("P1"), QStringLiteral("Faktura 9"), QStringLiteral("2011-03-02"), -4,
                QStringLiteral("ANNAN"));
    }
    void TearDown() override {
        // The window is destroyed before the fixture takes away the session it was given.
        f.reset();
        ProduktDb::TearDown();
    }
    void rorelse(const QString& nr, const QString& id, const QString& datum, double antal,
                 const QString& klient = {}) {
        miljo->kor(QStringLiteral(
                       "INSERT INTO lagerlogg (clientid, prodnr, ID, Datum, Antal) VALUES (?, ?, ?, ?, ?)"),
                   {klient.isEmpty() ? s().klientid : klient, nr, id, datum, antal});
    }
    QStringList listan() {
        QStringList ut;
        for (int r = 0; r < f->Data1->rowCount(); ++r)
            ut.append(f->Data1->data(f->Data1->index(r, 0)).toString() + u' ' +
                      f->Data1->data(f->Data1->index(r, 1)).toString());
        return ut;
    }
    std::unique_ptr<Lagerlogg> f;
};

TEST_F(LagerloggDb, EttArBakatVisarRorelserEfterSammaDagForraAret) {
    EXPECT_EQ(ettArFore(QStringLiteral("2011-03-15")), QStringLiteral("2010-03-15"));
    f = std::make_unique<Lagerlogg>(s());
    visaAktivt(f.get());
    EXPECT_TRUE(f->ettar->isChecked());
    EXPECT_EQ(f->totalt->text(), QString());
    skriv(f->prodnr, QStringLiteral("P1"));
    // P1 is matched as the start of a number, so P12 comes along.
    enter(f->prodnr);
    // Newest first; the movement of exactly one year ago is not listed.
    EXPECT_EQ(listan(), (QStringList{QStringLiteral("P1 2011-03-01"), QStringLiteral("P12 2011-01-02"),
                                     QStringLiteral("P1 2010-03-16")}));
    // -2 + 1.5 + 10; the -4 of company ANNAN is not counted.
    EXPECT_EQ(f->totalt->text(), QStringLiteral("9,50"));

    // Without the limit the movement of 2010-03-15 adds 5, and 9.50 becomes 14.50.
    f->ettar->setChecked(false);
    enter(f->prodnr);
    EXPECT_EQ(f->Data1->rowCount(), 4);
    EXPECT_EQ(f->totalt->text(), QStringLiteral("14,50"));
}

TEST_F(LagerloggDb, SokningPaIdApostrofOchTomtResultat) {
    f = std::make_unique<Lagerlogg>(s());
    visaAktivt(f.get());
    skriv(f->idnr, QStringLiteral("faktura"));
    // Lower case finds Faktura 100 and Faktura 101, and -2 - 1 gives -3,00.
    enter(f->idnr);
    EXPECT_EQ(listan(), (QStringList{QStringLiteral("P1 2011-03-01"), QStringLiteral("O'NEIL 2011-02-01")}));
    EXPECT_EQ(f->totalt->text(), QStringLiteral("-3,00"));

    skriv(f->prodnr, QStringLiteral("O'N"));
    enter(f->prodnr);
    EXPECT_EQ(listan(), QStringList{QStringLiteral("O'NEIL 2011-02-01")});

    // Nothing found: an empty grid and no total rather than zero.
    skriv(f->prodnr, QStringLiteral("X"));
    enter(f->prodnr);
    EXPECT_EQ(f->Data1->rowCount(), 0);
    EXPECT_EQ(f->totalt->text(), QString());

    // Opened again, the window shows the last result and no total until the next search.
    skriv(f->prodnr, QStringLiteral("P12"));
    enter(f->prodnr);
    // The new window is built before the assignment destroys the old one. The row it shows comes
    // from a result kept outside the window object.
    f = std::make_unique<Lagerlogg>(s());
    EXPECT_EQ(f->Data1->rowCount(), 1);
    EXPECT_EQ(f->totalt->text(), QString());
}

} // namespace
