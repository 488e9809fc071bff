#pragma once

#include "platform/types/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The value of a company or run-time parameter, kept as the text the parameter tables hold and
// read as whatever the caller needs. An unset parameter is empty and reads as false, 0 or "".
class ParametroValor
{
public:
    ParametroValor() = default;
    // Booleans become "-1"/"0" and amounts their plain text, the forms the tables hold.
    explicit ParametroValor(const QVariant &valor);

    const QString &texto() const { return m_texto; }
    bool isEmpty() const { return m_texto.isEmpty(); }

    // True for any non-zero leading number ("-1", "1", "2,5") and for "true", "Verdadero" and "S"
    // in any case; false for everything else.
    bool toBool() const;
    // The leading number, rounded with halves away from zero; 0 beyond the range of int.
    int toInt() const;
    // The leading number with a decimal point: "2.5" is 2.5, "2,5" is 2, "abc" is 0.
    double toDouble() const;
    Currency toCurrency() const;
    // "yyyy-MM-dd" or "dd/MM/yyyy"; anything else is the absent date, 1900-01-01.
    QDate toDate() const;

private:
    QString m_texto;
};
