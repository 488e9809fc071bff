/*
 * Checks the criteria of a batch invoicing run against the company's parameters and the database,
 * answering the first failure as an Aviso that names its message, the field to focus and the
 * dialog title, or nullopt when all pass. Comprobar runs the checks in a fixed order and stops at
 * the first that fails. The date check ends in the fiscal-year query, and the warehouse and series
 * checks read the database on every call, so results follow what is stored at that moment.
 */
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
    // Text not in this exact form gives an invalid date, which Fecha reports as its first failure.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

std::optional<ComprobacionFiltro::Aviso> ComprobacionFiltro::Fecha(const QString &texto) const
{
    return Fecha(LeerFecha(texto));
}

std::optional<ComprobacionFiltro::Aviso> ComprobacionFiltro::Fecha(const QDate &fecha) const
{
    const QString campo = QStringLiteral("txtFecha");
    if (!fecha.isValid())
        return Aviso{QStringLiteral("Especifique un valor de fecha valido."), campo, MensajesFacturacion::Atencion};
    // Today itself always passes; a later date passes only with the parameter set.
    if (fecha > m_hoy && !m_empresa.Parametro(QStringLiteral("FactAlbPermitirFechaMayorActual")).toBool())
        return Aviso{QStringLiteral("La fecha del documento no puede ser mayor a la fecha actual"), campo, MensajesFacturacion::Atencion};
    const int dias = m_empresa.Parametro(QStringLiteral("FactExt_FechaDiasMenosActual")).toInt();
    const QDate limite = m_hoy.addDays(-dias);
    // A zero or negative day count turns the lower limit off; e.g. today the 10th and 5 days give
    // limit the 5th, so the 4th is refused and the 5th passes.
    if (dias > 0 && fecha < limite)
        return Aviso{QStringLiteral("La fecha del documento no puede ser menor a ") + clsUtilidades::FormatoFecha(limite), campo,
                     MensajesFacturacion::Atencion};
    return Ejercicio(fecha.year());
}

std::optional<ComprobacionFiltro::Aviso> ComprobacionFiltro::Ejercicio(int anio) const
{
    const QString campo = QStringLiteral("txtFecha");
    ResultSet ejercicio = m_conexion.query(QStringLiteral("SELECT Cerrado FROM Empresas_Ejercicios WHERE Cod_Empresa = ? AND Cod_Ejercicio = ?"),
                                           {m_empresa.Codigo(), anio});
    // No row means the year was never opened for this company; both cases stop the run outright
    // rather than just warn.
    if (!ejercicio.next())
        return Aviso{MensajesFacturacion::EjercicioNoAbierto(anio), campo, MensajesFacturacion::AtencionImposible};
    if (ejercicio.flag(QStringLiteral("Cerrado")))
        return Aviso{MensajesFacturacion::EjercicioCerrado(anio), campo, MensajesFacturacion::AtencionImposible};
    return std::nullopt;
}

std::optional<ComprobacionFiltro::Aviso> ComprobacionFiltro::Comprobar(const CriteriosFacturacion &criterios) const
{
    // The invoice date is checked first, so a bad date hides every later failure.
    if (auto aviso = Fecha(criterios.fechaFactura))
        return aviso;
    if (!criterios.fechaI.isValid())
        return Aviso{QStringLiteral("Especifique un valor de fecha inicial válido"), QStringLiteral("txtDesde"), MensajesFacturacion::Atencion};
    if (!criterios.fechaF.isValid())
        return Aviso{QStringLiteral("Especifique un valor de fecha final válido"), QStringLiteral("txtHasta"), MensajesFacturacion::Atencion};
    if (auto aviso = Almacen(criterios.almacen))
        return aviso;
    if (auto aviso = Serie(criterios.serie))
        return aviso;
    // E.g. notes up to the 31st with an invoice dated the 30th are refused unless the parameter
    // lets each note's invoice take the note's own date.
    if (criterios.fechaF > criterios.fechaFactura && !m_empresa.Parametro(QStringLiteral("FactRes_FAlb_FFact")).toBool())
        return Aviso{MensajesFacturacion::RangoTrasFactura, QStringLiteral("txtHasta"), MensajesFacturacion::Atencion};
    return std::nullopt;
}

std::optional<ComprobacionFiltro::Aviso> ComprobacionFiltro::Almacen(int almacen) const
{
    // A zero or negative code is refused without a query, and so is a code the company does not
    // have.
    if (almacen > 0
        && m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"), {m_empresa.Codigo(), almacen}).toInt() > 0)
        return std::nullopt;
    return Aviso{QStringLiteral("Debe especificar un almacén para destino de factura"), QStringLiteral("txtAlmacen"), MensajesFacturacion::Atencion};
}

std::optional<ComprobacionFiltro::Aviso> ComprobacionFiltro::Serie(int serie) const
{
    // The series rules live in SerieFactura; any answer that tests false is refused.
    if (SerieFactura(m_conexion, m_empresa.Codigo()).Comprobar(serie))
        return std::nullopt;
    return Aviso{MensajesFacturacion::SerieNoValida, QStringLiteral("txtSerie"), MensajesFacturacion::Atencion};
}
