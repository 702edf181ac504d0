/*
 * Turns the rows of one product query into order lines and adds them to the session's work table
 * one by one, so a window showing that table has to read it again afterwards.
 */
#include "purchasing/bristlista.h"

#include "core/databas.h"

using namespace Qt::StringLiterals;

int bristlista(Session& s, Bestallningsdokument& d) {
    const Resultat r =
        serverlasning(s,
                      u"SELECT Prodnummer, Bestallningsnummer, Prodnamn, Enhet, Antal, Bestallningspunkt, "
                      u"Prisfaktor, Inpris "
                      "FROM Produktreg WHERE Leverantor = ? AND clientid = ? AND Antal < Bestallningspunkt "
                      "AND Bestallningspunkt > 0 ORDER BY Prodnummer NULLS FIRST"_s,
                      {d.levnamn, s.klientid});
    if (!r.ok() || r.tom()) return 0;
    d.bestdatum = s.arbetsdatum;
    for (int i = 0; i < r.antal(); ++i) {
        Bestallningsrad b;
        b.ordning = i + 1;
        b.Prodnummer = r.text(i, u"Prodnummer");
        b.bestnr = r.text(i, u"Bestallningsnummer");
        if (b.bestnr.isEmpty()) b.bestnr = b.Prodnummer;
        b.Prodnamn = r.text(i, u"Prodnamn");
        b.Enhet = r.text(i, u"Enhet");
        // With an order point of 10 and a stock of 3 the line orders 7, expects all 7 delivered
        // and leaves 0 outstanding. At a price factor of 2 and a price of 5.00 the sum is 5.00 *
        // (7 * 2) = 70.00.
        b.Antal = r.tal(i, u"Bestallningspunkt") - r.tal(i, u"Antal");
        b.Antlev = b.Antal;
        b.restad = 0;
        b.PF = r.tal(i, u"Prisfaktor");
        b.inpris = r.belopp(i, u"Inpris");
        b.summa = b.inpris * (b.Antal * b.PF);
        b.Status = u"Reg"_s;
        b.beraknadinlev = s.arbetsdatum;
        laggtillbestrad(s, b);
    }
    return r.antal();
}
