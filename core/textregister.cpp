/*
 * Keeps a company's number series and its three short-text registers in step with the server. For
 * the registers, textregisterdef names the two tables and the columns, fylltextregister copies the
 * session lists into the local work tables, and sparatextregister carries the edited rows back.
 * Number series are only inserted here, by skapastandardserier for a whole set and by
 * laggtillnummerserie for a single name. Each replacement of a table's rows runs in a transaction
 * of its own, which takes effect at commit().
 */
#include "core/textregister.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/nummerserie.h"
#include "core/referenslistor.h"
#include "core/session.h"

#include <cmath>

namespace {

// One text with something in it is enough to keep a row: {"AB", " "} is kept, {"", " "} is not. A
// list without texts counts as blank.
bool allaTomma(const QStringList& texter) {
    for (const QString& t : texter)
        if (!t.trimmed().isEmpty()) return false;
    return true;
}

// The rows of one session list, as texts in the order of the register's columns.
QList<QStringList> listrader(const Session& s, Textregister r) {
    // The texts of a row must stand in the same order, and be as many, as kolumner in
    // textregisterdef, since fylltextregister pairs them with the columns by position alone.
    QList<QStringList> rader;
    switch (r) {
    case Textregister::Varref:
        for (const Varref& v : s.varreflista)
            rader.append({v.varref, v.refkod});
        break;
    case Textregister::Levvilkor:
        for (const QString& t : s.leveransvillkorlista)
            rader.append({t});
        break;
    case Textregister::Levsatt:
        for (const QString& t : s.leveranssattlista)
            rader.append({t});
        break;
    }
    return rader;
}

} // namespace

// The voucher series has the fiscal year's id in its name, so each year counts from 1 on its own.
// The other names are the same whatever year is given.
QList<Standardserie> standardserier(const QString& rakenskapsid) {
    return {
        {serie::fakturanummer, 10000},
        {serie::foljesedelnummer, 10000},
        {serie::ordernummer, 10000},
        {serie::rakningsnummer, 10000},
        {verifseriePrefix + rakenskapsid, 1},
        {serie::kundnummer, 10000},
        {serie::lonespec, 10000},
        {serie::nastanr, 1},
        {serie::receptnummer, 1},
        {serie::utplaceringskororder, 1},
        {serie::batchnummer, 1},
        {serie::bestallningsnummer, 1},
        // The purchase orders' own series, so a new company's first purchase order gets its number.
        {serie::bestnr, 1},
    };
}

void skapastandardserier(const Session& s, const QList<Standardserie>& serier) {
    // Only the series the company lacks: an existing counter goes on from where it is, or numbers already
    // handed out would be handed out again.
    Transaktion t(s);
    // The lookup and the insert share the transaction, and a failed lookup throws instead of
    // passing for a missing series. A name that occurs twice in the list is inserted once, as the
    // second lookup finds the first row.
    for (const Standardserie& serie : serier) {
        const Resultat finns = serverlasning(
            s, QStringLiteral("SELECT 1 FROM nummerserier WHERE clientid = ? AND Serienamn = ? LIMIT 1"),
            {s.klientid, serie.namn});
        if (!finns.ok()) throw finns.dbfel();
        if (!finns.tom()) continue;
        serverskrivning(
            s, QStringLiteral("INSERT INTO nummerserier (clientid, Serienamn, Next1) VALUES (?, ?, ?)"),
            {s.klientid, serie.namn, serie.start});
    }
    t.commit();
}

// Inserts without looking for the name first, unlike skapastandardserier, so the caller must know
// that the series is new.
void laggtillnummerserie(const Session& s, const QString& namn) {
    serverskrivning(s,
                    QStringLiteral("INSERT INTO nummerserier (clientid, Serienamn, Next1) VALUES (?, ?, ?)"),
                    {s.klientid, namn, 1.0});
}

// The limit 9.0e15 lies just below 2^53 (about 9.007e15), up to which a double holds every whole
// number exactly; beyond it, adding 1 could leave the number unchanged. "12,0" gives 12, while
// "12,5" fails the comparison with its floor.
std::optional<double> lasNastanummer(const QString& text) {
    double v = 0;
    if (!lasTal(text, v) || !std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 9.0e15)
        return std::nullopt;
    return v;
}

// The definitions are built on first use and live as long as the program, so callers may keep the
// reference.
const Textregisterdef& textregisterdef(Textregister r) {
    static const Textregisterdef varref{QStringLiteral("Varref"),
                                        QStringLiteral("varref"),
                                        {QStringLiteral("varref"), QStringLiteral("refkod")}};
    static const Textregisterdef levvilkor{
        QStringLiteral("Levvilkor"), QStringLiteral("levvilkor"), {QStringLiteral("levvilktext")}};
    static const Textregisterdef levsatt{
        QStringLiteral("Levsatt"), QStringLiteral("levsatt"), {QStringLiteral("levsatttext")}};
    switch (r) {
    case Textregister::Varref:
        return varref;
    case Textregister::Levvilkor:
        return levvilkor;
    case Textregister::Levsatt:
        break;
    }
    return levsatt;
}

void fylltextregister(Session& s) {
    laddavarref(s);
    laddaleveransvillkor(s);
    laddaleveranssatt(s);
    const Textregister ordning[] = {Textregister::Levsatt, Textregister::Levvilkor, Textregister::Varref};
    // One transaction per register, so a failure in one does not undo those already filled.
    for (Textregister r : ordning) {
        const Textregisterdef& d = textregisterdef(r);
        try {
            Transaktion t(lokaldatabas(s));
            lokalskrivning(s, QStringLiteral("DELETE FROM %1").arg(d.arbetstabell));
            const QString sql = insattningssats(d.arbetstabell, d.kolumner);
            for (const QStringList& rad : listrader(s, r)) {
                if (allaTomma(rad)) continue;
                lokalskrivning(s, sql, Parametrar(rad.begin(), rad.end()));
            }
            t.commit();
        } catch (const DbFel&) {
            // A missing work table leaves its grid empty; the other registers are still shown.
        }
    }
}

int sparatextregister(const Session& s, Textregister r) {
    const Textregisterdef& d = textregisterdef(r);
    // The work table is read in full before anything is deleted on the server, so a failed read
    // throws while the register is still untouched. Ordering by rowid writes the rows back in the
    // order they were inserted.
    const Resultat lokal = lokallasning(s, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                               .arg(d.kolumner.join(QLatin1Char(',')), d.arbetstabell));
    if (!lokal.ok()) throw lokal.dbfel();
    QStringList kolumner{QStringLiteral("ClientID")};
    kolumner += d.kolumner;
    const QString sql = insattningssats(d.servertabell, kolumner);
    int skrivna = 0;
    Transaktion t(s);
    serverskrivning(s, QStringLiteral("DELETE FROM %1 WHERE ClientID = ?").arg(d.servertabell), {s.klientid});
    for (int i = 0; i < lokal.antal(); ++i) {
        QStringList rad;
        for (const QString& k : d.kolumner)
            rad.append(lokal.text(i, k));
        if (allaTomma(rad)) continue;
        // The company's id comes first, matching ClientID at the head of kolumner in the insert
        // statement.
        Parametrar p{s.klientid};
        for (const QString& text : rad)
            p.append(text);
        serverskrivning(s, sql, p);
        ++skrivna;
    }
    t.commit();
    return skrivna;
}
