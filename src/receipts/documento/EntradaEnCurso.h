#pragma once

#include "platform/database/Connection.h"
#include "receipts/cabecera/AlmacenEntrada.h"
#include "receipts/cabecera/ProveedorEntrada.h"
#include "receipts/cabecera/ValidacionCabeceraEntrada.h"
#include "receipts/costes/TablaImpuestosEntrada.h"
#include "receipts/documento/DocumentoEntrada.h"
#include "receipts/documento/TablasEntrada.h"
#include "receipts/lineas/ArticuloEntrada.h"
#include "receipts/lineas/ComprobacionArticuloEntrada.h"
#include "receipts/lineas/SeriesEntrada.h"
#include "receipts/pedidos/PedidosProveedor.h"
#include "sales/lineas/ExistenciasLinea.h"

class DialogService;
class SelectoresEntrada;
class clsEmpresa;

// What the entry row holds when its line is confirmed, as typed.
struct LineaTecleada
{
    QString cajas;
    QString unidades;
    QString precio;
    QString descuento;
    bool precioGrande = false;   // "G" was pressed in the price

    bool operator==(const LineaTecleada &) const = default;
};

// The goods receipt the receipt window works on: its header, the supplier and warehouse taken, the
// article of the line being typed, and every line, kept in the working tables as it is confirmed.
// Messages go through the dialog service; each step answers what the window needs to go on.
class EntradaEnCurso
{
public:
    // The outcome of confirming a line: stored, or not, with the control that takes the focus.
    struct Paso
    {
        bool guardada = false;
        QString campo;
    };

    EntradaEnCurso(Connection conexion, const clsEmpresa &empresa, int usuario, DialogService &dialogos, SelectoresEntrada &selectores);

    const DocumentoEntrada &Documento() const { return m_documento; }
    // The receipt has lines: it is on the working tables and Salir holds it.
    bool EnCurso() const { return !m_documento.lineas.isEmpty(); }
    // Takes the header as the window shows it, and keeps it on the working tables once the receipt
    // has lines; its supplier, warehouse, operation and currency then stay those its lines were
    // typed with. False after a message when it could not be kept.
    bool TomarCabecera(const DocumentoEntrada &cabecera);

    // A supplier the user may buy from, that exists and is not blocked; false empties the field,
    // silently for a supplier restricted to other users' groups. 0 clears it.
    bool TomarProveedor(int codigo);
    const std::optional<DatosProveedorEntrada> &Proveedor() const { return m_proveedor; }
    // A warehouse of the company that is not blocked; 0 clears it.
    bool TomarAlmacen(int codigo);
    const std::optional<DatosAlmacenEntrada> &Almacen() const { return m_almacen; }
    // The tax regime, once supplier and warehouse are known; 0 before.
    int Regimen() const;

    // Looks the article up by code, bar code or this supplier's reference and checks it may come
    // in; false (after saying why) leaves no article.
    bool BuscarArticulo(const QString &texto);
    const std::optional<DatosArticuloEntrada> &Articulo() const { return m_articulo; }
    // For an article kept by qualities: the units of the combinations chosen when it was looked up,
    // which are the line's units.
    std::optional<Currency> UnidadesCualidades() const;
    // Forgets the article and leaves the line being changed, if any.
    void LimpiarLinea();

    // Confirms the entry row as a new line or as the line being changed: the header must pass its
    // check on the first line; lot and serial dialogs are opened as the article asks.
    Paso ConfirmarLinea(const CabeceraTecleada &cabecera, const LineaTecleada &tecleada);
    // Starts changing line numLinea: its article is loaded and the entry row takes these values.
    std::optional<LineaTecleada> ModificarLinea(int numLinea);
    // The line being changed, 0 when a new one is typed.
    int LineaModificada() const { return m_modificando; }
    bool EliminarLinea(int numLinea);
    // Fills a receipt without lines from supplier orders of one warehouse and supplier: what each
    // still expects (what it received, for a return), at its agreed costs. Lines whose cost moved
    // past the company's threshold are marked, and the user is told. False after saying why.
    bool CargarPedidos(const QList<int> &pedidos);
    // The orders loaded, for the header to list.
    const QList<int> &Pedidos() const { return m_pedidos; }
    // The user has looked at the line whose cost moved: it no longer holds the receipt back.
    void QuitarMarca(int numLinea);

    // Changes the sign of the boxes, units and amounts of every line, all kept at once.
    bool InvertirUnidades();

    // The receipt's taxes by type, as its lines were last costed.
    const TablaImpuestosEntrada &Impuestos() const { return m_impuestos; }
    // Confirms the receipt: its checks in their order, then the posting; a new receipt starts.
    // The stored receipt's key, or nothing after the message that says why.
    std::optional<ClaveEntrada> Confirmar();

    // Puts the receipt on hold and starts a new one.
    bool Espera();
    // What the user is asked before Cancelar: a receipt taken up from hold is named.
    QString PreguntaCancelar() const;
    // Drops the receipt and its working rows and starts a new one.
    bool Cancelar();
    // The company's held receipts, for the user to take one up.
    QList<ResumenEntrada> EnEspera() const;
    // The company's newest stored receipts, for the user to change one.
    QList<ResumenEntrada> Confirmadas() const;
    // Takes up a held receipt of the company; false after saying why.
    bool Reanudar(const ClaveEntrada &clave);
    // Takes up a stored receipt to change it: it is typed on as a working receipt, and confirming
    // it replaces the stored one under its key, moving the warehouse by the difference.
    bool Modificar(const ClaveEntrada &almacenada);
    // The stored receipt being changed, if any.
    const std::optional<ClaveEntrada> &Almacenada() const { return m_almacenada; }
    // A new receipt for the warehouse given (the company's own when the office is not central).
    void Nueva(int almacen);

private:
    void completar(LineaEntrada &linea, const DatosArticuloEntrada &articulo) const;
    // Every line's charged amount, tax and unit cost, and the receipt's taxes, for its header as it
    // stands; forced, the header amount becomes the sum of the lines.
    void costear(DocumentoEntrada &documento, bool forzado);
    // The rate of each tax type under the warehouse's tax.
    QHash<int, Currency> porcentajes() const;
    std::optional<LoteEntrada> pedirLote(const LineaEntrada &linea);
    std::optional<QStringList> pedirSeries(const LineaEntrada &linea);
    bool pedirCualidades();
    // Makes leido, read from its rows, the receipt in progress, with its supplier, warehouse,
    // the catalogue's data of its articles and its costs.
    bool tomar(DocumentoEntrada leido);
    bool avisar(const QString &mensaje, const QString &titulo);
    bool devolucion() const { return m_documento.tipo == TipoEntrada::Devolucion; }

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    int m_usuario;
    DialogService &m_dialogos;
    SelectoresEntrada &m_selectores;
    TablasEntrada m_tablas;
    ProveedorEntrada m_proveedores;
    AlmacenEntrada m_almacenes;
    ArticuloEntrada m_articulos;
    ComprobacionArticuloEntrada m_comprobacion;
    SeriesEntrada m_series;
    ExistenciasLinea m_existencias;
    DocumentoEntrada m_documento;
    std::optional<DatosProveedorEntrada> m_proveedor;
    std::optional<DatosAlmacenEntrada> m_almacen;
    std::optional<DatosArticuloEntrada> m_articulo;
    QList<CualidadEntrada> m_cualidades;   // of the article being entered
    int m_modificando = 0;
    bool m_reanudada = false;   // taken up from hold
    std::optional<ClaveEntrada> m_almacenada;   // the stored receipt being changed
    QList<int> m_pedidos;
    TablaImpuestosEntrada m_impuestos;
};
