#pragma once

#include "sales/documento/CabeceraVenta.h"
#include "sales/documento/LineaVenta.h"
#include "sales/impuestos/RegimenVenta.h"

#include <QList>

// The running totals of a document's lines.
struct TotalesVenta
{
    Currency importe;       // sum of the line amounts
    Currency unidades;      // sum of the quantities
    Currency importeBase;   // at base price

    bool operator==(const TotalesVenta &) const = default;
};

// A sales document being edited: its kind, header, tax regime and lines (numbered from 1 in grid
// order, so line n is lineas[n - 1]) with their totals.
struct DocumentoVenta
{
    int tipoDoc = 0;
    CabeceraVenta cabecera;
    RegimenVenta regimen;
    QList<LineaVenta> lineas;
    TotalesVenta totales;

    bool operator==(const DocumentoVenta &) const = default;
};
