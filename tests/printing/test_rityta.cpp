// The preview canvas: texts and pictures in twips, its font presets and letter head, and pictures only
// from the folder bilder.
#include "printing/bilder.h"
#include "printing/rityta.h"
#include "printing/skrivare.h"
#include "testmiljo.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

constexpr double tol = 1e-9;

// Takes twips and gives millimetres, the unit in which a document keeps its positions. Expected
// places can thus be written with the same numbers as the drawing calls.
QPointF mm(int x, int y) {
    return {twipsTillMm(x), twipsTillMm(y)};
}

// A program folder with one picture in bilder.
struct Bildkatalog {
    Bildkatalog() {
        // The folder has to exist before the picture is saved, since QImage::save creates none.
        QDir(dir.path()).mkpath(u"bilder"_s);
        QImage b(20, 20, QImage::Format_RGB32);
        b.fill(Qt::red);
        b.save(dir.filePath(u"bilder/logo.png"_s));
        // A real picture outside bilder: when its path is refused, the reason can't be a missing
        // file.
        QImage(4, 4, QImage::Format_RGB32).save(dir.filePath(u"utanfor.png"_s));
        s.programkatalog = dir.path();
    }
    // The folder is deleted with this object, so the pictures exist only as long as the
    // Bildkatalog does.
    QTemporaryDir dir;
    Session s;
};

} // namespace

// Here x 0 is a place like any other, unlike in Skrivare::skrivtext, where it suppresses the text.
TEST(Rityta, VisatextRitarAvenVidXNoll) {
    Session s;
    Rityta c(s);
    c.startdokument();
    c.visatext(u"a"_s, 0, 570);   // the left edge, not left out
    c.visatext(u"b"_s, -1, -1);   // the current position
    c.visatext(u"c"_s, 1140, -1); // new x, same y
    const QList<Ritpost> t = c.dokument().allaTexter();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].pos, mm(0, 570));
    EXPECT_EQ(t[1].pos, mm(0, 570));
    EXPECT_EQ(t[2].pos, mm(1140, 570));
}

TEST(Rityta, TypsnittenSatterBaraTypsnitt) {
    struct Fall {
        // A pointer to the preset method lets one loop run all the cases.
        void (Rityta::*preset)();
        const char* namn;
        double storlek;
        bool fet;
    };
    const QList<Fall> fall{
        {&Rityta::visatypsnittnormal, "Times New Roman", 10, false},
        {&Rityta::visaarialfet, "Arial", 10, true},
        {&Rityta::visatypsnittfet, "Times New Roman", 10, true},
        {&Rityta::visatypsnittrubrik, "Times New Roman", 18, true},
        {&Rityta::visaarialstor, "Arial", 26, true},
        {&Rityta::visaarialrubrik, "Arial", 18, true},
        {&Rityta::visaarialmellan, "Arial", 14, true},
        {&Rityta::visatypsnittliten, "Times New Roman", 8.25, true}, // bold, as the system has it
        {&Rityta::visaarialliten, "Arial", 8.25, false},
        {&Rityta::visatypsnittlitenfet, "Times New Roman", 8.25, true}};
    Session s;
    Rityta c(s);
    // An empty text moves the position without adding anything to compare. The loop can then show
    // that no preset changes it.
    c.visatext({}, 300, 400);
    for (const Fall& f : fall) {
        (c.*f.preset)();
        EXPECT_EQ(c.typsnitt(), (Typsnitt{QString::fromLatin1(f.namn), f.storlek, f.fet}))
            << f.namn << f.storlek;
        EXPECT_EQ(c.x(), 300);
        EXPECT_EQ(c.y(), 400);
    }
}

TEST(Rityta, KortBrevhuvud) {
    Session s;
    s.ftgfirmanamn = u"Färghuset AB"_s;
    s.ftgadress1 = u"Box 12"_s;
    s.ftgadress2 = u"123 45 Målarby"_s;
    s.ftgadress3 = u"Storgatan 1"_s;
    s.ftgland = u"Sverige"_s;
    s.ftgtelefon = u"012-345"_s;
    Rityta c(s);
    // Starts in a font that the letter head doesn't use, which shows that the head sets its own.
    c.visaarialstor();
    c.visabrevhuvud();
    const QList<Ritpost> t = c.dokument().allaTexter();
    // The lines stand at 1, 8, 12 and 16 times 58 twips, and x is 20 * 58 = 1160.
    const QList<std::pair<QString, int>> vantat{
        {u"Färghuset AB"_s, 58}, {u"Box 12"_s, 464}, {u"123 45 Målarby"_s, 696}, {u"Storgatan 1"_s, 928}};
    ASSERT_EQ(t.size(), vantat.size()); // no country, telephone or telefax line
    for (qsizetype i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].text, vantat[i].first);
        EXPECT_EQ(t[i].pos, mm(1160, vantat[i].second));
    }
    EXPECT_EQ(t[0].typsnitt, (Typsnitt{u"Times New Roman"_s, 18, true}));
    // After the head the normal font stays selected for the text that follows.
    EXPECT_EQ(c.typsnitt(), (Typsnitt{u"Times New Roman"_s, 10, false}));
}

TEST(Rityta, RitabildIEnKvadratOchBehallerRutanVidMinusEtt) {
    Bildkatalog k;
    Rityta c(k.s);
    EXPECT_TRUE(c.ritabild(u"logo.png"_s, 1254, 342));
    // The box is 570 twips square: 1254 + 570 = 1824 and 342 + 570 = 912.
    EXPECT_EQ(std::tuple(c.X1, c.Y1, c.X2, c.Y2), std::tuple(1254, 342, 1824, 912));
    // With x -1 the left edge stays at 1254, while the new y moves both the top and the bottom, to
    // 1000 and 1570.
    EXPECT_TRUE(c.ritabild(u"logo.png"_s, -1, 1000));
    EXPECT_EQ(std::tuple(c.X1, c.Y1, c.X2, c.Y2), std::tuple(1254, 1000, 1824, 1570));
    const QList<Ritpost> poster = c.dokument().sidor()[0].poster;
    ASSERT_EQ(poster.size(), 2);
    EXPECT_EQ(poster[0].slag, Ritpost::Slag::Bild);
    EXPECT_EQ(poster[0].pos, mm(1254, 342));
    EXPECT_EQ(poster[0].slut, mm(1824, 912));
    EXPECT_FALSE(poster[0].bild.isNull());
}

TEST(Rityta, BildnamnSomLamnarBildkatalogenVagras) {
    Bildkatalog k;
    // Only a plain file name is accepted. Both kinds of separator are tried, and so are an
    // absolute path, the two dot names and an empty name.
    const QStringList vagrade{u"../utanfor.png"_s,
                              u"..\\utanfor.png"_s,
                              u"bilder/logo.png"_s,
                              u"/etc/passwd"_s,
                              u".."_s,
                              u"."_s,
                              u""_s};
    for (const QString& namn : vagrade) {
        SCOPED_TRACE(namn.toStdString());
        EXPECT_TRUE(bildvag(k.s.programkatalog, namn).isEmpty());
        Rityta c(k.s);
        EXPECT_FALSE(c.ritabild(namn, 100, 100));
        EXPECT_EQ(c.X1, 100); // the box has moved all the same
        EXPECT_TRUE(c.dokument().tomt());
        Inspelning insp;
        // The printer layer must refuse the same names as the canvas and leave its document empty.
        Skrivare p(k.s);
        EXPECT_FALSE(p.bild(namn, 10, 10, 20, 20));
        EXPECT_TRUE(p.dokument().tomt());
    }
    Rityta c(k.s);
    // An acceptable name still gives false when no such picture exists.
    EXPECT_FALSE(c.ritabild(u"saknas.png"_s, 100, 100));
    EXPECT_EQ(bildvag(k.s.programkatalog, u"logo.png"_s), QDir(k.dir.path()).filePath(u"bilder/logo.png"_s));
}

TEST(Rityta, FigurerMellanRutansHorn) {
    Session s;
    Rityta c(s);
    c.X1 = 570;
    c.Y1 = 1140;
    c.X2 = 5700;
    c.Y2 = 1140;
    // Figure 1 is a line from (X1, Y1) to (X2, Y2), horizontal here because both y values are
    // 1140.
    c.ritafigur(1);
    // The corners are read when a figure is drawn, so this change affects the rectangle but not
    // the line already stored.
    c.Y2 = 2280;
    c.ritafigur(2);
    c.ritafigur(3); // no such figure
    const QList<Ritpost> p = c.dokument().sidor()[0].poster;
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].slag, Ritpost::Slag::Linje);
    EXPECT_EQ(p[0].slut, mm(5700, 1140));
    EXPECT_EQ(p[1].slag, Ritpost::Slag::Rektangel);
    EXPECT_EQ(p[1].slut, mm(5700, 2280));
}

TEST(Rityta, StartdokumentKastarDetForra) {
    Session s;
    Rityta c(s);
    c.startdokument();
    c.visatext(u"gammal"_s, 570, 570);
    c.nysida();
    c.visatext(u"sida 2"_s, 570, 570);
    c.slutdokument();
    // A document counts as finished from slutdokument until the next startdokument.
    EXPECT_TRUE(c.klart());
    EXPECT_EQ(c.antalsidor(), 2);
    c.startdokument();
    EXPECT_FALSE(c.klart());
    EXPECT_TRUE(c.dokument().tomt());
    // An emptied document still reports one page, the one that drawing starts on.
    EXPECT_EQ(c.antalsidor(), 1);
}
