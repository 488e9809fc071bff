/*
 * Checks the typed receipt header before its first line is taken and returns the first problem
 * together with the control that should take the focus. The order is fixed: both dates parse, both
 * years are company fiscal years, there is a document number, and the supplier and warehouse codes
 * are nonzero and exist in their tables. Fiscal years come from the company's year slots.
 * Existence is queried against the database on each call.
 */
#include "receipts/cabecera/ValidacionCabeceraEntrada.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"

namespace {

// The company keeps this many fiscal years open to documents.
constexpr int EjerciciosEmpresa = 10;

} // namespace

ValidacionCabeceraEntrada::ValidacionCabeceraEntrada(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

std::optional<ValidacionCabeceraEntrada::Aviso> ValidacionCabeceraEntrada::Validar(const CabeceraTecleada &cabecera) const
{
    // Both dates are read before either is reported, so when both are bad the receipt date is said
    // first.
    const QDate fecha = clsUtilidades::LeerFecha(cabecera.fecha);
    const QDate fechaContable = clsUtilidades::LeerFecha(cabecera.fechaContable);
    if (!fecha.isValid())
        return Aviso{QStringLiteral("La fecha de entrada no es válida."), QStringLiteral("txtFecha")};
    if (!fechaContable.isValid())
        return Aviso{QStringLiteral("La fecha de contabilización de la entrada no es válida."), QStringLiteral("txtFechaCont")};
    // The year is turned into its decimal text and must equal a slot's text exactly.
    if (!ejercicioDeLaEmpresa(fecha.year()))
        return Aviso{QStringLiteral("La fecha de compra no pertenece a un ejercicio válido."), QStringLiteral("txtFecha")};
    if (!ejercicioDeLaEmpresa(fechaContable.year()))
        return Aviso{QStringLiteral("La fecha de contabilidad no pertenece a un ejercicio válido."), QStringLiteral("txtFechaCont")};
    // A number of only spaces counts as missing.
    if (cabecera.documento.trimmed().isEmpty())
        return Aviso{QStringLiteral("Debe especificar el número de documento."), QStringLiteral("txtDocumento")};
    if (cabecera.proveedor == 0)
        return Aviso{QStringLiteral("Debe especificar el proveedor de la entrada."), QStringLiteral("txtProv")};
    // Suppliers are looked up under EmpresaProveedores and warehouses under the company's own
    // Codigo, as ProveedorEntrada and AlmacenEntrada load them.
    if (!existe(QStringLiteral("Proveedores"), m_empresa.EmpresaProveedores(), cabecera.proveedor))
        return Aviso{QStringLiteral("El proveedor especificado no existe."), QStringLiteral("txtProv")};
    if (cabecera.almacen == 0)
        return Aviso{QStringLiteral("Debe especificar el almacén de la entrada."), QStringLiteral("txtAlmacen")};
    if (!existe(QStringLiteral("Almacenes"), m_empresa.Codigo(), cabecera.almacen))
        return Aviso{QStringLiteral("El almacén especificado no existe."), QStringLiteral("txtAlmacen")};
    return std::nullopt;
}

// Scans slots 0 to 9 and stops at the first match; a year held in no slot is refused.
bool ValidacionCabeceraEntrada::ejercicioDeLaEmpresa(int anio) const
{
    const QString buscado = QString::number(anio);
    for (int i = 0; i < EjerciciosEmpresa; ++i)
        if (m_empresa.Ejercicio(i) == buscado)
            return true;
    return false;
}

// Only whether a first row comes back is read, so any match means the code exists.
bool ValidacionCabeceraEntrada::existe(const QString &tabla, int empresa, int codigo) const
{
    // The table is one of the two named above, never outside input; the values are bound.
    return m_conexion.query(QStringLiteral("SELECT Codigo FROM %1 WHERE Cod_Empresa = ? AND Codigo = ?").arg(tabla), {empresa, codigo})
        .next();
}
