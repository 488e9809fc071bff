#pragma once

#include "printing/ReportDataSource.h"

#include <QVector>

// Rows held in memory: what a caller builds by hand, and what a query or a model is copied into.
class RowDataSource : public ReportDataSource
{
public:
    explicit RowDataSource(QStringList fields = {}, QVector<QVariantList> rows = {});

    // A JSON array of objects; the fields are the keys of the first object.
    // Numbers with decimals become Currency, whole numbers integers.
    static RowDataSource fromJson(const QByteArray &json);

    void addRow(QVariantList values);

    QStringList fields() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString &field) const override;

private:
    QStringList m_fields;
    QVector<QVariantList> m_rows;
};
