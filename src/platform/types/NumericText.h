#pragma once

#include "platform/types/Currency.h"

#include <QStringView>

// How the program reads a parameter or field text as a number: its leading decimal number, with a
// point as decimal separator, after optional spaces and an optional sign; 0 when it has none.
// "2.5abc" is 2.5, "2,5" is 2, "1e3" is 1 (no exponents), "abc" and "" are 0.
namespace NumericText {

// The leading number itself ("-3" of "  -3 cajas"), empty when the text does not begin with one.
QStringView leadingNumberText(QStringView text);

double leadingNumber(QStringView text);

// Exact, from the decimal digits; a number beyond any amount reads as 0.
Currency leadingCurrency(QStringView text);

}
