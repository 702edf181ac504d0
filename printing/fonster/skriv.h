#pragma once
// The preview window skriv: the canvas vsPrinter with the pages a report drew, a page spinner, and the
// buttons that print the document or close the window. The window stays loaded; its buttons hide it.
//
// Hand-overs: a window that puts a pending operation in the label `operation` connects to the signal that
// concerns it. The recipe window listens for satsutskriftSkrivs() (the batch sheet is about to be printed:
// it takes the batch number and draws the sheet with it) and satsutskriftPagar() (the batch sheet was
// printed) and satsutskriftMisslyckades() (the print failed); the booking-order window for avslutat() (the
// preview was closed without printing). A print that fails hands nothing over: the preview stays shown
// with its document and its pending operation, to be printed again or closed. A new document on the
// canvas empties the label: a pending operation belongs to the document it was set for.
#include "core/session.h"
#include "printing/forhandsgranskning.h"
#include "printing/rityta.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;

// The canvas: shows one page of its document.
class Sidyta : public QWidget, public Rityta {
    Q_OBJECT
public:
    Sidyta(const Session& s, QWidget* foralder = nullptr);
    // The page shown, from 1. A page beyond the document shows an empty sheet.
    void sattVisadsida(int sida);
    int visadsida() const { return visadsida_; }
    void uppdatera() { update(); }
    QSize sizeHint() const override;

signals:
    void dokumentAndrat();
    // A new document replaces the one shown.
    void nyttDokument();

protected:
    void andrat() override;
    void borjar() override;
    void paintEvent(QPaintEvent*) override;

private:
    int visadsida_ = 1;
};

class skriv : public QWidget {
    Q_OBJECT
public:
    explicit skriv(Session& s, QWidget* foralder = nullptr);
    // Shows the session's preview window (loading it the first time) and gives it.
    static skriv* visa(Session& s);

    QScrollArea* vsViewPort1;
    Sidyta* vsPrinter;
    QLabel* Label1; // "Sidbläddring"
    QScrollBar* scrpage;
    QLabel* Label2;
    QLabel* operation;
    QPushButton* Avbryta;
    QPushButton* utskrift;

    // The pending operation of a batch sheet, and what the recipe window's status shows once it is printed.
    static inline const QString satsutskrift = QStringLiteral("Satsutskrift");
    static inline const QString satsutskriftpagar = QStringLiteral("Satsutskrift pågår");

signals:
    // The batch sheet is about to be printed; a receiver that clears ok stops the print (the preview stays).
    void satsutskriftSkrivs(bool& ok);
    // The batch sheet was printed: the recipe window sets its status to satsutskriftpagar.
    void satsutskriftPagar();
    // The batch sheet did not reach the printer (the queue refused it, or the user cancelled the PDF file):
    // nothing is committed, the preview stays with the sheet, and the recipe window gives its number back.
    void satsutskriftMisslyckades();
    // The window was closed without printing: the booking-order window forgets its pending operation.
    void avslutat();

private:
    void scrpage_valueChanged(int varde);
    void utskrift_clicked();
    void Avbryta_clicked();
    void dokument_andrat();

    Session& s_;
};

// Registers the preview window "skriv" and makes it the routines' preview (printing/forhandsgranskning.h).
void registreraForhandsgranskning();
