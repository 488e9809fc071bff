/*
 * Tests reading the number at the start of a text, as its matched text, as a double, and as a
 * currency amount built from the digits. The cases show that leading blanks are skipped and that a
 * sign must touch the digits. One decimal point is taken, even with no digits on one side, and
 * exponents, commas and anything after are ignored. A text with no digit gives an empty match and
 * zero.
 */
#include "platform/types/NumericText.h"

#include <gtest/gtest.h>

namespace {

TEST(NumericTextTest, ReadsTheLeadingDecimalNumber)
{
    struct Case { const char *text; const char *number; double value; };
    const Case cases[] = {
        {"2.5abc", "2.5", 2.5},   {"2,5", "2", 2},       {"abc", "", 0},         {"", "", 0},
        {" -3", "-3", -3},        {"-1", "-1", -1},      {"1e3", "1", 1},        {"+4.25", "+4.25", 4.25},
        {".5", ".5", 0.5},        {"5.x", "5.", 5},      {"-.5 kg", "-.5", -0.5}, {"- 3", "", 0},
        {" \t7 cajas", "7", 7},   {".", "", 0},          {"0.123456", "0.123456", 0.123456},
        {"abc 12", "", 0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumericText::leadingNumberText(text).toString().toStdString(), c.number);
        EXPECT_DOUBLE_EQ(NumericText::leadingNumber(text), c.value);
    }
}

TEST(NumericTextTest, ReadsAmountsFromTheDigitsNotThroughADouble)
{
    struct Case { const char *text; qint64 raw; };
    // Raw values are ten-thousandths. 0.12345 gives 1235 because the fifth decimal rounds up, and
    // a number too large for the raw type gives 0.
    const Case cases[] = {
        {"2.5abc", 25000},
        {"0.12345 €", 1235},
        // As a double this would be 5e-05 and round up.
        {"0.00004999999999999999999 x", 0},
        {"123456789012.3456", 1234567890123456},
        {"99999999999999999999", 0},
        {"abc", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumericText::leadingCurrency(QString::fromUtf8(c.text)).raw(), c.raw);
    }
}

}
