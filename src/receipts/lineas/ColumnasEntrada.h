#pragma once

#include "components/utilities/EleccionColumnas.h"

// The columns of the receipt window's line grid and the chooser of the optional ones (the per-user
// setting "ComprasCfgColumns").
class ColumnasEntrada
{
public:
    enum Columna {
        Numero = 0, Codigo, Ean, Referencia, Descripcion, Medida, Lote, Caducidad, Tono, Calibre, Cajas, Unidades, SinCargo,
        Precio, PrecioDivisa, Descuento, Importe, ImporteDivisa, Oculta, ChequeoManual, Total
    };

    // With a foreign currency ("Habilitar_Divisa") the two currency columns are always shown;
    // without it they are neither shown nor offered.
    static EleccionColumnas Eleccion(bool conDivisa);
};
