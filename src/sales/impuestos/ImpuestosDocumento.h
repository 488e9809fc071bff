#pragma once

#include "sales/documento/CabeceraVenta.h"
#include "sales/documento/LineaVenta.h"
#include "sales/impuestos/RegimenImpuesto.h"

#include <QList>

// The bases and quotas per tax type of a sales document and its stored totals. The sales window,
// the confirmation and batch invoicing all take their figures from here, so the same lines give
// the same cents whichever path stores them.
//
// Per type, in this order: the lines' amounts (after their own discounts, Calcular_Importe); the
// header discounts (DescuentosCabecera: percents as one factor rounded once per type, amounts
// shared in proportion); the financial expenses on what is left after both, a percent of each
// type or an amount shared alike; then the eco fees, which no discount reduces.
// Under regime 2 each quota is its base times the type's rate, rounded to cents; otherwise every
// base goes to type 0 with no quota. Carriage owed by the customer is added to the total untaxed.
// Every operation but a sale (a credit, a rectification) comes out with every figure negative.
class ImpuestosDocumento
{
public:
    struct Tipo
    {
        int tipo = 0;
        Currency porcentaje;
        Currency base;
        Currency cuota;

        bool operator==(const Tipo &) const = default;
    };

    struct Resultado
    {
        QList<Tipo> tipos;        // ascending by type; only types with a base or a quota
        Currency importeLineas;   // the lines' amounts after their own discounts, without eco fees
        Currency descuento1;
        Currency descuento2;
        Currency gastos;          // financial expenses
        Currency ecotasas;
        Currency importeB;        // sum of the bases
        Currency impuestos;       // sum of the quotas
        Currency portes;
        Currency total;

        bool operator==(const Resultado &) const = default;
    };

    // regimen: the applied regime (RegimenImpuesto); porcentaje: the rate of each type under the
    // document's warehouse tax (RegimenImpuesto::Tipo_Impuesto_Porcentaje).
    static Resultado Calcular(const QList<LineaVenta> &lineas, const CabeceraVenta &cabecera, int regimen,
                              const RegimenImpuesto::Porcentaje &porcentaje);

    // The tax type a line is taxed at: the document's type, or the line's own when stipulated.
    static int TipoLinea(const LineaVenta &linea, int codIgic);
    // The line's price and amount with tax, as its row shows them; the amount carries its eco
    // fees once, taxed with it.
    static Currency PrecioConImpuesto(Currency precio, Currency porcentaje);
    static Currency ImporteConImpuesto(const LineaVenta &linea, Currency porcentaje);
};
