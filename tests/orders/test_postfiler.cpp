// Files to outside systems of a finished invoice: the EDIFACT invoice file (byte for byte, and read back by
// an independent EDIFACT parser) and the agent order file.
#include "core/installation.h"
#include "core/installningsfil.h"
#include "core/klientversion.h"
#include "orders/edifact.h"
#include "orders/ombud.h"
#include "test_postmiljo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Opened without text mode, so CR LF comes back as written and comparisons are byte for byte. If
// the file cannot be opened the failure is recorded and an empty array returned, and the caller
// goes on.
QByteArray lasfil(const QString& vag) {
    QFile f(vag);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(vag);
    return f.readAll();
}

QString fixtur(const QString& namn) {
    return fixturfil(namn);
}

// The segments of an EDIFACT file as the npm package "edifact" reads them: [{name, elements: [[...]]}].
// Empty when node or the package is missing (NODE_PATH names the folder that holds it).
std::optional<QJsonArray> tolkaEdifact(const QString& vag) {
    QProcess node;
    // With -e there is no script file, so the path arrives as process.argv[1]. Reading as latin1
    // makes each byte one character, which keeps the Swedish letters whole before the parser sees
    // them.
    node.start(u"node"_s,
               {u"-e"_s,
                u"const { Reader } = require('edifact');"
                "const doc = require('fs').readFileSync(process.argv[1], 'latin1');"
                "console.log(JSON.stringify(new Reader({ autoDetectEncoding: true }).parse(doc)));"_s,
                vag});
    // waitForFinished is false also when node could not be started, so a machine without node ends
    // up here and the caller skips instead of failing.
    if (!node.waitForFinished(30000) || node.exitStatus() != QProcess::NormalExit) return std::nullopt;
    const QByteArray ut = node.readAllStandardOutput();
    if (node.exitCode() != 0) {
        // A missing package counts as a missing tool. Any other error exit is a refusal of the
        // file: it is recorded as a failure and an empty array returned, so that the caller does
        // not take it for a reason to skip.
        if (node.readAllStandardError().contains("Cannot find module")) return std::nullopt;
        ADD_FAILURE() << "the EDIFACT parser refused the file: " << ut.toStdString();
        return QJsonArray();
    }
    return QJsonDocument::fromJson(ut).array();
}

// Component c of element e of segment i of a parsed file.
QString komponent(const QJsonArray& segment, int i, int e, int c) {
    // Qt gives an undefined value for an index outside the array, and the chain turns that into an
    // empty string. A missing element thus reads as empty instead of stopping the test.
    return segment.at(i).toObject().value(u"elements"_s).toArray().at(e).toArray().at(c).toString();
}
QString namn(const QJsonArray& segment, int i) {
    return segment.at(i).toObject().value(u"name"_s).toString();
}

} // namespace

// Prepares a program folder with seller settings and an order number series, and a sample invoice
// that matches the stored fixture file. A change to these settings or to the sample data changes
// the expected bytes.
class FilerDb : public PostDb {
protected:
    void SetUp() override {
        // The base class must be set up first, since the lines below use its session, database and
        // program folder.
        PostDb::SetUp();
        s().ftgregnr = u"5569876543"_s;
        // The next order number, 10235, names the files and stands in the message trailer. Writing
        // a file does not move it on, so a second file in the same test meets the same name.
        rad(u"nummerserier"_s, {u"Serienamn"_s, u"Next1"_s}, {u"Nästa ordernummer"_s, 10235});
        // The interchange date and time are fixed here as well; taken from the clock they would
        // make a byte-for-byte comparison impossible.
        installera({{u"edisaljarorgnr"_s, u"5561234567"_s},
                    {u"edisaljarmomsnr"_s, u"SE556123456701"_s},
                    {u"edisaljarnamn"_s, u"Ulvstastad Färg AB"_s},
                    {u"edisaljargata"_s, u"Industrivägen 3"_s},
                    {u"edisaljarort"_s, u"Ulvsta"_s},
                    {u"edisaljarpostnr"_s, u"12345"_s},
                    {u"edikopmomsnr"_s, u"SE123456789012"_s},
                    {u"edimottagarid"_s, u"7350012345678"_s},
                    {u"edidatumtid"_s, u"100618:1200"_s},
                    {u"edireferens"_s, u"1"_s}});
    }
    // Loads the settings file, changes the given keys and writes it back, so a test can replace
    // single settings on top of those from SetUp.
    void installera(const QList<std::pair<QString, QString>>& varden) {
        const QString vag = Installation(s().programkatalog).filvag();
        Installningsfil f = Installningsfil::las(vag);
        for (const auto& [nyckel, varde] : varden)
            f.satt(nyckel, varde);
        // A fatal failure leaves only this helper; the calling test continues with the old
        // settings.
        ASSERT_TRUE(f.skriv(vag, true));
    }
    Postningshuvud faktura() {
        Postningshuvud h;
        h.utskriftsnummer = 5001;
        h.Kundnummer = u"B100"_s;
        h.Kundnamn = u"Bjurmark Bygg AB"_s;
        h.Adress1 = u"Box 12"_s;
        h.Ort = u"Bjurmark"_s;
        h.Postnummer = u"91594"_s;
        h.Erref = u"Anna Berg"_s;
        h.Markning = u"Projekt 7"_s;
        // The plus sign separates elements in EDIFACT, so the order reference comes through only
        // if it is released when written.
        h.Ertordernr = u"PO-4711+1"_s;
        h.Ordersummafalt = Money::franText(u"474,20");
        h.Momsfalt = Money::franText(u"118,55");
        // 474,20 + 118,55 = 592,75, so the total of 593 carries a rounding of 0,25.
        h.Totaltfalt = Money::kronor(593);
        return h;
    }
    // The rows add up to the header's order sum: 2 x 199,60 + 3 x 25 = 474,20.
    Vagn fakturarader() {
        Kundvagnsrad a = vagnrad(u"4711"_s, 2, u"Täckfärg vit 3L"_s);
        a.apris = Money::franText(u"199,60");
        a.summa = Money::franText(u"399,20");
        Kundvagnsrad b = vagnrad(u"PENSEL50"_s, 3, u"Pensel 50 mm"_s);
        b.apris = Money::kronor(25);
        b.summa = Money::kronor(75);
        return {a, b};
    }
};

// Thousands groups are closed up, whether parted by an ordinary or a no-break space, and the
// decimal comma becomes a point. The sign is kept and an empty text stays empty.
TEST(Nummerfix, TotalsCaptionBecomesAnEdifactNumber) {
    struct Fall {
        QString in, ut;
    };
    const QList<Fall> fall{{u"1 234,50"_s, u"1234.50"_s},
                           {u"1 234 567,00"_s, u"1234567.00"_s},
                           {u"1\u00A0234\u00A0567,00"_s, u"1234567.00"_s},
                           {u"593,00"_s, u"593.00"_s},
                           {u"-12,40"_s, u"-12.40"_s},
                           {u""_s, u""_s}};
    for (const Fall& f : fall) {
        // nummerfix changes its argument and the cases are const, so each one is copied first.
        QString t = f.in;
        EXPECT_EQ(nummerfix(t), f.ut);
        EXPECT_EQ(t, f.ut); // cleaned in place
    }
}

TEST_F(FilerDb, EdifactInvoiceFileIsExactAndParses) {
    const Utlamning u = skapabjurmarkfil(s(), faktura(), fakturarader());
    ASSERT_TRUE(u.ok) << qPrintable(u.fel);
    EXPECT_EQ(QFileInfo(u.filvag).fileName(), u"10235.fak"_s);
    EXPECT_EQ(QFileInfo(u.filvag).dir().dirName(), u"Bjurmark"_s); // made in the program folder
    const QByteArray bytes = lasfil(u.filvag);
    // Stands before the step that needs node, so the exact bytes are checked also where the parser
    // is not installed.
    EXPECT_EQ(bytes, lasfil(fixtur(u"post_faktura_10235.fak"_s)));

    const auto segment = tolkaEdifact(u.filvag);
    if (!segment)
        GTEST_SKIP() << "node with the npm package edifact is needed (npm install edifact; NODE_PATH)";
    // UNA is read as the syntax; every other segment comes back, with the released characters as data.
    const QJsonArray& seg = *segment;
    // UNB and UNZ enclose the message at index 0 and 34, UNH and UNT are at 1 and 33. The
    // trailer's own count is therefore 33 - 1 + 1 = 33.
    ASSERT_EQ(seg.size(), 35);
    EXPECT_EQ(namn(seg, 0), u"UNB"_s);
    EXPECT_EQ(komponent(seg, 0, 3, 1), u"1200"_s);
    EXPECT_EQ(namn(seg, 1), u"UNH"_s);
    EXPECT_EQ(namn(seg, 33), u"UNT"_s);
    EXPECT_EQ(komponent(seg, 33, 0, 0), u"33"_s); // UNH to UNT, both counted
    EXPECT_EQ(namn(seg, 6), u"NAD"_s);
    EXPECT_EQ(komponent(seg, 6, 3, 0), u"Bjurmark Bygg AB"_s);
    EXPECT_EQ(komponent(seg, 4, 3, 0),
              u"Innehar F-Skatt Moms.Vat nr.SE556123456701 Omvänd skatteskylighet "_s);
    EXPECT_EQ(namn(seg, 13), u"IMD"_s);
    EXPECT_EQ(komponent(seg, 13, 2, 3), u"4711 Täckfärg vit 3L"_s);
    // The plus sign is back as plain data: it was released in the file and did not split the
    // element.
    EXPECT_EQ(komponent(seg, 17, 0, 1), u"PO-4711+1"_s);
    EXPECT_EQ(namn(seg, 34), u"UNZ"_s);
}

TEST_F(FilerDb, EdifactReleasesServiceCharactersInValuesAndNeverOverwrites) {
    Postningshuvud h = faktura();
    // Holds an apostrophe and a colon to be released, and ends in a minus sign. That ending
    // removes the words "Omvänd skatteskylighet" from the tax text, which the ordinary invoice
    // has.
    h.Kundnamn = u"O'Hara & Co: Färg-"_s;
    // A question mark is the release character itself and is doubled. CR and LF become one blank
    // each, hence the two blanks before 070 in the expected text.
    h.Markning = u"Fråga? Ring\r\n070-1"_s;
    // -79,60 - 19,90 = -99,50, equal to the total, so the rounding amount is written as 0.00 and
    // not left out.
    h.Ordersummafalt = Money::franText(u"-79,60");
    h.Momsfalt = Money::franText(u"-19,90");
    h.Totaltfalt = Money::franText(u"-99,50");
    Kundvagnsrad r = vagnrad(u"L1"_s, 2.5, u"Lack 1+1 'Extra'"_s);
    r.summa = Money::franText(u"-99,50");
    r.apris = Money::franText(u"39,80");
    const QString text = bjurmarktext(s(), h, {r}, u"10235"_s, lasedifactinstallningar(s()));
    EXPECT_TRUE(text.contains(u"NAD+BY+5569876543::92++O?'Hara & Co?: Färg-+"_s)) << qPrintable(text);
    EXPECT_TRUE(
        text.contains(u"FTX+GEN+++Innehar F-Skatt Moms.Vat nr.SE556123456701 ::+SV'"_s)); // name ends in "-"
    EXPECT_TRUE(text.contains(u"FTX+SUR+++Fråga?? Ring  070-1'"_s));
    // The segments follow each other with no line break after the apostrophe. Quantity, amount and
    // price are written with a decimal point and without closing zeros: 2.5, -99.5, 39.8.
    EXPECT_TRUE(text.contains(u"IMD+++:::L1 Lack 1?+1 ?'Extra?''QTY+47:2.5:F'MOA+203:-99.5'PRI+AAB:39.8'"_s));
    EXPECT_TRUE(text.contains(u"MOA+165:0.00'"_s));
    EXPECT_TRUE(text.contains(u"+100618:1200+1'"_s)); // the interchange date as it stands
    // One row instead of two makes the message six segments shorter than the 33 of the ordinary
    // invoice.
    EXPECT_TRUE(text.contains(u"UNT+27+10235'"_s));

    // The parts still add up to -99,50, so -100,00 - (-99,50) gives a rounding of -0.50. The empty
    // settings do not matter for this one segment.
    h.Totaltfalt = Money::franText(u"-100,00");
    EXPECT_TRUE(bjurmarktext(s(), h, {r}, u"1"_s, {}).contains(u"MOA+165:-0.50'"_s));

    // The next file of the same number keeps the first.
    const Utlamning forsta = skapabjurmarkfil(s(), faktura(), fakturarader());
    // A different invoice under the same number, so that an overwritten first file would show in
    // the byte comparison below.
    const Utlamning andra = skapabjurmarkfil(s(), h, {r});
    ASSERT_TRUE(forsta.ok && andra.ok);
    EXPECT_EQ(QFileInfo(andra.filvag).fileName(), u"10235_2.fak"_s);
    EXPECT_EQ(lasfil(forsta.filvag), lasfil(fixtur(u"post_faktura_10235.fak"_s)));
}

// Settings of the longest lengths their elements hold, Swedish letters and service characters among them,
// are written whole; a row's description (number, blank, name) is cut to its 35 characters, a released
// character counting as one and a cut never leaving a release character or half a character behind. The
// file is read back by the independent parser, and every element checked against its D.96A width.
TEST_F(FilerDb, EdifactValuesStayWithinTheirElements) {
    const QString saljare = u"Ulvstastad Färg & Tapet Åkerö+Söner"_s;
    const QString gata = u"Östra Långgatan 12 B, Gårdshuset 3a"_s;
    const QString ort = u"Sjö+Ängby"_s;
    // The lengths are asserted so that an edit to the texts cannot quietly move them away from the
    // limits of 35, 35 and 9 that the test is about.
    ASSERT_EQ(saljare.size(), 35);
    ASSERT_EQ(gata.size(), 35);
    ASSERT_EQ(ort.size(), 9);
    installera({{u"edisaljarnamn"_s, saljare}, {u"edisaljargata"_s, gata}, {u"edisaljarort"_s, ort}});

    // skrivet and last differ by the release characters alone: the first is what stands in the
    // file, the second what a reader gets and what the limit of 35 applies to.
    struct Fall {
        QString nummer, namn;
        QString skrivet; // the description as the file holds it
        QString last;    // as the parser gives it back
    };
    // P1 is exactly 35 characters and stays whole. L1 is cut just after its question mark, which
    // is still written as a released pair. P7 takes 39 characters in the file, since four of its
    // 35 are released. The picture character is two UTF-16 units but counts as one and becomes one
    // blank: in P9 it gives three blanks in a row, and in P8 it is the 35th character, where a cut
    // by units would split it.
    const QList<Fall> fall{
        {u"4711"_s, u"Täckfärg halvblank vit för ytterträ"_s, u"4711 Täckfärg halvblank vit för ytt"_s,
         u"4711 Täckfärg halvblank vit för ytt"_s},
        {u"P1"_s, u"Pensel 50 mm, ljus borst, Åhléns"_s, u"P1 Pensel 50 mm, ljus borst, Åhléns"_s,
         u"P1 Pensel 50 mm, ljus borst, Åhléns"_s},
        {u"L1"_s, u"Lack 1+1 blank, Fönster & Dörr+?ute"_s, u"L1 Lack 1?+1 blank, Fönster & Dörr?+??"_s,
         u"L1 Lack 1+1 blank, Fönster & Dörr+?"_s},
        {u"P7"_s, u"Lasyr 'Öland' grå 2:a sort, 1 l+'Gammal'"_s, u"P7 Lasyr ?'Öland?' grå 2?:a sort, 1 l?+"_s,
         u"P7 Lasyr 'Öland' grå 2:a sort, 1 l+"_s},
        {u"P9"_s, u"Penselset \U0001F3A8 för konstnärer, 12 delar"_s,
         u"P9 Penselset   för konstnärer, 12 d"_s, u"P9 Penselset   för konstnärer, 12 d"_s},
        {u"P8"_s, u"Roller 25 cm för tak och vägg, \U0001F3A8x"_s, u"P8 Roller 25 cm för tak och vägg,  "_s,
         u"P8 Roller 25 cm för tak och vägg,  "_s},
    };
    Vagn vagn;
    for (const Fall& f : fall)
        vagn.push_back(vagnrad(f.nummer, 1, f.namn));
    const QString text = bjurmarktext(s(), faktura(), vagn, u"10235"_s, lasedifactinstallningar(s()));
    EXPECT_TRUE(text.contains(u"NAD+SE+5561234567::92++Ulvstastad Färg & Tapet Åkerö?+Söner+"
                              u"Östra Långgatan 12 B, Gårdshuset 3a++Sjö?+Ängby+12345+SE'"_s))
        << qPrintable(text);
    // The opening apostrophe and the closing 'QTY pin both ends of the description, so a text that
    // is one character too long or too short is not found.
    for (const Fall& f : fall)
        EXPECT_TRUE(text.contains(u"'IMD+++:::"_s + f.skrivet + u"'QTY+"_s)) << qPrintable(f.skrivet);

    const Utlamning u = skapabjurmarkfil(s(), faktura(), vagn);
    ASSERT_TRUE(u.ok) << qPrintable(u.fel);
    const auto segment = tolkaEdifact(u.filvag);
    if (!segment)
        GTEST_SKIP() << "node with the npm package edifact is needed (npm install edifact; NODE_PATH)";
    const QJsonArray& seg = *segment;
    QStringList beskrivningar;
    // Descriptions are picked by segment name in file order, which is the order of the rows, so
    // the two lists can be compared as they are.
    for (qsizetype i = 0; i < seg.size(); ++i)
        if (namn(seg, int(i)) == u"IMD"_s) beskrivningar << komponent(seg, int(i), 2, 3);
    QStringList vantat;
    for (const Fall& f : fall)
        vantat << f.last;
    EXPECT_EQ(beskrivningar, vantat);
    EXPECT_EQ(komponent(seg, 9, 3, 0), saljare);
    EXPECT_EQ(komponent(seg, 9, 4, 0), gata);
    EXPECT_EQ(komponent(seg, 9, 6, 0), ort);

    // The widths of D.96A (and of the interchange header), which the parser's newer directory does not hold
    // every element to.
    const struct {
        const char16_t* segment;
        int element, komponent, bredd;
    } bredder[] = {{u"UNB", 1, 0, 35}, {u"UNB", 2, 0, 35}, {u"UNB", 3, 0, 6},  {u"UNB", 3, 1, 4},
                   {u"UNB", 4, 0, 14}, {u"FTX", 3, 0, 70}, {u"NAD", 1, 0, 35}, {u"NAD", 3, 0, 35},
                   {u"NAD", 4, 0, 35}, {u"NAD", 5, 0, 35}, {u"NAD", 6, 0, 9},  {u"NAD", 7, 0, 9},
                   {u"RFF", 0, 1, 35}, {u"CTA", 1, 1, 35}, {u"IMD", 2, 3, 35}, {u"UNZ", 1, 0, 14}};
    for (qsizetype i = 0; i < seg.size(); ++i) {
        for (const auto& b : bredder) {
            if (namn(seg, int(i)) != QString::fromUtf16(b.segment)) continue;
            // Measured on parsed data, where release characters are gone. An element that a
            // segment does not have reads as empty and passes.
            EXPECT_LE(komponent(seg, int(i), b.element, b.komponent).size(), b.bredd)
                << qPrintable(namn(seg, int(i))) << " " << b.element << ":" << b.komponent;
        }
    }
}

// A setting longer than its element is refused whole, named with its length and the room, and no file is
// made; Swedish letters and a letter outside the basic plane count as one character each.
TEST_F(FilerDb, EdifactSettingLongerThanItsElementIsRefused) {
    // The folder the invoice files go to; it must hold no file after a refusal.
    const QString mapp = s().programkatalog + u"/Bjurmark"_s;
    struct Fall {
        QString nyckel, varde;
        QString fel; // empty: the value fits
    };
    // The text before the added s is exactly 35 characters long, so this is one over the limit for
    // name and street.
    const QString trettiosex = u"Färghandeln i Östra Ängby, Sjövägen"_s + u"s"_s;
    // Most limits are tried just past the edge. "Ängby+Öst" is 9 characters and fits although its
    // plus sign takes two in the file, and the picture character makes 10 UTF-16 units but 9
    // characters. For the VAT number the fixed words around it take 52 of the 70 characters, which
    // leaves 18: XY fits, XYZ is one too many.
    const QList<Fall> fall{
        {u"edisaljarort"_s, u"Östra Ängby"_s,
         u"Inställningen edisaljarort \"Östra Ängby\" har 11 tecken; EDIFACT-fakturan rymmer högst 9."_s},
        {u"edisaljarort"_s, u"Ängby+Öst"_s, {}},
        {u"edisaljarort"_s, u"Ängby \U0001F3A8st"_s, {}},
        {u"edisaljarpostnr"_s, u"SE-123 456"_s,
         u"Inställningen edisaljarpostnr \"SE-123 456\" har 10 tecken; EDIFACT-fakturan rymmer högst 9."_s},
        {u"edisaljarnamn"_s, trettiosex,
         u"Inställningen edisaljarnamn \""_s + trettiosex +
             u"\" har 36 tecken; EDIFACT-fakturan rymmer högst 35."_s},
        {u"edisaljargata"_s, trettiosex, u"Inställningen edisaljargata"_s},
        {u"edisaljarorgnr"_s, QString(36, u'5'), u"Inställningen edisaljarorgnr"_s},
        {u"edimottagarid"_s, QString(36, u'7'), u"Inställningen edimottagarid"_s},
        {u"edikopmomsnr"_s, u"SE"_s + QString(34, u'1'), u"Inställningen edikopmomsnr"_s},
        // It stands after the tax text's fixed words in a free text of 70 characters.
        {u"edisaljarmomsnr"_s, u"SE55612345670199"_s + u"XYZ"_s,
         u"Inställningen edisaljarmomsnr \"SE55612345670199XYZ\" har 19 tecken; EDIFACT-fakturan rymmer högst 18."_s},
        {u"edisaljarmomsnr"_s, u"SE55612345670199"_s + u"XY"_s, {}},
        {u"edireferens"_s, QString(15, u'1'),
         u"Inställningen edireferens \"111111111111111\" har 15 tecken; EDIFACT-fakturan rymmer högst 14."_s},
        {u"edidatumtid"_s, u"1006181:1200"_s,
         u"Datumet i inställningen edidatumtid \"1006181\" har 7 tecken; EDIFACT-fakturan rymmer högst 6."_s},
        {u"edidatumtid"_s, u"100618:12000"_s,
         u"Tiden i inställningen edidatumtid \"12000\" har 5 tecken; EDIFACT-fakturan rymmer högst 4."_s},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable(f.nyckel + u' ' + f.varde));
        // The old value is put back directly after the call, before the checks, so that each case
        // has just one changed setting and the later messages are not mixed with an earlier fault.
        const QString fore = installningsvarde(s(), f.nyckel);
        installera({{f.nyckel, f.varde}});
        const Utlamning u = skapabjurmarkfil(s(), faktura(), fakturarader());
        installera({{f.nyckel, fore}});
        if (f.fel.isEmpty()) {
            EXPECT_TRUE(u.ok) << qPrintable(u.fel);
            // The file of a case that fits has to go, or the check for an empty folder would fail
            // in a later case that is refused.
            QFile::remove(u.filvag);
            continue;
        }
        EXPECT_FALSE(u.ok);
        EXPECT_TRUE(u.filvag.isEmpty());
        EXPECT_TRUE(u.fel.startsWith(u"Fakturafilen kan inte skrivas. Rätta följande i "_s +
                                     QDir::toNativeSeparators(Installation(s().programkatalog).filvag()) +
                                     u" och försök igen:"_s))
            << qPrintable(u.fel);
        EXPECT_TRUE(u.fel.contains(f.fel)) << qPrintable(u.fel);
        // Hidden files are listed too, so a temporary file left behind by a refused write would
        // also be found. A folder that was never made gives an empty list as well.
        EXPECT_TRUE(QDir(mapp).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
    // Every setting that does not fit is named at once.
    installera({{u"edisaljarort"_s, u"Östra Ängby"_s}, {u"edireferens"_s, QString(15, u'1')}});
    const QStringList rader = skapabjurmarkfil(s(), faktura(), fakturarader()).fel.split(u'\n');
    EXPECT_EQ(rader.size(), 4) << qPrintable(rader.join(u'\n'));
    EXPECT_TRUE(rader.last().startsWith(u"Inställningen edireferens"_s));
}

TEST_F(FilerDb, AFolderThatCannotBeMadeIsReported) {
    // An ordinary file stands where a folder is needed, so the path below it cannot be created.
    QFile hinder(s().programkatalog + u"/hinder"_s);
    ASSERT_TRUE(hinder.open(QIODevice::WriteOnly));
    hinder.close();
    installera({{u"mapp.bjurmark"_s, s().programkatalog + u"/hinder/Bjurmark"_s}});
    const Utlamning u = skapabjurmarkfil(s(), faktura(), fakturarader());
    EXPECT_FALSE(u.ok);
    EXPECT_TRUE(u.fel.startsWith(u"Fakturafilen kunde inte skrivas."_s)) << qPrintable(u.fel);
    // The answer is given in advance, because the question is asked and answered inside
    // godkannutlamning.
    dialogtest::svaraNej();
    // A failed delivery leaves the choice to the user: No stops the sale from being finished, Yes
    // lets it go on without the file.
    EXPECT_FALSE(godkannutlamning(u));
    // Fatal, since the next line reads the first dialog and there must be one.
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.contains(u"Vill du ändå avsluta försäljningen?"_s));
    dialogtest::svaraJa();
    EXPECT_TRUE(godkannutlamning(u));
}

TEST_F(FilerDb, AgentFileLinesAndName) {
    // The table for GLOSON holds pairs of customer and agent's customer, parted by semicolons. The
    // second key is written with a small b to try how keys are compared.
    installera({{u"ombudsnummer"_s, u"4711"_s},
                {u"ombudsnummer.gloson"_s, u"900"_s},
                {u"ombudskundnummer"_s, u"B100:77001;b200:77002"_s}});
    Postningshuvud h = faktura();
    h.aktkundkomment1 = u"55501"_s;
    // A row with quantity 0 whose text tells of a broken package; it adds to the product line
    // before it and gives no line of its own.
    Kundvagnsrad brut = vagnrad(u"BRUT-1"_s, 0, u"Bruten förpackning 2 av 5 burkar"_s);
    // P0 comes before the first Följesedel and gets a LINE without HEADER. The two broken-package
    // rows replace BRUTEN=N for P2 with one line each, cut to 17 characters. The dashes and P3
    // with quantity 0 give nothing, while the ID row is copied as it is. The second Följesedel
    // closes the first order with END.
    const Vagn vagn{vagnrad(u"P0"_s, 1),
                    vagnrad(u"Följesedel 12345 2010-06-15 PO-77 Bygge 4 Anna"_s, 0),
                    vagnrad(u"P1"_s, 2),
                    vagnrad(u"P2"_s, 12345),
                    brut,
                    brut,
                    vagnrad(u"----------"_s, 0),
                    vagnrad(u"ID 4711-A"_s, 0),
                    vagnrad(u"P3"_s, 0),
                    vagnrad(u"Följesedel 12346 2010-06-16 Kort"_s, 0),
                    vagnrad(u"P4\r\nEND"_s, -3)};
    // Quantities are filled to four digits: 2 becomes 0002, 12345 keeps its five, and -3 becomes
    // -0003 with the sign outside. The line break in P4's number is removed, so its END cannot
    // become a line of its own.
    const QStringList vantat{u"LINE"_s,
                             u"ARTNR=P0"_s,
                             u"ANTAL=0001"_s,
                             u"BRUTEN=N"_s,
                             u"HEADER"_s,
                             u"ORDERNR=12345 2"_s,
                             u"DATUM=100618"_s,
                             u"ANM=PO-77 Bygge 4 Anna"_s,
                             u"KUNDNR=55501"_s,
                             u"OMBUDNR=4711"_s,
                             u"LINE"_s,
                             u"ARTNR=P1"_s,
                             u"ANTAL=0002"_s,
                             u"BRUTEN=N"_s,
                             u"LINE"_s,
                             u"ARTNR=P2"_s,
                             u"ANTAL=12345"_s,
                             u"BRUTEN=Bruten förpacknin"_s,
                             u"BRUTEN=Bruten förpacknin"_s,
                             u"ID 4711-A"_s,
                             u"END"_s,
                             u"HEADER"_s,
                             u"ORDERNR=12346 2"_s,
                             u"DATUM=100618"_s,
                             u"ANM=Kort"_s,
                             u"KUNDNR=55501"_s,
                             u"OMBUDNR=4711"_s,
                             u"LINE"_s,
                             u"ARTNR=P4END"_s,
                             u"ANTAL=-0003"_s,
                             u"BRUTEN=N"_s,
                             u"END"_s};
    EXPECT_EQ(ombudsrader(s(), h, vagn), vantat);

    // Under client key GLOSON the agent and the agent's customer come from the installation's table.
    s().ftgspecialversion = specialversion::GLOSON;
    EXPECT_EQ(ombudsnummer(s()), u"900"_s);
    EXPECT_EQ(ombudskundnummer(s(), h), u"77001"_s);
    h.Kundnummer = u"B200"_s; // compared exactly
    // The table has b200, so B200 finds nothing and gets five zeros instead of an empty number.
    EXPECT_EQ(ombudskundnummer(s(), h), u"00000"_s);
    // An empty cart still gives the closing END.
    EXPECT_EQ(ombudsrader(s(), h, {}), QStringList{u"END"_s});

    // The file: <agent><MM><DD><next order number>.OMB, CR LF after every line, never over an earlier one.
    s().ftgspecialversion.clear();
    const Utlamning u = skapaombudsfil(s(), h, {vagnrad(u"P1"_s, 2, u"Täckfärg"_s)});
    ASSERT_TRUE(u.ok) << qPrintable(u.fel);
    // Agent 4711, month and day 0618, then the next order number 10235.
    EXPECT_EQ(QFileInfo(u.filvag).fileName(), u"4711061810235.OMB"_s);
    EXPECT_EQ(QFileInfo(u.filvag).dir().dirName(), u"Ombudsorder"_s);
    EXPECT_EQ(lasfil(u.filvag), QByteArray("LINE\r\nARTNR=P1\r\nANTAL=0002\r\nBRUTEN=N\r\nEND\r\n"));
    const Utlamning igen = skapaombudsfil(s(), h, {vagnrad(u"P9"_s, 1)});
    EXPECT_EQ(QFileInfo(igen.filvag).fileName(), u"4711061810235_2.OMB"_s);
    // The first 14 bytes reach through the product number: P1 shows that the second file, which
    // holds P9, went elsewhere.
    EXPECT_EQ(lasfil(u.filvag).left(14), QByteArray("LINE\r\nARTNR=P1"));
}
