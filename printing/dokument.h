#pragma once
// A printed document as pages of drawn items, in millimetres from the top-left corner of an A4 page. The
// printer layer and the preview canvas record into it; a device draws it on paper, into a PDF file or on
// the screen, and tests read it back.
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// Millimetres as the system's callers count them in twips (57 per millimetre), rounded as the system
// rounds a number into a whole one: halves to the even neighbour. 12.5 mm gives 712 twips.
int twips(double mm);
// Rounds to the nearest whole number, halves to the even neighbour (86.5 * 57 = 4930.5 gives 4930).
int avrundaJamnt(double varde);
// A distance in real twips (1/1440 inch) in millimetres: what a twips coordinate is on the page.
double twipsTillMm(double twips);
double mmTillTwips(double mm);

// An A4 page.
inline constexpr double sidbreddMm = 210.0;
inline constexpr double sidhojdMm = 297.0;
// An A4 page's height in twips, as the printer reports it.
inline constexpr int a4HojdTwips = 16838;

struct Typsnitt {
    QString namn = QStringLiteral("Times New Roman");
    double storlek = 10; // points
    bool fet = false;
    bool operator==(const Typsnitt&) const = default;
};

struct Ritpost {
    enum class Slag { Text, Linje, Rektangel, Bild };
    Slag slag = Slag::Text;
    QPointF pos;  // a text's top-left corner; the start of a line; a corner of a rectangle or picture box
    QPointF slut; // the end of a line; the opposite corner of a rectangle or picture box
    QString text;
    Typsnitt typsnitt;
    double linjebredd = 0.2; // mm, lines and rectangles
    QImage bild;
    QString bildfil;
};
// A page of a long list holds thousands of posts: its list moves them when it grows instead of copying each.
Q_DECLARE_TYPEINFO(Ritpost, Q_RELOCATABLE_TYPE);

Ritpost textpost(QPointF pos, const QString& text, const Typsnitt& typsnitt);
// A line (Slag::Linje) or rectangle (Slag::Rektangel) between two points.
Ritpost figurpost(Ritpost::Slag slag, QPointF fran, QPointF till, double linjebredd = 0.2);
Ritpost bildpost(QPointF fran, QPointF till, const QImage& bild, const QString& fil);

struct Sida {
    QList<Ritpost> poster;
};

class Dokument {
public:
    Dokument() : sidor_(1) {}
    // What the print queue calls the job ("Faktura 5002", "Kundlista"); empty: the program's name.
    QString namn() const { return namn_; }
    void sattNamn(const QString& namn) { namn_ = namn; }
    // The paper in millimetres, A4 unless set.
    QSizeF sidstorlek() const { return sidstorlek_; }
    void sattSidstorlek(QSizeF mm) { sidstorlek_ = mm; }
    // Starts the next page.
    void nysida() { sidor_.append(Sida{}); }
    void lagg(const Ritpost& p) { sidor_.last().poster.append(p); }
    void lagg(Ritpost&& p) { sidor_.last().poster.emplaceBack(std::move(p)); }
    // The pages; a last page left empty by a page break is not counted.
    QList<Sida> sidor() const;
    int antalsidor() const;
    // The page being drawn, counted from 1.
    int aktuellsida() const { return int(sidor_.size()); }
    bool tomt() const;
    // The texts of page n (from 1), in the order they were drawn.
    QList<Ritpost> texter(int sida) const;
    // All texts, page after page.
    QList<Ritpost> allaTexter() const;

private:
    QList<Sida> sidor_;
    QSizeF sidstorlek_{sidbreddMm, sidhojdMm};
    QString namn_;
};

// Draws one page on a painter whose device counts its logical dots per inch as it draws them (a printer, a
// PDF writer, or the preview canvas).
void tecknaSida(QPainter& p, const Sida& sida);
// The width of a text in a font, in millimetres.
double textbreddMm(const QString& text, const Typsnitt& t);
