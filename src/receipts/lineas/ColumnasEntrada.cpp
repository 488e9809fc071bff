/*
 * Builds the chooser of the receipt grid's optional columns from a fixed list of fifteen entries,
 * the two currency entries when the receipt has a foreign currency, and the no-charge entry last.
 */
#include "receipts/lineas/ColumnasEntrada.h"

EleccionColumnas ColumnasEntrada::Eleccion(bool conDivisa)
{
    // Each entry pairs an order number with its grid column and title; the numbers follow the
    // chooser's order, not the enum's, so Referencia is 14 here though it sits fourth in the grid.
    QList<EleccionColumnas::Elegible> elegibles = {
        {1, Numero, QStringLiteral("No."), true, true},
        {2, Codigo, QStringLiteral("Código"), true, true},
        {3, Ean, QStringLiteral("EAN"), false, false},
        {4, Descripcion, QStringLiteral("Descripción"), true, true},
        {5, Lote, QStringLiteral("Lote"), false, false},
        {6, Caducidad, QStringLiteral("Caducidad"), false, false},
        {7, Tono, QStringLiteral("Tono"), false, false},
        {8, Calibre, QStringLiteral("Calibre"), false, false},
        {9, Cajas, QStringLiteral("Cajas"), false, true},
        {10, Unidades, QStringLiteral("Unidades"), true, true},
        {11, Precio, QStringLiteral("Precio €"), true, true},
        {12, Descuento, QStringLiteral("% D."), false, true},
        {13, Importe, QStringLiteral("Importe €"), true, true},
        {14, Referencia, QStringLiteral("Ref"), false, false},
        {15, Medida, QStringLiteral("Medida"), false, false},
    };
    // The currency entries take 16 and 17, so SinCargo keeps number 18 whether or not they are
    // added.
    if (conDivisa)
        elegibles << EleccionColumnas::Elegible{16, PrecioDivisa, QStringLiteral("Precio Divisa"), true, true}
                  << EleccionColumnas::Elegible{17, ImporteDivisa, QStringLiteral("Importe Divisa"), true, true};
    elegibles << EleccionColumnas::Elegible{18, SinCargo, QStringLiteral("Sin Cargo (SC)"), false, false};
    return EleccionColumnas(elegibles);
}
