/*
 * GoogleTest calls these PrintTo overloads to show QString, QDateTime and QDate values in failure
 * messages: strings in quotes, dates as year-month-day.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <ostream>

// Readable GoogleTest failure messages for Qt values.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Prints to the second, without milliseconds or zone.
inline void PrintTo(const QDateTime &moment, std::ostream *out)
{
    *out << moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

inline void PrintTo(const QDate &date, std::ostream *out)
{
    *out << date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}
