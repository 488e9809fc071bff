#pragma once

#include "receipts/documento/ClaveEntrada.h"
#include "receipts/documento/LineaEntrada.h"

#include <QList>

// The operation of a receipt.
namespace TipoEntrada {
inline constexpr int Compra = 0;
inline constexpr int Devolucion = 1;   // goods returned to the supplier
}

// How a header discount or expense is given.
namespace TipoValorEntrada {
inline constexpr int Porcentaje = 0;
inline constexpr int Importe = 1;
}

// How the header's discount and expenses are spread over the lines.
namespace ProrrateoEntrada {
inline constexpr int PorImporte = 0;
inline constexpr int PorUnidades = 1;
}

// A goods receipt being typed, held or taken up again: its key, header and lines (numbered from 1
// in grid order, so line n is lineas[n - 1]).
struct DocumentoEntrada
{
    ClaveEntrada clave;
    int tipo = TipoEntrada::Compra;
    int proveedor = 0;
    QString documento;   // the supplier's delivery note or invoice number
    QDate fecha = LineaEntrada::sinFecha();
    QDate fechaCont = LineaEntrada::sinFecha();   // accounting date
    Currency importe;    // the invoice's amount before the header discount and expenses
    int tipoDto = TipoValorEntrada::Porcentaje;
    Currency descuento;
    int tipoGFF = TipoValorEntrada::Porcentaje;   // expenses outside the invoice
    Currency gff;
    int tipoGDF = TipoValorEntrada::Porcentaje;   // expenses inside the invoice
    Currency gdf;
    int prorrateo = ProrrateoEntrada::PorImporte;
    bool correccion = false;   // corrects an earlier receipt
    int codPedido = 0;         // supplier order typed in the header, 0 none
    int codCompraMini = 0;     // mini purchase the receipt came from, 0 none
    int tipoDivisa = 0;        // position in the currency list, 0 euro
    Currency contravalor = Currency::fromRaw(Currency::Scale);   // units of the currency per euro
    QString convenioProv;
    QString duaReferencia;     // import document
    QDate duaFechaAdmision = LineaEntrada::sinFecha();
    QString observ;
    bool repartoImpreso = false;   // the distribution sheet was printed since the last line change
    QList<LineaEntrada> lineas;

    bool operator==(const DocumentoEntrada &) const = default;
};
