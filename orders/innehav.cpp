#include "orders/innehav.h"

#include "core/bokorder.h"
#include "core/databas.h"
#include "core/klientversion.h"
#include "core/postlas.h"
#include "core/session.h"
#include "orders/lagringsversion.h"
#include "orders/sparaorder.h"
#include "orders/stadning.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Removes every version of the document from the list.
void taBort(QList<Lagrat>& lista, const Lagrat& l) {
    lista.removeIf([&l](const Lagrat& a) { return a.sammaSom(l); });
}

bool innehaller(const QList<Lagrat>& lista, const Lagrat& l) {
    return std::any_of(lista.begin(), lista.end(), [&l](const Lagrat& a) { return a.sammaSom(l); });
}

QString vagranForSammanstallning(Vag v) {
    const QString varfor = u"eftersom de sammanfogade dokumentens rader då skulle sparas en gång till som en "
                           "egen order. Skriv ut sammanställningen som faktura eller kvitto."_s;
    if (v == Vag::Spara) return u"Sammanställningen sparas inte, "_s + varfor;
    QString vad;
    switch (v) {
    case Vag::Foljesedel:
        vad = u"En följesedel"_s;
        break;
    case Vag::Plocklista:
        vad = u"En plocklista"_s;
        break;
    case Vag::Offert:
        vad = u"En offert"_s;
        break;
    case Vag::Orderbekraftelse:
        vad = u"En orderbekräftelse"_s;
        break;
    default:
        vad = u"Ett handpenningskvitto"_s;
        break;
    }
    return vad + u" görs inte av en sammanställning, "_s + varfor +
           u" Inget har numrerats, skrivits ut eller sparats."_s;
}

QString inteHamtadForRadering(bool foljesedel, const QString& nummer) {
    return (foljesedel
                ? u"Följesedel %1 är inte hämtad i fönstret och har inte tagits bort. Hämta följesedeln "
                  "med Enter i rutan Nummer innan du tar bort den."_s
                : u"Order %1 är inte hämtad i fönstret och har inte tagits bort. Hämta ordern med "
                  "Enter i rutan Nummer innan du tar bort den."_s)
        .arg(nummer);
}

// Whether the document is still stored as the window holds it: empty, or the refusal.
QString somHallet(const Session& s, const Lagrat& l) {
    QString fel = l.version ? lagratSomHamtat(s, l.foljesedel, l.nummer, *l.version)
                  : finnsLagrat(s, l.foljesedel, l.nummer) ? QString()
                                                           : lagratBorta(l.foljesedel, l.nummer);
    if (!fel.isEmpty() && l.sammanfogad) fel += u" Gör om sammanställningen."_s;
    return fel;
}

QList<const Lagrat*> provade(const Forbrukning& f) {
    QList<const Lagrat*> ut;
    for (const QList<Lagrat>* lista : {&f.tasUt, &f.ersatts, &f.behalls})
        for (const Lagrat& l : *lista)
            ut.append(&l);
    return ut;
}

// The number of the merged document each cart row came from, by the row's key.
QHash<qint64, QString> radernasDokument(const Session& s) {
    const Resultat r = lokallasning(s, u"SELECT rowid AS id, Ordernummer FROM %1"_s.arg(kundvagnstabell));
    if (!r.ok()) throw r.dbfel();
    QHash<qint64, QString> ut;
    for (int i = 0; i < r.antal(); ++i)
        ut.insert(r.varde(i, 0).toLongLong(), r.text(i, u"Ordernummer"_s).trimmed());
    return ut;
}

// The back orders the answer keeps, each only when one of its rows leaves a back order: the window's own of
// the whole cart under the number the answer names with the window's header, and each merged order's of the
// cart rows merged from it under its own number and header.
QList<Restorder> restordrar(const Session& s, const Forbrukning& f, const Postningshuvud& h,
                            const Vagn& vagn) {
    QList<Restorder> ut;
    auto kvar = [&](Postningshuvud huvud, const QString& nummer, Vagn rader, bool sammanfogad) {
        huvud.Ordernummer = nummer.trimmed();
        if (!restorder(rader).empty()) ut.append(Restorder{std::move(huvud), std::move(rader), sammanfogad});
    };
    if (f.egenRestorder) kvar(h, *f.egenRestorder, vagn, false);
    if (f.restordrar.isEmpty()) return ut;
    const QHash<qint64, QString> fran = radernasDokument(s);
    for (const Lagrat& l : f.restordrar) {
        Vagn rader;
        for (const Kundvagnsrad& v : vagn)
            if (fran.value(v.id) == l.nummer.trimmed()) rader.push_back(v);
        kvar(l.huvud, l.nummer, std::move(rader), true);
    }
    return ut;
}

} // namespace

void hamtatEget(Innehav& i, Lagrat l) {
    l.nummer = l.nummer.trimmed();
    l.sammanfogad = false;
    if (i.eget && !i.eget->sammaSom(l)) {
        taBort(i.ovriga, *i.eget);
        i.ovriga.append(*i.eget);
    }
    taBort(i.ovriga, l);
    i.eget = std::move(l);
}

void hamtatAnnat(Innehav& i) {
    if (!i.eget) return;
    taBort(i.ovriga, *i.eget);
    i.ovriga.append(*i.eget);
    i.eget.reset();
}

void nySammanfogning(Innehav& i) {
    i.sammanfogade.clear();
}

void sammanfogat(Innehav& i, Lagrat l) {
    l.nummer = l.nummer.trimmed();
    l.sammanfogad = true;
    taBort(i.sammanfogade, l);
    i.sammanfogade.append(std::move(l));
}

void sparatEget(Innehav& i, Lagrat l) {
    i.ovriga.clear();
    i.sammanfogade.clear();
    i.eget.reset();
    hamtatEget(i, std::move(l));
}

Vag vagFor(Utskriftstyp t) {
    switch (t) {
    case Utskriftstyp::Rakning:
        return Vag::Rakning;
    case Utskriftstyp::Faktura:
        return Vag::Faktura;
    case Utskriftstyp::Foljesedel:
        return Vag::Foljesedel;
    case Utskriftstyp::Plocklista:
        return Vag::Plocklista;
    case Utskriftstyp::Offert:
        return Vag::Offert;
    case Utskriftstyp::Orderbekraftelse:
        return Vag::Orderbekraftelse;
    case Utskriftstyp::Handpenning:
        return Vag::Handpenning;
    case Utskriftstyp::Ingen:
        break;
    }
    return Vag::Ingen;
}

Foretagsval foretagsval(const Session& s) {
    return {s.ftgfaktfolj == 1, specialversion::gloson(s)};
}

std::optional<Lagrat> egetDokument(const Innehav& i, const Vagval& v) {
    if (v.lagrattyp == Lagrattyp::Sammanstallning) return std::nullopt;
    const bool folj = v.lagrattyp == Lagrattyp::Foljesedel;
    // Interest lines fetched by their number share the order series: an order of that number is not the cart.
    if (!folj && v.rantenummer) return std::nullopt;
    const QString visat = v.visat.trimmed();
    if (visat.isEmpty()) return std::nullopt;
    // The document held under the number shown is what it was fetched or saved as, whichever kind the
    // option Sök now names; the option only chooses between an order and a note held under one number.
    std::optional<Lagrat> annat;
    auto prova = [&](const Lagrat& l) {
        if (l.nummer != visat) return false;
        if (l.foljesedel == folj) return true;
        if (!annat && !(v.rantenummer && !l.foljesedel)) annat = l;
        return false;
    };
    if (i.eget && prova(*i.eget)) return i.eget;
    for (auto it = i.ovriga.crbegin(); it != i.ovriga.crend(); ++it)
        if (prova(*it)) return *it;
    return annat;
}

Forbrukning forbrukning(const Innehav& i, const Vagval& v, const Foretagsval& f) {
    Forbrukning ut;
    const bool samman = v.lagrattyp == Lagrattyp::Sammanstallning;
    const QString visat = v.visat.trimmed();
    const std::optional<Lagrat> egen = egetDokument(i, v);
    // What the window's document is: the held one's kind, else the kind of a new document the option names.
    const bool folj = egen ? egen->foljesedel : v.lagrattyp == Lagrattyp::Foljesedel;

    // Every document fetched alone into the cart besides the window's own.
    QList<Lagrat> ovriga;
    auto ovrigt = [&](const Lagrat& l) {
        if ((egen && l.sammaSom(*egen)) || innehaller(i.sammanfogade, l) || innehaller(ovriga, l)) return;
        ovriga.append(l);
    };
    if (i.eget) ovrigt(*i.eget);
    for (const Lagrat& l : i.ovriga)
        ovrigt(l);

    // The number shown, when the road sells or stores the cart under it and it is no document held.
    auto ledigt = [&](bool foljesedel) {
        if (!egen && !visat.isEmpty() && (foljesedel || !v.rantenummer))
            ut.ledigt = Lagrat{foljesedel, visat};
    };

    if (v.vag == Vag::Ingen) return ut;
    if (v.vag == Vag::Radera) {
        if (samman)
            ut.vagran =
                u"En sammanställning tas inte bort: de sammanfogade dokumenten ligger kvar. Hämta ett "
                "dokument för sig för att ta bort det."_s;
        else if (!egen)
            ut.vagran = inteHamtadForRadering(folj, visat);
        else
            ut.tasUt.append(*egen);
        return ut;
    }

    const bool saljer = v.vag == Vag::Rakning || v.vag == Vag::Faktura;
    if (samman) {
        // A collective cart is sold once, and its merged documents go with that sale.
        if (!saljer) {
            ut.vagran = vagranForSammanstallning(v.vag);
            return ut;
        }
        ut.tasUt = i.sammanfogade + ovriga;
        // Delivery notes stored their back orders when they were made.
        for (const Lagrat& l : i.sammanfogade)
            if (!l.foljesedel) ut.restordrar.append(l);
        ledigt(false);
        return ut;
    }

    // What a sale from an order does not deliver now stays as the back order under the order's number; a
    // serial or recurring order stays stored as it is, and interest lines are no order.
    auto restorder = [&] {
        if (!folj && !v.rantenummer && !forblirLagrad(v.ordertyp) && !visat.isEmpty())
            ut.egenRestorder = visat;
    };

    if (saljer) {
        if (egen) (!egen->foljesedel && forblirLagrad(v.ordertyp) ? ut.behalls : ut.tasUt).append(*egen);
        ut.tasUt += ovriga;
        if (!folj) ledigt(false);
        restorder();
        return ut;
    }

    if (v.vag == Vag::Foljesedel) {
        // A company that does not invoice from delivery notes stores no note: the order is stored as the note
        // delivered it, rows and rests, under the order number the note bears, so that its invoice later
        // charges what went out and keeps the back order. A fetched order is stored again as Spara stores it;
        // a delivery note held goes into that order.
        if (!f.faktfolj) {
            if (egen && !egen->foljesedel) {
                ut.ersatts.append(*egen);
            } else {
                if (egen) ut.tasUt.append(*egen);
                if (!visat.isEmpty()) ut.ledigt = Lagrat{false, visat};
            }
            ut.tasUt += ovriga;
            return ut;
        }
        if (egen) (folj ? ut.ersatts : ut.tasUt).append(*egen);
        ut.tasUt += ovriga;
        if (!folj) ledigt(false);
        restorder();
        return ut;
    }

    // Spara and the prints that store the cart as it stands. A company that does not invoice from delivery
    // notes stores none: the prints are made, and Spara says why it stores nothing.
    if (folj && !f.faktfolj) {
        if (v.vag == Vag::Spara)
            ut.vagran =
                u"Företaget fakturerar inte från följesedlar, så följesedlar sparas inte: följesedel "
                "%1 har inte sparats. Välj Order i Sök för att spara dokumentet som en order."_s.arg(visat);
        return ut;
    }
    if (v.vag == Vag::Offert && f.gloson && v.ordertyp != u"Offert"_s) return ut;
    if (v.vag == Vag::Spara && folj && !egen) {
        ut.vagran = u"Följesedel %1 är inte hämtad i fönstret och har inte sparats. Hämta följesedeln med "
                    "Enter i rutan Nummer innan du ändrar och sparar den."_s.arg(visat);
        return ut;
    }
    if (egen) ut.ersatts.append(*egen);
    ut.tasUt += ovriga;
    ledigt(folj);
    return ut;
}

QString nummerInteHamtat(bool foljesedel, const QString& nummer) {
    return (foljesedel ? u"Följesedel %1 finns sparad men är inte hämtad i det här fönstret, och den skulle "
                         "ersättas eller tas bort. Hämta följesedeln med Enter i rutan Nummer, eller töm "
                         "rutan så att dokumentet får ett eget nummer. Inget har sparats eller bokförts."_s
                       : u"Order %1 finns sparad men är inte hämtad i det här fönstret, och den skulle "
                         "ersättas eller tas bort. Hämta ordern med Enter i rutan Nummer, eller töm "
                         "rutan så att ordern får ett eget nummer. Inget har sparats eller bokförts."_s)
        .arg(nummer.trimmed());
}

QString provaFore(const Session& s, const Forbrukning& f) {
    for (const Lagrat* l : provade(f))
        if (QString fel = somHallet(s, *l); !fel.isEmpty()) return fel;
    if (f.ledigt && finnsLagrat(s, f.ledigt->foljesedel, f.ledigt->nummer))
        return nummerInteHamtat(f.ledigt->foljesedel, f.ledigt->nummer);
    return {};
}

Genomfort genomfor(const Session& s, const Forbrukning& f, const Postningshuvud& h, const Vagn& vagn) {
    Transaktion t(s);
    // Every save lock first, in one order: two workstations whose carts share documents wait for each other
    // instead of taking them crosswise, and a save that commits meanwhile is seen whole by the checks below.
    QList<std::pair<bool, QString>> las;
    for (const Lagrat* l : provade(f))
        las.append({l->foljesedel, lasordning(l->nummer.trimmed())});
    // The own back order goes under the own document or the free number, both locked here.
    if (f.ledigt) las.append({f.ledigt->foljesedel, lasordning(f.ledigt->nummer.trimmed())});
    std::sort(las.begin(), las.end());
    las.erase(std::unique(las.begin(), las.end()), las.end());
    for (const auto& [foljesedel, nummer] : las)
        lasposten(s, foljesedel ? u"Foljesedlar"_s : u"Ordrar"_s, nummer);

    if (const QString fel = provaFore(s, f); !fel.isEmpty()) throw DbFel(fel);

    Genomfort ut;
    auto taUt = [&](const Lagrat& l, bool visas) {
        int raderade = 0;
        if (l.foljesedel) {
            const QString text = raderafoljesedel(s, l.nummer, &raderade);
            if (visas) ut.meddelande = text;
        } else {
            raderade = raderaorder(s, l.nummer);
        }
        if (raderade == 0) throw DbFel(lagratBorta(l.foljesedel, l.nummer));
    };
    for (const Lagrat& l : f.tasUt)
        taUt(l, true);
    for (const Lagrat& l : f.ersatts)
        taUt(l, false);
    // A serial or recurring order stays stored for its next turn, which delivers anew: what a delivery note
    // drew of it this turn is not counted against the next.
    for (const Lagrat& l : f.behalls)
        serverskrivning(
            s, u"UPDATE Ordrar SET Utlevererat = 0 WHERE Ordernummer = ? AND clientid = ? AND Utlevererat <> 0"_s,
            {l.nummer.trimmed(), s.klientid});

    ut.restordrar = restordrar(s, f, h, vagn);
    for (const Restorder& r : ut.restordrar)
        sparaorder(s, r.huvud, restorder(r.rader));
    t.commit();
    return ut;
}

QString restUtanOrder(const Session& s, const Innehav& i, Lagrattyp t, int64_t radid, int radnummer,
                      const QString& produktnummer) {
    if (t != Lagrattyp::Sammanstallning) return {};
    QString rad = u"Rad %1"_s.arg(radnummer);
    if (!produktnummer.trimmed().isEmpty()) rad += u" (%1)"_s.arg(produktnummer.trimmed());
    if (std::any_of(i.sammanfogade.begin(), i.sammanfogade.end(),
                    [](const Lagrat& l) { return l.foljesedel; }))
        return rad +
               u": en rest kan inte anges i en sammanställning av följesedlar. Följesedelns restorder "
               "sparades när följesedeln skrevs, och en ny rest skulle inte sparas någonstans. Skriv det "
               "antal som levereras nu. Raden har inte ändrats."_s;
    if (radid > 0) {
        const Resultat r = lokallasning(
            s, u"SELECT Ordernummer FROM %1 WHERE rowid = ?"_s.arg(kundvagnstabell), {qlonglong(radid)});
        if (!r.ok()) throw r.dbfel();
        const Lagrat fran{false, r.tom() ? QString() : r.text(0, u"Ordernummer"_s).trimmed()};
        if (!fran.nummer.isEmpty() && innehaller(i.sammanfogade, fran)) return {};
    }
    return rad +
           u" hör inte till någon av de sammanfogade ordrarna, så en rest på den skulle inte sparas "
           "som restorder. Skriv det antal som levereras nu, och gör en egen order av resten. Raden har "
           "inte ändrats."_s;
}
