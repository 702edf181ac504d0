/*
 * Checks the table of screen texts: that it is complete in three languages, that texts can be
 * found by name, and that the login window shows them. The table is filled by laddatexter and read
 * through allaSkarmtexter, through the text objects themselves or through skarmtext. Index 1 is
 * Swedish, 2 Norwegian and 3 English.
 */
#include "core/fonster/foretag.h"
#include "core/skarmtexter.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(Skarmtexter, TreSprakPerText) {
    laddatexter();
    EXPECT_EQ(allaSkarmtexter().size(), 102u);
    QSet<QString> namn;
    for (const Skarmtext* t : allaSkarmtexter()) {
        namn.insert(QString::fromLatin1(t->namn));
        for (int sprak = 1; sprak <= 3; ++sprak)
            EXPECT_FALSE((*t)[sprak].isEmpty()) << t->namn;
    }
    // The set drops duplicates, so two texts sharing a name would give 101 here although the list
    // holds 102. A text added to the table changes both numbers.
    EXPECT_EQ(namn.size(), 102);
    struct Fall {
        const Skarmtext& text;
        const char* sv;
        const char* no;
        const char* en;
    } fall[] = {
        {txtkundnamn, "Kundnamn", "Kundenavn", "Client name"},
        {txtsok, "Sök", "Søk", "Find"},
        {txtleveranssatt, "Leveranssätt", "Leveransesett", "Method of delivery"},
        {txtsammanst, "Sammanst.", "Sammanst.", "Sammanst."},
        {txtsammanstallningar, "Sammanställningar", "Sammanställningar", "Sammanställningar"},
        {txtordrar, "Ordrar", "Ordre", "Orders"},
        {txtbehorighetskontroll, "Behörighetskontroll", "Behørighetskontroll", "Access control"},
    };
    for (const Fall& f : fall) {
        EXPECT_EQ(f.text[1], QString::fromUtf8(f.sv));
        EXPECT_EQ(f.text[2], QString::fromUtf8(f.no));
        EXPECT_EQ(f.text[3], QString::fromUtf8(f.en));
    }
    ASSERT_NE(skarmtext(u"txtkreditgrans"), nullptr);
    EXPECT_EQ((*skarmtext(u"txtkreditgrans"))[2], QStringLiteral("Kreditgrænse"));
    // An unknown name gives a null pointer, so a caller has to check before dereferencing.
    EXPECT_EQ(skarmtext(u"txtfinnsinte"), nullptr);
}

TEST(Skarmtexter, InloggningsfonstretVisarTexterna) {
    Session s;
    Foretag f(s);
    auto* avsluta = f.findChild<QPushButton*>(QStringLiteral("Avsluta"));
    auto* spara = f.findChild<QCheckBox*>(QStringLiteral("Spara"));
    auto* banner = f.findChild<QPushButton*>(QStringLiteral("vaBtn1"));
    // findChild gives null for a missing control; stopping here keeps the lines below from
    // dereferencing it.
    ASSERT_TRUE(avsluta && spara && banner);
    EXPECT_EQ(avsluta->text(), QStringLiteral("Avsluta"));
    EXPECT_EQ(spara->text(), QStringLiteral("Spara inloggingsinfo"));
    EXPECT_EQ(banner->text(), QStringLiteral("Brisko2010 - Behörighetskontroll"));
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("lösent"))->echoMode(), QLineEdit::Password);
}

} // namespace
