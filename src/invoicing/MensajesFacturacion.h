/*
 * Holds the Spanish texts a batch invoicing run shows, as fixed QString constants and small
 * functions that fill in numbers, lists and reasons. The constants are built once. The functions
 * fill the %n markers in order with QString::arg. Nothing here changes after start-up or depends
 * on the order of calls.
 */
#pragma once

#include <QString>

// The texts batch invoicing shows, in one place.
namespace MensajesFacturacion {
inline const QString Titulo = QStringLiteral("Facturación Resumen");
inline const QString Atencion = QStringLiteral("¡ Atención !");
inline const QString AtencionImposible = QStringLiteral("¡ Atención, imposible continuar !");
inline const QString AtencionLea = QStringLiteral("¡ Atención, lea detenidamente !");
inline const QString SinAlbaranes = QStringLiteral("No se han encontrado albaranes para facturar en los intervalos especificados");
inline const QString SerieNoValida = QStringLiteral("El número de serie especificado no es válido");
inline const QString AlmacenSinId = QStringLiteral("Operación cancelada. El almacén no tiene Id de OrvikONE asociado");
inline const QString Verifique = QStringLiteral("Verifique el estado de sus albaranes y facturas y continue la operación.");
inline const QString Terminada = QStringLiteral("Facturación de albaranes terminada con éxito.");
inline const QString Cancelada = QStringLiteral("La facturación de albaranes se ha detenido a petición del usuario; lo facturado hasta entonces queda grabado.");
inline const QString TerminadaConOmisiones = QStringLiteral("La facturación de albaranes ha terminado, pero no se ha hecho todo:");
inline const QString RangoTrasFactura = QStringLiteral("La fecha final de los albaranes no puede ser posterior a la fecha de la factura.");
inline const QString PosterioresAFactura = QStringLiteral("Su fecha es posterior a la de la factura, que no puede ser anterior a sus albaranes.");
// Together with CreditoNoDisponible, this text explains that the whole run invoices nothing rather
// than leave some invoices unfinished. The two literals on the next lines are joined by the
// compiler into one string.
inline const QString ContabilidadNoDisponible
    = QStringLiteral("La empresa contabiliza la facturación de albaranes (Tipo_Contabilidad = 1) y esta versión aún no genera los asientos:"
                     " no se factura nada para no dejar facturas sin contabilizar.");
inline const QString CreditoNoDisponible
    = QStringLiteral("La empresa usa el crédito centralizado y esta versión aún no sube las facturas al servidor:"
                     " no se factura nada para no dejar facturas sin subir.");
inline const QString ConfirmarGenerar = QStringLiteral("Se procederá a generar las facturas. ¿Desea continuar?");
inline const QString ConfirmarOperacion = QStringLiteral("Confirmar operación");
// The year goes in as a plain integer, so EjercicioNoAbierto(25) reads "El ejercicio 25 no esta
// abierto."
inline QString EjercicioNoAbierto(int anio) { return QStringLiteral("El ejercicio %1 no esta abierto.").arg(anio); }
inline QString EjercicioCerrado(int anio) { return QStringLiteral("El ejercicio %1 está cerrado.").arg(anio); }
inline const QString ConfirmarTitulo = QStringLiteral("ATENCION!!!");
inline QString ConfirmarClientes(int clientes)
{
    return QStringLiteral("Se realizará la facturación resumida de: %1 clientes.\n¿Desea continuar.?").arg(clientes);
}
// The chained arg calls fill %1 to %6 in turn, so the argument order fixes the layout. Factura(1,
// 2, 30, 415, 3, "12,50") reads "Factura 1/2/30  cliente 415  albaranes 3  total 12,50". The total
// arrives already formatted as text.
inline QString Factura(int ejercicio, int serie, int numero, int cliente, int albaranes, const QString &total)
{
    return QStringLiteral("Factura %1/%2/%3  cliente %4  albaranes %5  total %6").arg(ejercicio).arg(serie).arg(numero).arg(cliente).arg(albaranes).arg(total);
}
inline QString SinImprimir(int ejercicio, int serie, int numero)
{
    return QStringLiteral("La factura %1/%2/%3 se ha grabado pero no se ha impreso.").arg(ejercicio).arg(serie).arg(numero);
}
// A note whose stored tax regime is not the invoice's: invoicing it would change its money.
inline QString RegimenDistinto(const QString &delAlbaran, const QString &deLaFactura)
{
    // arg with two strings fills %1 and %2 in a single pass, so a % sign inside the first value is
    // not taken for a marker.
    return QStringLiteral("Se grabó %1 y en esta serie la factura sería %2.").arg(delAlbaran, deLaFactura);
}
// Notes left pending for a reason that concerns all of them.
inline QString AlbaranesPendientes(int cliente, const QStringList &albaranes, const QString &motivo)
{
    // The customer code goes in first, leaving %2 and %3 as the lowest markers. The joined list
    // and the reason then fill them in one pass. Customer 9 with ["1/2/3", "1/2/4"] reads "Cliente
    // 9: 1/2/3, 1/2/4 quedan pendientes." followed by the reason.
    return QStringLiteral("Cliente %1: %2 quedan pendientes. %3").arg(cliente).arg(albaranes.join(QStringLiteral(", ")), motivo);
}
inline QString ImporteFueraDeRango(const QString &detalle)
{
    // The detail is placed as given, inside the parentheses.
    return QStringLiteral("Sus importes no caben en una factura (%1).").arg(detalle);
}
// A note changed, kept out or invoiced elsewhere between reading and marking it.
inline const QString AlbaranCambiado
    = QStringLiteral("Uno de ellos ha cambiado o se ha facturado desde otro puesto mientras se preparaba su factura;"
                     " la factura no se ha generado.");
}
