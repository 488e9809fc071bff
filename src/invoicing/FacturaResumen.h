#pragma once

#include "invoicing/AlbaranFacturacion.h"
#include "invoicing/CalculoAlbaran.h"
#include "invoicing/ClienteFacturacion.h"
#include "invoicing/LineasFactura.h"

// An invoice of a batch run, worked out before its transaction and completed inside it (number
// and accounting entry).
struct FacturaResumen
{
    int ejercicio = 0;
    int serie = 0;
    int numero = 0;
    QDate fecha;
    int almacen = 0;
    ClienteFacturacion cliente;
    int formaPago = 0;
    int modeloImpuesto = 0;
    int tratamiento = 0;   // RegimenImpuesto's regimes
    int inversionSujetoPasivo = 0;
    int causaExenta = 0;
    Currency importeB;     // the sum of the written bases
    Currency impuestos;    // the sum of the written quotas
    Currency portes;
    Currency costo;
    Currency total;
    Currency comisionVenta;
    Currency comisionCobro;
    Currency raee;
    Currency ecoraee;
    // The header discounts and expenses: a note's own on invoices of one note; the amounts of
    // its notes added up on an invoice of several, which has no single percent.
    Currency dto1;
    int tDto1 = 0;
    Currency dto2;
    int tDto2 = 0;
    Currency gdf;
    int tGdf = 0;
    AjustesCabecera ajustes;   // the amounts the lines leave out, printed between them and the base
    QString observ;
    int asiento = 0;
    QList<AlbaranFacturacion> albaranes;
    QList<LineaFactura> lineas;
    QList<CalculoAlbaran::Tipo> tipos;
};
