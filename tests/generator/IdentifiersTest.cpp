/*
 * Checks the GTIN and tax-number helpers against codes whose check digit or control letter is
 * known, and that wrong or malformed GTINs are refused.
 */
#include "generator/Gtin.h"
#include "generator/TaxNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(GtinTest, CheckDigitsOfKnownCodes)
{
    struct Case { const char *digits; int check; };
    // Expected digits follow the GS1 mod-10 rule: for 400638133393 the digits weighted 3,1,3,…
    // from the right sum to 89, so the check is 1.
    for (const Case &c : {Case{"400638133393", 1}, Case{"841234567890", 5}, Case{"184123456789", 6}, Case{"000000000000", 0}}) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(Gtin::checkDigit(QString::fromLatin1(c.digits)), c.check);
        EXPECT_TRUE(Gtin::isValid(Gtin::withCheckDigit(QString::fromLatin1(c.digits))));
    }
}

TEST(GtinTest, RefusesWrongCheckDigitsAndNonDigits)
{
    for (const char *code : {"4006381333932", "400638133393", "40063813339A1", "4006 81333931", ""})
        EXPECT_FALSE(Gtin::isValid(QString::fromLatin1(code))) << code;
}

TEST(GtinTest, UnitAndBoxCodesCarryTheirParts)
{
    const QString unit = Gtin::spanishUnit(107, 1103);
    EXPECT_EQ(unit, QStringLiteral("8410700011039"));
    // The box code is a 1 before the unit code's first twelve digits, with a new check digit.
    EXPECT_EQ(Gtin::box(unit), QStringLiteral("18410700011036"));
    EXPECT_TRUE(Gtin::isValid(Gtin::box(unit)));
}

TEST(TaxNumberTest, ControlCharactersOfKnownNumbers)
{
    EXPECT_EQ(TaxNumber::person(12345678), QStringLiteral("12345678Z"));
    EXPECT_EQ(TaxNumber::person(5), QStringLiteral("00000005M"));
    EXPECT_EQ(TaxNumber::company(u'A', 58, 81850), QStringLiteral("A58818501"));
    EXPECT_EQ(TaxNumber::company(u'B', 35, 12345), QStringLiteral("B35123454"));
}

} // namespace
