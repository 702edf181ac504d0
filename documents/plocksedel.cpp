/*
 * Prints the pick list by walking the order's rows down a delivery-note page, with the base class
 * supplying the page heading, the row printing and the closing signature part. The vertical
 * position y ties the steps together: the heading returns the first one, each row moves it on, and
 * passing the layout's limit opens a new page whose heading sets it again.
 */
#include "documents/plocksedel.h"

#include "documents/foljesedel.h"
#include "printing/utskrposition.h"

using namespace Qt::StringLiterals;

namespace {

class Plocksedel : public Foljesida {
public:
    Plocksedel(Session& s, Skrivare& p, const Dokumenthuvud& h)
        : Foljesida(s, p, h), rader_(lasdokumentrader(s, h.efterOrdning, h.rader)) {}

    Dokumentutfall skriv() {
        // Only the later pages carry the back-order mark.
        int y = ordersidhuvud(true, u"Plocksedel"_s, h_.Ordernummer);
        for (const Dokumentrad& r : rader_) {
            // The blank to fill in is drawn just for rows that varurad reports as goods; other
            // rows get none.
            if (varurad(r, y)) l_.tw(u"______"_s, l_.X(72), y);
            y = avrundaJamnt(y + l_.tal(73));
            if (y > l_.tal(70)) {
                p_.nysida();
                y = ordersidhuvud(false, h_.restmarkering + u"Plocksedel"_s, h_.Ordernummer);
            }
        }
        Dokumentutfall u;
        u.skriven = orderslut({}, u"Plockat av "_s);
        return u;
    }

private:
    QList<Dokumentrad> rader_;
};

} // namespace

Dokumentutfall skrivplocksedel(Session& s, Skrivare& p, const Dokumenthuvud& h) {
    if (!layoutForUtskrift(s, foljesedeltyp)) return {};
    p.sattJobbnamn(jobbnamn(QStringLiteral("Plocksedel"), h));
    Plocksedel d(s, p, h);
    return d.skriv();
}
