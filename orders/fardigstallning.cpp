#include "orders/fardigstallning.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/klientversion.h"
#include "core/nummerserie.h"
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
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString meddelandetitel = u"Meddelande"_s;

// The print of a copy and what the road needs to know between its steps.
struct Korning {
    Korning(Session& session, Orderdokument& dokument, Fardigstallningsfonster& fonster)
        : s(session), d(dokument), f(fonster) {}
    Session& s;
    Orderdokument& d;
    Fardigstallningsfonster& f;
    bool restfinns = false;
    QString restmarkering;
    // What the print shows instead of the window: the credit days "0" of a bill or deposit receipt, and
    // the deposit receipt's amount and VAT. The window itself keeps its values.
    std::optional<QString> kreditdagar;
    std::optional<Money> totalt, moms;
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
        dialog::meddelande(e.text(), meddelandetitel, dialog::Ikon::Kritisk);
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
// them never replaces the stored order that shares their number. Gives the number taken, if one was.
std::optional<int64_t> ordernummerregel(Korning& k, Variant v) {
    Orderdokument& d = k.d;
    const QString visad = d.Ordernummer.trimmed();
    if (!d.egetOrdernummer.isEmpty() && visad == d.egetOrdernummer) return std::nullopt;
    const std::optional<int64_t> nasta = hamtanummerserie(k.s, serie::ordernummer);
    if (!nasta) return std::nullopt;
    const double visat = textTal(visad);
    const bool ny = d.nyorder;
    const bool ta =
        v == Variant::A ? (ny && double(*nasta) >= visat) || d.rantenummer : ny || double(*nasta) <= visat;
    if (!ta) return std::nullopt;
    std::optional<int64_t> nr = tanummer(k.s, serie::ordernummer);
    if (!nr) return std::nullopt;
    d.Ordernummer = QString::number(*nr);
    d.egetOrdernummer = d.Ordernummer;
    // From here the window's document is the order of this number, which its invoice removes when stored.
    d.rantenummer = false;
    k.f.visaOrdernummer();
    const Orderlevadress& a = d.orderlevadress;
    if (!a.orderlevadress1.isEmpty() || !a.orderlevadress2.isEmpty() || !a.orderlevadress3.isEmpty()) {
        try {
            sparaorderlevadress(k.s, d.egetOrdernummer, a);
        } catch (const DbFel& e) {
            dialog::meddelande(u"Leveransadressen kunde inte sparas: "_s + e.text(), u"Fel"_s,
                               dialog::Ikon::Kritisk);
        }
    }
    return nr;
}

// The order's own number on the print: the order-number rule first, so a new order has one.
void ordernummerPaUtskrift(Korning& k) {
    ordernummerregel(k, Variant::A);
    k.d.utskriftsnummer = visatOrdernummer(k.d);
}

// The printer of a document that can go by telefax instead.
void valjskrivareEllerFax(Korning& k, int skrivare) {
    const bool fax = k.d.tillfax && k.s.skrivaretelefax > 0;
    valjdokumentskrivare(k.s, fax ? k.s.skrivaretelefax : skrivare);
}

// One copy through a print routine; a print that the program does not have prints nothing. False when the
// printer did not take the copy (the user has been told): the road then stops before it posts anything.
bool skrivkopia(Korning& k, const Ordertryck::Tryck& tryck, const QString& kopiatext) {
    if (!tryck) return true;
    Dokumenthuvud h = dokumenthuvud(k.d);
    h.kopiatext = kopiatext;
    h.restmarkering = k.restmarkering;
    if (k.kreditdagar) h.Kreditdagar = *k.kreditdagar;
    if (k.totalt) h.Totaltfalt = *k.totalt;
    if (k.moms) h.Momsfalt = *k.moms;
    Skrivare p(k.s);
    const Dokumentutfall u = tryck(k.s, p, h);
    if (u.restfinns) k.restfinns = true;
    return u.skriven;
}

bool kopior(Korning& k, const Ordertryck::Tryck& tryck, int antal, const QString& forsta,
            const QString& senare, bool numrerad = true) {
    for (int n = 1; n <= antal; ++n)
        if (!skrivkopia(k, tryck, kopietext(n, forsta, senare, numrerad))) return false;
    return true;
}

// The save locks of every stored document the posting or save may take out or store again (the fetched ones,
// the merged ones and the order under the window's number), taken first and in one order: two workstations
// whose carts share documents then wait for each other instead of taking them crosswise.
void lasLagrade(const Session& s, const Orderdokument& d) {
    QList<std::pair<bool, QString>> dokument;
    for (const Hamtatdokument& h : d.hamtade)
        dokument.append({h.foljesedel, lasordning(h.nummer.trimmed())});
    for (const QString& nr : d.sammanfogade.nummer)
        dokument.append({d.sammanfogade.foljesedlar, lasordning(nr.trimmed())});
    if (!d.Ordernummer.trimmed().isEmpty()) dokument.append({false, lasordning(d.Ordernummer.trimmed())});
    std::sort(dokument.begin(), dokument.end());
    dokument.erase(std::unique(dokument.begin(), dokument.end()), dokument.end());
    for (const auto& [foljesedel, nummer] : dokument)
        lasposten(s, foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s, nummer);
}

// How many times a posting runs whole when the server broke it off for meeting another workstation's.
constexpr int postningsforsok = 5;

// Runs the road's postings in one transaction. A failure rolls every one of them back and tells the user.
// When the server broke the transaction off for another workstation's posting on the same rows, nothing of it
// was kept, and it runs again whole; the steps may therefore run more than once, and do nothing but write to
// the database (and prepare files placed after the commit).
template <class F> bool posta(Session& s, const Orderdokument& d, F&& steg) {
    for (int forsok = 1;; ++forsok) {
        try {
            Transaktion t(s);
            lasLagrade(s, d);
            steg();
            if (ipostning()) ipostning()();
            t.commit();
            return true;
        } catch (const DbFel& e) {
            const bool omkor = omkorbar(e);
            if (omkor && forsok < postningsforsok) {
                // A short and growing pause, so the two do not meet again at once.
                QThread::msleep(unsigned(QRandomGenerator::global()->bounded(10, 40) * forsok));
                continue;
            }
            dialog::meddelande(
                u"Försäljningen kunde inte bokföras. Inget av den har sparats, och ordern finns kvar i "
                "fönstret.\n\n"_s +
                    (omkor ? u"Andra arbetsplatser bokförde samtidigt samma varor eller dokument, också vid "
                             "%1 nya försök. Försök igen om en stund."_s.arg(postningsforsok - 1)
                           : e.text()),
                u"Fel"_s, dialog::Ikon::Kritisk);
            return false;
        }
    }
}

void visafel(const QString& fel) {
    if (!fel.isEmpty()) dialog::meddelande(fel, u"Fel"_s, dialog::Ikon::Kritisk);
}

void visautlamning(const Utlamning& u) {
    if (!u.ok) visafel(u.fel);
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

// The other fetched documents whose rows the cart holds go with the document made from it; each must still
// be stored as the window fetched it, or the posting is refused whole rather than sell or store its rows
// twice or lose what another workstation saved.
void taUtOvriga(const Session& s, const Orderdokument& d) {
    for (const Hamtatdokument& h : ovrigaHamtade(d))
        tabortlagrat(s, h.foljesedel, h.nummer, true, h.version);
}

// The removal of the stored documents the sale was made from. The window's own: a delivery note only when the
// window loaded it, and no stored order when the cart holds interest lines fetched by their number, which
// share the order series. The document the window fetched must still be there: when another workstation has
// finished it since, the posting is refused whole rather than post it twice.
void raderaLagrat(Korning& k, const Postningshuvud& h, bool tabortFolje) {
    taUtOvriga(k.s, k.d);
    if (k.d.rantenummer) return;
    const bool folj = k.d.lagrattyp == Lagrattyp::Foljesedel;
    const std::optional<Hamtatdokument> egen = egetHamtat(k.d);
    const QString text =
        raderalagrat(k.s, h.Ordernummer, h.Ordertyp, folj, tabortFolje && foljesedelLaddad(k.d),
                     folj ? foljesedelLaddad(k.d) : orderLaddad(k.d),
                     egen ? std::optional<QString>(egen->version) : std::nullopt);
    if (!text.isEmpty()) k.f.visaLagratMeddelande(text);
}

// After a collective invoice the merge list's marks go; the invoice is done whatever happens here.
void tomSammanfogningslistan(const Session& s) {
    try {
        raderaspec(s);
    } catch (const DbFel& e) {
        visafel(u"Markeringarna i sammanfogningslistan kunde inte tas bort: "_s + e.text());
    }
}

// The save as the button and the roads call it: the order number has been handled, and the save joins the
// caller's transaction. hamtade: the save stores the cart the user fetched into; the fetched (or saved)
// document it replaces must still be stored as the window holds it (gone, another workstation has finished
// it, and stored again it would be finished twice; saved there since, that save would be lost), and the other
// fetched documents go, their rows now living in this one. Gives the version stored; none when nothing was.
std::optional<QString> sparaIVag(Session& s, const Orderdokument& d, const Postningshuvud& h,
                                 const Vagn& vagn, const std::optional<Handpenningrad>& hp, bool hamtade) {
    const bool folj = d.lagrattyp == Lagrattyp::Foljesedel;
    if (folj && s.ftgfaktfolj != 1) return std::nullopt;
    if (hamtade) {
        if (const std::optional<Hamtatdokument> egen = egetHamtat(d))
            tabortlagrat(s, egen->foljesedel, egen->nummer, true, egen->version);
        taUtOvriga(s, d);
    }
    if (folj) return sparafolje(s, h.Ordernummer, h, vagn);
    return sparaorder(s, h, vagn, hp);
}

// After a save the cart's rows live in the document it stored, which the window holds from now on as its own
// fetched document in the version saved: the other fetched documents are gone, and a later sale or save of
// the window replaces or takes out this one, only while no other workstation has finished or saved it.
void endastEgetHamtat(Orderdokument& d, const std::optional<QString>& sparad) {
    const std::optional<Hamtatdokument> egen = egetHamtat(d);
    d.hamtade.clear();
    if (sparad)
        lagghamtat(d, d.lagrattyp == Lagrattyp::Foljesedel, d.Ordernummer, *sparad);
    else if (egen)
        d.hamtade.append(*egen);
}

// The fetched documents the sale or save of the print type chosen takes out, each refused when it is gone:
// the window's own by the road's rule, and the others whenever the road stores or sells the cart.
QList<Hamtatdokument> forbrukas(const Session& s, const Orderdokument& d) {
    const bool folj = d.lagrattyp == Lagrattyp::Foljesedel;
    bool egen = false, ovriga = true;
    switch (d.utskriftstyp) {
    case Utskriftstyp::Rakning:
        egen = folj || !forblirLagrad(d.Ordertyp);
        break;
    case Utskriftstyp::Faktura:
        // A fetched note goes with its invoice whatever the session read of the company's setting; a
        // recurring order is stored again by it, replacing the version fetched.
        egen = folj || !forblirLagrad(d.Ordertyp) || d.Ordertyp == u"Återkommande"_s;
        break;
    case Utskriftstyp::Foljesedel:
        egen = ovriga = s.ftgfaktfolj == 1;
        break;
    case Utskriftstyp::Offert:
        if (specialversion::gloson(s) && d.Ordertyp != u"Offert"_s) return {};
        [[fallthrough]];
    case Utskriftstyp::Plocklista:
    case Utskriftstyp::Orderbekraftelse:
    case Utskriftstyp::Handpenning:
        egen = ovriga = !folj || s.ftgfaktfolj == 1;
        break;
    case Utskriftstyp::Ingen:
        return {};
    }
    QList<Hamtatdokument> ut;
    if (const std::optional<Hamtatdokument> e = egetHamtat(d); e && egen) ut.append(*e);
    if (ovriga) ut += ovrigaHamtade(d);
    return ut;
}

// The documents merged into a collective invoice go with the invoice.
bool sammanfogadeForbrukas(const Orderdokument& d) {
    return d.lagrattyp == Lagrattyp::Sammanstallning && d.utskriftstyp == Utskriftstyp::Faktura;
}

// Before a number is taken or a copy printed: a fetched document the sale or save would take out or replace
// that another workstation has finished or saved since is refused now, with the message its posting would
// give, so no paper goes out under a number the posting then gives back. The posting checks again for two
// finishing it at once.
bool somHamtade(const Session& s, const Orderdokument& d, const QList<Hamtatdokument>& dokument) {
    try {
        for (const Hamtatdokument& h : dokument) {
            const QString fel = lagratSomHamtat(s, h.foljesedel, h.nummer, h.version);
            if (fel.isEmpty()) continue;
            dialog::meddelande(fel, meddelandetitel, dialog::Ikon::Kritisk);
            return false;
        }
        if (!sammanfogadeForbrukas(d)) return true;
        const Sammanfogat& f = d.sammanfogade;
        for (const QString& nr : f.nummer) {
            const auto v = f.versioner.constFind(nr.trimmed());
            const QString fel = v != f.versioner.cend() ? lagratSomHamtat(s, f.foljesedlar, nr, *v)
                                : finnsLagrat(s, f.foljesedlar, nr) ? QString()
                                                                    : lagratBorta(f.foljesedlar, nr);
            if (fel.isEmpty()) continue;
            dialog::meddelande(fel + u" Gör om sammanställningen."_s, meddelandetitel, dialog::Ikon::Kritisk);
            return false;
        }
        return true;
    } catch (const DbFel& e) {
        dialog::meddelande(e.text(), u"Fel"_s, dialog::Ikon::Kritisk);
        return false;
    }
}

// What a sale made from an order does not deliver now stays stored as the back order under the order's
// number, of its own type, until it is fetched and sold in its turn; stored inside the sale's posting, after
// the order it came from was taken out, it stands or falls with the sale. A delivery note's back order was
// stored when the note was made, so the note's own sale stores none; a serial or recurring order stays
// stored as it is.
void lagraRestorder(const Korning& k, const Postningshuvud& h, const Vagn& vagn) {
    if (k.d.lagrattyp != Lagrattyp::Order || k.d.rantenummer || forblirLagrad(h.Ordertyp)) return;
    const Vagn rest = restorder(vagn);
    if (!rest.empty()) sparaorder(k.s, h, rest);
}

// A collective invoice of stored orders takes each merged order out whole; what it does not deliver now stays
// stored as the back order of the order it came from, under that order's number and type (the cart row
// carries both from the fetch). Merged delivery notes stored their back orders when they were made.
void lagraSammanfogadeRestordrar(const Session& s, const Orderdokument& d, const Postningshuvud& h,
                                 const Vagn& vagn) {
    if (d.sammanfogade.foljesedlar) return;
    const Resultat r = lokallasning(s, u"SELECT rowid AS id, Ordernummer, Ordertyp FROM kundvagn"_s);
    if (!r.ok()) throw DbFel(r.fel());
    QHash<qint64, std::pair<QString, QString>> fran;
    for (int i = 0; i < r.antal(); ++i)
        fran.insert(r.varde(i, 0).toLongLong(),
                    {r.text(i, u"Ordernummer"_s).trimmed(), r.text(i, u"Ordertyp"_s)});
    for (const QString& nr : d.sammanfogade.nummer) {
        Vagn rader;
        Postningshuvud o = h;
        o.Ordernummer = nr.trimmed();
        for (const Kundvagnsrad& v : vagn) {
            const auto f = fran.value(v.id);
            if (f.first != o.Ordernummer) continue;
            if (rader.empty() && !f.second.isEmpty()) o.Ordertyp = f.second;
            rader.push_back(v);
        }
        const Vagn rest = restorder(rader);
        if (!rest.empty()) sparaorder(s, o, rest);
    }
}

bool hamtadeFinnsKvar(const Session& s, const Orderdokument& d) {
    return somHamtade(s, d, forbrukas(s, d));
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
        dialog::meddelande(e.text(), u"Fel"_s, dialog::Ikon::Kritisk);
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
    ordernummerregel(k, Variant::A);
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

    const bool ok = posta(s, d, [&] {
        kassaboksrader(k, *nr, h.Varref);
        bokorderfakt(s, h, vagn);
        lagerposta(s, Lagerdokument::Rakning, vagn, *nr, d.lagrattyp == Lagrattyp::Foljesedel);
        arkiv(s, h, vagn);
        raderaLagrat(k, h, true);
        lagraRestorder(k, h, vagn);
        if (h.Ordertyp == u"Serie"_s) Uppdateraserien(s, h.Kundnummer, h.nsernr, h.seriesenast);
    });
    if (!ok) {
        lamnatillbaka(s, serie::rakningsnummer, *nr);
        return;
    }
    visafel(sparaservicereg(s, h, vagn).fel);
    if (h.Ordertyp == u"Serie"_s)
        k.f.nyttKlick();
    else
        aterstallEfterStation(k);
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
    std::optional<int64_t> ordernr;
    if (d.lagrattyp != Lagrattyp::Foljesedel) ordernr = ordernummerregel(k, Variant::B);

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
    const bool samman = d.lagrattyp == Lagrattyp::Sammanstallning;
    Vantandefil ombudsfil, fakturafil;
    const bool ok = posta(s, d, [&] {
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
        lagerposta(s, Lagerdokument::Faktura, vagn, nr);
        arkiv(s, h, vagn);
        // A fetched delivery note goes with its invoice whatever the session read of the company's setting at
        // login: left stored, it would be invoiced again.
        raderaLagrat(k, h, true);
        if (h.Ordertyp == u"Serie"_s) {
            Uppdateraserien(s, h.Kundnummer, h.nsernr, h.seriesenast);
        } else if (aterkommande) {
            // The recurring order stays for its next turn and is stored again: only while it is stored as the
            // window fetched it, or it would be invoiced twice, or brought back after it was deleted.
            if (const std::optional<Hamtatdokument> egen = egetHamtat(d); egen && !egen->foljesedel)
                provaLagrat(s, false, egen->nummer, egen->version);
            if (!k.restfinns) sparaIVag(s, d, h, vagn, std::nullopt, false);
        } else {
            lagraRestorder(k, h, vagn);
        }
        // The merged documents are invoiced now and taken out whole, a row left as a back order too: a
        // document left stored would be listed and invoiced again. A merged order's back order is stored
        // anew.
        if (samman) {
            tabortsamman(s, d.sammanfogade);
            lagraSammanfogadeRestordrar(s, d, h, vagn);
        }
        // An agent or EDIFACT invoice has no receivable: its file is the invoice, written before the commit.
        if (ombud) kravfil(forberedombudsfil(s, h, vagn, ombudsfil));
        if (bjurmark) kravfil(forberedbjurmarkfil(s, h, vagn, fakturafil));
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
    if (k.restfinns) {
        visafel(spararestorder(s, h, vagn).fel);
        // The back-order pick list shows the cart as it was invoiced, under the order's number.
        d.utskriftsnummer = visatOrdernummer(d);
        skrivkopia(k, ordertryck().skrivplocksedel, u"Lagerkopia"_s);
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

    const bool folj = d.lagrattyp == Lagrattyp::Foljesedel;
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
        ordernummerregel(k, Variant::A);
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
        ordernummerregel(k, Variant::B);
        d.utskriftsnummer = visatOrdernummer(d);
    }
    const int64_t foljenr = d.utskriftsnummer;
    k.f.visaFoljesedelnummer(foljenr);

    if (!kopior(k, ordertryck().skrivfoljesedel, s.ftgantalfoljesedel, u"Butikskopia"_s, u"Kundkopia "_s,
                false)) {
        if (foljenummerTaget) lamnatillbaka(s, serie::foljesedelnummer, foljenr);
        return;
    }

    if (s.ftgfaktfolj == 1) ordernummerregel(k, Variant::A);
    const Vagn vagn = lasrader(s, d.efterOrdning);
    const Postningshuvud h = postningshuvud(s, d);
    const bool ombud = d.OmbFakt;
    const bool ombudsorder = specialversion::gloson(s) || ombud;
    Vantandefil ombudsfil;
    const bool ok = posta(s, d, [&] {
        if (s.ftgfaktfolj == 1) {
            // The fetched note stored again under its number must still be there: gone, it has been invoiced
            // on another workstation, and stored again it would be invoiced twice.
            const std::optional<Hamtatdokument> egen = egetHamtat(d);
            const std::optional<QString> version =
                egen ? std::optional<QString>(egen->version) : std::nullopt;
            if (folj && foljesedelLaddad(d) && QString::number(foljenr) == h.Ordernummer)
                tabortlagrat(s, true, h.Ordernummer, true, version);
            sparafolje(s, QString::number(foljenr), h, vagn);
            if (d.lagrattyp == Lagrattyp::Order)
                tabortlagrat(s, false, h.Ordernummer, orderLaddad(d), version);
            taUtOvriga(s, d);
            lagraRestorder(k, h, vagn);
        }
        lagerposta(s, Lagerdokument::Foljesedel, vagn, foljenr, folj);
        if (ombudsorder) kravfil(forberedombudsfil(s, h, vagn, ombudsfil));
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
    if (k.restfinns) {
        visafel(spararestorder(s, h, vagn).fel);
        k.restmarkering = u"Rest"_s;
        d.utskriftsnummer = visatOrdernummer(d);
        valjdokumentskrivare(s, s.skrivarepacksedel);
        skrivkopia(k, ordertryck().skrivplocksedel, u"Lagerkopia"_s);
        k.restmarkering.clear();
        k.restfinns = false;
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
    const bool ok = posta(k.s, k.d, [&] {
        if (ocksa) ocksa();
        sparad = sparaIVag(k.s, k.d, h, vagn, hp, true);
    });
    if (ok) endastEgetHamtat(k.d, sparad);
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
    ordernummerregel(k, Variant::A);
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
    if (!hamtadeFinnsKvar(s, d)) return;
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
    const bool folj = d.lagrattyp == Lagrattyp::Foljesedel;
    if (folj && s.ftgfaktfolj == 1 && !foljesedelLaddad(d)) {
        dialog::meddelande(
            u"Följesedel %1 är inte hämtad i fönstret och har inte sparats. Hämta följesedeln med "
            "Enter i rutan Ordernummer innan du ändrar och sparar den."_s.arg(d.Ordernummer.trimmed()),
            meddelandetitel, dialog::Ikon::Kritisk);
        f.visaFramsteg(0);
        return;
    }
    // A company that does not invoice from delivery notes stores none.
    if (folj && s.ftgfaktfolj != 1) {
        f.visaFramsteg(0);
        return;
    }
    // Before a number is taken: the documents the save replaces and takes out are still stored as this
    // window fetched or saved them. The save checks again under their save locks.
    QList<Hamtatdokument> ersatts = ovrigaHamtade(d);
    if (const std::optional<Hamtatdokument> egen = egetHamtat(d)) ersatts.prepend(*egen);
    if (!somHamtade(s, d, ersatts)) {
        f.visaFramsteg(0);
        return;
    }
    // Interest lines fetched by their number take a number of their own also after a print run that took none
    // (a refused invoice), rather than be stored over the order of their number.
    if (!folj && (!d.franutskrift || d.rantenummer)) {
        Korning k{s, d, f};
        ordernummerregel(k, Variant::A);
    }
    // An order stored under no number could never be fetched again: without the order series (a new
    // installation) the user is told where it is made, and nothing is stored.
    if (!folj && d.Ordernummer.trimmed().isEmpty()) {
        dialog::meddelande(NummerserieSaknas(serie::ordernummer).text() + u"\n\nOrdern har inte sparats."_s,
                           meddelandetitel, dialog::Ikon::Kritisk);
        f.visaFramsteg(0);
        return;
    }
    f.visaFramsteg(20);
    try {
        Transaktion t(s);
        lasLagrade(s, d);
        const std::optional<QString> sparad =
            sparaIVag(s, d, postningshuvud(s, d), lasrader(s, d.efterOrdning), handpenning(s, d), true);
        t.commit();
        endastEgetHamtat(d, sparad);
        f.visaFramsteg(100);
    } catch (const DbFel& e) {
        dialog::meddelande((folj ? u"Följesedeln kunde inte sparas: "_s : u"Ordern kunde inte sparas: "_s) +
                               e.text(),
                           u"Fel"_s, dialog::Ikon::Kritisk);
    }
    f.visaFramsteg(0);
}
