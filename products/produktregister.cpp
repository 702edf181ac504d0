/*
 * Carries a product between the session's current record, the texts of the window's boxes and the
 * database. A lookup fills the record, faltFranPost turns it into box texts, and sparaprodukten
 * goes the other way: it checks the boxes, copies them into the record and then stores the product
 * inside one transaction. Ordinary products live in Produktreg and delayed prices in fordrojd, and
 * a fordrojd flag picks the table in the save, the delete and the search by group. Nothing is
 * cached here, so the Session passed in is the only shared state.
 */
#include "products/produktregister.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/inmatning.h"
#include "core/klientversion.h"
#include "core/postlas.h"
#include "core/produkt.h"
#include "core/talformat.h"
#include "products/marginaler.h"
#include "schema/tabeller.h"

#include <cmath>

namespace {

const QString fordrojdTabell = QStringLiteral("fordrojd");
const QString produkttabell = QStringLiteral("Produktreg");

bool webbdata(const Session& s) {
    return specialversion::www(s);
}

// Up to four decimals, with none filled in: an amount of 12.50 shows a single decimal.
QString belopptext(Money m) {
    return formatera(m, u"0.####");
}

// A number box as the save reads it: empty or a single blank is 0.
bool lasnummer(const QString& text, double& ut) {
    // Just these two texts stand for 0. Two blanks, for instance, go on to lasTal like any other
    // text.
    if (text.isEmpty() || text == QLatin1String(" ")) {
        ut = 0;
        return true;
    }
    // Infinity and NaN are refused as well, since the values later go into Money and into a 16-bit
    // integer.
    return lasTal(text, ut) && std::isfinite(ut);
}

// One text box in the width check: the heading quoted to the user, the column whose width applies,
// and the text to measure. rubrik is read as UTF-8 because headings hold å, ä and ö; kolumn is
// read as Latin-1.
struct Textkolumn {
    const char* rubrik;
    const char* kolumn;
    QString varde;
};

} // namespace

Produktfalt faltFranPost(const Aktuellaposter& a) {
    Produktfalt f;
    f.prodnr = a.aktprodnummer;
    f.prodnamn = a.aktprodnamn;
    f.longnamn = a.aktprodlongnamn;
    f.undergrupp = a.aktprodundergrupp;
    f.ejwebaktiv = a.aktprodejwebaktiv != 0;
    f.nyhet = a.aktprodnyhet != 0;
    f.erbjudande = a.aktproderbjudande != 0;
    f.inpris = belopptext(a.aktprodinpris);
    f.grundpris = belopptext(a.aktprodgrundpris);
    f.grundrab = taltext(a.aktprodgrundprisrab);
    // A gross price between -1 and 1 counts as none: the purchase price stands in for it.
    if (a.aktprodgrundpris.ra() / Money::skala == 0) {
        // The integer division cuts towards zero: 0.99 gives 0 and ends up here, while 1.00 gives
        // 1 and keeps its own price and discount.
        f.grundpris = f.inpris;
        f.grundrab = QStringLiteral("0");
    }
    f.prisfaktor = formatera(a.aktprodprisfaktor, u"###0.0##");
    f.antal = taltext(a.aktprodantal);
    f.enhet = a.aktprodenhet;
    f.vikt = taltext(a.aktprodvikt);
    f.konto = a.aktprodkonto;
    f.eankod = a.aktprodeankod;
    f.bestnr = a.aktprodbestallningsnummer;
    f.bestpunkt = taltext(a.aktprodbestallningspunkt);
    f.lageradress = a.aktprodlageradress;
    f.leverantor = a.aktprodleverantor;
    f.antiforp = a.aktprodantiforpack;
    f.ejrab = a.aktprodejrabatt != 0;
    f.prodgrl = a.aktprodgrupp;
    f.prodtyp = a.aktprodtyp;
    // Price lists are numbered from 1 but the array from 0, so list 1 lands in utpris[0] and list
    // 7 in utpris[6].
    for (int lista = 1; lista <= 7; ++lista)
        f.utpris[size_t(lista - 1)] = belopptext(a.aktprodutpris(lista));
    f.fran = a.aktprodrabattfran;
    f.tom = a.aktprodrabatttill;
    f.reapris = taltext(a.aktprodrabattpris);
    f.brytpunkt = taltext(a.aktprodbrytpunkt);
    f.brytlista = taltext(a.aktprodbrytlista);
    f.prislista = a.aktprodprislista != 0;
    f.bildid = a.aktprodbildid;
    f.bladderinaktiv = a.aktprodbladderaktiv != 0;
    f.comment1 = a.aktprodkomment1;
    return f;
}

// Both access rules name the levels they shut out, so a level mentioned in neither has full
// access.
bool farAnvandaProduktregistret(const Session& s) {
    return s.behorighetsniva != 3;
}

bool farAndraProduktregistret(const Session& s) {
    return s.behorighetsniva != 3 && s.behorighetsniva != 4;
}

// Works in three stages: check all boxes, copy them into s, store. A return during the checks
// leaves s untouched. Once the copying has begun s holds the typed values, and it keeps them even
// if the database then refuses the save.
QString sparaprodukten(Session& s, const Produktfalt& f, bool fordrojd,
                       const std::optional<Visatlager>& visat) {
    // The trimmed number is used throughout: in the width check, the record, the lock key and the
    // queries.
    const QString nummer = trimma(f.prodnr);
    const QString inte = QStringLiteral("Produkten sparades inte: ");
    if (nummer.isEmpty()) return inte + QStringLiteral("produktnummer saknas.");

    // Every number first: a box that holds no number stops the save before anything changes.
    struct Tal {
        const char* rubrik;
        const QString* text;
        double varde = 0;
    };
    // The order matters, because the copy below fetches the values by position: 0 to 4 are the
    // boxes from Inpris to Best.punkt, 5 to 9 those from Grundpris to Brytlista, and 10 to 16 the
    // seven list prices. Inserting a box in the middle shifts every index after it.
    Tal tal[] = {
        {"Inpris", &f.inpris},       {"Prisfaktor", &f.prisfaktor}, {"Antal", &f.antal},
        {"Vikt", &f.vikt},           {"Best.punkt", &f.bestpunkt},  {"Grundpris", &f.grundpris},
        {"Rabatt", &f.grundrab},     {"Prislista", &f.reapris},     {"Pris brytpunkt antal", &f.brytpunkt},
        {"Brytlista", &f.brytlista}, {"Utpris 1", &f.utpris[0]},    {"Utpris 2", &f.utpris[1]},
        {"Utpris 3", &f.utpris[2]},  {"Utpris 4", &f.utpris[3]},    {"Utpris 5", &f.utpris[4]},
        {"Utpris 6", &f.utpris[5]},  {"Utpris 7", &f.utpris[6]}};
    for (Tal& t : tal)
        if (!lasnummer(*t.text, t.varde))
            return inte + QStringLiteral("\"%1\" är inget tal.").arg(QString::fromUtf8(t.rubrik));
    // Stored as a 16-bit integer, so it is rounded before the range test: 32767.4 becomes 32767
    // and passes, 32767.5 becomes 32768 and is refused.
    const double reapris = std::round(tal[7].varde);
    if (std::fabs(reapris) > 32767) return inte + QStringLiteral("\"Prislista\" är för stort.");

    // Texts longer than their columns would be refused by the database.
    const bool webb = webbdata(s) && !fordrojd;
    QList<Textkolumn> texter{{"Produktnr.", "Prodnummer", nummer},
                             {"Produktnamn", "Prodnamn", f.prodnamn},
                             {"Antal i förp.", "Antiforpack", f.antiforp},
                             {"Produkt grupp", "Produktgrupp", f.prodgrl},
                             {"Produkttyp", "Produkttyp", f.prodtyp},
                             {"Enhet", "Enhet", f.enhet},
                             {"Konto", "Konto", f.konto},
                             {"Eankod", "Eankod", f.eankod},
                             {"Beställningnr", "Bestallningsnummer", f.bestnr},
                             {"Lageradress", "Lageradress", f.lageradress},
                             {"Leverantör", "Leverantor", f.leverantor},
                             {"Bild id", "Bildid", f.bildid},
                             {"Kommentar", "Komment1", f.comment1},
                             {"Fr.o.m.", "Rabattfran", f.fran},
                             {"Tom.", "Rabatttill", f.tom}};
    // The web texts are measured only when the company has web data and the product goes to
    // Produktreg.
    if (webb) {
        texter.append({"Produktbeskrivning", "Longnamn", f.longnamn});
        texter.append({"Undergrupp", "Undergrupp", f.undergrupp});
    }
    if (fordrojd) texter.append({"Datum", "datum", s.aktproddatum});
    if (const Tabelldef* def = tabelldef(fordrojd ? fordrojdTabell : produkttabell)) {
        for (const Textkolumn& t : texter) {
            // A column the table definition lacks, or one with no positive width, sets no limit.
            const Kolumn* k = def->kolumn(QString::fromLatin1(t.kolumn));
            if (k && k->bredd > 0 && t.varde.size() > k->bredd)
                return inte + QStringLiteral("\"%1\" får vara högst %2 tecken.")
                                  .arg(QString::fromUtf8(t.rubrik))
                                  .arg(k->bredd);
        }
    }

    s.prodtyplistaklar.clear();
    s.aktprodnummer = nummer;
    s.aktprodnamn = f.prodnamn;
    s.aktprodinpris = Money::franDouble(tal[0].varde);
    s.aktprodprisfaktor = prisfaktorEllerEtt(tal[1].varde);
    s.aktprodantal = tal[2].varde;
    s.aktprodenhet = f.enhet;
    s.aktprodvikt = tal[3].varde;
    s.aktprodkonto = f.konto;
    s.aktprodeankod = f.eankod;
    s.aktprodbestallningsnummer = f.bestnr;
    s.aktprodbestallningspunkt = tal[4].varde;
    s.aktprodlageradress = f.lageradress;
    s.aktprodleverantor = f.leverantor;
    s.aktprodantiforpack = f.antiforp;
    s.aktprodgrupp = f.prodgrl;
    s.aktprodtyp = f.prodtyp;
    // The note goes into nykomment1, and the campaign dates further down into nyrabattfran and
    // nyrabatttill, not into the aktprod fields that faltFranPost reads.
    s.nykomment1 = f.comment1;
    // Without web data the record's web fields keep what they held. The test is webbdata and not
    // webb, so a delayed save copies them too.
    if (webbdata(s)) {
        s.aktprodlongnamn = f.longnamn;
        s.aktprodundergrupp = f.undergrupp;
        s.aktprodejwebaktiv = f.ejwebaktiv ? 1 : 0;
        s.aktprodnyhet = f.nyhet ? 1 : 0;
        s.aktproderbjudande = f.erbjudande ? 1 : 0;
    }
    // List 1 reads tal[10] and list 7 reads tal[16], the end of the table above.
    for (int lista = 1; lista <= 7; ++lista)
        s.aktprodutpris(lista) = Money::franDouble(tal[9 + lista].varde);
    s.aktprodgrundpris = Money::franDouble(tal[5].varde);
    s.aktprodgrundprisrab = tal[6].varde;
    s.nyrabattfran = f.fran;
    s.nyrabatttill = f.tom;
    // The range test above guarantees that the value fits.
    s.aktprodrabattpris = int16_t(reapris);
    s.aktprodbrytpunkt = tal[8].varde;
    s.aktprodbrytlista = tal[9].varde;
    s.aktprodprislista = f.prislista ? 1 : 0;
    s.aktprodbladderaktiv = f.bladderinaktiv ? 1 : 0;
    s.aktprodejrabatt = f.ejrab ? 1 : 0;
    s.aktprodbildid = f.bildid;

    try {
        Transaktion t(s);
        // Before the read of the stored row, so that it is not overtaken by another workstation's save.
        lasposten(s, fordrojd ? fordrojdTabell : produkttabell,
                  fordrojd ? nummer + QLatin1Char('|') + s.aktproddatum : nummer);
        // Must be settled before the write, since afterwards the row would exist for a new product
        // as well. For delayed prices it stays false, so they never move stock.
        bool fanns = false;
        if (!fordrojd) {
            const Resultat r = serverlasning(
                s,
                QStringLiteral("SELECT COUNT(*) AS n FROM Produktreg WHERE clientid = ? AND Prodnummer = ?"),
                {s.klientid, nummer});
            // A failed read must not pass for a count of 0, which would treat a stored product as
            // new.
            if (!r.ok()) throw r.dbfel();
            fanns = r.heltal(0, QStringLiteral("n")) > 0;
        }
        // Example for the stock step that follows: the window showed 10, another workstation has
        // since booked the stock down to 7, and the user types 12. The move is 12 - 10 = 2, so the
        // stored figure becomes 9 and the other booking survives. An untouched box moves nothing.
        sparaproduktreg(s, nummer, fordrojd ? QStringLiteral("Fördröjd") : QString());
        // The stored figure stays what the other workstations made it; a typed change is added to it.
        if (fanns && visat && visat->prodnummer.compare(nummer, Qt::CaseInsensitive) == 0 &&
            f.antal != visat->antaltext)
            flyttalager(s, nummer, s.aktprodantal - visat->antal);
        t.commit();
    } catch (const DbFel& e) {
        return QStringLiteral("Produkten kunde inte sparas, den sparade produkten är oförändrad: ") +
               meddelandetext(e);
    }
    return {};
}

// Each branch touches one table: deleting a product leaves its delayed rows in place, and deleting
// a delayed row leaves the product.
int raderaprodukten(const Session& s, const QString& prodnummer, bool fordrojd, const QString& datum) {
    Transaktion t(s);
    const int n =
        fordrojd
            ? serverskrivning(
                  s,
                  QStringLiteral("DELETE FROM fordrojd WHERE clientid = ? AND Prodnummer = ? AND datum = ?"),
                  {s.klientid, prodnummer, datum})
            : serverskrivning(s,
                              QStringLiteral("DELETE FROM Produktreg WHERE clientid = ? AND Prodnummer = ?"),
                              {s.klientid, prodnummer});
    t.commit();
    return n;
}

// NULLS FIRST is spelled out because the database engines differ in where they put nulls by
// default.
QString forstaProduktIGrupp(const Session& s, const QString& grupp, bool fordrojd) {
    const Resultat r =
        serverlasning(s,
                      QStringLiteral("SELECT Prodnummer FROM %1 WHERE clientid = ? AND Produktgrupp = ? "
                                     "ORDER BY Prodnummer NULLS FIRST LIMIT 1")
                          .arg(fordrojd ? fordrojdTabell : produkttabell),
                      {s.klientid, grupp});
    return r.tom() ? QString() : r.text(0, QStringLiteral("Prodnummer"));
}

// Only the search by group uses the fordrojd argument here; the other searches leave the choice to
// hamtaprodukt and the session.
void sokprodukt(Session& s, const QString& text, Produktsokval val, bool fordrojd) {
    switch (val) {
    case Produktsokval::Ean:
        // Codes are stored padded by the bar-code rule; a code typed short is found either way.
        if (hamtaprodukt(s, text, QStringLiteral("EANKod"), QString()) != QLatin1String("JA") &&
            eanregel(text) != text)
            hamtaprodukt(s, eanregel(text), QStringLiteral("EANKod"), QString());
        return;
    case Produktsokval::Grupp:
        // A group without products ends here, before any lookup, so the current product stays.
        if (const QString forsta = forstaProduktIGrupp(s, text, fordrojd); !forsta.isEmpty())
            hamtaprodukt(s, forsta, QStringLiteral("Prodnummer"), QString());
        return;
    case Produktsokval::Namn:
        hamtaprodukt(s, text, QStringLiteral("Prodnamn"), QString());
        return;
    case Produktsokval::Nummer:
        hamtaprodukt(s, text, QStringLiteral("Prodnummer"), QString());
        return;
    }
}
