/*
 * Tests the clsUtilidades helpers for dates and numbers. Dates are shown as dd/MM/yyyy and read
 * from their usual forms. Amounts are shown with dot thousands and a comma decimal, then read
 * back. Rounding sends halves away from zero, and NumeroSQL writes a point decimal whatever the Qt
 * default locale or C locale. NumeroSQLTest switches both locales and restores them after each
 * test.
 */
#include "components/utilities/clsUtilidades.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

std::string iso(const QDate &date)
{
    return date.toString(Qt::ISODate).toStdString();
}

// value_or makes an unreadable literal a zero amount instead of throwing.
Currency amount(const char *text)
{
    return Currency::parse(QString::fromLatin1(text)).value_or(Currency());
}

TEST(clsUtilidadesTest, DatesBecomeTenCharacterTextsThatReadBackTheSame)
{
    struct Case { QDate date; const char *text; };
    // Day and month are zero-padded and the year always has four digits, so 999 shows as 0999;
    // reformatting formatted text returns it unchanged.
    const Case cases[] = {
        {QDate(2024, 2, 29), "29/02/2024"}, {QDate(1999, 12, 31), "31/12/1999"},
        {QDate(2000, 1, 1), "01/01/2000"},  {QDate(1900, 1, 1), "01/01/1900"},
        {QDate(2023, 12, 31), "31/12/2023"}, {QDate(2024, 1, 1), "01/01/2024"},
        {QDate(999, 7, 4), "04/07/0999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = clsUtilidades::FormatoFecha(c.date);
        EXPECT_EQ(text.toStdString(), c.text);
        EXPECT_EQ(iso(clsUtilidades::LeerFecha(text)), iso(c.date));
        EXPECT_EQ(clsUtilidades::FormatoFecha(text), text);
    }
}

TEST(clsUtilidadesTest, DateTextsAreReadInTheirUsualForms)
{
    struct Case { const char *text; const char *formatted; };
    // Accepted: a one-digit day or month, ISO with padded parts, and surrounding spaces. Refused
    // with the empty text: 29/02/2023, day 32, month 13, two-digit years, unpadded ISO and the
    // empty input mask.
    const Case cases[] = {
        {"29/02/2024", "29/02/2024"}, {"1/2/2024", "01/02/2024"}, {"2024-12-31", "31/12/2024"},
        {" 05/06/2025 ", "05/06/2025"},
        {"29/02/2023", ""}, {"32/01/2024", ""}, {"12/13/2024", ""}, {"1/2/24", ""},
        {"2024-2-29", ""}, {"abc", ""}, {"", ""}, {"__/__/____", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(clsUtilidades::FormatoFecha(QString::fromLatin1(c.text)).toStdString(), c.formatted);
    }
    EXPECT_EQ(clsUtilidades::FormatoFecha(QDate()).toStdString(), "");
    EXPECT_EQ(clsUtilidades::FormatoFecha(QDate(10000, 1, 1)).toStdString(), "");
}

// Halves round away from zero (2.675 to 2,68), rounding may carry into a new group (999.995 to
// 1.000,00), a value rounding to zero loses its sign (-0.004 to 0,00) and 1e20 shows every digit.
TEST(clsUtilidadesTest, NumbersShowSpanishStyleWithExactlyTheDecimalsAsked)
{
    struct Case { QVariant value; int decimals; const char *expected; };
    // Currency raw values are expected in ten-thousandths: 26750 is 2.675, -1234567 is -123.4567
    // and 15000 is 1.5, which shows as 2 with -1 decimals. Among texts, '1.234' reads as 1234
    // while '0.125' and '1234.5' keep their point as decimal; empty or unreadable text shows as
    // 0,00.
    const Case cases[] = {
        {1234.5, 2, "1.234,50"},
        {0, 2, "0,00"},
        {-1234567.891, 2, "-1.234.567,89"},
        {2.675, 2, "2,68"},
        {-2.675, 2, "-2,68"},
        {1234.5, 0, "1.235"},
        {999.995, 2, "1.000,00"},
        {123, 3, "123,000"},
        {qlonglong(1000000), 0, "1.000.000"},
        {-0.004, 2, "0,00"},
        {1e20, 1, "100.000.000.000.000.000.000,0"},
        {QVariant::fromValue(Currency::fromRaw(26750)), 2, "2,68"},
        {QVariant::fromValue(Currency::fromRaw(-1234567)), 3, "-123,457"},
        {QVariant::fromValue(Currency::fromRaw(15000)), 6, "1,500000"},
        {QVariant::fromValue(Currency::fromRaw(15000)), -1, "2"},
        {QStringLiteral("1234,5"), 2, "1.234,50"},
        {QStringLiteral("1.234,5"), 2, "1.234,50"},
        {QStringLiteral("1234.5"), 2, "1.234,50"},
        {QStringLiteral("1.234"), 0, "1.234"},
        {QStringLiteral("1.234.567"), 2, "1.234.567,00"},
        {QStringLiteral("0.125"), 2, "0,13"},
        {QStringLiteral("-12,345"), 2, "-12,35"},
        {QStringLiteral(""), 2, "0,00"},
        {QStringLiteral("abc"), 2, "0,00"},
        {QVariant(), 2, "0,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.toString().toStdString() << " with " << c.decimals);
        EXPECT_EQ(clsUtilidades::FormatoNumero(c.value, c.decimals).toStdString(), c.expected);
    }
}

TEST(clsUtilidadesTest, ShownNumbersReadBackAsTheRoundedAmount)
{
    for (const char *value : {"0", "7", "-0.5", "1234.5678", "-987654.321", "123456789012.3456"}) {
        for (int decimals = 0; decimals <= 4; ++decimals) {
            SCOPED_TRACE(testing::Message() << value << " with " << decimals);
            const Currency original = amount(value);
            const QString shown = clsUtilidades::FormatoNumero(QVariant::fromValue(original), decimals);
            // Compares raw units, so the text read back must equal the original rounded to the
            // same decimals exactly; for example, 1234.5678 at 2 decimals must read back as
            // 1234.57.
            EXPECT_EQ(clsUtilidades::LeerNumero(shown).raw(), original.round(decimals).raw()) << shown.toStdString();
        }
    }
}

TEST(clsUtilidadesTest, RedondearRoundsHalvesAwayFromZero)
{
    struct Case { const char *value; int decimals; const char *expected; };
    // 2.665 rounds up to 2.67 and 1.0005 to 1.001, so the expected results treat these amounts as
    // exact decimals rather than binary doubles.
    const Case cases[] = {
        {"2.675", 2, "2.68"}, {"-2.675", 2, "-2.68"}, {"2.665", 2, "2.67"}, {"0.125", 2, "0.13"},
        {"26.97", 0, "27"},   {"-0.5", 0, "-1"},      {"1.0005", 3, "1.001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(clsUtilidades::Redondear(amount(c.value), c.decimals).toString().toStdString(), c.expected);
    }
}

// The workstations run with a decimal comma; SQL text must not notice.
class NumeroSQLTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // setlocale with a null name only reports the current C locale; the name is copied because
        // the returned pointer may be overwritten by the next call.
        m_cLocale = std::setlocale(LC_ALL, nullptr);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    void TearDown() override
    {
        // Restores the C locale saved in SetUp; the next line resets Qt's default locale to C.
        std::setlocale(LC_ALL, m_cLocale.c_str());
        QLocale::setDefault(QLocale::c());
    }

    static void expectPointDecimals()
    {
        struct Case { double value; const char *expected; };
        // No grouping and no exponent: -0.0 loses its sign, 1e15 and 1e-7 are written out in full,
        // and 2.675 keeps its shortest form.
        const Case cases[] = {
            {1234.5, "1234.5"}, {-0.0001, "-0.0001"}, {0, "0"}, {-0.0, "0"}, {12, "12"},
            {2.675, "2.675"}, {0.1, "0.1"}, {-1234567.891, "-1234567.891"}, {1e15, "1000000000000000"},
            {1e-7, "0.0000001"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.expected);
            EXPECT_EQ(clsUtilidades::NumeroSQL(c.value).toStdString(), c.expected);
        }
    }

private:
    std::string m_cLocale;
};

TEST_F(NumeroSQLTest, WritesAPointDecimalUnderASpanishQtLocale)
{
    // Guards the premise: under Spanish, the Qt decimal separator is a comma.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    expectPointDecimals();
}

TEST_F(NumeroSQLTest, WritesAPointDecimalUnderACommaDecimalCLocale)
{
    bool anyInstalled = false;
    for (const char *name : {"es_ES.UTF-8", "de_DE.UTF-8"}) {
        // setlocale returns null when the locale is not installed, so that name is skipped.
        if (!std::setlocale(LC_ALL, name))
            continue;
        anyInstalled = true;
        SCOPED_TRACE(name);
        // Confirms the C library now formats with a decimal comma before checking NumeroSQL.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        expectPointDecimals();
    }
    // Skipped rather than passed when no comma-decimal locale could be set.
    if (!anyInstalled)
        GTEST_SKIP() << "no comma-decimal C locale is installed";
}

}
