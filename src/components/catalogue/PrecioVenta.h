#pragma once

#include "platform/types/Currency.h"

#include <QDate>
#include <QString>

// What a sales line asks the price look-up.
struct ConsultaPrecio
{
    // Tariff choice of a document: the customer's agreed prices, or the last purchase price;
    // any other value is a tariff code.
    static constexpr int TarifaEstipulada = 0;
    static constexpr int TarifaUltimaCompra = -1;

    int articulo = 0;
    int cliente = 0;        // 0: no customer, the company's default tariff applies
    QDate fecha;            // agreements in force on this date; none: the company's working date
    int tarifa = TarifaEstipulada;
    int almacen = 0;        // stock, average cost and the tax that applies
    Currency cantidad;      // agreements from a quantity on; 0 on article entry
    int cualidadX = 0;      // quality combination, for the size/colour prices
    int cualidadY = 0;
};

// The look-up's answer for one article.
struct PrecioVenta
{
    // A discount of this value means a net price: the line takes no discount.
    static constexpr int DescuentoNeto = 200;

    Currency precio;          // unit price without tax, before the increments
    Currency precioG;         // reference price: the company's default tariff
    Currency pvpBase;         // price before the customer's conditions (agreements)
    Currency descuento;       // line discount percent, or DescuentoNeto
    QString convenio;         // text of the agreement that set price or discount, "" when none
    int tarifa = 0;           // tariff that gave the price; -1 last purchase price or cost, 0 none
    QString nombreTarifa;     // its name, "" for -1
    int decimalesTarifa = 2;  // its decimals for prices
    Currency costo;           // unit cost checked against the price
    Currency puCompra;        // last purchase price (of the warehouse when it has one)
    Currency pMedio;          // average cost in the warehouse
    Currency raee, ecoraee;
    int puntos = 0;
    int tipoImpuesto1 = 0, tipoImpuesto2 = 0;
    int tipoImpuestoAplicado = 0;   // tipoImpuesto2 in an IVA warehouse, else tipoImpuesto1
    QString ctaVentas, ctaDVentas;
    Currency stock, pendienteServir;
    // The customer's conditions, so that a line can be priced from this answer alone.
    Currency incrementoCliente;
    int tarifaCliente1 = 0, tarifaCliente2 = 0;
    bool precioACosto = false;   // the customer buys at cost

    bool neto() const { return descuento == Currency::fromRaw(qint64(DescuentoNeto) * Currency::Scale); }
    // The discount a line starts with: the look-up's, unless it marks a net price.
    Currency descuentoLinea() const { return neto() || descuento < Currency() ? Currency() : descuento; }
    // The price with the customer's and the document's increments, each taken on the price
    // (added, not compounded).
    Currency precioIncrementado(Currency incrementoDocumento) const;
    static Currency incrementar(Currency precio, Currency incrementoCliente, Currency incrementoDocumento);
};
