// The purchase window driven as the user drives it: opened from the order menu, a supplier typed, lines
// typed into the grid, saved, fetched by number, received into stock, printed, and the hand-overs of the
// product list and the alternative suppliers.
#include "core/fonster/fonster.h"
#include "core/fonster/ordermen.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "fonsterprov.h"
#include "inkopsmiljo.h"
#include "printing/utskriftsenhet.h"
#include "printing/utskrposition.h"
#include "products/fonster/altlev.h"
#include "products/fonster/prodlista.h"
#include "products/fonster/registrering.h"
#include "purchasing/fonster/bestallning.h"
#include "purchasing/fonster/bestallningsmodell.h"
#include "purchasing/fonster/registrering.h"
#include "purchasing/webborder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BestallningDb : public InkopDb {
protected:
    void SetUp() override {
        InkopDb::SetUp();
        registreraInkopsfonster();
        serie(1005);
        leverantor(u"Färgkompaniet"_s, {u"Adress1"_s, u"Stdlevdagar"_s, u"Vartkundnr"_s},
                   {u"Box 1"_s, 14, u"K-9"_s});
        leverantor(u"Penselmakarna"_s);
        produkt(u"ABC123"_s, u"Lack blank"_s, 10, 1, 3, {u"Bestallningsnummer"_s, u"Enhet"_s},
                {u"L-77"_s, u"st"_s});
        produkt(u"GRATIS"_s, u"Prov"_s, 0, 1, 0);
        produkt(u"P2"_s, u"Pensel"_s, 20, 2, 1);
    }
    void TearDown() override {
        delete w;
        w = nullptr;
        InkopDb::TearDown();
    }
    Bestallning& oppna() {
        w = new Bestallning(s());
        w->show();
        aktivera(w);
        return *w;
    }
    static void aktivera(QWidget* f) { visaAktivt(f); }
    // Another window of the program takes the focus, and the user comes back.
    void tillbaka() {
        QWidget annan;
        annan.show();
        aktivera(&annan);
        aktivera(w);
    }
    static void skriv(QLineEdit* e, const QString& text, bool enter = true) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        tangenter(e, text);
        if (enter) QTest::keyClick(e, Qt::Key_Return);
    }
    QLineEdit* ruta(const QString& namn) { return barn<QLineEdit>(*w, namn); }
    QTableView* grid() { return barn<QTableView>(*w, u"TDBGrid1"_s); }
    Bestallningsmodell* modell() { return barn<Bestallningsmodell>(*w, u"Data1"_s); }
    void klicka(const QString& namn) { QTest::mouseClick(barn<QPushButton>(*w, namn), Qt::LeftButton); }
    // Types into a grid cell as the user does: the cell opened, the text typed, Enter.
    void cell(int rad, int kolumn, const QString& text) {
        grid()->setFocus();
        grid()->setCurrentIndex(modell()->index(rad, kolumn));
        grid()->edit(grid()->currentIndex());
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QString visad(int rad, int kolumn) {
        return modell()->data(modell()->index(rad, kolumn), Qt::DisplayRole).toString();
    }
    QString summa() { return barn<QLabel>(*w, u"summaf"_s)->text(); }
    void ctrlDelete(int rad) {
        grid()->setFocus();
        grid()->setCurrentIndex(modell()->index(rad, BkProdnummer));
        QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    }
    // Order 1005 after a part delivery: ABC123 × 20 with 12 received and P2 × 50 with 30 received, both
    // "Klar"; an earlier version of it is replaced.
    void mottagen1005() {
        serverskrivning(s(), u"DELETE FROM bestallningsreg WHERE clientid = ? AND bestallningsID = ?"_s,
                        {s().klientid, u"1005"_s});
        const QStringList kolumner{u"bestallningsID"_s, u"Leverantor"_s, u"Ordning"_s,    u"Prodnummer"_s,
                                   u"Bestnummer"_s,     u"Prodnamn"_s,   u"Enhet"_s,      u"Antal"_s,
                                   u"Antlev"_s,         u"apris"_s,      u"Prisfaktor"_s, u"Status"_s};
        rad(u"bestallningsreg"_s, kolumner,
            {u"1005"_s, u"Färgkompaniet"_s, 1, u"ABC123"_s, u"L-77"_s, u"Lack blank"_s, u"st"_s, 20, 12, 10,
             1, u"Klar"_s});
        rad(u"bestallningsreg"_s, kolumner,
            {u"1005"_s, u"Färgkompaniet"_s, 2, u"P2"_s, u"P2"_s, u"Pensel"_s, QString(), 50, 30, 20, 2,
             u"Klar"_s});
    }
    // The stored lines of an order, one "product antal/antlev status" each.
    QStringList lagradeRader(const QString& nummer) {
        const Resultat r = lagrad(nummer);
        QStringList rader;
        for (int i = 0; i < r.antal(); ++i)
            rader << u"%1 %2 %3/%4 %5"_s.arg(QString::number(r.heltal(i, u"Ordning")),
                                             r.text(i, u"Prodnummer"), QString::number(r.tal(i, u"Antal")),
                                             QString::number(r.tal(i, u"Antlev")), r.text(i, u"Status"));
        return rader;
    }

    Bestallning* w = nullptr;
};

TEST_F(BestallningDb, OrdermenynOppnarFonstret) {
    Ordermen meny(s());
    meny.show();
    QTest::mouseClick(barn<QPushButton>(meny, u"prisregm"_s), Qt::LeftButton);
    QWidget* f = oppetFonster(u"Beställning"_s, s());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->objectName(), u"Beställning"_s);
    EXPECT_EQ(f->findChild<QLineEdit*>(u"bestnr"_s)->text(), u"1005"_s);
    EXPECT_FALSE(f->findChild<QPushButton*>(u"Franfil"_s)->isVisible());
    // The first typing is not lost: the window opens with the focus in a box.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus->window(), f);
    EXPECT_NE(qobject_cast<QLineEdit*>(fokus), nullptr) << qPrintable(fokus->objectName());
    delete f;
}

// A large order: the rows' headings and amounts show whole, and the window fits a 1280×800 screen.
TEST_F(BestallningDb, RubrikerOchStoraBeloppSynsHela) {
    produkt(u"DYR"_s, u"Lack 1000 l"_s, 12345.5, 1, 0, {u"Enhet"_s}, {u"st"_s});
    oppna();
    skriv(ruta(u"levnamn"_s), u"färg"_s);
    cell(0, BkProdnummer, u"DYR"_s);
    cell(0, BkAntal, u"1000"_s);
    EXPECT_EQ(visad(0, BkSumma), u"12 345 500,00"_s);
    EXPECT_EQ(kappadeKolumner(grid()), QStringList());
    // On a 1280×800 screen every column is in sight without scrolling.
    w->resize(rumPaLitenSkarm().width(), w->height());
    QApplication::processEvents();
    EXPECT_FALSE(grid()->horizontalScrollBar()->isVisible());
    EXPECT_LE(w->minimumSizeHint().height(), rumPaLitenSkarm().height());
    EXPECT_LE(w->height(), rumPaLitenSkarm().height());
}

TEST_F(BestallningDb, SkrivSparaHamtaOchLeverera) {
    oppna();
    EXPECT_EQ(barn<QPushButton>(*w, u"titel"_s)->text(), u"Brisko2010 - Beställning/Inleverans register"_s);
    skriv(ruta(u"levnamn"_s), u"färg"_s);
    EXPECT_EQ(ruta(u"levnamn"_s)->text(), u"Färgkompaniet"_s);
    EXPECT_EQ(ruta(u"adress1"_s)->text(), u"Box 1"_s);
    EXPECT_EQ(ruta(u"varkundnr"_s)->text(), u"K-9"_s);
    EXPECT_EQ(ruta(u"bestdatum"_s)->text(), u"2010-06-18"_s);
    QTest::mouseClick(barn<QPushButton>(*w, u"fram"_s), Qt::LeftButton);
    EXPECT_EQ(ruta(u"levnamn"_s)->text(), u"Penselmakarna"_s);
    QTest::mouseClick(barn<QPushButton>(*w, u"bak"_s), Qt::LeftButton);
    EXPECT_EQ(ruta(u"levnamn"_s)->text(), u"Färgkompaniet"_s);
    skriv(ruta(u"märkning"_s), u"Bygget"_s, false);

    cell(0, BkProdnummer, u"abc123"_s);
    EXPECT_EQ(visad(0, BkProdnummer), u"ABC123"_s);
    EXPECT_EQ(visad(0, BkBestnr), u"L-77"_s);
    EXPECT_EQ(visad(0, BkInpris), u"10,00"_s);
    EXPECT_EQ(visad(0, BkLev), u"1"_s);
    EXPECT_EQ(visad(0, BkSumma), u"10,00"_s);
    EXPECT_EQ(visad(0, BkBeraknadinlev), u"2010-07-02"_s);
    EXPECT_EQ(visad(0, BkStatus), u"Reg"_s);
    EXPECT_EQ(grid()->currentIndex().column(), int(BkAntal));
    EXPECT_EQ(summa(), u"10,00"_s);
    cell(0, BkAntal, u"5"_s);
    EXPECT_EQ(visad(0, BkSumma), u"50,00"_s);
    EXPECT_EQ(visad(0, BkLev), u"5"_s);
    EXPECT_EQ(grid()->currentIndex().row(), 1);
    EXPECT_EQ(grid()->currentIndex().column(), int(BkProdnummer));

    dialogtest::rensaVisade();
    cell(1, BkProdnummer, u"FINNSINTE"_s);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Produkten finns inte registrerad !!!"_s});
    EXPECT_EQ(visad(1, BkProdnummer), u"FINNSINTE"_s);
    cell(1, BkProdnummer, u"P2"_s);
    cell(1, BkAntal, u"2"_s);
    EXPECT_EQ(summa(), u"130,00"_s);

    // A product without a price: the order number's cell opens with the name to adjust.
    cell(2, BkProdnummer, u"GRATIS"_s);
    EXPECT_EQ(grid()->currentIndex().column(), int(BkBestnr));
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), u"Prov"_s);
    QTest::keyClick(e, Qt::Key_Escape);

    klicka(u"Spara"_s);
    EXPECT_EQ(lagrad(u"1005"_s).antal(), 3);
    EXPECT_EQ(lagrad(u"1005"_s).text(0, u"Markning"), u"Bygget"_s);
    EXPECT_EQ(ruta(u"bestnr"_s)->text(), u"1006"_s);
    // The window has gone on to a new order: the number the saved one got is shown.
    EXPECT_EQ(barn<QLabel>(*w, u"kvittens"_s)->text(), u"Beställning 1005 är sparad."_s);
    EXPECT_EQ(modell()->antalRader(), 0);
    EXPECT_TRUE(summa().isEmpty());

    // Fetched by its number; a delivery corrected in Lev survives an Enter there.
    skriv(ruta(u"bestnr"_s), u"1005"_s);
    EXPECT_EQ(ruta(u"bestnr"_s)->text(), u"1005"_s);
    EXPECT_EQ(ruta(u"levnamn"_s)->text(), u"Färgkompaniet"_s);
    EXPECT_EQ(ruta(u"märkning"_s)->text(), u"Bygget"_s);
    ASSERT_EQ(modell()->antalRader(), 3);
    EXPECT_EQ(summa(), u"130,00"_s);
    cell(0, BkLev, u"3"_s);
    EXPECT_EQ(visad(0, BkLev), u"3"_s);
    s().ftglagerred = 1;
    klicka(u"Uppdatera"_s);
    EXPECT_TRUE(barn<QLabel>(*w, u"kvittens"_s)->text().startsWith(u"Lagret är uppdaterat med "_s));
    EXPECT_DOUBLE_EQ(lager(u"ABC123"_s), 6);
    EXPECT_DOUBLE_EQ(lager(u"P2"_s), 3);
    EXPECT_EQ(lagerlogg().text(0, u"ID"), u"Inlev 1005"_s);
    const Resultat r = lagrad(u"1005"_s);
    for (int i = 0; i < r.antal(); ++i)
        EXPECT_EQ(r.text(i, u"Status"), u"Klar"_s);
    EXPECT_EQ(ruta(u"bestnr"_s)->text(), u"1006"_s);

    dialogtest::rensaVisade();
    skriv(ruta(u"bestnr"_s), u"999"_s);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Ordern finns inte kvar !!!"_s});
    EXPECT_EQ(ruta(u"bestnr"_s)->text(), u"1006"_s);
}

// What came in stays on record: a second receipt of an order received whole books nothing and stores
// nothing, and no road through the grid rewrites a received line's delivered quantity.
TEST_F(BestallningDb, EnMottagenRadBeharDetSomKomIn) {
    oppna();
    skriv(ruta(u"levnamn"_s), u"färg"_s);
    cell(0, BkProdnummer, u"ABC123"_s);
    cell(0, BkAntal, u"20"_s);
    cell(1, BkProdnummer, u"P2"_s);
    cell(1, BkAntal, u"50"_s);
    cell(0, BkLev, u"12"_s);
    cell(1, BkLev, u"30"_s);
    klicka(u"Uppdatera"_s);
    EXPECT_DOUBLE_EQ(lager(u"ABC123"_s), 15);
    EXPECT_DOUBLE_EQ(lager(u"P2"_s), 31);

    skriv(ruta(u"bestnr"_s), u"1005"_s);
    ASSERT_EQ(modell()->antalRader(), 2);
    // A new delivery or a new ordered quantity typed over a received line is refused with a word.
    dialogtest::rensaVisade();
    cell(0, BkLev, u"8"_s);
    QApplication::processEvents();
    EXPECT_EQ(
        dialogtest::visadeTexter(),
        QStringList{u"Rad 1 (ABC123) är redan inlevererad med 12. Det mottagna antalet kan inte ändras."_s});
    EXPECT_EQ(visad(0, BkLev), u"12"_s);
    cell(1, BkAntal, u"60"_s);
    QApplication::processEvents();
    EXPECT_EQ(visad(1, BkAntal), u"50,00"_s);
    EXPECT_EQ(visad(1, BkLev), u"30"_s);

    // The receipt has nothing to book: the stored order is left as it was, and so is the window.
    klicka(u"Uppdatera"_s);
    EXPECT_EQ(
        barn<QLabel>(*w, u"kvittens"_s)->text(),
        u"Ingen rad att föra in i lagret: raderna är redan inlevererade. Beställningen har inte ändrats."_s);
    EXPECT_DOUBLE_EQ(lager(u"ABC123"_s), 15);
    EXPECT_DOUBLE_EQ(lager(u"P2"_s), 31);
    Resultat r = lagrad(u"1005"_s);
    ASSERT_EQ(r.antal(), 2);
    EXPECT_DOUBLE_EQ(r.tal(0, u"Antlev"), 12);
    EXPECT_DOUBLE_EQ(r.tal(1, u"Antlev"), 30);
    EXPECT_DOUBLE_EQ(r.tal(1, u"Antal"), 50);
    EXPECT_EQ(ruta(u"bestnr"_s)->text(), u"1005"_s);
    EXPECT_EQ(modell()->antalRader(), 2);
    EXPECT_EQ(nasta(), 1006);

    // Status typed back to "Reg" and a new delivery typed: the save still stores what came in.
    cell(0, BkStatus, u"Reg"_s);
    cell(0, BkLev, u"8"_s);
    EXPECT_EQ(visad(0, BkLev), u"8"_s);
    klicka(u"Spara"_s);
    r = lagrad(u"1005"_s);
    ASSERT_EQ(r.antal(), 2);
    EXPECT_EQ(r.text(0, u"Status"), u"Klar"_s);
    EXPECT_DOUBLE_EQ(r.tal(0, u"Antlev"), 12);
    EXPECT_DOUBLE_EQ(r.tal(1, u"Antal"), 50);
    EXPECT_DOUBLE_EQ(r.tal(1, u"Antlev"), 30);
    EXPECT_DOUBLE_EQ(lager(u"ABC123"_s), 15);
}

// A received line's product and quantity are what came in: the grid refuses to retype them, by hand or by
// browsing, and neither the save nor the goods receipt stores a line's copy that was changed all the same.
TEST_F(BestallningDb, EnMottagenRadsProduktOchAntalStarKvar) {
    produkt(u"P4"_s, u"Spackel"_s, 5, 1, 0);
    oppna();
    const QString besked = u"Rad 1 (ABC123) är redan inlevererad med 12. Produkten och antalet kan inte "
                           u"ändras; lägg en ny produkt på en ny rad."_s;
    const struct {
        const char* knapp;
        const char* ny; // the new line as stored
        double p2;      // P2's stock afterwards
    } vagar[] = {{"Spara", "3 P2 7/7 Reg", 1}, {"Uppdatera", "3 P2 7/7 Klar", 8}};
    for (const auto& v : vagar) {
        SCOPED_TRACE(v.knapp);
        serverskrivning(s(), u"UPDATE Produktreg SET Antal = 1 WHERE clientid = ? AND Prodnummer = ?"_s,
                        {s().klientid, u"P2"_s});
        mottagen1005();
        skriv(ruta(u"bestnr"_s), u"1005"_s);
        ASSERT_EQ(modell()->antalRader(), 2);

        dialogtest::rensaVisade();
        cell(0, BkProdnummer, u"P4"_s);
        QApplication::processEvents();
        cell(0, BkAntal, u"5"_s);
        QApplication::processEvents();
        grid()->setCurrentIndex(modell()->index(0, BkProdnummer));
        klicka(u"pfram"_s);
        // The hand-overs of the product list and of the alternative suppliers, on that line.
        s().prodlistaanrop = u"bestreg"_s;
        w->tagEmotProdukt(u"P4"_s);
        tillbaka();
        s().prodlistaanrop.clear();
        s().altlevnamn = u"Färgkompaniet"_s;
        s().altlevbestnummer = u"FK-4"_s;
        s().altlevtext = u"Spackel hos FK"_s;
        s().altlevinpris = 4;
        s().altlevlage = u"NyProd"_s;
        grid()->setCurrentIndex(modell()->index(0, BkProdnummer));
        tillbaka();
        QApplication::processEvents();
        EXPECT_EQ(dialogtest::visadeTexter(), QStringList(5, besked));
        EXPECT_EQ(visad(0, BkProdnummer), u"ABC123"_s);
        EXPECT_EQ(visad(0, BkProdnamn), u"Lack blank"_s);
        EXPECT_EQ(visad(0, BkAntal), u"20,00"_s);
        EXPECT_EQ(visad(0, BkLev), u"12"_s);
        EXPECT_EQ(visad(0, BkStatus), u"Klar"_s);

        // The second line's status typed back to "Reg" lets the grid take another product there.
        cell(1, BkStatus, u"Reg"_s);
        cell(1, BkProdnummer, u"P4"_s);
        cell(1, BkAntal, u"5"_s);
        EXPECT_EQ(visad(1, BkProdnummer), u"P4"_s);
        cell(2, BkProdnummer, u"P2"_s);
        cell(2, BkAntal, u"7"_s);
        klicka(QString::fromLatin1(v.knapp));

        EXPECT_EQ(lagradeRader(u"1005"_s),
                  (QStringList{u"1 ABC123 20/12 Klar"_s, u"2 P2 50/30 Klar"_s, QString::fromLatin1(v.ny)}));
        EXPECT_DOUBLE_EQ(lager(u"ABC123"_s), 3);
        EXPECT_DOUBLE_EQ(lager(u"P4"_s), 0);
        EXPECT_DOUBLE_EQ(lager(u"P2"_s), v.p2);
    }
}

// Ctrl+Delete on a received line asks first, and the stored order keeps the line with what came in, in its
// place, through the save and the goods receipt; a line not received goes without a question.
TEST_F(BestallningDb, EnMottagenRadTasInteBortUrDenSparadeOrdern) {
    produkt(u"P4"_s, u"Spackel"_s, 5, 1, 0);
    oppna();
    const auto fraga = [](int rad, const QString& nr, int mottaget) {
        return u"Rad %1 (%2) är redan inlevererad med %3. Tar du bort raden här finns de mottagna varorna "
               u"kvar i lagret, och den sparade beställningen behåller raden med det som kom in. Vill du ta "
               u"bort raden ur fönstret?"_s.arg(QString::number(rad), nr, QString::number(mottaget));
    };
    const struct {
        const char* fall;
        bool bada; // both received lines deleted, else the first and a new line added
        const char* knapp;
        const char* kvittens;
        QStringList lagrat;
    } fall[] = {
        {"den första, Spara",
         false,
         "Spara",
         "Beställning 1005 är sparad.",
         {u"1 ABC123 20/12 Klar"_s, u"2 P2 50/30 Klar"_s, u"3 P2 7/7 Reg"_s}},
        {"den första, Uppdatera",
         false,
         "Uppdatera",
         "Lagret är uppdaterat med 1 rad.",
         {u"1 ABC123 20/12 Klar"_s, u"2 P2 50/30 Klar"_s, u"3 P2 7/7 Klar"_s}},
        {"båda, Spara",
         true,
         "Spara",
         "Beställning 1005 är sparad.",
         {u"1 ABC123 20/12 Klar"_s, u"2 P2 50/30 Klar"_s}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fall);
        mottagen1005();
        skriv(ruta(u"bestnr"_s), u"1005"_s);
        ASSERT_EQ(modell()->antalRader(), 2);

        // Cancel keeps the line; OK takes it out of the window.
        dialogtest::rensaVisade();
        ctrlDelete(0);
        ASSERT_EQ(dialogtest::visadeTexter(), QStringList{fraga(1, u"ABC123"_s, 12)});
        EXPECT_EQ(dialogtest::visade()[0].typ, u"bekrafta"_s);
        ASSERT_EQ(modell()->antalRader(), 2);
        dialogtest::svaraJa();
        ctrlDelete(0);
        ASSERT_EQ(modell()->antalRader(), 1);
        EXPECT_EQ(visad(0, BkProdnummer), u"P2"_s);
        dialogtest::rensaVisade();
        if (f.bada) {
            dialogtest::svaraJa();
            ctrlDelete(0);
            EXPECT_EQ(dialogtest::visadeTexter(), QStringList{fraga(1, u"P2"_s, 30)});
            EXPECT_EQ(modell()->antalRader(), 0);
        } else {
            cell(1, BkProdnummer, u"P4"_s);
            ctrlDelete(1);
            EXPECT_EQ(dialogtest::visadeTexter(), QStringList());
            cell(1, BkProdnummer, u"P2"_s);
            cell(1, BkAntal, u"7"_s);
            ASSERT_EQ(modell()->antalRader(), 2);
        }
        klicka(QString::fromLatin1(f.knapp));
        EXPECT_EQ(barn<QLabel>(*w, u"kvittens"_s)->text(), QString::fromUtf8(f.kvittens));
        EXPECT_EQ(lagradeRader(u"1005"_s), f.lagrat);
        EXPECT_DOUBLE_EQ(lager(u"ABC123"_s), 3);
    }
}

TEST_F(BestallningDb, UtskriftTarNumretOchFragarOmSparande) {
    oppna();
    standardfaktura(s());
    skriv(ruta(u"levnamn"_s), u"F"_s);
    cell(0, BkProdnummer, u"ABC123"_s);
    // Two numbers taken elsewhere since the window opened: the printout carries the series' number.
    serverskrivning(s(), u"UPDATE nummerserier SET Next1 = 1007"_s);
    Inspelning insp;
    dialogtest::rensaVisade();
    klicka(u"Skriva"_s);
    ASSERT_EQ(insp.dokument.size(), 1);
    EXPECT_TRUE(insp.dokument[0].allaTexter().size() > 10);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Ska beställningen sparas ?"_s});
    EXPECT_EQ(ruta(u"bestnr"_s)->text(), u"1007"_s);
    EXPECT_EQ(modell()->antalRader(), 1); // Cancel: the order stays, unsaved, with its number
    EXPECT_EQ(nasta(), 1008);
    dialogtest::svaraJa();
    klicka(u"Skriva"_s);
    EXPECT_EQ(lagrad(u"1007"_s).antal(), 1);
    EXPECT_EQ(nasta(), 1008);
    EXPECT_EQ(ruta(u"bestnr"_s)->text(), u"1008"_s);
}

TEST_F(BestallningDb, AlternativleverantorenVerkarEnGang) {
    oppna();
    skriv(ruta(u"levnamn"_s), u"F"_s);
    cell(0, BkProdnummer, u"P2"_s);
    s().altlevnamn = u"Penselmakarna"_s;
    s().altlevbestnummer = u"PM-5"_s;
    s().altlevtext = u"Pensel hos PM"_s;
    s().altlevinpris = 7.5;
    s().altlevlage = u"NyProd"_s;
    grid()->setCurrentIndex(modell()->index(0, BkProdnummer));
    tillbaka();
    EXPECT_EQ(ruta(u"levnamn"_s)->text(), u"Penselmakarna"_s);
    ASSERT_EQ(modell()->antalRader(), 1);
    EXPECT_EQ(visad(0, BkProdnummer), u"PM-5"_s);
    EXPECT_EQ(visad(0, BkBestnr), u"PM-5"_s);
    EXPECT_EQ(visad(0, BkProdnamn), u"Pensel hos PM"_s);
    EXPECT_EQ(visad(0, BkInpris), u"7,50"_s);
    cell(0, BkAntal, u"4"_s);
    // A later activation neither starts a new order nor writes the article again.
    tillbaka();
    ASSERT_EQ(modell()->antalRader(), 1);
    EXPECT_EQ(visad(0, BkAntal), u"4,00"_s);
    EXPECT_TRUE(s().altlevlage.isEmpty());
}

TEST_F(BestallningDb, ProduktlistansValSlasUppVidAktivering) {
    oppna();
    s().prodlistaanrop = u"bestreg"_s;
    w->tagEmotProdukt(u"abc123"_s);
    tillbaka();
    ASSERT_EQ(modell()->antalRader(), 1);
    EXPECT_EQ(visad(0, BkProdnamn), u"Lack blank"_s);
    // The pick is used once: coming back later keeps the quantity typed since.
    cell(0, BkAntal, u"5"_s);
    grid()->setCurrentIndex(modell()->index(0, BkProdnummer));
    tillbaka();
    ASSERT_EQ(modell()->antalRader(), 1);
    EXPECT_EQ(visad(0, BkAntal), u"5,00"_s);
    EXPECT_EQ(visad(0, BkSumma), u"50,00"_s);
}

TEST_F(BestallningDb, TomNyOrderTarIngetNummer) {
    Installation inst(s().programkatalog);
    Installningsfil f = Installningsfil::las(inst.filvag());
    f.satt(webbordervard, u"order.example.se"_s);
    ASSERT_TRUE(f.skriv(inst.filvag(), true));
    inst.sattHemlighet(webborderkontonr, u"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"_s);
    standardfaktura(s());
    oppna();
    for (const char* knapp : {"Uppdatera", "Skriva", "Skapaxml"}) {
        SCOPED_TRACE(knapp);
        const QString namn = QString::fromLatin1(knapp);
        if (namn == u"Skriva"_s) dialogtest::svaraJa(); // "Ska beställningen sparas ?"
        Inspelning insp;
        klicka(namn);
        EXPECT_EQ(nasta(), 1005);
        EXPECT_EQ(ruta(u"bestnr"_s)->text(), u"1005"_s);
        EXPECT_EQ(serverlasning(s(), u"SELECT COUNT(*) AS n FROM bestallningsreg"_s).heltal(0, u"n"), 0);
    }
    // The web order file of the empty order carries the number shown.
    EXPECT_TRUE(QFile::exists(s().programkatalog + u"/Best2010-06-181005.XML"_s));
}

TEST_F(BestallningDb, NyOrderSparasInteOverEnSparadMedSammaNummer) {
    oppna();
    skriv(ruta(u"levnamn"_s), u"F"_s);
    cell(0, BkProdnummer, u"ABC123"_s);
    klicka(u"Spara"_s);
    ASSERT_EQ(lagrad(u"1005"_s).antal(), 1);
    serverskrivning(s(), u"UPDATE nummerserier SET Next1 = 1005"_s);
    skriv(ruta(u"levnamn"_s), u"P"_s);
    cell(0, BkProdnummer, u"P2"_s);
    dialogtest::rensaVisade();
    klicka(u"Spara"_s);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(u"Beställningsnummer 1005 finns redan"_s));
    EXPECT_EQ(lagrad(u"1005"_s).text(0, u"Leverantor"), u"Färgkompaniet"_s);
    EXPECT_EQ(lagrad(u"1005"_s).text(0, u"Prodnummer"), u"ABC123"_s);
    // The new order is still in the window, and the next Spara stores it under a number of its own.
    ASSERT_EQ(modell()->antalRader(), 1);
    EXPECT_EQ(ruta(u"levnamn"_s)->text(), u"Penselmakarna"_s);
    EXPECT_EQ(ruta(u"bestnr"_s)->text(), u"1006"_s);
    klicka(u"Spara"_s);
    EXPECT_EQ(lagrad(u"1006"_s).text(0, u"Prodnummer"), u"P2"_s);
}

TEST_F(BestallningDb, KnapparnaForHandterminalenBaraForVirkmo) {
    s().ftgspecialversion = u"Virkmo"_s;
    oppna();
    EXPECT_TRUE(barn<QPushButton>(*w, u"Franfil"_s)->isVisible());
    EXPECT_TRUE(barn<QPushButton>(*w, u"raderafilen"_s)->isVisible());
}

TEST_F(BestallningDb, FonsterSomSaknasNamnsIEttMeddelande) {
    oppna();
    dialogtest::rensaVisade();
    barn<QAction>(*w, u"lev"_s)->trigger();
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.contains(u"Leverantörsregistret"_s));
    EXPECT_EQ(barn<QLineEdit>(*w, u"bestnr"_s)->text(), u"1005"_s);
}

TEST_F(BestallningDb, BristlistanIFonstret) {
    produkt(u"P9"_s, u"Brist"_s, 10, 1, 1, {u"Leverantor"_s, u"Bestallningspunkt"_s},
            {u"Färgkompaniet"_s, 4});
    oppna();
    skriv(ruta(u"levnamn"_s), u"F"_s);
    klicka(u"bristlista"_s);
    ASSERT_EQ(modell()->antalRader(), 1);
    EXPECT_EQ(visad(0, BkProdnummer), u"P9"_s);
    EXPECT_EQ(summa(), u"30,00"_s);
}

TEST_F(BestallningDb, ProduktlistanOchAlternativleverantorernaLamnarOver) {
    registreraProduktfonster();
    rad(u"Altlev"_s, {u"prodnr"_s, u"Levnamn"_s, u"Bestnummer"_s, u"Text"_s, u"Altinpris"_s},
        {u"ABC123"_s, u"Penselmakarna"_s, u"PM-5"_s, u"Lack hos PM"_s, 7.5});
    w = qobject_cast<Bestallning*>(oppnaFonster(u"Beställning"_s, s()));
    ASSERT_NE(w, nullptr);
    aktivera(w);
    skriv(ruta(u"levnamn"_s), u"F"_s);

    // The menu's product list: the pick is looked up when the user comes back to the order.
    barn<QAction>(*w, u"plista"_s)->trigger();
    EXPECT_EQ(s().prodlistaanrop, u"bestreg"_s);
    auto* lista = qobject_cast<prodlista*>(oppetFonster(u"prodlista"_s, s()));
    ASSERT_NE(lista, nullptr);
    aktivera(lista);
    lista->sok->setFocus();
    QTest::keyClicks(lista->sok, u"ABC"_s);
    QTest::keyClick(lista->sok, Qt::Key_Return);
    lista->TDBGrid1_Valj(0);
    EXPECT_FALSE(lista->isVisible());
    aktivera(w);
    ASSERT_EQ(modell()->antalRader(), 1);
    EXPECT_EQ(visad(0, BkProdnamn), u"Lack blank"_s);

    // The alternative suppliers of that product: a pick starts an order to that supplier.
    s().prodlistaanrop.clear();
    klicka(u"altprod"_s);
    EXPECT_EQ(s().altlevlage, u"Beställning"_s);
    EXPECT_EQ(s().altlevprodnummer, u"ABC123"_s);
    auto* alt = qobject_cast<Altlev*>(oppetFonster(u"Altlev"_s, s()));
    ASSERT_NE(alt, nullptr);
    aktivera(alt);
    alt->TDBGrid1_Valj(0);
    EXPECT_EQ(s().altlevlage, u"NyProd"_s);
    aktivera(w);
    EXPECT_EQ(ruta(u"levnamn"_s)->text(), u"Penselmakarna"_s);
    ASSERT_EQ(modell()->antalRader(), 1);
    EXPECT_EQ(visad(0, BkBestnr), u"PM-5"_s);
    EXPECT_EQ(visad(0, BkProdnamn), u"Lack hos PM"_s);
    delete alt;
    delete lista;
}

} // namespace
