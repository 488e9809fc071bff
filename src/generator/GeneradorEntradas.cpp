/*
 * Stores supplier receipts for the generated company by driving EntradaEnCurso as a user would,
 * without a window. Leer checks --entradas and an optional --lineas. generar takes the first
 * unblocked warehouse and groups up to ArticulosUsados articles by the supplier whose principal
 * reference they are, keeping only those a windowless receipt accepts. For each receipt it takes
 * the warehouse, the supplier and a provisional header, types each line as text, renames the
 * document after the first line and confirms. A refusal cancels the receipt in progress and
 * returns the count stored so far; a DatabaseError cancels and rethrows.
 */
#include "generator/GeneradorEntradas.h"

#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "components/utilities/clsUtilidades.h"
#include "generator/EmpresaGenerada.h"
#include "generator/MensajesRecogidos.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "receipts/documento/EntradaEnCurso.h"
#include "receipts/lineas/CantidadEntrada.h"
#include "receipts/lineas/SelectoresEntradaSinVentana.h"

#include <QMap>

namespace {

// costo is the warehouse purchase price when the article has a row in that warehouse, otherwise
// the article's own.
struct Articulo
{
    int codigo = 0;
    Currency costo;
};

constexpr int ArticulosUsados = 2000;
// Typed units cycle from 1 to 12 with n + l.
constexpr int UnidadesDistintas = 12;
// The cost is typed as text with this many decimals.
constexpr int DecimalesPrecio = 4;
// The document a receipt bears until its first line gives it a working code.
const QString DocumentoProvisional = QStringLiteral("GEN");

} // namespace

std::optional<PedidoEntradas> PedidoEntradas::Leer(const std::function<QString(const QString &)> &opcion, QString &problema)
{
    PedidoEntradas pedido;
    bool numero = false;
    // An absent option reads as empty and fails toInt, so --entradas is required.
    pedido.entradas = opcion(QStringLiteral("--entradas")).toInt(&numero);
    if (!numero || pedido.entradas < 1) {
        problema = QStringLiteral("El valor de --entradas debe ser un número entero mayor que 0.");
        return std::nullopt;
    }
    if (!opcion(QStringLiteral("--lineas")).isEmpty()) {
        pedido.lineas = opcion(QStringLiteral("--lineas")).toInt(&numero);
        if (!numero || pedido.lineas < 1 || pedido.lineas > MaximoLineas) {
            problema = QStringLiteral("El valor de --lineas debe ser un número entero entre 1 y %1.").arg(MaximoLineas);
            return std::nullopt;
        }
    }
    return pedido;
}

GeneradorEntradas::GeneradorEntradas(Connection conexion, const Clock &reloj) : m_conexion(std::move(conexion)), m_reloj(reloj)
{
}

EntradasGeneradas GeneradorEntradas::generar(const PedidoEntradas &pedido, QString &problema) const
{
    clsEmpresa empresa(m_conexion, m_reloj);
    if (!CargarEmpresaGenerada(m_conexion, empresa, problema))
        return {};
    const int codigoEmpresa = empresa.Codigo();
    // 0 when the company has no unblocked warehouse; the zero is reported below.
    const int almacen = m_conexion.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Almacenes WHERE Cod_Empresa = ? AND Bloqueado = 0"),
                                          {codigoEmpresa}).toInt();
    const QDate hoy = m_reloj.today();
    // Each supplier's articles that a receipt typed without a window takes, by the rules it passes.
    QMap<int, QList<Articulo>> porProveedor;
    // Keeps principal references of unblocked suppliers, with no serial numbers, CualidadX,
    // CualidadY, MotivoBaja or PadreVenta. It skips kit heads and blocked warehouse rows, requires
    // a last inventory before today (a missing row counts as sinFecha) and a cost no higher than
    // CantidadEntrada::MaxPrecio; the limit applies to all suppliers' rows together.
    for (ResultSet fila = m_conexion.query(
             QStringLiteral("SELECT r.Cod_Prov, a.Codigo, COALESCE(s.PU_Compra, a.PU_Compra) AS Costo FROM Articulos_Ref r"
                            " INNER JOIN Articulos a ON a.Cod_Empresa = r.Cod_Empresa AND a.Codigo = r.Cod_Articulo"
                            " INNER JOIN Proveedores p ON p.Cod_Empresa = ? AND p.Codigo = r.Cod_Prov AND p.Bloqueado = 0"
                            " LEFT JOIN Almacen_Articulos s ON s.Cod_Empresa = ? AND s.Cod_Almacen = ? AND s.Cod_Articulo = a.Codigo"
                            " WHERE r.Cod_Empresa = ? AND r.Principal <> 0 AND a.Control_NSeries = 0 AND a.CualidadX = 0 AND a.CualidadY = 0"
                            " AND a.MotivoBaja = 0 AND a.PadreVenta = 0 AND COALESCE(s.Bloqueo, 0) = 0 AND COALESCE(s.FUlt_Inv, ?) < ?"
                            " AND COALESCE(s.PU_Compra, a.PU_Compra) <= ?"
                            " AND NOT EXISTS (SELECT 1 FROM Articulos_Kit2 k WHERE k.Cod_Empresa = a.Cod_Empresa AND k.Cod_Principal = a.Codigo)"
                            " ORDER BY r.Cod_Prov, a.Codigo ")
                 + m_conexion.dialect().limit(),
             {empresa.EmpresaProveedores(), codigoEmpresa, almacen, empresa.EmpresaArticulos(), LineaEntrada::sinFecha(), hoy,
              CantidadEntrada::MaxPrecio, ArticulosUsados});
         fila.next();)
        porProveedor[fila.integer(QStringLiteral("Cod_Prov"))] << Articulo{fila.integer(QStringLiteral("Codigo")), fila.money(QStringLiteral("Costo"))};
    if (almacen == 0 || porProveedor.isEmpty()) {
        problema = QStringLiteral("Faltan proveedores con artículos de los que sean referencia principal, o un almacén sin bloquear:"
                                  " genere antes el catálogo con 'generate DESTINO'.");
        return {};
    }
    // QMap keys come in ascending supplier order.
    const QList<int> proveedores = porProveedor.keys();

    MensajesRecogidos mensajes;
    SelectoresEntradaSinVentana selectores(mensajes);
    EntradaEnCurso entrada(m_conexion, empresa, clsUsuario::SinUsuario, mensajes, selectores);
    // The date as typed text, used for both dates of every line's header.
    const QString fecha = clsUtilidades::FormatoFecha(hoy);
    // Every line with a lot brings today's lot, which keeps a year.
    const LoteEntrada lote{.lote = QStringLiteral("E%1").arg(hoy.toString(QStringLiteral("yyMMdd"))), .caducidad = hoy.addYears(1)};
    EntradasGeneradas hechas{almacen, 0, 0};
    // A refused receipt leaves the working tables as it found them.
    const auto detener = [&](int n) {
        problema = QStringLiteral("La entrada %1 no se grabó: %2").arg(n + 1).arg(mensajes.textos.join(QLatin1Char('\n')));
        if (entrada.EnCurso() && !entrada.Cancelar())
            problema += QLatin1Char('\n') + mensajes.textos.constLast();
        return hechas;
    };
    try {
        for (int n = 0; n < pedido.entradas; ++n) {
            // Cleared for each receipt so that a failure reports only that receipt's messages.
            mensajes.textos.clear();
            // The supplier index is n × 7919 modulo the supplier count, computed in 64 bits.
            const int proveedor = proveedores.at(int(qint64(n) * 7919 % proveedores.size()));
            const QList<Articulo> &articulos = porProveedor[proveedor];
            if (!entrada.TomarAlmacen(almacen) || !entrada.TomarProveedor(proveedor))
                return detener(n);
            DocumentoEntrada cabecera;
            cabecera.fecha = cabecera.fechaCont = hoy;
            cabecera.documento = DocumentoProvisional;
            if (!entrada.TomarCabecera(cabecera))
                return detener(n);
            // Built once per receipt from the header as it stands here.
            const CabeceraTecleada tecleada{fecha, fecha, cabecera.documento, proveedor, almacen};
            for (int l = 0; l < pedido.lineas; ++l) {
                // Walks the supplier's list by the overall line count: with 8 lines, receipt 1
                // starts at index 8 modulo the list size.
                const Articulo &articulo = articulos.at(int((qint64(n) * pedido.lineas + l) % articulos.size()));
                // The windowless selectors are told line l + 1's lot before the line is confirmed.
                selectores.Linea(l + 1, lote);
                const LineaTecleada linea{.unidades = QString::number(1 + (n + l) % UnidadesDistintas),
                                          .precio = clsUtilidades::FormatoNumero(QVariant::fromValue(articulo.costo), DecimalesPrecio)};
                if (!entrada.BuscarArticulo(QString::number(articulo.codigo)) || !entrada.ConfirmarLinea(tecleada, linea).guardada)
                    return detener(n);
                // After the first line the receipt has a working code, so the header's document
                // becomes GEN-code and is taken again.
                if (l == 0) {
                    cabecera.documento = QStringLiteral("GEN-%1").arg(entrada.Documento().clave.codigo);
                    if (!entrada.TomarCabecera(cabecera))
                        return detener(n);
                }
            }
            if (!entrada.Confirmar())
                return detener(n);
            ++hechas.entradas;
            hechas.lineas += pedido.lineas;
        }
    } catch (const DatabaseError &) {
        // The error is what is reported; the working receipt goes if the database still lets it.
        if (entrada.EnCurso())
            entrada.Cancelar();
        throw;
    }
    return hechas;
}
