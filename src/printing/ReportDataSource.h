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

protected:
    // The position of a field among `fields`, whatever its case; -1 when it is not there.
    static int fieldIndex(const QStringList &fields, const QString &field)
    {
        for (int index = 0; index < fields.size(); ++index)
            if (fields[index].compare(field, Qt::CaseInsensitive) == 0)
                return index;
        return -1;
    }
};
