#pragma once
// The printer text layer: what a document print draws on paper. Texts are placed in millimetres (after a
// font preset) or in twips (after sattSkala(Skala::Twips)); the system's own fonts; the company letter
// head and page footer. The document is handed to the device when the print calls avsluta().
//
//     valjdokumentskrivare(s, s.skrivarefaktura);   // the print's own printer, when it has one
//     Skrivare p(s);                                // on the session's current printer
//     p.skrivbrevhuvud();
//     p.skrivtypsnittfet();
//     p.skrivtext("Faktura", 160, 1);               // millimetres
//     p.sattSkala(Skala::Twips);
//     p.skrivtext(rad, 20 * 57, twips(y));          // rows in twips, 57 per millimetre
//     p.skrivsidfot();
//     p.nysida();
//     p.avsluta();
#include "core/session.h"
#include "printing/dokument.h"
#include "printing/utskriftsenhet.h"

#include <memory>

enum class Skala { Millimeter, Twips };

class Skrivare {
public:
    // A print on the session's current printer (a live recording takes it instead).
    explicit Skrivare(const Session& s);
    Skrivare(const Session& s, std::shared_ptr<Utskriftsenhet> enhet);

    // Font presets. Each puts the printer into millimetres, then sets the font.
    void skrivtypsnittrubrik();   // "Times New Roman" 18 pt bold
    void skrivtypsnittfet();      // 10 pt bold
    void skrivtypsnittnormal();   // 10 pt
    void skrivtypsnittliten();    // 8.25 pt
    void skrivtypsnittlitenfet(); // 8.25 pt bold
    // A font of the print's own (name, size, boldness); the scale stays as it is.
    void sattTypsnitt(const Typsnitt& t) { typsnitt_ = t; }

    // Prints a text at (x, y) in the current scale and font. x 0 prints nothing and moves nothing; -1 as x
    // or y keeps that coordinate.
    void skrivtext(const QString& text, int x, int y);
    // The company letter head at x 20 mm, from y 1 mm; leaves the printer in millimetres, 10 pt regular.
    void skrivbrevhuvud();
    // The page footer: the two comment lines (the printer in twips on entry), then a rule, the payment
    // labels and numbers near the bottom of the page in millimetres, 10 pt regular.
    void skrivsidfot();

    // What the document prints draw themselves.
    void sattSkala(Skala skala) { skala_ = skala; }
    Skala skala() const { return skala_; }
    const Typsnitt& typsnitt() const { return typsnitt_; }
    // The current position in the current scale.
    double x() const;
    double y() const;
    // A text's width in the current scale and font (to right-align an amount at x: x - textbredd).
    double textbredd(const QString& text) const;
    // Line width in printer dots (600 per inch), as the system's draw width counts them; 1 at the start.
    void sattLinjebredd(int punkter);
    void linje(double x1, double y1, double x2, double y2);
    void rektangel(double x1, double y1, double x2, double y2);
    // A picture of the folder bilder, stretched into the box; false when the name is refused or the file
    // cannot be read (nothing is drawn).
    bool bild(const QString& filnamn, double x, double y, double bredd, double hojd);
    // A picture the print has loaded itself, stretched into the box; false (nothing drawn) when it is null.
    bool bild(const QImage& b, double x, double y, double bredd, double hojd);
    // The paper of the document being drawn, in millimetres: A4 unless the print sets another (a receipt
    // roll).
    void sattSidstorlek(QSizeF mm) { dok_.sattSidstorlek(mm); }

    // The name of the print job the document becomes ("Faktura 5002"); it holds for the documents that
    // follow until another is set.
    void sattJobbnamn(const QString& namn) {
        jobbnamn_ = namn;
        dok_.sattNamn(namn);
    }
    // The page being drawn, from 1.
    int sidnummer() const { return dok_.aktuellsida(); }
    // The physical page height in twips.
    int sidhojdTwips() const { return enhet_->sidhojdTwips(); }
    void nysida() { dok_.nysida(); }
    // Ends the document and hands it to the printer; the next text starts a new one. False when the
    // printer refused it. A print that is never ended is not printed.
    bool avsluta();
    // The document drawn so far.
    const Dokument& dokument() const { return dok_; }

private:
    void preset(double storlek, bool fet);
    double tillMm(double v) const;
    double franMm(double mm) const;
    QPointF punkt(double x, double y) const { return {tillMm(x), tillMm(y)}; }

    const Session& s_;
    std::shared_ptr<Utskriftsenhet> enhet_;
    Dokument dok_;
    Skala skala_ = Skala::Millimeter;
    Typsnitt typsnitt_;
    QPointF pos_; // millimetres
    double linjebredd_ = 25.4 / 600;
    QString jobbnamn_;
};
