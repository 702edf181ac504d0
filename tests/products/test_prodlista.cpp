// The product search list: searches, the pick handed to the windows it serves, and the printout.
#include "core/fonster/fonster.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"
#include "products/fonster/prod10.h"
#include "products/fonster/prodlista.h"
#include "products/produktsokning.h"
#include "products/fonster/registrering.h"
#include "products/valmottagare.h"
#include "produktmiljo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlTableModel>
#include <QTableView>
#include <algorithm>

namespace {

// The order window as the list sees it: it takes a picked number into its current row.
class Ordertest : public QWidget, public Produktmottagare {
public:
    // A top-level window without a parent, so it can be activated on its own and has to be deleted
    // by TearDown if a test leaves it open.
    Ordertest() : QWidget(nullptr, Qt::Window) { setObjectName(QStringLiteral("Orderreg")); }
    // Keeps each number in the order received, so a test sees both which product was handed over
    // and that it came just once.
    void tagEmotProdukt(const QString& prodnummer) override { mottagna.append(prodnummer); }
    QStringList mottagna;
};

class ProdlistaDb : public ProduktDb {
protected:
    void SetUp() override {
        ProduktDb::SetUp();
        registreraProduktfonster();
        registreraFonster(QStringLiteral("Orderreg"), [](Session&, QWidget*) { return new Ordertest; });
    }
    void TearDown() override {
        // Windows a test left open are deleted while the session they were opened with is still
        // there; deleting a null pointer does nothing.
        for (const char* namn : {"prodlista", "Prod10", "Orderreg"})
            delete oppetFonster(QString::fromLatin1(namn), s());
        ProduktDb::TearDown();
    }
    void produkt2(const QString& nr, const QString& namn, const QString& grupp, const QString& typ = {},
                  const QString& klient = {}) {
        rad(QStringLiteral("Produktreg"),
            {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Produktgrupp"),
             QStringLiteral("Produkttyp")},
            {nr, namn, grupp, typ}, klient);
    }
    // The product numbers the list holds, in its order.
    QStringList listan() {
        // The search result lies in a local table, and rowid gives the order in which the search
        // put the rows there.
        const Resultat r =
            lokallasning(s(), QStringLiteral("SELECT prodnummer FROM produktlista ORDER BY rowid"));
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut.append(r.text(i, QStringLiteral("prodnummer")));
        return ut;
    }
    // Takes the list by value, so the caller's copy keeps its order.
    static QStringList sorterad(QStringList l) {
        std::sort(l.begin(), l.end());
        return l;
    }
    prodlista* lista() { return qobject_cast<prodlista*>(oppnaFonster(QStringLiteral("prodlista"), s())); }
};

TEST_F(ProdlistaDb, SokningarPaNummerNamnGruppOchTyp) {
    produkt2(QStringLiteral("AB"), QStringLiteral("Åkerfärg"), QStringLiteral("FÄRG"), QStringLiteral("EMB"));
    produkt2(QStringLiteral("ABC"), QStringLiteral("Ädellack"), QStringLiteral("Färg2"),
             QStringLiteral("EMBX"));
    produkt2(QStringLiteral("AB-12"), QStringLiteral("Ädelolja"), QStringLiteral("LACK"));
    produkt2(QStringLiteral("ABÖ1"), QStringLiteral("Öl"), QStringLiteral("FÄ"));
    produkt2(QStringLiteral("ABzzzzzz"), QStringLiteral("Zink"), QString());
    produkt2(QStringLiteral("AC"), QStringLiteral("O'Neils lasyr"), QString());
    // Matches the number, group and type searches below but belongs to another client, so it would
    // turn up in several of them if the client were not part of the condition.
    produkt2(QStringLiteral("AB5"), QStringLiteral("Annans"), QStringLiteral("FÄRG"), QStringLiteral("EMB"),
             QStringLiteral("ANNAN"));
    // Number, name and group match on the beginning of the text regardless of letter case; "fä"
    // finds FÄRG, Färg2 and FÄ. The type must match whole: "EMB" leaves out EMBX and "EM" finds
    // nothing. An empty number lists all six of the client's products, and the unknown mode
    // "annat" searches by group.
    const struct {
        const char* nyckel;
        const char* lage;
        QStringList vantat;
    } fall[] = {
        {"AB", "Prodnummer", {"AB", "AB-12", "ABC", "ABzzzzzz", "ABÖ1"}},
        {"ab", "Prodnummer", {"AB", "AB-12", "ABC", "ABzzzzzz", "ABÖ1"}},
        {"ABÖ", "Prodnummer", {"ABÖ1"}},
        {"", "Prodnummer", {"AB", "AB-12", "ABC", "ABzzzzzz", "ABÖ1", "AC"}},
        {"Äd", "Prodnamn", {"ABC", "AB-12"}},
        {"O'N", "Prodnamn", {"AC"}},
        {"fä", "Prodgrupp", {"AB", "ABC", "ABÖ1"}},
        {"FÄRG", "annat", {"AB", "ABC"}},
        {"EMB", "Prodtyp", {"AB"}},
        {"EM", "Prodtyp", {}},
    };
    for (const auto& c : fall) {
        const int n = hamptaplista(s(), QString::fromUtf8(c.nyckel), QString::fromUtf8(c.lage));
        // Both sides are sorted, so this checks only which products were found; the order has its
        // own check after the loop.
        EXPECT_EQ(sorterad(listan()), sorterad(c.vantat)) << c.nyckel << " " << c.lage;
        EXPECT_EQ(n, c.vantat.size()) << c.nyckel;
    }
    // The name search lists by name, the group search by name and then number.
    hamptaplista(s(), QStringLiteral("Äd"), QStringLiteral("Prodnamn"));
    EXPECT_EQ(listan(), (QStringList{QStringLiteral("ABC"), QStringLiteral("AB-12")}));
}

// Names the database compares as equal (letter case, a trailing blank) list in the order of their numbers,
// whichever was entered first: the same on both databases, and the same rows under the thousand-row limit.
TEST_F(ProdlistaDb, LikaNamnListasINummerordning) {
    // Entered in the reverse of the expected order, so a list that merely kept the order of entry
    // would fail.
    produkt2(QStringLiteral("N3"), QStringLiteral("vit färg"), QStringLiteral("F"));
    produkt2(QStringLiteral("N2"), QStringLiteral("VIT FÄRG "), QStringLiteral("F"));
    produkt2(QStringLiteral("N1"), QStringLiteral("Vit färg"), QStringLiteral("F"));
    const struct {
        const char* nyckel;
        const char* lage;
    } fall[] = {{"vit", "Prodnamn"}, {"F", "Prodgrupp"}};
    for (const auto& c : fall) {
        hamptaplista(s(), QString::fromUtf8(c.nyckel), QString::fromUtf8(c.lage));
        EXPECT_EQ(listan(), (QStringList{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")}))
            << c.lage;
    }
}

TEST_F(ProdlistaDb, HogstTusenProdukterMenAllaFordrojda) {
    // Counts i from 1 to 1001, one more than the limit, which gives the numbers P10001 to P11001.
    const QString rader =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) ");
    miljo->kor(rader + QStringLiteral("INSERT INTO Produktreg (clientid, Prodnummer, Prodnamn) "
                                      "SELECT ?, 'P' || CAST(10000 + i AS VARCHAR(10)), 'Namn' FROM n"),
               {s().klientid});
    miljo->kor(rader + QStringLiteral("INSERT INTO fordrojd (clientid, datum, Prodnummer) "
                                      "SELECT ?, '2010-01-01', 'P' || CAST(10000 + i AS VARCHAR(10)) FROM n"),
               {s().klientid});
    EXPECT_EQ(hamptaplista(s(), QStringLiteral("P"), QStringLiteral("Prodnummer")), 1000);
    // The product cut off is the one with the highest number, P11001.
    EXPECT_EQ(listan().last(), QStringLiteral("P11000"));
    // The key is a date here, and rows dated 2010-01-01 are found with a later one, so it is no
    // test for equality. This search goes past the thousand rows.
    EXPECT_EQ(hamptaplista(s(), QStringLiteral("2010-06-18"), QStringLiteral("Fördröjd")), 1001);
    // An empty date finds nothing, unlike an empty number, which lists everything.
    EXPECT_EQ(hamptaplista(s(), QString(), QStringLiteral("Fördröjd")), 0);
}

TEST_F(ProdlistaDb, FonstretSokerMedEnterOchFyllerTyperna) {
    produkt2(QStringLiteral("A1"), QStringLiteral("Lack"), QStringLiteral("G1"), QStringLiteral("EMB"));
    produkt2(QStringLiteral("A2"), QStringLiteral("Olja"), QStringLiteral("G2"), QStringLiteral("BURK"));
    produkt2(QStringLiteral("A3"), QStringLiteral("Olja"), QStringLiteral("G2"), QStringLiteral("burk"));
    prodlista* f = lista();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Produktregister . lista"));
    EXPECT_EQ(f->fordpriser->text(), QStringLiteral("2010-06-18"));
    EXPECT_EQ(s().prodtyplistaklar, QStringLiteral("Klar"));
    // BURK and burk count as one type, so three products give two entries.
    EXPECT_EQ(s().prodtyplista, (QStringList{QStringLiteral("BURK"), QStringLiteral("EMB")}));
    EXPECT_EQ(f->prodtyp->count(), 2);
    visaAktivt(f);
    // Finds A2 and A3, both named Olja, from lower-case letters.
    skriv(f->namnsok, QStringLiteral("ol"));
    enter(f->namnsok);
    EXPECT_EQ(f->data1->rowCount(), 2);
    EXPECT_EQ(f->data1->data(f->data1->index(0, prodlista::KolProdnamn)).toString(), QStringLiteral("Olja"));
    // The two options swap the search fields for the date field and its button. The button's
    // visibility can be checked only because the window has been shown.
    f->Fordrojdapriseroption->click();
    EXPECT_FALSE(f->sok->isEnabled());
    EXPECT_TRUE(f->fordpriser->isEnabled());
    EXPECT_TRUE(f->aktivera->isVisible());
    f->NormalOption->click();
    EXPECT_TRUE(f->sok->isEnabled());
    EXPECT_FALSE(f->aktivera->isVisible());
    // A save in the product window empties the mark: the next list reads the types again.
    f->Avsluta->click();
    // Closing leaves the deletion as a posted event. It is delivered here so that the next call
    // builds a new window, which is when the types are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Done by hand in place of a save. With the mark gone, TUB joins BURK and EMB.
    s().prodtyplistaklar.clear();
    produkt2(QStringLiteral("A4"), QStringLiteral("Kitt"), QString(), QStringLiteral("TUB"));
    f = lista();
    EXPECT_EQ(f->prodtyp->count(), 3);
}

TEST_F(ProdlistaDb, ValdRadGarTillProduktfonstretOchOrderfonstret) {
    produkt(QStringLiteral("A1"), QStringLiteral("Lack"));
    produkt(QStringLiteral("B2"), QStringLiteral("Olja"));
    // From here on produkt is the window and hides the fixture's method of that name, so the
    // products have to be added above.
    auto* produkt = qobject_cast<Prod10*>(oppnaFonster(QStringLiteral("Prod10"), s()));
    visaAktivt(produkt);
    ASSERT_EQ(produkt->prodnr->text(), QStringLiteral("A1"));
    // A dynamic_cast, since Ordertest has no Q_OBJECT macro and qobject_cast needs one.
    auto* order = dynamic_cast<Ordertest*>(oppnaFonster(QStringLiteral("Orderreg"), s()));
    ASSERT_NE(order, nullptr);

    // Names the window that the list is to serve besides the product window. It is set before the
    // list opens, and the letter case differs from the registered name.
    s().prodlistaanrop = QStringLiteral("orderreg");
    prodlista* f = lista();
    visaAktivt(f);
    skriv(f->sok, QString());
    enter(f->sok);
    ASSERT_EQ(f->data1->rowCount(), 2);
    // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
    // table itself. Row 1 is B2, as the empty search lists by number.
    const QRect rad = f->TDBGrid1->visualRect(f->data1->index(1, prodlista::KolProdnamn));
    QTest::mouseClick(f->TDBGrid1->viewport(), Qt::LeftButton, {}, rad.center());
    QTest::mouseDClick(f->TDBGrid1->viewport(), Qt::LeftButton, {}, rad.center());
    QApplication::processEvents();
    // The pick only hides the list: f is used again further down, and the caller's name is still
    // set.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(produkt->prodnr->text(), QStringLiteral("B2"));
    EXPECT_EQ(produkt->Status->text(), QStringLiteral("Från lista"));
    EXPECT_EQ(order->mottagna, QStringList{QStringLiteral("B2")});
    EXPECT_EQ(s().prodlistaanrop, QStringLiteral("orderreg"));

    // The product window looks the number up when it is activated again.
    visaAktivt(order);
    // The order window was activated first so that this is a real change of active window. Until
    // then the product window shows the new number with the status "Från lista", and afterwards
    // the name is filled in and the status emptied.
    visaAktivt(produkt);
    EXPECT_EQ(produkt->prodnamn->text(), QStringLiteral("Olja"));
    EXPECT_EQ(produkt->Status->text(), QString());

    // Nothing to serve: the list stays open.
    produkt->close();
    // The product window is really gone after this, and the pointer must not be used until it is
    // set again below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No window of this name was opened. The order window is still there but is not the one named,
    // so it does not count as a receiver.
    s().prodlistaanrop = QStringLiteral("bestreg");
    visaAktivt(f);
    f->TDBGrid1_Valj(0);
    EXPECT_TRUE(f->isVisible());

    // The product window's menu opens the list for itself.
    f->Avsluta->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing with Avsluta empties the caller's name, which a pick leaves as it was.
    EXPECT_EQ(s().prodlistaanrop, QString());
    produkt = qobject_cast<Prod10*>(oppnaFonster(QStringLiteral("Prod10"), s()));
    produkt->produktlista->trigger();
    EXPECT_EQ(s().prodlistaanrop, QStringLiteral("prod10"));
    EXPECT_NE(oppetFonster(QStringLiteral("prodlista"), s()), nullptr);
}

TEST_F(ProdlistaDb, UtskriftenFyllerSidanOchBorjarNyMedRubriker) {
    // The numbers are padded to two digits, P01 to P52, so that they sort as text in the order
    // they were made. Only the first has a stock of 0.
    for (int i = 1; i <= 52; ++i)
        rad(QStringLiteral("Produktreg"),
            {QStringLiteral("Prodnummer"), QStringLiteral("Prodnamn"), QStringLiteral("Antal"),
             QStringLiteral("Utpris1")},
            {QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Namn"), i == 1 ? 0 : i,
             QStringLiteral("1234.5")});
    hamptaplista(s(), QStringLiteral("P"), QStringLiteral("Prodnummer"));
    // Has to exist before the printer object, as it collects what is printed during its lifetime.
    Inspelning inspelning;
    {
        // The block ends the printer object's life before the recording is read.
        Skrivare p(s());
        skrivproduktlista(s(), p);
    }
    ASSERT_EQ(inspelning.dokument.size(), 1);
    // A copy, because the second printout adds to the recorded list and could move its elements.
    const Dokument d = inspelning.dokument[0];
    // The rows stand 4 units of 57 twips apart from 45, so the 52nd is at 45 + 51 * 4 = 249. That
    // fills the page, and a second one is begun although no product remains.
    ASSERT_EQ(d.antalsidor(), 2);
    // The pointer leads into the list passed in, so that list must be a variable that outlives it;
    // a temporary would leave it dangling.
    auto hitta = [](const QList<Ritpost>& texter, const QString& text) -> const Ritpost* {
        for (const Ritpost& p : texter)
            if (p.text == text) return &p;
        return nullptr;
    };
    const QList<Ritpost> ett = d.texter(1);
    const Ritpost* titel = hitta(ett, QStringLiteral("Produkter-Lista"));
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->pos, QPointF(150, 1));
    EXPECT_DOUBLE_EQ(titel->typsnitt.storlek, 18);
    ASSERT_NE(hitta(ett, QStringLiteral("Utsk.datum 2010-06-18")), nullptr);
    const Ritpost* rubrik = hitta(ett, QStringLiteral("Antal"));
    ASSERT_NE(rubrik, nullptr);
    EXPECT_EQ(rubrik->pos, QPointF(160, 39));
    EXPECT_TRUE(rubrik->typsnitt.fet);
    const Ritpost* forsta = hitta(ett, QStringLiteral("P01"));
    ASSERT_NE(forsta, nullptr);
    EXPECT_NEAR(forsta->pos.x(), twipsTillMm(12 * 57), 1e-9);
    EXPECT_NEAR(forsta->pos.y(), twipsTillMm(45 * 57), 1e-9);
    const Ritpost* sista = hitta(ett, QStringLiteral("P52"));
    ASSERT_NE(sista, nullptr);
    EXPECT_NEAR(sista->pos.y(), twipsTillMm(249 * 57), 1e-9);
    // A stock of 0 shows no digit before the decimal comma; the amounts end at their right edges.
    const Ritpost* noll = hitta(ett, QStringLiteral(",0"));
    ASSERT_NE(noll, nullptr);
    // Right-aligned text has a left edge that depends on its width, so the right edge is worked
    // out as position plus measured width. The tolerance is wider than for the plain positions
    // because of that measurement.
    EXPECT_NEAR(noll->pos.x() + textbreddMm(QStringLiteral(",0"), noll->typsnitt), twipsTillMm(164 * 57),
                0.05);
    const Ritpost* pris = hitta(ett, QStringLiteral("1 234,50"));
    ASSERT_NE(pris, nullptr);
    EXPECT_NEAR(pris->pos.x() + textbreddMm(QStringLiteral("1 234,50"), pris->typsnitt),
                twipsTillMm(185 * 57), 0.05);
    const Ritpost* sida = hitta(ett, QStringLiteral("Sida 1"));
    ASSERT_NE(sida, nullptr);
    EXPECT_EQ(sida->pos, QPointF(90, 275));

    // The second page holds the column headings only, at 20 mm.
    const QList<Ritpost> tva = d.texter(2);
    ASSERT_EQ(tva.size(), 7);
    EXPECT_EQ(tva[0].text, QStringLiteral("Prodnr"));
    EXPECT_EQ(tva[0].pos, QPointF(12, 20));

    // The same list printed again gives the same printout.
    {
        Skrivare p(s());
        skrivproduktlista(s(), p);
    }
    ASSERT_EQ(inspelning.dokument.size(), 2);
    // Compares the number of texts only; it shows that printing does not use up the list.
    EXPECT_EQ(inspelning.dokument[1].allaTexter().size(), d.allaTexter().size());
}

} // namespace
