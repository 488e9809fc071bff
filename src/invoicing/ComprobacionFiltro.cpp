#include "invoicing/ComprobacionFiltro.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "invoicing/MensajesFacturacion.h"
#include "invoicing/SerieFactura.h"

ComprobacionFiltro::ComprobacionFiltro(Connection conexion, const clsEmpresa &empresa, QDate hoy)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_hoy(hoy)
{
}

QDate ComprobacionFiltro::LeerFecha(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

std::optional<ComprobacionFiltro::Aviso> ComprobacionFiltro::Fecha(const QString &texto) const
{
    const QString campo = QStringLiteral("txtFecha");
    const QDate fecha = LeerFecha(texto);
    if (!fecha.isValid())
        return Aviso{QStringLiteral("Especifique un valor de fecha valido."), campo, MensajesFacturacion::Atencion};
    if (fecha > m_hoy && !m_empresa.Parametro(QStringLiteral("FactAlbPermitirFechaMayorActual")).toBool())
        return Aviso{QStringLiteral("La fecha del documento no puede ser mayor a la fecha actual"), campo, MensajesFacturacion::Atencion};
    const QDate limite = m_hoy.addDays(-m_empresa.Parametro(QStringLiteral("FactExt_FechaDiasMenosActual")).toInt());
    if (m_empresa.Parametro(QStringLiteral("FactExt_FechaDiasMenosActual")).toInt() > 0 && fecha < limite)
        return Aviso{QStringLiteral("La fecha del documento no puede ser menor a ") + clsUtilidades::FormatoFecha(limite), campo,
                     MensajesFacturacion::Atencion};
    ResultSet ejercicio = m_conexion.query(QStringLiteral("SELECT Cerrado FROM Empresas_Ejercicios WHERE Cod_Empresa = ? AND Cod_Ejercicio = ?"),
                                           {m_empresa.Codigo(), fecha.year()});
    if (!ejercicio.next())
        return Aviso{MensajesFacturacion::EjercicioNoAbierto(fecha.year()), campo, MensajesFacturacion::AtencionImposible};
    if (ejercicio.flag(QStringLiteral("Cerrado")))
        return Aviso{MensajesFacturacion::EjercicioCerrado(fecha.year()), campo, MensajesFacturacion::AtencionImposible};
    return std::nullopt;
}

std::optional<ComprobacionFiltro::Aviso> ComprobacionFiltro::Aceptar(const Campos &campos) const
{
    if (auto aviso = Fecha(campos.fecha))
        return aviso;
    if (!LeerFecha(campos.desde).isValid())
        return Aviso{QStringLiteral("Especifique un valor de fecha inicial válido"), QStringLiteral("txtDesde"), MensajesFacturacion::Atencion};
    if (!LeerFecha(campos.hasta).isValid())
        return Aviso{QStringLiteral("Especifique un valor de fecha final válido"), QStringLiteral("txtHasta"), MensajesFacturacion::Atencion};
    if (campos.almacen <= 0
        || m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"), {m_empresa.Codigo(), campos.almacen}).toInt() == 0)
        return Aviso{QStringLiteral("Debe especificar un almacén para destino de factura"), QStringLiteral("txtAlmacen"), MensajesFacturacion::Atencion};
    if (!SerieFactura(m_conexion, m_empresa.Codigo()).Comprobar(campos.serie.toInt()))
        return Aviso{MensajesFacturacion::SerieNoValida, QStringLiteral("txtSerie"), MensajesFacturacion::Atencion};
    return std::nullopt;
}
