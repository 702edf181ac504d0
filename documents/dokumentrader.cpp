#include "documents/dokumentrader.h"

#include "core/databas.h"
#include "core/falt.h"

using namespace Qt::StringLiterals;

namespace {

// A number cell: null, blank or a text that is no number count as 0, so one bad cell never stops a print.
double tal(const QVariant& v) {
    try {
        return faltTal(v);
    } catch (const DbFel&) {
        return 0;
    }
}

Money belopp(const QVariant& v) {
    try {
        return Money::franVariant(hamtafalt(v, u"T"));
    } catch (const DbFel&) {
        return {};
    }
}

} // namespace

QList<Dokumentrad> lasdokumentrader(const Session& s, bool efterOrdning,
                                    const std::optional<QList<int64_t>>& nycklar) {
    const Resultat r = lokallasning(
        s, u"SELECT Produktnummer, Produktnamn, Enhet, Anteckning, Antiförpackning, Antal, Rest, Prisfaktor, "
           "Rabatt, apris, aprismm, Caenhetspris, CaMM, Perenhet, Summa, SummaMM, Enhetspris, rowid FROM "
           "kundvagn ORDER BY "_s +
               (efterOrdning ? u"Ordning, rowid"_s : u"rowid"_s));
    QList<Dokumentrad> rader;
    for (int i = 0; i < r.antal(); ++i) {
        if (nycklar && !nycklar->contains(r.varde(i, 17).toLongLong())) continue;
        Dokumentrad d;
        d.Produktnummer = faltText(r.varde(i, 0));
        d.Produktnamn = faltText(r.varde(i, 1));
        d.Enhet = faltText(r.varde(i, 2));
        d.Anteckning = faltText(r.varde(i, 3));
        d.Antiforpackning = faltText(r.varde(i, 4));
        d.Antal = tal(r.varde(i, 5));
        d.Rest = tal(r.varde(i, 6));
        d.Prisfaktor = tal(r.varde(i, 7));
        d.Rabatt = tal(r.varde(i, 8));
        d.apris = belopp(r.varde(i, 9));
        d.aprismm = belopp(r.varde(i, 10));
        d.Caenhetspris = belopp(r.varde(i, 11));
        d.caprisSaknas = r.varde(i, 11).isNull() || r.varde(i, 11).toString().trimmed().isEmpty();
        d.CaMM = belopp(r.varde(i, 12));
        d.Perenhet = belopp(r.varde(i, 13));
        d.Summa = belopp(r.varde(i, 14));
        d.SummaMM = belopp(r.varde(i, 15));
        d.Enhetspris = belopp(r.varde(i, 16));
        rader.append(d);
    }
    return rader;
}
