#pragma once

#include "receipts/costes/AjustesCabeceraEntrada.h"
#include "receipts/costes/ParametrosCostes.h"
#include "receipts/costes/TablaImpuestosEntrada.h"
#include "receipts/documento/DocumentoEntrada.h"

#include <QHash>

// The costs of a goods receipt's lines: what each line is charged with its share of the header's
// discount and expenses (ImporteCargado), its tax quota, and its unit cost (PrecioG), which takes
// the tax too when the company cannot deduct it. One routine decides all of them for every line
// (Recalcular_Costos, run after every line change and at confirmation), and the cost a sales-price
// proposal looks at is the unit cost that routine gives the line.
//
// Under a tax the company cannot deduct, the tax entering a line's cost is the line's own quota,
// so the costs of the lines carry exactly the tax of the tax table; when that tax comes inside the
// amounts ("ContabilizaIgicCompras") it is taken out for the table and not added to the cost again.
class CostesEntrada
{
public:
    // regimen: RegimenEntrada's; porcentajes: the rate of each tax type under the warehouse's tax.
    CostesEntrada(const ParametrosCostes &parametros, int regimen, const QHash<int, Currency> &porcentajes);

    // The figures of a line as it is confirmed, from its units, euro price and discount percent:
    // discount and amount in cents, and its five costs at the price (no supplier agreement sets them).
    static void Calcular_Linea(LineaEntrada &linea);

    // Charged amount, tax quota and unit cost of every line, and the receipt's tax table. When
    // forced, or when the invoice's amount is 0, that amount becomes the sum of the lines' amounts.
    TablaImpuestosEntrada Recalcular_Costos(DocumentoEntrada &documento, bool forzado) const;

    // The unit cost a sales-price proposal compares with the article's last purchase price: what the
    // recompute would give the line (as Calcular_Linea left it) with these header adjustments.
    Currency Costo_Propuesta(const AjustesCabeceraEntrada &ajustes, const LineaEntrada &linea) const;
    // Whether the line proposes new sales prices: always under "Entradas_PvpSiempre", else when its
    // cost moved at least "UmbralDifCosto"; only in the company's own warehouse under
    // "Compras_CalcPVPSoloAlmPD"; never for a supplier whose price-change setting is 1 or 3.
    bool Proponer_Pvp(Currency costo, Currency puCompra, int almacen, int cambioPvpProveedor) const;

private:
    struct Costo
    {
        Currency importeCargado;
        Currency cuota;
        Currency precioG;
    };
    Costo costear(const LineaEntrada &linea, const AjustesCabeceraEntrada &ajustes, TablaImpuestosEntrada &tabla) const;

    ParametrosCostes m_parametros;
    int m_regimen;
    QHash<int, Currency> m_porcentajes;
};
