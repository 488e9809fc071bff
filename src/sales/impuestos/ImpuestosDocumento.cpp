/*
 * Computes a sales document's totals: line amounts summed per tax type, header discounts applied,
 * financial expenses shared over what remains, eco fees added, then tax per type under a taxed
 * regime, carriage and total. The operation's sign decides at the end whether every amount is
 * negated.
 */
#include "sales/impuestos/ImpuestosDocumento.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/impuestos/DescuentosCabecera.h"
#include "sales/lineas/PreciosVenta.h"
#include "sales/documento/TiposDocumento.h"

namespace {

using Importes = DescuentosCabecera::PorTipo;

Currency centimos(Currency importe)
{
    return clsUtilidades::Redondear(importe, 2);
}

ImpuestosDocumento::Resultado negado(ImpuestosDocumento::Resultado r)
{
    for (ImpuestosDocumento::Tipo &tipo : r.tipos) {
        tipo.base = -tipo.base;
        tipo.cuota = -tipo.cuota;
    }
    for (Currency *importe : {&r.importeLineas, &r.descuento1, &r.descuento2, &r.gastos, &r.ecotasas, &r.importeB,
                              &r.impuestos, &r.portes, &r.total})
        *importe = -*importe;
    return r;
}

}

int ImpuestosDocumento::TipoLinea(const LineaVenta &linea, int codIgic)
{
    // With TipoEstipulado each line keeps its own applied type; any other header code puts every
    // line under that code.
    return codIgic == RegimenImpuesto::TipoEstipulado ? linea.tipoImpuestoAplicado : codIgic;
}

ImpuestosDocumento::Resultado ImpuestosDocumento::Calcular(const QList<LineaVenta> &lineas,
                                                           const CabeceraVenta &cabecera, int regimen,
                                                           const RegimenImpuesto::Porcentaje &porcentaje)
{
    Importes importes;
    Importes ecotasas;
    for (const LineaVenta &linea : lineas) {
        if (linea.esComentario())
            continue;
        const int tipo = TipoLinea(linea, cabecera.codIgic);
        importes[tipo] += PreciosVenta::Calcular_Importe(linea.unidades, linea.precio, linea.pDescuento);
        ecotasas[tipo] += PreciosVenta::Ecotasas(linea);
    }

    const DescuentosCabecera::Resultado descuentos
        = DescuentosCabecera::Aplicar(importes, cabecera.dto1, cabecera.tDto1, cabecera.dto2, cabecera.tDto2);
    // Expenses are shared over the bases left after the discounts, so a percent expense is
    // reckoned on discounted amounts.
    const Importes gastos = DescuentosCabecera::Repartir(descuentos.base, cabecera.gdf, cabecera.tGdf);

    Importes bases = descuentos.base;
    for (const auto &[tipo, importe] : gastos)
        bases[tipo] += importe;
    // Eco fees are added after the discounts and expenses, so neither applies to them.
    for (const auto &[tipo, importe] : ecotasas)
        bases[tipo] += importe;

    Resultado resultado;
    resultado.importeLineas = DescuentosCabecera::Suma(importes);
    resultado.descuento1 = DescuentosCabecera::Suma(descuentos.descuento1);
    resultado.descuento2 = DescuentosCabecera::Suma(descuentos.descuento2);
    resultado.gastos = DescuentosCabecera::Suma(gastos);
    resultado.ecotasas = DescuentosCabecera::Suma(ecotasas);
    resultado.importeB = DescuentosCabecera::Suma(bases);

    if (regimen == RegimenImpuesto::ConImpuesto) {
        for (const auto &[tipo, base] : bases) {
            // Type 0 or below has no rate; its base is taxed at zero.
            const Currency tasa = tipo > 0 ? porcentaje(tipo) : Currency();
            const Currency cuota = centimos(base.percent(tasa));
            // A type whose base and tax are both zero gives no row.
            if (!base.isZero() || !cuota.isZero())
                resultado.tipos.append({tipo, tasa, base, cuota});
            resultado.impuestos += cuota;
        }
    } else if (!resultado.importeB.isZero()) {
        resultado.tipos.append({0, Currency(), resultado.importeB, Currency()});
    }

    // Carriage counts only when it is due: a percent of the base or a fixed amount, rounded to
    // cents either way.
    if (cabecera.portes == CabeceraVenta::Debidos)
        resultado.portes = cabecera.tPortes == CabeceraVenta::Porcentaje
                               ? centimos(resultado.importeB.percent(cabecera.vPortes))
                               : centimos(cabecera.vPortes);
    resultado.total = resultado.importeB + resultado.impuestos + resultado.portes;
    // A sign of zero or below negates every amount and each row's base and tax; rates keep their
    // sign.
    return OperacionVenta::Signo(cabecera.tipo) > 0 ? resultado : negado(resultado);
}

Currency ImpuestosDocumento::PrecioConImpuesto(Currency precio, Currency porcentaje)
{
    // Not rounded, unlike ImporteConImpuesto, which rounds the tax to cents before adding it.
    return precio + precio.percent(porcentaje);
}

Currency ImpuestosDocumento::ImporteConImpuesto(const LineaVenta &linea, Currency porcentaje)
{
    return linea.importeLinea + centimos(linea.importeLinea.percent(porcentaje));
}
