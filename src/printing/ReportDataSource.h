#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The rows a report prints, read in order. Values come as they are: an amount stays a Currency,
// a date a QDate; nothing goes through display text.
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    virtual QStringList fields() const = 0;
    virtual int rowCount() const = 0;
    // A field by name, whatever its case; null for a field the source does not have.
    virtual QVariant value(int row, const QString &field) const = 0;
};
