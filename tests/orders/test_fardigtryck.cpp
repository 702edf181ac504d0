// The documents the order window's print-and-finish roads print, as the counter staff see them come out of
// the printer: the full-page cash receipt, the pick lists with their printers, and what each road posts.
#include "test_fardigmiljo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class FardigtryckDb : public FardigstallningDb {
protected:
    void SetUp() override {
        FardigstallningDb::SetUp();
        s().skrivarefaktura = 2;
        s().skrivarepacksedel = 3;
        s().skrivarefoljesedel = 4;
        s().skrivarerakning = 5;
        s().skrivarestandard = 6;
        // What the pick list is given and where it is printed.
        ordertryck().skrivplocksedel = [this](Session& s, Skrivare& p, const Dokumenthuvud& h) {
            plock.append({s.aktivskrivare, h.restmarkering, h.kopiatext, h.utskriftsnummer});
            return sparatTryck.skrivplocksedel(s, p, h);
        };
    }
    const Dokument* dokumentMed(const QString& text) const {
        for (const Dokument& d : inspelning.dokument)
            for (const Ritpost& p : d.allaTexter())
                if (p.text == text) return &d;
        return nullptr;
    }
    static QStringList texterI(const Dokument& d) {
        QStringList t;
        for (const Ritpost& p : d.allaTexter())
            t << p.text;
        return t;
    }

    // The confirmation of an order printed from the window: the texts of each copy.
    QList<QStringList> bekraftelser() {
        Orderreg& o = order(u"10"_s, {{u"P1"_s, u"2"_s}});
        skrivut(barn<QRadioButton>(o, u"Orderbekräftelseoption"_s));
        EXPECT_TRUE(dialogtest::visade().isEmpty());
        EXPECT_EQ(s().aktivskrivare, s().skrivarestandard);
        EXPECT_EQ(kolumn(u"SELECT DISTINCT Ordertyp FROM Ordrar WHERE Ordernummer = '1001'"_s, u"Ordertyp"_s),
                  QStringList{u"Standard"_s});
        QList<QStringList> kopior;
        for (const Dokument& d : inspelning.dokument)
            kopior << texterI(d);
        if (kopior.size() == 2) {
            EXPECT_TRUE(kopior[0].contains(u"Orderbekräftelse"_s) &&
                        kopior[1].contains(u"Orderbekräftelse"_s));
            EXPECT_TRUE(kopior[0].contains(u"Original"_s));
            EXPECT_TRUE(kopior[1].contains(u"Kopia  1"_s));
        }
        return kopior;
    }

    struct Plock {
        int skrivare;
        QString restmarkering, kopiatext;
        int64_t nummer;
    };
    QList<Plock> plock;
};

// A counter without a receipt-strip printer gets the receipt on a full sheet, one per copy, and the sale
// is posted.
TEST_F(FardigtryckDb, KontantforsaljningUtanKvittoremsaGerHelsideskvitto) {
    s().stationstyp = u"Butik"_s;
    s().standardmomskod = u"4"_s;
    s().harkvittorems = 0;
    s().ftgantalkvitto = 2;
    Orderreg& o = order({}, {{u"P4"_s, u"1"_s}});
    ASSERT_TRUE(barn<QRadioButton>(o, u"Räkningoption"_s)->isChecked());
    klicka(barn<QCheckBox>(o, u"kontantbet"_s));
    skriv(barn<QLineEdit>(o, u"kontantbelopp"_s), u"155"_s);
    klicka(barn<QPushButton>(o, u"Utskrift"_s));

    EXPECT_TRUE(dialogtest::visade().isEmpty());
    ASSERT_EQ(inspelning.dokument.size(), 2);
    for (const Dokument& d : inspelning.dokument) {
        const QStringList t = texterI(d);
        EXPECT_TRUE(t.contains(u"Kontantkvitto"_s));
        EXPECT_TRUE(t.contains(u"7001"_s));
        EXPECT_TRUE(t.contains(u"Spackel"_s));
        EXPECT_TRUE(t.contains(u"155,00"_s));
        EXPECT_TRUE(t.contains(u"Anna Ek"_s));
        // The copies are alike: no copy label.
        EXPECT_FALSE(t.contains(u"Kundkopia"_s) || t.contains(u"Butikskopia  1"_s));
    }
    EXPECT_EQ(s().aktivskrivare, 5);
    EXPECT_EQ(kolumn(u"SELECT Typ FROM Kassabok WHERE Rakningsnummer = '7001'"_s, u"Typ"_s),
              QStringList{u"Kontant"_s});
    EXPECT_EQ(antal(u"Orderarkiv"_s, u"Rakningsnummer = '7001'"_s), 1);
    EXPECT_EQ(lager(u"P4"_s), 9);
    EXPECT_EQ(nasta(u"Nästa räkningsnummer"_s), 7002);
    EXPECT_TRUE(vagn().empty());
}

// The back order of an invoice: the pick list follows the invoice on the invoice's printer, without the
// back-order mark, and shows the cart as it was invoiced under the order's number.
TEST_F(FardigtryckDb, FakturaMedRestorderSkriverPlocksedeln) {
    restfil();
    s().ftgantalfaktura = 1;
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}, {u"P2"_s, u"1"_s}});
    cell(0, KolRest, u"2"_s);
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));

    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns fakturan ?"_s});
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    ASSERT_EQ(inspelning.dokument.size(), 2);
    ASSERT_EQ(plock.size(), 1);
    EXPECT_EQ(plock[0].skrivare, 2);
    EXPECT_EQ(plock[0].restmarkering, QString());
    EXPECT_EQ(plock[0].kopiatext, u"Lagerkopia"_s);
    EXPECT_EQ(plock[0].nummer, 1001);
    const Dokument& d = inspelning.dokument[1];
    const QStringList t = texterI(d);
    EXPECT_TRUE(t.contains(u"Plocksedel"_s));
    EXPECT_TRUE(t.contains(u"0001001"_s));
    EXPECT_TRUE(t.contains(u"Täckfärg vit 3L"_s));
    EXPECT_TRUE(t.contains(u"Pensel 50 mm"_s));
    EXPECT_TRUE(t.contains(u"Lagerkopia"_s));
    EXPECT_TRUE(t.contains(u"Plockat av "_s + QString(33, u'_')));
    EXPECT_TRUE(vagn().empty());
}

// The back order of a delivery note: the pick list goes to the pick-list printer, its later pages marked
// "Rest".
TEST_F(FardigtryckDb, FoljesedelMedRestorderSkriverRestplocksedelnPaPackskrivaren) {
    restfil();
    s().ftgantalfoljesedel = 1;
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"3"_s}});
    cell(0, KolRest, u"1"_s);
    skrivut(barn<QRadioButton>(o, u"Följesedeloption"_s));

    EXPECT_TRUE(dialogtest::visade().isEmpty()) << qPrintable(dialogtest::visadeTexter().join(u'|'));
    ASSERT_EQ(plock.size(), 1);
    EXPECT_EQ(plock[0].skrivare, 3);
    EXPECT_EQ(plock[0].restmarkering, u"Rest"_s);
    ASSERT_EQ(inspelning.dokument.size(), 2);
    EXPECT_TRUE(texterI(inspelning.dokument[1]).contains(u"Plocksedel"_s));
}

// The print type "Plocklista": the order gets its number, the pick list is printed on the pick-list printer
// and the order is stored.
TEST_F(FardigtryckDb, PlocklistanSkrivsOchOrdernSparas) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"2"_s}, {u"P2"_s, u"5"_s}});
    skrivut(barn<QRadioButton>(o, u"Plocklistaoption"_s));
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    ASSERT_EQ(plock.size(), 1);
    EXPECT_EQ(plock[0].skrivare, 3);
    EXPECT_EQ(plock[0].nummer, 1001);
    ASSERT_EQ(inspelning.dokument.size(), 1);
    const Dokument* d = dokumentMed(u"Plocksedel"_s);
    ASSERT_TRUE(d);
    EXPECT_TRUE(texterI(*d).contains(u"5"_s));
    EXPECT_EQ(kolumn(u"SELECT Produktnummer FROM Ordrar WHERE Ordernummer = '1001' ORDER BY Ordning"_s,
                     u"Produktnummer"_s),
              (QStringList{u"P1"_s, u"P2"_s}));
    EXPECT_EQ(antal(u"Kundres"_s), 0);
    EXPECT_TRUE(vagn().empty());
}

// The quote road: one copy labelled "Original" on the delivery-note printer, and the order stored as a
// quote.
TEST_F(FardigtryckDb, OffertenSkrivsOchSparasSomOffert) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"2"_s}});
    skrivut(barn<QRadioButton>(o, u"Offertoption"_s));
    EXPECT_TRUE(dialogtest::visade().isEmpty());
    ASSERT_EQ(inspelning.dokument.size(), 1);
    const QStringList t = texterI(inspelning.dokument[0]);
    EXPECT_TRUE(t.contains(u"Offert"_s));
    EXPECT_TRUE(t.contains(u"Original"_s));
    EXPECT_TRUE(t.contains(u"   1001"_s));
    EXPECT_TRUE(t.contains(u"Täckfärg vit 3L"_s));
    EXPECT_EQ(s().aktivskrivare, 4);
    EXPECT_EQ(kolumn(u"SELECT DISTINCT Ordertyp FROM Ordrar WHERE Ordernummer = '1001'"_s, u"Ordertyp"_s),
              QStringList{u"Offert"_s});
    EXPECT_EQ(vagn().size(), 1u); // the window keeps the quote
}

// The confirmation road: two copies of the ordinary confirmation, and the order stored as a standard order.
TEST_F(FardigtryckDb, OrderbekraftelsenSkrivsITvaKopior) {
    const QList<QStringList> kopior = bekraftelser();
    ASSERT_EQ(kopior.size(), 2);
    for (const QStringList& t : kopior)
        EXPECT_FALSE(t.contains(u"ErtRegnr"_s));
}

// Client Virkmo gets the full confirmation, laid out as the invoice with the customer's registration number.
TEST_F(FardigtryckDb, VirkmoFarDenFullstandigaOrderbekraftelsen) {
    s().ftgspecialversion = u"Virkmo"_s;
    const QList<QStringList> kopior = bekraftelser();
    ASSERT_EQ(kopior.size(), 2);
    for (const QStringList& t : kopior)
        EXPECT_TRUE(t.contains(u"ErtRegnr"_s));
}

} // namespace
