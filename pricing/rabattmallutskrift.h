#pragma once
// The discount-template printouts: the template on screen on the printer, and on the preview window the
// list of the company's templates and the list of the fixed prices of all its templates.
#include "core/money.h"
#include "core/session.h"

#include <QList>
#include <QString>

class Rityta;
class Skrivare;

// The template in the work table (every row, from the first), titled "Prismall", with the number and the
// description as the window's boxes show them. Each page goes to the printer as a job of its own.
void skrivprismall(const Session& s, const QString& nummer, const QString& beskrivning);
void skrivprismall(const Session& s, const QString& nummer, const QString& beskrivning, Skrivare& p);

struct Mallpar {
    QString nummer;
    QString beskrivning;
};
// The company's templates by description.
QList<Mallpar> lasmallkunder(const Session& s);
void ritamallkunder(const Session& s, Rityta& c, const QList<Mallpar>& mallar);
// "Mall kunder": the list on the preview window; no templates show nothing.
void visamallkunder(Session& s);

struct Fastprisrad {
    QString mallnr;
    QString prodnr;
    QString prodnamn;
    std::optional<Money> fastpris;
};
// The product rows of all the company's templates by product number.
QList<Fastprisrad> lasfastpriser(const Session& s);
void ritafastprisutdrag(const Session& s, Rityta& c, const QList<Fastprisrad>& rader);
// "Fastpris - utdrag": the list on the preview window.
void visafastprisutdrag(Session& s);
