#pragma once

#include "platform/types/Currency.h"

#include <map>

// A document's header discounts (and its financial expenses) on its amounts per tax type, the
// one rule that a stored document and the invoice of its delivery notes share.
//
// Discounts given as percents apply together, as one factor on each type's sum, rounded to cents
// once per type: 10 % and 5 % on 88,32 leave 75,51. A discount given as an amount takes off exactly
// that amount, shared among the types in proportion to what each holds, the last type taking the
// remainder.
class DescuentosCabecera
{
public:
    using PorTipo = std::map<int, Currency>;   // tax type -> amount

    struct Resultado
    {
        PorTipo descuento1;
        PorTipo descuento2;
        PorTipo base;   // what is left of each type

        bool operator==(const Resultado &) const = default;
    };

    // clase: CabeceraVenta's kinds (percent or amount).
    static Resultado Aplicar(const PorTipo &importes, Currency dto1, int tDto1, Currency dto2, int tDto2);
    // A percent of each type, or an amount shared in proportion; nothing over a zero sum.
    static PorTipo Repartir(const PorTipo &sobre, Currency valor, int clase);

    static Currency Suma(const PorTipo &importes);
};
