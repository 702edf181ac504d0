#include "purchasing/bestallningslagring.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/leverantor.h"
#include "core/nummerserie.h"
#include "core/postlas.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

void levuppslag(Session& s, Bestallningsdokument& d, const QString& riktning) {
    hamtaleverantor(s, d.levnamn, u"Levnamn"_s, riktning);
    d.levnamn = s.aktlevnamn;
    d.adress1 = s.aktlevadress1;
    d.adress2 = s.aktlevadress2;
    d.postnummer = s.aktlevpostnummer;
    d.Ort = s.aktlevort;
    d.LAND = s.aktlevland;
    d.telefonr = s.aktlevtelefon;
    d.telefaxr = s.aktlevtelefax;
    d.normlevtid = s.aktlevstdlevdagar;
    d.varkundnr = s.aktlevvartkundnr;
    d.omlev = s.aktlevkomment1;
    d.bestdatum = s.arbetsdatum;
}

namespace {

// A stored row's line as the fetch reads it (restad from Rest).
Bestallningsrad lagradRad(const Resultat& r, int i) {
    Bestallningsrad b;
    b.Prodnummer = r.text(i, u"Prodnummer");
    b.bestnr = r.text(i, u"Bestnummer");
    b.Prodnamn = r.text(i, u"Prodnamn");
    b.Enhet = r.text(i, u"Enhet");
    b.Status = r.text(i, u"Status");
    b.beraknadinlev = r.text(i, u"Levdatum");
    b.Antal = r.tal(i, u"Antal");
    b.Antlev = r.tal(i, u"Antlev");
    b.PF = r.tal(i, u"Prisfaktor");
    b.inpris = r.belopp(i, u"apris");
    b.restad = r.tal(i, u"Rest");
    return b;
}

} // namespace

bool besthamta(Session& s, Bestallningsdokument& d, const QString& nummer) {
    const Resultat r = serverlasning(
        s,
        u"SELECT * FROM bestallningsreg WHERE clientid = ? AND bestallningsID = ? ORDER BY Ordning NULLS FIRST"_s,
        {s.klientid, nummer});
    if (!r.ok()) throw r.dbfel();
    if (r.tom()) {
        dialog::meddelande(u"Ordern finns inte kvar !!!"_s, u"Varning!"_s, dialog::Ikon::Kritisk);
        return false;
    }
    d.levnamn = r.text(0, u"Leverantor");
    levuppslag(s, d);
    d.markning = r.text(0, u"Markning");
    d.varref = r.text(0, u"Varref");
    d.ant = r.text(0, u"Referens");
    d.Inlevtyp = r.text(0, u"Inleveranstyp");
    d.hamtadeRader.clear();
    for (int i = 0; i < r.antal(); ++i) {
        Bestallningsrad b = lagradRad(r, i);
        b.ordning = i + 1;
        b.summa = Money::franDouble(b.Antal * (b.PF * b.inpris.toDouble()));
        const int64_t id = laggtillbestrad(s, b);
        d.hamtadeRader.push_back({id, r.heltal(i, u"Ordning"), b.Prodnummer, b.Status == u"Klar"_s});
    }
    d.nybestallning = false;
    d.egetNummer = nummer;
    d.bestnr = nummer;
    return true;
}

QString bestallningsnummer(Session& s, Bestallningsdokument& d) {
    if (d.egetNummer.isEmpty()) {
        if (!d.nybestallning) return d.bestnr;
        d.egetNummer = QString::number(taserienummer(s, bestserie));
    }
    d.bestnr = d.egetNummer;
    return d.egetNummer;
}

QString dokumentnummer(Session& s, Bestallningsdokument& d, bool peka) {
    if (!d.nybestallning || !d.egetNummer.isEmpty() || !lasbestallningsrader(s).empty())
        return bestallningsnummer(s, d);
    if (peka) {
        const auto nasta = hamtanummerserie(s, bestserie);
        bool tal = false;
        const qlonglong visat = d.bestnr.toLongLong(&tal);
        if (nasta && (!tal || *nasta >= visat)) d.bestnr = QString::number(*nasta);
    }
    return d.bestnr;
}

Mottagnarader lasbestallning(Session& s, Bestallningsdokument& d, const QString& nummer) {
    lasposten(s, u"bestallningsreg"_s, nummer);
    const Resultat r =
        serverlasning(s,
                      u"SELECT Ordning, Prodnummer, Bestnummer, Prodnamn, Enhet, Levdatum, Antal, Antlev, "
                      u"Rest, apris, Prisfaktor, Status FROM bestallningsreg WHERE clientid = ? AND "
                      u"bestallningsID = ? ORDER BY Ordning NULLS FIRST"_s,
                      {s.klientid, nummer});
    if (!r.ok()) throw r.dbfel();
    Mottagnarader mottagna;
    if (d.nybestallning) {
        if (r.tom()) return mottagna;
        // The series gave a number that a stored order carries: that order is not touched, and the next
        // save takes a number of its own.
        d.egetNummer.clear();
        if (const auto nasta = hamtanummerserie(s, bestserie)) d.bestnr = QString::number(*nasta);
        throw DbFel(u"Beställningsnummer %1 finns redan på en sparad beställning. Den nya beställningen har "
                    u"inte sparats och finns kvar i fönstret; den sparade beställningen är orörd.\n\n"
                    u"Nummerserien \"%2\" har gett ett nummer som redan används: kontrollera den. Nästa "
                    u"gång du sparar tar beställningen ett nytt nummer."_s.arg(nummer, bestserie));
    }
    const auto klar = [&r](int i) { return r.text(i, u"Status") == u"Klar"_s; };
    bool samma = r.antal() == int(d.hamtadeRader.size());
    for (int i = 0; samma && i < r.antal(); ++i)
        samma = r.heltal(i, u"Ordning") == d.hamtadeRader[size_t(i)].Ordning &&
                r.text(i, u"Prodnummer") == d.hamtadeRader[size_t(i)].Prodnummer;
    if (samma) {
        // Row for row the order the window fetched: a row received since is the same line received.
        for (int i = 0; i < r.antal(); ++i)
            if (klar(i)) mottagna.emplace(d.hamtadeRader[size_t(i)].id, lagradRad(r, i));
        return mottagna;
    }
    // Saved anew elsewhere since the fetch, so its rows no longer match the window's by position. That
    // is harmless unless a row was received meanwhile: the window cannot tell which of its lines that is.
    // A row received before the fetch is a line of its product that the fetch found received.
    std::multimap<QString, int64_t> fore;
    for (const Bestallningsdokument::Hamtadrad& h : d.hamtadeRader)
        if (h.klar) fore.emplace(h.Prodnummer, h.id);
    for (int i = 0; i < r.antal(); ++i) {
        if (!klar(i)) continue;
        const auto f = fore.find(r.text(i, u"Prodnummer"));
        if (f == fore.end())
            throw DbFel(
                u"Beställning %1 har tagits emot och ändrats på en annan arbetsplats sedan du hämtade "
                u"den. Ingenting har sparats eller bokats i lagret; hämta beställningen igen med dess "
                u"nummer."_s.arg(nummer));
        mottagna.emplace(f->second, lagradRad(r, i));
        fore.erase(f);
    }
    return mottagna;
}

namespace {

struct Kolumnbredd {
    const char* namn; // as the user knows the box or column
    int bredd;        // the server column's width
};

// A text that its server column cannot hold refuses the save, whichever backend stores it, before anything
// is written.
void kontrollera(const QString& text, Kolumnbredd k) {
    if (text.size() <= k.bredd) return;
    throw DbFel(u"%1 \"%2\" är längre än %3 tecken och kan inte sparas. Inget har sparats."_s.arg(
        QString::fromUtf8(k.namn), text, QString::number(k.bredd)));
}

} // namespace

int lagrabestallning(Session& s, Bestallningsdokument& d, bool klar) {
    const std::vector<Bestallningsrad> rader = lasbestallningsrader(s);
    kontrollera(d.levnamn, {"Leverantör", 55});
    kontrollera(d.bestdatum, {"Datum", 12});
    kontrollera(d.Inlevtyp, {"Inleveranstyp", 50});
    kontrollera(d.adress1, {"Adress 1", 50});
    kontrollera(d.ant, {"Anteckning", 50});
    kontrollera(d.markning, {"Märkning", 50});
    kontrollera(d.varref, {"Vårref", 50});
    for (const Bestallningsrad& r : rader) {
        kontrollera(r.Prodnummer, {"Prodnummer", 80});
        kontrollera(r.bestnr, {"Bestnr", 80});
        kontrollera(r.Prodnamn, {"Prodnamn", 80});
        kontrollera(r.Enhet, {"Enhet", 50});
        kontrollera(r.Status, {"Status", 20});
        kontrollera(r.beraknadinlev, {"Beräk.inlev", 12});
    }
    // A new order with no lines stores nothing and has nothing stored; one with lines takes its number now.
    if (rader.empty() && d.nybestallning) return 0;
    const QString nummer = bestallningsnummer(s, d);

    Transaktion t(s);
    const Mottagnarader mottagna = lasbestallning(s, d, nummer);
    if (!d.nybestallning)
        serverskrivning(s, u"DELETE FROM bestallningsreg WHERE clientid = ? AND bestallningsID = ?"_s,
                        {s.klientid, nummer});
    const QString sats = insattningssats(
        u"bestallningsreg"_s,
        {u"clientid"_s,      u"bestallningsID"_s, u"Leverantor"_s, u"regdatum"_s,   u"Levdatum"_s,
         u"Inleveranstyp"_s, u"InleveransID"_s,   u"Anteckning"_s, u"Markning"_s,   u"Varref"_s,
         u"Referens"_s,      u"Kreditdagar"_s,    u"Ordning"_s,    u"Prodnummer"_s, u"Bestnummer"_s,
         u"Prodnamn"_s,      u"Enhet"_s,          u"Antal"_s,      u"Antlev"_s,     u"Restad"_s,
         u"apris"_s,         u"Prisfaktor"_s,     u"Status"_s,     u"Rest"_s});
    int ordning = 0;
    const auto skriv = [&](const Bestallningsrad& r, const QString& status) {
        serverskrivning(s, sats, {s.klientid,  nummer,          d.levnamn,
                                  d.bestdatum, r.beraknadinlev, d.Inlevtyp,
                                  d.adress1,   d.ant,           d.markning,
                                  d.varref,    d.ant,           30.0,
                                  ++ordning,   r.Prodnummer,    r.bestnr,
                                  r.Prodnamn,  r.Enhet,         r.Antal,
                                  r.Antlev,    r.restad,        QVariant::fromValue(r.inpris),
                                  r.PF,        status,          r.restad});
    };

    // A received line that the window has let go is still what came in: it is stored as it was, among
    // the fetched lines where it stood.
    std::map<int64_t, size_t> plats;
    for (size_t i = 0; i < d.hamtadeRader.size(); ++i)
        plats.emplace(d.hamtadeRader[i].id, i);
    std::set<int64_t> iFonstret;
    for (const Bestallningsrad& r : rader)
        iFonstret.insert(r.id);
    std::vector<std::pair<size_t, Bestallningsrad>> slappta;
    for (const auto& [id, lagrad] : mottagna)
        if (!iFonstret.contains(id)) slappta.emplace_back(plats.at(id), lagrad);
    std::sort(slappta.begin(), slappta.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto nasta = slappta.begin();
    const auto skrivSlappta = [&](size_t fore) {
        for (; nasta != slappta.end() && nasta->first < fore; ++nasta)
            skriv(nasta->second, u"Klar"_s);
    };

    for (const Bestallningsrad& r : rader) {
        const auto p = plats.find(r.id);
        skrivSlappta(p != plats.end() ? p->second : d.hamtadeRader.size());
        const auto mottagen = mottagna.find(r.id);
        if (mottagen == mottagna.end()) {
            skriv(r, klar ? u"Klar"_s : r.Status);
            continue;
        }
        // What came in stays on record: the product and the quantities as stored, whatever the window's
        // copy of the line says by now.
        Bestallningsrad ut = r;
        ut.Prodnummer = mottagen->second.Prodnummer;
        ut.Antal = mottagen->second.Antal;
        ut.Antlev = mottagen->second.Antlev;
        skriv(ut, u"Klar"_s);
    }
    skrivSlappta(d.hamtadeRader.size());
    t.commit();
    return ordning;
}

void sparabestallning(Session& s, Bestallningsdokument& d, bool klar) {
    lagrabestallning(s, d, klar);
    nyBestallning(s, d);
}
