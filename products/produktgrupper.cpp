/*
 * Moves the product groups between the session's list, a local working table and the server's
 * table, and draws them on paper. fyllgruppertabell fills the local table from the session and
 * sparaprodgrupper replaces the client's server rows with the local ones. Neither changes the
 * session's list, which is what ritaprodgrupper prints, so edits in the local table do not show
 * there.
 */
#include "products/produktgrupper.h"

#include "core/databas.h"
#include "core/timglas.h"
#include "printing/rityta.h"

void fyllgruppertabell(const Session& s) {
    Transaktion t(lokaldatabas(s));
    lokalskrivning(s, QStringLiteral("DELETE FROM prodgrupper"));
    // Both limits are needed: the count may differ from the list's length, and indexing past the
    // list is invalid. The insertion order matters, since sparaprodgrupper reads the rows back by
    // rowid.
    for (int i = 0; i < s.antalprodgrupper && i < s.prodgrupplista.size(); ++i) {
        const Prodgrupp& g = s.prodgrupplista[i];
        lokalskrivning(s,
                       QStringLiteral("INSERT INTO prodgrupper (grupp, gruppnamn, gruppnummer, \"from\", "
                                      "tom) VALUES (?, ?, ?, ?, ?)"),
                       {g.grupp, g.gruppnamn, g.gruppnummer, g.fron, g.tom});
    }
    t.commit();
}

std::optional<int> antalLagradeGrupper(const Session& s) {
    const Resultat r = serverlasning(
        s, QStringLiteral("SELECT COUNT(*) AS n FROM prodgrupper WHERE clientid = ?"), {s.klientid});
    // A failed read gives nullopt, so it cannot be mistaken for a client with 0 groups.
    if (!r.ok() || r.tom()) return std::nullopt;
    return r.heltal(0, QStringLiteral("n"));
}

void sparaprodgrupper(const Session& s) {
    Timglas timglas;
    const Resultat rader = lokallasning(
        s,
        QStringLiteral(
            "SELECT grupp, gruppnamn, gruppnummer, \"from\" AS fran, tom FROM prodgrupper ORDER BY rowid"));
    // Must stop before the DELETE below: a failed local read taken for an empty table would wipe
    // the client's groups.
    if (!rader.ok()) throw rader.dbfel();
    Transaktion t(s);
    // An empty local table that was read correctly does clear all the client's groups.
    serverskrivning(s, QStringLiteral("DELETE FROM prodgrupper WHERE clientid = ?"), {s.klientid});
    for (int i = 0; i < rader.antal(); ++i)
        serverskrivning(
            s,
            QStringLiteral("INSERT INTO prodgrupper (clientid, grupp, gruppnamn, gruppnummer, fron, tom) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {s.klientid, rader.text(i, QStringLiteral("grupp")), rader.text(i, QStringLiteral("gruppnamn")),
             rader.text(i, QStringLiteral("gruppnummer")), rader.text(i, QStringLiteral("fran")),
             rader.text(i, QStringLiteral("tom"))});
    t.commit();
}

void ritaprodgrupper(const Session& s, Rityta& c) {
    Timglas timglas;
    auto rubrik = [&c](int y) {
        c.visatext(QStringLiteral("Grupp"), 1140, y);
        c.visatext(QStringLiteral("Namn."), 3420, y);
        c.visatext(QStringLiteral("Nr"), 6840, y);
        c.visatext(QStringLiteral("From"), 7980, y);
        c.visatext(QStringLiteral("Tom"), 9690, y);
    };
    c.sattJobbnamn(QStringLiteral("Produktgrupper"));
    c.startdokument();
    c.visatypsnittrubrik();
    c.visatext(QStringLiteral("Produktgrupper"), 7980, 57);
    c.visatypsnittnormal();
    c.visatext(QStringLiteral("Produktgrupper"), 7980, 399);
    c.visatext(s.arbetsdatum, 7980, 912);
    c.visatypsnittfet();
    rubrik(2850);
    // Lines in whole millimetres, 57 twips each.
    int p = 55;
    for (int i = 0; i < s.antalprodgrupper && i < s.prodgrupplista.size(); ++i) {
        const Prodgrupp& g = s.prodgrupplista[i];
        c.visatypsnittnormal();
        const int y = p * 57;
        c.visatext(g.grupp, 1140, y);
        c.visatext(g.gruppnamn, 3420, y);
        c.visatext(g.gruppnummer, 6840, y);
        c.visatext(g.fron, 7980, y);
        c.visatext(g.tom, 9690, y);
        p += 5;
        // The first page holds 34 groups, at 55 to 220 in steps of 5; later pages start at 25 and
        // hold 40.
        if (p > 220) {
            c.nysida();
            rubrik(1140);
            p = 25;
        }
    }
    c.slutdokument();
}
