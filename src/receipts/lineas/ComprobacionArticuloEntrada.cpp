/*
 * Checks an article against the company's rules at the two moments a receipt line needs it,
 * answering the first warning that applies or nothing. Each check reads company parameters and
 * queries the held connection. Article tables are keyed by EmpresaArticulos and warehouse tables
 * by the company's Codigo. The order of the checks decides which message the user sees when
 * several apply.
 */
#include "receipts/lineas/ComprobacionArticuloEntrada.h"

#include "components/context/clsEmpresa.h"

namespace {

// The title shared by every warning of both checks.
const QString atencion = QStringLiteral("¡ Atención !");

} // namespace

ComprobacionArticuloEntrada::ComprobacionArticuloEntrada(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

std::optional<ComprobacionArticuloEntrada::Aviso> ComprobacionArticuloEntrada::AlBuscar(int articulo, int proveedor, int almacen) const
{
    const int empresaArticulos = m_empresa.EmpresaArticulos();
    // Only with PedProv_NoPermitirSinAsoc set: any Articulos_Ref row for the article and supplier
    // is enough, whatever Principal holds.
    if (m_empresa.Parametro(QStringLiteral("PedProv_NoPermitirSinAsoc")).toBool()
        && !m_conexion
                .query(QStringLiteral("SELECT Principal FROM Articulos_Ref WHERE Cod_Empresa = ? AND Cod_Articulo = ? AND Cod_Prov = ?"),
                       {empresaArticulos, articulo, proveedor})
                .next())
        return Aviso{QStringLiteral("Este artículo no está relacionado con este proveedor."), atencion};
    // Without ProhibirSinPVP_Compras the supplier check is the only one made.
    if (!m_empresa.Parametro(QStringLiteral("ProhibirSinPVP_Compras")).toBool())
        return std::nullopt;
    // Counts the article's tariff rows with a non-zero sales price among the warehouse's regular
    // and promotional tariffs.
    ResultSet almacenes = m_conexion.query(
        QStringLiteral("SELECT a.Nombre, (SELECT COUNT(*) FROM Articulos_Tarifas t WHERE t.Cod_Empresa = ? AND t.Cod_Articulo = ?"
                       " AND t.Cod_Tarifa IN (a.Tarifa, a.TarifaProm) AND t.Pvp <> 0) AS Precios"
                       " FROM Almacenes a WHERE a.Cod_Empresa = ? AND a.Codigo = ?"),
        {empresaArticulos, articulo, m_empresa.Codigo(), almacen});
    // A warehouse code with no row gives no warning; only a found warehouse whose tariffs have no
    // price is refused.
    if (almacenes.next() && almacenes.integer(QStringLiteral("Precios")) == 0)
        return Aviso{QStringLiteral("Este artículo no tiene precio definido para las tarifas del almacén %1 - %2.")
                         .arg(almacen)
                         .arg(almacenes.text(QStringLiteral("Nombre"))),
                     atencion};
    return std::nullopt;
}

std::optional<ComprobacionArticuloEntrada::Aviso> ComprobacionArticuloEntrada::AlConfirmar(int articulo, int almacen, Currency unidades,
                                                                                            bool controlaSeries) const
{
    ResultSet articuloAlmacen = m_conexion.query(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM Articulos_Kit2 WHERE Cod_Empresa = ? AND Cod_Principal = ?) AS Kit,"
                       " (SELECT COUNT(*) FROM Almacen_Articulos WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ?"
                       " AND Bloqueo <> 0) AS Bloqueado"),
        {m_empresa.EmpresaArticulos(), articulo, m_empresa.Codigo(), almacen, articulo});
    // The select has only subqueries and no FROM, so it yields a single row, which next() moves
    // onto.
    articuloAlmacen.next();
    if (articuloAlmacen.integer(QStringLiteral("Kit")) > 0)
        return Aviso{QStringLiteral("No está permitido hacer entradas a kit de artículos"), atencion};
    // Blocked stock only stops positive units, so a return (negative units) of a blocked article
    // passes.
    if (unidades > Currency() && articuloAlmacen.integer(QStringLiteral("Bloqueado")) > 0)
        return Aviso{QStringLiteral("No está permitido hacer entradas de artículos bloqueados.\r\nRevise surtido."), atencion};
    // Zero units are refused unless ComprasPermitirArticulosUnidadesCero is set.
    if (unidades.isZero() && !m_empresa.Parametro(QStringLiteral("ComprasPermitirArticulosUnidadesCero")).toBool())
        return Aviso{QStringLiteral("La línea no tiene unidades."), atencion};
    // Serial control needs whole units: 2.5 rounds to a different value and is refused, while -2
    // passes.
    if (controlaSeries && unidades.round(0) != unidades)
        return Aviso{QStringLiteral("No puede controlar los números de serie de cantidades no enteras"), atencion};
    return std::nullopt;
}
