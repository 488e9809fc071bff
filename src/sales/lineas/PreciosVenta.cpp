/*
 * Prices and values sales lines using Currency arithmetic. Preciar copies a price look-up's
 * figures into a line and then calls Valorar, which derives the discount amount and the line
 * amount. Refrescar_Precios runs Preciar over a copy of the document's article lines and writes
 * lines and totals back only when all succeed. The remaining functions are checks and labels line
 * entry applies to typed prices, discounts and costs.
 */
#include "sales/lineas/PreciosVenta.h"

#include "components/utilities/clsUtilidades.h"
#include "platform/types/CurrencyError.h"
#include "sales/impuestos/TotalesDocumento.h"

namespace {

Currency porcentaje(Currency importe, Currency tanto)
{
    return importe.percent(tanto);
}

}

Currency PreciosVenta::Calcular_Importe(Currency unidades, Currency precio, Currency descuento)
{
    const Currency bruto = unidades * precio;
    // A discount of 0 or below reduces nothing, so a negative percentage never raises the amount.
    const Currency rebaja = descuento > Currency() ? porcentaje(bruto, descuento) : Currency();
    return clsUtilidades::Redondear(bruto - rebaja, 2);
}

Currency PreciosVenta::ImporteDescuento(Currency unidades, Currency precio, Currency descuento)
{
    if (descuento <= Currency())
        return Currency();
    // Rounded apart from the amount, so the two need not add up to the gross: 3 × 9.99 at 10 %
    // gives 3.00 and 26.97, a cent short of 29.97.
    return clsUtilidades::Redondear(porcentaje(unidades * precio, descuento), 2);
}

Currency PreciosVenta::Ecotasas(const LineaVenta &linea)
{
    // Both fees apply per unit: 4 units with 0.25 and 0.10 give 1.40.
    return clsUtilidades::Redondear(linea.unidades * (linea.raee + linea.ecoraee), 2);
}

Currency PreciosVenta::PrecioEntrada(const PrecioVenta &consulta, Currency incrementoDocumento, int decimales)
{
    // Rounded to the caller's price decimals, so with 2 decimals 10.456 becomes 10.46.
    return clsUtilidades::Redondear(consulta.precioIncrementado(incrementoDocumento), decimales);
}

PreciosVenta::DescuentoInicial PreciosVenta::Descuento(const PrecioVenta &consulta, int modoBloqueo,
                                                       std::optional<Currency> maximoDecorador)
{
    DescuentoInicial inicial{consulta.descuentoLinea()};
    // The look-up's line discount is capped when a decorator maximum is given: 15 with a cap of 10
    // starts at 10.
    if (maximoDecorador && inicial.porcentaje > *maximoDecorador)
        inicial.porcentaje = *maximoDecorador;
    // Mode 2 checks the look-up's raw discount field, not the capped percentage. Mode 0 and any
    // unknown mode lock only for a net price.
    switch (modoBloqueo) {
    case BloqueoSiempre:
        inicial.bloqueado = true;
        break;
    case BloqueoConDescuento:
        inicial.bloqueado = !consulta.descuento.isZero();
        break;
    default:
        inicial.bloqueado = consulta.neto();
        break;
    }
    return inicial;
}

bool PreciosVenta::DescuentoPermitido(Currency descuento, Currency maximo)
{
    return descuento <= maximo;
}

bool PreciosVenta::PrecioPermitido(Currency precio, bool tarifasUsadas)
{
    // fromRaw(Scale) is one currency unit, so the limit is 9999 or 99999999 units, and the limit
    // itself passes.
    return precio <= Currency::fromRaw(Currency::Scale) * (tarifasUsadas ? PrecioMaximoTarifas : PrecioMaximo);
}

PreciosVenta::ControlCosto PreciosVenta::PrecioContraCosto(Currency precio, Currency descuento, Currency costo,
                                                           int modo)
{
    // Modes other than 1 and 2 never compare against cost.
    if (modo != 1 && modo != 2)
        return ControlCosto::Aceptar;
    // The cost is compared with the price less its discount, unrounded. At a price of 10 with 20 %
    // off, the net is 8: a cost of 8 passes, while 8.01 warns in mode 1 and stops in mode 2.
    if (costo <= precio - porcentaje(precio, descuento))
        return ControlCosto::Aceptar;
    return modo == 1 ? ControlCosto::Avisar : ControlCosto::Detener;
}

QString PreciosVenta::Texto_Margen(Currency costo, Currency precio, bool costePUC, int decimalesCosto)
{
    QString texto = (costePUC ? QStringLiteral("PUC: ") : QStringLiteral("PMED: "))
                    + clsUtilidades::FormatoNumero(QVariant::fromValue(costo), decimalesCosto);
    // A cost or price of 0 or below shows only the cost, which also keeps both divisions off zero.
    if (costo <= Currency() || precio <= Currency())
        return texto;
    // Multiplied before dividing, so the percent keeps four decimals before its rounding.
    const Currency sobreCosto = clsUtilidades::Redondear((precio - costo) * 100 / costo, 2);
    // With cost 8 and price 10, the markup is 2 × 100 / 8 = 25.00 and the margin is 2 × 100 / 10 =
    // 20.00.
    const Currency sobreVenta = clsUtilidades::Redondear((precio - costo) * 100 / precio, 2);
    if (!sobreCosto.isZero())
        texto += QStringLiteral("   MsC: ") + clsUtilidades::FormatoNumero(QVariant::fromValue(sobreCosto), 2);
    if (!sobreVenta.isZero())
        texto += QStringLiteral("   MsV: ") + clsUtilidades::FormatoNumero(QVariant::fromValue(sobreVenta), 2);
    return texto;
}

void PreciosVenta::Valorar(LineaVenta &linea)
{
    linea.descuento = ImporteDescuento(linea.unidades, linea.precio, linea.pDescuento);
    // The eco fees are added after the amount's own rounding; each figure is rounded to cents
    // separately.
    linea.importeLinea = Calcular_Importe(linea.unidades, linea.precio, linea.pDescuento) + Ecotasas(linea);
}

void PreciosVenta::Preciar(LineaVenta &linea, const PrecioVenta &consulta, Currency incrementoDocumento,
                           int decimales)
{
    // pDescuento is not touched here, so a refresh keeps the discount the line already had.
    linea.precio = PrecioEntrada(consulta, incrementoDocumento, decimales);
    linea.precioG = consulta.precioG;
    linea.pvpBase = consulta.pvpBase;
    linea.convenio = consulta.convenio;
    linea.costo = consulta.costo;
    linea.raee = consulta.raee;
    linea.ecoraee = consulta.ecoraee;
    Valorar(linea);
}

std::optional<QString> PreciosVenta::Refrescar_Precios(DocumentoVenta &documento, const Consulta &consultar,
                                                       const ConsultaPrecio &base, Currency incrementoDocumento,
                                                       int decimales)
{
    const auto fallo = [](const QString &error) {
        return QStringLiteral("Error al refrescar las líneas del documento.")
               + (error.isEmpty() ? QString() : QStringLiteral("\n") + error);
    };
    // Works on a copy, so a failure partway through leaves the document's lines and totals as they
    // were.
    QList<LineaVenta> lineas = documento.lineas;
    try {
        for (LineaVenta &linea : lineas) {
            // Comment lines, and any line without a positive article code, are skipped and keep
            // their figures.
            if (linea.codArticulo <= 0)
                continue;
            ConsultaPrecio consulta = base;
            consulta.articulo = linea.codArticulo;
            // The quantity is sent as 0, not as the line's units.
            consulta.cantidad = Currency();
            consulta.cualidadX = linea.cualidadX;
            consulta.cualidadY = linea.cualidadY;
            QString error;
            const std::optional<PrecioVenta> precio = consultar(consulta, error);
            // One failed look-up stops the whole refresh. An empty error means the article is
            // missing, and the message then names its code.
            if (!precio)
                return fallo(error.isEmpty() ? QStringLiteral("El artículo %1 no existe.").arg(linea.codArticulo)
                                             : error);
            Preciar(linea, *precio, incrementoDocumento, decimales);
        }
        // Totals are computed before anything is written, so an error from them also leaves the
        // document untouched.
        const TotalesVenta totales = TotalesDocumento::Calcular(lineas);
        documento.lineas = lineas;
        documento.totales = totales;
    } catch (const CurrencyError &error) {
        return fallo(error.message());
    }
    // No message means the refresh succeeded.
    return std::nullopt;
}
