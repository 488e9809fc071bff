#pragma once

#include "sales/documento/DocumentoVenta.h"

// The running totals of a document and its transport figures. A comment line counts for nothing.
class TotalesDocumento
{
public:
    struct Transporte
    {
        Currency volumen;   // sum of the dimensions' product times the quantity
        Currency peso;      // sum of the unit weight times the quantity

        bool operator==(const Transporte &) const = default;
    };

    static void Sumar(TotalesVenta &totales, const LineaVenta &linea);
    static void Restar(TotalesVenta &totales, const LineaVenta &linea);
    // The totals rebuilt from the lines: what the running totals must always equal.
    static TotalesVenta Calcular(const QList<LineaVenta> &lineas);

    // The dimensions are multiplied exactly and the volume rounded once, on the sum, so small
    // articles keep their volume (0.05 x 0.05 x 0.05 is 0.000125, not 0.0001).
    static Transporte Recalcular_Transporte(const QList<LineaVenta> &lineas);
};
