#include "documents/faktura.h"

#include "core/databas.h"
#include "core/falt.h"
#include "core/klientversion.h"
#include "core/talformat.h"
#include "documents/dokumentrader.h"
#include "documents/fakturasida.h"
#include "pricing/avrundning.h"
#include "printing/utskrposition.h"

#include <QDate>
#include <QHash>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The invoice's composite rows: the part's price factor with three decimals, the price apris, and a part the
// register lacks showing the product looked up before it. The full order confirmation reports such a part.
const Fakturasida::Delform fakturadelar{true, true, false};
const Fakturasida::Delform bekraftelsedelar{true, true, true};

class Fakturautskrift : public Fakturasida {
public:
    // bekraftelse: client Virkmo's full order confirmation, laid out as the invoice.
    Fakturautskrift(Session& s, Skrivare& p, const Dokumenthuvud& h, bool bekraftelse = false)
        : Fakturasida(s, p, h), bekraftelse_(bekraftelse) {
        rader_ = lasdokumentrader(s, h.efterOrdning);
        lasdelar(rader_);
        kreditdagarTal_ = lasTal(h.Kreditdagar.trimmed(), kreditdagar_);
        if (!kreditdagarTal_) kreditdagar_ = 0;
        momstyp_ = textTal(h.Momstyp);
    }

    Dokumentutfall skriv() {
        int y = sidhuvud(true);
        if (h_.extraforst) skrivaextratexten(y);
        for (const Dokumentrad& r : rader_) {
            if (sammansatt(r))
                sammansattrad(r, y, bekraftelse_ ? bekraftelsedelar : fakturadelar);
            else
                vanligrad(r, y);
            y = avrundaJamnt(y + l_.tal(73));
            if (y > l_.tal(70)) y = bytsida();
        }
        summor(y);
        Dokumentutfall u;
        u.skriven = p_.avsluta();
        rapporteraSaknadeDelar();
        return u;
    }

protected:
    int foljandesidhuvud() override { return sidhuvud(false); }

private:
    // ------------------------------------------------------------------ amounts
    // What the document is the receipt of: the deposit on a deposit receipt, else the order's total.
    Money dokumenttotal() const { return h_.Handpenningoption ? h_.HP : h_.Totaltfalt; }
    Money dokumentmoms() const {
        return h_.Handpenningoption ? (h_.HP * s_.momssatser[4]).avrundad(2) : h_.Momsfalt;
    }
    // The order's total including VAT, whole kronor as the totals round it, before any deposit.
    Money ordertotal() const {
        Money t = h_.Ordersummafalt - h_.Extrarabattfalt + (momstyp_ == 1 ? h_.Momsfalt : Money{});
        avrundakronor(t, s_.aktkundvaluta, s_.ftgejavrundning);
        return t;
    }
    bool kronor() const { return s_.aktkundvaluta.size() < 2 || s_.aktkundvaluta == u"SEK"_s; }
    // The total as printed: the confirmation shows a total in kronor cut to whole kronor, downwards.
    Money tryckttotal() const {
        if (!bekraftelse_ || !kronor()) return dokumenttotal();
        const int64_t ra = h_.Totaltfalt.ra(), krona = Money::kronor(1).ra();
        return Money::franRa((ra >= 0 ? ra / krona : -((-ra + krona - 1) / krona)) * krona);
    }
    // The confirmation counts an extra discount below one krona as none.
    bool extrarabatt() const {
        const Money m = h_.Extrarabattfalt;
        return bekraftelse_ ? m >= Money::kronor(1) || m <= Money::kronor(-1) : !m.arNoll();
    }
    bool exklusiveMoms() const { return momstyp_ == 0 || momstyp_ == 1; }

    // ------------------------------------------------------------------ page header
    QString titel(bool forstasida) const {
        const Money t = dokumenttotal();
        if (t < Money{}) return u"Kreditnota"_s;
        if (t.arNoll()) return {};
        if (kreditdagar_ == 0 || h_.Handpenningoption) return u"Kvitto"_s;
        if (kreditdagar_ > 0) return forstasida && h_.OmbFakt ? u"OMBUD"_s : l_.etikett(1);
        return {};
    }

    QString betalningsvillkor() const {
        if (h_.Kreditdagar == u"0"_s) return u"  Kontant netto "_s;
        return prefix_ + h_.Kreditdagar + u" dagar netto"_s;
    }

    QString forfallodag() const {
        if (!kreditdagarTal_) return {};
        const QDate d = QDate::fromString(s_.arbetsdatum, u"yyyy-MM-dd"_s);
        if (!d.isValid()) return {};
        return d.addDays(qint64(std::floor(kreditdagar_))).toString(u"yyyy-MM-dd"_s);
    }

    int sidhuvud(bool forstasida) {
        p_.skrivtypsnittrubrik();
        // The confirmation's title stands 10 mm left of the invoice's, on every page.
        if (bekraftelse_)
            l_.mm(u"Orderbekräftelse"_s, l_.X(1) - 10, l_.Y(1));
        else
            l_.mm(titel(forstasida), 1);
        p_.skrivtypsnittnormal();
        l_.mm(l_.etikett(2) + u": "_s, 2);
        l_.mm(nummer7(h_.utskriftsnummer), 3);
        l_.mm(l_.etikett(4), 4);
        l_.mm(s_.arbetsdatum, 5);
        l_.mm(l_.etikett(6), 6);
        l_.mm(h_.Kundnummer, 7);
        if (vanligtPapper() || h_.tillfaxoption) skrivfakturahuvud();
        if (!specialversion::zb(s_)) skrivlevadress();
        const bool virkmo = specialversion::virkmo(s_);
        prefix_ = virkmo ? u"   :"_s : u"    "_s;
        l_.mm(h_.Kundnamn, 8);
        l_.mm(h_.adress1, 9);
        l_.mm(h_.adress2, 10);
        l_.mm(h_.postnummer, 11);
        l_.mm(h_.LAND, l_.X(11), l_.Y(11) + 4);
        l_.mm(h_.Ort, 12);
        l_.mm(l_.etikett(13), 13);
        l_.mm(prefix_ + h_.kundtelefon, 14);
        l_.mm(l_.etikett(15), 15);
        l_.mm(prefix_ + h_.Erref, 16);
        l_.mm(l_.etikett(17), 17);
        l_.mm(prefix_ + h_.Ertordernr, 18);
        // The confirmation shows neither the delivery date nor the due date and the order number. The date
        // stands under "Ert Ordernummer", a line's height below it, above "Märkning".
        if (!bekraftelse_) {
            const int levrad = virkmo ? 27 : 17, levsteg = 4;
            l_.mm(u"Levdatum"_s, l_.X(levrad), l_.Y(levrad) + levsteg);
            l_.mm(prefix_ + h_.levdatum, l_.X(levrad + 1), l_.Y(levrad + 1) + levsteg);
        }
        l_.mm(l_.etikett(19), 19);
        l_.mm(prefix_ + h_.markning, 20);
        l_.mm(u"ErtRegnr"_s, l_.X(19), l_.Y(19) + 4);
        l_.mm(prefix_ + s_.aktkundregnr, l_.X(20), l_.Y(20) + 4);
        l_.mm(l_.etikett(21), 21);
        l_.mm(prefix_ + h_.Leveranssatt, 22);
        l_.mm(l_.etikett(23), 23);
        l_.mm(prefix_ + h_.Leveransvilkor, 24);
        l_.mm(l_.etikett(25), 25);
        l_.mm(betalningsvillkor(), 26);
        forfallodatum_ = forfallodag();
        if (!bekraftelse_) {
            l_.mm(l_.etikett(27), 27);
            l_.mm(prefix_ + forfallodatum_, 28);
            l_.mm(l_.etikett(29), 29);
            l_.mm(prefix_ + h_.Ordernummer, 30);
        }
        const int rubrik = helmm(l_.tal(74));
        kolumnrubriker(forstasida, rubrik);
        p_.skrivtypsnittnormal();
        p_.sattSkala(Skala::Twips);
        return rubrik + 6;
    }

    void kolumnrubriker(bool forstasida, int y) {
        p_.skrivtypsnittfet();
        const auto rubrik = [&](int k) { l_.mm(l_.etikett(k), l_.X(k), y); };
        rubrik(31);
        rubrik(33);
        const QString& format = s_.ftgorderformat;
        if (format == u"Normal"_s) {
            rubrik(37);
            rubrik(39);
            // The first page names the currency the prices are in.
            if (forstasida)
                l_.mm(s_.aktkundvaluta + u"/enhet"_s, l_.X(43), y);
            else
                rubrik(43);
            rubrik(76);
        } else if (format == u"Färg"_s) {
            for (int k : {35, 37, 39, 41, 43, 76})
                rubrik(k);
        } else if (format == u"MedPrisFaktor"_s) {
            for (int k : {35, 37, 39, 43, 76})
                rubrik(k);
        }
    }

    // ------------------------------------------------------------------ rows
    // The quantity delivered now.
    void levererat(const Dokumentrad& r, int y) { l_.belopp(enkeltal(r.levererat()), l_.X(40), y); }

    void vanligrad(const Dokumentrad& r, int& y) {
        // A deposit row stands apart from the goods.
        if (r.Produktnamn.left(11) == u"Handpenning"_s) y += 8;
        const int nrx = s_.ftgtextrad == -1 && r.Produktnummer.size() > 16 ? l_.X(34) : l_.X(32);
        l_.tw(r.Produktnummer, nrx, y);
        l_.tw(r.Produktnamn, l_.X(34), y);
        const QString& format = s_.ftgorderformat;
        const bool virkmo = specialversion::virkmo(s_);
        if (format == u"Normal"_s) {
            l_.tw(r.Enhet, l_.X(38), y);
            levererat(r, y);
            if (r.Rabatt > 0) {
                const QString t = formatera(r.Rabatt, u"###.0");
                if (!nolltext(t) && kreditdagar_ != 0) l_.twHoger(t, l_.X(75), y, u"%"_s);
            }
            if (exklusiveMoms()) {
                l_.belopp(formatera(r.Caenhetspris, u"#######.00"), l_.X(44), y);
                l_.belopp(formatera(r.Summa, u"#######.00"), l_.X(77), y);
            } else {
                l_.belopp(formatera(r.Caenhetspris * (1 + s_.momssatser[1]), u"#######.00"), l_.X(44), y);
                l_.belopp(formatera(r.SummaMM, u"#######.00"), l_.X(77), y);
            }
        } else if (format == u"Färg"_s) {
            l_.tw(r.Antiforpackning, l_.X(36), y);
            l_.tw(r.Enhet, l_.X(38), y);
            levererat(r, y);
            l_.belopp(enkeltal(r.kvarRest()), l_.X(42), y);
            if (exklusiveMoms()) {
                l_.belopp(formatera(r.Perenhet, u"#######.00"), l_.X(44), y);
                l_.belopp(formatera(r.Summa, u"#######.00"), l_.X(77), y);
            } else {
                // The larger of the price and the approximate price.
                QString pris = formatera(r.aprismm, u"#######.00");
                if (r.CaMM.toDouble() > textTal(pris)) pris = formatera(r.CaMM, u"#######.00");
                l_.belopp(pris, l_.X(44), y);
                l_.belopp(formatera(r.SummaMM, u"#######.00"), l_.X(77), y);
            }
        } else if (format == u"MedPrisFaktor"_s) {
            if (r.Prisfaktor != 0 && r.Enhet.toUpper() != u"ST"_s)
                l_.tw(virkmo ? formatera(r.Prisfaktor, u"##0.000") : enkeltal(r.Prisfaktor), l_.X(36), y);
            if (!r.Summa.arNoll() && !r.Enhet.isEmpty()) l_.tw(r.Enhet, l_.X(38), y);
            levererat(r, y);
            l_.belopp(enkeltal(r.kvarRest()), l_.X(42), y);
            if (exklusiveMoms()) {
                l_.belopp(formatera(virkmo ? r.apris : r.Caenhetspris, u"#######.00"), l_.X(44), y);
                if (!virkmo && r.Rabatt > 0) {
                    const QString t = formatera(r.Rabatt, u"###");
                    if (!t.isEmpty() && !nolltext(t)) l_.twHoger(t, l_.X(75), y, u"%"_s);
                }
                l_.belopp(formatera(r.Summa, u"#######.00"), l_.X(77), y);
            } else {
                l_.belopp(formatera(r.aprismm, u"#######.00"), l_.X(44), y);
                l_.belopp(formatera(r.SummaMM, u"#######.00"), l_.X(77), y);
            }
        }
    }

    // ------------------------------------------------------------------ totals and the end of the document
    // A line at its label row's own y when the layout gives one below 10 mm, else following the rows.
    int rad(int k, int foljande) const { return l_.Y(k) > 10 ? l_.Y(k) : foljande; }

    void summor(int y) {
        const bool kronkund = kronor();
        // Sum
        y = rad(78, y + 6);
        l_.tw(l_.etikett(78), l_.X(78), y);
        y = rad(79, y);
        l_.twHoger(standard(h_.Ordersummafalt), l_.X(79), y);
        // VAT
        const Money moms = dokumentmoms();
        if (!moms.arNoll()) {
            y = rad(80, y + 10);
            l_.tw(momstyp_ == 1 ? h_.Momslabel + enkeltal(s_.ftgmoms1) + u"%"_s : h_.Momslabel, l_.X(80), y);
            y = rad(81, y);
            l_.twHoger(standard(moms), l_.X(81), y);
        }
        // Total
        y = rad(82, y + 5);
        QString total;
        if (h_.Handpenningoption)
            total = u"Handpenning"_s;
        else if (s_.aktkundvaluta.isEmpty())
            total = l_.etikett(82) + u"(SEK)"_s;
        else
            total = l_.etikett(82) + u' ' + s_.aktkundvaluta;
        l_.tw(total, l_.X(82), y);
        y = rad(83, y);
        l_.twHoger(standard(tryckttotal()), l_.X(83), y);
        // Extra discount, or the rounding to whole kronor between the sum line and the VAT line
        if (extrarabatt()) {
            y = rad(84, y - 10);
            l_.tw(l_.etikett(84), l_.X(84), y);
            y = rad(85, y);
            l_.twHoger(standard(h_.Extrarabattfalt), l_.X(85), y);
        } else if (kronkund) {
            y = rad(84, y - 10);
            // What the rounding to whole kronor added; prices including VAT hold the VAT in the sum already.
            const Money ojamnt =
                h_.Ordersummafalt - h_.Extrarabattfalt + (exklusiveMoms() ? h_.Momsfalt : Money{});
            if (specialversion::virkmo(s_) && !h_.Handpenningoption) {
                l_.tw(u"Öresutjämning"_s, l_.X(84), y);
                y = rad(85, y);
                l_.twHoger(standard(tryckttotal() - ojamnt), l_.X(85), y);
            }
        }
        // What is left to pay after the deposit
        if (h_.Handpenningoption) {
            if (l_.Y(82) > 10) y = l_.Y(82) + 8;
            if (l_.X(82) != 0) l_.tw(u"Kvar att betala"_s, l_.X(82) - 100, y);
            if (l_.Y(83) > 10) y = l_.Y(83) + 8;
            if (l_.X(83) != 0) l_.twHoger(standard(ordertotal() - h_.HP), l_.X(83) - 100, y);
        }
        if (!h_.extraforst) skrivaextratexten(y);
        if (vanligtPapper()) {
            skrivfakturafot();
            p_.sattSkala(Skala::Twips);
        }
        slutrader();
        // The pre-printed giro slip
        l_.tw(u"Fakturanr."_s + nummer7(h_.utskriftsnummer), l_.X(87), l_.Y(87));
        l_.tw(u"Senast :  "_s + forfallodatum_, l_.X(95), l_.Y(95));
        l_.tw(s_.ftgpostgiro, l_.X(89), l_.Y(89));
        l_.tw(s_.ftgfirmanamn, l_.X(94), l_.Y(94));
        l_.tw(h_.Kundnamn, l_.X(90), l_.Y(90));
        l_.tw(h_.adress1, l_.X(91), l_.Y(91));
        l_.tw(h_.adress2, l_.X(92), l_.Y(92));
        l_.tw(h_.postnummer + u' ' + h_.Ort, l_.X(93), l_.Y(93));
        l_.twHoger(standard(tryckttotal()), l_.X(88), l_.Y(88));
    }

    QList<Dokumentrad> rader_;
    bool bekraftelse_ = false;
    QString prefix_, forfallodatum_;
    double kreditdagar_ = 0;
    bool kreditdagarTal_ = false;
    double momstyp_ = 0;
};

} // namespace

Dokumentutfall skrivfaktura(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    p.sattJobbnamn(jobbnamn(QStringLiteral("Faktura"), h));
    Fakturautskrift f(s, p, h);
    return f.skriv();
}

Dokumentutfall skrivfullorderbekraftelse(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    if (!layoutForUtskrift(s, fakturatyp)) return {};
    p.sattJobbnamn(jobbnamn(QStringLiteral("Orderbekräftelse"), h));
    Fakturautskrift f(s, p, h, true);
    return f.skriv();
}
