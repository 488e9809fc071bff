/*
 * Sums the grid's totals over the lines, reusing the display mode's figures and cells so that the
 * totals follow what the columns show.
 */
#include "receipts/costes/TotalesEntrada.h"

#include "components/utilities/clsUtilidades.h"
#include "receipts/costes/ModoCostoEntrada.h"

namespace {

constexpr int decimalesImporte = 2;

} // namespace

TotalesEntrada TotalesEntrada::Calcular_Total(const DocumentoEntrada &documento, int modo, int decimales)
{
    TotalesEntrada totales;
    for (const LineaEntrada &linea : documento.lineas) {
        const auto celdas = [&](int enModo) { return ModoCostoEntrada::Celdas_Linea(enModo, linea, documento.contravalor, decimales); };
        totales.unidades += linea.unidades;
        // The euro total adds the unrounded figure times the units, while the currency total adds
        // cells already rounded to cents line by line.
        totales.total += ModoCostoEntrada::Valido(modo) == ModoCostoEntrada::Precio ? linea.importe : ModoCostoEntrada::Cifra(modo, linea) * linea.unidades;
        totales.totalDivisa += celdas(modo).importeDivisa;
        totales.totalBase += linea.cpBase * linea.unidades;
        totales.totalBaseDivisa += celdas(ModoCostoEntrada::PrecioBase).importeDivisa;
        for (const DiferenciaEntrada &diferencia : linea.diferencias)
            totales.diferencias += clsUtilidades::Redondear(diferencia.unidades * diferencia.costo, decimalesImporte);
    }
    return totales;
}
