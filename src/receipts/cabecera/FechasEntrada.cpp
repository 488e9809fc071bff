/*
 * Checks a receipt's date and accounting date as typed text, each returning the first rejection or
 * the date read. Both parse the text the same way and compare it with the clock's today. They
 * share the closed-year check, which the accounting date runs on the receipt date's year rather
 * than its own.
 */
#include "receipts/cabecera/FechasEntrada.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/services/Clock.h"

FechasEntrada::FechasEntrada(const clsEmpresa &empresa, const Clock &reloj) : m_empresa(empresa), m_reloj(reloj)
{
}

FechasEntrada::Resultado FechasEntrada::Fecha(const QString &texto) const
{
    const QDate fecha = clsUtilidades::LeerFecha(texto);
    if (!fecha.isValid())
        return {Validacion::rechazo(QStringLiteral("Especifique un valor de fecha valido."))};
    // A parameter that is not a valid date turns the minimum off.
    const QDate minima = m_empresa.Parametro(QStringLiteral("Compras_MinFecha")).toDate();
    if (minima.isValid() && fecha < minima)
        return {Validacion::rechazo(QStringLiteral("La fecha de compra no puede ser inferior a la fecha mínima establecida."))};
    if (fecha > m_reloj.today())
        return {Validacion::rechazo(QStringLiteral("La fecha de compra no puede ser mayor a la fecha actual"))};
    // Runs last, so a future date in a closed year reports only the future-date message.
    if (Validacion cerrado = ejercicioAbierto(fecha.year()); !cerrado.aceptada)
        return {cerrado};
    return {Validacion::correcta(), fecha};
}

FechasEntrada::Resultado FechasEntrada::FechaContable(const QString &texto, const QDate &fechaEntrada) const
{
    const QDate fecha = clsUtilidades::LeerFecha(texto);
    if (!fecha.isValid())
        return {Validacion::rechazo(QStringLiteral("Especifique un valor de fecha valido."))};
    if (fecha > m_reloj.today())
        return {Validacion::rechazo(QStringLiteral("La fecha de contabilización no puede ser mayor a la fecha actual"))};
    // With no valid receipt date yet, no year is checked, and any accounting date up to today
    // passes.
    if (fechaEntrada.isValid()) {
        if (Validacion cerrado = ejercicioAbierto(fechaEntrada.year()); !cerrado.aceptada)
            return {cerrado};
    }
    return {Validacion::correcta(), fecha};
}

Validacion FechasEntrada::ejercicioAbierto(int anio) const
{
    // Only a result of exactly 1 counts as closed; any other value lets the year through.
    if (m_empresa.EjercicioCerrado(anio) == 1)
        return Validacion::rechazo(QStringLiteral("El ejercicio %1 está cerrado.").arg(anio),
                                   QStringLiteral("¡ Atención, imposible continuar !"));
    return Validacion::correcta();
}
