// The document summary: open documents summed per customer, one customer's documents marked, opened in the
// order window or handed to it for one collective invoice; first as routines, then driven as the user drives
// the window.
#include "core/fonster/fonster.h"
#include "core/taltext.h"
#include "orders/fonster/ordersamman.h"
#include "orders/lagrade.h"
#include "orders/ordersamman.h"
#include "test_fardigmiljo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

class OrdersammanDb : public OrderDb {
protected:
    // A document line: table, number column, number, date, customer number and name, marking, amount.
    void dokrad(const QString& tabell, const QString& nrkolumn, const QString& datumkolumn, const QString& nr,
                const QString& datum, const QString& kund, const QString& namn, double belopp,
                const QStringList& fler = {}, const Parametrar& varden = {}, const QString& klient = {}) {
        rad(tabell,
            QStringList{nrkolumn, datumkolumn, u"Kundnummer"_s, u"Kundnamn"_s, u"Markning"_s, u"Antal"_s,
                        u"Prisfaktor"_s, u"apris"_s} +
                fler,
            Parametrar{nr, datum, kund, namn, u"M"_s + nr, 2, 1, belopp / 2} + varden, klient);
    }
    void order(const QString& nr, const QString& datum, const QString& kund, const QString& namn,
               double belopp, const QString& typ = u"Standard"_s, const QString& klient = {}) {
        dokrad(u"Ordrar"_s, u"Ordernummer"_s, u"Orderdatum"_s, nr, datum, kund, namn, belopp, {u"Ordertyp"_s},
               {typ}, klient);
    }
    void folje(const QString& nr, const QString& datum, const QString& kund, const QString& namn,
               double belopp) {
        dokrad(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"Foljesedeldatum"_s, nr, datum, kund, namn, belopp);
    }
    QStringList summering() {
        const Resultat r =
            lokallasning(s(), u"SELECT Kundnr, Kundnamn, summa FROM ordersamman ORDER BY rowid"_s);
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut << r.text(i, u"Kundnr"_s) + u' ' + r.text(i, u"Kundnamn"_s) + u' ' +
                      taltext(r.tal(i, u"summa"_s));
        return ut;
    }
    QStringList lista() {
        const Resultat r =
            lokallasning(s(), u"SELECT ID, DATUM, MARKNING, STATUS, summa FROM orderspec ORDER BY rowid"_s);
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut << QStringList{r.text(i, u"ID"_s), r.text(i, u"DATUM"_s), r.text(i, u"MARKNING"_s),
                              r.text(i, u"STATUS"_s), taltext(r.tal(i, u"summa"_s))}
                      .join(u' ');
        return ut;
    }
};

TEST_F(OrdersammanDb, DocumentsOfTheKindAreSummedPerCustomerInTheRange) {
    order(u"1"_s, u"2024-01-10"_s, u"10"_s, u"Berg"_s, 100);
    order(u"1"_s, u"2024-01-10"_s, u"10"_s, u"Berg"_s, 50);
    order(u"2"_s, u"2024-02-29"_s, u"10"_s, u"Berg AB"_s, 30); // another name: its own row
    order(u"3"_s, u"2024-01-10"_s, u"20"_s, u"Alm"_s, 70);
    order(u"4"_s, u"2024-03-01"_s, u"20"_s, u"Alm"_s, 1000); // after the range
    order(u"5"_s, u"2024-01-10"_s, u"20"_s, u"Alm"_s, 500, u"Offert"_s);
    order(u"6"_s, u"2024-01-10"_s, u"20"_s, u"Alm"_s, 900, u"Standard"_s, u"ANNAN"_s);
    folje(u"7"_s, u"2024-01-11"_s, u"30"_s, u"Ek"_s, 40);
    byggsammanstallning(s(), Sammanstallningstyp::Order, u"2024-01-01"_s, u"2024-02-29"_s);
    EXPECT_EQ(summering(), (QStringList{u"20 Alm 70"_s, u"10 Berg 150"_s, u"10 Berg AB 30"_s}));
    EXPECT_EQ(sammanstallningssumma(s()), 250);

    byggsammanstallning(s(), Sammanstallningstyp::Offert, u""_s, u"2024-12-31"_s);
    EXPECT_EQ(summering(), QStringList{u"20 Alm 500"_s});
    byggsammanstallning(s(), Sammanstallningstyp::Foljesedel, u"2024-01-01"_s, u"2024-02-29"_s);
    EXPECT_EQ(summering(), QStringList{u"30 Ek 40"_s});
    // An empty last date lets no dated document through.
    byggsammanstallning(s(), Sammanstallningstyp::Order, u"2024-01-01"_s, u""_s);
    EXPECT_TRUE(summering().isEmpty());
    EXPECT_EQ(sammanstallningssumma(s()), 0);

    EXPECT_EQ(franDatum(u"2024-03-01"_s), u"2023-03-02"_s);
    s().ftgfaktfolj = 1;
    EXPECT_EQ(forvaldtyp(s()), Sammanstallningstyp::Foljesedel);
}

TEST_F(OrdersammanDb, OneCustomersDocumentsAreListedMarkedInNumberOrder) {
    folje(u"9"_s, u"2024-01-12"_s, u"10"_s, u"Berg"_s, 20);
    folje(u"10"_s, u"2024-01-11"_s, u"10"_s, u"Berg"_s, 40);
    folje(u"10"_s, u"2024-01-11"_s, u"10"_s, u"Berg"_s, 10);
    folje(u"11"_s, u"2024-01-13"_s, u"20"_s, u"Alm"_s, 10);
    rad(u"Foljesedlar"_s,
        {u"Foljesedelnummer"_s, u"Foljesedeldatum"_s, u"Kundnummer"_s, u"Markning"_s, u"Antal"_s,
         u"Prisfaktor"_s, u"apris"_s},
        {u"9"_s, u"2024-01-14"_s, u"10"_s, u"M9"_s, 1, 1, 5});
    lokalskrivning(s(), u"INSERT INTO orderspec (ID, STATUS) VALUES ('gammal', 'X')"_s);
    listadokument(s(), Sammanstallningstyp::Foljesedel, u"2024-01-01"_s, u"2024-01-31"_s, u"10"_s);
    // Number 10 sorts before 9 as a text; a note with lines of two dates is listed twice.
    EXPECT_EQ(lista(), (QStringList{u"10 2024-01-11 M10 X 50"_s, u"9 2024-01-12 M9 X 20"_s,
                                    u"9 2024-01-14 M9 X 5"_s}));
    const Resultat r = lokallasning(s(), u"SELECT rowid AS rad FROM orderspec ORDER BY rowid"_s);
    vaxlamarkering(s(), r.varde(0, u"rad"_s).toLongLong());
    EXPECT_EQ(markeradedokument(s()), QStringList{u"9"_s}); // once, though listed twice
    vaxlamarkering(s(), r.varde(0, u"rad"_s).toLongLong());
    EXPECT_EQ(markeradedokument(s()), (QStringList{u"10"_s, u"9"_s}));
    // A new summary empties the list and its marks.
    byggsammanstallning(s(), Sammanstallningstyp::Foljesedel, u"2024-01-01"_s, u"2024-01-31"_s);
    EXPECT_TRUE(lista().isEmpty());
}

TEST_F(OrdersammanDb, NamnesakerOchEttNummersRaderIFullOrdning) {
    // Written in the reverse of the listed order, the first rewritten afterwards: namesakes go by customer
    // number, and one number's rows by date and marking, not by where the database keeps them.
    for (const char* kund : {"30", "10", "20"})
        folje(u"5"_s + QLatin1String(kund), u"2024-01-10"_s, QString::fromLatin1(kund), u"Berg"_s, 10);
    for (const auto& [datum, markning] :
         {std::pair{"2024-01-14", "M9"}, std::pair{"2024-01-12", "M9b"}, std::pair{"2024-01-12", "M9a"}})
        rad(u"Foljesedlar"_s,
            {u"Foljesedelnummer"_s, u"Foljesedeldatum"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Markning"_s,
             u"Antal"_s, u"Prisfaktor"_s, u"apris"_s},
            {u"9"_s, QString::fromLatin1(datum), u"10"_s, u"Berg"_s, QString::fromLatin1(markning), 1, 1, 5});
    miljo->kor(u"UPDATE Foljesedlar SET Antal = Antal WHERE Kundnummer = '30' OR Markning = 'M9'"_s);
    byggsammanstallning(s(), Sammanstallningstyp::Foljesedel, u"2024-01-01"_s, u"2024-01-31"_s);
    EXPECT_EQ(summering(), (QStringList{u"10 Berg 25"_s, u"20 Berg 10"_s, u"30 Berg 10"_s}));
    listadokument(s(), Sammanstallningstyp::Foljesedel, u"2024-01-01"_s, u"2024-01-31"_s, u"10"_s);
    EXPECT_EQ(lista(), (QStringList{u"510 2024-01-10 M510 X 10"_s, u"9 2024-01-12 M9a X 5"_s,
                                    u"9 2024-01-12 M9b X 5"_s, u"9 2024-01-14 M9 X 5"_s}));
}

// The collective invoicing as the user does it: the summary opened from the order window's menu, a customer
// clicked, the documents handed over, the invoice printed and approved.
class OrdersammanfonsterDb : public FardigstallningDb {
protected:
    void SetUp() override {
        FardigstallningDb::SetUp();
        registreraOrderfonster();
        rad(u"varref"_s, {u"varref"_s, u"refkod"_s}, {u"Anna Ek"_s, u"ae"_s});
    }
    void TearDown() override {
        delete oppetFonster(u"Ordersamman"_s, s());
        FardigstallningDb::TearDown();
    }
    // The order window through the program's registry, as the menus open it.
    Orderreg& oppnaOrder() {
        w = qobject_cast<Orderreg*>(oppnaFonster(u"Orderreg"_s, s()));
        aktivera(w);
        return *w;
    }
    static void aktivera(QWidget* f) {
        f->show();
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
    // The summary opened from the order window's menu "Sammanställningar".
    Ordersamman& sammanstallning(Orderreg& o) {
        o.findChild<QAction*>(u"samman"_s)->trigger();
        auto* f = qobject_cast<Ordersamman*>(oppetFonster(u"Ordersamman"_s, s()));
        EXPECT_NE(f, nullptr);
        aktivera(f);
        return *f;
    }
    static void klickaRad(QTableView* g, int rad, int kolumn) {
        const QRect r = g->visualRect(g->model()->index(rad, kolumn));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    void foljesedel(const QString& nr, const QString& datum,
                    const QList<std::tuple<QString, double, double>>& rader, double extrarab = 0) {
        int ordning = 0;
        for (const auto& [prod, antal, apris] : rader)
            rad(u"Foljesedlar"_s,
                {u"Foljesedelnummer"_s, u"Ordernummer"_s, u"Foljesedeldatum"_s, u"Kundnummer"_s,
                 u"Kundnamn"_s, u"Erordernummer"_s, u"Markning"_s, u"Produktnummer"_s, u"Antal"_s, u"apris"_s,
                 u"Prisfaktor"_s, u"Kontonummer"_s, u"Momstyp"_s, u"Kreditdagar"_s, u"Ordertyp"_s,
                 u"Ordning"_s, u"Extrarab"_s},
                {nr, u"1001"_s, datum, u"10"_s, u"Färghuset AB"_s, u"E"_s + nr, u"Bygget"_s, prod, antal,
                 apris, 1, u"3010"_s, 1, 30, u"Standard"_s, ++ordning, extrarab});
    }
    QStringList lagrade(const QString& tabell, const QString& kolumn) {
        return kolumn == QString()
                   ? QStringList{}
                   : this->kolumn(u"SELECT DISTINCT %1 FROM %2 ORDER BY %1"_s.arg(kolumn, tabell), kolumn);
    }
};

TEST_F(OrdersammanfonsterDb, OpensFromTheMenuOnTheCompanysKindAndRange) {
    s().ftgfaktfolj = 1;
    Orderreg& o = oppnaOrder();
    klicka(barn<QRadioButton>(o, u"Plocklistaoption"_s));
    Ordersamman& f = sammanstallning(o);
    EXPECT_EQ(f.windowTitle(), u"Registrerade följesedlar"_s);
    EXPECT_TRUE(barn<QRadioButton>(o, u"Fakturaoption"_s)->isChecked());
    EXPECT_TRUE(barn<QRadioButton>(f, u"STDfoljesedeloption"_s)->isChecked());
    EXPECT_EQ(barn<QLineEdit>(f, u"From"_s)->text(), u"2009-06-18"_s);
    EXPECT_EQ(barn<QLineEdit>(f, u"tom"_s)->text(), u"2010-06-18"_s);
    EXPECT_FALSE(barn<QPushButton>(f, u"tillfakt"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(f, u"raderaranta"_s)->isVisibleTo(&f));
    klicka(barn<QRadioButton>(f, u"Rantaoption"_s));
    EXPECT_TRUE(barn<QPushButton>(f, u"raderaranta"_s)->isVisibleTo(&f));
    // Avsluta ends a serial run's approval.
    s().seriegodkand = -1;
    klicka(barn<QPushButton>(f, u"Avsluta"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s().seriegodkand, 0);
    EXPECT_EQ(oppetFonster(u"Ordersamman"_s, s()), nullptr);
}

TEST_F(OrdersammanfonsterDb, AccessLevelThreeIsRefused) {
    Orderreg& o = oppnaOrder();
    s().behorighetsniva = 3;
    dialogtest::rensaVisade();
    o.findChild<QAction*>(u"samman"_s)->trigger();
    QPointer<QWidget> f = oppetFonster(u"Ordersamman"_s, s());
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    // Refused at its activation, and closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 5000));
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Behörighet saknas !!"_s});
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
}

// Three delivery notes of one customer become one invoice: the notes' rows under their text rows, the
// receivable equal to the total the window showed, the notes gone; a note registered meanwhile stays.
TEST_F(OrdersammanfonsterDb, MarkedDeliveryNotesBecomeOneInvoice) {
    s().ftgfaktfolj = 1;
    foljesedel(u"3001"_s, u"2010-05-02"_s, {{u"P1"_s, 2, 200}, {u"P2"_s, 1, 25}});
    foljesedel(u"3002"_s, u"2010-05-09"_s, {{u"P2"_s, 3, 25}});
    foljesedel(u"3003"_s, u"2010-05-16"_s, {{u"P1"_s, 1, 200.30}, {u"AVG"_s, 1, 50}}, 10);
    serverskrivning(s(), u"UPDATE Foljesedlar SET Anteckning = 'Momsfri' WHERE Produktnummer = 'AVG'"_s);
    Orderreg& o = oppnaOrder();
    Ordersamman& f = sammanstallning(o);
    auto* sammgrid = barn<QTableView>(f, u"sammgrid"_s);
    ASSERT_EQ(sammgrid->model()->rowCount(), 1);
    EXPECT_EQ(barn<QLabel>(f, u"sum"_s)->text(), u"750,30"_s);
    klickaRad(sammgrid, 0, 1);
    EXPECT_EQ(barn<QLabel>(f, u"kundnamn"_s)->text(), u"Färghuset AB"_s);
    EXPECT_EQ(barn<QTableView>(f, u"SPECGRID"_s)->model()->rowCount(), 3);
    ASSERT_TRUE(barn<QPushButton>(f, u"tillfakt"_s)->isEnabled());

    klicka(barn<QPushButton>(f, u"tillfakt"_s));
    aktivera(&o);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(barn<QRadioButton>(o, u"SammanOption"_s)->isChecked());
    EXPECT_FALSE(barn<QRadioButton>(o, u"OrdOption"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(o, u"Spara"_s)->isEnabled());
    const auto v = vagn();
    QStringList nummer;
    for (const Kundvagnsrad& r : v)
        nummer << r.produktnummer.left(16);
    EXPECT_EQ(nummer, (QStringList{QString(16, u'_'), u"Följesedel 3001 "_s, u"P1"_s, u"P2"_s,
                                   QString(16, u'_'), u"Följesedel 3002 "_s, u"P2"_s, QString(16, u'_'),
                                   u"Följesedel 3003 "_s, u"P1"_s, u"AVG"_s}));
    EXPECT_EQ(barn<QComboBox>(o, u"Momstyp"_s)->currentText(), u"1"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"exrabatt"_s)->text(), u"10"_s);
    // The last note's extra discount, VAT on all but the VAT-free row, the total in whole kronor.
    const Money visat = o.dokument().Totaltfalt;
    EXPECT_GT(visat, Money::kronor(750));
    EXPECT_EQ(visat, visat.avrundad(0));

    // Another workstation registers a fourth note meanwhile.
    foljesedel(u"3004"_s, u"2010-05-20"_s, {{u"P2"_s, 1, 25}});
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    const Resultat kr = serverlasning(s(), u"SELECT Fakturabelopp FROM Kundres"_s);
    ASSERT_EQ(kr.antal(), 1);
    EXPECT_EQ(kr.belopp(0, u"Fakturabelopp"_s), visat);
    EXPECT_EQ(lagrade(u"Foljesedlar"_s, u"Foljesedelnummer"_s), QStringList{u"3004"_s});
    EXPECT_EQ(lokallasning(s(), u"SELECT * FROM orderspec"_s).antal(), 0);
    // The order window is itself again, and the summary is shown for the next customer.
    EXPECT_TRUE(barn<QRadioButton>(o, u"OrdOption"_s)->isEnabled());
    EXPECT_TRUE(barn<QRadioButton>(o, u"OrdOption"_s)->isChecked());
    EXPECT_TRUE(barn<QPushButton>(o, u"Spara"_s)->isEnabled());
    EXPECT_TRUE(f.isVisible());
}

// Two workstations cannot invoice the same delivery note: when one merged note is gone at the posting, the
// whole invoice is refused and nothing of it is posted.
TEST_F(OrdersammanfonsterDb, NoteInvoicedElsewhereMeanwhileStopsThePosting) {
    foljesedel(u"3001"_s, u"2010-05-02"_s, {{u"P1"_s, 1, 200}});
    foljesedel(u"3002"_s, u"2010-05-09"_s, {{u"P2"_s, 1, 25}});
    Orderreg& o = oppnaOrder();
    Ordersamman& f = sammanstallning(o);
    klicka(barn<QRadioButton>(f, u"STDfoljesedeloption"_s));
    klickaRad(barn<QTableView>(f, u"sammgrid"_s), 0, 0);
    klicka(barn<QPushButton>(f, u"tillfakt"_s));
    aktivera(&o);
    ASSERT_EQ(vagn().size(), 6u);
    serverskrivning(s(), u"DELETE FROM Foljesedlar WHERE Foljesedelnummer = '3002'"_s);
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_TRUE(dialogtest::visadeTexter().last().contains(u"3002"_s));
    EXPECT_EQ(antal(u"Kundres"_s), 0);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 0);
    EXPECT_EQ(lagrade(u"Foljesedlar"_s, u"Foljesedelnummer"_s), QStringList{u"3001"_s});
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5001);
}

// A collective invoice of notes that keep the back-order quantity of their rows: the merged notes are
// invoiced and deleted all the same, and the marks go, so no note can be invoiced a second time. Each note's
// back order was kept when the note was printed, so the invoice records none again, under its own number or
// any other.
TEST_F(OrdersammanfonsterDb, MergedNotesWithABackOrderAreDeletedAllTheSame) {
    restfil();
    s().ftgantalfaktura = 1;
    foljesedel(u"3001"_s, u"2010-05-02"_s, {{u"P1"_s, 2, 200}});
    foljesedel(u"3002"_s, u"2010-05-09"_s, {{u"P2"_s, 3, 25}});
    serverskrivning(s(), u"UPDATE Foljesedlar SET Rest = 1 WHERE Foljesedelnummer = '3001'"_s);
    Orderreg& o = oppnaOrder();
    Ordersamman& f = sammanstallning(o);
    klicka(barn<QRadioButton>(f, u"STDfoljesedeloption"_s));
    klickaRad(barn<QTableView>(f, u"sammgrid"_s), 0, 0);
    klicka(barn<QPushButton>(f, u"tillfakt"_s));
    aktivera(&o);
    ASSERT_EQ(vagn().size(), 6u);
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    EXPECT_EQ(antal(u"Foljesedlar"_s), 0);
    EXPECT_EQ(lokallasning(s(), u"SELECT * FROM orderspec"_s).antal(), 0);
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"restfil"_s);
        db.setDatabaseName(foretagsfilvag(s()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(u"SELECT produktnummer, antal FROM Ordrar"_s));
        EXPECT_FALSE(q.next());
    }
    QSqlDatabase::removeDatabase(u"restfil"_s);
    // Built again, the summary lists nothing left to invoice.
    byggsammanstallning(s(), Sammanstallningstyp::Foljesedel, u""_s, u"2010-12-31"_s);
    EXPECT_EQ(lokallasning(s(), u"SELECT * FROM ordersamman"_s).antal(), 0);
}

// A marked note that cannot be loaded whole (here the cart refuses one of its rows) puts none of its rows in
// the cart: the invoice charges the notes it merged and deletes exactly them, and that note stays stored.
TEST_F(OrdersammanfonsterDb, ANoteThatFailsToLoadLeavesNoRowsAndStaysStored) {
    foljesedel(u"3001"_s, u"2010-05-02"_s, {{u"P1"_s, 1, 200}});
    foljesedel(u"3002"_s, u"2010-05-09"_s, {{u"P2"_s, 1, 25}, {u"TRASIG"_s, 1, 10}});
    foljesedel(u"3003"_s, u"2010-05-16"_s, {{u"P2"_s, 2, 25}});
    Orderreg& o = oppnaOrder();
    lokalskrivning(s(), u"CREATE TRIGGER stopp BEFORE INSERT ON kundvagn WHEN NEW.Produktnummer = 'TRASIG' "
                        "BEGIN SELECT RAISE(ABORT, 'raden tas inte emot'); END"_s);
    Ordersamman& f = sammanstallning(o);
    klicka(barn<QRadioButton>(f, u"STDfoljesedeloption"_s));
    klickaRad(barn<QTableView>(f, u"sammgrid"_s), 0, 0);
    dialogtest::rensaVisade();
    klicka(barn<QPushButton>(f, u"tillfakt"_s));
    aktivera(&o);
    ASSERT_EQ(dialogtest::visadeTexter().size(), 1);
    EXPECT_TRUE(dialogtest::visadeTexter()[0].startsWith(u"Dokumentet kunde inte hämtas"_s))
        << qPrintable(dialogtest::visadeTexter()[0]);
    QStringList nummer;
    for (const Kundvagnsrad& r : vagn())
        nummer << r.produktnummer.left(16);
    EXPECT_EQ(nummer, (QStringList{QString(16, u'_'), u"Följesedel 3001 "_s, u"P1"_s, QString(16, u'_'),
                                   u"Följesedel 3003 "_s, u"P2"_s}));

    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    EXPECT_EQ(lagrade(u"Foljesedlar"_s, u"Foljesedelnummer"_s), QStringList{u"3002"_s});
    EXPECT_EQ(antal(u"Orderarkiv"_s, u"Produktnummer IN ('TRASIG', 'P2')"_s), 1);
}

TEST_F(OrdersammanfonsterDb, ADocumentOpensInTheOrderWindowAndItsMarkToggles) {
    foljesedel(u"3001"_s, u"2010-05-02"_s, {{u"P1"_s, 1, 200}});
    foljesedel(u"3002"_s, u"2010-05-09"_s, {{u"P2"_s, 1, 25}});
    Orderreg& o = oppnaOrder();
    Ordersamman& f = sammanstallning(o);
    klicka(barn<QRadioButton>(f, u"STDfoljesedeloption"_s));
    klickaRad(barn<QTableView>(f, u"sammgrid"_s), 0, 0);
    auto* spec = barn<QTableView>(f, u"SPECGRID"_s);
    klickaRad(spec, 1, 2); // not the number: only the mark
    EXPECT_EQ(markeradedokument(s()), QStringList{u"3001"_s});
    EXPECT_TRUE(f.isVisible());
    klickaRad(spec, 1, 0);
    aktivera(&o);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(barn<QRadioButton>(o, u"FoljOption"_s)->isChecked());
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"3002"_s);
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_EQ(vagn()[0].produktnummer, u"P2"_s);
    EXPECT_EQ(markeradedokument(s()), (QStringList{u"3001"_s, u"3002"_s}));
}

TEST_F(OrdersammanfonsterDb, HistoryIsOpenedNeverHandedOver) {
    rad(u"Orderarkiv"_s,
        {u"Rakningsnummer"_s, u"Rakningstyp"_s, u"Regdatum"_s, u"Kundnummer"_s, u"Kundnamn"_s,
         u"Produktnummer"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Ordning"_s},
        {u"7001"_s, u"Kvitto"_s, u"2010-05-02"_s, u"10"_s, u"Färghuset AB"_s, u"P1"_s, 1, 200, 1, 1});
    Orderreg& o = oppnaOrder();
    Ordersamman& f = sammanstallning(o);
    klicka(barn<QRadioButton>(f, u"Historikoption"_s));
    klickaRad(barn<QTableView>(f, u"sammgrid"_s), 0, 0);
    EXPECT_FALSE(barn<QPushButton>(f, u"tillfakt"_s)->isEnabled());
    klicka(barn<QCheckBox>(f, u"kvalbox"_s));
    klickaRad(barn<QTableView>(f, u"SPECGRID"_s), 0, 0);
    aktivera(&o);
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_FALSE(barn<QPushButton>(o, u"Utskrift"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(o, u"Spara"_s)->isEnabled());
}

// "Radera kunden" deletes every interest line of the customer, whatever its date, but none written after the
// summary was built; Cancel deletes nothing.
TEST_F(OrdersammanfonsterDb, DeletingACustomersInterestLines) {
    const auto ranta = [&](const QString& kund, const QString& datum, const QString& text) {
        rad(u"Drojsranta"_s,
            {u"Ordernummer"_s, u"Orderdatum"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s,
             u"Antal"_s, u"apris"_s, u"Prisfaktor"_s},
            {u"R"_s + kund, datum, kund, u"Kund "_s + kund, text, 1, 10, 1});
    };
    ranta(u"10"_s, u"2010-05-01"_s, u"Inom"_s);
    ranta(u"10"_s, u"2001-01-01"_s, u"Före"_s);
    ranta(u"20"_s, u"2010-05-01"_s, u"Annan kund"_s);
    Orderreg& o = oppnaOrder();
    Ordersamman& f = sammanstallning(o);
    klicka(barn<QRadioButton>(f, u"Rantaoption"_s));
    auto* sammgrid = barn<QTableView>(f, u"sammgrid"_s);
    ASSERT_EQ(sammgrid->model()->rowCount(), 2);
    klickaRad(sammgrid, 0, 0);
    ranta(u"10"_s, u"2010-06-01"_s, u"Ny"_s);

    dialogtest::rensaVisade();
    klicka(barn<QPushButton>(f, u"raderaranta"_s));
    EXPECT_EQ(dialogtest::visadeTexter(),
              QStringList{u"Vill du verkligen ta bort räntedebiteringarna till Kund 10 10"_s});
    EXPECT_EQ(antal(u"Drojsranta"_s), 4);
    // The rebuilt summary has a snapshot with the new line; one taken before it keeps the new line.
    sammgrid->setCurrentIndex(sammgrid->model()->index(0, 0));
    ranta(u"10"_s, u"2010-06-02"_s, u"Nyare"_s);
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(f, u"raderaranta"_s));
    EXPECT_EQ(kolumn(u"SELECT Produktnummer FROM Drojsranta ORDER BY Produktnummer"_s, u"Produktnummer"_s),
              (QStringList{u"Annan kund"_s, u"Nyare"_s}));
}

// Pictures of the summary with a customer's delivery notes listed and of the order window after their
// merge, to look at under a real X server:
//
//     BRISKO_SKARMBILDER=/tmp/bilder QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1600x1000x24"
//         ./build/tests/test_orders --gtest_filter='OrdersammanfonsterDb.Skarmbilder'
TEST_F(OrdersammanfonsterDb, Skarmbilder) {
    const QString katalog = qEnvironmentVariable("BRISKO_SKARMBILDER");
    if (katalog.isEmpty()) GTEST_SKIP() << "BRISKO_SKARMBILDER names no folder";
    QDir().mkpath(katalog);
    s().ftgfaktfolj = 1;
    foljesedel(u"3001"_s, u"2010-05-02"_s, {{u"P1"_s, 2, 200}, {u"P2"_s, 1, 25}});
    foljesedel(u"3002"_s, u"2010-05-09"_s, {{u"P2"_s, 3, 25}});
    foljesedel(u"3010"_s, u"2010-05-16"_s, {{u"P1"_s, 1, 1200.30}});
    rad(u"Foljesedlar"_s,
        {u"Foljesedelnummer"_s, u"Foljesedeldatum"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Antal"_s,
         u"Prisfaktor"_s, u"apris"_s},
        {u"3005"_s, u"2010-05-03"_s, u"20"_s, u"Måleri Berg"_s, 1, 1, 99});
    // An X server without a window manager activates no window: the activations are run here.
    auto* o = qobject_cast<Orderreg*>(oppnaFonster(u"Orderreg"_s, s()));
    w = o;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o));
    o->findChild<QAction*>(u"samman"_s)->trigger();
    auto* f = qobject_cast<Ordersamman*>(oppetFonster(u"Ordersamman"_s, s()));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->Form_Activate();
    klickaRad(barn<QTableView>(*f, u"sammgrid"_s), 0, 0);
    klickaRad(barn<QTableView>(*f, u"SPECGRID"_s), 1, 4);
    QTest::qWait(200);
    EXPECT_TRUE(f->grab().save(QDir(katalog).filePath(u"ordersamman.png"_s)));
    klicka(barn<QPushButton>(*f, u"tillfakt"_s));
    o->Form_Activate();
    QTest::qWait(200);
    EXPECT_TRUE(o->grab().save(QDir(katalog).filePath(u"orderreg-samlingsfaktura.png"_s)));
}
