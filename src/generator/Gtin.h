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

    // EAN-13 of a unit made in Spain: the prefix 84, three digits naming the maker, seven the item.
    static QString spanishUnit(int maker, int item);
    // DUN-14 of a box of such units: the packaging indicator 1 before the unit's digits.
    static QString box(const QString &unitCode);
};
