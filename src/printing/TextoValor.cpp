/*
 * Writes a value as plain text that does not depend on the locale. Dates use the ISO form,
 * date-times are written to the second, and floating-point values get up to 15 significant digits.
 * Booleans become 1 or 0, Currency uses its own toString, and anything else uses
 * QVariant::toString. A null value gives an empty text.
 */
#include "printing/TextoValor.h"

#include "platform/types/Currency.h"

#include <QDate>
#include <QDateTime>

QString textoValor(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits with 'g' print 0.1 as "0.1" rather than with its binary tail.
        return QString::number(valor.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        if (valor.metaType() == QMetaType::fromType<Currency>())
            return valor.value<Currency>().toString();
        return valor.toString();
    }
}
