#include "core/money.h"

#include <cmath>

Money Money::franDouble(double d) {
    if (!std::isfinite(d)) return {};
    // A double that is exactly the nearest one to an amount of four decimals (every stored amount) is that
    // amount: the decimal text below would give the same. Below 1e10 that text has at least four decimals.
    if (std::fabs(d) < 1e10) {
        const int64_t n = std::llround(d * double(skala));
        if (double(n) / double(skala) == d) return franRa(n);
    }
    // Through the decimal text of fifteen significant digits (all a double holds for sure), so that a
    // stored 1.00005 rounds as the 1.00005 that was written and not as the 1.0000499999 that the double is.
    Money m;
    if (std::fabs(d) < 1e14 &&
        tolka(QString::number(d, 'f', std::max(0, 14 - int(std::floor(std::log10(std::fabs(d) + 1))))), m))
        return m;
    return franRa(static_cast<int64_t>(std::llround(d * skala)));
}

bool Money::tolka(QStringView text, Money& ut) {
    QString t = text.trimmed().toString();
    t.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    if (t.isEmpty()) return false;
    bool negativ = false;
    int i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negativ = t[0] == QLatin1Char('-');
        i = 1;
    }
    int64_t hel = 0;
    int64_t dec = 0;
    int decimaler = 0;
    bool separator = false, siffror = false;
    int avrundningssiffra = -1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (separator) return false;
            separator = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            siffror = true;
            const int s = c.unicode() - '0';
            if (!separator) {
                if (hel > (INT64_MAX / skala) / 10) return false;
                hel = hel * 10 + s;
            } else if (decimaler < 4) {
                dec = dec * 10 + s;
                ++decimaler;
            } else if (avrundningssiffra < 0) {
                avrundningssiffra = s;
            }
        } else {
            return false;
        }
    }
    if (!siffror) return false;
    while (decimaler < 4) {
        dec *= 10;
        ++decimaler;
    }
    int64_t v = hel * skala + dec;
    if (avrundningssiffra >= 5) ++v;
    ut = franRa(negativ ? -v : v);
    return true;
}

Money Money::franText(QStringView text) {
    Money m;
    return tolka(text, m) ? m : Money{};
}

Money Money::franVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>();
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return franText(v.toString());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return kronor(v.toLongLong());
    default:
        return franDouble(v.toDouble());
    }
}

QString Money::sqlText() const {
    // Written digit by digit: every printed amount passes here, and a report prints thousands of them.
    const uint64_t a = v_ < 0 ? uint64_t(0) - uint64_t(v_) : uint64_t(v_);
    char text[32];
    char* p = text + sizeof text;
    uint64_t decimaler = a % skala;
    for (int i = 0; i < 4; ++i, decimaler /= 10)
        *--p = char('0' + decimaler % 10);
    *--p = '.';
    uint64_t heltal = a / skala;
    do {
        *--p = char('0' + heltal % 10);
        heltal /= 10;
    } while (heltal);
    if (v_ < 0) *--p = '-';
    return QString::fromLatin1(p, text + sizeof text - p);
}

Money Money::avrundad(int decimaler) const {
    if (decimaler >= 4) return *this;
    if (decimaler < 0) decimaler = 0;
    int64_t steg = 1;
    for (int i = decimaler; i < 4; ++i)
        steg *= 10;
    const int64_t a = v_ < 0 ? -v_ : v_;
    const int64_t r = (a + steg / 2) / steg * steg;
    return franRa(v_ < 0 ? -r : r);
}

Money Money::operator*(double faktor) const {
    // long double keeps the product exact enough for amounts far beyond any invoice.
    const long double p = static_cast<long double>(v_) * static_cast<long double>(faktor);
    return franRa(static_cast<int64_t>(std::llroundl(p)));
}

Money Money::operator/(double divisor) const {
    if (divisor == 0) return {};
    const long double p = static_cast<long double>(v_) / static_cast<long double>(divisor);
    return franRa(static_cast<int64_t>(std::llroundl(p)));
}
