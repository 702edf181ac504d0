// The routine register in the company's file and the whole price-file import on the database, driven as
// the user does: file dialog, check question, warnings and the window.
#include "core/fonster/about.h"
#include "core/fonster/fonster.h"
#include "importmiljo.h"
#include "imports/fonster/importfonster.h"
#include "imports/fonster/standardimport.h"
#include "imports/prisfil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RutinfilTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapaRutinfil(s());
    }
};

class PrisimportDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        skapatabell(s(), u"Produktreg"_s);
        skapaRutinfil(s());
    }
    // Number 1-8, name 9-38, base price in öre 39-45; list 1 and 2 from margins 30 and 25.
    Importrutin rutin() {
        Importrutin r = nyImportrutin();
        r.rutinnamn = u"Test"_s;
        r.pdnst = u"1"_s;
        r.pdnl = u"8"_s;
        r.pdnamnst = u"9"_s;
        r.pdnamnl = u"30"_s;
        r.gprisst = u"39"_s;
        r.gprisl = u"7"_s;
        r.prisore = true;
        r.Leverantor = u"Kabrin"_s;
        r.priscombo[1] = u"Från tg rutan"_s;
        r.Teckningsgrad[1] = u"30"_s;
        r.Teckningsgrad[2] = u"25"_s;
        for (int n = 3; n <= 7; ++n)
            r.priscombo[n] = u"0"_s;
        r.bearbetning = Bearbetning::Nyupplaggningar;
        return r;
    }
    QByteArray linje(const QByteArray& nr, const QByteArray& namn, int ore) {
        return kolumn(nr, 8) + kolumn(namn, 30) + QByteArray::number(ore).rightJustified(7, '0') + "\r\n";
    }
    QString prisfil(const QByteArray& innehall) {
        const QString vag = miljo->katalog() + u"/pris.asc"_s;
        skrivBytes(vag, innehall);
        return vag;
    }
    void produkt(const QString& nr, const Parametrar& v) {
        rad(u"Produktreg"_s,
            {u"Prodnummer"_s, u"Prodnamn"_s, u"Antal"_s, u"Inpris"_s, u"Utpris1"_s, u"Eankod"_s},
            Parametrar{nr} + v);
    }
    Resultat produkter() {
        return serverlasning(s(), u"SELECT * FROM Produktreg WHERE clientid = ? ORDER BY Prodnummer"_s,
                             {s().klientid});
    }
    struct Visning : Importvisning {
        QList<Radrutor> rader;
        void visaRad(const Radrutor& r, int med) override {
            if (med == 2) rader.append(r);
        }
        void forlopp(int, int) override {}
    } visning;
};

} // namespace

TEST_F(RutinfilTest, SparaLaddaOchListaRutiner) {
    EXPECT_TRUE(listaImportrutiner(s()).isEmpty());
    Importrutin r = nyImportrutin();
    kabrinPriser(r);
    r.Grundrab = u"12,5"_s;
    r.bearbetning = Bearbetning::Prisuppdatering;
    ASSERT_TRUE(sparaImportrutin(s(), r).ok);
    // A fresh window stores a blank prefix and 0 in an empty number box.
    Importrutin tom = nyImportrutin();
    tom.rutinnamn = u"Åhléns"_s;
    ASSERT_TRUE(sparaImportrutin(s(), tom).ok);
    EXPECT_EQ(listaImportrutiner(s()), (QStringList{u"Kabrin priser"_s, u"Åhléns"_s}));

    Importrutin l = nyImportrutin();
    ASSERT_TRUE(laddaImportrutin(s(), u"KABRIN PRISER"_s, l));
    EXPECT_EQ(l.rutinnamn, u"Kabrin priser"_s);
    EXPECT_EQ(l.filnamn, u"pcpris.asc"_s);
    EXPECT_EQ(l.gprisst, u"46"_s);
    EXPECT_EQ(l.Grundrab, u"12,5"_s);
    EXPECT_EQ(l.Teckningsgrad[4], u"0"_s); // an empty number box loads as 0
    EXPECT_TRUE(l.prisore);
    EXPECT_EQ(l.bearbetning, Bearbetning::Prisuppdatering);
    EXPECT_EQ(l.priscombo[4], u"0"_s);
    EXPECT_EQ(l.Leverantor, u"Kabrin"_s);
    ASSERT_TRUE(laddaImportrutin(s(), u"åhléns"_s, l));
    EXPECT_EQ(l.prefix, u" "_s);
    EXPECT_EQ(l.Teckningsgrad[1], u"0"_s);
    EXPECT_EQ(l.bearbetning, Bearbetning::Nyupplaggningar);

    // A name differing only in case overwrites the routine and stores the name as typed.
    r.rutinnamn = u"KABRIN priser"_s;
    r.Leverantor = u"Ny"_s;
    ASSERT_TRUE(sparaImportrutin(s(), r).ok);
    EXPECT_EQ(listaImportrutiner(s()), (QStringList{u"KABRIN priser"_s, u"Åhléns"_s}));
    // A number box holding letters stores nothing.
    r.gprisst = u"x"_s;
    EXPECT_FALSE(sparaImportrutin(s(), r).ok);
    ASSERT_TRUE(laddaImportrutin(s(), u"kabrin priser"_s, l));
    EXPECT_EQ(l.gprisst, u"46"_s);
    EXPECT_FALSE(laddaImportrutin(s(), u"Finns inte"_s, l));
}

TEST_F(RutinfilTest, GrupprabattOchSaknadFil) {
    {
        Filanslutning f(foretagsfilvag(s()), true, 1000);
        QSqlQuery(f.db()).exec(u"INSERT INTO Grundprisreg VALUES ('Kabrin priser', 'LV', 12.5)"_s);
    }
    EXPECT_EQ(hamtagrundrabatt(s(), u"kabrin PRISER"_s, u"lv"_s), 12.5);
    EXPECT_EQ(hamtagrundrabatt(s(), u"Kabrin priser"_s, u"XX"_s), 0.0);
    // No file: it is made with its tables, and a routine without group discounts gets none.
    QFile::remove(foretagsfilvag(s()));
    const Grupprabatter g = lasGrupprabatter(s(), u"Kabrin priser"_s);
    EXPECT_TRUE(g.ok) << qPrintable(g.fel);
    EXPECT_EQ(g.av(u"LV"_s), 0.0);
    // A database name that names no file in the folder data: nothing is stored, and the message says why.
    s().databasnamn = u"../ut"_s;
    Importrutin r = nyImportrutin();
    r.rutinnamn = u"X"_s;
    const auto f = sparaImportrutin(s(), r);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.fel.contains(u"../ut"_s)) << qPrintable(f.fel);
}

TEST_F(RutinfilTest, NyInstallationFarRutinfilenNarEnRutinSparas) {
    // A new workstation: no folder data and no database name yet.
    QDir(s().programkatalog + u"/data"_s).removeRecursively();
    const QString databas = s().databasnamn;
    s().databasnamn.clear();
    const QString fil = s().programkatalog + u"/data/Brisko.mdb"_s;
    s().behorighetsniva = 1;
    dialogtest::rensaVisade();
    auto* w = new Standardimport(s());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QApplication::processEvents();
    QTest::keyClick(w->rutinnamn->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(w->Spara, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList());
    ASSERT_TRUE(QFileInfo::exists(fil));
    EXPECT_EQ(QFileInfo(fil).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(listaImportrutiner(s()), QStringList{u"Kabrin priser"_s});
    Importrutin l = nyImportrutin();
    ASSERT_TRUE(laddaImportrutin(s(), u"Kabrin priser"_s, l));
    EXPECT_EQ(l.gprisst, u"46"_s);
    EXPECT_TRUE(lasGrupprabatter(s(), l.rutinnamn).ok);
    w->close();
    s().databasnamn = databas;
}

TEST_F(PrisimportDb, KontrollpassOchImportAvHelaFilen) {
    produkt(u"ab12"_s, {u"Gammalt namn"_s, 12, 50, 90, u"7310000000001"_s});
    const QString fil = prisfil(linje("ab12", "F\xe4rg vit", 10000) + linje("NY1", "", 7000) +
                                linje("DYR", "Dyr", 7000).replace("0007000", "abcdefg") +
                                linje("SIST", "Sista", 35000).chopped(2));
    dialogtest::svaraFil(fil);
    dialogtest::svaraNej(); // line 1 checked
    dialogtest::svaraJa();  // line 2: the check is done
    const Importutfall u = korPrisimport(s(), rutin(), {}, visning);
    ASSERT_EQ(u.fel, QString());
    EXPECT_EQ(u.lasta, 4);
    EXPECT_EQ(u.andrade, 1);
    EXPECT_EQ(u.nya, 2);
    EXPECT_EQ(u.vagrade, 1);
    EXPECT_EQ(visning.rader.size(), 2);
    EXPECT_EQ(visning.rader[0].Prodnr, u"AB12"_s);
    // The refused line is told of in the message at the end, with its line number, and nowhere before.
    const QList<dialogtest::Visat> visat = dialogtest::visade();
    ASSERT_FALSE(visat.isEmpty());
    EXPECT_EQ(visat.last().typ, u"meddelandeMedLista"_s);
    EXPECT_TRUE(visat.last().text.startsWith(u"Importen är klar."_s)) << visat.last().text.toStdString();
    EXPECT_TRUE(visat.last().text.endsWith(u"\nRad 3: Inpris större än utpris på DYR"_s))
        << visat.last().text.toStdString();
    for (const dialogtest::Visat& v : visat.first(visat.size() - 1))
        EXPECT_FALSE(v.text.contains(u"DYR"_s)) << v.text.toStdString();

    const Resultat p = produkter();
    ASSERT_EQ(p.antal(), 3);
    // The stored product: new prices and name, stock and EAN code as they were.
    EXPECT_EQ(p.text(0, u"Prodnummer"_s).trimmed(), u"AB12"_s);
    EXPECT_EQ(p.text(0, u"Prodnamn"_s).trimmed(), u"Färg vit"_s);
    EXPECT_EQ(p.tal(0, u"Antal"_s), 12);
    EXPECT_EQ(p.text(0, u"Eankod"_s).trimmed(), u"7310000000001"_s);
    EXPECT_EQ(p.belopp(0, u"Inpris"_s), Money::kronor(100));
    EXPECT_EQ(p.belopp(0, u"Utpris1"_s), Money::franRa(1428600));
    EXPECT_EQ(p.text(0, u"Komment1"_s).trimmed(), u"2010-06-18 prisändrad"_s);
    EXPECT_EQ(p.text(0, u"Leverantor"_s).trimmed(), u"Kabrin"_s);
    EXPECT_EQ(p.text(0, u"Bestallningsnummer"_s).trimmed(), u"ab12"_s);
    // A new product; the last line has no line end and is imported too.
    EXPECT_EQ(p.text(1, u"Prodnummer"_s).trimmed(), u"NY1"_s);
    EXPECT_EQ(p.belopp(1, u"Utpris2"_s), Money::franRa(933300));
    EXPECT_EQ(p.tal(1, u"Antal"_s), 0);
    EXPECT_EQ(p.text(1, u"Konto"_s).trimmed(), QString());
    EXPECT_EQ(p.text(2, u"Prodnummer"_s).trimmed(), u"SIST"_s);
    EXPECT_EQ(p.belopp(2, u"Inpris"_s), Money::kronor(350));
}

TEST_F(PrisimportDb, NejTillSistaOchAvbrytSkriverIngenting) {
    const QString fil = prisfil(linje("A1", "A", 100) + linje("A2", "B", 100));
    dialogtest::svaraFil(fil);
    dialogtest::svaraNej();
    dialogtest::svaraNej();
    korPrisimport(s(), rutin(), {}, visning);
    dialogtest::svaraFil(fil);
    korPrisimport(s(), rutin(), {}, visning); // Cancel at the first question
    EXPECT_EQ(produkter().antal(), 0);
    // No file chosen: nothing happens.
    const Importutfall u = korPrisimport(s(), rutin(), {}, visning);
    EXPECT_EQ(u.lasta, 0);
}

TEST_F(PrisimportDb, PrisuppdateringRorBaraKandaProdukter) {
    produkt(u"A1"_s, {u"Ett"_s, 5, 10, 20, QString()});
    Importrutin r = rutin();
    r.bearbetning = Bearbetning::Prisuppdatering;
    r.priscombo[1] = u"Oförändrad tg"_s;
    const Importutfall u = importeraRader(
        s(), r, startrutor(r, {}),
        {QString::fromLatin1(linje("a1", "", 1500)), QString::fromLatin1(linje("B2", "Två", 100))});
    EXPECT_EQ(u.andrade, 1);
    EXPECT_EQ(u.nya, 0);
    EXPECT_EQ(u.ejIRegistret, 1);
    const Resultat p = produkter();
    ASSERT_EQ(p.antal(), 1);
    // The old margin of 50 % on the new purchase price 15.
    EXPECT_EQ(p.belopp(0, u"Utpris1"_s), Money::kronor(30));
    EXPECT_EQ(p.text(0, u"Prodnamn"_s).trimmed(), u"Ett"_s); // an empty name keeps the stored one
}

TEST_F(PrisimportDb, TjugotusenRaderIEnTransaktion) {
    // A file of the size suppliers send, half of it products already in the register, one number twice.
    Transaktion t(s());
    for (int i = 0; i < 10000; i += 2)
        produkt(u"P%1"_s.arg(i, 6, 10, QChar(u'0')), {u"Gammal"_s, 7, 1, 2, QString()});
    t.commit();
    QStringList rader;
    for (int i = 0; i < 20000; ++i)
        rader << QString::fromLatin1(
            linje("P" + QByteArray::number(i).rightJustified(6, '0'), "Ny", 1000 + i));
    rader << QString::fromLatin1(linje("P000000", "Igen", 5000));
    Importrutin r = rutin();
    const Importutfall u = importeraRader(s(), r, startrutor(r, {}), rader);
    ASSERT_EQ(u.fel, QString());
    EXPECT_EQ(u.andrade, 5001);
    EXPECT_EQ(u.nya, 15000);
    const Resultat n = serverlasning(s(), u"SELECT COUNT(*) AS n, SUM(Antal) AS antal FROM Produktreg"_s);
    EXPECT_EQ(n.heltal(0, u"n"_s), 20000);
    EXPECT_EQ(n.tal(0, u"antal"_s), 5000 * 7);
    const Resultat p =
        serverlasning(s(), u"SELECT Prodnamn, Inpris FROM Produktreg WHERE clientid = ? AND Prodnummer = ?"_s,
                      {s().klientid, u"P000000"_s});
    EXPECT_EQ(p.text(0, u"Prodnamn"_s).trimmed(), u"Igen"_s);
    EXPECT_EQ(p.belopp(0, u"Inpris"_s), Money::kronor(50));
}

// The products are written a batch at a time: at the edges of a batch (the embedded database's 500 rows,
// a server's 2,000) the register ends as line-by-line writing leaves it. Every third number is stored (in
// lower case, with stock and EAN code of its own); one new number comes again within its batch and the
// first number again at the end of the file, and the later line wins.
TEST_F(PrisimportDb, SatsvisSkrivningGerSammaRaderSomRadForRad) {
    for (const int antal : {1, 500, 501, 2001}) {
        SCOPED_TRACE(antal);
        serverskrivning(s(), u"DELETE FROM Produktreg"_s);
        auto nr = [](int i) { return "P" + QByteArray::number(i).rightJustified(5, '0'); };
        int lagrade = 0;
        {
            Transaktion t(s());
            for (int i = 0; i < antal; i += 3, ++lagrade)
                produkt(QString::fromLatin1(nr(i)).toLower(), {u"Gammal"_s, 7, 1, 2, u"E%1"_s.arg(i)});
            t.commit();
        }
        QStringList rader;
        for (int i = 0; i < antal; ++i) {
            rader << QString::fromLatin1(linje(nr(i), "Ny " + QByteArray::number(i), 1000 + i));
            if (i == 2) rader << QString::fromLatin1(linje(nr(1), "Igen 1", 3000));
        }
        rader << QString::fromLatin1(linje(nr(0), "Igen 0", 4000));
        const Importrutin r = rutin();
        const Importutfall u = importeraRader(s(), r, startrutor(r, {}), rader);
        ASSERT_EQ(u.fel, QString());
        EXPECT_EQ(u.nya, antal - lagrade);
        EXPECT_EQ(u.andrade, lagrade + 1 + (antal > 2 ? 1 : 0));
        const Resultat p = produkter();
        ASSERT_EQ(p.antal(), antal);
        for (int i = 0; i < antal; ++i) {
            const bool fanns = i % 3 == 0;
            ASSERT_EQ(p.text(i, u"Prodnummer"_s).trimmed(), QString::fromLatin1(nr(i))) << i;
            const QString namn =
                i == 0 ? u"Igen 0"_s : (i == 1 && antal > 2 ? u"Igen 1"_s : u"Ny %1"_s.arg(i));
            EXPECT_EQ(p.text(i, u"Prodnamn"_s).trimmed(), namn) << i;
            const int ore = i == 0 ? 4000 : (i == 1 && antal > 2 ? 3000 : 1000 + i);
            EXPECT_EQ(p.belopp(i, u"Inpris"_s), Money::franRa(int64_t(ore) * 100)) << i;
            EXPECT_EQ(p.tal(i, u"Antal"_s), fanns ? 7 : 0) << i;
            EXPECT_EQ(p.text(i, u"Eankod"_s).trimmed(), fanns ? u"E%1"_s.arg(i) : QString()) << i;
        }
    }
}

// Bytes no text field can hold: a NUL in a name becomes a blank and the line is stored on both backends; a
// UTF-16 file's lines are refused with the run's own warning; a line that the database still refuses is
// left out with a message of its own, never the server's text, and the rest of the file is stored.
TEST_F(PrisimportDb, StyrteckenBlirBlankaOchEnOmojligRadVagras) {
    const auto varningar = [](const Importutfall& u) {
        QStringList t;
        for (const Vagradrad& v : u.vagradeRader)
            t << v.meddelande;
        return t;
    };
    const Importrutin r = rutin();

    QByteArray nul = linje("N1", QByteArray("Ab\0\0cd\x01", 7), 10000);
    const Importutfall a = importeraRader(s(), r, startrutor(r, {}), prisfilrader(nul));
    ASSERT_EQ(a.fel, QString());
    EXPECT_EQ(a.nya, 1);
    ASSERT_EQ(produkter().antal(), 1);
    EXPECT_EQ(produkter().text(0, u"Prodnamn"_s).trimmed(), u"Ab  cd"_s);

    const QString utf16 = QString::fromLatin1(linje("U1", "Namn", 10000) + linje("U2", "Namn", 20000));
    QByteArray bytes("\xff\xfe", 2);
    bytes += QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    const Importutfall b = importeraRader(s(), r, startrutor(r, {}), prisfilrader(bytes));
    EXPECT_EQ(b.fel, QString());
    EXPECT_EQ(b.nya, 0);
    EXPECT_EQ(b.vagrade, 2); // what follows the last line feed is a lone NUL: a blank line, passed over
    EXPECT_EQ(varningar(b).size(), 2);
    for (const QString& v : varningar(b))
        EXPECT_TRUE(v.startsWith(u"Inpris större än utpris på "_s)) << v.toStdString();

    // The database refuses one product number.
    if (miljo->backend() == Backend::PostgreSQL) {
        miljo->kor(
            u"CREATE FUNCTION sparr() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.Prodnummer = 'SPARR' THEN RAISE EXCEPTION 'spärrad rad'; END IF; RETURN NEW; END $$"_s);
        miljo->kor(
            u"CREATE TRIGGER sparr BEFORE INSERT ON Produktreg FOR EACH ROW EXECUTE FUNCTION sparr()"_s);
    } else {
        miljo->kor(u"CREATE TRIGGER sparr BEFORE INSERT ON Produktreg WHEN NEW.Prodnummer = 'SPARR' "
                   "BEGIN SELECT RAISE(ABORT, 'spärrad rad'); END"_s);
    }
    const Importutfall c =
        importeraRader(s(), r, startrutor(r, {}),
                       prisfilrader(linje("N1", "Nytt namn", 10000) + linje("SPARR", "X", 10000) +
                                    linje("N2", "Två", 10000)));
    EXPECT_EQ(c.fel, QString());
    EXPECT_TRUE(c.skrivet);
    EXPECT_EQ(c.andrade, 1);
    EXPECT_EQ(c.nya, 1);
    EXPECT_EQ(c.vagrade, 1);
    EXPECT_EQ(varningar(c),
              QStringList{u"Raden med produktnummer SPARR kan inte sparas och importerades inte."_s});
    ASSERT_EQ(c.vagradeRader.size(), 1);
    EXPECT_EQ(c.vagradeRader[0].rad, 2);
    const Resultat p = produkter();
    ASSERT_EQ(p.antal(), 2);
    EXPECT_EQ(p.text(0, u"Prodnamn"_s).trimmed(), u"Nytt namn"_s);
    EXPECT_EQ(p.text(1, u"Prodnummer"_s).trimmed(), u"N2"_s);
}

// A second run in the same window starts from the routine's values, not from the last line of the first:
// a routine without name and base-price fields leaves a new product without them, and Spara stores the
// routine's base discount, not the one the last line worked out.
TEST_F(PrisimportDb, VarjeKorningBorjarFranRutinensVarden) {
    s().behorighetsniva = 2;
    Standardimport w(s());
    Importrutin r = rutin();
    r.Grundrab = u"12,5"_s;
    w.visaRutin(r);
    dialogtest::svaraFil(prisfil(linje("X1", "Namn X", 10000) + linje("X2", "Namn X", 10000)));
    dialogtest::svaraJa();
    w.starta->click();
    // The window shows the last line handled.
    EXPECT_EQ(w.Prodnamn->text().trimmed(), u"Namn X"_s);
    EXPECT_EQ(w.Grundpris->text(), u"100,00"_s);
    EXPECT_EQ(w.Grundrab->text(), u"0,0"_s);

    w.Spara->click();
    Importrutin sparad;
    ASSERT_TRUE(laddaImportrutin(s(), u"Test"_s, sparad));
    EXPECT_EQ(sparad.Grundrab, u"12,5"_s);

    // The same routine without the name and base-price fields, the purchase price from the file instead.
    w.pdnamnst->clear();
    w.pdnamnl->clear();
    w.gprisst->clear();
    w.gprisl->clear();
    w.inprst->setText(u"39"_s);
    w.inprl->setText(u"7"_s);
    dialogtest::svaraFil(prisfil(linje("G0", "", 5000) + linje("G1", "", 7000)));
    dialogtest::svaraJa();
    w.starta->click();
    const Resultat p = serverlasning(
        s(), u"SELECT Prodnamn, Grundpris, Grundprisrab, Inpris FROM Produktreg WHERE Prodnummer = ?"_s,
        {u"G1"_s});
    ASSERT_EQ(p.antal(), 1);
    EXPECT_EQ(p.text(0, u"Prodnamn"_s).trimmed(), QString());
    EXPECT_EQ(p.belopp(0, u"Grundpris"_s), Money());
    EXPECT_EQ(p.tal(0, u"Grundprisrab"_s), 12.5);
    EXPECT_EQ(p.belopp(0, u"Inpris"_s), Money::kronor(70));
}

// A routine from which no line can get a purchase price (no position for the purchase price nor for the base
// price, and no base price in the box) is stopped before the file is chosen, with the cause: it is not run
// to refuse every line as if its price were too high.
TEST_F(PrisimportDb, RutinSomInteLaserNagotInprisStoppasMedOrsaken) {
    s().behorighetsniva = 2;
    Standardimport w(s());
    w.show();
    QApplication::processEvents();
    Importrutin r = rutin();
    r.gprisst.clear();
    r.gprisl.clear();
    w.visaRutin(r);
    w.Grundpris->clear();
    w.Inpris->clear();
    dialogtest::rensaVisade();
    dialogtest::svaraFil(prisfil(linje("1001", "Ett", 10000)));
    dialogtest::svaraJa();
    QTest::mouseClick(w.starta, Qt::LeftButton);
    EXPECT_EQ(dialogtest::visadeTexter(),
              QStringList{u"Rutinen läser inget inpris: den saknar startposition och längd både för inpris och "
                          "för grundpris."_s});
    EXPECT_EQ(produkter().antal(), 0);
    // With a base price typed in its box every line takes that as its purchase price.
    dialogtest::aterstall();
    dialogtest::svaraFil(prisfil(linje("1001", "Ett", 10000)));
    dialogtest::svaraJa();
    Radrutor rutor;
    rutor.Grundpris = u"80"_s;
    const Importutfall u = korPrisimport(s(), r, rutor, visning);
    EXPECT_EQ(u.fel, QString());
    EXPECT_EQ(u.nya, 1);
    ASSERT_EQ(produkter().antal(), 1);
    EXPECT_EQ(produkter().belopp(0, u"Inpris"_s), Money::kronor(80));
}

// Empty and blank lines (a line end alone, a CR, blanks, an end-of-file mark) hold no product: they are passed
// over in the check pass and in the import, in both modes, and are neither refused nor counted as products
// missing from the register. The lines around them keep their own line numbers.
TEST_F(PrisimportDb, TommaRaderHoppasOver) {
    const QByteArray fil = "\r\n" + linje("T1", "Ett", 10000) + "\n" + kolumn("", 45) + "\r\n" +
                           linje("T2", "Två", 20000) + kolumn("T3", 45) + "\r\n\x1a";
    const QStringList rader = prisfilrader(fil);
    ASSERT_EQ(rader.size(), 7);
    Importrutin r = rutin();
    const Importutfall ny = importeraRader(s(), r, startrutor(r, {}), rader);
    EXPECT_EQ(ny.fel, QString());
    EXPECT_EQ(ny.nya, 2);
    ASSERT_EQ(ny.vagradeRader.size(), 1);
    EXPECT_EQ(ny.vagradeRader[0].rad, 6);
    EXPECT_EQ(ny.vagradeRader[0].meddelande, u"Inpris större än utpris på T3"_s);
    EXPECT_EQ(ny.tomma, 4);

    r.bearbetning = Bearbetning::Prisuppdatering;
    r.priscombo[1] = u"Oförändrad tg"_s;
    const Importutfall upp = importeraRader(s(), r, startrutor(r, {}), rader);
    EXPECT_EQ(upp.andrade, 2);
    EXPECT_EQ(upp.ejIRegistret, 1); // T3
    EXPECT_EQ(upp.vagrade, 0);
    EXPECT_EQ(upp.tomma, 4);

    // The run: the first line shown is T1, and the summary tells of the blank lines.
    dialogtest::rensaVisade();
    dialogtest::svaraFil(prisfil(fil));
    dialogtest::svaraJa();
    const Importutfall u = korPrisimport(s(), rutin(), {}, visning);
    ASSERT_EQ(visning.rader.size(), 1);
    EXPECT_EQ(visning.rader[0].Prodnr, u"T1"_s);
    EXPECT_EQ(u.lasta, 7);
    EXPECT_EQ(u.andrade, 2);
    EXPECT_EQ(u.vagrade, 1);
    ASSERT_FALSE(dialogtest::visade().isEmpty());
    const QString slut = dialogtest::visade().last().text;
    EXPECT_TRUE(slut.contains(u"\nTomma rader som hoppades över: 4"_s)) << slut.toStdString();
    EXPECT_TRUE(slut.endsWith(u"\nRad 6: Inpris större än utpris på T3"_s)) << slut.toStdString();
}

TEST_F(PrisimportDb, FonstretOppnasFranInstallningarnasMeny) {
    registreraImportfonster();
    s().behorighetsniva = 1;
    About a(s());
    a.stdimp->trigger();
    auto* w = qobject_cast<Standardimport*>(oppetFonster(u"Standardimport"_s, s()));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titel->text(), u"Brisko2010 - Importparametrar"_s);
    EXPECT_EQ(w->inpriscombo->currentText(), u"Från fil"_s);
    EXPECT_EQ(w->kontocombo->currentText(), u"Från rutan"_s);
    EXPECT_EQ(w->priscombo[7]->count(), 6);
    EXPECT_EQ(w->prefix->text(), u" "_s);
    EXPECT_FALSE(w->Prisuppdatering->isChecked() || w->Nyupplaggningar->isChecked());

    // Enter in the routine name applies the preset, a save stores it, a pick loads it.
    w->rutinnamn->setEditText(u"Annat"_s);
    QTest::keyClick(w->rutinnamn->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->rutinnamn->currentText(), u"Kabrin priser"_s);
    EXPECT_TRUE(w->prisoreoption->isChecked());
    EXPECT_EQ(w->Teckningsgrad[2]->text(), u"25"_s);
    QTest::mouseClick(w->Spara, Qt::LeftButton);
    w->pdnst->setText(u"99"_s);
    w->rutinnamn_Click(u"kabrin priser"_s);
    EXPECT_EQ(w->pdnst->text(), u"1"_s);
    EXPECT_TRUE(w->Nyupplaggningar->isChecked());

    // The entry cleaning of the number boxes.
    QTest::keyClicks(w->vikt, u"12.5kg"_s);
    EXPECT_EQ(w->vikt->text(), u"12,5"_s);
    w->vikt->clear();
    QTest::keyClicks(w->vikt, u"100*"_s);
    EXPECT_EQ(w->vikt->text(), u"80"_s);
    w->Prisfaktor->clear();
    QTest::keyClicks(w->Prisfaktor, u"1.5"_s);
    EXPECT_EQ(w->Prisfaktor->text(), u"1.5"_s); // Antal empty: left as typed
    QTest::keyClicks(w->Antal, u"3"_s);
    w->Prisfaktor->clear();
    QTest::keyClicks(w->Prisfaktor, u"1.5x"_s);
    EXPECT_EQ(w->Prisfaktor->text(), u"1,5"_s);
    w->close();
}

TEST_F(PrisimportDb, FonstretKorImportenOchVagrarObehoriga) {
    s().behorighetsniva = 2;
    auto* w = new Standardimport(s());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    w->visaRutin(rutin());
    dialogtest::svaraFil(prisfil(linje("F1", "Fönster", 10000)));
    dialogtest::svaraJa();
    QTest::mouseClick(w->starta, Qt::LeftButton);
    EXPECT_EQ(w->Prodnr->text(), u"F1"_s);
    EXPECT_EQ(w->med->text(), u"0"_s);
    EXPECT_EQ(produkter().antal(), 1);
    w->close();

    dialogtest::rensaVisade();
    s().behorighetsniva = 3;
    auto* v = new Standardimport(s());
    v->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> vakt(v);
    v->show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Behörighet saknas !!"_s});
    EXPECT_TRUE(vakt.isNull() || !vakt->isVisible());
}

// A price file saved as UTF-8, with or without a byte-order mark, keeps its names and its positions
// (counted in characters); the old code pages read as before, behind a byte-order mark too. Neither the
// mark nor a replacement character is stored anywhere in the row.
TEST_F(PrisimportDb, EnUtf8FilBeharSinaNamn) {
    const auto utf8linje = [](const QString& nr, const QString& namn, int ore) {
        return (nr.leftJustified(8, u' ') + namn.leftJustified(30, u' ') +
                QString::number(ore).rightJustified(7, u'0') + u"\r\n"_s)
            .toUtf8();
    };
    const QString farg = u"Färg åö"_s, asa = u"Åsa ÄÖ"_s;
    const Money hundra = Money::kronor(100);
    struct Vantad {
        QString prodnr, prodnamn;
        Money inpris;
    };
    const struct {
        const char* namn;
        QByteArray fil;
        QList<Vantad> produkter;
    } fall[] = {
        {"UTF-8 med BOM", "\xEF\xBB\xBF" + utf8linje(u"U1"_s, farg, 10000), {{u"U1"_s, farg, hundra}}},
        {"UTF-8 utan BOM", utf8linje(u"U2"_s, farg, 10000), {{u"U2"_s, farg, hundra}}},
        {"UTF-8 med BOM, bara ASCII",
         "\xEF\xBB\xBF" + utf8linje(u"U3"_s, u"Farg ao"_s, 10000),
         {{u"U3"_s, u"Farg ao"_s, hundra}}},
        {"kodsida 850", linje("D1", "F\x84rg \x86\x94", 10000), {{u"D1"_s, farg, hundra}}},
        {"Windows-1252", linje("W1", "F\xe4rg \xe5\xf6", 10000), {{u"W1"_s, farg, hundra}}},
        // The mark says UTF-8, the bytes are Windows-1252 or the DOS code page.
        {"BOM med Windows-1252",
         "\xEF\xBB\xBF" + linje("B1", "F\xe4rg \xe5\xf6", 123) + linje("B2", "\xc5sa \xc4\xd6", 20000),
         {{u"B1"_s, farg, Money::franRa(12300)}, {u"B2"_s, asa, Money::kronor(200)}}},
        {"BOM med kodsida 850",
         "\xEF\xBB\xBF" + linje("B3", "\x8fsa \x8e\x99", 4550),
         {{u"B3"_s, asa, Money::franRa(455000)}}},
    };
    s().behorighetsniva = 2;
    auto* w = new Standardimport(s());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QApplication::processEvents();
    w->visaRutin(rutin());
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        serverskrivning(s(), u"DELETE FROM Produktreg"_s);
        dialogtest::svaraFil(prisfil(f.fil));
        dialogtest::svaraJa();
        QTest::mouseClick(w->starta, Qt::LeftButton);
        const Resultat p = produkter();
        ASSERT_EQ(p.antal(), f.produkter.size());
        for (int i = 0; i < p.antal(); ++i) {
            const Vantad& v = f.produkter[i];
            EXPECT_EQ(p.text(i, u"Prodnummer"_s).trimmed(), v.prodnr);
            EXPECT_EQ(p.text(i, u"Bestallningsnummer"_s).trimmed(), v.prodnr);
            EXPECT_EQ(p.text(i, u"Prodnamn"_s).trimmed(), v.prodnamn);
            EXPECT_EQ(p.belopp(i, u"Inpris"_s), v.inpris);
            for (const QString& k : p.kolumner()) {
                const QString t = p.text(i, k);
                EXPECT_FALSE(t.contains(QChar(0xFFFD)) || t.contains(QChar(0xFEFF))) << k.toStdString();
            }
        }
    }
    w->close();
}

// A file whose lines are nearly all refused: the run asks nothing line by line and ends with one message
// that lists every refused line, with its line number and its own message, under the summary.
TEST_F(PrisimportDb, ManyaVagradeRaderVisasIEnListaEfterKorningen) {
    constexpr int antal = 20000;
    QByteArray fil;
    QStringList vantade;
    for (int i = 1; i <= antal; ++i) {
        const QByteArray nr = "V" + QByteArray::number(i).rightJustified(5, '0');
        if (i % 1000 == 0) {
            fil += linje(nr, "Bra", 10000);
            continue;
        }
        fil += kolumn(nr, 8) + kolumn("Dyr", 30) + "abcdefg\r\n"; // a price that is no number
        vantade << u"Rad %1: Inpris större än utpris på %2"_s.arg(i).arg(QString::fromLatin1(nr));
    }
    s().behorighetsniva = 2;
    Standardimport w(s());
    w.show();
    QApplication::processEvents();
    w.visaRutin(rutin());
    dialogtest::rensaVisade();
    dialogtest::svaraFil(prisfil(fil));
    dialogtest::svaraJa(); // the check is done at the first line
    QTest::mouseClick(w.starta, Qt::LeftButton);

    const QList<dialogtest::Visat> visat = dialogtest::visade();
    QStringList typer;
    for (const dialogtest::Visat& v : visat)
        typer << v.typ;
    ASSERT_EQ(typer, (QStringList{u"oppnaFil"_s, u"jaNejAvbryt"_s, u"meddelandeMedLista"_s}));
    QStringList rader = visat.last().text.split(u'\n');
    EXPECT_EQ(rader.first(), u"Importen är klar."_s);
    EXPECT_TRUE(rader.contains(u"Rader som inte importerades: %1"_s.arg(vantade.size())));
    EXPECT_EQ(rader.mid(rader.size() - vantade.size()), vantade);
    EXPECT_EQ(produkter().antal(), antal / 1000);
}

TEST_F(PrisimportDb, FaltUtanKallaBehallerDetLagradeOchNyProduktFarRutorna) {
    rad(u"Produktreg"_s,
        {u"Prodnummer"_s, u"Prodnamn"_s, u"Enhet"_s, u"Produktgrupp"_s, u"Konto"_s, u"Antiforpack"_s,
         u"Prisfaktor"_s, u"Inpris"_s, u"Utpris1"_s},
        {u"A1"_s, u"Ett"_s, u"L"_s, u"MÅL"_s, u"3011"_s, u"6"_s, 2.0, 5, 10});
    const QString fil =
        prisfil(kolumn("A1", 8) + "0001000" + "0001500\n" + kolumn("N1", 8) + "0000100" + "0000150\n");
    auto* w = new Standardimport(s());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QApplication::processEvents();
    // The window's own source choices; only the number and the two prices have positions.
    const std::pair<QLineEdit*, const char*> positioner[] = {{w->pdnst, "1"},      {w->pdnl, "8"},
                                                             {w->gprisst, "9"},    {w->gprisl, "7"},
                                                             {w->utpris1st, "16"}, {w->utpris1l, "7"}};
    for (const auto& [ruta, text] : positioner)
        QTest::keyClicks(ruta, QString::fromLatin1(text));
    const Resultat fore = produkter();
    const QStringList orort{u"Enhet"_s, u"Produktgrupp"_s, u"Konto"_s, u"Antiforpack"_s};

    QTest::mouseClick(w->Prisuppdatering, Qt::LeftButton);
    dialogtest::svaraFil(fil);
    dialogtest::svaraJa();
    QTest::mouseClick(w->starta, Qt::LeftButton);
    Resultat p = produkter();
    ASSERT_EQ(p.antal(), 1);
    EXPECT_EQ(p.belopp(0, u"Utpris1"_s), Money::kronor(1500));
    for (const QString& k : orort)
        EXPECT_EQ(p.text(0, k).trimmed(), fore.text(0, k).trimmed()) << k.toStdString();
    EXPECT_EQ(p.tal(0, u"Prisfaktor"_s), 2.0);

    // New products: a new one takes the routine's boxes; the stored one keeps what "Från fil" without a
    // position does not give, and takes the account the box now holds.
    QTest::mouseClick(w->Nyupplaggningar, Qt::LeftButton);
    for (const auto& [ruta, text] :
         {std::pair{w->Enhet, u"ST"_s}, std::pair{w->Prodgrl, u"GRP"_s}, std::pair{w->Konto, u"3050"_s}}) {
        ruta->clear();
        QTest::keyClicks(ruta, text);
    }
    dialogtest::svaraFil(fil);
    dialogtest::svaraJa();
    QTest::mouseClick(w->starta, Qt::LeftButton);
    p = produkter();
    ASSERT_EQ(p.antal(), 2);
    EXPECT_EQ(p.text(0, u"Enhet"_s).trimmed(), u"L"_s);
    EXPECT_EQ(p.text(0, u"Produktgrupp"_s).trimmed(), u"MÅL"_s);
    EXPECT_EQ(p.text(0, u"Konto"_s).trimmed(), u"3050"_s);
    EXPECT_EQ(p.text(0, u"Antiforpack"_s).trimmed(), u"6"_s);
    EXPECT_EQ(p.text(1, u"Prodnummer"_s).trimmed(), u"N1"_s);
    EXPECT_EQ(p.text(1, u"Enhet"_s).trimmed(), u"ST"_s);
    EXPECT_EQ(p.text(1, u"Produktgrupp"_s).trimmed(), u"GRP"_s);
    EXPECT_EQ(p.text(1, u"Konto"_s).trimmed(), u"3050"_s);
    EXPECT_EQ(p.text(1, u"Antiforpack"_s).trimmed(), u"1"_s);
    w->close();
}
