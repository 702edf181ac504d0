/*
 * Checks how typed numbers, dates and texts are tidied, and how errors are sorted and acted on. In
 * the error tests hanterafel turns a code into a status, stores it in the session and shows a
 * message for some codes; forsok runs a step and uses the status to repeat it or give it up.
 * Messages are recorded by dialogtest instead of being answered by a user. That record outlives a
 * single check, so it is emptied wherever the next check counts messages.
 */
#include "core/dialoger.h"
#include "core/inmatning.h"
#include "testmiljo.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(Tolkatal, RensarInmatning) {
    // A closing star takes off the share given as the second argument: 12* with 0.2 is 12 × 0.8 =
    // 9,6. Letters and blanks are dropped, so 1e5 becomes 15, but a slash or a second comma makes
    // the whole text 0. A lone minus and a trailing comma are kept, as the number may still be
    // half typed.
    struct Fall {
        const char* in;
        const char* ut;
    } fall[] = {
        {"1.5", "1,5"}, {" 1 234 kr", "1234"}, {"abc", "0"},   {"", "0"},       {"-", "-"},
        {"+5", "+5"},   {"12*", "9,6"},        {"*", "0"},     {"-*", "-"},     {"2*3*", "0"},
        {"1/2", "0"},   {"12,", "12,"},        {"1,2,3", "0"}, {"12,5*", "10"}, {"-10*", "-8"},
        {"Ö7", "7"},    {"1e5", "15"},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(tolkatal(QString::fromUtf8(f.in), 0.2), QString::fromUtf8(f.ut)) << f.in;
    // At 12 % VAT the share is 0.1071.
    EXPECT_EQ(tolkatal(QStringLiteral("100*"), 0.1071), QStringLiteral("89,29"));
}

TEST(Datumfix, FyllerIArbetsdatum) {
    const QString arbetsdatum = QStringLiteral("2010-06-18");
    QString d;
    // Starts as true so that the false expected for an empty field must have been set by the call.
    bool flytta = true;
    EXPECT_EQ(datumfix(d, arbetsdatum, &flytta), QString());
    EXPECT_FALSE(flytta);
    // Three presses of the space bar in an empty field.
    d = QStringLiteral(" ");
    EXPECT_EQ(datumfix(d, arbetsdatum, &flytta), QStringLiteral("2010-"));
    EXPECT_TRUE(flytta);
    // datumfix has written 2010- back into d, so this blank is the second press. Each trailing
    // blank adds the next part of the working date.
    d += QLatin1Char(' ');
    EXPECT_EQ(datumfix(d, arbetsdatum), QStringLiteral("2010-06-"));
    d += QLatin1Char(' ');
    EXPECT_EQ(datumfix(d, arbetsdatum), QStringLiteral("2010-06-18"));
    EXPECT_EQ(d, QStringLiteral("2010-06-18"));
    // Parts already typed are kept and only the next one is filled in: 2011- and a blank takes the
    // month, 06, from the working date. Without a trailing blank nothing changes.
    struct Fall {
        const char* in;
        const char* ut;
    } fall[] = {{"2011 ", "2011-"},          {"2011-03 ", "2011-03-"},     {"2011- ", "2011-06-"},
                {"2011-03- ", "2011-03-18"}, {"2011-03-04", "2011-03-04"}, {"20", "20"}};
    for (const Fall& f : fall) {
        QString t = QString::fromUtf8(f.in);
        EXPECT_EQ(datumfix(t, arbetsdatum), QString::fromUtf8(f.ut)) << f.in;
    }
}

TEST(Trimma, TarBortBlankaOchStyrtecken) {
    // At most 50 leading blanks are removed, so 60 blanks before the A leave 10.
    struct Fall {
        QString in;
        QString ut;
    } fall[] = {
        {QStringLiteral("  abc \t"), QStringLiteral("abc")},
        {QString(60, QLatin1Char(' ')) + QStringLiteral("A"),
         QString(10, QLatin1Char(' ')) + QStringLiteral("A")},
        {QStringLiteral("     "), QString()},
        {QStringLiteral("Öl Å"), QStringLiteral("Öl Å")},
        {QStringLiteral("\r\nrad\r\n"), QStringLiteral("rad")},
    };
    for (Fall& f : fall) {
        QString t = f.in;
        EXPECT_EQ(trimma(t), f.ut);
        EXPECT_EQ(t, f.ut);
    }
}

// Gives each error test its own session on an empty temporary folder, so a data folder made by one
// test is not there for the next.
class Hanterafel : public ::testing::Test {
protected:
    void SetUp() override {
        dialogtest::aterstall();
        s.programkatalog = dir.path();
    }
    QTemporaryDir dir;
    Session s;
};

TEST_F(Hanterafel, KlassificerarKanda) {
    // Status 0 asks for another try and 2 skips the step. A nullptr means that no message may be
    // shown; 9999 is such a case even though its status is 0, because forsok does the reporting
    // once its tries are used up.
    struct Fall {
        int kod;
        int status;
        const char* meddelande;
    } fall[] = {{0, 1, nullptr},    {5, 2, "Omöjlig datum"},
                {6, 1, nullptr},    {11, 1, nullptr},
                {13, 2, nullptr},   {94, 1, nullptr},
                {380, 1, nullptr},  {482, 0, "Kan inte skriva ut, åtgärda skrivaren"},
                {3058, 2, nullptr}, {3204, 2, "Databasen finns redan och kan därför inte skapas"},
                {9999, 0, nullptr}};
    for (const Fall& f : fall) {
        dialogtest::rensaVisade();
        EXPECT_EQ(hanterafel(s, f.kod), f.status) << f.kod;
        EXPECT_EQ(s.felstatus, f.status);
        if (f.meddelande) {
            // ASSERT rather than EXPECT, since the next lines index the first message and must not
            // run on an empty list.
            ASSERT_EQ(dialogtest::visade().size(), 1) << f.kod;
            EXPECT_EQ(dialogtest::visade()[0].text, QString::fromUtf8(f.meddelande));
            EXPECT_EQ(dialogtest::visade()[0].titel, QStringLiteral("Felmeddelande"));
        } else {
            EXPECT_TRUE(dialogtest::visade().isEmpty()) << f.kod;
        }
    }
}

TEST_F(Hanterafel, SkaparDatakatalogen) {
    EXPECT_FALSE(QDir(dir.path() + QStringLiteral("/data")).exists());
    // The missing folder is created during the call, and the status is then 0 so that the caller
    // tries again.
    EXPECT_EQ(hanterafel(s, 3044), 0);
    EXPECT_EQ(dialogtest::visadeTexter(),
              QStringList{QStringLiteral("Data katalogen finns inte och skall nu skapas")});
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/data")).exists());
}

TEST_F(Hanterafel, ForsokUpprepasInteUtanSlut) {
    int ganger = 0;
    // An unlisted error asks for a repeat each time; the step is given up after three tries, reported once.
    EXPECT_FALSE(forsok(s, [&] {
        ++ganger;
        throw Korfel{777, QStringLiteral("Något gick fel")};
    }));
    EXPECT_EQ(ganger, 3);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{QStringLiteral("Något gick fel")});
    // A step that fails once because the data folder is missing goes through on the second try.
    ganger = 0;
    dialogtest::rensaVisade();
    // The throw comes before the count, so ganger is 1 although the step runs twice: the first run
    // fails with 3044, the folder is created, and the second gets through.
    EXPECT_TRUE(forsok(s, [&] {
        if (!QDir(dir.path() + QStringLiteral("/data")).exists()) throw Korfel{3044, {}};
        ++ganger;
    }));
    EXPECT_EQ(ganger, 1);
    // A database failure is repeated and then reported, never taken for "no error".
    ganger = 0;
    dialogtest::rensaVisade();
    EXPECT_FALSE(forsok(s, [&] {
        ++ganger;
        throw DbFel(QStringLiteral("Servern svarar inte"));
    }));
    EXPECT_EQ(ganger, 3);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{QStringLiteral("Servern svarar inte")});
    // A data error is skipped at once.
    ganger = 0;
    // Code 13 has status 2, so there is one run, forsok returns false, and the status can still be
    // read in the session afterwards.
    EXPECT_FALSE(forsok(s, [&] {
        ++ganger;
        throw Korfel{13, {}};
    }));
    EXPECT_EQ(ganger, 1);
    EXPECT_EQ(s.felstatus, 2);
}

} // namespace
