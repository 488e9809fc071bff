/*
 * Keeps amounts as ten-thousandths in a qint64 and does every operation exactly in 128-bit
 * integers. Doubles and texts become a mantissa and a power of ten, products and quotients are
 * formed in full, and only the final result is rounded, halves away from zero, then checked
 * against the qint64 range. product() and the try-functions give nullopt for a result beyond the
 * range, and inRange turns that into CurrencyError for arithmetic and round().
 */
#include "platform/types/Currency.h"

#include "platform/types/CurrencyError.h"
#include "platform/types/NumericText.h"

#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

using Wide = __int128;

// qint64's own minimum has a magnitude of Limit + 1, so fromWide rejects it too.
constexpr Wide Limit = std::numeric_limits<qint64>::max();
// No amount needs a mantissa this long, even with 17 decimals.
constexpr Wide PastAnyMantissa = Wide(1'000'000'000'000'000'000) * 1'000'000'000'000'000'000;
// All the digits of a double; for an amount only the fifth decimal matters.
constexpr int KeptDecimals = 17;

// The number mantissa x 10^exponent: 1.5 is {15, -1}.
struct Decimal
{
    Wide mantissa = 0;
    int exponent = 0;
};

Wide magnitude(Wide value)
{
    return value < 0 ? -value : value;
}

// value x 10^exponent, nothing when 128 bits do not hold it.
std::optional<Wide> scaledUp(Wide value, int exponent)
{
    Wide result = value;
    for (int i = 0; i < exponent && result != 0; ++i) {
        if (__builtin_mul_overflow(result, 10, &result))
            return std::nullopt;
    }
    return result;
}

// Integer division whose halves go away from zero.
Wide roundedQuotient(Wide dividend, Wide divisor)
{
    Wide quotient = dividend / divisor;
    const Wide remainder = magnitude(dividend % divisor);
    // Rounds up in magnitude when the remainder is at least half the divisor: 25/10 gives 2
    // remainder 5, and 5 >= 5, so 3; -25/10 gives -3.
    if (remainder >= magnitude(divisor) - remainder)
        quotient += (dividend < 0) == (divisor < 0) ? 1 : -1;
    return quotient;
}

std::optional<Currency> fromWide(Wide raw)
{
    if (magnitude(raw) > Limit)
        return std::nullopt;
    return Currency::fromRaw(static_cast<qint64>(raw));
}

[[noreturn]] void outOfRange()
{
    throw CurrencyError(QStringLiteral("El resultado del cálculo excede el importe máximo admitido."));
}

Currency inRange(std::optional<Currency> result)
{
    if (!result)
        outOfRange();
    return *result;
}

// Reads "[sign]digits[.digits]", already known to be well formed.
template <typename Char>
std::optional<Decimal> readDecimal(const Char *first, const Char *last)
{
    Decimal decimal;
    bool negative = false;
    bool afterPoint = false;
    for (const Char *c = first; c != last; ++c) {
        if (*c == '-' || *c == '+') {
            negative = *c == '-';
        } else if (*c == '.') {
            afterPoint = true;
        } else if (!afterPoint || -decimal.exponent < KeptDecimals) {
            if (decimal.mantissa > PastAnyMantissa)
                return std::nullopt;
            decimal.mantissa = decimal.mantissa * 10 + (*c - '0');
            // Only digits after the point lower the exponent, so 12.34 becomes {1234, -2}.
            decimal.exponent -= afterPoint;
        }
    }
    if (negative)
        decimal.mantissa = -decimal.mantissa;
    return decimal;
}

// The shortest decimal text that reads back as the same double, as mantissa and exponent.
Decimal decimalOf(double value)
{
    if (!std::isfinite(value))
        return {};
    char text[32];
    // Shortest round-trip scientific text: 1234.5 gives 1.2345e+03, which is read below as {12345,
    // -4} and then shifted by 3 to {12345, -1}.
    const char *end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific).ptr;
    const char *e = std::find(std::cbegin(text), end, 'e');
    int exponent = 0;
    // from_chars takes no leading plus sign, so it is stepped over.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    Decimal decimal = *readDecimal(std::cbegin(text), e);
    decimal.exponent += exponent;
    return decimal;
}

}

std::optional<Currency> Currency::tryFromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const Decimal decimal = decimalOf(value);
    // 2.675 is {2675, -3}: 10000 x 2675 / 10^3 gives raw 26750.
    return fromRaw(Scale).product(decimal.mantissa, decimal.exponent);
}

Currency Currency::fromDouble(double value)
{
    return tryFromDouble(value).value_or(Currency());
}

std::optional<Currency> Currency::parse(QStringView text)
{
    const QStringView number = NumericText::leadingNumberText(text);
    // The whole text must be the number, so 12abc and a text with leading spaces both give
    // nothing.
    if (number.isEmpty() || number.size() != text.size())
        return std::nullopt;
    const auto decimal = readDecimal(number.utf16(), number.utf16() + number.size());
    if (!decimal)
        return std::nullopt;
    return fromRaw(Scale).product(decimal->mantissa, decimal->exponent);
}

Currency Currency::fromVariant(const QVariant &value)
{
    return tryFromVariant(value).value_or(Currency());
}

std::optional<Currency> Currency::tryFromVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // A non-finite double reads as 0 here, not as nothing.
        return std::isfinite(value.toDouble()) ? tryFromDouble(value.toDouble()) : Currency();
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Integers are scaled exactly: 5 gives raw 50000.
        return fromRaw(Scale).product(value.toLongLong(), 0);
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    const QString text = value.toString();
    const QStringView number = NumericText::leadingNumberText(text);
    // Text is read by its leading number alone, so 12 cajas reads as 12; parse still gives nothing
    // for a number beyond the range.
    return number.isEmpty() ? Currency() : parse(number);
}

double Currency::toDouble() const
{
    return static_cast<double>(m_raw) / Scale;
}

QString Currency::toString() const
{
    // The negation is done in unsigned arithmetic, so the minimum raw value has a magnitude too.
    const quint64 units = m_raw < 0 ? 0 - static_cast<quint64>(m_raw) : static_cast<quint64>(m_raw);
    QString text = QString::number(units / Scale);
    if (const quint64 fraction = units % Scale) {
        // The fraction is padded to four digits before its trailing zeros go: raw 26750 gives
        // fraction 6750, then 675, so 2.675; raw 5 gives 0005, so 0.0005.
        QString digits = QString::number(fraction).rightJustified(Decimals, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return m_raw < 0 ? u'-' + text : text;
}

Currency Currency::round(int decimals) const
{
    // Two decimals give step 100: raw 26750 / 100 is 267.5, rounded to 268, times 100 is 26800,
    // that is 2.68.
    const Wide step = *scaledUp(1, Decimals - std::clamp(decimals, 0, Decimals));
    return inRange(fromWide(roundedQuotient(m_raw, step) * step));
}

Currency &Currency::operator+=(Currency other)
{
    *this = inRange(fromWide(Wide(m_raw) + other.m_raw));
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    *this = inRange(fromWide(Wide(m_raw) - other.m_raw));
    return *this;
}

Currency Currency::operator*(double factor) const
{
    const Decimal decimal = decimalOf(factor);
    return multipliedBy(decimal.mantissa, decimal.exponent);
}

Currency Currency::operator/(double divisor) const
{
    const Decimal decimal = decimalOf(divisor);
    return dividedBy(decimal.mantissa, decimal.exponent);
}

std::optional<Currency> Currency::product(Wide mantissa, int exponent) const
{
    Wide exact;
    // Currency x Currency is raw x raw with exponent -4: 2.5 x 3 is 25000 x 30000 = 750000000,
    // divided by 10^4 to raw 75000, that is 7.5.
    if (__builtin_mul_overflow(Wide(m_raw), mantissa, &exact))
        return std::nullopt;
    if (exponent >= 0) {
        const auto scaled = scaledUp(exact, exponent);
        return scaled ? fromWide(*scaled) : std::nullopt;
    }
    // Past 10^38 the quotient is below half a unit.
    const auto divisor = scaledUp(1, -exponent);
    return fromWide(divisor ? roundedQuotient(exact, *divisor) : 0);
}

Currency Currency::multipliedBy(Wide mantissa, int exponent) const
{
    return inRange(product(mantissa, exponent));
}

Currency Currency::dividedBy(Wide mantissa, int exponent) const
{
    if (mantissa == 0)
        throw CurrencyError(QStringLiteral("División por cero."));
    // The power of ten goes on whichever side keeps both values integers: 7.5 / 2.5 is raw 75000 x
    // 10^4 over 25000, giving 30000, that is 3.
    const auto divisor = scaledUp(mantissa, std::max(exponent, 0));
    const auto dividend = scaledUp(m_raw, std::max(-exponent, 0));
    if (!dividend)
        outOfRange();
    // A divisor past 128 bits leaves a quotient below half a unit.
    if (!divisor)
        return Currency();
    return inRange(fromWide(roundedQuotient(*dividend, *divisor)));
}
