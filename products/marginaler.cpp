/*
 * Works out price, margin and contribution for a price list directly on the texts of its boxes.
 * Each step parses its boxes with lasruta, calculates, and writes the formatted result back
 * through satt, which leaves the box alone when there is no result. A later step therefore reads
 * the rounded text an earlier one wrote, and changing the order of the steps changes the figures.
 */
#include "products/marginaler.h"

#include "core/falt.h"
#include "core/talformat.h"

#include <cmath>

namespace {

// A result that the box can show: a division by zero or an overflow gives none.
std::optional<double> andlig(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// The margin is a share of the sale price, not a mark-up on the purchase price: margin 20 and
// purchase price 80 give 100 / 80 * 80 = 100. A margin of 100 would divide by zero.
std::optional<double> prisAvMarginal(const QString& marginal, const QString& inpris) {
    const auto m = lasruta(marginal);
    const auto i = lasruta(inpris);
    if (!m || !i || *m == 100) return std::nullopt;
    return andlig(100 / (100 - *m) * *i);
}

// Inverse of prisAvMarginal: price 100 and purchase price 80 give 20. A price of 0 has no margin.
std::optional<double> marginalAvPris(const QString& pris, const QString& inpris) {
    const auto p = lasruta(pris);
    const auto i = lasruta(inpris);
    if (!p || !i || *p == 0) return std::nullopt;
    return andlig((*p - *i) / *p * 100);
}

std::optional<double> bidragAvPris(const QString& pris, const QString& inpris) {
    const auto p = lasruta(pris);
    const auto i = lasruta(inpris);
    if (!p || !i) return std::nullopt;
    return andlig(*p - *i);
}

void satt(QString& ruta, const std::optional<double>& v, QStringView monster) {
    if (v) ruta = formatera(*v, monster);
}

} // namespace

std::optional<double> lasruta(const QString& text) {
    double v = 0;
    if (text.trimmed().isEmpty() || !lasTal(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

void prisFranMarginal(Prisrad& r, const QString& inpris) {
    satt(r.pris, prisAvMarginal(r.marginal, inpris), u"#####0.00");
    // Replaces the typed margin with that of the rounded price: purchase price 10 and margin 33
    // give price 14,93, and the margin box then shows 33,02.
    satt(r.marginal, marginalAvPris(r.pris, inpris), u"####0.00");
    satt(r.bidrag, bidragAvPris(r.pris, inpris), u"#####0.00");
}

void marginalFranPris(Prisrad& r, int lista, const QString& inpris) {
    // Must run before the price is formatted. In list 2, 14,926 typed against purchase price 10
    // gives margin 33,00; taken from the formatted 14,93 it would be 33,02.
    satt(r.marginal, marginalAvPris(r.pris, inpris), lista <= 2 ? u"####.00" : u"####0.00");
    r.pris = lista == 1 ? utpris1Format(r.pris) : formateraRuta(r.pris, u"#####0.00");
    satt(r.bidrag, bidragAvPris(r.pris, inpris), u"#####0.00");
}

void marginalVidUppslag(Prisrad& r, int lista, const QString& inpris) {
    if (lista == 1) {
        satt(r.marginal, marginalAvPris(r.pris, inpris), u"####.00");
        r.pris = utpris1Format(r.pris);
        satt(r.bidrag, bidragAvPris(r.pris, inpris), u"#####0.00");
        return;
    }
    r.pris = formateraRuta(r.pris, u"#####0.00");
    satt(r.bidrag, bidragAvPris(r.pris, inpris), u"#####0.00");
    // Unlike list 1 above, the other lists take the margin from the price already rounded to two
    // decimals.
    satt(r.marginal, marginalAvPris(r.pris, inpris), u"####.00");
}

// The contribution still belongs to the old price until justeraBidrag has run.
void justeraPris(Prisrad& r, const QString& inpris) {
    satt(r.pris, prisAvMarginal(r.marginal, inpris), u"#####0.00");
}

void justeraBidrag(Prisrad& r, const QString& inpris) {
    satt(r.bidrag, bidragAvPris(r.pris, inpris), u"######.00");
}

QString utpris1Format(const QString& text) {
    const qsizetype komma = text.indexOf(u',');
    // Without a comma the whole text is counted, so "125" gets three decimals while "12" and
    // "12,5" get two.
    const qsizetype efter = text.size() - (komma < 0 ? 0 : komma + 1);
    return formateraRuta(text, efter > 2 ? u"#####0.000" : u"#####0.00");
}

QString formateraRuta(const QString& text, QStringView monster) {
    const auto v = lasruta(text);
    return v ? formatera(*v, monster) : text;
}

std::optional<QString> inprisFranGrundpris(const QString& grundpris, const QString& grundrab) {
    const auto g = lasruta(grundpris);
    const auto r = lasruta(grundrab);
    if (!g || !r) return std::nullopt;
    // A gross price of 200 with discount 25 gives 200 - 50 = 150.
    const auto i = andlig(*g - *g * *r / 100);
    if (!i) return std::nullopt;
    return formatera(*i, u"Standard");
}

QString eanregel(const QString& kod) {
    if (kod.isEmpty() || kod.size() == 13) return kod;
    if (kod.size() > 13) return kod.left(13);
    // The length is 1 to 12 here, so the number of zeros cannot be negative: "12345" gets seven,
    // twelve characters get none.
    return QString(12 - kod.size(), u'0') + kod;
}
