#pragma once

#include "printing/RowDataSource.h"
#include "printing/colColumnas.h"

#include <QList>
#include <functional>

class QAbstractItemModel;

// A column of the list: one source column, or several adjacent ones under the same title whose
// texts print joined as "a - b".
struct ColumnaListado
{
    QString campo;              // the field of the list's data
    clsColumna columna;         // the first source column; left-aligned when others joined it
    QList<int> anchos;          // the widths of its source columns, in twips
};

// What a grid or a query prints as a list: the visible, titled columns, merged where adjacent
// titles repeat, and their rows. Values are copied as the source holds them (an amount stays a
// Currency), so nothing depends on display text but the merged columns, which are text.
class ListadoRejilla
{
public:
    // The grid's cells: EditRole values, DisplayRole texts for merged columns. A column is read
    // from the grid column its Index names.
    static ListadoRejilla desdeModelo(const QAbstractItemModel &modelo, const colColumnas &columnas);
    // A query's rows: a column reads the field its Nombre names.
    static ListadoRejilla desdeDatos(const ReportDataSource &datos, const colColumnas &columnas);

    const QList<ColumnaListado> &columnas() const { return m_columnas; }
    const RowDataSource &datos() const { return m_datos; }
    QStringList titulos() const;

private:
    // The source's value of a column in a row, and its text when it is merged.
    using Lector = std::function<QVariant(int fila, const clsColumna &columna, bool comoTexto)>;
    static ListadoRejilla leer(const colColumnas &columnas, int filas, const Lector &lector);

    QList<ColumnaListado> m_columnas;
    QList<QList<clsColumna>> m_partes;   // the source columns of each list column
    RowDataSource m_datos;
};
