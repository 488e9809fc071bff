#pragma once

#include <QString>
#include <QVariant>

// How a report shows a value, the same on every workstation whatever its locale: amounts with a
// decimal comma and points between thousands ("1.234,50"), dates as dd/MM/yyyy.
namespace ReportValueText {

// Amounts with `decimals` decimals (2 when -1); whole numbers as they are unless decimals are
// asked for; booleans as "Sí" or "No".
QString format(const QVariant &value, int decimals = -1);

// Whether the value is a number: an integer, a double or a Currency.
bool isNumber(const QVariant &value);

}
