/*
 * Draws a customer record as texts at fixed places in millimetres: heading, address block, terms
 * to the right of it, then the rest of the left column. The customer's fields come from the record
 * passed in, the company name and work date from the session. The printer object takes the texts
 * in turn, and what its closing call answers is the function's own result.
 */
#include "customers/kundkortutskrift.h"

#include "core/timglas.h"
#include "customers/kundkort.h"
#include "printing/skrivare.h"

bool skrivkundkort(const Session& s, const Aktuellaposter& k) {
    Timglas timglas;
    Skrivare p(s);
    p.sattJobbnamn(QStringLiteral("Kundkort ") + k.aktkundnummer);
    p.skrivtypsnittrubrik();
    p.skrivtext(s.ftglogonamn, 20, 10);
    p.skrivtext(QStringLiteral("Kundkort"), 150, 10);
    p.skrivtext(QStringLiteral("Komplett"), 20, 20);
    p.skrivtypsnittnormal();
    p.skrivtext(s.arbetsdatum, 150, 20);
    // The block starts on the name line at 30 mm; the left column steps 4 mm at a time from it.
    p.skrivtypsnittfet();
    p.skrivtext(k.aktkundnamn, 20, 30);
    p.skrivtypsnittnormal();
    p.skrivtext(k.aktkundnummer, 88, 30);
    p.skrivtext(k.aktkundadress1, 20, 34);
    // The places do not depend on the content, so an empty second address leaves its line at 38 mm
    // blank and the lines below stay put.
    p.skrivtext(k.aktkundadress2, 20, 38);
    p.skrivtext(k.aktkundpostnummer, 20, 42);
    p.skrivtext(k.aktkundort, 40, 42);
    p.skrivtext(k.aktkundland, 20, 46);
    p.skrivtext(QStringLiteral("Telefon: ") + k.aktkundtelefon, 20, 50);
    p.skrivtext(QStringLiteral("Telefax: ") + k.aktkundtelefax, 20, 54);
    p.skrivtext(QStringLiteral("Kontakt: ") + k.aktkundkontaktperson, 20, 58);
    // The right column starts again at 30 mm, level with the name, and takes the same 4 mm steps.
    p.skrivtext(QStringLiteral("Kreditdagar: ") + QString::number(k.aktkundkreditdagar), 110, 30);
    p.skrivtext(QStringLiteral("Rabatt     : ") + taltext(k.aktkundrabatt), 110, 34);
    p.skrivtext(QStringLiteral("Rabattmall : ") + k.aktkundrabattmall, 110, 38);
    p.skrivtext(QStringLiteral("Grundnomin : ") + QString::number(k.aktkundgrundnominering), 110, 42);
    // Back in the left column, one step below the contact at 58 mm.
    p.skrivtext(QStringLiteral("Levadress1 : ") + k.aktkundlevadress1, 20, 62);
    p.skrivtext(QStringLiteral("Levadress2 : ") + k.aktkundlevadress2, 20, 66);
    p.skrivtext(QStringLiteral("Levadress3 : ") + k.aktkundlevadress3, 20, 70);
    p.skrivtext(QStringLiteral("Säljare    : ") + k.aktkundsaljare, 20, 74);
    p.skrivtext(QStringLiteral("Kundgrupp  : ") + k.aktkundgrupp, 20, 78);
    p.skrivtext(QStringLiteral("Kundtyp    : ") + k.aktkundtyp, 20, 82);
    p.skrivtext(QStringLiteral("Distrikt   : ") + k.aktkunddistrikt, 20, 86);
    return p.avsluta();
}
