/*
 * Loads a supplier of the suppliers company into a Proveedor record. Cargar passes the inherited
 * cargar a description of the look-up and a lambda that calls leer. leer runs one SELECT keyed by
 * the suppliers company and the code, and copies each column into the matching field.
 */
#include "components/catalogue/clsProveedores.h"

#include "components/context/clsEmpresa.h"

clsProveedores::clsProveedores(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

bool clsProveedores::Cargar(int codigo)
{
    // codigo is captured by reference, so the lambda is valid only while this call runs.
    return cargar(QStringLiteral("el proveedor %1").arg(codigo), [&] { return leer(codigo); });
}

std::optional<Proveedor> clsProveedores::leer(int codigo) const
{
    // The look-up is scoped by EmpresaProveedores() rather than the company's own code, and the
    // bound values follow the two placeholders in order.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT Codigo, Nombre, Nombre_Comercial, Nif, Direccion, Cp, Localidad, Provincia, "
                                                     "Pais, Telefono, Fax, Email, Contacto, UsarPendRecibirPedidos, Bloqueado, "
                                                     "MotivoBloqueo, TipoDoc, TerritorioIva, Cta_Proveedor, CambioPvp, Cod_FPago, Divisa "
                                                     "FROM Proveedores WHERE Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.EmpresaProveedores(), codigo});
    // Only the first row is read; an unknown code gives an empty optional.
    if (!fila.next())
        return std::nullopt;
    Proveedor p;
    p.codigo = fila.integer(QStringLiteral("Codigo"));
    p.nombre = fila.text(QStringLiteral("Nombre"));
    p.nombreComercial = fila.text(QStringLiteral("Nombre_Comercial"));
    p.nif = fila.text(QStringLiteral("Nif"));
    p.direccion = fila.text(QStringLiteral("Direccion"));
    p.cp = fila.integer(QStringLiteral("Cp"));
    p.localidad = fila.text(QStringLiteral("Localidad"));
    p.provincia = fila.text(QStringLiteral("Provincia"));
    p.pais = fila.text(QStringLiteral("Pais"));
    p.telefono = fila.text(QStringLiteral("Telefono"));
    p.fax = fila.text(QStringLiteral("Fax"));
    p.email = fila.text(QStringLiteral("Email"));
    p.contacto = fila.text(QStringLiteral("Contacto"));
    p.usarPendRecibirPedidos = fila.flag(QStringLiteral("UsarPendRecibirPedidos"));
    p.bloqueado = fila.flag(QStringLiteral("Bloqueado"));
    p.motivoBloqueo = fila.text(QStringLiteral("MotivoBloqueo"));
    // tipoDoc feeds contabiliza() and cambioPvp feeds proponePvp(), so these stored numbers decide
    // accounting and sales-price proposals for receipts.
    p.tipoDoc = fila.integer(QStringLiteral("TipoDoc"));
    p.territorioIva = fila.flag(QStringLiteral("TerritorioIva"));
    p.ctaProveedor = fila.text(QStringLiteral("Cta_Proveedor"));
    p.cambioPvp = fila.integer(QStringLiteral("CambioPvp"));
    p.formaPago = fila.integer(QStringLiteral("Cod_FPago"));
    p.divisa = fila.integer(QStringLiteral("Divisa"));
    return p;
}
