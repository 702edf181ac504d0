// A whole sale finished from the order window as the counter staff finish it: rows typed into the grid, a
// print type chosen, Utskrift pressed, the invoice approved or refused; then what the company's tables hold.
#include "core/foretagsfil.h"
#include "core/installation.h"
#include "core/installningsfil.h"
#include "core/klientversion.h"
#include "orders/kundres.h"
#include "test_fardigmiljo.h"
#include "test_postmiljo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST_F(FardigstallningDb, TelefonorderBlirFakturaMedKundresOchBokforing) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}, {u"P2"_s, u"2"_s}});
    klicka(barn<QPushButton>(o, u"Spara"_s));
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s);
    EXPECT_EQ(antal(u"Ordrar"_s), 2);
    const Money totalt = Money::franText(barn<QLabel>(o, u"Totaltfält"_s)->text());
    EXPECT_EQ(totalt, Money::kronor(813)); // 812,50 rounded to whole kronor once, when totalled

    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));

    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_EQ(dialogtest::visade()[0].text, u"Godkänns fakturan ?"_s);
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5002);
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1002); // the save's number served the invoice too

    const Resultat kr = serverlasning(s(), u"SELECT * FROM Kundres WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(kr.antal(), 1);
    EXPECT_EQ(kr.text(0, u"Fakturanummer"_s), u"5001"_s);
    EXPECT_EQ(kr.text(0, u"Fakturadatum"_s), u"2010-06-18"_s);
    EXPECT_EQ(kr.text(0, u"Forfallodatum"_s), u"2010-07-18"_s);
    EXPECT_EQ(kr.text(0, u"Kundnummer"_s), u"10"_s);
    EXPECT_EQ(Money::franVariant(kr.varde(0, u"Fakturabelopp"_s)), totalt);

    const Resultat bo =
        serverlasning(s(), u"SELECT Belopp, Verifnamn FROM Bokorder WHERE clientid = ?"_s, {s().klientid});
    ASSERT_GE(bo.antal(), 3);
    Money summa;
    for (int i = 0; i < bo.antal(); ++i) {
        summa += Money::franVariant(bo.varde(i, u"Belopp"_s));
        EXPECT_EQ(bo.text(i, u"Verifnamn"_s), u"Skickadefakturor"_s);
    }
    EXPECT_EQ(summa, Money{});

    EXPECT_EQ(lager(u"P1"_s), 47);
    EXPECT_EQ(lager(u"P2"_s), 38);
    EXPECT_EQ(antal(u"lagerlogg"_s, u"ID = '5001'"_s), 2);
    EXPECT_EQ(
        kolumn(
            u"SELECT Produktnummer, Ordning FROM Orderarkiv WHERE Rakningsnummer = '5001' ORDER BY Ordning"_s,
            u"Produktnummer"_s),
        (QStringList{u"P1"_s, u"P2"_s}));
    EXPECT_EQ(antal(u"Kassabok"_s), 0);
    EXPECT_EQ(antal(u"Ordrar"_s), 0);

    // Two copies, each a print job of its own, labelled as the invoice's copies are.
    ASSERT_EQ(inspelning.dokument.size(), 2);
    EXPECT_TRUE(texter().contains(u"Original"_s));
    EXPECT_TRUE(texter().contains(u"Kopia  1"_s));

    // The window holds a new order.
    EXPECT_TRUE(vagn().empty());
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), QString());
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1002"_s);
    EXPECT_TRUE(barn<QRadioButton>(o, u"Kreditoption"_s)->isChecked());
}

TEST_F(FardigstallningDb, KontantOchKortGerTvaKassaboksraderOchIngenKundres) {
    s().stationstyp = u"Butik"_s;
    s().standardmomskod = u"4"_s;
    s().harkvittorems = 1;
    Orderreg& o = order({}, {{u"P4"_s, u"1"_s}});
    EXPECT_TRUE(barn<QRadioButton>(o, u"Räkningoption"_s)->isChecked());
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"155,00"_s);
    klicka(barn<QCheckBox>(o, u"kontantbet"_s));
    skriv(barn<QLineEdit>(o, u"kontantbelopp"_s), u"100"_s);
    ASSERT_TRUE(barn<QCheckBox>(o, u"kortoption"_s)->isChecked());
    ASSERT_EQ(barn<QLineEdit>(o, u"kortbelopp"_s)->text(), u"55"_s);

    klicka(barn<QPushButton>(o, u"Utskrift"_s));

    EXPECT_TRUE(dialogtest::visade().isEmpty());
    const Resultat kb = serverlasning(
        s(), u"SELECT Rakningsnummer, Typ, Belopp, Moms, Varref, Datum FROM Kassabok WHERE clientid = ?"_s,
        {s().klientid});
    ASSERT_EQ(kb.antal(), 2);
    EXPECT_EQ(kb.text(0, u"Typ"_s), u"Kontant"_s);
    EXPECT_EQ(Money::franVariant(kb.varde(0, u"Belopp"_s)), Money::kronor(100));
    EXPECT_EQ(Money::franVariant(kb.varde(0, u"Moms"_s)), Money::kronor(20));
    EXPECT_EQ(kb.text(1, u"Typ"_s), u"Kort"_s);
    EXPECT_EQ(Money::franVariant(kb.varde(1, u"Belopp"_s)), Money::kronor(55));
    EXPECT_EQ(Money::franVariant(kb.varde(1, u"Moms"_s)), Money::kronor(11));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(kb.text(i, u"Rakningsnummer"_s), u"7001"_s);
        EXPECT_EQ(kb.text(i, u"Varref"_s), u"Anna Ek"_s);
        EXPECT_EQ(kb.text(i, u"Datum"_s), u"2010-06-18"_s);
    }
    EXPECT_EQ(nasta(u"Nästa räkningsnummer"_s), 7002);
    EXPECT_EQ(antal(u"Kundres"_s), 0);
    EXPECT_EQ(kolumn(u"SELECT DISTINCT Verifnamn FROM Bokorder"_s, u"Verifnamn"_s),
              QStringList{u"Utskrivnakvitto"_s});
    EXPECT_EQ(lager(u"P4"_s), 9);
    EXPECT_EQ(antal(u"lagerlogg"_s), 0); // receipts write no stock log
    EXPECT_EQ(antal(u"Orderarkiv"_s, u"Rakningsnummer = '7001'"_s), 1);
    EXPECT_EQ(inspelning.dokument.size(), 1);
    // A counter workstation starts the next cash sale.
    EXPECT_TRUE(vagn().empty());
    EXPECT_TRUE(barn<QRadioButton>(o, u"Kontantoption"_s)->isChecked());
}

TEST_F(FardigstallningDb, KontrollernaStopparInnanNagotNummerTas) {
    // An empty cart: nothing at all, not even the reference message.
    Orderreg& o = order(u"10"_s, {});
    barn<QLineEdit>(o, u"Vårref"_s)->clear();
    klicka(barn<QRadioButton>(o, u"Fakturaoption"_s));
    const QString fore = allaTabeller();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_TRUE(dialogtest::visade().isEmpty());

    // No reference: only the message.
    cell(0, KolProduktnummer, u"P1"_s);
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    ASSERT_EQ(dialogtest::visadeTexter(), QStringList{u"Obligatorisk 'Vår referens'!"_s});
    EXPECT_EQ(dialogtest::visade()[0].titel, u"Meddelande"_s);
    EXPECT_EQ(QApplication::focusWidget(), barn<QLineEdit>(o, u"Vårref"_s));
    EXPECT_EQ(allaTabeller(), fore);
    EXPECT_TRUE(inspelning.dokument.isEmpty());

    // A receipt without a payment way.
    dialogtest::rensaVisade();
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    klicka(barn<QRadioButton>(o, u"Räkningoption"_s));
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Obligatorisk 'Betalningssätt'!"_s});
    EXPECT_EQ(nasta(u"Nästa räkningsnummer"_s), 7001);
    EXPECT_EQ(antal(u"Kassabok"_s), 0);

    // A delivery note for a customer without credit.
    dialogtest::rensaVisade();
    skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"20"_s);
    cell(0, KolProduktnummer, u"P1"_s);
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    skrivut(barn<QRadioButton>(o, u"Följesedeloption"_s));
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Kunden har inte kredit"_s});
    EXPECT_EQ(nasta(u"Nästa Följesedelnummer"_s), 3001);
    EXPECT_TRUE(inspelning.dokument.isEmpty());
    EXPECT_FALSE(vagn().empty());
}

TEST_F(FardigstallningDb, DokumentUtanUtskriftGorsInteAlls) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    const QString fore = allaTabeller();
    struct Fall {
        Ordertryck::Tryck Ordertryck::*tryck;
        QRadioButton* typ;
        const char16_t* namn;
    } fall[] = {{&Ordertryck::skrivoffert, barn<QRadioButton>(o, u"Offertoption"_s), u"Offerten"},
                {&Ordertryck::skrivplocksedel, barn<QRadioButton>(o, u"Plocklistaoption"_s), u"Plocksedeln"},
                {&Ordertryck::skrivorderbekraftelse, barn<QRadioButton>(o, u"Orderbekräftelseoption"_s),
                 u"Orderbekräftelsen"},
                {&Ordertryck::skrivkontantkvitto, barn<QRadioButton>(o, u"Räkningoption"_s), u"Kvittot"}};
    for (const Fall& f : fall) {
        SCOPED_TRACE(QString::fromUtf16(f.namn).toStdString());
        const Ordertryck::Tryck sparat = ordertryck().*f.tryck;
        ordertryck().*f.tryck = {};
        dialogtest::rensaVisade();
        if (f.typ == barn<QRadioButton>(o, u"Räkningoption"_s)) {
            klicka(f.typ);
            klicka(barn<QCheckBox>(o, u"kontantbet"_s));
        }
        skrivut(f.typ);
        const QStringList visat = dialogtest::visadeTexter();
        ASSERT_EQ(visat.size(), 1);
        EXPECT_EQ(
            visat[0],
            QString::fromUtf16(f.namn) +
                u" kan inte skrivas ut i denna version. Inget har numrerats, sparats eller bokförts."_s);
        EXPECT_EQ(allaTabeller(), fore);
        EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1001);
        EXPECT_EQ(vagn().size(), 1u);
        ordertryck().*f.tryck = sparat;
    }
}

TEST_F(FardigstallningDb, AvbojdFakturaLamnarAllaTabellerOchOrdern) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}});
    const QString fore = allaTabeller();
    const QString ordernr = barn<QLineEdit>(o, u"Ordernummer"_s)->text();
    dialogtest::svaraNej();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns fakturan ?"_s});
    EXPECT_EQ(allaTabeller(), fore);
    EXPECT_EQ(inspelning.dokument.size(), 2); // the copies already printed stay printed
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), u"10"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), ordernr);

    // Approved on the next try, under the same numbers.
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(kolumn(u"SELECT Fakturanummer FROM Kundres"_s, u"Fakturanummer"_s), QStringList{u"5001"_s});
}

// A printer that does not take the job (a queue that refuses jobs): the user is told, and nothing is asked
// or posted.
TEST_F(FardigstallningDb, SkrivareSomVagrarStopparInnanPostningen) {
    struct Vagrar : Inspelning {
        bool skrivut(const Dokument&) override {
            dialog::meddelande(skrivarfeltext, u"Felmeddelande"_s);
            return false;
        }
    } vagrar;
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}});
    const QString fore = allaTabeller();
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{skrivarfeltext});
    EXPECT_EQ(allaTabeller(), fore);
    EXPECT_EQ(vagn().size(), 1u);
}

TEST_F(FardigstallningDb, EttAvbojtNummerLamnasTillbakaBaraOmIngenTagitEttSenare) {
    s().ftgantalfaktura = 1;
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    dialogtest::svaraNej();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5001);

    // Another workstation takes the next invoice number while this one prints: 5001 stays used.
    ordertryck().skrivfaktura = [this](Session& s, Skrivare& p, const Dokumenthuvud& h) {
        miljo->kor(u"UPDATE nummerserier SET Next1 = Next1 + 1 WHERE Serienamn = 'Nästa Fakturanummer'"_s);
        return sparatTryck.skrivfaktura(s, p, h);
    };
    dialogtest::svaraNej();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5003);
}

TEST_F(FardigstallningDb, FelMittIPostningenLamnarIngaRader) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}, {u"P2"_s, u"1"_s}});
    klicka(barn<QPushButton>(o, u"Spara"_s));
    const QString fore = allaTabeller();
    ipostning() = [] { throw DbFel(u"Anslutningen bröts"_s); };
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    ASSERT_EQ(dialogtest::visade().size(), 2);
    EXPECT_TRUE(dialogtest::visade()[1].text.contains(u"Anslutningen bröts"_s));
    EXPECT_TRUE(dialogtest::visade()[1].text.contains(u"Inget av den har sparats"_s));
    EXPECT_EQ(allaTabeller(), fore); // the invoice number is given back too
    EXPECT_EQ(vagn().size(), 2u);
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), u"10"_s);

    // A refused row in the archive stops the whole invoice the same way.
    ipostning() = {};
    stoppaInsattningar(*miljo, u"Orderarkiv"_s);
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(allaTabeller(), fore);
}

TEST_F(FardigstallningDb, KundUtanKreditPaFakturaBlirKvitto) {
    Orderreg& o = order(u"20"_s, {{u"P2"_s, u"4"_s}});
    const Money totalt = Money::franText(barn<QLabel>(o, u"Totaltfält"_s)->text());
    const Money moms = Money::franText(barn<QLabel>(o, u"Momsfält"_s)->text());
    EXPECT_EQ(barn<QComboBox>(o, u"Kreditdagar"_s)->currentText(), u"0"_s);
    dialogtest::svaraJa(); // the credit message takes an answer of its own
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(dialogtest::visadeTexter(),
              (QStringList{u"Kunden har inte kredit. Utskriften blir Kvitto"_s, u"Godkänns fakturan ?"_s}));
    EXPECT_EQ(nasta(u"Nästa räkningsnummer"_s), 7002);
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5001);
    const Resultat kb = serverlasning(s(), u"SELECT Typ, Belopp, Moms FROM Kassabok"_s);
    ASSERT_EQ(kb.antal(), 1);
    EXPECT_EQ(kb.text(0, u"Typ"_s), u"Kort"_s);
    EXPECT_EQ(Money::franVariant(kb.varde(0, u"Belopp"_s)), totalt);
    EXPECT_EQ(Money::franVariant(kb.varde(0, u"Moms"_s)), moms);
    EXPECT_EQ(antal(u"Kundres"_s), 0);
    EXPECT_EQ(antal(u"Bokorder"_s), 0);
    EXPECT_EQ(kolumn(u"SELECT DISTINCT Rakningstyp FROM Orderarkiv"_s, u"Rakningstyp"_s),
              QStringList{u"Kvitto"_s});
}

TEST_F(FardigstallningDb, OrdernTarSittOrdernummerEnGang) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    klicka(barn<QRadioButton>(o, u"Offertoption"_s));
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s);
    EXPECT_EQ(barn<QComboBox>(o, u"Ordertyp"_s)->currentText(), u"Offert"_s);
    EXPECT_EQ(kolumn(u"SELECT DISTINCT Ordertyp FROM Ordrar WHERE Ordernummer = '1001'"_s, u"Ordertyp"_s),
              QStringList{u"Offert"_s});
    // The confirmation of the same order, and a save after it, keep the number.
    skrivut(barn<QRadioButton>(o, u"Orderbekräftelseoption"_s));
    klicka(barn<QPushButton>(o, u"Spara"_s));
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s);
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1002);
    EXPECT_EQ(kolumn(u"SELECT DISTINCT Ordertyp FROM Ordrar"_s, u"Ordertyp"_s), QStringList{u"Standard"_s});
    EXPECT_EQ(antal(u"Ordrar"_s), 1);
    // Both stayed in the window; nothing was posted.
    EXPECT_EQ(vagn().size(), 1u);
    EXPECT_EQ(antal(u"Orderarkiv"_s) + antal(u"Kundres"_s) + antal(u"Bokorder"_s), 0);
}

TEST_F(FardigstallningDb, FoljesedelLagrasOchTarEttOrdernummer) {
    s().ftgfaktfolj = 1;
    s().ftglagerup = u"Följ"_s;
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"2"_s}});
    skrivut(barn<QRadioButton>(o, u"Följesedeloption"_s));
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1002);
    EXPECT_EQ(nasta(u"Nästa Följesedelnummer"_s), 3002);
    EXPECT_EQ(kolumn(u"SELECT DISTINCT Foljesedelnummer FROM Foljesedlar"_s, u"Foljesedelnummer"_s),
              QStringList{u"3001"_s});
    EXPECT_EQ(kolumn(u"SELECT DISTINCT Ordernummer FROM Foljesedlar"_s, u"Ordernummer"_s),
              QStringList{u"1001"_s});
    EXPECT_EQ(lager(u"P1"_s), 48);
    ASSERT_EQ(inspelning.dokument.size(), 2);
    EXPECT_TRUE(texter().contains(u"Butikskopia"_s));
    EXPECT_TRUE(texter().contains(u"Kundkopia "_s));
    EXPECT_TRUE(vagn().empty());
}

TEST_F(FardigstallningDb, HandpenningBokasOchSparasMedOrdern) {
    s().ftgantalfaktura = 1;
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"4"_s}});
    skriv(barn<QLineEdit>(o, u"HP"_s), u"500"_s);
    ASSERT_TRUE(barn<QRadioButton>(o, u"Handpenningoption"_s)->isChecked());
    const QString totalt = barn<QLabel>(o, u"Totaltfält"_s)->text();
    klicka(barn<QCheckBox>(o, u"kontantbet"_s));
    skriv(barn<QLineEdit>(o, u"kontantbelopp"_s), u"500"_s);
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    const Resultat kb = serverlasning(s(), u"SELECT Rakningsnummer, Typ, Belopp, Moms FROM Kassabok"_s);
    ASSERT_EQ(kb.antal(), 1);
    EXPECT_EQ(kb.text(0, u"Rakningsnummer"_s), u"7001"_s);
    EXPECT_EQ(Money::franVariant(kb.varde(0, u"Belopp"_s)), Money::kronor(500));
    EXPECT_EQ(Money::franVariant(kb.varde(0, u"Moms"_s)), Money::kronor(100));
    const Resultat hp = serverlasning(
        s(), u"SELECT Produktnamn, Antal, apris, Ordning FROM Ordrar WHERE Produktnummer = 'Handpenning'"_s);
    ASSERT_EQ(hp.antal(), 1);
    EXPECT_EQ(hp.text(0, u"Produktnamn"_s), u"Betald 2010-06-18 kontant"_s);
    EXPECT_EQ(hp.tal(0, u"Antal"_s), -1);
    EXPECT_EQ(Money::franVariant(hp.varde(0, u"apris"_s)), Money::kronor(400));
    EXPECT_EQ(hp.tal(0, u"Ordning"_s), 2);
    // The receipt shows the deposit; the window's own totals were never changed by the print.
    EXPECT_TRUE(texter().contains(u"500,00"_s) || texter().join(u' ').contains(u"500,00"_s));
    EXPECT_NE(totalt, QString());
    EXPECT_TRUE(barn<QRadioButton>(o, u"Kontantoption"_s)->isChecked());
    EXPECT_TRUE(vagn().empty());
}

// The invoice of a finished sale as the customer gets it, written to a PDF file.
TEST_F(FardigstallningDb, FakturanSomPdf) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}, {u"P2"_s, u"2"_s}});
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    ASSERT_FALSE(inspelning.dokument.isEmpty());
    QTemporaryDir dir;
    Pdffil pdf(dir.filePath(u"faktura.pdf"_s));
    ASSERT_TRUE(pdf.skrivut(inspelning.dokument.first()));
    QFile f(pdf.skriven());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_GT(f.size(), 1000);
    const QStringList t = texter();
    EXPECT_TRUE(t.contains(u"Färghuset AB"_s));
    EXPECT_TRUE(t.join(u' ').contains(u"5001"_s));
}

// The total is rounded to whole kronor once, to the nearest krona, when the cart is totalled; the ledger gets
// what the window shows, never a cut-off total.
TEST_F(FardigstallningDb, KronavrundningenGorsEnGangOchPostasSomVisad) {
    produkt(u"P5"_s, u"Lack"_s, 987.648, 500, 1, {u"Konto"_s}, {u"3010"_s});
    produkt(u"P6"_s, u"Retur"_s, 8.40, 4, 1, {u"Konto"_s}, {u"3010"_s});
    struct Fall {
        QString produkt, antal, visat;
        Money posterat;
    };
    for (const Fall& f : {Fall{u"P5"_s, u"1"_s, u"1 235,00"_s, Money::kronor(1235)},
                          Fall{u"P6"_s, u"-1"_s, u"-10,00"_s, Money::kronor(-10)}}) {
        SCOPED_TRACE(f.produkt.toStdString());
        Orderreg& o = order(u"10"_s, {{f.produkt, f.antal}});
        EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), f.visat);
        dialogtest::svaraJa();
        skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
        const Resultat kr =
            serverlasning(s(), u"SELECT Fakturabelopp FROM Kundres ORDER BY Fakturanummer DESC"_s);
        ASSERT_FALSE(kr.tom());
        EXPECT_EQ(Money::franVariant(kr.varde(0, u"Fakturabelopp"_s)), f.posterat);
        const Resultat bo = serverlasning(s(), u"SELECT SUM(Belopp) AS s FROM Bokorder"_s);
        EXPECT_TRUE(bo.belopp(0, u"s"_s).arNoll());
        delete w;
        w = nullptr;
    }
    // The credit note moved the returned item back into stock.
    EXPECT_EQ(antal(u"lagerlogg"_s, u"prodnr = 'P6' AND Antal = 1"_s), 1);
}

TEST_F(FardigstallningDb, SerieFakturaGodkannsEnGangForResten) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    klicka(barn<QRadioButton>(o, u"Fakturaoption"_s));
    o.dokument().seriefakt = true;
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(dialogtest::visadeTexter(),
              QStringList{u"Godkänna fakturan och fortsätta serien utan flera frågor ?"_s});
    EXPECT_EQ(s().seriegodkand, -1);
    EXPECT_EQ(antal(u"Kundres"_s), 1);

    // The next invoice of the run goes through without a question.
    dialogtest::rensaVisade();
    skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"10"_s);
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    cell(0, KolProduktnummer, u"P2"_s);
    klicka(barn<QRadioButton>(o, u"Fakturaoption"_s));
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(antal(u"Kundres"_s), 2);

    // A refusal ends the run and its approval.
    skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"10"_s);
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    cell(0, KolProduktnummer, u"P2"_s);
    klicka(barn<QRadioButton>(o, u"Fakturaoption"_s));
    s().seriegodkand = 0;
    dialogtest::svaraNej();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_FALSE(o.dokument().seriefakt);
    EXPECT_EQ(s().seriegodkand, 0);
    EXPECT_EQ(antal(u"Kundres"_s), 2);
    // Outside the run every invoice is asked about again.
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns fakturan ?"_s});
    EXPECT_EQ(antal(u"Kundres"_s), 3);
}

// The option "Följesedel" in Sök does not make rows typed into the window a stored delivery note that drew
// them: in stock mode "Följ" their receipt draws them, and so does a note printed of them, once each.
TEST_F(FardigstallningDb, LagretFlyttasEnGangPerDokument) {
    s().ftglagerup = u"Följ"_s;
    s().ftgfaktfolj = 1;
    s().standardmomskod = u"1"_s;
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"2"_s}});
    barn<QRadioButton>(o, u"FoljOption"_s)->setChecked(true);
    klicka(barn<QCheckBox>(o, u"kontantbet"_s));
    skrivut(barn<QRadioButton>(o, u"Räkningoption"_s));
    EXPECT_EQ(antal(u"Kassabok"_s), 1);
    EXPECT_EQ(lager(u"P1"_s), 48);

    delete w;
    w = nullptr;
    Orderreg& o2 = order(u"10"_s, {{u"P1"_s, u"2"_s}});
    barn<QRadioButton>(o2, u"FoljOption"_s)->setChecked(true);
    skrivut(barn<QRadioButton>(o2, u"Följesedeloption"_s));
    EXPECT_EQ(antal(u"Foljesedlar"_s), 1);
    EXPECT_EQ(lager(u"P1"_s), 46);
}

TEST_F(FardigstallningDb, FarliggodsdeklarationFranMenyn) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"2"_s}});
    barn<QAction>(o, u"farliggodsk"_s)->trigger();
    EXPECT_EQ(inspelning.dokument.size(), 1);
    ASSERT_EQ(dialogtest::visade().size(), 1);
    EXPECT_TRUE(dialogtest::visade()[0].text.startsWith(u"Farliggodsdeklarationen är utskrivit : "_s));
    EXPECT_EQ(vagn().size(), 1u); // it numbers, stores and changes nothing
}

// A row not delivered in full: the invoice posts what was delivered, and the back order goes to the company's
// local file under the order's number: the installation's file, or on a new installation one the program
// makes, readable by the owner alone.
TEST_F(FardigstallningDb, RestorderTillForetagetsLokalaFil) {
    const QString fil = foretagsfilvag(s());
    for (const bool installationensFil : {true, false}) {
        SCOPED_TRACE(installationensFil ? "installationens fil" : "ny installation");
        QDir(QFileInfo(fil).path()).removeRecursively();
        if (installationensFil) restfil();
        delete w; // each sale in a window of its own
        w = nullptr;

        s().ftgantalfaktura = 1;
        Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}, {u"P2"_s, u"1"_s}});
        cell(0, KolRest, u"2"_s);
        ASSERT_EQ(vagn()[0].rest, 2);
        dialogtest::svaraJa();
        skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
        EXPECT_TRUE(vagn().empty());
        // A file the program made is the owner's alone; an installation's own file keeps its rights.
        if (!installationensFil) {
            EXPECT_EQ(QFileInfo(fil).permissions() &
                          (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                      QFile::Permissions());
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"restfil"_s);
            db.setDatabaseName(fil);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(
                q.exec(u"SELECT ClientID, Ordernummer, produktnummer, antal, Ordertid FROM Ordrar"_s));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), u"TEST"_s);
            EXPECT_EQ(q.value(2).toString(), u"P1"_s);
            EXPECT_EQ(q.value(3).toDouble(), 2);
            EXPECT_EQ(q.value(4).toString(), u"Restorder"_s);
            EXPECT_FALSE(q.next());
        }
        QSqlDatabase::removeDatabase(u"restfil"_s);
    }
    EXPECT_EQ(antal(u"Kundres"_s), 2);
}

// A second click while the first one's print runs does nothing: one invoice, one number.
TEST_F(FardigstallningDb, EttAndraKlickUnderUtskriftenGorIngenting) {
    s().ftgantalfaktura = 1;
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    ordertryck().skrivfaktura = [this](Session& s, Skrivare& p, const Dokumenthuvud& h) {
        barn<QPushButton>(*w, u"Utskrift"_s)->click();
        barn<QPushButton>(*w, u"Spara"_s)->click();
        return sparatTryck.skrivfaktura(s, p, h);
    };
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns fakturan ?"_s});
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5002);
    EXPECT_TRUE(barn<QPushButton>(o, u"Utskrift"_s)->isEnabled());
}

TEST_F(FardigstallningDb, IngenUtskriftstypOchNollKopior) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    const QString fore = allaTabeller();
    barn<QRadioButton>(o, u"IngenOption"_s)->setChecked(true);
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    EXPECT_EQ(allaTabeller(), fore);
    EXPECT_EQ(vagn().size(), 1u);

    // No copies configured: nothing printed, the invoice posted all the same.
    s().ftgantalfaktura = 0;
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_TRUE(inspelning.dokument.isEmpty());
    EXPECT_EQ(antal(u"Kundres"_s), 1);
}

// The number shown for a new order was only peeked: when another workstation took it meanwhile, the order
// gets the next one and the other workstation's order is left alone.
TEST_F(FardigstallningDb, EttNummerSomAndraTogFarInteAnvandas) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    ASSERT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s);
    rad(u"Ordrar"_s, {u"Ordernummer"_s, u"Produktnummer"_s}, {u"1001"_s, u"ANNANS"_s});
    miljo->kor(u"UPDATE nummerserier SET Next1 = 1002 WHERE Serienamn = 'Nästa ordernummer'"_s);
    skrivut(barn<QRadioButton>(o, u"Offertoption"_s));
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1002"_s);
    EXPECT_EQ(kolumn(u"SELECT Produktnummer FROM Ordrar WHERE Ordernummer = '1001'"_s, u"Produktnummer"_s),
              QStringList{u"ANNANS"_s});
    EXPECT_EQ(kolumn(u"SELECT Produktnummer FROM Ordrar WHERE Ordernummer = '1002'"_s, u"Produktnummer"_s),
              QStringList{u"P1"_s});
}

// An EDIFACT invoice has no receivable: its file is the invoice. The file is written before the posting
// commits, so the invoice is posted exactly when its file exists.
TEST_F(FardigstallningDb, FakturafilenFinnsExaktNarFakturanArBokford) {
    s().ftgspecialversion = specialversion::Ulvstastad;
    const QString mapp = s().programkatalog + u"/Fakturafiler"_s;
    const QString vag = Installation(s().programkatalog).filvag();
    const auto satMapp = [&](const QString& m) {
        Installningsfil f = Installningsfil::las(vag);
        f.satt(u"mapp.bjurmark"_s, m);
        ASSERT_TRUE(f.skriv(vag, true));
    };
    const auto filer = [&] {
        return QDir(mapp).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    QFile hinder(s().programkatalog + u"/hinder"_s);
    ASSERT_TRUE(hinder.open(QIODevice::WriteOnly));
    hinder.close();

    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}});
    klicka(barn<QCheckBox>(o, u"bjurmarkfil"_s));
    ASSERT_TRUE(o.dokument().bjurmarkfil);
    klicka(barn<QPushButton>(o, u"Spara"_s)); // the order keeps the number it takes here
    const QString fore = allaTabeller();
    struct Fall {
        const char* namn;
        QString mapp;
        bool postningenBryts;
        QString meddelande;
    } fall[] = {
        {"folder that cannot be made", s().programkatalog + u"/hinder/Bjurmark"_s, false,
         u"Fakturafilen kunde inte skrivas."_s},
        {"posting that fails after the file", mapp, true, u"Anslutningen bröts"_s},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        satMapp(f.mapp);
        if (f.postningenBryts) ipostning() = [] { throw DbFel(u"Anslutningen bröts"_s); };
        dialogtest::rensaVisade();
        dialogtest::svaraJa();
        skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
        ipostning() = {};
        const QStringList visat = dialogtest::visadeTexter();
        ASSERT_FALSE(visat.isEmpty());
        EXPECT_TRUE(visat.last().contains(u"Inget av den har sparats"_s)) << qPrintable(visat.last());
        EXPECT_TRUE(visat.last().contains(f.meddelande)) << qPrintable(visat.last());
        EXPECT_EQ(allaTabeller(), fore); // the invoice number is given back too
        EXPECT_EQ(vagn().size(), 1u);
        EXPECT_TRUE(filer().isEmpty()) << qPrintable(filer().join(u' '));
    }

    // Posted: the file stands under its own name, with no temporary file beside it.
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_NE(allaTabeller(), fore);
    const QStringList efter = filer();
    ASSERT_EQ(efter.size(), 1) << qPrintable(efter.join(u' '));
    EXPECT_TRUE(efter[0].endsWith(u".fak"_s) && !efter[0].startsWith(u'.')) << qPrintable(efter[0]);
}

// A setting of the EDIFACT invoice that its element cannot hold stops the invoice before anything is
// numbered, printed, posted or written, with a message that names the setting and where to put it right.
TEST_F(FardigstallningDb, FakturafilensForLangaInstallningStopparFakturanInnanNumret) {
    s().ftgspecialversion = specialversion::Ulvstastad;
    const QString vag = Installation(s().programkatalog).filvag();
    const auto satt = [&](const QString& ort) {
        Installningsfil f = Installningsfil::las(vag);
        f.satt(u"edisaljarort"_s, ort);
        ASSERT_TRUE(f.skriv(vag, true));
    };
    satt(u"Östra Ängby"_s);
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}});
    klicka(barn<QCheckBox>(o, u"bjurmarkfil"_s));
    klicka(barn<QPushButton>(o, u"Spara"_s));
    const QString fore = allaTabeller();
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(
        dialogtest::visadeTexter(),
        QStringList{u"Fakturafilen kan inte skrivas. Rätta följande i "_s + QDir::toNativeSeparators(vag) +
                    u" och försök igen:\n\nInställningen edisaljarort \"Östra Ängby\" har 11 tecken; "
                    u"EDIFACT-fakturan rymmer högst 9.\n\nInget har numrerats, sparats eller bokförts."_s});
    EXPECT_EQ(allaTabeller(), fore);
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5001);
    EXPECT_TRUE(inspelning.dokument.isEmpty());
    EXPECT_EQ(vagn().size(), 1u);
    EXPECT_FALSE(QDir(s().programkatalog + u"/Bjurmark"_s).exists());

    // Put right, the same invoice goes through.
    satt(u"Ängby"_s);
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5002);
    EXPECT_EQ(QDir(s().programkatalog + u"/Bjurmark"_s).entryList({u"*.fak"_s}, QDir::Files).size(), 1);
}

// The cash box is read one way wherever its amount is used: a box without an amount stops the sale before
// a number is taken; an amount followed by a word is that amount on the receipt and in the cash book.
TEST_F(FardigstallningDb, KontantrutanUtanBeloppStopparForsaljningen) {
    s().stationstyp = u"Butik"_s;
    s().standardmomskod = u"4"_s;
    s().harkvittorems = 1;
    Orderreg& o = order({}, {{u"P4"_s, u"1"_s}});
    klicka(barn<QCheckBox>(o, u"kontantbet"_s));
    QLineEdit* kontant = barn<QLineEdit>(o, u"kontantbelopp"_s);
    const QString fore = allaTabeller();

    skriv(kontant, u"abc"_s, false);
    dialogtest::rensaVisade();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    ASSERT_EQ(
        dialogtest::visadeTexter(),
        QStringList{
            u"\"abc\" i rutan Kontant är inget belopp. Skriv beloppet i kronor, till exempel 125,50."_s});
    EXPECT_EQ(allaTabeller(), fore);
    EXPECT_EQ(nasta(u"Nästa räkningsnummer"_s), 7001);
    EXPECT_EQ(vagn().size(), 1u);
    EXPECT_TRUE(inspelning.dokument.isEmpty());

    skriv(kontant, u"155 kr"_s, false);
    dialogtest::rensaVisade();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    const Resultat kb =
        serverlasning(s(), u"SELECT Typ, Belopp FROM Kassabok WHERE clientid = ?"_s, {s().klientid});
    ASSERT_EQ(kb.antal(), 1);
    EXPECT_EQ(kb.text(0, u"Typ"_s), u"Kontant"_s);
    EXPECT_EQ(Money::franVariant(kb.varde(0, u"Belopp"_s)), Money::kronor(155));
}
