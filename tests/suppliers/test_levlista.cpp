// The supplier search list: the search by the beginning of a name or a giro number, and the pick handed
// back to the product window, the alternative suppliers and the journal window.
#include "core/fonster/fonster.h"
#include "levmiljo.h"
#include "products/fonster/altlev.h"
#include "products/fonster/prod10.h"
#include "products/fonster/registrering.h"
#include "products/valmottagare.h"
#include "suppliers/fonster/levlista.h"
#include "suppliers/fonster/registrering.h"
#include "suppliers/levsok.h"

#include <QAction>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Seeds the suppliers that the search tests and the window tests share. A search fills a local
// table named levreg for the session, and the tests read that table back instead of the server
// register that lev() writes to.
class LevlistaDb : public LevDb {
protected:
    // The base SetUp has to run first, since lev() needs its database and session. The names cover
    // mixed case, å and ö after "Ma", a supplier without giro numbers, and numbers that share
    // their first digits.
    void SetUp() override {
        LevDb::SetUp();
        lev(u"Malm"_s, {u"Postgiro"_s, u"Bankgiro"_s}, {u"12345-6"_s, u"5050-1055"_s});
        lev(u"Maåkesson"_s, {u"Postgiro"_s}, {u"12399-1"_s});
        lev(u"maöberg"_s, {u"Bankgiro"_s}, {u"5050-2000"_s});
        lev(u"Mb"_s);
        // Underscore and percent are wildcards in an SQL LIKE pattern, so this name shows whether
        // the search takes them literally.
        lev(u"Ma_ler 100%"_s);
        lev(u"Öhman"_s, {u"Bankgiro"_s}, {u"999-1111"_s});
        // Belongs to another client, though both its name and its postal giro number begin like
        // Malm's. It must stay out of every result below.
        lev(u"Malm Annan"_s, {u"Postgiro"_s}, {u"12345-9"_s}, u"ANNAN"_s);
    }
    // Returns the names in rowid order, which is the order the search inserted them, so the
    // comparison covers sorting as well as selection.
    QStringList listade() {
        const Resultat r = lokallasning(s(), u"SELECT levnamn FROM levreg ORDER BY rowid"_s);
        QStringList n;
        for (int i = 0; i < r.antal(); ++i)
            n << r.text(i, u"levnamn"_s);
        return n;
    }
};

TEST_F(LevlistaDb, SokerPaBorjanAvNamnetOchGironumren) {
    // Text, search key and the exact list expected. As wildcards, "Ma_" would match four names and
    // "Ma%" as well; taken literally they match one and none. The expected order puts the
    // underscore before letters, and å and ö after them.
    const std::tuple<const char*, const char*, QStringList> fall[] = {
        {"Ma", "Levnamn", {u"Ma_ler 100%"_s, u"Malm"_s, u"Maåkesson"_s, u"maöberg"_s}},
        {"mal", "Levnamn", {u"Malm"_s}},
        {"Ma_", "Levnamn", {u"Ma_ler 100%"_s}},
        {"Ma%", "Levnamn", {}},
        {"ö", "Levnamn", {u"Öhman"_s}},
        {"", "Levnamn", {u"Ma_ler 100%"_s, u"Malm"_s, u"Maåkesson"_s, u"maöberg"_s, u"Mb"_s, u"Öhman"_s}},
        {"123", "Giro", {u"Malm"_s, u"Maåkesson"_s}},
        {"12345", "Giro", {u"Malm"_s}},
        {"", "Giro", {u"Malm"_s, u"Maåkesson"_s}}, // never a supplier without a postal giro number
        {"5050", "BGiro", {u"Malm"_s, u"maöberg"_s}},
        {"xxx", "Levnamn", {}},
    };
    for (const auto& [text, nyckel, vantat] : fall) {
        // The cases run one after another on the same local table, so an exact match also shows
        // that a new search replaces the former list. "xxx" must therefore leave it empty.
        sokleverantorer(s(), QString::fromUtf8(text), QString::fromUtf8(nyckel));
        EXPECT_EQ(listade(), vantat) << text << " " << nyckel;
    }
    sokleverantorer(s(), u"malm"_s, u"Levnamn"_s);
    // The giro numbers have to follow the name into the local table, because the list window shows
    // them and a search by name must fill them too.
    const Resultat r = lokallasning(s(), u"SELECT * FROM levreg WHERE levnamn = 'Malm'"_s);
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Postgiro"_s), u"12345-6"_s);
    EXPECT_EQ(r.text(0, u"Bankgiro"_s), u"5050-1055"_s);
    // The key selects a column, and a text that is not one of the known keys has to end in DbFel
    // instead of becoming part of a statement.
    EXPECT_THROW(sokleverantorer(s(), u"x"_s, u"Levnamn; DROP TABLE Levreg"_s), DbFel);
}

// ---------------------------------------------------------------- the window

// The journal window as the list sees it: a window that takes the picked name.
class Journal : public QWidget, public Leverantorsmottagare {
public:
    // Qt::Window makes it a window of its own although it has a parent. The object name equals the
    // name it is registered under in SetUp.
    explicit Journal(QWidget* p) : QWidget(p, Qt::Window) { setObjectName(u"Dagbokreg"_s); }
    void tagEmotLeverantor(const QString& levnamn) override { mottaget = levnamn; }
    QString mottaget;
};

class LevlistaFonsterDb : public LevlistaDb {
protected:
    // Windows are opened by name, so the registrations must be in place before a test calls
    // oppnaFonster. The product gives Prod10 a record that can receive a supplier.
    void SetUp() override {
        LevlistaDb::SetUp();
        registreraLeverantorsfonster();
        registreraProduktfonster();
        registreraFonster(u"Dagbokreg"_s, [](Session&, QWidget* p) { return new Journal(p); });
        rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Prodnamn"_s, u"Prisfaktor"_s}, {u"A1"_s, u"Lack"_s, 1});
    }
    // The windows go before the base takes down the session and database they use. A test opens
    // just some of them; oppetFonster gives null for the others, and deleting null does nothing.
    void TearDown() override {
        for (const char* namn : {"Levlista", "Prod10", "Altlev", "Dagbokreg"})
            delete oppetFonster(QLatin1String(namn), s());
        LevlistaDb::TearDown();
    }
    // Fetches the list that a caller has already opened and brings it to the front; it does not
    // open one itself. Fetching it again after a pick also shows the hidden window again.
    Levlista* lista() {
        auto* l = qobject_cast<Levlista*>(oppetFonster(u"Levlista"_s, s()));
        EXPECT_NE(l, nullptr);
        if (l) visaAktivt(l);
        return l;
    }
    static QString cell(Levlista* l, int rad, int kolumn) {
        return l->Data1->index(rad, kolumn).data().toString();
    }
    // Picks a row the way a user does. visualRect is in viewport coordinates, so the click is sent
    // to the viewport and not to the table around it.
    static void klicka(Levlista* l, int rad) {
        QTableView* g = l->TDBGrid1;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(l->Data1->index(rad, Levlista::KolLevnamn)).center());
    }
};

// Follows a pick from the product window's menu and back: the caller is noted in the session, the
// search fills the list, and a click writes the name into the caller's box and hides the list.
TEST_F(LevlistaFonsterDb, ProduktfonstretFarDenValdaLeverantoren) {
    auto* p = qobject_cast<Prod10*>(oppnaFonster(u"Prod10"_s, s()));
    ASSERT_NE(p, nullptr);
    visaAktivt(p);
    p->Levlist->trigger();
    // The product window registers as Prod10 but names itself Prodreg as the caller, and the list
    // finds its way back by that text.
    EXPECT_EQ(s().anropandeform, u"Prodreg"_s);
    Levlista* l = lista();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), u"Leverantörsökning"_s);
    EXPECT_EQ(l->titel->text(), u"Brisko2010 - Leverantörsökning"_s);
    EXPECT_EQ(l->Data1->rowCount(), 0); // the opening search finds nothing
    EXPECT_TRUE(l->namnsok->hasFocus());
    skrivIn(l->namnsok, u"ma"_s);
    enter(l->namnsok);
    // The order is Ma_ler 100%, Malm, Maåkesson, maöberg, so row 1 is Malm and row 3 is maöberg.
    ASSERT_EQ(l->Data1->rowCount(), 4);
    EXPECT_EQ(cell(l, 3, Levlista::KolLevnamn), u"maöberg"_s);
    EXPECT_EQ(cell(l, 1, Levlista::KolLevnamn), u"Malm"_s);
    EXPECT_FALSE(l->TDBGrid1->isColumnHidden(Levlista::KolOrt));
    EXPECT_TRUE(l->TDBGrid1->isColumnHidden(Levlista::KolAdress1));
    klicka(l, 1);
    // A pick hides the window without destroying it, which is why the search is still there when
    // it is opened again.
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(p->Leverantor->text(), u"Malm"_s);
    // Shown again it keeps its search and list.
    p->Levlist->trigger();
    l = lista();
    EXPECT_EQ(l->namnsok->text(), u"ma"_s);
    EXPECT_EQ(l->Data1->rowCount(), 4);
    // Closed with Avsluta it starts afresh.
    QTest::mouseClick(l->Avsluta, Qt::LeftButton);
    // Avsluta deletes the window through a posted event. The test runs no event loop at this
    // point, so the event is delivered by hand before the window is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(oppetFonster(u"Levlista"_s, s()), nullptr);
}

// The caller is now a table, so the name must land in the first row of its model and not in a text
// box.
TEST_F(LevlistaFonsterDb, AlternativaLeverantorerFarNamnetIRaden) {
    auto* p = qobject_cast<Prod10*>(oppnaFonster(u"Prod10"_s, s()));
    visaAktivt(p);
    p->vaBtn1->click();
    auto* a = qobject_cast<Altlev*>(oppetFonster(u"Altlev"_s, s()));
    ASSERT_NE(a, nullptr);
    visaAktivt(a);
    a->leverant->click();
    EXPECT_EQ(s().anropandeform, u"Altlev"_s);
    Levlista* l = lista();
    skrivIn(l->namnsok, u"Mb"_s);
    enter(l->namnsok);
    ASSERT_EQ(l->Data1->rowCount(), 1);
    klicka(l, 0);
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(a->data1->data(a->data1->index(0, Altlev::KolLevnamn)).toString(), u"Mb"_s);
}

TEST_F(LevlistaFonsterDb, JournalfonstretSokerPaBankgiroOchFarNamnet) {
    // Journal has no Q_OBJECT macro, so qobject_cast cannot be used. The cast holds because SetUp
    // registers a factory that makes a Journal under this name.
    auto* j = static_cast<Journal*>(oppnaFonster(u"Dagbokreg"_s, s()));
    // The session fields a real caller would set are set by hand, before the list is opened.
    s().anropandeform = u"Dagbokreg"_s;
    s().girosoktyp = u"B"_s;
    // A value the pick cannot leave behind by chance: the 0 checked later has to come from the
    // pick.
    s().levfakturalage = -1;
    oppnaFonster(u"Levlista"_s, s());
    Levlista* l = lista();
    skrivIn(l->namnsok, u"5050-2"_s);
    enter(l->namnsok);
    // Malm's 5050-1055 differs at the sixth character, so one row remains.
    ASSERT_EQ(l->Data1->rowCount(), 1);
    EXPECT_EQ(cell(l, 0, Levlista::KolBankgiro), u"5050-2000"_s);
    klicka(l, 0);
    EXPECT_EQ(j->mottaget, u"maöberg"_s); // the name, not the number
    EXPECT_EQ(s().levfakturalage, 0);
    EXPECT_FALSE(l->isVisible());
    // Postal giro when the journal asks for it.
    s().girosoktyp = u"P"_s;
    l = lista();
    // No bank giro number begins with 12399. The hit shows that the window reads girosoktyp at the
    // search and not once when it is opened.
    skrivIn(l->namnsok, u"12399"_s);
    enter(l->namnsok);
    ASSERT_EQ(l->Data1->rowCount(), 1);
    EXPECT_EQ(cell(l, 0, Levlista::KolLevnamn), u"Maåkesson"_s);
}

// With no caller named there is nowhere to hand the name, so the click must leave the list open.
TEST_F(LevlistaFonsterDb, UtanKandAnropareValsIngetOchListanStannar) {
    s().anropandeform.clear();
    oppnaFonster(u"Levlista"_s, s());
    Levlista* l = lista();
    skrivIn(l->namnsok, u"Malm"_s);
    enter(l->namnsok);
    ASSERT_EQ(l->Data1->rowCount(), 1);
    klicka(l, 0);
    EXPECT_TRUE(l->isVisible());
}

} // namespace
