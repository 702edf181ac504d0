// The price rules and the reading of a price file line, without a database.
#include "imports/prisfil.h"
#include "imports/prisimport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A routine whose product number is in position 1-6, purchase price 7-14, base price 15-22 and list-1
// price 23-30; the lists come from their margins unless a case says otherwise.
Importrutin rutin() {
    Importrutin r = nyImportrutin();
    r.pdnst = u"1"_s;
    r.pdnl = u"6"_s;
    r.inprst = u"7"_s;
    r.inprl = u"8"_s;
    r.priscombo[1] = u"Från tg rutan"_s;
    r.bearbetning = Bearbetning::Nyupplaggningar;
    for (int n = 1; n <= 7; ++n)
        r.Teckningsgrad[n].clear();
    return r;
}

QString rad(const char* nr, const char* inpris, const char* grundpris = "", const char* utpris1 = "") {
    return QString::fromLatin1(QByteArray(nr).leftJustified(6, ' ') +
                               QByteArray(inpris).leftJustified(8, ' ') +
                               QByteArray(grundpris).leftJustified(8, ' ') + QByteArray(utpris1));
}

Radutfall kor(const Importrutin& r, const QString& rad, const Lagradprodukt* lagrad = nullptr,
              double grupprabatt = 0) {
    return behandlaRad(
        r, startrutor(r, {}), rad, lagrad, [=](const QString&) { return grupprabatt; }, u"2010-06-18"_s);
}

} // namespace

TEST(Prisfil, DosOchWindowsTeckentabellerGerDeSvenskaBokstaverna) {
    // Å Ä Ö å ä ö in code page 850/437 and in Windows-1252, a CR kept, a last line without a line feed.
    const QByteArray bytes =
        QByteArray("\x8f\x8e\x99\x86\x84\x94 ") + "\xc5\xc4\xd6\xe5\xe4\xf6\r\n" + "rad 2\n\nsista";
    const QStringList rader = prisfilrader(bytes);
    ASSERT_EQ(rader.size(), 4);
    EXPECT_EQ(rader[0], u"ÅÄÖåäö ÅÄÖåäö\r"_s);
    EXPECT_EQ(rader[1], u"rad 2"_s);
    EXPECT_EQ(rader[2], QString());
    EXPECT_EQ(rader[3], u"sista"_s);
    EXPECT_EQ(prisfilrader("a\n").size(), 1);
    EXPECT_EQ(prisfalt(u"abcdef"_s, 3, 2), u"cd"_s);
    EXPECT_EQ(prisfalt(u"abcdef"_s, 5, 10), u"ef"_s);
    EXPECT_EQ(prisfalt(u"abc"_s, 5, 2), QString());
    EXPECT_EQ(prisfalt(u"abc"_s, 0, 2), QString());
}

// A UTF-8 byte-order mark is dropped and decides nothing: the bytes after it choose the decoding, as in a
// file without it, and neither the mark nor a replacement character reaches the text.
TEST(Prisfil, ByteordningsmarkeringenValjerIngenAvkodning) {
    const QByteArray bom = "\xEF\xBB\xBF";
    const QString text = u"Färg åö\r\nÅsa ÄÖ\n"_s;
    const QByteArray utf8 = text.toUtf8();
    const QByteArray cp1252 = "F\xe4rg \xe5\xf6\r\n\xc5sa \xc4\xd6\n";
    const struct {
        const char* namn;
        QByteArray bytes;
        QString vantad;
    } fall[] = {
        {"BOM, UTF-8", bom + utf8, text},
        {"BOM, Windows-1252", bom + cp1252, text},
        {"BOM, kodsida 850", bom + "F\x84rg \x86\x94\r\n\x8fsa \x8e\x99\n", text},
        {"BOM, bara ASCII", bom + "AB12 0,01\n", u"AB12 0,01\n"_s},
        {"bara BOM", bom, QString()},
        {"utan BOM, Windows-1252", cp1252, text},
        {"utan BOM, UTF-8", utf8, text},
        // A last letter without its line end is no unfinished UTF-8 character.
        {"utan BOM, Windows-1252 som slutar på ä", "Vit\nBl\xe4", u"Vit\nBlä"_s},
        // Files joined: the mark of each one stands first on a line.
        {"två UTF-8-filer med BOM", bom + utf8 + bom + u"Öl\n"_s.toUtf8(), text + u"Öl\n"_s},
        {"två Windows-1252-filer med BOM", bom + cp1252 + bom + "\xd6l\n", text + u"Öl\n"_s},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const QString ut = avkodaPrisfil(f.bytes);
        EXPECT_EQ(ut, f.vantad);
        EXPECT_FALSE(ut.contains(QChar(0xFFFD)));
        EXPECT_FALSE(ut.contains(QChar(0xFEFF)));
    }
}

TEST(Prisregler, KabrinsRutinLaserEnRadITeckentabell850) {
    Importrutin r = nyImportrutin();
    kabrinPriser(r);
    r.bearbetning = Bearbetning::Nyupplaggningar;
    // Number "ab12", the name with ä and Å in code page 850, unit, group, base price 123,45 in öre.
    const QByteArray bytes = QByteArray("ab12    ") +
                             QByteArray("F\x84rgburk \x8fngstr\x94m").leftJustified(30, ' ') + "st " +
                             "LV  " + "0012345" + "\r\n";
    const QString linje = prisfilrader(bytes).first();
    const Radutfall u = kor(r, linje);
    ASSERT_EQ(u.status, Radstatus::Skrivs) << u.meddelande.toStdString();
    EXPECT_EQ(u.rutor.Prodnr, u"AB12"_s);
    EXPECT_EQ(u.rutor.Prodnamn, u"Färgburk Ångström"_s.leftJustified(30, u' '));
    EXPECT_EQ(u.rutor.Enhet, u"st "_s);
    EXPECT_EQ(u.rutor.Prodgrl, u"LV  "_s);
    EXPECT_EQ(u.rutor.Grundpris, u"123,45"_s);
    EXPECT_EQ(u.rutor.Inpris, u"123,45"_s);    // no purchase-price field: the base price
    EXPECT_EQ(u.rutor.Utpris[1], u"176,36"_s); // margin 30
    EXPECT_EQ(u.rutor.Utpris[2], u"164,60"_s); // margin 25
    EXPECT_EQ(u.rutor.Utpris[3], u"154,31"_s); // margin 20
    for (int n = 4; n <= 7; ++n)
        EXPECT_EQ(u.rutor.Utpris[n], u"0"_s);
    EXPECT_EQ(u.skrivning.bestallningsnummer, u"ab12"_s);
    EXPECT_EQ(u.skrivning.leverantor, u"Kabrin"_s);
    EXPECT_EQ(u.skrivning.komment1, u"2010-06-18 prisändrad"_s);
    EXPECT_EQ(u.skrivning.utpris[1], Money::franRa(1763600));
    EXPECT_EQ(u.skrivning.inpris, Money::franRa(1234500));
    // The account comes from the box ("Från rutan"), the quantity per package is 1 without a field.
    EXPECT_EQ(u.rutor.Antiforp, u"1"_s);
}

TEST(Prisregler, ListornaEnligtSinaKallor) {
    struct Fall {
        const char* namn;
        const char* inpris;
        const char* kalla2;
        const char* tg2;
        const char* rabb2;
        const char* utpris1; // list 1 from its margin unless "fil:" is set
        const char* vantat2;
    } fall[] = {
        {"tg rutan", "70", "Från tg rutan", "30", "", "100", "100,00"},
        {"rb rutan under minsta tg", "70", "Från rb rutan", "25", "10", "100", "93,33"},
        {"rb rutan över minsta tg", "70", "Från rb rutan", "20", "10", "100", "90,00"},
        {"rb rutan utan rabatt", "70", "Från rb rutan", "", "", "100", "100,00"},
        // A minimum margin of 0 still lifts a discounted price below the purchase price to it.
        {"rb rutan minsta tg 0 under inpris", "70", "Från rb rutan", "0", "40", "100", "70,00"},
        {"rb rutan minsta tg 0 över inpris", "70", "Från rb rutan", "0", "10", "100", "90,00"},
        {"rb rutan negativ minsta tg", "70", "Från rb rutan", "-50", "40", "100", "60,00"},
        {"tg/rb marginalpriset högre", "70", "Från tg/rb", "25", "10", "100", "93,33"},
        {"tg/rb rabattpriset högre", "70", "Från tg/rb", "25", "5", "100", "95,00"},
        {"noll", "70", "0", "25", "5", "100", "0"},
        {"tg 100 ger ingen division", "70", "Från tg rutan", "100", "", "100", "0"},
        // A list may not be above the list before it.
        {"tak av lista 1", "70", "Från tg rutan", "50", "", "100", "100,00"},
    };
    for (const Fall& f : fall) {
        Importrutin r = rutin();
        r.Teckningsgrad[1] = u"30"_s;
        r.priscombo[2] = QString::fromUtf8(f.kalla2);
        r.Teckningsgrad[2] = QString::fromUtf8(f.tg2);
        r.rabb[2] = QString::fromUtf8(f.rabb2);
        for (int n = 3; n <= 7; ++n)
            r.priscombo[n] = u"0"_s;
        const Radutfall u = kor(r, rad("P1", f.inpris));
        EXPECT_EQ(u.rutor.Utpris[1], QString::fromUtf8(f.utpris1) + u",00"_s) << f.namn;
        EXPECT_EQ(u.rutor.Utpris[2], QString::fromUtf8(f.vantat2)) << f.namn;
    }
}

// List 1 at 100,00 from the file, list 2 40 % off it with a minimum margin of 0: the line is written with
// list 2 at the purchase price, not refused for a purchase price above list 2.
TEST(Prisregler, MinstaTgNollLyfterRabattprisetTillInpriset) {
    Importrutin r = rutin();
    r.utpris1st = u"23"_s;
    r.utpris1l = u"8"_s;
    r.priscombo[1] = u"Från fil"_s;
    r.priscombo[2] = u"Från rb rutan"_s;
    r.Teckningsgrad[2] = u"0"_s;
    r.rabb[2] = u"40"_s;
    for (int n = 3; n <= 7; ++n)
        r.priscombo[n] = u"0"_s;
    const Radutfall u = kor(r, rad("A1", "70,00", "", "100,00"));
    ASSERT_EQ(u.status, Radstatus::Skrivs) << u.meddelande.toStdString();
    EXPECT_EQ(u.skrivning.utpris[1], Money::kronor(100));
    EXPECT_EQ(u.skrivning.utpris[2], Money::kronor(70));
}

TEST(Prisregler, TakDragerNerLista3TillLista2) {
    Importrutin r = rutin();
    r.Teckningsgrad[1] = u"30"_s;
    r.Teckningsgrad[2] = u"20"_s;
    r.Teckningsgrad[3] = u"25"_s;
    const Radutfall u = kor(r, rad("P1", "70,00"));
    EXPECT_EQ(u.rutor.Utpris[2], u"87,50"_s);
    EXPECT_EQ(u.rutor.Utpris[3], u"87,50"_s);
    EXPECT_EQ(u.skrivning.utpris[3], u.skrivning.utpris[2]);
}

TEST(Prisregler, Lista1FranFilenMedMomsOreOchPrisfaktor) {
    struct Fall {
        const char* falt;
        bool moms, ore, faktor;
        const char* prisfaktor;
        const char* vantat;
    } fall[] = {
        {"12500", true, true, false, "", "100,00"},  {"24690", false, true, true, "2", "123,45"},
        {"", false, false, false, "", "100,00"}, // blank: from the margin 30 on Inpris 70
        {"0", false, false, false, "", "100,00"},    {"0,50", false, false, false, "", "0,50"},
        {"24690", false, true, true, "0", "246,90"}, // a factor of 0 divides nothing
    };
    for (const Fall& f : fall) {
        Importrutin r = rutin();
        r.priscombo[1] = u"Från fil"_s;
        r.utpris1st = u"23"_s;
        r.utpris1l = u"8"_s;
        r.Teckningsgrad[1] = u"30"_s;
        r.momspris = f.moms;
        r.prisore = f.ore;
        r.prisfaktoroption = f.faktor;
        r.prisfaktcombo = u"Från rutan"_s;
        r.Prisfaktor = QString::fromUtf8(f.prisfaktor);
        // The purchase price in öre too when the routine says so.
        const Radutfall u = kor(r, rad("P1", f.ore ? "7000" : "70", "", f.falt));
        EXPECT_EQ(u.rutor.Utpris[1], QString::fromUtf8(f.vantat)) << f.falt;
    }
}

TEST(Prisregler, InprisGrundprisOchGrundrabatt) {
    {
        Importrutin r = rutin();
        r.inpriscombo = u"Gr.pris-rabatt"_s;
        r.gprisst = u"15"_s;
        r.gprisl = u"8"_s;
        r.Grundrab = u"12,5"_s;
        const Radutfall u = kor(r, rad("P1", "", "200"));
        EXPECT_EQ(u.rutor.Inpris, u"175,00"_s);
        EXPECT_EQ(u.rutor.Grundrab, u"12,5"_s);
    }
    {
        // Base price in öre; the base discount follows from the purchase price.
        Importrutin r = rutin();
        r.gprisst = u"15"_s;
        r.gprisl = u"8"_s;
        r.prisore = true;
        const Radutfall u = kor(r, rad("P1", "10000", "0012345"));
        EXPECT_EQ(u.rutor.Grundpris, u"123,45"_s);
        EXPECT_EQ(u.rutor.Inpris, u"100,00"_s);
        EXPECT_EQ(u.rutor.Grundrab, u"19,0"_s);
    }
    {
        // Group discount of the discount register.
        Importrutin r = rutin();
        r.inpriscombo = u"Från rabattreg."_s;
        r.gprisst = u"15"_s;
        r.gprisl = u"8"_s;
        const Radutfall u = kor(r, rad("P1", "", "200"), nullptr, 10);
        EXPECT_EQ(u.rutor.Inpris, u"180,00"_s);
    }
    {
        // The previous base discount of a stored product; a new product takes the file's price.
        Importrutin r = rutin();
        r.inpriscombo = u"FörgåendeGr.Rabatt"_s;
        r.gprisst = u"15"_s;
        r.gprisl = u"8"_s;
        Lagradprodukt l;
        l.grundprisrab = 25;
        EXPECT_EQ(kor(r, rad("P1", "90", "200"), &l).rutor.Inpris, u"150,00"_s);
        EXPECT_EQ(kor(r, rad("P1", "90", "200")).rutor.Inpris, u"90,00"_s);
    }
}

TEST(Prisregler, PrisuppdateringMedGamlaMarginaler) {
    Importrutin r = rutin();
    r.bearbetning = Bearbetning::Prisuppdatering;
    r.priscombo[1] = u"Oförändrad tg"_s;
    r.priscombo[2] = u"Oförändrad tg"_s;
    Lagradprodukt l;
    l.inpris = Money::kronor(80);
    l.utpris[1] = Money::kronor(160);
    l.utpris[2] = Money::kronor(100);
    const Radutfall u = kor(r, rad("P1", "90"), &l);
    EXPECT_EQ(u.rutor.Utpris[1], u"180,00"_s);
    EXPECT_EQ(u.rutor.Utpris[2], u"112,50"_s);
    // A list without a stored price has no old margin and stays 0; nothing carries over from another list.
    EXPECT_EQ(u.rutor.Utpris[3], u"0"_s);
    // Not in the register: skipped without a message.
    EXPECT_EQ(kor(r, rad("P2", "90")).status, Radstatus::EjIRegistret);
}

TEST(Prisregler, InprisOverEttUtprisVagrasMenListorPaNollRaknasInte) {
    Importrutin r = rutin();
    r.priscombo[1] = u"Från fil"_s;
    r.utpris1st = u"23"_s;
    r.utpris1l = u"8"_s;
    r.priscombo[2] = u"Från rb rutan"_s;
    r.rabb[2] = u"50"_s;
    for (int n = 3; n <= 7; ++n)
        r.priscombo[n] = u"0"_s;
    Radutfall u = kor(r, rad("p9", "80", "", "100"));
    EXPECT_EQ(u.status, Radstatus::Vagrad);
    EXPECT_EQ(u.meddelande, u"Inpris större än utpris på P9"_s);
    r.rabb[2].clear();
    u = kor(r, rad("p9", "80", "", "100"));
    EXPECT_EQ(u.status, Radstatus::Skrivs) << u.meddelande.toStdString();
    // A short line: no purchase price, no base price.
    u = kor(r, u"p9"_s);
    EXPECT_EQ(u.status, Radstatus::Vagrad);
    EXPECT_EQ(u.meddelande, u"Inpris större än utpris på P9"_s);
    // A price of letters.
    u = kor(r, rad("p9", "abc", "", "100"));
    EXPECT_EQ(u.status, Radstatus::Vagrad);
    u = kor(r, rad("p9", "80", "", "xyz"));
    EXPECT_EQ(u.status, Radstatus::Vagrad);
}

TEST(Prisregler, ProduktnummerRensasFarPrefixOchVersaler) {
    Importrutin r = rutin();
    r.prefix = u"k"_s;
    EXPECT_EQ(radensProduktnummer(r, u" ab12 \r"_s), u"KAB12"_s);
    r.prefix = u" "_s;
    EXPECT_EQ(radensProduktnummer(r, u"åäö1"_s), u"ÅÄÖ1"_s);
    r.prefix = u"X-"_s;
    r.pdnl = u"3"_s;
    EXPECT_EQ(radensProduktnummer(r, u"001"_s), u"X-001"_s);
    const Radutfall u = kor(rutin(), rad(" ab12", "10"));
    EXPECT_EQ(u.skrivning.bestallningsnummer, u"ab12"_s);
}

TEST(Prisregler, RutinUtanProduktnummerpositionKorsInte) {
    Importrutin r = rutin();
    EXPECT_EQ(kontrolleraRutin(r, {}), QString());
    r.pdnst.clear();
    EXPECT_FALSE(kontrolleraRutin(r, {}).isEmpty());
    r = rutin();
    r.inprst = u"x"_s;
    EXPECT_FALSE(kontrolleraRutin(r, {}).isEmpty());
}

// A routine from which no line can get a purchase price is not run, and the check names the cause: the
// purchase price comes from its field, or from the base price (its field, or a number in the start box
// Grundpris); the sources that work from the base price never read the purchase-price field.
TEST(Prisregler, RutinSomInteLaserNagotInprisKorsInte) {
    const QString utanBada =
        u"Rutinen läser inget inpris: den saknar startposition och längd både för inpris och för grundpris."_s;
    const QString utanGrundpris = u"Rutinen läser inget inpris: inpriset räknas från grundpriset, men rutinen "
                                  "saknar startposition och längd för grundpris."_s;
    struct Fall {
        const char* kalla;
        bool inpris, grundpris; // positions in the file
        const char* grundprisruta;
        QString fel;
    } fall[] = {
        {"Från fil", false, false, "", utanBada},
        {"Från fil", false, false, " ", utanBada},
        {"Från fil", false, false, "100", {}},
        {"Från fil", true, false, "", {}},
        {"Från fil", false, true, "", {}},
        {"FörgåendeGr.Rabatt", false, false, "", utanBada},
        {"FörgåendeGr.Rabatt", true, false, "", {}},
        {"Gr.pris-rabatt", true, false, "", utanGrundpris},
        {"Från rabattreg.", true, false, "", utanGrundpris},
        {"Från rabattreg.", true, false, "80,50", {}},
        {"Gr.pris-rabatt", false, true, "", {}},
    };
    for (const Fall& f : fall) {
        Importrutin r = rutin();
        r.inpriscombo = QString::fromUtf8(f.kalla);
        if (!f.inpris) r.inprst = r.inprl = QString();
        if (f.grundpris) {
            r.gprisst = u"15"_s;
            r.gprisl = u"8"_s;
        }
        Radrutor start;
        start.Grundpris = QString::fromUtf8(f.grundprisruta);
        EXPECT_EQ(kontrolleraRutin(r, startrutor(r, start)), f.fel)
            << f.kalla << " " << f.inpris << f.grundpris << " '" << f.grundprisruta << "'";
    }
    // A start without a length reads an empty field.
    Importrutin r = rutin();
    r.inprl = u" "_s;
    EXPECT_EQ(kontrolleraRutin(r, {}), utanBada);
}

// A line of nothing but blanks and control characters holds no product: it is passed over, not refused.
TEST(Prisregler, TomRadHoppasOver) {
    for (const QString& tom : {QString(), u"\r"_s, u"   \t  \r"_s, u"\x1a"_s, QString(QChar(0))}) {
        const Radutfall u = kor(rutin(), tom);
        EXPECT_EQ(u.status, Radstatus::Tom) << tom.toStdString();
        EXPECT_EQ(u.meddelande, QString());
    }
    EXPECT_EQ(kor(rutin(), rad("p9", "10")).status, Radstatus::Skrivs);
}
