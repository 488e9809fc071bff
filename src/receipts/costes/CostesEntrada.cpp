/*
 * Works out the costs of a goods receipt's lines. Recalcular_Costos settles the invoice amount,
 * builds the header adjustments from it, and runs every line through costear. costear writes the
 * line's charged amount, tax quota and unit cost, and adds the line to a fresh tax table. Under a
 * deductible tax the table's quotas are then redone per type. Costo_Propuesta goes through the
 * same costear path, so a sales-price proposal sees the cost the recompute would give.
 */
#include "receipts/costes/CostesEntrada.h"

#include "components/utilities/clsUtilidades.h"
#include "receipts/cabecera/RegimenEntrada.h"

#include <algorithm>
#include <array>

namespace {

constexpr int decimalesImporte = 2;
constexpr Currency cien = Currency::fromRaw(100 * Currency::Scale);
// The supplier's price-change settings under which its receipts never propose sales prices.
constexpr std::array ajustesProveedorSinPropuesta = {1, 3};

// Units at a price less the line's discount percent, the discount in cents as the line's amount
// takes it: with no header adjustment a line is charged exactly its amount.
Currency neto(Currency precio, Currency unidades, Currency pDescuento)
{
    const Currency bruto = precio * unidades;
    // The discount is rounded to cents before it is taken off, as Calcular_Linea does, but the
    // result is left unrounded; costear rounds what it charges.
    return bruto - clsUtilidades::Redondear(bruto.percent(pDescuento), decimalesImporte);
}

Currency absoluto(Currency valor)
{
    return valor < Currency() ? -valor : valor;
}

} // namespace

CostesEntrada::CostesEntrada(const ParametrosCostes &parametros, int regimen, const QHash<int, Currency> &porcentajes)
    : m_parametros(parametros), m_regimen(regimen), m_porcentajes(porcentajes)
{
}

void CostesEntrada::Calcular_Linea(LineaEntrada &linea)
{
    const Currency bruto = linea.unidades * linea.precio;
    // Example: 3 units at 1.2345 with a 10% discount give a gross of 3.7035 and a discount of
    // 0.37, so the amount is 3.33.
    linea.descuento = clsUtilidades::Redondear(bruto.percent(linea.pDescuento), decimalesImporte);
    linea.importe = clsUtilidades::Redondear(bruto - linea.descuento, decimalesImporte);
    linea.netoSinImp = linea.precio;
    linea.costoFra = linea.precio;
    linea.costoFraSinImp = linea.precio;
    linea.costoInv = linea.precio;
    linea.costoInvSinImp = linea.precio;
}

TablaImpuestosEntrada CostesEntrada::Recalcular_Costos(DocumentoEntrada &documento, bool forzado) const
{
    // The amount is settled before the adjustments are built, so amount-type discounts and
    // expenses have a base to turn into percents. Lines summing to 0 still leave it at 0, and an
    // amount-type adjustment then sets FaltaImporte.
    if (forzado || documento.importe.isZero()) {
        Currency suma;
        for (const LineaEntrada &linea : documento.lineas)
            suma += linea.importe;
        documento.importe = clsUtilidades::Redondear(suma, decimalesImporte);
    }
    const AjustesCabeceraEntrada ajustes = AjustesCabeceraEntrada::Calcular_Porcentajes_Cabecera(documento);
    TablaImpuestosEntrada tabla;
    for (LineaEntrada &linea : documento.lineas) {
        const Costo costo = costear(linea, ajustes, tabla);
        linea.importeCargado = costo.importeCargado;
        linea.cuotaImpuesto = costo.cuota;
        linea.precioG = costo.precioG;
    }
    // Only a deductible tax has its quotas redone on each type's whole base; the lines keep their
    // own rounded quotas.
    if (m_regimen == RegimenEntrada::ConImpuesto && m_parametros.impuestoDeducible)
        tabla.Recalcular_Cuotas(m_porcentajes);
    return tabla;
}

Currency CostesEntrada::Costo_Propuesta(const AjustesCabeceraEntrada &ajustes, const LineaEntrada &linea) const
{
    TablaImpuestosEntrada sinUso;
    return costear(linea, ajustes, sinUso).precioG;
}

bool CostesEntrada::Proponer_Pvp(Currency costo, Currency puCompra, int almacen, int cambioPvpProveedor) const
{
    // Example: a cost of 10.50 against 10.00 with a threshold of 0.50 moves exactly the threshold
    // and proposes; a drop to 9.50 does too.
    const bool cambia = m_parametros.pvpSiempre || absoluto(costo - puCompra) >= m_parametros.umbralDifCosto;
    const bool enAlmacen = !m_parametros.calcPvpSoloAlmPD || almacen == m_parametros.almacen;
    const bool proveedor = std::ranges::find(ajustesProveedorSinPropuesta, cambioPvpProveedor) == ajustesProveedorSinPropuesta.end();
    return cambia && enAlmacen && proveedor;
}

CostesEntrada::Costo CostesEntrada::costear(const LineaEntrada &linea, const AjustesCabeceraEntrada &ajustes, TablaImpuestosEntrada &tabla) const
{
    const Currency unidades = linea.unidades;
    // What the invoice charges for the line, with its share of the discount and inside expenses.
    const Currency netoFactura = neto(linea.costoFra, unidades, linea.pDescuento);
    // Example: a net of 100.00, prorated by amount, with inside expenses of 3% and a discount of
    // 5% gets a share of -2.00, so the line is charged 98.00.
    Currency cargado = clsUtilidades::Redondear(netoFactura + ajustes.Dentro(netoFactura, unidades), decimalesImporte);
    Currency cuota;
    Currency impuestoEnCosto;
    if (m_regimen == RegimenEntrada::ConImpuesto) {
        const Currency porcentaje = m_porcentajes.value(linea.impuesto);
        const bool noDeducible = !m_parametros.impuestoDeducible;
        const bool incluido = noDeducible && m_parametros.contabilizaIgicCompras;
        if (incluido) {
            // The tax is taken out of a charged amount that already holds it: 107.00 at 7% gives
            // 107.00 - 100.00, a quota of 7.00 on a base of 100.00.
            cuota = clsUtilidades::Redondear(cargado - cargado * 100 / (cien + porcentaje), decimalesImporte);
            cargado -= cuota;
        } else {
            cuota = clsUtilidades::Redondear(cargado.percent(porcentaje), decimalesImporte);
        }
        tabla.Sumar(linea.impuesto, cargado, cuota);
        // Without agreements a tax the company cannot deduct is charged and costs: once, as the
        // line's quota, which an included tax already has inside the price.
        if (noDeducible && m_parametros.tipoConvProv == 0) {
            cargado += cuota;
            if (!incluido)
                impuestoEnCosto = cuota;
        }
    }
    const Currency netoPrecio = neto(linea.precio, unidades, linea.pDescuento);
    const Currency costo = netoPrecio + ajustes.Total(netoPrecio, unidades) + impuestoEnCosto;
    // With no units the whole cost stands as the unit cost, instead of dividing by zero.
    const Currency unitario = unidades.isZero() ? costo : costo / unidades;
    // The charged amount and the quota are in cents; the unit cost is rounded to the company's
    // price decimals.
    return {cargado, cuota, clsUtilidades::Redondear(unitario, m_parametros.decimales)};
}
