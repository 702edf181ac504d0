// A three-page invoice printed to a PDF file and read back with pdftotext: every row once and in order, the
// totals on the last page only. BRISKO_DOKUMENT_PDF names a file to keep a copy of the PDF in.
#include "documents/faktura.h"
#include "dokumentmiljo.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The "-" argument sends the text to standard output, and -layout keeps label and amount columns
// on one line. If the tool cannot start, the result is empty, and the caller then counts no pages.
QString pdftotext(const QString& fil) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, fil, u"-"_s});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class FakturaPdfDb : public DokumentDb {};

TEST_F(FakturaPdfDb, TreSidorMedVarjeRadEnGangOchSummornaSist) {
    // Numbers are padded to three digits so that no name is part of another: unpadded, "vit 7"
    // would also be counted inside "vit 70".
    for (int i = 1; i <= 70; ++i)
        rad(u"P%1"_s.arg(i, 3, 10, QChar(u'0')), u"Takfärg vit %1"_s.arg(i, 3, 10, QChar(u'0')), 2,
            {u"Enhet"_s, u"Caenhetspris"_s, u"Summa"_s}, {u"L"_s, 125.0, 250.0});
    levadress(u"5001"_s, u"Byggplatsen Norra"_s, u"Väg 2"_s, u"123 45 Målarby"_s);
    s().orderextratext = u"Leverans vecka 26\nRing före leverans"_s;
    s().ftgkomment1 = u"Styrelsens säte: Målarby"_s;
    Dokumenthuvud h = huvud();
    // 70 rows of 250 make 17500; 25% VAT adds 4375, giving 21875.
    h.Ordersummafalt = Money::kronor(17500);
    h.Momsfalt = Money::franDouble(4375);
    h.Totaltfalt = Money::kronor(21875);
    h.levdatum = u"2010-06-21"_s;
    h.Erref = u"Kalle Berg"_s;

    QTemporaryDir dir;
    const QString fil = dir.filePath(u"faktura.pdf"_s);
    Skrivare p(s(), std::make_shared<Pdffil>(fil));
    const Dokumentutfall u = skrivfaktura(s(), p, h);
    ASSERT_TRUE(u.skriven);
    // The temporary directory goes away with the test, so the copy is made here. QFile::copy does
    // not overwrite, hence the remove first.
    if (const QString kopia = qEnvironmentVariable("BRISKO_DOKUMENT_PDF"); !kopia.isEmpty()) {
        QFile::remove(kopia);
        QFile::copy(fil, kopia);
    }

    const QString text = pdftotext(fil);
    // pdftotext ends a page with a form feed, so the split leaves an empty last piece that must go
    // before pages are counted.
    QStringList sidor = text.split(u'\f');
    while (!sidor.isEmpty() && sidor.last().trimmed().isEmpty())
        sidor.removeLast();
    ASSERT_EQ(sidor.size(), 3);
    // Starting at -1 accepts a hit at index 0, while a missing name, also -1, fails the
    // comparison.
    qsizetype forra = -1;
    for (int i = 1; i <= 70; ++i) {
        const QString namn = u"Takfärg vit %1"_s.arg(i, 3, 10, QChar(u'0'));
        EXPECT_EQ(text.count(namn), 1) << i;
        const qsizetype var = text.indexOf(namn);
        EXPECT_GT(var, forra) << i;
        forra = var;
    }
    // With the order checked above, this pins the first break between rows 32 and 33.
    EXPECT_TRUE(sidor[0].contains(u"Takfärg vit 032"_s));
    EXPECT_TRUE(sidor[1].contains(u"Takfärg vit 033"_s));
    EXPECT_TRUE(sidor[2].contains(u"Takfärg vit 070"_s));
    for (const QString& summa : {u"17 500,00"_s, u"Totalt SEK"_s, u"21 875,00"_s, u"Moms 25%"_s,
                                 u"Handläggare"_s, u"Leverans vecka 26"_s}) {
        EXPECT_TRUE(sidor[2].contains(summa)) << summa.toStdString();
        EXPECT_FALSE(sidor[0].contains(summa) || sidor[1].contains(summa)) << summa.toStdString();
    }
    for (int sida = 0; sida < 3; ++sida) {
        EXPECT_TRUE(sidor[sida].contains(u"Faktura"_s));
        EXPECT_TRUE(sidor[sida].contains(u"Lev.Adress:"_s));
        EXPECT_TRUE(sidor[sida].contains(u"Sida %1"_s.arg(sida + 1)));
        EXPECT_TRUE(sidor[sida].contains(u"Bankgiro"_s));
    }
}

} // namespace
