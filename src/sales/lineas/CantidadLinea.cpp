/*
 * Quantity arithmetic for the entry line, plus one price look-up through a function the caller
 * supplies.
 */
#include "sales/lineas/CantidadLinea.h"

std::optional<Currency> CantidadLinea::Unidades(Currency uxCaja, int cajas, Currency tecleadas,
                                                bool cajasIndependientes)
{
    // The limit is compared at Currency scale, so 100000 units passes and 100000.0001 is refused.
    if (tecleadas > Currency::fromRaw(qint64(UnidadesMaximas) * Currency::Scale))
        return std::nullopt;
    const bool conCajas = cajas != 0 && !cajasIndependientes && uxCaja > Currency();
    if (!conCajas)
        return tecleadas;
    if (tecleadas >= uxCaja)
        return std::nullopt;
    // Example: 12 units a box, 3 boxes and 5 loose units give 41; 12 loose units next to 3 boxes
    // were refused above.
    return uxCaja * cajas + tecleadas;
}

CantidadLinea::Cajas CantidadLinea::RedondearACajas(Currency unidades, Currency uxCaja, int cajas)
{
    if (unidades <= Currency() || uxCaja <= Currency())
        return {unidades, cajas};
    // Both raw values share the scale, so their quotient counts whole boxes. For example, 25 units
    // at 12 a box gives 2 whole boxes and a rest, which becomes 36 units and 3 boxes.
    const qint64 enteras = unidades.raw() / uxCaja.raw();
    // An exact number of boxes returns the cajas passed in, not a count recomputed from the units.
    if (unidades.raw() % uxCaja.raw() == 0)
        return {unidades, cajas};
    const Currency redondeadas = uxCaja * (enteras + 1);
    return {redondeadas, int(redondeadas.raw() / uxCaja.raw())};
}

std::optional<PreciosVenta::DescuentoInicial>
CantidadLinea::DescuentoPorCantidad(const PreciosVenta::Consulta &consultar, ConsultaPrecio consulta,
                                    Currency unidades, int modoBloqueo, std::optional<Currency> maximoDecorador,
                                    QString &error)
{
    // consulta is a copy, so the caller's look-up keeps its own quantity.
    consulta.cantidad = unidades;
    const std::optional<PrecioVenta> precio = consultar(consulta, error);
    if (!precio)
        return std::nullopt;
    return PreciosVenta::Descuento(*precio, modoBloqueo, maximoDecorador);
}
