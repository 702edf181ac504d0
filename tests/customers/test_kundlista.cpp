// The customer search list: searches by the beginning of a key, and the pick that hands the number over.
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "customers/fonster/kundfonster.h"
#include "customers/fonster/kundlista.h"
#include "customers/fonster/kundr.h"
#include "customers/kundmottagare.h"
#include "customers/kundsok.h"
#include "kundmiljo.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the customer search list from two sides: hamptaplista, which copies the matching
// customers from the server into the local work table kundreg, and the window whose search boxes
// run it and whose grid shows the hits. A chosen row goes to the window that asked for the list,
// either the customer card or an order window, here a small one that just keeps the number it is
// given. The caller therefore has to be in place before a row is chosen.
class Orderlistattrapp : public QWidget, public Orderkund {
    Q_OBJECT
public:
    explicit Orderlistattrapp(QWidget* p) : QWidget(p, Qt::Window) { setObjectName(u"Orderreg"_s); }
    QString nummer;
    QString kundnummer() const override { return nummer; }
    void sattKundnummer(const QString& n) override { nummer = n; }
};

class KundlistaDb : public KundDb {
protected:
    void SetUp() override {
        KundDb::SetUp();
        registreraKundfonster();
    }
    void TearDown() override {
        // Orderreg is in the list because one test opens an order window as well.
        for (const char* namn : {"Kundr", "Kundlista", "Orderreg"})
            delete oppetFonster(QLatin1String(namn), s());
        KundDb::TearDown();
    }
    // Rows come in rowid order, the order in which the search stored them, so comparing the lists
    // checks the sorting too. The column name is put into the statement text because a placeholder
    // can only bind a value.
    QStringList lokala(const QString& kolumn = u"kundnummer"_s) {
        const Resultat r = lokallasning(s(), u"SELECT %1 FROM kundreg ORDER BY rowid"_s.arg(kolumn));
        QStringList t;
        for (int i = 0; i < r.antal(); ++i)
            t << r.text(i, kolumn);
        return t;
    }
    // Reads the window's own model, so it shows what the grid displays and not just what the work
    // table holds.
    QStringList grid(const Kundlista& l) {
        QStringList t;
        for (int i = 0; i < l.Data1->rowCount(); ++i)
            t << l.Data1->data(l.Data1->index(i, Kundlista::KolKundnr)).toString();
        return t;
    }
    Kundlista& lista() {
        auto* l = qobject_cast<Kundlista*>(oppnaFonster(u"Kundlista"_s, s()));
        EXPECT_NE(l, nullptr);
        return *l;
    }
    // Real key presses make the box react as it does for a user. An empty text leaves the box
    // cleared before Enter.
    static void sok(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        tangenter(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Chooses a row of the grid with Enter, as the user does.
    static void valj(Kundlista& l, int rad) {
        l.TDBGrid1->setFocus();
        // Enter acts on the current row. The current cell is the name, yet the number is what gets
        // handed over.
        l.TDBGrid1->setCurrentIndex(l.Data1->index(rad, Kundlista::KolKundnamn));
        QTest::keyClick(l.TDBGrid1, Qt::Key_Return);
    }
};

TEST_F(KundlistaDb, SokningarPaBorjanAvNyckeln) {
    const QStringList k{u"Postnummer"_s, u"Kundtyp"_s};
    kund(u"210"_s, u"Abbe Färg"_s, k, {u"41101"_s, QString()});
    kund(u"200"_s, u"Abrahamsson"_s, k, {u"41102"_s, u"Ej aktiv"_s});
    kund(u"21"_s, u"Acke"_s, k, {u"50101"_s, u"Butik"_s});
    kund(u"3"_s, u"abo'Neill"_s, k, {u"411"_s, QString()});
    // Matches "Ab" but belongs to another company, so it must not turn up in any result.
    kund(u"9"_s, u"Ab Annan"_s, k, {u"41101"_s, QString()}, u"ANNAN"_s);
    // Å, ä and ö sort after z: a prefix finds them, and so does an empty search.
    kund(u"40"_s, u"Färghuset AB"_s, k, {u"60103"_s, QString()});
    kund(u"41"_s, u"Zäta"_s, k, {u"60104"_s, QString()});
    kund(u"42"_s, u"Öbergs Måleri"_s, k, {u"60105"_s, QString()});
    kund(u"43"_s, u"50%_rabatt"_s, k, {u"60106"_s, QString()});
    // With eja false, customers of type "Ej aktiv" are left out: "Ab" gives 210 and 3, and with
    // eja true also 200. Names sort without regard to case, Abbe, abo'Neill, Abrahamsson, while
    // numbers sort as text, 200, 21, 210.
    struct Fall {
        const char* nyckel;
        QString text;
        bool eja;
        QStringList vantade;
    } fall[] = {
        {"Kundnamn", u"Ab"_s, false, {u"210"_s, u"3"_s}},
        {"Kundnamn", u"Ab"_s, true, {u"210"_s, u"3"_s, u"200"_s}},
        {"Kundnamn", u"abo'"_s, false, {u"3"_s}},
        {"Kundnummer", u"2"_s, true, {u"200"_s, u"21"_s, u"210"_s}},
        {"Postnummer", u"411"_s, false, {u"3"_s, u"210"_s}},
        {"Kundnamn", QString(), false, {u"43"_s, u"210"_s, u"3"_s, u"21"_s, u"40"_s, u"41"_s, u"42"_s}},
        {"Kundnamn", u"F"_s, false, {u"40"_s}},
        {"Kundnamn", u"fä"_s, false, {u"40"_s}},
        {"Kundnamn", u"Z"_s, false, {u"41"_s}},
        {"Kundnamn", u"ö"_s, false, {u"42"_s}},
        {"Kundnamn", u"50%"_s, false, {u"43"_s}},
        {"Kundnamn", u"5_"_s, false, {}}, // LIKE's characters stand for themselves
        {"Kundnamn", u"xxxx"_s, false, {}},
    };
    for (const Fall& f : fall) {
        // Each search replaces the hits of the one before; otherwise lokala would also return rows
        // from earlier cases.
        hamptaplista(s(), f.text, QString::fromLatin1(f.nyckel), f.eja);
        EXPECT_EQ(lokala(), f.vantade) << f.nyckel << " " << f.text.toStdString() << f.eja;
    }
    // Ort is a column of Kundreg but not a search key, and such a key is refused with an
    // exception.
    EXPECT_THROW(hamptaplista(s(), u"a"_s, u"Ort"_s, false), DbFel);
}

TEST_F(KundlistaDb, SokningenKortarOchBegransar) {
    kund(u"1"_s, u"Anna"_s, {u"Adress1"_s, u"Ort"_s, u"Telefon"_s},
         {QString(30, u'a'), QString(22, u'o'), u"031-123 45 67 89 01 23"_s});
    hamptaplista(s(), u"A"_s, u"Kundnamn"_s, false);
    // The work table holds 20 characters of the town and of the telephone number, so 22 become 20.
    // The telephone number is cut right after a blank, which stays.
    EXPECT_EQ(lokala(u"ort"_s), QStringList{QString(20, u'o')});
    EXPECT_EQ(lokala(u"telefon"_s), QStringList{u"031-123 45 67 89 01 "_s});
    EXPECT_EQ(lokala(u"adress1"_s), QStringList{QString(30, u'a')});

    {
        Transaktion t(s());
        // Five more customers than the list takes. The numbers are padded to five digits, so text
        // order and number order agree and the last one kept is N00999.
        for (int i = 0; i < kundsokgrans + 5; ++i)
            kund(u"N%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"Bulk"_s);
        t.commit();
    }
    EXPECT_EQ(hamptaplista(s(), u"N"_s, u"Kundnummer"_s, false), kundsokgrans);
    EXPECT_EQ(lokala().last(), u"N00999"_s);
}

TEST_F(KundlistaDb, NamnesakerOverGransenValjsOchListasEfterNummer) {
    // More namesakes than the list holds, stored from the highest number down: the list takes the lowest
    // numbers, in number order, not whichever the database happens to reach first.
    {
        Transaktion t(s());
        for (int i = kundsokgrans + 4; i >= 0; --i)
            kund(u"N%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"Bulk"_s);
        t.commit();
    }
    EXPECT_EQ(hamptaplista(s(), u"Bulk"_s, u"Kundnamn"_s, false), kundsokgrans);
    const QStringList nummer = lokala();
    // Stops here on a wrong count, before first and last are read from a list that might be empty.
    ASSERT_EQ(nummer.size(), kundsokgrans);
    EXPECT_EQ(nummer.first(), u"N00000"_s);
    EXPECT_EQ(nummer.last(), u"N00999"_s);
    EXPECT_TRUE(std::is_sorted(nummer.begin(), nummer.end()));
}

TEST_F(KundlistaDb, EnterIEnRutaTommerDeAndraOchSoker) {
    kund(u"120"_s, u"Anna Färg"_s, {u"Postnummer"_s}, {u"41101"_s});
    kund(u"13"_s, u"Bertil Måleri"_s, {u"Postnummer"_s}, {u"50101"_s});
    Kundlista& l = lista();
    EXPECT_EQ(l.Data1->rowCount(), 0);
    EXPECT_EQ(l.TDBGrid1->model()->headerData(Kundlista::KolKundnr, Qt::Horizontal).toString(), u"Kundnr"_s);
    EXPECT_TRUE(l.TDBGrid1->isColumnHidden(Kundlista::KolTelefax));
    EXPECT_FALSE(l.TDBGrid1->isColumnHidden(Kundlista::KolTelefon));
    // Old text is planted in the other two boxes so that the search by number can be seen to clear
    // them.
    l.namnsok->setText(u"gammalt"_s);
    l.postnummer->setText(u"gammalt"_s);
    sok(l.sok, u"1"_s);
    EXPECT_TRUE(l.namnsok->text().isEmpty());
    EXPECT_TRUE(l.postnummer->text().isEmpty());
    EXPECT_EQ(grid(l), (QStringList{u"120"_s, u"13"_s}));
    sok(l.postnummer, u"50"_s);
    EXPECT_TRUE(l.sok->text().isEmpty());
    EXPECT_EQ(grid(l), QStringList{u"13"_s});
    sok(l.namnsok, u"ann"_s);
    EXPECT_EQ(grid(l), QStringList{u"120"_s});
}

TEST_F(KundlistaDb, ValFranKortetVisarKundenPaKortet) {
    kund(u"120"_s, u"Anna Färg"_s);
    kund(u"13"_s, u"Bertil Måleri"_s);
    auto* kort = qobject_cast<Kundr*>(oppnaFonster(u"Kundr"_s, s()));
    // Opening the list from the card also notes the card as the caller, which decides where the
    // choice goes.
    kort->Kundlist->trigger();
    Kundlista& l = lista();
    EXPECT_EQ(l.anropandeform, u"Kundregister"_s);
    sok(l.namnsok, u"Bertil"_s);
    valj(l, 0);
    EXPECT_FALSE(l.isVisible());
    EXPECT_EQ(kort->Kundnr->text(), u"13"_s);
    EXPECT_EQ(kort->Kundnamn->text(), u"Bertil Måleri"_s);
    // The pick is used up: a second one while nobody asked writes nothing and leaves the list shown.
    l.show();
    sok(l.namnsok, u"Anna"_s);
    valj(l, 0);
    EXPECT_TRUE(l.isVisible());
    EXPECT_EQ(kort->Kundnr->text(), u"13"_s);
    // The list keeps its rows when it is shown again.
    kort->Kundlist->trigger();
    EXPECT_EQ(grid(l), QStringList{u"120"_s});
}

TEST_F(KundlistaDb, ValForOrderfonstretLamnasTillOrdern) {
    kund(u"120"_s, u"Anna Färg"_s);
    registreraFonster(u"Orderreg"_s, [](Session&, QWidget* p) { return new Orderlistattrapp(p); });
    auto* order = qobject_cast<Orderlistattrapp*>(oppnaFonster(u"Orderreg"_s, s()));
    Kundlista& l = lista();
    // The caller name for the order window is "Kundreg", while the card uses "Kundregister".
    l.anropandeform = u"Kundreg"_s;
    sok(l.sok, u"12"_s);
    valj(l, 0);
    EXPECT_EQ(order->nummer, u"120"_s);
    EXPECT_FALSE(l.isVisible());
    // The caller name is still there after the choice has been handed over.
    EXPECT_EQ(l.anropandeform, u"Kundreg"_s);
}

} // namespace

#include "test_kundlista.moc"
