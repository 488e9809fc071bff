/*
 * Turns a model or a query into list columns and rows. Both static builders hand leer a reader for
 * one cell. leer merges adjacent equal titles, names the list fields col0, col1 and so on by
 * position, and fills a RowDataSource with one value per list column.
 */
#include "printing/ListadoRejilla.h"

#include "printing/TextoValor.h"

#include <QAbstractItemModel>

namespace {

const QString separadorUnidas = QStringLiteral(" - ");

}

ListadoRejilla ListadoRejilla::desdeModelo(const QAbstractItemModel &modelo, const colColumnas &columnas)
{
    return leer(columnas, modelo.rowCount(), [&](int fila, const clsColumna &columna, bool comoTexto) {
        const QModelIndex celda = modelo.index(fila, columna.Index);
        // A read-only model may keep no value to edit: what it shows is then the value.
        const QVariant valor = celda.data(Qt::EditRole);
        // Merged parts need text, so they always read DisplayRole.
        return comoTexto || !valor.isValid() ? QVariant(celda.data(Qt::DisplayRole).toString()) : valor;
    });
}

ListadoRejilla ListadoRejilla::desdeDatos(const ReportDataSource &datos, const colColumnas &columnas)
{
    return leer(columnas, datos.rowCount(), [&](int fila, const clsColumna &columna, bool comoTexto) {
        const QVariant valor = datos.value(fila, columna.Nombre);
        return comoTexto ? QVariant(textoValor(valor)) : valor;
    });
}

ListadoRejilla ListadoRejilla::leer(const colColumnas &columnas, int filas, const Lector &lector)
{
    ListadoRejilla listado;
    for (const clsColumna &columna : columnas) {
        // Hidden and untitled columns are dropped before the merge test, so a hidden column
        // between two equal titles does not keep them apart.
        if (!columna.Visible || columna.Titulo.isEmpty())
            continue;
        // Compares with the last source column kept so far. Titles "Cuenta", "Cuenta" become one
        // list column with two widths.
        if (!listado.m_columnas.isEmpty() && listado.m_partes.last().last().Titulo == columna.Titulo) {
            ColumnaListado &anterior = listado.m_columnas.last();
            // A merged column holds joined text, so it is left-aligned.
            anterior.columna.TextAling = ReportAlignment::Left;
            anterior.anchos.append(columna.Width);
            listado.m_partes.last().append(columna);
            continue;
        }
        // The field number counts list columns, not source columns, so it can differ from the
        // source Index.
        listado.m_columnas.append({QStringLiteral("col%1").arg(listado.m_columnas.size()), columna, {columna.Width}});
        listado.m_partes.append({columna});
    }

    QStringList campos;
    for (const ColumnaListado &columna : listado.m_columnas)
        campos << columna.campo;
    listado.m_datos = RowDataSource(campos);
    for (int fila = 0; fila < filas; ++fila) {
        QVariantList valores;
        for (const QList<clsColumna> &partes : listado.m_partes) {
            // A single column keeps the source's own value, such as a Currency.
            if (partes.size() == 1) {
                valores << lector(fila, partes.first(), false);
                continue;
            }
            QStringList textos;
            for (const clsColumna &parte : partes)
                textos << lector(fila, parte, true).toString();
            // Parts "A" and "B" give "A - B".
            valores << textos.join(separadorUnidas);
        }
        listado.m_datos.addRow(valores);
    }
    return listado;
}

QStringList ListadoRejilla::titulos() const
{
    QStringList titulos;
    for (const ColumnaListado &columna : m_columnas)
        titulos << columna.columna.Titulo;
    return titulos;
}
