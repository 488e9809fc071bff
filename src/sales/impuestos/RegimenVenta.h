#pragma once

#include "sales/impuestos/RegimenImpuesto.h"

// The tax regime a document is stored with, as the sales window shows it: what the series, the
// customer and the warehouse decide, and what applies (the same, or chosen by hand) with its
// detail. Every front end stores what this holds, so the paper says what the screen said.
struct RegimenVenta
{
    int impuestoAlmacen = RegimenImpuesto::AlmacenIgic;   // the document warehouse's tax
    bool clienteZonaIva = false;                          // the customer's tax-area flag
    int calculado = RegimenImpuesto::ConImpuesto;
    int aplicado = RegimenImpuesto::ConImpuesto;
    // Exempt: the exemption cause (0 retailer); taxed: the reverse-charge mode; export: 0.
    int detalle = 0;

    bool manual() const { return aplicado != calculado; }
    // What the stored header keeps of the detail: the cause of an exemption and the reverse
    // charge of a taxed document, each 0 otherwise.
    int causaExenta() const { return aplicado == RegimenImpuesto::Exenta ? detalle : 0; }
    int inversionSujetoPasivo() const { return aplicado == RegimenImpuesto::ConImpuesto ? detalle : 0; }

    bool operator==(const RegimenVenta &) const = default;
};
