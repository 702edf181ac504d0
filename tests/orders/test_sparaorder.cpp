// The stored order: the cart replaces the rows stored under the order's number, in one transaction.
#include "documents/dokumentrader.h"
#include "orders/kundvagn.h"
#include "orders/sparaorder.h"
#include "test_postmiljo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class SparaorderDb : public PostDb {
protected:
    Postningshuvud huvud() {
        Postningshuvud h;
        h.Ordernummer = u"1001"_s;
        h.Kundnummer = u"10"_s;
        h.Kundnamn = u"Färghuset AB"_s;
        h.Kreditdagar = 30;
        h.Momstyp = 1;
        h.Ordertyp = u"Standard"_s;
        h.levdatum = u"2010-06-25"_s;
        h.exrabatt = 2.5;
        h.Varref = u"Anna Ek"_s;
        return h;
    }
    QStringList lagrade(const QString& klient = {}) {
        const Resultat r = serverlasning(
            s(),
            u"SELECT Produktnummer, Ordning FROM Ordrar WHERE clientid = ? AND Ordernummer = '1001' ORDER BY Ordning"_s,
            {klient.isEmpty() ? s().klientid : klient});
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut << r.text(i, u"Produktnummer"_s);
        return ut;
    }
};

TEST_F(SparaorderDb, VagnenErsatterDenLagradeOrdern) {
    rad(u"Ordrar"_s, {u"Ordernummer"_s, u"Produktnummer"_s}, {u"1001"_s, u"GAMMAL"_s});
    rad(u"Ordrar"_s, {u"Ordernummer"_s, u"Produktnummer"_s}, {u"1001"_s, u"ANDRA"_s}, u"ANNAT"_s);
    Kundvagnsrad r1 = vagnrad(u"P1"_s, 3);
    r1.enhetspris = Money::kronor(200);
    r1.rest = 1;
    sparaorder(s(), huvud(), {r1, vagnrad(u"P2"_s, 0), vagnrad({}, 0, u"Text"_s)});
    EXPECT_EQ(lagrade(), (QStringList{u"P1"_s, u"P2"_s, QString()}));
    EXPECT_EQ(lagrade(u"ANNAT"_s), QStringList{u"ANDRA"_s}); // another company's order of the same number

    const Resultat r =
        serverlasning(s(), u"SELECT * FROM Ordrar WHERE clientid = ? ORDER BY Ordning"_s, {s().klientid});
    EXPECT_EQ(r.belopp(0, u"apris"_s), Money::kronor(200)); // the unit price, as the grid shows it
    EXPECT_EQ(r.tal(0, u"Rest"_s), 1);
    EXPECT_EQ(r.tal(0, u"Extrarab"_s), 2.5);
    EXPECT_EQ(r.heltal(0, u"Kreditdagar"_s), 30);
    EXPECT_EQ(r.text(0, u"Levdat"_s), u"2010-06-25"_s);
    EXPECT_EQ(r.text(0, u"Status"_s), u"O"_s);
    EXPECT_EQ(r.text(0, u"Valuta"_s), u"SEK"_s);
    EXPECT_EQ(r.text(0, u"Orderdatum"_s), u"2010-06-18"_s);
}

TEST_F(SparaorderDb, HandpenningSistOchTomVagnUtanRader) {
    const Handpenningrad hp{Money::kronor(500), Money::kronor(100), true};
    sparaorder(s(), huvud(), {vagnrad(u"P1"_s, 1), vagnrad(u"P2"_s, 1), vagnrad(u"P3"_s, 1)}, hp);
    EXPECT_EQ(lagrade(), (QStringList{u"P1"_s, u"P2"_s, u"P3"_s, u"Handpenning"_s}));
    const Resultat r = serverlasning(s(), u"SELECT * FROM Ordrar WHERE Produktnummer = 'Handpenning'"_s);
    EXPECT_EQ(r.text(0, u"Produktnamn"_s), u"Betald 2010-06-18 med kort"_s);
    EXPECT_EQ(r.tal(0, u"Antal"_s), -1);
    EXPECT_EQ(r.belopp(0, u"apris"_s), Money::kronor(400));
    EXPECT_EQ(r.heltal(0, u"Ordning"_s), 4);

    // An empty cart only removes the stored order, deposit or not.
    sparaorder(s(), huvud(), {}, hp);
    EXPECT_TRUE(lagrade().isEmpty());
}

TEST_F(SparaorderDb, EttMisslyckatSparandeLamnarOrdernSomDenVar) {
    sparaorder(s(), huvud(), {vagnrad(u"P1"_s, 1)});
    stoppaInsattningar(u"Ordrar"_s, u"Produktnummer"_s, u"P3"_s);
    EXPECT_THROW(sparaorder(s(), huvud(), {vagnrad(u"P2"_s, 1), vagnrad(u"P3"_s, 1)}), DbFel);
    EXPECT_EQ(lagrade(), QStringList{u"P1"_s});
}

TEST_F(SparaorderDb, LangaTexterKapasPaHelaTecken) {
    // The product name column takes 80 UTF-16 units; an emoji at the edge is left out whole.
    const QString namn = QString(79, u'a') + u"\U0001F3A8 pensel"_s;
    sparaorder(s(), huvud(), {vagnrad(u"P1"_s, 1, namn)});
    const Resultat r = serverlasning(
        s(), u"SELECT Produktnamn FROM Ordrar WHERE clientid = ? AND Ordernummer = '1001'"_s, {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Produktnamn"_s), QString(79, u'a'));
}

TEST_F(SparaorderDb, InfogadRadStarKvarMellanSinaGrannar) {
    // The cart of a loaded order, keys 1 to 6, and a row inserted above row 5.
    for (int i = 1; i <= 6; ++i)
        lokalskrivning(s(), u"INSERT INTO kundvagn (Ordning, Produktnummer) VALUES (?, ?)"_s,
                       {i, u"R%1"_s.arg(i)});
    double steg = 0;
    const int64_t id = infogarad(s(), infogaordning(5.0, steg));
    lokalskrivning(s(), u"UPDATE kundvagn SET Produktnummer = 'NY' WHERE rowid = ?"_s, {qlonglong(id)});
    const QStringList vantade{u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s, u"NY"_s, u"R5"_s, u"R6"_s};

    // The key keeps its fraction in the cart.
    const Resultat r = lokallasning(s(), u"SELECT Ordning FROM kundvagn WHERE rowid = ?"_s, {qlonglong(id)});
    EXPECT_DOUBLE_EQ(r.tal(0, u"Ordning"_s), 4.999);

    // The print reads it there ...
    QStringList utskrift;
    for (const Dokumentrad& d : lasdokumentrader(s(), true))
        utskrift << d.Produktnummer;
    EXPECT_EQ(utskrift, vantade);
    // ... and the save stores it there.
    sparaorder(s(), huvud(), lasrader(s(), true));
    EXPECT_EQ(lagrade(), vantade);
}
