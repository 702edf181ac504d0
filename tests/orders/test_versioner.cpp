// A stored order or delivery note is finished or stored again in the version the window holds: the one it
// fetched, or the one it saved itself. Two order windows with sessions of their own stand for two
// workstations; what one of them does to a stored document refuses the other's older cart before anything is
// numbered, printed, posted or stored.
#include "core/fonster/fonster.h"
#include "core/nummerserie.h"
#include "lagradeprov.h"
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
    QStringList lagrat(bool foljesedel, const QString& nr) { return lagratInnehall(s(), foljesedel, nr); }
    // The refusal: the last message shown contains the text.
    static void vagrat(const QString& text) {
        const QStringList visade = dialogtest::visadeTexter();
        EXPECT_FALSE(visade.contains(u"Godkänns fakturan ?"_s)) << qPrintable(visade.join(u'|'));
        EXPECT_TRUE(visade.value(visade.size() - 1).contains(text)) << qPrintable(visade.join(u'|'));
    }

    // Customer 10's stored orders 77 and 78 (or delivery notes 3001 and 3002) on a fresh database: 77 as
    // dokument77, 78 P4 × 1 at 124. Gives their numbers.
    QStringList tvaDokument(bool foljesedlar) {
        nollstall();
        delete oppetFonster(u"Ordersamman"_s, s());
        const QStringList nr =
            foljesedlar ? QStringList{u"3001"_s, u"3002"_s} : QStringList{u"77"_s, u"78"_s};
        dokument77(foljesedlar);
        lagradrad(foljesedlar, nr[1], u"P4"_s, 1, 124, 1);
        return nr;
    }
    // A: the summary of the documents of the kind, the customer's all marked, handed to the order window,
    // which then holds them merged into one collective cart.
    int sammanfattade(bool foljesedlar) {
        if (!w) w = qobject_cast<Orderreg*>(oppnaFonster(u"Orderreg"_s, s()));
        aktivera(w);
        w->findChild<QAction*>(u"samman"_s)->trigger();
        auto* sf = qobject_cast<Ordersamman*>(oppetFonster(u"Ordersamman"_s, s()));
        EXPECT_NE(sf, nullptr);
        if (!sf) return -1;
        aktivera(sf);
        klicka(barn<QRadioButton>(*sf, foljesedlar ? u"STDfoljesedeloption"_s : u"Stdorderoption"_s));
        return barn<QTableView>(*sf, u"sammgrid"_s)->model()->rowCount();
    }
    void sammanstall(bool foljesedlar) {
        ASSERT_EQ(sammanfattade(foljesedlar), 1);
        auto* sf = qobject_cast<Ordersamman*>(oppetFonster(u"Ordersamman"_s, s()));
        auto* sammgrid = barn<QTableView>(*sf, u"sammgrid"_s);
        QTest::mouseClick(sammgrid->viewport(), Qt::LeftButton, {},
                          sammgrid->visualRect(sammgrid->model()->index(0, 0)).center());
        klicka(barn<QPushButton>(*sf, u"tillfakt"_s));
        aktivera(w);
        ASSERT_TRUE(barn<QRadioButton>(a(), u"SammanOption"_s)->isChecked());
        ASSERT_GE(vagn().size(), 3u);
        skriv(barn<QLineEdit>(a(), u"Vårref"_s), u"Anna Ek"_s, false);
    }
    // The grid row of the cart's first row of that product.
    int radMed(const QString& produkt) const {
        for (int i = 0; i < modell()->antalVagnrader(); ++i)
            if (visad(i, KolProduktnummer) == produkt) return i;
        return -1;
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
// nothing is posted or stored, and A's save stands. So is B's delivery note where the company stores no notes
// and the note stores its order again instead.
TEST_F(VersionerDb, AnOlderCartOfAStoredDocumentSavedElsewhereIsRefused) {
    const int& utskrifter = raknaUtskrifter();
    struct Fall {
        bool foljesedel;
        QString vag;
        int16_t faktfolj = 1;
    };
    QList<Fall> fall;
    for (const QString& vag : allaVagar)
        fall.append({false, vag});
    for (const QString& vag : {faktura, kvitto, folje, spara})
        fall.append({true, vag});
    fall.append({false, folje, 0});
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable((f.foljesedel ? u"följesedel, "_s : u"order, "_s) + f.vag +
                                (f.faktfolj ? u""_s : u", inga lagrade följesedlar"_s)));
        nollstall();
        s().ftgfaktfolj = f.faktfolj;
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
        const QStringList nr = tvaDokument(f.foljesedlar);
        const QString berord = nr[f.vilken];

        ASSERT_NO_FATAL_FAILURE(sammanstall(f.foljesedlar));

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

// A collective cart of customer 10's orders 77 and 78 (or delivery notes 3001 and 3002) is sold once: the
// receipt takes the merged documents out in its posting as the invoice does, a merged order's back order
// stays under that order's number and header, and a new summary finds nothing left to sell again.
TEST_F(VersionerDb, ACollectiveCartIsSoldOnceOnEveryRoadThatSellsIt) {
    s().ftgfaktfolj = 1;
    struct Fall {
        const char* namn;
        bool foljesedlar;
        QString vag;
        QString rest; // a Rest typed on the P1 row of 77 (or 3001)
        QStringList kvar77;
    };
    const QList<Fall> fall{
        {"ordrar, kvitto", false, kvitto, {}, {}},
        {"följesedlar, kvitto", true, kvitto, {}, {}},
        {"ordrar, kvitto med rest", false, kvitto, u"2"_s, {u"P1 2"_s}},
        {"ordrar, faktura med rest", false, faktura, u"1"_s, {u"P1 1"_s}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        const QStringList nr = tvaDokument(f.foljesedlar);
        ASSERT_NO_FATAL_FAILURE(sammanstall(f.foljesedlar));
        if (!f.rest.isEmpty()) {
            const int p1 = radMed(u"P1"_s);
            ASSERT_GE(p1, 0);
            dialogtest::rensaVisade();
            cell(p1, KolRest, f.rest);
            ASSERT_TRUE(dialogtest::visadeTexter().isEmpty())
                << qPrintable(dialogtest::visadeTexter().join(u'|'));
        }
        dialogtest::rensaVisade();
        avsluta(a(), f.vag);
        EXPECT_EQ(antal(f.vag == kvitto ? u"Kassabok"_s : u"Kundres"_s), 1)
            << qPrintable(dialogtest::visadeTexter().join(u'|'));
        EXPECT_EQ(lagrat(f.foljesedlar, nr[0]), f.foljesedlar ? QStringList{} : f.kvar77);
        EXPECT_TRUE(lagrat(f.foljesedlar, nr[1]).isEmpty());
        if (!f.kvar77.isEmpty()) {
            EXPECT_EQ(
                kolumn(u"SELECT DISTINCT Erreferens FROM Ordrar WHERE Ordernummer = '77'"_s, u"Erreferens"_s),
                QStringList{u"Per Berg"_s});
        }
        // Nothing is left to merge and sell a second time.
        delete oppetFonster(u"Ordersamman"_s, s());
        EXPECT_EQ(sammanfattade(f.foljesedlar), f.kvar77.isEmpty() ? 0 : 1);
        delete oppetFonster(u"Ordersamman"_s, s());
    }
}

// A print that stores the cart as an order of its own is refused on a collective cart before anything is
// numbered or printed: the merged orders' rows would be stored twice, and both could be invoiced.
TEST_F(VersionerDb, ACollectiveCartIsNotStoredAgainAsAnOrderOfItsOwn) {
    const int& utskrifter = raknaUtskrifter();
    for (const QString& vag : {plocklista, offert, bekraftelse, handpenning}) {
        SCOPED_TRACE(qPrintable(vag));
        tvaDokument(false);
        ASSERT_NO_FATAL_FAILURE(sammanstall(false));
        if (vag == handpenning) {
            // The deposit receipt is offered for a cash sale.
            barn<QRadioButton>(a(), u"Handpenningoption"_s)->setVisible(true);
            klicka(barn<QRadioButton>(a(), u"Handpenningoption"_s));
        }
        const QString fore = allaTabeller();
        const int utskrivna = utskrifter;
        const size_t rader = vagn().size();
        dialogtest::rensaVisade();
        avsluta(a(), vag);
        EXPECT_EQ(allaTabeller(), fore);
        EXPECT_EQ(utskrifter, utskrivna);
        vagrat(u"görs inte av en sammanställning"_s);
        EXPECT_EQ(vagn().size(), rader);
        delete oppetFonster(u"Ordersamman"_s, s());
    }
}

// Workstation B has stored an order (P4 × 3). A starts a new order and types its number into Ordernummer
// without Enter: whatever road would store, sell or delete under that number is refused before anything is
// numbered or printed, naming the number, and B's order stands, wherever the number stands in the series:
// below its next number (B took it from the series), at it or above it (B typed it). A free number typed
// below the series is not used: the order gets the series' number, and the clerk is told which before
// anything is printed or stored under it. A free number typed above it is used as before.
TEST_F(VersionerDb, ATypedNumberNeverReplacesOrDeletesAnotherWorkstationsStoredOrder) {
    s().ftgfaktfolj = 1;
    const int& utskrifter = raknaUtskrifter();
    const QStringList bs{u"P4 3"_s};
    // The number typed, and the series' next number when the road runs: the other workstation's takes have
    // moved it on since A's window showed it at New order.
    struct Plats {
        const char* namn;
        QString nummer;
        double nasta;
    };
    const QList<Plats> platser{
        {"under serien", u"1500"_s, 1501}, {"vid serien", u"1500"_s, 1500}, {"över serien", u"2000"_s, 1001}};
    for (const Plats& p : platser)
        for (const QString& vag : {spara, faktura, kvitto, folje, plocklista, offert, bekraftelse,
                                   handpenning, u"raderaordern"_s}) {
            SCOPED_TRACE(qPrintable(vag + u' ' + QString::fromUtf8(p.namn)));
            nollstall();
            lagradrad(false, p.nummer, u"P4"_s, 3, 124, 1);
            order(u"10"_s, {{u"P1"_s, u"1"_s}});
            sattnastanummer(s(), u"Nästa ordernummer"_s, p.nasta);
            skriv(barn<QLineEdit>(a(), u"Ordernummer"_s), p.nummer, false);
            const QString fore = allaTabeller();
            const int utskrivna = utskrifter;
            dialogtest::rensaVisade();
            if (vag == u"raderaordern"_s) {
                dialogtest::svaraJa();
                klicka(barn<QPushButton>(a(), vag));
                vagrat(u"Order %1 är inte hämtad i fönstret och har inte tagits bort."_s.arg(p.nummer));
            } else {
                avsluta(a(), vag);
                vagrat(nummerInteHamtat(false, p.nummer));
            }
            EXPECT_EQ(allaTabeller(), fore);
            EXPECT_EQ(utskrifter, utskrivna);
            EXPECT_EQ(lagrat(false, p.nummer), bs);
            EXPECT_EQ(barn<QLineEdit>(a(), u"Ordernummer"_s)->text(), p.nummer);
            EXPECT_EQ(vagn().size(), 1u);
        }

    for (const QString& vag : {spara, faktura, kvitto, folje, plocklista, offert, bekraftelse, handpenning}) {
        SCOPED_TRACE(qPrintable(u"ledigt under serien: "_s + vag));
        nollstall();
        order(u"10"_s, {{u"P1"_s, u"1"_s}});
        sattnastanummer(s(), u"Nästa ordernummer"_s, 1501);
        skriv(barn<QLineEdit>(a(), u"Ordernummer"_s), u"1400"_s, false);
        dialogtest::rensaVisade();
        const QString meddelande = nyttOrdernummer(u"1400"_s, u"1501"_s);
        bool meddelatForeUtskriften = false;
        QString numretPaUtskriften;
        efterForstaKopian = [&] {
            meddelatForeUtskriften = dialogtest::visadeTexter().contains(meddelande);
            numretPaUtskriften = barn<QLineEdit>(a(), u"Ordernummer"_s)->text();
        };
        // The message's OK before the invoice's approval.
        if (vag == faktura) dialogtest::svaraJa();
        avsluta(a(), vag);
        efterForstaKopian = {};
        EXPECT_TRUE(dialogtest::visadeTexter().contains(meddelande))
            << qPrintable(dialogtest::visadeTexter().join(u'|'));
        if (vag != spara) {
            EXPECT_TRUE(meddelatForeUtskriften);
            EXPECT_EQ(numretPaUtskriften, u"1501"_s);
        }
        EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1502);
        EXPECT_TRUE(lagrat(false, u"1400"_s).isEmpty());
        if (vag == folje) {
            EXPECT_EQ(kolumn(u"SELECT DISTINCT Ordernummer FROM Foljesedlar"_s, u"Ordernummer"_s),
                      QStringList{u"1501"_s});
        } else if (vag != faktura && vag != kvitto) {
            EXPECT_FALSE(lagrat(false, u"1501"_s).isEmpty());
        }
    }

    // A free number typed above the series is the order's number, as before.
    nollstall();
    order(u"10"_s, {{u"P1"_s, u"1"_s}});
    skriv(barn<QLineEdit>(a(), u"Ordernummer"_s), u"2500"_s, false);
    avsluta(a(), spara);
    EXPECT_EQ(lagrat(false, u"2500"_s), QStringList{u"P1 1"_s});
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1001);

    // Two clerks typing the same free number: the other stores it while this one prints, and this posting,
    // under the number's save lock, is refused whole.
    nollstall();
    order(u"10"_s, {{u"P1"_s, u"1"_s}});
    skriv(barn<QLineEdit>(a(), u"Ordernummer"_s), u"2600"_s, false);
    efterForstaKopian = [&] { lagradrad(false, u"2600"_s, u"P4"_s, 3, 124, 1); };
    dialogtest::rensaVisade();
    avsluta(a(), plocklista);
    efterForstaKopian = {};
    EXPECT_EQ(lagrat(false, u"2600"_s), bs);
    vagrat(nummerInteHamtat(false, u"2600"_s));
    EXPECT_EQ(vagn().size(), 1u);
}

// A fetches 77 and types 78, stored and never fetched, without Enter: its invoice would take out 78 and store
// 77's back order under it. It is refused, and both stay. The delete button takes out only what the window
// holds, in the version it holds.
TEST_F(VersionerDb, AFetchedOrderShownUnderAnotherStoredNumberIsRefused) {
    const int& utskrifter = raknaUtskrifter();
    dokument77(false);
    lagradrad(false, u"78"_s, u"P4"_s, 1, 124, 1);
    oppna();
    hamta(a(), false, u"77"_s);
    skriv(barn<QLineEdit>(a(), u"Ordernummer"_s), u"78"_s, false);
    const QString fore = allaTabeller();
    dialogtest::rensaVisade();
    avsluta(a(), faktura);
    vagrat(nummerInteHamtat(false, u"78"_s));
    EXPECT_EQ(allaTabeller(), fore);
    EXPECT_EQ(utskrifter, 0);

    // Back to 77, changed at B since: Radera is refused as a sale would be.
    skriv(barn<QLineEdit>(a(), u"Ordernummer"_s), u"77"_s, false);
    Orderreg& andra = oppnaB();
    hamta(andra, false, u"77"_s);
    laggtill(andra, u"P5"_s, u"2"_s);
    avsluta(andra, spara);
    aktivera(&a());
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(a(), u"raderaordern"_s));
    vagrat(lagratAndrat(false, u"77"_s));
    EXPECT_EQ(lagrat(false, u"77"_s), (QStringList{u"P1 3"_s, u"P2 1"_s, u"P5 2"_s}));

    // B, which holds the version stored, deletes it.
    aktivera(&andra);
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(andra, u"raderaordern"_s));
    EXPECT_TRUE(lagrat(false, u"77"_s).isEmpty());
    EXPECT_EQ(lagrat(false, u"78"_s), QStringList{u"P4 1"_s});
}

// A serial order deleted at another workstation after A fetched it is not sold: refused before anything is
// printed, as a deleted recurring order is.
TEST_F(VersionerDb, ADeletedSerialOrderIsNotSold) {
    const int& utskrifter = raknaUtskrifter();
    for (const QString& vag : {faktura, kvitto}) {
        SCOPED_TRACE(qPrintable(vag));
        nollstall();
        const QString nr = dokument77(false, u"Serie"_s);
        oppna();
        hamta(a(), false, nr);
        Orderreg& andra = oppnaB();
        hamta(andra, false, nr);
        dialogtest::svaraJa();
        klicka(barn<QPushButton>(andra, u"raderaordern"_s));
        ASSERT_TRUE(lagrat(false, nr).isEmpty());
        const QString fore = allaTabeller();
        const int utskrivna = utskrifter;
        dialogtest::rensaVisade();
        avsluta(a(), vag);
        EXPECT_EQ(allaTabeller(), fore);
        EXPECT_EQ(utskrifter, utskrivna);
        vagrat(lagratBorta(false, nr));
    }
}

// A Rest typed on a row of a collective cart that belongs to no merged order (typed into the cart) would go
// with no back order: it is refused at entry and the row keeps its quantity. So is any Rest in a collective
// cart of delivery notes, whose back orders were stored with the notes.
TEST_F(VersionerDb, ARestOnARowOfNoMergedOrderIsRefusedAtEntry) {
    s().ftgfaktfolj = 1;
    for (const bool foljesedlar : {false, true}) {
        SCOPED_TRACE(foljesedlar ? "följesedlar" : "ordrar");
        tvaDokument(foljesedlar);
        ASSERT_NO_FATAL_FAILURE(sammanstall(foljesedlar));
        laggtill(a(), u"P5"_s, u"2"_s);
        const int p5 = radMed(u"P5"_s), p1 = radMed(u"P1"_s);
        ASSERT_GE(p5, 0);
        dialogtest::rensaVisade();
        cell(p5, KolRest, u"1"_s);
        const QStringList visade = dialogtest::visadeTexter();
        ASSERT_EQ(visade.size(), 1);
        EXPECT_TRUE(visade.front().startsWith(u"Rad %1 (P5)"_s.arg(p5 + 1))) << qPrintable(visade.front());
        EXPECT_TRUE(visade.front().endsWith(u"Raden har inte ändrats."_s));
        EXPECT_EQ(celltext(p5, KolRest), u"0"_s);
        dialogtest::rensaVisade();
        cell(p1, KolRest, u"1"_s);
        EXPECT_EQ(dialogtest::visadeTexter().size(), foljesedlar ? 1 : 0);
        delete oppetFonster(u"Ordersamman"_s, s());
    }
}
