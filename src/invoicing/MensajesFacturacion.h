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
inline const QString ConfirmarGenerar = QStringLiteral("Se procederá a generar las facturas. ¿Desea continuar?");
inline const QString ConfirmarOperacion = QStringLiteral("Confirmar operación");
inline QString EjercicioNoAbierto(int anio) { return QStringLiteral("El ejercicio %1 no esta abierto.").arg(anio); }
inline QString EjercicioCerrado(int anio) { return QStringLiteral("El ejercicio %1 está cerrado.").arg(anio); }
inline const QString ConfirmarTitulo = QStringLiteral("ATENCION!!!");
inline QString ConfirmarClientes(int clientes)
{
    return QStringLiteral("Se realizará la facturación resumida de: %1 clientes.\n¿Desea continuar.?").arg(clientes);
}
// A note changed, kept out or invoiced elsewhere between reading and marking it.
inline QString AlbaranCambiado(int cliente)
{
    return QStringLiteral("Cliente %1: un albarán ha cambiado o se ha facturado desde otro puesto mientras se preparaba su factura;"
                          " la factura no se ha generado y sus albaranes siguen pendientes.")
        .arg(cliente);
}
}
