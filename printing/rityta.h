#pragma once
// The preview canvas: what a report draws for the preview window skriv, in twips (callers place items at
// millimetres x 57). It keeps every page since the document was started; the window shows them and prints
// them on the session's current printer.
//
//     skriv* f = skriv::visa(s);          // shows the window (printing/skriv.h)
//     Rityta& c = *f->vsPrinter;
//     c.startdokument();
//     c.visatypsnittrubrik();
//     c.visatext("Kontoplan", 1160, 570);
//     c.nysida();
//     c.slutdokument();                   // the user now pages, prints or closes
#include "core/session.h"
#include "printing/dokument.h"

class Rityta {
public:
    explicit Rityta(const Session& s) : s_(s) {}
    virtual ~Rityta() = default;

    // Discards the previous document and begins page 1.
    void startdokument();
    void nysida();
    // Closes the document: its pages can now be shown and printed.
    void slutdokument();
    // Takes a finished document that a paper print sent to the preview.
    void visadokument(const Dokument& d);
    // Prints every page of the document on the session's current printer; false when it refused them.
    bool skrivutdokument();

    // Draws a text at (x, y) in twips; -1 keeps that coordinate. An x of 0 is the page's left edge.
    void visatext(const QString& text, int x, int y);
    // The short company letter head: name, then three address lines, at x 1160 twips.
    void visabrevhuvud();
    // Draws a picture of the folder bilder into a square box of 570 twips at (x, y); -1 keeps both sides of
    // the box on that axis. False when the name is refused or the file cannot be read; the box has moved.
    bool ritabild(const QString& filnamn, int x, int y);

    // Font presets; each sets the font only.
    void visatypsnittnormal();   // "Times New Roman" 10 pt
    void visaarialfet();         // "Arial" 10 pt bold
    void visatypsnittfet();      // "Times New Roman" 10 pt bold
    void visatypsnittrubrik();   // "Times New Roman" 18 pt bold
    void visaarialstor();        // "Arial" 26 pt bold
    void visaarialrubrik();      // "Arial" 18 pt bold
    void visaarialmellan();      // "Arial" 14 pt bold
    void visatypsnittliten();    // "Times New Roman" 8.25 pt bold, as the system has it
    void visaarialliten();       // "Arial" 8.25 pt
    void visatypsnittlitenfet(); // "Times New Roman" 8.25 pt bold

    // The box for the next picture or figure, corners in twips.
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // 1 draws a line from (X1, Y1) to (X2, Y2), 2 a rectangle with those corners; other values nothing.
    void ritafigur(int figur);

    const Typsnitt& typsnitt() const { return typsnitt_; }
    // The current position in twips.
    int x() const { return x_; }
    int y() const { return y_; }
    const Dokument& dokument() const { return dok_; }
    // What the print queue calls the job ("Kundlista"); it holds for the documents that follow.
    void sattJobbnamn(const QString& namn) {
        jobbnamn_ = namn;
        dok_.sattNamn(namn);
    }
    bool klart() const { return klart_; }
    int antalsidor() const { return dok_.antalsidor(); }

protected:
    // The window redraws when the document changes.
    virtual void andrat() {}
    // A new document begins (startdokument, or a finished one taken from a paper print).
    virtual void borjar() {}

private:
    void typsnitt(const char* namn, double storlek, bool fet);

    const Session& s_;
    Dokument dok_;
    bool klart_ = false;
    Typsnitt typsnitt_;
    int x_ = 0, y_ = 0;
    QString jobbnamn_;
};
