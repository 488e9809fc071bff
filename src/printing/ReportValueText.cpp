/*
 * Turns a report value into display text that does not depend on the workstation's locale. format
 * chooses a branch by the value's type. Every Currency and floating-point value, and any integer
 * when decimals are asked for, goes through formatAmount: it rounds in Currency, splits whole
 * units from the fraction, groups the units with points and joins the fraction with a comma. A
 * null value gives an empty text.
 */
#include "printing/ReportValueText.h"

#include "platform/types/Currency.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace {

// Inserts a point every three digits, working from the right so that earlier positions do not
// shift. For example, "1234567" takes a point at 4 and then at 1, giving "1.234.567". It expects
// digits only, with no sign.
QString groupedThousands(QString digits)
{
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return digits;
}

QString formatAmount(Currency amount, int decimals)
{
    // More decimals than Currency::Decimals cannot be shown, because the fraction is taken from
    // the remainder by Currency::Scale.
    decimals = std::clamp(decimals, 0, Currency::Decimals);
    const qint64 raw = amount.round(decimals).raw();
    // The magnitude is taken without negating raw directly. Writing -(raw + 1) + 1 in unsigned
    // arithmetic keeps the smallest qint64 from overflowing.
    const quint64 magnitude = raw < 0 ? quint64(-(raw + 1)) + 1 : quint64(raw);
    const quint64 units = magnitude / Currency::Scale;
    QString text = groupedThousands(QString::number(units));
    if (decimals > 0) {
        // The remainder is padded with leading zeros to Currency::Decimals digits and then cut to
        // `decimals`. The earlier rounding makes the digits that are cut off zero.
        const QString fraction = QStringLiteral("%1").arg(magnitude % Currency::Scale, Currency::Decimals, 10, QLatin1Char('0'));
        text += QLatin1Char(',') + fraction.left(decimals);
    }
    // The sign goes back in front of the grouped text, so -1234.5 prints as "-1.234,50".
    return raw < 0 ? QLatin1Char('-') + text : text;
}

}

// Currency is a user type, so the switch never matches it; the default branch compares the
// metatype instead.
bool ReportValueText::isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::Long:
        return true;
    default:
        return value.metaType() == QMetaType::fromType<Currency>();
    }
}

QString ReportValueText::format(const QVariant &value, int decimals)
{
    if (value.isNull())
        return {};
    // Currency is checked before the switch because its typeId is a user type id that no case
    // names. A negative `decimals` means 2.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return formatAmount(value.value<Currency>(), decimals < 0 ? 2 : decimals);
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        // A double is first converted to Currency, so it is held at Currency's precision before it
        // is rounded to `decimals`.
        return formatAmount(Currency::fromDouble(value.toDouble()), decimals < 0 ? 2 : decimals);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    default:
        // An integer is formatted as an amount only when decimals are asked for. Otherwise it
        // keeps toString, without grouping, so 1234 prints as "1234".
        if (isNumber(value) && decimals >= 0)
            return formatAmount(Currency::fromVariant(value), decimals);
        return value.toString();
    }
}
