// The accounting reports on a small company: two fiscal years, a few vouchers (one of them settling VAT),
// cost centres; each report's rows as built and as drawn, and the report window driven as a user does.
#include "accounting/fonster/bokforingsfonster.h"
#include "accounting/fonster/redrapport.h"
#include "accounting/rapporter.h"
#include "bokforingsmiljo.h"
#include "core/fonster/redmen.h"
#include "core/fonster/startmeny.h"
#include "core/nummerserie.h"
#include "fonsterprov.h"
#include "printing/fonster/skriv.h"
#include "printing/fonsterbredd.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Stored and expected amounts both go through this conversion, so a value such as 999.99 is
// compared as Money against Money and not as a floating-point number.
Money kr(double k) {
    return Money::franDouble(k);
}
// Wraps the amount as a bind value for rad, so the column receives a Money and not a double.
QVariant bv(double k) {
    return QVariant::fromValue(kr(k));
}

// Debits are positive and credits negative in these rows. After the five vouchers of 2024 the
// movements are 1510 +1250, 1910 +525, 2440 -1000, 2650 -175, 3010 -1000, 3020 -500, 4010 +800 and
// 5010 +100, while 2610 and 2641 return to 0. They sum to 0, and most expected figures below are
// derived from them. Changing one voucher therefore changes figures in several tests.
class RapporterDb : public BokforingDb {
protected:
    // The base class comes first because the environment it sets up is used at once. The two load
    // calls come last: they read the number series and the chart into the session, so a row
    // written afterwards is seen there after another load.
    void SetUp() override {
        BokforingDb::SetUp();
        // Last year's series stands at 2 because its one voucher has number 1. The text gives the
        // first and last day of the year, which the lookup of a fiscal year by date depends on.
        serie(u"Nästa verifnummer 2023"_s, 2, u"2023-01-01 2023-12-31"_s);
        // The series is set to 8 although the fixture writes vouchers 1 to 5, which leaves 6 and 7
        // for the tests to add. The report window proposes 8 - 1 = 7 as the last journal number.
        miljo->kor(u"UPDATE nummerserier SET Next1 = 8 WHERE clientid = ? AND Serienamn = ?"_s,
                   {s().klientid, u"Nästa verifnummer 2024"_s});
        // The opening balances of 1000 and -1000 cancel out, so the year opens in balance. 3010
        // and 3020 get different VAT types to let the VAT report tell their turnover apart, and
        // 1930 stays without lines so that tests can check how an unused account is treated.
        for (const auto& [nr, namn, ib, momstyp] :
             std::initializer_list<std::tuple<QString, QString, double, int>>{
                 {u"1510"_s, u"Kundfordringar"_s, 1000, 0},
                 {u"1910"_s, u"Kassa"_s, 0, 0},
                 {u"1930"_s, u"Bank"_s, 0, 0},
                 {u"2440"_s, u"Leverantörsskulder"_s, -1000, 0},
                 {u"2610"_s, u"Utgående moms"_s, 0, 0},
                 {u"2641"_s, u"Ingående moms"_s, 0, 0},
                 {u"2650"_s, u"Momsredovisning"_s, 0, 0},
                 {u"3010"_s, u"Försäljning"_s, 0, 1},
                 {u"3020"_s, u"Försäljning tjänster"_s, 0, 2},
                 {u"4010"_s, u"Inköp"_s, 0, 0},
                 {u"5010"_s, u"Lokalhyra"_s, 0, 0},
             })
            kontorad(u"2024"_s, nr, namn, ib, momstyp);
        // The 2023 chart holds just the two accounts its voucher uses. It has the same numbers as
        // 2024, so a query that forgets the fiscal year would mix the two.
        kontorad(u"2023"_s, u"3010"_s, u"Försäljning"_s, 0, 1);
        kontorad(u"2023"_s, u"1910"_s, u"Kassa"_s, 0, 0);
        // 2024: a sale, a purchase, a sale on cost centre 12, the VAT settlement, a cost on cost centre 12.
        verif(u"2024"_s, 1, u"2024-01-10"_s, u"Faktura 1001"_s,
              {{u"1510"_s, 1250}, {u"3010"_s, -1000}, {u"2610"_s, -250}});
        // Input VAT of 200 on 2641 is the amount the settlement in voucher 4 clears.
        verif(u"2024"_s, 2, u"2024-02-05"_s, u"Inköp"_s,
              {{u"4010"_s, 800}, {u"2641"_s, 200}, {u"2440"_s, -1000}});
        // All three lines carry cost centre 12, the cash line included, so a report on that centre
        // finds balance accounts as well as the sale.
        verif(u"2024"_s, 3, u"2024-02-20"_s, u"Kontant"_s,
              {{u"1910"_s, 625}, {u"3020"_s, -500}, {u"2610"_s, -125}}, u"12"_s);
        // The settlement empties the VAT accounts: 2610 holds -250 - 125 = -375 and 2641 holds
        // 200, and the net -175 moves to 2650. A VAT report that counted this voucher would show 0
        // for the quarter.
        verif(u"2024"_s, 4, u"2024-03-01"_s, u"Momsredovisning"_s,
              {{u"2610"_s, 375}, {u"2641"_s, -200}, {u"2650"_s, -175}});
        // The second cash line on cost centre 12, so 1910 comes to 625 - 100 = 525 both for the
        // whole company and for that centre.
        verif(u"2024"_s, 5, u"2024-03-12"_s, u"Hyra"_s, {{u"5010"_s, 100}, {u"1910"_s, -100}}, u"12"_s);
        // Last year's sale, and another company's line with the same numbers.
        verif(u"2023"_s, 1, u"2023-06-01"_s, u"Kontant"_s, {{u"3010"_s, -2000}, {u"1910"_s, 2000}});
        // Same year, number, date and account as voucher 1. A query that leaves out the company
        // would give 3010 the sum -1099 where the tests expect -1000.
        rad(u"Dagbok"_s, {u"RakenskapID"_s, u"Verifnummer"_s, u"Datum"_s, u"Kontonummer"_s, u"Belopp"_s},
            {u"2024"_s, 1, u"2024-01-10"_s, u"3010"_s, bv(-99)}, u"ANNAN"_s);
        lasserienamn(s());
        laddakontoplan(s());
    }
    // Budgets are given to 3010 alone, -300 for March and -400 for April. Other accounts get 0, so
    // a budget figure in a report can be traced to one account and two months.
    void kontorad(const QString& ar, const QString& nr, const QString& namn, double ib, int momstyp) {
        rad(u"Kontoplan"_s,
            {u"RakenskapID"_s, u"Kontonummer"_s, u"Kontonamn"_s, u"Ingaendebalans"_s, u"Momstyp"_s,
             u"Marsbudget"_s, u"Aprilbudget"_s},
            {ar, nr, namn, bv(ib), momstyp, bv(nr == u"3010"_s ? -300 : 0), bv(nr == u"3010"_s ? -400 : 0)});
    }
    // Writes one journal row per pair straight into the table, without checking that the amounts
    // cancel out and without moving the number series. Tests can thereby create unbalanced
    // vouchers or use accounts the chart lacks. The cost centre applies to all lines of the
    // voucher.
    void verif(const QString& ar, double nr, const QString& datum, const QString& text,
               std::initializer_list<std::pair<QString, double>> rader, const QString& ks = {}) {
        for (const auto& [konto, belopp] : rader)
            rad(u"Dagbok"_s,
                {u"RakenskapID"_s, u"Verifnummer"_s, u"Datum"_s, u"Kontonummer"_s, u"Belopp"_s, u"Text"_s,
                 u"KS"_s},
                {ar, nr, datum, konto, bv(belopp), text, ks});
    }
    // Every text of every page of the document, in drawing order.
    static QList<Ritpost> allaTexter(const Rityta& c) {
        QList<Ritpost> t;
        for (int i = 1; i <= c.antalsidor(); ++i)
            t += c.dokument().texter(i);
        return t;
    }
    // The text drawn on the same line as the label, right of it (the amount of a labelled row).
    static QString beloppVid(const QList<Ritpost>& t, const QString& etikett) {
        // Of several texts to the right, the one furthest right wins. On a general ledger line
        // with both the amount 1 250,00 and the running balance 2 250,00, the answer is the
        // balance.
        const Ritpost* e = hitta(t, etikett);
        // A missing label gives this marker while a label with nothing to its right gives an empty
        // string, so a failed comparison shows which of the two happened.
        if (!e) return u"<saknas>"_s;
        QString basta;
        int x = -1;
        for (const Ritpost& p : t)
            if (ty(p) == ty(*e) && tx(p) > tx(*e) && tx(p) > x && p.text != etikett) {
                x = tx(p);
                basta = p.text;
            }
        return basta;
    }
};

TEST_F(RapporterDb, TommaKontonOchTexterKommerForstPaBadaDatabaserna) {
    // A chart entry without a number and journal lines without an account, an amount or a text, written
    // after the others: they come where the embedded database has them, first going up and last going
    // down, on the server too.
    const QVariant tom;
    rad(u"Kontoplan"_s, {u"RakenskapID"_s, u"Kontonummer"_s, u"Kontonamn"_s}, {u"2024"_s, tom, u"Tomt"_s});
    // The chart was loaded in SetUp, before the row without a number existed, so it has to be
    // loaded again for the list to contain it.
    laddakontoplan(s());
    ASSERT_FALSE(s().kontoplanlista.isEmpty());
    EXPECT_EQ(s().kontoplanlista[0].kontonamn, u"Tomt"_s);
    EXPECT_EQ(s().kontoplanlista[1].kontonummer, u"1510"_s);

    const QStringList kolumner{u"RakenskapID"_s, u"Verifnummer"_s, u"Datum"_s,
                               u"Kontonummer"_s, u"Belopp"_s,      u"Text"_s};
    // Three lines share account 1930 and two of those share the amount 10, so account, amount and
    // text each have to decide at least one place in the order.
    for (const auto& [konto, belopp, text] :
         {std::tuple{QVariant(u"1930"_s), bv(10), QVariant(u"B"_s)},
          std::tuple{QVariant(u"1930"_s), tom, QVariant(u"C"_s)},
          std::tuple{QVariant(u"1930"_s), bv(10), tom}, std::tuple{tom, bv(5), QVariant(u"X"_s)}})
        rad(u"Dagbok"_s, kolumner, {u"2024"_s, 6, u"2024-03-12"_s, konto, belopp, text});
    QStringList rader;
    // An amount that is null in the database comes back as zero Money and prints as 0.0000, which
    // is what line C shows below.
    for (const Dagboksrad& r : dagboksrader(s(), 6, 6))
        rader << r.konto + u' ' + r.belopp.sqlText() + u' ' + r.text;
    // Accounts and texts go upwards with the empty one first, amounts downwards with the empty one
    // last: the line without account leads, then 1930 with 10 and no text, 10 with B, and last C
    // without an amount.
    EXPECT_EQ(rader,
              (QStringList{u" 5.0000 X"_s, u"1930 10.0000 "_s, u"1930 10.0000 B"_s, u"1930 0.0000 C"_s}));
}

TEST_F(RapporterDb, RakenskapsarForEttDatum) {
    struct Fall {
        QString datum;
        bool hittat;
        QString id, borjan;
    };
    // The dates are a year's first and last day, a day before the oldest year, and an empty date.
    // The misses follow the hits on purpose: the empty id and start date then prove that a failed
    // lookup clears what the previous one left.
    for (const Fall& f : {Fall{u"2024-01-01"_s, true, u"2024"_s, u"2024-01-01"_s},
                          Fall{u"2023-12-31"_s, true, u"2023"_s, u"2023-01-01"_s},
                          Fall{u"2022-06-30"_s, false, {}, {}}, Fall{{}, false, {}, {}}}) {
        SCOPED_TRACE(f.datum.toStdString());
        EXPECT_EQ(getrstartochslut(s(), f.datum), f.hittat);
        EXPECT_EQ(s().rapportrakenskapsid, f.id);
        EXPECT_EQ(s().rapportarsborjan, f.borjan);
    }
    // With the list emptied even a date within 2024 is not found, so the lookup depends on the
    // list held in the session.
    s().rakenskapsarlista.clear();
    EXPECT_FALSE(getrstartochslut(s(), u"2024-05-05"_s));
    EXPECT_TRUE(s().rapportrakenskapsid.isEmpty());
}

TEST_F(RapporterDb, KontosummorOchBudget) {
    // The empty fourth argument means no limit to a cost centre. For 1910 the sum is 625 from
    // voucher 3 and -100 from voucher 5, the latter dated on the last day asked for.
    const QHash<QString, Money> alla = kontosummor(s(), u"2024-01-01"_s, u"2024-03-12"_s, {}, u"2024"_s);
    EXPECT_EQ(alla.value(u"1910"_s), kr(525));   // the line on the to-date counts
    EXPECT_EQ(alla.value(u"3010"_s), kr(-1000)); // neither last year's nor another company's line
    // An account without lines in the period has no entry at all, so a caller has to go through
    // value() or contains() and can't expect a stored zero.
    EXPECT_FALSE(alla.contains(u"1930"_s));
    const QHash<QString, Money> ks12 = kontosummor(s(), u"2024-01-01"_s, u"2024-12-31"_s, u"12"_s, u"2024"_s);
    EXPECT_EQ(ks12.value(u"1910"_s), kr(525));
    // The line on 1510 belongs to voucher 1, which has no cost centre, and is left out when one is
    // asked for.
    EXPECT_FALSE(ks12.contains(u"1510"_s));
    // The dates hold last year's voucher but the fiscal year asked for is 2024. Both conditions
    // must match, so the result is empty.
    EXPECT_TRUE(kontosummor(s(), u"2023-01-01"_s, u"2023-12-31"_s, {}, u"2024"_s).isEmpty());

    std::array<Money, 12> b{};
    for (int i = 0; i < 12; ++i)
        b[i] = Money::kronor(i + 1); // January 1 … December 12
    struct Fall {
        QString fran, till;
        int summa;
    };
    // The sum runs month by month from the first date's month to the last date's, passing from
    // December to January when needed: May to February gives 68 + 3 = 71. A start on the 15th
    // still counts the whole of January.
    for (const Fall& f :
         {Fall{u"2009-05-01"_s, u"2010-02-28"_s, 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 + 1 + 2},
          Fall{u"2009-03-01"_s, u"2009-03-31"_s, 3}, Fall{u"2009-01-15"_s, u"2010-03-31"_s, 6}})
        EXPECT_EQ(budgetsumma(b, f.fran, f.till), Money::kronor(f.summa)) << f.fran.toStdString();
    // The twelve budgets are indexed from 0, so index 2 is March.
    EXPECT_EQ(kontobudgetar(s(), u"2024"_s).value(u"3010"_s)[2], kr(-300));
}

TEST_F(RapporterDb, SaldobalansMedIngaendeBalans) {
    // With false the list covers result accounts too; with true, as in the balance sheet tests, it
    // stops below 3000. The answer is optional and must be checked before it is dereferenced.
    const auto rader = balansrader(s(), u"2024-02-29"_s, false);
    ASSERT_TRUE(rader);
    QStringList konton;
    for (const Balansrad& r : *rader)
        konton << r.konto;
    // 1930, 2650 and 5010 have neither an opening balance nor lines up to the date.
    EXPECT_EQ(konton, (QStringList{u"1510"_s, u"1910"_s, u"2440"_s, u"2610"_s, u"2641"_s, u"3010"_s,
                                   u"3020"_s, u"4010"_s}));
    // The balance is the opening balance plus the movement: 1000 + 1250 for 1510 and -1000 - 1000
    // for 2440 below.
    EXPECT_EQ((*rader)[0].saldo(), kr(2250));
    EXPECT_EQ((*rader)[0].ib, kr(1000));
    EXPECT_EQ((*rader)[2].saldo(), kr(-2000));

    // The reports are drawn on the surface of a preview window, and the tests then read the drawn
    // texts back from its document.
    skriv* pv = skriv::visa(s());
    ASSERT_NE(pv, nullptr);
    ritasaldobalans(s(), *pv->vsPrinter, u"2024-02-29"_s, *rader);
    const QList<Ritpost> t = pv->vsPrinter->dokument().texter(1);
    ASSERT_NE(hitta(t, u"Saldobalans"_s), nullptr);
    EXPECT_NE(hitta(t, u"Tom. 2024-02-29"_s), nullptr);
    // Heading and account share this name, and the first hit is the heading of the account class.
    // The account's own line is looked up by number instead, four rows further down.
    const Ritpost* klass = hitta(t, u"Kundfordringar"_s);
    ASSERT_NE(klass, nullptr);
    EXPECT_EQ(tx(*klass), 1160);
    // Vertical positions are written as a row number times 58, the height of one row.
    EXPECT_EQ(ty(*klass), 50 * 58);
    const Ritpost* konto = hitta(t, u"1510"_s);
    ASSERT_NE(konto, nullptr);
    EXPECT_EQ(ty(*konto), 54 * 58);
    const Ritpost* saldo = hitta(t, u"2 250,00"_s);
    ASSERT_NE(saldo, nullptr);
    // Amounts are right-aligned, so the position expected for the text depends on its own width
    // and is calculated from the column's right edge.
    EXPECT_EQ(tx(*saldo), hogerkant(9164, 1.1, u"2 250,00"_s));
    // The opening balance stands to the right of the balance, so beloppVid returns 1 000,00 here
    // and not the 2 250,00 found above.
    EXPECT_EQ(beloppVid(t, u"1510"_s), u"1 000,00"_s);
    EXPECT_EQ(beloppVid(t, u"1910"_s), u"625,00"_s); // no opening balance: nothing under "Ing.Bal."
}

TEST_F(RapporterDb, KontoSomKontoplanenSaknarRaknasMedIRapporterna) {
    // The interest an invoice charges, booked on 8050, which this chart lacks.
    verif(u"2024"_s, 6, u"2024-03-15"_s, u"Ränta"_s, {{u"1510"_s, 50}, {u"8050"_s, -50}});

    const auto saldo = balansrader(s(), u"2024-12-31"_s, false);
    ASSERT_TRUE(saldo);
    // Adds up movements without opening balances. If the report dropped 8050, the 50 on 1510 would
    // have no counterpart and the sum would be 50.
    Money summa;
    const Balansrad* ranta = nullptr;
    for (const Balansrad& r : *saldo) {
        summa += r.summa;
        if (r.konto == u"8050"_s) ranta = &r;
    }
    EXPECT_EQ(summa, Money()); // the journal's movements cancel out, as they do in every voucher
    ASSERT_NE(ranta, nullptr);
    EXPECT_EQ(ranta->summa, kr(-50));
    // The name comes from the chart, so an account missing there is listed with an empty one.
    EXPECT_EQ(ranta->namn, QString());
    EXPECT_EQ(saldo->last().konto, u"8050"_s); // in number order
    // The balance sheet keeps to its accounts.
    const auto balans = balansrader(s(), u"2024-12-31"_s, true);
    ASSERT_TRUE(balans);
    for (const Balansrad& r : *balans)
        EXPECT_LT(r.konto, u"3000"_s);

    Resultatval val;
    // All three columns are set explicitly; the two default ones take no part, and the amount of
    // interest is in v[0].
    val.kolumner = {Resultatkolumn{Kolumnslag::Saldo, u"2024-12-31"_s}, Resultatkolumn{}, Resultatkolumn{}};
    const auto res = resultatrakning(s(), val);
    ASSERT_TRUE(res);
    ASSERT_FALSE(res->rader.isEmpty());
    EXPECT_EQ(res->rader.last().konto, u"8050"_s);
    EXPECT_EQ(res->rader.last().v[0], kr(-50));
    EXPECT_EQ(res->rader.last().namn, QString());

    // The interval 8000 to 8999 holds no account of the chart, so the single account returned must
    // have come from the journal lines.
    const auto huvudbok = huvudbokskonton(s(), u"2024-01-01"_s, u"2024-12-31"_s, u"8000"_s, u"8999"_s, false);
    ASSERT_TRUE(huvudbok);
    ASSERT_EQ(huvudbok->size(), 1);
    EXPECT_EQ((*huvudbok)[0].konto, u"8050"_s);
    EXPECT_EQ((*huvudbok)[0].rader.size(), 1);
}

TEST_F(RapporterDb, BalansrakningensKalkyleradeResultat) {
    const auto rader = balansrader(s(), u"2024-12-31"_s, true);
    ASSERT_TRUE(rader);
    for (const Balansrad& r : *rader)
        EXPECT_LT(r.konto, u"3000"_s);
    // The balance-sheet accounts' movements are minus the result accounts' sum.
    const QHash<QString, Money> summor = kontosummor(s(), u"2024-01-01"_s, u"2024-12-31"_s, {}, u"2024"_s);
    Money resultat;
    // Account numbers are compared as text, which agrees with number order here because all of
    // them have four digits.
    for (auto i = summor.cbegin(); i != summor.cend(); ++i)
        if (i.key() >= u"3000"_s) resultat += i.value();
    EXPECT_EQ(kalkyleratresultat(*rader), -resultat);
    EXPECT_EQ(kalkyleratresultat(*rader), kr(600));

    // The example of four accounts without opening balance.
    const QList<Balansrad> exempel{
        {u"1510"_s, u"Kundfordringar"_s, u"Kundfordringar"_s, {}, kr(1000)},
        {u"1910"_s, u"Kassa"_s, u"Kassa och bank"_s, {}, kr(500)},
        {u"2440"_s, u"Leverantörsskulder"_s, u"Kortfristiga skulder"_s, {}, kr(-800)},
        {u"2610"_s, u"Utgående moms"_s, u"Moms och särskilda punktskatter"_s, {}, kr(-200)}};
    // The calculated result is the sum of the four movements: 1000 + 500 - 800 - 200 = 500.
    EXPECT_EQ(kalkyleratresultat(exempel), kr(500));
    skriv* pv = skriv::visa(s());
    ASSERT_NE(pv, nullptr);
    ritabalansrakning(s(), *pv->vsPrinter, u"2024-12-31"_s, true, exempel);
    const QList<Ritpost> t = pv->vsPrinter->dokument().texter(1);
    // Assets are 1000 + 500. The liabilities total is -800 - 200, so the VAT class is part of it
    // as well as having a class sum of its own on the next line but one.
    EXPECT_EQ(beloppVid(t, u"Summa tillgånger"_s), u"1 500,00"_s);
    EXPECT_EQ(beloppVid(t, u"Summa Skulder"_s), u"-1 000,00"_s);
    EXPECT_EQ(beloppVid(t, u"Summa Moms och särskilda punktskatter"_s), u"-200,00"_s);
    EXPECT_EQ(beloppVid(t, u"Kalkylerad resultat"_s), u"500,00"_s);
    const Ritpost* summaKassa = hitta(t, u"Summa Kassa och bank"_s);
    const Ritpost* tillgangar = hitta(t, u"Summa tillgånger"_s);
    const Ritpost* skulder = hitta(t, u"Kortfristiga skulder"_s);
    // All three are checked before their positions are read, since a text that wasn't drawn gives
    // a null pointer.
    ASSERT_TRUE(summaKassa && tillgangar && skulder);
    EXPECT_EQ(ty(*tillgangar), ty(*summaKassa) + 4 * 58);
    EXPECT_EQ(ty(*skulder), ty(*summaKassa) + 16 * 58);
    EXPECT_EQ(ty(*hitta(t, u"Kundfordringar"_s)), 46 * 58); // the class heading, before the account name
    EXPECT_NE(hitta(t, u"Förändring"_s), nullptr);
}

TEST_F(RapporterDb, DagbokenVisarFelaktigaVerifikationerOchOkandaKonton) {
    // The sum is 0.01, the smallest difference in whole öre, and must be reported.
    verif(u"2024"_s, 6, u"2024-03-20"_s, u"Obalans"_s, {{u"1930"_s, 1000}, {u"3010"_s, -999.99}});
    // Adds up to exactly 0 when four decimals are kept, so voucher 7 isn't reported as unbalanced;
    // what is wrong with it is account 19, which the chart lacks.
    verif(u"2024"_s, 7, u"2024-03-21"_s, u"Okänt"_s,
          {{u"19"_s, 10}, {u"1930"_s, -10.004}, {u"1930"_s, 0.004}});
    const QList<Dagboksrad> rader = dagboksrader(s(), 3, 7);
    // Vouchers 3 to 7 with both ends included, written as lines per voucher.
    ASSERT_EQ(rader.size(), 3 + 3 + 2 + 2 + 3);
    skriv* pv = skriv::visa(s());
    ASSERT_NE(pv, nullptr);
    ritadagbok(s(), *pv->vsPrinter, rader);
    // The whole list is compared, so the order and the number of messages count too. They appear
    // while the report is drawn, and the report is still completed.
    EXPECT_EQ(dialogtest::visadeTexter(),
              (QStringList{u"Felaktig verifikation 6"_s, u"Obefintligkonto  Verifnr 7"_s,
                           u"Obefintligkonto 19 Verifnr 7"_s}));
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Fel"_s);
    const QList<Ritpost> t = pv->vsPrinter->dokument().texter(1);
    // The cost centre is printed after the account number with a hyphen between.
    EXPECT_NE(hitta(t, u"1910-12"_s), nullptr);
    const Ritpost* rubrik = hitta(t, u"Kontant"_s);
    ASSERT_NE(rubrik, nullptr);
    EXPECT_EQ(tx(*rubrik), 3190);
    EXPECT_EQ(ty(*rubrik), 40 * 58); // rule on row 36, heading on row 40
    EXPECT_TRUE(rubrik->typsnitt.fet);
    const Ritpost* kredit = hitta(t, u"-999,99"_s);
    ASSERT_NE(kredit, nullptr);
    // Credits keep their minus sign and have a column of their own, with its right edge at 10440;
    // debits end at 8990.
    EXPECT_EQ(tx(*kredit), hogerkant(10440, 1.2, u"-999,99"_s));
    const Ritpost* debet = hitta(t, u"625,00"_s);
    ASSERT_NE(debet, nullptr);
    EXPECT_EQ(tx(*debet), hogerkant(8990, 1.2, u"625,00"_s));
    EXPECT_TRUE(dagboksrader(s(), 50, 60).isEmpty());
}

TEST_F(RapporterDb, HuvudbokenPerKontoMedIngaendeBalans) {
    // Voucher 6 has the higher number but an earlier date than voucher 3, which makes date order
    // and number order give different first lines. Voucher 7 lies before the period and should
    // show up in the opening balance alone.
    verif(u"2024"_s, 6, u"2024-02-01"_s, u"Sent nummer tidigt datum"_s, {{u"1910"_s, 50}, {u"1930"_s, -50}});
    verif(u"2024"_s, 7, u"2024-01-20"_s, u"Före perioden"_s, {{u"1910"_s, 30}, {u"1930"_s, -30}});
    const auto datumordning =
        huvudbokskonton(s(), u"2024-02-01"_s, u"2024-03-31"_s, u"1000"_s, u"1999"_s, true);
    ASSERT_TRUE(datumordning);
    ASSERT_EQ(datumordning->size(), 2); // 1910 and 1930; 1510 has no line in the period
    const Huvudbokskonto& kassa = (*datumordning)[0];
    EXPECT_EQ(kassa.konto, u"1910"_s);
    // 1910 has no opening balance for the year, so the 30 comes entirely from voucher 7 on 20
    // January.
    EXPECT_EQ(kassa.ingaende, kr(30)); // the line of the year before the period
    // Vouchers 6, 3 and 5 in date order: 50, 625 and -100.
    ASSERT_EQ(kassa.rader.size(), 3);
    EXPECT_EQ(kassa.rader[0].verifnummer, 6);
    const auto nummerordning =
        huvudbokskonton(s(), u"2024-02-01"_s, u"2024-03-31"_s, u"1910"_s, u"1910"_s, false);
    ASSERT_TRUE(nummerordning);
    ASSERT_EQ(nummerordning->size(), 1);
    EXPECT_EQ((*nummerordning)[0].rader[0].verifnummer, 3);
    // When no account has a line in the period the answer is an empty optional, not an empty list.
    EXPECT_FALSE(huvudbokskonton(s(), u"2024-06-01"_s, u"2024-06-30"_s, u"1000"_s, u"9999"_s, false));

    // An empty lower limit means from the first account. The upper limit 1599 keeps out 1910 and
    // 1930, which also have lines in January, and leaves 1510.
    const auto januari = huvudbokskonton(s(), u"2024-01-01"_s, u"2024-01-31"_s, {}, u"1599"_s, false);
    ASSERT_TRUE(januari);
    ASSERT_EQ(januari->size(), 1);
    EXPECT_EQ((*januari)[0].ingaende, kr(1000));
    skriv* pv = skriv::visa(s());
    ASSERT_NE(pv, nullptr);
    ritahuvudbok(s(), *pv->vsPrinter, u"2024-01-01"_s, u"2024-01-31"_s, true, *januari);
    const QList<Ritpost> t = pv->vsPrinter->dokument().texter(1);
    const Ritpost* rubrik = hitta(t, u"1510  Kundfordringar"_s);
    ASSERT_NE(rubrik, nullptr);
    EXPECT_EQ(ty(*rubrik), 44 * 58);
    EXPECT_EQ(ty(*hitta(t, u"Faktura 1001"_s)), 49 * 58);
    EXPECT_NE(hitta(t, u"Saldo"_s), nullptr);
    EXPECT_EQ(beloppVid(t, u"Faktura 1001"_s), u"2 250,00"_s); // the running balance
    EXPECT_EQ(beloppVid(t, u"Ingående balans: "_s), u"1 000,00"_s);
    EXPECT_EQ(beloppVid(t, u"Perioden: "_s), u"1 250,00"_s);
    // The closing balance is 1000 brought forward plus 1250 for the period.
    EXPECT_EQ(beloppVid(t, u"Utgående balans: "_s), u"2 250,00"_s);
}

TEST_F(RapporterDb, ResultatrakningensKolumnerIVarsittRakenskapsar) {
    Resultatval val;
    // Two accumulated columns in different years and one period column. The last reaches the whole
    // month of its date: the sale on 20 February counts although the date is the 15th, while
    // January's sale doesn't.
    val.kolumner = {Resultatkolumn{Kolumnslag::Saldo, u"2024-03-31"_s},
                    Resultatkolumn{Kolumnslag::Saldo, u"2023-12-31"_s},
                    Resultatkolumn{Kolumnslag::Period, u"2024-02-15"_s}};
    const auto r = resultatrakning(s(), val);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->arsborjan, u"2024-01-01"_s);
    // Keyed by account so that the comparisons don't depend on the row order.
    QHash<QString, std::array<Money, 3>> v;
    for (const Resultatrad& rad : r->rader)
        v.insert(rad.konto, rad.v);
    EXPECT_EQ(v.value(u"3010"_s), (std::array<Money, 3>{kr(-1000), kr(-2000), Money()}));
    EXPECT_EQ(v.value(u"3020"_s), (std::array<Money, 3>{kr(-500), Money(), kr(-500)}));
    EXPECT_EQ(v.value(u"4010"_s), (std::array<Money, 3>{kr(800), Money(), kr(800)}));

    // A budget, a cost centre and a difference.
    val.kolumner[1] = {Kolumnslag::Budget, u"2024-04-30"_s};
    val.kolumner[2] = {Kolumnslag::Differens, {}};
    val.ks = u"12"_s;
    const auto b = resultatrakning(s(), val);
    ASSERT_TRUE(b);
    v.clear();
    for (const Resultatrad& rad : b->rader)
        v.insert(rad.konto, rad.v);
    // No line on 3010 has cost centre 12, yet the row stays because it has a budget, and the cost
    // centre doesn't reduce that budget. The difference is the first column minus the second: 0 -
    // (-700) = 700.
    EXPECT_EQ(v.value(u"3010"_s), (std::array<Money, 3>{Money(), kr(-700), kr(700)}));
    EXPECT_EQ(v.value(u"3020"_s)[0], kr(-500));
    EXPECT_FALSE(v.contains(u"4010"_s)); // not on cost centre 12, no budget

    // A date outside every fiscal year sums nothing (not the last year examined).
    val.kolumner[1] = {Kolumnslag::Saldo, u"2022-06-30"_s};
    val.ks.clear();
    const auto u = resultatrakning(s(), val);
    ASSERT_TRUE(u);
    // The column is flagged as outside the fiscal years, which lets a caller warn once and still
    // show the other columns.
    EXPECT_TRUE(u->utanfor[1]);
    for (const Resultatrad& rad : u->rader)
        EXPECT_EQ(rad.v[1], Money()) << rad.konto.toStdString();
}

TEST_F(RapporterDb, ResultatrakningensBruttovinstOchKalkyleradeLager) {
    Resultatrakning r;
    // Built by hand so that gross profit can be checked apart from the database. Just the first
    // column has amounts; the rest of each array is zero.
    r.rader = {{u"3010"_s, u"Försäljning"_s, u"Försäljning"_s, {kr(-10000)}},
               {u"4010"_s, u"Inköp"_s, u"Varuinköp"_s, {kr(9000)}},
               {u"5010"_s, u"Lokalhyra"_s, u"Lokalkostnader"_s, {kr(500)}}};
    Resultatval val;
    val.kolumner[0] = {Kolumnslag::Saldo, u"2024-12-31"_s};
    // Without calculated stock the gross profit is 10000 - 9000 = 1000, or 10 %. With it the
    // margin is 20 % of 10000 = 2000, so the stock change is 2000 - 1000 = 1000. The rent of 500
    // then leaves 500 and 1500.
    for (const bool kalk : {false, true}) {
        SCOPED_TRACE(kalk);
        val.kalklager = kalk;
        skriv* pv = skriv::visa(s());
        ASSERT_NE(pv, nullptr);
        ritaresultatrakning(s(), *pv->vsPrinter, val, r);
        const QList<Ritpost> t = pv->vsPrinter->dokument().texter(1);
        EXPECT_EQ(beloppVid(t, u"Summa Bruttovinst"_s), kalk ? u"2 000,00"_s : u"1 000,00"_s);
        EXPECT_NE(hitta(t, kalk ? u"20,0%"_s : u"10,0%"_s), nullptr);
        EXPECT_EQ(beloppVid(t, u"Kalkylerad resultat"_s), kalk ? u"1 500,00"_s : u"500,00"_s);
        if (kalk) {
            EXPECT_EQ(beloppVid(t, u"Kalkylerad lagerförändring "_s), u"1 000,00"_s);
        }
        const Ritpost* forsta = hitta(t, u"Försäljning"_s);
        ASSERT_NE(forsta, nullptr);
        EXPECT_EQ(ty(*forsta), 50 * 58);
    }
}

TEST_F(RapporterDb, MomsrapportenUtanAvrakningsverifikationen) {
    const Momsrapport m = momsrapport(s(), u"2024-01-01"_s, u"2024-03-31"_s, true);
    EXPECT_EQ(m.utgaende, kr(-375));
    EXPECT_EQ(m.ingaende, kr(200)); // the settlement's -200 left out
    EXPECT_EQ(m.eu, Money());
    ASSERT_EQ(m.omsattning.size(), 2);
    EXPECT_EQ(m.hogmoms, kr(-1000)); // 3020 has VAT type 2
    // With the settlement included, -375 and its 375 cancel out, which shows what the last
    // argument is for.
    EXPECT_EQ(momsrapport(s(), u"2024-01-01"_s, u"2024-03-31"_s, false).utgaende, Money());

    skriv* pv = skriv::visa(s());
    ASSERT_NE(pv, nullptr);
    ritamomsrapport(s(), *pv->vsPrinter, u"2024-01-01"_s, u"2024-03-31"_s, m);
    const QList<Ritpost> t = pv->vsPrinter->dokument().texter(1);
    // Output VAT is stored as a credit, -375, and printed with the sign turned. 375 - 200 leaves
    // 175 to pay.
    EXPECT_EQ(beloppVid(t, u"UTGÅENDE SKATT [32]25%"_s), u"375,00"_s);
    EXPECT_EQ(beloppVid(t, u"AVDRAGSGILL INGÅENDE SKATT [37]"_s), u"200,00"_s);
    EXPECT_EQ(beloppVid(t, u"ATT BETALA FÖR PERIODEN [39]"_s), u"175,00"_s);
    EXPECT_NE(hitta(t, u"(Att betala)"_s), nullptr);
    EXPECT_EQ(beloppVid(t, u"Summa"_s), u"-1 500,00"_s);
    EXPECT_EQ(beloppVid(t, u"Bokförd Omsättning Hög Moms [11]"_s), u"-1 000,00"_s);
    // Calculated backwards from the output VAT: 375 / 25 % = 1500. The difference on the next line
    // is -1000 - (-1500) = 500, the sale on 3020 that isn't of the high VAT type.
    EXPECT_EQ(beloppVid(t, u"Beräknad Skatteplikting Omsättning"_s), u"-1 500,00"_s);
    EXPECT_EQ(beloppVid(t, u"Differens Bokförd - Beräknad Omsätting"_s), u"500,00"_s);
    const Ritpost* forsta = hitta(t, u"3010"_s);
    ASSERT_NE(forsta, nullptr);
    EXPECT_EQ(ty(*forsta), 92 * 58);

    // Output VAT 10 000,40 of which 1 000,30 on the EU account, input VAT 5 000,00.
    verif(u"2024"_s, 6, u"2024-04-10"_s, u"EU"_s,
          {{u"2611"_s, -9000.10}, {u"2615"_s, -1000.30}, {u"2641"_s, 5000}, {u"1930"_s, 5000.40}});
    const Momsrapport april = momsrapport(s(), u"2024-04-01"_s, u"2024-04-30"_s, true);
    // Drawing again on the same surface starts a new document. Otherwise the "Summa" of the first
    // report would still be found further down.
    ritamomsrapport(s(), *pv->vsPrinter, u"2024-04-01"_s, u"2024-04-30"_s, april);
    const QList<Ritpost> a = pv->vsPrinter->dokument().texter(1);
    // The amounts are printed in whole kronor: 9 000,10 becomes 9 000,00, and the total 10 000,40
    // becomes 10 000,00.
    EXPECT_EQ(beloppVid(a, u"UTGÅENDE SKATT [32]25%"_s), u"9 000,00"_s);
    EXPECT_EQ(beloppVid(a, u"UTGÅENDE SKATT EU [35]"_s), u"-1 000,00"_s);
    EXPECT_EQ(beloppVid(a, u"SUMMA UTGÅENDE SKATT"_s), u"10 000,00"_s);
    EXPECT_EQ(beloppVid(a, u"AVDRAGSGILL INGÅENDE SKATT [37]"_s), u"5 000,00"_s);
    EXPECT_EQ(beloppVid(a, u"ATT BETALA FÖR PERIODEN [39]"_s), u"5 000,00"_s);
    EXPECT_EQ(hitta(a, u"Summa"_s), nullptr); // no turnover line in April
    // With no turnover rows the next section moves up to row 92, where the first account stood in
    // the earlier report.
    EXPECT_EQ(ty(*hitta(a, u"Bokförd Omsättning Hög Moms [11]"_s)), 92 * 58);

    // An empty period: everything 0, to get back.
    const Momsrapport tom = momsrapport(s(), u"2024-07-01"_s, u"2024-07-31"_s, true);
    ritamomsrapport(s(), *pv->vsPrinter, u"2024-07-01"_s, u"2024-07-31"_s, tom);
    EXPECT_NE(hitta(pv->vsPrinter->dokument().texter(1), u"(Att återfå)"_s), nullptr);
}

class RedrapportDb : public RapporterDb {
protected:
    void SetUp() override {
        RapporterDb::SetUp();
        registreraStartfonster();
        registreraBokforingsfonster();
    }
    void TearDown() override {
        // The window goes before the environment it works on is taken down. Deleting a null
        // pointer does nothing, so tests that already closed it or never opened it pass here too.
        delete oppetFonster(u"Redrapport"_s, s());
        RapporterDb::TearDown();
    }
    // Goes through the menu button as a user would. EXPECT is used because ASSERT can't return
    // from a function with a value; callers check for null themselves.
    Redrapport* oppna() {
        auto* meny = qobject_cast<Redmen*>(oppnaFonster(u"Redmen"_s, s()));
        EXPECT_NE(meny, nullptr);
        if (!meny) return nullptr;
        meny->Rapport->click();
        return qobject_cast<Redrapport*>(oppetFonster(u"Redrapport"_s, s()));
    }
    // The texts of the preview's first page after the click; empty when no preview came up.
    QList<Ritpost> skrivUt(QPushButton* knapp) {
        // The previous preview must go before the click. Otherwise a report that was refused would
        // appear to have been printed, since the old window would still be found.
        delete oppetFonster(u"skriv"_s, s());
        knapp->click();
        auto* pv = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s()));
        return pv ? pv->vsPrinter->dokument().texter(1) : QList<Ritpost>();
    }
};

TEST_F(RedrapportDb, FonstretOppnasMedSinaForval) {
    // Must be set before the window opens, because the proposed dates are filled in then. With
    // 2025-03-15 they stop at 2024-12-31, and the VAT period starts on the first day of that
    // month.
    s().arbetsdatum = u"2025-03-15"_s; // after the fiscal year: the report date is its end
    Redrapport* f = oppna();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"Redovisningsrapporter"_s);
    EXPECT_EQ(f->titel->text(), s().programtitel + u" - Redovisningsrapporter"_s);
    EXPECT_EQ(f->dagbfrom->text(), u"1"_s);
    EXPECT_EQ(f->dagbtom->text(), u"7"_s);
    for (QLineEdit* e : {f->huvstom, f->hbttom, f->momstom, f->baltom, f->res1tom, f->res2tom, f->res3tom})
        EXPECT_EQ(e->text(), u"2024-12-31"_s) << e->objectName().toStdString();
    EXPECT_EQ(f->hbtfrom->text(), u"2024-01-01"_s);
    EXPECT_EQ(f->momsfrom->text(), u"2024-12-01"_s);
    EXPECT_EQ(f->hbtkontfrom->text(), u"1000"_s);
    EXPECT_EQ(f->hbtkonttom->text(), u"9999"_s);
    EXPECT_TRUE(f->undanmoms->isChecked());
    EXPECT_TRUE(f->saldotom1->isChecked());
    EXPECT_TRUE(f->inget2option->isChecked());
    EXPECT_TRUE(f->inget3option->isChecked());
    EXPECT_EQ(f->rakenid->text(), u"2024"_s);

    // The window has to be shown and active for the focus changes further down to take effect.
    visaAktivt(f);
    EXPECT_TRUE(f->bruttovinst->isHidden());
    f->Kalklager->click();
    EXPECT_FALSE(f->bruttovinst->isHidden());
    EXPECT_FALSE(f->br->isHidden());
    EXPECT_EQ(f->bruttovinst->text(), u"20"_s);
    f->Kalklager->click();
    EXPECT_TRUE(f->pro->isHidden());

    // The typed value is stored when the field loses focus, with the blanks around it removed.
    f->ks->setFocus();
    tangenter(f->ks, u" 12 "_s);
    f->hbtfrom->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(s().rapportks, u"12"_s);

    // Opened again from the menu: the one window comes forward.
    auto* meny = qobject_cast<Redmen*>(oppetFonster(u"Redmen"_s, s()));
    meny->Rapport->click();
    // Comparing the pointers shows that no second window was created.
    EXPECT_EQ(oppetFonster(u"Redrapport"_s, s()), f);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
}

TEST_F(RedrapportDb, VarjeKnappSkriverSinRapport) {
    Redrapport* f = oppna();
    ASSERT_NE(f, nullptr);
    visaAktivt(f);
    EXPECT_NE(hitta(skrivUt(f->utdagbok), u"Dagbok"_s), nullptr);
    EXPECT_NE(hitta(skrivUt(f->uthuvdboksaldo), u"Saldobalans"_s), nullptr);
    EXPECT_NE(hitta(skrivUt(f->uthuvbtrans), u"Huvudbok - Transaktioner"_s), nullptr);
    EXPECT_NE(hitta(skrivUt(f->balansut), u"Balansräkning"_s), nullptr);
    EXPECT_NE(hitta(skrivUt(f->resultatut), u"Resultaträkning"_s), nullptr);
    EXPECT_EQ(f->tillff->text(), u"-2024-01-01-   -2024-12-31-"_s);
    // The proposed period is December, which has no vouchers. From January it covers the same
    // quarter as the VAT test above and gives the same 175 to pay.
    f->momsfrom->setText(u"2024-01-01"_s);
    const QList<Ritpost> moms = skrivUt(f->UTMOMS);
    EXPECT_NE(hitta(moms, u"Momsrapport"_s), nullptr);
    EXPECT_EQ(beloppVid(moms, u"ATT BETALA FÖR PERIODEN [39]"_s), u"175,00"_s);
    EXPECT_TRUE(dialogtest::visade().isEmpty());

    // A journal range without vouchers opens no preview and says nothing.
    f->dagbfrom->setText(u"40"_s);
    f->dagbtom->setText(u"50"_s);
    EXPECT_TRUE(skrivUt(f->utdagbok).isEmpty());
    // Text that isn't a number gives one message, unlike the empty interval just before, which
    // gives none.
    f->dagbtom->setText(u"x"_s);
    EXPECT_TRUE(skrivUt(f->utdagbok).isEmpty());
    EXPECT_EQ(dialogtest::visade().size(), 1);
    dialogtest::rensaVisade();

    // Column 2 on a date in no fiscal year: said once, however many accounts.
    f->saldotom2->click();
    f->res2tom->setText(u"2021-12-31"_s);
    const QList<Ritpost> res = skrivUt(f->resultatut);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{utanforRakenskapsarText});
    EXPECT_NE(hitta(res, u"Resultaträkning"_s), nullptr);

    // A typed margin that is no number refuses the statement.
    dialogtest::rensaVisade();
    // Turns on the calculated stock, without which the margin isn't used.
    f->Kalklager->click();
    f->bruttovinst->setText(u"tjugo"_s);
    EXPECT_TRUE(skrivUt(f->resultatut).isEmpty());
    EXPECT_EQ(dialogtest::visade().size(), 1);
}

TEST_F(RedrapportDb, BildAvFonstret) {
    const QByteArray katalog = qgetenv("BRISKO_BILDER");
    // An ordinary run skips this test; pictures are saved when the environment variable names a
    // folder.
    if (katalog.isEmpty()) GTEST_SKIP() << "BRISKO_BILDER names no folder for the pictures";
    Redrapport* f = oppna();
    ASSERT_NE(f, nullptr);
    f->Kalklager->click();
    sparaSkarmbild(f, QString::fromLocal8Bit(katalog), u"Redrapport"_s);
    f->resultatut->click();
    if (auto* pv = qobject_cast<skriv*>(oppetFonster(u"skriv"_s, s())))
        sparaSkarmbild(pv, QString::fromLocal8Bit(katalog), u"Resultatrakning"_s);
}

} // namespace
