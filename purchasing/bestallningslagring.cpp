#include "purchasing/bestallningslagring.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/leverantor.h"
#include "core/nummerserie.h"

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

bool besthamta(Session& s, Bestallningsdokument& d, const QString& nummer) {
    const Resultat r = serverlasning(
        s, u"SELECT * FROM bestallningsreg WHERE clientid = ? AND bestallningsID = ? ORDER BY Ordning"_s,
        {s.klientid, nummer});
    if (!r.ok()) throw DbFel(r.fel());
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
        Bestallningsrad b;
        b.ordning = i + 1;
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
        b.summa = Money::franDouble(b.Antal * (b.PF * b.inpris.toDouble()));
        const int64_t id = laggtillbestrad(s, b);
        d.hamtadeRader.emplace_back(id, r.heltal(i, u"Ordning"));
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

void lagrabestallning(Session& s, Bestallningsdokument& d, bool klar) {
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
    // A new order that has taken no number has nothing stored; one with lines takes its number now.
    if (rader.empty() && d.nybestallning && d.egetNummer.isEmpty()) return;
    const QString nummer =
        rader.empty() ? (d.egetNummer.isEmpty() ? d.bestnr : d.egetNummer) : bestallningsnummer(s, d);

    Transaktion t(s);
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
    for (const Bestallningsrad& r : rader) {
        serverskrivning(s, sats,
                        {s.klientid,
                         nummer,
                         d.levnamn,
                         d.bestdatum,
                         r.beraknadinlev,
                         d.Inlevtyp,
                         d.adress1,
                         d.ant,
                         d.markning,
                         d.varref,
                         d.ant,
                         30.0,
                         ++ordning,
                         r.Prodnummer,
                         r.bestnr,
                         r.Prodnamn,
                         r.Enhet,
                         r.Antal,
                         r.Antlev,
                         r.restad,
                         QVariant::fromValue(r.inpris),
                         r.PF,
                         klar ? u"Klar"_s : r.Status,
                         r.restad});
    }
    t.commit();
}

void sparabestallning(Session& s, Bestallningsdokument& d, bool klar) {
    lagrabestallning(s, d, klar);
    nyBestallning(s, d);
}
