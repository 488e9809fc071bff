/*
 * Keeps a sales document's running totals and its transport weight and volume. Sumar and Restar
 * add or take off one line's amount, its units, and its base amount (units times pvpBase); comment
 * lines count as zero, and Calcular sums every line from zero. The volume is multiplied in 128-bit
 * integers over raw fixed-point values, checked for overflow at each step, and rounded only once
 * at the end.
 */
#include "sales/TotalesDocumento.h"

#include "platform/types/CurrencyError.h"

#include <limits>

namespace {

using Wide = __int128;

// Halves away from zero, the program's one rule.
Wide dividirRedondeando(Wide dividendo, Wide divisor)
{
    // Division truncates toward zero and the remainder keeps the dividend's sign. For a positive
    // divisor: 7/2 gives 3 rest 1, and 2 >= 2 makes it 4; -7/2 gives -3 rest -1, which makes it
    // -4.
    Wide cociente = dividendo / divisor;
    const Wide resto = dividendo % divisor;
    if (2 * (resto < 0 ? -resto : resto) >= divisor)
        cociente += dividendo < 0 ? -1 : 1;
    return cociente;
}

TotalesVenta deLinea(const LineaVenta &linea)
{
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
    // Four factors of four decimals each: the exact product has sixteen.
    constexpr Wide escala = Wide(Currency::Scale) * Currency::Scale * Currency::Scale;
    Wide volumen = 0;
    Transporte transporte;
    for (const LineaVenta &linea : lineas) {
        if (linea.esComentario())
            continue;
        // Each raw factor carries one Scale, so the product of four carries Scale to the fourth
        // power; dividing by escala leaves a single Scale, which is a Currency raw.
        Wide producto = linea.medida1.raw();
        for (const Currency factor : {linea.medida2, linea.medida3, linea.unidades}) {
            // The product is checked after every factor, so an overflow throws instead of
            // wrapping.
            if (__builtin_mul_overflow(producto, Wide(factor.raw()), &producto))
                throw CurrencyError(QStringLiteral("El volumen de transporte excede el máximo admitido."));
        }
        if (__builtin_add_overflow(volumen, producto, &volumen))
            throw CurrencyError(QStringLiteral("El volumen de transporte excede el máximo admitido."));
        transporte.peso += linea.peso * linea.unidades;
    }
    const Wide raw = dividirRedondeando(volumen, escala);
    // The bound is symmetric, so the lowest qint64 is refused too.
    if (raw > std::numeric_limits<qint64>::max() || raw < -std::numeric_limits<qint64>::max())
        throw CurrencyError(QStringLiteral("El volumen de transporte excede el máximo admitido."));
    transporte.volumen = Currency::fromRaw(static_cast<qint64>(raw));
    return transporte;
}
