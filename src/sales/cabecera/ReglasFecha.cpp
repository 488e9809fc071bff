/*
 * Validates a sales document's date field against the company's rules, in a fixed order. The date
 * must parse, keep the original's year for a stored document, not pass today unless allowed, not
 * be too old for invoices, and fall in an open financial year. leer builds the settings from
 * company parameters, the clock supplies today, and only the last rule queries the database. The
 * first failing rule's message is returned, together with the parsed date and the text as typed.
 */
#include "sales/cabecera/ReglasFecha.h"

#include "sales/documento/TiposDocumento.h"
#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/services/Clock.h"

namespace {

// Kind 7 is checked with invoices, though it has no window of its own.
bool limitaDiasAtras(int tipoDoc)
{
    return tipoDoc == TipoDoc::Factura || tipoDoc == 7;
}

} // namespace

ReglasFecha::ReglasFecha(Connection conexion, int empresa, const Clock &reloj, Ajustes ajustes)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_reloj(reloj), m_ajustes(std::move(ajustes))
{
}

ReglasFecha::Ajustes ReglasFecha::leer(const clsEmpresa &empresa, int tipoDoc)
{
    // The original date starts empty here; setFechaOriginal sets it separately.
    return {tipoDoc, empresa.Parametro(QStringLiteral("FactAlbPermitirFechaMayorActual")).toBool(),
            empresa.Parametro(QStringLiteral("FactExt_FechaDiasMenosActual")).toInt(), std::nullopt};
}

ReglasFecha::Resultado ReglasFecha::validar(const QString &texto) const
{
    const QDate fecha = clsUtilidades::LeerFecha(texto.trimmed());
    // An unreadable date returns no date and keeps the field's text as typed.
    if (!fecha.isValid())
        return {Validacion::rechazo(QStringLiteral("Especifique un valor de fecha válido.")), {}, texto};
    const QDate hoy = m_reloj.today();
    // The year check runs first, so a stored document cannot move to another financial year even
    // when its new date would pass the other rules.
    if (m_ajustes.fechaOriginal && m_ajustes.fechaOriginal->year() != fecha.year())
        return {Validacion::rechazo(QStringLiteral("El ejercicio del documento no se corresponde con la fecha original (%1).")
                                        .arg(clsUtilidades::FormatoFecha(*m_ajustes.fechaOriginal))),
                fecha, texto};
    if (fecha > hoy && !m_ajustes.permitirFechaMayor)
        return {Validacion::rechazo(QStringLiteral("La fecha del documento no puede ser mayor a la fecha actual")), fecha, texto};
    if (limitaDiasAtras(m_ajustes.tipoDoc)) {
        // For example, with today 31/01 and diasMenos 10, the limit is 21/01, so 20/01 is refused.
        // With diasMenos 0, only today or later is accepted.
        const QDate limite = hoy.addDays(-m_ajustes.diasMenos);
        if (fecha < limite)
            return {Validacion::rechazo(QStringLiteral("La fecha del documento no puede ser menor a ") + clsUtilidades::FormatoFecha(limite)),
                    fecha, texto};
    }
    // The database is queried only for a date that has passed every local rule.
    if (const Validacion abierto = ejercicio(fecha.year()); !abierto.aceptada)
        return {abierto, fecha, texto};
    // A stored document keeps its date as it was written.
    return {Validacion::correcta(), fecha, m_ajustes.fechaOriginal ? texto : clsUtilidades::FormatoFecha(fecha)};
}

Validacion ReglasFecha::ejercicio(int anio) const
{
    // Both refusals of the year check share this title.
    const QString titulo = QStringLiteral("¡ Atención, imposible continuar !");
    ResultSet fila = m_conexion.query(
        QStringLiteral("SELECT Cod_Ejercicio, Cerrado FROM Empresas_Ejercicios WHERE Cod_Empresa = ? AND Cod_Ejercicio = ?"),
        {m_empresa, anio});
    // No row means the year is not open for the company. A row flagged Cerrado means the year is
    // closed.
    if (!fila.next())
        return Validacion::rechazo(QStringLiteral("El ejercicio %1 no está abierto.").arg(anio), titulo);
    if (fila.flag(QStringLiteral("Cerrado")))
        return Validacion::rechazo(QStringLiteral("El ejercicio %1 está cerrado.").arg(anio), titulo);
    return Validacion::correcta();
}
