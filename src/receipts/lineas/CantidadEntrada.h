#pragma once

#include "platform/types/Currency.h"
#include "sales/documento/Validacion.h"

#include <QString>

// The quantities and the amount of a receipt line as the warehouse types them: boxes, then the
// loose units beyond the last whole box, then price and discount.
class CantidadEntrada
{
public:
    static constexpr int MaxCajas = 9999;
    static constexpr int MaxUnidades = 999999;
    static constexpr int MaxPrecio = 9999;
    static constexpr int MaxPrecioGrande = 99999999;   // after "G" in the price field

    struct Unidades
    {
        Validacion validacion;
        int cajas = 0;
        Currency unidades;   // the line's units: boxes times units per box plus the loose ones
        bool enCajas = false;   // refused for what the boxes field holds
    };

    // Empty fields are none; a text that is not a number, a value past the limits or loose units
    // that make a whole box are refused with the field's message.
    static Unidades Leer(const QString &cajas, const QString &unidades, Currency unidadesPorCaja);

    struct Valor
    {
        Validacion validacion;
        Currency valor;
    };
    // The unit price typed, in the receipt's currency: empty is 0, never negative, at most
    // MaxPrecio unless the line admits large prices.
    static Valor Precio(const QString &texto, bool grande);
    // The line discount percent: empty is 0, from 0 to 100.
    static Valor Descuento(const QString &texto);

    // The amount shown for the line: units at the euro price taken back to the receipt's currency,
    // less the discount taken on that same amount, in cents. The euro price is the typed price over the
    // exchange value.
    static Currency Importe(Currency unidades, Currency precioTecleado, Currency descuento, Currency contravalor, int decimales);
    static Currency PrecioEuros(Currency precioTecleado, Currency contravalor, int decimales);
};
