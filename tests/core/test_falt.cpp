/*
 * Checks the conversions between stored values, typed text, SQL text and what is shown: field
 * values, texts cut to a length, folder paths and amounts of money. The functions are called
 * directly, and no test leaves state for the next one. Several tests run a table of inputs and
 * expected results through one function. The large test of amount formatting has no such table: it
 * compares two ways of formatting the same amount with each other.
 */
#include "core/databas.h"
#include "core/falt.h"
#include "core/money.h"
#include "core/programkatalog.h"
#include "core/talformat.h"

#include <QDate>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Hamtafalt, NullTextOchTal) {
    EXPECT_EQ(hamtafalt(QVariant(), u"S").toString(), QString());
    // The type is checked as well, since a null QVariant left as it was would also read as an
    // empty string.
    EXPECT_EQ(hamtafalt(QVariant(), u"S").typeId(), QMetaType::QString);
    EXPECT_EQ(hamtafalt(QVariant(), u"T").toInt(), 0);
    // A null that carries a type, as Qt's SQL classes give for a null column, counts as 0 just
    // like an untyped one.
    EXPECT_EQ(hamtafalt(QVariant(QMetaType(QMetaType::QString)), u"T").toInt(), 0);
    EXPECT_EQ(hamtafalt(QStringLiteral(" "), u"T").toDouble(), 0.0);
    EXPECT_EQ(hamtafalt(QStringLiteral(""), u"T").toDouble(), 0.0);
    EXPECT_EQ(hamtafalt(QStringLiteral("12,5"), u"T").toDouble(), 12.5);
    EXPECT_EQ(hamtafalt(QStringLiteral("12.5"), u"T").toDouble(), 12.5);
    // Two blanks are not a number: the caller's target keeps its value.
    EXPECT_THROW(hamtafalt(QStringLiteral("  "), u"T"), DbFel);
    EXPECT_THROW(hamtafalt(QStringLiteral("abc"), u"T"), DbFel);
    // Anything not a text comes back unchanged, whatever the kind.
    EXPECT_EQ(hamtafalt(QVariant(42), u"S").typeId(), QMetaType::Int);
    const QDate d(2010, 6, 18);
    EXPECT_EQ(hamtafalt(QVariant(d), u"T").toDate(), d);
    EXPECT_EQ(hamtafalt(QStringLiteral("Lack, blank"), u"S").toString(), QStringLiteral("Lack, blank"));
}

// Only the first comma becomes a point and only the first apostrophe becomes a blank, so 1,5,6
// gives 1.5,6 and the second apostrophe in a''b stays.
TEST(Sqlvarde, ByterForstaKommaOchApostrof) {
    struct Fall {
        const char* in;
        const char* ut;
    } fall[] = {{"1,5", "1.5"}, {"1,5,6", "1.5,6"}, {"a''b", "a 'b"}, {"12", "12"}, {"", ""}};
    for (const Fall& f : fall) {
        // A fresh text for each case, because sqlvarde edits its argument in place as well as
        // returning it.
        QString t = QString::fromUtf8(f.in);
        EXPECT_EQ(sqlvarde(t), QString::fromUtf8(f.ut)) << f.in;
        EXPECT_EQ(t, QString::fromUtf8(f.ut)) << "the caller's own text changes too";
    }
}

TEST(KapaText, KaparPaHelaTecken) {
    // This character lies outside the basic plane and takes two UTF-16 units in a QString, so "ab"
    // and the emoji have length 4. A limit of 3 falls inside the pair and the whole emoji goes,
    // and a limit of 1 on the emoji alone leaves nothing. A negative limit means no cutting.
    const QString emoji = QStringLiteral("\U0001F3A8");
    struct Fall {
        QString text;
        qsizetype hogst;
        QString vantat;
    } fall[] = {
        {QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc")},
        {QStringLiteral("ab") + emoji, 3, QStringLiteral("ab")}, // the emoji would be split
        {QStringLiteral("ab") + emoji + QStringLiteral("c"), 4, QStringLiteral("ab") + emoji},
        {emoji, 1, QString()},
        {QStringLiteral("åäö"), 2, QStringLiteral("åä")},
        {QStringLiteral("abc"), -1, QStringLiteral("abc")},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(kapaText(f.text, f.hogst), f.vantat) << f.text.toStdString() << " " << f.hogst;
}

TEST(Programkatalog, UtanAvslutandeSnedstreck) {
    EXPECT_EQ(utanAvslutandeSnedstreck(QStringLiteral("C:\\")), QStringLiteral("C:"));
    EXPECT_EQ(utanAvslutandeSnedstreck(QStringLiteral("/opt/brisko/")), QStringLiteral("/opt/brisko"));
    EXPECT_EQ(utanAvslutandeSnedstreck(QStringLiteral("/opt/brisko")), QStringLiteral("/opt/brisko"));
    // The folder is the argument that follows --katalog, and it loses its trailing slash in the
    // same way.
    EXPECT_EQ(hamtaprogramkatalog(
                  {QStringLiteral("brisko"), QStringLiteral("--katalog"), QStringLiteral("/tmp/x/")}),
              QStringLiteral("/tmp/x"));
}

TEST(Money, TolkarOchAvrundar) {
    // ra counts ten-thousandths, so 12,50 is 125000. A fifth decimal is rounded half away from
    // zero: -0,12345 is -1234.5 units and becomes -1235, while 0.12344 is 1234.4 units and becomes
    // 1234. Blanks between digits are ignored, and digits may be absent on one side of the comma.
    struct Fall {
        const char* in;
        int64_t ra;
    } fall[] = {{"12,50", 125000},       {"12.5", 125000}, {"-0,12345", -1235}, {"0.12344", 1234},
                {" 1 234,5 ", 12345000}, {"+3", 30000},    {",5", 5000},        {"7,", 70000}};
    for (const Fall& f : fall)
        EXPECT_EQ(Money::franText(QString::fromUtf8(f.in)).ra(), f.ra) << f.in;
    Money m;
    // tolka reports unreadable text through its return value. An empty text is a failure here,
    // whereas hamtafalt reads it as 0.
    EXPECT_FALSE(Money::tolka(u"1,2,3", m));
    EXPECT_FALSE(Money::tolka(u"abc", m));
    EXPECT_FALSE(Money::tolka(u"", m));
    // A double that lands a hair below the half still rounds as the decimal that was written.
    for (const char* t : {"0.12345", "1.00005", "2.00005", "-1.00005", "123456789.00005"})
        EXPECT_EQ(Money::franDouble(QString::fromLatin1(t).toDouble()),
                  Money::franText(QString::fromLatin1(t)))
            << t;
    EXPECT_EQ(Money::franDouble(1.00005).ra(), 10001);
    // Two decimals are kept: -2.675 is -26750 units and goes away from zero to -26800, which is
    // -2.68.
    EXPECT_EQ(Money::franDouble(-2.675).avrundad(2), Money::franText(u"-2.68"));
    EXPECT_EQ(Money::franText(u"10").operator*(0.25), Money::franText(u"2.5"));
    // The text of an amount: its sign, its whole kronor and always four decimals.
    for (const auto& [ra, text] : {std::pair<int64_t, const char*>{-125000, "-12.5000"},
                                   {1, "0.0001"},
                                   {0, "0.0000"},
                                   {-1, "-0.0001"},
                                   {-5000, "-0.5000"},
                                   {1234567890123, "123456789.0123"},
                                   {std::numeric_limits<int64_t>::max(), "922337203685477.5807"},
                                   {std::numeric_limits<int64_t>::min() + 1, "-922337203685477.5807"}})
        EXPECT_EQ(Money::franRa(ra).sqlText(), QString::fromLatin1(text)) << ra;
}

// An amount formats as its exact decimal text does, in every pattern: rounding, carries, grouping, the
// sign of what rounds to zero, and amounts as large as an amount can be.
TEST(Talformat, BeloppSomSinDecimaltext) {
    // The lowest value is one above the int64_t minimum, because the minimum has no positive
    // counterpart and negating it below would overflow.
    QList<int64_t> varden{0, 1, 4, 5, 49, 50, 99, 499, 500, 4999, 5000, 5001, 9949, 9950, 9999, 10000, 12345,
                          99950, 99995, 999950, 9999500, 123456789, 1000000000, 12345678901234,
                          std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min() + 1};
    // A xorshift generator with a fixed seed: the values look random but are the same in each run,
    // so a failure can be repeated.
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 400; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // The remainder is below 10^11 units, about ten million kronor. Dividing it by 100 or
        // 10000 in three rounds of four brings in small amounts too, down to below 1000 kronor.
        varden << int64_t(x % 100000000000ull) / (i % 4 == 0 ? 1 : i % 4 == 1 ? 100 : 10000);
    }
    // The count is taken before the loop because the list grows inside it; otherwise the loop
    // would go on negating its own additions.
    for (qsizetype i = 0, n = varden.size(); i < n; ++i)
        varden << -varden[i];
    // The amount overload must agree with formatting the amount's exact text, for each pattern
    // with each value. A change to either path has to keep the two equal.
    for (const char16_t* monster : {u"Standard", u"Fixed", u"Currency", u"#######", u"0.####", u"####.00",
                                    u"###0.0##", u"#####0.00", u"0", u"0.0", u"#,##0.00", u"0.000000", u"#",
                                    u"", u"000.0##", u"00000"})
        for (const int64_t v : varden)
            EXPECT_EQ(formatera(Money::franRa(v), monster),
                      formateraDecimaltext(Money::franRa(v).sqlText(), monster))
                << v << " " << QString::fromUtf16(monster).toStdString();
}

TEST(Talformat, MonsterMedDecimalkomma) {
    // A 0 in the pattern forces a digit and a # allows one: 0.5 is 0,50 with #####0.00 but ,50
    // with ####.00. Rounding follows the decimal as written, so 2.675 gives 2,68 although the
    // nearest double lies just below it. A carry may add a digit, as from 99.995 to 100,00, and a
    // negative value that rounds to zero loses its minus.
    struct Fall {
        double v;
        const char* monster;
        const char* ut;
    } fall[] = {
        {1234.5, "#####0.00", "1234,50"},
        {0.5, "#####0.00", "0,50"},
        {0.5, "####.00", ",50"},
        {2.675, "#####0.00", "2,68"},
        {-2.675, "#####0.00", "-2,68"},
        {0.125, "###0.0##", "0,125"},
        {3, "###0.0##", "3,0"},
        {3.14159, "###0.0##", "3,142"},
        {1234567.891, "Standard", "1 234 567,89"},
        {-1234.5, "Standard", "-1 234,50"},
        {1234.5, "Fixed", "1234,50"},
        {0.004, "Fixed", "0,00"},
        {-0.004, "#####0.00", "0,00"},
        {99.995, "#####0.00", "100,00"},
        {12.4, "0", "12"},
        {12.5, "0", "13"},
        {0, "####.00", ",00"},
        {999999.995, "Standard", "1 000 000,00"},
        {999.5, "0", "1000"},
        {100, "Standard", "100,00"},
        {-1000, "Standard", "-1 000,00"},
        {0.05, "0.0###", "0,05"},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(formatera(f.v, QString::fromUtf8(f.monster)), QString::fromUtf8(f.ut))
            << f.v << " " << f.monster;
    EXPECT_EQ(formatera(Money::franText(u"1234.565"), u"#####0.00"), QStringLiteral("1234,57"));
    // The minus stays here, since half an öre rounds away from zero to -0,01 and not to zero.
    EXPECT_EQ(formatera(Money::franText(u"-0.005"), u"Fixed"), QStringLiteral("-0,01"));
}

} // namespace
