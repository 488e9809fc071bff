/*
 * Splits header discounts and expenses over amounts per tax type, every part rounded to cents with
 * clsUtilidades::Redondear. Aplicar combines the percent discounts into one factor per type and
 * adds what Repartir shares out for amount discounts; Suma totals any such map.
 */
#include "sales/impuestos/DescuentosCabecera.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/documento/CabeceraVenta.h"

namespace {

constexpr Currency Cien = Currency::fromRaw(100 * Currency::Scale);

Currency centimos(Currency importe) { return clsUtilidades::Redondear(importe, 2); }

// The percent of a discount of that kind, 0 when it is given as an amount.
Currency porcentaje(Currency dto, int clase) { return clase == CabeceraVenta::Porcentaje ? dto : Currency(); }

} // namespace

Currency DescuentosCabecera::Suma(const PorTipo &importes)
{
    Currency total;
    for (const auto &[tipo, importe] : importes)
        total += importe;
    return total;
}

DescuentosCabecera::PorTipo DescuentosCabecera::Repartir(const PorTipo &sobre, Currency valor, int clase)
{
    PorTipo partes;
    // A zero value gives an empty map, so callers that add it change nothing.
    if (valor.isZero())
        return partes;
    if (clase == CabeceraVenta::Porcentaje) {
        // Each type is rounded on its own, so the parts need not add up to the percent of the
        // total.
        for (const auto &[tipo, importe] : sobre)
            partes[tipo] = centimos(importe * valor / Cien);
        return partes;
    }
    const Currency total = Suma(sobre);
    // Also guards the division below: amounts that cancel out, as 5 and -5, get nothing.
    if (total.isZero())
        return partes;
    const Currency aRepartir = centimos(valor);
    Currency repartido;
    int ultimo = 0;
    // Zero-amount types get no entry; ultimo ends as the highest non-zero type in the map's order.
    // Example: 10,00 over three types of 1,00 each gives 3,33 each, 9,99 in all, and the last type
    // takes the cent left over, ending at 3,34.
    for (const auto &[tipo, importe] : sobre) {
        if (importe.isZero())
            continue;
        partes[tipo] = centimos(aRepartir * importe / total);
        repartido += partes[tipo];
        ultimo = tipo;
    }
    partes[ultimo] += aRepartir - repartido;
    return partes;
}

DescuentosCabecera::Resultado DescuentosCabecera::Aplicar(const PorTipo &importes, Currency dto1, int tDto1, Currency dto2,
                                                          int tDto2)
{
    const Currency p1 = porcentaje(dto1, tDto1);
    const Currency p2 = porcentaje(dto2, tDto2);
    // Amount discounts are shared in proportion to the sums before any percent is taken.
    const PorTipo importe1 = tDto1 == CabeceraVenta::Importe ? Repartir(importes, dto1, tDto1) : PorTipo{};
    const PorTipo importe2 = tDto2 == CabeceraVenta::Importe ? Repartir(importes, dto2, tDto2) : PorTipo{};

    Resultado resultado;
    for (const auto &[tipo, importe] : importes) {
        // Both percents as one factor, rounded once; the first takes its own share of what they
        // take together, the second the rest.
        const Currency trasPorcentajes = centimos(importe * (Cien - p1) * (Cien - p2) / (Cien * Cien));
        const Currency porPorcentajes = importe - trasPorcentajes;
        // Without a second percent the first takes all; with only a second one primero is 0 and d2
        // takes all.
        const Currency primero = p2.isZero() ? porPorcentajes : centimos(importe * p1 / Cien);
        Currency d1 = primero, d2 = porPorcentajes - primero;
        if (const auto parte = importe1.find(tipo); parte != importe1.end())
            d1 += parte->second;
        if (const auto parte = importe2.find(tipo); parte != importe2.end())
            d2 += parte->second;
        resultado.descuento1[tipo] = d1;
        resultado.descuento2[tipo] = d2;
        resultado.base[tipo] = importe - d1 - d2;
    }
    return resultado;
}
