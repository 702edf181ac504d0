// The pick list, the full-page cash receipt, the service receipt, the quote and the confirmations printed to
// PDF files and read back with pdftotext: every row once, in order, on the pages it belongs to.
// BRISKO_DOKUMENT_PDF_KATALOG names a folder to keep the files in.
#include "documents/faktura.h"
#include "documents/kontantkvitto.h"
#include "documents/orderbekraftelse.h"
#include "documents/plocksedel.h"
#include "documents/servicekvitto.h"
#include "dokumentmiljo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Prints a cart of forty rows as different documents to real PDF files and reads the text back
// page by page. SetUp fills the session and the cart, pdfhuvud gives a header that a test
// completes with its own number and amounts, pdfsidor prints and returns one string per page, and
// raderna checks that no row is lost, repeated or misplaced. The tests assert the page count
// first, because later checks index the pages directly. Prints within a test share the session, so
// a client variant set midway applies to those after it.
class LagerkvittoPdfDb : public DokumentDb {
protected:
    void SetUp() override {
        DokumentDb::SetUp();
        standardlayout(s(), kvittotyp);
        s().ftgadress2 = u"123 45 Målarby"_s;
        s().ftgregnr = u"556677-8899"_s;
        s().ftgkomment1 = u"Styrelsens säte: Målarby"_s;
        s().ftgkomment2 = u"Godkänd för F-skatt"_s;
        levadress(u"5001"_s, u"Byggplatsen Norra"_s, u"Väg 2"_s, u"123 45 Målarby"_s);
        // The zero-filled numbers keep the names apart as substrings: "Takfärg vit 1" would also
        // be counted inside "Takfärg vit 10". A row is 3 * 1234,50 = 3703,50 before VAT and
        // 4629,38 with 25 % VAT, and the totals in the tests build on forty of these. Rows 5, 10
        // and so on have one on back order.
        for (int i = 1; i <= n; ++i)
            rad(u"P%1"_s.arg(i, 3, 10, QChar(u'0')), u"Takfärg vit %1"_s.arg(i, 3, 10, QChar(u'0')), 3,
                {u"Enhet"_s, u"Antiförpackning"_s, u"Rest"_s, u"Caenhetspris"_s, u"apris"_s, u"aprismm"_s,
                 u"Summa"_s, u"SummaMM"_s},
                {u"L"_s, u"10"_s, i % 5 == 0 ? 1.0 : 0.0, 100.0, 1234.5, 1543.13, 3703.5, 4629.38});
    }
    static Dokumenthuvud pdfhuvud() {
        Dokumenthuvud h = huvud();
        h.kundtelefon = u"08-55 55 55"_s;
        h.kundtelefax = u"08-55 55 56"_s;
        h.Erref = u"Kalle Berg"_s;
        h.Ertordernr = u"INK-2010-117"_s;
        h.markning = u"Hus 3, trapphus B"_s;
        h.Leveranssatt = u"Egen bil"_s;
        h.Leveransvilkor = u"Fritt vårt lager"_s;
        h.LAND = u"Sverige"_s;
        h.orderlevadress = {u"Byggplatsen Norra"_s, u"Väg 2"_s, u"123 45 Målarby"_s, 0};
        return h;
    }
    // The pages of a print to PDF, as text.
    QStringList pdfsidor(const QString& namn, const std::function<Dokumentutfall(Skrivare&)>& utskrift) {
        const QString fil = dir.filePath(namn);
        Skrivare p(s(), std::make_shared<Pdffil>(fil));
        EXPECT_TRUE(utskrift(p).skriven);
        // With the variable unset or empty no copy is kept, and the PDF goes with the temporary
        // folder.
        if (const QString kopia = qEnvironmentVariable("BRISKO_DOKUMENT_PDF_KATALOG"); !kopia.isEmpty()) {
            // QFile::copy does not overwrite, so a copy from an earlier run must be removed first.
            QFile::remove(QDir(kopia).filePath(namn));
            QFile::copy(fil, QDir(kopia).filePath(namn));
        }
        QProcess pdf;
        // -layout keeps the columns side by side as on the page, and the last "-" sends the text
        // to standard output.
        pdf.start(u"pdftotext"_s, {u"-layout"_s, fil, u"-"_s});
        pdf.waitForFinished(30000);
        QStringList sidor = QString::fromUtf8(pdf.readAllStandardOutput()).split(u'\f');
        // pdftotext ends a page with a form feed, so the split leaves an empty string last. Blank
        // pages at the end of the document go the same way and are not counted.
        while (!sidor.isEmpty() && sidor.last().trimmed().isEmpty())
            sidor.removeLast();
        return sidor;
    }
    // Each row's name once, in order; row i on page sida(i).
    static void raderna(const QStringList& sidor, const std::function<int(int)>& sida) {
        const QString allt = sidor.join(u'\f');
        qsizetype forra = -1;
        // One hit per name, each placed after the one before, proves the order. sida counts pages
        // from 1, and value() gives an empty string for a page outside the list, so a short print
        // fails the check without indexing past the end.
        for (int i = 1; i <= n; ++i) {
            const QString namn = u"Takfärg vit %1"_s.arg(i, 3, 10, QChar(u'0'));
            EXPECT_EQ(allt.count(namn), 1) << i;
            EXPECT_GT(allt.indexOf(namn), forra) << i;
            forra = allt.indexOf(namn);
            EXPECT_TRUE(sidor.value(sida(i) - 1).contains(namn)) << i;
        }
    }

    // The expected pages in the tests depend on this count: it splits as 32 + 8, 18 + 18 + 4 or 30
    // + 10 rows.
    static constexpr int n = 40;
    QTemporaryDir dir;
};

TEST_F(LagerkvittoPdfDb, Plocksedel) {
    Dokumenthuvud h = pdfhuvud();
    h.utskriftsnummer = 5001;
    h.kopiatext = u"Lagerkopia"_s;
    h.restmarkering = u"Rest"_s;
    const QStringList sidor =
        pdfsidor(u"plocksedel.pdf"_s, [&](Skrivare& p) { return skrivplocksedel(s(), p, h); });
    ASSERT_EQ(sidor.size(), 2);
    raderna(sidor, [](int i) { return i <= 32 ? 1 : 2; });
    // "RestPlocksedel" contains "Plocksedel", so the plain title needs both checks. Page 1 has
    // back-order rows too, row 5 for one, yet carries the plain title.
    EXPECT_TRUE(sidor[0].contains(u"Plocksedel"_s) && !sidor[0].contains(u"RestPlocksedel"_s));
    EXPECT_TRUE(sidor[1].contains(u"RestPlocksedel"_s));
    EXPECT_TRUE(sidor[1].contains(u"Plockat av"_s));
    EXPECT_TRUE(sidor[1].contains(u"Lagerkopia"_s));
    // 1 234,50 is the apris of every row; the pick list shows no prices.
    EXPECT_FALSE(sidor.join(u' ').contains(u"1 234,50"_s));
}

TEST_F(LagerkvittoPdfDb, Kontantkvitto) {
    Dokumenthuvud h = pdfhuvud();
    h.utskriftsnummer = 7001;
    h.Momstyp = u"4"_s;
    h.Momslabel = u"Därav moms "_s;
    // 40 * 4629,38 = 185 175,20 with VAT. Five per cent off is 9 258,76, which leaves 175 916,44,
    // or 175 916 in whole kronor. The VAT is a fifth of 175 916,44.
    h.Ordersummafalt = Money::franDouble(185175.2);
    h.exrabatt = u"5"_s;
    h.Extrarabattfalt = Money::franDouble(9258.76);
    h.Momsfalt = Money::franDouble(35183.29);
    h.Totaltfalt = Money::kronor(175916);
    const QStringList sidor =
        pdfsidor(u"kontantkvitto.pdf"_s, [&](Skrivare& p) { return skrivkontantkvitto(s(), p, h); });
    ASSERT_EQ(sidor.size(), 3);
    // Eighteen rows to a page: row 18 gives 17 / 18 + 1 = 1, row 19 gives 2 and row 37 gives 3.
    raderna(sidor, [](int i) { return (i - 1) / 18 + 1; });
    EXPECT_TRUE(sidor[0].contains(u"Sida 1"_s));
    EXPECT_TRUE(sidor[1].contains(u"Sida 2"_s));
    for (const QString& t : {u"185 175,20"_s, u"Extra rabatt 5%"_s, u"175 916,00"_s, u"Handläggare"_s}) {
        EXPECT_TRUE(sidor[2].contains(t)) << t.toStdString();
        // The closing block belongs to the last page, so its texts must be absent from the earlier
        // ones.
        EXPECT_FALSE(sidor[0].contains(t) || sidor[1].contains(t)) << t.toStdString();
    }
}

TEST_F(LagerkvittoPdfDb, Servicekvitto) {
    Dokumenthuvud h = pdfhuvud();
    const QStringList sidor =
        pdfsidor(u"servicekvitto.pdf"_s, [&](Skrivare& p) { return skrivservicekvitto(s(), p, h); });
    ASSERT_EQ(sidor.size(), 2);
    // Page 1 takes 30 rows here, against 32 on the pick list.
    raderna(sidor, [](int i) { return i <= 30 ? 1 : 2; });
    EXPECT_TRUE(sidor[0].contains(u"ServiceKvitto"_s));
    EXPECT_TRUE(sidor[0].contains(u"Lev.Adress:"_s));
    EXPECT_TRUE(sidor[1].contains(u"Faktura"_s));
    EXPECT_TRUE(sidor[1].contains(u"Förfallodatum"_s));
    EXPECT_EQ(sidor.join(u' ').count(u"Styrelsens säte: Målarby"_s), 2); // the foot of each page
}

TEST_F(LagerkvittoPdfDb, OffertOchOrderbekraftelser) {
    Dokumenthuvud h = pdfhuvud();
    h.kopiatext = u"Original"_s;
    // 40 * 3703,50 = 148 140, the rows' sum before VAT.
    h.Ordersummafalt = Money::franDouble(148140);
    const QStringList offert = pdfsidor(u"offert.pdf"_s, [&](Skrivare& p) { return skrivoffert(s(), p, h); });
    ASSERT_EQ(offert.size(), 2);
    raderna(offert, [](int i) { return i <= 32 ? 1 : 2; });
    EXPECT_TRUE(offert[0].contains(u"Offert"_s) && offert[1].contains(u"Offert"_s));
    EXPECT_TRUE(offert[1].contains(u"148 140,00"_s));
    EXPECT_TRUE(offert[1].contains(u"Moms tillkommer dessa priser"_s));

    const QStringList bekraftelse =
        pdfsidor(u"orderbekraftelse.pdf"_s, [&](Skrivare& p) { return skrivorderbekraftelse(s(), p, h); });
    ASSERT_EQ(bekraftelse.size(), 2);
    raderna(bekraftelse, [](int i) { return i <= 32 ? 1 : 2; });
    EXPECT_TRUE(bekraftelse[1].contains(u"Orderbekräftelse"_s));

    // Must come after the quote is printed: for this client the quote leaves out the sum line and
    // the VAT note that the checks above look for.
    s().ftgspecialversion = u"Virkmo"_s;
    // 25 % of 148 140 is 37 035, and the two together make the total of 185 175.
    h.Momsfalt = Money::franDouble(37035);
    h.Totaltfalt = Money::franDouble(185175);
    const QStringList full = pdfsidor(u"fullorderbekraftelse.pdf"_s,
                                      [&](Skrivare& p) { return skrivfullorderbekraftelse(s(), p, h); });
    ASSERT_EQ(full.size(), 2);
    raderna(full, [](int i) { return i <= 32 ? 1 : 2; });
    EXPECT_TRUE(full[1].contains(u"Orderbekräftelse"_s));
    EXPECT_TRUE(full[1].contains(u"Öresutjämning"_s));
    EXPECT_TRUE(full[1].contains(u"185 175,00"_s));
}

} // namespace
