// Fiscal years in the frame of the number-series window, driven as a user: fetch a year's dates, save
// them, and create a year with a copy of the current chart of accounts.
#include "core/rakenskapsar.h"
#include "core/referenslistor.h"
#include "core/stdkontoplan.h"
#include "core/fonster/texter.h"
#include "setupmiljo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

class RakenskapsarDb : public SetupDb {
protected:
    std::unique_ptr<Texter> oppna() {
        auto w = std::make_unique<Texter>(s());
        w->show();
        w->Form_Activate();
        klicka(w->Skaparak);
        return w;
    }
    static void fyll(Texter& w, const QString& id, const QString& borjan = {}, const QString& slut = {}) {
        for (QLineEdit* r : {w.ID, w.Rbegin, w.Rend})
            r->clear();
        tangenter(w.ID, id);
        tangenter(w.Rbegin, borjan);
        tangenter(w.Rend, slut);
    }
    void konto(const QString& ar, const QString& nummer, const QString& namn, double balans,
               double budget = 0, int momstyp = 0, const QString& klient = u"FIRMA"_s) {
        miljo->kor(u"INSERT INTO Kontoplan (ClientID, RakenskapID, Kontonummer, Kontonamn, Ingaendebalans, "
                   u"Janbudget, "
                   "Decbudget, Momstyp, Kontogrupp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {klient, ar, nummer, namn, balans, budget, budget * 2, momstyp, u"Grupp"_s});
    }
    int antal(const QString& sql, const Parametrar& p) { return las(sql, p).antal(); }
    int serier(const QString& id) {
        return antal(u"SELECT Next1 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
                     {u"FIRMA"_s, verifserie(id)});
    }
    int konton(const QString& id) {
        return antal(u"SELECT Kontonummer FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ?"_s,
                     {u"FIRMA"_s, id});
    }
};

TEST_F(RakenskapsarDb, RamenSynsBaraNarRutanArKryssad) {
    Texter w(s());
    w.show();
    EXPECT_TRUE(w.Frame1->isHidden());
    klicka(w.Skaparak);
    EXPECT_FALSE(w.Frame1->isHidden());
    klicka(w.Skaparak);
    EXPECT_TRUE(w.Frame1->isHidden());
}

TEST_F(RakenskapsarDb, HamtaVisarAretsDatumUtanAttBytaAktuelltAr) {
    serie(u"Nästa verifnummer 2009"_s, 57, u"2009-01-01 2009-12-31"_s);
    miljo->kor(u"UPDATE nummerserier SET Senast1 = ? WHERE Serienamn = ?"_s,
               {u"2009-12-30"_s, u"Nästa verifnummer 2009"_s});
    serie(u"Nästa verifnummer 2008"_s, 0, u"2008-01-01 2008-12-31"_s);
    serie(u"Nästa verifnummer 2007"_s, 5, u"kort"_s);
    s().arsborjan = u"2010-01-01"_s;
    s().arsslut = u"2010-12-31"_s;
    auto w = oppna();

    fyll(*w, u"2009"_s);
    QTest::mouseClick(w->hampta, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList());
    EXPECT_EQ(w->Rbegin->text(), u"2009-01-01"_s);
    EXPECT_EQ(w->Rend->text(), u"2009-12-31"_s);
    EXPECT_EQ(s().rakenskapsid, u"2010"_s);
    EXPECT_EQ(s().arsborjan, u"2009-01-01"_s);
    EXPECT_EQ(s().senasteverifdatum, u"2009-12-30"_s);

    struct Fall {
        const char* id;
        const char* fel; // message, or nothing
        const char* borjan;
        const char* slut;
    } fall[] = {
        {"2011", "RäkenskapsID finns ej", "2009-01-01",
         "2009-12-31"}, // no series: the boxes keep their texts
        {"2008", "RäkenskapsID finns ej", "2009-01-01",
         "2009-12-31"},                                // next voucher number 0 (its peek still
                                                       // made 2008's dates the session's)
        {"2007", nullptr, "2008-01-01", "2008-12-31"}, // no dates of its own: the session's
    };
    for (const Fall& f : fall) {
        w->ID->clear();
        tangenter(w->ID, QString::fromUtf8(f.id));
        QTest::mouseClick(w->hampta, Qt::LeftButton);
        EXPECT_EQ(visat(), f.fel ? QStringList{QString::fromUtf8(f.fel)} : QStringList()) << f.id;
        EXPECT_EQ(w->Rbegin->text(), QString::fromUtf8(f.borjan)) << f.id;
        EXPECT_EQ(w->Rend->text(), QString::fromUtf8(f.slut)) << f.id;
    }
}

TEST_F(RakenskapsarDb, SparaDatumBeharNastaVerifnummer) {
    serie(u"Nästa verifnummer 2010"_s, 312, u"2010-01-01 2010-12-31"_s);
    miljo->kor(u"UPDATE nummerserier SET Senast1 = ? WHERE Serienamn = ?"_s,
               {u"2010-06-01"_s, u"Nästa verifnummer 2010"_s});
    serie(u"Nästa verifnummer 2010"_s, 5, QString(), u"ANNAN"_s);
    auto w = oppna();

    fyll(*w, u"2010"_s, u"2010-02-01"_s, u"2011-01-31"_s);
    QTest::mouseClick(w->sparaid, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList());
    Resultat r =
        las(u"SELECT Next1, Senast1, Senast2 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
            {u"FIRMA"_s, u"Nästa verifnummer 2010"_s});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.tal(0, u"Next1"_s), 312);
    EXPECT_EQ(r.text(0, u"Senast1"_s), QString());
    EXPECT_EQ(r.text(0, u"Senast2"_s), u"2010-02-01 2011-01-31"_s);
    // The other company's series of the same name is not touched.
    r = las(u"SELECT Next1 FROM nummerserier WHERE clientid = ?"_s, {u"ANNAN"_s});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.tal(0, u"Next1"_s), 5);

    // A year without a series gets one, starting at 1; empty dates give one blank.
    fyll(*w, u"2012"_s);
    QTest::mouseClick(w->sparaid, Qt::LeftButton);
    r = las(u"SELECT Next1, Senast2 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
            {u"FIRMA"_s, u"Nästa verifnummer 2012"_s});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.tal(0, u"Next1"_s), 1);
    EXPECT_EQ(r.text(0, u"Senast2"_s), u" "_s);

    // No id: nothing is written.
    fyll(*w, QString(), u"2013-01-01"_s, u"2013-12-31"_s);
    QTest::mouseClick(w->sparaid, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList{u"Räkenskapsid måste angivas?"_s});
    EXPECT_EQ(serier(QString()), 0);
}

TEST_F(RakenskapsarDb, SkapaKopierarHelaKontoplanen) {
    for (int i = 0; i < 400; ++i)
        konto(u"2010"_s, QString::number(1000 + i * 10), u"Konto %1"_s.arg(i), i * 1.25, i % 7 ? 0 : 100.5,
              1);
    konto(u"2009"_s, u"9999"_s, u"Förra årets"_s, 1);
    konto(u"2010"_s, u"5555"_s, u"Annat företags"_s, 1, 0, 0, u"ANNAN"_s);
    auto w = oppna();

    fyll(*w, u"2011"_s, u"2011-01-01"_s, u"2011-12-31"_s);
    QTest::mouseClick(w->skapid, Qt::LeftButton);
    // The result accounts' balances (accounts 3000 to 4990) are the year's result, which this chart has
    // no account for: the clerk is told the amount.
    EXPECT_EQ(visat(), QStringList{u"Räkenskapsåret 2011 är skapat, men kontoplanen har inget konto 2099 för "
                                   "årets resultat. Årets resultat, 74 875,00 kr, finns därför inte med i de "
                                   "ingående balanserna. Lägg till konto 2099 i kontoplanen för 2011 med "
                                   "ingående balans 74 875,00."_s});
    EXPECT_EQ(konton(u"2011"_s), 400);
    EXPECT_EQ(konton(u"2010"_s), 400);
    const Resultat r = las(u"SELECT Next1, Senast2 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
                           {u"FIRMA"_s, u"Nästa verifnummer 2011"_s});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.tal(0, u"Next1"_s), 1);
    EXPECT_EQ(r.text(0, u"Senast2"_s), u"2011-01-01 2011-12-31"_s);

    // A balance account without journal lines opens at its opening balance, a result account at 0;
    // budgets are carried unchanged; no VAT type and no group in the new year.
    const Resultat resultatkonto = las(u"SELECT Ingaendebalans, Janbudget FROM Kontoplan WHERE ClientID = ? "
                                       "AND RakenskapID = ? AND Kontonummer = ?"_s,
                                       {u"FIRMA"_s, u"2011"_s, u"3030"_s});
    ASSERT_EQ(resultatkonto.antal(), 1);
    EXPECT_TRUE(resultatkonto.belopp(0, u"Ingaendebalans"_s).arNoll());
    EXPECT_EQ(resultatkonto.belopp(0, u"Janbudget"_s), Money::franRa(1005000));
    const Resultat k =
        las(u"SELECT Kontonamn, Ingaendebalans, Janbudget, Decbudget, Momstyp, Kontogrupp FROM Kontoplan "
            "WHERE ClientID = ? AND RakenskapID = ? AND Kontonummer = ?"_s,
            {u"FIRMA"_s, u"2011"_s, u"1070"_s});
    ASSERT_EQ(k.antal(), 1);
    EXPECT_EQ(k.text(0, u"Kontonamn"_s), u"Konto 7"_s);
    EXPECT_EQ(k.belopp(0, u"Ingaendebalans"_s), Money::franRa(87500));
    EXPECT_EQ(k.belopp(0, u"Janbudget"_s), Money::franRa(1005000));
    EXPECT_EQ(k.belopp(0, u"Decbudget"_s), Money::franRa(2010000));
    EXPECT_TRUE(k.varde(0, u"Momstyp"_s).isNull());
    EXPECT_TRUE(k.text(0, u"Kontogrupp"_s).isEmpty());
    EXPECT_EQ(s().rakenskapsid, u"2010"_s); // the new year does not become the current one

    // A second create of the same year is refused: still one series and one chart.
    QTest::mouseClick(w->skapid, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList{u"RäkenskapsID finns redan"_s});
    EXPECT_EQ(serier(u"2011"_s), 1);
    EXPECT_EQ(konton(u"2011"_s), 400);
}

TEST_F(RakenskapsarDb, SkapaUtanKontoplanOchMedLuckor) {
    auto w = oppna();
    // The current year has no chart: the voucher series alone.
    fyll(*w, u"2011"_s);
    QTest::mouseClick(w->skapid, Qt::LeftButton);
    EXPECT_EQ(serier(u"2011"_s), 1);
    EXPECT_EQ(konton(u"2011"_s), 0);

    // An account without a number does not cut off the accounts after it.
    konto(u"2010"_s, u"1910"_s, u"Kassa"_s, 10);
    konto(u"2010"_s, u""_s, u"Utan nummer"_s, 0);
    konto(u"2010"_s, u"1930"_s, u"Bank"_s, 20);
    fyll(*w, u"2012"_s);
    QTest::mouseClick(w->skapid, Qt::LeftButton);
    EXPECT_EQ(konton(u"2012"_s), 2);
    EXPECT_EQ(s().kontoplanlista.size(), 3); // the current year's chart was loaded afresh

    // A year that has its series is refused and stays as it was: no chart added, its dates and its next
    // voucher number kept.
    serie(u"Nästa verifnummer 2013"_s, 40, u"2013-01-01 2013-12-31"_s);
    fyll(*w, u"2013"_s, u"2014-01-01"_s, u"2014-12-31"_s);
    QTest::mouseClick(w->skapid, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList{u"RäkenskapsID finns redan"_s});
    EXPECT_EQ(serier(u"2013"_s), 1);
    EXPECT_EQ(konton(u"2013"_s), 0);
    const Resultat r = las(u"SELECT Next1, Senast2 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
                           {u"FIRMA"_s, verifserie(u"2013"_s)});
    EXPECT_EQ(r.tal(0, u"Next1"_s), 40);
    EXPECT_EQ(r.text(0, u"Senast2"_s), u"2013-01-01 2013-12-31"_s);

    // No id: message, nothing written.
    fyll(*w, u"  "_s);
    QTest::mouseClick(w->skapid, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList{u"Räkenskapsid måste angivas?"_s});
}

TEST_F(RakenskapsarDb, StandardkontoplanGerDetNyaAretStandardplanen) {
    konto(u"2010"_s, u"1910"_s, u"Kassa"_s, 10);
    auto w = oppna();
    klicka(w->standardoption);
    fyll(*w, u"2011"_s, u"2011-01-01"_s, u"2011-12-31"_s);
    QTest::mouseClick(w->skapid, Qt::LeftButton);
    EXPECT_EQ(visat(), QStringList());
    EXPECT_EQ(serier(u"2011"_s), 1);
    EXPECT_EQ(konton(u"2011"_s), standardkontoplan().size());
    const Resultat k = las(u"SELECT Kontonamn FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ? AND "
                           "Kontonummer = ?"_s,
                           {u"FIRMA"_s, u"2011"_s, standardkontoplan().first().nummer});
    EXPECT_EQ(k.text(0, u"Kontonamn"_s), standardkontoplan().first().namn);
    EXPECT_EQ(konton(u"2010"_s), 1); // the current year as it was
    // The new year is among the company's series at once.
    EXPECT_GE(w->Nummercombo->findText(verifserie(u"2011"_s)), 0);

    // Copying again is the preselected way.
    klicka(w->kopieraoption);
    fyll(*w, u"2012"_s);
    QTest::mouseClick(w->skapid, Qt::LeftButton);
    EXPECT_EQ(konton(u"2012"_s), 1);
}

TEST_F(RakenskapsarDb, MisslyckadKopieringLamnarIngetHalvtAr) {
    konto(u"2010"_s, u"1910"_s, u"Kassa"_s, 10);
    stoppaInsattningar(u"Kontoplan"_s);
    auto w = oppna();
    fyll(*w, u"2011"_s, u"2011-01-01"_s, u"2011-12-31"_s);
    QTest::mouseClick(w->skapid, Qt::LeftButton);
    EXPECT_TRUE(ettMeddelande(u"Räkenskapsåret skapades inte"_s));
    EXPECT_EQ(serier(u"2011"_s), 0);
}

TEST_F(RakenskapsarDb, DatumrutornaKontrollerasNarManLamnarDem) {
    auto w = oppna();
    struct Fall {
        const char* skrivet;
        const char* text; // the box afterwards
        bool fel;
    } fall[] = {
        {"2011-13-01", "2011-13-01", true},                  // month 13
        {"2011-02-30", "2011-02-30", true}, {"", "", false}, // empty is accepted
        {"2011-1-5", "2011-01-05", false}, // kept as yyyy-mm-dd, as the voucher series is read
        {"20111231", "2011-12-31", false},
    };
    for (const Fall& f : fall) {
        w->Rend->clear();
        tangenter(w->Rend, QString::fromUtf8(f.skrivet));
        lamna(w->Rend);
        EXPECT_EQ(w->Rend->text(), QString::fromUtf8(f.text)) << f.skrivet;
        EXPECT_EQ(visat(), f.fel ? QStringList{u"Ogiltigt datum!"_s} : QStringList()) << f.skrivet;
    }
    // A blank typed at the start completes the year from the work date.
    w->Rbegin->clear();
    tangenter(w->Rbegin, u" "_s);
    EXPECT_EQ(w->Rbegin->text(), u"2010-"_s);
}

TEST_F(RakenskapsarDb, MisslyckatDatumsparandeBeharSerien) {
    serie(u"Nästa verifnummer 2010"_s, 312, u"2010-01-01 2010-12-31"_s);
    stoppaInsattningar(u"nummerserier"_s);
    auto w = oppna();
    fyll(*w, u"2010"_s, u"2010-02-01"_s, u"2011-01-31"_s);
    QTest::mouseClick(w->sparaid, Qt::LeftButton);
    EXPECT_TRUE(ettMeddelande(u"Räkenskapsåret sparades inte"_s));
    const Resultat r = las(u"SELECT Next1, Senast2 FROM nummerserier WHERE clientid = ? AND Serienamn = ?"_s,
                           {u"FIRMA"_s, u"Nästa verifnummer 2010"_s});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.tal(0, u"Next1"_s), 312);
    EXPECT_EQ(r.text(0, u"Senast2"_s), u"2010-01-01 2010-12-31"_s);
}

} // namespace
