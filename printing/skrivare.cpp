/*
 * Builds a paper print in memory and hands it to one printer in a single step at the end.
 * Coordinates come in the scale in force, millimetres or twips, and are turned into millimetres
 * before they are stored. The font presets also switch the scale, so the order of preset,
 * sattSkala and drawing calls decides where things land.
 */
#include "printing/skrivare.h"

#include "printing/bilder.h"

// The printer is chosen once, here; a later change of the session's current printer does not reach
// this object. The session is held by reference and must outlive it.
Skrivare::Skrivare(const Session& s) : Skrivare(s, aktuellEnhet(s)) {}

Skrivare::Skrivare(const Session& s, std::shared_ptr<Utskriftsenhet> enhet)
    : s_(s), enhet_(std::move(enhet)) {}

void Skrivare::preset(double storlek, bool fet) {
    skala_ = Skala::Millimeter;
    typsnitt_ = Typsnitt{QStringLiteral("Times New Roman"), storlek, fet};
}

void Skrivare::skrivtypsnittrubrik() {
    preset(18, true);
}
void Skrivare::skrivtypsnittfet() {
    preset(10, true);
}
void Skrivare::skrivtypsnittnormal() {
    preset(10, false);
}
void Skrivare::skrivtypsnittliten() {
    preset(8.25, false);
}
void Skrivare::skrivtypsnittlitenfet() {
    preset(8.25, true);
}

double Skrivare::tillMm(double v) const {
    return skala_ == Skala::Millimeter ? v : twipsTillMm(v);
}

double Skrivare::franMm(double mm) const {
    return skala_ == Skala::Millimeter ? mm : mmTillTwips(mm);
}

double Skrivare::x() const {
    return franMm(pos_.x());
}

double Skrivare::y() const {
    return franMm(pos_.y());
}

double Skrivare::textbredd(const QString& text) const {
    return franMm(textbreddMm(text, typsnitt_));
}

void Skrivare::skrivtext(const QString& text, int x, int y) {
    // x 0 is how a layout switches an item off.
    if (x == 0) return;
    // The position is kept in millimetres, so -1 still means the same spot after a change of
    // scale.
    if (x != -1) pos_.setX(tillMm(x));
    if (y != -1) pos_.setY(tillMm(y));
    if (!text.isEmpty()) dok_.lagg(textpost(pos_, text, typsnitt_));
}

void Skrivare::skrivbrevhuvud() {
    skrivtypsnittrubrik();
    skrivtext(s_.ftgfirmanamn, 20, 1);
    skrivtypsnittnormal();
    skrivtext(s_.ftgadress1, 20, 8);
    skrivtext(s_.ftgadress2, 20, 12);
    skrivtext(s_.ftgadress3, 20, 16);
    skrivtext(s_.ftgland, 20, 20);
    skrivtext(QStringLiteral("Telefon ") + s_.ftgtelefon, 20, 24);
    skrivtext(QStringLiteral("Telefax ") + s_.ftgtelefax, 20, 28);
}

void Skrivare::skrivsidfot() {
    // The page height in millimetres as the footer reckons it: 58 twips to the millimetre.
    const int h = avrundaJamnt(sidhojdTwips() / 58.0);
    // The comment lines are centred about 90 mm, reckoning one millimetre per character.
    const auto centrerad = [](const QString& t) { return avrundaJamnt((90.0 - t.size() / 2.0) * 57.0); };
    // 13680 and 13908 are 240 and 244 mm at 57 twips to the millimetre. A text of 20 characters
    // gets x (90 - 10) * 57 = 4560. Read as millimetres these values would fall far outside the
    // page.
    skrivtext(s_.ftgkomment1, centrerad(s_.ftgkomment1), 13680);
    skrivtext(s_.ftgkomment2, centrerad(s_.ftgkomment2), 13908);
    // This preset switches to millimetres, which the lines below need. A page of 16820 twips gives
    // h 290, so the rule is at 262 and the numbers are at 270.
    skrivtypsnittnormal();
    skrivtext(QString(90, u'_'), 20, h - 28);
    skrivtext(QStringLiteral("Bankgiro"), 31, h - 24);
    skrivtext(s_.ftgbankgiro, 31, h - 20);
    skrivtext(QStringLiteral("Reg.nummer"), 96, h - 24);
    skrivtext(s_.ftgregnr, 93, h - 20);
    skrivtext(QStringLiteral("Postgiro"), 160, h - 24);
    skrivtext(s_.ftgpostgiro, 158, h - 20);
}

void Skrivare::sattLinjebredd(int punkter) {
    // 3 dots give 0.127 mm; zero and negative counts are taken as 1 dot.
    linjebredd_ = std::max(1, punkter) * 25.4 / 600;
}

void Skrivare::linje(double x1, double y1, double x2, double y2) {
    dok_.lagg(figurpost(Ritpost::Slag::Linje, punkt(x1, y1), punkt(x2, y2), linjebredd_));
}

void Skrivare::rektangel(double x1, double y1, double x2, double y2) {
    dok_.lagg(figurpost(Ritpost::Slag::Rektangel, punkt(x1, y1), punkt(x2, y2), linjebredd_));
}

bool Skrivare::bild(const QString& filnamn, double x, double y, double bredd, double hojd) {
    const QImage b = laddabild(s_.programkatalog, filnamn);
    if (b.isNull()) return false;
    dok_.lagg(bildpost(punkt(x, y), punkt(x + bredd, y + hojd), b, filnamn));
    return true;
}

bool Skrivare::bild(const QImage& b, double x, double y, double bredd, double hojd) {
    if (b.isNull()) return false;
    dok_.lagg(bildpost(punkt(x, y), punkt(x + bredd, y + hojd), b, QString()));
    return true;
}

bool Skrivare::avsluta() {
    const bool ok = enhet_->skrivut(dok_);
    // The document is dropped even when the printer refused it, so a new attempt has to draw it
    // again. A paper size set for it goes too; scale, font, position and line width stay.
    dok_ = Dokument();
    dok_.sattNamn(jobbnamn_);
    return ok;
}
