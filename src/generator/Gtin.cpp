/*
 * Computes GS1 check digits with checkDigit and builds and checks unit and box codes on top of it.
 */
#include "generator/Gtin.h"

#include <algorithm>

int Gtin::checkDigit(const QString &digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        // Switches between 3 and 1. For "12", the sum is 2·3 + 1·1 = 7, so the check digit is (10
        // − 7) % 10 = 3. A sum that is already a multiple of ten gives 0.
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

QString Gtin::withCheckDigit(const QString &digits)
{
    return digits + QString::number(checkDigit(digits));
}

bool Gtin::isValid(const QString &code)
{
    if (code.size() < 8 || !std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    return checkDigit(code.chopped(1)) == code.back().digitValue();
}

QString Gtin::spanishUnit(int maker, int item)
{
    // maker and item are cut to 3 and 7 zero-padded digits. With the prefix 84 that makes 12
    // digits, plus the check digit.
    return withCheckDigit(QStringLiteral("84%1%2").arg(maker % 1000, 3, 10, QLatin1Char('0')).arg(item % 10000000, 7, 10, QLatin1Char('0')));
}

QString Gtin::box(const QString &unitCode)
{
    return withCheckDigit(QLatin1Char('1') + unitCode.chopped(1));
}
