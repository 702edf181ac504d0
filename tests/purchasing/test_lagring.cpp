// Purchase orders stored and fetched: the number taken once from the series, the header on every row, a
// fetched order saved again under its number, and the company's rows only.
#include "core/nummerserie.h"
#include "inkopsmiljo.h"
#include "purchasing/bestallningslagring.h"
#include "purchasing/inleverans.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class LagringDb : public InkopDb {
protected:
    void SetUp() override {
        InkopDb::SetUp();
        leverantor(u"Färgkompaniet"_s, {u"Adress1"_s, u"Stdlevdagar"_s, u"Komment1"_s},
                   {u"Box 1"_s, 14, u"Ring först"_s});
    }
    // A new order to Färgkompaniet with three lines.
    Bestallningsdokument treRader() {
        Bestallningsdokument d;
        nyBestallning(s(), d);
        d.levnamn = u"Färg"_s;
        levuppslag(s(), d);
        d.markning = u"Bygget"_s;
        d.varref = u"Anna"_s;
        d.ant = u"Ring vid leverans"_s;
        d.Inlevtyp = u"Inköp"_s;
        rad(u"P1"_s, 5, 5);
        rad(u"P2"_s, 0, 0);
        rad(u"P3"_s, 2.5, 2.5);
        return d;
    }
};

TEST_F(LagringDb, NyOrderTarNumretVidSparandet) {
    serie(1005);
    Bestallningsdokument d = treRader();
    EXPECT_EQ(d.bestnr, u"1005"_s);
    EXPECT_EQ(d.levnamn, u"Färgkompaniet"_s);
    EXPECT_EQ(d.adress1, u"Box 1"_s);
    EXPECT_EQ(d.normlevtid, u"14"_s);
    EXPECT_EQ(d.omlev, u"Ring först"_s);
    EXPECT_EQ(d.bestdatum, u"2010-06-18"_s);
    // Another window took 1005 meanwhile: this order gets the series' number, not the one it showed.
    EXPECT_EQ(taserienummer(s(), bestserie), 1005);
    sparabestallning(s(), d);
    const Resultat r = lagrad(u"1006"_s);
    ASSERT_EQ(r.antal(), 3);
    EXPECT_EQ(nasta(), 1007);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.heltal(i, u"Ordning"), i + 1);
        EXPECT_DOUBLE_EQ(r.tal(i, u"Kreditdagar"), 30);
        EXPECT_EQ(r.text(i, u"Leverantor"), u"Färgkompaniet"_s);
        EXPECT_EQ(r.text(i, u"InleveransID"), u"Box 1"_s);
        EXPECT_EQ(r.text(i, u"Anteckning"), u"Ring vid leverans"_s);
        EXPECT_EQ(r.text(i, u"Referens"), u"Ring vid leverans"_s);
        EXPECT_EQ(r.text(i, u"Inleveranstyp"), u"Inköp"_s);
        EXPECT_EQ(r.text(i, u"regdatum"), u"2010-06-18"_s);
        EXPECT_TRUE(r.varde(i, u"ResursID").isNull());
    }
    EXPECT_EQ(r.text(0, u"Bestnummer"), u"L-P1"_s);
    EXPECT_EQ(r.belopp(0, u"apris"), Money::kronor(10));
    EXPECT_DOUBLE_EQ(r.tal(2, u"Antal"), 2.5);
    // The window holds a new, empty order showing the following number.
    EXPECT_TRUE(d.nybestallning);
    EXPECT_EQ(d.bestnr, u"1007"_s);
    EXPECT_TRUE(d.levnamn.isEmpty());
    EXPECT_TRUE(lasbestallningsrader(s()).empty());
    EXPECT_FALSE(bestsumma(s()).has_value());
}

TEST_F(LagringDb, TomOrderTarIngetNummerOchSaknadSerieNamnsForAnvandaren) {
    serie(7);
    Bestallningsdokument d;
    nyBestallning(s(), d);
    sparabestallning(s(), d);
    EXPECT_EQ(nasta(), 7);
    EXPECT_EQ(serverlasning(s(), u"SELECT COUNT(*) AS n FROM bestallningsreg"_s).heltal(0, u"n"), 0);

    serverskrivning(s(), u"DELETE FROM nummerserier"_s);
    nyBestallning(s(), d);
    EXPECT_TRUE(d.bestnr.isEmpty());
    rad(u"P1"_s, 1, 1);
    try {
        sparabestallning(s(), d);
        FAIL() << "sparad utan nummerserie";
    } catch (const NummerserieSaknas& f) {
        EXPECT_TRUE(f.text().startsWith(u"Nummerserien \"Nästa bestnr\" saknas"_s)) << f.text().toStdString();
    }
    // Nothing stored under 0, and the line is still in the window.
    EXPECT_EQ(serverlasning(s(), u"SELECT COUNT(*) AS n FROM bestallningsreg"_s).heltal(0, u"n"), 0);
    EXPECT_EQ(lasbestallningsrader(s()).size(), 1u);
}

TEST_F(LagringDb, HamtadOrderSparasUnderSittNummer) {
    serie(20);
    Bestallningsdokument d = treRader();
    sparabestallning(s(), d);
    // Another company's order under the same number stays untouched.
    rad(u"bestallningsreg"_s, {u"bestallningsID"_s, u"Ordning"_s, u"Prodnummer"_s}, {u"20"_s, 1, u"X"_s},
        u"ANNAT"_s);

    s().aktlevnamn.clear();
    nyBestallning(s(), d);
    ASSERT_TRUE(besthamta(s(), d, u"20"_s));
    EXPECT_FALSE(d.nybestallning);
    EXPECT_EQ(d.bestnr, u"20"_s);
    EXPECT_EQ(d.levnamn, u"Färgkompaniet"_s);
    EXPECT_EQ(d.markning, u"Bygget"_s);
    EXPECT_EQ(d.varref, u"Anna"_s);
    EXPECT_EQ(d.ant, u"Ring vid leverans"_s);
    EXPECT_EQ(d.Inlevtyp, u"Inköp"_s);
    auto rader = lasbestallningsrader(s());
    ASSERT_EQ(rader.size(), 3u);
    EXPECT_EQ(rader[0].ordning, 1);
    EXPECT_EQ(rader[2].Prodnummer, u"P3"_s);
    EXPECT_EQ(rader[0].summa, Money::kronor(50));
    EXPECT_EQ(bestsumma(s()), Money::kronor(75));
    EXPECT_EQ(summatext(bestsumma(s())), u"75,00"_s);

    // A line deleted in the grid is gone from the server; the series is not touched.
    raderabestrad(s(), rader[1].id);
    d.bestdatum = u"2010-07-01"_s;
    sparabestallning(s(), d);
    const Resultat r = lagrad(u"20"_s);
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(1, u"Prodnummer"), u"P3"_s);
    EXPECT_EQ(r.heltal(1, u"Ordning"), 2);
    EXPECT_EQ(r.text(0, u"regdatum"), u"2010-07-01"_s);
    EXPECT_EQ(nasta(), 21);
    EXPECT_EQ(lagrad(u"20"_s, u"ANNAT"_s).antal(), 1);

    // Fetched and emptied: the order is removed.
    nyBestallning(s(), d);
    ASSERT_TRUE(besthamta(s(), d, u"20"_s));
    tombestallningsrader(s());
    sparabestallning(s(), d);
    EXPECT_EQ(lagrad(u"20"_s).antal(), 0);
    EXPECT_EQ(lagrad(u"20"_s, u"ANNAT"_s).antal(), 1);
}

TEST_F(LagringDb, OrderSomInteFinnsGerMeddelandet) {
    serie(3);
    rad(u"bestallningsreg"_s, {u"bestallningsID"_s, u"Ordning"_s}, {u"77"_s, 1}, u"ANNAT"_s);
    Bestallningsdokument d;
    nyBestallning(s(), d);
    dialogtest::rensaVisade();
    EXPECT_FALSE(besthamta(s(), d, u"77"_s));
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, u"Ordern finns inte kvar !!!"_s);
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Varning!"_s);
    EXPECT_TRUE(d.nybestallning);
    EXPECT_EQ(d.bestnr, u"3"_s);
    EXPECT_TRUE(lasbestallningsrader(s()).empty());
}

TEST_F(LagringDb, ForLangTextSparasInteAlls) {
    serie(1);
    Bestallningsdokument d = treRader();
    rad(QString(81, u'X'), 1, 1);
    EXPECT_THROW(sparabestallning(s(), d), DbFel);
    EXPECT_EQ(nasta(), 1);
    EXPECT_EQ(lasbestallningsrader(s()).size(), 4u);
}

TEST_F(LagringDb, NumretTasEnGangOchBehalls) {
    serie(40);
    Bestallningsdokument d;
    nyBestallning(s(), d);
    EXPECT_EQ(bestallningsnummer(s(), d), u"40"_s);
    EXPECT_EQ(bestallningsnummer(s(), d), u"40"_s);
    EXPECT_EQ(nasta(), 41);
    rad(u"P1"_s, 1, 1);
    sparabestallning(s(), d);
    EXPECT_EQ(lagrad(u"40"_s).antal(), 1);
    EXPECT_EQ(nasta(), 41);
}

TEST_F(LagringDb, NyOrderErsatterAldrigEnSparadMedSammaNummer) {
    serie(20);
    produkt(u"X1"_s, u"Spackel"_s, 10, 1, 7);
    Bestallningsdokument d = treRader();
    sparabestallning(s(), d);
    ASSERT_EQ(lagrad(u"20"_s).antal(), 3);

    const struct {
        const char* namn;
        std::function<void(Session&, Bestallningsdokument&)> steg;
    } fall[] = {
        {"Spara", [](Session& s, Bestallningsdokument& d) { sparabestallning(s, d); }},
        {"Uppdatera lagret", [](Session& s, Bestallningsdokument& d) { inleverera(s, d, false); }},
    };
    nyBestallning(s(), d);
    d.levnamn = u"Annan leverantör"_s;
    rad(u"X1"_s, 1, 1);
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        // The series was set back in set-up: the new order is given the number of the stored one.
        sattnastanummer(s(), bestserie, 20);
        try {
            f.steg(s(), d);
            FAIL() << "sparad över beställning 20";
        } catch (const DbFel& e) {
            EXPECT_TRUE(e.text().startsWith(u"Beställningsnummer 20 finns redan på en sparad beställning."_s))
                << e.text().toStdString();
        }
        // The stored order is as it was; the new one is still in the window, still new.
        const Resultat r = lagrad(u"20"_s);
        ASSERT_EQ(r.antal(), 3);
        EXPECT_EQ(r.text(0, u"Leverantor"), u"Färgkompaniet"_s);
        EXPECT_EQ(r.text(2, u"Prodnummer"), u"P3"_s);
        EXPECT_EQ(r.text(0, u"Status"), u"Reg"_s);
        EXPECT_TRUE(d.nybestallning);
        EXPECT_EQ(d.levnamn, u"Annan leverantör"_s);
        ASSERT_EQ(lasbestallningsrader(s()).size(), 1u);
        EXPECT_EQ(d.bestnr, u"21"_s);
        EXPECT_DOUBLE_EQ(lager(u"X1"_s), 7);
    }
    // The next save takes a number of its own.
    sparabestallning(s(), d);
    EXPECT_EQ(lagrad(u"21"_s).text(0, u"Leverantor"), u"Annan leverantör"_s);
    EXPECT_EQ(lagrad(u"20"_s).antal(), 3);
}

TEST_F(LagringDb, TomNyOrderTarIngetNummerForUtskriftFilEllerInleverans) {
    serie(7);
    Bestallningsdokument d;
    nyBestallning(s(), d);
    EXPECT_EQ(inleverera(s(), d, false), 0);
    EXPECT_EQ(dokumentnummer(s(), d, false), u"7"_s);
    // Two numbers taken elsewhere: the printout shows the series' next number, and still takes none.
    sattnastanummer(s(), bestserie, 9);
    EXPECT_EQ(dokumentnummer(s(), d, true), u"9"_s);
    EXPECT_EQ(d.bestnr, u"9"_s);
    EXPECT_EQ(nasta(), 9);
    EXPECT_EQ(serverlasning(s(), u"SELECT COUNT(*) AS n FROM bestallningsreg"_s).heltal(0, u"n"), 0);
    // With a line the order takes its number.
    rad(u"P1"_s, 1, 1);
    EXPECT_EQ(dokumentnummer(s(), d, true), u"9"_s);
    EXPECT_EQ(nasta(), 10);
}

} // namespace
