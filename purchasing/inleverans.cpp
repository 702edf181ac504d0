#include "purchasing/inleverans.h"

#include "core/databas.h"
#include "core/produkt.h"
#include "purchasing/bestallningslagring.h"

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

int inleverera(Session& s, Bestallningsdokument& d, bool inventering) {
    const std::vector<Bestallningsrad> rader = lasbestallningsrader(s);
    // An empty new order books nothing and takes no number.
    if (rader.empty() && d.nybestallning) {
        nyBestallning(s, d);
        return 0;
    }
    const QString nummer = bestallningsnummer(s, d);
    int bokade = 0;
    {
        Transaktion t(s);
        // Under the order's lock: a line that a receipt elsewhere booked since the fetch is not booked again.
        const std::set<int64_t> mottagna = lasbestallning(s, d, nummer);
        for (const Bestallningsrad& r : rader) {
            if (r.Status == u"Klar"_s || mottagna.contains(r.id)) continue;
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
