#include "purchasing/inleverans.h"

#include "core/databas.h"
#include "core/produkt.h"
#include "purchasing/bestallningslagring.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void lagerupdat(const Session& s, const QString& prodnummer, double antal, bool inventering) {
    if (!inventering) {
        flyttalager(s, prodnummer, antal);
        return;
    }
    serverskrivning(s, u"UPDATE Produktreg SET Antal = ? WHERE clientid = ? AND Prodnummer = ?"_s,
                    {antal, s.klientid, prodnummer});
}

void sparalagerlogg(const Session& s, const QString& prodnummer, const QString& bestnr, const QString& datum,
                    double antal, bool inventering) {
    serverskrivning(
        s, u"INSERT INTO lagerlogg (clientid, prodnr, ID, Datum, Antal) VALUES (?, ?, ?, ?, ?)"_s,
        {s.klientid, prodnummer, (inventering ? u"Inventering "_s : u"Inlev "_s) + bestnr, datum, antal});
}

namespace {

// Claims a fetched line on the server: its stored row becomes "Klar" unless it was already. False when
// another workstation received it after the fetch. A line whose stored row is gone (the order was saved
// anew meanwhile) is booked as a line of its own.
bool gorAnsprak(const Session& s, const QString& nummer, int ordning) {
    const int andrade = serverskrivning(s,
                                        u"UPDATE bestallningsreg SET Status = 'Klar' WHERE clientid = ? AND "
                                        u"bestallningsID = ? AND Ordning = ? "
                                        "AND (Status IS NULL OR Status <> 'Klar')"_s,
                                        {s.klientid, nummer, ordning});
    if (andrade > 0) return true;
    const Resultat r = serverlasning(
        s,
        u"SELECT 1 FROM bestallningsreg WHERE clientid = ? AND bestallningsID = ? AND Ordning = ? LIMIT 1"_s,
        {s.klientid, nummer, ordning});
    if (!r.ok()) throw DbFel(r.fel());
    return r.tom();
}

} // namespace

int inleverera(Session& s, Bestallningsdokument& d, bool inventering) {
    const QString nummer = bestallningsnummer(s, d);
    const std::vector<Bestallningsrad> rader = lasbestallningsrader(s);
    int bokade = 0;
    {
        Transaktion t(s);
        for (const Bestallningsrad& r : rader) {
            if (r.Status == u"Klar"_s) continue;
            const auto hamtad = std::find_if(d.hamtadeRader.begin(), d.hamtadeRader.end(),
                                             [&r](const auto& h) { return h.first == r.id; });
            if (hamtad != d.hamtadeRader.end() && !gorAnsprak(s, nummer, hamtad->second)) continue;
            lagerupdat(s, r.Prodnummer, r.Antlev, inventering);
            if (s.ftglagerred == 1)
                sparalagerlogg(s, r.Prodnummer, nummer, d.bestdatum, r.Antlev, inventering);
            ++bokade;
        }
        lagrabestallning(s, d, true);
        t.commit();
    }
    nyBestallning(s, d);
    return bokade;
}
