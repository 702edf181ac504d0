#include "documents/kontantkvitto.h"

#include "core/klientversion.h"
#include "documents/dokumentrader.h"
#include "documents/dokumentutskrift.h"
#include "printing/utskrposition.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The company's layout, each position it lacks taken from the built-in layout: without them the page end
// and the row step would read 0, and every row would end a page.
Positionslayout kvittolayout(Session& s) {
    Positionslayout l = utskrpositioner(s, kvittotyp);
    const QList<Standardposition>& std = standardkvittopositioner();
    for (int k = 1; k <= l.sistarad() && k <= std.size(); ++k) {
        Layoutposition& p = l.rader[size_t(k)];
        if (p.xpos || p.ypos) continue;
        const Standardposition& d = std[k - 1];
        p = {d.namn, double(d.xpos), double(d.ypos), d.svenska, d.english};
    }
    return l;
}

class Kontantkvitto {
public:
    Kontantkvitto(Session& s, Skrivare& p, const Dokumenthuvud& h)
        : s_(s), p_(p), h_(h), pos_(kvittolayout(s)), l_(p, pos_),
          rader_(lasdokumentrader(s, h.efterOrdning)) {
        if (gloson()) {
            klient_ = lasklientdata(s);
            logo_ = lasklientlogo(s);
        }
    }

    Dokumentutfall skriv() {
        sidhuvud(true);
        int y = kolumnrubriker();
        for (const Dokumentrad& r : rader_) {
            rad(r, y);
            y += l_.Y(50);
            if (y > l_.Y(48)) y = sidbyte();
        }
        // The totals never run into the foot: when they would reach it, they go on a page of their own.
        const int sista = y + (rabatt() ? 18 : 14) + 4;
        if (const int fot = fotensOverkant(); fot > y && sista > fot) y = sidbyte();
        summor(y);
        fot();
        Dokumentutfall u;
        u.skriven = p_.avsluta();
        return u;
    }

private:
    bool gloson() const { return specialversion::gloson(s_); }
    bool rabatt() const { return !h_.Extrarabattfalt.arNoll(); }

    // In millimetres: the title, number, letterhead, date, time and the buyer.
    void sidhuvud(bool forstasida) {
        p_.skrivtypsnittrubrik();
        l_.mm(u"Kontantkvitto"_s, 1);
        p_.skrivtypsnittnormal();
        l_.mm(u"Nummer: "_s, 2);
        l_.mm(QString::number(h_.utskriftsnummer), 3);
        if (s_.ftgfortryckbankgiro == 0) {
            if (forstasida && gloson())
                glosonhuvud();
            else
                p_.skrivbrevhuvud();
        }
        l_.mm(u"Datum "_s, 4);
        l_.mm(s_.arbetsdatum, 5);
        l_.mm(klockslag(), 6);
        const Orderlevadress& a = h_.orderlevadress;
        if (!a.orderlevadress1.isEmpty()) {
            l_.mm(u"Köpare: "_s, 7);
            l_.mm(a.orderlevadress1, 8);
            l_.mm(a.orderlevadress2, 9);
            l_.mm(a.orderlevadress3, 10);
        }
    }

    // GLOSON's own head on the first page: the logo, a frame over the page and the firm's foot block.
    void glosonhuvud() {
        p_.bild(logo_, 12, 1, 110, 28);
        p_.sattLinjebredd(2);
        p_.linje(14, 34, 195, 34);
        p_.linje(14, 40, 195, 40);
        p_.linje(14, 34, 14, 250);
        p_.linje(195, 34, 195, 250);
        p_.linje(14, 250, 195, 250);
        skrivglosonfot(p_, klient_, false);
        p_.skrivtypsnittnormal();
        p_.skrivtext(u"Beställda varor, öppnade förpackningar och blandade färger återtas ej "_s, 60, 244);
    }

    // The headings the row style has, in bold at the layout's heading line; leaves the printer in twips and
    // gives the first row line.
    int kolumnrubriker() {
        const int y = l_.Y(11);
        p_.skrivtypsnittfet();
        const QString& format = s_.ftgorderformat;
        const bool farg = format == u"Färg"_s, normal = format == u"Normal"_s;
        const auto rubrik = [&](const QString& text, int k) { l_.mm(text, l_.X(k), y); };
        rubrik(u"Produktnr."_s, 12);
        rubrik(u"Produktnamn"_s, 14);
        if (farg) rubrik(u"Ant/fp"_s, 16);
        if (farg || normal) {
            rubrik(u"Enh"_s, 18);
            rubrik(u"Antal"_s, 20);
            rubrik(u"Ca.Pris"_s, 22);
        }
        if (farg) rubrik(u"Rab.%"_s, 24);
        if (farg || normal) {
            rubrik(u"Nettop:"_s, 26);
            rubrik(u"Summa"_s, 28);
        }
        p_.skrivtypsnittnormal();
        p_.sattSkala(Skala::Twips);
        return y + 6;
    }

    void rad(const Dokumentrad& r, int y) {
        l_.tw(r.Produktnummer, l_.X(13), y);
        l_.tw(r.Produktnamn, l_.X(15), y);
        if (s_.ftgorderformat == u"Färg"_s) l_.tw(r.Antiforpackning, l_.X(17), y);
        l_.tw(r.Enhet, l_.X(19), y);
        if (r.Antal != 0) l_.twHoger(enkeltal(r.levererat()), l_.X(21), y);
        // The approximate price is shown with 25 % VAT, whatever the company's rates.
        l_.belopp(standard(r.Caenhetspris * 1.25), l_.X(23), y);
        l_.belopp(standard(r.aprismm), l_.X(27), y);
        l_.belopp(standard(r.SummaMM), l_.X(29), y);
    }

    // Ends a full page under its page number and begins the next; gives the first row line.
    int sidbyte() {
        p_.skrivtypsnittnormal();
        p_.skrivtext(u"Sida "_s + QString::number(p_.sidnummer()), 90, l_.Y(48) + 6);
        p_.nysida();
        sidhuvud(false);
        return kolumnrubriker();
    }

    // The highest line of the foot, or 0 when the foot prints nothing.
    int fotensOverkant() const {
        int fot = 0;
        const auto med = [&fot](int y) { fot = fot == 0 ? y : std::min(fot, y); };
        if (!gloson() && l_.X(30) != 0) med(l_.Y(30));
        if (l_.X(32) != 0) med(l_.Y(32));
        if (l_.X(33) != 0) med(l_.Y(33));
        return fot;
    }

    // In twips from the line under the last row: labels at 140 mm, amounts ending at 190 mm.
    void summor(int y) {
        const auto linje = [&](const QString& etikett, Money m, int mm) {
            l_.tw(etikett, 140, y + mm);
            l_.twHoger(standard(m), 190, y + mm);
        };
        linje(u"Summa "_s, h_.Ordersummafalt, 6);
        if (rabatt()) linje(u"Extra rabatt "_s + h_.exrabatt + u'%', h_.Extrarabattfalt, 10);
        linje(h_.Momslabel, h_.Momsfalt, 14);
        if (rabatt()) linje(u"Totalt"_s, h_.Totaltfalt, 18);
    }

    void fot() {
        if (!gloson()) {
            l_.tw(u"Innehar F-skattsedel"_s, l_.X(30), l_.Y(30));
            l_.tw(s_.ftgkomment2, l_.X(30), l_.Y(30) + 4);
        }
        l_.tw(u"Handläggare "_s, l_.X(32), l_.Y(32));
        l_.tw(h_.Varref, l_.X(33), l_.Y(33));
    }

    Session& s_;
    Skrivare& p_;
    const Dokumenthuvud& h_;
    Positionslayout pos_;
    Layoutskrift l_;
    QList<Dokumentrad> rader_;
    Klientdata klient_;
    QImage logo_;
};

} // namespace

Dokumentutfall skrivkontantkvitto(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    if (!layoutForUtskrift(s, kvittotyp)) return {};
    p.sattJobbnamn(jobbnamn(QStringLiteral("Kontantkvitto"), h));
    Kontantkvitto k(s, p, h);
    return k.skriv();
}
