#pragma once
#include "core/taltext.h"
// The seven price lists of a product: sale price, margin (contribution in per cent of the sale price) and
// contribution (sale price less purchase price), worked out from each other and from the purchase price
// as the product window's boxes hold them: texts with a decimal comma. Every step reads the boxes it
// needs; a step that cannot be worked out (an empty box, a text that is no number, a division by zero)
// leaves its box as it was and the next step still runs.
#include <QString>
#include <optional>

// A box's text read as a number; nothing for an empty box or a text that is no number.
std::optional<double> lasruta(const QString& text);

// One price list of the window: the boxes Utpris n, Teckningsgrad n and the label Teckningsbidrag n.
struct Prisrad {
    QString pris;
    QString marginal;
    QString bidrag;
};

// Leaving a margin box: the price from the margin and the purchase price, then the margin of that price
// (with its two decimals), then the contribution.
void prisFranMarginal(Prisrad& r, const QString& inpris);
// Leaving the price box of list n (1 to 7): the margin of the price as typed, the price in its format,
// then the contribution of the formatted price.
void marginalFranPris(Prisrad& r, int lista, const QString& inpris);
// After a lookup: the price in its format, the contribution and the margin of list n.
void marginalVidUppslag(Prisrad& r, int lista, const QString& inpris);
// The price adjustment of one row: the price from the row's margin (the margin box is not touched).
void justeraPris(Prisrad& r, const QString& inpris);
// The contribution after a price adjustment.
void justeraBidrag(Prisrad& r, const QString& inpris);

// List 1 keeps a third decimal: a price text with more than two characters after its first comma, or
// without a comma and longer than two characters, is shown with three decimals, else with two.
QString utpris1Format(const QString& text);
// A box's text in a format; a text that is no number is left as it is (an empty one stays empty).
QString formateraRuta(const QString& text, QStringView monster);

// The purchase price from a gross price less a discount in per cent, formatted "Standard"; nothing when
// either box is empty or holds no number.
std::optional<QString> inprisFranGrundpris(const QString& grundpris, const QString& grundrab);

// The bar-code rule when the EAN box is left: 1 to 12 characters get leading zeros up to twelve, more than
// thirteen are cut to thirteen; an empty box and thirteen characters stay.
QString eanregel(const QString& kod);
