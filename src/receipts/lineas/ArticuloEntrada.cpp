/*
 * Reads what receipt lines need of their articles through one statement builder, consultar, which
 * the three public loaders call with different WHERE filters: one code, a list of codes, or the
 * codes on a receipt's working lines. Each row takes the article from the catalogue, left-joins
 * the warehouse's stock row, and uses subqueries for the two tariff prices, the main bar code and
 * the supplier's reference and whether it is the principal one. The connection is held by value
 * and the company by reference, so the company must outlive this loader.
 */
#include "receipts/lineas/ArticuloEntrada.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/Marcadores.h"
#include "receipts/cabecera/AlmacenEntrada.h"

// The company is kept by reference, not copied; the connection is moved in.
ArticuloEntrada::ArticuloEntrada(Connection conexion, const clsEmpresa &empresa) : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

std::optional<DatosArticuloEntrada> ArticuloEntrada::Cargar(int articulo, int proveedor, const DatosAlmacenEntrada &almacen) const
{
    const QList<DatosArticuloEntrada> articulos =
        consultar(QStringLiteral("a.Codigo = ?"), {articulo}, proveedor, almacen);
    // The first row read, or nothing when no row matched.
    return articulos.isEmpty() ? std::nullopt : std::optional(articulos.first());
}

QHash<int, DatosArticuloEntrada> ArticuloEntrada::Cargar(const QList<int> &articulos, int proveedor, const DatosAlmacenEntrada &almacen) const
{
    QHash<int, DatosArticuloEntrada> cargados;
    // Returns early so that no statement is run with an empty IN list.
    if (articulos.isEmpty())
        return cargados;
    QVariantList codigos;
    for (int articulo : articulos)
        codigos << articulo;
    // The codes are bound in list order after consultar's own values; results are keyed by code,
    // so a code given twice appears once.
    for (const DatosArticuloEntrada &datos : consultar(QStringLiteral("a.Codigo IN (%1)").arg(marcadores(codigos.size())), codigos, proveedor, almacen))
        cargados.insert(datos.codigo, datos);
    return cargados;
}

QHash<int, DatosArticuloEntrada> ArticuloEntrada::CargarDeEntrada(const ClaveEntrada &clave, int proveedor,
                                                                  const DatosAlmacenEntrada &almacen) const
{
    QHash<int, DatosArticuloEntrada> articulos;
    // The subquery picks the codes on the receipt's working lines, so an article on several lines
    // is read and returned once; the filter binds the key's company, year, warehouse and number in
    // that order.
    for (const DatosArticuloEntrada &datos :
         consultar(QStringLiteral("a.Codigo IN (SELECT l.Cod_Articulo FROM Entradas_Lineas_Temporal l WHERE l.Cod_Empresa = ?"
                                  " AND l.Cod_Ejercicio = ? AND l.Cod_Almacen = ? AND l.Codigo = ?)"),
                   {clave.empresa, clave.ejercicio, clave.almacen, clave.codigo}, proveedor, almacen))
        articulos.insert(datos.codigo, datos);
    return articulos;
}

QList<DatosArticuloEntrada> ArticuloEntrada::consultar(const QString &filtro, const QVariantList &valoresFiltro, int proveedor,
                                                       const DatosAlmacenEntrada &almacen) const
{
    // Articles are read under the company EmpresaArticulos gives, while stock rows use the
    // company's own code.
    const int empresaArticulos = m_empresa.EmpresaArticulos();
    // Placed twice through %1, each copy with its own placeholder: the first bound to the
    // warehouse's tariff, the second to its promotion tariff.
    const QString precio = QStringLiteral("(SELECT t.Pvp FROM Articulos_Tarifas t WHERE t.Cod_Empresa = a.Cod_Empresa AND t.Cod_Tarifa = ?"
                                          " AND t.Cod_Articulo = a.Codigo)");
    // The bound values follow the placeholders in text order: the two tariffs, the supplier for
    // Ref, 1 for the dialect's limit fragment, the supplier again for Principal, the company and
    // warehouse for the stock join, the article company, then the filter's values. Ref orders
    // principal references first, then by Ref, and keeps one row. The three strings go through a
    // single arg call, so a % inside the filter text is not substituted again.
    ResultSet fila = m_conexion.query(
        QStringLiteral("SELECT a.Codigo, a.Descripcion, a.Familia_1, a.UxCaja, a.Control_Lotes, a.Control_Caducidad, a.Control_NSeries,"
                       " a.CualidadX, a.CualidadY, a.BloqueoCompraProvNoPrincipal, a.TipoImpuesto, a.TipoImpuesto2,"
                       " s.Stock_Actual, s.PU_Compra, s.P_Medio, %1 AS Pvp, %1 AS PvpP,"
                       " (SELECT MIN(b.Cod_Barras) FROM Articulos_CBarras b WHERE b.Cod_Empresa = a.Cod_Empresa"
                       " AND b.Cod_Articulo = a.Codigo AND b.Principal <> 0) AS Ean,"
                       " (SELECT r.Ref FROM Articulos_Ref r WHERE r.Cod_Empresa = a.Cod_Empresa AND r.Cod_Articulo = a.Codigo"
                       " AND r.Cod_Prov = ? ORDER BY r.Principal DESC, r.Ref %2) AS Ref,"
                       " (SELECT MAX(r.Principal) FROM Articulos_Ref r WHERE r.Cod_Empresa = a.Cod_Empresa AND r.Cod_Articulo = a.Codigo"
                       " AND r.Cod_Prov = ?) AS Principal"
                       " FROM Articulos a LEFT JOIN Almacen_Articulos s ON s.Cod_Empresa = ? AND s.Cod_Almacen = ? AND s.Cod_Articulo = a.Codigo"
                       " WHERE a.Cod_Empresa = ? AND %3")
            .arg(precio, m_conexion.dialect().limit(), filtro),
        QVariantList{almacen.tarifa, almacen.tarifaPromocion, proveedor, 1, proveedor, m_empresa.Codigo(), almacen.codigo, empresaArticulos}
            + valoresFiltro);
    QList<DatosArticuloEntrada> articulos;
    while (fila.next())
        articulos.append(DatosArticuloEntrada{
        .codigo = fila.integer(QStringLiteral("Codigo")),
        .descripcion = fila.text(QStringLiteral("Descripcion")),
        .familia = fila.integer(QStringLiteral("Familia_1")),
        .unidadesPorCaja = fila.money(QStringLiteral("UxCaja")),
        .controlLotes = fila.flag(QStringLiteral("Control_Lotes")),
        .controlCaducidad = fila.flag(QStringLiteral("Control_Caducidad")),
        .controlSeries = fila.flag(QStringLiteral("Control_NSeries")),
        .cualidades = fila.integer(QStringLiteral("CualidadX")) != 0 && fila.integer(QStringLiteral("CualidadY")) != 0,
        .soloProveedorPrincipal = fila.flag(QStringLiteral("BloqueoCompraProvNoPrincipal")),
        .tipoImpuesto = fila.integer(almacen.iva ? QStringLiteral("TipoImpuesto2") : QStringLiteral("TipoImpuesto")),
        .stock = fila.money(QStringLiteral("Stock_Actual")),
        .ultimoPrecioCompra = fila.money(QStringLiteral("PU_Compra")),
        .precioMedio = fila.money(QStringLiteral("P_Medio")),
        .pvp = fila.money(QStringLiteral("Pvp")),
        .pvpPromocion = fila.money(QStringLiteral("PvpP")),
        .ean = fila.text(QStringLiteral("Ean")),
        .referencia = fila.text(QStringLiteral("Ref")),
        .relacionado = !fila.isNull(QStringLiteral("Principal")),
        .referenciaPrincipal = fila.flag(QStringLiteral("Principal")),
    });
    return articulos;
}
