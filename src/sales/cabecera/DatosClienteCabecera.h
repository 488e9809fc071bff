#pragma once

#include "platform/types/Currency.h"

#include <QString>

#include <array>
#include <optional>

// Where a sales document's goods go: the customer's own data or one of its delivery addresses.
struct DatosEntrega
{
    QString nif, contacto, nombre, nombreComercial, direccion;
    QString cp;   // "00000", or "" without a postcode
    QString localidad, provincia, telefono, fax;

    bool operator==(const DatosEntrega &) const = default;
};

// The series a customer proposes for a document, and whether the clerk may change it.
struct SerieCliente
{
    int codigo = 0;   // 0: the field is left empty
    bool editable = true;

    bool operator==(const SerieCliente &) const = default;
};

// What choosing a customer puts into a sales document's header, for the window to copy into it.
// Values the header keeps as they were are empty optionals.
struct DatosClienteCabecera
{
    int cliente = 0;

    // Delivery data and the checks on what is typed into it.
    DatosEntrega entrega;
    std::optional<QString> observaciones;   // those of the delivery address chosen
    bool entregaEditable = false;           // typed per document: customers of sale type 0
    int longitudNif = 20;

    // Inputs of the tax regime, which the window recomputes.
    int tipoImpuestoFijo = 0;   // 0: the list's first item
    bool territorioIva = false;

    // Prices.
    QString etiquetaCosto;       // shown in red; "" hides it
    std::optional<QString> etiquetaTarifa;
    std::optional<int> decimales;
    int tarifa1 = 0, tarifa2 = 0;
    int modoCosto = 0;
    Currency porcIncremento;
    std::array<int, 10> cadenas{};   // chain levels, for the chain prices

    // Header discounts, both as percents.
    std::optional<Currency> dto1, dto2;

    // Payment, risk and balance.
    int formaPago = 0;
    Currency riesgoMaximo;
    QString cuentaContable;           // with accounting integration
    std::optional<Currency> saldo;    // with accounting integration
    bool superaRiesgo = false;

    // Agent.
    int agente = 0;
    bool agenteEditable = true;
    Currency comisionVenta, comisionCobro;   // percents, 2 decimals

    // Series: empty while a stored document is being changed.
    std::optional<SerieCliente> serie;

    int portes = 0;   // carriage list index
    QString textoAlerta;
    bool requiereLotes = false, requiereCaducidad = false;
    int copias = 1;
    int puntos = 0;
};
