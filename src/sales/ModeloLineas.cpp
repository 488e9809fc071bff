/*
 * A read-only table model over rows with a fixed number of columns. Rows are appended one at a
 * time or cleared all at once. Display text comes straight from each row's array, while the
 * alignment and header titles come from ColumnasFacturacion's column list.
 */
#include "sales/ModeloLineas.h"

ModeloLineas::ModeloLineas(const ColumnasFacturacion &columnas, QObject *parent) : QAbstractTableModel(parent), m_columnas(columnas) {}

int ModeloLineas::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloLineas::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnasFacturacion::Total;
}

QVariant ModeloLineas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_filas.at(index.row()).at(index.column());
    if (role == Qt::TextAlignmentRole) {
        // An alignment outside the three listed falls through to an empty answer.
        switch (m_columnas.columnas().at(index.column()).alineacion) {
        case ColumnasFacturacion::Alineacion::Izquierda: return int(Qt::AlignLeft | Qt::AlignVCenter);
        case ColumnasFacturacion::Alineacion::Centro: return int(Qt::AlignCenter);
        case ColumnasFacturacion::Alineacion::Derecha: return int(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant ModeloLineas::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnasFacturacion::Total)
        return m_columnas.columnas().at(section).titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ModeloLineas::anadir(const Fila &fila)
{
    // First and last are both the current size, so views are told of exactly one row appended at
    // the end.
    beginInsertRows({}, int(m_filas.size()), int(m_filas.size()));
    m_filas.append(fila);
    endInsertRows();
}

void ModeloLineas::vaciar()
{
    // A reset tells views to drop and re-read everything, instead of removing the rows one by one.
    beginResetModel();
    m_filas.clear();
    endResetModel();
}

bool ModeloLineas::esComentario(int row) const
{
    // A row out of range is not a comment, so callers may pass any index.
    return row >= 0 && row < m_filas.size() && m_filas.at(row).at(ColumnasFacturacion::Numero).toString() == QLatin1String("C");
}
