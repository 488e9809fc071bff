#pragma once

#include "printing/ReportDataSource.h"

class QAbstractItemModel;

// A table model read live: its columns are the fields, named by their horizontal header text
// (Qt::DisplayRole), and a value is the cell's EditRole data, so amounts keep their type.
class ModelDataSource : public ReportDataSource
{
public:
    explicit ModelDataSource(const QAbstractItemModel *model, int role = Qt::EditRole);

    QStringList fields() const override;
    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    const QAbstractItemModel *m_model;   // the caller keeps it alive while the report renders
    int m_role;
};
