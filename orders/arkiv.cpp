#include "orders/arkiv.h"

#include "core/databas.h"
#include "schema/tabeller.h"

#include <QTime>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QStringList kolumner =
    QStringList{u"clientid"_s, u"Rakningsnummer"_s, u"IDnummer"_s, u"Regdatum"_s, u"Regtid"_s} +
    huvudkolumner() +
    QStringList{u"Produktnummer"_s, u"Produktnamn"_s,     u"Antal"_s,       u"apris"_s,
                u"Prisfaktor"_s,    u"Antiforpackning"_s, u"Kontonummer"_s, u"Varreferens"_s,
                u"Leveransatt"_s,   u"Erordernummer"_s,   u"Markning"_s,    u"Inpris"_s,
                u"pgrupp"_s,        u"Caenhetspris"_s,    u"Enhet"_s,       u"Rabatt"_s,
                u"Extrarab"_s,      u"Levvilkor"_s,       u"Ordertyp"_s,    u"momstyp"_s,
                u"Levdat"_s,        u"Rakningstyp"_s,     u"Radsumma"_s,    u"Radkostnad"_s,
                u"Rest"_s,          orderarkivRadordning};

// Numbers that tie the lines to their document, customer and product: never cut.
const QStringList nycklar{u"Rakningsnummer"_s, u"IDnummer"_s, u"Kundnummer"_s, u"Produktnummer"_s};

// One archived line: a cart row, or one product of a composite row.
struct Arkivrad {
    const Kundvagnsrad* rad;
    QString produktnummer;
    Money enhetspris; // U: the unit price as the document shows it
    double prisfaktor;
    Money inpris;
    Money radsumma, radkostnad;
};

struct Delpris {
    Money lista1, inpris;
    double prisfaktor = 0;
};

Delpris lasdel(const Session& s, const QString& prodnummer, int radnummer) {
    const Resultat r = serverlasning(
        s,
        u"SELECT Utpris1, Prisfaktor, Inpris FROM Produktreg WHERE clientid = ? AND Prodnummer = ? LIMIT 1"_s,
        {s.klientid, prodnummer});
    if (!r.ok()) throw r.dbfel();
    if (r.tom())
        throw DbFel(
            u"Produkten %1 på rad %2 finns inte i produktregistret. Ordern har inte arkiverats."_s.arg(
                prodnummer, QString::number(radnummer)),
            3021);
    return {r.belopp(0, u"Utpris1"_s), r.belopp(0, u"Inpris"_s), r.tal(0, u"Prisfaktor"_s)};
}

} // namespace

void arkiv(const Session& s, const Postningshuvud& h, const Vagn& vagn) {
    const double kurs = kronorPerEnhet(s, h.aktkundvaluta);

    // Every line is made and checked before the first is written.
    QList<Arkivrad> rader;
    for (size_t i = 0; i < vagn.size(); ++i) {
        const Kundvagnsrad& v = vagn[i];
        const QStringList delar = delarAvSammansatt(s, v.produktnummer);
        if (delar.isEmpty()) {
            rader.append({&v, v.produktnummer, v.enhetspris, v.prisfaktor, v.inpris, v.summa,
                          v.inpris * (v.prisfaktor * levererat(v))});
            continue;
        }
        // A composite row: each product at its own list price less the row's discount, with its own price
        // factor and purchase price. The row's amount is shared in proportion to the products' values and
        // each carries its own cost, so the history counts the row once.
        QList<Arkivrad> par;
        Money varde[2];
        for (int d = 0; d < 2; ++d) {
            const Delpris p = lasdel(s, delar[d], int(i) + 1);
            const Money u = p.lista1 / kurs - p.lista1 / kurs * (v.rabatt / 100);
            varde[d] = u * p.prisfaktor;
            par.append(
                {&v, delar[d], u, p.prisfaktor, p.inpris, {}, p.inpris * (p.prisfaktor * levererat(v))});
        }
        const Money totalt = varde[0] + varde[1];
        par[0].radsumma = totalt.arNoll() ? v.summa : v.summa * (varde[0].toDouble() / totalt.toDouble());
        par[1].radsumma = v.summa - par[0].radsumma;
        rader.append(par);
    }

    const QString nummer = QString::number(h.utskriftsnummer);
    const QString regtid = QTime::currentTime().toString(u"hh:mm"_s);
    const QString typ = h.Kreditdagar == 0 ? u"Kvitto"_s : u"Faktura"_s;
    QList<QList<QVariant>> satser;
    int ordning = 0;
    for (const Arkivrad& a : rader) {
        const Kundvagnsrad& v = *a.rad;
        QList<QVariant> rad =
            QList<QVariant>{s.klientid, nummer, h.Ordernummer, s.arbetsdatum.left(10), regtid} +
            huvudvarden(s, h) +
            QList<QVariant>{
                a.produktnummer, v.produktnamn, v.antal, QVariant::fromValue(a.enhetspris * kurs),
                a.prisfaktor, v.antiforpackning,
                // A row the history load brought back keeps its account; a new row has the
                // product's account in Konto.
                v.kontonummer.isEmpty() ? v.konto : v.kontonummer, h.Varref, h.Leveranssatt, h.Ertordernr,
                h.Markning, QVariant::fromValue(a.inpris), v.pgrupp, QVariant::fromValue(a.enhetspris),
                v.enhet, v.rabatt, std::round(h.exrabatt), h.Leveransvilkor, h.Ordertyp, h.Momstyp, v.levdat,
                typ, QVariant::fromValue(a.radsumma), QVariant::fromValue(a.radkostnad), v.rest, ++ordning};
        anpassaTexter(u"Orderarkiv"_s, kolumner, rad, nycklar);
        satser.append(std::move(rad));
    }

    const QString sql = insattningssats(u"Orderarkiv"_s, kolumner);
    Transaktion t(s);
    for (const QList<QVariant>& rad : satser)
        serverskrivning(s, sql, rad);
    t.commit();
}
