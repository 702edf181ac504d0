/*
 * Tests the Swedish text order behind the SVCI collation in two ways. First svciJamfor is held
 * against a plain QCollator on chosen pairs and on 20000 generated ones, where the two must agree.
 * Then the data layer writes an embedded database, and the same file is opened directly through
 * the SQLite library, before and after the extension is loaded. The connections of the data layer
 * are closed before that second opening.
 */
#include "core/databas.h"
#include "core/svci.h"
#include "testmiljo.h"

#include <QCollator>
#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The comparison as the collator alone gives it, which the fast one must match.
int jamforMedKollator(QString a, QString b) {
    // Only blanks at the end are dropped, so "abc" and "ABC  " come out equal, as do an empty text
    // and a single blank, while a blank inside a text still counts.
    auto utanSlutblanka = [](QString& t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
    };
    utanSlutblanka(a);
    utanSlutblanka(b);
    if (a == b) return 0;
    QCollator k(QLocale(QLocale::Swedish, QLocale::Sweden));
    k.setCaseSensitivity(Qt::CaseInsensitive);
    const int r = k.compare(a, b);
    // Reduced to -1, 0 or 1, because the collator promises only the sign and the tests compare the
    // numbers for equality.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int jamfor(const QString& a, const QString& b) {
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return svciJamfor(ua, ub);
}

TEST(Svci, SammaOrdningSomKollatorn) {
    struct Fall {
        const char16_t* a;
        const char16_t* b;
    } fall[] = {{u"Zink", u"Åkesson"},    {u"Åkesson", u"Ärlig"},
                {u"ärlig", u"Öhman"},     {u"Akesson", u"Åkesson"},
                {u"abc", u"ABC  "},       {u"a-b", u"ab"},
                {u"a b", u"a-b"},         {u"10", u"9"},
                {u"P000123", u"p000123"}, {u"", u" "},
                {u"", u"\u0001"},         {u"a\u0001b", u"ab"},
                {u"ab", u"aa\u030A"},     {u"ac", u"ab\u0301"},
                {u"Müller", u"Myller"},   {u"Ævar", u"Ärlig"},
                {u"Øst", u"Öst"},         {u"vals", u"wals"},
                {u"_x", u"0x"},           {u"{", u"a"}};
    // Each pair is tried in both directions, which also catches a comparison that does not reverse
    // its answer when the texts change places.
    for (const Fall& f : fall) {
        const QString a = QString::fromUtf16(f.a), b = QString::fromUtf16(f.b);
        EXPECT_EQ(jamfor(a, b), jamforMedKollator(a, b)) << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(jamfor(b, a), jamforMedKollator(b, a)) << b.toStdString() << " / " << a.toStdString();
    }

    // Many texts of letters, digits, signs, blanks and other Latin letters, often sharing a beginning.
    const QString tecken = QStringLiteral("aAbBvVwWzZåÅäÄöÖ09 -_.,'/+&éÉüÜæøÆØ\u0301\u030A\u0001");
    // The fixed seed gives the same numbers on every run, so a pair that fails can be met again.
    std::mt19937 slump(7);
    auto text = [&](int langd) {
        QString t;
        for (int i = 0; i < langd; ++i)
            t += tecken[int(slump() % tecken.size())];
        return t;
    };
    for (int i = 0; i < 20000; ++i) {
        const QString a = text(int(slump() % 6));
        // About half the time b takes the first 0 to all characters of a and adds 0 to 3 new ones,
        // so the difference comes late; otherwise it is five new characters.
        const QString b =
            slump() % 2 ? a.left(int(slump() % (a.size() + 1))) + text(int(slump() % 4)) : text(5);
        ASSERT_EQ(jamfor(a, b), jamforMedKollator(a, b)) << a.toStdString() << " / " << b.toStdString();
    }
}

// The sqlite3 shell opens the embedded database with the extension built beside the program.
TEST(Svci, SkalletLaserDatabasenMedTillagget) {
    TestMiljo m;
    if (m.backend() != Backend::SQLite) GTEST_SKIP();
    serverskrivning(
        m.s,
        QStringLiteral("CREATE TABLE kundreg (Kundnummer %1, Kundnamn %1)").arg(texttyp(Backend::SQLite)));
    // The index is stored in the program's order, which lets the integrity check at the end
    // compare that order with the extension's.
    serverskrivning(m.s, QStringLiteral("CREATE INDEX kundnamn ON kundreg (Kundnamn)"));
    for (const char16_t* namn : {u"Öhman", u"Åkesson", u"Zink", u"ärlig", u"Berg "})
        serverskrivning(m.s, QStringLiteral("INSERT INTO kundreg (Kundnamn) VALUES (?)"),
                        {QString::fromUtf16(namn)});
    stangAnslutningar();

    sqlite3* h = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(m.katalog() + QStringLiteral("/databas/test.db")).constData(), &h),
        SQLITE_OK);
    // Returns the first column of every row, or SQLite's error message as the only element when
    // the statement cannot be prepared. That is how the missing collation is seen below.
    auto kolumn = [h](const char* sql) {
        QStringList ut;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            return QStringList{QString::fromUtf8(sqlite3_errmsg(h))};
        while (sqlite3_step(st) == SQLITE_ROW)
            ut << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return ut;
    };
    // Without it the shell cannot compare the program's texts.
    EXPECT_EQ(kolumn("SELECT Kundnamn FROM kundreg ORDER BY Kundnamn"),
              QStringList{QStringLiteral("no such collation sequence: SVCI")});
    // SQLite refuses to load extensions through the C interface until this is switched on for the
    // connection.
    sqlite3_enable_load_extension(h, 1);
    char* fel = nullptr;
    ASSERT_EQ(sqlite3_load_extension(h, BRISKO_SVCI_TILLAGG, nullptr, &fel), SQLITE_OK) << (fel ? fel : "");
    EXPECT_EQ(kolumn("SELECT Kundnamn FROM kundreg ORDER BY Kundnamn"),
              (QStringList{u"Berg "_s, u"Zink"_s, u"Åkesson"_s, u"ärlig"_s, u"Öhman"_s}));
    // Matches the stored "Berg " although both the case and the blank at the end differ.
    EXPECT_EQ(kolumn("SELECT Kundnamn FROM kundreg WHERE Kundnamn = 'BERG'"), QStringList{u"Berg "_s});
    EXPECT_EQ(kolumn("SELECT count(*) FROM kundreg WHERE Kundnamn = 'ÄRLIG'"), QStringList{u"1"_s});
    // SQLite's built-in upper normally changes ASCII letters only, so this shows that the
    // extension brings its own.
    EXPECT_EQ(kolumn("SELECT upper('åäö')"), QStringList{u"ÅÄÖ"_s});
    EXPECT_EQ(kolumn("PRAGMA integrity_check"), QStringList{u"ok"_s});
    sqlite3_close(h);
}

} // namespace
