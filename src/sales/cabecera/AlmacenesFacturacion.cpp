/*
 * Checks a sales header's series, warehouse and stock warehouse, and reads single settings of a
 * warehouse, always for the session company's code. The series and warehouse checks go through
 * catalogue loaders that keep the last record they loaded, so almacen() shows whatever the latest
 * validarAlmacen call loaded. The other methods query the Almacenes table directly, with the
 * company code and the warehouse code as parameters.
 */
#include "sales/cabecera/AlmacenesFacturacion.h"

#include "components/context/clsEmpresa.h"

AlmacenesFacturacion::AlmacenesFacturacion(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(conexion), m_empresa(empresa), m_series(conexion, empresa), m_almacenes(conexion, empresa)
{
}

Validacion AlmacenesFacturacion::validarSerie(int codigo) const
{
    // A failed load is refused with the loader's own message, and the blocked flag is read only
    // after a successful load.
    if (!m_series.Cargar(codigo))
        return Validacion::rechazo(m_series.ultimoError());
    if (m_series.Datos().bloqueada)
        return Validacion::rechazo(QStringLiteral("La serie %1 está bloqueada.").arg(codigo));
    return Validacion::correcta();
}

Validacion AlmacenesFacturacion::validarAlmacen(int codigo)
{
    // Loading replaces the record that almacen() returns, which is why this method is not const; a
    // blocked warehouse stays loaded there even though it is refused.
    if (!m_almacenes.Cargar(codigo))
        return Validacion::rechazo(m_almacenes.ultimoError());
    if (m_almacenes.Datos().bloqueado)
        return Validacion::rechazo(QStringLiteral("El almacén está bloqueado. No puede realizar operaciones"));
    return Validacion::correcta();
}

Validacion AlmacenesFacturacion::validarAlmacenStock(int codigo) const
{
    const QVariant bloqueada = m_conexion.scalar(
        QStringLiteral("SELECT BloquearFacturacionExterna FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
        {m_empresa.Codigo(), codigo});
    // A null result is taken to mean the warehouse does not exist, which keeps it apart from a
    // flag of 0. Any non-zero flag refuses.
    if (bloqueada.isNull())
        return Validacion::rechazo(QStringLiteral("No existe el almacén %1.").arg(codigo));
    if (bloqueada.toInt() != 0)
        return Validacion::rechazo(QStringLiteral("Facturación bloqueada para almacén %1").arg(codigo));
    return Validacion::correcta();
}

int AlmacenesFacturacion::tipoImpuesto(int almacen) const
{
    // toInt() of a null result gives 0, so an unknown warehouse reads as type 0.
    return m_conexion
        .scalar(QStringLiteral("SELECT TipoImpuesto FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"), {m_empresa.Codigo(), almacen})
        .toInt();
}

ControlUbicacion AlmacenesFacturacion::controlUbicacion(int almacen) const
{
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT ControlUbicacion, Ubic_Ini_Ubic1, Ubic_Ini_Ubic2, Ubic_Ini_Ubic3, "
                                                     "Ubic_Ini_Ubic4, Ubic_Ini_Ubic5 FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.Codigo(), almacen});
    ControlUbicacion control;
    // Without a row, the default is returned: inactive, with five empty initial values.
    if (!fila.next())
        return control;
    control.activo = fila.flag(QStringLiteral("ControlUbicacion"));
    // The columns Ubic_Ini_Ubic1 to 5 fill iniciales[0] to [4]; for example, i = 2 reads
    // Ubic_Ini_Ubic3.
    for (int i = 0; i < 5; ++i)
        control.iniciales[i] = fila.text(QStringLiteral("Ubic_Ini_Ubic%1").arg(i + 1));
    return control;
}

Currency AlmacenesFacturacion::incrementoAlbaran(int almacen) const
{
    return Currency::fromVariant(m_conexion.scalar(
        QStringLiteral("SELECT Porc_Incremento_Albaran FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"), {m_empresa.Codigo(), almacen}));
}
