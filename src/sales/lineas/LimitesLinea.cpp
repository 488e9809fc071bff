/*
 * Checks a sales line against fixed limits in a set order: boxes, units, price, discount. It
 * returns the message for the first value refused. The single-limit checks are public so entry
 * fields can refuse a figure as it is typed.
 */
#include "sales/lineas/LimitesLinea.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/lineas/CantidadLinea.h"
#include "sales/lineas/PreciosVenta.h"

namespace {

// Scales a whole number to Currency's raw fixed-point form, so 5 becomes 5 × Currency::Scale raw.
Currency entero(qint64 valor)
{
    return Currency::fromRaw(valor * Currency::Scale);
}

Currency absoluto(Currency valor)
{
    return valor < Currency() ? -valor : valor;
}

QString cifra(Currency valor, int decimales)
{
    return clsUtilidades::FormatoNumero(valor.toDouble(), decimales);
}

} // namespace

bool LimitesLinea::CajasDentro(Currency cajas)
{
    return absoluto(cajas) <= entero(CantidadLinea::CajasMaximas);
}

bool LimitesLinea::UnidadesDentro(Currency unidades)
{
    return absoluto(unidades) <= entero(CantidadLinea::UnidadesMaximas);
}

bool LimitesLinea::DescuentoDentro(Currency descuento)
{
    // Unlike boxes and units, a negative discount is refused; both ends pass, so 0 and 100 are
    // accepted.
    return descuento >= Currency() && descuento <= entero(DescuentoMaximo);
}

QString LimitesLinea::Comprobar(const LineaVenta &linea)
{
    // bultos is a whole count, so it is turned into Currency to share CajasDentro.
    if (!CajasDentro(entero(linea.bultos)))
        return QStringLiteral("Las cajas de la línea (%1) no pueden pasar de %2.").arg(linea.bultos).arg(CantidadLinea::CajasMaximas);
    if (!UnidadesDentro(linea.unidades))
        return QStringLiteral("Las unidades de la línea (%1) no pueden pasar de %2.")
            .arg(cifra(linea.unidades, 3), QString::number(CantidadLinea::UnidadesMaximas));
    // The absolute price is always compared with the tariff maximum, the higher of PreciosVenta's
    // two limits.
    if (absoluto(linea.precio) > entero(PreciosVenta::PrecioMaximoTarifas))
        return QStringLiteral("El precio de la línea (%1) no puede pasar de %2.")
            .arg(cifra(linea.precio, Currency::Decimals), QString::number(PreciosVenta::PrecioMaximoTarifas));
    if (!DescuentoDentro(linea.pDescuento))
        return QStringLiteral("El descuento de la línea (%1 %) debe estar entre 0 y %2 %.")
            .arg(cifra(linea.pDescuento, 2), QString::number(DescuentoMaximo));
    // An empty string means every limit holds.
    return {};
}
