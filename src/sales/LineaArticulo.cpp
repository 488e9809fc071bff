/*
 * Starts the entry line for an article from its catalogue record and its price look-up, and
 * decides whether the article may be sold in a given kind of document. Nueva copies the article's
 * data, the tax types and accounts from the look-up, and the look-up's line discount, then leaves
 * the prices to PreciosVenta::Preciar.
 */
#include "sales/LineaArticulo.h"

#include "sales/PreciosVenta.h"
#include "sales/TiposDocumento.h"

LineaVenta LineaArticulo::Nueva(const Articulo &articulo, const PrecioVenta &precio, Currency incrementoDocumento,
                                int decimales)
{
    LineaVenta linea;
    linea.codArticulo = articulo.codigo;
    linea.familia1 = articulo.familia1;
    linea.descripcion = articulo.descripcion;
    linea.uxCaja = articulo.uxCaja;
    linea.peso = articulo.peso;
    linea.medida1 = articulo.medida1;
    linea.medida2 = articulo.medida2;
    linea.medida3 = articulo.medida3;
    linea.puntos = precio.puntos;
    linea.tipoImpuesto1 = precio.tipoImpuesto1;
    linea.tipoImpuesto2 = precio.tipoImpuesto2;
    linea.tipoImpuestoAplicado = precio.tipoImpuestoAplicado;
    linea.ctaVentas = precio.ctaVentas;
    linea.ctaDVentas = precio.ctaDVentas;
    linea.controlLotes = articulo.controlLotes;
    linea.controlCaducidad = articulo.controlCaducidad;
    linea.controlNSerie = articulo.controlNSeries;
    linea.articuloAsociado = articulo.articuloAsociado;
    linea.bloqueado = articulo.bloqueado;
    linea.bloqueadoVenta = articulo.bloqueadoVenta;
    linea.mensajeBloqueo = articulo.mensajeBloqueo;
    // The discount is set before the line is priced.
    linea.pDescuento = precio.descuentoLinea();
    PreciosVenta::Preciar(linea, precio, incrementoDocumento, decimales);
    return linea;
}

bool LineaArticulo::Bloqueado(const Articulo &articulo, int tipoDoc)
{
    if (articulo.bloqueado)
        return true;
    // Blocked always refuses. Blocked for sale refuses except in a quotation of an article with
    // sinControlUbicacion set.
    return articulo.bloqueadoVenta && (tipoDoc != TipoDoc::Presupuesto || !articulo.sinControlUbicacion);
}

QString LineaArticulo::MensajeBloqueo(const Articulo &articulo)
{
    QString texto = QStringLiteral("El artículo está bloqueado. No puede continuar.");
    // The article's own message is appended only when it has one, separated with carriage returns.
    if (!articulo.mensajeBloqueo.isEmpty())
        texto += QStringLiteral("\r\rMensaje:\r") + articulo.mensajeBloqueo;
    return texto;
}
