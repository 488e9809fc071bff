#pragma once

#include "platform/types/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// Dates and numbers as the windows show them, numbers as SQL text, and the rounding of amounts.
class clsUtilidades
{
public:
    // "dd/MM/yyyy", the text of the date fields; "" for an invalid date or text, or a year outside 1-9999.
    static QString FormatoFecha(const QDate &fecha);
    static QString FormatoFecha(const QString &fecha);
    // Reads "dd/MM/yyyy", "d/M/yyyy" and "yyyy-MM-dd"; an invalid date for anything else.
    static QDate LeerFecha(const QString &texto);

    // Spanish display text with exactly that many decimals: "1.234,50".
    // The value is a number, a Currency or the text of a numeric field.
    static QString FormatoNumero(const QVariant &valor, int decimales);
    // A numeric field's text as the user types it: "1.234,5" and "1234,5" (decimal comma, points
    // grouping thousands) or "1234.5" (decimal point); 0 when it holds no number.
    static Currency LeerNumero(const QString &texto);
    // The same reading, for a field whose whole text must be the number: nothing for an empty text,
    // one with anything else around the number ("12abc", "abc") or one beyond any amount.
    static std::optional<Currency> LeerNumeroExacto(const QString &texto);

    // SQL literal: decimal point, no grouping, no exponent, whatever the locale ("1234.5", "-0.0001", "12").
    static QString NumeroSQL(double valor);

    static Currency Redondear(Currency valor, int decimales);
};
