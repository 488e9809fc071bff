/*
 * Reads a company's supplier orders for the receipt screens, and nothing here writes. Cargar and
 * Pendientes select the same CamposPedido columns and turn each row into a PedidoProveedor through
 * pedido(), so a column added to one must reach both the string and that function. Lineas turns an
 * order's lines and their quality breakdowns into receipt lines with two queries, joined in memory
 * by line number. EnEspera looks among working receipts for one that already holds the order.
 * Every query is filtered by the company code the clsEmpresa gives at the time of the call.
 */
#include "receipts/pedidos/PedidosProveedor.h"

#include "components/context/clsEmpresa.h"

#include <QHash>

namespace {

// The orders a list offers: the newest, as many as a user looks through.
constexpr int PedidosRecientes = 500;

// Pendiente is worked out in the query: it is true when at least one line has ordered more units
// than it has received, so an order whose lines are all fully received, or that has no lines,
// reads as not pending.
const QString CamposPedido = QStringLiteral(
    "p.Codigo, p.Fecha, p.Cod_Almacen, p.Cod_Proveedor, p.TipoDivisa, p.Contravalor,"
    " EXISTS (SELECT 1 FROM Pedidos_Proveedores_Lineas l WHERE l.Cod_Empresa = p.Cod_Empresa AND l.Codigo = p.Codigo"
    " AND l.Unidades > l.UnidadesRcv) AS Pendiente");

// Reads by column name, so the row must carry every CamposPedido alias.
PedidoProveedor pedido(const ResultSet &fila)
{
    return {.codigo = fila.integer(QStringLiteral("Codigo")),
            .fecha = fila.date(QStringLiteral("Fecha")),
            .almacen = fila.integer(QStringLiteral("Cod_Almacen")),
            .proveedor = fila.integer(QStringLiteral("Cod_Proveedor")),
            .tipoDivisa = fila.integer(QStringLiteral("TipoDivisa")),
            .contravalor = fila.money(QStringLiteral("Contravalor")),
            .pendiente = fila.flag(QStringLiteral("Pendiente"))};
}

} // namespace

PedidosProveedor::PedidosProveedor(Connection conexion, const clsEmpresa &empresa) : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

std::optional<PedidoProveedor> PedidosProveedor::Cargar(int codigo) const
{
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT %1 FROM Pedidos_Proveedores p WHERE p.Cod_Empresa = ? AND p.Codigo = ?").arg(CamposPedido),
                                      {m_empresa.Codigo(), codigo});
    if (!fila.next())
        return std::nullopt;
    return pedido(fila);
}

// MIN picks the lowest code when several working receipts hold the order; with none the aggregate
// comes back NULL, which becomes std::nullopt. The receipt named by clave is left out so that it
// does not find itself. An order counts as held when it is on the receipt's header or on any of
// its lines.
std::optional<int> PedidosProveedor::EnEspera(int pedido, const ClaveEntrada &clave) const
{
    const QVariant codigo = m_conexion.scalar(
        QStringLiteral("SELECT MIN(e.Codigo) FROM Entradas_Temporal e WHERE e.Cod_Empresa = ? AND e.Cod_Ejercicio = ? AND e.Cod_Almacen = ?"
                       " AND e.Codigo <> ? AND (e.Cod_Pedido = ? OR EXISTS (SELECT 1 FROM Entradas_Lineas_Temporal l"
                       " WHERE l.Cod_Empresa = e.Cod_Empresa AND l.Cod_Ejercicio = e.Cod_Ejercicio AND l.Cod_Almacen = e.Cod_Almacen"
                       " AND l.Codigo = e.Codigo AND l.Cod_Pedido = ?))"),
        {clave.empresa, clave.ejercicio, clave.almacen, clave.codigo, pedido, pedido});
    if (codigo.isNull())
        return std::nullopt;
    return codigo.toInt();
}

QList<LineaEntrada> PedidosProveedor::Lineas(const PedidoProveedor &pedido, bool devolucion) const
{
    // Goods coming in bring what is pending; goods going back return what was received.
    const QString unidades = devolucion ? QStringLiteral("UnidadesRcv") : QStringLiteral("Unidades - UnidadesRcv");
    // The %1 expression is put both in the selected Pendientes and in the WHERE, so lines with
    // nothing left (goods coming in) or nothing received (a return) are skipped. For 10 ordered
    // and 4 received, goods coming in bring 6 and a return brings 4, signed below as -4.
    ResultSet fila = m_conexion.query(
        QStringLiteral("SELECT Num_Linea, Cod_Articulo, Descripcion, Ref, Bultos, %1 AS Pendientes, CNetoCImp, CNetoSImp, CFraCImp,"
                       " CFraSImp, CInvCImp, CInvSImp, TipoImpuesto, CPBase, Convenio FROM Pedidos_Proveedores_Lineas"
                       " WHERE Cod_Empresa = ? AND Codigo = ? AND %1 > 0 ORDER BY Num_Linea")
            .arg(unidades),
        {m_empresa.Codigo(), pedido.codigo});
    QList<LineaEntrada> lineas;
    // Maps each order line number to its index in lineas, so that the quality rows of the second
    // query can find their line.
    QHash<int, qsizetype> porLineaPedido;
    // A return negates packages and units, here and in the qualities, while every cost stays as
    // stored.
    const int signo = devolucion ? -1 : 1;
    while (fila.next()) {
        LineaEntrada linea;
        linea.codArticulo = fila.integer(QStringLiteral("Cod_Articulo"));
        linea.descripcion = fila.text(QStringLiteral("Descripcion"));
        linea.ref = fila.text(QStringLiteral("Ref"));
        linea.bultos = fila.integer(QStringLiteral("Bultos")) * signo;
        linea.unidades = fila.money(QStringLiteral("Pendientes")) * signo;
        // Both precio and precioG start from the agreed net cost with tax.
        linea.precio = linea.precioG = fila.money(QStringLiteral("CNetoCImp"));
        linea.netoSinImp = fila.money(QStringLiteral("CNetoSImp"));
        linea.costoFra = fila.money(QStringLiteral("CFraCImp"));
        linea.costoFraSinImp = fila.money(QStringLiteral("CFraSImp"));
        linea.costoInv = fila.money(QStringLiteral("CInvCImp"));
        linea.costoInvSinImp = fila.money(QStringLiteral("CInvSImp"));
        linea.impuesto = fila.integer(QStringLiteral("TipoImpuesto"));
        linea.cpBase = fila.money(QStringLiteral("CPBase"));
        linea.convenio = fila.text(QStringLiteral("Convenio"));
        linea.codPedido = pedido.codigo;
        linea.numLineaPedido = fila.integer(QStringLiteral("Num_Linea"));
        linea.fechaPedido = pedido.fecha;
        porLineaPedido.insert(linea.numLineaPedido, lineas.size());
        lineas << linea;
    }
    ResultSet cualidades = m_conexion.query(
        QStringLiteral("SELECT Num_Linea, CualidadX, CualidadY, %1 AS Pendientes FROM Pedidos_Proveedores_Cualidades"
                       " WHERE Cod_Empresa = ? AND Codigo = ? AND %1 > 0 ORDER BY Num_Linea, CualidadX, CualidadY")
            .arg(unidades),
        {m_empresa.Codigo(), pedido.codigo});
    // A quality row whose line was left out above, because the line itself had nothing left by
    // this measure, finds no entry in porLineaPedido and is dropped.
    while (cualidades.next()) {
        const auto posicion = porLineaPedido.constFind(cualidades.integer(QStringLiteral("Num_Linea")));
        if (posicion != porLineaPedido.cend())
            lineas[*posicion].cualidades << CualidadEntrada{cualidades.integer(QStringLiteral("CualidadX")),
                                                            cualidades.integer(QStringLiteral("CualidadY")),
                                                            cualidades.money(QStringLiteral("Pendientes")) * signo,
                                                            {}};
    }
    return lineas;
}

QList<PedidoProveedor> PedidosProveedor::Pendientes() const
{
    // The dialect's limit clause takes PedidosRecientes as its bound parameter, so at most the 500
    // newest open (Cerrado = 0) orders are read. Those with nothing pending are then filtered out
    // in the loop, which can leave fewer than 500.
    ResultSet filas = m_conexion.query(QStringLiteral("SELECT %1 FROM Pedidos_Proveedores p WHERE p.Cod_Empresa = ? AND p.Cerrado = 0"
                                                      " ORDER BY p.Fecha DESC, p.Codigo DESC %2")
                                           .arg(CamposPedido, m_conexion.dialect().limit()),
                                       {m_empresa.Codigo(), PedidosRecientes});
    QList<PedidoProveedor> pedidos;
    while (filas.next())
        if (filas.flag(QStringLiteral("Pendiente")))
            pedidos << pedido(filas);
    return pedidos;
}
