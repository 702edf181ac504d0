// The trial balance and the balance sheet: the accounts of the chart with their opening balance and their
// journal sum up to a date, under their account classes.
#include "accounting/rapporter.h"
#include "accounting/rapportram.h"
#include "core/databas.h"
#include "core/referenslistor.h"

#include <map>

using namespace Qt::StringLiterals;

// Collects the rows of a trial balance or balance sheet and draws them. balansrader merges the
// chart's opening balances with the journal sums into one row per account, sorted by number as
// text, and drops accounts where both are zero; nullopt means that no account was found, an empty
// list that all were zero. The two drawing functions start a new class heading whenever klass
// changes, so they rely on that order. Both move p.rad down the page as they print and start a new
// page once it passes 240.
std::optional<QList<Balansrad>> balansrader(const Session& s, const QString& tom, bool baraBalans) {
    QString sql =
        u"SELECT Kontonummer, Ingaendebalans FROM Kontoplan WHERE ClientID = ? AND RakenskapID = ?"_s;
    Parametrar p{s.klientid, s.rakenskapsid};
    if (baraBalans) {
        sql += u" AND Kontonummer < ?"_s;
        p.append(u"3000"_s);
    }
    const Resultat r = serverlasning(s, sql + u" ORDER BY Kontonummer NULLS FIRST"_s, p);
    if (!r.ok()) throw r.dbfel();
    const QHash<QString, Money> summor = kontosummor(s, s.arsborjan, tom, {}, s.rakenskapsid);
    // Every account with lines is listed, the chart's or not: a line on an account the chart lacks still
    // moves money, and leaving it out would make the balance sum to something other than zero.
    std::map<QString, std::optional<Money>> konton; // the opening balance of a chart account
    for (int i = 0; i < r.antal(); ++i)
        konton[r.text(i, u"Kontonummer")] = r.belopp(i, u"Ingaendebalans");
    // try_emplace leaves a chart account's opening balance alone and adds the others with nullopt,
    // which later marks them as lacking in the chart. The SQL limit covers the chart only, so the
    // journal's accounts are filtered here.
    for (auto it = summor.cbegin(); it != summor.cend(); ++it)
        if (!baraBalans || arBalanskonto(it.key())) konton.try_emplace(it.key());
    if (konton.empty()) return std::nullopt;
    QList<Balansrad> rader;
    for (const auto& [konto, ib] : konton) {
        Balansrad b;
        b.konto = konto;
        b.ib = ib.value_or(Money());
        b.summa = summor.value(b.konto);
        if (b.ib.arNoll() && b.summa.arNoll()) continue;
        b.namn = ib ? hamtakontonamn(s, b.konto) : QString();
        b.klass = hamtakontoklass(b.konto);
        rader.append(b);
    }
    return rader;
}

// Adds the movements without the opening balances. Since balanced vouchers sum to zero over all
// accounts, rows of balance accounts alone give the result: 500 into the bank against -500 in
// sales gives 500.
Money kalkyleratresultat(const QList<Balansrad>& rader) {
    Money g;
    for (const Balansrad& b : rader)
        g += b.summa;
    return g;
}

namespace {

// Leaves the bold font on, so the caller must switch back before ordinary rows.
void kolumnrubriker(Rapportsida& p, std::initializer_list<std::pair<QString, int>> rubriker) {
    p.c.visatypsnittfet();
    p.rad = 40;
    for (const auto& [text, x] : rubriker)
        p.text(text, x);
    p.rad = 46;
}

} // namespace

void ritasaldobalans(const Session& s, Rityta& c, const QString& tom, const QList<Balansrad>& rader) {
    Rapportsida p(c);
    const auto rubriker = [&p] {
        kolumnrubriker(
            p, {{u"Kontonr"_s, 1740}, {u"Kontonamn"_s, 2900}, {u"Saldo"_s, 8584}, {u"Ing.Bal."_s, 9860}});
    };
    c.startdokument();
    ramhuvud(s, c, u"Saldobalans"_s, tom);
    rubriker();
    bool forsta = true;
    QString klass;
    for (const Balansrad& b : rader) {
        c.visatypsnittnormal();
        // The first row needs its own flag, because an empty klass would equal the initial value
        // and get no heading.
        if (forsta || b.klass != klass) {
            forsta = false;
            p.rad += 4;
            c.visatypsnittfet();
            p.text(b.klass, 1160);
            c.visatypsnittnormal();
            p.rad += 4;
            klass = b.klass;
        }
        p.text(b.konto, 1740);
        p.text(b.namn, 2900);
        p.belopp(b.saldo(), 9164);
        if (!b.ib.avrundad(2).arNoll()) p.belopp(b.ib, 10730);
        p.rad += 4;
        // With p.rad at 238 no break comes, and a new class is then headed at 242 with its first
        // row at 246, so the page needs some room below 240.
        if (p.rad > 240) {
            c.nysida();
            c.visabrevhuvud();
            rubriker();
        }
    }
    c.slutdokument();
}

void ritabalansrakning(const Session& s, Rityta& c, const QString& tom, bool forandring,
                       const QList<Balansrad>& rader) {
    Rapportsida p(c);
    const auto rubriker = [&] {
        kolumnrubriker(
            p, {{u"Kontonr"_s, 1740}, {u"Kontonamn"_s, 2900}, {u"Saldo"_s, 8004}, {u"Ing.Bal."_s, 9280}});
        if (forandring) c.visatext(u"Förändring"_s, 10440, 40 * 58);
        c.visatypsnittnormal();
    };
    c.startdokument();
    ramhuvud(s, c, u"Balansräkning"_s, tom);
    rubriker();
    Money klassumma, sektionsumma, resultat;
    QString klass;
    bool harKlass = false, skulder = false, harSkuld = false;
    for (const Balansrad& b : rader) {
        c.visatypsnittnormal();
        if (b.klass != klass) {
            c.visatypsnittfet();
            // A class total can be printed only when the next class begins, so the last one is
            // printed after the loop.
            if (harKlass) {
                p.text(u"Summa "_s + klass, 2900);
                p.belopp(klassumma, 8584);
                klassumma = Money();
                // Accounts compare as text, and skulder lets this total through once, after which
                // sektionsumma starts again from zero for the rest.
                if (!skulder && b.konto > u"1999"_s) {
                    p.rad += 4;
                    p.text(u"Summa tillgånger"_s, 4640);
                    p.belopp(sektionsumma, 8584);
                    sektionsumma = Money();
                    skulder = true;
                    p.rad += 4;
                }
                p.rad += 8;
            }
            p.text(b.klass, 1160);
            c.visatypsnittnormal();
            p.rad += 4;
            harKlass = true;
        }
        klass = b.klass;
        if (b.konto > u"1999"_s) harSkuld = true;
        p.text(b.konto, 1740);
        p.text(b.namn, 2900);
        resultat += b.summa;
        klassumma += b.saldo();
        sektionsumma += b.saldo();
        p.belopp(b.saldo(), 8584);
        if (!b.ib.avrundad(2).arNoll()) {
            p.belopp(b.ib, 10150);
            // Rounding first makes the division exact: 149.70 becomes 150, and a movement of 0.30
            // prints nothing.
            const Money hela = b.summa.avrundad(0);
            if (forandring && !hela.arNoll()) p.hoger(QString::number(hela.ra() / Money::skala), 11310);
        }
        p.rad += 4;
        if (p.rad > 240) {
            c.nysida();
            c.visabrevhuvud();
            rubriker();
        }
    }
    c.visatypsnittfet();
    p.text(u"Summa "_s + klass, 2900);
    p.belopp(klassumma, 8584);
    p.rad += 4;
    p.text(harSkuld ? u"Summa Skulder"_s : u"Summa tillgånger"_s, 4640);
    p.belopp(sektionsumma, 8584);
    p.rad += 12;
    p.text(u"Kalkylerad resultat"_s, 4640);
    p.belopp(resultat, 8584);
    c.slutdokument();
}
