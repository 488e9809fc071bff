#pragma once

#include "components/catalogue/FichaCatalogo.h"
#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

class clsEmpresa;

// An article as sales and receipts use it.
struct Articulo
{
    int codigo = 0;
    QString descripcion;
    QString descTicket;
    int familia1 = 0, familia2 = 0, familia3 = 0;
    int marca = 0;
    int unidadMedida = 0;
    int tipoImpuesto = 0;    // under IGIC
    int tipoImpuesto2 = 0;   // under IVA
    QString ctaVentas, ctaDVentas, ctaCompras, ctaDCompras;
    Currency puCompra;       // last purchase price
    Currency dfPuCompra;     // last net invoice price
    Currency pvpMinimo;
    Currency uxCaja;         // units per box; 0 = not sold by the box
    Currency uxPack;
    bool cajasIndependientes = false;
    Currency medida1, medida2, medida3, peso;
    Currency raee, ecoraee;
    int puntos = 0;
    bool controlLotes = false, controlCaducidad = false, controlNSeries = false;
    bool sinControlUbicacion = false;
    int cualidadX = 0, cualidadY = 0;
    bool bajoPedido = false;   // made to order
    bool bloqueado = false, bloqueadoVenta = false, bloqueadoCompra = false;
    QString mensajeBloqueo;
    int motivoBaja = 0;
    int padreVenta = 0;
    bool bloqueoCompraProvNoPrincipal = false;
    int cambioPvpProv = 0;
    int articuloAsociado = 0;
    bool esKit = false;          // heads a sales kit
    bool esKitDespiece = false;  // heads a breakdown kit
    bool esKitExpositor = false; // heads a display kit
    QString codigoBarras;        // the principal bar code, "" when none

    bool tieneCualidades() const { return cualidadX > 0 && cualidadY > 0; }
    // Tax type that applies in a warehouse of the given tax (0 IGIC, otherwise IVA).
    int tipoImpuestoAplicado(int impuestoAlmacen) const { return impuestoAlmacen == 0 ? tipoImpuesto : tipoImpuesto2; }
    // Units of boxes plus loose units, when the article is sold by the box.
    Currency unidades(int cajas, Currency sueltas) const;
};

struct LineaKit
{
    int articulo = 0;
    QString descripcion;
    Currency unidades;   // per unit of the kit
};

// The article catalogue: loads an article of the articles company by code, bar code or supplier
// reference, and lists a kit's components. One statement per load.
class clsArticulos : public FichaCatalogo<Articulo>
{
public:
    clsArticulos(Connection conexion, const clsEmpresa &empresa);

    bool Cargar(int codigo);
    bool CargarCodigoBarras(const QString &codigoBarras);
    bool CargarReferencia(int proveedor, const QString &referencia);

    // Components of a sales kit, by article code; empty for an article that heads no kit,
    // nothing when the read failed (ultimoError() says why).
    std::optional<QList<LineaKit>> Componentes(int kit) const;

private:
    std::optional<Articulo> leer(const QString &condicion, const QVariantList &parametros) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
