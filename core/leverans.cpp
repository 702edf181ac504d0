/*
 * Splits a row's quantity into what goes out now and what stays behind; kvarvarandeRest applies
 * the range check for the C++ sums, and levereradMangdSql repeats the rule, so the two must change
 * together.
 */
#include "core/leverans.h"

#include <algorithm>

using namespace Qt::StringLiterals;

bool restInomAntal(double antal, double rest) {
    return antal < 0 ? (rest <= 0 && rest >= antal) : (rest >= 0 && rest <= antal);
}

double levereradMangd(double antal, double rest) {
    // Antal 10 with Rest 4 gives 6, -10 with -4 gives -6, and 10 with 12 gives 10.
    return antal - kvarvarandeRest(antal, rest);
}

double kvarvarandeRest(double antal, double rest) {
    return restInomAntal(antal, rest) ? rest : 0;
}

bool harProduktnummer(const QString& produktnummer) {
    return std::any_of(produktnummer.cbegin(), produktnummer.cend(), [](QChar c) { return c != u' '; });
}

bool lamnarRestorder(double antal, double rest, const QString& produktnummer) {
    return kvarvarandeRest(antal, rest) != 0 && harProduktnummer(produktnummer);
}

QString levereradMangdSql(const QString& tabell) {
    // A NULL Rest makes both comparisons unknown, so ELSE gives the whole Antal.
    return u"CASE WHEN (%1Rest > 0 AND %1Rest <= %1Antal) OR (%1Rest < 0 AND %1Rest >= %1Antal) "
           "THEN %1Antal - %1Rest ELSE %1Antal END"_s.arg(tabell);
}
