/*
 * Holds report rows in memory, each a list of values in the order of the field list. fromJson
 * builds a source from a JSON array of objects. value finds a cell by field name through
 * fieldIndex and answers an invalid QVariant for any row or field out of range.
 */
#include "printing/RowDataSource.h"

#include "platform/types/Currency.h"
#include "printing/ReportError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

RowDataSource::RowDataSource(QStringList fields, QVector<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

RowDataSource RowDataSource::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse failure also leaves the document without an array, so the message carries the
    // parser's own error text.
    if (!document.isArray())
        throw ReportError(QStringLiteral("Los datos del informe no son una lista de filas: %1").arg(error.errorString()));
    const QJsonArray rows = document.array();
    // Only the first object's keys, in the order QJsonObject::keys gives them, become fields; a
    // key found only in later objects is dropped. An empty array gives a source with no fields and
    // no rows.
    RowDataSource source(rows.isEmpty() ? QStringList() : rows.first().toObject().keys());
    for (const QJsonValue &row : rows) {
        const QJsonObject object = row.toObject();
        QVariantList values;
        for (const QString &field : source.m_fields) {
            const QJsonValue value = object.value(field);
            // A key missing from an object is read as an undefined value, which toVariant turns
            // into a null QVariant. JSON numbers are doubles: a whole number such as 3.0 is stored
            // as qlonglong 3, and 2.5 is stored as Currency.
            if (!value.isDouble())
                values.append(value.toVariant());
            else if (const double number = value.toDouble(); number == std::trunc(number))
                values.append(qlonglong(number));
            else
                values.append(QVariant::fromValue(Currency::fromDouble(number)));
        }
        source.addRow(std::move(values));
    }
    return source;
}

void RowDataSource::addRow(QVariantList values)
{
    m_rows.append(std::move(values));
}

QVariant RowDataSource::value(int row, const QString &field) const
{
    const int column = fieldIndex(m_fields, field);
    // A row with fewer values than there are fields answers an invalid QVariant for the trailing
    // fields.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}
