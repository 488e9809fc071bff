#pragma once

#include "platform/types/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A special discount of the supplier's agreement applied to a line.
struct AtipicoEntrada
{
    int codDto = 0;
    Currency valor1;
    Currency valor2;
    Currency base;
    Currency cuota;
    bool fueraFra = false;   // outside the invoice
    QString cuentaContable;

    bool operator==(const AtipicoEntrada &) const = default;
};

// A sales price change accepted for a tariff when the line was costed.
struct CambioPvpEntrada
{
    int codTarifa = 0;
    Currency pvp;
    Currency msc;       // margin on cost
    Currency msv;       // margin on sale
    Currency pvpAnt;    // the price it replaces
    Currency pvpCalc;   // the price the margins gave

    bool operator==(const CambioPvpEntrada &) const = default;
};

// Units of a quality combination sent on to a destination warehouse.
struct RepartoCualidad
{
    int codAlmacenD = 0;
    Currency unidades;

    bool operator==(const RepartoCualidad &) const = default;
};

// Units received of one combination of the article's two qualities (colour and size, say).
struct CualidadEntrada
{
    int cualidadX = 0;
    int cualidadY = 0;
    Currency unidades;
    QList<RepartoCualidad> reparto;

    bool operator==(const CualidadEntrada &) const = default;
};

// A difference noted on the line against the supplier.
struct DiferenciaEntrada
{
    int concepto = 0;   // Proveedores_Cargos_Conceptos
    Currency unidades;
    Currency costo;
    QString observ;

    bool operator==(const DiferenciaEntrada &) const = default;
};

// A line of a goods receipt, or the line being typed. Units, prices, costs and percents are
// fixed-point amounts. The working rows keep what the user gave and what costing and the
// agreement decided; what the catalogue says of the article (description, accounts, prices,
// stock, controls, kit and size data) and what costing computes again (amounts, tax quota) are
// filled in when the line is shown.
struct LineaEntrada
{
    static QDate sinFecha() { return QDate(1900, 1, 1); }

    int codArticulo = 0;
    int familia = 0;
    QString descripcion;
    int bultos = 0;          // negative on returns
    Currency unidades;       // signed: negative lines are allowed
    Currency peso;           // 0 when typed by hand
    Currency precio;         // unit price in euros
    Currency precioG;        // unit cost
    Currency netoSinImp;     // net cost without tax
    Currency importeCargado; // amount with the invoice's adjustments
    Currency pDescuento;
    Currency descuento;
    Currency importe;        // units x price less the discount
    int impuesto = 0;        // tax type of the article under the warehouse's tax
    Currency cuotaImpuesto;
    QString ctaCompras;
    QString ctaDCompras;
    Currency uxCaja;
    Currency puCompra;       // the article's last purchase price
    Currency pMedio;         // its average cost in the warehouse
    Currency pvp;
    Currency pvpP;           // in the promotion tariff
    Currency stock;
    Currency cpBase;         // base price of the supplier's agreement
    QDate fechaPvp = sinFecha();   // from when the accepted price changes apply
    QString convenio;
    QString convenioProv;
    Currency costoOrigen;    // agreement cost passed on unchanged
    bool etiqueta = true;    // the article's unit of measure prints labels
    Currency costoFra;
    Currency costoFraSinImp;
    Currency costoInv;
    Currency costoInvSinImp;
    Currency valorConvenio1;
    Currency valorConvenio2;
    int tipoReparto = 0;     // distribution template, 0 none
    int convenioLinea = 0;
    QString ean;
    bool controlNSeries = false;
    bool controlCaducidad = false;
    bool controlLotes = false;
    QList<int> almacenesDest;
    QStringList nSeries;
    QList<DiferenciaEntrada> diferencias;
    QList<AtipicoEntrada> atipicos;
    QList<CambioPvpEntrada> cambiosPvp;
    QList<CualidadEntrada> cualidades;
    // The child article the line was converted from to its parent, as its line was before; 0 when
    // the line was not converted.
    int codArticuloHijo = 0;
    QString descripcionHijo;
    Currency puCompraHijo;
    Currency precioGHijo;
    Currency unidadesHijo;
    Currency costoFraHijo;
    Currency costoInvHijo;
    bool despiece = false;
    bool expositor = false;
    int marcaLinea = 0;      // 0 for lines typed by hand
    qint64 marcaLinea2 = 0;
    QString lote;
    QDate caducidad = sinFecha();
    QString tono;
    QString calibre;
    QString ref;             // the supplier's reference of the article
    Currency largo;
    Currency ancho;
    Currency altura;
    bool chequeoManual = false;
    int codPedido = 0;       // supplier order the line came from, 0 none
    int numLineaPedido = 0;  // the order's line it serves
    QDate fechaPedido = sinFecha();
    bool recalcConv = false; // recompute the agreement cost when the line is edited
    // Its cost moved past the company's threshold when it was loaded and no one has looked at its
    // sales prices yet: the grid marks it and the receipt is not confirmed while it is marked.
    bool costeCambiado = false;

    // The line has lot data to keep: a lot, an expiry, a shade or a calibre.
    bool llevaLote() const
    {
        return !lote.isEmpty() || (caducidad.isValid() && caducidad != sinFecha()) || !tono.isEmpty() || !calibre.isEmpty();
    }

    bool operator==(const LineaEntrada &) const = default;
};
