#pragma once

#include "receipts/documento/LineaEntrada.h"

#include <QString>

// The six ways the receipt grid shows its lines' costs, which F6 goes through: the figure of each
// line in the price columns (13, and 14 in the receipt's currency) and that figure times the units
// in the amount columns (16 and 17).
class ModoCostoEntrada
{
public:
    static constexpr int Precio = 0;           // the euro price, and the line's amount
    static constexpr int Neto = 1;             // PrecioG, with the header and a non-deductible tax
    static constexpr int Factura = 2;          // CostoFra
    static constexpr int PrecioBase = 3;       // CPBase, of the supplier's agreement
    static constexpr int NetoSinImp = 4;       // NetosinImp
    static constexpr int FacturaSinImp = 5;    // CostoFrasinImp

    // A mode as kept per user ("ComprasCostoMostrarGrid"): one outside 0..5 reads as 0.
    static int Valido(int modo);
    // The mode after this one: back to 0 after mode 3, or after mode 5 when the company shows the
    // costs without tax ("Compras_GridMostrarCostosinImp").
    static int Siguiente(int modo, bool conCostosSinImp);

    struct Titulos
    {
        QString costo;           // column 13
        QString costoDivisa;     // column 14
        QString importe;         // column 16
        QString importeDivisa;   // column 17

        bool operator==(const Titulos &) const = default;
    };
    // With "Habilitar_Divisa" the euro columns end in " €"; the currency columns end in its symbol.
    static Titulos Titulos_Costos(int modo, bool conDivisa, const QString &simbolo);

    // The unit figure a mode shows for a line.
    static Currency Cifra(int modo, const LineaEntrada &linea);

    struct Celdas
    {
        Currency costo;           // the figure
        Currency costoDivisa;     // the figure in the currency, to the company's decimals
        Currency importe;         // the figure times the units, in cents; the line's amount in mode 0
        Currency importeDivisa;   // the units times the figure in the currency, in cents

        bool operator==(const Celdas &) const = default;
    };
    static Celdas Celdas_Linea(int modo, const LineaEntrada &linea, Currency contravalor, int decimales);
};
