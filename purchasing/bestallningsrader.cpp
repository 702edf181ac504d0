/*
 * Fills, prices and guards single order lines, changing only the line and document passed in;
 * storing the result is left to the caller. A product lookup leaves its answer in the session's
 * current-product fields, from which the line is copied. The line sum is not part of that fill, so
 * beraknarad has to follow it. Status "Klar" is what locks a line's received quantities.
 */
#include "purchasing/bestallningsrader.h"

#include "core/falt.h"
#include "core/produkt.h"
#include "documents/dokumentutskrift.h"

#include <QDate>
#include <cmath>

using namespace Qt::StringLiterals;

QString beraknaLevdatum(const Session& s, Bestallningsdokument& d) {
    QDate datum = QDate::fromString(d.bestdatum, u"yyyy-MM-dd"_s);
    if (!datum.isValid()) {
        d.bestdatum = s.arbetsdatum;
        // If the work date cannot be read either, the date stays invalid and the result is an
        // empty text.
        datum = QDate::fromString(d.bestdatum, u"yyyy-MM-dd"_s);
    }
    double dagar = 0;
    // The bound keeps the cast to whole days in range. Decimals are cut toward zero: 2.9 counts as
    // 2 days, -2.9 as -2.
    if (!lasTal(d.normlevtid.trimmed(), dagar) || !std::isfinite(dagar) || std::abs(dagar) > 100000)
        dagar = 0;
    return datum.addDays(qint64(std::trunc(dagar))).toString(u"yyyy-MM-dd"_s);
}

Produktutfall fyllprodukt(Session& s, Bestallningsdokument& d, Bestallningsrad& r) {
    if (r.Prodnummer.size() >= 17) return Produktutfall::EjUppslagen;
    QString nyckeltyp = u"Prodnummer"_s;
    QString riktning = d.bladdring == Bladderriktning::Framat  ? u"Framåt"_s
                       : d.bladdring == Bladderriktning::Bakat ? u"Bakåt"_s
                                                         : QString();
    if (hamtaprodukt(s, r.Prodnummer, nyckeltyp, riktning) != u"JA"_s) return Produktutfall::FinnsEj;
    // Stepping lands on another product than the one typed, so the number is replaced too.
    r.Prodnummer = s.aktprodnummer;
    r.bestnr = s.aktprodbestallningsnummer.isEmpty() ? s.aktprodnummer : s.aktprodbestallningsnummer;
    r.Prodnamn = s.aktprodnamn;
    r.inpris = s.aktprodinpris.avrundad(2);
    r.PF = s.aktprodprisfaktor;
    r.Enhet = s.aktprodenhet;
    r.Antal = 1;
    r.restad = 0;
    r.Antlev = 0;
    r.beraknadinlev = beraknaLevdatum(s, d);
    // From here arMottagen is false, so beraknarad may raise Antlev from 0 to the ordered 1.
    r.Status = u"Reg"_s;
    return Produktutfall::Fylld;
}

void beraknarad(Bestallningsrad& r, bool levFranAntal) {
    // Rounded once, after multiplying: 4 at 12.25 with factor 0.5 gives 24.50; a factor of 0 gives
    // 0.
    r.summa = (r.inpris * (r.Antal * r.PF)).avrundad(2);
    // A received line keeps what came in: a later change of what was ordered does not rewrite it.
    if (levFranAntal && !arMottagen(r)) r.Antlev = r.Antal;
}

bool arMottagen(const Bestallningsrad& r) {
    return r.Status == u"Klar"_s;
}

bool sammaSomMottaget(const Bestallningsrad& r, int kolumn, const QString& typat) {
    const QString t = typat.trimmed();
    if (kolumn == BkProdnummer) return t.compare(r.Prodnummer, Qt::CaseInsensitive) == 0;
    if (kolumn != BkAntal && kolumn != BkLev) return true;
    double v = 0;
    // A cleared cell reads as 0, so it matches only a stored 0; unreadable text counts as a
    // change.
    if (!t.isEmpty() && !lasTal(t, v)) return false;
    return v == (kolumn == BkAntal ? r.Antal : r.Antlev);
}

namespace {
QString mottagenText(const Bestallningsrad& r, int radnummer) {
    return u"Rad %1 (%2) är redan inlevererad med %3."_s.arg(QString::number(radnummer), r.Prodnummer,
                                                              enkeltal(r.Antlev));
}
} // namespace

QString mottagenRadVagran(const Bestallningsrad& r, int radnummer, int kolumn) {
    return mottagenText(r, radnummer) +
           (kolumn == BkLev ? u" Det mottagna antalet kan inte ändras."_s
                            : u" Produkten och antalet kan inte ändras; lägg en ny produkt på en ny rad."_s);
}

QString mottagenRadFraga(const Bestallningsrad& r, int radnummer) {
    return mottagenText(r, radnummer) +
           u" Tar du bort raden här finns de mottagna varorna kvar i lagret, och den sparade beställningen "
           "behåller raden med det som kom in. Vill du ta bort raden ur fönstret?"_s;
}
