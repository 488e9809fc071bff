#pragma once

#include <QString>

// Spanish tax identity numbers with their control character, so that made-up customers and
// suppliers pass the checks a real one passes.
class TaxNumber
{
public:
    // A person's NIF: eight digits and the control letter.
    static QString person(int number);
    // A company's CIF: the letter of its legal form (A, B ...), two digits of its province, five
    // of its number and the control digit.
    static QString company(QChar form, int province, int number);
};
