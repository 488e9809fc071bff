#pragma once

#include "platform/database/Connection.h"
#include "receipts/cabecera/AlmacenEntrada.h"
#include "receipts/cabecera/ProveedorEntrada.h"
#include "receipts/documento/DocumentoEntrada.h"

#include <QHash>

#include <functional>

class DialogService;
class clsEmpresa;

// The checks a receipt passes before it is posted (F9), in their fixed order: each may stop it
// with a message, or ask, and No stops it. They run on the receipt as it is; the costing check
// costs it again, and turning child articles into their parents changes its lines and stops for
// the user to review them.
class ConfirmacionEntrada
{
public:
    // What the window knows beyond the receipt.
    struct Contexto
    {
        DatosProveedorEntrada proveedor;
        DatosAlmacenEntrada almacen;
        int usuario = 0;
        bool modificando = false;   // a stored receipt being changed
        // Costs every line again, the header amount becoming the sum of the lines.
        std::function<void(DocumentoEntrada &)> recalcularCostos;
        // Keeps every line in the working tables; false after its message.
        std::function<bool(DocumentoEntrada &)> guardarLineas;
    };

    ConfirmacionEntrada(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos);

    // False when a check stopped; a failed read of the database is said and stops too.
    bool Comprobar(DocumentoEntrada &documento, const Contexto &contexto);

private:
    // What the checks need to know of each article of the receipt, read in one statement.
    struct Articulo
    {
        QString descripcion;
        bool relacionado = false;        // the supplier has a reference of it
        bool referenciaPrincipal = false;
        bool soloProveedorPrincipal = false;
        bool inventariado = false;       // it or a component was counted on or after the receipt date
        bool kit = false;                // heads a sales kit
        bool expositor = false;          // heads a display kit
        bool hijo = false;               // sold through a parent article
        int padre = 0;
        Currency unidadesPadre;          // of the child in one parent
        bool fueraSurtido = false;       // blocked in the warehouse
        bool deBaja = false;
        bool deAlmacen = false;          // replenished by the warehouse
    };
    using Comprobacion = bool (ConfirmacionEntrada::*)(DocumentoEntrada &, const Contexto &);
    // The checks in the order they run.
    static const QList<Comprobacion> &orden();

    bool reparto(DocumentoEntrada &d, const Contexto &c);
    bool mesCerrado(DocumentoEntrada &d, const Contexto &c);
    bool gastos(DocumentoEntrada &d, const Contexto &c);
    bool costesSinRevisar(DocumentoEntrada &d, const Contexto &c);
    bool proveedorPermitido(DocumentoEntrada &d, const Contexto &c);
    bool dua(DocumentoEntrada &d, const Contexto &c);
    bool costes(DocumentoEntrada &d, const Contexto &c);
    bool datos(DocumentoEntrada &d, const Contexto &c);
    bool referencias(DocumentoEntrada &d, const Contexto &c);
    bool documentoProveedor(DocumentoEntrada &d, const Contexto &c);
    bool inventario(DocumentoEntrada &d, const Contexto &c);
    bool kits(DocumentoEntrada &d, const Contexto &c);
    bool expositores(DocumentoEntrada &d, const Contexto &c);
    bool hijos(DocumentoEntrada &d, const Contexto &c);
    bool surtido(DocumentoEntrada &d, const Contexto &c);
    bool bajas(DocumentoEntrada &d, const Contexto &c);
    bool articulosDeAlmacen(DocumentoEntrada &d, const Contexto &c);
    bool referenciaPrincipal(DocumentoEntrada &d, const Contexto &c);
    bool contabilidad(DocumentoEntrada &d, const Contexto &c);

    void leerArticulos(const DocumentoEntrada &d, const Contexto &c);
    // Whether any article of the receipt is as condicion says.
    bool alguno(const DocumentoEntrada &d, const std::function<bool(const Articulo &)> &condicion) const;
    bool avisar(const QString &texto, const QString &titulo);
    bool preguntar(const QString &texto, const QString &titulo);
    bool parametro(const char *nombre) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
    QHash<int, Articulo> m_articulos;
};
