#include "orders/lagrade.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/falt.h"
#include "core/nummerserie.h"
#include "core/postlas.h"
#include "orders/kundvagn.h"
#include "orders/lagringsversion.h"
#include "orders/orderhuvud.h"
#include "orders/ordertal.h"
#include "orders/radberakning.h"
#include "schema/tabeller.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// A number as the progress caption writes it: a blank in front of a number that is not negative.
QString str(qint64 n) {
    return n >= 0 ? u" "_s + QString::number(n) : QString::number(n);
}

void saknas(Session& s, Orderdokument& d, const QString& text, bool medNastaOrdernummer) {
    dialog::meddelande(text, u"Varning!"_s, dialog::Ikon::Kritisk);
    if (medNastaOrdernummer) visaNastaOrdernummer(s, d);
}

// Which header boxes a loader writes besides the customer block, the credit days, the extra discount and
// the order type.
struct Huvudregler {
    bool referenser =
        true; // Vårref, Erref, Ertordernr, Märkning and Momstyp from the document, else Momstyp "1"
    bool leverans = true; // Leveranssätt and Leveransvilkor
    bool levdatum = false;
};

void lashuvud(Orderdokument& d, const Resultat& r, const Huvudregler& h) {
    d.Kundnummer = r.text(0, u"Kundnummer");
    d.Kundnamn = r.text(0, u"Kundnamn");
    d.Adress1 = r.text(0, u"Adress1");
    d.Adress2 = r.text(0, u"Adress2");
    d.Postnummer = r.text(0, u"Postnummer");
    d.Ort = r.text(0, u"Ort");
    d.Land = r.text(0, u"Land");
    d.Kreditdagar = r.text(0, u"Kreditdagar");
    if (h.referenser) {
        d.Varref = r.text(0, u"Varreferens");
        d.Erref = r.text(0, u"Erreferens");
        d.Ertordernr = r.text(0, u"Erordernummer");
        d.Markning = r.text(0, u"Markning");
        d.Momstyp = taltext(r.tal(0, u"Momstyp"));
    } else {
        d.Momstyp = u"1"_s;
    }
    if (h.leverans) {
        d.Leveranssatt = r.text(0, u"Leveranssatt");
        d.Leveransvilkor = r.text(0, u"Levvilkor");
    }
    d.exrabatt = taltext(r.tal(0, u"Extrarab"));
    d.Ordertyp = r.text(0, u"Ordertyp");
    if (h.levdatum) d.levdatum = r.text(0, u"Levdat");
}

// The document's own header, from its first line, as its back order is stored under it.
Postningshuvud lagrathuvud(const Resultat& r, const QString& nummer) {
    Postningshuvud h;
    h.Ordernummer = nummer.trimmed();
    h.Kundnummer = r.text(0, u"Kundnummer");
    h.Kundnamn = r.text(0, u"Kundnamn");
    h.Adress1 = r.text(0, u"Adress1");
    h.Adress2 = r.text(0, u"Adress2");
    h.Postnummer = r.text(0, u"Postnummer");
    h.Ort = r.text(0, u"Ort");
    h.Land = r.text(0, u"Land");
    h.Erref = r.text(0, u"Erreferens");
    h.Ertordernr = r.text(0, u"Erordernummer");
    h.Markning = r.text(0, u"Markning");
    h.Varref = r.text(0, u"Varreferens");
    h.Leveransvilkor = r.text(0, u"Levvilkor");
    h.Leveranssatt = r.text(0, u"Leveranssatt");
    h.Ordertyp = r.text(0, u"Ordertyp");
    h.levdatum = r.text(0, u"Levdat");
    h.Kreditdagar = int(r.tal(0, u"Kreditdagar"));
    h.Momstyp = int(r.tal(0, u"Momstyp"));
    h.exrabatt = r.tal(0, u"Extrarab");
    return h;
}

// Whether some row of the read carries no version mark: a row an earlier release saved.
bool omarkt(const Resultat& r) {
    for (int i = 0; i < r.antal(); ++i)
        if (r.text(i, u"Version").trimmed().isEmpty()) return true;
    return false;
}

// The refusal of a fetch that could not give a document an earlier release saved its mark.
QString kundeInteMarkas(bool foljesedel, const QString& nummer, const DbFel& e) {
    const QString dokument = foljesedel ? u"Följesedel %1"_s.arg(nummer) : u"Order %1"_s.arg(nummer);
    const QString den = foljesedel ? u"Följesedeln"_s : u"Ordern"_s;
    const QString forst = dokument + u" är sparad av en tidigare version av programmet och får sin "
                                     "versionsmärkning första gången den hämtas, "_s;
    if (e.slag() == Felslag::Behorighet)
        return forst +
               u"men databasanvändaren får inte ändra tabellen %1. %2 har inte hämtats. Hämta den en "
               "gång på en arbetsplats som får spara %3, eller be serverns administratör ge "
               "användaren rätt att ändra tabellen."_s.arg(foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s, den,
                                                           foljesedel ? u"följesedlar"_s : u"ordrar"_s);
    return forst + u"men märkningen misslyckades. %1 har inte hämtats. Försök igen om en stund."_s.arg(den);
}

// Reads a stored order or delivery note to load it. A document whose rows all carry their version mark is
// read alone: no lock, no waiting for another workstation's write, no right to change anything needed.
// A document an earlier release saved carries no mark; it is given one under its save lock and read again
// in the same transaction, so that the window holds the mark it wrote: a later save by a workstation still
// on that release writes rows without the mark, which then counts as another version, so this window's older
// cart is refused rather than store over or take out what that save stored. A window never holds a document
// without a mark, the version every such save writes: a fetch that cannot mark it fails instead, holding
// nothing.
Resultat lasForHamtning(const Session& s, bool foljesedel, const QString& nummer, const QString& sql) {
    const Parametrar nyckel{nummer.trimmed(), s.klientid};
    Resultat r = serverlasningEllerFel(s, sql, nyckel);
    if (!omarkt(r)) return r;
    const QString tabell = foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s;
    try {
        Transaktion t(s);
        lasposten(s, tabell, nummer.trimmed());
        // Each statement after the lock sees what was committed before it began, the lock holder's save
        // too. A save that takes no save lock (a release from before the locks) may commit rows while the
        // marking waits for the rows it replaces: the marking does not see them, the read after it does, and
        // they are marked in the next round.
        for (int varv = 0; varv < 3 && omarkt(r); ++varv) {
            serverskrivning(
                s,
                u"UPDATE %1 SET Version = ? WHERE %2 = ? AND clientid = ? AND COALESCE(Version, '') = ''"_s
                    .arg(tabell, foljesedel ? u"Foljesedelnummer"_s : u"Ordernummer"_s),
                {nyLagringsversion(), nummer.trimmed(), s.klientid});
            r = serverlasningEllerFel(s, sql, nyckel);
        }
        if (omarkt(r)) throw DbFel(QString());
        t.commit();
    } catch (const DbFel& e) {
        if (e.slag() != Felslag::Annat && e.slag() != Felslag::Behorighet) throw;
        throw e.medEgnaOrd(kundeInteMarkas(foljesedel, nummer.trimmed(), e));
    }
    return r;
}

// The loaded document as the window will hold it: its number, version and header, read from the rows before
// any of them reaches the cart, so that a read that fails leaves the cart as it was.
Lagrat lagratAv(bool foljesedel, const QString& nummer, const Resultat& r) {
    return Lagrat{foljesedel, nummer, lagringsversion(r), lagrathuvud(r, nummer)};
}

// The loaded document as the window holds it from now: merged into the collective cart, or its own.
void hallLagrat(Orderdokument& d, Lagrat l, bool sammanfogning) {
    if (sammanfogning || d.lagrattyp == Lagrattyp::Sammanstallning)
        sammanfogat(d.innehav, std::move(l));
    else
        hamtatEget(d.innehav, std::move(l));
}

// How a stored line becomes a cart row.
struct Radregler {
    const char16_t* nummer = u"Ordernummer"; // the columns of the cart's Ordernummer, Orderdatum, Ordertid
    const char16_t* datum = u"Orderdatum";
    const char16_t* tid = u"Ordertid";
    bool perenhet = true;
    bool arkiv =
        false; // the archive's columns: the account into Kontonummer; no delivery way, note or status
    bool levdat = true;
    bool foljesedel = false; // rows of a stored delivery note
    QList<bool> utelamna;    // rows of the read that are not appended
};

// The units of a stored row that have left the stock. A delivery note an earlier release stored says nothing
// of it: in the stock mode "Följ" that note drew what it delivered when it was printed.
double utlevererat(const Session& s, const Resultat& r, int i, const Radregler& g) {
    // Interest lines stored under their number are no goods.
    if (!r.harKolumn(u"Utlevererat")) return 0;
    if (!r.varde(i, u"Utlevererat").isNull()) return r.tal(i, u"Utlevererat");
    return g.foljesedel && s.ftglagerup == u"Följ" ? levereradMangd(r.tal(i, u"Antal"), r.tal(i, u"Rest"))
                                                   : 0;
}

// Appends the lines of r to the cart.
void vagnraderFran(const Session& s, Orderdokument& d, const Resultat& r, const Radregler& g) {
    const double m = s.momssatser[1];
    for (int i = 0; i < r.antal(); ++i) {
        if (g.utelamna.value(i)) continue;
        const Money a = r.belopp(i, u"apris");
        const QString pgrupp = r.text(i, u"pgrupp");
        if (!pgrupp.isEmpty() && a.arNoll()) d.ejprismarkt = true;
        const double p = lagradPrisfaktor(r, i);
        const double antal = r.tal(i, u"Antal");
        const double rest = r.tal(i, u"Rest");
        const Money pa = a * p;
        // The row's sums are those of what it delivers now, as row entry reckons them: a back order stored on
        // the row is no part of them.
        const Money summa = pa * levereradMangd(antal, rest);
        QList<std::pair<QString, QVariant>> k{
            {u"Ordernummer"_s, r.varde(i, g.nummer)},
            {u"Orderdatum"_s, r.varde(i, g.datum)},
            {u"Ordertid"_s, r.varde(i, g.tid)},
            {u"Erreferens"_s, r.varde(i, u"Erreferens")},
            {u"Kundnamn"_s, r.text(i, u"Kundnamn")},
            {u"Kundnummer"_s, r.text(i, u"Kundnummer")},
            {u"Adress1"_s, r.text(i, u"Adress1")},
            {u"Adress2"_s, r.text(i, u"Adress2")},
            {u"Postnummer"_s, r.text(i, u"Postnummer")},
            {u"Ort"_s, r.text(i, u"Ort")},
            {u"Land"_s, r.text(i, u"Land")},
            {u"Kreditdagar"_s, r.tal(i, u"Kreditdagar")},
            {u"Telefon"_s, r.text(i, u"Telefon")},
            {u"Telefax"_s, r.text(i, u"Telefax")},
            {u"Valuta"_s, r.text(i, u"Valuta")},
            {u"Produktnummer"_s, r.text(i, u"Produktnummer")},
            {u"Produktnamn"_s, r.text(i, u"Produktnamn")},
            {u"Antal"_s, antal},
            {u"Enhetspris"_s, a.toDouble()},
            {u"Prisfaktor"_s, p},
            {u"apris"_s, pa.toDouble()},
            {u"aprismm"_s, (pa * m + pa).toDouble()},
            {u"Rabatt"_s, r.tal(i, u"Rabatt")},
            {u"Summa"_s, summa.toDouble()},
            {u"SummaMM"_s, (summa * (m + 1)).toDouble()},
            {u"Antiförpackning"_s, r.text(i, u"Antiforpackning")},
            {g.arkiv ? u"Kontonummer"_s : u"Konto"_s, r.text(i, u"Kontonummer")},
            {u"Vårreferens"_s, r.text(i, u"Varreferens")},
            {u"Erordernummer"_s, r.text(i, u"Erordernummer")},
            {u"Märkning"_s, r.text(i, u"Markning")},
            {u"Inpris"_s, r.belopp(i, u"Inpris").toDouble()},
            {u"pgrupp"_s, pgrupp},
            {u"Caenhetspris"_s, r.belopp(i, u"Caenhetspris").toDouble()},
            {u"Enhet"_s, r.text(i, u"Enhet")},
            {u"Extrarab"_s, r.tal(i, u"Extrarab")},
            {u"Levvilkor"_s, r.text(i, u"Levvilkor")},
            {u"Ordertyp"_s, r.text(i, u"Ordertyp")},
            {u"Momstyp"_s, r.tal(i, u"Momstyp")},
            {u"Rest"_s, rest},
        };
        if (g.perenhet) k.append({u"Perenhet"_s, a.toDouble()});
        if (!g.arkiv) {
            k.append({u"Leveranssätt"_s, r.text(i, u"Leveranssatt")});
            k.append({u"Anteckning"_s, r.text(i, u"Anteckning")});
            k.append({u"Status"_s, r.text(i, u"Status")});
            k.append({u"Utlevererat"_s, utlevererat(s, r, i, g)});
        }
        if (g.levdat) k.append({u"Levdat"_s, r.text(i, u"Levdat")});
        laggtillvagnrad(s, d, std::move(k));
    }
}

// The late-payment interest lines a stored order or delivery note carries: an order saved with the customer's
// interest lines in its cart holds copies of them, while the lines themselves stay open in Drojsranta until
// an invoice charges them.
struct Rantefynd {
    QList<Rantarad> oppna;  // the open lines the document's rows carry, for the invoice to delete
    QList<bool> utelamna;   // per row of the document: interest that is no longer open
    QStringList utelamnade; // those rows as the user is told of them
};

// What a line charges: the price times the quantity and the price factor, as the cart prices it.
Money radbelopp(const Resultat& r, int i) {
    return r.belopp(i, u"apris") * (r.tal(i, u"Antal") * lagradPrisfaktor(r, i));
}

bool noterad(const Resultat& x, int i) {
    return x.text(i, u"Anteckning") == u"Momsfri"_s;
}

// A late payment's priced interest line.
bool rantepost(const Resultat& x, int i) {
    return noterad(x, i) && x.text(i, u"pgrupp") == u"DR"_s;
}

// The priced line of a late payment's pair: the text line naming the paid invoice right before it.
bool parets(const Resultat& x, int i) {
    return i > 0 && rantepost(x, i) && noterad(x, i - 1) && x.text(i - 1, u"pgrupp") != u"DR"_s &&
           x.tal(i - 1, u"Antal") == 0;
}

// Row i of r carries what the interest button copies from line k of o.
bool kopia(const Resultat& r, int i, const Resultat& o, int k) {
    for (const char16_t* kolumn :
         {u"Produktnummer", u"Produktnamn", u"Anteckning", u"pgrupp", u"Kontonummer", u"Antiforpackning"})
        if (r.text(i, kolumn) != o.text(k, kolumn)) return false;
    return r.tal(i, u"Antal") == o.tal(k, u"Antal") && radbelopp(r, i) == radbelopp(o, k);
}

// A late payment writes its interest as a pair: a text line naming the paid invoice (noted "Momsfri", no
// group "DR", no quantity), then the priced line (group "DR", noted "Momsfri"). The interest button copies
// each open line, of whatever kind, into the cart, and a stored copy is tied to the very line it copied, so
// that its invoice closes what it charges:
// - A copy of a pair, the priced row with its text row right before it, is tied to an open pair of the same
//   lines that neither the cart nor an earlier row has taken. Interest with a product number and rate text
//   alike is written again by every later late payment, so the priced line alone names no line.
// - Any other row is tied to an open line like it (texts, quantity, amount, note, group, account) that is
//   not taken and is not the priced line of a pair.
// A priced row of group "DR" noted "Momsfri" that is tied to nothing would charge interest invoiced or
// removed since the document was stored (or that this copy does not name), and a row like an open line that
// the cart or an earlier row has taken would charge that line twice: both are left out, a pair's priced row
// with its text row; the open lines stay for the next invoice of the customer's interest. Other rows are
// ordinary rows. Throws DbFel.
Rantefynd rantorIDokumentet(const Session& s, const Resultat& r, const QList<Rantarad>& iVagnen) {
    Rantefynd f;
    f.utelamna.fill(false, r.antal());
    if (r.tom()) return f;
    const Resultat o = serverlasningEllerFel(
        s, u"SELECT * FROM Drojsranta WHERE Kundnummer = ? AND clientid = ? ORDER BY Ordning NULLS FIRST"_s,
        {r.text(0, u"Kundnummer"), s.klientid});
    const QList<Rantarad> oppna = rantarader(o);
    QList<bool> tagen;
    for (const Rantarad& l : oppna)
        tagen.append(iVagnen.contains(l));
    QList<bool> klar(r.antal(), false); // tied or left out
    auto radtext = [&](int i) {
        return (r.text(i, u"Produktnummer") + u' ' + r.text(i, u"Produktnamn")).trimmed();
    };
    auto utelamna = [&](int i) {
        klar[i] = f.utelamna[i] = true;
        f.utelamnade.append(radtext(i));
    };
    auto ta = [&](int i, int k) {
        klar[i] = tagen[k] = true;
        f.oppna.append(oppna[k]);
    };
    for (int i = 1; i < r.antal(); ++i) {
        if (!parets(r, i)) continue;
        int j = -1;
        for (int k = 1; j < 0 && k < int(oppna.size()); ++k)
            if (!tagen[k - 1] && !tagen[k] && parets(o, k) && kopia(r, i - 1, o, k - 1) && kopia(r, i, o, k))
                j = k;
        if (j >= 0) {
            ta(i - 1, j - 1);
            ta(i, j);
        } else {
            utelamna(i - 1);
            utelamna(i);
        }
    }
    for (int i = 0; i < r.antal(); ++i) {
        if (klar[i]) continue;
        int j = -1;
        bool lik = false;
        for (int k = 0; j < 0 && k < int(oppna.size()); ++k) {
            if (!kopia(r, i, o, k) || parets(o, k)) continue;
            lik = true;
            if (!tagen[k]) j = k;
        }
        if (j >= 0)
            ta(i, j);
        else if (lik || rantepost(r, i))
            utelamna(i);
    }
    return f;
}

// Takes the interest the loaded document carries into the cart's record of loaded interest, and tells the
// user of interest left out.
void tagRantor(Orderdokument& d, const Rantefynd& f) {
    if (!f.oppna.isEmpty()) {
        d.laddadeRantor += f.oppna;
        d.rantor = true;
    }
    if (!f.utelamnade.isEmpty())
        dialog::meddelande(
            u"Dessa räntor hämtas inte: de har redan fakturerats eller tagits bort, eller finns "
            "redan i ordern.\n\n"_s +
                f.utelamnade.join(u'\n'),
            u"Varning!"_s, dialog::Ikon::Varning);
}

// The rule row and the text row that name a document in a collective invoice; the text is cut to the
// stored documents' product-number column, so the invoice can be saved and archived.
void sammanfogningsrader(const Session& s, Orderdokument& d, const QString& text) {
    const Tabelldef* t = tabelldef(u"Foljesedlar"_s);
    const Kolumn* k = t ? t->kolumn(u"Produktnummer"_s) : nullptr;
    laggtillvagnrad(s, d, {{u"Produktnummer"_s, QString(65, u'_')}});
    laggtillvagnrad(s, d, {{u"Produktnummer"_s, k ? kapaText(text, k->bredd) : text}});
}

// Appends a document's rows whole: a step that fails takes back the rows appended before it, so a cart never
// holds part of a document (a merge would invoice rows of a note that it does not delete).
template <class F> void laggtillHelt(const Session& s, Orderdokument& d, F&& steg) {
    const int32_t forut = d.senasteordning;
    try {
        Transaktion t(lokaldatabas(s));
        steg();
        t.commit();
    } catch (const DbFel&) {
        d.senasteordning = forut;
        throw;
    }
}

} // namespace

double lagradPrisfaktor(const Resultat& r, int i) {
    const double p = r.tal(i, u"Prisfaktor");
    return !r.varde(i, u"Antal").isNull() && r.tal(i, u"Antal") != 0 && p == 0 ? 1 : p;
}

bool arDokumentnummer(const QString& nummer) {
    static const QRegularExpression heltal(u"^\\d+$"_s);
    return heltal.match(nummer.trimmed()).hasMatch();
}

void laggtillvagnrad(const Session& s, Orderdokument& d, QList<std::pair<QString, QVariant>> kolumner) {
    kolumner.prepend({u"Ordning"_s, ++d.senasteordning});
    QStringList namn;
    Parametrar varden;
    for (const auto& [kolumn, varde] : kolumner) {
        namn.append(u'"' + kolumn + u'"');
        varden.append(varde);
    }
    lokalskrivning(s, insattningssats(kundvagnstabell, namn), varden);
}

Hamtat orderhamta(Session& s, Orderdokument& d, const QString& nummer, const Hamtningslage& lage) {
    Hamtat h;
    const QString tabell = lage.rantor ? u"Drojsranta"_s : u"Ordrar"_s;
    const QString sql =
        u"SELECT * FROM %1 WHERE Ordernummer = ? AND clientid = ? ORDER BY Ordning NULLS FIRST"_s.arg(tabell);
    const Resultat r = !arDokumentnummer(nummer) ? Resultat{}
                       : lage.rantor ? serverlasningEllerFel(s, sql, {nummer.trimmed(), s.klientid})
                                     : lasForHamtning(s, false, nummer, sql);
    if (r.tom()) {
        saknas(s, d, ordernFinnsInte, true);
        return h;
    }
    h.hittad = true;
    const std::optional<Lagrat> hallet =
        lage.rantor ? std::nullopt : std::optional<Lagrat>(lagratAv(false, nummer, r));
    Huvudregler hr;
    hr.referenser = d.lagrattyp != Lagrattyp::Sammanstallning;
    hr.levdatum = true;
    lashuvud(d, r, hr);
    Radregler g;
    g.levdat = false;
    const Rantefynd f = lage.rantor ? Rantefynd{} : rantorIDokumentet(s, r, d.laddadeRantor);
    g.utelamna = f.utelamna;
    laggtillHelt(s, d, [&] {
        if (lage.sammanfogning)
            sammanfogningsrader(s, d,
                                u"Följesedel "_s + nummer + u' ' + r.text(0, u"Orderdatum") + u' ' +
                                    r.text(0, u"Erordernummer") + u' ' + r.text(0, u"Markning"));
        vagnraderFran(s, d, r, g);
    });
    if (lage.rantor) d.laddadeRantor += rantarader(r);
    tagRantor(d, f);
    d.rantenummer = lage.rantor;
    // Merged orders are the collective invoice's; an order loaded alone is the window's, and the sale
    // finished from it takes it out of the stored orders. Either is taken out only in the version loaded.
    if (!hallet)
        hamtatAnnat(d.innehav);
    else
        hallLagrat(d, *hallet, lage.sammanfogning);
    h.tl = str(41) + u' ' + str(d.senasteordning);
    return h;
}

Hamtat foljehamta(Session& s, Orderdokument& d, const QString& nummer, bool sammanfogning) {
    Hamtat h;
    const Resultat r =
        arDokumentnummer(nummer)
            ? lasForHamtning(
                  s, true, nummer,
                  u"SELECT * FROM Foljesedlar WHERE Foljesedelnummer = ? AND clientid = ? ORDER BY Ordning NULLS FIRST"_s)
            : Resultat{};
    if (r.tom()) {
        saknas(s, d, foljesedelnFinnsInte, true);
        return h;
    }
    h.hittad = true;
    Lagrat hallet = lagratAv(true, nummer, r);
    // The order the note was made from; a note stored without one is printed and stored again under the
    // number the window shows.
    double ordernr = 0;
    if (!lasTal(r.text(0, u"Ordernummer").trimmed(), ordernr)) ordernr = 0;
    d.foljesedelnr = ordernr;
    Huvudregler hr;
    hr.referenser = d.lagrattyp != Lagrattyp::Sammanstallning;
    lashuvud(d, r, hr);
    Radregler g;
    g.nummer = u"Foljesedelnummer";
    g.datum = u"Foljesedeldatum";
    g.tid = u"Foljesedeltid";
    g.foljesedel = true;
    const Rantefynd f = rantorIDokumentet(s, r, d.laddadeRantor);
    g.utelamna = f.utelamna;
    laggtillHelt(s, d, [&] {
        if (sammanfogning)
            sammanfogningsrader(s, d,
                                u"Följesedel "_s + nummer + u' ' + r.text(0, u"Foljesedeldatum") + u' ' +
                                    r.text(0, u"Erordernummer") + u' ' + r.text(0, u"Markning") + u' ' +
                                    r.text(0, u"Erreferens"));
        vagnraderFran(s, d, r, g);
    });
    tagRantor(d, f);
    // Merged notes are the collective invoice's, deleted by its posting; a note loaded alone is the window's.
    // Either is taken out only in the version loaded.
    hallLagrat(d, std::move(hallet), sammanfogning);
    return h;
}

Hamtat historikhamta(Session& s, Orderdokument& d, const QString& nummer, bool kontant) {
    Hamtat h;
    const Resultat r =
        arDokumentnummer(nummer)
            ? serverlasningEllerFel(
                  s,
                  u"SELECT * FROM Orderarkiv WHERE Rakningsnummer = ? AND clientid = ? AND Rakningstyp %1 ? "
                  "ORDER BY %2 NULLS FIRST"_s.arg(kontant ? u"<>"_s : u"="_s, orderarkivRadordning),
                  {nummer.trimmed(), s.klientid, u"Faktura"_s})
            : Resultat{};
    if (r.tom()) {
        saknas(s, d, ordernFinnsInte, false);
        return h;
    }
    h.hittad = true;
    Huvudregler hr;
    hr.leverans = false;
    lashuvud(d, r, hr);
    Radregler g;
    g.nummer = u"Rakningsnummer";
    g.datum = u"Regdatum";
    g.tid = u"Regtid";
    g.perenhet = false;
    g.arkiv = true;
    laggtillHelt(s, d, [&] { vagnraderFran(s, d, r, g); });
    return h;
}
