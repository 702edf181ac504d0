/*
 * Carries one Enter or browse step in the order grid from the typed cell to a stored cart row. The
 * cell and the browse state give a search key, the lookup makes a product current in the session,
 * and that product is priced, laid on the row, recomputed and written. Each stage relies on the
 * session values left by the one before, so their order must be kept. A step that fails ends the
 * entry early with an outcome telling the window what to do.
 */
#include "orders/radinmatning.h"

#include "core/databas.h"
#include "core/klientversion.h"
#include "core/produkt.h"
#include "orders/ordertal.h"
#include "pricing/avrundning.h"
#include "pricing/kundpris.h"
#include "pricing/rabattmall.h"

const Rabattrader& Kundmallar::rader(const Session& s) {
    // Customer, template and work date must all match, or the rows are read again. The reference
    // returned shows the new rows after such a reading and none after slapp.
    if (laddad_ && mall_ == s.aktkundrabattmall && kund_ == s.aktkundnummer && datum_ == s.arbetsdatum)
        return rader_;
    rader_ = laddarabattmall(s, s.aktkundrabattmall, s.aktkundnummer);
    mall_ = s.aktkundrabattmall;
    kund_ = s.aktkundnummer;
    datum_ = s.arbetsdatum;
    laddad_ = true;
    ++lasningar_;
    return rader_;
}

void Kundmallar::slapp() {
    laddad_ = false;
    rader_.clear();
}

Inmatningsresultat radinmatning(Session& s, Kundvagnsrad& r, const Radinmatning& in, Radbladdring& b,
                                Kundmallar& mallar) {
    Inmatningsresultat ut;
    ut.radid = r.id;
    const Rabattrader& rader = mallar.rader(s);
    // Clears the browse direction on every way out from here on, early returns and exceptions
    // included.
    struct Slut {
        Radbladdring& b;
        ~Slut() { b.riktning.clear(); }
    } slut{b};

    if (in.kolumn != KolProduktnummer && in.kolumn != KolProduktnamn) return ut;
    const bool virkmo = specialversion::virkmo(s);

    if (b.riktning == QStringLiteral("Framåt") || b.riktning == QStringLiteral("Bakåt")) {
        b.nyckel = b.text;
        b.radsoktext = b.text == QStringLiteral("Prodnamn") ? in.namncell : in.produktcell;
    } else if (in.kolumn == KolProduktnummer) {
        if (in.produktcell.size() == 13 && s.ftginteean == 0) {
            b.nyckel = QStringLiteral("EANKod");
        } else {
            b.nyckel = QStringLiteral("Prodnummer");
            b.radsokt = true;
        }
        b.radsoktext = in.produktcell;
        b.text = QStringLiteral("Prodnummer");
    } else {
        // A name typed after a product without purchase price is a text row: no search, on to the quantity.
        if (s.aktprodinpris.arNoll() || virkmo) {
            ut.utfall = Inmatningsutfall::TillAntal;
            return ut;
        }
        b.nyckel = QStringLiteral("Prodnamn");
        b.radsoktext = in.namncell;
        b.text = QStringLiteral("Prodnamn");
        b.radsokt = true;
    }
    // Only browsing gets here with the name column and no purchase price, since a typed name has
    // already returned above.
    if (s.aktprodinpris.arNoll() && in.kolumn == KolProduktnamn) return ut;

    QString svar;
    Money pris;
    const bool kombinerad = virkmo && b.radsoktext.contains(QLatin1Char('+'));
    // svar stays empty, so the row ends as Saknas, and the same limit of 16 below holds back the
    // message.
    if (b.radsoktext.size() > 16 && b.nyckel != QStringLiteral("Prodnamn")) {
        // Longer than any product number: a text row, nothing to look up.
    } else if (kombinerad) {
        try {
            svar = blandprodukt(s, b.radsoktext, rader);
            pris = s.blandpris;
        } catch (const DbFel&) {
            svar.clear();
        }
    } else {
        try {
            svar = hamtaprodukt(s, b.radsoktext, b.nyckel, b.riktning);
        } catch (const DbFel&) {
            // A database error in the lookup is handled as a product not found.
            svar.clear();
        }
        b.text = b.nyckel;
    }

    if (svar != QStringLiteral("JA")) {
        if (!b.radsoktext.isEmpty() && b.radsoktext.size() <= 16) ut.meddelande = produktSaknas;
        ut.utfall = Inmatningsutfall::Saknas;
        return ut;
    }

    if (!kombinerad) {
        const QString nummer = s.aktprodnummer;
        // The product the lookup has just read is priced as it is: one read per row.
        const Kundprisresultat k = prisaktuellprodukt(s, rader);
        if (!k.prissatt) {
            ut.utfall = Inmatningsutfall::Vagrad;
            return ut;
        }
        pris = k.pris;
        // An order sum of 300 gives the "SR" row the price -150.
        if (nummer == QStringLiteral("SR")) pris = Money{} - in.ordersumma / 2;
    }
    avrundationdel(pris, s.ftgejavrundning);

    // The cart row is created only after product and price are known, so a failed search leaves no
    // empty row behind. Reading it back gives r its id, which skrivrad and the result need.
    if (r.id == 0) {
        const auto id = nyrad(s, KolProduktnummer, s.aktprodnummer);
        if (!id) return ut;
        const auto ny = lasrad(s, *id);
        if (!ny) return ut;
        r = *ny;
    }
    const Radvillkor v = radvillkor(s);
    const bool camKronor = ledandetal(in.momstyp) == 4 && specialversion::strykarp(s);
    const Radfyllning f = fyllrad(r, orderprodukt(s), pris, v, camKronor);
    s.aktprodutpris1 = f.utpris1;
    // fyllrad may just have set the quantity to 1, so the row is recomputed as after a quantity
    // edit, which leaves the filled prices alone.
    const Radberakning rb = radberakning(r, KolAntal, v);
    s.aktprodinpris = rb.inpris;
    r.produktnummer = s.aktprodnummer;
    Kolumnmangd skrivna = f.skrivna | rb.skrivna;
    skrivna.set(KolProduktnummer);
    skrivrad(s, r, skrivna);
    ut.utfall = Inmatningsutfall::Fylld;
    ut.radid = r.id;
    ut.medInpris = r.antal != 0 && s.aktprodinpris > Money{};
    return ut;
}
