// The standard chart of accounts and its entry into a company's chart.
#include "core/konton.h"
#include "core/stdkontoplan.h"
#include "schema/tabeller.h"
#include "testmiljo.h"

using namespace Qt::StringLiterals;

// Checks the built-in list of accounts, and then that skapastdkontoplan enters it in Kontoplan for
// one company and one year and returns how many accounts it added. Accounts are picked out by
// position in both places, which works because the list is in ascending order and konton sorts by
// Kontonummer: index 43 is 3740 in the list and in the table.
TEST(Standardkontoplan, HarSystemetsKontonIStigandeOrdning) {
    const auto& k = standardkontoplan();
    ASSERT_EQ(k.size(), 82);
    EXPECT_EQ(k[0].nummer, u"1030"_s);
    EXPECT_EQ(k[0].namn, u"Imateriella tillgånger"_s);
    EXPECT_EQ(k[43].nummer, u"3740"_s); // entry 44
    EXPECT_EQ(k[43].namn, u"Öresutjämning"_s);
    // The interest the invoices charge has its account in a new company's chart.
    EXPECT_EQ(k[78].nummer, u"8050"_s);
    EXPECT_EQ(k[78].nummer, stdkonto::rantaintakt);
    EXPECT_EQ(k[81].nummer, u"8710"_s);
    EXPECT_EQ(k[81].namn, u"Extraordinära intäkter"_s);
    for (qsizetype i = 0; i < k.size(); ++i) {
        EXPECT_EQ(k[i].nummer.size(), 4) << i;
        EXPECT_FALSE(k[i].namn.isEmpty()) << i;
        if (i > 0) {
            // Strictly less, so an account number given twice fails as well. The numbers are
            // compared as texts, which agrees with their numeric order because each has four
            // characters.
            EXPECT_LT(k[i - 1].nummer, k[i].nummer) << i;
        }
    }
}

class StandardkontoplanDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaallatabeller(s());
    }
    Resultat konton(const QString& ftg, const QString& ar) {
        return serverlasning(
            s(),
            u"SELECT Kontonummer, Kontonamn, Ingaendebalans FROM Kontoplan WHERE ClientID = ? AND "
            "RakenskapID = ? ORDER BY Kontonummer"_s,
            {ftg, ar});
    }
};

TEST_F(StandardkontoplanDb, FyllerRakenskapsaretsKontoplan) {
    EXPECT_EQ(skapastdkontoplan(s(), u"2010"_s), 82);
    const Resultat r = konton(s().klientid, u"2010"_s);
    ASSERT_EQ(r.antal(), 82);
    EXPECT_EQ(r.text(43, u"Kontonummer"_s), u"3740"_s);
    EXPECT_EQ(r.text(43, u"Kontonamn"_s), u"Öresutjämning"_s);
    // Neither another year nor another company gets accounts from the call.
    EXPECT_EQ(konton(s().klientid, u"2011"_s).antal(), 0);
    EXPECT_EQ(konton(u"ANNAT"_s, u"2010"_s).antal(), 0);
}

TEST_F(StandardkontoplanDb, BefintligaKontonBehallsOchIngetDubbleras) {
    miljo->kor(u"INSERT INTO Kontoplan (ClientID, RakenskapID, Kontonummer, Kontonamn, Ingaendebalans) "
               "VALUES (?, '2010', '1910', 'Kassan i butiken', 1500)"_s,
               {s().klientid});
    // Account 1910 is there already, so 82 - 1 = 81 are added, and a second call finds nothing
    // left to add.
    EXPECT_EQ(skapastdkontoplan(s(), u"2010"_s), 81);
    EXPECT_EQ(skapastdkontoplan(s(), u"2010"_s), 0);
    const Resultat r = konton(s().klientid, u"2010"_s);
    ASSERT_EQ(r.antal(), 82);
    // Row 15 is where 1910 falls in the sorted chart; the shop's own name and opening balance must
    // have survived both calls.
    EXPECT_EQ(r.text(15, u"Kontonamn"_s), u"Kassan i butiken"_s);
    EXPECT_EQ(r.belopp(15, u"Ingaendebalans"_s), Money::kronor(1500));
}
