/*
 * Prints a sales receipt from top to bottom in one pass, with all places in millimetres. The head
 * has fixed lines, the rows move y down and may run over several pages, and everything after them
 * is placed relative to b, the line of the sum. Amounts come ready from the order header and the
 * cart rows; only the approximate price is worked out here.
 */
#include "documents/kvittoremsa.h"

#include "core/falt.h"
#include "core/klientversion.h"
#include "core/talformat.h"
#include "documents/dokumentrader.h"
#include "documents/dokumentutskrift.h"
#include "pricing/avrundning.h"

using namespace Qt::StringLiterals;

namespace {

const QString streck = QString(33, u'_') + u' ';

// A window text in the standard format; a text that is no number prints as it stands.
QString standardtext(const QString& text) {
    // Blanks are removed for the reading only, so "1 250" is read as 1250 while an unreadable text
    // keeps its blanks.
    double d = 0;
    return lasTal(QString(text).remove(u' '), d) ? standard(d) : text;
}

// The extra discount in per cent with at most one decimal, its decimal comma always shown: 10 gives "10,".
QString procenttext(const QString& text) {
    double d = 0;
    if (!lasTal(QString(text).remove(u' '), d)) return text;
    const QString t = formatera(d, u"###.#");
    return t.contains(u',') ? t : t + u',';
}

} // namespace

Dokumentutfall skrivkvittoremsa(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    p.sattJobbnamn(jobbnamn(QStringLiteral("Kvitto"), h));
    static const Positionslayout ingen(0);
    Layoutskrift l(p, ingen);
    const QList<Dokumentrad> rader = lasdokumentrader(s, h.efterOrdning);
    const Klientdata klient = specialversion::strykarp(s) ? lasklientdata(s) : Klientdata{};
    p.sattSidstorlek(kvittorulle);
    // Every text from 1 mm, in twips (57 to the millimetre).
    const auto text = [&l](const QString& t, int y) { l.tw(t, 1, y); };
    const auto hoger = [&l](const QString& t, int x, int y) { l.twHoger(t, x, y); };

    p.skrivtypsnittnormal();
    // The scale is set again after each change of font, before the next text; keep the two
    // together, as text and hoger place in twips.
    p.sattSkala(Skala::Twips);
    text(streck, 4);
    p.skrivtypsnittfet();
    p.sattSkala(Skala::Twips);
    text(s.ftgfirmanamn, 8);
    p.sattTypsnitt(Typsnitt{u"Times New Roman"_s, 9, false});
    p.sattSkala(Skala::Twips);
    text(u"Tel: "_s + s.ftgtelefon, 12);
    if (specialversion::strykarp(s)) text(u"RegNr: "_s + klient.strykarpregnr, 18);
    text(streck, 18);
    text(u"Kvitto: "_s + nummer7(h.utskriftsnummer), 26);
    text(u"Datum "_s + s.arbetsdatum + u' ' + klockslag(), 30);
    const Orderlevadress& a = h.orderlevadress;
    const bool kopare = !a.orderlevadress1.isEmpty();
    if (kopare) {
        text(u"Köpare: "_s, 38);
        text(a.orderlevadress1, 42);
        text(a.orderlevadress2, 46);
        text(a.orderlevadress3, 50);
    }

    // The buyer's block ends at 50, so the rows start at 62 below it, or at 46 when there is no
    // buyer.
    int y = kopare ? 62 : 46;
    for (const Dokumentrad& r : rader) {
        text(r.Produktnamn, y);
        if (s.ftgorderformat == u"Färg"_s) l.tw(r.Antiforpackning, 44, y);
        l.tw(r.Enhet, 48, y);
        // Amounts stand on the line under the product name, right-aligned at x. A zero amount is
        // left blank.
        const auto belopp = [&](const QString& t, int x) {
            if (!nolltext(t)) hoger(t, x, y + 4);
        };
        belopp(enkeltal(r.levererat()), 15);
        // The approximate price including VAT at the company's own rate, in whole kronor for a customer in
        // kronor.
        Money capris = r.Caenhetspris * (1 + s.momssatser[1]);
        // Works on the local capris alone, so the net price and the row sum below stay unrounded.
        // With a rate of 0.25, a price of 80 is 100 before this step.
        avrundakronor(capris, s.aktkundvaluta, s.ftgejavrundning);
        belopp(standard(capris), 40);
        belopp(standard(r.aprismm), 55);
        belopp(standard(r.SummaMM), 70);
        y += 12;
        // A full strip page goes on on the next, without a header.
        if (y > 130) {
            p.nysida();
            y = 4;
        }
    }

    // y is at most 130 here, so b is at most 140 and the lowest text at most 206, within the page
    // of 297.
    const int b = y + 10;
    text(u"Summa "_s, b);
    hoger(standard(h.Ordersummafalt), 70, b);
    const bool rabatt = !h.Extrarabattfalt.arNoll();
    // The VAT line keeps its place at b + 8 either way; without a discount the lines at b + 4 and
    // b + 12 stay empty.
    if (rabatt) {
        text(u"Extra rabatt "_s + procenttext(h.exrabatt) + u'%', b + 4);
        hoger(standard(h.Extrarabattfalt), 70, b + 4);
    }
    text(h.Momslabel, b + 8);
    hoger(standard(h.Momsfalt), 40, b + 8);
    if (rabatt) {
        text(u"Totalt"_s, b + 12);
        hoger(standard(h.Totaltfalt), 70, b + 12);
    }
    // Without an amount received, the change is left out too.
    if (!h.betin.isEmpty()) {
        text(u"Mottagit "_s, b + 16);
        hoger(standardtext(h.betin), 40, b + 16);
        text(u"Tillbaka "_s, b + 20);
        hoger(standardtext(h.vaxel), 40, b + 20);
    }
    text(u"Regnr: "_s + s.ftgregnr, b + 26);
    text(u"Innehar F-skattsedel"_s, b + 30);
    const bool gloson = specialversion::gloson(s);
    if (gloson) {
        text(u"Beställda varor, öppnade förpackningar och "_s, b + 34);
        text(u"blandade färger återtas ej "_s, b + 38);
    }
    const int t = gloson ? b + 44 : b + 34;
    text(u"Tack för besöket och välkommen åter "_s, t);
    text(u"Önskar "_s + h.Varref, t + 4);
    text(streck, t + 12);
    text(u" ."_s, t + 22);
    Dokumentutfall u;
    u.skriven = p.avsluta();
    return u;
}
