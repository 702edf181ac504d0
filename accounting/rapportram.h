#pragma once
// What the accounting reports share when they draw: a row counter on the canvas (a row is 58 twips),
// amounts right-aligned on an edge, and the head of the first page of the trial balance and the balance
// sheet.
#include "core/money.h"
#include "core/session.h"
#include "documents/dokumentutskrift.h" // standard: the number format "Standard"
#include "printing/rityta.h"

#include <QString>

struct Rapportsida {
    explicit Rapportsida(Rityta& r) : c(r) {}
    Rityta& c;
    int rad = 0;
    // A text at x on the current row.
    void text(const QString& t, int x);
    // A text that ends on the edge kant (placed by its width in the report window's font times faktor).
    void hoger(const QString& t, int kant, double faktor = 1.1);
    void belopp(Money m, int kant, double faktor = 1.1);
};

// The title, the work date, "Tom. " and the date, and the letter head.
void ramhuvud(const Session& s, Rityta& c, const QString& titel, const QString& tom);
