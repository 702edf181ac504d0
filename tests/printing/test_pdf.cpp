// A document printed to a PDF file: its texts stand on their pages at their places (read back with
// pdftotext).
#include "core/skrivarlista.h"
#include "printing/rityta.h"
#include "printing/skrivare.h"
#include "testmiljo.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Returns what the tool writes to standard output, so callers pass "-" as the output file. If the
// tool can't be started the result is empty, and the checks on the text fail.
QString pdftotext(const QStringList& argument) {
    QProcess p;
    p.start(u"pdftotext"_s, argument);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Holds a single word, not a whole drawn text: "Sida 2" is read back as two of these.
struct Ord {
    QString text;
    double x = 0, y = 0; // top-left corner, millimetres
};

// The words of a PDF with their boxes, page after page.
QList<QList<Ord>> ordPerSida(const QString& fil) {
    const QString html = pdftotext({u"-bbox"_s, fil, u"-"_s});
    QList<QList<Ord>> sidor;
    // Matches either the start of a page or a word. Only the left edge, the top edge and the word
    // itself are captured; the right and bottom edges are matched but dropped.
    static const QRegularExpression rad(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"_s);
    for (auto it = rad.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Each page tag opens a new list, even for a page without words, so the index stays the
        // page number less one. A word before the first page tag would be ignored.
        if (m.captured(0).startsWith(u"<page"))
            sidor.append(QList<Ord>());
        else if (!sidor.isEmpty())
            sidor.last().append(
                {m.captured(3), m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72});
    }
    return sidor;
}

const Ord* hitta(const QList<Ord>& ord, const QString& text) {
    for (const Ord& o : ord)
        if (o.text == text) return &o;
    return nullptr;
}

} // namespace

TEST(Pdf, TexternaStarPaSinaPlatser) {
    QTemporaryDir dir;
    const QString fil = dir.filePath(u"faktura.pdf"_s);
    Session s;
    s.ftgfirmanamn = u"Färghuset"_s;
    s.ftgbankgiro = u"123-4567"_s;
    s.ftgkomment1 = u"Styrelsens säte Målarby"_s;
    Skrivare p(s, std::make_shared<Pdffil>(fil));
    p.skrivbrevhuvud();
    p.skrivtypsnittfet();
    p.skrivtext(u"Faktura"_s, 160, 1);
    p.skrivtypsnittnormal();
    p.skrivtext(u"Kundnr."_s, 150, 22);
    p.skrivtext(u"Osynlig"_s, 0, 30); // x 0: switched off
    p.sattSkala(Skala::Twips);
    p.skrivtext(u"Takfärg"_s, twips(20), twips(92));
    // The footer leaves the scale in millimetres, so the 100 and 150 given for page two are not
    // read as twips.
    p.skrivsidfot();
    p.nysida();
    p.skrivtext(u"Sida 2"_s, 100, 150);
    // The file is written here, so the tool can read it only after this call.
    ASSERT_TRUE(p.avsluta());

    const QString layout = pdftotext({u"-layout"_s, fil, u"-"_s});
    const QStringList sidor = layout.split(u'\f');
    // The tool ends each page with a form feed, so the split can give an empty piece after the
    // last page. Only a minimum is therefore required.
    ASSERT_GE(sidor.size(), 2);
    EXPECT_TRUE(sidor[0].contains(u"Faktura"_s));
    EXPECT_TRUE(sidor[0].contains(u"Takfärg"_s));
    EXPECT_TRUE(sidor[0].contains(u"Bankgiro"_s));
    EXPECT_TRUE(sidor[0].contains(u"Styrelsens säte Målarby"_s));
    EXPECT_FALSE(layout.contains(u"Osynlig"_s));
    EXPECT_TRUE(sidor[1].contains(u"Sida 2"_s));
    EXPECT_FALSE(sidor[0].contains(u"Sida 2"_s));
    // The letter head's name stands on the line of the title, left of it.
    const QString forsta = sidor[0].split(u'\n').value(0);
    EXPECT_LT(forsta.indexOf(u"Färghuset"_s), forsta.indexOf(u"Faktura"_s));

    // Positions from the paper's corner; the box of a word starts at its text's top within a millimetre.
    const QList<QList<Ord>> ord = ordPerSida(fil);
    ASSERT_EQ(ord.size(), 2);
    // The texts are looked up word by word, hence "Sida" alone. Takfärg was placed at twips(20) =
    // 1140, which is 20.11 mm in true twips and not exactly 20.
    const QList<std::tuple<int, QString, double, double>> fall{
        {0, u"Faktura"_s, 160, 1},
        {0, u"Kundnr."_s, 150, 22},
        {0, u"Takfärg"_s, twipsTillMm(1140), twipsTillMm(5244)},
        {0, u"Bankgiro"_s, 31, 266},
        {0, u"123-4567"_s, 31, 270},
        {1, u"Sida"_s, 100, 150}};
    for (const auto& [sida, text, x, y] : fall) {
        const Ord* o = hitta(ord[sida], text);
        ASSERT_TRUE(o) << text.toStdString();
        EXPECT_NEAR(o->x, x, 0.5) << text.toStdString();
        EXPECT_NEAR(o->y, y, 1.0) << text.toStdString();
    }
}

TEST(Pdf, PdfSkrivarenFragarEfterFilen) {
    // The PDF entry is the only one in the list, so number 1 selects it.
    registreraSkrivarlista([] { return QStringList{pdfskrivarnamn}; });
    dialogtest::aterstall();
    QTemporaryDir dir;
    Session s;
    s.programkatalog = dir.path();
    valjskrivare(s, 1);
    {
        Skrivare p(s);
        p.skrivtext(u"Avbruten"_s, 20, 20);
        EXPECT_FALSE(p.avsluta()); // the user cancelled the file dialog
    }
    // The answer has no suffix, yet the text is read from lista.pdf below, so the suffix must have
    // been added on the way.
    dialogtest::svaraFil(dir.filePath(u"lista"_s));
    Skrivare p(s);
    p.skrivtext(u"Prislista"_s, 20, 20);
    EXPECT_TRUE(p.avsluta());
    EXPECT_TRUE(pdftotext({dir.filePath(u"lista.pdf"_s), u"-"_s}).contains(u"Prislista"_s));
    // The printer list is registered globally and must be cleared so that it doesn't reach later
    // tests.
    registreraSkrivarlista({});
    dialogtest::aterstall();
}

TEST(Pdf, SystemetsTypsnittBlirLiberation) {
    QTemporaryDir dir;
    const QString fil = dir.filePath(u"rapport.pdf"_s);
    Session s;
    Rityta c(s);
    c.startdokument();
    c.visatypsnittnormal();
    c.visatext(u"Times"_s, 1140, 1140);
    c.visaarialrubrik();
    c.visatext(u"Arial"_s, 1140, 2280);
    c.slutdokument();
    // The canvas document goes straight to the PDF unit, with no Skrivare and no choice of printer
    // involved.
    ASSERT_TRUE(Pdffil(fil).skrivut(c.dokument()));
    QProcess p;
    p.start(u"pdffonts"_s, {fil});
    p.waitForFinished(30000);
    const QString typsnitt = QString::fromUtf8(p.readAllStandardOutput());
    // The tool lists the fonts that the file really uses, so the test needs the Liberation fonts
    // on the machine. The name is searched for within the output because a subset font has a
    // prefix.
    EXPECT_TRUE(typsnitt.contains(u"LiberationSerif"_s)) << typsnitt.toStdString();
    EXPECT_TRUE(typsnitt.contains(u"LiberationSans-Bold"_s)) << typsnitt.toStdString();
}
