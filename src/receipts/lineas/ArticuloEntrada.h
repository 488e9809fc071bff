#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"
#include "receipts/documento/ClaveEntrada.h"

#include <QHash>
#include <QString>

#include <optional>

class clsEmpresa;
struct DatosAlmacenEntrada;

// What a receipt line needs of its article, read in one statement: the catalogue's data, the tax
// type the warehouse applies, its stock and costs there, its prices in the warehouse's two tariffs,
// its main bar code and this supplier's reference.
struct DatosArticuloEntrada
{
    int codigo = 0;
    QString descripcion;
    int familia = 0;
    Currency unidadesPorCaja;
    bool controlLotes = false;
    bool controlCaducidad = false;
    bool controlSeries = false;
    bool cualidades = false;            // has both quality dimensions
    bool soloProveedorPrincipal = false;
    int tipoImpuesto = 0;               // of the warehouse's tax
    Currency stock;                     // in the warehouse; 0 when it never had the article
    Currency ultimoPrecioCompra;
    Currency precioMedio;
    Currency pvp;                       // the warehouse's tariff
    Currency pvpPromocion;              // its promotion tariff
    QString ean;
    QString referencia;                 // this supplier's; the principal one first
    bool relacionado = false;           // the supplier has a reference of it
    bool referenciaPrincipal = false;
};

class ArticuloEntrada
{
public:
    ArticuloEntrada(Connection conexion, const clsEmpresa &empresa);

    // Nothing for an article the company does not have.
    std::optional<DatosArticuloEntrada> Cargar(int articulo, int proveedor, const DatosAlmacenEntrada &almacen) const;

    // The articles given, by code, in one statement.
    QHash<int, DatosArticuloEntrada> Cargar(const QList<int> &articulos, int proveedor, const DatosAlmacenEntrada &almacen) const;
    // Every article on the receipt's working lines, by code: what a resumed receipt's lines show.
    QHash<int, DatosArticuloEntrada> CargarDeEntrada(const ClaveEntrada &clave, int proveedor, const DatosAlmacenEntrada &almacen) const;

private:
    QList<DatosArticuloEntrada> consultar(const QString &filtro, const QVariantList &valoresFiltro, int proveedor,
                                          const DatosAlmacenEntrada &almacen) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
