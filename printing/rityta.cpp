/*
 * Collects what a report draws into a document held in memory, so that it can be shown before
 * anything reaches a printer. Callers give twips; the items are stored in millimetres. A subclass
 * hears of a new document through borjar and of changes through andrat, which the start, page and
 * end methods call but the drawing methods do not.
 */
#include "printing/rityta.h"

#include "printing/bilder.h"
#include "printing/utskriftsenhet.h"

namespace {

QPointF mm(int x, int y) {
    return {twipsTillMm(x), twipsTillMm(y)};
}

} // namespace

void Rityta::startdokument() {
    // Position, font and picture box carry over from the previous document; the pages and the
    // finished flag start afresh.
    dok_ = Dokument();
    dok_.sattNamn(jobbnamn_);
    klart_ = false;
    borjar();
    andrat();
}

void Rityta::nysida() {
    dok_.nysida();
    andrat();
}

void Rityta::slutdokument() {
    klart_ = true;
    andrat();
}

void Rityta::visadokument(const Dokument& d) {
    // The document keeps the name it came with; jobbnamn_ is not applied to it.
    dok_ = d;
    klart_ = true;
    borjar();
    andrat();
}

bool Rityta::skrivutdokument() {
    return aktuellEnhet(s_)->skrivut(dok_);
}

void Rityta::visatext(const QString& text, int x, int y) {
    if (x != -1) x_ = x;
    if (y != -1) y_ = y;
    // An empty text still moves the position, so a later call with -1 carries on from there.
    if (!text.isEmpty()) dok_.lagg(textpost(mm(x_, y_), text, typsnitt_));
}

void Rityta::visabrevhuvud() {
    // 1160 twips is 20 mm at 58 twips to the millimetre, as this letter head counts.
    visatypsnittrubrik();
    visatext(s_.ftgfirmanamn, 1160, 58);
    visatypsnittnormal();
    visatext(s_.ftgadress1, 1160, 464);
    visatext(s_.ftgadress2, 1160, 696);
    visatext(s_.ftgadress3, 1160, 928);
}

bool Rityta::ritabild(const QString& filnamn, int x, int y) {
    // 570 twips: 10 mm at 57 twips to the millimetre.
    if (x != -1) {
        X1 = x;
        X2 = x + 570;
    }
    if (y != -1) {
        Y1 = y;
        Y2 = y + 570;
    }
    // The box is set before the load: x 1160 gives X1 1160 and X2 1730, and a later ritafigur uses
    // them even when the picture fails.
    const QImage b = laddabild(s_.programkatalog, filnamn);
    if (b.isNull()) return false;
    dok_.lagg(bildpost(mm(X1, Y1), mm(X2, Y2), b, filnamn));
    return true;
}

void Rityta::ritafigur(int figur) {
    if (figur != 1 && figur != 2) return;
    dok_.lagg(
        figurpost(figur == 1 ? Ritpost::Slag::Linje : Ritpost::Slag::Rektangel, mm(X1, Y1), mm(X2, Y2)));
}

void Rityta::typsnitt(const char* namn, double storlek, bool fet) {
    typsnitt_ = Typsnitt{QString::fromLatin1(namn), storlek, fet};
}

void Rityta::visatypsnittnormal() {
    typsnitt("Times New Roman", 10, false);
}
void Rityta::visaarialfet() {
    typsnitt("Arial", 10, true);
}
void Rityta::visatypsnittfet() {
    typsnitt("Times New Roman", 10, true);
}
void Rityta::visatypsnittrubrik() {
    typsnitt("Times New Roman", 18, true);
}
void Rityta::visaarialstor() {
    typsnitt("Arial", 26, true);
}
void Rityta::visaarialrubrik() {
    typsnitt("Arial", 18, true);
}
void Rityta::visaarialmellan() {
    typsnitt("Arial", 14, true);
}
// Bold here, whereas Skrivare::skrivtypsnittliten is regular.
void Rityta::visatypsnittliten() {
    typsnitt("Times New Roman", 8.25, true);
}
void Rityta::visaarialliten() {
    typsnitt("Arial", 8.25, false);
}
void Rityta::visatypsnittlitenfet() {
    typsnitt("Times New Roman", 8.25, true);
}
