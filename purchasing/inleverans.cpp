#include "purchasing/inleverans.h"

#include "core/databas.h"
#include "core/lagerflytt.h"
#include "core/omforsok.h"
#include "purchasing/bestallningslagring.h"

using namespace Qt::StringLiterals;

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
    // A new order that has no number yet takes it inside the receipt's transaction: a receipt that fails
    // whole leaves the number to the next one, and the window shows the order as it was.
    const bool utanNummer = d.nybestallning && d.egetNummer.isEmpty();
    const QString visat = d.bestnr;
    // After a rollback the number taken is the series' again, and the order shows the number it showed.
    const auto utanTagetNummer = [&] {
        d.egetNummer.clear();
        d.bestnr = visat;
    };
    int bokade = 0;
    try {
        postaHelt([&] {
            bokade = 0;
            if (utanNummer) utanTagetNummer();
            Transaktion t(s);
            const QString nummer = bestallningsnummer(s, d);
            Mottagnarader mottagna;
            try {
                // Under the order's lock: a line that a receipt elsewhere booked since the fetch is not
                // booked again.
                mottagna = lasbestallning(s, d, nummer);
            } catch (const DbFel&) {
                // A number that a stored order carries is used up, as a save uses it, so that the next
                // receipt or save takes another (the order has forgotten it); nothing else is written.
                if (utanNummer && d.egetNummer.isEmpty()) t.commit();
                throw;
            }
            QList<Lagerflytt> flyttar;
            for (const Bestallningsrad& r : rader) {
                if (r.Status == u"Klar"_s || mottagna.contains(r.id)) continue;
                flyttar.append({r.Prodnummer, r.Antlev,
                                inventering ? Lagerflytt::Slag::Inventering : Lagerflytt::Slag::Andring});
                if (s.ftglagerred == 1)
                    sparalagerlogg(s, r.Prodnummer, nummer, d.bestdatum, r.Antlev, inventering);
                ++bokade;
            }
            // Nothing to book: the order stays as stored, with what came in before; the rollback gives
            // back a number taken for it.
            if (bokade == 0) return;
            lagrabestallning(s, d, true);
            // The stock rows last: the sales waiting for them wait only for the commit.
            lagerflytt(s, flyttar);
            t.commit();
        });
    } catch (const DbFel&) {
        // The number taken went back with the rollback (unless a stored order had it).
        if (utanNummer && !d.egetNummer.isEmpty()) utanTagetNummer();
        throw;
    }
    if (bokade == 0) {
        if (utanNummer) utanTagetNummer();
        return 0;
    }
    nyBestallning(s, d);
    return bokade;
}
