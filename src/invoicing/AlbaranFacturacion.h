#pragma once

#include "platform/types/Currency.h"
#include "sales/impuestos/AjustesCabecera.h"

#include <QDate>
#include <QList>
#include <QString>

// A line of a pending delivery note, with what invoicing works out for it.
struct LineaAlbaranFacturacion
{
    static constexpr int Comentario = -1;
    static constexpr int Tasa1 = -100;   // levy lines, attached to the article line above them
    static constexpr int Tasa2 = -101;

    int numLinea = 0;
    int almacen = 0;
    int codArticulo = 0;
    int familia1 = 0;
    QString descripcion;
    int bultos = 0;
    Currency unidades;
    Currency peso;
    Currency precio;
    Currency precioG;
    Currency pDescuento;
    Currency descuento;
    int impuesto = 0;
    QString ctaVentas;
    QString ctaDVentas;
    Currency costo;
    int cualidadX = 0;
    int cualidadY = 0;
    // Worked out by CalculoAlbaran.
    Currency importe;
    Currency tasa1;   // levy amounts received from the following levy lines
    Currency tasa2;

    bool esTasa() const { return codArticulo == Tasa1 || codArticulo == Tasa2; }
    bool operator==(const LineaAlbaranFacturacion &) const = default;
};

// A stored tax row of a delivery note.
struct ImpuestoAlbaran
{
    int tipo = 0;
    Currency base;
    Currency importe;

    bool operator==(const ImpuestoAlbaran &) const = default;
};

// A pending delivery note as the run reads it: its key, what groups it, its figures, its lines
// and its taxes per rate.
struct AlbaranFacturacion
{
    int ejercicio = 0;
    int serie = 0;
    int codigo = 0;
    int tipoDoc = 0;
    int tipo = 0;   // operation
    QDate fecha;
    int cliente = 0;
    int formaPago = 0;
    int modeloImpuesto = 0;
    Currency importeB;
    Currency impuestos;
    Currency total;
    Currency dto1;
    int tDto1 = 0;   // 0 percent, 1 amount
    Currency dto2;
    int tDto2 = 0;
    Currency gdf;    // financial expenses
    int tGdf = 0;
    AjustesCabecera ajustes;   // what its discounts, expenses and eco fees came to
    Currency importePortes;
    Currency importeCosto;
    QString observ2;
    Currency raee;
    Currency ecoraee;
    Currency comisionVenta;
    Currency comisionCobro;
    // The tax regime the note was stored with (RegimenImpuesto's regimes) and its detail.
    int tratamiento = 0;
    int inversionSujetoPasivo = 0;
    int causaExenta = 0;
    QList<LineaAlbaranFacturacion> lineas;
    QList<ImpuestoAlbaran> tipos;
    // The header discounts as percents, worked out by CalculoAlbaran.
    double pDto1 = 0;
    double pDto2 = 0;

    bool operator==(const AlbaranFacturacion &) const = default;
};
