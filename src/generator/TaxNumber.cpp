/*
 * Builds tax identity strings that end in a check character worked out from their own digits.
 */
#include "generator/TaxNumber.h"

QString TaxNumber::person(int number)
{
    static const QString letters = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    // Only the last eight digits are kept, so 123456789 becomes 23456789; the letter is then the
    // table entry at index digits % 23, e.g. 12345678 gives index 14.
    const int digits = number % 100000000;
    return QStringLiteral("%1").arg(digits, 8, 10, QLatin1Char('0')) + letters.at(digits % 23);
}

QString TaxNumber::company(QChar form, int province, int number)
{
    const QString digits = QStringLiteral("%1%2").arg(province % 100, 2, 10, QLatin1Char('0')).arg(number % 100000, 5, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        const int digit = digits.at(i).digitValue();
        if (i % 2 == 1) {
            sum += digit;
        } else {
            const int doubled = digit * 2;
            sum += doubled / 10 + doubled % 10;
        }
    }
    // E.g. form A, province 28, number 12345: digits 2812345, doubled-and-summed even positions
    // plus odd ones give 27, so the check digit is 3; the outer % 10 turns a would-be 10 into 0.
    return form + digits + QString::number((10 - sum % 10) % 10);
}
