/*
 * Works out a sales document's tax figures by tax type. Line amounts are grouped by type; header
 * discount 1 and then discount 2 are taken off each group; the header expense and the eco-taxes
 * are added, giving each type's base. Each base then gets its rate's quota, rounded to cents.
 * Freight and the total follow from the summed base.
 */
#include "sales/ImpuestosDocumento.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/PreciosVenta.h"

#include <map>

namespace {

using Importes = std::map<int, Currency>;   // tax type -> amount

Currency suma(const Importes &importes)
{
    Currency total;
    for (const auto &[tipo, importe] : importes)
        total += importe;
    return total;
}

Currency centimos(Currency importe)
{
    return clsUtilidades::Redondear(importe, 2);
}

// A header discount or expense on each type's amount: a percent on each, or an amount shared in
// proportion. Nothing to share over a zero sum.
Importes repartir(const Importes &sobre, Currency valor, int clase)
{
    Importes partes;
    if (valor.isZero())
        return partes;
    if (clase == CabeceraVenta::Porcentaje) {
        // A percent is applied to each type separately and rounded per type.
        for (const auto &[tipo, importe] : sobre)
            partes[tipo] = centimos(importe * valor / 100);
        return partes;
    }
    const Currency total = suma(sobre);
    if (total.isZero())
        return partes;
    const Currency aRepartir = centimos(valor);
    Currency repartido;
    int ultimo = 0;
    for (const auto &[tipo, importe] : sobre) {
        if (importe.isZero())
            continue;
        // An amount is split in proportion and rounded to cents. E.g. 10.00 over three equal types
        // gives 3.33 each, and the last line below hands the 0.01 left over to the last non-zero
        // type in type order, making it 3.34.
        partes[tipo] = centimos(aRepartir * importe / total);
        repartido += partes[tipo];
        ultimo = tipo;
    }
    partes[ultimo] += aRepartir - repartido;
    return partes;
}

Importes menos(Importes importes, const Importes &restar)
{
    for (const auto &[tipo, importe] : restar)
        importes[tipo] -= importe;
    return importes;
}

}

int ImpuestosDocumento::TipoLinea(const LineaVenta &linea, int codIgic)
{
    // With the stipulated code in the header, each line keeps its own applied type; any other
    // header code applies to every line.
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

    const Importes descuento1 = repartir(importes, cabecera.dto1, cabecera.tDto1);
    const Importes trasDescuento1 = menos(importes, descuento1);
    // The discounts cascade: 100 with 10% then 5% gives 90 and then 85.50.
    const Importes descuento2 = repartir(trasDescuento1, cabecera.dto2, cabecera.tDto2);
    const Importes trasDescuentos = menos(trasDescuento1, descuento2);
    const Importes gastos = repartir(trasDescuentos, cabecera.gdf, cabecera.tGdf);

    Importes bases = trasDescuentos;
    for (const auto &[tipo, importe] : gastos)
        bases[tipo] += importe;
    for (const auto &[tipo, importe] : ecotasas)
        bases[tipo] += importe;

    Resultado resultado;
    resultado.importeLineas = suma(importes);
    resultado.descuento1 = suma(descuento1);
    resultado.descuento2 = suma(descuento2);
    resultado.gastos = suma(gastos);
    resultado.ecotasas = suma(ecotasas);
    resultado.importeB = suma(bases);

    if (regimen == RegimenImpuesto::ConImpuesto) {
        for (const auto &[tipo, base] : bases) {
            // Types of 0 or below carry no rate.
            const Currency tasa = tipo > 0 ? porcentaje(tipo) : Currency();
            const Currency cuota = centimos(base * tasa / 100);
            // A type with zero base and zero quota is left out of the list.
            if (!base.isZero() || !cuota.isZero())
                resultado.tipos.append({tipo, tasa, base, cuota});
            resultado.impuestos += cuota;
        }
    } else if (!resultado.importeB.isZero()) {
        resultado.tipos.append({0, Currency(), resultado.importeB, Currency()});
    }

    // Freight counts only when it is due: a percent of the base or a fixed amount, rounded to
    // cents.
    if (cabecera.portes == CabeceraVenta::Debidos)
        resultado.portes = cabecera.tPortes == CabeceraVenta::Porcentaje
                               ? centimos(resultado.importeB * cabecera.vPortes / 100)
                               : centimos(cabecera.vPortes);
    resultado.total = resultado.importeB + resultado.impuestos + resultado.portes;
    return resultado;
}

Currency ImpuestosDocumento::PrecioConImpuesto(Currency precio, Currency porcentaje)
{
    return precio + precio * porcentaje / 100;
}

Currency ImpuestosDocumento::ImporteConImpuesto(const LineaVenta &linea, Currency porcentaje)
{
    // Unlike PrecioConImpuesto, the tax part here is rounded to cents before it is added.
    return linea.importeLinea + centimos(linea.importeLinea * porcentaje / 100);
}
