/*
 * Answers what the window's document is and copies it into the two headers that the later steps
 * read. The questions about its kind go through vagval to egetDokument, which looks among the
 * documents the window holds. The order number is judged against the preview and the number
 * already taken, both kept in the document. The two header functions copy field by field, so a new
 * field reaches postings or prints only when it is added there.
 */
#include "orders/orderdokument.h"

#include "core/nummerserie.h"
#include "orders/betalning.h"
#include "orders/orderhuvud.h"

#include "documents/dokumentutskrift.h"

Vagval vagval(const Orderdokument& d, Vag vag, Lagrattyp slag) {
    return {vag, slag, d.Ordernummer, d.Ordertyp, d.rantenummer};
}

bool foljesedelLaddad(const Orderdokument& d) {
    // The print type decides the road here, so the answer can change when the user picks another
    // one.
    const std::optional<Lagrat> egen = egetDokument(d.innehav, vagval(d, vagFor(d.utskriftstyp), d.lagrattyp));
    return egen && egen->foljesedel;
}

Lagrattyp dokumentslag(const Orderdokument& d) {
    // Settled before the look-up, so a held document with the same number cannot change the kind
    // of a collective cart.
    if (d.lagrattyp == Lagrattyp::Sammanstallning) return d.lagrattyp;
    // Asked with Vag::Ingen, which keeps the chosen print type out of the answer.
    if (const std::optional<Lagrat> egen = egetDokument(d.innehav, vagval(d, Vag::Ingen, d.lagrattyp)))
        return egen->foljesedel ? Lagrattyp::Foljesedel : Lagrattyp::Order;
    return d.lagrattyp;
}

bool skrivetOrdernummer(const Orderdokument& d) {
    const QString visat = d.Ordernummer.trimmed();
    // With 1204 as preview, a typed 1204 still counts as the preview, while 1200 counts as typed
    // unless this order took it. Spaces around the number are ignored.
    return !visat.isEmpty() && visat != d.forhandsnummer && visat != d.egetOrdernummer;
}

void visaNastaOrdernummer(Session& s, Orderdokument& d) {
    // The preview is remembered as well as shown; otherwise skrivetOrdernummer would take it for a
    // number from the clerk.
    d.forhandsnummer = nastanummer(s, serie::ordernummer);
    d.Ordernummer = d.forhandsnummer;
}

Postningshuvud postningshuvud(const Session& s, const Orderdokument& d) {
    Postningshuvud h;
    h.utskriftsnummer = d.utskriftsnummer;
    h.rakning = d.utskriftstyp == Utskriftstyp::Rakning;
    h.Ordernummer = d.Ordernummer.trimmed();
    h.Kundnummer = d.Kundnummer;
    h.Kundnamn = d.Kundnamn;
    h.Adress1 = d.Adress1;
    h.Adress2 = d.Adress2;
    h.Postnummer = d.Postnummer;
    h.Ort = d.Ort;
    h.Land = d.Land;
    h.Erref = d.Erref;
    h.Ertordernr = d.Ertordernr;
    h.Markning = d.Markning;
    h.Varref = d.Varref;
    h.Leveransvilkor = d.Leveransvilkor;
    h.Leveranssatt = d.Leveranssatt;
    h.Ordertyp = d.Ordertyp;
    h.levdatum = d.levdatum;
    // The postings need numbers where the boxes hold text. The conversion to int drops decimals,
    // so a value of 30.9 becomes 30.
    h.Kreditdagar = int(textTal(d.Kreditdagar));
    h.Momstyp = int(textTal(d.Momstyp));
    h.exrabatt = textTal(d.exrabatt);
    h.nsernr = d.nsernr;
    h.seriesenast = d.seriesenast;
    h.foljesedelnr = d.foljesedelnr;
    h.Ordersummafalt = d.Ordersummafalt;
    h.Momsfalt = d.Momsfalt;
    h.Totaltfalt = d.Totaltfalt;
    h.kontantbelopp = d.kontantbelopp;
    h.kortbelopp = d.kortbelopp;
    // Currency and comment come from the session's current customer, not from the document, so the
    // session must still be on this customer.
    h.aktkundvaluta = s.aktkundvaluta;
    h.aktkundkomment1 = s.aktkundkomment1;
    return h;
}

Dokumenthuvud dokumenthuvud(const Orderdokument& d) {
    Dokumenthuvud h;
    h.utskriftsnummer = d.utskriftsnummer;
    h.Ordernummer = d.Ordernummer.trimmed();
    h.Kundnummer = d.Kundnummer;
    h.Kundnamn = d.Kundnamn;
    h.adress1 = d.Adress1;
    h.adress2 = d.Adress2;
    h.postnummer = d.Postnummer;
    h.Ort = d.Ort;
    h.LAND = d.Land;
    h.Erref = d.Erref;
    h.Ertordernr = d.Ertordernr;
    h.markning = d.Markning;
    h.levdatum = d.levdatum;
    h.Leveranssatt = d.Leveranssatt;
    h.Leveransvilkor = d.Leveransvilkor;
    h.Varref = d.Varref;
    // Credit days, VAT type and the extra discount stay as typed here, unlike in postningshuvud.
    h.Kreditdagar = d.Kreditdagar;
    h.Momstyp = d.Momstyp;
    h.kundtelefon = d.kundtelefon;
    h.kundtelefax = d.kundtelefax;
    h.foljeordernummer = d.foljesedelnr;
    h.orderlevadress = d.orderlevadress;
    h.Ordersummafalt = d.Ordersummafalt;
    h.Momsfalt = d.Momsfalt;
    h.Totaltfalt = d.Totaltfalt;
    h.Extrarabattfalt = d.Extrarabattfalt;
    h.Momslabel = d.Momslabel;
    // A box that yields no amount counts as a zero down payment.
    h.HP = lasbetalningsbox(d.HP).value_or(Money{});
    h.exrabatt = d.exrabatt;
    h.betin = d.betin;
    h.vaxel = d.vaxel;
    // An invoice is the case where both this flag and the next are false.
    h.Rakningoption = d.utskriftstyp == Utskriftstyp::Rakning;
    h.Handpenningoption = d.utskriftstyp == Utskriftstyp::Handpenning;
    h.OmbFakt = d.OmbFakt;
    h.tillfaxoption = d.tillfax;
    h.extraforst = d.extraforst;
    h.caprisoption = d.caprisoption;
    h.prisoption = d.prisoption;
    h.efterOrdning = d.efterOrdning;
    return h;
}
