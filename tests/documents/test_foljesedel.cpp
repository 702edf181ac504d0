// The delivery note: header, price columns with their unit, text rows, back orders, page breaks, the closing
// lines and the page parts of the delivery-note layout. The print leaves the cart as it was.
#include "documents/foljesedel.h"
#include "dokumentmiljo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Prints delivery notes from a header and a cart into recorded documents, then checks which texts
// stand at which millimetre positions on which page. A test sets up the session, the header and,
// where rows matter, the cart through rad, prints with foljesedel and reads the pages back with
// vid, texterVid or hitta. Session and cart are shared by all prints within a test, so a setting
// must be in place before the print that should show it, and it stays for later ones. The expected
// row heights build on a first row at 94 mm and a step of 4 mm.
class FoljesedelDb : public DokumentDb {
protected:
    Dokument foljesedel(const Dokumenthuvud& h, Dokumentutfall* utfall = nullptr) {
        // The outcome goes into a local first because utfall may be null; the caller gets a copy
        // only when it passed a pointer.
        Dokumentutfall u;
        const QList<Dokument> d = skriv([&](Skrivare& p) { u = skrivfoljesedel(s(), p, h); });
        if (utfall) *utfall = u;
        // An ASSERT cannot be used in a function that returns a value. If no document was
        // recorded, value(0) yields an empty Dokument, so the test goes on to fail in its own
        // checks instead of reading outside the list.
        EXPECT_EQ(d.size(), 1);
        return d.value(0);
    }
    static Dokumenthuvud notehuvud() {
        Dokumenthuvud h = huvud();
        h.utskriftsnummer = 42;
        h.kopiatext = u"Butikskopia"_s;
        h.LAND = u"Norge"_s;
        h.kundtelefon = u"08-55 55"_s;
        h.Erref = u"Kalle"_s;
        return h;
    }
    // The texts on the row line y (mm) of a page, right edge or left edge at x.
    static QStringList vid(const Dokument& d, int sida, double y, double x, bool hoger) {
        QStringList t;
        // A right-aligned text has no fixed left edge, so hoger switches the comparison to the
        // right edge. Every match is collected, which lets a comparison with a one-item list also
        // catch a text printed twice.
        for (const Ritpost& p : d.texter(sida))
            if (nara(p.pos.y(), tw(y)) && nara(hoger ? hogerkant(p) : p.pos.x(), tw(x), 0.03)) t << p.text;
        return t;
    }
};

TEST_F(FoljesedelDb, SidhuvudetForstaSidan) {
    Dokumenthuvud h = notehuvud();
    h.foljeordernummer = 4711;
    const Dokument d = foljesedel(h);
    const struct {
        double x, y;
        QString text;
    } falt[] = {
        {160, 1, u"Följesedel"_s}, {160, 8, u"Nummer: "_s},          {175, 8, u"0000042"_s},
        {150, 18, u"Datum "_s},    {165, 18, u"2010-06-18"_s},       {150, 22, u"Kundnr. "_s},
        {165, 22, u"100"_s},       {110, 38, u"Målarfirman Berg"_s}, {110, 56, u"Norge"_s},
        {20, 64, u"Telefon"_s},    {40, 64, u": 08-55 55"_s},        {110, 64, u"Er ref"_s},
        {139, 64, u":  Kalle"_s},  {20, 68, u"Leveransätt"_s},       {20, 76, u"Ordernummer"_s},
        {45, 76, u":  4711"_s},
    };
    for (const auto& f : falt)
        EXPECT_EQ(texterVid(d, 1, f.x, f.y), QStringList{f.text}) << f.text.toStdString();
    // The clock time differs from run to run, so only its form is checked. The size is asserted
    // first because tid[0] needs an element.
    const QStringList tid = texterVid(d, 1, 185, 18);
    ASSERT_EQ(tid.size(), 1);
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d$"_s).match(tid[0]).hasMatch());
    EXPECT_FALSE(hitta(d, u"Er ref"_s)->typsnitt.fet);
    // The title carries the back-order mark the dispatcher sets.
    h.restmarkering = u"Rest"_s;
    // The mark is joined straight onto the title without a space, and the title keeps its position
    // at 160 mm.
    EXPECT_EQ(texterVid(foljesedel(h), 1, 160, 1), QStringList{u"RestFöljesedel"_s});
}

TEST_F(FoljesedelDb, KolumnrubrikerOchPriskolumner) {
    const struct {
        bool capris, pris;
        const char* klient;
        double y;
        QStringList rubriker;
    } fall[] = {
        {true,
         false,
         "",
         88,
         {u"Produktnr."_s, u"Produktnamn"_s, u"Ant/fp."_s, u"Enh"_s, u"Antal"_s, u"Ca.Pris"_s}},
        {false,
         true,
         "",
         88,
         {u"Produktnr."_s, u"Produktnamn"_s, u"Ant/fp."_s, u"Enh"_s, u"Antal"_s, u"Ert pris"_s}},
        {false,
         false,
         "Pellvik",
         92,
         {u"Produktnr."_s, u"Produktnamn"_s, u"Ant/fp."_s, u"Enh"_s, u"Antal"_s}},
    };
    for (const auto& f : fall) {
        s().ftgspecialversion = QString::fromUtf8(f.klient);
        Dokumenthuvud h = notehuvud();
        h.caprisoption = f.capris;
        h.prisoption = f.pris;
        QStringList rubriker;
        // Bold type together with the height singles out the heading line, and the list keeps the
        // order of texter, so a missing, extra or moved heading fails. Client Pellvik has its
        // headings at 92 mm instead of 88.
        for (const Ritpost& p : foljesedel(h).texter(1))
            if (p.typsnitt.fet && nara(p.pos.y(), f.y)) rubriker << p.text;
        EXPECT_EQ(rubriker, f.rubriker) << f.klient << f.capris << f.pris;
    }
}

TEST_F(FoljesedelDb, RadernasAntalOchPrisMedEnhet) {
    const QStringList k{u"Enhet"_s, u"Prisfaktor"_s,   u"Antiförpackning"_s,
                        u"Rest"_s,  u"Caenhetspris"_s, u"apris"_s};
    // The printed quantity is Antal less Rest: 10 - 4 = 6 here, and 2 - 0.5 = 1,5 for P3. The
    // approximate price is divided by the price factor, 100 / 5 = 20,00, while apris prints
    // undivided as 30,00. A pack quantity of 6 turns the unit into /st for P2, and P3, with factor
    // 1 and no pack quantity, gets no unit at all.
    rad(u"P1"_s, u"Vit"_s, 10, k, {u"L"_s, 5.0, u"1"_s, 4.0, 100.0, 30.0});
    rad(u"P2"_s, u"Blå"_s, 3, k, {u"L"_s, 1.0, u"6"_s, 0.0, 60.0, 55.0});
    rad(u"P3"_s, u"Röd"_s, 2, k, {u"L"_s, 1.0, u""_s, 0.5, 40.0, 35.0});
    // A factor of 0 cannot divide the approximate price, so that cell is expected to stay empty,
    // while the customer's price still prints with its unit.
    rad(u"P4"_s, u"Utan faktor"_s, 1, k, {u"L"_s, 0.0, u""_s, 0.0, 40.0, 35.0});
    Dokumenthuvud h = notehuvud();
    h.prisoption = true;
    const Dokument d = foljesedel(h);
    const struct {
        double y;
        QString antal, capris, pris;
    } fall[] = {
        {94, u"6"_s, u"20,00 /L"_s, u"30,00 /L"_s},
        {98, u"3"_s, u"60,00 /st"_s, u"55,00 /st"_s},
        {102, u"1,5"_s, u"40,00"_s, u"35,00"_s},
        {106, u"1"_s, u""_s, u"35,00 /L"_s},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.y);
        EXPECT_EQ(vid(d, 1, f.y, 128, true), QStringList{f.antal});
        // A price figure ends at its column; the unit runs on to the right.
        QStringList capris, pris;
        for (const Ritpost& p : d.texter(1)) {
            if (!nara(p.pos.y(), tw(f.y))) continue;
            // Only the part before the first space is measured, since the column edge applies to
            // the figure and not to the unit. Test prices must therefore stay below 1000: a
            // grouped figure such as 1 250,00 could be cut after its first digit.
            const QString figur = p.text.section(u' ', 0, 0);
            if (nara(p.pos.x() + textbreddMm(figur, p.typsnitt), tw(145), 0.03)) capris << p.text;
            if (nara(p.pos.x() + textbreddMm(figur, p.typsnitt), tw(171), 0.03)) pris << p.text;
        }
        EXPECT_EQ(capris, f.capris.isEmpty() ? QStringList() : QStringList{f.capris});
        EXPECT_EQ(pris, QStringList{f.pris});
    }
    EXPECT_EQ(vid(d, 1, 94, 102, false), QStringList{u"1"_s}); // the pack quantity
}

TEST_F(FoljesedelDb, TextraderOchStreck) {
    // The position is moved to 185 mm before printing, so that the line of underscores can be
    // looked up there on the product row and shown to be absent on the text row.
    s().foljesedelpositioner.rader[72].xpos = 185;
    // Seventeen characters make the number a text row: the number itself is printed and the name
    // is dropped. The next row, with sixteen, is still an ordinary product, so the pair pins the
    // limit from both sides.
    rad(u"12345678901234567"_s, u"Namnet syns inte"_s, 5);
    rad(u"1234567890123456"_s, u"Sexton"_s, 5);
    for (int textrad : {0, -1}) {
        s().ftgtextrad = int16_t(textrad);
        const Dokument d = foljesedel(notehuvud());
        // With ftgtextrad at -1 the text starts in the name column at 45 mm, with 0 in the number
        // column at 20 mm.
        EXPECT_EQ(vid(d, 1, 94, textrad == -1 ? 45 : 20, false), QStringList{u"12345678901234567"_s});
        EXPECT_FALSE(hitta(d, u"Namnet syns inte"_s));
        EXPECT_EQ(vid(d, 1, 98, 45, false), QStringList{u"Sexton"_s});
        EXPECT_EQ(vid(d, 1, 98, 185, false), QStringList{u"______"_s});
        EXPECT_TRUE(vid(d, 1, 94, 185, false).isEmpty());
    }
}

TEST_F(FoljesedelDb, SlutraderOchSidfot) {
    const struct {
        int fortryck;
        bool fax, huvudOchFot;
    } fall[] = {{0, false, true}, {1, false, false}, {1, true, true}};
    // Pre-printed paper (fortryck 1) suppresses letterhead and foot, but a fax gets both back, as
    // the third case shows. The closing lines are expected in all three cases.
    for (const auto& f : fall) {
        s().ftgfortryckbankgiro = int16_t(f.fortryck);
        Dokumenthuvud h = notehuvud();
        h.tillfaxoption = f.fax;
        h.caprisoption = false;
        const Dokument d = foljesedel(h); // an empty cart: header, headings and the closing lines
        EXPECT_EQ(texterVid(d, 1, tw(20), tw(252)), QStringList{u"Innehar F-skattsedel"_s});
        EXPECT_EQ(texterVid(d, 1, tw(75), tw(252)), QStringList{u"Angivna priser är exklusive Moms."_s});
        EXPECT_EQ(texterVid(d, 1, tw(65), tw(248)), QStringList{u"Mottagit av "_s + QString(33, u'_')});
        EXPECT_EQ(texterVid(d, 1, tw(155), tw(248)), QStringList{u"Butikskopia"_s});
        EXPECT_EQ(texterVid(d, 1, tw(155), tw(252)), QStringList{u"Handläggare "_s});
        EXPECT_EQ(texterVid(d, 1, tw(175), tw(252)), QStringList{u"Eva"_s});
        // Comparing the list inside the expectation gives one boolean for both outcomes, so the
        // same line checks presence and absence.
        EXPECT_EQ(texterVid(d, 1, 20, 1) == QStringList{u"Färghuset AB"_s}, f.huvudOchFot);
        EXPECT_EQ(texterVid(d, 1, 31, 268) == QStringList{u"Bankgiro"_s}, f.huvudOchFot);
        EXPECT_EQ(hitta(d, u"Er ref"_s)->typsnitt.fet, f.fax);
        EXPECT_FALSE(hitta(d, u"Ca.Pris"_s));
    }
}

TEST_F(FoljesedelDb, SidbyteUtanSidfotMedSenareSidhuvud) {
    s().foljesedelpositioner.rader[39].xpos = 124;
    // Thirty-three rows are the fewest that break the page: row 32 stands at 94 + 31 * 4 = 218 mm,
    // and row 33 starts over at 94 mm on page 2.
    for (int i = 1; i <= 33; ++i)
        rad(u"P%1"_s.arg(i), u"Vara %1"_s.arg(i), 1);
    Dokumenthuvud h = notehuvud();
    h.foljeordernummer = 4711;
    const Dokument d = foljesedel(h);
    ASSERT_EQ(d.antalsidor(), 2);
    EXPECT_NEAR(hitta(d, u"Vara 32"_s, 1)->pos.y(), tw(218), 0.01);
    EXPECT_NEAR(hitta(d, u"Vara 33"_s, 2)->pos.y(), tw(94), 0.01);
    // No page number and no foot on the page that was left; the closing lines on the last page only.
    EXPECT_FALSE(hitta(d, u"Sida 1"_s));
    EXPECT_TRUE(texterVid(d, 1, 31, 268).isEmpty());
    EXPECT_FALSE(hitta(d, u"Innehar F-skattsedel"_s, 1));
    EXPECT_TRUE(hitta(d, u"Innehar F-skattsedel"_s, 2));
    EXPECT_EQ(texterVid(d, 2, 31, 268), QStringList{u"Bankgiro"_s});
    // The later header: no time, no country, the order box's number, "Antal" at 122 mm.
    EXPECT_EQ(texterVid(d, 1, 124, 88), QStringList{u"Antal"_s});
    EXPECT_EQ(texterVid(d, 2, 122, 88), QStringList{u"Antal"_s});
    EXPECT_TRUE(texterVid(d, 2, 185, 18).isEmpty());
    EXPECT_FALSE(hitta(d, u"Norge"_s, 2));
    EXPECT_EQ(texterVid(d, 2, 45, 76), QStringList{u":  5001"_s});
    EXPECT_EQ(texterVid(d, 2, 160, 1), QStringList{u"Följesedel"_s});
}

TEST_F(FoljesedelDb, LeveransadressOchKundvagnenOrord) {
    levadress(u"5001"_s, u"Bygget"_s, u"Väg 1"_s, u""_s);
    levadress(u"5002"_s, u""_s, u"Väg 2"_s, u"Ort 2"_s);
    rad(u"P1"_s, u"Vit"_s, 2, {u"Perenhet"_s}, {QVariant()});
    // Null and empty text are written differently here, because a print that stored an empty
    // Perenhet over the null would otherwise go unnoticed.
    const auto vagn = [&] {
        const Resultat r = lokallasning(s(), u"SELECT Produktnummer, Antal, Perenhet FROM kundvagn"_s);
        QStringList t;
        for (int i = 0; i < r.antal(); ++i)
            t << r.text(i, u"Produktnummer"_s) + u'|' + r.text(i, u"Antal"_s) + u'|' +
                     (r.varde(i, u"Perenhet"_s).isNull() ? u"null"_s : r.text(i, u"Perenhet"_s));
        return t;
    };
    const QStringList fore = vagn();
    Dokumenthuvud h = notehuvud();
    const Dokument d = foljesedel(h);
    EXPECT_EQ(texterVid(d, 1, 20, 38), QStringList{u"Lev.Adress: "_s});
    EXPECT_EQ(texterVid(d, 1, 40, 38), QStringList{u"Bygget"_s});
    // Order 5002 has a street and a town but an empty first line, and that alone leaves out the
    // whole address block.
    h.Ordernummer = u"5002"_s;
    EXPECT_FALSE(hitta(foljesedel(h), u"Lev.Adress: "_s));
    // An empty PerEnhet is not written by the print.
    EXPECT_EQ(vagn(), fore);
    // The literal row guards the comparison above, which would also hold if both readings were
    // empty.
    EXPECT_EQ(fore, QStringList{u"P1|2|null"_s});
}

} // namespace
