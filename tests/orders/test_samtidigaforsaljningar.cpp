// Two workstations selling the same products at the same moment: each in a thread of its own, with its own
// session, server connection and cart, as two copies of the program on two machines. Every sale is posted
// once and none is refused for meeting the other; the clerk never sees the server's own text.
#include "annanhaller.h"
#include "forsaljning.h"
#include "test_fardigmiljo.h"

#include <QThread>
#include <atomic>
#include <barrier>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Texts of the server that must never reach a clerk.
bool serverns(const QString& text) {
    return text.contains(u"ERROR"_s) || text.contains(u"FEL:"_s) || text.contains(u"deadlock"_s) ||
           text.contains(u"(40P01)"_s) || text.contains(u"(40001)"_s);
}

} // namespace

class SamtidigaForsaljningarDb : public FardigstallningDb {
protected:
    void SetUp() override {
        FardigstallningDb::SetUp();
        ordertryck().skrivfaktura = [this](Session&, Skrivare&, const Dokumenthuvud&) {
            ++kopior;
            return Dokumentutfall{.skriven = true};
        };
        serverskrivning(s(), u"UPDATE Produktreg SET Antal = 1000"_s);
        langsamtLager(s());
    }
    void TearDown() override {
        dialogtest::aterstall();
        FardigstallningDb::TearDown();
    }

    // A stored order of customer 10 with the rows (product, quantity) at 100 kr each.
    static void lagraOrder(const Session& ts, const QString& nr,
                           const QList<std::pair<QString, double>>& rader) {
        int ordning = 0;
        for (const auto& [produkt, antal] : rader)
            serverskrivning(
                ts,
                insattningssats(u"Ordrar"_s, {u"clientid"_s, u"Ordernummer"_s, u"Orderdatum"_s,
                                              u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s, u"Antal"_s,
                                              u"apris"_s, u"Prisfaktor"_s, u"Kontonummer"_s, u"Varreferens"_s,
                                              u"Momstyp"_s, u"Kreditdagar"_s, u"Ordertyp"_s, u"Ordning"_s}),
                {ts.klientid, nr, u"2010-06-01"_s, u"10"_s, u"Färghuset AB"_s, produkt, antal, 100, 1,
                 u"3010"_s, u"Anna Ek"_s, 1, 30, u"Standard"_s, ++ordning});
    }

    // Both workstations sell at once, round after round: each round they start together, and the next round
    // starts when both are done. forst runs in each thread before its sale (a stored order written, say).
    void samtidigt(int varv, const Forsaljning& a, const Forsaljning& b,
                   const std::function<void(const Session&, int, int)>& forst = {}) {
        for (int i = 0; i < 4 * varv; ++i)
            dialogtest::svaraJa();
        std::barrier start(2), slut(2);
        auto arbetsplats = [&](int nr, const Forsaljning& f) {
            Session ts = s();
            skapaallaarbetstabeller(ts);
            for (int v = 0; v < varv; ++v) {
                if (forst) forst(ts, nr, v);
                fakturera(ts, f, [&] { start.arrive_and_wait(); });
                slut.arrive_and_wait();
            }
            stangAnslutningar();
            { QSqlDatabase::database(ts.lokalanslutning(), false).close(); }
            QSqlDatabase::removeDatabase(ts.lokalanslutning());
        };
        std::thread t1(arbetsplats, 1, std::cref(a));
        std::thread t2(arbetsplats, 2, std::cref(b));
        t1.join();
        t2.join();
    }
    QStringList serverTexter() {
        QStringList ut;
        for (const QString& t : dialogtest::visadeTexter())
            if (serverns(t)) ut << t;
        return ut;
    }
    QStringList vagradeForsaljningar() {
        QStringList ut;
        for (const QString& t : dialogtest::visadeTexter())
            if (t.startsWith(u"Försäljningen kunde inte bokföras"_s)) ut << t;
        return ut;
    }

    std::atomic<int> kopior{0};
};

// New orders of P1, P4 and of P4, P1 invoiced on two workstations at once: every invoice is posted, and the
// stock counts them all.
TEST_F(SamtidigaForsaljningarDb, NewOrdersOfTheSameProductsInOppositeOrderAreAllPosted) {
    const int varv = 15;
    samtidigt(varv, {{{u"P1"_s, 1}, {u"P4"_s, 1}}, {}}, {{{u"P4"_s, 1}, {u"P1"_s, 1}}, {}});
    EXPECT_EQ(serverTexter(), QStringList());
    EXPECT_EQ(vagradeForsaljningar(), QStringList());
    EXPECT_EQ(antal(u"Kundres"_s), 2 * varv);
    EXPECT_EQ(lager(u"P1"_s), 1000 - 2 * varv);
    EXPECT_EQ(lager(u"P4"_s), 1000 - 2 * varv);
}

// Each workstation invoices a stored order it fetched, 77 of P1, P4 and 78 of P4, P1: both are posted and
// taken out.
TEST_F(SamtidigaForsaljningarDb, FetchedOrdersOfTheSameProductsInOppositeOrderAreAllPosted) {
    const int varv = 15;
    samtidigt(varv, {{}, {u"77"_s}}, {{}, {u"78"_s}}, [](const Session& ts, int nr, int) {
        if (nr == 1)
            lagraOrder(ts, u"77"_s, {{u"P1"_s, 1}, {u"P4"_s, 1}});
        else
            lagraOrder(ts, u"78"_s, {{u"P4"_s, 1}, {u"P1"_s, 1}});
    });
    EXPECT_EQ(serverTexter(), QStringList());
    EXPECT_EQ(vagradeForsaljningar(), QStringList());
    EXPECT_EQ(antal(u"Kundres"_s), 2 * varv);
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
    EXPECT_EQ(lager(u"P1"_s), 1000 - 2 * varv);
    EXPECT_EQ(lager(u"P4"_s), 1000 - 2 * varv);
}

// Both workstations fetched the same two stored orders, in opposite order, and invoice them at once: one
// invoice takes both out; the other is refused with the program's message that an order is gone, never
// with the server's text.
TEST_F(SamtidigaForsaljningarDb, TheSameStoredOrdersFetchedInOppositeOrderAreInvoicedOnce) {
    const int varv = 10;
    std::barrier lagrade(2);
    samtidigt(varv, {{}, {u"77"_s, u"78"_s}}, {{}, {u"78"_s, u"77"_s}}, [&](const Session& ts, int nr, int) {
        if (nr == 1) {
            lagraOrder(ts, u"77"_s, {{u"P1"_s, 1}, {u"P4"_s, 1}});
            lagraOrder(ts, u"78"_s, {{u"P4"_s, 1}, {u"P1"_s, 1}});
        }
        lagrade.arrive_and_wait();
    });
    EXPECT_EQ(serverTexter(), QStringList());
    for (const QString& t : vagradeForsaljningar())
        EXPECT_TRUE(t.contains(ordernFinnsInte)) << qPrintable(t);
    // Refused before the copies when the other had finished already, else in the posting.
    EXPECT_EQ(dialogtest::visadeTexter().filter(ordernFinnsInte).size(), varv);
    EXPECT_EQ(antal(u"Kundres"_s), varv);
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
    EXPECT_EQ(lager(u"P1"_s), 1000 - 2 * varv);
    EXPECT_EQ(lager(u"P4"_s), 1000 - 2 * varv);
}

// Another writer on the server (a goods receipt, say) takes P4 and then P1 while a sale of P1 and P4 runs:
// the server breaks one of them off. When it is the sale, the sale runs again whole and is posted once.
TEST_F(SamtidigaForsaljningarDb, ASaleTheServerBreaksOffForADeadlockIsPostedAgainWhole) {
    if (serverbackend(s()) != Backend::PostgreSQL)
        GTEST_SKIP()
            << "Det inbyggda databasen låser hela databasen vid första skrivningen: ingen baklåsning.";
    std::atomic<bool> p4Last{false};
    std::thread annan([&] {
        Session ts = s();
        try {
            Transaktion t(ts);
            serverskrivning(ts, u"UPDATE Produktreg SET Antal = Antal + 10 WHERE Prodnummer = 'P4'"_s);
            p4Last = true;
            // The sale has changed P1 by now and waits for P4.
            QThread::msleep(400);
            serverskrivning(ts, u"UPDATE Produktreg SET Antal = Antal + 10 WHERE Prodnummer = 'P1'"_s);
            t.commit();
        } catch (const DbFel&) {
            ADD_FAILURE() << "the other writer was broken off, not the sale that waited first";
        }
        stangAnslutningar();
    });
    while (!p4Last)
        QThread::msleep(5);
    dialogtest::svaraJa();
    fakturera(s(), {{{u"P1"_s, 1}, {u"P4"_s, 1}}, {}}, [] {});
    annan.join();
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns fakturan ?"_s});
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    EXPECT_EQ(lager(u"P1"_s), 1009);
    EXPECT_EQ(lager(u"P4"_s), 1009);
    EXPECT_EQ(kopior, 2);
}

// The server breaks the posting off (as for a deadlock) once, or every time it runs; what marks it is the
// server's SQLSTATE, in whatever language the server writes its text. Once: the posting runs again whole and
// is posted once, the clerk told nothing. Every time: after a few runs the clerk is told in the program's
// words, nothing is posted and the number goes back.
TEST_F(SamtidigaForsaljningarDb, APostingBrokenOffRunsAgainWholeAFewTimes) {
    struct Fall {
        const char* namn;
        const char* text;
        const char* sqlstate;
        int brytningar;
        bool bokford;
    };
    const Fall fall[] = {
        {"en gång", "ERROR:  deadlock detected\nDETAIL:  Process 1 waits for ShareLock.", "40P01", 1, true},
        {"en server på svenska", "FEL:  deadlock upptäckt\nDETALJ:  Process 1 väntar på ShareLock.", "40P01",
         1, true},
        {"serialiseringsfel", "ERROR:  could not serialize access due to concurrent update", "40001", 2,
         true},
        {"varje gång", "FEL:  deadlock upptäckt", "40P01", 1000, false},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        for (const char* t : {"Kundres", "Bokorder", "lagerlogg", "Orderarkiv"})
            miljo->kor(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        serverskrivning(s(), u"UPDATE Produktreg SET Antal = 1000"_s);
        serverskrivning(s(),
                        u"UPDATE nummerserier SET Next1 = 5001 WHERE Serienamn = 'Nästa Fakturanummer'"_s);
        int korningar = 0;
        ipostning() = [&] {
            if (++korningar <= f.brytningar)
                throw DbFel::franPostgres(QString::fromUtf8(f.text), QString::fromLatin1(f.sqlstate));
        };
        delete w;
        w = nullptr;
        order(u"10"_s, {{u"P1"_s, u"1"_s}, {u"P4"_s, u"1"_s}});
        dialogtest::rensaVisade();
        dialogtest::svaraJa();
        skrivut(barn<QRadioButton>(*w, u"Fakturaoption"_s));
        ipostning() = {};
        const QStringList visade = dialogtest::visadeTexter();
        EXPECT_EQ(serverTexter(), QStringList());
        EXPECT_EQ(antal(u"Kundres"_s), f.bokford ? 1 : 0);
        EXPECT_EQ(antal(u"Orderarkiv"_s), f.bokford ? 2 : 0);
        EXPECT_EQ(antal(u"lagerlogg"_s), f.bokford ? 2 : 0);
        EXPECT_EQ(lager(u"P1"_s), f.bokford ? 999 : 1000);
        EXPECT_EQ(lager(u"P4"_s), f.bokford ? 999 : 1000);
        EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), f.bokford ? 5002 : 5001);
        if (f.bokford) {
            EXPECT_EQ(korningar, f.brytningar + 1);
            EXPECT_EQ(visade, QStringList{u"Godkänns fakturan ?"_s});
        } else {
            EXPECT_GT(korningar, 1);
            EXPECT_LT(korningar, 10);
            ASSERT_EQ(visade.size(), 2);
            EXPECT_TRUE(visade[1].startsWith(u"Försäljningen kunde inte bokföras"_s))
                << qPrintable(visade[1]);
            EXPECT_TRUE(visade[1].endsWith(databasenUpptagen())) << qPrintable(visade[1]);
        }
    }
}

// Another workstation holds the database longer than the program waits (the embedded database: its whole
// file; the server: the stock row of P1, with a lock timeout): the sale stops with the program's words, not
// the driver's "database is locked", nothing is booked and the invoice number is not used up.
TEST_F(SamtidigaForsaljningarDb, ASaleWhileTheDatabaseStaysBusyIsToldInTheProgramsWords) {
    {
        const AnnanHallerDatabasen annan(s(),
                                         u"UPDATE Produktreg SET Antal = Antal WHERE Prodnummer = 'P1'"_s);
        dialogtest::svaraJa();
        fakturera(s(), {{{u"P1"_s, 1}, {u"P4"_s, 1}}, {}}, [] {});
    }
    const QStringList visade = dialogtest::visadeTexter();
    EXPECT_EQ(serverTexter(), QStringList());
    EXPECT_EQ(visade.filter(databasenUpptagen()).size(), 1) << qPrintable(visade.join(u'\n'));
    EXPECT_EQ(antal(u"Kundres"_s), 0);
    EXPECT_EQ(antal(u"lagerlogg"_s), 0);
    EXPECT_EQ(lager(u"P1"_s), 1000);
    EXPECT_EQ(lager(u"P4"_s), 1000);
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5001);
}
