#pragma once

#include "sales/documento/LineaVenta.h"

#include <QString>

// The values a sales line may hold, whichever way it comes in: the entry line, an edit in the
// grid or a file given to importar. They are the entry fields' own limits, a discount between
// 0 and 100 %, and a price up to the one the tariff picker allows; within them a line's amount
// always fits what the document and its columns can hold.
class LimitesLinea
{
public:
    static constexpr int DescuentoMaximo = 100;

    // Empty when the line is within its limits; otherwise the message naming the value refused.
    static QString Comprobar(const LineaVenta &linea);

    // Each limit on its own, for the fields that refuse a figure as it is typed. Boxes and
    // units count in either direction (returns are negative).
    static bool CajasDentro(Currency cajas);
    static bool UnidadesDentro(Currency unidades);
    static bool DescuentoDentro(Currency descuento);
};
