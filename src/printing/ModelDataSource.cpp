/*
 * Exposes a live table model as report rows: the fields are the horizontal header texts, and each
 * value is fetched from the model on demand with the role chosen at construction.
 */
#include "printing/ModelDataSource.h"

#include <QAbstractItemModel>

ModelDataSource::ModelDataSource(const QAbstractItemModel *model, int role) : m_model(model), m_role(role)
{
}

QStringList ModelDataSource::fields() const
{
    QStringList names;
    for (int column = 0; column < m_model->columnCount(); ++column)
        names.append(m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    return names;
}

int ModelDataSource::rowCount() const
{
    return m_model->rowCount();
}

QVariant ModelDataSource::value(int row, const QString &field) const
{
    // The header names are read again on every call, and a name matches whatever its case; a name
    // no header carries gives a null QVariant.
    const int column = fieldIndex(fields(), field);
    if (column < 0)
        return {};
    return m_model->data(m_model->index(row, column), m_role);
}
