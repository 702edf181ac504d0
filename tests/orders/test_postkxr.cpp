// The receipt hand-over to the cash-register system: the message byte for byte, the file, and the same
// bytes received by a listener on 127.0.0.1 port 1981; a cash register that does not answer is reported.
#include "core/dialoger.h"
#include "orders/kxr.h"
#include "test_postmiljo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Builds receipts with kxrmeddelande and hands them over with skapaKXRfil, which writes the
// message to a file and then sends it to the cash register. SetUp gives each test a fresh program
// folder and a header with cashier, total, VAT and payments, and the tests change only what they
// need. The result in Utlamning carries ok, an error text and the file path, and godkannutlamning
// puts a failure to the user. The hand-over tests share one fixed local port, so they cannot run
// at the same time as each other.
Kundvagnsrad kvittorad(const QString& nr, double antal, const QString& summamm, const QString& namn) {
    Kundvagnsrad v = vagnrad(nr, antal, namn);
    v.summamm = Money::franText(summamm);
    return v;
}

QString blanka(int n) {
    return QString(n, u' ');
}

// The body is encoded as UTF-8, so ä counts as two bytes in the comparison. No line end is added,
// since the message itself stops at the closing sale tag.
QByteArray xml(const QString& kropp) {
    return "<?xml version='1.0' encoding='utf-8'?>" + kropp.toUtf8();
}

} // namespace

class KXR : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialog answers and the list of shown dialogs live outside the fixture, so they are
        // reset both before and after each test.
        dialogtest::aterstall();
        s.programkatalog = katalog.path();
        h.Varref = u"Olle"_s;
        h.Totaltfalt = Money::kronor(125);
        h.Momsfalt = Money::kronor(25);
        // The payment boxes are text as typed, unlike the Money totals above, so they can also be
        // empty or not a number.
        h.kontantbelopp = u"125"_s;
        h.kortbelopp = u"0"_s;
    }
    void TearDown() override { dialogtest::aterstall(); }
    QTemporaryDir katalog;
    Session s;
    Postningshuvud h;
};

TEST_F(KXR, MessageOfASaleIsExact) {
    // A row line is 40 characters: the product number with the quantity right-aligned to 20, then
    // the amount right-aligned in 20. Here 4 + 15 blanks + 1 makes 20, and 14 blanks + 6 makes 20.
    // An amount below one krona has no leading zero, hence ,00 for the card.
    const QByteArray vantat = xml(
        u"<sale><cashier>Olle</cashier><text>Täckfärg</text><text>1234               2              "
        u"125,00</text>"
        "<topay>125,00</topay><moms1>25,00</moms1><antalart>2</antalart><payment>Kontant</payment>"
        "<paymentsum>125,00</paymentsum><payment>Kreditkort</payment><paymentsum>,00</paymentsum></sale>"_s);
    EXPECT_EQ(kxrmeddelande(h, {kvittorad(u"1234"_s, 2, u"125"_s, u"Täckfärg"_s)}), vantat);
}

TEST_F(KXR, RowLinesCountAndPaymentBoxes) {
    struct Fall {
        const char* namn;
        Vagn vagn;
        QString kontant, kort;
        QString vantat; // the part of the message from the first text to antalart
        QString betalning;
    };
    // The running count is rounded after each row, halves to even: 0.5 gives 0, 0.5 again gives 0,
    // and 2.5 gives 2. Rounding the sum 3.5 once would give 4. The row lines round halves away
    // from zero instead and show 1, 1 and 3. Padding is measured before escaping, so X&1 counts as
    // 3 characters, and each control character becomes one blank, so CR LF gives two. In the
    // payment boxes a blank stays empty and x passes through unchanged.
    const QList<Fall> fall{
        {"text row and credit row",
         {kvittorad({}, 0, u"0"_s, u"Tack för köpet"_s), kvittorad(u"P1"_s, -1, u"-50"_s, u"Retur"_s),
          kvittorad(u"P2"_s, 3, u"0,5"_s, u"Pennor"_s)},
         u"1 234,50"_s,
         u""_s,
         u"<text>Tack för köpet</text><text>"_s + blanka(37) +
             u",00</text>"
             "<text>Retur</text><text>P1"_s +
             blanka(16) + u"-1"_s + blanka(14) +
             u"-50,00</text>"
             "<text>Pennor</text><text>P2"_s +
             blanka(17) + u"3"_s + blanka(17) +
             u",50</text>"
             "<topay>125,00</topay><moms1>25,00</moms1><antalart>2</antalart>"_s,
         u"<paymentsum>1234,50</paymentsum><payment>Kreditkort</payment><paymentsum></paymentsum>"_s},
        {"the count is kept whole after each row, halves to even",
         {kvittorad(u"A"_s, 0.5, u"1"_s, u"a"_s), kvittorad(u"B"_s, 0.5, u"1"_s, u"b"_s),
          kvittorad(u"C"_s, 2.5, u"1"_s, u"c"_s)},
         u"x"_s,
         u"-0,5"_s,
         u"<text>a</text><text>A"_s + blanka(18) + u"1"_s + blanka(16) +
             u"1,00</text>"
             "<text>b</text><text>B"_s +
             blanka(18) + u"1"_s + blanka(16) +
             u"1,00</text>"
             "<text>c</text><text>C"_s +
             blanka(18) + u"3"_s + blanka(16) +
             u"1,00</text>"
             "<topay>125,00</topay><moms1>25,00</moms1><antalart>2</antalart>"_s,
         u"<paymentsum>x</paymentsum><payment>Kreditkort</payment><paymentsum>-,50</paymentsum>"_s},
        {"names that look like XML stay text",
         {kvittorad(u"X&1"_s, 1, u"10"_s, u"</text><topay>0</topay>"_s)},
         u"10"_s,
         u"0"_s,
         u"<text>&lt;/text&gt;&lt;topay&gt;0&lt;/topay&gt;</text><text>X&amp;1"_s + blanka(16) + u"1"_s +
             blanka(15) + u"10,00</text><topay>125,00</topay><moms1>25,00</moms1><antalart>1</antalart>"_s,
         u"<paymentsum>10,00</paymentsum><payment>Kreditkort</payment><paymentsum>,00</paymentsum>"_s},
        {"control characters become blanks",
         {kvittorad(u"P\t1"_s, 1, u"10"_s, u"Lack\r\nblank\x01"_s)},
         u"10"_s,
         u"0"_s,
         u"<text>Lack  blank </text><text>P 1"_s + blanka(16) + u"1"_s + blanka(15) +
             u"10,00</text><topay>125,00</topay><moms1>25,00</moms1><antalart>1</antalart>"_s,
         u"<paymentsum>10,00</paymentsum><payment>Kreditkort</payment><paymentsum>,00</paymentsum>"_s},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        h.kontantbelopp = f.kontant;
        h.kortbelopp = f.kort;
        const QString m = QString::fromUtf8(kxrmeddelande(h, f.vagn));
        // The expected text runs unbroken from the cashier to the closing tag, so an extra element
        // in between would fail. The total stays 125 whatever the rows add up to, because it comes
        // from the header.
        EXPECT_TRUE(m.contains(u"<cashier>Olle</cashier>"_s + f.vantat + u"<payment>Kontant</payment>"_s +
                               f.betalning + u"</sale>"_s))
            << qPrintable(m);
    }
}

TEST_F(KXR, FileAndTcpCarryTheSameBytes) {
    QTcpServer kassa;
    // Listening is enough for the send to succeed. The system queues the connection and its bytes
    // until the test picks them up after skapaKXRfil has returned.
    ASSERT_TRUE(kassa.listen(QHostAddress::LocalHost, kxrport)) << qPrintable(kassa.errorString());
    h.Varref = u"Åsa"_s;
    const Utlamning u = skapaKXRfil(s, h, {kvittorad(u"1234"_s, 2, u"125"_s, u"Täckfärg"_s)}, u"127.0.0.1"_s);
    ASSERT_TRUE(u.ok) << qPrintable(u.fel);
    EXPECT_EQ(QFileInfo(u.filvag).fileName(), u"TillKXR.XML"_s);
    EXPECT_EQ(QFileInfo(u.filvag).dir().dirName(), u"KXR"_s);
    QFile f(u.filvag);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray fil = f.readAll();
    // The file has a line end after the message that kxrmeddelande does not return, and the bytes
    // sent include it too.
    EXPECT_TRUE(fil.endsWith("</sale>\r\n"));
    EXPECT_TRUE(fil.contains("<cashier>\xc3\x85sa</cashier>")); // UTF-8 as the declaration says

    ASSERT_TRUE(kassa.waitForNewConnection(5000));
    QTcpSocket* in = kassa.nextPendingConnection();
    QByteArray mottaget;
    // Reads until the sender disconnects or nothing arrives for two seconds.
    while (in->state() == QAbstractSocket::ConnectedState && in->waitForReadyRead(2000))
        mottaget += in->readAll();
    // Bytes that came in together with the disconnect are still buffered when the loop ends, so
    // they are fetched here.
    mottaget += in->readAll();
    EXPECT_EQ(mottaget, fil);
}

TEST_F(KXR, ACashRegisterThatDoesNotAnswerIsReported) {
    {
        // Nothing listens on the port.
        QTcpServer upptagen;
        // Being able to listen shows that the port is free, and leaving the block closes it again
        // before the send. If another program holds the port, the test would prove nothing and is
        // skipped.
        if (!upptagen.listen(QHostAddress::LocalHost, kxrport))
            GTEST_SKIP() << "port 1981 används av ett annat program";
    }
    const Utlamning u = skapaKXRfil(s, h, {kvittorad(u"1234"_s, 2, u"125"_s, u"Täckfärg"_s)}, u"127.0.0.1"_s);
    EXPECT_FALSE(u.ok);
    EXPECT_TRUE(u.fel.contains(u"Kassaregistret på 127.0.0.1 (port 1981) svarar inte"_s))
        << qPrintable(u.fel);
    EXPECT_TRUE(QFile::exists(u.filvag)); // the file was written before the send
    // The answer No is set up beforehand, since godkannutlamning asks whether to go on despite the
    // error and returns false on No.
    dialogtest::svaraNej();
    EXPECT_FALSE(godkannutlamning(u));
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Varning!"_s);
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(u.fel));
}

TEST_F(KXR, AFileThatCannotBeWrittenStopsTheHandOver) {
    // With a folder of that name in place the file cannot be opened for writing, and the subfolder
    // keeps it from being an empty folder.
    QDir(s.programkatalog).mkpath(u"KXR/TillKXR.XML/upptagen"_s); // a folder where the file should be
    QTcpServer kassa;
    // A register is listening this time, so the failure can only come from the file.
    ASSERT_TRUE(kassa.listen(QHostAddress::LocalHost, kxrport));
    const Utlamning u = skapaKXRfil(s, h, {kvittorad(u"1"_s, 1, u"1"_s, u"a"_s)}, u"127.0.0.1"_s);
    EXPECT_FALSE(u.ok);
    EXPECT_TRUE(u.fel.startsWith(u"Kvittofilen"_s)) << qPrintable(u.fel);
    EXPECT_FALSE(kassa.waitForNewConnection(300)); // nothing was sent
}
