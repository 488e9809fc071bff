#pragma once

#include "receipts/documento/DocumentoEntrada.h"

// The totals under the receipt grid, for the cost display mode shown (ModoCostoEntrada).
struct TotalesEntrada
{
    Currency unidades;          // "Und:"
    Currency total;             // "Total:": the lines' amounts in mode 0, else the mode's figure times the units
    Currency totalDivisa;       // the same in the receipt's currency, line by line at its rounded figure
    Currency totalBase;         // "(a P.Base)": the agreement's base price times the units
    Currency totalBaseDivisa;
    Currency diferencias;       // "Dif:": the differences noted on the lines, at their cost, in cents

    static TotalesEntrada Calcular_Total(const DocumentoEntrada &documento, int modo, int decimales);

    bool operator==(const TotalesEntrada &) const = default;
};
