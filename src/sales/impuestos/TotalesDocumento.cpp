/*
 * Keeps the running amount, quantity and base-price totals of a sales document line by line, and
 * works out the transport volume and weight from all the lines. Sumar and Restar are the same sum
 * with opposite signs, so a running total stays equal to Calcular only when each line is
 * subtracted exactly as it was added. Recalcular_Transporte works in 128-bit integers and throws
 * CurrencyError when the volume cannot be held.
 */
#include "sales/impuestos/TotalesDocumento.h"

#include "platform/types/CurrencyError.h"

#include <limits>

namespace {

using Wide = __int128;

[[noreturn]] void volumenExcedido()
{
    throw CurrencyError(QStringLiteral("El volumen de transporte excede el máximo admitido."));
}

TotalesVenta deLinea(const LineaVenta &linea)
{
    // A comment line contributes an all-zero TotalesVenta.
    if (linea.esComentario())
        return {};
    return {linea.importeLinea, linea.unidades, linea.unidades * linea.pvpBase};
}

}

void TotalesDocumento::Sumar(TotalesVenta &totales, const LineaVenta &linea)
{
    const TotalesVenta suma = deLinea(linea);
    totales.importe += suma.importe;
    totales.unidades += suma.unidades;
    totales.importeBase += suma.importeBase;
}

void TotalesDocumento::Restar(TotalesVenta &totales, const LineaVenta &linea)
{
    const TotalesVenta resta = deLinea(linea);
    totales.importe -= resta.importe;
    totales.unidades -= resta.unidades;
    totales.importeBase -= resta.importeBase;
}

TotalesVenta TotalesDocumento::Calcular(const QList<LineaVenta> &lineas)
{
    TotalesVenta totales;
    for (const LineaVenta &linea : lineas)
        Sumar(totales, linea);
    return totales;
}

TotalesDocumento::Transporte TotalesDocumento::Recalcular_Transporte(const QList<LineaVenta> &lineas)
{
    // Four factors of four decimals each: the exact product has twelve decimals past an amount's.
    constexpr qint64 exceso = qint64(Currency::Scale) * Currency::Scale * Currency::Scale;
    Wide volumen = 0;
    Transporte transporte;
    for (const LineaVenta &linea : lineas) {
        if (linea.esComentario())
            continue;
        // The raw values of the three dimensions and the quantity, each at four decimals, are
        // multiplied without rounding, and each step is checked for overflow of the 128-bit
        // product.
        Wide producto = linea.medida1.raw();
        for (const Currency factor : {linea.medida2, linea.medida3, linea.unidades}) {
            if (__builtin_mul_overflow(producto, Wide(factor.raw()), &producto))
                volumenExcedido();
        }
        if (__builtin_add_overflow(volumen, producto, &volumen))
            volumenExcedido();
        // The weight is summed as Currency products, without the 128-bit checks the volume gets.
        transporte.peso += linea.peso * linea.unidades;
    }
    // Whole ten-thousandths plus the rest, which Currency rounds by the program's one rule.
    const Wide enteros = volumen / exceso;
    // Only the whole part needs narrowing. The range is symmetric around 0, so negative volumes
    // have the same limit as positive ones.
    if (enteros > std::numeric_limits<qint64>::max() || enteros < -std::numeric_limits<qint64>::max())
        volumenExcedido();
    // The rest keeps the volume's sign and is smaller than exceso in size, so it fits in 64 bits.
    const qint64 resto = static_cast<qint64>(volumen % exceso);
    // Example: four lines of 0.05 x 0.05 x 0.05, one unit each, sum to 500³ x 10000 x 4 = 5e12
    // raw. That is 5 whole ten-thousandths, or 0.0005; rounding each line first would have given
    // 0.0004.
    transporte.volumen = Currency::fromRaw(static_cast<qint64>(enteros)) + Currency::fromRaw(resto) / exceso;
    return transporte;
}
