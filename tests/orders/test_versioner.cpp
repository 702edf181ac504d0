// A stored order or delivery note is finished or stored again in the version the window holds: the one it
// fetched, or the one it saved itself. Two order windows with sessions of their own stand for two
// workstations; what one of them does to a stored document refuses the other's older cart before anything is
// numbered, printed, posted or stored.
#include "core/fonster/fonster.h"
#include "orders/fonster/ordersamman.h"
#include "orders/lagrade.h"
#include "orders/lagringsversion.h"
#include "test_lagradmiljo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class VersionerDb : public LagradMiljo {
protected:
    void SetUp() override {
        LagradMiljo::SetUp();
        registreraOrderfonster();
        rad(u"varref"_s, {u"varref"_s, u"refkod"_s}, {u"Anna Ek"_s, u"ae"_s});
        produkt(u"P5"_s, u"Roller"_s, 60, 30, 1, {u"Antal"_s}, {10});
    }
    void TearDown() override {
        b.reset();
        bSession.reset();
        delete oppetFonster(u"Ordersamman"_s, s());
        LagradMiljo::TearDown();
    }
    // A stored line of customer 10: an order line, or a delivery-note line of order 1002.
    void lagradrad(bool foljesedel, const QString& nr, const QString& produkt, double antal, double apris,
                   int ordning, const QString& typ = u"Standard"_s) {
        if (foljesedel)
            rad(u"Foljesedlar"_s,
                {u"Foljesedelnummer"_s, u"Ordernummer"_s, u"Foljesedeldatum"_s, u"Kundnummer"_s,
                 u"Kundnamn"_s, u"Produktnummer"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Kontonummer"_s,
                 u"Varreferens"_s, u"Momstyp"_s, u"Kreditdagar"_s, u"Ordertyp"_s, u"Ordning"_s},
                {nr, u"1002"_s, u"2010-06-02"_s, u"10"_s, u"Färghuset AB"_s, produkt, antal, apris, 1,
                 u"3010"_s, u"Anna Ek"_s, 1, 30, typ, ordning});
        else
            rad(u"Ordrar"_s,
                {u"Ordernummer"_s, u"Orderdatum"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s,
                 u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Kontonummer"_s, u"Varreferens"_s, u"Erreferens"_s,
                 u"Momstyp"_s, u"Kreditdagar"_s, u"Ordertyp"_s, u"Ordning"_s},
                {nr, u"2010-06-01"_s, u"10"_s, u"Färghuset AB"_s, produkt, antal, apris, 1, u"3010"_s,
                 u"Anna Ek"_s, u"Per Berg"_s, 1, 30, typ, ordning});
    }
    // Stored order 77 of customer 10 (or delivery note 3001): P1 × 3 at 200 and P2 × 1 at 25.
    QString dokument77(bool foljesedel, const QString& typ = u"Standard"_s) {
        const QString nr = foljesedel ? u"3001"_s : u"77"_s;
        lagradrad(foljesedel, nr, u"P1"_s, 3, 200, 1, typ);
        lagradrad(foljesedel, nr, u"P2"_s, 1, 25, 2, typ);
        return nr;
    }
    void tom(std::initializer_list<const char*> tabeller) {
        for (const char* t : tabeller)
            miljo->kor(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
    }
    void nollstall() {
        tom({"Ordrar", "Foljesedlar", "Kundres", "Kassabok", "Bokorder", "lagerlogg", "Orderarkiv",
             "Levadress"});
        serverskrivning(s(), u"UPDATE Produktreg SET Antal = 50"_s);
        serverskrivning(s(), u"UPDATE nummerserier SET Next1 = 1001 WHERE Serienamn = ?"_s,
                        {u"Nästa ordernummer"_s});
        serverskrivning(s(), u"UPDATE nummerserier SET Next1 = 3002 WHERE Serienamn = ?"_s,
                        {u"Nästa Följesedelnummer"_s});
        b.reset();
        bSession.reset();
        delete w;
        w = nullptr;
    }
    // Workstation A: the order window of the test's session.
    Orderreg& a() { return *w; }
    // Workstation B: an order window with a session, cart and work tables of its own.
    Orderreg& oppnaB() {
        b.reset();
        bSession = std::make_unique<Session>(s());
        skapaallaarbetstabeller(*bSession);
        b = std::make_unique<Orderreg>(*bSession);
        aktivera(b.get());
        return *b;
    }
    static void aktivera(QWidget* f) {
        f->show();
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
    // Fetched and finished in the window made active first, as the user clicks in it.
    void hamta(Orderreg& o, bool foljesedel, const QString& nr) {
        aktivera(&o);
        LagradMiljo::hamta(o, foljesedel, nr);
    }
    // A row typed into the window's grid as the user types it.
    void laggtill(Orderreg& o, const QString& produkt, const QString& antal) {
        aktivera(&o);
        auto* g = barn<QTableView>(o, u"orderrader"_s);
        const int rad = int(lasrader(&o == b.get() ? *bSession : s()).size());
        skrivIRutnatet(g, rad, KolProduktnummer, produkt, true);
        skrivIRutnatet(g, rad, KolAntal, antal, true);
    }
    void avsluta(Orderreg& o, const QString& atgard) {
        aktivera(&o);
        LagradMiljo::avsluta(o, atgard);
    }
    // What is stored under the number, as "product quantity" per line.
    QStringList lagrat(bool foljesedel, const QString& nr) {
        const Resultat r = serverlasning(
            s(),
            foljesedel
                ? u"SELECT Produktnummer, Antal FROM Foljesedlar WHERE clientid = ? AND Foljesedelnummer = ? "
                  "ORDER BY Ordning"_s
                : u"SELECT Produktnummer, Antal FROM Ordrar WHERE clientid = ? AND Ordernummer = ? "
                  "ORDER BY Ordning"_s,
            {s().klientid, nr});
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut << u"%1 %2"_s.arg(r.text(i, u"Produktnummer"_s)).arg(r.tal(i, u"Antal"_s));
        return ut;
    }
    // The refusal: the last message shown contains the text.
    static void vagrat(const QString& text) {
        const QStringList visade = dialogtest::visadeTexter();
        EXPECT_FALSE(visade.contains(u"Godkänns fakturan ?"_s)) << qPrintable(visade.join(u'|'));
        EXPECT_TRUE(visade.value(visade.size() - 1).contains(text)) << qPrintable(visade.join(u'|'));
    }

    const QString plocklista = u"Plocklistaoption"_s, offert = u"Offertoption"_s,
                  bekraftelse = u"Orderbekräftelseoption"_s;
    const QStringList allaVagar{faktura, kvitto, folje, plocklista, offert, bekraftelse, handpenning, spara};
    std::unique_ptr<Session> bSession;
    std::unique_ptr<Orderreg> b;
};

// A new order saved by A is A's own stored order from then on: when B has invoiced it since, every road of
// A's window that would sell, print or store it again is refused before anything is numbered or printed,
// with the message that the order is gone.
TEST_F(VersionerDb, ANewOrderSavedAndFinishedElsewhereIsGoneForTheWindowThatSavedIt) {
    s().ftgfaktfolj = 1;
    const int& utskrifter = raknaUtskrifter();
    for (const QString& vag : allaVagar) {
        SCOPED_TRACE(qPrintable(vag));
        nollstall();
        order(u"10"_s, {{u"P1"_s, u"2"_s}, {u"P2"_s, u"1"_s}});
        avsluta(a(), spara);
        ASSERT_EQ(lagrat(false, u"1001"_s), (QStringList{u"P1 2"_s, u"P2 1"_s}));

        Orderreg& andra = oppnaB();
        hamta(andra, false, u"1001"_s);
        ASSERT_EQ(lasrader(*bSession).size(), 2u);
        avsluta(andra, faktura);
        ASSERT_TRUE(lagrat(false, u"1001"_s).isEmpty());
        const QString efterB = allaTabeller();
        const int utskrivna = utskrifter;

        dialogtest::rensaVisade();
        avsluta(a(), vag);
        EXPECT_EQ(allaTabeller(), efterB);
        EXPECT_EQ(utskrifter, utskrivna);
        vagrat(lagratBorta(false, u"1001"_s));
        EXPECT_EQ(vagn().size(), 2u);
    }
}

// A window saving its order twice, and selling it after its own saves, is not refused: each save is the
// version the window holds. Its invoice charges the last save and takes the order out.
TEST_F(VersionerDb, AWindowSavingTwiceAndSellingAfterItsOwnSaveIsNotRefused) {
    for (const bool hamtad : {false, true}) {
        SCOPED_TRACE(hamtad ? "hämtad order" : "ny order");
        nollstall();
        QString nr = u"1001"_s;
        if (hamtad) {
            nr = dokument77(false);
            oppna();
            hamta(a(), false, nr);
        } else {
            order(u"10"_s, {{u"P1"_s, u"3"_s}, {u"P2"_s, u"1"_s}});
        }
        avsluta(a(), spara);
        laggtill(a(), u"P4"_s, u"1"_s);
        avsluta(a(), spara);
        EXPECT_EQ(lagrat(false, nr), (QStringList{u"P1 3"_s, u"P2 1"_s, u"P4 1"_s}));
        dialogtest::rensaVisade();
        avsluta(a(), faktura);
        EXPECT_EQ(antal(u"Kundres"_s), 1) << qPrintable(dialogtest::visadeTexter().join(u'|'));
        EXPECT_EQ(antal(u"Orderarkiv"_s), 3);
        EXPECT_TRUE(lagrat(false, nr).isEmpty());
        EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1002 - (hamtad ? 1 : 0));
    }
}

// A and B fetch the same stored order (or delivery note); A adds P4 × 1 and saves. Whatever B then does with
// its older cart that would take the document out or store over it is refused before anything is numbered
// or printed, with the message that the document was changed at another workstation after it was fetched:
// nothing is posted or stored, and A's save stands.
TEST_F(VersionerDb, AnOlderCartOfAStoredDocumentSavedElsewhereIsRefused) {
    s().ftgfaktfolj = 1;
    const int& utskrifter = raknaUtskrifter();
    struct Fall {
        bool foljesedel;
        QString vag;
    };
    QList<Fall> fall;
    for (const QString& vag : allaVagar)
        fall.append({false, vag});
    for (const QString& vag : {faktura, kvitto, folje, spara})
        fall.append({true, vag});
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable((f.foljesedel ? u"följesedel, "_s : u"order, "_s) + f.vag));
        nollstall();
        const QString nr = dokument77(f.foljesedel);
        oppna();
        hamta(a(), f.foljesedel, nr);
        Orderreg& andra = oppnaB();
        hamta(andra, f.foljesedel, nr);
        ASSERT_EQ(lasrader(*bSession).size(), 2u);

        laggtill(a(), u"P4"_s, u"1"_s);
        avsluta(a(), spara);
        const QStringList sparat{u"P1 3"_s, u"P2 1"_s, u"P4 1"_s};
        ASSERT_EQ(lagrat(f.foljesedel, nr), sparat);
        const QString efterA = allaTabeller();
        const int utskrivna = utskrifter;

        dialogtest::rensaVisade();
        avsluta(andra, f.vag);
        EXPECT_EQ(allaTabeller(), efterA);
        EXPECT_EQ(utskrifter, utskrivna);
        EXPECT_EQ(lagrat(f.foljesedel, nr), sparat);
        vagrat(lagratAndrat(f.foljesedel, nr));
        EXPECT_EQ(lasrader(*bSession).size(), 2u);
    }
}

// Two workstations invoice the same fetched recurring order: the first invoice stores it again for its next
// turn, a new version, and the second is refused. A recurring order deleted elsewhere after the fetch is
// refused as gone, and not stored again.
TEST_F(VersionerDb, ARecurringOrderIsInvoicedOnceInTheVersionFetched) {
    const int& utskrifter = raknaUtskrifter();
    for (const bool raderad : {false, true}) {
        SCOPED_TRACE(raderad ? "raderad" : "fakturerad");
        nollstall();
        const QString nr = dokument77(false, u"Återkommande"_s);
        oppna();
        hamta(a(), false, nr);
        ASSERT_EQ(barn<QComboBox>(a(), u"Ordertyp"_s)->currentText(), u"Återkommande"_s);
        Orderreg& andra = oppnaB();
        hamta(andra, false, nr);
        if (raderad) {
            aktivera(&andra);
            dialogtest::svaraJa();
            klicka(barn<QPushButton>(andra, u"raderaordern"_s));
            ASSERT_TRUE(lagrat(false, nr).isEmpty());
        } else {
            avsluta(andra, faktura);
            ASSERT_EQ(antal(u"Kundres"_s), 1);
            // Its own invoice stores the recurring order again.
            ASSERT_EQ(lagrat(false, nr), (QStringList{u"P1 3"_s, u"P2 1"_s}));
        }
        const QString fore = allaTabeller();
        const int utskrivna = utskrifter;

        dialogtest::rensaVisade();
        avsluta(a(), faktura);
        EXPECT_EQ(allaTabeller(), fore);
        EXPECT_EQ(utskrifter, utskrivna);
        vagrat(raderad ? lagratBorta(false, nr) : lagratAndrat(false, nr));
    }
}

// A fetched delivery note is taken out by the invoice or receipt of its rows on a workstation that read at
// login that the company does not invoice from delivery notes (another workstation has changed the setting
// and stored the note since): left stored, it would be invoiced again.
TEST_F(VersionerDb, AFetchedDeliveryNoteIsTakenOutWhateverTheSessionReadAtLogin) {
    s().ftgfaktfolj = 0;
    for (const QString& vag : {faktura, kvitto}) {
        SCOPED_TRACE(qPrintable(vag));
        nollstall();
        const QString nr = dokument77(true);
        lagradrad(true, u"3002"_s, u"P4"_s, 1, 124, 1);
        oppna();
        hamta(a(), true, nr);
        ASSERT_EQ(vagn().size(), 2u);
        avsluta(a(), vag);
        EXPECT_EQ(antal(u"Orderarkiv"_s), 2);
        EXPECT_TRUE(lagrat(true, nr).isEmpty());
        EXPECT_EQ(lagrat(true, u"3002"_s), QStringList{u"P4 1"_s});
    }
}

// The true race: another workstation saves the stored document while this one prints. The posting checks the
// version again under the document's save lock and refuses the whole sale: nothing is posted, the numbers
// go back, and the other workstation's save stands.
TEST_F(VersionerDb, ADocumentSavedElsewhereWhileTheSalePrintsRefusesThePosting) {
    s().ftgfaktfolj = 1;
    raknaUtskrifter();
    for (const QString& vag : {faktura, kvitto, folje, plocklista}) {
        SCOPED_TRACE(qPrintable(vag));
        nollstall();
        const QString nr = dokument77(false);
        oppna();
        hamta(a(), false, nr);
        const QString fore = allaTabeller();
        efterForstaKopian = [&] {
            serverskrivning(s(), u"UPDATE Ordrar SET Version = ?, Antal = 4 WHERE Ordernummer = ?"_s,
                            {nyLagringsversion(), nr});
        };
        dialogtest::rensaVisade();
        avsluta(a(), vag);
        efterForstaKopian = {};
        EXPECT_EQ(lagrat(false, nr), (QStringList{u"P1 4"_s, u"P2 4"_s}));
        serverskrivning(s(), u"UPDATE Ordrar SET Antal = 3 WHERE Ordernummer = ? AND Produktnummer = 'P1'"_s,
                        {nr});
        serverskrivning(s(), u"UPDATE Ordrar SET Antal = 1 WHERE Ordernummer = ? AND Produktnummer = 'P2'"_s,
                        {nr});
        EXPECT_EQ(allaTabeller(), fore);
        const QStringList visade = dialogtest::visadeTexter();
        EXPECT_TRUE(visade.value(visade.size() - 1).contains(lagratAndrat(false, nr)))
            << qPrintable(visade.join(u'|'));
    }
}

// A collective invoice of customer 10's stored orders 77 and 78 (or delivery notes 3001 and 3002) made on A,
// while B invoices one of them alone, deletes it or saves it changed: A's invoice is refused before it is
// numbered or printed, naming the document and asking for the summary again; nothing is posted and the
// documents stay as B left them. A change while A prints refuses the posting.
TEST_F(VersionerDb, ACollectiveInvoiceIsRefusedBeforeItPrintsWhenAMergedDocumentChanged) {
    s().ftgfaktfolj = 1;
    const int& utskrifter = raknaUtskrifter();
    enum class Andra { Fakturerar, Raderar, Sparar, SpararUnderUtskriften };
    struct Fall {
        const char* namn;
        bool foljesedlar;
        Andra andra;
        int vilken; // 0: the first document (77 or 3001), 1: the second
    };
    const QList<Fall> fall{
        {"order fakturerad för sig", false, Andra::Fakturerar, 0},
        {"order raderad", false, Andra::Raderar, 1},
        {"order sparad ändrad", false, Andra::Sparar, 1},
        {"följesedel fakturerad för sig", true, Andra::Fakturerar, 0},
        {"följesedel sparad ändrad", true, Andra::Sparar, 1},
        {"order sparad under utskriften", false, Andra::SpararUnderUtskriften, 1},
        {"följesedel sparad under utskriften", true, Andra::SpararUnderUtskriften, 0},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        nollstall();
        delete oppetFonster(u"Ordersamman"_s, s());
        const QStringList nr =
            f.foljesedlar ? QStringList{u"3001"_s, u"3002"_s} : QStringList{u"77"_s, u"78"_s};
        dokument77(f.foljesedlar);
        lagradrad(f.foljesedlar, nr[1], u"P4"_s, 1, 124, 1);
        const QString berord = nr[f.vilken];

        // A: the summary, the customer's documents all marked, handed to the order window.
        w = qobject_cast<Orderreg*>(oppnaFonster(u"Orderreg"_s, s()));
        aktivera(w);
        w->findChild<QAction*>(u"samman"_s)->trigger();
        auto* sf = qobject_cast<Ordersamman*>(oppetFonster(u"Ordersamman"_s, s()));
        ASSERT_NE(sf, nullptr);
        aktivera(sf);
        klicka(barn<QRadioButton>(*sf, f.foljesedlar ? u"STDfoljesedeloption"_s : u"Stdorderoption"_s));
        auto* sammgrid = barn<QTableView>(*sf, u"sammgrid"_s);
        ASSERT_EQ(sammgrid->model()->rowCount(), 1);
        QTest::mouseClick(sammgrid->viewport(), Qt::LeftButton, {},
                          sammgrid->visualRect(sammgrid->model()->index(0, 0)).center());
        klicka(barn<QPushButton>(*sf, u"tillfakt"_s));
        aktivera(w);
        ASSERT_TRUE(barn<QRadioButton>(a(), u"SammanOption"_s)->isChecked());
        ASSERT_GE(vagn().size(), 3u);
        skriv(barn<QLineEdit>(a(), u"Vårref"_s), u"Anna Ek"_s, false);

        // B, on the other workstation.
        QStringList efter;
        const auto andra = [&] {
            Orderreg& o = oppnaB();
            if (f.andra == Andra::Raderar) {
                hamta(o, f.foljesedlar, berord);
                dialogtest::svaraJa();
                klicka(barn<QPushButton>(o, u"raderaordern"_s));
                efter = {};
            } else if (f.andra == Andra::Fakturerar) {
                hamta(o, f.foljesedlar, berord);
                avsluta(o, faktura);
                efter = {};
            } else {
                hamta(o, f.foljesedlar, berord);
                laggtill(o, u"P5"_s, u"2"_s);
                avsluta(o, spara);
                efter = lagrat(f.foljesedlar, berord);
                EXPECT_TRUE(efter.contains(u"P5 2"_s));
            }
        };
        const bool underUtskriften = f.andra == Andra::SpararUnderUtskriften;
        if (underUtskriften) {
            efterForstaKopian = [&] {
                serverskrivning(s(),
                                f.foljesedlar
                                    ? u"UPDATE Foljesedlar SET Version = ? WHERE Foljesedelnummer = ?"_s
                                    : u"UPDATE Ordrar SET Version = ? WHERE Ordernummer = ?"_s,
                                {nyLagringsversion(), berord});
            };
            efter = lagrat(f.foljesedlar, berord);
        } else {
            andra();
        }
        const QString fore = allaTabeller();
        const double fakturanummer = nasta(u"Nästa Fakturanummer"_s);
        const int utskrivna = utskrifter;
        const QString andrat = f.andra == Andra::Fakturerar || f.andra == Andra::Raderar
                                   ? lagratBorta(f.foljesedlar, berord)
                                   : lagratAndrat(f.foljesedlar, berord);

        aktivera(w);
        dialogtest::rensaVisade();
        dialogtest::svaraJa();
        klicka(barn<QPushButton>(a(), u"Utskrift"_s));
        efterForstaKopian = {};
        if (underUtskriften) {
            // The refused posting gives its invoice number back; the order number the print took stays used.
            EXPECT_EQ(antal(u"Kundres"_s), 0);
            EXPECT_EQ(antal(u"Orderarkiv"_s), 0);
            EXPECT_EQ(antal(u"lagerlogg"_s), 0);
            EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), fakturanummer);
        } else {
            EXPECT_EQ(allaTabeller(), fore);
        }
        EXPECT_EQ(lagrat(f.foljesedlar, berord), efter);
        const QStringList visade = dialogtest::visadeTexter();
        EXPECT_TRUE(visade.value(visade.size() - 1).contains(andrat)) << qPrintable(visade.join(u'|'));
        EXPECT_TRUE(visade.value(visade.size() - 1).contains(u"Gör om sammanställningen."_s));
        if (!underUtskriften) {
            EXPECT_EQ(utskrifter, utskrivna);
            EXPECT_FALSE(visade.contains(u"Godkänns fakturan ?"_s));
        }
        delete oppetFonster(u"Ordersamman"_s, s());
        delete w;
        w = nullptr;
    }
}
