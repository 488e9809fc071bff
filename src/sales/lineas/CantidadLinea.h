#pragma once

#include "sales/lineas/PreciosVenta.h"

#include <optional>

// The quantity of the entry line from its boxes and loose units, the rounding up to whole boxes
// and the discount the quantity reaches.
class CantidadLinea
{
public:
    // Typed figures above these are refused and the field emptied.
    static constexpr int CajasMaximas = 10000;
    static constexpr int UnidadesMaximas = 100000;

    // The quantity from the boxes and the loose units typed: units per box x boxes + loose units.
    // Boxes of an article that counts them on their own (cajasIndependientes) never become units.
    // Nothing when the typed units are refused: above the maximum, or a whole box or more typed
    // as loose units next to boxes.
    static std::optional<Currency> Unidades(Currency uxCaja, int cajas, Currency tecleadas, bool cajasIndependientes);

    struct Cajas
    {
        Currency unidades;
        int cajas = 0;

        bool operator==(const Cajas &) const = default;
    };
    // With "Ventas_RedondearUndCajas": a positive quantity that is not a whole number of boxes is
    // raised to the next whole box, and the boxes follow it; anything else stays as it is.
    static Cajas RedondearACajas(Currency unidades, Currency uxCaja, int cajas);

    // The discount the line starts with at this quantity: the look-up asked again with the
    // quantity, then the same locks as on article entry. Nothing when the look-up failed, with
    // error saying why.
    static std::optional<PreciosVenta::DescuentoInicial>
    DescuentoPorCantidad(const PreciosVenta::Consulta &consultar, ConsultaPrecio consulta, Currency unidades,
                         int modoBloqueo, std::optional<Currency> maximoDecorador, QString &error);
};
