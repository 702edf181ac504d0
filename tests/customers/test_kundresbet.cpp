// Customer payments and their approval, late-payment interest, the cash report and cash in and out, and
// the windows Kundresbet, Kassaut and In_utbet driven as a user drives them.
#include "arbetsplatser.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "customers/fonster/in_utbet.h"
#include "customers/fonster/kassaut.h"
#include "customers/fonster/kundfonster.h"
#include "customers/fonster/kundresbet.h"
#include "customers/fonster/kundresk.h"
#include "customers/kassabok.h"
#include "customers/kundbetalning.h"
#include "kundmiljo.h"
#include "printing/utskriftsenhet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <barrier>
#include <optional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// ---------------------------------------------------------------- interest

TEST(Drojsmalsranta, ExaktRakningAvrundadNedat) {
    // One case: yearly interest rate in percent, principal in whole kronor, days late (negative
    // when paid early) and expected interest in whole kronor. The year counts as 365 days whatever
    // the dates, so 1000 at 8,5 % over 365 days is exactly 85, while 10000 at 8 % over 45 days is
    // 98,63 and drops to 98.
    struct Fall {
        double procent;
        int64_t kronor;
        int dagar;
        int64_t ranta;
    } fall[] = {
        {8, 10000, 45, 98},                       // 98,63...
        {8, 1000, 10, 2},                         // 2,19...
        {8, 300, 365, 24},                        // exactly 24, where binary floating point gives 23,999...
        {8.5, 1000, 365, 85}, {8, 1000, -10, -3}, // paid early: rounded towards minus infinity
        {0, 1000, 100, 0},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(drojsmalsranta(f.procent, Money::kronor(f.kronor), f.dagar), f.ranta)
            << f.procent << " " << f.kronor << " " << f.dagar;
}

// Base state for the approval tests: one customer, one open invoice of 1250 and the two number
// series. Tests look a row up, change it with andrabetalt, pass it to godkannbetalningar and then
// read the tables back.
class BetalningDb : public KundDb {
protected:
    void SetUp() override {
        KundDb::SetUp();
        s().arbetsdatum = u"2024-03-12"_s;
        // The register says "Berg AB" and "Nya gatan 2" while the invoice row carries "Berg" and
        // "Gamla gatan 1". The difference is deliberate test data: it shows whether a copied row
        // took its customer data from the register or from the invoice.
        kund(u"K1"_s, u"Berg AB"_s, {u"Adress1"_s, u"Kreditdagar"_s}, {u"Nya gatan 2"_s, 30});
        faktura(u"10234"_s, u"K1"_s, 1250);
        // The starting value 500 is what the interest tests expect as the first interest order
        // number. "Nästanr" is needed too once a payment gives interest; without it the invoice is
        // skipped.
        serie(u"Nästa ordernummer"_s, 500);
        serie(u"Nästanr"_s, 1);
    }
    // Adds an open invoice directly to the ledger table. The two reminders are there so that a
    // test can see them cleared in the archived row and in the rest row.
    void faktura(const QString& nr, const QString& kundnr, double belopp,
                 const QString& forfall = u"2024-03-01"_s, const QString& namn = u"Berg"_s) {
        rad(u"Kundres"_s,
            {u"Fakturanummer"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Adress1"_s, u"Fakturadatum"_s,
             u"Forfallodatum"_s, u"Fakturabelopp"_s, u"Antalpaminnelser"_s},
            {nr, kundnr, namn, u"Gamla gatan 1"_s, u"2024-02-01"_s, forfall, belopp, 2});
    }
    // Interest at 8 % a year from ten days late, charged from one krona.
    void rantaFranTioDagar() {
        s().ftgdrojsmalsranta = 8;
        s().ftgrantdagar = 10;
        s().ftgrantbelopp = Money::kronor(1);
    }
    // Looks up an open invoice the way a payment row is filled. A failed lookup is recorded with
    // EXPECT and gives an empty row back, since ASSERT cannot be used in a function that returns a
    // value.
    Betalningsrad hamtad(const QString& nr) {
        const std::optional<Betalningsrad> r = hamtabetalningsrad(s(), nr);
        EXPECT_TRUE(r);
        return r.value_or(Betalningsrad{});
    }
    // One ledger entry reduced to the fields the tests compare. The defaulted equality lets whole
    // lists be checked in a single EXPECT_EQ.
    struct Bokning {
        int konto;
        Money belopp;
        QString text, id, ks;
        bool operator==(const Bokning&) const = default;
    };
    // Reads the entries that payment approval wrote for this client. The filter on Verifnamn keeps
    // entries of other kinds out of the counts.
    QList<Bokning> bokningar() {
        const Resultat r = serverlasning(
            s(), u"SELECT * FROM Bokorder WHERE clientid = ? AND Verifnamn = 'Kundresbetalningar'"_s,
            {s().klientid});
        QList<Bokning> b;
        for (int i = 0; i < r.antal(); ++i)
            b.append({r.heltal(i, u"Kontonummer"_s), r.belopp(i, u"Belopp"_s), r.text(i, u"Text"_s),
                      r.text(i, u"ID"_s), r.text(i, u"KS"_s)});
        return b;
    }
};

TEST_F(BetalningDb, DelbetalningArkiverasOchLamnarEnRestrad) {
    Betalningsrad r = hamtad(u"10234"_s);
    EXPECT_EQ(r.betbelopp, Money::kronor(1250));
    // Lowering the paid amount also sets the difference, 1250 - 1000 = 250, and labels it as a
    // part payment; that label is what makes the approval leave a rest item.
    andrabetalt(r, Money::kronor(1000));
    EXPECT_EQ(r.diff, Money::kronor(250));
    EXPECT_EQ(r.diffbeskrivning, u"Delbetalning"_s);
    const Godkannande g = godkannbetalningar(s(), {u"2024-03-10"_s, u"Bankgiro"_s, u"4711"_s}, {r});
    EXPECT_TRUE(g.meddelanden.isEmpty()) << g.meddelanden.join(u'\n').toStdString();
    const Resultat ark = serverlasning(s(), u"SELECT * FROM kundresark WHERE Fakturanummer = '10234'"_s);
    ASSERT_EQ(ark.antal(), 1);
    // The archive holds what was paid, not what was invoiced; the remaining 250 lives on in the
    // rest row.
    EXPECT_EQ(ark.belopp(0, u"Fakturabelopp"_s), Money::kronor(1000));
    EXPECT_EQ(ark.text(0, u"Betdatum"_s), u"2024-03-10"_s);
    EXPECT_EQ(ark.text(0, u"Betid"_s), u"Bankgiro 4711"_s);
    EXPECT_EQ(ark.text(0, u"Bettyp"_s), u"Bankgiro"_s);
    // The archived row keeps the address the invoice was sent with, although the register has a
    // newer one. The rest row below does the opposite.
    EXPECT_EQ(ark.text(0, u"Adress1"_s), u"Gamla gatan 1"_s);
    // The reminder count of 2 belongs to the open invoice and follows neither the archived row nor
    // the rest row.
    EXPECT_TRUE(ark.varde(0, u"Antalpaminnelser"_s).isNull());
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '10234'"_s), 0);
    // The rest item gets the invoice number with a "d" appended, so it can be told from the
    // original, which is gone from the open ledger.
    const Resultat rest = serverlasning(s(), u"SELECT * FROM Kundres WHERE Fakturanummer = '10234d'"_s);
    ASSERT_EQ(rest.antal(), 1);
    EXPECT_EQ(rest.belopp(0, u"Fakturabelopp"_s), Money::kronor(250));
    EXPECT_EQ(rest.text(0, u"Kundnamn"_s), u"Berg AB"_s); // the register's data
    EXPECT_EQ(rest.text(0, u"Adress1"_s), u"Nya gatan 2"_s);
    EXPECT_EQ(rest.heltal(0, u"Kreditdagar"_s), 30);
    // The rest keeps the original due date, so the unpaid part does not gain a new credit period
    // even though the customer's 30 credit days are copied in.
    EXPECT_EQ(rest.text(0, u"Forfallodatum"_s), u"2024-03-01"_s);
    EXPECT_TRUE(rest.varde(0, u"Antalpaminnelser"_s).isNull());
    // The bank-account setting is empty: the bank account is 1940.
    EXPECT_EQ(bokningar(),
              (QList<Bokning>{{1510, Money::kronor(-1000), u"10234 Berg"_s, u"Bankgiro 4711"_s, {}},
                              {1940, Money::kronor(1000), u"10234 Berg"_s, u"Bankgiro 4711"_s, {}}}));
    // The fallback is also written back to the session, so the setting is no longer empty after
    // the approval.
    EXPECT_EQ(s().ftgbankkonteringsnr, u"1940"_s);
}

TEST_F(BetalningDb, BetalningstypenValjerKontot) {
    // A value other than the fallback 1940, so that the Bankgiro case shows the setting is really
    // read while the other three types keep accounts of their own.
    s().ftgbankkonteringsnr = u"1930"_s;
    const std::pair<const char*, const char*> fall[] = {
        {"Bankgiro", "1930"}, {"Postgiro", "1920"}, {"Kontant", "1910"}, {"Annat", "9999"}};
    for (const auto& [typ, konto] : fall)
        EXPECT_EQ(betalningskonto(s(), QString::fromLatin1(typ)), QString::fromLatin1(konto)) << typ;
    // Type names are matched with regard to case; a name that does not match gives no account at
    // all rather than a default one.
    EXPECT_EQ(betalningskonto(s(), u"bankgiro"_s), std::nullopt);
    // An unknown type books nothing at all.
    const Godkannande g = godkannbetalningar(s(), {u"2024-03-10"_s, u"Check"_s, {}}, {hamtad(u"10234"_s)});
    // The row is reported as skipped with one message, and neither archive nor ledger is touched.
    // A type without an account must stop the payment before anything is written.
    EXPECT_EQ(g.overhoppade.size(), 1);
    EXPECT_EQ(g.meddelanden.size(), 1);
    EXPECT_EQ(antal(u"kundresark"_s), 0);
    EXPECT_TRUE(bokningar().isEmpty());
}

TEST_F(BetalningDb, AvskrivningOchHelbetalningLamnarIngenRest) {
    faktura(u"2"_s, u"K1"_s, 1000);
    // Two ways of closing an invoice for good in one batch: 10234 with 1000 paid and 250 written
    // off, and invoice 2 paid in full.
    Betalningsrad avskriven = hamtad(u"10234"_s);
    andrabetalt(avskriven, Money::kronor(1000));
    // Replaces the "Delbetalning" that andrabetalt has just set, so it must come after that call.
    // With the part-payment label left in place, the 250 would stay open as 10234d.
    avskriven.diffbeskrivning = u"Avskriving"_s;
    const Godkannande g =
        godkannbetalningar(s(), {u"2024-03-01"_s, u"Kontant"_s, u"1"_s}, {avskriven, hamtad(u"2"_s)});
    EXPECT_EQ(g.bokade.size(), 2);
    // Counts the whole table, so a rest row under any number would be caught here.
    EXPECT_EQ(antal(u"Kundres"_s), 0);
    EXPECT_EQ(antal(u"kundresark"_s), 2);
    // Two entries for each of the two invoices.
    EXPECT_EQ(bokningar().size(), 4);
}

TEST_F(BetalningDb, FakturaSomInteArOppenEllerStarTvaGangerHoppasOver) {
    faktura(u"2"_s, u"K1"_s, 100);
    // Both rows are fetched while the invoices are open. The deletion comes after, so the row for
    // invoice 2 is stale by the time it is approved.
    const Betalningsrad en = hamtad(u"10234"_s);
    const Betalningsrad tva = hamtad(u"2"_s);
    miljo->kor(u"DELETE FROM Kundres WHERE Fakturanummer = '2'"_s); // paid on another workstation meanwhile
    // A row with a number only, as if typed without ever having been found among the open
    // invoices.
    Betalningsrad typad;
    typad.fakturanr = u"999"_s;
    const Godkannande g =
        godkannbetalningar(s(), {u"2024-03-01"_s, u"Bankgiro"_s, u"7"_s}, {en, tva, en, typad});
    // Of the four rows only the first is booked. Invoice 2 is gone, the repeated row meets an
    // invoice already paid by the same batch, and 999 does not exist. Each refusal gives its own
    // message and does not stop the rows around it.
    EXPECT_EQ(g.bokade.size(), 1);
    EXPECT_EQ(g.overhoppade.size(), 3);
    EXPECT_EQ(g.meddelanden.size(), 3);
    EXPECT_EQ(bokningar().size(), 2);
    EXPECT_EQ(antal(u"kundresark"_s), 1);
}

// A row whose invoice amount is not its paid amount plus its difference books nothing.
TEST_F(BetalningDb, RadVarsBeloppInteGarIhopBokasInte) {
    // The rule is invoice amount = paid + difference. Here r holds 1250 = 1000 + 250, while fel
    // holds 0 + 250, which does not reach 1250.
    Betalningsrad r = hamtad(u"10234"_s);
    andrabetalt(r, Money::kronor(1000));
    Betalningsrad fel = r;
    fel.betbelopp = Money();
    const Godkannande g = godkannbetalningar(s(), {u"2024-03-10"_s, u"Bankgiro"_s, u"1"_s}, {fel});
    EXPECT_EQ(g.overhoppade.size(), 1);
    ASSERT_EQ(g.meddelanden.size(), 1);
    // The message must name the invoice amount, so the user can see which sum the row fails to
    // reach.
    EXPECT_TRUE(g.meddelanden[0].contains(u"1 250,00"_s)) << g.meddelanden[0].toStdString();
    EXPECT_EQ(antal(u"kundresark"_s), 0);
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    EXPECT_TRUE(bokningar().isEmpty());
    // The consistent row goes through afterwards, which shows that the refusal left the invoice
    // open and payable.
    EXPECT_EQ(godkannbetalningar(s(), {u"2024-03-10"_s, u"Bankgiro"_s, u"1"_s}, {r}).bokade.size(), 1);
}

// Workstations approving batches at one moment, each with its own connection. The same invoices: each is
// archived and booked by exactly one, and the others are told it is no longer open. Different invoices: none
// is refused, each waits its turn.
TEST_F(BetalningDb, SamtidigaGodkannandenBokarVarjeFakturaEnGang) {
    // Late: each approval writes interest lines too.
    rantaFranTioDagar();
    // 30 shared invoices plus 30 for each of 4 workstations make 150, numbered from 20000 to
    // 20149. The first 30 are the shared ones; workstation 0 has 20030 to 20059 for itself, and so
    // on.
    constexpr int arbetsplatser = 4;
    constexpr int fakturor = 30;
    // Removes the fixture's invoice, so that the counts over whole tables at the end concern the
    // 150 invoices alone.
    miljo->kor(u"DELETE FROM Kundres"_s);
    Money summa;
    for (int i = 0; i < fakturor * (1 + arbetsplatser); ++i) {
        // Due on 15 January and paid on 10 March 2024 is 55 days late. Even the smallest amount,
        // 1000, gives 12,05 at 8 %, so 12 kronor, well over the limit of one krona: every invoice
        // here yields interest.
        faktura(QString::number(20000 + i), u"K1"_s, 1000 + i, u"2024-01-15"_s);
        summa += Money::kronor(1000 + i);
    }
    // Looked up before the threads start, so all workstations hold the same picture of the
    // invoices as open. Only the check made during approval can then tell who came first.
    QList<Betalningsrad> samma;
    for (int i = 0; i < fakturor; ++i)
        samma.append(hamtad(QString::number(20000 + i)));
    std::vector<QList<Betalningsrad>> egna(arbetsplatser);
    for (int a = 0; a < arbetsplatser; ++a)
        for (int i = 0; i < fakturor; ++i)
            egna[std::size_t(a)].append(hamtad(QString::number(20000 + fakturor * (a + 1) + i)));

    // The shared round should book 30 in total and refuse the other 90 attempts; the round with
    // separate invoices should book all 120 without a message.
    for (const bool sammaFakturor : {true, false}) {
        SCOPED_TRACE(sammaFakturor ? "samma fakturor" : "olika fakturor");
        std::vector<Godkannande> utfall(arbetsplatser);
        // The returned texts tell what went wrong on a workstation, and an empty text means that
        // nothing did. Each workstation writes its own element of utfall, which has its full size
        // beforehand, so the results need no lock.
        const auto fel =
            samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int a, Startlinje& start) {
                // Holds each workstation until all are ready. Without it the first could finish
                // its batch before the last had connected, and nothing would collide.
                start.arrive_and_wait();
                utfall[std::size_t(a)] = godkannbetalningar(egen, {u"2024-03-10"_s, u"Bankgiro"_s, u"1"_s},
                                                            sammaFakturor ? samma : egna[std::size_t(a)]);
            });
        for (const QString& f : fel)
            EXPECT_EQ(f, QString());
        int bokade = 0;
        for (const Godkannande& g : utfall) {
            bokade += int(g.bokade.size());
            for (const QString& m : g.meddelanden) {
                // A message is acceptable only in the round with shared invoices. With separate
                // invoices, a refusal would mean that waiting for another workstation was taken
                // for an error.
                EXPECT_TRUE(sammaFakturor) << m.toStdString();
                EXPECT_TRUE(m.contains(u"inte längre obetald"_s)) << m.toStdString();
            }
        }
        EXPECT_EQ(bokade, sammaFakturor ? fakturor : fakturor * arbetsplatser);
    }
    // Both rounds together have paid all 150 invoices, which should give 150 archived rows and 300
    // ledger entries.
    const int alla = fakturor * (1 + arbetsplatser);
    EXPECT_EQ(antal(u"kundresark"_s), alla);
    EXPECT_EQ(antal(u"Kundres"_s), 0);
    EXPECT_EQ(bokningar().size(), 2 * alla);
    // Account 1510 is credited with negative amounts, so subtracting them gives a positive sum. It
    // must equal the total of the invoices, 161175 kronor, which catches a wrong amount that the
    // row counts would miss.
    Money kredit;
    for (const Bokning& b : bokningar())
        if (b.konto == 1510) kredit -= b.belopp;
    EXPECT_EQ(kredit, summa);
    // Each late invoice gave its two interest lines once.
    EXPECT_EQ(antal(u"Drojsranta"_s), 2 * alla);
}

// Workstations approving late payments of different invoices of two customers at one moment: each customer
// gets one interest order, whose number is taken once, and every line joins it.
TEST_F(BetalningDb, SamtidigaSenaBetalningarGerEnRanteorderPerKund) {
    rantaFranTioDagar();
    // Even workstations pay for K1 and odd ones for K2, so four of them compete to open each
    // customer's interest order.
    constexpr int arbetsplatser = 8;
    constexpr int fakturor = 3;
    miljo->kor(u"DELETE FROM Kundres"_s);
    std::vector<QList<Betalningsrad>> egna(arbetsplatser);
    for (int a = 0; a < arbetsplatser; ++a) {
        const QString kund = a % 2 ? u"K2"_s : u"K1"_s;
        for (int i = 0; i < fakturor; ++i) {
            const QString nr = QString::number(30000 + a * fakturor + i);
            faktura(nr, kund, 1000 + i, u"2024-01-15"_s);
            // Every workstation has invoices of its own, so no refusal is expected. What they
            // contend for is the order and the number series.
            egna[std::size_t(a)].append(hamtad(nr));
        }
    }
    const auto fel = samtidigaArbetsplatser(s(), arbetsplatser, [&](Session& egen, int a, Startlinje& start) {
        start.arrive_and_wait();
        const Godkannande g =
            godkannbetalningar(egen, {u"2024-03-10"_s, u"Bankgiro"_s, u"1"_s}, egna[std::size_t(a)]);
        // Turns a refused invoice into an error of that workstation, so it shows up in fel
        // together with database errors.
        if (!g.meddelanden.isEmpty()) throw DbFel(g.meddelanden.join(u' '));
    });
    for (const QString& f : fel)
        EXPECT_EQ(f, QString());
    // Grouping by customer and order number gives one row per order. If two workstations had each
    // opened an order for the same customer, there would be more than two rows.
    const Resultat r =
        serverlasning(s(),
                      u"SELECT Kundnummer, Ordernummer, COUNT(*) AS n FROM Drojsranta WHERE clientid = ? "
                      "GROUP BY Kundnummer, Ordernummer ORDER BY Kundnummer"_s,
                      {s().klientid});
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, u"Kundnummer"_s), u"K1"_s);
    EXPECT_EQ(r.text(1, u"Kundnummer"_s), u"K2"_s);
    // Which customer gets 500 and which 501 depends on who comes first, so the test asks only that
    // the numbers differ.
    EXPECT_NE(r.text(0, u"Ordernummer"_s), r.text(1, u"Ordernummer"_s));
    // Four workstations with three invoices each give 12 invoices per customer, and two lines per
    // invoice make 24.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(r.heltal(i, u"n"_s), 2 * fakturor * arbetsplatser / 2);
    const Resultat serie = serverlasning(
        s(), u"SELECT Next1 FROM nummerserier WHERE clientid = ? AND Serienamn = 'Nästa ordernummer'"_s,
        {s().klientid});
    // The series has moved from 500 by exactly two. A workstation that took a number and then
    // joined an existing order would have left a gap and a higher value.
    EXPECT_EQ(serie.heltal(0, u"Next1"_s), 502);
}

TEST_F(BetalningDb, SenBetalningGerRanteraderUnderEnOrder) {
    // Three conditions are tried against these settings: late with enough interest, late with too
    // little, and not late. The smallest amount to charge is 50 kronor here.
    s().ftgdrojsmalsranta = 8;
    s().ftgrantdagar = 10;
    s().ftgrantbelopp = Money::kronor(50);
    faktura(u"10235"_s, u"K1"_s, 10000, u"2024-01-15"_s);
    faktura(u"10236"_s, u"K1"_s, 10000, u"2024-01-15"_s);
    Betalningsrad en = hamtad(u"10235"_s);
    Betalningsrad tva = hamtad(u"10236"_s);
    // Interest is reckoned on what is paid, not on the invoice. The full 10000 would give 98 and
    // pass the limit of 50, while 1000 stays under it.
    andrabetalt(tva, Money::kronor(1000)); // 10 kronor of interest: below the smallest amount
    // Due on 1 March and paid on 29 February, one day early, so it gives no interest.
    Betalningsrad tidig = hamtad(u"10234"_s);
    const Godkannande g = godkannbetalningar(s(), {u"2024-02-29"_s, u"Bankgiro"_s, u"1"_s}, {en, tva, tidig});
    // All three are booked as payments; the interest rules decide only about the extra lines.
    ASSERT_EQ(g.bokade.size(), 3);
    // The order within the interest order matters: a text line naming the invoice comes first and
    // the line with the charge second.
    const Resultat r =
        serverlasning(s(), u"SELECT * FROM Drojsranta WHERE clientid = ? ORDER BY Ordning"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, u"Produktnummer"_s), u"Faktnr. 10235 Belopp 10000:- 2024-01-15 till 2024-02-29"_s);
    // Quantity 0 makes the first line an explanation without an amount of its own.
    EXPECT_EQ(r.tal(0, u"Antal"_s), 0);
    EXPECT_EQ(r.text(1, u"Produktnummer"_s), u"Dröjsmålsrta."_s);
    // From 15 January to 29 February 2024 is 16 + 29 = 45 days, and 10000 at 8 % for that time is
    // 98,63, charged as 98.
    EXPECT_EQ(r.text(1, u"Produktnamn"_s), u"45 dagar á 8%"_s);
    EXPECT_EQ(r.belopp(1, u"apris"_s), Money::kronor(98));
    EXPECT_EQ(r.belopp(1, u"Inpris"_s), Money::kronor(1));
    EXPECT_EQ(r.text(1, u"Kontonummer"_s), u"8050"_s);
    EXPECT_EQ(r.text(1, u"Anteckning"_s), u"Momsfri"_s);
    // Customer data on the interest line comes from the register, not from the invoice, which says
    // "Berg".
    EXPECT_EQ(r.text(1, u"Kundnamn"_s), u"Berg AB"_s);
    EXPECT_EQ(r.text(0, u"Ordernummer"_s), u"500"_s);
    EXPECT_EQ(r.text(1, u"Ordernummer"_s), u"500"_s);
    // The order is dated by the session's working date, not by the payment date of 29 February.
    EXPECT_EQ(r.text(0, u"Orderdatum"_s), u"2024-03-12"_s);
    // A later late payment joins the customer's open interest order.
    faktura(u"10237"_s, u"K1"_s, 10000, u"2024-01-15"_s);
    godkannbetalningar(s(), {u"2024-02-29"_s, u"Bankgiro"_s, u"1"_s}, {hamtad(u"10237"_s)});
    // The new payment adds its two lines to order 500, so the customer has four there and no new
    // number is used.
    EXPECT_EQ(antal(u"Drojsranta"_s, u"Ordernummer = '500'"_s), 4);
    EXPECT_EQ(befintligorder(s(), u"K1"_s), u"500"_s);
    // A customer without an open interest order gives an empty string, not an error.
    EXPECT_EQ(befintligorder(s(), u"K2"_s), QString());
}

TEST_F(BetalningDb, SaknadSerieHoppasOverUtanAttNagotBokas) {
    s().ftgdrojsmalsranta = 8;
    // The order number series remains; only the second series needed for the interest lines is
    // gone.
    miljo->kor(u"DELETE FROM nummerserier WHERE Serienamn = 'Nästanr'"_s);
    // 45 days late, so this approval has interest to write and therefore needs the missing series.
    faktura(u"10235"_s, u"K1"_s, 10000, u"2024-01-15"_s);
    const Godkannande g =
        godkannbetalningar(s(), {u"2024-02-29"_s, u"Bankgiro"_s, u"1"_s}, {hamtad(u"10235"_s)});
    EXPECT_EQ(g.overhoppade.size(), 1);
    ASSERT_EQ(g.meddelanden.size(), 1);
    // The message names the missing series, so the user knows which one to set up.
    EXPECT_TRUE(g.meddelanden[0].contains(u"Nästanr"_s)) << g.meddelanden[0].toStdString();
    // Payment and interest succeed or fail together: the invoice is still open, and archive,
    // interest and ledger are all empty.
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '10235'"_s), 1);
    EXPECT_EQ(antal(u"kundresark"_s), 0);
    EXPECT_EQ(antal(u"Drojsranta"_s), 0);
    EXPECT_TRUE(bokningar().isEmpty());
}

TEST_F(BetalningDb, RestradenBehallerFakturansKundUtanExaktTraff) {
    // A customer with a number close to the invoice's K4, which is not added to the register here.
    // The rest row must not pick up a near match such as "Fel Kund".
    kund(u"K5"_s, u"Fel Kund"_s);
    faktura(u"300"_s, u"K4"_s, 500, u"2024-03-01"_s, u"Gammal Kund"_s);
    Betalningsrad r = hamtad(u"300"_s);
    andrabetalt(r, Money::kronor(100));
    godkannbetalningar(s(), {u"2024-03-10"_s, u"Kontant"_s, {}}, {r});
    const Resultat rest = serverlasning(s(), u"SELECT * FROM Kundres WHERE Fakturanummer = '300d'"_s);
    ASSERT_EQ(rest.antal(), 1);
    // With no exact match in the register, the rest row falls back on the name and number the
    // invoice already had.
    EXPECT_EQ(rest.text(0, u"Kundnamn"_s), u"Gammal Kund"_s);
    EXPECT_EQ(rest.text(0, u"Kundnummer"_s), u"K4"_s);
    EXPECT_EQ(rest.belopp(0, u"Fakturabelopp"_s), Money::kronor(400));
}

// ---------------------------------------------------------------- cash book

class KassaDb : public KundDb {
protected:
    // The working date is what a payment in or out is dated with, and the station designation is
    // written first in its text.
    void SetUp() override {
        KundDb::SetUp();
        s().arbetsdatum = u"2024-03-12"_s;
        s().stationsbeteckning = u"1"_s;
    }
    // Adds a cash book row. The text starts with the station, alone or followed by a space and a
    // description, and that is what the report filters on. The amount includes the VAT.
    void kassarad(const QString& nr, const QString& datum, const QString& typ, double belopp, double moms,
                  const QString& text, const QString& varref = u"AB"_s) {
        rad(u"Kassabok"_s,
            {u"Rakningsnummer"_s, u"Datum"_s, u"Typ"_s, u"Belopp"_s, u"Moms"_s, u"Text"_s, u"Varref"_s},
            {nr, datum, typ, belopp, moms, text, varref});
    }
};

TEST_F(KassaDb, KassarapportenSummerarEnStationOverDatumen) {
    // The rows for station 1 cover each kind the report tells apart. The three marked rows must
    // fall away: "12" and "2 Kassa" are other stations, so the station is compared as a whole and
    // not as a leading character, and the last one lies after the end date.
    kassarad(u"10"_s, u"2024-03-01"_s, u"Kontant"_s, 125, 25, u"1"_s);
    kassarad(u"9"_s, u"2024-03-02"_s, u"Kort"_s, 250, 50, u"1"_s);
    kassarad(u"11"_s, u"2024-03-03"_s, u"kontant"_s, 50, 10, u"1"_s); // not "Kontant": counted as card
    kassarad(u"Inget nr"_s, u"2024-03-03"_s, u"UTBET"_s, -500, 0, u"1 Växel"_s);
    kassarad(u"Inget nr"_s, u"2024-03-03"_s, u"INBET"_s, 1000, 0, u"1 Kassa"_s);
    kassarad(u"Öppning"_s, u"2024-03-03"_s, u"??"_s, 0, 0, u"1"_s);
    kassarad(u"12"_s, u"2024-03-02"_s, u"Kontant"_s, 40, 8, u"12"_s); // another station
    kassarad(u"13"_s, u"2024-03-02"_s, u"Kontant"_s, 40, 8, u"2 Kassa"_s);
    kassarad(u"14"_s, u"2024-03-05"_s, u"Kontant"_s, 40, 8, u"1"_s); // after the range
    // Stores the selected rows for the session and returns the totals; kassarader then reads the
    // stored rows. It must therefore run before each call to kassarader.
    const Kassalasning l =
        laskassabok(s(), u"2024-03-01"_s, u"2024-03-03"_s, u"1"_s, Kassaordning::Kvittonummer);
    ASSERT_TRUE(l.ok);
    const QList<Kassarad> rader = kassarader(s());
    QStringList id;
    for (const Kassarad& r : rader)
        id << r.id;
    // Receipt numbers are sorted as text, which places "11" before "9", and rows without a number
    // come after those with one.
    EXPECT_EQ(id, (QStringList{u"10"_s, u"11"_s, u"9"_s, u"Inget nr"_s, u"Inget nr"_s, u"Öppning"_s}));
    // The amount column is shown without VAT, 125 - 25 = 100, while the cash column holds the full
    // 125 that went into the till.
    EXPECT_EQ(rader[0].belopp, Money::kronor(100));
    EXPECT_EQ(rader[0].kontant, Money::kronor(125));
    EXPECT_EQ(rader[1].kort, Money::kronor(50));
    // Sales are summed without VAT, and payments in and out are left out.
    EXPECT_EQ(l.summor.forsaljning, Money::kronor(100 + 200 + 40));
    EXPECT_EQ(l.summor.moms, Money::kronor(85));
    // Cash also takes in the payments: 125 from the sale, less 500 paid out, plus 1000 paid in, is
    // 625.
    EXPECT_EQ(l.summor.kontant, Money::kronor(125 - 500 + 1000));
    EXPECT_EQ(l.summor.kort, Money::kronor(300));
    EXPECT_EQ(l.summor.inbet, Money::kronor(1000));
    EXPECT_EQ(l.summor.utbet, Money::kronor(-500));
    // Cash 625 plus card 300.
    EXPECT_EQ(l.summor.totalt, Money::kronor(925));
    // Every station, and a range the wrong way round.
    laskassabok(s(), u"2024-03-01"_s, u"2024-03-03"_s, {}, Kassaordning::Varref);
    // All stations, but still within the dates: nine rows were written and only the one from 5
    // March is left out.
    EXPECT_EQ(kassarader(s()).size(), 8);
    const Kassalasning tom = laskassabok(s(), u"2024-03-03"_s, u"2024-03-01"_s, {}, Kassaordning::Varref);
    // A reversed range selects nothing, and the new reading has replaced the eight rows of the one
    // before instead of adding to them.
    EXPECT_TRUE(kassarader(s()).isEmpty());
    EXPECT_EQ(tom.summor.totalt, Money());
}

TEST_F(KassaDb, RaderAvEttKvittoOchEnReferensIFullOrdning) {
    // Written in the reverse of the report's order, the first row rewritten afterwards: the rows of one
    // receipt, or of one clerk, go by time and then by what they hold, not by where the database keeps them.
    rad(u"Kassabok"_s, {u"Rakningsnummer"_s, u"Datum"_s, u"TID"_s, u"Typ"_s, u"Belopp"_s, u"Varref"_s},
        {u"20"_s, u"2024-03-01"_s, u"10:00"_s, u"Kort"_s, 30, u"AB"_s});
    rad(u"Kassabok"_s, {u"Rakningsnummer"_s, u"Datum"_s, u"TID"_s, u"Typ"_s, u"Belopp"_s, u"Varref"_s},
        {u"20"_s, u"2024-03-01"_s, u"10:00"_s, u"Kontant"_s, 20, u"AB"_s});
    rad(u"Kassabok"_s, {u"Rakningsnummer"_s, u"Datum"_s, u"TID"_s, u"Typ"_s, u"Belopp"_s, u"Varref"_s},
        {u"10"_s, u"2024-03-01"_s, u"09:00"_s, u"Kontant"_s, 10, u"AB"_s});
    miljo->kor(u"UPDATE Kassabok SET Belopp = Belopp WHERE Typ = 'Kort'"_s);
    // Both orders should give the same list, since all rows share one clerk. The 09:00 row comes
    // first, and the two rows at 10:00 on receipt 20 are settled by their content, so "Kontant"
    // precedes "Kort" although it was written later.
    for (Kassaordning o : {Kassaordning::Kvittonummer, Kassaordning::Varref}) {
        laskassabok(s(), u"2024-03-01"_s, u"2024-03-01"_s, {}, o);
        QStringList rader;
        for (const Kassarad& r : kassarader(s()))
            rader << r.id + u' ' + r.typ;
        EXPECT_EQ(rader, (QStringList{u"10 Kontant"_s, u"20 Kontant"_s, u"20 Kort"_s})) << int(o);
    }
}

TEST_F(KassaDb, KassarapportenSkrivsPaFoljesedelsskrivarenMedSidbrytning) {
    // Receipts 100 to 138. The first page has room for 38 rows and ends with 137, so the 39th row
    // alone forces a second page.
    for (int i = 0; i < 39; ++i)
        kassarad(u"%1"_s.arg(100 + i), u"2024-03-01"_s, u"Kontant"_s, 125.5, 25, u"1"_s);
    laskassabok(s(), u"2024-03-01"_s, u"2024-03-01"_s, {}, Kassaordning::Kvittonummer);
    // Collects printed documents instead of sending them to a printer, so it has to exist before
    // the report is printed.
    Inspelning insp;
    ASSERT_TRUE(skrivkassarapport(s(), u"2024-03-01"_s, u"2024-03-01"_s,
                                  {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s}, kassarader(s()),
                                  u"14:35"_s));
    ASSERT_EQ(insp.dokument.size(), 1);
    const Dokument& d = insp.dokument[0];
    ASSERT_EQ(d.antalsidor(), 2);
    EXPECT_NE(hitta(d.texter(1), u"Kassarapport"_s), nullptr);
    EXPECT_NE(hitta(d.texter(1), u"2024-03-01 - 2024-03-01"_s), nullptr);
    EXPECT_NE(hitta(d.texter(1), u"Sida 1"_s), nullptr);
    EXPECT_NE(hitta(d.texter(1), u"125,5"_s), nullptr);
    EXPECT_NE(hitta(d.texter(1), u"137"_s), nullptr);
    EXPECT_NE(hitta(d.texter(2), u"138"_s), nullptr);
    // Only the first page carries a page number; the continuation page is expected to have none.
    EXPECT_EQ(hitta(d.texter(2), u"Sida 2"_s), nullptr);
}

TEST_F(KassaDb, UtbetalningBokasOchGerTvaKvitton) {
    s().stationsbeteckning = u"2"_s;
    // The second argument chooses the direction, false being a payment out. The amount is passed
    // as positive and stored as -500. The apostrophe in the description checks that such text
    // reaches the database unchanged.
    bokainutbetalning(s(), false, u"Eva"_s, u"Växel's"_s, Money::kronor(500));
    const Resultat r = serverlasning(s(), u"SELECT * FROM Kassabok WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Typ"_s), u"UTBET"_s);
    EXPECT_EQ(r.belopp(0, u"Belopp"_s), Money::kronor(-500));
    EXPECT_EQ(r.belopp(0, u"Moms"_s), Money());
    EXPECT_EQ(r.text(0, u"Rakningsnummer"_s), u"Inget nr"_s);
    // The station is put before the description. The report for station 2 finds the row through
    // this prefix, so the writing and the reading must agree on its form.
    EXPECT_EQ(r.text(0, u"Text"_s), u"2 Växel's"_s);
    EXPECT_EQ(r.text(0, u"Datum"_s), u"2024-03-12"_s);
    // The time is stored as five characters, hours and minutes, and is taken from the clock, so
    // only its length can be tested.
    EXPECT_EQ(r.text(0, u"TID"_s).size(), 5);
    // The report of station 2 reads it.
    EXPECT_EQ(
        laskassabok(s(), u"2024-03-12"_s, u"2024-03-12"_s, u"2"_s, Kassaordning::Kvittonummer).summor.utbet,
        Money::kronor(-500));
    Inspelning insp;
    // Printing is separate from booking and gets its time as an argument; this call adds no cash
    // book row.
    ASSERT_TRUE(skrivinutbetalning(s(), false, u"Eva"_s, u"Växel"_s, Money::kronor(500), u"09:15"_s));
    ASSERT_EQ(insp.dokument.size(), 2);
    // The two receipts differ in their copy label: the first is for the shop and the second for
    // the customer.
    for (int i = 0; i < 2; ++i) {
        const QList<Ritpost> t = insp.dokument[i].texter(1);
        EXPECT_NE(hitta(t, u"Utbetalning"_s), nullptr);
        EXPECT_NE(hitta(t, u"500,00"_s), nullptr);
        EXPECT_NE(hitta(t, i == 0 ? u"Butikskopia"_s : u"Kundkopia"_s), nullptr);
        EXPECT_NE(hitta(t, u"Handlägare Eva"_s), nullptr);
    }
}

// ---------------------------------------------------------------- the windows

class BetalfonsterDb : public BetalningDb {
protected:
    // The windows must be registered before they can be opened by name. The extra invoice of 100
    // means that these tests start with two open invoices.
    void SetUp() override {
        BetalningDb::SetUp();
        registreraKundfonster();
        faktura(u"2"_s, u"K1"_s, 100);
    }
    void TearDown() override {
        // Windows hold on to the session, so they go before the base class takes it down. A window
        // that is not open gives a null pointer, which delete ignores.
        for (const char* namn : {"Kundresbet", "Kundresk", "Kassaut", "In_utbet", "About"})
            delete oppetFonster(QLatin1String(namn), s());
        BetalningDb::TearDown();
    }
    Kundresbet& fonster() {
        auto* f = qobject_cast<Kundresbet*>(oppnaFonster(u"Kundresbet"_s, s()));
        EXPECT_NE(f, nullptr);
        // Entering rows depends on focus, so the window is made the active one as it would be for
        // a user.
        QApplication::setActiveWindow(f);
        return *f;
    }
    // Types into a grid cell as the user does: the cell opened, the text typed, Enter.
    static void cell(Kundresbet& f, int rad, int kolumn, const QString& text) {
        QTableView* g = f.TDBGrid1;
        g->setFocus();
        g->setCurrentIndex(f.Data1->index(rad, kolumn));
        g->edit(g->currentIndex());
        QLineEdit* e = nullptr;
        // An editor from an earlier cell can linger among the viewport's children until it is
        // deleted, so the visible one is picked.
        for (QLineEdit* l : g->viewport()->findChildren<QLineEdit*>())
            if (l->isVisible()) e = l;
        // This ASSERT leaves only the helper, not the test that called it; the test goes on with
        // the cell unchanged.
        ASSERT_NE(e, nullptr);
        // Replaces the existing value; otherwise the keys would be added to what the cell already
        // shows.
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        // Lets events queued by closing the editor run before the test reads the grid.
        QCoreApplication::processEvents();
    }
    static QString text(Kundresbet& f, int rad, int kolumn) {
        return f.Data1->index(rad, kolumn).data().toString();
    }
};

TEST_F(BetalfonsterDb, BetalningarRegistrerasOchGodkannsIFonstret) {
    s().ftgbankkonteringsnr = u"1930"_s;
    // Opened from the ledger's menu.
    auto* resk = qobject_cast<Kundresk*>(oppnaFonster(u"Kundresk"_s, s()));
    ASSERT_NE(resk, nullptr);
    resk->Betalningar->trigger();
    auto* f = qobject_cast<Kundresbet*>(oppetFonster(u"Kundresbet"_s, s()));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Betdatum->text(), u"2024-03-12"_s);
    EXPECT_EQ(f->Bettyp->currentText(), u"Bankgiro"_s);
    EXPECT_FALSE(f->Bettyp->isEditable());
    // The grid always ends with an empty row for the next payment, so an empty list counts as one
    // row.
    EXPECT_EQ(f->Data1->rowCount(), 1);
    cell(*f, 0, Kundresbet::KolFakturanr, u"999"_s);
    EXPECT_EQ(dialogtest::visadeTexter(),
              QStringList{u"Fakturanummer finns inte bland obetalda fakturorna!"_s});
    // Shown messages pile up, so they are cleared here to let the later check that the approval
    // shows none hold.
    dialogtest::rensaVisade();
    EXPECT_EQ(text(*f, 0, Kundresbet::KolKundnr), QString());
    cell(*f, 0, Kundresbet::KolFakturanr, u"10234"_s);
    EXPECT_EQ(text(*f, 0, Kundresbet::KolKundnamn), u"Berg"_s);
    EXPECT_EQ(text(*f, 0, Kundresbet::KolBetbelopp), u"1 250,00"_s);
    EXPECT_EQ(text(*f, 0, Kundresbet::KolDiffBeskrivning), QString());
    // When an invoice has been found, the cursor moves down to the empty row, ready for the next
    // number.
    EXPECT_EQ(f->TDBGrid1->currentIndex().row(), 1);
    cell(*f, 1, Kundresbet::KolFakturanr, u"2"_s);
    EXPECT_EQ(f->Totalt->text(), u"1 350,00"_s);
    cell(*f, 0, Kundresbet::KolBetbelopp, u"1000"_s);
    EXPECT_EQ(text(*f, 0, Kundresbet::KolDiff), u"250,00"_s);
    EXPECT_EQ(text(*f, 0, Kundresbet::KolDiffBeskrivning), u"Delbetalning"_s);
    // The total sums paid amounts and not invoices: 1000 + 100.
    EXPECT_EQ(f->Totalt->text(), u"1 100,00"_s);
    // The rows are stored as they are typed, and the empty last row is not among them.
    EXPECT_EQ(lasbetalningsrader(s()).size(), 2);
    // Leaving for the ledger and coming back keeps what was typed.
    QApplication::setActiveWindow(resk);
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    // Two payments and the empty row. Activating the window again must neither drop nor double the
    // rows.
    EXPECT_EQ(f->Data1->rowCount(), 3);
    f->Bettyp->setCurrentText(u"Postgiro"_s);
    f->betid->setText(u"88"_s);
    QTest::mouseClick(f->godkannaid, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(f->Data1->rowCount(), 1);
    EXPECT_EQ(f->Totalt->text(), QString());
    // The approval took both invoices; the stored rows and the total are emptied with the grid.
    EXPECT_EQ(antal(u"kundresark"_s), 2);
    EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '10234d'"_s), 1);
    // Postgiro gives account 1920 in spite of the bank setting of 1930, with one entry for each
    // invoice.
    EXPECT_EQ(antal(u"Bokorder"_s, u"Kontonummer = 1920"_s), 2);
}

TEST_F(BetalfonsterDb, EjGodkandaRaderStarKvar) {
    Kundresbet& f = fonster();
    cell(f, 0, Kundresbet::KolFakturanr, u"10234"_s);
    // The grid accepts the same invoice twice; it is the approval that refuses the second row.
    cell(f, 1, Kundresbet::KolFakturanr, u"10234"_s);
    // Clearing removes the stored rows as well as those in the grid, and books nothing.
    QTest::mouseClick(f.noll, Qt::LeftButton);
    EXPECT_EQ(f.Data1->rowCount(), 1);
    EXPECT_TRUE(lasbetalningsrader(s()).isEmpty());
    cell(f, 0, Kundresbet::KolFakturanr, u"10234"_s);
    cell(f, 1, Kundresbet::KolFakturanr, u"10234"_s);
    QTest::mouseClick(f.godkannaid, Qt::LeftButton);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.contains(u"två rader"_s));
    EXPECT_EQ(f.Data1->rowCount(), 2); // the second row and the empty one
    // The first of the two rows is booked in full with its two entries; the refusal concerns the
    // second row only.
    EXPECT_EQ(antal(u"Bokorder"_s), 2);
}

// A paid amount that is no amount is refused with a message, and the row keeps the amount it had: it is
// never booked as a payment of 0.
TEST_F(BetalfonsterDb, BeloppSomInteArEttTalNekasOchRadenBehallerSitt) {
    Kundresbet& f = fonster();
    cell(f, 0, Kundresbet::KolFakturanr, u"10234"_s);
    cell(f, 0, Kundresbet::KolBetbelopp, u"1000"_s);
    // Letters, a point as thousands separator and a trailing unit. None may be read in part, for
    // instance "600 kr" as 600.
    for (const QString& typat : {u"abc"_s, u"1.000,50"_s, u"600 kr"_s}) {
        SCOPED_TRACE(typat.toStdString());
        dialogtest::rensaVisade();
        cell(f, 0, Kundresbet::KolBetbelopp, typat);
        ASSERT_EQ(dialogtest::visadeTexter().size(), 1);
        EXPECT_TRUE(dialogtest::visadeTexter()[0].contains(u"är inget belopp"_s));
        EXPECT_EQ(text(f, 0, Kundresbet::KolBetbelopp), u"1 000,00"_s);
        EXPECT_EQ(text(f, 0, Kundresbet::KolDiff), u"250,00"_s);
        // The stored row is checked as well as the grid, since the stored amounts are what an
        // approval must not find altered.
        const QList<Betalningsrad> rader = lasbetalningsrader(s());
        ASSERT_EQ(rader.size(), 1);
        EXPECT_EQ(rader[0].betbelopp, Money::kronor(1000));
        EXPECT_EQ(rader[0].diff, Money::kronor(250));
    }
    EXPECT_EQ(f.Totalt->text(), u"1 000,00"_s);
    dialogtest::rensaVisade();
    QTest::mouseClick(f.godkannaid, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visade().isEmpty()) << qPrintable(dialogtest::visadeTexter().join(u'|'));
    // The approval after three refused entries books the last valid amount, 1000, and leaves 250
    // as the rest.
    const Resultat ark = serverlasning(s(), u"SELECT Fakturabelopp FROM kundresark"_s);
    ASSERT_EQ(ark.antal(), 1);
    EXPECT_EQ(ark.belopp(0, u"Fakturabelopp"_s), Money::kronor(1000));
    EXPECT_EQ(serverlasning(s(), u"SELECT Fakturabelopp FROM Kundres WHERE Fakturanummer = '10234d'"_s)
                  .belopp(0, u"Fakturabelopp"_s),
              Money::kronor(250));
}

// A paid amount edited to exactly the invoice amount is a full payment again: the row shows no difference,
// and the approval moves the invoice out of the open ledger whole, archived and booked as an untouched row
// is, with no rest item of 0 left open. An amount above the invoice keeps its negative rest.
TEST_F(BetalfonsterDb, BetaltLikaMedFakturabeloppetArEnHelbetalning) {
    struct Fall {
        QStringList typat; // the paid amounts typed in turn; none: the row as looked up
        QString diff, beskrivning;
        std::optional<int> rest; // the rest item 10234d, in kronor
    } fall[] = {
        {{}, {}, {}, std::nullopt},
        {{u"1250"_s}, {}, {}, std::nullopt},
        {{u"1250,00"_s}, {}, {}, std::nullopt},
        {{u"1000"_s, u"1 250,00"_s}, {}, {}, std::nullopt}, // a part payment taken back
        {{u"1300"_s}, u"-50,00"_s, u"Delbetalning"_s, -50},
    };
    struct Arkiverad {
        Money belopp;
        QString betdatum, betid, bettyp;
        bool operator==(const Arkiverad&) const = default;
    };
    // Reads what was archived for the invoice, reduced to the fields in which a full payment and
    // an edited one could differ.
    auto arkiverat = [&] {
        const Resultat r = serverlasning(
            s(), u"SELECT * FROM kundresark WHERE clientid = ? AND Fakturanummer = '10234'"_s, {s().klientid});
        QList<Arkiverad> a;
        for (int i = 0; i < r.antal(); ++i)
            a.append({r.belopp(i, u"Fakturabelopp"_s), r.text(i, u"Betdatum"_s), r.text(i, u"Betid"_s),
                      r.text(i, u"Bettyp"_s)});
        return a;
    };
    // Filled by the first case, the untouched row, and used as the expected result by the later
    // full payments. That case must therefore stay first in the table.
    QList<Arkiverad> helArkiv;
    QList<Bokning> helBokning;
    for (const Fall& c : fall) {
        SCOPED_TRACE(c.typat.join(u" / "_s).toStdString());
        // Each case starts from one invoice alone. Clearing the ledger also removes a rest item
        // 10234d, which would otherwise disturb the next count.
        for (const char* tabell : {"kundresark", "Bokorder", "Kundres"})
            miljo->kor(u"DELETE FROM %1"_s.arg(QLatin1String(tabell)));
        faktura(u"10234"_s, u"K1"_s, 1250);
        Kundresbet& f = fonster();
        cell(f, 0, Kundresbet::KolFakturanr, u"10234"_s);
        for (const QString& t : c.typat)
            cell(f, 0, Kundresbet::KolBetbelopp, t);
        EXPECT_EQ(text(f, 0, Kundresbet::KolDiff), c.diff);
        EXPECT_EQ(text(f, 0, Kundresbet::KolDiffBeskrivning), c.beskrivning);
        f.betid->setText(u"4711"_s);
        QTest::mouseClick(f.godkannaid, Qt::LeftButton);
        EXPECT_TRUE(dialogtest::visade().isEmpty()) << qPrintable(dialogtest::visadeTexter().join(u'|'));
        EXPECT_EQ(antal(u"Kundres"_s, u"Fakturanummer = '10234'"_s), 0);
        const Resultat rest =
            serverlasning(s(), u"SELECT Fakturabelopp FROM Kundres WHERE Fakturanummer = '10234d'"_s);
        ASSERT_EQ(rest.antal(), c.rest ? 1 : 0);
        // Paying 1300 on 1250 leaves a rest of -50. The archived amount then differs from that of
        // a full payment, so this case skips the comparison below.
        if (c.rest) {
            EXPECT_EQ(rest.belopp(0, u"Fakturabelopp"_s), Money::kronor(*c.rest));
            continue;
        }
        if (c.typat.isEmpty()) {
            helArkiv = arkiverat();
            helBokning = bokningar();
            ASSERT_EQ(helArkiv.size(), 1);
            EXPECT_EQ(helArkiv[0].belopp, Money::kronor(1250));
            EXPECT_EQ(helBokning.size(), 2);
        } else {
            EXPECT_EQ(arkiverat(), helArkiv);
            EXPECT_EQ(bokningar(), helBokning);
        }
    }
}

// "Delbetalning" chosen from the list on a row paid in full leaves nothing open either: there is no rest.
TEST_F(BetalfonsterDb, DelbetalningUtanDifferensLamnarIngenRest) {
    Kundresbet& f = fonster();
    cell(f, 0, Kundresbet::KolFakturanr, u"10234"_s);
    // Sets the value through the model, which is where a choice from the list ends up. The
    // difference is still zero, so the label contradicts the amounts on purpose.
    f.Data1->setData(f.Data1->index(0, Kundresbet::KolDiffBeskrivning), u"Delbetalning"_s);
    EXPECT_EQ(lasbetalningsrader(s()).value(0).diffbeskrivning, u"Delbetalning"_s);
    QTest::mouseClick(f.godkannaid, Qt::LeftButton);
    EXPECT_TRUE(dialogtest::visade().isEmpty()) << qPrintable(dialogtest::visadeTexter().join(u'|'));
    EXPECT_EQ(antal(u"Kundres"_s), 1); // invoice 2 alone
    EXPECT_EQ(antal(u"kundresark"_s, u"Fakturanummer = '10234'"_s), 1);
}

TEST_F(BetalfonsterDb, KassafonstrenOppnasOchArbetar) {
    // Set before the window is opened, because the window fills in its station box on opening.
    s().stationsbeteckning = u"1"_s;
    auto* k = qobject_cast<Kassaut*>(oppnaFonster(u"Kassaut"_s, s()));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->FROM->text(), u"2024-03-12"_s);
    EXPECT_EQ(k->stationsidv->text(), u"1"_s);
    EXPECT_EQ(k->Data1->rowCount(), 0);
    auto* iu = qobject_cast<In_utbet*>(oppnaFonster(u"In_utbet"_s, s()));
    ASSERT_NE(iu, nullptr);
    EXPECT_TRUE(iu->InbetOption->isChecked());
    iu->Varref->setText(u"Eva"_s);
    iu->Beskrivning->setText(u"Växel"_s);
    // The box filters while typing: the point becomes a decimal comma and the letter is dropped,
    // so "1.5a0" ends as "1,50".
    QTest::keyClicks(iu->Belopp, u"1.5a0"_s);
    EXPECT_EQ(iu->Belopp->text(), u"1,50"_s);
    Inspelning insp;
    QTest::mouseClick(iu->utskrift, Qt::LeftButton);
    // The window closes itself through a deferred deletion, which Qt postpones until control
    // returns to the event loop. Sending those events here carries it out at once, so the next
    // line can see that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(oppetFonster(u"In_utbet"_s, s()), nullptr);
    EXPECT_EQ(insp.dokument.size(), 2);
    // The cash report window was open before the payment was made, so it shows the new row only
    // after a fresh reading.
    QTest::mouseClick(k->samman, Qt::LeftButton);
    EXPECT_EQ(k->Data1->rowCount(), 1);
    EXPECT_EQ(k->inbet->text(), u"1,50"_s);
    // A payment in raises the cash total but not the sales, which stay at 0,00.
    EXPECT_EQ(k->Summakontant->text(), u"1,50"_s);
    EXPECT_EQ(k->Summaforsaljning->text(), u"0,00"_s);
    QTest::mouseClick(k->utskrift, Qt::LeftButton);
    // The recording already holds the two receipts, so the report is the third document, at index
    // 2.
    ASSERT_EQ(insp.dokument.size(), 3);
    EXPECT_NE(hitta(insp.dokument[2].texter(1), u"1,5"_s), nullptr);
}

TEST_F(BetalfonsterDb, InUtbetalningMedEnterGenomRutornaOchPaUtskrift) {
    auto* iu = qobject_cast<In_utbet*>(oppnaFonster(u"In_utbet"_s, s()));
    ASSERT_NE(iu, nullptr);
    iu->activateWindow();
    // A window that is not yet active has no focus widget, so the check below would fail for the
    // wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(iu));
    // The first typing is not lost: the window opens with the focus in a box.
    auto* ruta = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(ruta, nullptr);
    // Guards against a box in some other window having the focus.
    ASSERT_EQ(ruta->window(), iu);
    ruta->clear();
    // Enter in the last box, the amount, must move the focus to the print button, so the whole
    // payment can be made without the mouse.
    for (QLineEdit* e : {iu->Varref, iu->Beskrivning, iu->Belopp}) {
        e->setFocus();
        QTest::keyClicks(e, e == iu->Belopp ? u"25"_s : u"Eva"_s);
        QTest::keyClick(e, Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget(), iu->utskrift);
    Inspelning insp;
    // Enter on the focused button prints just as a click does.
    QTest::keyClick(iu->utskrift, Qt::Key_Return);
    EXPECT_EQ(insp.dokument.size(), 2);
    ASSERT_FALSE(insp.dokument.isEmpty());
    // No direction was chosen, so the preselected payment in applies, and the document is named
    // after it.
    EXPECT_EQ(insp.dokument[0].namn(), u"Inbetalning"_s);
}

} // namespace
