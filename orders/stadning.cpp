#include "orders/stadning.h"

#include "core/bokorder.h"
#include "core/falt.h"
#include "core/postlas.h"
#include "core/taltext.h"
#include "orders/lagrade.h"
#include "orders/lagringsversion.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void Uppdateraserien(const Session& s, const QString& Kundnr, const QString& nsernr,
                     std::optional<double> forut) {
    // A period that is no number would make the statement fail, and a failing statement spoils the rest of
    // a posting's transaction on the server: it is passed over before anything is sent.
    double period = 0;
    if (!lasTal(nsernr.trimmed(), period)) return;
    QString sql = u"UPDATE Kundreg SET Seriesenast = ?, Senfakt = ? WHERE Kundnummer = ? AND clientid = ?"_s;
    Parametrar p{period, s.arbetsdatum.left(10), Kundnr, s.klientid};
    if (forut) {
        // The row is locked by the update until the posting ends, so a second workstation waits here and
        // then finds the period moved on.
        sql += u" AND COALESCE(Seriesenast, 0) = ?"_s;
        p.append(*forut);
    }
    if (serverskrivning(s, sql, p) > 0 || !forut) return;
    const std::optional<double> nu = lasSeriesenast(s, Kundnr);
    if (!nu) return;
    throw DbFel(serieperiodenBytt(Kundnr, *nu));
}

std::optional<double> lasSeriesenast(const Session& s, const QString& Kundnr) {
    const Resultat r = serverlasningEllerFel(
        s, u"SELECT Seriesenast FROM Kundreg WHERE Kundnummer = ? AND clientid = ?"_s, {Kundnr, s.klientid});
    if (r.tom()) return std::nullopt;
    return r.tal(0, u"Seriesenast"_s);
}

QString serieperiodenBytt(const QString& Kundnr, double seriesenast) {
    return u"Kund %1 har fått en seriefaktura för period %2 sedan fakturan sattes samman, troligen från en "
           "annan arbetsplats. Hämta kunden på nytt innan nästa seriefaktura skrivs."_s.arg(
               Kundnr, taltext(seriesenast));
}

QList<Rantarad> rantarader(const Resultat& r) {
    QList<Rantarad> ut;
    for (int i = 0; i < r.antal(); ++i)
        ut.append({r.text(i, u"Ordernummer"_s), r.text(i, u"Orderdatum"_s), r.text(i, u"Produktnummer"_s),
                   r.text(i, u"Produktnamn"_s), r.tal(i, u"Ordning"_s), r.tal(i, u"Antal"_s)});
    return ut;
}

void raderarantor(const Session& s, const QString& Kundrr, const QList<Rantarad>& laddade) {
    const QString sql =
        u"DELETE FROM Drojsranta WHERE clientid = ? AND Kundnummer = ? AND COALESCE(Ordernummer, '') = ? "
        "AND COALESCE(Orderdatum, '') = ? AND COALESCE(Produktnummer, '') = ? AND COALESCE(Produktnamn, '') "
        "= ? "
        "AND COALESCE(Ordning, 0) = ? AND COALESCE(Antal, 0) = ?"_s;
    // Two loaded lines alike in every column are deleted by one statement: each distinct line is deleted
    // once and must take as many rows as were loaded.
    QList<std::pair<Rantarad, int>> rader;
    for (const Rantarad& r : laddade) {
        auto lika = [&r](const std::pair<Rantarad, int>& p) { return p.first == r; };
        if (auto it = std::find_if(rader.begin(), rader.end(), lika); it != rader.end())
            ++it->second;
        else
            rader.append({r, 1});
    }
    Transaktion t(s);
    for (const auto& [r, antal] : rader) {
        // A line that is gone was invoiced by another workstation: this invoice would charge it again.
        if (serverskrivning(s, sql,
                            {s.klientid, Kundrr, r.Ordernummer, r.Orderdatum, r.Produktnummer, r.Produktnamn,
                             r.Ordning, r.Antal}) < antal)
            throw DbFel(u"Räntorna för kund %1 finns inte kvar: de har troligen fakturerats från en annan "
                        "arbetsplats. Hämta kundens räntor på nytt."_s.arg(Kundrr));
    }
    t.commit();
}

QString lagratBorta(bool foljesedel, const QString& nummer) {
    return (foljesedel ? foljesedelnFinnsInte : ordernFinnsInte) + u"\n\n"_s +
           (foljesedel ? u"Följesedel %1"_s : u"Order %1"_s).arg(nummer) +
           u" har fakturerats eller tagits bort från en annan arbetsplats sedan den hämtades."_s;
}

bool finnsLagrat(const Session& s, bool foljesedel, const QString& nummer) {
    const QString sql =
        foljesedel ? u"SELECT 1 FROM Foljesedlar WHERE Foljesedelnummer = ? AND clientid = ? LIMIT 1"_s
                   : u"SELECT 1 FROM Ordrar WHERE Ordernummer = ? AND clientid = ? LIMIT 1"_s;
    return !serverlasningEllerFel(s, sql, {nummer, s.klientid}).tom();
}

bool forblirLagrad(const QString& ordertyp) {
    return ordertyp == u"Serie" || ordertyp == u"Återkommande";
}

void raderaspec(const Session& s) {
    lokalskrivning(s, u"DELETE FROM orderspec"_s);
}
