// A serial period invoiced from two workstations: each order window shows the period after the customer's
// last one, and only the first invoice of that period moves the customer on; the other is refused before it
// prints.
#include "orders/stadning.h"
#include "test_fardigmiljo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

class SerieperiodDb : public FardigstallningDb {
protected:
    void SetUp() override {
        FardigstallningDb::SetUp();
        rad(u"varref"_s, {u"varref"_s, u"refkod"_s}, {u"Anna Ek"_s, u"ae"_s});
        serverskrivning(s(),
                        u"UPDATE Kundreg SET Serieantal = 12, Seriesenast = 2 WHERE Kundnummer = '10'"_s);
        // Stored serial order 90 of customer 10: 200 kr a period.
        rad(u"Ordrar"_s,
            {u"Ordernummer"_s, u"Orderdatum"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s,
             u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Kontonummer"_s, u"Varreferens"_s, u"Momstyp"_s,
             u"Kreditdagar"_s, u"Ordertyp"_s, u"Ordning"_s},
            {u"90"_s, u"2010-06-01"_s, u"10"_s, u"Färghuset AB"_s, u"P1"_s, 1, 200, 1, u"3010"_s,
             u"Anna Ek"_s, 1, 30, u"Serie"_s, 1});
        rad(u"faktplan"_s, {u"Kundnr"_s, u"Prodnummer"_s, u"Antal"_s, u"Ganger"_s, u"ordning"_s, u"P3"_s},
            {u"10"_s, u"P1"_s, 1, 1, 1, -1});
        Ordertryck& t = ordertryck();
        for (Ordertryck::Tryck* tryck : {&t.skrivfaktura, &t.skrivkvittoremsa, &t.skrivkontantkvitto})
            if (*tryck)
                *tryck = [this, f = *tryck](Session& s, Skrivare& p, const Dokumenthuvud& h) {
                    ++utskrifter;
                    if (underUtskrift) std::exchange(underUtskrift, {})();
                    return f(s, p, h);
                };
    }
    void TearDown() override {
        andra.reset();
        andraSession.reset();
        FardigstallningDb::TearDown();
    }

    // The other workstation: a session of its own, with its own cart and order window.
    Orderreg& oppnaAndra() {
        andraSession = std::make_unique<Session>(s());
        skapaallaarbetstabeller(*andraSession);
        andra = std::make_unique<Orderreg>(*andraSession);
        andra->show();
        aktivera(*andra);
        return *andra;
    }
    void aktivera(Orderreg& o) {
        QApplication::setActiveWindow(&o);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
    }
    // How the window comes to hold the serial invoice: order 90 fetched by its number, or the customer looked
    // up and the button Seriefakt.
    void satsSamman(Orderreg& o, bool hamtad) {
        if (hamtad) {
            klicka(barn<QRadioButton>(o, u"OrdOption"_s));
            skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"90"_s);
        } else {
            skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"10"_s);
            klicka(barn<QPushButton>(o, u"Seriefakt"_s));
        }
        skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
        ASSERT_EQ(barn<QComboBox>(o, u"Ordertyp"_s)->currentText(), u"Serie"_s);
        ASSERT_EQ(barn<QLineEdit>(o, u"nsernr"_s)->text(), u"3"_s);
    }
    void avsluta(Orderreg& o, bool kvitto) {
        dialogtest::svaraJa();
        klicka(barn<QRadioButton>(o, kvitto ? u"Räkningoption"_s : u"Fakturaoption"_s));
        if (kvitto) {
            if (!barn<QCheckBox>(o, u"kontantbet"_s)->isChecked())
                klicka(barn<QCheckBox>(o, u"kontantbet"_s));
            skriv(barn<QLineEdit>(o, u"kontantbelopp"_s), barn<QLabel>(o, u"Totaltfält"_s)->text());
        }
        klicka(barn<QPushButton>(o, u"Utskrift"_s));
    }
    double seriesenast() {
        return serverlasning(s(),
                             u"SELECT Seriesenast FROM Kundreg WHERE clientid = ? AND Kundnummer = '10'"_s,
                             {s().klientid})
            .tal(0, u"Seriesenast"_s);
    }
    // Every sale posted: one ledger item per invoice, one cash-book line per receipt.
    int salda() { return antal(u"Kundres"_s) + antal(u"Kassabok"_s); }

    std::unique_ptr<Session> andraSession;
    std::unique_ptr<Orderreg> andra;
    int utskrifter = 0;
    std::function<void()> underUtskrift; // runs once, while the next copy prints
};

// Both windows show period 3. The first to finish invoices it and moves the customer to 3; the other's
// receipt or invoice is refused with the period message before a number is taken or a copy printed, and
// nothing of it is posted.
TEST_F(SerieperiodDb, APeriodShownOnTwoWorkstationsIsInvoicedOnce) {
    struct Fall {
        const char* namn;
        bool forstaHamtad, forstaKvitto; // the workstation that finishes first
        bool andraHamtad, andraKvitto;   // this one
    };
    const Fall fall[] = {
        {"hämtad order, två fakturor", true, false, true, false},
        {"hämtad order, två kvitton", true, true, true, true},
        {"hämtad order, faktura och kvitto", true, false, true, true},
        {"seriekörning först, sedan hämtad order", false, false, true, false},
        {"hämtad order först, sedan seriekörning", true, false, false, false},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        for (const char* t : {"Kundres", "Kassabok", "Bokorder", "lagerlogg", "Orderarkiv"})
            miljo->kor(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        serverskrivning(s(), u"UPDATE Kundreg SET Seriesenast = 2 WHERE Kundnummer = '10'"_s);
        delete w;
        w = nullptr;
        Orderreg& denna = oppna();
        satsSamman(denna, f.andraHamtad);
        Orderreg& forsta = oppnaAndra();
        satsSamman(forsta, f.forstaHamtad);
        avsluta(forsta, f.forstaKvitto);
        ASSERT_EQ(seriesenast(), 3);
        ASSERT_EQ(salda(), 1);
        const int arkiverade = antal(u"Orderarkiv"_s);
        const double fakturanr = nasta(u"Nästa Fakturanummer"_s), kvittonr = nasta(u"Nästa räkningsnummer"_s);
        const int utskrivna = utskrifter;

        aktivera(denna);
        dialogtest::rensaVisade();
        avsluta(denna, f.andraKvitto);
        EXPECT_EQ(salda(), 1);
        EXPECT_EQ(antal(u"Orderarkiv"_s), arkiverade);
        EXPECT_EQ(seriesenast(), 3);
        EXPECT_EQ(utskrifter, utskrivna);
        EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), fakturanr);
        EXPECT_EQ(nasta(u"Nästa räkningsnummer"_s), kvittonr);
        const QStringList visade = dialogtest::visadeTexter();
        EXPECT_FALSE(visade.contains(u"Godkänns fakturan ?"_s));
        EXPECT_EQ(visade.value(visade.size() - 1), serieperiodenBytt(u"10"_s, 3))
            << qPrintable(visade.join(u'|'));
        EXPECT_FALSE(vagn().empty());
        // Looked up again, the customer shows the next period, which is invoiced.
        skriv(barn<QLineEdit>(denna, u"Kundnummer"_s), u"10"_s);
        EXPECT_EQ(barn<QLineEdit>(denna, u"nsernr"_s)->text(), u"4"_s);
        avsluta(denna, f.andraKvitto);
        EXPECT_EQ(seriesenast(), 4);
        EXPECT_EQ(salda(), 2);
        andra.reset();
    }
}

// The true race: the other workstation invoices the period while this one's copies print, after the check
// before the number. This posting finds the period moved and is refused whole.
TEST_F(SerieperiodDb, APeriodInvoicedElsewhereWhileTheCopiesPrintIsNotPosted) {
    Orderreg& denna = oppna();
    satsSamman(denna, true);
    Orderreg& forsta = oppnaAndra();
    satsSamman(forsta, true);
    aktivera(denna);
    underUtskrift = [&] {
        avsluta(forsta, false);
        ASSERT_EQ(seriesenast(), 3);
        aktivera(denna);
    };
    dialogtest::rensaVisade();
    avsluta(denna, false);
    EXPECT_EQ(seriesenast(), 3);
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 1);
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5003); // 5001 stays a gap: 5002 was taken after it
    const QStringList visade = dialogtest::visadeTexter();
    EXPECT_TRUE(visade.value(visade.size() - 1).contains(serieperiodenBytt(u"10"_s, 3)))
        << qPrintable(visade.join(u'|'));
    EXPECT_FALSE(vagn().empty());
}
