#include "core/beloppsumma.h"

#include "core/money.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

__extension__ using Stort = __int128;

// Ten to the power n (0 to 38).
Stort tiopotens(int n) {
    Stort p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// a / 10^n, halves away from zero.
Stort avrunda(Stort a, int n) {
    if (n <= 0) return a;
    if (n > 38) return 0;
    const Stort steg = tiopotens(n);
    const Stort b = a < 0 ? -a : a;
    Stort q = b / steg;
    if (b % steg >= steg / 2) ++q;
    return a < 0 ? -q : q;
}

constexpr int faktordecimaler = 9;

// A quantity or price factor in billionths: the decimal of the double's fifteen significant digits,
// rounded to nine decimals, halves away from zero. nullopt for a value that is no finite number or too
// large to hold.
std::optional<Stort> faktor(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    // Most values are a few decimals: the double nearest to n billionths below a million is n billionths,
    // and its fifteen significant digits are those of n.
    if (std::fabs(d) < 1e6) {
        const long long n = std::llround(d * 1e9);
        if (double(n) / 1e9 == d) return Stort(n);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(d)); // "d.dddddddddddddde+xx"
    Stort siffror = 0;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') siffror = siffror * 10 + (*p - '0');
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // The value is siffror x 10^(exponent - 14); in billionths siffror x 10^(exponent - 5).
    const int skift = exponent - 14 + faktordecimaler;
    Stort varde;
    if (skift >= 0) {
        if (skift > 20) return std::nullopt; // beyond 10^30: no quantity
        varde = siffror * tiopotens(skift);
    } else {
        varde = avrunda(siffror, -skift);
    }
    return d < 0 ? -varde : varde;
}

// An amount in ten-thousandths, as the money column holds it.
std::optional<Stort> belopp(sqlite3_value* v) {
    if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_value_int64(v);
        Stort ut = 0;
        if (__builtin_mul_overflow(Stort(n), Stort(Money::skala), &ut)) return std::nullopt;
        return ut;
    }
    const double d = sqlite3_value_double(v);
    if (!std::isfinite(d) || std::fabs(d) >= 1e15) return std::nullopt;
    return Stort(Money::franDouble(d).ra());
}

// The running sum, in units of 10^-22 (nine + nine + four decimals).
struct Tillstand {
    Stort summa;
    bool nagon;
    bool fel;
};

void steg(sqlite3_context* ctx, int antal, sqlite3_value** v) {
    auto* t = static_cast<Tillstand*>(sqlite3_aggregate_context(ctx, sizeof(Tillstand)));
    if (!t || antal != 3 || t->fel) return;
    // A line without one of its figures has no amount, as in SUM of their product.
    for (int i = 0; i < 3; ++i)
        if (sqlite3_value_type(v[i]) == SQLITE_NULL) return;
    const auto a = faktor(sqlite3_value_double(v[0]));
    const auto f = faktor(sqlite3_value_double(v[1]));
    const auto b = belopp(v[2]);
    Stort af = 0, rad = 0;
    if (!a || !f || !b || __builtin_mul_overflow(*a, *f, &af) || __builtin_mul_overflow(af, *b, &rad) ||
        __builtin_add_overflow(t->summa, rad, &t->summa)) {
        t->fel = true;
        return;
    }
    t->nagon = true;
}

void slut(sqlite3_context* ctx) {
    const auto* t = static_cast<Tillstand*>(sqlite3_aggregate_context(ctx, 0));
    if (t && t->fel) {
        sqlite3_result_error(ctx, "beloppsumma: beloppet är för stort", -1);
        return;
    }
    if (!t || !t->nagon) {
        sqlite3_result_null(ctx);
        return;
    }
    // Whole öre of 10^-22 kronor; the double nearest to öre / 100 reads back as that amount.
    const Stort ore = avrunda(t->summa, 2 * faktordecimaler + 4 - 2);
    sqlite3_result_double(ctx, double(ore) / 100.0);
}

} // namespace

QString beloppsumma(Backend b, const QString& antal, const QString& faktor, const QString& belopp) {
    if (b == Backend::SQLite) return u"beloppsumma(%1, %2, %3)"_s.arg(antal, faktor, belopp);
    // NUMERIC arithmetic is exact; the cast of a double to NUMERIC takes its fifteen significant digits,
    // and ROUND of a NUMERIC rounds halves away from zero.
    return u"ROUND(SUM(ROUND(CAST(%1 AS NUMERIC), %4) * ROUND(CAST(%2 AS NUMERIC), %4) * %3), 2)"_s.arg(
        antal, faktor, belopp, QString::number(faktordecimaler));
}

bool registreraBeloppsumma(QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
    sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
    return handle && sqlite3_create_function_v2(handle, "beloppsumma", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                nullptr, nullptr, steg, slut, nullptr) == SQLITE_OK;
}
