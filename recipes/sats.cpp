#include "recipes/sats.h"

#include "core/databas.h"
#include "core/lagerflytt.h"
#include "core/nummerserie.h"
#include "core/omforsok.h"
#include "core/postlas.h"
#include "schema/tabeller.h"

#include <QHash>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString vantandePrefix = u"Pågående "_s;
const QString sparasPrefix = u"Pågående satsnr "_s;
const QString raderasPrefix = u"Pågående radering satsnr "_s;

QString logid(const QString& satsnr) {
    return u"Satsnr "_s + satsnr;
}

// Draws each product's stock by the weight in kilograms (a negative weight gives it back) over its price
// factor, through the one stock-move routine, and logs the stock units moved under id. A product the
// company does not have, or one without a price factor, keeps its stock and gets no log row: a row in
// kilograms would not add up with the stock units of the other rows.
void flytta(const Session& s, const QList<std::pair<QString, double>>& vikter, const QString& id) {
    QList<Lagerflytt> flyttar;
    for (const auto& [prodnr, vikt] : vikter)
        flyttar.append({prodnr, -vikt, Lagerflytt::Slag::Vikt});
    const QList<Lagerflyttat> gjorda = lagerflytt(s, flyttar);
    const QString sql =
        insattningssats(u"lagerlogg"_s, {u"clientid"_s, u"prodnr"_s, u"Datum"_s, u"ID"_s, u"Antal"_s});
    for (qsizetype i = 0; i < flyttar.size(); ++i)
        if (gjorda[i].rader > 0)
            serverskrivning(s, sql, {s.klientid, flyttar[i].prodnr, s.arbetsdatum, id, gjorda[i].enheter});
}

// The stock-log rows of the company's pending batches, found by the index on (clientid, ID): every id from
// the prefix up to the prefix and the highest character, which both databases' comparisons (letter case and
// trailing blanks not counting) sort after every text that begins with the prefix. The range holds every row
// the program writes under it; what else it may hold is told apart by the ids read.
const QString vantandeVillkor = u"clientid = ? AND ID >= ? AND ID < ?"_s;
Parametrar vantandeVarden(const Session& s) {
    return {s.klientid, vantandePrefix, vantandePrefix + QChar(0xFFFF)};
}

// Holds the batch's lock in the recipe database until its open transaction there ends: a commit, a
// deletion and a settling of one batch never interleave.
void lasSats(const Session& s, const QString& satsnr) {
    const QString db = s.receptdatabasnamn;
    if (serverbackend(s) == Backend::PostgreSQL)
        serverskrivningMedSvar(s, u"SELECT pg_advisory_xact_lock(hashtext('satsark'), hashtext(?))"_s,
                               {satsnr}, db);
    else
        serverskrivning(s, u"DELETE FROM satsark WHERE 1 = 0"_s, {}, db);
}

void steg(int n) {
    if (mellanSatsensDatabaser()) mellanSatsensDatabaser()(n);
}

// The batch number a stock-log row of a batch names ("Satsnr 7", "Pågående satsnr 7", "Pågående radering
// satsnr 7"); empty for any other row.
QString satsnrILogg(const QString& id) {
    const QString nyckel = logid({});
    const qsizetype i = id.lastIndexOf(nyckel, -1, Qt::CaseInsensitive);
    return i < 0 ? QString() : id.mid(i + nyckel.size()).trimmed();
}

// A stored batch of the archive before it had a company column, as its lines tell it.
struct GammalSats {
    QSet<int> ordningar;
    QString receptnr, datum;
    bool blandad = false; // lines of more than one batch: an order number twice, or two recipes or dates
};

// Gives the archive's batches without a company (all of them, or those of the number bara) the company that
// made them, where the company database tells it. Only a company with the batch series can have made a
// batch, and none that has a batch of that number in the archive already (its series gives a number once).
// The company whose stock log names the batch made it; when no log names it (a batch made without stock
// update), the company whose series has passed its number, if only one has. A batch that two companies' logs
// name, or two series may have given, or whose lines are of two batches (both companies made a batch of that
// number), is left without one. Gives the numbers left.
QStringList geSatsernaForetag(const Session& s, const QString& db, const QString& bara = {}) {
    QString utanForetag = u"ClientID IS NULL"_s;
    Parametrar urval;
    if (!bara.isEmpty()) {
        utanForetag += u" AND satsnr = ?"_s;
        urval.append(bara);
    }
    const Resultat r = serverlasning(
        s, u"SELECT satsnr, ordning, Receptnr, Datum FROM satsark WHERE "_s + utanForetag, urval, db);
    if (!r.ok()) throw r.dbfel();
    QHash<QString, GammalSats> satser;
    for (int i = 0; i < r.antal(); ++i) {
        const QString nr = r.text(i, u"satsnr"_s).trimmed();
        const bool ny = !satser.contains(nr);
        GammalSats& g = satser[nr];
        const QString receptnr = r.text(i, u"Receptnr"_s).trimmed(), datum = r.text(i, u"Datum"_s).trimmed();
        if (ny) {
            g.receptnr = receptnr;
            g.datum = datum;
        } else if (receptnr.compare(g.receptnr, Qt::CaseInsensitive) != 0 || datum != g.datum) {
            g.blandad = true;
        }
        const int ordning = r.heltal(i, u"ordning"_s);
        if (g.ordningar.contains(ordning)) g.blandad = true;
        g.ordningar.insert(ordning);
    }
    if (satser.isEmpty()) return {};

    QHash<QString, QStringList> agda; // batch number: the companies that have a batch of it already
    const Resultat g =
        serverlasning(s,
                      u"SELECT DISTINCT satsnr, ClientID FROM satsark WHERE ClientID <> '' AND "
                      "satsnr IN (SELECT satsnr FROM satsark WHERE "_s +
                          utanForetag + u')',
                      urval, db);
    if (!g.ok()) throw g.dbfel();
    for (int i = 0; i < g.antal(); ++i)
        agda[g.text(i, u"satsnr"_s).trimmed()].append(g.text(i, u"ClientID"_s));

    const Resultat serier =
        serverlasning(s, u"SELECT clientid, Next1 FROM nummerserier WHERE Serienamn = ?"_s, {batchserie});
    if (!serier.ok()) throw serier.dbfel();
    QHash<QString, QStringList> loggade; // batch number: the companies whose stock log names it
    const Backend b = serverbackend(s);
    for (int i = 0; i < serier.antal(); ++i) {
        const QString klient = serier.text(i, u"clientid"_s);
        const Resultat l =
            serverlasning(s,
                          u"SELECT DISTINCT ID FROM lagerlogg WHERE clientid = ? AND ("_s +
                              borjarMedVillkor(b, u"ID"_s) + u" OR "_s + borjarMedVillkor(b, u"ID"_s) + u')',
                          {klient, borjarMedVarde(logid({})), borjarMedVarde(vantandePrefix)});
        if (!l.ok()) throw l.dbfel();
        for (int j = 0; j < l.antal(); ++j) {
            const QString nr = satsnrILogg(l.text(j, u"ID"_s));
            if (!nr.isEmpty() && !loggade[nr].contains(klient, Qt::CaseInsensitive))
                loggade[nr].append(klient);
        }
    }

    QStringList utan;
    for (auto it = satser.cbegin(); it != satser.cend(); ++it) {
        const QString& nr = it.key();
        const QStringList upptagna = agda.value(nr);
        const auto kan = [&upptagna](const QString& klient) {
            return !upptagna.contains(klient, Qt::CaseInsensitive);
        };
        QStringList agare;
        for (const QString& klient : loggade.value(nr))
            if (kan(klient)) agare.append(klient);
        if (agare.isEmpty()) {
            bool tal = false;
            const qint64 n = nr.toLongLong(&tal);
            for (int i = 0; tal && i < serier.antal(); ++i)
                if (serier.tal(i, u"Next1"_s) > double(n) && kan(serier.text(i, u"clientid"_s)))
                    agare.append(serier.text(i, u"clientid"_s));
        }
        if (it->blandad || agare.size() != 1) {
            utan.append(nr);
            continue;
        }
        serverskrivning(s, u"UPDATE satsark SET ClientID = ? WHERE ClientID IS NULL AND satsnr = ?"_s,
                        {agare.constFirst(), nr}, db);
    }
    // In the order of their numbers.
    std::sort(utan.begin(), utan.end(), [](const QString& x, const QString& y) {
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return utan;
}

// Settles one batch's pending rows once: see avsluta.
Avslutadsats avslutaEnGang(const Session& s, const QString& satsnr, bool radering) {
    const QString db = s.receptdatabasnamn;
    const QString id = (radering ? raderasPrefix : sparasPrefix) + satsnr;
    Transaktion arkiv(s, db);
    lasSats(s, satsnr);
    // Lines a workstation still on the earlier version stored without a company get theirs first. Lines whose
    // company cannot be told may be this company's: a commit whose lines stand is never undone, nor a
    // deletion completed while they stand.
    geSatsernaForetag(s, db, satsnr);
    const Resultat a =
        serverlasning(s,
                      u"SELECT satsnr FROM satsark WHERE satsnr = ? AND (ClientID = ? OR ClientID "
                      "IS NULL OR ClientID = '') LIMIT 1"_s,
                      {satsnr, s.klientid}, db);
    if (!a.ok()) throw a.dbfel();
    Avslutadsats ut{satsnr, radering, radering ? a.tom() : !a.tom()};
    Transaktion lager(s);
    lasposten(s, u"lagerlogg"_s, id);
    if (ut.genomford) {
        serverskrivning(s, u"UPDATE lagerlogg SET ID = ? WHERE clientid = ? AND ID = ?"_s,
                        {logid(satsnr), s.klientid, id});
    } else {
        const Resultat r = serverlasning(
            s, u"SELECT prodnr, Antal FROM lagerlogg WHERE clientid = ? AND ID = ?"_s, {s.klientid, id});
        if (!r.ok()) throw r.dbfel();
        QList<Lagerflytt> tillbaka;
        for (int i = 0; i < r.antal(); ++i)
            tillbaka.append({r.text(i, u"prodnr"_s), -r.tal(i, u"Antal"_s)});
        lagerflytt(s, tillbaka);
        serverskrivning(s, u"DELETE FROM lagerlogg WHERE clientid = ? AND ID = ?"_s, {s.klientid, id});
    }
    lager.commit();
    arkiv.commit();
    return ut;
}

// Settles one batch's pending rows: completes them (the batch's own id) or undoes them (the stock moved
// back, the rows removed). Runs under the batch's lock, the archive read inside it; run again whole when the
// server breaks it off, which finds settled rows settled.
Avslutadsats avsluta(const Session& s, const QString& satsnr, bool radering) {
    Avslutadsats ut;
    postaHelt([&] { ut = avslutaEnGang(s, satsnr, radering); });
    return ut;
}

// After a failed commit or deletion: settles its pending rows at once. False when that failed too (the
// rows wait for avslutaSatser).
bool avslutaNu(const Session& s, const QString& satsnr, bool radering) {
    try {
        avsluta(s, satsnr, radering);
        return true;
    } catch (const DbFel&) {
        return false;
    }
}

// The archive's change (arkivera, which may fill flyttar), and the stock of the lines in flyttar moved under
// the pending id, the stock's transaction committed while the archive's still holds the lock; then the
// archive's commit. The batch's lock comes before the stock rows, as every posting's record locks do. Run
// again whole while the server breaks the stock's transaction off for another workstation's posting (arkivera
// starts afresh each time); once the stock has committed, a failure is left to the settling, never run
// again, or the stock would be drawn twice.
void tvaDatabaser(const Session& s, const QString& satsnr, const std::function<void()>& arkivera,
                  const QList<std::pair<QString, double>>& flyttar, const QString& vantandeId) {
    postaHelt([&] {
        Transaktion arkiv(s, s.receptdatabasnamn);
        lasSats(s, satsnr);
        arkivera();
        if (!flyttar.isEmpty()) {
            Transaktion lager(s);
            flytta(s, flyttar, vantandeId);
            lager.commit();
        }
        try {
            steg(1);
            arkiv.commit();
        } catch (const DbFel& e) {
            if (!omkorbar(e)) throw;
            throw DbFel::upptagen();
        }
    });
}

// The pending rows take the batch's id. A failure leaves them pending: the next settling completes them.
void fullborda(const Session& s, const QString& satsnr, const QString& vantandeId) {
    steg(2);
    try {
        serverskrivning(s, u"UPDATE lagerlogg SET ID = ? WHERE clientid = ? AND ID = ?"_s,
                        {logid(satsnr), s.klientid, vantandeId});
    } catch (const DbFel&) {
    }
}

} // namespace

QStringList forberedSatsarkiv(const Session& s) {
    const QString db = s.receptdatabasnamn;
    // The column and the companies of the batches without one in one transaction: a start stopped half-way
    // leaves the archive as it was, for the next start to do it all. Batches without a company are those
    // stored before the column came and those a workstation still on the earlier version has stored since,
    // so every start looks for them. A batch whose company cannot be told gets an empty company: it is named
    // once, and later starts leave it to be set by hand.
    Transaktion t(s, db);
    skapaSaknadeKolumner(s, u"satsark"_s, db);
    // A recipe database without an archive (its tables not made yet) has no batch to give a company.
    const QStringList utan = tabellfinns(s, u"satsark"_s, db) ? geSatsernaForetag(s, db) : QStringList();
    for (const QString& nr : utan)
        serverskrivning(s, u"UPDATE satsark SET ClientID = '' WHERE ClientID IS NULL AND satsnr = ?"_s, {nr},
                        db);
    t.commit();
    // The other recipe tables' indexes as this version makes them, after the archive's column they may
    // name. An index only makes reads faster: a database that refuses one keeps the archive done above.
    try {
        skapaSaknadeReceptindex(s, db);
    } catch (const DbFel& f) {
        qWarning("Receptdatabasens index kunde inte göras: %s", qPrintable(f.text()));
    }
    return utan;
}

std::function<void(int)>& mellanSatsensDatabaser() {
    static std::function<void(int)> f;
    return f;
}

int64_t tasatsnummer(const Session& s) {
    return taserienummer(s, batchserie);
}

bool flyttarLager(const Receptrad& rad) {
    return rad.satsvikt != 0 && rad.lagertyp != uppdaterasEj;
}

void sparasats(const Session& s, int64_t satsnr, const Sats& sats, bool lageruppdatering) {
    const QString nr = QString::number(satsnr);
    const QString db = s.receptdatabasnamn;
    QList<std::pair<QString, double>> flyttar;
    if (lageruppdatering)
        for (const Receptrad& rad : sats.rader)
            if (flyttarLager(rad)) flyttar.append({rad.prodnr, rad.satsvikt});
    auto arkivera = [&] {
        const QString sql = insattningssats(
            u"satsark"_s, {u"ClientID"_s, u"satsnr"_s, u"ordning"_s, u"Receptnr"_s, u"Receptnamn"_s,
                           u"Prodnr"_s, u"lagertyp"_s, u"Datum"_s, u"Vikt"_s, u"exvikt"_s, u"Text"_s});
        int c = 0;
        for (const Receptrad& rad : sats.rader)
            serverskrivning(s, sql,
                            {s.klientid, nr, ++c, sats.receptnr, sats.receptnamn.left(satsnamnLangd),
                             rad.prodnr, rad.lagertyp, s.arbetsdatum, rad.satsvikt, sats.exvikt,
                             rad.extratext},
                            db);
    };
    try {
        tvaDatabaser(s, nr, arkivera, flyttar, sparasPrefix + nr);
    } catch (const DbFel& e) {
        // The archive did not commit: stock that was drawn for it goes back.
        throw Satsfel(e, !flyttar.isEmpty() && !avslutaNu(s, nr, false));
    }
    if (!flyttar.isEmpty()) fullborda(s, nr, sparasPrefix + nr);
}

bool raderasats(const Session& s, const QString& satsnr, bool lageruppdatering) {
    const QString db = s.receptdatabasnamn;
    // A commit of this batch that stopped half-way is settled first, so that the deletion gives back what
    // the archive and the stock say, and a later settling finds nothing of this batch to undo.
    avslutaNu(s, satsnr, false);
    bool raderad = false;
    QList<std::pair<QString, double>> flyttar;
    auto radera = [&] {
        raderad = false;
        flyttar.clear();
        // What the archive holds now, read under the lock: only what this deletion removes is given back.
        const Resultat r = serverlasning(
            s, u"SELECT Prodnr, Vikt, lagertyp FROM satsark WHERE ClientID = ? AND satsnr = ?"_s,
            {s.klientid, satsnr}, db);
        if (!r.ok()) throw r.dbfel();
        raderad = serverskrivning(s, u"DELETE FROM satsark WHERE ClientID = ? AND satsnr = ?"_s,
                                  {s.klientid, satsnr}, db) > 0;
        if (!raderad || !lageruppdatering) return;
        for (int i = 0; i < r.antal(); ++i) {
            Receptrad rad;
            rad.prodnr = r.text(i, u"Prodnr"_s);
            rad.satsvikt = r.tal(i, u"Vikt"_s);
            rad.lagertyp = r.text(i, u"lagertyp"_s);
            if (flyttarLager(rad)) flyttar.append({rad.prodnr, -rad.satsvikt});
        }
    };
    try {
        // radera fills flyttar before the stock is moved.
        tvaDatabaser(s, satsnr, radera, flyttar, raderasPrefix + satsnr);
    } catch (const DbFel& e) {
        throw Satsfel(e, !flyttar.isEmpty() && !avslutaNu(s, satsnr, true));
    }
    if (!flyttar.isEmpty()) fullborda(s, satsnr, raderasPrefix + satsnr);
    return raderad;
}

QList<Avslutadsats> avslutaSatser(const Session& s) {
    const Resultat r =
        serverlasning(s, u"SELECT DISTINCT ID FROM lagerlogg WHERE "_s + vantandeVillkor, vantandeVarden(s));
    if (!r.ok()) throw r.dbfel();
    QList<Avslutadsats> ut;
    for (int i = 0; i < r.antal(); ++i) {
        const QString id = r.text(i, u"ID"_s).trimmed();
        if (id.startsWith(raderasPrefix, Qt::CaseInsensitive))
            ut.append(avsluta(s, id.mid(raderasPrefix.size()).trimmed(), true));
        else if (id.startsWith(sparasPrefix, Qt::CaseInsensitive))
            ut.append(avsluta(s, id.mid(sparasPrefix.size()).trimmed(), false));
    }
    return ut;
}

bool harAvbrutnaSatser(const Session& s) {
    const Resultat r = serverlasning(
        s, u"SELECT ID FROM lagerlogg WHERE "_s + vantandeVillkor + u" LIMIT 1"_s, vantandeVarden(s));
    return r.ok() && !r.tom();
}
