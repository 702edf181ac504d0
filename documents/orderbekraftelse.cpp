#include "documents/orderbekraftelse.h"

#include "core/falt.h"
#include "core/klientversion.h"
#include "core/talformat.h"
#include "documents/dokumentrader.h"
#include "documents/fakturasida.h"
#include "printing/utskrposition.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The composite rows of these documents: the part's price factor as short as it goes and the approximate
// price on the sum line; a part the register lacks is reported.
const Fakturasida::Delform delform{false, false, true};

class Orderbekraftelse : public Fakturasida {
public:
    Orderbekraftelse(Session& s, Skrivare& p, const Dokumenthuvud& h, bool offert)
        : Fakturasida(s, p, h), offert_(offert), rader_(lasdokumentrader(s, h.efterOrdning)) {
        lasdelar(rader_);
        // A VAT type that is no number counts as VAT added to the prices.
        double m = 1;
        if (!lasTal(h.Momstyp.trimmed(), m)) m = 1;
        momstyp_ = m;
    }

    Dokumentutfall skriv() {
        int y = sidhuvud(true);
        if (h_.extraforst) skrivaextratexten(y);
        for (const Dokumentrad& r : rader_) {
            if (sammansatt(r)) {
                sammansattrad(r, y, delform);
            } else {
                radhuvud(r, y);
                if (offert_)
                    offertkolumner(r, y);
                else
                    stilkolumner(r, y);
            }
            y = avrundaJamnt(y + l_.tal(73));
            // A row that ends exactly on the limit stays on the page.
            if (y > helmm(l_.tal(70))) y = bytsida();
        }
        slutblock(y);
        Dokumentutfall u;
        u.skriven = p_.avsluta();
        rapporteraSaknadeDelar();
        return u;
    }

protected:
    int foljandesidhuvud() override { return sidhuvud(false); }

private:
    // ------------------------------------------------------------------ page header
    int sidhuvud(bool forstasida) {
        p_.skrivtypsnittrubrik();
        if (offert_) {
            l_.mm(u"Offert"_s, 1);
        } else {
            // The confirmation's title never starts right of 140 mm.
            l_.mm(u"Orderbekräftelse"_s, std::min(l_.X(1), 140), l_.Y(1));
        }
        p_.skrivtypsnittnormal();
        l_.mm(l_.etikett(4), 4);
        l_.mm(s_.arbetsdatum, 5);
        l_.mm(l_.etikett(6), 6);
        l_.mm(h_.Kundnummer, 7);
        if (vanligtPapper() || h_.tillfaxoption) skrivfakturahuvud();
        skrivlevadress();
        l_.mm(h_.Kundnamn, 8);
        l_.mm(h_.adress1, 9);
        l_.mm(h_.adress2, 10);
        l_.mm(h_.postnummer, 11);
        l_.mm(h_.Ort, 12);
        if (offert_ && forstasida) l_.mm(h_.LAND, l_.X(11), l_.Y(11) + 4);
        const QString prefix = u"   "_s;
        l_.mm(l_.etikett(13), 13);
        l_.mm(u": "_s + h_.kundtelefon, 14);
        l_.mm(l_.etikett(15), 15);
        l_.mm(prefix + h_.Erref, 16);
        l_.mm(l_.etikett(17), 17);
        l_.mm(prefix + h_.Ertordernr, 18);
        l_.mm(l_.etikett(19), 19);
        l_.mm(prefix + h_.markning, 20);
        l_.mm(l_.etikett(21), 21);
        l_.mm(prefix + h_.Leveranssatt, 22);
        l_.mm(l_.etikett(23), 23);
        l_.mm(prefix + h_.Leveransvilkor, 24);
        l_.mm(l_.etikett(25), 25);
        l_.mm(h_.Kreditdagar == u"0"_s ? u"  Kontant netto "_s : u"  "_s + h_.Kreditdagar + u" dagar netto"_s,
              26);
        l_.mm(l_.etikett(29), 29);
        l_.mm(prefix + h_.Ordernummer, 30);

        const int y = specialversion::pellvik(s_) ? 92 : helmm(l_.tal(74));
        p_.skrivtypsnittfet();
        const bool forpackning = offert_ ? s_.ftgrabradfakt == 0 : s_.ftgorderformat == u"Färg"_s;
        for (int k : {31, 33, 35, 37, 39, 41, 43, 76})
            if (k != 35 || forpackning) l_.mm(l_.etikett(k), l_.X(k), y);
        p_.skrivtypsnittnormal();
        p_.sattSkala(Skala::Twips);
        return y + 6;
    }

    // ------------------------------------------------------------------ rows
    // A deposit row stands apart from the goods; a long number text may start in the name column.
    void radhuvud(const Dokumentrad& r, int& y) {
        if (r.Produktnamn.left(11) == u"Handpenning"_s) y += 8;
        const bool lang = r.Produktnummer.size() > 16 && s_.ftgtextrad == -1;
        l_.tw(r.Produktnummer, lang ? l_.X(34) : l_.X(32), y);
        l_.tw(r.Produktnamn, l_.X(34), y);
    }

    // The quantity not left on back order, and the back order itself when rest.
    void antal(const Dokumentrad& r, int y, bool rest) {
        l_.belopp(enkeltal(r.levererat()), l_.X(40), y);
        if (rest) l_.belopp(enkeltal(r.kvarRest()), l_.X(42), y);
    }

    // The discount ends at its column; the "%" after it runs on to the right.
    void rabatt(const Dokumentrad& r, int y) {
        if (r.Rabatt <= 0) return;
        const QString t = formatera(r.Rabatt, u"###.0");
        if (!nolltext(t)) l_.twHoger(t, l_.X(75), y, u"%"_s);
    }

    void pris(Money m, int y) { l_.belopp(formatera(m, u"#######.00"), l_.X(44), y); }
    void summa(Money m, int y) { l_.belopp(formatera(m, u"#######.00"), l_.X(77), y); }

    // The confirmation's columns by the company's row style.
    void stilkolumner(const Dokumentrad& r, int y) {
        const QString& format = s_.ftgorderformat;
        if (format == u"Normal"_s) {
            l_.tw(r.Enhet, l_.X(38), y);
            antal(r, y, false);
            rabatt(r, y);
            // Without VAT added, the approximate price is shown with the company's first VAT rate.
            pris(momstyp_ == 1 ? r.Caenhetspris : r.Caenhetspris * (1 + s_.momssatser[1]), y);
            summa(momstyp_ == 1 ? r.Summa : r.SummaMM, y);
        } else if (format == u"Färg"_s) {
            l_.tw(r.Antiforpackning, l_.X(36), y);
            l_.tw(r.Enhet, l_.X(38), y);
            antal(r, y, true);
            rabatt(r, y);
            const bool exkl = momstyp_ == 1 || momstyp_ == 0;
            pris(exkl ? r.Caenhetspris : r.aprismm, y);
            summa(exkl ? r.Summa : r.SummaMM, y);
        } else if (format == u"MedPrisFaktor"_s) {
            l_.tw(r.Antiforpackning, l_.X(36), y);
            // The price factor stands under the unit's heading.
            l_.tw(enkeltal(r.Prisfaktor), l_.X(38), y);
            antal(r, y, true);
            pris(momstyp_ == 1 ? r.Enhetspris : r.aprismm, y);
            summa(momstyp_ == 1 ? r.Summa : r.SummaMM, y);
        }
    }

    // The quote's columns: a package column, or a discount column when the company shows discounts.
    void offertkolumner(const Dokumentrad& r, int y) {
        const bool rabattkolumn = s_.ftgrabradfakt != 0;
        if (!rabattkolumn) l_.tw(r.Antiforpackning, l_.X(36), y);
        l_.tw(specialversion::sorbyn(s_) ? enkeltal(r.Prisfaktor) : r.Enhet, l_.X(38), y);
        antal(r, y, true);
        if (momstyp_ == 1)
            pris(rabattkolumn ? r.Caenhetspris : r.Enhetspris, y);
        else
            pris(r.aprismm, y);
        if (rabattkolumn) rabatt(r, y);
        summa(momstyp_ == 1 ? r.Summa : r.SummaMM, y);
    }

    // ------------------------------------------------------------------ the end of the document
    void slutblock(int y) {
        // Client Virkmo's quote has no sum.
        if (!(offert_ && specialversion::virkmo(s_))) {
            y = l_.Y(78) > 10 ? l_.Y(78) : y + 15;
            l_.tw(l_.etikett(78), l_.X(78), y);
            if (l_.Y(79) > 10) y = l_.Y(79);
            l_.twHoger(standard(h_.Ordersummafalt), l_.X(79), y);
            y += 8;
            if (momstyp_ == 1) {
                l_.tw(u"Moms tillkommer dessa priser"_s, 70, y);
                y += 6;
            }
        }
        if (!h_.extraforst) skrivaextratexten(y);
        if (vanligtPapper()) {
            skrivfakturafot();
            p_.sattSkala(Skala::Twips);
        }
        slutrader();
    }

    bool offert_;
    QList<Dokumentrad> rader_;
    double momstyp_ = 1;
};

Dokumentutfall skriv(Session& s, Skrivare& p, const Dokumenthuvud& h, bool offert) {
    if (!layoutForUtskrift(s, fakturatyp)) return {};
    p.sattJobbnamn(jobbnamn(offert ? QStringLiteral("Offert") : QStringLiteral("Orderbekräftelse"), h));
    Orderbekraftelse d(s, p, h, offert);
    return d.skriv();
}

} // namespace

Dokumentutfall skrivorderbekraftelse(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    return skriv(s, p, h, false);
}

Dokumentutfall skrivoffert(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    return skriv(s, p, h, true);
}
