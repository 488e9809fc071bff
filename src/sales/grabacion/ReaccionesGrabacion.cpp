/*
 * Holds the one table of reactions, built once on first use and shared by every later call, and
 * looks codes up in it. Para scans the rows in order and returns the matching one; a code without
 * its own row takes a copy of the last, catch-all row carrying that code. Titulo picks the dialog
 * title for a kind of notice.
 */
#include "sales/grabacion/ReaccionesGrabacion.h"

#include "sales/grabacion/GrabacionDocumento.h"

const QList<ReaccionGrabacion> &ReaccionGrabacion::Tabla()
{
    using R = ReaccionGrabacion;
    using namespace CodigoGrabacion;
    // Tab pages by index from 0: General and Cobro. The payment-form and agent refusals go to
    // Cobro.
    constexpr int General = 0;
    constexpr int Cobro = 2;
    // The two series codes share this one message.
    const QString serie = QStringLiteral("Debe especificar un número de serie.\r\n"
                                         "Si se especificó una serie,  verificar en mantenimiento\\Otros\\Serie que esta creada la misma.");
    // The catch-all Cualquiera row must stay last, because Para copies Tabla().last() for every
    // code without a row of its own.
    static const QList<R> tabla{
        {Correcto, {}, Aviso::Ninguno, SinPestana, Foco::Ninguno, Botones::RecuperarYSalir, Despues::NuevoDocumento},
        {FechaNoCorrelativa, QStringLiteral("La fecha no es correlativa con el número de la factura."), Aviso::Advertencia, General, Foco::Fecha},
        {SinCliente, QStringLiteral("Debe especificar un número de cliente"), Aviso::Advertencia, General, Foco::Cliente},
        {SinSerie, serie, Aviso::Advertencia, General, Foco::Serie},
        {SerieNoValida, serie, Aviso::Advertencia, General, Foco::Serie},
        {SinFormaPago, QStringLiteral("Debe especificar la forma de cobro"), Aviso::Advertencia, Cobro, Foco::FormaPago},
        {SinAgente, QStringLiteral("Debe especificar el agente"), Aviso::Advertencia, Cobro, Foco::Agente},
        {SinExistencias, {}, Aviso::Error, SinPestana, Foco::Ninguno, Botones::Todos, Despues::ComprobarExistencias},
        {ImporteExternoDistinto, {}, Aviso::Tarea},
        {Cualquiera, {}, Aviso::Error},
    };
    return tabla;
}

ReaccionGrabacion ReaccionGrabacion::Para(int codigo)
{
    for (const ReaccionGrabacion &reaccion : Tabla()) {
        if (reaccion.codigo == codigo)
            return reaccion;
    }
    ReaccionGrabacion otra = Tabla().last();
    otra.codigo = codigo;
    // A code below 1 other than success leaves the store's state unknown.
    if (codigo < 1)
        otra.botones = Botones::RecuperarYSalir;
    return otra;
}

QString ReaccionGrabacion::Titulo(Aviso aviso)
{
    // Only a Tarea notice is titled "Error"; every other kind, Error included, gets the warning
    // title.
    return aviso == Aviso::Tarea ? QStringLiteral("Error") : QStringLiteral("¡ Atención !");
}
