/*
 * Scales recipe lines to a wanted batch weight and keeps the package boxes in step with it.
 * Weights become a rounded total, the total gives each line its share, and the shares give the
 * batch weights. The package functions work on one shared set of texts, where a box written by one
 * step is read by the next, so the order of steps decides the result. Nothing is kept between
 * calls.
 */
#include "recipes/satsberakning.h"

#include "core/falt.h"
#include "core/talformat.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const auto kortast = u"0.###############";
const auto helaAntal = u"######";
const auto radvikt = u"######.000";

// The value a pattern shows, as a number again.
double avrundat(double v, QStringView monster) {
    double ut = 0;
    return lasTal(formatera(v, monster), ut) ? ut : 0;
}

// line 1 or 2 of the package boxes
struct Rad {
    // The members refer to the caller's boxes: a write through them changes f, and a change made
    // through f shows here. A Rad must not outlive its f.
    QString &ant, &forp, &tol, &sum, &packtext;
};
Rad rad(Forpackningsrutor& f, int n) {
    if (n == 2) return {f.ant2, f.forp2, f.tol2, f.sum2, f.packtext2};
    return {f.ant1, f.forp1, f.tol1, f.sum1, f.packtext1};
}

// target = a x b in the pattern, when both read as numbers.
void produkt(QString& mal, const QString& a, const QString& b, QStringView monster) {
    const auto x = lasVarde(a), y = lasVarde(b);
    if (x && y) mal = formatera(*x * *y, monster);
}

// The count of a line: the packages that make up the wanted weight less the other line.
void radantal(QString& ant, const QString& satsvikt, const QString& annanSumma, const QString& forp) {
    // With 100 wanted, 60 on the other line and packages of 5, the count is (100 - 60) / 5 = 8. An
    // empty other sum stops the step, because lasVarde does not read blank as 0.
    const auto v = lasVarde(satsvikt), s = lasVarde(annanSumma), p = lasVarde(forp);
    if (v && s && p && *p != 0) ant = formatera((*v - *s) / *p, helaAntal);
}

// A blank box counts as 0 here and is rewritten as that number, so later steps using lasVarde can
// compute with it.
void kortastForm(QString& text) {
    if (const auto v = lasAntal(text)) text = formatera(*v, kortast);
}

void radsummor(Forpackningsrutor& f) {
    produkt(f.sum1, f.forp1, f.ant1, radvikt);
    produkt(f.sum2, f.forp2, f.ant2, radvikt);
}

void satsviktAvRader(Forpackningsrutor& f) {
    const auto a = lasVarde(f.sum1), b = lasVarde(f.sum2);
    if (a && b) f.satsvikt = formatera(*a + *b, radvikt);
}

} // namespace

std::optional<double> lasAntal(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0;
    return lasVarde(text);
}

std::optional<double> lasVarde(const QString& text) {
    double v = 0;
    if (text.trimmed().isEmpty() || !lasTal(text.trimmed(), v)) return std::nullopt;
    return v;
}

double receptviktsumma(const Arbetstabell& rader) {
    double s = 0;
    for (const Receptrad& r : rader)
        s += r.vikt;
    return avrundat(s, u"####0.000");
}

// Adds weights already rounded line by line, so the total can miss the wanted weight: three equal
// lines sharing 100 get 33.333 each and sum to 99.999.
double satsviktsumma(const Arbetstabell& rader) {
    double s = 0;
    for (const Receptrad& r : rader)
        s += r.satsvikt;
    return avrundat(s, u"####0.000");
}

QString visaSumma(double summa) {
    return formatera(summa, u"####0.000");
}

void raknarelation(Arbetstabell& rader, double receptvikt) {
    if (receptvikt == 0) return;
    for (Receptrad& r : rader)
        r.relation = r.vikt / receptvikt;
}

void beraknavikt(Arbetstabell& rader, double onskad, double extra, bool registerlage) {
    for (Receptrad& r : rader)
        r.specvikt = 0;
    // The shares must be taken before the loop below, which in register mode overwrites the recipe
    // weights they come from.
    raknarelation(rader, receptviktsumma(rader));
    for (Receptrad& r : rader) {
        // A stored batch's lines were never divided: their batch weights are what a deletion gives back.
        if (!r.relation) continue;
        // Lines of 30 and 20 with 110 wanted and 10 extra have shares 0.6 and 0.4, giving 60 and
        // 40. A share of 0 still passes the test above and sets the weight to 0.
        r.satsvikt = avrundat(*r.relation * (onskad - extra), u"#####0.000");
        if (registerlage) r.vikt = r.satsvikt;
    }
}

// Inverts beraknavikt: special weight 40 on a line of 20, recipe total 50 and extra 10 give 10 +
// 50 x 2 = 110. Call it before beraknavikt, which clears the special weight.
std::optional<double> onskadAvSpecvikt(const Receptrad& rad, double extra, double receptvikt) {
    if (rad.vikt == 0) return std::nullopt;
    return extra + receptvikt * (rad.specvikt / rad.vikt);
}

void andraForpackningsantal(Forpackningsrutor& f) {
    const auto a1 = lasAntal(f.ant1), p1 = lasAntal(f.forp1), p2 = lasAntal(f.forp2), a2 = lasAntal(f.ant2);
    if (!a1 || !p1 || !p2 || !a2) return;
    if (*a1 > 0 && *p1 > 0 && *p2 > 0 && *a2 == 0) {
        radantal(f.ant2, f.satsvikt, f.sum1, f.forp2);
        produkt(f.sum2, f.forp2, f.ant2, radvikt);
    }
}

Forpackningspost tolkaForpackning(const QString& post) {
    Forpackningspost p;
    // In "1 - 5Kg Burk" d is 3 and k is 6: the weight is one character from index 4, "5", and the
    // last 12 - 6 - 2 = 4 characters are "Burk".
    const qsizetype d = post.indexOf(u"- "_s) + 1; // positions from 1, 0 when absent
    const qsizetype k = post.indexOf(u"Kg"_s) + 1;
    if (k - d - 2 >= 0 && d + 1 <= post.size()) p.vikt = post.mid(d + 1, k - d - 2);
    if (const qsizetype bak = post.size() - k - 2; bak >= 0) p.emb = post.right(bak);
    bool ok = false;
    const int plats = post.left(2).trimmed().toInt(&ok);
    if (ok && plats >= 0 && plats <= 100) p.plats = plats;
    return p;
}

QString toleranstext(const QList<double>& toleranser, int plats) {
    return plats <= 0 || plats >= toleranser.size() ? QString() : formatera(toleranser[plats], kortast);
}

void forpackningsval(Forpackningsrutor& f, int n, const QString& post, const QList<double>& toleranser) {
    Rad r = rad(f, n);
    const Forpackningspost p = tolkaForpackning(post);
    if (p.vikt) r.forp = *p.vikt;
    if (p.emb) r.packtext = *p.emb;
    if (p.plats) r.tol = toleranstext(toleranser, *p.plats);
    paketrad(f, n);
}

void paketrad(Forpackningsrutor& f, int n) {
    Rad r = rad(f, n);
    Rad annan = rad(f, n == 2 ? 1 : 2);
    // Blank sums must become 0 before radantal subtracts the other line's, and before
    // satsviktAvRader, which needs both.
    kortastForm(f.sum1);
    kortastForm(f.sum2);
    const auto ant = lasAntal(r.ant);
    if (!ant || *ant == 0) radantal(r.ant, f.satsvikt, annan.sum, r.forp);
    produkt(r.sum, r.forp, r.ant, radvikt);
    // Line 1 recomputes the other line's weight and shows it in its shortest form; line 2 leaves line 1.
    if (n == 1) {
        produkt(f.sum2, f.forp2, f.ant2, radvikt);
        kortastForm(f.sum2);
    }
    satsviktAvRader(f);
    if (ledandeTal(r.tol) == 0)
        if (const auto p = lasVarde(r.forp)) r.tol = QString::number(standardtolerans(*p));
}

void antalinmatning(Forpackningsrutor& f) {
    radsummor(f);
    satsviktAvRader(f);
}

// 5.01 kg gives 25.05 + 0.9, cut to 25 g; 5.05 kg gives 25.25 + 0.9, cut to 26 g.
int standardtolerans(double forp) {
    return int(std::floor(forp * 1000 * 0.005 + 0.9));
}
