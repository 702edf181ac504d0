// The goods receipt: each line not yet received books its delivered quantity into stock once (or sets the
// stock, for a stock count), the stock log records it, and the stored order ends with every line "Klar".
#include "inkopsmiljo.h"
#include "purchasing/bestallningslagring.h"
#include "purchasing/inleverans.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class InleveransDb : public InkopDb {
protected:
    void SetUp() override {
        InkopDb::SetUp();
        serie(500);
        s().ftglagerred = 1;
        produkt(u"P1"_s, u"Lack"_s, 10, 1, 10);
        produkt(u"P2"_s, u"Pensel"_s, 10, 1, 4);
        produkt(u"P3"_s, u"Tejp"_s, 10, 1, 1);
        // Another company's P1 must not move.
        produkt(u"P1"_s, u"Lack"_s, 10, 1, 100, {}, {}, u"ANNAT"_s);
    }
    // The order of three lines, saved and fetched again by its number.
    Bestallningsdokument sparadOchHamtad() {
        Bestallningsdokument d;
        nyBestallning(s(), d);
        d.levnamn = u"Färgkompaniet"_s;
        d.bestdatum = u"2010-06-18"_s;
        rad(u"P1"_s, 10, 5);
        rad(u"P2"_s, 3, 0);
        rad(u"P3"_s, 2.5, 2.5);
        sparabestallning(s(), d);
        nyBestallning(s(), d);
        EXPECT_TRUE(besthamta(s(), d, u"500"_s));
        return d;
    }
};

TEST_F(InleveransDb, VarjeRadBokasEnGang) {
    Bestallningsdokument d = sparadOchHamtad();
    d.bestdatum = u"2010-05-03"_s; // a date typed before the receipt is what the log carries
    EXPECT_EQ(inleverera(s(), d, false), 3);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 15);
    EXPECT_DOUBLE_EQ(lager(u"P2"_s), 4);
    EXPECT_DOUBLE_EQ(lager(u"P3"_s), 3.5);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s, u"ANNAT"_s), 100);
    const Resultat logg = lagerlogg();
    ASSERT_EQ(logg.antal(), 3);
    const double antal[] = {5, 0, 2.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(logg.text(i, u"ID"), u"Inlev 500"_s);
        EXPECT_EQ(logg.text(i, u"Datum"), u"2010-05-03"_s);
        EXPECT_DOUBLE_EQ(logg.tal(i, u"Antal"), antal[i]);
    }
    const Resultat r = lagrad(u"500"_s);
    ASSERT_EQ(r.antal(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.text(i, u"Status"), u"Klar"_s);
    EXPECT_TRUE(d.nybestallning);
    EXPECT_TRUE(lasbestallningsrader(s()).empty());

    // Received again: nothing is booked twice.
    nyBestallning(s(), d);
    ASSERT_TRUE(besthamta(s(), d, u"500"_s));
    EXPECT_EQ(inleverera(s(), d, false), 0);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 15);
    EXPECT_EQ(lagerlogg().antal(), 3);
    EXPECT_EQ(nasta(), 501);
}

TEST_F(InleveransDb, TvaArbetsplatserBokarInteSammaRad) {
    Bestallningsdokument a = sparadOchHamtad();
    // The second workstation fetched the same order before the first received it.
    Arbetsplats b(s());
    nyBestallning(b.s, b.d);
    ASSERT_TRUE(besthamta(b.s, b.d, u"500"_s));
    EXPECT_EQ(inleverera(s(), a, false), 3);
    EXPECT_EQ(inleverera(b.s, b.d, false), 0);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 15);
    EXPECT_EQ(lagerlogg().antal(), 3);
}

TEST_F(InleveransDb, EnInaktuellKopiaGorInteMottagnaRaderOmottagna) {
    Bestallningsdokument a = sparadOchHamtad();
    Arbetsplats b(s());
    nyBestallning(b.s, b.d);
    ASSERT_TRUE(besthamta(b.s, b.d, u"500"_s));
    EXPECT_EQ(inleverera(s(), a, false), 3);
    // The second workstation saves the copy it fetched before the receipt, with another delivery typed
    // on its first line: what the receipt booked stays on record.
    b.d.markning = u"Ändrad"_s;
    Bestallningsrad forsta = lasbestallningsrader(b.s)[0];
    forsta.Antlev = 9;
    skrivbestrad(b.s, forsta);
    sparabestallning(b.s, b.d);
    const Resultat r = lagrad(u"500"_s);
    ASSERT_EQ(r.antal(), 3);
    const double mottaget[] = {5, 0, 2.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.text(i, u"Status"), u"Klar"_s);
        EXPECT_EQ(r.text(i, u"Markning"), u"Ändrad"_s);
        EXPECT_DOUBLE_EQ(r.tal(i, u"Antlev"), mottaget[i]);
    }
    // A receipt of the order fetched again books nothing a second time.
    nyBestallning(s(), a);
    ASSERT_TRUE(besthamta(s(), a, u"500"_s));
    EXPECT_EQ(inleverera(s(), a, false), 0);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 15);
    EXPECT_DOUBLE_EQ(lager(u"P3"_s), 3.5);
    EXPECT_EQ(lagerlogg().antal(), 3);
}

// A copy fetched before the order was saved anew elsewhere, so that its lines no longer match the stored
// rows by position: its received lines are still stored as they came in, the one it let go of too.
TEST_F(InleveransDb, EnKopiaSomInteStammerBeharDetSomKomIn) {
    Bestallningsdokument a = sparadOchHamtad();
    EXPECT_EQ(inleverera(s(), a, false), 3);
    Arbetsplats b(s());
    nyBestallning(b.s, b.d);
    ASSERT_TRUE(besthamta(b.s, b.d, u"500"_s));
    nyBestallning(s(), a);
    ASSERT_TRUE(besthamta(s(), a, u"500"_s));
    rad(u"P2"_s, 1, 1);
    sparabestallning(s(), a);
    ASSERT_EQ(lagrad(u"500"_s).antal(), 4);

    // The second workstation lets the first line go and types its third over as not received.
    std::vector<Bestallningsrad> rader = lasbestallningsrader(b.s);
    ASSERT_EQ(rader.size(), 3u);
    raderabestrad(b.s, rader[0].id);
    rader[2].Prodnummer = u"P1"_s;
    rader[2].Antlev = 9;
    rader[2].Status = u"Reg"_s;
    skrivbestrad(b.s, rader[2]);
    sparabestallning(b.s, b.d);
    const Resultat r = lagrad(u"500"_s);
    ASSERT_EQ(r.antal(), 3);
    const struct {
        const char* prodnr;
        double antlev;
    } mottaget[] = {{"P1", 5}, {"P2", 0}, {"P3", 2.5}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.text(i, u"Prodnummer"), QString::fromLatin1(mottaget[i].prodnr));
        EXPECT_DOUBLE_EQ(r.tal(i, u"Antlev"), mottaget[i].antlev);
        EXPECT_EQ(r.text(i, u"Status"), u"Klar"_s);
    }
    // Nothing is booked a second time.
    nyBestallning(s(), a);
    ASSERT_TRUE(besthamta(s(), a, u"500"_s));
    EXPECT_EQ(inleverera(s(), a, false), 0);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 15);
    EXPECT_DOUBLE_EQ(lager(u"P3"_s), 3.5);
}

TEST_F(InleveransDb, MottagenOchAndradSedanHamtningenMasteHamtasIgen) {
    Bestallningsdokument a = sparadOchHamtad();
    Arbetsplats b(s());
    nyBestallning(b.s, b.d);
    ASSERT_TRUE(besthamta(b.s, b.d, u"500"_s));
    // The first workstation deletes the first line and receives the other two.
    raderabestrad(s(), lasbestallningsrader(s())[0].id);
    EXPECT_EQ(inleverera(s(), a, false), 2);
    EXPECT_DOUBLE_EQ(lager(u"P3"_s), 3.5);
    // The second one's three lines no longer match the stored two: neither its save nor its receipt can
    // tell which of its lines came in, so both are refused and its lines stay.
    const struct {
        const char* namn;
        bool inleverans;
    } fall[] = {{"Spara", false}, {"Uppdatera lagret", true}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        try {
            if (f.inleverans)
                inleverera(b.s, b.d, false);
            else
                sparabestallning(b.s, b.d);
            FAIL() << "ingen fråga om den inaktuella kopian";
        } catch (const DbFel& e) {
            EXPECT_TRUE(e.text().startsWith(u"Beställning 500 har tagits emot och ändrats på en annan "_s))
                << e.text().toStdString();
        }
        EXPECT_EQ(lasbestallningsrader(b.s).size(), 3u);
        const Resultat r = lagrad(u"500"_s);
        ASSERT_EQ(r.antal(), 2);
        EXPECT_EQ(r.text(0, u"Status"), u"Klar"_s);
        EXPECT_EQ(r.text(1, u"Status"), u"Klar"_s);
        EXPECT_DOUBLE_EQ(lager(u"P1"_s), 10);
        EXPECT_DOUBLE_EQ(lager(u"P3"_s), 3.5);
        EXPECT_EQ(lagerlogg().antal(), 2);
    }
    // Fetched again, it saves.
    nyBestallning(b.s, b.d);
    ASSERT_TRUE(besthamta(b.s, b.d, u"500"_s));
    sparabestallning(b.s, b.d);
    EXPECT_EQ(lagrad(u"500"_s).text(1, u"Status"), u"Klar"_s);
}

TEST_F(InleveransDb, InventeringSatterLagret) {
    Bestallningsdokument d = sparadOchHamtad();
    inleverera(s(), d, true);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 5);
    EXPECT_DOUBLE_EQ(lager(u"P2"_s), 0);
    EXPECT_DOUBLE_EQ(lager(u"P3"_s), 2.5);
    EXPECT_EQ(lagerlogg().text(0, u"ID"), u"Inventering 500"_s);
}

TEST_F(InleveransDb, KlarRaderOchLoggLosForetag) {
    s().ftglagerred = 0;
    Bestallningsdokument d;
    nyBestallning(s(), d);
    d.bestdatum = u"2010-06-18"_s;
    rad(u"P1"_s, 10, 6);
    rad(u"P2"_s, 3, 3, u"Klar"_s);
    rad(u"SAKNAS"_s, 1, 1);
    // A new order takes its number first, so stock and stored order agree on it.
    EXPECT_EQ(inleverera(s(), d, false), 2);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 16);
    EXPECT_DOUBLE_EQ(lager(u"P2"_s), 4);
    EXPECT_EQ(lagerlogg().antal(), 0);
    EXPECT_EQ(lagrad(u"500"_s).antal(), 3);
    EXPECT_EQ(nasta(), 501);
}

TEST_F(InleveransDb, LoggradTillNyOrderBarNumret) {
    Bestallningsdokument d;
    nyBestallning(s(), d);
    rad(u"P1"_s, 1, 1);
    inleverera(s(), d, false);
    EXPECT_EQ(lagerlogg().text(0, u"ID"), u"Inlev 500"_s);
    EXPECT_EQ(lagrad(u"500"_s).text(0, u"Status"), u"Klar"_s);
}

TEST_F(InleveransDb, MisslyckadInleveransBokarIngenting) {
    Bestallningsdokument d;
    nyBestallning(s(), d);
    rad(u"P1"_s, 1, 1);
    rad(QString(81, u'L'), 1, 1); // too long to be stored: the whole receipt is refused
    EXPECT_THROW(inleverera(s(), d, false), DbFel);
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 10);
    EXPECT_EQ(lagerlogg().antal(), 0);
    EXPECT_EQ(lasbestallningsrader(s()).size(), 2u);
}

// A receipt of a new order that fails whole, at its last step, leaves the number it would have taken to the
// next one, and the order in the window as it was shown; received again once the line is put right, it takes
// that number.
TEST_F(InleveransDb, EnMisslyckadInleveransAvEnNyBestallningTarInteDessNummer) {
    Bestallningsdokument d;
    nyBestallning(s(), d);
    const QString visat = d.bestnr;
    rad(u"P1"_s, 1, 1);
    const int64_t lang = rad(QString(81, u'L'), 1, 1); // too long to be stored: the whole receipt is refused
    EXPECT_THROW(inleverera(s(), d, false), DbFel);
    EXPECT_EQ(nasta(), 500);
    EXPECT_EQ(d.bestnr, visat);
    EXPECT_TRUE(d.egetNummer.isEmpty());
    EXPECT_DOUBLE_EQ(lager(u"P1"_s), 10);
    raderabestrad(s(), lang);
    EXPECT_EQ(inleverera(s(), d, false), 1);
    EXPECT_EQ(lagrad(u"500"_s).antal(), 1);
    EXPECT_EQ(lagerlogg().text(0, u"ID"), u"Inlev 500"_s);
    EXPECT_EQ(nasta(), 501);
}

} // namespace
