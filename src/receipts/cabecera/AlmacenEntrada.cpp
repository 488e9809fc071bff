/*
 * Reads one of the current company's warehouses into a DatosAlmacenEntrada and turns two of its
 * fields into header texts. Cargar runs one bound query keyed by the company code and the
 * warehouse code. The two static helpers work only on the loaded struct, so callers load first and
 * then ask for the blocked notice and the tax label.
 */
#include "receipts/cabecera/AlmacenEntrada.h"

#include "components/context/clsEmpresa.h"

namespace {

// The warehouse's tax kind that is IGIC; any other is IVA.
constexpr int ImpuestoIgic = 0;

} // namespace

AlmacenEntrada::AlmacenEntrada(Connection conexion, const clsEmpresa &empresa) : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

std::optional<DatosAlmacenEntrada> AlmacenEntrada::Cargar(int almacen) const
{
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT Nombre, Bloqueado, TipoImpuesto, Tarifa, TarifaProm, Cod_AlmacenConvenio,"
                                                     " TextoConvenio, Control_Caducidad FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.Codigo(), almacen});
    // No row means the code is not one of this company's warehouses, so the caller gets nothing
    // rather than a default struct.
    if (!fila.next())
        return std::nullopt;
    // Any TipoImpuesto but 0 sets iva, so Impuesto shows "IVA" for kinds 1, 2 or any unexpected
    // value.
    return DatosAlmacenEntrada{.codigo = almacen,
                               .nombre = fila.text(QStringLiteral("Nombre")),
                               .bloqueado = fila.flag(QStringLiteral("Bloqueado")),
                               .iva = fila.integer(QStringLiteral("TipoImpuesto")) != ImpuestoIgic,
                               .tarifa = fila.integer(QStringLiteral("Tarifa")),
                               .tarifaPromocion = fila.integer(QStringLiteral("TarifaProm")),
                               .almacenConvenio = fila.integer(QStringLiteral("Cod_AlmacenConvenio")),
                               .textoConvenio = fila.flag(QStringLiteral("TextoConvenio")),
                               .controlCaducidad = fila.flag(QStringLiteral("Control_Caducidad"))};
}

QString AlmacenEntrada::AvisoBloqueo(const DatosAlmacenEntrada &almacen)
{
    return almacen.bloqueado ? QStringLiteral("El almacén está bloqueado. No puede realizar operaciones") : QString();
}

QString AlmacenEntrada::Impuesto(const DatosAlmacenEntrada &almacen)
{
    return almacen.iva ? QStringLiteral("IVA") : QStringLiteral("IGIC");
}
