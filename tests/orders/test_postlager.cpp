// Stock moves of finished documents by stock mode, and the stock log of invoices.
#include "core/klientversion.h"
#include "orders/lager.h"
#include "test_postmiljo.h"

using namespace Qt::StringLiterals;

namespace {

struct Loggrad {
    QString prodnr;
    double antal;
    bool operator==(const Loggrad&) const = default;
};

} // namespace

class LagerDb : public PostDb {
protected:
    QList<Loggrad> logg() {
        const Resultat r = serverlasning(
            s(), u"SELECT prodnr, Antal, ID, Datum FROM lagerlogg WHERE clientid = ? ORDER BY prodnr"_s,
            {s().klientid});
        QList<Loggrad> ut;
        for (int i = 0; i < r.antal(); ++i) {
            ut.append({r.text(i, u"prodnr"_s), r.tal(i, u"Antal"_s)});
            EXPECT_EQ(r.text(i, u"ID"_s), u"5001"_s);
            EXPECT_EQ(r.text(i, u"Datum"_s), s().arbetsdatum);
        }
        return ut;
    }
};

TEST_F(LagerDb, StockModeDecidesWhichDocumentsMoveStock) {
    struct Fall {
        QString lage;
        int lagerred;
        Lagerdokument dokument;
        double p1, p2, p3; // stock afterwards; each starts at 10
        QList<Loggrad> logg;
        bool utlevererat = false; // the rows left the stock before (a delivery note drew them)
    };
    using enum Lagerdokument;
    // A credit row (P3) comes back into the stock on every document that moves stock.
    const QList<Fall> fall{
        {u"Fakt"_s, 1, Faktura, 7, 10, 12, {{u"P1"_s, -3}, {u"P3"_s, 2}}},
        {u"Fakt"_s, 0, Faktura, 7, 10, 12, {}},
        {u"Fakt"_s, 1, Rakning, 7, 10, 12, {}},
        {u"Fakt"_s, 1, Foljesedel, 10, 10, 10, {}},
        {u"Följ"_s, 1, Rakning, 7, 10, 12, {}},
        {u"Följ"_s, 1, Foljesedel, 7, 10, 12, {}},
        {u"Följ"_s, 1, Faktura, 10, 10, 10, {}},
        {u"Ord"_s, 1, Rakning, 7, 10, 12, {}},
        {u"Ord"_s, 1, Faktura, 10, 10, 10, {}},
        {u"Ord"_s, 1, Foljesedel, 10, 10, 10, {}},
        {u"Ej"_s, 1, Rakning, 10, 10, 10, {}},
        {u"Ej"_s, 1, Faktura, 10, 10, 10, {}},
        // Rows that left the stock before do not move again, on any document: nothing is logged either.
        {u"Följ"_s, 1, Rakning, 10, 10, 10, {}, true},
        {u"Följ"_s, 1, Foljesedel, 10, 10, 10, {}, true},
        {u"Ord"_s, 1, Rakning, 10, 10, 10, {}, true},
        {u"Fakt"_s, 1, Faktura, 10, 10, 10, {}, true},
    };
    Vagn vagn{vagnrad(u"P1"_s, 3), vagnrad(u"P2"_s, 0), vagnrad(u"P3"_s, -2)};
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable(u"%1 lagerred %2 dokument %3 utlevererat %4"_s.arg(f.lage)
                                    .arg(f.lagerred)
                                    .arg(int(f.dokument))
                                    .arg(f.utlevererat)));
        for (Kundvagnsrad& r : vagn)
            r.utlevererat = f.utlevererat ? r.antal : 0;
        miljo->kor(u"DELETE FROM Produktreg"_s);
        miljo->kor(u"DELETE FROM lagerlogg"_s);
        for (const QString& p : {u"P1"_s, u"P2"_s, u"P3"_s})
            produkt(p, 10);
        s().ftglagerup = f.lage;
        s().ftglagerred = int16_t(f.lagerred);
        lagerposta(s(), f.dokument, vagn, 5001);
        EXPECT_EQ(lager(u"P1"_s), f.p1);
        EXPECT_EQ(lager(u"P2"_s), f.p2);
        EXPECT_EQ(lager(u"P3"_s), f.p3);
        EXPECT_EQ(logg(), f.logg);
    }
}

TEST_F(LagerDb, CompositeRowsOfVirkmoMoveAndLogBothProducts) {
    s().ftgspecialversion = specialversion::Virkmo;
    s().ftglagerred = 0;
    produkt(u"A1"_s, 10);
    produkt(u"B2"_s, 10);
    produkt(u"A1+B2"_s, 10);
    lagerposta(s(), Lagerdokument::Faktura, {vagnrad(u"A1+B2"_s, 4)}, 5001);
    EXPECT_EQ(lager(u"A1"_s), 6);
    EXPECT_EQ(lager(u"B2"_s), 6);
    EXPECT_EQ(lager(u"A1+B2"_s), 10);
    EXPECT_EQ(logg(), (QList<Loggrad>{{u"A1"_s, -4}, {u"B2"_s, -4}}));

    // A receipt and a delivery note move both products too and log nothing, so what a note drew of the parts
    // is what its invoice or receipt leaves alone.
    lagerposta(s(), Lagerdokument::Rakning, {vagnrad(u"A1+B2"_s, 1)}, 5001);
    EXPECT_EQ(lager(u"A1"_s), 5);
    EXPECT_EQ(lager(u"B2"_s), 5);
    s().ftglagerup = u"Följ"_s;
    lagerposta(s(), Lagerdokument::Foljesedel, {vagnrad(u"A1+B2"_s, 1)}, 5001);
    EXPECT_EQ(lager(u"A1+B2"_s), 10);
    EXPECT_EQ(lager(u"A1"_s), 4);
    EXPECT_EQ(lager(u"B2"_s), 4);
    EXPECT_EQ(logg().size(), 2);

    // Under another client key the "+" is part of one product number.
    s().ftgspecialversion = u"GLOSON"_s;
    s().ftglagerup = u"Fakt"_s;
    lagerposta(s(), Lagerdokument::Faktura, {vagnrad(u"A1+B2"_s, 2)}, 5001);
    EXPECT_EQ(lager(u"A1+B2"_s), 8);
    EXPECT_EQ(lager(u"A1"_s), 4);
}

TEST_F(LagerDb, QuantitiesAreNumbersAndStockMayGoNegative) {
    produkt(u"P1"_s, 1);
    produkt(u"P2"_s, QVariant()); // no stock figure counts as 0
    produkt(u"P1"_s, 50, u"ANNAN"_s);
    lagerposta(s(), Lagerdokument::Faktura, {vagnrad(u"P1"_s, 3), vagnrad(u"P2"_s, 2.5)}, 5001);
    EXPECT_EQ(lager(u"P1"_s), -2);
    EXPECT_EQ(lager(u"P2"_s), -2.5);
    EXPECT_EQ(lager(u"P1"_s, u"ANNAN"_s), 50);
    EXPECT_EQ(logg(), (QList<Loggrad>{{u"P1"_s, -3}, {u"P2"_s, -2.5}}));
}

TEST_F(LagerDb, UnknownProductChangesNothing) {
    produkt(u"P1"_s, 5);
    lagerupdat(s(), u"FINNS-EJ"_s, 2);
    EXPECT_EQ(lager(u"P1"_s), 5);
    EXPECT_EQ(antal(u"Produktreg"_s), 1);
}

TEST_F(LagerDb, LogRowAlwaysCarriesTheWorkDate) {
    sparalagerlogg(s(), u"P1"_s, u"1999-01-01"_s, u"77"_s, -2);
    const Resultat r = serverlasning(s(), u"SELECT clientid, prodnr, ID, Datum, Antal FROM lagerlogg"_s);
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"clientid"_s), s().klientid);
    EXPECT_EQ(r.text(0, u"Datum"_s), u"2010-06-18"_s);
    EXPECT_EQ(r.text(0, u"ID"_s), u"77"_s);
    EXPECT_EQ(r.tal(0, u"Antal"_s), 2);
}

// A sale leaves its rows' back orders in stock, and an invoice logs what it moved: the back order leaves when
// it is sold in its turn. A row whose whole quantity waits moves nothing. Receipts and delivery notes move
// what they deliver as invoices do.
TEST_F(LagerDb, InvoiceMovesWhatItDeliversAndLeavesTheBackOrder) {
    struct Fall {
        QString lage;
        Lagerdokument dokument;
        double p1, p2; // stock afterwards; each starts at 10
        QList<Loggrad> logg;
    };
    using enum Lagerdokument;
    const QList<Fall> fall{
        {u"Fakt"_s, Faktura, 9, 10, {{u"P1"_s, -1}}},
        {u"Fakt"_s, Rakning, 9, 10, {}},
        {u"Följ"_s, Foljesedel, 9, 10, {}},
    };
    Vagn vagn{vagnrad(u"P1"_s, 3), vagnrad(u"P2"_s, 2)};
    vagn[0].rest = 2;
    vagn[1].rest = 2;
    for (const Fall& f : fall) {
        SCOPED_TRACE(qPrintable(u"%1 dokument %2"_s.arg(f.lage).arg(int(f.dokument))));
        miljo->kor(u"DELETE FROM Produktreg"_s);
        miljo->kor(u"DELETE FROM lagerlogg"_s);
        for (const QString& p : {u"P1"_s, u"P2"_s})
            produkt(p, 10);
        s().ftglagerup = f.lage;
        s().ftglagerred = 1;
        lagerposta(s(), f.dokument, vagn, 5001);
        EXPECT_EQ(lager(u"P1"_s), f.p1);
        EXPECT_EQ(lager(u"P2"_s), f.p2);
        EXPECT_EQ(logg(), f.logg);
    }
}

// What a document does to one row's stock, given what of the row has left before: the units that leave now,
// what has left after it, and what of that goes with the row's back order. Every unit leaves once and a credit
// row's units come back once, however the row was changed since a delivery note drew it.
TEST(Radleverans, EveryUnitLeavesOnceAndComesBackOnce) {
    struct Fall {
        const char* vad;
        double antal, rest, ute;
        bool flyttar;
        double flytt, efter, restens;
    };
    const QList<Fall> fall{
        {"ny rad", 3, 0, 0, true, 3, 3, 0},
        {"ny rad med rest", 3, 1, 0, true, 2, 2, 0},
        {"dokumentet flyttar inte", 3, 1, 0, false, 0, 0, 0},
        {"följesedeln drog raden", 3, 0, 3, true, 0, 3, 0},
        {"följesedeln drog det levererade", 3, 1, 2, true, 0, 2, 0},
        {"resten levereras nu också", 3, 0, 2, true, 1, 3, 0},
        {"mer läggs på rest än förut", 3, 2, 3, true, 0, 3, 2},
        {"samma, i ett dokument som inte flyttar", 3, 2, 3, false, 0, 3, 2},
        {"antalet sänkt utan rest", 2, 0, 3, true, -1, 2, 0},
        {"kredit", -3, 0, 0, true, -3, -3, 0},
        {"kredit med rest", -3, -2, 0, true, -1, -1, 0},
        {"kreditens följesedel gav tillbaka", -3, 0, -3, true, 0, -3, 0},
        {"utlevererad rad blev kredit", -1, 0, 3, true, -4, -1, 0},
        {"noll kvar av utlevererad rad", 0, 0, 3, true, -3, 0, 0},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.vad);
        Kundvagnsrad r;
        r.produktnummer = u"P1"_s;
        r.antal = f.antal;
        r.rest = f.rest;
        r.utlevererat = f.ute;
        const Radleverans l = radleverans(r, f.flyttar);
        EXPECT_EQ(l.flytt, f.flytt);
        EXPECT_EQ(l.utlevererat, f.efter);
        EXPECT_EQ(l.restens, f.restens);
        // What leaves now and what left before cover what the row delivers and what its back order took.
        if (f.flyttar) {
            EXPECT_EQ(f.ute + l.flytt, levererat(r) + l.restens);
        }
    }
}
