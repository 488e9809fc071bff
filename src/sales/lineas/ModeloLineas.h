#pragma once

#include "sales/lineas/ColumnasFacturacion.h"
#include "sales/documento/LineaVenta.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

// The sales window's line grid: one row per document line, in the 23 columns of
// ColumnasFacturacion with their titles and alignment. Article lines are numbered 1, 2, ... in
// grid order; a comment line shows "C" as its number and its text as description.
class ModeloLineas : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModeloLineas(const ColumnasFacturacion &columnas, int decimalesPrecio, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<LineaVenta> &lineas() const { return m_lineas; }
    void setLineas(const QList<LineaVenta> &lineas);
    void setDecimalesPrecio(int decimales);
    bool esComentario(int row) const { return row >= 0 && row < m_lineas.size() && m_lineas.at(row).esComentario(); }

    // The text of a cell.
    QString texto(int row, int columna) const;

private:
    const ColumnasFacturacion &m_columnas;
    int m_decimalesPrecio;
    QList<LineaVenta> m_lineas;
    QList<int> m_numeros;   // the number each row shows; 0 for a comment
};
