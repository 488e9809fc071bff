/*
 * Exercises the fixed-point Currency type, whose raw integer holds four decimals, as the cases
 * show: raw 26750 prints as 2.675 and "12" parses to 120000. The tests cover these areas: rounding
 * half away from zero, doubles read by their decimal text, strict parsing, lenient variant
 * reading, arithmetic that rounds once, CurrencyError beyond the range or on division by zero, and
 * comparison. The amount helper reports a literal that fails to parse as a test failure but still
 * yields the default zero, so the remaining cases keep running.
 */
#include "platform/types/Currency.h"
#include "platform/types/CurrencyError.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

namespace {

Currency amount(const char *text)
{
    const auto parsed = Currency::parse(QString::fromLatin1(text));
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Currency());
}

// Minimal text, so that failures print readably.
std::string text(Currency value)
{
    return value.toString().toStdString();
}

// The largest raw value; the range is symmetric, since -922337203685477.5807 parses and prints as
// the exact negation.
const Currency Largest = Currency::fromRaw(std::numeric_limits<qint64>::max());

TEST(CurrencyTest, HalvesRoundAwayFromZeroAtEveryPrecision)
{
    // A negative decimal count acts as zero, as 7.5 to -1 giving 8 shows, and a count above four
    // changes nothing because no digits are left to drop.
    struct Case { const char *value; int decimals; const char *expected; };
    const Case cases[] = {
        {"2.675", 2, "2.68"},    {"-2.675", 2, "-2.68"},  {"0.125", 2, "0.13"},
        {"2.665", 2, "2.67"},    {"-0.005", 2, "-0.01"},  {"0.0049", 2, "0"},
        {"0.5", 0, "1"},         {"-0.5", 0, "-1"},       {"2.5", 0, "3"},
        {"0.4999", 0, "0"},      {"1234.5", 0, "1235"},
        {"1.2345", 3, "1.235"},  {"-1.2345", 3, "-1.235"}, {"1.2344", 3, "1.234"},
        {"1.2344", 4, "1.2344"}, {"1.2344", 9, "1.2344"},  {"7.5", -1, "8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(text(amount(c.value).round(c.decimals)), c.expected);
    }
}

// A double is taken by its shortest decimal text, and any digits past the fourth are rounded once,
// half away from zero: 1.00005 becomes raw 10001 and 0.00015 becomes raw 2.
TEST(CurrencyTest, DoublesCountAsTheirDecimalTextNotTheirBinaryValue)
{
    // Each of these doubles lies just below the half, so naive rounding goes down.
    struct Case { double value; qint64 raw; const char *rounded; };
    const Case cases[] = {
        {2.675, 26750, "2.68"}, {1.005, 10050, "1.01"}, {0.285, 2850, "0.29"},
        {-2.675, -26750, "-2.68"}, {1.00005, 10001, "1"}, {-1.00005, -10001, "-1"},
        {0.00015, 2, "0"}, {-0.01245, -125, "-0.01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const Currency converted = Currency::fromDouble(c.value);
        EXPECT_EQ(converted.raw(), c.raw);
        EXPECT_EQ(text(converted.round(2)), c.rounded);
    }
    EXPECT_EQ(Currency::fromRaw(26750).toDouble(), 2.675);
}

TEST(CurrencyTest, DoublesBeyondAnyAmountAreRefused)
{
    // 1e15 is already past the largest amount of about 9.22e14, and NaN and infinity have no
    // amount. tryFromDouble answers empty, while fromDouble falls back to zero.
    for (double value : {1e15, -1e15, 1e300, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(Currency::tryFromDouble(value).has_value());
        EXPECT_TRUE(Currency::fromDouble(value).isZero());
    }
    // Just under the limit still converts: 922337203685477 times 10000 is 9223372036854770000,
    // below the qint64 maximum.
    EXPECT_EQ(Currency::fromDouble(922337203685477.0).raw(), 9223372036854770000);
}

TEST(CurrencyTest, ParsesPlainDecimalText)
{
    // Parsing rounds once over all the given digits: 1.2345499999 gives 12345, where rounding
    // first to five places would give 1.23455 and then 12346.
    struct Case { const char *text; qint64 raw; };
    const Case cases[] = {
        {"-1234.5678", -12345678}, {"12", 120000}, {"0.5", 5000}, {".5", 5000}, {"3.", 30000},
        {"+3", 30000}, {"-0", 0}, {"1.23455", 12346}, {"-1.23455", -12346}, {"1.2345499999", 12345},
        {"0.00004999999999999999999999", 0}, {"000000000000000000000000000000000001", 10000},
        {"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {"-922337203685477.5807", -std::numeric_limits<qint64>::max()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Currency::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->raw(), c.raw);
    }
}

TEST(CurrencyTest, RefusesJunkAndAmountsOutOfRange)
{
    // 922337203685477.5808 is one raw unit past the maximum, and -922337203685477.58075 rounds
    // away from zero to ...5808, so both are refused like the longer numbers.
    for (const char *text : {"", "abc", "-", ".", "+.", "1,5", " 12", "12 ", "1e3", "1.2.3", "--1", "12abc",
                             "922337203685477.5808", "-922337203685477.58075", "1000000000000000",
                             "99999999999999999999999999999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(text)).has_value());
    }
}

TEST(CurrencyTest, TextParsesBackToTheSameAmount)
{
    struct Case { qint64 raw; const char *text; };
    const Case cases[] = {
        {0, "0"}, {1, "0.0001"}, {-1, "-0.0001"}, {26750, "2.675"}, {120000, "12"}, {-5000, "-0.5"},
        {std::numeric_limits<qint64>::max(), "922337203685477.5807"},
        {-std::numeric_limits<qint64>::max(), "-922337203685477.5807"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const Currency original = Currency::fromRaw(c.raw);
        EXPECT_EQ(original.toString(), QString::fromLatin1(c.text));
        EXPECT_EQ(Currency::parse(original.toString()).value_or(Largest).raw(), c.raw);
    }
}

TEST(CurrencyTest, ReadsVariantsOfEveryKind)
{
    // fromVariant is lenient where parse is strict: " 12.5 kg" still yields 12.5, text with no
    // number and a null variant give zero, and extra decimals round as in parse.
    struct Case { QVariant value; const char *expected; };
    const Case cases[] = {
        {QVariant(), "0"},
        {QVariant(5), "5"},
        {QVariant(qlonglong(123456789012)), "123456789012"},
        {QVariant(2.675), "2.675"},
        {QVariant(QStringLiteral("1234.56785")), "1234.5679"},
        {QVariant(QStringLiteral(" 12.5 kg")), "12.5"},
        {QVariant(QStringLiteral("abc")), "0"},
        {QVariant(QByteArray("7.25")), "7.25"},
        {QVariant::fromValue(Currency::fromRaw(-12345)), "-1.2345"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(text(Currency::fromVariant(c.value)), c.expected);
    }
}

TEST(CurrencyTest, ProductsAndQuotientsRoundOnceHalfAwayFromZero)
{
    struct Case { Currency result; const char *expected; };
    // Each result is rounded once to four places: 0.0001 times 0.5 is 0.00005, which becomes
    // 0.0001, and 2/3 becomes 0.6667. The double 0.3 counts as its text, so 0.0005 times 0.3 is
    // exactly 0.00015 and rounds up.
    const Case cases[] = {
        {amount("0.3333") * 3, "0.9999"},
        {3 * amount("0.3333"), "0.9999"},
        {amount("1.10") * amount("1.10"), "1.21"},
        {amount("0.0001") * amount("0.5"), "0.0001"},
        {amount("-0.0001") * amount("0.5"), "-0.0001"},
        {amount("0.0005") * 0.3, "0.0002"},         // 0.3 as a double is below 0.3
        {0.3 * amount("-0.0005"), "-0.0002"},
        {amount("29.97") * 10 / 100, "2.997"},
        {amount("100000000000000") * amount("1.5"), "150000000000000"},
        {amount("123456789.1234") * 1e-20, "0"},
        {amount("100") / 3, "33.3333"},
        {amount("2") / amount("3"), "0.6667"},
        {amount("-2") / 3.0, "-0.6667"},
        {amount("0.0001") / 2, "0.0001"},
        {amount("1") / 0.0000001, "10000000"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(text(cases[i].result), cases[i].expected);
    }
}

TEST(CurrencyTest, ResultsBeyondTheRangeAndDivisionsByZeroThrow)
{
    // Rounding Largest (…477.5807) to a whole number goes away from zero to 478, past the range,
    // so it throws like the overflowing sums and products.
    const std::vector<std::function<Currency()>> faults = {
        [] { return Largest + Currency::fromRaw(1); },
        [] { return -Largest - Currency::fromRaw(1); },
        [] { Currency sum = Largest; return sum += Largest; },
        [] { return Largest * 2; },
        [] { return Largest * amount("1.0001"); },
        [] { return Largest / 0.5; },
        [] { return Largest.round(0); },
        [] { return amount("1") / Currency(); },
        [] { return amount("1") / 0; },
        [] { return amount("1") / 0.0; },
        [] { return Currency() / Currency(); },
        [] { return amount("5") / std::nan(""); },
    };
    for (size_t i = 0; i < faults.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_THROW(faults[i](), CurrencyError);
    }
    // Landing exactly on the limit is not an error; only going past it is.
    EXPECT_EQ((Largest - Currency::fromRaw(1) + Currency::fromRaw(1)).raw(), Largest.raw());
    // A quotient below half a unit is a true zero, not an error.
    EXPECT_TRUE((amount("0.0001") / 1e30).isZero());
}

TEST(CurrencyTest, ComparesByValue)
{
    EXPECT_LT(amount("-1"), amount("0.0001"));
    EXPECT_GT(amount("2.68"), amount("2.675"));
    EXPECT_TRUE(amount("2.50") == amount("2.5"));
    Currency total;
    total += amount("1.25");
    total -= amount("0.25");
    EXPECT_EQ(text(total), "1");
    EXPECT_EQ(text(-total), "-1");
}

}
