#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// A formula object's expression, in plain text:
//   {Field}  {?Parameter}  PageNumber  TotalPages  PrintDate  123.45  'text' or "text"
//   a + b  a - b  a * b  a / b  (a)  -a    a & b joins as text; + joins when either side is text
//   ToText(x[, decimals])  Upper(x)  Lower(x)  Trim(x)  Round(x, decimals)
// Arithmetic is in Currency, so amounts keep their exact decimals.
class ReportFormula
{
public:
    struct Context
    {
        std::function<QVariant(const QString &)> field;
        std::function<QVariant(const QString &)> parameter;
        std::function<QVariant(const QString &)> special;   // PageNumber, TotalPages, PrintDate
    };

    // Throws ReportError for a formula that does not parse or names something unknown.
    static QVariant evaluate(const QString &expression, const Context &context);
};
