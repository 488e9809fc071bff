/*
 * Weights run 3, 1, 3 from the right (4 − 3 = 1, 4 − 1 = 3): for 123, 3·3 + 2·1 + 1·3 = 14 gives
 * check digit 6; isValid recomputes it over all but the last digit.
 */
#include "generator/Gtin.h"

#include <algorithm>

int Gtin::checkDigit(const QString &digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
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
