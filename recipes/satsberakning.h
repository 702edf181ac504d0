#pragma once
// The batch calculation of the recipe window: a recipe scaled to a wanted batch weight, its totals, a
// batch derived from a wanted weight of one line, and the two package lines (count, fill weight, tolerance,
// line weight) kept in step with the wanted weight. No database: the window feeds its boxes in and shows
// what comes back.
//
// The package lines work on the boxes' texts as they stand. A step that cannot be computed (an empty text
// where a number is needed, a text that is no number, a division by zero) leaves its box as it was, and the
// next step runs.
#include "core/falt.h"
#include "recipes/receptregister.h"

#include <QList>
#include <QString>
#include <optional>

// The texts of the window's batch boxes.
struct Forpackningsrutor {
    QString satsvikt; // the wanted batch weight
    QString ant1, forp1, tol1, sum1, packtext1;
    QString ant2, forp2, tol2, sum2, packtext2;
};

// A box read as a count: empty or blank gives 0; nothing for a text that is no number.
std::optional<double> lasAntal(const QString& text);
// A box read as a number: nothing for an empty text or one that is no number.
std::optional<double> lasVarde(const QString& text);

// The totals, as the labels show them ("####0.000").
double receptviktsumma(const Arbetstabell& rader);
double satsviktsumma(const Arbetstabell& rader);
QString visaSumma(double summa);

// Each line's share of the recipe total; a total of 0 leaves the relations as they were.
void raknarelation(Arbetstabell& rader, double receptvikt);
// Scales the lines to onskad less extra: each line's batch weight is its share of that, to three decimals
// (a line never divided keeps its batch weight); in the register mode the recipe weight follows. The
// special weights go back to 0.
void beraknavikt(Arbetstabell& rader, double onskad, double extra, bool registerlage);
// The wanted weight that gives the line its special weight: extra + recipe total x special / weight.
// Nothing when the line has no weight.
std::optional<double> onskadAvSpecvikt(const Receptrad& rad, double extra, double receptvikt);

// The second package count of the scaling: when line 1 and both fill weights are set and line 2 has no
// count, line 2 gets as many packages as make up the rest of the wanted weight.
void andraForpackningsantal(Forpackningsrutor& f);
// A package entry as the package boxes offer it ("1 - 5Kg Burk"): its fill weight ("5"), its package type
// ("Burk") and its list position (1). A part the text does not hold is left out.
struct Forpackningspost {
    std::optional<QString> vikt, emb;
    std::optional<int> plats;
};
Forpackningspost tolkaForpackning(const QString& post);
// The tolerance of a list position as a text ("" for position 0 or one past the list).
QString toleranstext(const QList<double>& toleranser, int plats);

// A package chosen on line 1 or 2 ("1 - 5Kg Burk"): its fill weight, package type and tolerance (from
// toleranser, by the entry's position; index 0 unused), then the package line.
void forpackningsval(Forpackningsrutor& f, int rad, const QString& post, const QList<double>& toleranser);
// The package line 1 or 2 after its fill weight changed: the line's count (when it has none), the line
// weights, the wanted weight as the weight of the packages, and a default tolerance. The caller then scales.
void paketrad(Forpackningsrutor& f, int rad);
// A count typed on either line: the line weights and the wanted weight. The caller then scales.
void antalinmatning(Forpackningsrutor& f);
// The default fill tolerance in grams of a package of that many kilograms: half a percent, raised to the
// next whole gram unless its fraction is below 0.1.
int standardtolerans(double forp);
