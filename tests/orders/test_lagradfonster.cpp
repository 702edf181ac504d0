// Stored documents fetched into the order window as the user fetches them: a number typed into Ordernummer
// with the search option chosen, the buttons ränta and Seriefakt; then saved, printed and posted.
#include "orders/lagrade.h"
#include "test_lagradmiljo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

class LagradfonsterDb : public LagradMiljo {
protected:
    void SetUp() override {
        LagradMiljo::SetUp();
        rad(u"varref"_s, {u"varref"_s, u"refkod"_s}, {u"Anna Ek"_s, u"ae"_s});
    }
    // A stored order line of customer 10.
    void orderrad(const QString& nr, const QString& produkt, double antal, double apris, int ordning) {
        rad(u"Ordrar"_s,
            {u"Ordernummer"_s, u"Orderdatum"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s,
             u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Kontonummer"_s, u"Varreferens"_s, u"Erreferens"_s,
             u"Momstyp"_s, u"Kreditdagar"_s, u"Ordertyp"_s, u"Ordning"_s},
            {nr, u"2010-06-01"_s, u"10"_s, u"Färghuset AB"_s, produkt, antal, apris, 1, u"3010"_s,
             u"Anna Ek"_s, u"Per Berg"_s, 1, 30, u"Standard"_s, ordning});
    }
    void foljesedelrad(const QString& nr, const QString& produkt, double antal, double apris, int ordning) {
        rad(u"Foljesedlar"_s,
            {u"Foljesedelnummer"_s, u"Ordernummer"_s, u"Foljesedeldatum"_s, u"Kundnummer"_s, u"Kundnamn"_s,
             u"Produktnummer"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Kontonummer"_s, u"Varreferens"_s,
             u"Momstyp"_s, u"Kreditdagar"_s, u"Ordertyp"_s, u"Ordning"_s},
            {nr, u"1002"_s, u"2010-06-02"_s, u"10"_s, u"Färghuset AB"_s, produkt, antal, apris, 1, u"3010"_s,
             u"Anna Ek"_s, 1, 30, u"Standard"_s, ordning});
    }
    // A stored order or delivery note of customer 10: P1 at 200 and P2 × 1 at 25.
    void dokument(bool foljesedel, const QString& nr, double p1) {
        const auto rad = foljesedel ? &LagradfonsterDb::foljesedelrad : &LagradfonsterDb::orderrad;
        (this->*rad)(nr, u"P1"_s, p1, 200, 1);
        (this->*rad)(nr, u"P2"_s, 1, 25, 2);
    }
    // One interest line of customer 10 under interest order 900: a priced line carries a price factor and
    // the interest account.
    struct Rantelinje {
        QString produkt, namn;
        double antal = 0, apris = 0;
        QString pgrupp, anteckning = u"Momsfri"_s;
    };
    void rantelinje(const Rantelinje& l, double ordning, const QString& nr = u"900"_s) {
        const QStringList k{u"Ordernummer"_s, u"Orderdatum"_s,    u"Kundnummer"_s,  u"Kundnamn"_s,
                            u"Kreditdagar"_s, u"Produktnummer"_s, u"Produktnamn"_s, u"Antal"_s,
                            u"apris"_s,       u"Prisfaktor"_s,    u"Kontonummer"_s, u"pgrupp"_s,
                            u"Anteckning"_s,  u"Momstyp"_s,       u"Ordning"_s};
        const bool prissatt = l.antal != 0;
        rad(u"Drojsranta"_s, k,
            {nr, u"2010-06-01"_s, u"10"_s, u"Färghuset AB"_s, 10, l.produkt, l.namn, l.antal, l.apris,
             prissatt ? 1 : 0, prissatt ? u"8050"_s : u""_s, l.pgrupp, l.anteckning, 1, ordning});
    }
    // The two interest lines a late payment of invoice faktura writes for customer 10 under interest order
    // nr: the text line naming the invoice and the priced line of the interest.
    void ranteorder(const QString& nr, const QString& faktura, double ordning, double belopp = 40) {
        rantelinje({u"Faktnr. "_s + faktura, u""_s, 0, 0, u""_s}, ordning, nr);
        rantelinje({u"Dröjsmålsrta."_s, u"45 dagar á 8%"_s, 1, belopp, u"DR"_s}, ordning + 1, nr);
    }
    Money fakturerat() {
        const Resultat r = serverlasning(s(), u"SELECT Fakturabelopp FROM Kundres"_s);
        EXPECT_EQ(r.antal(), 1);
        return r.belopp(0, u"Fakturabelopp"_s);
    }
    void tom(std::initializer_list<const char*> tabeller) {
        for (const char* t : tabeller)
            miljo->kor(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
    }
    // Every stored order and delivery note line, as "O<order>:<product>" and "F<note>:<product>".
    QStringList lagradeRader() {
        const Resultat o = serverlasning(
            s(), u"SELECT Ordernummer, Produktnummer FROM Ordrar ORDER BY Ordernummer, Ordning"_s);
        const Resultat fs = serverlasning(
            s(),
            u"SELECT Foljesedelnummer, Produktnummer FROM Foljesedlar ORDER BY Foljesedelnummer, Ordning"_s);
        QStringList ut;
        for (int i = 0; i < fs.antal(); ++i)
            ut << u"F%1:%2"_s.arg(fs.text(i, u"Foljesedelnummer"_s), fs.text(i, u"Produktnummer"_s));
        for (int i = 0; i < o.antal(); ++i)
            ut << u"O%1:%2"_s.arg(o.text(i, u"Ordernummer"_s), o.text(i, u"Produktnummer"_s));
        return ut;
    }
    QStringList lagrat(const QString& tabell, const QString& nyckel, const QString& nr) {
        return kolumn(u"SELECT Produktnummer FROM %1 WHERE clientid = ? AND %2 = ? ORDER BY Ordning"_s.arg(
                          tabell, nyckel),
                      u"Produktnummer"_s, {s().klientid, nr});
    }
};

TEST_F(LagradfonsterDb, StoredOrderIsFetchedChangedAndReplacedUnderItsOwnNumber) {
    orderrad(u"77"_s, u"P2"_s, 2, 25, 2);
    orderrad(u"77"_s, u"P1"_s, 1, 200, 1);
    Orderreg& o = oppna();
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"77"_s);
    EXPECT_FALSE(o.dokument().nyorder);
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"77"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Kundnamn"_s)->text(), u"Färghuset AB"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Erref"_s)->text(), u"Per Berg"_s);
    EXPECT_EQ(barn<QLineEdit>(o, u"Vårref"_s)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(barn<QLineEdit>(o, u"Vårref"_s)->text(), u"Anna Ek"_s);
    ASSERT_EQ(vagn().size(), 2u);
    EXPECT_EQ(visad(0, KolProduktnummer), u"P1"_s);
    EXPECT_EQ(visad(1, KolProduktnummer), u"P2"_s);
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"313,00"_s); // 250 + 25 % VAT, to whole kronor

    // One more row, saved: the stored order is replaced under its own number, no number is taken.
    cell(2, KolProduktnummer, u"P4"_s);
    cell(2, KolAntal, u"1"_s);
    klicka(barn<QPushButton>(o, u"Spara"_s));
    EXPECT_EQ(lagrat(u"Ordrar"_s, u"Ordernummer"_s, u"77"_s), (QStringList{u"P1"_s, u"P2"_s, u"P4"_s}));
    EXPECT_EQ(antal(u"Ordrar"_s), 3);
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1001);

    // Invoiced: the stored order goes, the invoice carries what the window showed.
    const Money totalt = o.dokument().Totaltfalt;
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(antal(u"Ordrar"_s), 0);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 3);
    const Resultat kr = serverlasning(s(), u"SELECT Fakturabelopp FROM Kundres"_s);
    ASSERT_EQ(kr.antal(), 1);
    EXPECT_EQ(kr.belopp(0, u"Fakturabelopp"_s), totalt);
}

// With no such order the window says so and goes on with a new order under the next number, which it takes
// when it saves: the number shown is never used without being taken.
TEST_F(LagradfonsterDb, MissingOrderLeavesANewOrder) {
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    dialogtest::rensaVisade();
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"4711"_s);
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{ordernFinnsInte});
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s);
    EXPECT_TRUE(o.dokument().nyorder);
    klicka(barn<QPushButton>(o, u"Spara"_s));
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1002);
}

// A fetch that fails part-way, on a table an earlier release made without a column this one reads (its
// version mark, or one the rows are read by), adds nothing: neither rows nor header, and the window holds no
// stored document; Spara and the invoice then leave the stored one as it is.
TEST_F(LagradfonsterDb, AFetchThatFailsLeavesTheWindowAsItWas) {
    struct Fall {
        bool foljesedel;
        const char* kolumn;
    };
    for (const Fall f :
         {Fall{false, "Version"}, Fall{false, "pgrupp"}, Fall{true, "Version"}, Fall{true, "pgrupp"}}) {
        SCOPED_TRACE(std::string(f.foljesedel ? "Foljesedlar " : "Ordrar ") + f.kolumn);
        tom({"Ordrar", "Foljesedlar", "Kundres", "Orderarkiv"});
        const QString tabell = f.foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s;
        const QString nr = f.foljesedel ? u"3001"_s : u"77"_s;
        dokument(f.foljesedel, nr, 3);
        miljo->kor(u"ALTER TABLE %1 DROP COLUMN %2"_s.arg(tabell, QLatin1String(f.kolumn)));
        stangAnslutningar();
        Orderreg& o = oppna();
        dialogtest::rensaVisade();
        klicka(barn<QRadioButton>(o, f.foljesedel ? u"FoljOption"_s : u"OrdOption"_s));
        skriv(barn<QLineEdit>(o, u"Ordernummer"_s), nr);
        const QStringList visade = dialogtest::visadeTexter();
        ASSERT_EQ(visade.size(), 1);
        EXPECT_TRUE(visade.front().startsWith(u"Dokumentet kunde inte hämtas, och inga av dess rader"_s))
            << qPrintable(visade.front());
        EXPECT_TRUE(vagn().empty());
        EXPECT_EQ(barn<QLineEdit>(o, u"Kundnummer"_s)->text(), u""_s);
        EXPECT_EQ(barn<QLineEdit>(o, u"Kundnamn"_s)->text(), u""_s);
        EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"0,00"_s);
        EXPECT_FALSE(o.dokument().innehav.eget.has_value());
        EXPECT_TRUE(o.dokument().innehav.sammanfogade.isEmpty());

        dialogtest::svaraJa();
        skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
        klicka(barn<QPushButton>(o, u"Spara"_s));
        EXPECT_EQ(antal(u"Kundres"_s), 0);
        EXPECT_EQ(lagrat(tabell, f.foljesedel ? u"Foljesedelnummer"_s : u"Ordernummer"_s, nr),
                  (QStringList{u"P1"_s, u"P2"_s}));
        delete w;
        w = nullptr;
        stangAnslutningar();
        miljo->kor(u"DROP TABLE %1"_s.arg(tabell));
        stangAnslutningar();
        skapatabell(s(), tabell);
    }
}

// A new installation has no order series yet. Spara of a new order says where the series is made and stores
// nothing, rather than an order under no number that nobody can fetch again; where the company stores no
// delivery notes the note stores its order, so the note is not printed either, and its number goes back.
TEST_F(LagradfonsterDb, WithoutTheOrderSeriesNothingIsStoredAndTheMessageSaysWhy) {
    const struct {
        const char* vag;
        bool foljesedel;
        QString slut;
    } fall[] = {{"Spara", false, u"Ordern har inte sparats."_s},
                {"Följesedel", true, u"Följesedeln har inte skrivits ut och ordern har inte sparats."_s}};
    miljo->kor(u"DELETE FROM nummerserier WHERE Serienamn = ?"_s, {u"Nästa ordernummer"_s});
    const int faktfolj = s().ftgfaktfolj;
    for (const auto& f : fall) {
        SCOPED_TRACE(f.vag);
        s().ftgfaktfolj = f.foljesedel ? 0 : faktfolj;
        delete w;
        w = nullptr;
        Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
        dialogtest::rensaVisade();
        if (f.foljesedel)
            skrivut(barn<QRadioButton>(o, u"Följesedeloption"_s));
        else
            klicka(barn<QPushButton>(o, u"Spara"_s));
        const QStringList visade = dialogtest::visadeTexter();
        ASSERT_EQ(visade.size(), 1);
        EXPECT_TRUE(visade.front().contains(u"Nummerserien \"Nästa ordernummer\" saknas"_s))
            << qPrintable(visade.front());
        EXPECT_TRUE(visade.front().endsWith(f.slut));
        if (f.foljesedel) {
            EXPECT_TRUE(inspelning.dokument.isEmpty());
            EXPECT_EQ(nasta(u"Nästa Följesedelnummer"_s), 3001);
        }
        EXPECT_TRUE(lagradeRader().isEmpty());
        EXPECT_EQ(vagn().size(), 1u);
    }
}

TEST_F(LagradfonsterDb, FetchedDeliveryNoteIsInvoicedAndRemovedByItsOwnNumber) {
    s().ftgfaktfolj = 1;
    foljesedelrad(u"3001"_s, u"P1"_s, 2, 200, 1);
    foljesedelrad(u"3001"_s, u"P2"_s, 1, 25, 2);
    foljesedelrad(u"3002"_s, u"P2"_s, 5, 25, 1);
    Orderreg& o = oppna();
    klicka(barn<QRadioButton>(o, u"FoljOption"_s));
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"3001"_s);
    ASSERT_EQ(vagn().size(), 2u);
    EXPECT_EQ(o.dokument().foljesedelnr, 1002);
    EXPECT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"3001"_s);

    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_TRUE(lagrat(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"3001"_s).isEmpty());
    EXPECT_EQ(lagrat(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"3002"_s), QStringList{u"P2"_s});
    // Stock mode "Fakt": the invoice moves the stock, once.
    EXPECT_EQ(lager(u"P1"_s), 48);
    EXPECT_EQ(lager(u"P2"_s), 39);
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1001);
}

// A fetched delivery note printed again keeps its number and is stored again under it; no order number is
// taken for it.
TEST_F(LagradfonsterDb, ReprintedDeliveryNoteKeepsItsNumber) {
    s().ftgfaktfolj = 1;
    foljesedelrad(u"3001"_s, u"P1"_s, 2, 200, 1);
    Orderreg& o = oppna();
    klicka(barn<QRadioButton>(o, u"FoljOption"_s));
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"3001"_s);
    cell(1, KolProduktnummer, u"P2"_s);
    cell(1, KolAntal, u"1"_s);
    skrivut(barn<QRadioButton>(o, u"Följesedeloption"_s));
    EXPECT_EQ(lagrat(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"3001"_s), (QStringList{u"P1"_s, u"P2"_s}));
    EXPECT_EQ(antal(u"Foljesedlar"_s), 2);
    EXPECT_EQ(kolumn(u"SELECT DISTINCT Ordernummer FROM Foljesedlar"_s, u"Ordernummer"_s),
              QStringList{u"1002"_s});
    EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1001);
    EXPECT_EQ(nasta(u"Nästa Följesedelnummer"_s), 3001);
}

TEST_F(LagradfonsterDb, HistoryOpensForViewingOnly) {
    rad(u"Orderarkiv"_s,
        {u"Rakningsnummer"_s, u"Rakningstyp"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s,
         u"Antal"_s, u"apris"_s, u"Prisfaktor"_s, u"Ordning"_s},
        {u"5000"_s, u"Kvitto"_s, u"10"_s, u"Färghuset AB"_s, u"P1"_s, 1, 200, 1, 1});
    Orderreg& o = oppna();
    o.hamtaVidAktivering(Orderhamtning::Historik, true);
    barn<QLineEdit>(o, u"Ordernummer"_s)->setText(u"5000"_s);
    o.Form_Activate();
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_FALSE(barn<QPushButton>(o, u"Utskrift"_s)->isEnabled());
    EXPECT_FALSE(barn<QPushButton>(o, u"Spara"_s)->isEnabled());
    // A new order enables them again.
    klicka(barn<QPushButton>(o, u"nolla"_s));
    EXPECT_TRUE(barn<QPushButton>(o, u"Spara"_s)->isEnabled());
}

TEST_F(LagradfonsterDb, InterestLinesAppearOnceAndTheirInvoiceDeletesThem) {
    rad(u"Drojsranta"_s,
        {u"Ordernummer"_s, u"Kundnummer"_s, u"Produktnummer"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s,
         u"Ordning"_s, u"Anteckning"_s, u"Kontonummer"_s},
        {u"R1"_s, u"10"_s, u"Dröjsmålsrta."_s, 1, 40, 1, 1, u"Momsfri"_s, u"3740"_s});
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    klicka(barn<QPushButton>(o, u"ränta"_s));
    klicka(barn<QPushButton>(o, u"ränta"_s));
    EXPECT_EQ(barn<QLabel>(o, u"rantor"_s)->text(), u"Räntor"_s);
    const auto v = vagn();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].produktnamn, QString());
    EXPECT_EQ(v[1].summa, Money::kronor(40));
    EXPECT_EQ(v[2].produktnummer, QString());
    // 200 + 25 % VAT, and the interest free of VAT.
    EXPECT_EQ(barn<QLabel>(o, u"Totaltfält"_s)->text(), u"290,00"_s);

    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(antal(u"Drojsranta"_s), 0);
}

// The window replaces or deletes a stored delivery note only when it loaded that note: a number typed but
// not fetched, or the next order number shown after a note was not found, is no note of the window's.
TEST_F(LagradfonsterDb, OnlyTheDeliveryNoteTheWindowLoadedIsReplacedOrDeleted) {
    s().ftgfaktfolj = 1;
    foljesedelrad(u"3001"_s, u"P1"_s, 2, 200, 1);
    foljesedelrad(u"1001"_s, u"P2"_s, 1, 25, 1);
    Orderreg& o = oppna();
    klicka(barn<QRadioButton>(o, u"FoljOption"_s));
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"3001"_s, false);
    dialogtest::rensaVisade();
    klicka(barn<QPushButton>(o, u"Spara"_s));
    EXPECT_EQ(dialogtest::visadeTexter().size(), 1);
    EXPECT_EQ(lagrat(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"3001"_s), QStringList{u"P1"_s});

    // Not found: the box shows the next order number, which a stored note happens to carry.
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"4711"_s);
    ASSERT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"1001"_s);
    klicka(barn<QPushButton>(o, u"Spara"_s));
    EXPECT_EQ(lagrat(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"1001"_s), QStringList{u"P2"_s});

    // An invoice of new rows under a typed note number leaves that note stored.
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"3001"_s, false);
    skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"10"_s);
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    cell(0, KolProduktnummer, u"P4"_s);
    cell(0, KolAntal, u"1"_s);
    ASSERT_EQ(barn<QLineEdit>(o, u"Ordernummer"_s)->text(), u"3001"_s);
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    EXPECT_EQ(lagrat(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"3001"_s), QStringList{u"P1"_s});

    // Loaded, the note is the window's: saved again under its number with the row added.
    klicka(barn<QRadioButton>(o, u"FoljOption"_s));
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"3001"_s);
    ASSERT_EQ(vagn().size(), 1u);
    cell(1, KolProduktnummer, u"P4"_s);
    cell(1, KolAntal, u"1"_s);
    klicka(barn<QPushButton>(o, u"Spara"_s));
    EXPECT_EQ(lagrat(u"Foljesedlar"_s, u"Foljesedelnummer"_s, u"3001"_s), (QStringList{u"P1"_s, u"P4"_s}));
}

// Interest lines fetched by their number are invoiced and deleted; a stored order that carries the same
// number (interest orders take their numbers from the order series) stays.
TEST_F(LagradfonsterDb, InterestLinesFetchedByNumberLeaveTheStoredOrderOfThatNumber) {
    // The series has passed 1005 since: the interest order keeps its number when it is invoiced.
    serverskrivning(s(), u"UPDATE nummerserier SET Next1 = 1010 WHERE Serienamn = 'Nästa ordernummer'"_s);
    orderrad(u"1005"_s, u"P1"_s, 1, 200, 1);
    rad(u"Drojsranta"_s,
        {u"Ordernummer"_s, u"Kundnummer"_s, u"Kundnamn"_s, u"Produktnummer"_s, u"Antal"_s, u"apris"_s,
         u"Prisfaktor"_s, u"Ordning"_s, u"Anteckning"_s, u"Kontonummer"_s, u"Kreditdagar"_s, u"Momstyp"_s},
        {u"1005"_s, u"10"_s, u"Färghuset AB"_s, u"Dröjsmålsrta."_s, 1, 40, 1, 1, u"Momsfri"_s, u"8050"_s, 10,
         1});
    Orderreg& o = oppna();
    o.hamtaVidAktivering(Orderhamtning::Ranta);
    barn<QLineEdit>(o, u"Ordernummer"_s)->setText(u"1005"_s);
    o.Form_Activate();
    ASSERT_EQ(vagn().size(), 1u);
    EXPECT_EQ(vagn()[0].produktnummer, u"Dröjsmålsrta."_s);
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    EXPECT_EQ(antal(u"Orderarkiv"_s, u"Rakningsnummer = '5001'"_s), 1);
    EXPECT_EQ(antal(u"Drojsranta"_s), 0);
    EXPECT_EQ(lagrat(u"Ordrar"_s, u"Ordernummer"_s, u"1005"_s), QStringList{u"P1"_s});
}

// Interest lines fetched by their number and saved are stored as an order under a number of their own, never
// over the stored order that shares their number (interest orders take their numbers from the order series).
// Invoiced, in the window at once or fetched again as that order, they are charged once and leave Drojsranta.
TEST_F(LagradfonsterDb, SavedInterestLinesFetchedByNumberTakeAnOrderNumberOfTheirOwn) {
    struct Fall {
        bool lagradOrder, hamtasIgen;
    };
    Orderreg* o = nullptr;
    for (const Fall f : {Fall{true, true}, Fall{false, true}, Fall{true, false}}) {
        SCOPED_TRACE(f.lagradOrder ? "order 1005 lagrad" : "ingen order 1005");
        SCOPED_TRACE(f.hamtasIgen ? "hämtas som order" : "faktureras i fönstret");
        tom({"Ordrar", "Drojsranta", "Kundres"});
        serverskrivning(s(), u"UPDATE nummerserier SET Next1 = 1010 WHERE Serienamn = 'Nästa ordernummer'"_s);
        if (f.lagradOrder) orderrad(u"1005"_s, u"P1"_s, 1, 200, 1);
        const QStringList stored = f.lagradOrder ? QStringList{u"P1"_s} : QStringList{};
        ranteorder(u"1005"_s, u"1"_s, 1);
        if (o)
            klicka(barn<QPushButton>(*o, u"nolla"_s));
        else
            o = &oppna();
        o->hamtaVidAktivering(Orderhamtning::Ranta);
        barn<QLineEdit>(*o, u"Ordernummer"_s)->setText(u"1005"_s);
        o->Form_Activate();
        ASSERT_EQ(vagn().size(), 2u);
        skriv(barn<QLineEdit>(*o, u"Vårref"_s), u"Anna Ek"_s, false);

        klicka(barn<QPushButton>(*o, u"Spara"_s));
        EXPECT_EQ(lagrat(u"Ordrar"_s, u"Ordernummer"_s, u"1005"_s), stored);
        EXPECT_EQ(lagrat(u"Ordrar"_s, u"Ordernummer"_s, u"1010"_s),
                  (QStringList{u"Faktnr. 1"_s, u"Dröjsmålsrta."_s}));
        EXPECT_EQ(barn<QLineEdit>(*o, u"Ordernummer"_s)->text(), u"1010"_s);
        EXPECT_EQ(nasta(u"Nästa ordernummer"_s), 1011);

        if (f.hamtasIgen) {
            klicka(barn<QPushButton>(*o, u"nolla"_s));
            skriv(barn<QLineEdit>(*o, u"Ordernummer"_s), u"1010"_s);
            ASSERT_EQ(vagn().size(), 2u);
            EXPECT_EQ(barn<QLabel>(*o, u"rantor"_s)->text(), u"Räntor"_s);
            skriv(barn<QLineEdit>(*o, u"Vårref"_s), u"Anna Ek"_s, false);
        }
        dialogtest::svaraJa();
        skrivut(barn<QRadioButton>(*o, u"Fakturaoption"_s));
        EXPECT_EQ(fakturerat(), Money::kronor(40));
        EXPECT_EQ(antal(u"Drojsranta"_s), 0);
        EXPECT_TRUE(lagrat(u"Ordrar"_s, u"Ordernummer"_s, u"1010"_s).isEmpty());
        EXPECT_EQ(lagrat(u"Ordrar"_s, u"Ordernummer"_s, u"1005"_s), stored);
    }
}

// Interest lines added with the button ränta and saved with the order are charged once, by the order's
// invoice, which deletes them from Drojsranta and leaves interest charged since; the button adds no second
// copy of them to the fetched order.
TEST_F(LagradfonsterDb, InterestSavedWithAnOrderIsChargedOnceByItsInvoice) {
    struct Fall {
        bool rantaIgen;
        QStringList kvar;
        Money totalt;
    };
    const QList<Fall> fall{{false, {u"Faktnr. 2"_s, u"Dröjsmålsrta."_s}, Money::kronor(290)},
                           {true, {}, Money::kronor(330)}};
    Orderreg* o = nullptr;
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.rantaIgen ? "ränta efter hämtningen" : "bara ordern");
        tom({"Ordrar", "Drojsranta", "Kundres"});
        ranteorder(u"900"_s, u"1"_s, 1);
        if (o) {
            klicka(barn<QPushButton>(*o, u"nolla"_s));
            skriv(barn<QLineEdit>(*o, u"Kundnummer"_s), u"10"_s);
            skriv(barn<QLineEdit>(*o, u"Vårref"_s), u"Anna Ek"_s, false);
            cell(0, KolProduktnummer, u"P1"_s);
            cell(0, KolAntal, u"1"_s);
        } else {
            o = &order(u"10"_s, {{u"P1"_s, u"1"_s}});
        }
        klicka(barn<QPushButton>(*o, u"ränta"_s));
        klicka(barn<QPushButton>(*o, u"Spara"_s));
        const QString nr = barn<QLineEdit>(*o, u"Ordernummer"_s)->text();
        ASSERT_EQ(lagrat(u"Ordrar"_s, u"Ordernummer"_s, nr).mid(0, 3),
                  (QStringList{u"P1"_s, u"Faktnr. 1"_s, u"Dröjsmålsrta."_s}));
        // A late payment after the save: its interest waits for the next invoice of the customer's interest.
        ranteorder(u"900"_s, u"2"_s, 3);

        klicka(barn<QPushButton>(*o, u"nolla"_s));
        skriv(barn<QLineEdit>(*o, u"Ordernummer"_s), nr);
        EXPECT_EQ(barn<QLabel>(*o, u"rantor"_s)->text(), u"Räntor"_s);
        if (f.rantaIgen) klicka(barn<QPushButton>(*o, u"ränta"_s));
        skriv(barn<QLineEdit>(*o, u"Vårref"_s), u"Anna Ek"_s, false);
        dialogtest::svaraJa();
        skrivut(barn<QRadioButton>(*o, u"Fakturaoption"_s));
        EXPECT_EQ(fakturerat(), f.totalt);
        EXPECT_EQ(kolumn(u"SELECT Produktnummer FROM Drojsranta ORDER BY Ordning"_s, u"Produktnummer"_s),
                  f.kvar);
        EXPECT_TRUE(lagrat(u"Ordrar"_s, u"Ordernummer"_s, nr).isEmpty());
    }
}

// A stored order's interest rows carry the very lines they copied: the text line naming the paid invoice and
// the priced line after it, of the same amount. The customer's interest invoiced on its own since, and a
// later late payment written with the same texts at another amount: the stored copy is left out with a
// warning, is not charged again, and the new interest stays open, its text line and its priced line.
TEST_F(LagradfonsterDb, StoredInterestIsChargedOnlyWhileItsOwnLinesAreOpen) {
    ranteorder(u"900"_s, u"1"_s, 1, 40);
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    klicka(barn<QPushButton>(o, u"ränta"_s));
    klicka(barn<QPushButton>(o, u"Spara"_s));
    const QString nr = barn<QLineEdit>(o, u"Ordernummer"_s)->text();
    ASSERT_EQ(lagrat(u"Ordrar"_s, u"Ordernummer"_s, nr).mid(0, 3),
              (QStringList{u"P1"_s, u"Faktnr. 1"_s, u"Dröjsmålsrta."_s}));

    // The customer's interest invoiced on its own, as another workstation would.
    klicka(barn<QPushButton>(o, u"nolla"_s));
    skriv(barn<QLineEdit>(o, u"Kundnummer"_s), u"10"_s);
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    klicka(barn<QPushButton>(o, u"ränta"_s));
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(fakturerat(), Money::kronor(40));
    EXPECT_EQ(antal(u"Drojsranta"_s), 0);
    tom({"Kundres"});
    // A later late payment: the same product number and rate text, another invoice and amount.
    ranteorder(u"900"_s, u"2"_s, 3, 60);

    klicka(barn<QPushButton>(o, u"nolla"_s));
    dialogtest::rensaVisade();
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), nr);
    const QString varning = dialogtest::visadeTexter().value(0);
    EXPECT_TRUE(varning.startsWith(u"Dessa räntor hämtas inte"_s)) << qPrintable(varning);
    EXPECT_TRUE(varning.contains(u"Faktnr. 1"_s)) << qPrintable(varning);
    QStringList rader;
    for (const Kundvagnsrad& r : vagn())
        if (!r.produktnummer.isEmpty()) rader << r.produktnummer;
    EXPECT_EQ(rader, QStringList{u"P1"_s});
    skriv(barn<QLineEdit>(o, u"Vårref"_s), u"Anna Ek"_s, false);
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(fakturerat(), Money::kronor(250)); // 200 + 25 % VAT, no interest
    EXPECT_EQ(kolumn(u"SELECT Produktnummer FROM Drojsranta ORDER BY Ordning"_s, u"Produktnummer"_s),
              (QStringList{u"Faktnr. 2"_s, u"Dröjsmålsrta."_s}));
    const Resultat pris = serverlasning(s(), u"SELECT apris FROM Drojsranta WHERE pgrupp = 'DR'"_s);
    ASSERT_EQ(pris.antal(), 1);
    EXPECT_EQ(pris.belopp(0, u"apris"_s), Money::kronor(60));
    EXPECT_TRUE(lagrat(u"Ordrar"_s, u"Ordernummer"_s, nr).isEmpty());
}

// Every interest line the button ränta brought into a saved order is tied to its own open line when the
// order is fetched again: the order's invoice charges it once and closes it, and the button adds no second
// copy of it. Besides a late payment's pair that holds for lines a late payment did not write (an older
// database, a hand fix): a priced line of another group, lone text and priced lines, lines alike. The next
// invoice of the customer's interest charges only the interest written since.
TEST_F(LagradfonsterDb, EveryInterestLineSavedWithAnOrderIsClosedByItsInvoice) {
    const Rantelinje text{u"Faktnr. 3 Belopp 900:-"_s, u""_s, 0, 0, u""_s};
    const Rantelinje dr{u"Dröjsmålsrta."_s, u"45 dagar á 8%"_s, 1, 40, u"DR"_s};
    struct Fall {
        const char* namn;
        QList<Rantelinje> rader;
        Money rantor; // what the interest adds to the invoice
    };
    const QList<Fall> fall{
        {"prisrad utan DR", {{u"Ränta"_s, u"30 dagar"_s, 1, 30, u""_s}}, Money::kronor(30)},
        {"ensam textrad", {text}, Money()},
        {"ensam DR-rad", {dr}, Money::kronor(40)},
        {"par", {text, dr}, Money::kronor(40)},
        {"två lika DR-rader", {dr, dr}, Money::kronor(80)},
        {"två lika textrader", {text, text}, Money()},
        // Not noted VAT-free: charged with VAT.
        {"rad utan anteckning", {{u"Avgift"_s, u""_s, 1, 40, u""_s, u""_s}}, Money::kronor(50)},
    };
    Orderreg* o = nullptr;
    auto nyOrder = [&] {
        if (!o) {
            o = &order(u"10"_s, {{u"P1"_s, u"1"_s}});
            return;
        }
        klicka(barn<QPushButton>(*o, u"nolla"_s));
        skriv(barn<QLineEdit>(*o, u"Kundnummer"_s), u"10"_s);
        skriv(barn<QLineEdit>(*o, u"Vårref"_s), u"Anna Ek"_s, false);
    };
    for (const Fall& f : fall) {
        for (const bool rantaIgen : {false, true}) {
            SCOPED_TRACE(f.namn);
            SCOPED_TRACE(rantaIgen ? "ränta efter hämtningen" : "bara ordern");
            tom({"Ordrar", "Drojsranta", "Kundres"});
            for (int i = 0; i < f.rader.size(); ++i)
                rantelinje(f.rader[i], i + 1);
            nyOrder();
            cell(0, KolProduktnummer, u"P1"_s);
            cell(0, KolAntal, u"1"_s);
            klicka(barn<QPushButton>(*o, u"ränta"_s));
            klicka(barn<QPushButton>(*o, u"Spara"_s));
            const QString nr = barn<QLineEdit>(*o, u"Ordernummer"_s)->text();

            klicka(barn<QPushButton>(*o, u"nolla"_s));
            dialogtest::rensaVisade();
            skriv(barn<QLineEdit>(*o, u"Ordernummer"_s), nr);
            EXPECT_EQ(dialogtest::visadeTexter(), QStringList());
            EXPECT_EQ(barn<QLabel>(*o, u"rantor"_s)->text(), u"Räntor"_s);
            if (rantaIgen) klicka(barn<QPushButton>(*o, u"ränta"_s));
            skriv(barn<QLineEdit>(*o, u"Vårref"_s), u"Anna Ek"_s, false);
            dialogtest::svaraJa();
            skrivut(barn<QRadioButton>(*o, u"Fakturaoption"_s));
            EXPECT_EQ(fakturerat(), Money::kronor(250) + f.rantor); // 200 + 25 % VAT, and the interest
            EXPECT_EQ(antal(u"Drojsranta"_s), 0);

            // A late payment since: the next invoice of the customer's interest charges it alone.
            tom({"Kundres"});
            ranteorder(u"900"_s, u"4"_s, 10, 60);
            nyOrder();
            klicka(barn<QPushButton>(*o, u"ränta"_s));
            dialogtest::svaraJa();
            skrivut(barn<QRadioButton>(*o, u"Fakturaoption"_s));
            EXPECT_EQ(fakturerat(), Money::kronor(60));
            EXPECT_EQ(antal(u"Drojsranta"_s), 0);
        }
    }
}

// Interest lines another workstation invoiced meanwhile are not invoiced again: the posting is refused with a
// message, nothing of it stays, and the invoice number is given back.
TEST_F(LagradfonsterDb, InterestLinesInvoicedElsewhereMeanwhileStopThePosting) {
    rad(u"Drojsranta"_s,
        {u"Ordernummer"_s, u"Kundnummer"_s, u"Produktnummer"_s, u"Antal"_s, u"apris"_s, u"Prisfaktor"_s,
         u"Ordning"_s, u"Anteckning"_s, u"Kontonummer"_s},
        {u"R1"_s, u"10"_s, u"Dröjsmålsrta."_s, 1, 40, 1, 1, u"Momsfri"_s, u"3740"_s});
    Orderreg& o = order(u"10"_s, {{u"P1"_s, u"1"_s}});
    klicka(barn<QPushButton>(o, u"ränta"_s));
    ASSERT_EQ(vagn().size(), 3u);
    serverskrivning(s(), u"DELETE FROM Drojsranta"_s);
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    ASSERT_FALSE(dialogtest::visadeTexter().isEmpty());
    EXPECT_TRUE(dialogtest::visadeTexter().last().contains(u"Räntorna för kund 10 finns inte kvar"_s))
        << qPrintable(dialogtest::visadeTexter().join(u'|'));
    EXPECT_EQ(antal(u"Kundres"_s), 0);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 0);
    EXPECT_EQ(antal(u"Bokorder"_s), 0);
    EXPECT_EQ(nasta(u"Nästa Fakturanummer"_s), 5001);
    EXPECT_EQ(vagn().size(), 3u);
}

TEST_F(LagradfonsterDb, SerialInvoiceOfPeriodThreeAdvancesThePeriodOnPostingOnly) {
    serverskrivning(s(), u"UPDATE Kundreg SET Serieantal = 12, Seriesenast = 2 WHERE Kundnummer = '10'"_s);
    rad(u"faktplan"_s,
        {u"Kundnr"_s, u"Prodnummer"_s, u"Antal"_s, u"Ganger"_s, u"ordning"_s, u"P3"_s, u"P3text"_s},
        {u"10"_s, u"P1"_s, 1, 1, 1, -1, u"mars"_s});
    rad(u"faktplan"_s,
        {u"Kundnr"_s, u"Prodnummer"_s, u"Antal"_s, u"Ganger"_s, u"ordning"_s, u"P3"_s, u"P4"_s},
        {u"10"_s, u"P2"_s, 1, 1, 2, 0, -1});
    Orderreg& o = order(u"10"_s, {});
    EXPECT_EQ(barn<QLineEdit>(o, u"nsernr"_s)->text(), u"3"_s);
    klicka(barn<QPushButton>(o, u"Seriefakt"_s));
    EXPECT_TRUE(barn<QPushButton>(o, u"Seriefakt"_s)->isChecked());
    EXPECT_EQ(barn<QComboBox>(o, u"Ordertyp"_s)->currentText(), u"Serie"_s);
    const auto v = vagn();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].produktnamn, u"Täckfärg vit 3L mars"_s);
    const auto senast = [&] {
        return serverlasning(s(),
                             u"SELECT Seriesenast FROM Kundreg WHERE clientid = ? AND Kundnummer = '10'"_s,
                             {s().klientid})
            .tal(0, u"Seriesenast"_s);
    };
    EXPECT_EQ(senast(), 2);

    // Refused: nothing is posted, the period stays and the run ends.
    dialogtest::svaraNej();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(dialogtest::visadeTexter().last(),
              u"Godkänna fakturan och fortsätta serien utan flera frågor ?"_s);
    EXPECT_EQ(senast(), 2);
    EXPECT_FALSE(barn<QPushButton>(o, u"Seriefakt"_s)->isChecked());
    EXPECT_EQ(antal(u"Kundres"_s), 0);

    // Printed again and approved: posted, and the period moves on in the same posting; the window is ready
    // for the next customer.
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_EQ(dialogtest::visadeTexter(), QStringList{u"Godkänns fakturan ?"_s});
    EXPECT_EQ(antal(u"Kundres"_s), 1);
    EXPECT_EQ(senast(), 3);
    EXPECT_TRUE(vagn().empty());

    // Closing the window ends a run and its approval.
    klicka(barn<QPushButton>(o, u"Seriefakt"_s));
    s().seriegodkand = -1;
    dialogtest::svaraJa(); // to close with the composed invoice unprinted
    w->close();
    EXPECT_FALSE(o.dokument().seriefakt);
    EXPECT_EQ(s().seriegodkand, 0);
}

// A period another workstation invoiced after this invoice was composed is not invoiced again.
TEST_F(LagradfonsterDb, SerialPeriodInvoicedMeanwhileElsewhereIsNotPosted) {
    serverskrivning(s(), u"UPDATE Kundreg SET Serieantal = 12, Seriesenast = 2 WHERE Kundnummer = '10'"_s);
    rad(u"faktplan"_s, {u"Kundnr"_s, u"Prodnummer"_s, u"Antal"_s, u"Ganger"_s, u"ordning"_s, u"P3"_s},
        {u"10"_s, u"P1"_s, 1, 1, 1, -1});
    Orderreg& o = order(u"10"_s, {});
    klicka(barn<QPushButton>(o, u"Seriefakt"_s));
    serverskrivning(s(), u"UPDATE Kundreg SET Seriesenast = 3 WHERE Kundnummer = '10'"_s);
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    EXPECT_EQ(antal(u"Kundres"_s), 0);
    EXPECT_EQ(antal(u"Orderarkiv"_s), 0);
    EXPECT_TRUE(dialogtest::visadeTexter().last().contains(u"period 3"_s));
    EXPECT_EQ(vagn().size(), 2u);
}

// Two workstations fetch the same stored order or delivery note; one finishes it, then the other finishes or
// saves it. The second is refused whole before anything is numbered or printed, with the program's message
// that the document is gone: no second invoice, receipt or note, no copy, no stock drawn again, no ledger or
// cash-book row, the number series untouched, and the document not stored again.
TEST_F(LagradfonsterDb, AStoredDocumentFinishedOnTwoWorkstationsIsPrintedAndPostedOnce) {
    struct Fall {
        const char* vag;
        bool foljesedel;       // stored delivery note 3001, else stored order 77
        QString andra, forsta; // what the workstation that finishes first does, and what this one does
        QString lagerlage;     // the stock mode
        QString meddelande;
    };
    const QList<Fall> fall{
        {"faktura av order", false, faktura, faktura, u"Fakt"_s, ordernFinnsInte},
        {"kvitto av order", false, kvitto, kvitto, u"Fakt"_s, ordernFinnsInte},
        {"följesedel av order", false, folje, folje, u"Följ"_s, ordernFinnsInte},
        {"kvitto efter faktura av order", false, faktura, kvitto, u"Fakt"_s, ordernFinnsInte},
        {"faktura av följesedel", true, faktura, faktura, u"Fakt"_s, foljesedelnFinnsInte},
        {"kvitto av följesedel", true, kvitto, kvitto, u"Fakt"_s, foljesedelnFinnsInte},
        {"följesedeln skriven igen efter sin faktura", true, faktura, folje, u"Fakt"_s, foljesedelnFinnsInte},
        {"order sparad efter sin faktura", false, faktura, spara, u"Fakt"_s, ordernFinnsInte},
        {"följesedel sparad efter sin faktura", true, faktura, spara, u"Fakt"_s, foljesedelnFinnsInte},
        {"plocklista efter faktura av order", false, faktura, u"Plocklistaoption"_s, u"Fakt"_s,
         ordernFinnsInte},
        {"offert efter faktura av order", false, faktura, u"Offertoption"_s, u"Fakt"_s, ordernFinnsInte},
        {"orderbekräftelse efter faktura av order", false, faktura, u"Orderbekräftelseoption"_s, u"Fakt"_s,
         ordernFinnsInte},
        {"handpenningkvitto efter kvitto av order", false, kvitto, handpenning, u"Fakt"_s, ordernFinnsInte},
    };
    s().ftgfaktfolj = 1;
    const int& utskrifter = raknaUtskrifter();
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.vag);
        tom({"Ordrar", "Foljesedlar", "Kundres", "Kassabok", "Bokorder", "lagerlogg", "Orderarkiv"});
        serverskrivning(s(), u"UPDATE Produktreg SET Antal = 50"_s);
        s().ftglagerup = f.lagerlage;
        const QString nr = f.foljesedel ? u"3001"_s : u"77"_s;
        dokument(f.foljesedel, nr, 2);
        delete w;
        w = nullptr;
        Orderreg& denna = oppna();
        hamta(denna, f.foljesedel, nr);
        ASSERT_EQ(vagn().size(), 2u);

        {
            // The other workstation: a session of its own, with its own cart and order window.
            Session andraSession = s();
            skapaallaarbetstabeller(andraSession);
            Orderreg andra(andraSession);
            andra.show();
            QApplication::setActiveWindow(&andra);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&andra));
            hamta(andra, f.foljesedel, nr);
            ASSERT_EQ(lasrader(andraSession).size(), 2u);
            avsluta(andra, f.andra);
        }
        if (f.foljesedel)
            EXPECT_TRUE(lagrat(u"Foljesedlar"_s, u"Foljesedelnummer"_s, nr).isEmpty());
        else
            EXPECT_TRUE(lagrat(u"Ordrar"_s, u"Ordernummer"_s, nr).isEmpty());
        const QString efterAndra = allaTabeller();
        const int utskrivna = utskrifter;

        QApplication::setActiveWindow(&denna);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&denna));
        dialogtest::rensaVisade();
        avsluta(denna, f.forsta);
        EXPECT_EQ(allaTabeller(), efterAndra);
        EXPECT_EQ(utskrifter, utskrivna);
        const QStringList visade = dialogtest::visadeTexter();
        EXPECT_FALSE(visade.contains(u"Godkänns fakturan ?"_s));
        EXPECT_TRUE(visade.value(visade.size() - 1).contains(lagratBorta(f.foljesedel, nr)))
            << qPrintable(visade.join(u'|'));
        EXPECT_EQ(vagn().size(), 2u);
    }
}

// A cart that holds the rows of several fetched stored orders and delivery notes: the sale made from it takes
// out every one of them in its posting, and a save under one number takes the others out, their rows now
// living in the saved document; no line stays stored to be sold again. A document fetched before New order
// is no longer the cart's. A fetched document gone before the sale refuses it before anything is numbered or
// printed, and a save of the cart stores nothing.
TEST_F(LagradfonsterDb, EveryStoredDocumentFetchedIntoTheCartIsTakenOutOnce) {
    struct Fall {
        const char* vag;
        QList<std::pair<bool, QString>> hamtas; // fetched in turn: (delivery note, number)
        QString atgard;
        QStringList lagrade; // what stays stored afterwards (table:number:product)
        int arkiverade;      // invoice or receipt lines archived
        QString borta = {};  // deleted elsewhere after the fetch: the refusal names it
        bool nyOrderForst = false;
    };
    const QStringList allt{u"F3001:P2"_s, u"O77:P1"_s, u"O77:P2"_s, u"O78:P4"_s};
    const QList<std::pair<bool, QString>> tva{{false, u"77"_s}, {false, u"78"_s}}; // orders 77 and 78
    const QList<Fall> fall{
        {"faktura av två ordrar", tva, faktura, {u"F3001:P2"_s}, 3},
        {"kvitto av två ordrar", tva, kvitto, {u"F3001:P2"_s}, 3},
        {"följesedel av två ordrar",
         tva,
         folje,
         {u"F3001:P2"_s, u"F3002:P1"_s, u"F3002:P2"_s, u"F3002:P4"_s},
         0},
        {"två ordrar sparade under den senare",
         tva,
         spara,
         {u"F3001:P2"_s, u"O78:P1"_s, u"O78:P2"_s, u"O78:P4"_s},
         0},
        {"faktura av följesedel och order",
         {{true, u"3001"_s}, {false, u"78"_s}},
         faktura,
         {u"O77:P1"_s, u"O77:P2"_s},
         2},
        {"order och följesedel sparade som följesedeln",
         {{false, u"77"_s}, {true, u"3001"_s}},
         spara,
         {u"F3001:P1"_s, u"F3001:P2"_s, u"F3001:P2"_s, u"O78:P4"_s},
         0},
        {"faktura efter ny order", tva, faktura, {u"F3001:P2"_s, u"O77:P1"_s, u"O77:P2"_s}, 1, {}, true},
        {"faktura av två ordrar, den första borta", tva, faktura, {u"F3001:P2"_s, u"O78:P4"_s}, 0, u"77"_s},
        {"två ordrar sparade, den första borta", tva, spara, {u"F3001:P2"_s, u"O78:P4"_s}, 0, u"77"_s},
    };
    s().ftgfaktfolj = 1;
    const int& utskrifter = raknaUtskrifter();
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.vag);
        tom({"Ordrar", "Foljesedlar", "Kundres", "Kassabok", "Bokorder", "lagerlogg", "Orderarkiv"});
        // The next delivery note is numbered past the stored one.
        serverskrivning(s(), u"UPDATE nummerserier SET Next1 = 3002 WHERE Serienamn = ?"_s,
                        {u"Nästa Följesedelnummer"_s});
        orderrad(u"77"_s, u"P1"_s, 2, 200, 1);
        orderrad(u"77"_s, u"P2"_s, 1, 25, 2);
        orderrad(u"78"_s, u"P4"_s, 1, 124, 1);
        foljesedelrad(u"3001"_s, u"P2"_s, 3, 25, 1);
        ASSERT_EQ(lagradeRader(), allt);
        delete w;
        w = nullptr;
        Orderreg& o = oppna();
        for (int i = 0; i < f.hamtas.size(); ++i) {
            if (f.nyOrderForst && i == 1) klicka(barn<QPushButton>(o, u"nolla"_s));
            hamta(o, f.hamtas[i].first, f.hamtas[i].second);
        }
        const std::size_t rader = vagn().size();
        if (!f.borta.isEmpty())
            serverskrivning(s(), u"DELETE FROM Ordrar WHERE Ordernummer = ?"_s, {f.borta});
        const QString fore = allaTabeller();
        const int utskrivna = utskrifter;
        dialogtest::rensaVisade();
        avsluta(o, f.atgard);
        EXPECT_EQ(lagradeRader(), f.lagrade);
        EXPECT_EQ(antal(u"Orderarkiv"_s), f.arkiverade);
        if (f.borta.isEmpty()) continue;
        EXPECT_EQ(allaTabeller(), fore);
        EXPECT_EQ(utskrifter, utskrivna);
        const QStringList visade = dialogtest::visadeTexter();
        EXPECT_TRUE(visade.value(visade.size() - 1).contains(lagratBorta(false, f.borta)))
            << qPrintable(visade.join(u'|'));
        EXPECT_EQ(vagn().size(), rader);
    }
}

// A stored order invoiced with a back order on a row: the stored order of its number then holds the back
// order alone, under its own type, chosen or typed into the box; fetched again, the back order is invoiced by
// itself and the order is done. Each unit leaves the stock once, when it is invoiced. An order never saved
// keeps its back order under the number its invoice took. A serial or recurring order keeps its rows.
TEST_F(LagradfonsterDb, BackOrderIsWhatStaysStoredAndIsInvoicedOnItsOwn) {
    struct Fall {
        QString typ;
        bool sparad;    // saved with Spara and fetched in a window of its own before the invoice
        bool restorder; // the stored order becomes the back order
    };
    const QList<Fall> fall{
        {u"Standard"_s, true, true},  {u"Offert"_s, true, true}, {u"Kontrakt"_s, true, true},
        {u"Standard"_s, false, true}, {u"Serie"_s, true, false}, {u"Återkommande"_s, true, false},
    };
    // What is stored under the number: product, quantity, back order and type of each row.
    const auto lagrad = [&](const QString& nr) {
        const Resultat r = serverlasning(
            s(),
            u"SELECT Produktnummer, Antal, Rest, Ordertyp FROM Ordrar WHERE clientid = ? AND Ordernummer = ? "
            "ORDER BY Ordning"_s,
            {s().klientid, nr});
        QStringList ut;
        for (int i = 0; i < r.antal(); ++i)
            ut << u"%1 %2 %3 %4"_s.arg(r.text(i, u"Produktnummer"_s))
                      .arg(r.tal(i, u"Antal"_s))
                      .arg(r.tal(i, u"Rest"_s))
                      .arg(r.text(i, u"Ordertyp"_s));
        return ut;
    };
    const auto nyttFonster = [&]() -> Orderreg& {
        delete w;
        w = nullptr;
        return oppna();
    };
    const auto fakturera = [&](Orderreg& o) {
        dialogtest::svaraJa();
        skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable(f.typ + (f.sparad ? u" sparad"_s : u" ny"_s)));
        tom({"Ordrar", "Kundres", "Bokorder", "lagerlogg", "Orderarkiv"});
        serverskrivning(s(), u"UPDATE Produktreg SET Antal = 50"_s);
        delete w;
        w = nullptr;
        Orderreg* o = &order(u"10"_s, {{u"P1"_s, u"3"_s}, {u"P2"_s, u"1"_s}});
        skriv(barn<QComboBox>(*o, u"Ordertyp"_s)->lineEdit(), f.typ, false);
        if (f.sparad) {
            klicka(barn<QPushButton>(*o, u"Spara"_s));
            const QString nr = barn<QLineEdit>(*o, u"Ordernummer"_s)->text();
            ASSERT_EQ(lagrad(nr), (QStringList{u"P1 3 0 "_s + f.typ, u"P2 1 0 "_s + f.typ}));
            o = &nyttFonster();
            skriv(barn<QLineEdit>(*o, u"Ordernummer"_s), nr);
            ASSERT_EQ(vagn().size(), 2u);
            ASSERT_EQ(barn<QComboBox>(*o, u"Ordertyp"_s)->currentText(), f.typ);
        }
        const QString nr = barn<QLineEdit>(*o, u"Ordernummer"_s)->text();
        // Two of the three P1 wait for stock; the quantity typed again reckons the row without them.
        cell(0, KolRest, u"2"_s);
        cell(0, KolAntal, u"3"_s);
        fakturera(*o);
        // One P1 and the P2 delivered and charged: 225 kr and VAT.
        EXPECT_EQ(fakturerat(), Money::kronor(281));
        EXPECT_EQ(lager(u"P1"_s), 49);
        EXPECT_EQ(lager(u"P2"_s), 49);
        if (!f.restorder) {
            EXPECT_EQ(lagrad(nr), (QStringList{u"P1 3 0 "_s + f.typ, u"P2 1 0 "_s + f.typ}));
            continue;
        }
        EXPECT_EQ(lagrad(nr), QStringList{u"P1 2 0 "_s + f.typ});
        EXPECT_EQ(antal(u"Ordrar"_s), 1);

        tom({"Kundres"});
        o = &nyttFonster();
        skriv(barn<QLineEdit>(*o, u"Ordernummer"_s), nr);
        EXPECT_EQ(vagn().size(), 1u);
        if (vagn().empty()) continue;
        fakturera(*o);
        EXPECT_EQ(fakturerat(), Money::kronor(500));
        EXPECT_EQ(lager(u"P1"_s), 47);
        EXPECT_EQ(lager(u"P2"_s), 49);
        EXPECT_EQ(antal(u"Ordrar"_s), 0);
    }
}

// The back order replaces the fetched order inside the invoice's posting: a posting that fails leaves the
// order stored whole and nothing posted, and an order another workstation has taken out since it was fetched
// refuses the invoice rather than store the back order of an order already finished.
TEST_F(LagradfonsterDb, BackOrderIsStoredWithTheInvoiceOrNotAtAll) {
    orderrad(u"77"_s, u"P1"_s, 3, 200, 1);
    orderrad(u"77"_s, u"P2"_s, 1, 25, 2);
    miljo->kor(u"UPDATE Ordrar SET Ordertyp = 'Kontrakt'"_s);
    Orderreg& o = oppna();
    skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"77"_s);
    ASSERT_EQ(vagn().size(), 2u);
    cell(0, KolRest, u"2"_s);

    const QString fore = allaTabeller();
    ipostning() = [] { throw DbFel(u"Anslutningen bröts"_s); };
    dialogtest::svaraJa();
    skrivut(barn<QRadioButton>(o, u"Fakturaoption"_s));
    ipostning() = {};
    EXPECT_TRUE(dialogtest::visadeTexter().last().contains(u"Anslutningen bröts"_s));
    EXPECT_EQ(allaTabeller(), fore);
    EXPECT_EQ(lagrat(u"Ordrar"_s, u"Ordernummer"_s, u"77"_s), (QStringList{u"P1"_s, u"P2"_s}));
    EXPECT_EQ(vagn().size(), 2u);

    miljo->kor(u"DELETE FROM Ordrar WHERE Ordernummer = '77'"_s);
    const QString borta = allaTabeller();
    dialogtest::rensaVisade();
    dialogtest::svaraJa();
    klicka(barn<QPushButton>(o, u"Utskrift"_s));
    EXPECT_TRUE(dialogtest::visadeTexter().last().contains(ordernFinnsInte))
        << qPrintable(dialogtest::visadeTexter().join(u'|'));
    EXPECT_EQ(allaTabeller(), borta);
    EXPECT_EQ(vagn().size(), 2u);
}

// A stored order sold over the counter with a receipt is finished by it whatever its type, chosen or typed
// into the box, as its invoice finishes it; a serial or recurring order stays for its next turn.
TEST_F(LagradfonsterDb, AReceiptFinishesTheStoredOrderItWasMadeFrom) {
    const QList<std::pair<QString, bool>> fall{
        {u"Standard"_s, false}, {u"Offert"_s, false},      {u"Kontrakt"_s, false},
        {u"Serie"_s, true},     {u"Återkommande"_s, true},
    };
    for (const auto& [typ, kvar] : fall) {
        SCOPED_TRACE(qPrintable(typ));
        tom({"Ordrar", "Kassabok", "Bokorder", "lagerlogg", "Orderarkiv"});
        orderrad(u"77"_s, u"P1"_s, 2, 200, 1);
        orderrad(u"77"_s, u"P2"_s, 1, 25, 2);
        serverskrivning(s(), u"UPDATE Ordrar SET Ordertyp = ?"_s, {typ});
        delete w;
        w = nullptr;
        Orderreg& o = oppna();
        skriv(barn<QLineEdit>(o, u"Ordernummer"_s), u"77"_s);
        ASSERT_EQ(vagn().size(), 2u);
        ASSERT_EQ(barn<QComboBox>(o, u"Ordertyp"_s)->currentText(), typ);
        avsluta(o, kvitto);
        EXPECT_EQ(antal(u"Orderarkiv"_s), 2);
        const QStringList vantat = kvar ? QStringList{u"P1"_s, u"P2"_s} : QStringList();
        EXPECT_EQ(lagrat(u"Ordrar"_s, u"Ordernummer"_s, u"77"_s), vantat);
    }
}
