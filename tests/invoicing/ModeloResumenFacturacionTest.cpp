/*
 * Checks that the summary model built from one invoicing run's result shows three lists: the
 * invoices made, the notes left pending with their reason, and the invoices not printed. The
 * helpers flatten a model into its header texts and one string per row, so each list compares as
 * plain text. A currency cell yields its shown text and its exact edit value side by side, so a
 * single comparison checks both the two-decimal display and the full amount behind it.
 */
#include "invoicing/ModeloResumenFacturacion.h"

#include <gtest/gtest.h>

namespace {

// A cell as "display|edit" when they differ, else its text.
QString celda(const QAbstractItemModel &modelo, int fila, int columna)
{
    // The edit role tells a currency cell from a text cell; any other cell returns only its
    // display text, so text columns are not doubled.
    const QModelIndex i = modelo.index(fila, columna);
    const QVariant edicion = i.data(Qt::EditRole);
    const QString texto = i.data(Qt::DisplayRole).toString();
    // For 1234.5678 this gives "1.234,57|1234.5678": rounded for the eye, exact for export.
    return edicion.metaType() == QMetaType::fromType<Currency>() ? texto + QLatin1Char('|') + edicion.value<Currency>().toString() : texto;
}

QStringList filas(const QAbstractItemModel &modelo)
{
    QStringList resultado;
    // Cells are joined by " ; " in column order, one string per row.
    for (int fila = 0; fila < modelo.rowCount(); ++fila) {
        QStringList celdas;
        for (int columna = 0; columna < modelo.columnCount(); ++columna)
            celdas << celda(modelo, fila, columna);
        resultado << celdas.join(QStringLiteral(" ; "));
    }
    return resultado;
}

QStringList titulos(const QAbstractItemModel &modelo)
{
    QStringList resultado;
    for (int columna = 0; columna < modelo.columnCount(); ++columna)
        resultado << modelo.headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
    return resultado;
}

// Each list of the summary from one run: what was made, what stayed out and why, what did not
// print. Amounts show two decimals and reach a report or a spreadsheet exact.
TEST(ModeloResumenFacturacionTest, EachListShowsItsPartOfTheRun)
{
    GeneracionFacturas::Resultado resultado;
    // The last field is the printed flag, shown as "Sí" or "No"; only the second invoice is
    // unprinted.
    resultado.facturas = {{2026, 1, 7, 12, QStringLiteral("Ferretería O'Neill"), 3, 9, Currency::fromDouble(1234.5678), true},
                          {2026, 1, 8, 15, QStringLiteral("Ñandú, S.L."), 1, 2, Currency::fromDouble(10.7), false}};
    resultado.omitidas = {{20, {QStringLiteral("Albarán 1/4 de 01/12/2026"), QStringLiteral("Albarán 1/5 de 02/12/2026")}, QStringLiteral("El ejercicio 2025 está cerrado.")}};
    using Lista = ModeloResumenFacturacion::Lista;

    const ModeloResumenFacturacion facturas(Lista::Facturas, resultado);
    EXPECT_EQ(titulos(facturas), (QStringList{"Factura", "Cliente", "Nombre", "Albaranes", "Total", "Impresa"}));
    EXPECT_EQ(filas(facturas), (QStringList{"2026/1/7 ; 12 ; Ferretería O'Neill ; 3 ; 1.234,57|1234.5678 ; Sí",
                                            "2026/1/8 ; 15 ; Ñandú, S.L. ; 1 ; 10,70|10.7 ; No"}));
    // The mask keeps only the horizontal flag, so any vertical alignment added to the amount
    // column does not fail the check.
    EXPECT_EQ(facturas.index(0, 4).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);

    const ModeloResumenFacturacion omitidas(Lista::Omitidas, resultado);
    EXPECT_EQ(titulos(omitidas), (QStringList{"Cliente", "Albaranes", "Motivo"}));
    EXPECT_EQ(filas(omitidas), QStringList{"20 ; Albarán 1/4 de 01/12/2026, Albarán 1/5 de 02/12/2026 ; El ejercicio 2025 está cerrado."});

    const ModeloResumenFacturacion sinImprimir(Lista::SinImprimir, resultado);
    // The unprinted list drops the Impresa column and keeps only invoice 8, whose flag is false.
    EXPECT_EQ(filas(sinImprimir), QStringList{"2026/1/8 ; 15 ; Ñandú, S.L. ; 1 ; 10,70|10.7"});
    // With a note omitted and an invoice unprinted, the run must not count as complete.
    EXPECT_FALSE(resultado.completa());
}

} // namespace
