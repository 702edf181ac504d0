/*
 * Moves a supplier between the register's boxes, the current supplier and the Levreg table, and
 * reads and draws the supplier list. One table of texts drives the copying both ways, the
 * clearing, the width check and the insert, so a row added there reaches them all. Credit days and
 * delivery time are stored as numbers and are handled apart from it. Saving takes its values from
 * the session, so the boxes must have been read into it beforehand.
 */
#include "suppliers/leverantorsregister.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/leverantor.h"
#include "printing/rityta.h"
#include "schema/tabeller.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Each text of the supplier: its column in Levreg, its value in the current supplier and its box.
struct Textfalt {
    const char16_t* kolumn;
    const char16_t* rubrik; // the box's label, for the messages
    // Pointers to members: the loops apply them with .* to whichever supplier or set of boxes they
    // hold, and a Session works as the supplier too.
    QString Aktuellaposter::*post;
    QString Levrutor::*ruta;
};
const Textfalt textfalt[] = {
    {u"Levnamn", u"Leverantörsnamn", &Aktuellaposter::aktlevnamn, &Levrutor::levnamn},
    {u"Adress1", u"Adress 1", &Aktuellaposter::aktlevadress1, &Levrutor::adress1},
    {u"Adress2", u"Adress 2", &Aktuellaposter::aktlevadress2, &Levrutor::adress2},
    {u"Postnummer", u"Postnr", &Aktuellaposter::aktlevpostnummer, &Levrutor::postnummer},
    {u"Ort", u"Ort", &Aktuellaposter::aktlevort, &Levrutor::Ort},
    {u"Land", u"Land", &Aktuellaposter::aktlevland, &Levrutor::LAND},
    {u"Telefon", u"Telefon nr.", &Aktuellaposter::aktlevtelefon, &Levrutor::Telefonnr},
    {u"Telefax", u"Telefax nr.", &Aktuellaposter::aktlevtelefax, &Levrutor::Telefax},
    {u"Komment1", u"Anteckning", &Aktuellaposter::aktlevkomment1, &Levrutor::Komment},
    {u"Kontaktperson", u"Kontaktman", &Aktuellaposter::aktlevkontaktperson, &Levrutor::Kontaktman},
    {u"Postgiro", u"Plusgiro", &Aktuellaposter::aktlevpostgiro, &Levrutor::Postgiro},
    {u"Bankgiro", u"Bankgiro", &Aktuellaposter::aktlevbankgiro, &Levrutor::bankgiro},
    {u"Bankkonto", u"Bankkonto", &Aktuellaposter::aktlevbankkonto, &Levrutor::bankkonto},
    {u"Levgrupp", u"Levgrupp", &Aktuellaposter::aktlevgrupp, &Levrutor::levgrupp},
    {u"Levtyp", u"Levtyp", &Aktuellaposter::aktlevtyp, &Levrutor::levtyp},
    {u"Regnr", u"Vat.nummer", &Aktuellaposter::aktlevregnr, &Levrutor::Regnr},
    {u"Vartkundnr", u"Vårt kundnummer", &Aktuellaposter::aktlevvartkundnr, &Levrutor::vartkundnr},
    {u"URL", u"WWW adress", &Aktuellaposter::aktlevurl, &Levrutor::url},
    {u"Valuta", u"Valuta", &Aktuellaposter::aktlevvaluta, &Levrutor::Valuta},
    {u"email", u"E-post", &Aktuellaposter::aktlevemail, &Levrutor::epost},
};

QString kol(const char16_t* k) {
    return QString::fromUtf16(k);
}

// The normal delivery time as stored: an empty text is 0 days; nothing when it is no whole number.
std::optional<int> levdagar(const QString& text) {
    // Blanks around the number are accepted but words are not: " 7 " gives 7, while "7 dagar"
    // gives nothing, unlike Kreditdagar, which takes the leading number.
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

int levkolumnbredd(const QString& kolumn) {
    const Tabelldef* t = tabelldef(u"Levreg"_s);
    // An unknown table or column also ends as 0, which sparalev takes as no limit.
    const Kolumn* k = t ? t->kolumn(kolumn) : nullptr;
    return k ? k->bredd : 0;
}

Levrutor levrubriker(const Aktuellaposter& lev) {
    Levrutor r;
    for (const Textfalt& f : textfalt)
        r.*f.ruta = lev.*f.post;
    r.Kreditdagar = QString::number(lev.aktlevkreditdagar);
    r.normlevtid = lev.aktlevstdlevdagar;
    return r;
}

std::optional<int16_t> lasKreditdagar(const QString& text) {
    const double h = std::nearbyint(ledandeTal(text));
    // The range is tested on the rounded double, before the cast, because converting a value that
    // does not fit int16_t is undefined. So 32767.4 passes as 32767, while 32767.5 rounds to 32768
    // and is refused.
    if (h < std::numeric_limits<int16_t>::min() || h > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(h);
}

std::optional<QString> lasLevrutor(const Levrutor& rutor, Aktuellaposter& lev) {
    for (const Textfalt& f : textfalt)
        lev.*f.post = rutor.*f.ruta;
    lev.aktlevstdlevdagar = rutor.normlevtid;
    const std::optional<int16_t> dagar = lasKreditdagar(rutor.Kreditdagar);
    if (!dagar) return u"Kreditdagar måste vara ett tal mellan -32768 och 32767."_s;
    lev.aktlevkreditdagar = *dagar;
    return std::nullopt;
}

void nyleverantor(Aktuellaposter& lev) {
    for (const Textfalt& f : textfalt)
        (lev.*f.post).clear();
    lev.aktlevkreditdagar = 30;
    // Kept as text here, as in the box; sparalev turns it into a number.
    lev.aktlevstdlevdagar = u"5"_s;
}

void sparalev(const Session& s) {
    // The save deletes before it inserts: whatever could make the insert fail is refused first.
    for (const Textfalt& f : textfalt) {
        const int bredd = levkolumnbredd(kol(f.kolumn));
        // A text of exactly bredd characters passes; with a width of 30, the 31st is refused.
        if (bredd > 0 && (s.*f.post).size() > bredd)
            throw DbFel(u"%1 får vara högst %2 tecken."_s.arg(kol(f.rubrik)).arg(bredd));
    }
    const std::optional<int> dagar = levdagar(s.aktlevstdlevdagar);
    if (!dagar) throw DbFel(u"Normal levtid måste vara ett helt antal dagar."_s);

    // Names and values are matched by position only: the three fixed ones come first in both
    // lists, then the loop adds one to each, so any change must be made to both in the same order.
    QStringList kolumner{u"clientid"_s, u"Kreditdagar"_s, u"Stdlevdagar"_s};
    Parametrar varden{s.klientid, int(s.aktlevkreditdagar), *dagar};
    for (const Textfalt& f : textfalt) {
        kolumner << kol(f.kolumn);
        varden << s.*f.post;
    }
    // The delete and the insert belong together up to the commit; split apart, a failed insert
    // would lose the supplier already stored.
    Transaktion t(s);
    serverskrivning(s, u"DELETE FROM Levreg WHERE Levnamn = ? AND clientid = ?"_s,
                    {s.aktlevnamn, s.klientid});
    serverskrivning(s, insattningssats(u"Levreg"_s, kolumner), varden);
    t.commit();
}

std::optional<QString> sparadleverantor(const Session& s, const QString& levnamn) {
    const Resultat r = serverlasningEllerFel(
        s, u"SELECT Levnamn FROM Levreg WHERE Levnamn = ? AND clientid = ? LIMIT 1"_s, {levnamn, s.klientid});
    if (r.tom()) return std::nullopt;
    return r.text(0, u"Levnamn");
}

void raderalev(const Session& s, const QString& levnamn) {
    serverskrivning(s, u"DELETE FROM Levreg WHERE Levnamn = ? AND clientid = ?"_s, {levnamn, s.klientid});
}

QList<Levlistrad> leverantorslista(const Session& s) {
    Radlasning r(
        s, u"SELECT Levnamn, Telefon, Telefax FROM Levreg WHERE clientid = ? ORDER BY Levnamn NULLS FIRST"_s,
        {s.klientid});
    QList<Levlistrad> rader;
    while (r.nasta())
        rader.append({r.text(0), r.text(1), r.text(2)});
    return rader;
}

void ritaleverantorslista(const Session& s, Rityta& c, const QList<Levlistrad>& rader) {
    // Lines are counted in steps of 58 twips.
    const auto huvud = [&c] {
        c.visabrevhuvud();
        c.visatypsnittfet();
        for (const auto& [text, x] : {std::pair{u"Namn"_s, 1160}, {u"Telefon"_s, 4640}, {u"Telefax"_s, 8120}})
            c.visatext(text, x, 40 * 58);
    };
    c.sattJobbnamn(u"Leverantörslista"_s);
    c.startdokument();
    c.visatypsnittrubrik();
    c.visatext(u"Leverantörlista"_s, 8468, 116);
    c.visatypsnittnormal();
    c.visatext(s.arbetsdatum, 8700, 464);
    huvud();
    int rad = 46;
    for (const Levlistrad& l : rader) {
        // Set anew for each row because huvud leaves the bold typeface chosen, which would
        // otherwise carry over to the rows below the heads.
        c.visatypsnittnormal();
        c.visatext(l.levnamn, 1160, rad * 58);
        c.visatext(l.telefon, 4640, rad * 58);
        c.visatext(l.telefax, 8120, rad * 58);
        rad += 4;
        // Rows stand four lines apart: the 49th is drawn at 46 + 48 * 4 = 238, rad then becomes
        // 242 and the page is turned.
        if (rad > 240) {
            c.nysida();
            huvud();
            rad = 46;
        }
    }
    c.slutdokument();
}
