/*
 * Decides whether a sale line may go ahead against warehouse stock. DocumentoControlaStock says
 * whether the document type and operation check stock at all, and Disponible reads the article's
 * current stock for the company and warehouse. Comprobar weighs both against the line and the
 * company's mode, then answers permitted, warned or refused. The three are independent statics;
 * the caller passes the first two answers into the third.
 */
#include "sales/lineas/ComprobacionStock.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"
#include "sales/documento/TiposDocumento.h"

bool ComprobacionStock::DocumentoControlaStock(int tipoDoc, int operacion)
{
    switch (tipoDoc) {
    case TipoDoc::Presupuesto:
    case TipoDoc::Proforma:
    case TipoDoc::FacturaExtraordinaria:
        return false;
    case TipoDoc::Factura:
    case TipoDoc::AlbaranFacturable:
        return operacion == OperacionVenta::Venta;
    default:
        return true;
    }
}

ComprobacionStock::Resultado ComprobacionStock::Comprobar(const Linea &linea, Currency disponible,
                                                          bool documentoControla, int modo, DialogService &dialogos)
{
    // These cases pass with no comparison and no message: zero quantity, kits, articles that keep
    // no stock, documents that do not check stock, and mode Permitir.
    if (linea.unidades.isZero() || linea.esKit || !linea.controlaStock || !documentoControla || modo == Permitir)
        return Resultado::Permitido;
    // The units the stored line already held are given back first. With 5 available, 8 units and 3
    // retained, 5 - (8 - 3) = 0 passes, while 9 units leave -1 and warn.
    if (disponible - (linea.unidades - linea.retenidas) >= Currency())
        return Resultado::Permitido;
    // The stock shown adds back the retained units, so the clerk sees everything the line could
    // take.
    dialogos.message(QStringLiteral("No hay stock suficiente para realizar la venta.\r\nStock disponible: ")
                         + clsUtilidades::FormatoNumero(QVariant::fromValue(disponible + linea.retenidas), 2),
                     QStringLiteral("¡ Atención !"), DialogIcon::Warning, DialogButton::Ok, DialogButton::Ok);
    // Only Rechazar refuses; any other mode that reaches here, Avisar included, keeps the quantity
    // after the warning.
    return modo == Rechazar ? Resultado::Rechazado : Resultado::Avisado;
}

std::optional<Currency> ComprobacionStock::Disponible(const Connection &conexion, const clsEmpresa &empresa,
                                                      int almacen, int articulo, QString &error)
{
    try {
        ResultSet fila = conexion.query(QStringLiteral("SELECT Stock_Actual FROM Almacen_Articulos "
                                                       "WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ?"),
                                        {empresa.Codigo(), almacen, articulo});
        // An article with no row in the warehouse counts as stock 0, not as an error; only a
        // database error gives std::nullopt.
        return fila.next() ? fila.money(QStringLiteral("Stock_Actual")) : Currency();
    } catch (const DatabaseError &e) {
        error = QStringLiteral("No se pudo leer el stock del artículo %1: %2").arg(articulo).arg(e.message());
        return std::nullopt;
    }
}
