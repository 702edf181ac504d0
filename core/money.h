#pragma once
// Exact amounts: a whole number of ten-thousandths, as the database's money columns keep them.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

class Money {
public:
    static constexpr int64_t skala = 10000;

    constexpr Money() = default;
    static constexpr Money franRa(int64_t tiotusendelar) {
        Money m;
        m.v_ = tiotusendelar;
        return m;
    }
    static constexpr Money kronor(int64_t kr) { return franRa(kr * skala); }
    // Rounds to four decimals, halves away from zero.
    static Money franDouble(double d);
    // Reads "12,50", "12.5", "-0.12345" (rounded to four decimals) and the like; false when it is no number.
    static bool tolka(QStringView text, Money& ut);
    static Money franText(QStringView text); // 0 for a text that is no number
    // A database value: number or text; null and blank give 0.
    static Money franVariant(const QVariant& v);

    constexpr int64_t ra() const { return v_; }
    double toDouble() const { return double(v_) / skala; }
    // "1234.5000": the form bound to the server for an exact value.
    QString sqlText() const;

    // Rounds to the given number of decimals (0 to 4), halves away from zero.
    Money avrundad(int decimaler) const;

    constexpr Money operator-() const { return franRa(-v_); }
    constexpr Money& operator+=(Money o) {
        v_ += o.v_;
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        v_ -= o.v_;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    // Amount times a factor (quantity, price factor, VAT rate), rounded to four decimals.
    Money operator*(double faktor) const;
    Money operator/(double divisor) const;
    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;
    constexpr bool arNoll() const { return v_ == 0; }

private:
    int64_t v_ = 0;
};

Q_DECLARE_METATYPE(Money)
