#pragma once

#include "sales/ColumnasFacturacion.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

#include <array>

// The sales window's line grid: one row per document line, the 23 columns of
// ColumnasFacturacion with their titles and alignment.
class ModeloLineas : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Fila = std::array<QVariant, ColumnasFacturacion::Total>;

    explicit ModeloLineas(const ColumnasFacturacion &columnas, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Fila &fila(int row) const { return m_filas.at(row); }
    void anadir(const Fila &fila);
    void vaciar();
    // A comment line is marked "C" in the line-number column; actions on articles skip it.
    bool esComentario(int row) const;

private:
    const ColumnasFacturacion &m_columnas;
    QList<Fila> m_filas;
};
