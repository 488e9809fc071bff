#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <concepts>
#include <optional>

class QVariant;

// An amount, price or cost: a signed 64-bit count of ten-thousandths, so sums never drift.
// Every rounding takes halves away from zero (2.675 -> 2.68, -2.675 -> -2.68): the one rule of the program.
// Input that is not an amount reads as 0 (junk text, a value beyond +-922 337 203 685 477.5807);
// arithmetic whose result is beyond that range, or that divides by zero, throws CurrencyError.
class Currency
{
public:
    static constexpr int Decimals = 4;
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency amount;
        amount.m_raw = raw;
        return amount;
    }
    // The double is read as its shortest decimal text, so 2.675 (held as 2.67499...) is 2.6750.
    static std::optional<Currency> tryFromDouble(double value);
    static Currency fromDouble(double value);
    // Plain decimal text with a point ("-1234.5678", "12", ".5"); decimals past the fourth are rounded.
    static std::optional<Currency> parse(QStringView text);
    // Integers exactly, doubles as fromDouble, texts by their leading number, null as 0.
    static Currency fromVariant(const QVariant &value);
    // As fromVariant, but nothing when the value is a number beyond the range, rather than 0 or an
    // error: for values read from storage, where such a number is a fault to report.
    static std::optional<Currency> tryFromVariant(const QVariant &value);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const;
    // The shortest text that parses back to the same amount: "2.675", "-0.5", "12".
    QString toString() const;
    constexpr bool isZero() const { return m_raw == 0; }
    // Rounded to 0..4 decimals; fewer than 0 counts as 0, more than 4 changes nothing.
    Currency round(int decimals) const;

    constexpr auto operator<=>(const Currency &) const = default;

    Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }

    Currency operator*(Currency factor) const { return multipliedBy(factor.m_raw, -Decimals); }
    Currency operator/(Currency divisor) const { return dividedBy(divisor.m_raw, -Decimals); }
    template <std::integral Integer>
    Currency operator*(Integer factor) const { return multipliedBy(factor, 0); }
    template <std::integral Integer>
    Currency operator/(Integer divisor) const { return dividedBy(divisor, 0); }
    // This amount's share at a rate in percent, rounded once: exact even where amount x rate
    // alone would be beyond the range.
    Currency percent(Currency rate) const { return multipliedBy(rate.m_raw, -Decimals - 2); }
    // The double counts as its shortest decimal text, as in fromDouble.
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;

    template <std::integral Integer>
    friend Currency operator*(Integer factor, Currency amount) { return amount * factor; }
    friend Currency operator*(double factor, Currency amount) { return amount * factor; }

private:
    // Multiplies or divides by mantissa x 10^exponent exactly and rounds once, at the end.
    std::optional<Currency> product(__int128 mantissa, int exponent) const;
    Currency multipliedBy(__int128 mantissa, int exponent) const;
    Currency dividedBy(__int128 mantissa, int exponent) const;

    qint64 m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
