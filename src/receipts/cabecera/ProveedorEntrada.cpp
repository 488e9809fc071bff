/*
 * Answers the receipt header's questions about a supplier: whether the user may buy from it, its
 * stored data, and the notices and document label shown on taking it. Every query binds its values
 * as parameters. Cargar looks suppliers up under EmpresaProveedores, while the group check uses
 * the company's own Codigo. The text helpers work on a loaded DatosProveedorEntrada, and
 * AvisoCuenta also reads two company parameters.
 */
#include "receipts/cabecera/ProveedorEntrada.h"

#include "components/context/clsEmpresa.h"

namespace {

// The document kind of a supplier that invoices.
constexpr int TipoDocFactura = 1;

} // namespace

ProveedorEntrada::ProveedorEntrada(Connection conexion, const clsEmpresa &empresa) : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

// For example, a user in no group that lists suppliers passes every supplier, while a user whose
// groups list suppliers 5 and 7 passes 7 but not 9. The company code and the user are bound twice
// because each subquery has its own placeholders.
bool ProveedorEntrada::Permitido(int usuario, int proveedor) const
{
    // One statement: no group of the user lists suppliers, or one of them lists this one.
    return m_conexion
        .scalar(QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM SGD_Proveedor_Grupos pg"
                               " INNER JOIN SGD_Usuarios_Grupos ug ON pg.Cod_Grupo = ug.CodGrupo"
                               " WHERE pg.Cod_Empresa = ? AND ug.CodUsuario = ?)"
                               " OR EXISTS (SELECT 1 FROM SGD_Proveedor_Grupos pg"
                               " INNER JOIN SGD_Usuarios_Grupos ug ON pg.Cod_Grupo = ug.CodGrupo"
                               " WHERE pg.Cod_Empresa = ? AND ug.CodUsuario = ? AND pg.Cod_Prov = ?) THEN 1 ELSE 0 END"),
                {m_empresa.Codigo(), usuario, m_empresa.Codigo(), usuario, proveedor})
        .toInt() == 1;
}

std::optional<DatosProveedorEntrada> ProveedorEntrada::Cargar(int proveedor) const
{
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT Nombre, Bloqueado, MotivoBloqueo, TipoDoc, TerritorioIva, Cta_Proveedor, CambioPvp"
                                                     " FROM Proveedores WHERE Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.EmpresaProveedores(), proveedor});
    if (!fila.next())
        return std::nullopt;
    // TipoDoc 1 marks an invoicing supplier and any other value one that sends delivery notes. The
    // account is trimmed, so an all-blank account counts as none in AvisoCuenta.
    return DatosProveedorEntrada{.codigo = proveedor,
                                 .nombre = fila.text(QStringLiteral("Nombre")),
                                 .bloqueado = fila.flag(QStringLiteral("Bloqueado")),
                                 .motivoBloqueo = fila.text(QStringLiteral("MotivoBloqueo")),
                                 .factura = fila.integer(QStringLiteral("TipoDoc")) == TipoDocFactura,
                                 .territorioIva = fila.flag(QStringLiteral("TerritorioIva")),
                                 .cuenta = fila.text(QStringLiteral("Cta_Proveedor")).trimmed(),
                                 .cambioPvp = fila.integer(QStringLiteral("CambioPvp"))};
}

QString ProveedorEntrada::AvisoBloqueo(const DatosProveedorEntrada &proveedor)
{
    if (!proveedor.bloqueado)
        return {};
    QString aviso = QStringLiteral("El proveedor especificado está bloqueado.");
    // A reason of only spaces adds nothing; otherwise it goes on its own line as stored,
    // untrimmed.
    if (!proveedor.motivoBloqueo.trimmed().isEmpty())
        aviso += QStringLiteral("\nMOTIVO: ") + proveedor.motivoBloqueo;
    return aviso;
}

QString ProveedorEntrada::AvisoCuenta(const DatosProveedorEntrada &proveedor) const
{
    // No notice when the supplier has an account or the company does not ask for the check.
    if (!proveedor.cuenta.isEmpty() || !m_empresa.Parametro(QStringLiteral("ComprasChkCtaProv")).toBool())
        return {};
    // The message names the root from "Raiz_Proveedores" that the account will be built from with
    // the supplier code.
    return QStringLiteral("El proveedor no tiene Cuenta Contable asociada.\r\nSe usará %1 + Código de Proveedor")
        .arg(m_empresa.Parametro(QStringLiteral("Raiz_Proveedores")).texto());
}

QString ProveedorEntrada::Documento(const DatosProveedorEntrada &proveedor)
{
    return proveedor.factura ? QStringLiteral("FACTURA") : QStringLiteral("ALBARÁN");
}
