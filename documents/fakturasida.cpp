/*
 * Prints the page parts shared by the documents on the invoice layout and Virkmo's composite rows.
 * lasdelar must run before sammansattrad, because the parts are looked up in delar_, which it
 * fills with one read. Parts not found gather in saknade_ until rapporteraSaknadeDelar shows them.
 * Page breaks go through bytsida, where the derived document supplies the header of the next page
 * and so decides where its rows start.
 */
#include "documents/fakturasida.h"

#include "core/databas.h"
#include "core/dialoger.h"
#include "core/klientversion.h"
#include "core/talformat.h"
#include "printing/utskrposition.h"

using namespace Qt::StringLiterals;

Fakturasida::Fakturasida(Session& s, Skrivare& p, const Dokumenthuvud& h)
    : Layoutdokument(s, p, h, fakturatyp) {
    // Seeds the fallback of del with the session's current product, so a missing part has
    // something to show even when no part has been found before it.
    nuvarande_ = {s.aktprodnamn, s.aktprodprisfaktor, true};
}

void Fakturasida::skrivfakturahuvud() {
    brevhuvud();
}

// GLOSON's bill carries the returns notice.
void Fakturasida::skrivfakturafot() {
    sidfot(h_.Rakningoption);
}

void Fakturasida::skrivlevadress() {
    skrivlevadressblock(l_, levadress_);
}

int Fakturasida::bytsida() {
    // The foot leaves the printer in millimetres, so the scale must go back to twips before the
    // page number prints. The number is printed on preprinted paper too.
    if (vanligtPapper()) {
        skrivfakturafot();
        p_.sattSkala(Skala::Twips);
    }
    l_.tw(u"Sida "_s + QString::number(p_.sidnummer()), l_.X(86), l_.Y(86));
    p_.nysida();
    return foljandesidhuvud();
}

int Fakturasida::skrivaextratexten(int& y) {
    QString text = s_.orderextratext;
    if (text.isEmpty()) return y += 6;
    // With y at 100 and extraforst off, a single line prints at 116 and the result is 122, if the
    // page has room.
    if (!h_.extraforst) y += 12;
    while (!text.isEmpty()) {
        y += 4;
        // The text may run 8 mm further down the page than the rows do.
        if (y > l_.tal(70) + 8) y = bytsida();
        // A line ends at a line break: carriage return and line feed, or either alone.
        qsizetype slut = 0;
        while (slut < text.size() && text[slut] != u'\r' && text[slut] != u'\n')
            ++slut;
        const QString rad = text.left(slut);
        qsizetype nasta = slut;
        // Carriage return plus line feed counts as one break, so two such pairs in a row give one
        // empty line. A break at the very end of the text adds no line.
        if (nasta < text.size())
            nasta += (text[nasta] == u'\r' && nasta + 1 < text.size() && text[nasta + 1] == u'\n') ? 2 : 1;
        text.remove(0, nasta);
        l_.tw(rad, l_.X(31), y);
    }
    return y += 6;
}

bool Fakturasida::sammansatt(const Dokumentrad& r) const {
    // sammansattrad must only get rows that pass this test: without a plus, both of its parts
    // would be the whole number.
    return specialversion::virkmo(s_) && r.Produktnummer.contains(u'+');
}

void Fakturasida::lasdelar(const QList<Dokumentrad>& rader) {
    QStringList nummer;
    for (const Dokumentrad& r : rader) {
        if (!sammansatt(r)) continue;
        // Only the first plus divides, so "A+B+C" becomes "A" and "B+C". sammansattrad must split
        // the same way, or its lookups miss what is read here.
        const qsizetype plus = r.Produktnummer.indexOf(u'+');
        nummer << r.Produktnummer.left(plus) << r.Produktnummer.mid(plus + 1);
    }
    nummer.removeDuplicates();
    if (nummer.isEmpty()) return;
    // The values bind by position: the client id first, then one for each placeholder in the list.
    Parametrar p{s_.klientid};
    for (const QString& n : nummer)
        p << n;
    const Resultat r = serverlasning(
        s_,
        u"SELECT Prodnummer, Prodnamn, Prisfaktor FROM Produktreg WHERE clientid = ? AND Prodnummer IN (%1)"_s
            .arg(platshallare(nummer.size())),
        p);
    for (int i = 0; i < r.antal(); ++i) {
        // del looks parts up under the same jamforelsenyckel, so the key must be made alike in
        // both places. The first row read for a key is kept.
        const QString k = jamforelsenyckel(r.text(i, u"Prodnummer"_s));
        if (delar_.contains(k)) continue;
        double pf = 0;
        // A price factor that cannot be read counts as 0. The part is still found and prints its
        // name, with no weight.
        try {
            pf = r.tal(i, u"Prisfaktor"_s);
        } catch (const DbFel&) {
        }
        // The register's price factor as three decimals, as the product record holds it.
        delar_.insert(k, {r.text(i, u"Prodnamn"_s), textTal(formatera(pf, u"##0.000")), true});
    }
}

// A hit is remembered in nuvarande_, so with rapporteraSaknade off the answer for a missing part
// depends on the order of the lookups. With it on, the number is noted once and an empty part with
// finns false comes back.
Fakturasida::Produktdel Fakturasida::del(const QString& nummer, const Delform& form) {
    const auto it = delar_.constFind(jamforelsenyckel(nummer));
    if (it != delar_.constEnd()) return nuvarande_ = *it;
    if (!form.rapporteraSaknade) return nuvarande_;
    if (!saknade_.contains(nummer)) saknade_ << nummer;
    return {};
}

void Fakturasida::dellinje(const QString& nummer, const Produktdel& d, const Dokumentrad& r, int y,
                           const Delform& form) {
    l_.tw(nummer, l_.X(32), y);
    l_.tw(r.Enhet, l_.X(38), y);
    l_.twHoger(enkeltal(r.levererat()), l_.X(40), y);
    if (!d.finns) return;
    l_.tw(d.namn, l_.X(34), y);
    l_.tw(form.treDecimaler ? formatera(d.prisfaktor, u"##0.000") : enkeltal(d.prisfaktor), l_.X(36), y);
    // Three delivered at a price factor of 0.75 weigh 2.250 kg.
    const QString vikt = formatera(r.levererat() * d.prisfaktor, u"##0.000") + u"kg"_s;
    // " = " and the weight, the weight ending the width of " = " right of the column.
    l_.twFran(u" = "_s + vikt, long(l_.X(40) + 16) * 57 - avrundaJamnt(p_.textbredd(vikt)), y);
}

void Fakturasida::sammansattrad(const Dokumentrad& r, int& y, const Delform& form) {
    // From y = 100 the parts print at 102 and 106, the price and sum at 110, and y ends at 112.
    y += 2;
    const qsizetype plus = r.Produktnummer.indexOf(u'+');
    const QString a = r.Produktnummer.left(plus), b = r.Produktnummer.mid(plus + 1);
    // B is looked up before A although A prints first. With rapporteraSaknade off, a missing A
    // therefore shows B's data, and a missing B shows the product looked up before this row.
    const Produktdel db = del(b, form);
    const Produktdel da = del(a, form);
    dellinje(a, da, r, y, form);
    y += 4;
    dellinje(b, db, r, y, form);
    y += 4;
    l_.belopp(formatera(form.aprisSomPris ? r.apris : r.Caenhetspris, u"#######.00"), l_.X(44) + 1, y);
    // A total weight needs both parts, since one part's weight alone would pass for the whole.
    // Four delivered at 0.75 and 0.5 give 4 * 1.25 = 5.000 kg.
    if (da.finns && db.finns)
        l_.twHoger(formatera(r.levererat() * (da.prisfaktor + db.prisfaktor), u"##0.000") + u"kg"_s,
                   l_.X(40) + 20, y);
    l_.belopp(formatera(r.Summa, u"######0.00"), l_.X(77), y);
    l_.tw(QString(46, u'_'), l_.X(38) + 1, y);
    y += 2;
}

void Fakturasida::rapporteraSaknadeDelar() {
    if (saknade_.isEmpty()) return;
    dialog::meddelande(u"Produktregistret saknar %1, del av en sammansatt rad. Raden skrevs utan delens "
                       "benämning, prisfaktor och vikt."_s.arg(saknade_.join(u", "_s)),
                       u"Meddelande"_s, dialog::Ikon::Varning);
    // Emptied so that a later call does not report the same parts again.
    saknade_.clear();
}

void Fakturasida::slutrader() {
    const auto centrerad = [this](const QString& t, int k) {
        // Centring counts each character as 1 mm wide, and 57 twips as a millimetre: 40 characters
        // start at 90 - 20 = 70 mm, which is 3990 twips.
        const long x = avrundaJamnt((90.0 - t.size() / 2.0) * 57.0);
        if (x != 0) l_.twFran(t, x, l_.Y(k));
    };
    centrerad(s_.ftgkomment1, 45);
    centrerad(s_.ftgkomment2, 46);
    l_.tw(h_.kopiatext, l_.X(48), l_.Y(48));
    l_.tw(l_.etikett(49), l_.X(49), l_.Y(49));
    l_.tw(h_.Varref, l_.X(50), l_.Y(50));
    l_.tw(l_.etikett(86) + u' ' + QString::number(p_.sidnummer()), l_.X(86), l_.Y(86));
}
