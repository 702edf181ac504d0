// The sales statistics: the shared report frame (money columns, totals of the printed figures, page break),
// the selections of the thirteen statistics, and the window that chooses and runs them.
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/foretagsfil.h"
#include "core/leverans.h"
#include "core/talformat.h"
#include "leveransfall.h"
#include "printing/forhandsgranskning.h"
#include "printing/utskriftsenhet.h"
#include "schema/tabeller.h"
#include "statistics/fonster/orderstat.h"
#include "statistics/statistik.h"
#include "testmiljo.h"

#include "core/fonster/fonsterdelar.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class StatistikDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
        s().arbetsdatum = u"2010-06-18"_s;
        duk = std::make_unique<Rityta>(s());
        sattForhandsvisare([this](Session&) { return duk.get(); });
        dialogtest::rensaVisade();
    }
    void TearDown() override {
        sattForhandsvisare({});
        duk.reset();
        DbTest::TearDown();
    }
    // One archived line.
    void arkiv(const QString& datum, const QString& kund, const QString& prod, const QString& grupp,
               double antal, double apris, double inpris, const QString& typ = u"Faktura"_s,
               const QString& varref = {}, const QString& kundnamn = {}, const QString& faktnr = u"1"_s,
               double prisfaktor = 1) {
        rad(u"Orderarkiv"_s,
            {u"Regdatum"_s, u"Kundnummer"_s, u"Produktnummer"_s, u"pgrupp"_s, u"Antal"_s, u"apris"_s,
             u"Inpris"_s, u"Rakningstyp"_s, u"Varreferens"_s, u"Kundnamn"_s, u"Rakningsnummer"_s,
             u"Prisfaktor"_s, u"Produktnamn"_s},
            {datum, kund, prod, grupp, antal, apris, inpris, typ, varref, kundnamn, faktnr, prisfaktor,
             u"Namn "_s + prod});
    }
    Statistikval period() {
        Statistikval v;
        v.from = u"2010-01-01"_s;
        v.tom = u"2010-12-31"_s;
        v.ht = u"2"_s;
        return v;
    }
    QList<Ritpost> sida(int n) { return duk->dokument().texter(n); }
    // A copy: the page's list of texts is made for each call.
    std::optional<Ritpost> hitta(int sidan, const QString& text) {
        for (const Ritpost& p : duk->dokument().texter(sidan))
            if (p.text == text) return p;
        return std::nullopt;
    }
    // The texts drawn on a line (y in twips = 57 x line), left to right.
    QStringList linje(int sidan, int rad) {
        QList<Ritpost> pa;
        for (const Ritpost& p : duk->dokument().texter(sidan))
            if (std::lround(mmTillTwips(p.pos.y())) == 57 * rad) pa.append(p);
        std::sort(pa.begin(), pa.end(),
                  [](const Ritpost& a, const Ritpost& b) { return a.pos.x() < b.pos.x(); });
        QStringList t;
        for (const Ritpost& p : pa)
            t << p.text;
        return t;
    }
    // The rows of a page from a line on, five lines apart, each row's texts joined by "|" (empty texts left
    // out), up to the first line without texts or the rule of the totals.
    QStringList rader(int sidan, int forsta) {
        QStringList ut;
        for (int rad = forsta;; rad += 5) {
            QStringList t = linje(sidan, rad);
            t.removeAll(QString());
            if (t.isEmpty() || t[0] == QString(60, u'_')) return ut;
            ut << t.join(u'|');
        }
    }
    std::unique_ptr<Rityta> duk;
};

// ------------------------------------------------------------------------------------ the frame

TEST_F(StatistikDb, TotalernaSummerarDeTrycktaBeloppenOchMarginalen) {
    // 1 234,567 and 1 000,004 print as 1 234,57 and 1 000,00; the profit as 234,57.
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 1, 1234.567, 1000.004);
    arkiv(u"2010-03-02"_s, u"K1"_s, u"P2"_s, u"20"_s, 1, 200, 199); // margin 0,5 %
    arkiv(u"2010-03-03"_s, u"K1"_s, u"P3"_s, u"30"_s, 1, 0, 5);     // no sales: no margin
    ASSERT_TRUE(prodgrstat(s(), period()));
    EXPECT_EQ(linje(1, 35), (QStringList{u"Prod.gr."_s, u"Försäljn."_s, u"Inköp"_s, u"Förtjänst"_s}));
    QStringList rader;
    for (int r : {40, 45, 50})
        rader << linje(1, r).join(u'|');
    rader.sort();
    EXPECT_EQ(rader, (QStringList{u"10|1 234,57|1 000,00|234,57|19,00"_s, u"20|200,00|199,00|1,00|,50"_s,
                                  u"30|0,00|5,00|-5,00"_s}));
    // Rule on line 52 (55 - 3), totals on 61.
    EXPECT_EQ(linje(1, 52), QStringList{QString(60, u'_')});
    EXPECT_EQ(linje(1, 61),
              (QStringList{u"Totalt "_s, u"1 434,57"_s, u"1 204,00"_s, u"230,57"_s, u"16,07"_s}));
    EXPECT_EQ(hitta(1, u"Statistik"_s)->typsnitt.storlek, 18);
    EXPECT_NE(hitta(1, u"Period : 2010-01-01 - 2010-12-31"_s), std::nullopt);
}

TEST_F(StatistikDb, BeloppenAvrundasEnGangFranDenExaktaSumman) {
    // 0,25 x 10,0199 = 2,504975 and 0,5 x 10,0099 = 5,00495: a rounding to four decimals first would make
    // them 2,51 and 5,01.
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 0.25, 10.0199, 10.0199);
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P2"_s, u"20"_s, 0.5, 10.0099, 2);
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P3"_s, u"30"_s, -0.5, 10.0099, 0); // a credit rounds as its sale
    ASSERT_TRUE(prodgrstat(s(), period()));
    EXPECT_EQ(linje(1, 40).mid(0, 4), (QStringList{u"10"_s, u"2,50"_s, u"2,50"_s, u"0,00"_s}));
    EXPECT_EQ(linje(1, 45).mid(0, 4), (QStringList{u"20"_s, u"5,00"_s, u"1,00"_s, u"4,00"_s}));
    EXPECT_EQ(linje(1, 50).mid(0, 2), (QStringList{u"30"_s, u"-5,00"_s}));
    EXPECT_EQ(linje(1, 61).mid(0, 4), (QStringList{u"Totalt "_s, u"2,50"_s, u"3,50"_s, u"-1,00"_s}));
}

// Four lines whose sales add up to exactly -276,135 and whose purchases to exactly 1 836,365. Added up as
// floating-point numbers they give -276,13 or -276,14 and 1 836,36 or 1 836,37 by the order they are read
// in; each of three groups holds them in one of these orders.
struct Arkivrad {
    double antal, prisfaktor, apris, inpris;
};
constexpr Arkivrad linjer[] = {{7, 0.5, -7760.94, 9563.49},
                               {0.5, 1, -9299.34, 3583.63},
                               {-1, 0.5, 8973.58, -72.08},
                               {1, 1, 36023.615, -33463.705}};
constexpr int ordningar[3][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}};

// The three groups hold the four lines, each written in its order and on dates in that order (so
// that a read by date takes them as written); then lines are rewritten, which moves them to the end of the
// table on PostgreSQL. Every statistic that sums the lines' amounts prints the same figures for each group,
// the exact sums rounded once, halves away from zero, before and after.
TEST_F(StatistikDb, SummornaArExaktaHurRadernaAnLases) {
    for (const char* k : {"K1", "K2", "K3"})
        rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s},
            {QString::fromLatin1(k), u"Kund "_s + QString::fromLatin1(k)});
    for (const char* p : {"P1", "P2", "P3"})
        rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Leverantor"_s}, {QString::fromLatin1(p), u"LEV"_s});

    // What tells the three groups apart in a statistic; the rest is the same for all lines.
    enum class Nyckel { Produkt, Grupp, Referens, Kund };
    const struct {
        const char* namn;
        bool (*statistik)(Session&, const Statistikval&);
        Nyckel nyckel;
        int forsta;
    } fall[] = {
        {"1 per grupp", kundstatgrupp, Nyckel::Grupp, 55},
        {"2 per produkt", kundstatprod, Nyckel::Produkt, 60},
        {"3 per faktura", kundstatrad, Nyckel::Produkt, 64},
        {"4 per grupp", prodgrstat, Nyckel::Grupp, 40},
        {"5 per produkt", prodgrstatprod, Nyckel::Produkt, 40},
        {"7 per grupp", gruppvarref, Nyckel::Grupp, 55},
        {"8 per referens", sammvarref, Nyckel::Referens, 40},
        {"9 per kund", vemsomharkopt, Nyckel::Kund, 40},
        {"10 per produkt", kundstatlevprod, Nyckel::Produkt, 60},
        {"11 per kund", kundforsstat, Nyckel::Kund, 40},
    };
    for (const auto& f : fall) {
        miljo->kor(u"DELETE FROM Orderarkiv"_s);
        for (int g = 0; g < 3; ++g) {
            const QString n = QString::number(g + 1);
            const auto var = [&](Nyckel k, const QString& fore) {
                return fore + (f.nyckel == k ? n : u"1"_s);
            };
            for (int i = 0; i < 4; ++i) {
                const Arkivrad& l = linjer[ordningar[g][i]];
                arkiv(u"2010-03-0%1"_s.arg(i + 1), var(Nyckel::Kund, u"K"_s), var(Nyckel::Produkt, u"P"_s),
                      var(Nyckel::Grupp, u"G"_s), l.antal, l.apris, l.inpris, u"Faktura"_s,
                      var(Nyckel::Referens, u"R"_s), var(Nyckel::Kund, u"Kund K"_s), u"1"_s, l.prisfaktor);
            }
        }
        arkiv(u"2011-01-01"_s, u"K1"_s, u"P1"_s, u"G1"_s, 3, 1.1, 0.7); // after the period
        Statistikval v = period();
        v.kundnr = f.nyckel == Nyckel::Grupp || f.nyckel == Nyckel::Produkt ? u"K1"_s : QString();
        if (f.statistik == gruppvarref) v.kundnr = u"R1"_s;
        v.prodnummer = u"P1"_s;
        v.salj = u"LEV"_s;
        v.ht.clear();
        for (const char* fore : {"", "omskrivna "}) {
            ASSERT_TRUE(f.statistik(s(), v)) << fore << f.namn;
            const QStringList r = rader(1, f.forsta);
            ASSERT_EQ(r.size(), 3) << fore << f.namn << r.join(u'\n').toStdString();
            for (const QString& t : r)
                EXPECT_TRUE(t.contains(u"|-276,14|1 836,37|-2 112,51|"_s))
                    << fore << f.namn << ": " << t.toStdString();
            miljo->kor(
                u"UPDATE Orderarkiv SET Antal = Antal WHERE Regdatum IN ('2011-01-01', '2010-03-01')"_s);
        }
    }
}

// An invoice that leaves part of a line as a back order archives the line as printed, its full quantity
// and its Rest, and the back order is archived again when it is invoiced: every statistic counts what each
// line delivered and charged. Group 1 is an order of 3 of which 1 is delivered first (Rest 2) and 2 on the
// back order's invoice; group 2 a line without Rest and one with a Rest below 0, which count their whole
// quantity; group 3 a text line, which has a Rest and no product number and, charged like any line for what
// it delivered, counts Antal less Rest too.
TEST_F(StatistikDb, StatistikernaRaknarDetVarjeFakturaLevererade) {
    for (const char* k : {"K1", "K2", "K3"})
        rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s},
            {QString::fromLatin1(k), u"Kund "_s + QString::fromLatin1(k)});
    for (const char* p : {"P1", "P2"})
        rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Leverantor"_s, u"Konto"_s},
            {QString::fromLatin1(p), u"LEV"_s, u"3010"_s});
    enum class Nyckel { Produkt, Grupp, Referens, Kund };
    const struct {
        int grupp;
        const char* faktura;
        double antal;
        QVariant rest;
        bool produkt;
    } linjer[] = {
        {1, "1", 3, 2.0, true},  {1, "2", 2, 0.0, true},  {2, "3", 4, QVariant(), true},
        {2, "3", 1, -2.0, true}, {3, "1", 6, 1.0, false},
    };
    const struct {
        const char* namn;
        bool (*statistik)(Session&, const Statistikval&);
        Nyckel nyckel;
        int forsta;
        QStringList rader;
    } fall[] = {
        {"1 per grupp",
         kundstatgrupp,
         Nyckel::Grupp,
         55,
         {u"G1|30,00|12,00|18,00|60,00"_s, u"G2|50,00|20,00|30,00|60,00"_s, u"G3|50,00|20,00|30,00|60,00"_s}},
        {"2 per produkt",
         kundstatprod,
         Nyckel::Produkt,
         60,
         {u"5|50,00|20,00|30,00|60,00"_s, u"P1|3|30,00|12,00|18,00|60,00"_s,
          u"P2|5|50,00|20,00|30,00|60,00"_s}},
        {"3 per faktura",
         kundstatrad,
         Nyckel::Produkt,
         64,
         {u"1|5|50,00|20,00|30,00|60,00"_s, u"P1|1|1|10,00|4,00|6,00|60,00"_s,
          u"P1|2|2|20,00|8,00|12,00|60,00"_s, u"P2|3|5|50,00|20,00|30,00|60,00"_s}},
        {"4 per grupp",
         prodgrstat,
         Nyckel::Grupp,
         40,
         {u"G1|30,00|12,00|18,00|60,00"_s, u"G2|50,00|20,00|30,00|60,00"_s, u"G3|50,00|20,00|30,00|60,00"_s}},
        {"5 per produkt",
         prodgrstatprod,
         Nyckel::Produkt,
         40,
         {u"5|50,00|20,00|30,00|60,00"_s, u"P1|3|30,00|12,00|18,00|60,00"_s,
          u"P2|5|50,00|20,00|30,00|60,00"_s}},
        {"7 per grupp",
         gruppvarref,
         Nyckel::Grupp,
         55,
         {u"G1|30,00|12,00|18,00|60,00"_s, u"G2|50,00|20,00|30,00|60,00"_s, u"G3|50,00|20,00|30,00|60,00"_s}},
        {"8 per referens",
         sammvarref,
         Nyckel::Referens,
         40,
         {u"R1|30,00|12,00|18,00|60,00"_s, u"R2|50,00|20,00|30,00|60,00"_s, u"R3|50,00|20,00|30,00|60,00"_s}},
        {"9 per kund",
         vemsomharkopt,
         Nyckel::Kund,
         40,
         {u"Kund K1|3|30,00|12,00|18,00|60,00"_s, u"Kund K2|5|50,00|20,00|30,00|60,00"_s}},
        {"10 per produkt",
         kundstatlevprod,
         Nyckel::Produkt,
         60,
         {u"P1|3|30,00|12,00|18,00|60,00"_s, u"P2|5|50,00|20,00|30,00|60,00"_s}},
        {"11 per kund",
         kundforsstat,
         Nyckel::Kund,
         40,
         {u"K2|Kund K2|50,00|20,00|30,00|60,00"_s, u"K3|Kund K3|50,00|20,00|30,00|60,00"_s,
          u"K1|Kund K1|30,00|12,00|18,00|60,00"_s}},
        {"12 per rad",
         Kontostat,
         Nyckel::Produkt,
         60,
         {u"P1|Namn P1|3010|1|2010-03-01|10,00"_s, u"P1|Namn P1|3010|2|2010-03-02|20,00"_s,
          u"P2|Namn P2|3010|3|2010-03-03|40,00"_s, u"P2|Namn P2|3010|3|2010-03-04|10,00"_s}},
    };
    for (const auto& f : fall) {
        miljo->kor(u"DELETE FROM Orderarkiv"_s);
        int dag = 0;
        for (const auto& l : linjer) {
            const QString n = QString::number(l.grupp);
            const auto var = [&](Nyckel k, const QString& fore) {
                return fore + (f.nyckel == k ? n : u"1"_s);
            };
            const QString produkt = l.produkt ? var(Nyckel::Produkt, u"P"_s) : QString();
            rad(u"Orderarkiv"_s,
                {u"Regdatum"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s, u"Produktnamn"_s,
                 u"pgrupp"_s, u"Varreferens"_s, u"Rakningsnummer"_s, u"Rakningstyp"_s, u"Ordning"_s,
                 u"Antal"_s, u"Rest"_s, u"Prisfaktor"_s, u"apris"_s, u"Inpris"_s},
                {u"2010-03-0%1"_s.arg(++dag), var(Nyckel::Kund, u"K"_s), var(Nyckel::Kund, u"Kund K"_s),
                 produkt, l.produkt ? u"Namn "_s + produkt : u"Text"_s, var(Nyckel::Grupp, u"G"_s),
                 var(Nyckel::Referens, u"R"_s), QString::fromLatin1(l.faktura), u"Faktura"_s, dag, l.antal,
                 l.rest, 1.0, 10.0, 4.0});
        }
        Statistikval v = period();
        v.kundnr = f.nyckel == Nyckel::Grupp || f.nyckel == Nyckel::Produkt ? u"K1"_s : QString();
        if (f.statistik == gruppvarref) v.kundnr = u"R1"_s;
        v.prodnummer = u"P1"_s;
        v.salj = u"LEV"_s;
        v.kontonr = u"3010"_s;
        v.ht.clear();
        ASSERT_TRUE(f.statistik(s(), v)) << f.namn;
        EXPECT_EQ(rader(1, f.forsta), f.rader) << f.namn;
    }
}

// The statistics count an archived line by the same rule as the sale that charged it, on both databases:
// every case of the rule's table, credit lines with a Rest and a Rest left NULL among them.
TEST_F(StatistikDb, DetArkiveradeAntaletFoljerForsaljningensRegel) {
    const QList<Leveransfall>& fall = leveransfall();
    for (int i = 0; i < fall.size(); ++i)
        rad(u"Orderarkiv"_s, {u"Regdatum"_s, u"Produktnummer"_s, u"Ordning"_s, u"Antal"_s, u"Rest"_s},
            {u"2010-03-01"_s, fall[i].produktnummer, i, fall[i].antal,
             fall[i].rest ? QVariant(*fall[i].rest) : QVariant(QMetaType(QMetaType::Double))});
    const Resultat r = serverlasning(
        s(), u"SELECT Ordning, %1 AS levererat FROM Orderarkiv ORDER BY Ordning"_s.arg(levereradMangdSql()));
    ASSERT_TRUE(r.ok()) << qPrintable(r.fel());
    ASSERT_EQ(r.antal(), fall.size());
    for (int i = 0; i < fall.size(); ++i) {
        SCOPED_TRACE(fall[i].namn);
        EXPECT_DOUBLE_EQ(r.tal(i, u"levererat"_s), fall[i].levererat);
        EXPECT_DOUBLE_EQ(levereradMangd(fall[i].antal, fall[i].rest.value_or(0)), fall[i].levererat);
    }
}

// Statistic 6 sums the older archive file's lines in its work table the same way: the four lines above, in
// three groups of one seller's customer, each group's lines written in another order.
TEST_F(StatistikDb, SaljstatistikensSummorArExakta) {
    const QString foretag = foretagsfilvag(s());
    ASSERT_FALSE(foretag.isEmpty());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(foretag).absolutePath()));
    // Runs statements with their values on a file of its own.
    const auto skriv = [](const QString& fil, const QList<std::pair<QString, QVariantList>>& satser) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"aldrefil"_s);
            db.setDatabaseName(fil);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const auto& [sql, varden] : satser) {
                q.prepare(sql);
                for (const QVariant& v : varden)
                    q.addBindValue(v);
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            }
        }
        QSqlDatabase::removeDatabase(u"aldrefil"_s);
    };
    QList<std::pair<QString, QVariantList>> arkivet{
        {u"CREATE TABLE orderarkiv (\"räkningsdatum\" TEXT, produktgrupp TEXT, kundnummer TEXT, antal REAL, "
         u"prisfaktor REAL, apris REAL, inpris REAL)"_s,
         {}}};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 4; ++i) {
            const auto& l = linjer[ordningar[g][i]];
            arkivet.append({u"INSERT INTO orderarkiv VALUES (?, ?, 'K1', ?, ?, ?, ?)"_s,
                            {u"2010-03-0%1"_s.arg(i + 1), u"G%1"_s.arg(g + 1), l.antal, l.prisfaktor, l.apris,
                             l.inpris}});
        }
    skriv(foretag.chopped(4) + u"a.mdb"_s, arkivet);
    skriv(foretag, {{u"CREATE TABLE kundreg (kundnummer TEXT, \"säljare\" TEXT)"_s, {}},
                    {u"INSERT INTO kundreg VALUES ('K1', 'S1')"_s, {}}});
    Statistikval v = period();
    v.salj = u"S1"_s;
    ASSERT_TRUE(prodgrstatsalj(s(), v));
    const QStringList r = rader(1, 40);
    ASSERT_EQ(r.size(), 3) << r.join(u'\n').toStdString();
    for (const QString& t : r)
        EXPECT_TRUE(t.contains(u"|-276,14|1 836,37|-2 112,51|"_s)) << t.toStdString();
}

// A quantity or price factor counts as the decimal of its fifteen significant digits, to nine decimals, on
// both databases: a third times three is 0,999999999 and not the 1 that floating-point arithmetic makes of
// it, and the decimals that 0,1 + 0,2 or a quantity of a million and a half carry beyond that count for
// nothing.
TEST_F(StatistikDb, AntalOchPrisfaktorRaknasSomDecimaltal) {
    const struct {
        const char* grupp;
        double antal, prisfaktor, apris;
        const char* forsaljning;
    } fall[] = {
        {"A", 1.0 / 3, 3, 1000.005, "1 000,00"},
        {"B", 0.1 + 0.2, 1, 0.05, "0,02"},
        {"C", 1000000.5, 1, 0.0015, "1 500,00"},
        {"D", -1000000.5, 1, 0.0015, "-1 500,00"},
        {"E", 0.1234567894, 1, 100000000, "12 345 678,90"},
        {"F", 2, 1e-10, 1000, "0,00"},
    };
    for (const auto& f : fall)
        arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, QString::fromLatin1(f.grupp), f.antal, f.apris, 0,
              u"Faktura"_s, {}, {}, u"1"_s, f.prisfaktor);
    ASSERT_TRUE(prodgrstat(s(), period()));
    const QStringList r = rader(1, 40);
    ASSERT_EQ(r.size(), qsizetype(std::size(fall)));
    for (qsizetype i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i].section(u'|', 0, 1),
                  QString::fromLatin1(fall[i].grupp) + u'|' + QString::fromUtf8(fall[i].forsaljning));
}

TEST_F(StatistikDb, SidbrytningEfterRad240UtanRubrikerPaNastaSida) {
    for (int i = 0; i < 42; ++i)
        arkiv(u"2010-03-01"_s, u"K1"_s, u"P"_s, u"G%1"_s.arg(i, 2, 10, QLatin1Char('0')), 1, 10, 5);
    ASSERT_TRUE(gruppvarref(s(), period())); // from line 55: 38 rows on the first page
    EXPECT_EQ(linje(1, 240).value(0), u"G37"_s);
    EXPECT_EQ(linje(2, 18).value(0), u"G38"_s);
    EXPECT_EQ(hitta(2, u"Prod.gr."_s), std::nullopt);
    EXPECT_EQ(linje(2, 33).value(0), u"G41"_s);
    EXPECT_EQ(linje(2, 35), QStringList{QString(60, u'_')});
    EXPECT_EQ(linje(2, 44).value(0), u"Totalt "_s);
}

TEST_F(StatistikDb, TomtUrvalRitarIngentingOchLamnarForhandsgranskningen) {
    duk->startdokument();
    duk->visatext(u"förra"_s, 100, 100);
    duk->slutdokument();
    Statistikval v = period();
    v.from = u"2010-12-31"_s;
    v.tom = u"2010-01-01"_s; // later first day than last
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 1, 10, 5);
    for (auto* stat : {kundstatgrupp, prodgrstat, prodgrstatprod, gruppvarref, sammvarref, kundforsstat})
        EXPECT_FALSE(stat(s(), v));
    EXPECT_NE(hitta(1, u"förra"_s), std::nullopt);
}

TEST(Statistik, PrefixregelnOchKalenderarsregeln) {
    // The count decides between the groups that begin with the code's first characters and the code itself.
    struct Fall {
        const char *prodgr, *ht;
        bool prefix;
        const char* varde;
    } fall[] = {
        {"12", "2", true, "12%"},
        {"1234", "2", true, "12%"},
        {"12", "0", false, "12"},
        {"12", "01", false, "12"},
        {"", "2", true, "%"},
    };
    for (const Fall& f : fall) {
        const auto g = prefixvillkor(Backend::SQLite, QString::fromLatin1(f.prodgr), QString::fromLatin1(f.ht));
        ASSERT_TRUE(g) << f.prodgr << f.ht;
        EXPECT_EQ(g->sql == u" AND pgrupp = ?"_s, !f.prefix) << f.prodgr << f.ht;
        EXPECT_EQ(g->varden, QList<QVariant>{QString::fromLatin1(f.varde)}) << f.prodgr << f.ht;
    }
    EXPECT_FALSE(prefixvillkor(Backend::SQLite, u"12"_s, u"x"_s));

    EXPECT_EQ(kalenderarsregel(u"ZK2010"_s, u"2009-07-01"_s, u"2010-03-31"_s), u"2009-03-31"_s);
    EXPECT_EQ(kalenderarsregel(u"ZK2010"_s, u"2010-03-31"_s, u"2009-07-01"_s), u"2010-07-01"_s);
    EXPECT_FALSE(kalenderarsregel(u"Brisko"_s, u"2009-07-01"_s, u"2010-03-31"_s));
    EXPECT_FALSE(kalenderarsregel(u"zk"_s, u"2009-07-01"_s, u"2010-03-31"_s));
    EXPECT_FALSE(kalenderarsregel(u"ZK"_s, u"2009-07-01"_s, u"201"_s));
}

// ------------------------------------------------------------------------------------ the statistics

TEST_F(StatistikDb, GruppstatistikKassaKreditOchBada) {
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 2, 100, 60, u"Kvitto"_s);
    arkiv(u"2010-03-01"_s, u"K2"_s, u"P1"_s, u"10"_s, 1, 100, 60, u"Faktura"_s);
    arkiv(u"2010-12-31"_s, u"K2"_s, u"P2"_s, u"20"_s, 1, 50, 20, u"Faktura"_s); // the last day counts
    arkiv(u"2011-01-01"_s, u"K2"_s, u"P2"_s, u"20"_s, 1, 50, 20, u"Faktura"_s);
    rad(u"Orderarkiv"_s, {u"Regdatum"_s, u"pgrupp"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s},
        {u"2010-03-01"_s, u"10"_s, 9, 100, 1}, u"ANNAN"_s);
    struct Fall {
        Statistikval::Inklusive val;
        const char* total;
    } fall[] = {{Statistikval::Inklusive::Kassa, "200,00"},
                {Statistikval::Inklusive::Kredit, "150,00"},
                {Statistikval::Inklusive::Bada, "350,00"}};
    for (const Fall& f : fall) {
        Statistikval v = period();
        v.inklusive = f.val;
        v.kundnr = u"K7"_s; // only printed
        ASSERT_TRUE(prodgrstat(s(), v));
        const int sista = f.val == Statistikval::Inklusive::Kassa ? 51 : 56; // one row or two
        EXPECT_EQ(linje(1, sista).value(1), QString::fromLatin1(f.total)) << f.total;
        EXPECT_NE(hitta(1, u"Kundnr: K7"_s), std::nullopt);
    }
}

TEST_F(StatistikDb, PerKundProduktHopparOverNollforsaljningOchVisarKundblocket) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Adress1"_s, u"Postnummer"_s, u"Ort"_s},
        {u"K1"_s, u"Måleri AB"_s, u"Gatan 1"_s, u"12345"_s, u"Orten"_s});
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 3, 10, 5);
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P2"_s, u"10"_s, 1, 10, 5);
    arkiv(u"2010-03-02"_s, u"K1"_s, u"P2"_s, u"10"_s, -1, 10, 5); // sold and credited
    arkiv(u"2010-03-01"_s, u"K2"_s, u"P3"_s, u"10"_s, 1, 10, 5);
    Statistikval v = period();
    v.kundnr = u"K1"_s;
    ASSERT_TRUE(kundstatprod(s(), v));
    EXPECT_EQ(linje(1, 60), (QStringList{u"P1"_s, u"3"_s, u"30,00"_s, u"15,00"_s, u"15,00"_s, u"50,00"_s}));
    EXPECT_TRUE(linje(1, 65).isEmpty()); // P2 added up to nothing
    EXPECT_EQ(linje(1, 71).value(1), u"30,00"_s);
    EXPECT_NE(hitta(1, u"Måleri AB"_s), std::nullopt);
    EXPECT_NE(hitta(1, u"12345 Orten"_s), std::nullopt);
    EXPECT_EQ(std::lround(mmTillTwips(hitta(1, u"K1"_s)->pos.y())), 1140);

    // Statistic 1 without a customer: every customer, no customer block.
    v.kundnr.clear();
    ASSERT_TRUE(kundstatgrupp(s(), v));
    EXPECT_EQ(linje(1, 55).value(1), u"40,00"_s);
    EXPECT_EQ(hitta(1, u"Måleri AB"_s), std::nullopt);
}

TEST_F(StatistikDb, RadsammanstallningPerFakturaOchGruppprefix) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {u"K1"_s, u"Ett AB"_s});
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"12"_s, 1, 10, 5, u"Faktura"_s, {}, {}, u"100"_s);
    arkiv(u"2010-03-05"_s, u"K1"_s, u"P1"_s, u"12A"_s, 2, 10, 5, u"Faktura"_s, {}, {}, u"101"_s);
    arkiv(u"2010-03-05"_s, u"K1"_s, u"P9"_s, u"13"_s, 2, 10, 5, u"Faktura"_s, {}, {}, u"101"_s);
    Statistikval v = period();
    v.kundnr = u"K1"_s;
    v.prodgr = u"12"_s;
    ASSERT_TRUE(kundstatrad(s(), v));
    QStringList rader{linje(1, 64).mid(0, 3).join(u'|'), linje(1, 69).mid(0, 3).join(u'|')};
    rader.sort();
    EXPECT_EQ(rader, (QStringList{u"P1|100|1"_s, u"P1|101|2"_s}));
    EXPECT_EQ(hitta(1, u"P9"_s), std::nullopt);
    EXPECT_NE(hitta(1, u"Prodgr: 12"_s), std::nullopt);
}

TEST_F(StatistikDb, VarReferensOchVemHarKopt) {
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 1, 100, 50, u"Faktura"_s, u"ANNA"_s, u"Bygg AB"_s);
    arkiv(u"2010-03-01"_s, u"K2"_s, u"P1"_s, u"10"_s, 2, 100, 50, u"Faktura"_s, u"BO"_s, u"Adam AB"_s);
    arkiv(u"2010-03-01"_s, u"K3"_s, u"P2"_s, u"20"_s, 1, 10, 5, u"Faktura"_s, u"CARL"_s, u"Cesar AB"_s);
    Statistikval v = period();
    ASSERT_TRUE(sammvarref(s(), v));
    EXPECT_EQ(linje(1, 40).value(0), u"ANNA"_s);
    EXPECT_EQ(linje(1, 45).value(0), u"BO"_s);
    EXPECT_EQ(linje(1, 50), (QStringList{u"CARL"_s, u"10,00"_s, u"5,00"_s, u"5,00"_s, u"50,00"_s}));
    // A customer group left in its box: sales only, zero purchase and profit in the totals.
    v.kg = u"X"_s;
    ASSERT_TRUE(sammvarref(s(), v));
    EXPECT_EQ(linje(1, 40), (QStringList{u"ANNA"_s, u"100,00"_s}));
    EXPECT_EQ(linje(1, 61).mid(1, 3), (QStringList{u"310,00"_s, u"0,00"_s, u"0,00"_s}));

    v = period();
    v.kundnr = u"BO"_s;
    ASSERT_TRUE(gruppvarref(s(), v));
    EXPECT_EQ(linje(1, 55).value(1), u"200,00"_s);
    EXPECT_NE(hitta(1, u"BO"_s), std::nullopt);

    v = period();
    v.prodnummer = u"P1"_s;
    ASSERT_TRUE(vemsomharkopt(s(), v));
    EXPECT_EQ(linje(1, 40).mid(0, 3), (QStringList{u"Adam AB"_s, u"2"_s, u"200,00"_s}));
    EXPECT_EQ(linje(1, 45).value(0), u"Bygg AB"_s);
    EXPECT_NE(hitta(1, u"Köpare av P1"_s), std::nullopt);
    // An archived text line has no product number: an empty box selects nothing, not the text lines.
    arkiv(u"2010-03-01"_s, u"K1"_s, {}, {}, 0, 0, 0, u"Faktura"_s, {}, u"Bygg AB"_s);
    duk->startdokument();
    duk->visatext(u"förra"_s, 100, 100);
    duk->slutdokument();
    v.prodnummer.clear();
    EXPECT_FALSE(vemsomharkopt(s(), v));
    EXPECT_NE(hitta(1, u"förra"_s), std::nullopt);
}

TEST_F(StatistikDb, KundrankningMedKundgruppOchReskontrasumma) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Kundgrupp"_s}, {u"K1"_s, u"Ett AB"_s, u"A"_s});
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Kundgrupp"_s}, {u"K2"_s, u"Två AB"_s, u"B"_s});
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 1, 100, 50, u"Faktura"_s, {}, u"Ett AB"_s);
    arkiv(u"2010-03-01"_s, u"K2"_s, u"P1"_s, u"10"_s, 3, 100, 50, u"Faktura"_s, {}, u"Två AB"_s);
    rad(u"Kundres"_s, {u"Kundnummer"_s, u"Fakturanummer"_s, u"Fakturadatum"_s, u"Fakturabelopp"_s},
        {u"K1"_s, u"1"_s, u"2010-03-01"_s, 12500});
    rad(u"kundresark"_s, {u"Kundnummer"_s, u"Fakturanummer"_s, u"Fakturadatum"_s, u"Fakturabelopp"_s},
        {u"K1"_s, u"2"_s, u"2010-04-01"_s, 0.5});
    Statistikval v = period();
    ASSERT_TRUE(kundforsstat(s(), v));
    EXPECT_EQ(linje(1, 40).mid(0, 3), (QStringList{u"K2"_s, u"Två AB"_s, u"300,00"_s})); // best first
    EXPECT_EQ(linje(1, 45).value(0), u"K1"_s);

    v.kg = u"A"_s;
    ASSERT_TRUE(kundforsstat(s(), v));
    EXPECT_EQ(linje(1, 40), (QStringList{u"K1"_s, u"Ett AB"_s, u"100,00"_s}));
    EXPECT_EQ(linje(1, 51), (QStringList{u"Totalt "_s, u"100,00"_s, u"0,00"_s, u"0,00"_s, u",00"_s}));
    v.kg = u"a"_s; // the group is compared exactly
    ASSERT_TRUE(kundforsstat(s(), v));
    EXPECT_TRUE(linje(1, 40).isEmpty());

    v = period();
    ASSERT_TRUE(Kundresstat(s(), v));
    EXPECT_EQ(linje(1, 40), (QStringList{u"K2"_s, u"Två AB"_s, u"0"_s}));
    EXPECT_EQ(linje(1, 45), (QStringList{u"K1"_s, u"Ett AB"_s, u"12500,5"_s}));
    EXPECT_EQ(linje(1, 56), (QStringList{u"Totalt "_s, u"12 500,50"_s}));

    QString nr = u"K1'x"_s;
    EXPECT_EQ(raknakundgrupp(s(), nr, u"A"_s)->svar, u"Nej"_s);
    EXPECT_EQ(nr, u"K1Ö"_s);
}

// The rankings read each customer's group, name and ledger sums with the ranking itself; they find the same
// register row as a lookup of the customer would: the number compared without regard to letter case, and
// an archived number with an apostrophe looked up as the number up to it followed by "Ö".
TEST_F(StatistikDb, KundrankningenHittarRegistretsKundSomUppslagetGor) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Kundgrupp"_s}, {u"KA"_s, u"Stora A AB"_s, u"A"_s});
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Kundgrupp"_s}, {u"K3Ö"_s, u"Tre AB"_s, u"A"_s});
    arkiv(u"2010-03-01"_s, u"ka"_s, u"P1"_s, u"10"_s, 2, 100, 50, u"Faktura"_s, {}, u"Arkivnamn A"_s);
    arkiv(u"2010-03-01"_s, u"K3'x"_s, u"P1"_s, u"10"_s, 1, 100, 50, u"Faktura"_s, {}, u"Arkivnamn 3"_s);
    rad(u"Kundres"_s, {u"Kundnummer"_s, u"Fakturanummer"_s, u"Fakturadatum"_s, u"Fakturabelopp"_s},
        {u"KA"_s, u"1"_s, u"2010-03-01"_s, 10});
    rad(u"kundresark"_s, {u"Kundnummer"_s, u"Fakturanummer"_s, u"Fakturadatum"_s, u"Fakturabelopp"_s},
        {u"ka"_s, u"2"_s, u"2010-03-02"_s, 2.25});
    rad(u"kundresark"_s, {u"Kundnummer"_s, u"Fakturanummer"_s, u"Fakturadatum"_s, u"Fakturabelopp"_s},
        {u"K3'x"_s, u"3"_s, u"2011-01-01"_s, 99}); // outside the period

    Statistikval v = period();
    v.kg = u"A"_s;
    ASSERT_TRUE(kundforsstat(s(), v));
    EXPECT_EQ(linje(1, 40).mid(0, 3), (QStringList{u"ka"_s, u"Arkivnamn A"_s, u"200,00"_s}));
    EXPECT_EQ(linje(1, 45).mid(0, 3), (QStringList{u"K3'x"_s, u"Arkivnamn 3"_s, u"100,00"_s}));

    ASSERT_TRUE(Kundresstat(s(), v));
    EXPECT_EQ(linje(1, 40), (QStringList{u"ka"_s, u"Stora A AB"_s, u"12,25"_s}));
    EXPECT_EQ(linje(1, 45), (QStringList{u"K3'x"_s, u"Tre AB"_s, u"0"_s}));

    v.kg = u"B"_s;
    ASSERT_TRUE(Kundresstat(s(), v));
    EXPECT_TRUE(linje(1, 40).isEmpty());
}

// The archive has an index for each kind of selection the statistics make besides the period: the
// customer's lines and the product's lines, each by company and date.
TEST_F(StatistikDb, ArkivetHarIndexPaKundOchProdukt) {
    const bool pg = serverbackend(s()) == Backend::PostgreSQL;
    const Resultat r = serverlasning(
        s(), pg ? u"SELECT indexdef AS def FROM pg_indexes WHERE tablename = 'orderarkiv'"_s
                : u"SELECT sql AS def FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Orderarkiv'"_s);
    QStringList index;
    for (int i = 0; i < r.antal(); ++i)
        index << r.text(i, u"def"_s).toLower().remove(u" nulls first"_s).remove(u'"').remove(u' ');
    for (const QString& kolumner : {u"(clientid,kundnummer,regdatum)"_s, u"(clientid,produktnummer,regdatum)"_s})
        EXPECT_TRUE(std::any_of(index.begin(), index.end(),
                                [&](const QString& d) { return d.contains(kolumner); }))
            << qPrintable(kolumner) << " i " << qPrintable(index.join(u" | "_s));
}

TEST_F(StatistikDb, StatistikernaRorInteSessionensAktuellaKund) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Kundgrupp"_s, u"Adress1"_s},
        {u"K1"_s, u"Ett AB"_s, u"A"_s, u"Gatan 1"_s});
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Kundgrupp"_s}, {u"K2"_s, u"Två AB"_s, u"B"_s});
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 1, 100, 50, u"Faktura"_s, {}, u"Ett AB"_s);
    arkiv(u"2010-03-01"_s, u"K2"_s, u"P1"_s, u"10"_s, 3, 100, 50, u"Faktura"_s, {}, u"Två AB"_s);
    arkiv(u"2010-03-01"_s, u"K9"_s, u"P1"_s, u"10"_s, 2, 100, 50, u"Faktura"_s, {}, u"Borta AB"_s);
    // The order window's customer, which no statistic may replace.
    s().aktkundnummer = u"K7"_s;
    s().aktkundnamn = u"Kunden i ordern"_s;
    s().aktkundgrupp = u"Z"_s;
    s().aktkundadress1 = u"Ordergatan 7"_s;
    const auto oforandrad = [this] {
        EXPECT_EQ(s().aktkundnummer, u"K7"_s);
        EXPECT_EQ(s().aktkundnamn, u"Kunden i ordern"_s);
        EXPECT_EQ(s().aktkundgrupp, u"Z"_s);
        EXPECT_EQ(s().aktkundadress1, u"Ordergatan 7"_s);
    };

    Statistikval v = period();
    v.kundnr = u"K1"_s;
    ASSERT_TRUE(kundstatgrupp(s(), v));
    EXPECT_NE(hitta(1, u"Ett AB"_s), std::nullopt); // the block shows the statistic's customer
    EXPECT_NE(hitta(1, u"Gatan 1"_s), std::nullopt);
    oforandrad();

    v = period();
    v.kg = u"B"_s;
    ASSERT_TRUE(kundforsstat(s(), v));
    EXPECT_EQ(linje(1, 40).mid(0, 2), (QStringList{u"K2"_s, u"Två AB"_s}));
    oforandrad();

    // Statistic 13 prints each row's own name; a customer missing from the register gets none, not the
    // name of the row before it.
    v = period();
    ASSERT_TRUE(Kundresstat(s(), v));
    EXPECT_EQ(linje(1, 40).mid(0, 2), (QStringList{u"K2"_s, u"Två AB"_s}));
    EXPECT_EQ(linje(1, 45).value(0), u"K9"_s);
    EXPECT_FALSE(linje(1, 45).contains(u"Två AB"_s));
    EXPECT_EQ(linje(1, 50).mid(0, 2), (QStringList{u"K1"_s, u"Ett AB"_s}));
    oforandrad();

    // A register that cannot be read ends statistic 13 with a message, before any row is printed.
    dialogtest::rensaVisade();
    ASSERT_TRUE(raderatabell(s(), u"Kundreg"_s));
    Kundresstat(s(), v);
    EXPECT_TRUE(linje(1, 40).isEmpty());
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Kundregistret kunde inte läsas."_s});
    oforandrad();
}

// A customer number that no customer has prints nothing and says so: the lookup of the customer block would
// otherwise take the next customer by number and print its name and address over the lines of another.
TEST_F(StatistikDb, PerKundstatistikForOkandKundSagerAttKundenSaknas) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {u"K1"_s, u"Ett AB"_s});
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {u"K3"_s, u"Tre AB"_s});
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Leverantor"_s}, {u"P1"_s, u"LEV"_s});
    // K2 has archived lines but is no longer in the register.
    for (const QString& kund : {u"K1"_s, u"K2"_s})
        arkiv(u"2010-03-01"_s, kund, u"P1"_s, u"10"_s, 1, 10, 5);
    struct Fall {
        const char* namn;
        bool (*statistik)(Session&, const Statistikval&);
    } fall[] = {{"1", kundstatgrupp}, {"2", kundstatprod}, {"3", kundstatrad}, {"10", kundstatlevprod}};
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        duk->startdokument();
        duk->visatext(u"förra"_s, 100, 100);
        duk->slutdokument();
        dialogtest::rensaVisade();
        Statistikval v = period();
        v.salj = u"LEV"_s;
        v.kundnr = u"K2"_s;
        EXPECT_FALSE(f.statistik(s(), v));
        EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Kunden finns inte registrerad !!!"_s});
        EXPECT_NE(hitta(1, u"förra"_s), std::nullopt);
        EXPECT_EQ(hitta(1, u"Tre AB"_s), std::nullopt);

        // The number as the server compares it: letter case does not count.
        dialogtest::rensaVisade();
        v.kundnr = u"k1"_s;
        ASSERT_TRUE(f.statistik(s(), v));
        EXPECT_NE(hitta(1, u"Ett AB"_s), std::nullopt);
        EXPECT_TRUE(dialogtest::visade().isEmpty());
    }
}

TEST_F(StatistikDb, KontostatistikPerRadOchLeverantor) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {u"K1"_s, u"Ett AB"_s});
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Konto"_s, u"Leverantor"_s}, {u"P1"_s, u"3010"_s, u"LEV1"_s});
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Konto"_s, u"Leverantor"_s}, {u"P2"_s, u"3020"_s, u"LEV2"_s});
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 1, 10, 5, u"Faktura"_s, {}, {}, u"9"_s);
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 2, 10, 5, u"Faktura"_s, {}, {}, u"10"_s);
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P2"_s, u"10"_s, 2, 10, 5, u"Faktura"_s, {}, {}, u"10"_s);
    Statistikval v = period();
    v.kontonr = u"3010"_s;
    ASSERT_TRUE(Kontostat(s(), v));
    EXPECT_EQ(linje(1, 60),
              (QStringList{u"P1"_s, u"Namn P1"_s, u"3010"_s, u"10"_s, u"2010-03-01"_s, u"20,00"_s}));
    EXPECT_EQ(linje(1, 65).value(3), u"9"_s); // invoice numbers sort as text
    EXPECT_EQ(linje(1, 76), (QStringList{u"Totalt "_s, u"30,00"_s}));

    v = period();
    v.kundnr = u"K1"_s;
    v.salj = u"LEV2"_s;
    ASSERT_TRUE(kundstatlevprod(s(), v));
    EXPECT_EQ(linje(1, 60).mid(0, 3), (QStringList{u"P2"_s, u"2"_s, u"20,00"_s}));
    EXPECT_NE(hitta(1, u"Leverantör : LEV2"_s), std::nullopt);
}

// Rows that tie on what a statistic sorts by come in the order of their keys, whatever order the database
// keeps them in: stored backwards here, and the first of them rewritten afterwards, which moves it to the
// end of the table on PostgreSQL.
class FullOrdningDb : public StatistikDb {
protected:
    // The first column of n rows from line forsta on, a row every five lines.
    QStringList forstaKolumnen(int forsta, int n) {
        QStringList t;
        for (int i = 0; i < n; ++i)
            t << linje(1, forsta + 5 * i).value(0);
        return t;
    }
};

TEST_F(FullOrdningDb, GrupperRankningOchFakturarader) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {u"K0"_s, u"AB"_s});
    const QStringList nummer{u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s};
    for (const QString& n : nummer) {
        // Group G<n> and customer K<n> each sell 100 in all; P1 is on invoice 10<n> of customer K0.
        arkiv(u"2010-03-01"_s, u"K"_s + n, u"P9"_s, u"G"_s + n, 1, 100, 50, u"Faktura"_s, {}, u"AB"_s);
        arkiv(u"2010-03-01"_s, u"K0"_s, u"P1"_s, u"X"_s, 1, 1, 1, u"Faktura"_s, {}, u"AB"_s, u"10"_s + n);
    }
    miljo->kor(u"UPDATE Orderarkiv SET Antal = Antal WHERE pgrupp = 'G7' OR Rakningsnummer = '107'"_s);
    const QStringList stigande{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s};
    auto med = [&stigande](const QString& fore) {
        QStringList t;
        for (const QString& n : stigande)
            t << fore + n;
        return t;
    };
    const struct {
        const char* namn;
        bool (*statistik)(Session&, const Statistikval&);
        QString kundnr;
        int forsta;
        QStringList rader;
    } fall[] = {
        {"4 per grupp", prodgrstat, {}, 40, med(u"G"_s)},
        {"3 per faktura", kundstatrad, u"K0"_s, 64, QStringList(7, u"P1"_s)},
        {"11 kunder lika", kundforsstat, {}, 40, med(u"K"_s)},
        {"13 kunder lika", Kundresstat, {}, 40, med(u"K"_s)},
    };
    for (const auto& f : fall) {
        Statistikval v = period();
        v.kundnr = f.kundnr;
        v.kg.clear();
        ASSERT_TRUE(f.statistik(s(), v)) << f.namn;
        EXPECT_EQ(forstaKolumnen(f.forsta, int(f.rader.size())), f.rader) << f.namn;
    }
    // Statistic 3 goes on by invoice number within a product.
    Statistikval v = period();
    v.kundnr = u"K0"_s;
    ASSERT_TRUE(kundstatrad(s(), v));
    QStringList fakturor;
    for (int i = 0; i < 7; ++i)
        fakturor << linje(1, 64 + 5 * i).value(1);
    EXPECT_EQ(fakturor, med(u"10"_s));
}

TEST_F(FullOrdningDb, TommaVardenSorterasLikaPaBadaDatabaserna) {
    // Written first, so that the order rows were written in cannot put them right: a line without a group
    // (its group row goes first, as the empty text would), and a customer whose lines of the period carry
    // no price (sales of nothing, a null sum: ranked after every customer with sales).
    const QVariant tom;
    const QStringList kolumner{u"Regdatum"_s,   u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s,
                               u"pgrupp"_s,     u"Antal"_s,      u"apris"_s,    u"Inpris"_s,
                               u"Prisfaktor"_s, u"Rakningstyp"_s};
    rad(u"Orderarkiv"_s, kolumner,
        {u"2010-03-01"_s, u"K3"_s, u"Tre AB"_s, u"P1"_s, tom, 1, tom, tom, 1, u"Faktura"_s});
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"G2"_s, 1, 100, 50, u"Faktura"_s, {}, u"Ett AB"_s);
    arkiv(u"2010-03-01"_s, u"K2"_s, u"P1"_s, u"G1"_s, 3, 100, 50, u"Faktura"_s, {}, u"Två AB"_s);
    for (const QString& nr : {u"K3"_s, u"K1"_s, u"K2"_s})
        rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {nr, u"AB "_s + nr});
    miljo->kor(u"UPDATE Orderarkiv SET Antal = Antal WHERE Kundnummer = 'K3'"_s);
    const struct {
        const char* namn;
        bool (*statistik)(Session&, const Statistikval&);
        QStringList rader;
    } fall[] = {
        // The row of no group shows no group, only its figures (nothing sold, 0,00).
        {"4 per grupp", prodgrstat, {u"0,00"_s, u"G1"_s, u"G2"_s}},
        {"11 rankning", kundforsstat, {u"K2"_s, u"K1"_s, u"K3"_s}},
        {"13 rankning", Kundresstat, {u"K2"_s, u"K1"_s, u"K3"_s}},
    };
    for (const auto& f : fall) {
        Statistikval v = period();
        ASSERT_TRUE(f.statistik(s(), v)) << f.namn;
        QStringList forsta;
        for (const QString& r : rader(1, 40))
            forsta << r.section(u'|', 0, 0);
        EXPECT_EQ(forsta, f.rader) << f.namn;
    }
}

TEST_F(FullOrdningDb, KontostatistikensRaderIFakturansOrdning) {
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Konto"_s}, {u"P1"_s, u"3010"_s});
    for (int ordning : {3, 1, 2})
        rad(u"Orderarkiv"_s,
            {u"Regdatum"_s, u"Produktnummer"_s, u"Produktnamn"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s,
             u"Rakningstyp"_s, u"Rakningsnummer"_s, u"Ordning"_s},
            {u"2010-03-01"_s, u"P1"_s, u"Rad %1"_s.arg(ordning), 1, 10, 1, u"Faktura"_s, u"5"_s, ordning});
    miljo->kor(u"UPDATE Orderarkiv SET Antal = Antal WHERE Ordning = 3"_s);
    Statistikval v = period();
    v.kontonr = u"3010"_s;
    ASSERT_TRUE(Kontostat(s(), v));
    QStringList namn;
    for (int i = 0; i < 3; ++i)
        namn << linje(1, 60 + 5 * i).value(1);
    EXPECT_EQ(namn, (QStringList{u"Rad 1"_s, u"Rad 2"_s, u"Rad 3"_s}));
}

// Lines that share their invoice and position (an archive written by hand or by an older program) come by
// product, date, name and amount on both databases, not in the order they were written.
TEST_F(FullOrdningDb, KontostatistikensLikaPlaceradeRaderIProduktordning) {
    for (const QString& p : {u"P2"_s, u"P1"_s})
        rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Konto"_s}, {p, u"3010"_s});
    const struct {
        const char* produkt;
        const char* namn;
        int apris;
    } skrivna[] = {{"P2", "Rad C", 10}, {"P1", "Rad B", 30}, {"P1", "Rad B", 20}, {"P1", "Rad A", 40}};
    for (const auto& r : skrivna)
        rad(u"Orderarkiv"_s,
            {u"Regdatum"_s, u"Produktnummer"_s, u"Produktnamn"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s,
             u"Rakningstyp"_s, u"Rakningsnummer"_s, u"Ordning"_s},
            {u"2010-03-01"_s, QString::fromLatin1(r.produkt), QString::fromLatin1(r.namn), 1, r.apris, 1,
             u"Faktura"_s, u"5"_s, 1});
    miljo->kor(u"UPDATE Orderarkiv SET Antal = Antal WHERE Produktnamn = 'Rad A'"_s);
    Statistikval v = period();
    v.kontonr = u"3010"_s;
    ASSERT_TRUE(Kontostat(s(), v));
    QStringList rader;
    for (int i = 0; i < 4; ++i) {
        const QStringList l = linje(1, 60 + 5 * i);
        rader << l.value(0) + u' ' + l.value(1) + u' ' + l.value(5);
    }
    EXPECT_EQ(rader, (QStringList{u"P1 Rad A 40,00"_s, u"P1 Rad B 20,00"_s, u"P1 Rad B 30,00"_s,
                                  u"P2 Rad C 10,00"_s}));
}

// A group code selects every group that begins with it, also those that go on with å, ä or ö, which sort
// after z; an empty code selects every group.
TEST_F(StatistikDb, GruppkodenTarMedGrupperSomFortsatterMedAaAeOe) {
    rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s}, {u"K1"_s, u"Ett AB"_s});
    const QStringList grupper{u"F"_s,  u"F1"_s, u"FZZ"_s, u"FÅ"_s, u"Fä2"_s,
                              u"FÖ"_s, u"E"_s,  u"G"_s,   u"Ö"_s};
    for (const QString& g : grupper)
        arkiv(u"2010-03-01"_s, u"K1"_s, u"P"_s + g, g, 1, 10, 5, u"Faktura"_s, {}, u"Ett AB"_s);
    // The products on the rows from the first row line down to the rule.
    const auto produkter = [&](int forsta) {
        QStringList p;
        for (int rad = forsta; !linje(1, rad).isEmpty() && linje(1, rad)[0] != QString(60, u'_'); rad += 5)
            p << linje(1, rad)[0];
        p.sort();
        return p;
    };
    const QStringList allaF{u"PF"_s, u"PF1"_s, u"PFZZ"_s, u"PFÅ"_s, u"PFÖ"_s, u"PFä2"_s};
    struct Fall {
        const char* prodgr;
        QStringList produkter;
    } fall[] = {
        {"F", allaF},
        {"f", allaF},
        {"FÅ", {u"PFÅ"_s}},
        {"", {u"PE"_s, u"PF"_s, u"PF1"_s, u"PFZZ"_s, u"PFÅ"_s, u"PFÖ"_s, u"PFä2"_s, u"PG"_s, u"PÖ"_s}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.prodgr);
        Statistikval v = period();
        v.prodgr = QString::fromUtf8(f.prodgr);
        // Statistic 5: the whole code is the prefix.
        ASSERT_TRUE(prodgrstatprod(s(), v));
        EXPECT_EQ(produkter(40), f.produkter);
        // Statistic 3: as many characters as the count says.
        v.kundnr = u"K1"_s;
        v.ht = QString::number(v.prodgr.size());
        if (!v.prodgr.isEmpty()) {
            ASSERT_TRUE(kundstatrad(s(), v));
            EXPECT_EQ(produkter(64), f.produkter);
        }
        // Statistic 11: one customer, whose sales are those of the groups chosen.
        v.kundnr.clear();
        ASSERT_TRUE(kundforsstat(s(), v));
        EXPECT_EQ(linje(1, 40).value(2), u"%1,00"_s.arg(10 * f.produkter.size()));
    }
}

// Statistic 12 over two pages, every row and the total pinned: each archived line of the period whose
// product (of this company) is booked on the account, in the text order of the invoice numbers; a line
// without an amount prints none.
TEST_F(StatistikDb, KontostatistikensRaderOchSidor) {
    const auto nummer = [](int i) { return u"P%1"_s.arg(i, 2, 10, QChar(u'0')); };
    const auto konto = [](int i) { return i % 4 < 2 ? u"3010"_s : u"3020"_s; };
    for (int i = 0; i < 40; ++i)
        rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Konto"_s}, {nummer(i), konto(i)});
    rad(u"Produktreg"_s, {u"Prodnummer"_s, u"Konto"_s}, {nummer(2), u"3010"_s}, u"ANNAN"_s);
    struct Rad {
        QString faktnr, prod, datum;
        std::optional<Money> summa;
    };
    QList<Rad> vantade;
    for (int r = 0; r < 90; ++r) {
        const int prod = r % 40;
        const QString faktnr = QString::number((r * 37) % 97 + 1);
        const QString datum = r % 10 == 9 ? u"2011-01-05"_s : u"2010-%1-15"_s.arg(1 + r % 12, 2, 10, QChar(u'0'));
        const int antal = 1 + r % 3;
        const double apris = 10.25 + r;
        arkiv(datum, u"K1"_s, nummer(prod), u"10"_s, antal, apris, 5, u"Faktura"_s, {}, {}, faktnr);
        if (konto(prod) == u"3010" && datum.startsWith(u"2010"))
            vantade.append({faktnr, nummer(prod), datum, Money::franDouble(antal * apris)});
    }
    // Not listed: a product missing from the register, and the other company's line of a product that is
    // booked on the account there.
    arkiv(u"2010-05-01"_s, u"K1"_s, u"P99"_s, u"10"_s, 1, 10, 5, u"Faktura"_s, {}, {}, u"600"_s);
    rad(u"Orderarkiv"_s,
        {u"Regdatum"_s, u"Produktnummer"_s, u"Produktnamn"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s,
         u"Rakningsnummer"_s},
        {u"2010-05-01"_s, nummer(2), u"Namn P02"_s, 1, 10, 1, u"601"_s}, u"ANNAN"_s);
    // A line without a price.
    rad(u"Orderarkiv"_s,
        {u"Regdatum"_s, u"Produktnummer"_s, u"Produktnamn"_s, u"Antal"_s, u"Prisfaktor"_s, u"Rakningsnummer"_s},
        {u"2010-05-01"_s, nummer(0), u"Namn P00"_s, 1, 1, u"500"_s});
    vantade.append({u"500"_s, nummer(0), u"2010-05-01"_s, std::nullopt});
    std::sort(vantade.begin(), vantade.end(), [](const Rad& a, const Rad& b) { return a.faktnr < b.faktnr; });
    QStringList text;
    Money total;
    for (const Rad& r : vantade) {
        text << QStringList{r.prod, u"Namn "_s + r.prod, u"3010"_s, r.faktnr, r.datum}.join(u'|') +
                    (r.summa ? u"|"_s + formatera(*r.summa, u"Standard") : QString());
        total += r.summa.value_or(Money());
    }
    ASSERT_GT(vantade.size(), 37); // more than the first page holds

    Statistikval v = period();
    v.kontonr = u"3010"_s;
    ASSERT_TRUE(Kontostat(s(), v));
    ASSERT_EQ(duk->dokument().antalsidor(), 2);
    EXPECT_EQ(rader(1, 60) + rader(2, 18), text);
    EXPECT_EQ(rader(1, 60).size(), 37);
    const int sista = 18 + 5 * int(vantade.size() - 37);
    EXPECT_EQ(linje(2, sista + 6), (QStringList{u"Totalt "_s, formatera(total, u"Standard")}));
    EXPECT_EQ(linje(1, 56),
              (QStringList{u"Prod.nr."_s, u"Produktnamn"_s, u"Konto"_s, u"Räkningsnr"_s, u"Datum"_s, u"Summa"_s}));
}

// Statistic 13 over two pages, every row and the total pinned: the customers of the range ranked by their
// archived sales of the period, each with its register name and its ledger sum of the period, those of
// another group passed over when a group is asked for.
TEST_F(StatistikDb, KundreskontrastatistikensRaderOchSidor) {
    const auto nummer = [](int c) { return u"K%1"_s.arg(c, 2, 10, QChar(u'0')); };
    const auto grupp = [](int c) { return c % 3 ? u"A"_s : u"B"_s; };
    const auto forsaljning = [](int c) { return 10.0 * ((c * 29) % 83 + 1); };
    const auto reskontra = [](int c) {
        return Money::franDouble((c % 2 == 0 ? c * 100 + 0.5 : 0) + (c % 4 == 1 ? c * 10 + 0.25 : 0));
    };
    for (int c = 0; c < 80; ++c) {
        if (c != 7 && c != 21) // not in the register
            rad(u"Kundreg"_s, {u"Kundnummer"_s, u"Kundnamn"_s, u"Kundgrupp"_s},
                {nummer(c), u"Kund %1"_s.arg(c), grupp(c)});
        arkiv(u"2010-%1-10"_s.arg(1 + c % 12, 2, 10, QChar(u'0')), nummer(c), u"P1"_s, u"10"_s, 1,
              forsaljning(c), 5, u"Faktura"_s, {}, u"Arkivnamn %1"_s.arg(c));
        arkiv(u"2011-02-01"_s, nummer(c), u"P1"_s, u"10"_s, 1, 100000 - c, 5); // outside the period
        if (c % 2 == 0)
            rad(u"Kundres"_s, {u"Kundnummer"_s, u"Fakturanummer"_s, u"Fakturadatum"_s, u"Fakturabelopp"_s},
                {nummer(c), u"R%1"_s.arg(c), u"2010-06-01"_s, c * 100 + 0.5});
        if (c % 4 == 1)
            rad(u"kundresark"_s, {u"Kundnummer"_s, u"Fakturanummer"_s, u"Fakturadatum"_s, u"Fakturabelopp"_s},
                {nummer(c), u"A%1"_s.arg(c), u"2010-12-31"_s, c * 10 + 0.25});
        rad(u"kundresark"_s, {u"Kundnummer"_s, u"Fakturanummer"_s, u"Fakturadatum"_s, u"Fakturabelopp"_s},
            {nummer(c), u"U%1"_s.arg(c), u"2009-12-31"_s, 77}); // outside the period
    }
    rad(u"Orderarkiv"_s, {u"Regdatum"_s, u"Kundnummer"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s},
        {u"2010-03-01"_s, nummer(10), 1, 1000000, 1}, u"ANNAN"_s);

    for (const char* kg : {"A", ""}) {
        SCOPED_TRACE(kg);
        QList<int> kunder;
        for (int c = 2; c <= 77; ++c)
            if (!*kg || (grupp(c) == QLatin1String(kg) && c != 7)) kunder << c;
        std::sort(kunder.begin(), kunder.end(),
                  [&](int a, int b) { return forsaljning(a) > forsaljning(b); });
        QStringList text;
        Money total;
        for (int c : kunder) {
            QStringList cell{nummer(c)};
            if (c != 7 && c != 21) cell << u"Kund %1"_s.arg(c);
            cell << formatera(reskontra(c), u"0.####");
            text << cell.join(u'|');
            total += reskontra(c);
        }
        ASSERT_GT(kunder.size(), 41); // more than the first page holds

        Statistikval v = period();
        v.kundnr = nummer(2);
        v.kundnrtom = nummer(77);
        v.kg = QString::fromLatin1(kg);
        ASSERT_TRUE(Kundresstat(s(), v));
        ASSERT_EQ(duk->dokument().antalsidor(), 2);
        EXPECT_EQ(rader(1, 40) + rader(2, 18), text);
        EXPECT_EQ(rader(1, 40).size(), 41);
        const int sista = 18 + 5 * int(kunder.size() - 41);
        EXPECT_EQ(linje(2, sista + 6), (QStringList{u"Totalt "_s, formatera(total, u"Standard")}));
    }
}

TEST_F(StatistikDb, ProduktstatistikMedPrefix) {
    for (const char* g : {"12", "12A", "129", "13"})
        arkiv(u"2010-03-01"_s, u"K1"_s, u"P"_s + QString::fromLatin1(g), QString::fromLatin1(g), 1, 10, 5);
    Statistikval v = period();
    v.prodgr = u"12"_s;
    ASSERT_TRUE(prodgrstatprod(s(), v));
    EXPECT_EQ(linje(1, 40).value(0), u"P12"_s);
    EXPECT_EQ(linje(1, 50).value(0), u"P12A"_s);
    EXPECT_EQ(linje(1, 61).value(1), u"30,00"_s); // not 13
    EXPECT_EQ(std::lround(mmTillTwips(hitta(1, u"Statistik"_s)->pos.x())), 8550);
}

// ------------------------------------------------------------------------------------ the window

class OrderstatDb : public StatistikDb {
protected:
    void SetUp() override {
        StatistikDb::SetUp();
        s().arsborjan = u"2010-01-01"_s;
        f = new orderstat(s());
        f->show();
    }
    void TearDown() override {
        delete f;
        StatistikDb::TearDown();
    }
    template <class T> T* c(const QString& namn) {
        T* w = f->findChild<T*>(namn);
        EXPECT_TRUE(w) << namn.toStdString();
        return w;
    }
    QStringList synligaKnappar() {
        QStringList ut;
        for (QPushButton* b : f->findChildren<QPushButton*>())
            if (b->isVisible() && b->objectName() != u"Avsluta" && b->objectName() != u"titel")
                ut << b->objectName();
        return ut;
    }
    orderstat* f = nullptr;
};

TEST_F(OrderstatDb, ValetVisarStatistikensRutorOchEnKnapp) {
    EXPECT_TRUE(synligaKnappar().isEmpty());
    EXPECT_TRUE(c<QWidget>(u"spec"_s)->isVisible());
    EXPECT_FALSE(c<QLineEdit>(u"FROM"_s)->isVisible());
    c<QRadioButton>(u"Kund_gruppoption"_s)->click();
    QTest::keyClicks(c<QLineEdit>(u"Kundnr"_s), u"K1"_s);
    c<QRadioButton>(u"Kund_prodoption"_s)->click();
    EXPECT_EQ(synligaKnappar(), QStringList{u"kundstatprod"_s});
    EXPECT_EQ(c<QPushButton>(u"kundstatprod"_s)->pos(), QPoint(px(8500), px(4600)));
    EXPECT_EQ(c<QLineEdit>(u"Kundnr"_s)->text(), u"K1"_s);
    EXPECT_FALSE(c<QWidget>(u"spec"_s)->isVisible());
    EXPECT_EQ(c<QLineEdit>(u"FROM"_s)->text(), u"2010-01-01"_s);
    EXPECT_EQ(c<QLineEdit>(u"tom"_s)->text(), u"2010-06-18"_s);

    c<QRadioButton>(u"Kundprodlevoption"_s)->click();
    EXPECT_EQ(c<QLabel>(u"säljl"_s)->text(), u"Leverantör"_s);
    c<QRadioButton>(u"Prodgrstatvarrefoption"_s)->click();
    EXPECT_EQ(c<QLabel>(u"säljl"_s)->text(), u"Säljare"_s);
    EXPECT_FALSE(c<QLabel>(u"säljl"_s)->isVisible());
    EXPECT_TRUE(c<QLineEdit>(u"Kundnr"_s)->isVisible());
    EXPECT_FALSE(c<QRadioButton>(u"prodgrstatsäljoption"_s)->isEnabled());
    c<QRadioButton>(u"prodgroption"_s)->click();
    EXPECT_TRUE(c<QWidget>(u"inklusive"_s)->isVisible());
    EXPECT_TRUE(c<QRadioButton>(u"bådaoption"_s)->isChecked());
}

TEST_F(OrderstatDb, DatumkompletteringOchKnappenSomKorStatistiken) {
    arkiv(u"2010-03-01"_s, u"K1"_s, u"P1"_s, u"10"_s, 1, 10, 5);
    c<QRadioButton>(u"kundforsstatoption"_s)->click();
    auto* from = c<QLineEdit>(u"FROM"_s);
    from->clear();
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Space);
    EXPECT_EQ(from->text(), u"2010-"_s);
    QTest::keyClick(from, Qt::Key_Space);
    EXPECT_EQ(from->text(), u"2010-06-"_s);
    QTest::keyClick(from, Qt::Key_Space);
    EXPECT_EQ(from->text(), u"2010-06-18"_s);
    from->setText(u"2010-01-01"_s);
    c<QPushButton>(u"kundforsstat"_s)->click();
    EXPECT_NE(hitta(1, u"K1"_s), std::nullopt);
    EXPECT_FALSE(c<QPushButton>(u"kundforsstat"_s)->isVisible()); // chosen again before it runs again
    EXPECT_EQ(duk->dokument().namn(), u"Statistik"_s); // the print queue's name of the printed statistic
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    // A period that finds nothing draws nothing and says so.
    c<QRadioButton>(u"kundforsstatoption"_s)->click();
    from->setText(u"2011-01-01"_s);
    c<QLineEdit>(u"tom"_s)->setText(u"2011-12-31"_s);
    c<QPushButton>(u"kundforsstat"_s)->click();
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Urvalet gav ingen statistik."_s});
}

TEST_F(OrderstatDb, KalenderarsregelnSomVanderPeriodenSags) {
    s().databasnamn = u"ZK2010"_s;
    auto* from = c<QLineEdit>(u"FROM"_s);
    auto* tom = c<QLineEdit>(u"tom"_s);
    const auto lamna = [](QLineEdit* e) {
        QFocusEvent ut(QEvent::FocusOut);
        QApplication::sendEvent(e, &ut);
    };
    from->setText(u"2009-02-01"_s);
    tom->setText(u"2010-03-31"_s);
    lamna(from); // 2009-02-01 - 2009-03-31: still in order, nothing said
    EXPECT_EQ(tom->text(), u"2009-03-31"_s);
    EXPECT_TRUE(dialogtest::visade().isEmpty());

    from->setText(u"2009-07-01"_s);
    tom->setText(u"2010-03-31"_s);
    lamna(from);
    EXPECT_EQ(tom->text(), u"2009-03-31"_s);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.contains(u"2009-07-01 - 2009-03-31"_s));
}

TEST_F(OrderstatDb, OrdermenynsStatistikknappOppnarFonstret) {
    registreraFonster(u"orderstat"_s, [](Session& ses, QWidget* p) { return new orderstat(ses, p); });
    QWidget* w = oppnaFonster(u"orderstat"_s, s());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), u"orderstat"_s);
    EXPECT_FALSE(w->isModal());
    w->close();
}

// A printed statistic as a PDF file, to look at:
//
//     BRISKO_SKARMBILDER=/tmp/bilder ./build/tests/test_statistics --gtest_filter='Skarmbilder*'
class SkarmbilderStatistikDb : public StatistikDb {};

TEST_F(SkarmbilderStatistikDb, GruppstatistikSomPdf) {
    const QString katalog = qEnvironmentVariable("BRISKO_SKARMBILDER");
    if (katalog.isEmpty()) GTEST_SKIP() << "BRISKO_SKARMBILDER names no folder";
    QDir().mkpath(katalog);
    for (int i = 0; i < 12; ++i)
        arkiv(u"2010-03-%1"_s.arg(1 + i, 2, 10, QChar(u'0')), u"K%1"_s.arg(i % 4), u"P%1"_s.arg(i),
              u"%1"_s.arg(10 + i % 5), 1 + i, 1234.5 + 100 * i, 812.25 + 60 * i,
              i % 2 ? u"Kvitto"_s : u"Faktura"_s);
    Statistikval v = period();
    ASSERT_TRUE(prodgrstat(s(), v));
    Pdffil pdf(QDir(katalog).filePath(u"statistik.pdf"_s));
    EXPECT_TRUE(pdf.skrivut(duk->dokument()));
}

} // namespace
