// The customer printouts: the selection, the turnover of the fiscal year, the four page layouts, and the
// window that sends them to the preview or the printer.
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "customers/fonster/kund_utskrifter.h"
#include "customers/fonster/kundfonster.h"
#include "customers/kundlistor.h"
#include "customers/kundurval.h"
#include "kundmiljo.h"
#include "printing/fonster/skriv.h"
#include "printing/utskriftsenhet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the customer printouts in three stages. The database tests store customers and invoices
// and read them back through valjkunder, which turns a Kundurval into an ordered list of Kundrad.
// The layout tests skip the database: they feed handmade rows to the drawing functions and measure
// where each text lands on a Rityta. The window tests join the two by clicking the buttons of
// Kund_utskrifter and looking for the result either in the preview window or in an Inspelning,
// which collects what goes straight to the printer. Positions are compared as exact numbers, so
// moving a line in a layout means changing the expected values here.
QStringList nummer(const QList<Kundrad>& rader) {
    QStringList n;
    for (const Kundrad& k : rader)
        n << k.Kundnummer;
    return n;
}

// ---------------------------------------------------------------- selection and turnover

class KundurvalDb : public KundDb {};

// The bounds ignore case and follow Swedish order: "Zorn" passes a lower bound of "a", Å and Ö
// come after Z, and "Östlund" still lies below "ÖÖ". "123 Färg" sorts before the letters and is
// left out.
TEST_F(KundurvalDb, StandardurvaletArAllaNamnFranAFramTillOO) {
    kund(u"1"_s, u"anna"_s);
    kund(u"2"_s, u"Zorn"_s);
    kund(u"3"_s, u"Åberg"_s);
    kund(u"4"_s, u"Östlund"_s);
    kund(u"5"_s, u"123 Färg"_s);
    kund(u"6"_s, u"Björk"_s);
    EXPECT_EQ(nummer(valjkunder(s(), Kundurval{})), (QStringList{u"1"_s, u"6"_s, u"2"_s, u"3"_s, u"4"_s}));
    // An empty lower bound lets everything below "a" in.
    Kundurval u;
    u.from.clear();
    EXPECT_EQ(nummer(valjkunder(s(), u)).first(), u"5"_s);
}

TEST_F(KundurvalDb, NamnesakerIKundnummerordning) {
    // Stored from the highest number down, the first rewritten afterwards: namesakes are listed, and their
    // labels printed, by number, not by where the database keeps them.
    for (const char* nr : {"30", "10", "20"})
        kund(QString::fromLatin1(nr), u"Berg"_s);
    miljo->kor(u"UPDATE Kundreg SET Kundnamn = Kundnamn WHERE Kundnummer = '30'"_s);
    EXPECT_EQ(nummer(valjkunder(s(), Kundurval{})), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
    // The third argument asks for the turnover as well; that must not disturb the order.
    EXPECT_EQ(nummer(valjkunder(s(), Kundurval{}, true)), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
}

TEST_F(KundurvalDb, NummerordningJamforNumrenSomText) {
    for (const char* nr : {"3", "15", "1", "2"})
        kund(QString::fromLatin1(nr), u"Kund "_s + QString::fromLatin1(nr));
    Kundurval u;
    // Without name order, from and tom bound the customer number instead of the name, and the list
    // is sorted by number.
    u.namnordning = false;
    // With the load defaults, numbers of digits sort below "a".
    EXPECT_TRUE(valjkunder(s(), u).isEmpty());
    u.from = u"1"_s;
    u.tom = u"2"_s;
    // As text "15" falls between "1" and "2", so it is included, while "3" lies beyond the upper
    // bound.
    EXPECT_EQ(nummer(valjkunder(s(), u)), (QStringList{u"1"_s, u"15"_s, u"2"_s}));
}

// An empty filter restricts nothing, and filters that are set must all match. Customers of the
// type "Ej aktiv" come along only when medEjAktiva is set, even if that type is asked for by name.
// Customer 4 has no type at all and must still count as active.
TEST_F(KundurvalDb, EjAktivaOchFilter) {
    const QStringList k{u"Kundtyp"_s, u"Distrikt"_s, u"Kundgrupp"_s, u"Saljare"_s};
    kund(u"1"_s, u"Aktiv Väst"_s, k, {u"Butik"_s, u"Väst"_s, u"A"_s, u"Eva"_s});
    kund(u"2"_s, u"Inaktiv Väst"_s, k, {u"Ej aktiv"_s, u"Väst"_s, u"A"_s, u"Eva"_s});
    kund(u"3"_s, u"Aktiv Öst"_s, k, {u"Butik"_s, u"Öst"_s, u"B"_s, u"Olle"_s});
    kund(u"4"_s, u"Utan typ"_s, {u"Distrikt"_s}, {u"Väst"_s});
    struct Fall {
        bool medEjAktiva;
        QString distrikt, grupp, typ, saljare;
        QStringList vantade;
    } fall[] = {
        {false, {}, {}, {}, {}, {u"1"_s, u"3"_s, u"4"_s}},
        {true, {}, {}, {}, {}, {u"1"_s, u"3"_s, u"2"_s, u"4"_s}},
        {false, u"väst"_s, {}, {}, {}, {u"1"_s, u"4"_s}},
        {false, {}, u"A"_s, {}, u"Eva"_s, {u"1"_s}},
        {false, {}, {}, u"Ej aktiv"_s, {}, {}},
        {true, {}, {}, u"Ej aktiv"_s, {}, {u"2"_s}},
        {true, {}, {}, {}, u"Olle"_s, {u"3"_s}},
    };
    for (const Fall& f : fall) {
        Kundurval u;
        u.medEjAktiva = f.medEjAktiva;
        u.Distrikt = f.distrikt;
        u.Kundgrupp = f.grupp;
        u.Kundtyp = f.typ;
        u.Saljare = f.saljare;
        EXPECT_EQ(nummer(valjkunder(s(), u)), f.vantade)
            << f.medEjAktiva << f.distrikt.toStdString() << f.typ.toStdString();
    }
}

class OmsattningDb : public KundDb {
protected:
    // Stores one invoice in the named table under a fresh invoice number. The table name is put
    // into the statement text because SQL parameters can carry values but not identifiers. An
    // empty klient means the session's own client.
    void faktura(const char* tabell, const QString& nr, const QString& datum, const char* belopp,
                 const QString& klient = {}) {
        miljo->kor(QStringLiteral(
                       "INSERT INTO %1 (clientid, Fakturanummer, Kundnummer, Fakturadatum, Fakturabelopp) "
                       "VALUES (?, ?, ?, ?, ?)")
                       .arg(QLatin1String(tabell)),
                   {klient.isEmpty() ? s().klientid : klient, QString::number(++fakturor_), nr, datum,
                    QString::fromLatin1(belopp)});
    }
    // Shared by both tables, so no two invoices in a test get the same number.
    int fakturor_ = 0;
};

// Both ends of the period count: the invoice on 2010-01-01 and the one on 2010-06-18 are in, those
// a day outside are not. Current invoices lie in Kundres and archived ones in kundresark, and the
// turnover is the sum of both.
TEST_F(OmsattningDb, OmsattningenArAretsFakturorFramTillArbetsdagen) {
    s().arsborjan = u"2010-01-01"_s;
    kund(u"K1"_s, u"Anna Färg"_s);
    kund(u"K2"_s, u"Bertil Måleri"_s);
    faktura("Kundres", u"K1"_s, u"2010-01-01"_s, "100");
    // A customer number in lower case still belongs to K1.
    faktura("Kundres", u"k1"_s, u"2010-06-18"_s, "50.5");
    faktura("Kundres", u"K1"_s, u"2010-06-19"_s, "1000");
    faktura("Kundres", u"K1"_s, u"2009-12-31"_s, "7");
    faktura("kundresark", u"K1"_s, u"2010-03-01"_s, "12195");
    // Another client's invoices for the same customer number must stay out, in both tables.
    faktura("Kundres", u"K1"_s, u"2010-02-01"_s, "999", u"ANNAN"_s);
    faktura("kundresark", u"K1"_s, u"2010-02-01"_s, "999", u"ANNAN"_s);

    // The raw value counts ten-thousandths of a krona: 100 + 50.5 = 150.5 gives 1505000. The 1000
    // is dated too late and the 7 too early.
    EXPECT_EQ(kundfordran(s(), u"K1"_s), Money::franRa(1505000));
    EXPECT_EQ(kundfordranarkiv(s(), u"K1"_s), Money::kronor(12195));
    EXPECT_EQ(kundfordran(s(), u"K2"_s), Money());
    const QList<Kundrad> rader = valjkunder(s(), Kundurval{}, true);
    ASSERT_EQ(rader.size(), 2);
    // 150.5 from Kundres plus 12195 from the archive is 12345.5. Anna sorts before Bertil, so K1
    // is the first row.
    EXPECT_EQ(rader[0].omsattning, Money::franRa(123455000));
    EXPECT_EQ(rader[1].omsattning, Money());

    // No fiscal-year start: every invoice up to the work date.
    s().arsborjan.clear();
    // The 7 from 2009 now counts too, giving 12352.5; the invoice after the work date is still
    // left out.
    EXPECT_EQ(valjkunder(s(), Kundurval{}, true)[0].omsattning, Money::franRa(123525000));
    EXPECT_EQ(kundfordran(s(), u"K1"_s) + kundfordranarkiv(s(), u"K1"_s), Money::franRa(123525000));
}

// ---------------------------------------------------------------- page layouts

class Kundlistor : public ::testing::Test {
protected:
    // c is built from s, so s has to stay declared before c: members are constructed in
    // declaration order.
    Kundlistor() : c(s) {
        s.ftglogonamn = u"Färghuset AB"_s;
        s.arbetsdatum = u"2010-06-18"_s;
    }
    // Makes n customers named "Kund 1", "Kund 2" and so on, numbered from 101. The common prefix
    // is what namnrader looks for. With levadress each gets a first delivery line, which selects
    // the taller block in the complete list.
    static QList<Kundrad> kunder(int n, bool levadress = false) {
        QList<Kundrad> k;
        for (int i = 1; i <= n; ++i) {
            Kundrad r;
            r.Kundnamn = u"Kund %1"_s.arg(i);
            r.Kundnummer = QString::number(100 + i);
            r.Adress1 = u"Gata %1"_s.arg(i);
            r.Postnummer = u"411 01"_s;
            r.Ort = u"Göteborg"_s;
            r.Telefon = u"031-%1"_s.arg(i);
            if (levadress) r.Levadress1 = u"Lager %1"_s.arg(i);
            k << r;
        }
        return k;
    }
    // The y of every text t on page n.
    QList<int> yn(int n, const QString& t) const {
        QList<int> y;
        for (const Ritpost& p : c.dokument().texter(n))
            if (p.text == t) y << ty(p);
        return y;
    }
    // The y of each customer name on the page, in drawing order and with repeats kept, so labels
    // side by side give the same value several times. The space after "Kund" keeps headings such
    // as "Kundlista" and "Kundnr" out.
    QList<int> namnrader(int sida) const {
        QList<int> y;
        for (const Ritpost& p : c.dokument().texter(sida))
            if (p.text.startsWith(u"Kund "_s)) y << ty(p);
        return y;
    }
    Session s;
    Rityta c;
};

// A block without delivery address takes 2340, so the fifth starts at 1800 + 4 * 2340 = 11160.
// With a delivery address it takes 3060, and the fourth and last on the page starts at 1800 + 3 *
// 3060 = 10980.
TEST_F(Kundlistor, KomplettaListanFemEllerFyraBlockPerSida) {
    ritakomplettlista(s, c, kunder(6));
    ASSERT_EQ(c.antalsidor(), 2);
    EXPECT_EQ(namnrader(1), (QList<int>{1800, 4140, 6480, 8820, 11160}));
    EXPECT_EQ(namnrader(2), (QList<int>{1800}));
    // The heading moves to x 9000 on the following pages.
    auto x = [&](int sida, const QString& t) { return tx(*hitta(c.dokument().texter(sida), t)); };
    EXPECT_EQ(x(1, u"Kundlista"_s), 8400);
    EXPECT_EQ(x(1, u"2010-06-18"_s), 8400);
    EXPECT_EQ(x(2, u"Kundlista"_s), 9000);
    EXPECT_EQ(x(2, u"2010-06-18"_s), 9000);
    EXPECT_EQ(x(2, u"Färghuset AB"_s), 1200);

    // The same surface is drawn on again: each list starts a new document, so the page count does
    // not add up across calls.
    ritakomplettlista(s, c, kunder(5, true));
    ASSERT_EQ(c.antalsidor(), 2);
    EXPECT_EQ(namnrader(1), (QList<int>{1800, 4860, 7920, 10980}));

    // The last customer filling a page begins no further page.
    ritakomplettlista(s, c, kunder(5));
    EXPECT_EQ(c.antalsidor(), 1);
}

TEST_F(Kundlistor, KomplettaListansBlock) {
    QList<Kundrad> k = kunder(2);
    k[0].Levadress2 = u"Syns inte"_s; // no first delivery line: the short block
    k[0].Rabatt = 2.5;
    k[0].omsattning = Money::franRa(123455000);
    k[1].Levadress1 = u"Lager"_s;
    ritakomplettlista(s, c, k);
    const QList<Ritpost> t = c.dokument().texter(1);
    // Gives position and weight as one string, such as "1200,1800 fet", or "saknas" when hitta
    // finds no such text. A text that ought to be absent can then be checked like the rest.
    auto pos = [&](const QString& text) {
        const Ritpost* p = hitta(t, text);
        return p ? u"%1,%2%3"_s.arg(tx(*p)).arg(ty(*p)).arg(p->typsnitt.fet ? u" fet"_s : QString())
                 : u"saknas"_s;
    };
    EXPECT_EQ(pos(u"Kund 1"_s), u"1200,1800 fet"_s);
    EXPECT_EQ(pos(u"101"_s), u"5280,2040"_s);
    EXPECT_EQ(pos(u"Göteborg"_s), u"2400,2520"_s);
    EXPECT_EQ(pos(u"Rabatt     : 2,5"_s), u"6600,2040"_s);
    EXPECT_EQ(pos(u"Kreditdagar: 0"_s), u"6600,1800"_s);
    EXPECT_EQ(pos(u"Omsättning(Ink.moms)  "_s), u"6600,3480"_s);
    EXPECT_EQ(pos(u"12 345,50"_s), u"9000,3480"_s);
    EXPECT_EQ(pos(u"Levadress2    : Syns inte"_s), u"saknas"_s);
    // The second block starts 2340 below the first; its delivery lines and rule follow the long block.
    EXPECT_EQ(pos(u"Kund 2"_s), u"1200,4140 fet"_s);
    EXPECT_EQ(pos(u"Levadress1    : Lager"_s), u"1200,6060"_s);
    // Once the first delivery line is filled in, the others are printed with their captions even
    // when empty.
    EXPECT_EQ(pos(u"Levadress3    : "_s), u"1200,6540"_s);
    // The rule is a text of 85 underscores. It lies 1800 below the top of a short block (1800 +
    // 1800 = 3600) and 2640 below that of a long one (4140 + 2640 = 6780).
    EXPECT_EQ(yn(1, QString(85, u'_')), (QList<int>{3600, 6780}));
    // No turnover is printed as zero, not left blank, and sits 1680 below the block's top in both
    // block heights.
    EXPECT_EQ(pos(u"0,00"_s), u"9000,5820"_s);
}

TEST_F(Kundlistor, EnkellistanTolvPerSida) {
    ritaenkellista(s, c, kunder(12));
    EXPECT_EQ(c.antalsidor(), 1);
    ritaenkellista(s, c, kunder(13));
    ASSERT_EQ(c.antalsidor(), 2);
    QList<int> toppar;
    // Rows are 1080 apart, so the twelfth starts at 2100 + 11 * 1080 = 13980.
    for (int k = 0; k < 12; ++k)
        toppar << 2100 + 1080 * k;
    EXPECT_EQ(namnrader(1), toppar);
    EXPECT_EQ(namnrader(2), (QList<int>{2100}));
    // The first page has the company heading and two column headings, the second only four column headings.
    QStringList forsta, andra;
    // The first customer row starts at 2100, so everything down to 1800 is heading. The texts are
    // gathered in drawing order, which the comparison depends on.
    for (const Ritpost& p : c.dokument().texter(1))
        if (ty(p) <= 1800) forsta << u"%1@%2"_s.arg(p.text).arg(tx(p));
    for (const Ritpost& p : c.dokument().texter(2))
        if (ty(p) <= 1800) andra << u"%1@%2"_s.arg(p.text).arg(tx(p));
    EXPECT_EQ(forsta, (QStringList{u"Färghuset AB@1200"_s, u"2010-06-18@9000"_s, u"Kundnamn@1200"_s,
                                   u"Kundnummer@5400"_s}));
    EXPECT_EQ(andra,
              (QStringList{u"Kundnamn@1200"_s, u"Kundnummer@5400"_s, u"Telefon@6600"_s, u"Telefax@9300"_s}));
    const QList<Ritpost> t = c.dokument().texter(1);
    EXPECT_EQ(ty(*hitta(t, u"Tel:031-1"_s)), 2100);
    EXPECT_EQ(tx(*hitta(t, u"Göteborg"_s)), 1800);
    EXPECT_EQ(hitta(t, u"Kund 1"_s)->typsnitt.storlek, 10);
    EXPECT_EQ(hitta(t, u"101"_s)->typsnitt.storlek, 8.25);
    EXPECT_EQ(yn(1, QString(110, u'_')).value(0), 2940);
}

// Rows are 240 apart: the 52nd lies at 2100 + 51 * 240 = 14340. The column headings return on the
// second page, the company name does not.
TEST_F(Kundlistor, TelefonlistanFemtiotvaRaderPerSida) {
    ritatelefonlista(s, c, kunder(53));
    ASSERT_EQ(c.antalsidor(), 2);
    EXPECT_EQ(namnrader(1).size(), 52);
    EXPECT_EQ(namnrader(1).last(), 14340);
    EXPECT_EQ(namnrader(2), (QList<int>{2100}));
    for (int sida : {1, 2}) {
        EXPECT_EQ(yn(sida, u"Kundnr"_s), (QList<int>{1800})) << sida;
        EXPECT_TRUE(hitta(c.dokument().texter(sida), u"Kundnr"_s)->typsnitt.fet);
    }
    EXPECT_EQ(yn(2, u"Färghuset AB"_s), QList<int>{});
}

TEST_F(Kundlistor, EtiketterKolumnerOchRader) {
    // Draws n customers with n labels to a row, which makes exactly one row, and returns the left
    // edge of each label. Three to a row stand 3240 apart, two 5400.
    auto vansterkanter = [&](int n) {
        ritaetiketter(c, kunder(n), n, 36, a4HojdTwips);
        QList<int> x;
        for (const Ritpost& p : c.dokument().texter(1))
            if (p.text.startsWith(u"Kund "_s)) x << tx(p);
        return x;
    };
    EXPECT_EQ(vansterkanter(3), (QList<int>{1200, 4440, 7680}));
    EXPECT_EQ(vansterkanter(2), (QList<int>{1200, 6600}));
    EXPECT_EQ(vansterkanter(1), (QList<int>{1200}));

    // Seven customers three to a row: two full rows and one label of a third.
    ritaetiketter(c, kunder(7), 3, 36, a4HojdTwips);
    // A label length of 36 gives rows 2160 apart, that is 60 for each unit of length, with the
    // first name at 60.
    EXPECT_EQ(namnrader(1), (QList<int>{60, 60, 60, 2220, 2220, 2220, 4380}));
    const Ritpost* ort = hitta(c.dokument().texter(1), u"Göteborg"_s);
    EXPECT_EQ(tx(*ort), 1200 + 840);
    EXPECT_EQ(ty(*ort), 60 + 720);

    // A label length that cannot be laid out draws nothing.
    c.startdokument();
    EXPECT_FALSE(ritaetiketter(c, kunder(3), 3, 0, a4HojdTwips));
    EXPECT_TRUE(c.dokument().tomt());
}

// ---------------------------------------------------------------- the window

class KundUtskrifterDb : public KundDb {
protected:
    // The windows must be registered before fonster() can open one by name. The number series
    // carries the period of fiscal year 2010, whose first day the window is expected to load.
    void SetUp() override {
        KundDb::SetUp();
        registreraKundfonster();
        s().rakenskapsid = u"2010"_s;
        serie(u"Nästa verifnummer 2010"_s, 1, u"2010-01-01 2010-12-31"_s);
    }
    // The windows go before the base class takes down the environment they work in. A window the
    // test never opened comes back as null, which delete accepts.
    void TearDown() override {
        for (const char* namn : {"Kund_utskrifter", "skriv"})
            delete oppetFonster(QLatin1String(namn), s());
        KundDb::TearDown();
    }
    // The reference stays valid until TearDown deletes the window.
    Kund_utskrifter& fonster() {
        auto* f = qobject_cast<Kund_utskrifter*>(oppnaFonster(u"Kund_utskrifter"_s, s()));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // A click on the check box's square, as the user ticks it.
    static void kryssa(QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    // A preview window that exists but is hidden does not count as shown.
    bool forhandsvisas() {
        const QWidget* w = oppetFonster(u"skriv"_s, s());
        return w && w->isVisible();
    }
};

TEST_F(KundUtskrifterDb, FonstretsStartvarden) {
    // A wrong year start is planted here, so the check further down proves that opening the window
    // replaces it.
    s().arsborjan = u"1999-01-01"_s;
    Kund_utskrifter& f = fonster();
    EXPECT_EQ(f.from->text(), u"a"_s);
    EXPECT_EQ(f.tom->text(), u"ÖÖ"_s);
    EXPECT_TRUE(f.namnordning->isChecked());
    EXPECT_TRUE(f.forhandsgranska->isChecked());
    EXPECT_FALSE(f.eja->isChecked());
    EXPECT_EQ(f.from->maxLength(), 20);
    // The load reads the fiscal year's first day, where the turnover starts.
    EXPECT_EQ(s().arsborjan, u"2010-01-01"_s);
    QTest::keyClick(f.from, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.tom);
}

TEST_F(KundUtskrifterDb, ForhandsgranskningEllerDirektTillSkrivaren) {
    kund(u"1"_s, u"Anna Färg"_s);
    miljo->kor(
        u"INSERT INTO Kundres (clientid, Kundnummer, Fakturadatum, Fakturabelopp) VALUES (?, '1', '2010-02-01', 400)"_s,
        {s().klientid});
    Kund_utskrifter& f = fonster();
    // Has to exist before the click, since it holds only what is printed during its lifetime. With
    // the preview ticked it must stay empty.
    Inspelning insp;
    QTest::mouseClick(f.samtligautskrift, Qt::LeftButton);
    EXPECT_TRUE(insp.dokument.isEmpty());
    ASSERT_TRUE(forhandsvisas());
    auto* skrivfonster = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s()));
    // The amount shows that the window asked for the turnover along with the selection.
    EXPECT_NE(hitta(skrivfonster->vsPrinter->dokument().texter(1), u"400,00"_s), nullptr);

    kryssa(f.forhandsgranska);
    QTest::mouseClick(f.Telefonutskrift, Qt::LeftButton);
    // Printing directly also puts away the preview left from the previous click.
    EXPECT_FALSE(forhandsvisas());
    ASSERT_EQ(insp.dokument.size(), 1);
    EXPECT_NE(hitta(insp.dokument[0].texter(1), u"Anna Färg"_s), nullptr);
}

TEST_F(KundUtskrifterDb, TomtUrvalSkriverIngenting) {
    // The only customer is inactive, so the window's default selection comes out empty.
    kund(u"1"_s, u"Anna Färg"_s, {u"Kundtyp"_s}, {u"Ej aktiv"_s});
    Kund_utskrifter& f = fonster();
    Inspelning insp;
    for (QPushButton* b : {f.samtligautskrift, f.enkellista, f.Telefonutskrift, f.Ettikett}) {
        QTest::mouseClick(b, Qt::LeftButton);
        // Toggling after each click makes the four buttons alternate between preview and printer;
        // neither route may open a window, print a page or show a message.
        kryssa(f.forhandsgranska);
    }
    EXPECT_TRUE(insp.dokument.isEmpty());
    EXPECT_FALSE(forhandsvisas());
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

// A label is placed only where its whole length fits. The seventh row ends at 13020 + 2160 =
// 15180, while an eighth would end at 17340, past the sheet's 16838. Seven rows of three take 21
// labels and leave three for the second page.
TEST_F(KundUtskrifterDb, EtiketterPaInspelningenBryterSidaEfterSjuRader) {
    s().ftgetikettantalibredd = 3;
    s().ftgetikettlangd = 36;
    // The names are padded to two digits so that name order equals number order; otherwise "Kund
    // 10" would come before "Kund 2".
    for (int i = 1; i <= 24; ++i)
        kund(QString::number(100 + i), u"Kund %1"_s.arg(i, 2, 10, QLatin1Char('0')));
    Kund_utskrifter& f = fonster();
    kryssa(f.forhandsgranska);
    Inspelning insp;
    insp.sidhojd = 16838;
    QTest::mouseClick(f.Ettikett, Qt::LeftButton);
    ASSERT_EQ(insp.dokument.size(), 1);
    const Dokument& d = insp.dokument[0];
    ASSERT_EQ(d.antalsidor(), 2);
    QList<int> rader, kolumner;
    for (const Ritpost& p : d.texter(1)) {
        if (!p.text.startsWith(u"Kund "_s)) continue;
        // Each row and column position is kept once, in the order it first appears.
        if (!rader.contains(ty(p))) rader << ty(p);
        if (!kolumner.contains(tx(p))) kolumner << tx(p);
    }
    EXPECT_EQ(rader, (QList<int>{60, 2220, 4380, 6540, 8700, 10860, 13020}));
    EXPECT_EQ(kolumner, (QList<int>{1200, 4440, 7680}));
    QStringList andra;
    for (const Ritpost& p : d.texter(2))
        if (p.text.startsWith(u"Kund "_s)) andra << u"%1@%2,%3"_s.arg(p.text).arg(tx(p)).arg(ty(p));
    EXPECT_EQ(andra, (QStringList{u"Kund 22@1200,60"_s, u"Kund 23@4440,60"_s, u"Kund 24@7680,60"_s}));

    // A shorter sheet breaks sooner.
    insp.sidhojd = 8000;
    QTest::mouseClick(f.Ettikett, Qt::LeftButton);
    // On a sheet of 8000 the third row ends at 6540 and a fourth would end at 8700. That leaves
    // nine labels a page, and 24 labels need three pages.
    EXPECT_EQ(insp.dokument.last().antalsidor(), 3);
}

// The number of labels across is given, so the length is the only thing lacking. The user gets a
// message and nothing is printed.
TEST_F(KundUtskrifterDb, EtiketterUtanEtikettlangdSagerTill) {
    s().ftgetikettantalibredd = 3;
    kund(u"1"_s, u"Anna Färg"_s);
    Kund_utskrifter& f = fonster();
    kryssa(f.forhandsgranska);
    Inspelning insp;
    QTest::mouseClick(f.Ettikett, Qt::LeftButton);
    EXPECT_TRUE(insp.dokument.isEmpty());
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Ettikettlängd saknas i företagsuppgifterna."_s});
}

} // namespace
