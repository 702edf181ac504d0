#include "orders/fonster/fardigstallning.h"

#include "core/bokorder.h"
#include "core/databas.h"
#include "core/dialoger.h"
#include "core/fonster/fonster.h"
#include "core/nummerserie.h"
#include "core/specialversion.h"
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
#include "orders/fonster/kundvagnsmodell.h"
#include "orders/fonster/orderreg.h"
#include "orders/fonster/orderregkrokar.h"
#include "orders/kassalada.h"
#include "orders/kundres.h"
#include "orders/kxr.h"
#include "orders/lager.h"
#include "orders/lokalfiler.h"
#include "orders/ombud.h"
#include "orders/ordermottagare.h"
#include "orders/sparaorder.h"
#include "orders/stadning.h"
#include "printing/skrivare.h"
#include "printing/utskriftsenhet.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

const QString meddelandetitel = u"Meddelande"_s;

// The print of a copy and what the road needs to know between its steps.
struct Korning {
    Korning(Orderreg& fonster, Session& session) : o(fonster), s(session) {}
    Orderreg& o;
    Session& s;
    bool restfinns = false;
    QString restmarkering;
    // What the print shows instead of the window: the credit days "0" of a bill or deposit receipt, and
    // the deposit receipt's amount and VAT. The window itself keeps its values.
    std::optional<QString> kreditdagar;
    std::optional<Money> totalt, moms;
};

int kreditdagar(Orderreg& o) {
    return int(textTal(o.Kreditdagar->currentText()));
}

// The number printed on the copies: the window keeps it, the prints and postings read it from there.
void sattUtskriftsnummer(Orderreg& o, int64_t nummer) {
    o.utskriftsnummer = nummer;
}
int64_t visatOrdernummer(Orderreg& o) {
    return int64_t(textTal(o.Ordernummer->text()));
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
// already took a number in this window keeps that one. Gives the number taken, if one was.
std::optional<int64_t> ordernummerregel(Korning& k, Variant v) {
    Orderreg& o = k.o;
    const QString visad = o.Ordernummer->text().trimmed();
    if (!o.egetOrdernummer.isEmpty() && visad == o.egetOrdernummer) return std::nullopt;
    const std::optional<int64_t> nasta = hamtanummerserie(k.s, serie::ordernummer);
    if (!nasta) return std::nullopt;
    const double visat = textTal(visad);
    const bool ny = o.nyorderflagga == -1;
    const bool ta = v == Variant::A ? ny && double(*nasta) >= visat : ny || double(*nasta) <= visat;
    if (!ta) return std::nullopt;
    std::optional<int64_t> nr = tanummer(k.s, serie::ordernummer);
    if (!nr) return std::nullopt;
    o.Ordernummer->setText(QString::number(*nr));
    o.egetOrdernummer = o.Ordernummer->text();
    const Orderlevadress& a = o.orderlevadress;
    if (!a.orderlevadress1.isEmpty() || !a.orderlevadress2.isEmpty() || !a.orderlevadress3.isEmpty()) {
        try {
            sparaorderlevadress(k.s, o.egetOrdernummer, a);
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
    sattUtskriftsnummer(k.o, visatOrdernummer(k.o));
}

// The printer of a document that can go by telefax instead.
void valjskrivareEllerFax(Korning& k, int skrivare) {
    const bool fax = k.o.tillfaxoption->isChecked() && k.s.skrivaretelefax > 0;
    valjdokumentskrivare(k.s, fax ? k.s.skrivaretelefax : skrivare);
}

// One copy through a print routine; a print that the program does not have prints nothing. False when the
// printer did not take the copy (the user has been told): the road then stops before it posts anything.
bool skrivkopia(Korning& k, const Ordertryck::Tryck& tryck, const QString& kopiatext) {
    if (!tryck) return true;
    Dokumenthuvud h = dokumenthuvud(k.o);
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

// Runs the road's postings in one transaction. A failure rolls every one of them back and tells the user.
template <class F> bool posta(Session& s, F&& steg) {
    try {
        Transaktion t(s);
        steg();
        if (ipostning()) ipostning()();
        t.commit();
        return true;
    } catch (const DbFel& e) {
        dialog::meddelande(
            u"Försäljningen kunde inte bokföras. Inget av den har sparats, och ordern finns kvar i "
            "fönstret.\n\n"_s +
                e.text(),
            u"Fel"_s, dialog::Ikon::Kritisk);
        return false;
    }
}

void visafel(const QString& fel) {
    if (!fel.isEmpty()) dialog::meddelande(fel, u"Fel"_s, dialog::Ikon::Kritisk);
}

void visautlamning(const Utlamning& u) {
    if (!u.ok) visafel(u.fel);
}

// The sale type's set-up runs when it is chosen, also when it was chosen already.
void valjforsaljningstyp(Orderreg& o, bool kontant) {
    QRadioButton* b = kontant ? o.Kontantoption : o.Kreditoption;
    if (b->isChecked()) {
        if (kontant)
            o.Kontantoption_Click();
        else
            o.Kreditoption_Click();
    } else {
        b->setChecked(true);
    }
}

void aterstallEfterStation(Korning& k) {
    valjforsaljningstyp(k.o, k.s.stationstyp == u"Butik"_s);
    k.o.nollaorder();
}

// The removal of the stored document the window holds.
void raderaLagrat(Korning& k, const Postningshuvud& h, bool tabortFolje) {
    const QString text =
        raderalagrat(k.s, h.Ordernummer, h.Ordertyp, k.o.FoljOption->isChecked(), tabortFolje);
    if (!text.isEmpty()) k.o.felmed->setText(text);
}

// The save as the roads call it: the order number has been handled by the road, and the save joins the
// road's transaction.
void sparaIVag(Orderreg& o, const Postningshuvud& h, const Vagn& vagn,
               const std::optional<Handpenningrad>& hp) {
    Session& s = o.session();
    if (o.FoljOption->isChecked()) {
        if (s.ftgfaktfolj == 1) sparafolje(s, h.Ordernummer, h, vagn);
        return;
    }
    sparaorder(s, h, vagn, hp);
}

std::optional<Handpenningrad> handpenning(Orderreg& o) {
    if (!o.Handpenningoption->isChecked()) return std::nullopt;
    const Money hp = lasbetalningsbox(o.HP->text()).value_or(Money{});
    return Handpenningrad{hp, hp * o.session().momssatser[4], o.kortoption->isChecked()};
}

// ------------------------------------------------------------------------------------------- roads

// The payment way is checked before the receipt number is taken; gives the number taken.
std::optional<int64_t> betalningOchKvittonummer(Korning& k) {
    Orderreg& o = k.o;
    if (!o.kontantbet->isChecked() && !o.kortoption->isChecked()) {
        dialog::meddelande(u"Obligatorisk 'Betalningssätt'!"_s, meddelandetitel, dialog::Ikon::Kritisk);
        o.kontantbet->setFocus();
        return std::nullopt;
    }
    const std::optional<int64_t> nr = tanummer(k.s, serie::rakningsnummer);
    if (nr) sattUtskriftsnummer(o, *nr);
    return nr;
}

// One cash-book line per ticked payment way, cash first, each with the VAT its amount contains.
void kassaboksrader(Korning& k, int64_t nr, const QString& varref) {
    Orderreg& o = k.o;
    const double moms4 = k.s.momssatser[4];
    const QString nummer = QString::number(nr);
    if (o.kontantbet->isChecked()) {
        const Money b = lasbetalningsbox(o.kontantbelopp->text()).value_or(Money{});
        kassabokreg(k.s, nummer, u"Kontant"_s, varref, b, b * moms4);
    }
    if (o.kortoption->isChecked()) {
        const Money b = lasbetalningsbox(o.kortbelopp->text()).value_or(Money{});
        kassabokreg(k.s, nummer, u"Kort"_s, varref, b, b * moms4);
    }
}

void rakningsvag(Korning& k) {
    Orderreg& o = k.o;
    Session& s = k.s;
    ordernummerregel(k, Variant::A);
    const std::optional<int64_t> nr = betalningOchKvittonummer(k);
    if (!nr) return;

    const Vagn vagn = lasrader(s, o.Data1->efterOrdning());
    const bool kredit = o.Kreditoption->isChecked();
    Postningshuvud h = postningshuvud(o);
    if (kredit) h.Kreditdagar = 0;

    if (s.skrivarerakning == 99) {
        if (!godkannutlamning(skapaKXRfil(s, h, vagn, o.ipnummer))) {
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
                    o.bokaoppning = u"NEJ"_s;
                    oppnalada(s, o.bokaoppning, o.Varref->text());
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

    const bool ok = posta(s, [&] {
        kassaboksrader(k, *nr, h.Varref);
        bokorderfakt(s, h, vagn);
        lagerposta(s, Lagerdokument::Rakning, vagn, *nr, o.FoljOption->isChecked());
        arkiv(s, h, vagn);
        raderaLagrat(k, h, true);
        if (h.Ordertyp == u"Serie"_s) Uppdateraserien(s, h.Kundnummer, h.nsernr);
    });
    if (!ok) {
        lamnatillbaka(s, serie::rakningsnummer, *nr);
        return;
    }
    visafel(sparaservicereg(s, h, vagn).fel);
    if (h.Ordertyp == u"Serie"_s)
        o.nolla_Click();
    else
        aterstallEfterStation(k);
}

// The second question's answer approves the rest of a serial run; a refusal ends the run.
bool fakturanGodkand(Orderreg& o) {
    Session& s = o.session();
    if (!o.seriefaktVarde) return dialog::bekrafta(u"Godkänns fakturan ?"_s, u"Varning!"_s);
    if (s.seriegodkand == -1) return true;
    if (dialog::bekrafta(u"Godkänna fakturan och fortsätta serien utan flera frågor ?"_s, u"Varning!"_s)) {
        s.seriegodkand = -1;
        return true;
    }
    return false;
}

void avslutaSerie(Orderreg& o) {
    o.seriefaktVarde = false;
    if (o.Seriefakt->isCheckable()) o.Seriefakt->setChecked(false);
    o.session().seriegodkand = 0;
}

// Which source documents the collective-invoicing window merged.
std::pair<bool, bool> sammanval(Session& s) {
    const auto* w = dynamic_cast<const Sammanfogningsval*>(oppetFonster(u"Ordersamman"_s, s));
    if (!w) return {false, false};
    return {w->standardorder(), w->standardfoljesedlar()};
}

void fakturavag(Korning& k) {
    Orderreg& o = k.o;
    Session& s = k.s;
    valjdokumentskrivare(s, s.skrivarefaktura);
    const int dagar = kreditdagar(o);
    if (dagar == 0)
        dialog::meddelande(u"Kunden har inte kredit. Utskriften blir Kvitto"_s, meddelandetitel,
                           dialog::Ikon::Kritisk);
    const bool ombud = o.OmbFakt->isChecked();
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
    sattUtskriftsnummer(o, nr);
    const QString tidigareOrdernummer = o.Ordernummer->text();
    std::optional<int64_t> ordernr;
    if (!o.FoljOption->isChecked()) ordernr = ordernummerregel(k, Variant::B);

    const bool utskriven =
        specialversion::postgiro(s) ||
        kopior(k, ordertryck().skrivfaktura, ombud ? 1 : s.ftgantalfaktura, u"Original"_s, u"Kopia "_s);

    if (!utskriven || !fakturanGodkand(o)) {
        avslutaSerie(o);
        if (!serie.isEmpty()) lamnatillbaka(s, serie, nr);
        // The refused invoice's order goes back to the number it showed, unless someone took a later one.
        if (ordernr && lamnatillbaka(s, serie::ordernummer, *ordernr)) {
            o.Ordernummer->setText(tidigareOrdernummer);
            o.egetOrdernummer.clear();
        }
        return;
    }

    const Vagn vagn = lasrader(s, o.Data1->efterOrdning());
    const Postningshuvud h = postningshuvud(o);
    const bool bjurmark = !ombud && o.bjurmarkfil->isChecked();
    const bool rantor = o.rantor->text() == u"Räntor"_s;
    const bool aterkommande = h.Ordertyp == u"Återkommande"_s;
    const bool samman = o.SammanOption->isChecked();
    const std::pair<bool, bool> sammanfogat = sammanval(s);
    const bool ok = posta(s, [&] {
        if (!ombud && !bjurmark) {
            if (dagar > 0) {
                sparakundres(s, h);
                bokorderfakt(s, h, vagn);
            } else {
                kassabokreg(s, QString::number(nr), o.kontantbet->isChecked() ? u"Kontant"_s : u"Kort"_s,
                            h.Varref, h.Totaltfalt, h.Momsfalt);
            }
            if (rantor) raderarantor(s, h.Kundnummer, o.laddadeRantor);
        }
        lagerposta(s, Lagerdokument::Faktura, vagn, nr);
        arkiv(s, h, vagn);
        raderaLagrat(k, h, s.ftgfaktfolj == 1);
        if (h.Ordertyp == u"Serie"_s) {
            Uppdateraserien(s, h.Kundnummer, h.nsernr);
        } else if (!k.restfinns) {
            if (aterkommande) sparaIVag(o, h, vagn, std::nullopt);
            if (o.OrdOption->isChecked() && !aterkommande) raderaorder(s, h.Ordernummer);
            if (samman) tabortsamman(s, sammanfogat.first, sammanfogat.second);
        }
    });
    if (!ok) {
        if (!serie.isEmpty()) lamnatillbaka(s, serie, nr);
        return;
    }
    if (ombud) visautlamning(skapaombudsfil(s, h, vagn));
    if (bjurmark) visautlamning(skapabjurmarkfil(s, h, vagn));

    if (h.Ordertyp == u"Serie"_s) {
        o.nolla_Click();
        return;
    }
    if (k.restfinns) {
        visafel(spararestorder(s, h, vagn).fel);
        // The back-order pick list shows the cart as it was invoiced, under the order's number.
        sattUtskriftsnummer(o, visatOrdernummer(o));
        skrivkopia(k, ordertryck().skrivplocksedel, u"Lagerkopia"_s);
        o.nollaorder();
        return;
    }
    if (samman) {
        aterstallEfterStation(k);
        try {
            raderaspec(s);
        } catch (const DbFel& e) {
            // The invoice is done; only the merge list's marks are left, and the user should know.
            visafel(u"Markeringarna i sammanfogningslistan kunde inte tas bort: "_s + e.text());
        }
        oppnaFonster(u"Ordersamman"_s, s);
        return;
    }
    aterstallEfterStation(k);
}

void foljesedelvag(Korning& k) {
    Orderreg& o = k.o;
    Session& s = k.s;
    if (kreditdagar(o) == 0) {
        dialog::meddelande(u"Kunden har inte kredit"_s, meddelandetitel, dialog::Ikon::Kritisk);
        return;
    }
    valjskrivareEllerFax(k, s.skrivarefoljesedel);

    const bool folj = o.FoljOption->isChecked();
    const bool ny = o.nyorderflagga != 0;
    bool foljenummerTaget = false;
    auto taFoljenummer = [&]() -> bool {
        const std::optional<int64_t> nr = tanummer(s, serie::foljesedelnummer);
        if (!nr) return false;
        sattUtskriftsnummer(o, *nr);
        foljenummerTaget = true;
        return true;
    };
    if (!folj && ny) {
        ordernummerregel(k, Variant::A);
        if (!taFoljenummer()) return;
    } else if (s.ftgfaktfolj == 1) {
        if (!folj && !ny) {
            if (!taFoljenummer()) return;
        } else {
            sattUtskriftsnummer(o, visatOrdernummer(o));
        }
    } else {
        ordernummerregel(k, Variant::B);
        sattUtskriftsnummer(o, visatOrdernummer(o));
    }
    const int64_t foljenr = o.utskriftsnummer;
    o.fnummer->setText(QString::number(foljenr));

    if (!kopior(k, ordertryck().skrivfoljesedel, s.ftgantalfoljesedel, u"Butikskopia"_s, u"Kundkopia "_s,
                false)) {
        if (foljenummerTaget) lamnatillbaka(s, serie::foljesedelnummer, foljenr);
        return;
    }

    if (s.ftgfaktfolj == 1) ordernummerregel(k, Variant::A);
    const Vagn vagn = lasrader(s, o.Data1->efterOrdning());
    const Postningshuvud h = postningshuvud(o);
    const bool ok = posta(s, [&] {
        if (s.ftgfaktfolj == 1) {
            sparafolje(s, QString::number(foljenr), h, vagn);
            if (o.OrdOption->isChecked()) raderaorder(s, h.Ordernummer);
        }
        lagerposta(s, Lagerdokument::Foljesedel, vagn, foljenr, folj);
    });
    if (!ok) {
        if (foljenummerTaget) lamnatillbaka(s, serie::foljesedelnummer, foljenr);
        return;
    }
    const bool ombud = o.OmbFakt->isChecked();
    if (specialversion::gloson(s) || ombud) visautlamning(skapaombudsfil(s, h, vagn));
    if (ombud) {
        o.nollaorder();
        return;
    }
    if (k.restfinns) {
        visafel(spararestorder(s, h, vagn).fel);
        k.restmarkering = u"Rest"_s;
        sattUtskriftsnummer(o, visatOrdernummer(o));
        valjdokumentskrivare(s, s.skrivarepacksedel);
        skrivkopia(k, ordertryck().skrivplocksedel, u"Lagerkopia"_s);
        k.restmarkering.clear();
        k.restfinns = false;
        aterstallEfterStation(k);
        return;
    }
    o.nollaorder();
}

// The order stored as the road left it; a failure keeps the order in the window.
bool sparaEfterUtskrift(Korning& k, const std::optional<Handpenningrad>& hp = std::nullopt,
                        const std::function<void()>& ocksa = {}) {
    const Vagn vagn = lasrader(k.s, k.o.Data1->efterOrdning());
    const Postningshuvud h = postningshuvud(k.o);
    return posta(k.s, [&] {
        if (ocksa) ocksa();
        sparaIVag(k.o, h, vagn, hp);
    });
}

void plocklistevag(Korning& k) {
    valjdokumentskrivare(k.s, k.s.skrivarepacksedel);
    ordernummerPaUtskrift(k);
    if (!skrivkopia(k, ordertryck().skrivplocksedel, u"Lagerkopia"_s)) return;
    if (sparaEfterUtskrift(k)) aterstallEfterStation(k);
}

void offertvag(Korning& k) {
    Orderreg& o = k.o;
    Session& s = k.s;
    valjskrivareEllerFax(k, s.skrivarefoljesedel);
    ordernummerPaUtskrift(k);
    if (!skrivkopia(k, ordertryck().skrivoffert, u"Original"_s)) return;
    if (!specialversion::gloson(s)) {
        o.Ordertyp->setEditText(u"Offert"_s);
        sparaEfterUtskrift(k);
    } else if (o.Ordertyp->currentText() == u"Offert"_s) {
        sparaEfterUtskrift(k);
    }
}

void orderbekraftelsevag(Korning& k) {
    Orderreg& o = k.o;
    Session& s = k.s;
    valjskrivareEllerFax(k, s.skrivarestandard);
    ordernummerPaUtskrift(k);
    if (!kopior(k,
                specialversion::virkmo(s) ? ordertryck().skrivfullorderbekraftelse
                                          : ordertryck().skrivorderbekraftelse,
                2, u"Original"_s, u"Kopia "_s))
        return;
    o.Ordertyp->setEditText(u"Standard"_s);
    sparaEfterUtskrift(k);
}

void handpenningvag(Korning& k) {
    Orderreg& o = k.o;
    Session& s = k.s;
    valjdokumentskrivare(s, s.skrivarestandard);
    ordernummerregel(k, Variant::A);
    // The deposit is booked in the cash book by its payment way; without one it would not be booked.
    const std::optional<int64_t> nr = betalningOchKvittonummer(k);
    if (!nr) return;
    const std::optional<Handpenningrad> hp = handpenning(o);
    k.kreditdagar = u"0"_s;
    k.totalt = hp->hp;
    k.moms = hp->moms;
    if (!kopior(k, ordertryck().skrivfaktura, s.ftgantalfaktura, u"Original"_s, u"Kopia "_s)) {
        lamnatillbaka(s, serie::rakningsnummer, *nr);
        return;
    }

    const QString varref = o.Varref->text();
    const bool ok = sparaEfterUtskrift(k, hp, [&] { kassaboksrader(k, *nr, varref); });
    if (!ok) {
        lamnatillbaka(s, serie::rakningsnummer, *nr);
        return;
    }
    valjforsaljningstyp(o, true);
}

// Writes a cell still being edited in the grid to the cart, so the save reads what the user sees.
void avslutaRedigering(Orderreg& o) {
    QWidget* f = QApplication::focusWidget();
    if (!f || f == o.orderrader || !o.orderrader->isAncestorOf(f)) return;
    QAbstractItemDelegate* d = o.orderrader->itemDelegate();
    emit d->commitData(f);
    emit d->closeEditor(f, QAbstractItemDelegate::NoHint);
}

// Keeps a second click out while a print or save runs (a message box of the road lets window events run).
// The buttons' enabled state is left alone: it follows the user's access rights and the window's mode.
class Upptagen {
public:
    explicit Upptagen(Orderreg& o) : o_(o) { o_.fardigstalls = true; }
    ~Upptagen() { o_.fardigstalls = false; }
    Upptagen(const Upptagen&) = delete;
    Upptagen& operator=(const Upptagen&) = delete;

private:
    Orderreg& o_;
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

void kopplafardigstallning() {
    orderregkrokar().utskrift = [](Orderreg& o) { utskrift(o); };
    orderregkrokar().spara = [](Orderreg& o) { spara(o); };
}

Postningshuvud postningshuvud(Orderreg& o) {
    Session& s = o.session();
    Postningshuvud h;
    h.utskriftsnummer = o.utskriftsnummer;
    h.rakning = o.Rakningoption->isChecked();
    h.Ordernummer = o.Ordernummer->text().trimmed();
    h.Kundnummer = o.Kundnummer->text();
    h.Kundnamn = o.Kundnamn->text();
    h.Adress1 = o.Adress1->text();
    h.Adress2 = o.Adress2->text();
    h.Postnummer = o.Postnummer->text();
    h.Ort = o.Ort->text();
    h.Land = o.Land->text();
    h.Erref = o.Erref->text();
    h.Ertordernr = o.Ertordernr->text();
    h.Markning = o.Markning->text();
    h.Varref = o.Varref->text();
    h.Leveransvilkor = o.Leveransvilkor->currentText();
    h.Leveranssatt = o.Leveranssatt->currentText();
    h.Ordertyp = o.Ordertyp->currentText();
    h.levdatum = o.levdatum->text();
    h.Kreditdagar = kreditdagar(o);
    h.Momstyp = int(textTal(o.Momstyp->currentText()));
    h.exrabatt = textTal(o.exrabatt->text());
    h.nsernr = o.nsernr->text();
    h.foljesedelnr = o.foljesedelnr;
    h.Ordersummafalt = Money::franText(o.Ordersummafalt->text());
    h.Momsfalt = Money::franText(o.Momsfalt->text());
    h.Totaltfalt = Money::franText(o.Totaltfalt->text());
    h.kontantbelopp = o.kontantbelopp->text();
    h.kortbelopp = o.kortbelopp->text();
    h.aktkundvaluta = s.aktkundvaluta;
    h.aktkundkomment1 = s.aktkundkomment1;
    return h;
}

Dokumenthuvud dokumenthuvud(Orderreg& o) {
    Dokumenthuvud h;
    h.utskriftsnummer = o.utskriftsnummer;
    h.Ordernummer = o.Ordernummer->text().trimmed();
    h.Kundnummer = o.Kundnummer->text();
    h.Kundnamn = o.Kundnamn->text();
    h.adress1 = o.Adress1->text();
    h.adress2 = o.Adress2->text();
    h.postnummer = o.Postnummer->text();
    h.Ort = o.Ort->text();
    h.LAND = o.Land->text();
    h.Erref = o.Erref->text();
    h.Ertordernr = o.Ertordernr->text();
    h.markning = o.Markning->text();
    h.levdatum = o.levdatum->text();
    h.Leveranssatt = o.Leveranssatt->currentText();
    h.Leveransvilkor = o.Leveransvilkor->currentText();
    h.Varref = o.Varref->text();
    h.Kreditdagar = o.Kreditdagar->currentText();
    h.Momstyp = o.Momstyp->currentText();
    h.kundtelefon = o.kundtelefon;
    h.kundtelefax = o.kundtelefax;
    h.foljeordernummer = o.foljesedelnr;
    h.orderlevadress = o.orderlevadress;
    h.Ordersummafalt = Money::franText(o.Ordersummafalt->text());
    h.Momsfalt = Money::franText(o.Momsfalt->text());
    h.Totaltfalt = Money::franText(o.Totaltfalt->text());
    h.Extrarabattfalt = Money::franText(o.Extrarabattfalt->text());
    h.Momslabel = o.Momslabel->text();
    h.HP = lasbetalningsbox(o.HP->text()).value_or(Money{});
    h.exrabatt = o.exrabatt->text();
    h.betin = o.betin->text();
    h.vaxel = o.vaxel->text();
    h.Rakningoption = o.Rakningoption->isChecked();
    h.Handpenningoption = o.Handpenningoption->isChecked();
    h.OmbFakt = o.OmbFakt->isChecked();
    h.tillfaxoption = o.tillfaxoption->isChecked();
    h.extraforst = o.extraforst->isChecked();
    h.caprisoption = o.caprisoption->isChecked();
    h.prisoption = o.Prisoption->isChecked();
    h.efterOrdning = o.Data1->efterOrdning();
    return h;
}

// The print a road makes and the document's name, for the road the window's print type chooses; nothing
// for a print type without a road.
std::optional<std::pair<const Ordertryck::Tryck*, QString>> valtTryck(Orderreg& o, const Session& s) {
    const Ordertryck& t = ordertryck();
    if (o.Rakningoption->isChecked())
        return std::pair{s.harkvittorems == 1 ? &t.skrivkvittoremsa : &t.skrivkontantkvitto, u"Kvittot"_s};
    if (o.Foljesedeloption->isChecked()) return std::pair{&t.skrivfoljesedel, u"Följesedeln"_s};
    if (o.Fakturaoption->isChecked() || o.Handpenningoption->isChecked())
        return std::pair{&t.skrivfaktura, u"Fakturan"_s};
    if (o.Plocklistaoption->isChecked()) return std::pair{&t.skrivplocksedel, u"Plocksedeln"_s};
    if (o.Offertoption->isChecked()) return std::pair{&t.skrivoffert, u"Offerten"_s};
    if (o.Orderbekraftelseoption->isChecked())
        return std::pair{specialversion::virkmo(s) ? &t.skrivfullorderbekraftelse : &t.skrivorderbekraftelse,
                         u"Orderbekräftelsen"_s};
    return std::nullopt;
}

void utskrift(Orderreg& o) {
    if (o.fardigstalls) return;
    Session& s = o.session();
    Korning k{o, s};
    o.antalorderrader = antalrader(s);
    if (o.antalorderrader < 1) return;
    if (o.Varref->text().isEmpty()) {
        dialog::meddelande(u"Obligatorisk 'Vår referens'!"_s, meddelandetitel, dialog::Ikon::Kritisk);
        o.Varref->setFocus();
        return;
    }
    // Every payment box in use must hold an amount before any number is taken: the receipt, the cash book
    // and the deposit row all read the same amount.
    struct Box {
        bool anvands;
        QLineEdit* ruta;
        const char16_t* namn;
    } boxar[] = {{o.kontantbet->isChecked(), o.kontantbelopp, u"Kontant"},
                 {o.kortoption->isChecked(), o.kortbelopp, u"Kort"},
                 {o.Handpenningoption->isChecked(), o.HP, u"Handpenning"}};
    for (const Box& b : boxar) {
        if (!b.anvands || lasbetalningsbox(b.ruta->text())) continue;
        dialog::meddelande(
            u"\"%1\" i rutan %2 är inget belopp. Skriv beloppet i kronor, till exempel 125,50."_s.arg(
                b.ruta->text(), QString::fromUtf16(b.namn)),
            meddelandetitel, dialog::Ikon::Kritisk);
        b.ruta->setFocus();
        return;
    }
    // A document whose print this installation does not have is not made at all: no number is taken and
    // nothing is saved or posted without its print.
    if (const auto tryck = valtTryck(o, s); tryck && !*tryck->first) {
        dialog::meddelande(tryck->second +
                               u" kan inte skrivas ut i denna version. Inget har numrerats, sparats "
                               u"eller bokförts."_s,
                           meddelandetitel, dialog::Ikon::Kritisk);
        return;
    }
    Upptagen upptagen(o);
    Timglas timglas;
    avslutaRedigering(o);
    o.franutskrift = u"Ja"_s;
    if (o.Rakningoption->isChecked())
        rakningsvag(k);
    else if (o.Foljesedeloption->isChecked())
        foljesedelvag(k);
    else if (o.Fakturaoption->isChecked())
        fakturavag(k);
    else if (o.Plocklistaoption->isChecked())
        plocklistevag(k);
    else if (o.Offertoption->isChecked())
        offertvag(k);
    else if (o.Orderbekraftelseoption->isChecked())
        orderbekraftelsevag(k);
    else if (o.Handpenningoption->isChecked())
        handpenningvag(k);
}

void spara(Orderreg& o) {
    if (o.fardigstalls) return;
    Session& s = o.session();
    avslutaRedigering(o);
    Upptagen upptagen(o);
    o.Progress->setValue(5);
    if (o.FoljOption->isChecked()) {
        if (s.ftgfaktfolj == 1) {
            try {
                sparafolje(s, o.Ordernummer->text().trimmed(), postningshuvud(o),
                           lasrader(s, o.Data1->efterOrdning()));
            } catch (const DbFel& e) {
                dialog::meddelande(u"Följesedeln kunde inte sparas: "_s + e.text(), u"Fel"_s,
                                   dialog::Ikon::Kritisk);
            }
        }
        o.Progress->setValue(0);
        return;
    }
    if (o.franutskrift != u"Ja"_s) {
        Korning k{o, s};
        ordernummerregel(k, Variant::A);
    }
    o.Progress->setValue(20);
    try {
        sparaorder(s, postningshuvud(o), lasrader(s, o.Data1->efterOrdning()), handpenning(o));
        o.Progress->setValue(100);
    } catch (const DbFel& e) {
        dialog::meddelande(u"Ordern kunde inte sparas: "_s + e.text(), u"Fel"_s, dialog::Ikon::Kritisk);
    }
    o.Progress->setValue(0);
}
