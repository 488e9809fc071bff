/*
 * Works out a delivery note's figures as an invoice takes them over. Calcular_Albaran prices each
 * line net of its line discount, hooks levy amounts onto the article line above, and turns
 * amount-type header discounts into percents of the lines' sum. It then builds the note's base and
 * adds its stored tax rows to an accumulator that every note of one invoice shares.
 * ImpuestosEscritos turns that accumulator into the tax rows the invoice writes.
 */
#include "invoicing/CalculoAlbaran.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/documento/CabeceraVenta.h"
#include "sales/impuestos/DescuentosCabecera.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/documento/TiposDocumento.h"

#include <cmath>

namespace {

Currency centimos(Currency importe) { return clsUtilidades::Redondear(importe, 2); }

// A discount given as an amount becomes the percent it takes off the lines' sum.
double porcentaje(Currency dto, int clase, Currency suma)
{
    if (clase == CabeceraVenta::Importe && !dto.isZero() && !suma.isZero())
        return std::round(100.0 * dto.toDouble() / suma.toDouble() * 1e5) / 1e5;
    return dto.toDouble();
}

} // namespace

CalculoAlbaran::Resultado CalculoAlbaran::Calcular_Albaran(AlbaranFacturacion &albaran, int tratamiento, PorTipo &acumulado)
{
    Currency suma;
    LineaAlbaranFacturacion *articulo = nullptr;
    for (LineaAlbaranFacturacion &linea : albaran.lineas) {
        const Currency bruto = linea.unidades * linea.precio;
        linea.importe = centimos(bruto - bruto.percent(linea.pDescuento));
        suma += linea.importe;
        // Comment lines leave the current article in place, so a levy after a comment still
        // attaches to the article above; a levy before any article attaches nowhere.
        if (linea.codArticulo > 0)
            articulo = &linea;
        else if (articulo && linea.codArticulo == LineaAlbaranFacturacion::Tasa1)
            articulo->tasa1 = linea.precioG;
        else if (articulo && linea.codArticulo == LineaAlbaranFacturacion::Tasa2)
            articulo->tasa2 = linea.precioG;
    }
    // A credit's lines are stored signed; a discount given as an amount was typed as it is.
    const int signo = OperacionVenta::Signo(albaran.tipo);
    // The lines already carry the credit's sign, so only an amount has to be turned; a percent
    // applies alike to signed lines.
    const Currency dto1 = albaran.tDto1 == CabeceraVenta::Importe ? albaran.dto1 * signo : albaran.dto1;
    const Currency dto2 = albaran.tDto2 == CabeceraVenta::Importe ? albaran.dto2 * signo : albaran.dto2;
    albaran.pDto1 = porcentaje(dto1, albaran.tDto1, suma);
    albaran.pDto2 = porcentaje(dto2, albaran.tDto2, suma);

    // The header discounts on each tax type's lines, as the note was stored; levies take none.
    DescuentosCabecera::PorTipo articulos;
    Resultado resultado;
    for (const LineaAlbaranFacturacion &linea : albaran.lineas) {
        // Levy lines enter the base at their gross amount, taking neither the line discount nor
        // the header discounts; comment lines add nothing.
        if (linea.esTasa())
            resultado.base += centimos(linea.unidades * linea.precio);
        else if (linea.codArticulo != LineaAlbaranFacturacion::Comentario)
            articulos[linea.impuesto] += linea.importe;
    }
    resultado.base += DescuentosCabecera::Suma(
        DescuentosCabecera::Aplicar(articulos, dto1, albaran.tDto1, dto2, albaran.tDto2).base);

    for (const ImpuestoAlbaran &tipo : albaran.tipos) {
        acumulado[tipo.tipo].base += tipo.base;
        acumulado[tipo.tipo].cuota += tipo.importe;
        resultado.impuesto += tipo.importe;
    }
    // The quotas stay in acumulado whatever the regime; only this note's result drops them.
    if (tratamiento != RegimenImpuesto::ConImpuesto)
        resultado.impuesto = Currency();
    return resultado;
}

QList<CalculoAlbaran::Tipo> CalculoAlbaran::ImpuestosEscritos(const PorTipo &acumulado, int tratamiento)
{
    QList<Tipo> escritos;
    if (tratamiento == RegimenImpuesto::ConImpuesto) {
        // A type whose base adds up to zero is dropped even if its quota does not.
        for (const auto &[tipo, importes] : acumulado) {
            if (!importes.base.isZero())
                escritos.append({tipo, importes.base, importes.cuota});
        }
        return escritos;
    }
    Currency base;
    // Without taxes charged every type's base collapses into one row of type 0; a zero total
    // writes no row at all.
    for (const auto &[tipo, importes] : acumulado)
        base += importes.base;
    if (!base.isZero())
        escritos.append({0, base, Currency()});
    return escritos;
}
