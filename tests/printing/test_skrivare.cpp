// The printer text layer on a recording: texts, fonts and positions in millimetres, the letter head, the
// page footer, and the choice of the printer by its number.
#include "core/skrivarlista.h"
#include "printing/fonster/systemskrivare.h"
#include "printing/fonsterbredd.h"
#include "printing/skrivare.h"
#include "testmiljo.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

constexpr double tol = 1e-9;

Session foretaget() {
    Session s;
    s.ftgfirmanamn = u"Färghuset AB"_s;
    s.ftgadress1 = u"Box 12"_s;
    s.ftgadress2 = u"123 45 Målarby"_s;
    s.ftgadress3 = u"Storgatan 1"_s;
    s.ftgland = u"Sverige"_s;
    s.ftgtelefon = u"012-345"_s;
    s.ftgtelefax = u"012-346"_s;
    s.ftgkomment1 = u"Tolv tecken!"_s;
    s.ftgkomment2 = u"Sju tkn"_s;
    s.ftgbankgiro = u"123-4567"_s;
    s.ftgregnr = u"556000-1234"_s;
    s.ftgpostgiro = u"12 34 56-7"_s;
    return s;
}

// The text drawn at the given place, or nothing.
const Ritpost* textVid(const QList<Ritpost>& texter, const QString& text) {
    for (const Ritpost& r : texter)
        if (r.text == text) return &r;
    return nullptr;
}

} // namespace

TEST(Skrivare, TwipsOchAvrundningGarMotJamntTal) {
    const QList<std::pair<double, int>> fall{{12.5, 712}, {4.5, 256}, {80, 4560}, {1, 57}, {290.5, 16558}};
    for (const auto& [mm, t] : fall)
        EXPECT_EQ(twips(mm), t) << mm;
    EXPECT_EQ(avrundaJamnt(4930.5), 4930);
    EXPECT_EQ(avrundaJamnt(4931.5), 4932);
    EXPECT_EQ(avrundaJamnt(-2.5), -2);
    EXPECT_NEAR(twipsTillMm(1440), 25.4, tol);
}

TEST(Skrivare, SkrivtextFoljerSinaKoordinatregler) {
    struct Fall {
        int x, y;
        bool skrivs;
        double vantadX, vantadY; // mm
    };
    // Starting from a text at (20, 10) mm.
    const QList<Fall> fall{
        {0, 50, false, 20, 10}, // x 0 prints nothing and moves nothing
        {-1, 30, true, 20, 30}, // -1 keeps x
        {40, -1, true, 40, 10}, // -1 keeps y
        {-1, -1, true, 20, 10}, {150, 200, true, 150, 200},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(testing::Message() << f.x << "," << f.y);
        Session s;
        Inspelning insp;
        Skrivare p(s);
        p.skrivtext(u"start"_s, 20, 10);
        p.skrivtext(u"x"_s, f.x, f.y);
        const QList<Ritpost> t = p.dokument().allaTexter();
        ASSERT_EQ(t.size(), f.skrivs ? 2 : 1);
        EXPECT_NEAR(p.x(), f.vantadX, tol);
        EXPECT_NEAR(p.y(), f.vantadY, tol);
        if (f.skrivs) {
            EXPECT_NEAR(t[1].pos.x(), f.vantadX, tol);
            EXPECT_NEAR(t[1].pos.y(), f.vantadY, tol);
        }
    }
}

TEST(Skrivare, TypsnittenSatterMillimeterOchSittTypsnitt) {
    struct Fall {
        void (Skrivare::*preset)();
        double storlek;
        bool fet;
    };
    const QList<Fall> fall{{&Skrivare::skrivtypsnittrubrik, 18, true},
                           {&Skrivare::skrivtypsnittfet, 10, true},
                           {&Skrivare::skrivtypsnittnormal, 10, false},
                           {&Skrivare::skrivtypsnittliten, 8.25, false},
                           {&Skrivare::skrivtypsnittlitenfet, 8.25, true}};
    Session s;
    Inspelning insp;
    for (const Fall& f : fall) {
        Skrivare p(s);
        p.sattSkala(Skala::Twips);
        (p.*f.preset)();
        EXPECT_EQ(p.skala(), Skala::Millimeter);
        EXPECT_EQ(p.typsnitt(), (Typsnitt{u"Times New Roman"_s, f.storlek, f.fet}));
        p.skrivtext(u"a"_s, 30, 40);
        const Ritpost t = p.dokument().allaTexter().value(0);
        EXPECT_EQ(t.typsnitt, p.typsnitt());
        EXPECT_NEAR(t.pos.x(), 30, tol);
    }
}

TEST(Skrivare, TwipsPlacerasSomRiktigaTwips) {
    Session s;
    Inspelning insp;
    Skrivare p(s);
    p.sattSkala(Skala::Twips);
    p.skrivtext(u"rad"_s, 1140, twips(88));
    const Ritpost t = p.dokument().allaTexter().value(0);
    EXPECT_NEAR(t.pos.x(), 1140 * 25.4 / 1440, tol);
    EXPECT_NEAR(t.pos.y(), 5016 * 25.4 / 1440, tol);
    EXPECT_NEAR(p.x(), 1140, 1e-6);
}

TEST(Skrivare, BrevhuvudetsRaderOchTypsnitt) {
    Session s = foretaget();
    s.ftgadress3.clear();
    Inspelning insp;
    Skrivare p(s);
    p.sattSkala(Skala::Twips);
    p.skrivtypsnittrubrik();
    p.skrivbrevhuvud();
    const QList<Ritpost> t = p.dokument().allaTexter();
    const Typsnitt rubrik{u"Times New Roman"_s, 18, true}, normal{u"Times New Roman"_s, 10, false};
    const QList<std::tuple<QString, double, Typsnitt>> vantat{
        {u"Färghuset AB"_s, 1, rubrik},     {u"Box 12"_s, 8, normal},
        {u"123 45 Målarby"_s, 12, normal},  {u"Sverige"_s, 20, normal},
        {u"Telefon 012-345"_s, 24, normal}, {u"Telefax 012-346"_s, 28, normal}};
    ASSERT_EQ(t.size(), vantat.size()); // the empty third address line leaves its line empty
    for (qsizetype i = 0; i < t.size(); ++i) {
        const auto& [text, y, typsnitt] = vantat[i];
        EXPECT_EQ(t[i].text, text);
        EXPECT_NEAR(t[i].pos.x(), 20, tol);
        EXPECT_NEAR(t[i].pos.y(), y, tol) << text.toStdString();
        EXPECT_EQ(t[i].typsnitt, typsnitt) << text.toStdString();
    }
    EXPECT_EQ(p.skala(), Skala::Millimeter);
    EXPECT_EQ(p.typsnitt(), normal);
}

TEST(Skrivare, SidfotenPaEnA4Sida) {
    Session s = foretaget();
    s.ftgkomment1 = QString(20, u'k'); // 20 characters: (90 - 10) * 57 = 4560
    s.ftgkomment2 = u"Sju tkn"_s;      // 7: 86.5 * 57 = 4930.5, the half to the even 4930
    Inspelning insp;
    Skrivare p(s);
    p.skrivtypsnittliten();
    p.sattSkala(Skala::Twips);
    p.skrivsidfot();
    const QList<Ritpost> t = p.dokument().allaTexter();
    QStringList ordning;
    for (const Ritpost& r : t)
        ordning.append(r.text);
    EXPECT_EQ(ordning,
              (QStringList{s.ftgkomment1, s.ftgkomment2, QString(90, u'_'), u"Bankgiro"_s, s.ftgbankgiro,
                           u"Reg.nummer"_s, s.ftgregnr, u"Postgiro"_s, s.ftgpostgiro}));
    // The comment lines in twips, in the caller's small font.
    const QList<std::tuple<int, int, int>> kommentarer{{0, 4560, 13680}, {1, 4930, 13908}};
    for (const auto& [i, x, y] : kommentarer) {
        EXPECT_NEAR(t[i].pos.x(), twipsTillMm(x), tol) << i;
        EXPECT_NEAR(t[i].pos.y(), twipsTillMm(y), tol) << i;
        EXPECT_EQ(t[i].typsnitt.storlek, 8.25);
    }
    // 16838 twips / 58 = 290: rule at 262 mm, labels at 266, numbers at 270.
    const QList<std::tuple<QString, double, double>> resten{
        {QString(90, u'_'), 20, 262}, {u"Bankgiro"_s, 31, 266}, {s.ftgbankgiro, 31, 270},
        {u"Reg.nummer"_s, 96, 266},   {s.ftgregnr, 93, 270},    {u"Postgiro"_s, 160, 266},
        {s.ftgpostgiro, 158, 270}};
    for (const auto& [text, x, y] : resten) {
        const Ritpost* r = textVid(t, text);
        ASSERT_TRUE(r) << text.toStdString();
        EXPECT_NEAR(r->pos.x(), x, tol) << text.toStdString();
        EXPECT_NEAR(r->pos.y(), y, tol) << text.toStdString();
        EXPECT_EQ(r->typsnitt, (Typsnitt{u"Times New Roman"_s, 10, false}));
    }
    EXPECT_EQ(p.skala(), Skala::Millimeter);
}

TEST(Skrivare, SidfotensSidhojdAvrundasMotJamntTal) {
    // page height in twips -> the rule's y (H - 28)
    const QList<std::pair<int, double>> fall{{16838, 262}, {16849, 262}, {16907, 264}, {16878, 263}};
    for (const auto& [hojd, linje] : fall) {
        Session s = foretaget();
        Inspelning insp;
        insp.sidhojd = hojd;
        Skrivare p(s);
        p.skrivsidfot();
        const Ritpost* r = textVid(p.dokument().allaTexter(), QString(90, u'_'));
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->pos.y(), linje, tol) << hojd;
    }
}

TEST(Skrivare, DokumentetGarTillEnhetenNarDetAvslutas) {
    Session s;
    Inspelning insp;
    Skrivare p(s);
    p.skrivtypsnittnormal();
    EXPECT_TRUE(p.avsluta()); // nothing printed: no job
    EXPECT_TRUE(insp.dokument.isEmpty());

    p.skrivtext(u"sida 1"_s, 20, 20);
    EXPECT_EQ(p.sidnummer(), 1);
    p.nysida();
    EXPECT_EQ(p.sidnummer(), 2);
    p.skrivtext(u"sida 2"_s, 20, 20);
    p.nysida(); // a page break after the last row prints no empty page
    EXPECT_TRUE(insp.dokument.isEmpty());
    EXPECT_TRUE(p.avsluta());
    ASSERT_EQ(insp.dokument.size(), 1);
    EXPECT_EQ(insp.dokument[0].antalsidor(), 2);
    EXPECT_EQ(insp.dokument[0].sidor().size(), 2); // the pages a printer draws
    EXPECT_EQ(insp.dokument[0].texter(2).value(0).text, u"sida 2"_s);

    // The next text starts a new document on page 1, in the font the printer had.
    p.skrivtext(u"nästa"_s, 20, 20);
    EXPECT_EQ(p.sidnummer(), 1);
    p.avsluta();
    ASSERT_EQ(insp.dokument.size(), 2);
    EXPECT_EQ(insp.dokument[1].allaTexter().value(0).typsnitt, (Typsnitt{u"Times New Roman"_s, 10, false}));
}

TEST(Skrivare, ValjskrivareRaknarSkrivarlistanFranEtt) {
    registreraSkrivarlista([] { return QStringList{u"Kontoret"_s, u"Lagret"_s, pdfskrivarnamn}; });
    Session s;
    s.valdskrivare = u"Lagret"_s;
    for (int n : {0, -1, 4, 99}) {
        valjskrivare(s, n);
        EXPECT_EQ(s.valdskrivare, u"Lagret"_s) << n;
    }
    valjskrivare(s, 1);
    EXPECT_EQ(s.valdskrivare, u"Kontoret"_s);
    valjskrivare(s, 3);
    EXPECT_EQ(s.valdskrivare, pdfskrivarnamn);
    registreraSkrivarlista({});
}

TEST(Skrivare, DokumentskrivarenValjsBaraNarNumretAndras) {
    registreraSkrivarlista([] { return QStringList{u"Kontoret"_s, u"Lagret"_s, pdfskrivarnamn}; });
    Session s;
    s.aktivskrivare = 2;
    s.valdskrivare = u"Kontoret"_s; // chosen by hand since printer 2 was selected
    valjdokumentskrivare(s, 2);
    EXPECT_EQ(s.valdskrivare, u"Kontoret"_s);
    valjdokumentskrivare(s, 3);
    EXPECT_EQ(s.valdskrivare, pdfskrivarnamn);
    EXPECT_EQ(s.aktivskrivare, 3);
    valjdokumentskrivare(s, 7); // no such printer: the current one stays, the number is remembered
    EXPECT_EQ(s.valdskrivare, pdfskrivarnamn);
    EXPECT_EQ(s.aktivskrivare, 7);
    registreraSkrivarlista({});
}

TEST(Skrivare, SystemetsSkrivarlistaSlutarMedPdf) {
    const QStringList l = systemetsSkrivare();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.last(), pdfskrivarnamn);
}

TEST(Skrivare, TextbreddForHogerstallning) {
    Session s;
    Inspelning insp;
    Skrivare p(s);
    p.skrivtypsnittnormal();
    const double kort = p.textbredd(u"1,00"_s);
    const double lang = p.textbredd(u"1 000,00"_s);
    EXPECT_GT(kort, 1.0);
    EXPECT_LT(kort, 15.0);
    EXPECT_GT(lang, kort);
    p.sattSkala(Skala::Twips);
    EXPECT_NEAR(p.textbredd(u"1,00"_s), mmTillTwips(kort), 1e-6);
}

// The system printers are injected: no test depends on the printers of the machine it runs on.
struct Utskriftskoer {
    QStringList koer;
    QStringList vagrande; // queues that refuse jobs, as a stopped CUPS queue does
    QStringList titlar;   // the jobs taken, by name
    Utskriftskoer(QStringList k, QStringList v = {}) : koer(std::move(k)), vagrande(std::move(v)) {
        registreraSkrivarlista([this] { return koer + QStringList{pdfskrivarnamn}; });
        registreraSystemskrivare(Systemskrivarkalla{
            [this] { return koer.value(0); }, [this](const QString& n) { return koer.contains(n); },
            [this](const QString& n) -> std::shared_ptr<Utskriftsenhet> {
                return std::make_shared<Systemskrivare>(
                    n, [this](const QString& ko, const QString& fil, const QString& titel, QString& fel) {
                        QFile f(fil);
                        if (!koer.contains(ko) || vagrande.contains(ko) || !f.open(QIODevice::ReadOnly) ||
                            !f.read(5).startsWith("%PDF")) {
                            fel = u"server-error-not-accepting-jobs"_s;
                            return false;
                        }
                        titlar.append(titel);
                        return true;
                    });
            }});
    }
    ~Utskriftskoer() {
        registreraSkrivarlista({});
        registreraSystemskrivare(Systemskrivarkalla{});
    }
};

TEST(Skrivare, EnSkrivareSomInteTarEmotJobbetSagerIfran) {
    dialogtest::aterstall();
    Utskriftskoer k({u"Kontoret"_s, u"Lagret"_s}, {u"Lagret"_s});
    Session s;
    for (const QString& namn : {u"Lagret"_s, u"Borttagen skrivare"_s}) {
        s.valdskrivare = namn;
        Skrivare p(s);
        p.skrivtext(u"Faktura"_s, 160, 1);
        EXPECT_FALSE(p.avsluta()) << namn.toStdString();
        EXPECT_EQ(dialogtest::visadeTexter(), QStringList{skrivarfeltext});
        dialogtest::rensaVisade();
    }
    EXPECT_TRUE(k.titlar.isEmpty());
    dialogtest::aterstall();
}

TEST(Skrivare, JobbetHeterSomDokumentet) {
    Utskriftskoer k({u"Kontoret"_s});
    Session s;
    s.valdskrivare = u"Kontoret"_s;
    Skrivare p(s);
    p.skrivtext(u"Lista"_s, 20, 20);
    EXPECT_TRUE(p.avsluta());
    p.sattJobbnamn(u"Faktura 5002"_s);
    p.skrivtext(u"Faktura"_s, 160, 1);
    EXPECT_TRUE(p.avsluta());
    p.skrivtext(u"Kopia"_s, 160, 1); // the copy that follows keeps the name
    EXPECT_TRUE(p.avsluta());
    EXPECT_EQ(k.titlar, (QStringList{u"Brisko"_s, u"Faktura 5002"_s, u"Faktura 5002"_s}));
}

// A print queue of the system that is called "PDF" (a PDF printer's usual name) is a printer like the
// others; the program's own entry still asks for a file.
TEST(Skrivare, EgnaPdfPostenSkiljerSigFranEnPdfKo) {
    Utskriftskoer k({u"PDF"_s});
    Session s;
    valjskrivare(s, 1);
    EXPECT_EQ(s.valdskrivare, u"PDF"_s);
    EXPECT_EQ(dynamic_cast<Pdffil*>(aktuellEnhet(s).get()), nullptr);
    valjskrivare(s, 2);
    EXPECT_EQ(s.valdskrivare, pdfskrivarnamn);
    EXPECT_NE(dynamic_cast<Pdffil*>(aktuellEnhet(s).get()), nullptr);
}

// A printer number keeps meaning the printer it was chosen for when queues come and go.
TEST(Skrivare, NumretFoljerSkrivarenSomValdesNarListanAndras) {
    dialogtest::aterstall();
    QTemporaryDir dir;
    Utskriftskoer k({u"Kontoret"_s, u"Lagret"_s});
    Session s;
    s.programkatalog = dir.path();
    s.klientid = u"TEST"_s;
    sparaSkrivarval(s.programkatalog, s.klientid, installeradeSkrivare()); // the settings were saved
    valjskrivare(s, 2);
    EXPECT_EQ(s.valdskrivare, u"Lagret"_s);

    k.koer = {u"Etiketter"_s, u"Kontoret"_s, u"Lagret"_s}; // a queue added in front
    valjskrivare(s, 2);
    EXPECT_EQ(s.valdskrivare, u"Lagret"_s);
    EXPECT_EQ(skrivarnummerNu(s.programkatalog, s.klientid, 2), 3); // what the settings window shows
    EXPECT_EQ(skrivarnummerNu(s.programkatalog, s.klientid, 3), 4); // the PDF entry
    EXPECT_TRUE(dialogtest::visade().isEmpty());

    // The chosen printer removed: asked, and a no prints nowhere else.
    k.koer = {u"Etiketter"_s, u"Kontoret"_s};
    valjskrivare(s, 2);
    EXPECT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(s.valdskrivare, u"Lagret"_s);
    Skrivare p(s);
    p.skrivtext(u"Faktura"_s, 160, 1);
    EXPECT_FALSE(p.avsluta());
    EXPECT_TRUE(k.titlar.isEmpty());

    // A yes prints on the printer that has the number now, and is remembered.
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    valjskrivare(s, 2);
    EXPECT_EQ(s.valdskrivare, u"Kontoret"_s);
    valjskrivare(s, 2);
    EXPECT_EQ(s.valdskrivare, u"Kontoret"_s);
    EXPECT_EQ(dialogtest::visade().size(), 1);
    dialogtest::aterstall();
}

// The window font's widths that place right-aligned amounts: measured once and kept, they stay those of
// the font itself, for new and repeated texts alike.
TEST(Fonsterbredd, SammaBreddSomFonsterfontenForNyaOchUpprepadeTexter) {
    QImage skarm(1, 1, QImage::Format_RGB32);
    skarm.setDotsPerMeterX(3780);
    skarm.setDotsPerMeterY(3780);
    QFont f(u"MS Sans Serif"_s);
    f.setPointSizeF(8.25);
    f.setBold(true);
    const QFontMetricsF m(f, &skarm);
    const QStringList texter{u"0,00"_s, u"1 234,50"_s, u"-17,25"_s, u""_s, u"Summa:"_s, u"0,00"_s, u"W"_s,
                             u"1 234,50"_s, u"99 999 999,99"_s};
    for (int varv = 0; varv < 2; ++varv)
        for (const QString& t : texter) {
            EXPECT_DOUBLE_EQ(fonsterbredd(t), m.horizontalAdvance(t) * 15.0) << t.toStdString();
            EXPECT_EQ(hogerstalld(t, 3000, 55), int(std::nearbyint(3000 - m.horizontalAdvance(t) * 15.0 / 55)))
                << t.toStdString();
        }
}
