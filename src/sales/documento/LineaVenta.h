#pragma once

#include "platform/types/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// How a line is supplied: served now, pending delivery (goods owed to the customer), or through
// a supply order.
namespace TipoSuministro {
inline constexpr int Servido = 0;
inline constexpr int PendienteEntrega = 1;
inline constexpr int OrdenSuministro = 2;
inline constexpr int Tipos = 3;
}

// A warehouse location a line's quantity is taken from.
struct UbicacionLinea
{
    std::array<QString, 5> ubic;   // Ubic1 .. Ubic5
    Currency unidades;

    bool operator==(const UbicacionLinea &) const = default;
};

// The invoiced document line a return line refers to.
struct OrigenDevolucion
{
    int ejercicio = 0;
    int serie = 0;
    int codigo = 0;
    int tipoDoc = 0;
    int numLinea = 0;

    bool operator==(const OrigenDevolucion &) const = default;
};

// A line of a sales document, or the entry line being typed. Quantities, prices and percents are
// fixed-point amounts, so that the same line gives the same figures however it was reached.
struct LineaVenta
{
    static constexpr int Comentario = -1;   // article code of a comment line
    // A batch invoice's line that shows a note's header discount: its percent and amount.
    static constexpr int DescuentoCabecera = -3;
    static constexpr int SinDescuento = 200;   // discount of the price look-up: no discount allowed
    static QDate sinCaducidad() { return QDate(1900, 1, 1); }

    int codArticulo = 0;
    int familia1 = 0;
    QString descripcion;
    Currency uxCaja;
    int bultos = 0;
    Currency unidades;
    Currency peso;           // unit weight
    Currency pvpBase;        // price before the customer's conditions
    QString convenio;        // the agreement that set the price; empty when none
    Currency precio;         // unit price without tax
    Currency precioG;        // reference price of the look-up
    Currency pDescuento;     // line discount percent
    Currency descuento;      // line discount amount
    Currency importeLinea;   // amount plus eco fees
    int tipoImpuesto1 = 0;   // the article's tax type under IGIC
    int tipoImpuesto2 = 0;   // and under IVA
    int tipoImpuestoAplicado = 0;
    QString ctaVentas;
    QString ctaDVentas;
    Currency costo;
    int cualidadX = 0;
    int cualidadY = 0;
    QString nombCualidadX;
    QString nombCualidadY;
    Currency raee;
    Currency ecoraee;
    int puntos = 0;
    bool controlLotes = false;
    bool controlCaducidad = false;
    int codLote = 0;
    QString lote;
    QDate caducidad = sinCaducidad();
    QString tono;
    QString calibre;
    bool controlNSerie = false;
    bool sinControlUbicacion = false;   // the article needs no location
    QStringList nSeries;
    QList<UbicacionLinea> ubicaciones;
    Currency medida1;
    Currency medida2;
    Currency medida3;
    int tipoSuministro = TipoSuministro::Servido;
    int articuloAsociado = 0;
    bool bloqueado = false;
    bool bloqueadoVenta = false;
    QString mensajeBloqueo;
    OrigenDevolucion origen;

    bool esComentario() const { return codArticulo == Comentario; }
    // The line keeps a lot row: it controls lots or expiry dates.
    bool llevaLote() const { return controlLotes || controlCaducidad; }

    bool operator==(const LineaVenta &) const = default;
};
