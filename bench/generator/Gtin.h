#pragma once

#include <QString>

// Bar codes of the GS1 family (EAN-13 on units, DUN-14 on boxes): digits followed by a check
// digit, the sum of the digits weighted 3, 1, 3 ... from the right, taken to the next ten.
class Gtin
{
public:
    static int checkDigit(const QString &digits);        // digits without their check digit
    static QString withCheckDigit(const QString &digits);
    static bool isValid(const QString &code);            // digits only, the last one checks the rest
};
