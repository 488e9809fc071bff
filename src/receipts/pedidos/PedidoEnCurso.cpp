/*
 * Builds a supplier order in memory and stores it, or loads a stored one to look at. setCabecera
 * sets supplier, warehouse and date; Anadir and Quitar edit the lines only while no stored code is
 * held; Grabar checks header and lines and writes everything in one transaction, returning the new
 * code or 0. Leer loads a stored order and holds its code, which blocks edits and saving until
 * Nuevo. Every refusal is shown through the dialog service.
 */
#include "receipts/pedidos/PedidoEnCurso.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"

namespace {

const QString Atencion = QStringLiteral("¡ Atención !");
// Limits in whole units; they are compared as Currency after multiplying by Currency::Scale.
constexpr int MaxUnidades = 999999;
constexpr int MaxCoste = 99999999;

// Empty or blank text reads as zero; any other text goes through LeerNumeroExacto as it is.
std::optional<Currency> leer(const QString &texto)
{
    return texto.trimmed().isEmpty() ? std::optional(Currency()) : clsUtilidades::LeerNumeroExacto(texto);
}

} // namespace

PedidoEnCurso::PedidoEnCurso(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_dialogos(dialogos)
{
}

// Only stored here; Grabar checks supplier, warehouse and date.
void PedidoEnCurso::setCabecera(int proveedor, int almacen, const QDate &fecha)
{
    m_proveedor = proveedor;
    m_almacen = almacen;
    m_fecha = fecha;
}

bool PedidoEnCurso::Anadir(const QString &articuloTexto, const QString &unidadesTexto, const QString &costeTexto)
{
    // A loaded order cannot take new lines.
    if (m_codigo != 0)
        return avisar(QStringLiteral("El pedido %1 ya está grabado: sus líneas no cambian aquí.").arg(m_codigo));
    bool esCodigo = false;
    // When the text is not an integer, the query looks up code -1 in its place.
    const int articulo = articuloTexto.trimmed().toInt(&esCodigo);
    // The warehouse's tax type comes from a subquery keyed by the company's Codigo, while the
    // article is keyed by EmpresaArticulos.
    ResultSet fila = m_conexion.query(
        QStringLiteral("SELECT a.Descripcion, a.TipoImpuesto, a.TipoImpuesto2, (SELECT w.TipoImpuesto FROM Almacenes w"
                       " WHERE w.Cod_Empresa = ? AND w.Codigo = ?) AS ImpuestoAlmacen FROM Articulos a WHERE a.Cod_Empresa = ? AND a.Codigo = ?"),
        {m_empresa.Codigo(), m_almacen, m_empresa.EmpresaArticulos(), esCodigo ? articulo : -1});
    if (!fila.next())
        return avisar(QStringLiteral("No hay ningún artículo con el código %1.").arg(articuloTexto.trimmed()));
    // Blank units read as 0 and are refused; 0.5 passes and 1000000 is refused.
    const std::optional<Currency> unidades = leer(unidadesTexto);
    if (!unidades || *unidades <= Currency() || *unidades > Currency::fromRaw(qint64(MaxUnidades) * Currency::Scale))
        return avisar(QStringLiteral("Las unidades deben ser un número mayor que 0 y no pasar de %1.").arg(MaxUnidades));
    // A blank cost reads as 0 and is accepted; a negative one is refused.
    const std::optional<Currency> coste = leer(costeTexto);
    if (!coste || *coste < Currency() || *coste > Currency::fromRaw(qint64(MaxCoste) * Currency::Scale))
        return avisar(QStringLiteral("El coste debe ser un número, no negativo, que no pase de %1.").arg(MaxCoste));
    // A warehouse with a non-zero tax type gives the line the article's second tax type, otherwise
    // the first.
    const bool iva = fila.integer(QStringLiteral("ImpuestoAlmacen")) != 0;
    // The cost is rounded to the company's decimals: with 2 decimals, 1.2345 becomes 1.23.
    m_lineas << LineaPedido{.articulo = articulo,
                            .descripcion = fila.text(QStringLiteral("Descripcion")),
                            .unidades = *unidades,
                            .coste = coste->round(m_empresa.Decimales()),
                            .impuesto = fila.integer(iva ? QStringLiteral("TipoImpuesto2") : QStringLiteral("TipoImpuesto"))};
    return true;
}

void PedidoEnCurso::Quitar(int fila)
{
    // Rows out of range, and any row of a loaded order, are ignored without a message.
    if (m_codigo == 0 && fila >= 0 && fila < m_lineas.size())
        m_lineas.removeAt(fila);
}

int PedidoEnCurso::Grabar()
{
    if (m_codigo != 0)
        return rechazo(QStringLiteral("El pedido %1 ya está grabado.").arg(m_codigo));
    // Both existence checks run before either message; a missing supplier is reported first.
    const bool proveedor = m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Proveedores WHERE Cod_Empresa = ? AND Codigo = ?"),
                                             {m_empresa.EmpresaProveedores(), m_proveedor})
                               .toInt()
                           > 0;
    const bool almacen =
        m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"), {m_empresa.Codigo(), m_almacen}).toInt()
        > 0;
    if (!proveedor)
        return rechazo(QStringLiteral("Debe especificar el proveedor del pedido."));
    if (!almacen)
        return rechazo(QStringLiteral("Debe especificar el almacén del pedido."));
    if (!m_fecha.isValid())
        return rechazo(QStringLiteral("Especifique un valor de fecha valido."));
    if (m_lineas.isEmpty())
        return rechazo(QStringLiteral("El pedido no tiene líneas."));
    int codigo = 0;
    // A DatabaseError thrown before commit is shown and 0 is returned; the lines stay so the order
    // can be saved again.
    try {
        Transaction transaccion = m_conexion.transaction();
        // The company's counter row is inserted or has 1 added to Ultimo, and the new value
        // becomes the order's code.
        codigo = m_conexion
                     .scalar(m_conexion.dialect().upsert({.table = QStringLiteral("Pedidos_Proveedores_Contador"),
                                                          .columns = {"Cod_Empresa", "Ultimo"},
                                                          .key = {"Cod_Empresa"},
                                                          .add = {"Ultimo"},
                                                          .returning = {"Ultimo"}}),
                             {m_empresa.Codigo(), 1})
                     .toInt();
        m_conexion.execute(QStringLiteral("INSERT INTO Pedidos_Proveedores (Cod_Empresa, Codigo, Fecha, Cod_Almacen, Cod_Proveedor)"
                                          " VALUES (?, ?, ?, ?, ?)"),
                           {m_empresa.Codigo(), codigo, m_fecha, m_almacen, m_proveedor});
        QStringList filas;
        QVariantList valores;
        // All lines go in one multi-row INSERT with ten placeholders per row, numbered from 1; the
        // cost fills CNetoCImp, CFraCImp and CInvCImp alike.
        for (int i = 0; i < m_lineas.size(); ++i) {
            const LineaPedido &l = m_lineas.at(i);
            filas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            valores << m_empresa.Codigo() << codigo << i + 1 << l.articulo << l.descripcion << QVariant::fromValue(l.unidades)
                    << QVariant::fromValue(l.coste) << QVariant::fromValue(l.coste) << QVariant::fromValue(l.coste) << l.impuesto;
        }
        m_conexion.execute(QStringLiteral("INSERT INTO Pedidos_Proveedores_Lineas (Cod_Empresa, Codigo, Num_Linea, Cod_Articulo, Descripcion,"
                                          " Unidades, CNetoCImp, CFraCImp, CInvCImp, TipoImpuesto) VALUES %1")
                               .arg(filas.join(QStringLiteral(", "))),
                           valores);
        transaccion.commit();
    } catch (const DatabaseError &error) {
        m_dialogos.message(error.message(), Atencion, DialogIcon::Critical);
        return 0;
    }
    // Lines are cleared only after commit; m_codigo stays 0, so the next order can be typed
    // without calling Nuevo.
    m_lineas.clear();
    return codigo;
}

bool PedidoEnCurso::Leer(int codigo)
{
    ResultSet cabecera = m_conexion.query(
        QStringLiteral("SELECT Fecha, Cod_Almacen, Cod_Proveedor FROM Pedidos_Proveedores WHERE Cod_Empresa = ? AND Codigo = ?"),
        {m_empresa.Codigo(), codigo});
    if (!cabecera.next())
        return avisar(QStringLiteral("El número de pedido especificado no existe"));
    // The code is held before the lines are read, so Anadir, Quitar and Grabar refuse this order
    // from here on.
    m_codigo = codigo;
    setCabecera(cabecera.integer(QStringLiteral("Cod_Proveedor")), cabecera.integer(QStringLiteral("Cod_Almacen")),
                cabecera.date(QStringLiteral("Fecha")));
    m_lineas.clear();
    // Lines come in Num_Linea order, with the received units from UnidadesRcv as the sixth member.
    for (ResultSet fila = m_conexion.query(QStringLiteral("SELECT Cod_Articulo, Descripcion, Unidades, UnidadesRcv, CNetoCImp, TipoImpuesto"
                                                          " FROM Pedidos_Proveedores_Lineas WHERE Cod_Empresa = ? AND Codigo = ? ORDER BY Num_Linea"),
                                           {m_empresa.Codigo(), codigo});
         fila.next();)
        m_lineas << LineaPedido{fila.integer(QStringLiteral("Cod_Articulo")), fila.text(QStringLiteral("Descripcion")),
                                fila.money(QStringLiteral("Unidades")), fila.money(QStringLiteral("CNetoCImp")),
                                fila.integer(QStringLiteral("TipoImpuesto")), fila.money(QStringLiteral("UnidadesRcv"))};
    return true;
}

// Shows the warning and returns 0, which Grabar's callers read as no order stored.
int PedidoEnCurso::rechazo(const QString &mensaje)
{
    avisar(mensaje);
    return 0;
}

// Starts a new order but keeps the header given by setCabecera or Leer.
void PedidoEnCurso::Nuevo()
{
    m_codigo = 0;
    m_lineas.clear();
}

// Returns false so that callers can return its result directly.
bool PedidoEnCurso::avisar(const QString &mensaje)
{
    m_dialogos.message(mensaje, Atencion, DialogIcon::Warning);
    return false;
}
