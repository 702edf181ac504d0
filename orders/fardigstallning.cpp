#include "orders/fardigstallning.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/klientversion.h"
#include "core/nummerserie.h"
#include "core/omforsok.h"
#include "core/postlas.h"
#include "core/timglas.h"
#include "documents/dokumentutskrift.h"
#include "documents/faktura.h"
#include "documents/foljesedel.h"
#include "documents/kontantkvitto.h"
#include "documents/kvittoremsa.h"
#include "documents/orderbekraftelse.h"
#include "documents/plocksedel.h"
#include "orders/arkiv.h"
#include "orders/betalning.h"
#include "orders/bokorderfakt.h"
#include "orders/edifact.h"
#include "orders/folje.h"
#include "orders/innehav.h"
#include "orders/kassalada.h"
#include "orders/kundres.h"
#include "orders/kxr.h"
#include "orders/lager.h"
#include "orders/lagringsversion.h"
#include "orders/lokalfiler.h"
#include "orders/ombud.h"
#include "orders/sparaorder.h"
#include "orders/stadning.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString meddelandetitel = u"Meddelande"_s;

// The print of a copy and what the road needs to know between its steps.
struct Korning {
    Korning(Session& session, Orderdokument& dokument, Fardigstallningsfonster& fonster)
        : s(session), d(dokument), f(fonster), slag(dokumentslag(dokument)) {}
    Session& s;
    Orderdokument& d;
    Fardigstallningsfonster& f;
    // What the window's document is, as the road found it before it took any number: an order that takes a
    // new number stays the order it was, whatever the option Sök says.
    Lagrattyp slag;
    QString restmarkering;
    // What the print shows instead of the window: the credit days "0" of a bill or deposit receipt, and
    // the deposit receipt's amount and VAT. The window itself keeps its values.
    std::optional<QString> kreditdagar;
    std::optional<Money> totalt, moms;
    // The back orders the posting stored, as its first step and the road's own steps stored them.
    QList<Restorder> restordrar;
};

int kreditdagar(const Orderdokument& d) {
    return int(textTal(d.Kreditdagar));
}

int64_t visatOrdernummer(const Orderdokument& d) {
    return int64_t(textTal(d.Ordernummer));
}

// A number from a series; a missing series stops the road before anything is printed or posted.
std::optional<int64_t> tanummer(const Session& s, const QString& serie) {
    try {
        return taserienummer(s, serie);
    } catch (const DbFel& e) {
        dialog::meddelande(meddelandetext(e), meddelandetitel, dialog::Ikon::Kritisk);
        return std::nullopt;
    }
}

// Gives a document number back when nothing has been posted under it and no one has taken a later one.
bool lamnatillbaka(const Session& s, const QString& serie, int64_t nummer) {
    try {
        return minskaserie(s, serie, nummer);
    } catch (const DbFel&) {
        // The number stays used: a gap in the series, never a number given out twice.
        return false;
    }
}

enum class Variant { A, B };

// A new order gets its number at print time; an order fetched by its number keeps it, and an order that
// already took a number in this window keeps that one. Interest lines fetched by their number are no stored
// order: where the rule of a new order applies (Variant A), they take a number of their own, so that storing
// them never replaces the stored order that shares their number. Whether the rule takes a number for the
// document as it stands, the series standing at nasta:
bool tarOrdernummer(const Orderdokument& d, Variant v, const std::optional<int64_t>& nasta) {
    const QString visad = d.Ordernummer.trimmed();
    if (!d.egetOrdernummer.isEmpty() && visad == d.egetOrdernummer) return false;
    if (!nasta) return false;
    const double visat = textTal(visad);
    const bool ny = d.nyorder;
    // An order without a number could never be fetched again: a cleared box takes one.
    return visad.isEmpty() || (v == Variant::A ? (ny && double(*nasta) >= visat) || d.rantenummer
                                               : ny || double(*nasta) <= visat);
}

// The rule applied: gives the number taken, if one was. A number the clerk typed is never replaced unseen:
// the clerk is told which number the order got instead, before anything is printed or stored under it.
std::optional<int64_t> ordernummerregel(Korning& k, Variant v) {
    Orderdokument& d = k.d;
    if (!tarOrdernummer(d, v, hamtanummerserie(k.s, serie::ordernummer))) return std::nullopt;
    const QString skrivet = skrivetOrdernummer(d) ? d.Ordernummer.trimmed() : QString();
    std::optional<int64_t> nr = tanummer(k.s, serie::ordernummer);
    if (!nr) return std::nullopt;
    d.Ordernummer = QString::number(*nr);
    d.egetOrdernummer = d.Ordernummer;
    // From here the window's document is the order of this number, which its invoice removes when stored.
    d.rantenummer = false;
    k.f.visaOrdernummer();
    if (!skrivet.isEmpty() && skrivet != d.Ordernummer)
        dialog::meddelande(nyttOrdernummer(skrivet, d.Ordernummer), meddelandetitel);
    const Orderlevadress& a = d.orderlevadress;
    if (!a.orderlevadress1.isEmpty() || !a.orderlevadress2.isEmpty() || !a.orderlevadress3.isEmpty()) {
        try {
            sparaorderlevadress(k.s, d.egetOrdernummer, a);
        } catch (const DbFel& e) {
            dialog::meddelande(u"Leveransadressen kunde inte sparas: "_s + meddelandetext(e), u"Fel"_s,
                               dialog::Ikon::Kritisk);
        }
    }
    return nr;
}

// The order-number rule the road runs before its posting; none when it runs none.
std::optional<Variant> nummerregel(const Session& s, const Orderdokument& d, Vag vag, Lagrattyp slag) {
    const bool folj = slag == Lagrattyp::Foljesedel;
    switch (vag) {
    case Vag::Rakning:
    case Vag::Plocklista:
    case Vag::Offert:
    case Vag::Orderbekraftelse:
    case Vag::Handpenning:
        return Variant::A;
    case Vag::Faktura:
        return folj ? std::nullopt : std::optional(Variant::B);
    case Vag::Foljesedel:
        // Interest lines fetched by their number take a number of their own, as on Spara, rather than store
        // the order a note makes of them over the order of their number.
        return (!folj && d.nyorder) || s.ftgfaktfolj == 1 || d.rantenummer ? Variant::A : Variant::B;
    case Vag::Spara:
        // Interest lines fetched by their number take a number of their own also after a print run that took
        // none (a refused invoice), rather than be stored over the order of their number; so does an order
        // whose number was cleared.
        return !folj && (!d.franutskrift || d.rantenummer || d.Ordernummer.trimmed().isEmpty())
                   ? std::optional(Variant::A)
                   : std::nullopt;
    case Vag::Ingen:
    case Vag::Radera:
        break;
    }
    return std::nullopt;
}

// The road's order-number rule applied; gives the number taken, if one was.
std::optional<int64_t> ordernummerregel(Korning& k, Vag vag) {
    const std::optional<Variant> v = nummerregel(k.s, k.d, vag, k.slag);
    return v ? ordernummerregel(k, *v) : std::nullopt;
}

// The order's own number on the print: the order-number rule first, so a new order has one.
void ordernummerPaUtskrift(Korning& k) {
    ordernummerregel(k, vagFor(k.d.utskriftstyp));
    k.d.utskriftsnummer = visatOrdernummer(k.d);
}

// The printer of a document that can go by telefax instead.
void valjskrivareEllerFax(Korning& k, int skrivare) {
    const bool fax = k.d.tillfax && k.s.skrivaretelefax > 0;
    valjdokumentskrivare(k.s, fax ? k.s.skrivaretelefax : skrivare);
}

// A merged order's back order on paper: the header boxes it is stored under in place of the collective
// window's, and only the cart rows merged from it.
void sammanfogadRestorder(Dokumenthuvud& d, const Restorder& r) {
    const Postningshuvud& h = r.huvud;
    d.Ordernummer = h.Ordernummer;
    d.Kundnummer = h.Kundnummer;
    d.Kundnamn = h.Kundnamn;
    d.adress1 = h.Adress1;
    d.adress2 = h.Adress2;
    d.postnummer = h.Postnummer;
    d.Ort = h.Ort;
    d.LAND = h.Land;
    d.Erref = h.Erref;
    d.Ertordernr = h.Ertordernr;
    d.markning = h.Markning;
    d.levdatum = h.levdatum;
    d.Leveranssatt = h.Leveranssatt;
    d.Leveransvilkor = h.Leveransvilkor;
    d.Varref = h.Varref;
    d.Kreditdagar = QString::number(h.Kreditdagar);
    d.Momstyp = QString::number(h.Momstyp);
    QList<int64_t> rader;
    for (const Kundvagnsrad& v : r.rader)
        rader.append(v.id);
    d.rader = std::move(rader);
}

// One copy through a print routine; a print that the program does not have prints nothing. False when the
// printer did not take the copy (the user has been told): the road then stops before it posts anything. A
// back order's copy (restorder) is printed under that back order's number and header.
bool skrivkopia(Korning& k, const Ordertryck::Tryck& tryck, const QString& kopiatext,
                const Restorder* restorder = nullptr) {
    if (!tryck) return true;
    Dokumenthuvud h = dokumenthuvud(k.d);
    if (restorder && restorder->sammanfogad) sammanfogadRestorder(h, *restorder);
    h.kopiatext = kopiatext;
    h.restmarkering = k.restmarkering;
    if (k.kreditdagar) h.Kreditdagar = *k.kreditdagar;
    if (k.totalt) h.Totaltfalt = *k.totalt;
    if (k.moms) h.Momsfalt = *k.moms;
    Skrivare p(k.s);
    return tryck(k.s, p, h).skriven;
}

bool kopior(Korning& k, const Ordertryck::Tryck& tryck, int antal, const QString& forsta,
            const QString& senare, bool numrerad = true) {
    for (int n = 1; n <= antal; ++n)
        if (!skrivkopia(k, tryck, kopietext(n, forsta, senare, numrerad))) return false;
    return true;
}

// Runs the road's postings in one transaction, the stored documents' step first (orders/innehav.h), decided
// again from the document as it stands now, its number taken. A failure rolls every one of them back and
// tells the user (rubrik: the start of that message; empty: the sale's). When the server broke the
// transaction off for another workstation's posting on the same rows, it runs again whole (core/omforsok.h);
// what the stored documents' step tells the clerk is shown once, after the commit. Each road moves its stock
// last (lagerposta), after every record lock it takes: the stock rows, which every posting shares, are held
// only until the commit.
template <class F>
bool posta(Korning& k, Vag vag, const Postningshuvud& h, const Vagn& vagn, F&& steg,
           const QString& rubrik = {}) {
    QString text;
    try {
        postaHelt([&] {
            Transaktion t(k.s);
            Genomfort gjort =
                genomfor(k.s, forbrukning(k.d.innehav, vagval(k.d, vag, k.slag), foretagsval(k.s)), h, vagn);
            text = gjort.meddelande;
            // The road's steps may add the back order they store themselves.
            k.restordrar = std::move(gjort.restordrar);
            steg();
            if (ipostning()) ipostning()();
            t.commit();
        });
    } catch (const DbFel& e) {
        dialog::meddelande(rubrik.isEmpty() ? u"Försäljningen kunde inte bokföras. Inget av den har sparats, "
                                              "och ordern finns kvar i fönstret.\n\n"_s +
                                                  meddelandetext(e)
                                            : rubrik + meddelandetext(e),
                           u"Fel"_s, dialog::Ikon::Kritisk);
        return false;
    }
    if (!text.isEmpty()) k.f.visaLagratMeddelande(text);
    return true;
}

template <class F> bool posta(Korning& k, const Postningshuvud& h, const Vagn& vagn, F&& steg) {
    return posta(k, vagFor(k.d.utskriftstyp), h, vagn, std::forward<F>(steg));
}

void visafel(const QString& fel) {
    if (!fel.isEmpty()) dialog::meddelande(fel, u"Fel"_s, dialog::Ikon::Kritisk);
}

void visautlamning(const Utlamning& u) {
    if (!u.ok) visafel(u.fel);
}

// After the commit, each back order the posting stored is kept in the company's local file and its pick list
// printed, one copy "Lagerkopia" on the printer selected, under the number and header the server keeps it
// under. Gives whether there was one.
bool restordrarnasPlocksedlar(Korning& k) {
    for (const Restorder& r : k.restordrar) {
        visafel(spararestorder(k.s, r.huvud, r.rader).fel);
        k.d.utskriftsnummer = int64_t(textTal(r.huvud.Ordernummer));
        skrivkopia(k, ordertryck().skrivplocksedel, u"Lagerkopia"_s, &r);
    }
    return !k.restordrar.isEmpty();
}

// A file the posting cannot stand without: one that could not be written stops the posting, which then
// rolls back whole and gives its number back.
void kravfil(const Utlamning& u) {
    if (!u.ok) throw DbFel(u.fel);
}

void aterstallEfterStation(Korning& k) {
    k.f.valjForsaljningstyp(k.s.stationstyp == u"Butik"_s ? Forsaljningstyp::Kontant
                                                          : Forsaljningstyp::Kredit);
    k.f.nyOrder();
}

// An order stored under no number could never be fetched again: without the order series (a new
// installation) the user is told where it is made and what was not done (ejGjort), and true is given.
bool utanOrdernummer(const Orderdokument& d, const QString& ejGjort) {
    if (!d.Ordernummer.trimmed().isEmpty()) return false;
    dialog::meddelande(NummerserieSaknas(serie::ordernummer).text() + u"\n\n"_s + ejGjort, meddelandetitel,
                       dialog::Ikon::Kritisk);
    return true;
}

// After a collective invoice the merge list's marks go; the invoice is done whatever happens here.
void tomSammanfogningslistan(const Session& s) {
    try {
        raderaspec(s);
    } catch (const DbFel& e) {
        visafel(u"Markeringarna i sammanfogningslistan kunde inte tas bort: "_s + meddelandetext(e));
    }
}

// The cart stored as the window's document: a delivery note under its number, or the order; the documents it
// replaces or takes out were taken out by the posting's first step. A company that does not invoice from
// delivery notes stores none. Gives the version stored; none when nothing was. Joins the caller's
// transaction.
std::optional<QString> sparaIVag(Session& s, Lagrattyp slag, const Postningshuvud& h, const Vagn& vagn,
                                 const std::optional<Handpenningrad>& hp) {
    const bool folj = slag == Lagrattyp::Foljesedel;
    if (folj && s.ftgfaktfolj != 1) return std::nullopt;
    if (folj) return sparafolje(s, h.Ordernummer, h, vagn);
    return sparaorder(s, h, vagn, hp);
}

// After a save the cart's rows live in the document it stored, which the window holds from now on as its own
// in the version saved: a later sale or save of the window replaces or takes out this one, only while no
// other workstation has finished or saved it.
void endastEgetHamtat(Orderdokument& d, Lagrattyp slag, const std::optional<QString>& sparad) {
    if (sparad) sparatEget(d.innehav, Lagrat{slag == Lagrattyp::Foljesedel, d.Ordernummer, *sparad});
}

// Before a number is taken or a copy printed: a road that may not be made from what the window holds is
// refused, and so is one whose stored documents another workstation has finished or saved since, or whose
// number is another's stored document, with the message its posting would give, so no paper goes out under a
// number the posting then gives back. The posting checks again for two finishing at once.
bool provat(const Session& s, const Forbrukning& f) {
    if (!f.vagran.isEmpty()) {
        dialog::meddelande(f.vagran, meddelandetitel, dialog::Ikon::Kritisk);
        return false;
    }
    try {
        const QString fel = provaFore(s, f);
        if (fel.isEmpty()) return true;
        dialog::meddelande(fel, meddelandetitel, dialog::Ikon::Kritisk);
    } catch (const DbFel& e) {
        dialog::meddelande(meddelandetext(e), u"Fel"_s, dialog::Ikon::Kritisk);
    }
    return false;
}

bool provat(Session& s, const Orderdokument& d, Vag vag) {
    const Lagrattyp slag = dokumentslag(d);
    Forbrukning f = forbrukning(d.innehav, vagval(d, vag, slag), foretagsval(s));
    // The number shown may be only the series' preview, which another workstation may have taken meanwhile:
    // where the road's rule takes a number of its own instead, the preview is not used, and the posting
    // checks the one taken. A number the clerk typed names the document the clerk means: another's stored
    // under it is refused wherever the number stands in the series.
    if (f.ledigt && !f.ledigt->foljesedel && !skrivetOrdernummer(d))
        if (const std::optional<Variant> v = nummerregel(s, d, vag, slag);
            v && tarOrdernummer(d, *v, hamtanummerserie(s, serie::ordernummer)))
            f.ledigt.reset();
    return provat(s, f);
}

std::optional<Handpenningrad> handpenning(const Session& s, const Orderdokument& d) {
    if (d.utskriftstyp != Utskriftstyp::Handpenning) return std::nullopt;
    const Money hp = lasbetalningsbox(d.HP).value_or(Money{});
    return Handpenningrad{hp, hp * s.momssatser[4], d.kortoption};
}

// Before a number is taken or a copy printed: a serial order's receipt or invoice moves the customer's period
// on from the one the window showed, so when another workstation has invoiced a period since, it is refused
// now with the message its posting would give. A window that showed none takes the period as it stands now.
// The posting checks again for two invoicing at once.
bool serieperiodenKvar(const Session& s, Orderdokument& d) {
    if (d.Ordertyp != u"Serie"_s) return true;
    if (d.utskriftstyp != Utskriftstyp::Faktura && d.utskriftstyp != Utskriftstyp::Rakning) return true;
    try {
        const std::optional<double> nu = lasSeriesenast(s, d.Kundnummer);
        if (!nu) return true;
        if (!d.seriesenast) d.seriesenast = nu;
        if (*d.seriesenast == *nu) return true;
        dialog::meddelande(serieperiodenBytt(d.Kundnummer, *nu), meddelandetitel, dialog::Ikon::Kritisk);
    } catch (const DbFel& e) {
        dialog::meddelande(meddelandetext(e), u"Fel"_s, dialog::Ikon::Kritisk);
    }
    return false;
}

// ------------------------------------------------------------------------------------------- roads

// The payment way is checked before the receipt number is taken; gives the number taken.
std::optional<int64_t> betalningOchKvittonummer(Korning& k) {
    if (!k.d.kontantbet && !k.d.kortoption) {
        dialog::meddelande(u"Obligatorisk 'Betalningssätt'!"_s, meddelandetitel, dialog::Ikon::Kritisk);
        k.f.fokusBetalningssatt();
        return std::nullopt;
    }
    const std::optional<int64_t> nr = tanummer(k.s, serie::rakningsnummer);
    if (nr) k.d.utskriftsnummer = *nr;
    return nr;
}

// One cash-book line per ticked payment way, cash first, each with the VAT its amount contains.
void kassaboksrader(Korning& k, int64_t nr, const QString& varref) {
    const double moms4 = k.s.momssatser[4];
    const QString nummer = QString::number(nr);
    if (k.d.kontantbet) {
        const Money b = lasbetalningsbox(k.d.kontantbelopp).value_or(Money{});
        kassabokreg(k.s, nummer, u"Kontant"_s, varref, b, b * moms4);
    }
    if (k.d.kortoption) {
        const Money b = lasbetalningsbox(k.d.kortbelopp).value_or(Money{});
        kassabokreg(k.s, nummer, u"Kort"_s, varref, b, b * moms4);
    }
}

void rakningsvag(Korning& k) {
    Orderdokument& d = k.d;
    Session& s = k.s;
    ordernummerregel(k, Vag::Rakning);
    const std::optional<int64_t> nr = betalningOchKvittonummer(k);
    if (!nr) return;

    const Vagn vagn = lasrader(s, d.efterOrdning);
    const bool kredit = d.forsaljningstyp == Forsaljningstyp::Kredit;
    Postningshuvud h = postningshuvud(s, d);
    if (kredit) h.Kreditdagar = 0;

    if (s.skrivarerakning == 99) {
        if (!godkannutlamning(skapaKXRfil(s, h, vagn, d.ipnummer))) {
            lamnatillbaka(s, serie::rakningsnummer, *nr);
            return;
        }
    } else {
        valjdokumentskrivare(s, s.skrivarerakning);
        for (int n = 1; n <= s.ftgantalkvitto; ++n) {
            const QString etikett = kopietext(n, u"Kundkopia"_s, u"Butikskopia "_s);
            bool skriven = true;
            if (kredit) {
                k.kreditdagar = u"0"_s;
                valjdokumentskrivare(s, s.skrivarefaktura);
                skriven = skrivkopia(k, ordertryck().skrivfaktura, etikett);
                if (skriven && s.harkvittorems == 1) {
                    d.bokaoppning = false;
                    oppnalada(s, d.bokaoppning, d.Varref);
                }
            } else {
                skriven = skrivkopia(
                    k, s.harkvittorems == 1 ? ordertryck().skrivkvittoremsa : ordertryck().skrivkontantkvitto,
                    etikett);
            }
            if (!skriven) {
                lamnatillbaka(s, serie::rakningsnummer, *nr);
                return;
            }
        }
    }

    const bool samman = k.slag == Lagrattyp::Sammanstallning;
    const bool ok = posta(k, h, vagn, [&] {
        kassaboksrader(k, *nr, h.Varref);
        bokorderfakt(s, h, vagn);
        arkiv(s, h, vagn);
        if (h.Ordertyp == u"Serie"_s) Uppdateraserien(s, h.Kundnummer, h.nsernr, h.seriesenast);
        lagerposta(s, Lagerdokument::Rakning, vagn, *nr);
    });
    if (!ok) {
        lamnatillbaka(s, serie::rakningsnummer, *nr);
        return;
    }
    visafel(sparaservicereg(s, h, vagn).fel);
    if (h.Ordertyp == u"Serie"_s) {
        k.f.nyttKlick();
        return;
    }
    aterstallEfterStation(k);
    if (samman) tomSammanfogningslistan(s);
}

// The second question's answer approves the rest of a serial run; a refusal ends the run.
bool fakturanGodkand(Session& s, const Orderdokument& d) {
    if (!d.seriefakt) return dialog::bekrafta(u"Godkänns fakturan ?"_s, u"Varning!"_s);
    if (s.seriegodkand == -1) return true;
    if (dialog::bekrafta(u"Godkänna fakturan och fortsätta serien utan flera frågor ?"_s, u"Varning!"_s)) {
        s.seriegodkand = -1;
        return true;
    }
    return false;
}

void avslutaSerie(Korning& k) {
    k.d.seriefakt = false;
    k.f.serienAvslutad();
    k.s.seriegodkand = 0;
}

void fakturavag(Korning& k) {
    Orderdokument& d = k.d;
    Session& s = k.s;
    valjdokumentskrivare(s, s.skrivarefaktura);
    const int dagar = kreditdagar(d);
    if (dagar == 0)
        dialog::meddelande(u"Kunden har inte kredit. Utskriften blir Kvitto"_s, meddelandetitel,
                           dialog::Ikon::Kritisk);
    const bool ombud = d.OmbFakt;
    QString serie;
    if (dagar == 0)
        serie = serie::rakningsnummer;
    else if (!ombud)
        serie = serie::fakturanummer;
    int64_t nr = 0;
    if (!serie.isEmpty()) {
        const std::optional<int64_t> taget = tanummer(s, serie);
        if (!taget) return;
        nr = *taget;
    }
    d.utskriftsnummer = nr;
    const QString tidigareOrdernummer = d.Ordernummer;
    const bool tidigareRantenummer = d.rantenummer;
    const std::optional<int64_t> ordernr = ordernummerregel(k, Vag::Faktura);

    const bool utskriven =
        specialversion::postgiro(s) ||
        kopior(k, ordertryck().skrivfaktura, ombud ? 1 : s.ftgantalfaktura, u"Original"_s, u"Kopia "_s);

    if (!utskriven || !fakturanGodkand(s, d)) {
        avslutaSerie(k);
        if (!serie.isEmpty()) lamnatillbaka(s, serie, nr);
        // The refused invoice's order goes back to the number it showed, unless someone took a later one.
        if (ordernr && lamnatillbaka(s, serie::ordernummer, *ordernr)) {
            d.Ordernummer = tidigareOrdernummer;
            d.egetOrdernummer.clear();
            d.rantenummer = tidigareRantenummer;
            k.f.visaOrdernummer();
        }
        return;
    }

    const Vagn vagn = lasrader(s, d.efterOrdning);
    const Postningshuvud h = postningshuvud(s, d);
    const bool bjurmark = !ombud && d.bjurmarkfil;
    const bool rantor = d.rantor;
    const bool aterkommande = h.Ordertyp == u"Återkommande"_s;
    const bool samman = k.slag == Lagrattyp::Sammanstallning;
    const bool restfinns = !restorder(vagn).empty();
    Vantandefil ombudsfil, fakturafil;
    const bool ok = posta(k, h, vagn, [&] {
        if (!ombud && !bjurmark) {
            if (dagar > 0) {
                sparakundres(s, h);
                bokorderfakt(s, h, vagn);
            } else {
                kassabokreg(s, QString::number(nr), d.kontantbet ? u"Kontant"_s : u"Kort"_s, h.Varref,
                            h.Totaltfalt, h.Momsfalt);
            }
            if (rantor) raderarantor(s, h.Kundnummer, d.laddadeRantor);
        }
        arkiv(s, h, vagn);
        if (h.Ordertyp == u"Serie"_s) {
            Uppdateraserien(s, h.Kundnummer, h.nsernr, h.seriesenast);
        } else if (aterkommande && !restfinns) {
            // The recurring order stays for its next turn and is stored again; the posting's first step has
            // checked that it is stored as the window fetched it. Its next turn delivers anew, so none of its
            // units counts as gone from the stock.
            Vagn nasta = vagn;
            for (Kundvagnsrad& rad : nasta)
                rad.utlevererat = 0;
            sparaIVag(s, k.slag, h, nasta, std::nullopt);
        }
        // An agent or EDIFACT invoice has no receivable: its file is the invoice, written before the commit.
        if (ombud) kravfil(forberedombudsfil(s, h, vagn, ombudsfil));
        if (bjurmark) kravfil(forberedbjurmarkfil(s, h, vagn, fakturafil));
        lagerposta(s, Lagerdokument::Faktura, vagn, nr);
    });
    if (!ok) {
        if (!serie.isEmpty()) lamnatillbaka(s, serie, nr);
        return;
    }
    if (ombud) visautlamning(ombudsfil.placera());
    if (bjurmark) visautlamning(fakturafil.placera());

    if (h.Ordertyp == u"Serie"_s) {
        k.f.nyttKlick();
        return;
    }
    // The back-order pick list shows the cart as it was invoiced, a merged order's its own rows.
    if (restordrarnasPlocksedlar(k)) {
        k.f.nyOrder();
        if (samman) tomSammanfogningslistan(s);
        return;
    }
    if (samman) {
        aterstallEfterStation(k);
        tomSammanfogningslistan(s);
        k.f.oppnaSammanstallning();
        return;
    }
    aterstallEfterStation(k);
}

void foljesedelvag(Korning& k) {
    Orderdokument& d = k.d;
    Session& s = k.s;
    if (kreditdagar(d) == 0) {
        dialog::meddelande(u"Kunden har inte kredit"_s, meddelandetitel, dialog::Ikon::Kritisk);
        return;
    }
    valjskrivareEllerFax(k, s.skrivarefoljesedel);

    const bool folj = k.slag == Lagrattyp::Foljesedel;
    const bool ny = d.nyorder;
    bool foljenummerTaget = false;
    auto taFoljenummer = [&]() -> bool {
        const std::optional<int64_t> nr = tanummer(s, serie::foljesedelnummer);
        if (!nr) return false;
        d.utskriftsnummer = *nr;
        foljenummerTaget = true;
        return true;
    };
    if (!folj && ny) {
        ordernummerregel(k, Vag::Foljesedel);
        if (!taFoljenummer()) return;
    } else if (s.ftgfaktfolj == 1) {
        // A note number typed but not fetched is no note of this window: it takes a number of its own
        // rather than replace the stored note of that number.
        if ((!folj && !ny) || (folj && !foljesedelLaddad(d))) {
            if (!taFoljenummer()) return;
        } else {
            d.utskriftsnummer = visatOrdernummer(d);
        }
    } else {
        ordernummerregel(k, Vag::Foljesedel);
        d.utskriftsnummer = visatOrdernummer(d);
    }
    // Where no note is stored, the order is: without a number for it nothing is printed.
    if (s.ftgfaktfolj != 1 &&
        utanOrdernummer(d, u"Följesedeln har inte skrivits ut och ordern har inte sparats."_s)) {
        if (foljenummerTaget) lamnatillbaka(s, serie::foljesedelnummer, d.utskriftsnummer);
        return;
    }
    const int64_t foljenr = d.utskriftsnummer;
    k.f.visaFoljesedelnummer(foljenr);

    if (!kopior(k, ordertryck().skrivfoljesedel, s.ftgantalfoljesedel, u"Butikskopia"_s, u"Kundkopia "_s,
                false)) {
        if (foljenummerTaget) lamnatillbaka(s, serie::foljesedelnummer, foljenr);
        return;
    }

    if (s.ftgfaktfolj == 1) ordernummerregel(k, Vag::Foljesedel);
    const Vagn vagn = lasrader(s, d.efterOrdning);
    const Postningshuvud h = postningshuvud(s, d);
    const bool ombud = d.OmbFakt;
    const bool ombudsorder = specialversion::gloson(s) || ombud;
    Vantandefil ombudsfil;
    const bool ok = posta(k, h, vagn, [&] {
        // The note is kept as a document of its own, or else its order as the note delivered it, each row
        // with what has left the stock, so that no later receipt, invoice or note draws it again.
        const Vagn levererad = efterLeverans(s, Lagerdokument::Foljesedel, vagn);
        if (s.ftgfaktfolj == 1) {
            sparafolje(s, QString::number(foljenr), h, levererad);
        } else {
            sparaorder(s, h, levererad);
            // The order stored as delivered keeps its rows' rests: it is the back order, under its number
            // and the window's header.
            if (!restorder(vagn).empty()) k.restordrar.append(Restorder{h, vagn});
        }
        if (ombudsorder) kravfil(forberedombudsfil(s, h, vagn, ombudsfil));
        lagerposta(s, Lagerdokument::Foljesedel, vagn, foljenr);
    });
    if (!ok) {
        if (foljenummerTaget) lamnatillbaka(s, serie::foljesedelnummer, foljenr);
        return;
    }
    if (ombudsorder) visautlamning(ombudsfil.placera());
    if (ombud) {
        k.f.nyOrder();
        return;
    }
    if (!k.restordrar.isEmpty()) {
        k.restmarkering = u"Rest"_s;
        valjdokumentskrivare(s, s.skrivarepacksedel);
        restordrarnasPlocksedlar(k);
        k.restmarkering.clear();
        aterstallEfterStation(k);
        return;
    }
    k.f.nyOrder();
}

// The order stored as the road left it; a failure keeps the order in the window.
bool sparaEfterUtskrift(Korning& k, const std::optional<Handpenningrad>& hp = std::nullopt,
                        const std::function<void()>& ocksa = {}) {
    const Vagn vagn = lasrader(k.s, k.d.efterOrdning);
    const Postningshuvud h = postningshuvud(k.s, k.d);
    std::optional<QString> sparad;
    const bool ok = posta(k, h, vagn, [&] {
        if (ocksa) ocksa();
        sparad = sparaIVag(k.s, k.slag, h, vagn, hp);
    });
    if (ok) endastEgetHamtat(k.d, k.slag, sparad);
    return ok;
}

void plocklistevag(Korning& k) {
    valjdokumentskrivare(k.s, k.s.skrivarepacksedel);
    ordernummerPaUtskrift(k);
    if (!skrivkopia(k, ordertryck().skrivplocksedel, u"Lagerkopia"_s)) return;
    if (sparaEfterUtskrift(k)) aterstallEfterStation(k);
}

void offertvag(Korning& k) {
    Orderdokument& d = k.d;
    Session& s = k.s;
    valjskrivareEllerFax(k, s.skrivarefoljesedel);
    ordernummerPaUtskrift(k);
    if (!skrivkopia(k, ordertryck().skrivoffert, u"Original"_s)) return;
    if (!specialversion::gloson(s)) {
        d.Ordertyp = u"Offert"_s;
        k.f.visaOrdertyp();
        sparaEfterUtskrift(k);
    } else if (d.Ordertyp == u"Offert"_s) {
        sparaEfterUtskrift(k);
    }
}

void orderbekraftelsevag(Korning& k) {
    Session& s = k.s;
    valjskrivareEllerFax(k, s.skrivarestandard);
    ordernummerPaUtskrift(k);
    if (!kopior(k,
                specialversion::virkmo(s) ? ordertryck().skrivfullorderbekraftelse
                                          : ordertryck().skrivorderbekraftelse,
                2, u"Original"_s, u"Kopia "_s))
        return;
    k.d.Ordertyp = u"Standard"_s;
    k.f.visaOrdertyp();
    sparaEfterUtskrift(k);
}

void handpenningvag(Korning& k) {
    Orderdokument& d = k.d;
    Session& s = k.s;
    valjdokumentskrivare(s, s.skrivarestandard);
    ordernummerregel(k, Vag::Handpenning);
    // The deposit is booked in the cash book by its payment way; without one it would not be booked.
    const std::optional<int64_t> nr = betalningOchKvittonummer(k);
    if (!nr) return;
    const std::optional<Handpenningrad> hp = handpenning(s, d);
    k.kreditdagar = u"0"_s;
    k.totalt = hp->hp;
    k.moms = hp->moms;
    if (!kopior(k, ordertryck().skrivfaktura, s.ftgantalfaktura, u"Original"_s, u"Kopia "_s)) {
        lamnatillbaka(s, serie::rakningsnummer, *nr);
        return;
    }

    const QString varref = d.Varref;
    const bool ok = sparaEfterUtskrift(k, hp, [&] { kassaboksrader(k, *nr, varref); });
    if (!ok) {
        lamnatillbaka(s, serie::rakningsnummer, *nr);
        return;
    }
    k.f.valjForsaljningstyp(Forsaljningstyp::Kontant);
}

// Keeps a second click out while a print or save runs (a message box of the road lets window events run).
// The buttons' enabled state is left alone: it follows the user's access rights and the window's mode.
class Upptagen {
public:
    explicit Upptagen(Orderdokument& d) : d_(d) { d_.fardigstalls = true; }
    ~Upptagen() { d_.fardigstalls = false; }
    Upptagen(const Upptagen&) = delete;
    Upptagen& operator=(const Upptagen&) = delete;

private:
    Orderdokument& d_;
};

} // namespace

QString nyttOrdernummer(const QString& skrivet, const QString& nytt) {
    return u"Ordern har fått nummer %2, nästa nummer i orderserien, och inte %1 som stod i rutan Nummer. "
           "Använd %2 när du söker ordern."_s.arg(skrivet.trimmed(), nytt.trimmed());
}

QString kopietext(int n, const QString& forsta, const QString& senare, bool numrerad) {
    if (n <= 1) return forsta;
    return numrerad ? senare + u' ' + QString::number(n - 1) : senare;
}

Ordertryck& ordertryck() {
    static Ordertryck t = [] {
        Ordertryck u;
        u.skrivfaktura = skrivfaktura;
        u.skrivfoljesedel = skrivfoljesedel;
        u.skrivkvittoremsa = skrivkvittoremsa;
        u.skrivkontantkvitto = skrivkontantkvitto;
        u.skrivplocksedel = skrivplocksedel;
        u.skrivoffert = skrivoffert;
        u.skrivorderbekraftelse = skrivorderbekraftelse;
        u.skrivfullorderbekraftelse = skrivfullorderbekraftelse;
        return u;
    }();
    return t;
}

std::function<void()>& ipostning() {
    static std::function<void()> f;
    return f;
}

// The print a road makes and the document's name, for the road the document's print type chooses;
// nothing for a print type without a road.
std::optional<std::pair<const Ordertryck::Tryck*, QString>> valtTryck(const Orderdokument& d,
                                                                      const Session& s) {
    const Ordertryck& t = ordertryck();
    switch (d.utskriftstyp) {
    case Utskriftstyp::Rakning:
        return std::pair{s.harkvittorems == 1 ? &t.skrivkvittoremsa : &t.skrivkontantkvitto, u"Kvittot"_s};
    case Utskriftstyp::Foljesedel:
        return std::pair{&t.skrivfoljesedel, u"Följesedeln"_s};
    case Utskriftstyp::Faktura:
    case Utskriftstyp::Handpenning:
        return std::pair{&t.skrivfaktura, u"Fakturan"_s};
    case Utskriftstyp::Plocklista:
        return std::pair{&t.skrivplocksedel, u"Plocksedeln"_s};
    case Utskriftstyp::Offert:
        return std::pair{&t.skrivoffert, u"Offerten"_s};
    case Utskriftstyp::Orderbekraftelse:
        return std::pair{specialversion::virkmo(s) ? &t.skrivfullorderbekraftelse : &t.skrivorderbekraftelse,
                         u"Orderbekräftelsen"_s};
    case Utskriftstyp::Ingen:
        break;
    }
    return std::nullopt;
}

void utskrift(Session& s, Orderdokument& d, Fardigstallningsfonster& f) {
    if (d.fardigstalls) return;
    Korning k{s, d, f};
    d.antalorderrader = antalrader(s);
    if (d.antalorderrader < 1) return;
    if (d.Varref.isEmpty()) {
        dialog::meddelande(u"Obligatorisk 'Vår referens'!"_s, meddelandetitel, dialog::Ikon::Kritisk);
        f.fokusVarref();
        return;
    }
    // Every payment box in use must hold an amount before any number is taken: the receipt, the cash book
    // and the deposit row all read the same amount.
    struct Box {
        bool anvands;
        const QString& text;
        Betalningsbox box;
        const char16_t* namn;
    } boxar[] = {
        {d.kontantbet, d.kontantbelopp, Betalningsbox::Kontant, u"Kontant"},
        {d.kortoption, d.kortbelopp, Betalningsbox::Kort, u"Kort"},
        {d.utskriftstyp == Utskriftstyp::Handpenning, d.HP, Betalningsbox::Handpenning, u"Handpenning"}};
    for (const Box& b : boxar) {
        if (!b.anvands || lasbetalningsbox(b.text)) continue;
        dialog::meddelande(
            u"\"%1\" i rutan %2 är inget belopp. Skriv beloppet i kronor, till exempel 125,50."_s.arg(
                b.text, QString::fromUtf16(b.namn)),
            meddelandetitel, dialog::Ikon::Kritisk);
        f.fokusBetalningsbox(b.box);
        return;
    }
    // A document whose print this installation does not have is not made at all: no number is taken and
    // nothing is saved or posted without its print.
    if (const auto tryck = valtTryck(d, s); tryck && !*tryck->first) {
        dialog::meddelande(tryck->second +
                               u" kan inte skrivas ut i denna version. Inget har numrerats, sparats "
                               u"eller bokförts."_s,
                           meddelandetitel, dialog::Ikon::Kritisk);
        return;
    }
    // An EDIFACT invoice whose settings its file cannot hold is refused before its number is taken: the file
    // is the invoice, and the posting would refuse it only after the copies were printed.
    if (d.utskriftstyp == Utskriftstyp::Faktura && d.bjurmarkfil && !d.OmbFakt)
        if (const QString fel = edifactinstallningsfel(s, lasedifactinstallningar(s)); !fel.isEmpty()) {
            dialog::meddelande(fel + u"\n\nInget har numrerats, sparats eller bokförts."_s, meddelandetitel,
                               dialog::Ikon::Kritisk);
            return;
        }
    if (!provat(s, d, vagFor(d.utskriftstyp))) return;
    if (!serieperiodenKvar(s, d)) return;
    Upptagen upptagen(d);
    Timglas timglas;
    f.avslutaRedigering();
    d.franutskrift = true;
    switch (d.utskriftstyp) {
    case Utskriftstyp::Rakning:
        rakningsvag(k);
        break;
    case Utskriftstyp::Foljesedel:
        foljesedelvag(k);
        break;
    case Utskriftstyp::Faktura:
        fakturavag(k);
        break;
    case Utskriftstyp::Plocklista:
        plocklistevag(k);
        break;
    case Utskriftstyp::Offert:
        offertvag(k);
        break;
    case Utskriftstyp::Orderbekraftelse:
        orderbekraftelsevag(k);
        break;
    case Utskriftstyp::Handpenning:
        handpenningvag(k);
        break;
    case Utskriftstyp::Ingen:
        break;
    }
}

void spara(Session& s, Orderdokument& d, Fardigstallningsfonster& f) {
    if (d.fardigstalls) return;
    f.avslutaRedigering();
    Upptagen upptagen(d);
    f.visaFramsteg(5);
    Korning k{s, d, f};
    const bool folj = k.slag == Lagrattyp::Foljesedel;
    // Before a number is taken: the save may be made from what the window holds, the documents it replaces
    // and takes out are still stored as this window fetched or saved them, and the number shown is no other
    // stored document. The save checks again under their save locks.
    if (!provat(s, d, Vag::Spara)) {
        f.visaFramsteg(0);
        return;
    }
    ordernummerregel(k, Vag::Spara);
    if (!folj && utanOrdernummer(d, u"Ordern har inte sparats."_s)) {
        f.visaFramsteg(0);
        return;
    }
    f.visaFramsteg(20);
    const Vagn vagn = lasrader(s, d.efterOrdning);
    const Postningshuvud h = postningshuvud(s, d);
    const std::optional<Handpenningrad> hp = handpenning(s, d);
    std::optional<QString> sparad;
    const bool ok = posta(
        k, Vag::Spara, h, vagn, [&] { sparad = sparaIVag(s, k.slag, h, vagn, hp); },
        folj ? u"Följesedeln kunde inte sparas: "_s : u"Ordern kunde inte sparas: "_s);
    if (ok) {
        endastEgetHamtat(d, k.slag, sparad);
        f.visaFramsteg(100);
    }
    f.visaFramsteg(0);
}

bool radera(Session& s, Orderdokument& d, Fardigstallningsfonster& f) {
    if (d.fardigstalls) return false;
    const Forbrukning fore = forbrukning(d.innehav, vagval(d, Vag::Radera, dokumentslag(d)), foretagsval(s));
    if (!provat(s, fore)) return false;
    const bool folj = fore.tasUt.front().foljesedel;
    if (!dialog::bekrafta(folj ? u"Vill du verkligen ta bort följesedeln ?"_s
                               : u"Vill du verkligen ta bort ordern ?"_s,
                          u"Varning!"_s))
        return false;
    Upptagen upptagen(d);
    Korning k{s, d, f};
    return posta(
        k, Vag::Radera, postningshuvud(s, d), Vagn{}, [] {},
        folj ? u"Följesedeln kunde inte tas bort: "_s : u"Ordern kunde inte tas bort: "_s);
}
