#pragma once
// A sale as the order window makes it, without the window: the finishing step's window calls answered by a
// stand-in, the cart filled as row entry fills it, the invoice printed by whatever print the test put in
// ordertryck(). For the tests and the bench of workstations meeting on one server, each sale in a thread of
// its own.
#include "core/databas.h"
#include "orders/fardigstallning.h"
#include "orders/kundvagn.h"
#include "orders/lagrade.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// The finishing step's window calls, for a sale made without a window.
class Utanfonster : public Fardigstallningsfonster {
public:
    void visaOrdernummer() override {}
    void visaOrdertyp() override {}
    void visaFoljesedelnummer(int64_t) override {}
    void visaLagratMeddelande(const QString&) override {}
    void visaFramsteg(int) override {}
    void fokusVarref() override {}
    void fokusBetalningssatt() override {}
    void fokusBetalningsbox(Betalningsbox) override {}
    void avslutaRedigering() override {}
    void nyOrder() override {}
    void nyttKlick() override {}
    void valjForsaljningstyp(Forsaljningstyp) override {}
    void serienAvslutad() override {}
    void oppnaSammanstallning() override {}
};

// A busy server: every change of a product row holds the row a moment, so that postings that start together
// meet on their stock rows. Nothing on the embedded database, which takes the whole file at once.
inline void langsamtLager(const Session& s) {
    using namespace Qt::StringLiterals;
    if (serverbackend(s) != Backend::PostgreSQL) return;
    serverskrivning(s, u"CREATE FUNCTION langsamtlager() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN PERFORM pg_sleep(0.02); RETURN NEW; END $$"_s);
    serverskrivning(s, u"CREATE TRIGGER langsamtlager BEFORE UPDATE ON Produktreg FOR EACH ROW "
                       "EXECUTE FUNCTION langsamtlager()"_s);
}

// An invoice to customer 10 (30 days' credit): a new order of the rows (product, quantity) at 100 kr each,
// or the stored orders fetched in turn.
struct Forsaljning {
    QList<std::pair<QString, double>> rader;
    QStringList hamtade;
};

// The invoice made and printed; innan runs just before the print (a start line met, say). The user's
// approval is the test's to answer (dialogtest::svaraJa).
inline void fakturera(Session& ts, const Forsaljning& f, const std::function<void()>& innan) {
    using namespace Qt::StringLiterals;
    Orderdokument d;
    d.Kundnummer = u"10"_s;
    d.Kundnamn = u"Färghuset AB"_s;
    d.Varref = u"Anna Ek"_s;
    d.Kreditdagar = u"30"_s;
    d.Momstyp = u"1"_s;
    d.Ordertyp = u"Standard"_s;
    // The series' next number, as New order shows it.
    d.forhandsnummer = d.Ordernummer = u"1001"_s;
    d.utskriftstyp = Utskriftstyp::Faktura;
    tomkundvagn(ts);
    for (const auto& [produkt, antal] : f.rader) {
        const Money summa = Money::kronor(100) * antal;
        laggtillvagnrad(ts, d,
                        {{u"Produktnummer"_s, produkt},
                         {u"Antal"_s, antal},
                         {u"Enhetspris"_s, 100},
                         {u"Prisfaktor"_s, 1},
                         {u"apris"_s, 100},
                         {u"aprismm"_s, 125},
                         {u"Summa"_s, summa.toDouble()},
                         {u"SummaMM"_s, (summa * 1.25).toDouble()},
                         {u"Konto"_s, u"3010"_s},
                         {u"Enhet"_s, u"st"_s}});
    }
    for (const QString& nr : f.hamtade) {
        d.nyorder = false;
        d.Ordernummer = nr;
        orderhamta(ts, d, nr, {});
    }
    d.Totaltfalt = Money::kronor(250);
    d.Ordersummafalt = Money::kronor(200);
    d.Momsfalt = Money::kronor(50);
    innan();
    Utanfonster fonster;
    utskrift(ts, d, fonster);
}
