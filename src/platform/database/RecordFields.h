#pragma once

#include "platform/database/ResultSet.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

// How a field of a record reaches its column and comes back from it, so that a table's INSERT,
// UPDATE and SELECT are written from one list and can never disagree on the order of the values.
template <typename Record>
struct RecordField
{
    QString column;
    std::function<QVariant(const Record &)> value;
    std::function<void(Record &, const ResultSet &)> read;
};

namespace RecordFields {

// A date not given is stored as the absent date, 1900-01-01, as every date column holds it.
template <typename T>
QVariant toColumn(const T &value) { return QVariant::fromValue(value); }
template <>
inline QVariant toColumn(const QDate &value) { return value.isValid() ? value : QDate(1900, 1, 1); }

template <typename T>
T fromColumn(const ResultSet &row, const QString &column);
template <>
inline int fromColumn(const ResultSet &row, const QString &column) { return row.integer(column); }
template <>
inline qint64 fromColumn(const ResultSet &row, const QString &column) { return row.bigint(column); }
template <>
inline bool fromColumn(const ResultSet &row, const QString &column) { return row.flag(column); }
template <>
inline double fromColumn(const ResultSet &row, const QString &column) { return row.real(column); }
template <>
inline Currency fromColumn(const ResultSet &row, const QString &column) { return row.money(column); }
template <>
inline QString fromColumn(const ResultSet &row, const QString &column) { return row.text(column); }
template <>
inline QDate fromColumn(const ResultSet &row, const QString &column) { return row.date(column); }

// The member of Record kept in column.
template <typename Record, typename T>
RecordField<Record> field(const char *column, T Record::*member)
{
    const QString name = QString::fromLatin1(column);
    return {name, [member](const Record &record) { return toColumn(record.*member); },
            [member, name](Record &record, const ResultSet &row) { record.*member = fromColumn<T>(row, name); }};
}

template <typename Record>
QStringList columns(const QList<RecordField<Record>> &fields)
{
    QStringList names;
    for (const RecordField<Record> &f : fields)
        names << f.column;
    return names;
}

template <typename Record>
QVariantList values(const QList<RecordField<Record>> &fields, const Record &record)
{
    QVariantList list;
    for (const RecordField<Record> &f : fields)
        list << f.value(record);
    return list;
}

template <typename Record>
void read(const QList<RecordField<Record>> &fields, const ResultSet &row, Record &record)
{
    for (const RecordField<Record> &f : fields)
        f.read(record, row);
}

// An INSERT of one row into table, every column's value bound.
inline QString insert(const QString &table, const QStringList &columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

} // namespace RecordFields
