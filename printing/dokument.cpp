/*
 * Keeps a printout as pages of drawing items measured in millimetres and paints a page on whatever
 * device a QPainter stands on. The items are plain values, so the same page can be counted,
 * searched for its texts or painted repeatedly without being changed. Painting and text measuring
 * build their fonts in the same way, which lets callers align texts by the measured width.
 */
#include "printing/dokument.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

int avrundaJamnt(double varde) {
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(varde));
}

int twips(double mm) {
    // This scale of 57 is rounded, while the two conversions below use the exact 1440 twips to
    // 25.4 mm. They do not undo each other: 100 mm gives 5700 twips, which twipsTillMm reads as
    // 100.54 mm.
    return avrundaJamnt(mm * 57.0);
}

double twipsTillMm(double t) {
    return t * 25.4 / 1440.0;
}

double mmTillTwips(double mm) {
    return mm * 1440.0 / 25.4;
}

Ritpost textpost(QPointF pos, const QString& text, const Typsnitt& typsnitt) {
    Ritpost p;
    p.slag = Ritpost::Slag::Text;
    p.pos = pos;
    p.text = text;
    p.typsnitt = typsnitt;
    return p;
}

Ritpost figurpost(Ritpost::Slag slag, QPointF fran, QPointF till, double linjebredd) {
    Ritpost p;
    p.slag = slag;
    p.pos = fran;
    p.slut = till;
    p.linjebredd = linjebredd;
    return p;
}

Ritpost bildpost(QPointF fran, QPointF till, const QImage& bild, const QString& fil) {
    Ritpost p;
    p.slag = Ritpost::Slag::Bild;
    p.pos = fran;
    p.slut = till;
    p.bild = bild;
    p.bildfil = fil;
    return p;
}

QList<Sida> Dokument::sidor() const {
    return sidor_.first(antalsidor());
}

int Dokument::antalsidor() const {
    // Counted without copying the pages: the preview recounts them at every page break.
    const bool tomSista = sidor_.size() > 1 && sidor_.last().poster.isEmpty();
    // Only one empty page at the end is left out, such as a page break with nothing after it. A
    // lone page counts even when empty, so a document can have one page while tomt() is true.
    return int(sidor_.size()) - (tomSista ? 1 : 0);
}

bool Dokument::tomt() const {
    for (const Sida& s : sidor_)
        if (!s.poster.isEmpty()) return false;
    return true;
}

QList<Ritpost> Dokument::texter(int sida) const {
    QList<Ritpost> t;
    // Pages are numbered from 1; a number outside the document gives an empty list.
    if (sida < 1 || sida > sidor_.size()) return t;
    for (const Ritpost& p : sidor_[sida - 1].poster)
        if (p.slag == Ritpost::Slag::Text) t.append(p);
    return t;
}

QList<Ritpost> Dokument::allaTexter() const {
    QList<Ritpost> t;
    for (int i = 1; i <= sidor_.size(); ++i)
        t += texter(i);
    return t;
}

namespace {

// The named fonts are Windows fonts; the metric-compatible Liberation fonts stand in for them, so texts
// keep their widths on pre-printed forms.
void ersattTypsnitt() {
    // The static variable makes the substitutions run once, at the first font built; they then
    // hold for the whole program.
    static const bool klart = [] {
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)klart;
}

QFont qfont(const Typsnitt& t) {
    ersattTypsnitt();
    QFont f(t.namn);
    f.setPointSizeF(t.storlek);
    f.setBold(t.fet);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace

void tecknaSida(QPainter& p, const Sida& sida) {
    const double dpmm = p.device()->logicalDpiX() / 25.4;
    const auto punkt = [dpmm](QPointF mm) { return mm * dpmm; };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const Ritpost& r : sida.poster) {
        switch (r.slag) {
        case Ritpost::Slag::Text: {
            p.setFont(qfont(r.typsnitt));
            p.setPen(Qt::black);
            // The position is the top of the text's line, as on the system's printer.
            const QRectF ruta(punkt(r.pos), QSizeF(1e6, 1e6));
            // The huge box only fixes the upper left corner, so the text is neither wrapped nor
            // cut at an edge.
            p.drawText(ruta, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, r.text);
            break;
        }
        case Ritpost::Slag::Linje:
        case Ritpost::Slag::Rektangel: {
            QPen pen(Qt::black);
            // At least one dot wide, so thin lines do not fade on a coarse device: 0.1 mm at 96
            // dpi would be only 0.38 dots.
            pen.setWidthF(std::max(1.0, r.linjebredd * dpmm));
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            if (r.slag == Ritpost::Slag::Linje)
                p.drawLine(punkt(r.pos), punkt(r.slut));
            else
                p.drawRect(QRectF(punkt(r.pos), punkt(r.slut)).normalized());
            break;
        }
        case Ritpost::Slag::Bild:
            // The corners may come in either order. The picture is stretched to fill the
            // rectangle, whatever its own proportions.
            p.drawImage(QRectF(punkt(r.pos), punkt(r.slut)).normalized(), r.bild);
            break;
        }
    }
    p.restore();
}

double textbreddMm(const QString& text, const Typsnitt& t) {
    // Measured at a printer's resolution, where hinting does not round the widths.
    static QImage matyta = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(47244); // 1200 dpi
        i.setDotsPerMeterY(47244);
        return i;
    }();
    const QFontMetricsF m(qfont(t), &matyta);
    // The advance is in dots of the measuring image, about 47.2 to the millimetre, so 472 dots
    // make roughly 10 mm.
    return m.horizontalAdvance(text) / (matyta.logicalDpiX() / 25.4);
}
