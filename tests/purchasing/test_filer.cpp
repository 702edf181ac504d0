// The files for outside parties: the handheld terminal's DATA0001.APP read into order lines, and the web
// order file Best<date><number>.XML written byte for byte as the supplier's service reads it.
#include "core/installation.h"
#include "core/installningsfil.h"
#include "inkopsmiljo.h"
#include "purchasing/handterminal.h"
#include "purchasing/webborder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A product line: record type, 13 unread characters, the number in 17-32, the whole part in 33-38, one
// unread character and the decimal digits in 40-41.
QByteArray produktpost(const QString& nr, const QString& hel, const QString& dec,
                       const QString& typ = u"072"_s) {
    // leftJustified and rightJustified pad but do not cut, so a number over 16 characters or a
    // whole part over 6 would push the later fields out of position. The decimals are not padded
    // at all: an empty dec gives a record that ends right after the point.
    return (typ + QString(13, u'x') + nr.leftJustified(16) + hel.rightJustified(6) + u'.' + dec + u"\r\n"_s)
        .toLatin1();
}

// The header has its marking from position 25, after 24 filler characters. Of the five records
// after it, three count: A 2.00, B 1.50 and A 3.00. The tests below rely on these amounts, so a
// changed record changes their expected sums too.
QByteArray exempelfil() {
    QByteArray f = (QString(24, u'H') + u"ORDER-4711"_s).leftJustified(40).toLatin1() + "\r\n";
    f += produktpost(u"A"_s, u"000002"_s, u"00"_s);
    f += produktpost(u"B"_s, u"000001"_s, u"50"_s);
    f += " " + produktpost(u"A"_s, u"000009"_s, u"00"_s); // not in position 1: skipped
    f += produktpost(u"A"_s, u"000009"_s, u"00"_s, u"073"_s);
    f += produktpost(u"A"_s, u"000003"_s, u"00"_s);
    return f;
}

TEST(Handterminalfil, FaltenLasesPaSinaPositioner) {
    // The parser keeps file order and does not merge: A appears twice among the three lines.
    // Adding equal products together happens later, in lagghandterminalrader.
    const Handterminalinnehall h = tolkahandterminalfil(exempelfil());
    EXPECT_EQ(h.markning, u"ORDER-4711"_s);
    ASSERT_EQ(h.rader.size(), 3);
    EXPECT_EQ(h.rader[1].prodnr, u"B"_s);
    // value_or(-1) turns a missing quantity into a failed comparison instead of an exception.
    EXPECT_DOUBLE_EQ(h.rader[1].antal.value_or(-1), 1.5);

    // Leading blanks in the whole part and a trailing blank in the decimals are accepted: "    12"
    // and "5 " give 12.5, not 12.05. A wholly blank quantity is nullopt, which keeps it apart from
    // a real zero.
    const struct {
        const char* hel;
        const char* dec;
        std::optional<double> antal;
    } fall[] = {{"000012", "50", 12.5},
                {"     3", "00", 3.0},
                {"    12", "5 ", 12.5},
                {"      ", "  ", std::nullopt}};
    for (const auto& f : fall) {
        // The first line is taken as the header whatever it holds, so the record under test has to
        // come second.
        const Handterminalinnehall r = tolkahandterminalfil(
            "header\r\n" + produktpost(u"X"_s, QString::fromLatin1(f.hel), QString::fromLatin1(f.dec)));
        ASSERT_EQ(r.rader.size(), 1);
        EXPECT_EQ(r.rader[0].antal, f.antal) << f.hel << "," << f.dec;
    }
    // A header that looks like a product line adds no product; a short line gives what it reaches.
    EXPECT_TRUE(tolkahandterminalfil(produktpost(u"A"_s, u"1"_s, u"00"_s)).rader.isEmpty());
    // Three type characters and 13 fillers put KORT in positions 17-20. The line ends before
    // position 33, so there is a number but no quantity.
    const Handterminalinnehall kort = tolkahandterminalfil("h\r\n072xxxxxxxxxxxxxKORT");
    ASSERT_EQ(kort.rader.size(), 1);
    EXPECT_EQ(kort.rader[0].prodnr, u"KORT"_s);
    EXPECT_FALSE(kort.rader[0].antal.has_value());
}

class FilerDb : public InkopDb {};

TEST_F(FilerDb, HandterminalfilensRader) {
    produkt(u"A"_s, u"Lack A"_s, 20, 1, 0, {u"Enhet"_s}, {u"l"_s});
    produkt(u"B"_s, u"Lack B"_s, 8, 2, 0);
    produkt(u"C-1"_s, u"Inte C-"_s, 8, 2, 0);
    Bestallningsdokument d;
    nyBestallning(s(), d);
    QByteArray fil = exempelfil();
    // C- comes twice, the second time with a blank quantity, which adds nothing: the line stays at
    // 1. Product C-1 is registered only to show that C- does not match it.
    fil += produktpost(u"C-"_s, u"1"_s, u"00"_s);
    fil += produktpost(u"C-"_s, u""_s, u""_s);
    EXPECT_EQ(lagghandterminalrader(s(), d, tolkahandterminalfil(fil)), 3);
    EXPECT_EQ(d.markning, u"ORDER-4711"_s);
    EXPECT_EQ(d.levnamn, u"Handterminalfil"_s);
    EXPECT_EQ(d.bestdatum, u"2010-06-18"_s);
    // The lines are read back through the session; the document d is checked only for its head:
    // marking, supplier name and date.
    const auto rader = lasbestallningsrader(s());
    ASSERT_EQ(rader.size(), 3u);
    EXPECT_EQ(rader[0].Prodnummer, u"A"_s);
    EXPECT_EQ(rader[0].ordning, 1);
    // The two A records are joined in the place of the first: 2 + 3 = 5, and 5 × 20 = 100 kronor.
    EXPECT_DOUBLE_EQ(rader[0].Antal, 5);
    EXPECT_EQ(rader[0].summa, Money::kronor(100));
    // The register has the unit "l" for A, but a line from the terminal file leaves the unit
    // empty.
    EXPECT_TRUE(rader[0].Enhet.isEmpty());
    EXPECT_EQ(rader[1].Prodnummer, u"B"_s);
    // B has price 8 and price factor 2. The 1.50 in the file becomes a quantity of 3, and the sum
    // is 3 × 8 × 2 = 48.
    EXPECT_DOUBLE_EQ(rader[1].Antal, 3);
    EXPECT_DOUBLE_EQ(rader[1].Antlev, 3);
    EXPECT_EQ(rader[1].summa, Money::kronor(48));
    EXPECT_EQ(rader[1].bestnr, u"B"_s);
    // 100 for A and 48 for B; the unregistered C- has no price and adds nothing.
    EXPECT_EQ(bestsumma(s()), Money::kronor(148));
    // "C-" is a number of its own, never the start of a range: not in the register.
    EXPECT_EQ(rader[2].Prodnummer, u"C-"_s);
    EXPECT_EQ(rader[2].Prodnamn, u"Finns ej"_s);
    EXPECT_DOUBLE_EQ(rader[2].Antal, 1);
    EXPECT_DOUBLE_EQ(rader[2].PF, 1);
    EXPECT_EQ(rader[2].inpris, Money());
    EXPECT_EQ(rader[2].summa, Money());
    EXPECT_EQ(rader[2].Status, u"Reg"_s);
    // The expected delivery equals the order date, with no delivery days added.
    EXPECT_EQ(rader[2].beraknadinlev, u"2010-06-18"_s);
}

TEST_F(FilerDb, HandterminalmappenFranInstallationen) {
    QString fel;
    EXPECT_TRUE(handterminalmapp(s(), &fel).isEmpty());
    EXPECT_FALSE(fel.isEmpty());
    const QString cfg = Installation(s().programkatalog).filvag();
    Installningsfil f = Installningsfil::las(cfg);
    f.satt(u"Handterminalmapp"_s, u"relativ/mapp"_s);
    ASSERT_TRUE(f.skriv(cfg, true));
    // A relative folder is refused just like a missing setting: the result is empty.
    EXPECT_TRUE(handterminalmapp(s(), &fel).isEmpty());
    f.satt(u"Handterminalmapp"_s, u"/srv/handy/fromterm/"_s);
    ASSERT_TRUE(f.skriv(cfg, true));
    // The closing slash is dropped, so callers can append a file name in the same way for every
    // setting.
    EXPECT_EQ(handterminalmapp(s()), u"/srv/handy/fromterm"_s);
    // With the program directory on a network share and no folder set by this test, the answer is
    // the share's penfil subfolder.
    Session natverk;
    natverk.programkatalog = u"//server/brisko"_s;
    EXPECT_EQ(handterminalmapp(natverk), u"//server/brisko/penfil"_s);
}

// The three lines cover a whole quantity, a decimal one on a line already "Klar", which is still
// written to the file, and an article number with characters XML must escape. The golden file
// holds exactly these lines, so both must change together.
std::vector<Bestallningsrad> tvaRader() {
    std::vector<Bestallningsrad> r(3);
    r[0].bestnr = u"4711"_s;
    r[0].Antal = 12;
    r[1].bestnr = u"A-20"_s;
    r[1].Antal = 2.5;
    r[1].Status = u"Klar"_s;
    r[2].bestnr = u"B&R<1>"_s;
    r[2].Antal = 1;
    return r;
}

// ASSERT macros need a void function, hence EXPECT here. If the fixture cannot be opened the test
// is already marked failed and the bytes returned are empty.
QByteArray golden() {
    QFile f(fixturfil(u"purchasing/Best2010-06-181005.XML"_s));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(Webborder, ByteForByteOchLasbarXml) {
    const QByteArray text =
        webbordertext(u"order.example.se"_s, u"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"_s, tvaRader());
    EXPECT_EQ(text, golden());

    // Parsing the text again shows that the escaping can be undone: the reader must give back
    // B&R<1> as it was put in.
    QXmlStreamReader x(text);
    QStringList artiklar, antal;
    QString konto, schema;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == u"DCEWebOrder")
            schema =
                x.attributes()
                    .value(u"http://www.w3.org/2001/XMLSchema-instance"_s, u"noNamespaceSchemaLocation"_s)
                    .toString();
        else if (x.name() == u"AccNr")
            konto = x.readElementText();
        else if (x.name() == u"ArtNr")
            artiklar << x.readElementText();
        else if (x.name() == u"QTY")
            antal << x.readElementText();
    }
    // A parse error also ends the loop, so without this check a broken document could look like
    // one that was read to its end.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(schema, u"http://order.example.se/carrerawebservices/Schemas/CROrder.xsd"_s);
    EXPECT_EQ(konto, u"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"_s);
    EXPECT_EQ(artiklar, (QStringList{u"4711"_s, u"A-20"_s, u"B&R<1>"_s}));
    // Quantities are written with a decimal comma and without needless decimals: 2.5 becomes "2,5"
    // and 12 stays "12".
    EXPECT_EQ(antal, (QStringList{u"12"_s, u"2,5"_s, u"1"_s}));

    // No lines: an empty OrderItems.
    EXPECT_TRUE(
        webbordertext(u"h"_s, u"k"_s, {}).contains("<OrderItems>\r\n</OrderItems>\r\n</DCEWebOrder>\r\n"));
}

// The name is Best, the date and the number run together. An empty name means refusal: for a
// number that is missing or holds path characters, and for a date not written as year-month-day.
TEST(Webborder, Filnamn) {
    EXPECT_EQ(webborderfilnamn(u"2010-06-18"_s, u"1005"_s), u"Best2010-06-181005.XML"_s);
    EXPECT_TRUE(webborderfilnamn(u"2010-06-18"_s, u"../x"_s).isEmpty());
    EXPECT_TRUE(webborderfilnamn(u"2010-06-18"_s, u""_s).isEmpty());
    EXPECT_TRUE(webborderfilnamn(u"18/6"_s, u"1005"_s).isEmpty());
}

TEST_F(FilerDb, WebborderfilenSkrivsIProgrammappen) {
    serie(1005);
    Bestallningsdokument d;
    nyBestallning(s(), d);
    for (const Bestallningsrad& r : tvaRader())
        laggtillbestrad(s(), r);
    Webborderutfall u = skapawebborder(s(), d);
    EXPECT_FALSE(u.fel.isEmpty()); // no settings: nothing written, no number taken
    EXPECT_EQ(nasta(), 1005);

    Installation inst(s().programkatalog);
    Installningsfil f = Installningsfil::las(inst.filvag());
    f.satt(webbordervard, u"order.example.se/x?"_s);
    ASSERT_TRUE(f.skriv(inst.filvag(), true));
    inst.sattHemlighet(webborderkontonr, u"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"_s);
    EXPECT_FALSE(skapawebborder(s(), d).fel.isEmpty()); // a host that would change the address is refused
    // Read afresh because the account number was stored after f was loaded; writing the older copy
    // back could lose it.
    f = Installningsfil::las(inst.filvag());
    f.satt(webbordervard, u"order.example.se"_s);
    ASSERT_TRUE(f.skriv(inst.filvag(), true));

    u = skapawebborder(s(), d);
    EXPECT_TRUE(u.fel.isEmpty()) << u.fel.toStdString();
    EXPECT_EQ(u.filvag, QDir(s().programkatalog).filePath(u"Best2010-06-181005.XML"_s));
    QFile fil(u.filvag);
    ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
    EXPECT_EQ(fil.readAll(), golden());
    // The file carries the account number, so group and others must have neither read nor write
    // permission.
    EXPECT_EQ(fil.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The order took its number, and keeps it: written again, the same file is replaced.
    EXPECT_EQ(d.bestnr, u"1005"_s);
    EXPECT_EQ(nasta(), 1006);
    // Emptying the lines makes the second file differ from the first, so the check below proves
    // that the content was replaced.
    tombestallningsrader(s());
    EXPECT_TRUE(skapawebborder(s(), d).fel.isEmpty());
    QFile igen(u.filvag);
    ASSERT_TRUE(igen.open(QIODevice::ReadOnly));
    EXPECT_TRUE(igen.readAll().contains("<OrderItems>\r\n</OrderItems>"));
    // Hidden names are listed too, so a leftover work file beginning with .Best would make the
    // count 2.
    EXPECT_EQ(
        QDir(s().programkatalog).entryList({u"*.XML"_s, u".Best*"_s}, QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(FilerDb, KontonumretSattsFranKommandoradenOchHallsKrypterat) {
    const QString konto = u"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"_s;
    // The installation's command line, as for the data source's password: the value on standard input.
    const auto kor = [this](const QString& namn, const QByteArray& in) {
        QProcess p;
        p.start(QString::fromUtf8(BRISKO_PROGRAM),
                {u"--katalog"_s, s().programkatalog, u"--hemlighet"_s, namn});
        EXPECT_TRUE(p.waitForStarted());
        p.write(in);
        // Closing the channel gives the program end of input, so it does not wait for more.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        // An exit code means nothing after a crash, so -1 stands in and cannot be taken for
        // success.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    Installation inst(s().programkatalog);
    EXPECT_NE(kor(u"WebborderKonto"_s, konto.toUtf8() + '\n'), 0); // a name nothing reads is refused
    EXPECT_EQ(inst.hemlighet(webborderkontonr), std::nullopt);
    ASSERT_EQ(kor(webborderkontonr, konto.toUtf8() + '\n'), 0);
    // The line break sent after the value is not part of what is stored. The child process did the
    // writing, and inst, made before it ran, still sees the new value.
    EXPECT_EQ(inst.hemlighet(webborderkontonr), konto);
    QFile cfg(inst.filvag());
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    EXPECT_FALSE(cfg.readAll().contains("0F1E2D3C")); // enciphered, never in clear

    // With the host set as well, the file carries the account number.
    Installningsfil f = Installningsfil::las(inst.filvag());
    f.satt(webbordervard, u"order.example.se"_s);
    ASSERT_TRUE(f.skriv(inst.filvag(), true));
    serie(1005);
    Bestallningsdokument d;
    nyBestallning(s(), d);
    const Webborderutfall u = skapawebborder(s(), d);
    ASSERT_EQ(u.fel, QString());
    QFile xml(u.filvag);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // An order without lines is enough here: the account number comes out in clear in the XML
    // although the settings file holds it enciphered.
    EXPECT_TRUE(xml.readAll().contains("<AccNr>" + konto.toUtf8() + "</AccNr>"));
}

} // namespace
