// What the order window holds of the stored documents, and what each road does to them: the decision by a
// table of cases (no database), then its check before the print and its step inside the posting on both
// databases, and the fetch that marks a document an earlier release saved.
#include "annanhaller.h"
#include "core/postlas.h"
#include "lagradeprov.h"
#include "orders/innehav.h"
#include "orders/lagrade.h"
#include "orders/lagringsversion.h"
#include "orders/orderdokument.h"
#include "orders/stadning.h"
#include "test_postmiljo.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <barrier>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// "O77" is stored order 77, "F3001" delivery note 3001, each in version "v".
Lagrat dok(const QString& namn) {
    return Lagrat{namn.startsWith(u'F'), namn.mid(1), u"v"_s};
}

QString namn(const Lagrat& l) {
    return (l.foljesedel ? u"F"_s : u"O"_s) + l.nummer;
}

QString lista(const QList<Lagrat>& l) {
    QStringList ut;
    for (const Lagrat& a : l)
        ut << namn(a);
    return ut.join(u',');
}

// The answer as one line: what goes, what is stored again, what stays, the number that must be free, the
// back orders, and whether the road is refused.
QString beskriv(const Forbrukning& f) {
    QStringList ut;
    if (!f.tasUt.isEmpty()) ut << u"ut:"_s + lista(f.tasUt);
    if (!f.ersatts.isEmpty()) ut << u"ersätts:"_s + lista(f.ersatts);
    if (!f.behalls.isEmpty()) ut << u"behålls:"_s + lista(f.behalls);
    if (f.ledigt) ut << u"ledigt:"_s + namn(*f.ledigt);
    if (f.egenRestorder) ut << u"rest:"_s + *f.egenRestorder;
    if (!f.restordrar.isEmpty()) ut << u"restordrar:"_s + lista(f.restordrar);
    if (!f.vagran.isEmpty()) ut << u"vägras"_s;
    return ut.join(u' ');
}

// Documents fetched alone, in the order fetched: the last is the window's own.
Innehav hamtade(const QStringList& namnen) {
    Innehav i;
    for (const QString& n : namnen)
        hamtatEget(i, dok(n));
    return i;
}

Innehav samman(const QStringList& namnen) {
    Innehav i;
    nySammanfogning(i);
    for (const QString& n : namnen)
        sammanfogat(i, dok(n));
    return i;
}

} // namespace

TEST(Innehav, TheFetchesAndTheSaveBuildWhatTheWindowHolds) {
    Innehav i = hamtade({u"O77"_s, u"F3001"_s, u"O77"_s});
    ASSERT_TRUE(i.eget);
    EXPECT_EQ(namn(*i.eget), u"O77"_s);
    EXPECT_EQ(lista(i.ovriga), u"F3001"_s);
    hamtatAnnat(i); // interest lines by their number: no stored order is the window's
    EXPECT_FALSE(i.eget);
    EXPECT_EQ(lista(i.ovriga), u"F3001,O77"_s);
    sparatEget(i, Lagrat{false, u" 1001 "_s, u"w"_s});
    ASSERT_TRUE(i.eget);
    EXPECT_EQ(i.eget->nummer, u"1001"_s);
    EXPECT_EQ(i.eget->version, u"w"_s);
    EXPECT_TRUE(i.ovriga.isEmpty());

    Innehav m = samman({u"O77"_s, u"O78"_s, u"O77"_s});
    EXPECT_EQ(lista(m.sammanfogade), u"O78,O77"_s);
    EXPECT_TRUE(m.sammanfogade.front().sammanfogad);
}

// What the window holds × road × company setting. Customer 10's orders 77 and 78, notes 3001 and 3002; 2000
// is a number typed into the box without Enter.
TEST(Innehav, EachRoadTakesOutReplacesKeepsOrRefusesWhatTheWindowHolds) {
    struct Fall {
        const char* namn;
        Innehav innehav;
        Vag vag;
        Lagrattyp typ;
        QString visat;
        QString ordertyp = u"Standard"_s;
        bool faktfolj = true, gloson = false, rantenummer = false;
        QString svar;
    };
    const Lagrattyp O = Lagrattyp::Order, F = Lagrattyp::Foljesedel, S = Lagrattyp::Sammanstallning;
    const QList<Fall> fall{
        {"faktura av hämtad order",
         hamtade({u"O77"_s}),
         Vag::Faktura,
         O,
         u"77"_s,
         {},
         true,
         false,
         false,
         u"ut:O77 rest:77"_s},
        {"kvitto av två hämtade",
         hamtade({u"O77"_s, u"O78"_s}),
         Vag::Rakning,
         O,
         u"78"_s,
         {},
         true,
         false,
         false,
         u"ut:O78,O77 rest:78"_s},
        {"ett hämtat dokument skrivet i rutan är fönstrets",
         hamtade({u"O77"_s, u"O78"_s}),
         Vag::Faktura,
         O,
         u"77"_s,
         {},
         true,
         false,
         false,
         u"ut:O77,O78 rest:77"_s},
        {"hämtad 77, 2000 skrivet",
         hamtade({u"O77"_s}),
         Vag::Faktura,
         O,
         u"2000"_s,
         {},
         true,
         false,
         false,
         u"ut:O77 ledigt:O2000 rest:2000"_s},
        {"ny order, 2000 skrivet, sparas",
         {},
         Vag::Spara,
         O,
         u"2000"_s,
         {},
         true,
         false,
         false,
         u"ledigt:O2000"_s},
        {"ny order, 2000 skrivet, följesedel",
         {},
         Vag::Foljesedel,
         O,
         u"2000"_s,
         {},
         true,
         false,
         false,
         u"ledigt:O2000 rest:2000"_s},
        {"ny order, 2000 skrivet, plocklista",
         {},
         Vag::Plocklista,
         O,
         u"2000"_s,
         {},
         true,
         false,
         false,
         u"ledigt:O2000"_s},
        {"serieorder faktureras", hamtade({u"O90"_s}), Vag::Faktura, O, u"90"_s, u"Serie"_s, true, false,
         false, u"behålls:O90"_s},
        {"serieorder kvitteras", hamtade({u"O90"_s}), Vag::Rakning, O, u"90"_s, u"Serie"_s, true, false,
         false, u"behålls:O90"_s},
        {"återkommande faktureras", hamtade({u"O77"_s}), Vag::Faktura, O, u"77"_s, u"Återkommande"_s, true,
         false, false, u"behålls:O77"_s},
        {"hämtad följesedel faktureras",
         hamtade({u"F3001"_s}),
         Vag::Faktura,
         F,
         u"3001"_s,
         {},
         false,
         false,
         false,
         u"ut:F3001"_s},
        {"hämtad följesedel skrivs igen",
         hamtade({u"F3001"_s}),
         Vag::Foljesedel,
         F,
         u"3001"_s,
         {},
         true,
         false,
         false,
         u"ersätts:F3001"_s},
        {"följesedel utan följesedelsfakturering lagrar ordern igen",
         hamtade({u"O77"_s}),
         Vag::Foljesedel,
         O,
         u"77"_s,
         {},
         false,
         false,
         false,
         u"ersätts:O77"_s},
        {"följesedel utan följesedelsfakturering, ny order",
         {},
         Vag::Foljesedel,
         O,
         u"1001"_s,
         {},
         false,
         false,
         false,
         u"ledigt:O1001"_s},
        {"följesedel utan följesedelsfakturering, två hämtade",
         hamtade({u"O78"_s, u"O77"_s}),
         Vag::Foljesedel,
         O,
         u"77"_s,
         {},
         false,
         false,
         false,
         u"ut:O78 ersätts:O77"_s},
        {"följesedel utan följesedelsfakturering av hämtad följesedel",
         hamtade({u"F3001"_s}),
         Vag::Foljesedel,
         F,
         u"3001"_s,
         {},
         false,
         false,
         false,
         u"ut:F3001 ledigt:O3001"_s},
        {"order blir följesedel",
         hamtade({u"O77"_s}),
         Vag::Foljesedel,
         O,
         u"77"_s,
         {},
         true,
         false,
         false,
         u"ut:O77 rest:77"_s},
        {"räntor hämtade på sitt nummer",
         hamtade({u"O77"_s}),
         Vag::Faktura,
         O,
         u"900"_s,
         {},
         true,
         false,
         true,
         u"ut:O77"_s},
        {"sparas under sitt nummer",
         hamtade({u"O78"_s, u"O77"_s}),
         Vag::Spara,
         O,
         u"77"_s,
         {},
         true,
         false,
         false,
         u"ut:O78 ersätts:O77"_s},
        {"hämtad 77 sparas under 2000",
         hamtade({u"O77"_s}),
         Vag::Spara,
         O,
         u"2000"_s,
         {},
         true,
         false,
         false,
         u"ut:O77 ledigt:O2000"_s},
        {"följesedel som inte hämtats sparas",
         {},
         Vag::Spara,
         F,
         u"3001"_s,
         {},
         true,
         false,
         false,
         u"vägras"_s},
        {"hämtad följesedel sparas där följesedlar inte sparas",
         hamtade({u"F3001"_s}),
         Vag::Spara,
         F,
         u"3001"_s,
         {},
         false,
         false,
         false,
         u"vägras"_s},
        {"plocklista av hämtad följesedel där följesedlar inte sparas",
         hamtade({u"F3001"_s}),
         Vag::Plocklista,
         F,
         u"3001"_s,
         {},
         false,
         false,
         false,
         u""_s},
        {"en skriven följesedel i plocklistan",
         {},
         Vag::Plocklista,
         F,
         u"3001"_s,
         {},
         true,
         false,
         false,
         u"ledigt:F3001"_s},
        {"offert i specialversionen, ingen offertorder",
         hamtade({u"O77"_s}),
         Vag::Offert,
         O,
         u"77"_s,
         {},
         true,
         true,
         false,
         u""_s},
        {"offertorder i specialversionen", hamtade({u"O77"_s}), Vag::Offert, O, u"77"_s, u"Offert"_s, true,
         true, false, u"ersätts:O77"_s},
        {"ingen utskrift", hamtade({u"O77"_s}), Vag::Ingen, O, u"77"_s, {}, true, false, false, u""_s},
        {"radera hämtad",
         hamtade({u"O78"_s, u"O77"_s}),
         Vag::Radera,
         O,
         u"77"_s,
         {},
         true,
         false,
         false,
         u"ut:O77"_s},
        {"radera skrivet nummer",
         hamtade({u"O77"_s}),
         Vag::Radera,
         O,
         u"2000"_s,
         {},
         true,
         false,
         false,
         u"vägras"_s},
        {"radera hämtad följesedel",
         hamtade({u"F3001"_s}),
         Vag::Radera,
         F,
         u"3001"_s,
         {},
         true,
         false,
         false,
         u"ut:F3001"_s},
        {"sammanställning av ordrar kvitteras",
         samman({u"O77"_s, u"O78"_s}),
         Vag::Rakning,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"ut:O77,O78 ledigt:O1001 restordrar:O77,O78"_s},
        {"sammanställning av följesedlar faktureras",
         samman({u"F3001"_s, u"F3002"_s}),
         Vag::Faktura,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"ut:F3001,F3002 ledigt:O1001"_s},
        {"följesedlar hämtade med Sammanst. valt",
         samman({u"F3001"_s, u"F3002"_s}),
         Vag::Rakning,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"ut:F3001,F3002 ledigt:O1001"_s},
        {"sammanställning plocklista",
         samman({u"O77"_s, u"O78"_s}),
         Vag::Plocklista,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"vägras"_s},
        {"sammanställning offert",
         samman({u"O77"_s, u"O78"_s}),
         Vag::Offert,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"vägras"_s},
        {"sammanställning orderbekräftelse",
         samman({u"O77"_s, u"O78"_s}),
         Vag::Orderbekraftelse,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"vägras"_s},
        {"sammanställning handpenning",
         samman({u"O77"_s, u"O78"_s}),
         Vag::Handpenning,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"vägras"_s},
        {"sammanställning följesedel",
         samman({u"F3001"_s, u"F3002"_s}),
         Vag::Foljesedel,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"vägras"_s},
        {"sammanställning sparas",
         samman({u"O77"_s, u"O78"_s}),
         Vag::Spara,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"vägras"_s},
        {"sammanställning raderas",
         samman({u"O77"_s, u"O78"_s}),
         Vag::Radera,
         S,
         u"1001"_s,
         {},
         true,
         false,
         false,
         u"vägras"_s},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        const Vagval v{f.vag, f.typ, f.visat, f.ordertyp.isEmpty() ? u"Standard"_s : f.ordertyp,
                       f.rantenummer};
        EXPECT_EQ(beskriv(forbrukning(f.innehav, v, Foretagsval{f.faktfolj, f.gloson})), f.svar);
    }
}

class InnehavDb : public PostDb {
protected:
    // A stored line: an order line or a delivery-note line of customer 10, with the header columns a back
    // order carries.
    // pa: written by another workstation's session (its own connection), else by the test's.
    void lagradrad(bool foljesedel, const QString& nr, const QString& produkt, double antal, int ordning,
                   const QVariant& version, const QString& erref = u"Per Berg"_s,
                   const Session* pa = nullptr) {
        const Session& ss = pa ? *pa : s();
        serverskrivning(
            ss,
            insattningssats(foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s,
                            {u"clientid"_s,      foljesedel ? u"Foljesedelnummer"_s : u"Ordernummer"_s,
                             u"Kundnummer"_s,    u"Kundnamn"_s,
                             u"Produktnummer"_s, u"Antal"_s,
                             u"apris"_s,         u"Prisfaktor"_s,
                             u"Erreferens"_s,    u"Erordernummer"_s,
                             u"Markning"_s,      u"Varreferens"_s,
                             u"Leveranssatt"_s,  u"Levvilkor"_s,
                             u"Extrarab"_s,      u"Ordertyp"_s,
                             u"Kreditdagar"_s,   u"Momstyp"_s,
                             u"Ordning"_s,       u"Version"_s}),
            {ss.klientid, nr,         u"10"_s, u"Färghuset AB"_s, produkt,      antal,
             200,         1,          erref,   u"E-"_s + nr,      u"M-"_s + nr, u"Anna Ek"_s,
             u"Bil"_s,    u"Fritt"_s, 5,       u"Standard"_s,     30,           1,
             ordning,     version});
    }
    // A save of an earlier release, which knows no version mark: the document's rows replaced by rows
    // without one, P1 × 2, P2 × 1 and P4 × 1.
    void tidigareSparning(const Session& pa, bool foljesedel, const QString& nr) {
        serverskrivning(pa,
                        foljesedel ? u"DELETE FROM Foljesedlar WHERE Foljesedelnummer = ? AND clientid = ?"_s
                                   : u"DELETE FROM Ordrar WHERE Ordernummer = ? AND clientid = ?"_s,
                        {nr, pa.klientid});
        lagradrad(foljesedel, nr, u"P1"_s, 2, 1, QVariant(), u"Per Berg"_s, &pa);
        lagradrad(foljesedel, nr, u"P2"_s, 1, 2, QVariant(), u"Per Berg"_s, &pa);
        lagradrad(foljesedel, nr, u"P4"_s, 1, 3, QVariant(), u"Per Berg"_s, &pa);
    }
    // The document fetched into the session's cart as the order window fetches it: the version the window
    // then holds, or "fel: " and the failure's text, after which the window holds nothing of it and the
    // cart stays empty.
    static QString hamta(Session& ss, bool foljesedel, const QString& nr) {
        Orderdokument d;
        d.lagrattyp = foljesedel ? Lagrattyp::Foljesedel : Lagrattyp::Order;
        tomkundvagn(ss);
        try {
            const Hamtat h = foljesedel ? foljehamta(ss, d, nr, false) : orderhamta(ss, d, nr, {});
            if (!h.hittad || !d.innehav.eget || !d.innehav.eget->version) return u"inget hållet"_s;
            EXPECT_EQ(lasrader(ss).size(), size_t(lagratInnehall(ss, foljesedel, nr).size()));
            return *d.innehav.eget->version;
        } catch (const DbFel& e) {
            EXPECT_FALSE(d.innehav.eget);
            EXPECT_TRUE(lasrader(ss).empty());
            return u"fel: "_s + e.text();
        }
    }
    // On the server: a login of its own that may only read the company's tables, with a cart of its own.
    Session& lasandeInloggning() {
        roll = u"brisko_lasare_%1"_s.arg(QCoreApplication::applicationPid());
        pgadmin(u"DROP ROLE IF EXISTS %1"_s.arg(roll));
        pgadmin(u"CREATE ROLE %1 LOGIN"_s.arg(roll));
        serverskrivning(s(), u"GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1"_s.arg(roll));
        Installation(s().programkatalog).sparaDatakalla(u"Lasare"_s, testserverkalla(roll));
        lasare.emplace(s());
        lasare->odbckalla = u"Lasare"_s;
        skapaallaarbetstabeller(*lasare);
        return *lasare;
    }
    void TearDown() override {
        if (lasare) QSqlDatabase::removeDatabase(lasare->lokalanslutning());
        lasare.reset();
        PostDb::TearDown();
        if (!roll.isEmpty()) pgadmin(u"DROP ROLE IF EXISTS %1"_s.arg(roll));
    }
    std::optional<Session> lasare;
    QString roll;
    QStringList lagrat(bool foljesedel, const QString& nr) { return lagratInnehall(s(), foljesedel, nr); }
    // The step of a posting in a transaction of its own: its refusal, or empty.
    QString genomforOchGodkann(const Forbrukning& f, const Postningshuvud& h = {}, const Vagn& vagn = {}) {
        try {
            Transaktion t(s());
            genomfor(s(), f, h, vagn);
            t.commit();
            return {};
        } catch (const DbFel& e) {
            return e.text();
        }
    }
};

// Before the print and inside the posting the same answer is checked: each document in the version held,
// a merged one's refusal asking for the summary again, and a number the window does not hold free.
TEST_F(InnehavDb, TheCheckAndThePostingRefuseTheSameDocuments) {
    lagradrad(false, u"77"_s, u"P1"_s, 2, 1, u"v"_s);
    lagradrad(false, u"2000"_s, u"P4"_s, 3, 1, u"annan"_s);
    lagradrad(true, u"3001"_s, u"P2"_s, 1, 1, u"v"_s);
    struct Fall {
        const char* namn;
        Forbrukning f;
        QString fel;
    };
    const Lagrat o77 = dok(u"O77"_s), f3001 = dok(u"F3001"_s);
    Lagrat andrad = o77;
    andrad.version = u"gammal"_s;
    Lagrat sammanfogad = dok(u"O78"_s);
    sammanfogad.sammanfogad = true;
    const QList<Fall> fall{
        {"som hämtade", {{o77, f3001}, {}, {}, Lagrat{false, u"2001"_s}, {}, {}, {}}, u""_s},
        {"ändrad sedan", {{}, {andrad}, {}, {}, {}, {}, {}}, lagratAndrat(false, u"77"_s)},
        {"borta", {{}, {}, {dok(u"O90"_s)}, {}, {}, {}, {}}, lagratBorta(false, u"90"_s)},
        {"sammanfogad borta",
         {{sammanfogad}, {}, {}, {}, {}, {}, {}},
         lagratBorta(false, u"78"_s) + u" Gör om sammanställningen."_s},
        {"skrivet nummer som en annan sparat",
         {{o77}, {}, {}, Lagrat{false, u"2000"_s}, {}, {}, {}},
         nummerInteHamtat(false, u"2000"_s)},
        {"ingen version: bara att den finns", {{Lagrat{true, u"3001"_s}}, {}, {}, {}, {}, {}, {}}, u""_s},
    };
    const QString fore = lagrat(false, u"77"_s).join(u'|') + lagrat(true, u"3001"_s).join(u'|') +
                         lagrat(false, u"2000"_s).join(u'|');
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        EXPECT_EQ(provaFore(s(), f.f), f.fel);
        if (f.fel.isEmpty()) continue;
        EXPECT_EQ(genomforOchGodkann(f.f), f.fel);
        EXPECT_EQ(lagrat(false, u"77"_s).join(u'|') + lagrat(true, u"3001"_s).join(u'|') +
                      lagrat(false, u"2000"_s).join(u'|'),
                  fore);
    }
}

// The posting takes out what goes and what is stored again, leaves what stays, and says which delivery note
// went.
TEST_F(InnehavDb, ThePostingTakesOutOnlyWhatTheAnswerNames) {
    lagradrad(false, u"77"_s, u"P1"_s, 2, 1, u"v"_s);
    lagradrad(false, u"78"_s, u"P4"_s, 1, 1, u"v"_s);
    lagradrad(false, u"90"_s, u"P2"_s, 1, 1, u"v"_s);
    lagradrad(true, u"3001"_s, u"P2"_s, 1, 1, u"v"_s);
    Forbrukning f;
    f.tasUt = {dok(u"O77"_s), dok(u"F3001"_s)};
    f.ersatts = {dok(u"O78"_s)};
    f.behalls = {dok(u"O90"_s)};
    Transaktion t(s());
    EXPECT_EQ(genomfor(s(), f, {}, {}).meddelande, u"Raderar följesedel 3001"_s);
    t.commit();
    EXPECT_TRUE(lagrat(false, u"77"_s).isEmpty());
    EXPECT_TRUE(lagrat(false, u"78"_s).isEmpty());
    EXPECT_TRUE(lagrat(true, u"3001"_s).isEmpty());
    EXPECT_EQ(lagrat(false, u"90"_s), QStringList{u"P2 1"_s});
}

// A collective sale of orders 77 and 78 with a Rest on one of 77's rows stores 77's back order under 77's own
// header, not the collective window's; 78 delivered whole leaves none. The window's own back order goes under
// its number with the window's header.
TEST_F(InnehavDb, EachBackOrderIsStoredUnderItsOwnDocumentsHeader) {
    lagradrad(false, u"77"_s, u"P1"_s, 3, 1, u"v"_s, u"Per Berg"_s);
    lagradrad(false, u"78"_s, u"P4"_s, 1, 1, u"v"_s, u"Eva Ros"_s);
    const auto vagnrad = [&](const QString& order, const QString& produkt, double antal, double rest) {
        lokalskrivning(s(),
                       u"INSERT INTO kundvagn (Ordernummer, Produktnummer, Produktnamn, Antal, Rest, "
                       "Prisfaktor, Enhetspris) VALUES (?, ?, ?, ?, ?, 1, 200)"_s,
                       {order, produkt, u"Namn "_s + produkt, antal, rest});
    };
    vagnrad(u"77"_s, u"P1"_s, 3, 1);
    vagnrad(u"78"_s, u"P4"_s, 1, 0);
    Lagrat l77 = dok(u"O77"_s), l78 = dok(u"O78"_s);
    Innehav i;
    nySammanfogning(i);
    // The headers as the fetch reads them.
    for (Lagrat* l : {&l77, &l78}) {
        Orderdokument d;
        d.lagrattyp = Lagrattyp::Sammanstallning;
        ASSERT_TRUE(orderhamta(s(), d, l->nummer, {}).hittad);
        *l = d.innehav.sammanfogade.front();
        sammanfogat(i, *l);
    }
    tomkundvagn(s());
    vagnrad(u"77"_s, u"P1"_s, 3, 1);
    vagnrad(u"78"_s, u"P4"_s, 1, 0);
    Postningshuvud h;
    h.Ordernummer = u"1001"_s;
    h.Kundnummer = u"10"_s;
    h.Erref = u"Samlingsfönstret"_s;
    h.Markning = u"Samlat"_s;
    h.Ordertyp = u"Standard"_s;
    const Forbrukning f =
        forbrukning(i, {Vag::Faktura, Lagrattyp::Sammanstallning, u"1001"_s, u"Standard"_s}, Foretagsval{});
    Transaktion t(s());
    genomfor(s(), f, h, lasrader(s()));
    t.commit();
    EXPECT_TRUE(lagrat(false, u"78"_s).isEmpty());
    EXPECT_TRUE(lagrat(false, u"1001"_s).isEmpty());
    ASSERT_EQ(lagrat(false, u"77"_s), QStringList{u"P1 1"_s});
    const Resultat r = serverlasning(
        s(),
        u"SELECT Erreferens, Erordernummer, Markning, Varreferens, Leveranssatt, Levvilkor, Extrarab "
        "FROM Ordrar WHERE clientid = ? AND Ordernummer = '77'"_s,
        {s().klientid});
    ASSERT_EQ(r.antal(), 1);
    EXPECT_EQ(r.text(0, u"Erreferens"_s), u"Per Berg"_s);
    EXPECT_EQ(r.text(0, u"Erordernummer"_s), u"E-77"_s);
    EXPECT_EQ(r.text(0, u"Markning"_s), u"M-77"_s);
    EXPECT_EQ(r.text(0, u"Varreferens"_s), u"Anna Ek"_s);
    EXPECT_EQ(r.text(0, u"Leveranssatt"_s), u"Bil"_s);
    EXPECT_EQ(r.text(0, u"Levvilkor"_s), u"Fritt"_s);
    EXPECT_EQ(r.tal(0, u"Extrarab"_s), 5);

    // The window's own order: its back order under the number shown, with the window's header.
    tomkundvagn(s());
    vagnrad({}, u"P2"_s, 4, 3);
    Forbrukning egen;
    egen.egenRestorder = u"1001"_s;
    Transaktion t2(s());
    genomfor(s(), egen, h, lasrader(s()));
    t2.commit();
    EXPECT_EQ(lagrat(false, u"1001"_s), QStringList{u"P2 3"_s});
    EXPECT_EQ(serverlasning(s(), u"SELECT Erreferens FROM Ordrar WHERE Ordernummer = '1001'"_s)
                  .text(0, u"Erreferens"_s),
              u"Samlingsfönstret"_s);
}

// A document an earlier release saved carries no version mark. The fetch marks it under its save lock, so a
// save by a workstation still on that release (rows without the mark) counts as a change: this window's older
// cart is refused rather than take out or store over what that save stored.
TEST_F(InnehavDb, ADocumentAnEarlierReleaseSavedIsMarkedByTheFetch) {
    for (const bool foljesedel : {false, true}) {
        SCOPED_TRACE(foljesedel ? "följesedel" : "order");
        const QString nr = foljesedel ? u"3001"_s : u"77"_s;
        lagradrad(foljesedel, nr, u"P1"_s, 2, 1, QVariant());
        lagradrad(foljesedel, nr, u"P2"_s, 1, 2, QVariant());
        Orderdokument d;
        d.lagrattyp = foljesedel ? Lagrattyp::Foljesedel : Lagrattyp::Order;
        tomkundvagn(s());
        ASSERT_TRUE((foljesedel ? foljehamta(s(), d, nr, false) : orderhamta(s(), d, nr, {})).hittad);
        ASSERT_TRUE(d.innehav.eget);
        ASSERT_TRUE(d.innehav.eget->version);
        EXPECT_FALSE(d.innehav.eget->version->isEmpty());
        EXPECT_EQ(lasLagringsversion(s(), foljesedel, nr), d.innehav.eget->version);

        // Unchanged since: the sale goes through.
        const Vagval v{Vag::Faktura, d.lagrattyp, nr, u"Standard"_s};
        EXPECT_EQ(provaFore(s(), forbrukning(d.innehav, v, Foretagsval{})), u""_s);

        // The earlier release fetches it, adds P4 × 1 and saves: its rows again without a mark.
        miljo->kor(foljesedel ? u"DELETE FROM Foljesedlar"_s : u"DELETE FROM Ordrar"_s);
        lagradrad(foljesedel, nr, u"P1"_s, 2, 1, QVariant());
        lagradrad(foljesedel, nr, u"P2"_s, 1, 2, QVariant());
        lagradrad(foljesedel, nr, u"P4"_s, 1, 3, QVariant());
        const Forbrukning f = forbrukning(d.innehav, v, Foretagsval{});
        EXPECT_EQ(provaFore(s(), f), lagratAndrat(foljesedel, nr));
        EXPECT_EQ(genomforOchGodkann(f), lagratAndrat(foljesedel, nr));
        EXPECT_EQ(lagrat(foljesedel, nr), (QStringList{u"P1 2"_s, u"P2 1"_s, u"P4 1"_s}));
    }
}

// A document whose rows all carry their mark is fetched by a read alone: the fetch waits for no other
// workstation, not even one saving that very document (its save lock, which on the embedded database holds
// the whole file for writing), and a database login that may only read fetches it too.
TEST_F(InnehavDb, AMarkedDocumentIsFetchedByAReadAlone) {
    for (const bool foljesedel : {false, true}) {
        SCOPED_TRACE(foljesedel ? "följesedel" : "order");
        const QString nr = foljesedel ? u"3001"_s : u"77"_s;
        lagradrad(foljesedel, nr, u"P1"_s, 2, 1, u"v1"_s);
        lagradrad(foljesedel, nr, u"P2"_s, 1, 2, u"v1"_s);
        {
            const AnnanHallerDatabasen sparar(s(), [&](const Session& annan) {
                lasposten(annan, foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s, nr);
            });
            EXPECT_EQ(hamta(s(), foljesedel, nr), u"v1"_s);
        }
        if (miljo->backend() == Backend::PostgreSQL) {
            Session& l = lasare ? *lasare : lasandeInloggning();
            EXPECT_EQ(hamta(l, foljesedel, nr), u"v1"_s);
        }
    }
}

// A document an earlier release saved is marked by its fetch. A fetch that cannot mark it holds nothing and
// says why in the program's words, and the document stays as it was: while another workstation holds the
// document's save lock longer than the fetch waits, and on a server for a login that may only read.
TEST_F(InnehavDb, AFetchThatCannotMarkADocumentHoldsNothingAndSaysWhy) {
    for (const bool foljesedel : {false, true}) {
        SCOPED_TRACE(foljesedel ? "följesedel" : "order");
        const QString nr = foljesedel ? u"3001"_s : u"77"_s;
        const QString tabell = foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s;
        lagradrad(foljesedel, nr, u"P1"_s, 2, 1, QVariant());
        {
            const AnnanHallerDatabasen sparar(s(),
                                              [&](const Session& annan) { lasposten(annan, tabell, nr); });
            EXPECT_EQ(hamta(s(), foljesedel, nr), u"fel: "_s + databasenUpptagen());
        }
        EXPECT_EQ(lasLagringsversion(s(), foljesedel, nr), QString());
        if (miljo->backend() == Backend::PostgreSQL) {
            Session& l = lasare ? *lasare : lasandeInloggning();
            const QString fel = hamta(l, foljesedel, nr);
            EXPECT_TRUE(fel.startsWith(u"fel: %1 %2 är sparad av en tidigare version av programmet"_s.arg(
                foljesedel ? u"Följesedel"_s : u"Order"_s, nr)))
                << qPrintable(fel);
            EXPECT_TRUE(fel.contains(u"får inte ändra tabellen "_s + tabell)) << qPrintable(fel);
            for (const QString& server : {u"ERROR"_s, u"QPSQL"_s, u"permission"_s, u"Unable"_s, u"42501"_s})
                EXPECT_FALSE(fel.contains(server)) << qPrintable(fel);
            EXPECT_EQ(lasLagringsversion(s(), foljesedel, nr), QString());
        }
        const QString hallen = hamta(s(), foljesedel, nr);
        EXPECT_FALSE(hallen.isEmpty());
        EXPECT_FALSE(hallen.startsWith(u"fel: "_s)) << qPrintable(hallen);
        EXPECT_EQ(lasLagringsversion(s(), foljesedel, nr), hallen);
    }
}

// A workstation on an earlier release stores the document again, its rows without a mark, and has not yet
// committed when the fetch comes; then it commits. Whether that save took the document's save lock (the
// release before the marks) or none (a release before the save locks), the window then holds a mark of what
// is stored, never none, so that the next save of that release counts as a change and the window's older
// cart is refused. On the embedded database, which the save holds whole, the fetch may be refused as busy
// instead: then it holds nothing, and the next fetch marks what the save stored.
TEST_F(InnehavDb, AFetchMeetingAnEarlierReleasesUnfinishedSaveNeverHoldsAnEmptyMark) {
    const bool pg = miljo->backend() == Backend::PostgreSQL;
    for (const bool foljesedel : {false, true}) {
        for (const bool sparlas : {true, false}) {
            SCOPED_TRACE(foljesedel ? "följesedel" : "order");
            SCOPED_TRACE(sparlas ? "sparningen tar sparlåset" : "sparningen tar inget lås");
            const QString nr = foljesedel ? u"3001"_s : u"77"_s;
            const QString tabell = foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s;
            miljo->kor(u"DELETE FROM %1"_s.arg(tabell));
            lagradrad(foljesedel, nr, u"P1"_s, 2, 1, QVariant());
            lagradrad(foljesedel, nr, u"P2"_s, 1, 2, QVariant());
            const int hamtaren =
                pg ? serverlasning(s(), u"SELECT pg_backend_pid() AS pid"_s).heltal(0, u"pid"_s) : 0;
            std::barrier<> skrivet(2);
            std::atomic<bool> hamtat{false};
            std::thread tidigare([&] {
                {
                    const Session annan = s();
                    Transaktion t(annan);
                    if (sparlas) lasposten(annan, tabell, nr);
                    tidigareSparning(annan, foljesedel, nr);
                    skrivet.arrive_and_wait();
                    // Commits once the fetch waits for a lock on the server, or has come back.
                    const auto grans = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                    while (!hamtat && std::chrono::steady_clock::now() < grans) {
                        if (pg &&
                            serverlasning(
                                annan, u"SELECT COUNT(*) AS n FROM pg_locks WHERE pid = ? AND NOT granted"_s,
                                {hamtaren})
                                    .heltal(0, u"n"_s) > 0)
                            break;
                        QThread::msleep(5);
                    }
                    t.commit();
                }
                stangAnslutningar();
            });
            skrivet.arrive_and_wait();
            const int vantetid = inbyggdVantetid();
            if (!pg) {
                inbyggdVantetid() = 200;
                stangAnslutningar();
            }
            QString hallen = hamta(s(), foljesedel, nr);
            hamtat = true;
            tidigare.join();
            if (!pg) {
                inbyggdVantetid() = vantetid;
                stangAnslutningar();
                EXPECT_EQ(hallen, u"fel: "_s + databasenUpptagen());
                hallen = hamta(s(), foljesedel, nr);
            }
            EXPECT_FALSE(hallen.isEmpty());
            EXPECT_FALSE(hallen.startsWith(u"fel: "_s)) << qPrintable(hallen);
            EXPECT_EQ(lasLagringsversion(s(), foljesedel, nr), hallen);
            EXPECT_EQ(lagrat(foljesedel, nr), (QStringList{u"P1 2"_s, u"P2 1"_s, u"P4 1"_s}));

            // That release saves the document once more.
            tidigareSparning(s(), foljesedel, nr);
            EXPECT_EQ(lagratSomHamtat(s(), foljesedel, nr, hallen), lagratAndrat(foljesedel, nr));
        }
    }
}
