#pragma once

#include "platform/types/Currency.h"
#include "sales/documento/Validacion.h"

// How the receipt header offers its discount and its two invoice expenses ("G.D.Fra", "G.F.Fra"):
// decided in one place from the field's company parameter ("Compras_DtoCabPermitido" and its two
// siblings), the proration basis and the currency, so that changing the basis or the currency back
// never frees a type the company fixed.
class GastosCabeceraEntrada
{
public:
    static constexpr int Porcentaje = 0;
    static constexpr int Importe = 1;
    // The parameter's values beyond the two types.
    static constexpr int TipoLibre = 2;
    static constexpr int Desactivado = 3;

    struct Oferta
    {
        bool campo = true;        // the value can be typed
        bool tipoLibre = false;   // the type list can be changed
        int tipo = Importe;       // the type shown when the list is not free
        bool aCero = false;       // the value is set to 0,00
    };

    // permitido: the parameter's value; porUnidades: costs prorated by units; divisaExtranjera: a
    // currency other than the euro, whose header discounts are not applied.
    static Oferta Ofrecer(int permitido, bool porUnidades, bool divisaExtranjera);

    struct Valor
    {
        Validacion validacion;
        int tipo = Importe;   // the type the value is kept with
    };
    // A discount typed as a percentage above 99 is an amount when the type is free to change; a
    // percentage fixed by the company cannot pass 100.
    static Valor Descuento(Currency valor, int tipo, const Oferta &oferta);
};
